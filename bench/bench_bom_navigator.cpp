// The raw-material navigator's Future Usage tab on the generated database:
// the weekly needs, unscheduled needs and purchases of every active raw
// material (about 3,000), placed into the 40-column grid. The day is set so
// that the ten weeks lie over the generated schedule. Target on both
// engines: under 2 s. The Past Usage tab over the same list is measured
// beside it, and the newer navigator's Find over a category of about a
// hundred raw materials with its weekly grid.
//
//   OE_BENCH_DB=sqlite:/tmp/oe-bench.db
//   OE_BENCH_PG=postgresql://127.0.0.1:5432/postgres?user=postgres
//   ./bench_bom_navigator
#include "generator/Generator.h"
#include "materials/MaterialGrids.h"
#include "runtime/Clock.h"
#include "runtime/Grid.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

using namespace oe;

// Ten weeks ending where the schedule ends.
QDate benchToday(Db& db)
{
    return toDate(db.scalar(QStringLiteral("SELECT MAX(ScheduleDate) FROM Schedule"))).addDays(-63);
}

// Cells filled in the week columns, to show the weeks meet the schedule.
qint64 filledWeekCells(const Grid& g)
{
    qint64 n = 0;
    for (int r = materials::kUsageHeaderRows; r < g.Rows(); ++r)
        for (int k = 1; k <= materials::kWeeks; ++k)
            n += !g.TextMatrix(r, materials::WeekCol::sched(k)).isEmpty() + !g.TextMatrix(r, materials::WeekCol::po(k)).isEmpty();
    return n;
}

void FutureUsage(benchmark::State& state, Engine e)
{
    if (bench::BenchConnection(e).isEmpty()) {
        state.SkipWithError("no database named");
        return;
    }
    Db& db = bench::FilledDatabase(e);
    const QDate today = benchToday(db);
    qint64 rows = 0, cells = 0;
    for (auto _ : state) {
        Grid g;
        rows = materials::FillWeeklyUsageGrid(db, g, {}, today);
        state.PauseTiming();
        cells = filledWeekCells(g);
        state.ResumeTiming();
    }
    state.counters["materials"] = double(rows);
    state.counters["week cells"] = double(cells);
    if (cells == 0)
        state.SkipWithError("the ten weeks need nothing");
}

void PastUsage(benchmark::State& state, Engine e)
{
    if (bench::BenchConnection(e).isEmpty()) {
        state.SkipWithError("no database named");
        return;
    }
    Db& db = bench::FilledDatabase(e);
    const QDate today = toDate(db.scalar(QStringLiteral("SELECT MAX(CutDate) FROM ScheduleCutDetail"))).addDays(1);
    qint64 rows = 0;
    for (auto _ : state) {
        Grid g;
        rows = materials::FillPastUsageGrid(db, g, {}, today);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

// The category whose raw materials come nearest to a hundred.
qint64 categoryOfAHundred(Db& db)
{
    return db.scalar(QStringLiteral("SELECT CategoryID FROM BOMItem WHERE InActive = 0 AND CategoryID IS NOT NULL "
                                    "GROUP BY CategoryID ORDER BY ABS(COUNT(*) - 100), CategoryID"))
        .toLongLong();
}

// The newer navigator's Find on the Future Usage tab: the item list of one
// category (the plant's stock over every plant) and the weekly grid with
// Past Due over it. Target: under 2 s on both engines.
void NewNavigatorFind(benchmark::State& state, Engine e)
{
    if (bench::BenchConnection(e).isEmpty()) {
        state.SkipWithError("no database named");
        return;
    }
    Db& db = bench::FilledDatabase(e);
    const QDate today = benchToday(db);
    materials::MaterialFilter f;
    f.categoryId = categoryOfAHundred(db);
    f.plantStock = true;
    qint64 rows = 0, cells = 0;
    for (auto _ : state) {
        Grid list, usage;
        materials::FillMaterialListGrid(list, materials::ListActiveMaterials(db, f));
        rows = materials::FillBucketUsageGrid(db, usage, f, today);
        state.PauseTiming();
        cells = 0;
        for (int r = materials::kUsageHeaderRows; r < usage.Rows(); ++r)
            for (int b = 0; b < materials::kBuckets; ++b)
                cells += !usage.TextMatrix(r, materials::BucketCol::sched(b)).isEmpty() +
                    !usage.TextMatrix(r, materials::BucketCol::po(b)).isEmpty();
        state.ResumeTiming();
    }
    state.counters["materials"] = double(rows);
    state.counters["bucket cells"] = double(cells);
    if (cells == 0)
        state.SkipWithError("the buckets need nothing");
}

void BM_NewNavigatorFindSQLite(benchmark::State& state) { NewNavigatorFind(state, Engine::SQLite); }
void BM_NewNavigatorFindPostgreSQL(benchmark::State& state) { NewNavigatorFind(state, Engine::PostgreSQL); }

void BM_FutureUsageSQLite(benchmark::State& state) { FutureUsage(state, Engine::SQLite); }
void BM_FutureUsagePostgreSQL(benchmark::State& state) { FutureUsage(state, Engine::PostgreSQL); }
void BM_PastUsageSQLite(benchmark::State& state) { PastUsage(state, Engine::SQLite); }
void BM_PastUsagePostgreSQL(benchmark::State& state) { PastUsage(state, Engine::PostgreSQL); }

} // namespace

BENCHMARK(BM_FutureUsageSQLite)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FutureUsagePostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_NewNavigatorFindSQLite)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_NewNavigatorFindPostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PastUsageSQLite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PastUsagePostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
