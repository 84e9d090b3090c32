#pragma once
// The generator of a large, realistic database for the benchmarks: a
// seeded set of the master tables (customers, reps and users with their
// permissions, terms, sale types, locations, vendors, style categories, the
// three variant lists and their category maps, styles, SKUs, retained
// prices) built with batched inserts, each table in one transaction; then
// the volume tables filled set-based (one INSERT ... SELECT over a
// generated series per table): sales orders and their lines, the
// serial-numbered units, finished-goods stock per SKU and location, plants,
// raw materials with their bills, per-plant stock, purchase orders,
// schedules with their production lines and schedule rows, and fabric
// rolls, shipments with their lines and invoices, and payments. The same
// seed gives the same database.
// Further steps read the keys the earlier steps made from Generated.
#include "db/Database.h"

#include <QList>
#include <memory>

namespace oe::bench {

struct Sizes {
    int customers = 100000;
    int reps = 40;
    int users = 120;  // besides the reps
    int terms = 12;
    int salesTypes = 8;
    int locations = 40;
    int vendors = 400;
    int categories = 45;
    int bodyFabrics = 600;
    int pillowFabrics = 200;
    int miscOptions = 80;
    int styles = 2000;
    int skusPerStyle = 10;
    int retainedPrices = 50000;
    // The volume steps.
    int orders = 300000;
    int linesPerOrder = 5;
    int openOrders = 50000;  // the newest orders, still open
    int units = 1000000;     // serial-numbered units (ItemSN)
    int plants = 3;
    int materials = 3000;    // raw materials (BOMItem)
    int bomLinesPerSku = 8;  // detail bill lines per SKU
    int engLinesPerStyle = 3;
    int purchaseOrders = 5000;
    int linesPerPurchaseOrder = 5;
    int fabricRolls = 100000;
    int invoices = 300000;   // one shipment each, with its lines
    int paidPercent = 60;    // invoices with payments
    int productionLines = 10;  // active lines, the last a stock line
    int ticketBatches = 200000;  // bundle-ticket batches, a few years of them

