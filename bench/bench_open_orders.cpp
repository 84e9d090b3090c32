// The schedule navigator's open order lines: every line of the generated
// database's open orders (its 50,000 newest) that still needs production,
// loaded into the grid as the "Open Orders" tab's Refresh does, with the
// default filter (unscheduled lines only, by requested ship date) and with
// the schedule rows of each scheduled line as well. Target: under 1 s on
// both engines.
//
//   OE_BENCH_DB=sqlite:/tmp/oe-bench.db
//   OE_BENCH_PG=postgresql://127.0.0.1:5432/postgres?user=postgres
//   ./bench_open_orders
#include "generator/Generator.h"
#include "production/OpenOrderLines.h"
#include "runtime/Grid.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

void Load(benchmark::State& state, oe::Engine e, bool unscheduledOnly)
{
    if (oe::bench::BenchConnection(e).isEmpty()) {
        state.SkipWithError("no database named");
        return;
    }
    oe::Db& db = oe::bench::FilledDatabase(e);
    oe::OpenOrderFilter filter;
    filter.unscheduledOnly = unscheduledOnly;
    int rows = 0;
    qint64 statements = 0;
    for (auto _ : state) {
        oe::Grid grid;
        const qint64 before = db.statementCount();
        const auto t0 = Clock::now();
        oe::LoadOrdersGrid(db, grid, filter);
        state.SetIterationTime(seconds(t0, Clock::now()));
        rows = grid.Rows();
        statements = db.statementCount() - before;
    }
    state.counters["grid_rows"] = double(rows);
    state.counters["statements"] = double(statements);
}

} // namespace

BENCHMARK_CAPTURE(Load, unscheduled_sqlite, oe::Engine::SQLite, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(Load, with_schedule_rows_sqlite, oe::Engine::SQLite, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(Load, unscheduled_postgresql, oe::Engine::PostgreSQL, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(Load, with_schedule_rows_postgresql, oe::Engine::PostgreSQL, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
