#pragma once
// The generator of a large, realistic database for the benchmarks: a
// seeded set of the master tables (customers, reps and users with their
// permissions, terms, sale types, locations, vendors, style categories, the
// three variant lists and their category maps, styles, SKUs, retained
// prices) built with batched inserts, each table in one transaction. The
// same seed gives the same database. Orders, stock and the rest come as
// the benchmarks that need them are written: each is one more step of
// Generate, reading the keys the earlier steps made from Generated.
#include "db/Database.h"

#include <QList>

namespace oe::bench {

struct Sizes {
    int customers = 100000;
    int reps = 40;
    int users = 120;  // besides the reps
    int terms = 12;
    int salesTypes = 8;
    int locations = 14;
    int vendors = 400;
    int categories = 45;
    int bodyFabrics = 600;
    int pillowFabrics = 200;
    int miscOptions = 80;
    int styles = 2000;
    int skusPerStyle = 10;
    int retainedPrices = 50000;
};

// The keys made, for the steps that follow.
struct Generated {
    QList<qint64> customers, reps, users, terms, locations, vendors, categories;
    QList<qint64> bodyFabrics, pillowFabrics, miscOptions, styles;
    qint64 skus = 0;
};

// Fills a database whose schema is made and whose master tables are empty.
Generated Generate(Db& db, const Sizes& sizes = {}, quint32 seed = 20260101);

// Rows added through multi-row INSERTs of a fixed number of rows, one
// prepared statement reused for every full batch.
class BatchInsert {
public:
    BatchInsert(Db& db, QString table, QStringList columns, int rowsPerBatch = 100);
    ~BatchInsert() noexcept(false);
    void add(const QVariantList& row);
    void flush();

private:
    QString sql(int rows) const;
    Db& db_;
    QString table_;
    QStringList columns_;
    int batch_;
    QVariantList pending_;
};

} // namespace oe::bench