    // These sizes with the volume of the database (customers, retained
    // prices, orders and their units, materials, purchase orders, fabric
    // rolls, invoices) taken down to `fraction` of it, each at least 1; the
    // lists the rows are made of (reps, styles, locations...) stay. At 1
    // the sizes are these.
    Sizes scaled(double fraction) const;
};

// The fraction of the full database the benchmarks run on: OE_BENCH_SCALE,
// a fraction (0.1) or a percentage (10%) above 0 and at most 1; 1 when it is
// not set. Any other value is refused with a message and the program ends,
// so a run is never made at a scale other than the one asked for.
double BenchScale();

// The keys made, for the steps that follow.
struct Generated {
    QList<qint64> customers, reps, users, terms, locations, vendors, categories;
    QList<qint64> bodyFabrics, pillowFabrics, miscOptions, styles;
    qint64 skus = 0;
    QList<qint64> plants, materials;
    qint64 orders = 0, orderLines = 0, openLines = 0, units = 0, unitsInStock = 0, itemLocations = 0;
    qint64 bomLines = 0, rolls = 0;
    qint64 shipments = 0, shipmentLines = 0, invoices = 0, payments = 0;
};

// Fills a database whose schema is made and whose master tables are empty.
Generated Generate(Db& db, const Sizes& sizes = {}, quint32 seed = 20260101);

// The volume steps alone, on a database whose master tables Generate
// filled (g holds their keys); Generate runs them last.
void GenerateVolume(Db& db, const Sizes& sizes, quint32 seed, Generated& g);

// The commission rules of the styles, on a database whose master tables
// Generate filled; Generate runs it before the volume steps.
void GenerateCommissionRules(Db& db, const Generated& g);
// Bundle-ticket definitions of every style, and batches over the schedule
// rows: two schedule items and three tickets each, one in twenty void.
void GenerateBundleTickets(Db& db, const Sizes& sizes);
// Pieces of the volume steps' SQL for the files that add steps: the series
// s(i), i = 0 .. :n - 1, as a WITH clause; a date-time :base plus seconds;
// a numbered copy of a key list as an indexed temporary table.
QString SeriesSql(Db& db);
QString TimeAtSql(Db& db, const QString& seconds);
void NumberedTable(Db& db, const QString& name, const QString& select);

// The scanned units' end-of-line scans as per-line sequences of their scan
// day, and the schedule day and line they were made for; before the frame
// reliefs.
void GenerateEndOfLineScans(Db& db);

// The end-of-line frame reliefs of the scanned units, and their schedules;
// the volume steps run it last.
void GenerateFrameReliefs(Db& db);

// The cut teams, frame lines, cut and frame entries of the generated
// schedule, and its units tied to their schedule rows; the volume steps run
// it after the schedule.
void GenerateProductionProgress(Db& db);

// The fabric roll cores, the rolls' weights and the roll station's log
// over the generated rolls; the volume steps run it after the rolls.
void GenerateFabricRollActions(Db& db);

// The point-tracked employees, their hires, the point items, a year of
// point entries and some FMLA punch days; one of the volume steps.
void GenerateAttendance(Db& db, Generated& g);
// The accounting sync flags of the invoices and the customers' ZORL codes.
void GenerateAccountingFlags(Db& db);

// Count scans of most units in stock; one of the volume steps.
void GenerateCountScans(Db& db);
// Frame-ticket batches and a year of pay lines over the tickets, after the
// employees; one of the volume steps.
void GeneratePayLines(Db& db, const Sizes& sizes);

// The vendor prices and preferred vendors of the raw materials, and the
// lines the order schedule shows; one of the volume steps.
void GenerateVendorPrices(Db& db);

// The planned deliveries of open purchase-order lines and the open orders'
// ship dates; one of the volume steps.
void GeneratePurchaseDeliveries(Db& db);

// Customer-service orders with their ticket units; one of the volume steps.
void GenerateCustomerServiceOrders(Db& db);
// The retailer groups' unit-label templates and serial ranges, and EDI
// orders of grouped customers with their retailer serial codes; one of the
// volume steps.
void GenerateRetailerLabels(Db& db);

// What a filled database holds, read back from it.
Generated ReadGenerated(Db& db);

// The benchmarks' database filled with these sizes and seed, made once and
// reused by later runs: a table BenchFill holds the key of the fill (the
// catalogue, the sizes and the seed), written when the fill is complete. A
// database without the key, or with another one, is emptied and filled
// again (the SQLite file is removed; on PostgreSQL the schema public is
// dropped and made again), so the connection string must name a database
// kept for the benchmarks. An SQLite path gets the key added to its file
// name, so fills of different sizes live side by side. The default is
// OE_BENCH_DB, else sqlite:/tmp/oe-bench.db. The sizes are taken to
// BenchScale() of themselves first, so every benchmark runs at the scale
// asked for.
std::unique_ptr<Db> OpenFilled(QString connectionString = {}, const Sizes& sizes = {}, quint32 seed = 20260101,
                               Generated* generated = nullptr);
QString FillKey(const Sizes& sizes, quint32 seed);
// The connection string OpenFilled opens for these arguments: an SQLite
// path with the key of the fill in its file name, any other as it is. For
// baselines that open the same database without the layer.
QString FilledConnection(QString connectionString = {}, const Sizes& sizes = {}, quint32 seed = 20260101);

// The benchmarks' database on an engine: SQLite from OE_BENCH_DB (else
// sqlite:/tmp/oe-bench.db), PostgreSQL from OE_BENCH_PG (empty when unset).
QString BenchConnection(Engine e);
// That database, filled with the default sizes at BenchScale(), opened once
// per engine.
Db& FilledDatabase(Engine e);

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
