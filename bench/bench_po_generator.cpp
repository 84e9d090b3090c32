// The schedule purchase order generator's Refresh on the generated database:
// the needs of one raw-material category over the last month of schedule
// (about 9,000 schedule rows, each meeting a detail bill of 8 lines and an
// engineering bill of 3), with the preferred vendors, laid into the
// requirements grid. Target on both engines: under 2 s.
//
//   OE_BENCH_DB=sqlite:/tmp/oe-bench.db
//   OE_BENCH_PG=postgresql://127.0.0.1:5432/postgres?user=postgres
//   ./bench_po_generator
#include "generator/Generator.h"
#include "purchasing/SchedulePOGenerator.h"
#include "runtime/Grid.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

using namespace oe;

void RefreshRequirements(benchmark::State& state, Engine e)
{
    if (bench::BenchConnection(e).isEmpty()) {
        state.SkipWithError("no database named");
        return;
    }
    Db& db = bench::FilledDatabase(e);
    const qint64 category = db.scalar(QStringLiteral("SELECT ID FROM BOMItemCategory WHERE Name = 'Foam'")).toLongLong();
    const QDate end = toDate(db.scalar(QStringLiteral("SELECT MAX(ScheduleDate) FROM Schedule")));
    const QDate start = end.addMonths(-1).addDays(1);
    qint64 rows = 0;
    for (auto _ : state) {
        Grid g;
        purchasing::FillRequirementGrid(g, purchasing::ScheduleRequirements(db, category, start, end));
        rows = g.Rows() - 1;
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
    if (rows == 0)
        state.SkipWithError("the month needs nothing of the category");
}

void BM_RefreshSQLite(benchmark::State& state) { RefreshRequirements(state, Engine::SQLite); }
void BM_RefreshPostgreSQL(benchmark::State& state) { RefreshRequirements(state, Engine::PostgreSQL); }

} // namespace

BENCHMARK(BM_RefreshSQLite)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RefreshPostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
