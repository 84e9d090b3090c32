// Stock on the generated database (20,000 SKUs, 40 locations, 1,000,000
// serial-numbered units, 1,500,000 order lines, bills of material):
//   CheckInScan         one check-in scan, from the code to the commit
//                       (target on PostgreSQL: under 5 ms, within 1.5 times
//                       CheckInScanBare, the same statements sent through
//                       libpq directly)
//   RebuildInventoryNumbers, RebuildBOMInventoryNumbers,
//   RebuildFabricInventoryNumbers
//                       each rebuild in its one transaction (target for
//                       RebuildInventoryNumbers: under 10 s)
//
//   OE_BENCH_DB=sqlite:/tmp/oe-bench.db
//   OE_BENCH_PG=postgresql://127.0.0.1:5432/postgres?user=postgres
//   ./bench_stock
// SQLite runs on OE_BENCH_DB (the file the listings bench fills too, by
// default); PostgreSQL only when OE_BENCH_PG names a server, as
// scripts/bench does. The filled database is made on the first run and
// kept (see OpenFilled).
#include "app/MainMod.h"
#include "PgConnect.h"
#include "generator/Generator.h"
#include "stock/CheckIn.h"
#include "stock/Stock.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <libpq-fe.h>
#include <map>

namespace {

// Each benchmark here first checks this for the engine and skips, without opening anything, when
// it returns an empty string.
QString connectionString(oe::Engine e) { return oe::bench::BenchConnection(e); }
// Hands back the shared filled database for the engine. Every benchmark of that engine works on
// this same Db, so rows written by one run stay for the next.
oe::Db& database(oe::Engine e) { return oe::bench::FilledDatabase(e); }

// Check-in codes of SKUs that have bills, taken in turn.
struct Codes {
    // Parallel to texts: the SKU at index i is the one whose code is texts[i]. CheckInScanBare
    // reads only these SKUs and never the location in the text.
    std::vector<oe::stock::Sku> skus;
    std::vector<QString> texts;
    // Position of the next code. take() keeps counting past the end and wraps by modulo, so the
    // codes are scanned again in the same order.
    size_t next = 0;
    explicit Codes(oe::Db& db)
    {
        // The inner query takes the first 2000 ItemLocation rows by ID. The join on all four SKU
        // columns keeps only stock rows whose SKU is in ItemDetail, and each joined row gives one
        // code.
        for (const oe::Row& r : db.all(QStringLiteral(
                 "SELECT d.ItemID, d.Size1ID, d.Size2ID, d.ColorID, l.LocationID FROM ItemDetail d JOIN "
                 "(SELECT LocationID, ItemID, Size1ID, Size2ID, ColorID FROM ItemLocation ORDER BY ID LIMIT 2000) l "
                 "ON l.ItemID = d.ItemID AND l.Size1ID = d.Size1ID AND l.Size2ID = d.Size2ID AND l.ColorID = d.ColorID"))) {
            // Aggregate order is ItemID, Size1ID, Size2ID, ColorID, matching the selected columns
            // 0 to 3.
            skus.push_back({r.value(0).toLongLong(), r.value(1).toLongLong(), r.value(2).toLongLong(), r.value(3).toLongLong()});
            // Code text for item 12, sizes 3 and 0, colour 7 at location 5 is "I12-3-0-7-5". Only
            // the text carries the location.
            texts.push_back(QStringLiteral("I%1-%2-%3-%4-%5")
                                .arg(skus.back().ItemID)
                                .arg(skus.back().Size1ID)
                                .arg(skus.back().Size2ID)
                                .arg(skus.back().ColorID)
                                .arg(r.value(4).toLongLong()));
        }
    }
    // With 2000 codes the 2001st call returns index 0 and the 2002nd returns 1.
    size_t take() { return next++ % texts.size(); }
};

// Times the whole CheckInItem call per code through the database layer. The loop is timed by the
// framework, and the Codes query runs before it, so it is not counted.
void CheckInScan(benchmark::State& state, oe::Engine e)
{
    if (connectionString(e).isEmpty()) {
        state.SkipWithError("no database named");
        return;
    }
    oe::Db& db = database(e);
    // Set once before the loop, so every scan runs under the same global user name.
    MainMod::CurrentUserName = QStringLiteral("bench");
    // Built before the statement count is read, so the Codes query is not charged to the scans.
    Codes codes(db);
    const qint64 statements = db.statementCount();
    for (auto _ : state) {
        const auto out = oe::stock::CheckInItem(db, codes.texts[codes.take()]);
        // Any scan that does not come back as found marks the whole run as an error.
        if (out.result != oe::stock::ScanFound)
            state.SkipWithError("a code was refused");
    }
    // This is an average over the loop. For example, 12,000 statements over 2,000 iterations gives
    // 6 per scan.
    state.counters["statements_per_scan"] = double(db.statementCount() - statements) / double(state.iterations());
}

// The check-in's statements sent through libpq itself: the same texts,
// prepared once, values as parameters, BEGIN and COMMIT as simple queries.
void CheckInScanBare(benchmark::State& state)
{
    // Runs on PostgreSQL only. There is no SQLite variant.
    if (connectionString(oe::Engine::PostgreSQL).isEmpty()) {
        state.SkipWithError("no database named");
        return;
    }
    // Reads the codes through the layer's PostgreSQL database, so it scans the same SKUs in the
    // same order as CheckInScan on PostgreSQL.
    Codes codes(database(oe::Engine::PostgreSQL));
    PGconn* conn = oe::bench::ConnectBarePg(connectionString(oe::Engine::PostgreSQL));
    // The SKU's bill lines with a set item and a non-zero quantity. The text is spliced as a
    // subquery into both "bom" and "bomlog", so those statements take the SKU as $1 to $4 too.
    const char* bill = "SELECT l.BOMItemID, l.Qty FROM ItemDetail d JOIN BOMItemLink l ON l.ItemDetailAutoID = d.AutoID "
                       "WHERE d.ItemID = $1 AND d.Size1ID = $2 AND d.Size2ID = $3 AND d.ColorID = $4 "
                       "AND l.BOMItemID IS NOT NULL AND COALESCE(l.Qty, 0) <> 0";
    // Each pair is a prepared statement's name, later passed to run, and its text.
    const std::pair<const char*, QByteArray> statements[] = {
        {"names", "SELECT Item.Name AS ItemName, ItemSize1.Name AS Size1Name, ItemSize2.Name AS Size2Name, "
                  "ItemColor.Name AS ColorName FROM ItemDetail LEFT JOIN ItemSize1 ON ItemDetail.Size1ID = ItemSize1.ID "
                  "LEFT JOIN ItemSize2 ON ItemDetail.Size2ID = ItemSize2.ID LEFT JOIN ItemColor ON ItemDetail.ColorID = "
                  "ItemColor.ID LEFT JOIN Item ON ItemDetail.ItemID = Item.ID WHERE ItemDetail.ItemID = $1 AND "
                  "ItemDetail.ColorID = $4 AND ItemDetail.Size1ID = $2 AND ItemDetail.Size2ID = $3 LIMIT 1"},
        {"stock", "INSERT INTO ItemLocation (ItemID, Size1ID, Size2ID, ColorID, LocationID, Quantity, SpokenFor, OnOrder) "
                  "VALUES ($1, $2, $3, $4, $5, $6, $7, 0) ON CONFLICT (ItemID, Size1ID, Size2ID, ColorID, LocationID) DO "
                  "UPDATE SET Quantity = COALESCE(ItemLocation.Quantity, 0) + excluded.Quantity, "
                  "SpokenFor = COALESCE(ItemLocation.SpokenFor, 0) + excluded.SpokenFor"},
        {"log", "INSERT INTO Adjustments (EnteredDate, ItemID, Size1ID, Size2ID, ColorID, LocationID, AdjQty, AdjAcFor, "
                "Notes, EnteredBy) VALUES ($6, $1, $2, $3, $4, $5, $7, NULL, $8, $9)"},
        {"bom", QByteArray("UPDATE BOMItem SET SpokenFor = COALESCE(BOMItem.SpokenFor, 0) + x.S, Quantity = "
                           "COALESCE(BOMItem.Quantity, 0) + x.Q FROM (SELECT b.BOMItemID, $5 * SUM(b.Qty * $6) AS S, "
                           "$7 * SUM(b.Qty * $6) AS Q FROM (")
                    + bill + ") b GROUP BY b.BOMItemID) x WHERE BOMItem.ID = x.BOMItemID"},
        {"bomlog", QByteArray("INSERT INTO BOMAdjustments (BOMItemID, AdjQty, AdjAcFor, AdjOrder, Notes, EnteredBy, "
                              "EnteredDate) SELECT b.BOMItemID, $7 * b.Qty * $6, $5 * b.Qty * $6, 0, $8, $9, $10 FROM (")
                       + bill + ") b JOIN BOMItem m ON m.ID = b.BOMItemID"},
    };
    // Prepared once before the loop, so iterations pay only for execution. With no parameter types
    // given, the server infers each $n itself.
    for (const auto& [name, sql] : statements)
        PQclear(PQprepare(conn, name, sql.constData(), 0, nullptr));
    // Sends every argument as a text parameter and asks for text results. Any status other than
    // rows or command done marks the run an error, using the server's message.
    auto run = [&](const char* name, const std::vector<QByteArray>& args) {
        // The pointers point into args, which outlive the PQexecPrepared call.
        std::vector<const char*> v;
        for (const QByteArray& a : args)
            v.push_back(a.constData());
        PGresult* r = PQexecPrepared(conn, name, int(v.size()), v.data(), nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_TUPLES_OK && PQresultStatus(r) != PGRES_COMMAND_OK)
            state.SkipWithError(PQresultErrorMessage(r));
        PQclear(r);
    };
    for (auto _ : state) {
        const oe::stock::Sku& s = codes.skus[codes.take()];
        // Every parameter goes as text, so the IDs are turned into decimal strings.
        const QByteArray i = QByteArray::number(s.ItemID), a = QByteArray::number(s.Size1ID),
                         b = QByteArray::number(s.Size2ID), c = QByteArray::number(s.ColorID);
        // One timestamp per scan, with milliseconds. It fills the date of both "log" and "bomlog".
        const QByteArray now = QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toLatin1();
        // The five statements between BEGIN and COMMIT form one transaction per iteration.
        PQclear(PQexec(conn, "BEGIN"));
        run("names", {i, a, b, c});
        // $5 is LocationID 10 for every SKU, $6 adds 1 to Quantity and $7 adds 0 to SpokenFor. The
        // row is created if missing.
        run("stock", {i, a, b, c, "10", "1", "0"});
        // Here $6 is the entry date and $7 the adjusted quantity of 1.
        run("log", {i, a, b, c, "10", now, "1", "Inventory Check In", "bench"});
        // $5 and $7 are -1 and $6 is 1. A bill line with Qty 2 lowers both SpokenFor and Quantity
        // of its BOM item by 2.
        run("bom", {i, a, b, c, "-1", "1", "-1"});
        // Writes one row per bill line. For Qty 2, AdjQty ($7 × Qty × $6) and AdjAcFor ($5 × Qty ×
        // $6) are both -2.
        run("bomlog", {i, a, b, c, "-1", "1", "-1", "Inventory Check In", "bench", now});
        PQclear(PQexec(conn, "COMMIT"));
    }
    // Reached only after the loop. The early return above happens before the connection is opened.
    PQfinish(conn);
}

// Shared by the three rebuild benchmarks, which differ only in the Rebuild function passed.
void rebuild(benchmark::State& state, oe::Engine e, void (*Rebuild)(oe::Db&))
{
    if (connectionString(e).isEmpty()) {
        state.SkipWithError("no database named");
        return;
    }
    oe::Db& db = database(e);
    // Set for all three rebuilds before timing and left set afterwards.
    MainMod::FabricRollInventoryLive = true;
    for (auto _ : state) {
        // Only the Rebuild call is measured. The registrations use manual time, so this
        // steady-clock span is what gets reported.
        const auto start = std::chrono::steady_clock::now();
        Rebuild(db);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

void RebuildInventoryNumbers(benchmark::State& s, oe::Engine e) { rebuild(s, e, &oe::stock::RebuildInventoryNumbers); }
void RebuildBOMInventoryNumbers(benchmark::State& s, oe::Engine e) { rebuild(s, e, &oe::stock::RebuildBOMInventoryNumbers); }
void RebuildFabricInventoryNumbers(benchmark::State& s, oe::Engine e)
{
    rebuild(s, e, &oe::stock::RebuildFabricInventoryNumbers);
}

} // namespace

// MinTime(2) keeps scanning for at least two seconds of runs. Results are reported in
// milliseconds.
BENCHMARK_CAPTURE(CheckInScan, sqlite, oe::Engine::SQLite)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK_CAPTURE(CheckInScan, postgresql, oe::Engine::PostgreSQL)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(CheckInScanBare)->Unit(benchmark::kMillisecond)->MinTime(2);
// With manual time and Iterations(3), exactly three rebuilds are run and timed per engine.
BENCHMARK_CAPTURE(RebuildInventoryNumbers, sqlite, oe::Engine::SQLite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(RebuildInventoryNumbers, postgresql, oe::Engine::PostgreSQL)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(RebuildBOMInventoryNumbers, sqlite, oe::Engine::SQLite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(RebuildBOMInventoryNumbers, postgresql, oe::Engine::PostgreSQL)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(RebuildFabricInventoryNumbers, sqlite, oe::Engine::SQLite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(RebuildFabricInventoryNumbers, postgresql, oe::Engine::PostgreSQL)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    // Made before any benchmark runs and kept until main returns, so the Qt code used by the
    // benchmarks has an application object.
    QCoreApplication app(argc, argv);
    // Reads and removes the framework's own flags from argc and argv.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
