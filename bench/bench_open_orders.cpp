// The schedule navigator's open order lines: every line of the generated
// database's open orders (its 50,000 newest) that still needs production,
// loaded into the grid as the "Open Orders" tab's Refresh does, with the
// default filter (unscheduled lines only, by requested ship date) and with
// the schedule rows of each scheduled line as well, a page at a time as the
// screen takes it. Target: every row in under 1 s on both engines, the
// first rows well under it; reported: the time to the first rows
// (first_ms) and to every row (all_ms, the iteration's time), and the
// statements run (statements).
//
//   OE_BENCH_DB=sqlite:/tmp/oe-bench.db
//   OE_BENCH_PG=postgresql://127.0.0.1:5432/postgres?user=postgres
//   ./bench_open_orders
#include "generator/Generator.h"
#include "production/OpenOrderLines.h"
#include "runtime/Grid.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <memory>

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
    double first = 0, all = 0;
    for (auto _ : state) {
        oe::Grid grid;
        const qint64 before = db.statementCount();
        const auto t0 = Clock::now();
        const std::unique_ptr<oe::GridFeed> feed = oe::OpenOrdersGridFeed(db, filter);
        feed->start(grid);
        bool more = feed->more(grid, oe::kFillPageRows);
        const auto t1 = Clock::now();
        while (more)
            more = feed->more(grid, oe::kFillLaterPageRows);
        const auto t2 = Clock::now();
        state.SetIterationTime(seconds(t0, t2));
        first += seconds(t0, t1);
        all += seconds(t0, t2);
        rows = grid.Rows();
        statements = db.statementCount() - before;
    }
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["first_ms"] = first * 1000 / n;
    state.counters["all_ms"] = all * 1000 / n;
    state.counters["grid_rows"] = double(rows);
    state.counters["statements"] = double(statements);
}

} // namespace

BENCHMARK_CAPTURE(Load, unscheduled_sqlite, oe::Engine::SQLite, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK_CAPTURE(Load, with_schedule_rows_sqlite, oe::Engine::SQLite, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK_CAPTURE(Load, unscheduled_postgresql, oe::Engine::PostgreSQL, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK_CAPTURE(Load, with_schedule_rows_postgresql, oe::Engine::PostgreSQL, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
