// The style form's Run Times Save: a style of 50 SKUs on 12 lines, every
// cell filled, written by upsert (the first Save adds the rows, the next
// ones change them). Target: under 0.3 s on both engines.
//
//   OE_BENCH_DB=sqlite:/tmp/oe-bench.db
//   OE_BENCH_PG=postgresql://127.0.0.1:5432/postgres?user=postgres
//   ./bench_run_times
//
// The run adds its own style (BENCH-RUNTIME), SKUs, options and lines and
// removes them, with the run times written, when it ends.
#include "generator/Generator.h"
#include "materials/RunTimes.h"

#include <benchmark/benchmark.h>

namespace {

const QString kName = QStringLiteral("BENCH-RUNTIME");

struct Fixture {
    qint64 style = 0;
    std::vector<qint64> skus, lines;
};

Fixture build(oe::Db& db)
{
    Fixture f;
    db.transact([&] {
        // The fixture is cleared inside the transaction's lambda, so any entry into it starts with
        // empty vectors instead of appending to ids left from an earlier entry.
        f = {};
        f.style = db.insert(QStringLiteral("INSERT INTO Item (Name) VALUES (:n)"), {{":n", kName}});
        const auto option = [&](const char* table, const QString& name) {
            return db.insert(QStringLiteral("INSERT INTO %1 (Name) VALUES (:n)").arg(QString::fromLatin1(table)),
                             {{":n", name}});
        };
        // One ItemSize2 option and one ItemColor option, both named kName, are shared by all 50
        // SKUs, while each SKU gets its own ItemSize1 option named kName0 to kName49.
        const qint64 pillow = option("ItemSize2", kName), misc = option("ItemColor", kName);
        for (int i = 0; i < 50; ++i) {
            const qint64 body = option("ItemSize1", kName + QString::number(i));
            f.skus.push_back(db.insert(QStringLiteral("INSERT INTO ItemDetail (ItemID, Size1ID, Size2ID, ColorID) "
                                                      "VALUES (:i, :b, :p, :m)"),
                                       {{":i", f.style}, {":b", body}, {":p", pillow}, {":m", misc}},
                                       QStringLiteral("AutoID")));
        }
        for (int i = 0; i < 12; ++i)
            f.lines.push_back(db.insert(QStringLiteral("INSERT INTO Lines (Name, PrintSchedule, InActive) "
                                                       "VALUES (:n, 1, 0)"),
                                        {{":n", kName + QString::number(i)}}));
    });
    return f;
}

// Deletes run children before parents: run times, then the SKUs, then the style itself. The LIKE
// kName% pattern catches the shared options named kName, the options kName0 to kName49 and the
// lines, and also any other row in those tables whose name starts with kName.
void remove(oe::Db& db, const Fixture& f)
{
    db.transact([&] {
        db.exec(QStringLiteral("DELETE FROM ItemDetailRunTime WHERE StyleID = :s"), {{":s", f.style}});
        db.exec(QStringLiteral("DELETE FROM ItemDetail WHERE ItemID = :s"), {{":s", f.style}});
        db.exec(QStringLiteral("DELETE FROM Item WHERE ID = :s"), {{":s", f.style}});
        for (const char* t : {"ItemSize1", "ItemSize2", "ItemColor"})
            db.exec(QStringLiteral("DELETE FROM %1 WHERE Name LIKE :n").arg(QString::fromLatin1(t)),
                    {{":n", kName + QStringLiteral("%")}});
        db.exec(QStringLiteral("DELETE FROM Lines WHERE Name LIKE :n"), {{":n", kName + QStringLiteral("%")}});
    });
}

void SaveRunTimes(benchmark::State& state, oe::Engine e)
{
    // The skip comes before build, so a skipped run leaves nothing behind for remove.
    if (oe::bench::BenchConnection(e).isEmpty()) {
        state.SkipWithError("no database named");
        return;
    }
    oe::Db& db = oe::bench::FilledDatabase(e);
    const Fixture f = build(db);
    // The value written grows by one each iteration (1, 2, 3, ...), so every Save after the first
    // changes all 600 cells rather than rewriting equal values.
    double seconds = 1;
    for (auto _ : state) {
        // 50 SKUs times 12 lines gives 600 cells. Their build falls inside the iteration's timing,
        // since this benchmark does not use manual time.
        std::vector<oe::RunTimeCell> cells;
        for (qint64 sku : f.skus)
            for (qint64 line : f.lines)
                cells.push_back({sku, line, seconds});
        seconds += 1;
        oe::SaveRunTimes(db, f.style, cells, QStringLiteral("bench"));
    }
    state.counters["cells"] = double(f.skus.size() * f.lines.size());
    remove(db, f);
}

} // namespace

// With 20 iterations, the first Save adds the 600 rows and the other 19 change them.
BENCHMARK_CAPTURE(SaveRunTimes, SQLite, oe::Engine::SQLite)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(SaveRunTimes, PostgreSQL, oe::Engine::PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK_MAIN();
