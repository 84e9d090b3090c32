// The point navigator's load over the generated 500 point-tracked employees
// and their year of point entries: the standing and every employee's
// entries of the range into the grid (target under 1 s), for the window's
// usual week and for a whole year of day columns.
//
//   OE_BENCH_DB=sqlite:/tmp/oe-bench.db
//   OE_BENCH_PG=postgresql://127.0.0.1:5432/postgres?user=postgres
//   ./bench_point_navigator
#include "generator/Generator.h"
#include "hr/Attendance.h"
#include "runtime/Grid.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// The generated entries run up to this day.
const QDate kEnd(2026, 1, 1);

void PointNavigator(benchmark::State& state, oe::Engine e, int days, oe::hr::PointSort sort)
{
    if (oe::bench::BenchConnection(e).isEmpty()) {
        state.SkipWithError("no database named");
        return;
    }
    oe::Db& db = oe::bench::FilledDatabase(e);
    oe::hr::PointGridQuery q{kEnd.addDays(-(days - 1)), kEnd, sort, false};
    int rows = 0;
    qint64 statements = 0;
    for (auto _ : state) {
        oe::Grid grid, dates;
        const qint64 before = db.statementCount();
        const auto t0 = Clock::now();
        oe::hr::LoadPointGrid(db, q, grid, dates);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        rows = grid.Rows() - 3;
        statements = db.statementCount() - before;
    }
    state.counters["employees"] = rows;
    state.counters["statements"] = double(statements);
}

} // namespace

using oe::Engine;
using oe::hr::PointSort;
BENCHMARK_CAPTURE(PointNavigator, week_sqlite, Engine::SQLite, 8, PointSort::Department)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(PointNavigator, year_sqlite, Engine::SQLite, 366, PointSort::Points)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(PointNavigator, week_postgresql, Engine::PostgreSQL, 8, PointSort::Department)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(PointNavigator, year_postgresql, Engine::PostgreSQL, 366, PointSort::Points)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
