#pragma once
// The schema catalogue: the tables of the system read from catalogue.txt,
// the DDL made from it for either engine, and the set-up and check of a
// database against it.
#include "db/Database.h"
#include "db/Failure.h"

#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

namespace oe::schema {

enum class Type { Id, Text, CText, Int, Flag, Money, Cost, Qty, Real, Date, DateTime, Picture };

struct Column {
    QString name;
    Type type = Type::Text;
    bool required = false;
    QString defaultValue;  // SQL literal, empty for none
};

struct Index {
    QStringList columns;
    bool unique = false;
    // An index for LIKE '%text%' over the columns together (see
    // SearchExpression): a trigram index on PostgreSQL; SQLite has none.
    bool search = false;
};

struct Table {
    QString name;
    QString owner;  // the source folder that owns the table
    QString kind;   // master, reference, document, log, work-shared, work-private
    std::vector<Column> columns;
    std::vector<Index> indexes;
    bool isPrivateWork() const { return kind == QLatin1String("work-private"); }
    const Column* column(const QString& name) const;
};

struct Seed {
    QString table;
    QStringList columns;
    std::vector<QStringList> rows;
};

class SchemaError : public Failure {
public:
    using Failure::Failure;
};

class Catalogue {
public:
    // Parses catalogue text; throws SchemaError with the line of a fault.
    static Catalogue parse(const QString& text);
    // The catalogue compiled into the program.
    static const Catalogue& builtIn();

    const std::vector<Table>& tables() const { return tables_; }
    const std::vector<Seed>& seeds() const { return seeds_; }
    const Table* table(const QString& name) const;
    // SHA-256 of the catalogue text, kept in the database it built.
    QString hash() const { return hash_; }

    // The statements that create one table (with its indexes).
    QStringList createStatements(const Table& t, Engine e, bool temporary = false) const;
    // The text a search index covers: the table's search columns joined by
    // "|", NULL as empty, as text that compares without letter case on
    // PostgreSQL through ILIKE. Every row whose search column matches
    // LIKE '%x%' matches this expression too, so a query filters with it
    // first (where the index serves) and then tests the columns themselves.
    // Empty when the table has no search index.
    QString searchExpression(const QString& table) const;
    // The name as written in SQL on the engine (quoted where it is a
    // reserved word).
    static QString sqlName(const QString& name);

private:
    std::vector<Table> tables_;
    std::vector<Seed> seeds_;
    QString hash_;
};

// Makes an empty database into this catalogue's schema, or checks that an
// existing one was built from it. Throws SchemaError with a message for the
// user when the database was built from another catalogue.
void PrepareDatabase(Db& db, const Catalogue& cat = Catalogue::builtIn());

// Creates a private work table for this connection when it is missing.
void EnsureWorkTable(Db& db, const QString& table, const Catalogue& cat = Catalogue::builtIn());

// Differences between the database and the catalogue, one text each;
// empty when they agree.
QStringList CheckDatabase(Db& db, const Catalogue& cat = Catalogue::builtIn());

} // namespace oe::schema
