// The production navigator's Refresh: the five grids of the busiest
// released day of the generated schedule, filled as the screen's Refresh
// button fills them, then the detail grids of that day's first item, as a
// click on its row fills them. Target: Refresh under 1 s on both engines.
//
//   OE_BENCH_DB=sqlite:/tmp/oe-bench.db
//   OE_BENCH_PG=postgresql://127.0.0.1:5432/postgres?user=postgres
//   ./bench_production_navigator
#include "generator/Generator.h"
#include "production/ProductionNavigator.h"
#include "runtime/Grid.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// Uses steady_clock, so a change of the system clock during a run cannot bend the measured
// interval.
double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// Picks the released schedule date with the most ScheduleItems rows; when two dates tie on the
// count, the later date wins because of the second ORDER BY key.
QDate busiestDay(oe::Db& db)
{
    return oe::toDate(db.scalar(QStringLiteral(
        "SELECT S.ScheduleDate FROM Schedule S JOIN ScheduleItems SI ON SI.SchedID = S.ID WHERE S.Released = 1 "
        "GROUP BY S.ScheduleDate ORDER BY COUNT(*) DESC, S.ScheduleDate DESC LIMIT 1")));
}

void Refresh(benchmark::State& state, oe::Engine e)
{
    if (oe::bench::BenchConnection(e).isEmpty()) {
        state.SkipWithError("no database named");
        return;
    }
    oe::Db& db = oe::bench::FilledDatabase(e);
    const QDate day = busiestDay(db);
    int rows = 0;
    qint64 statements = 0;
    // The five grids are built fresh on each iteration, before t0, so every Refresh fills empty
    // grids and the grid construction stays out of the manual time.
    for (auto _ : state) {
        oe::Grid sched, cuts, runs, frames, frameLines;
        // Only the last iteration's statement count survives the loop, and that is the value the
        // counter reports.
        const qint64 before = db.statementCount();
        const auto t0 = Clock::now();
        oe::RefreshProductionScheduleGrid(db, sched, day);
        oe::RefreshCutByTeamGrid(db, cuts, day);
        oe::RefreshRunByLineGrid(db, runs, day);
        oe::RefreshFrameScheduleGrid(db, frames, day);
        oe::RefreshFrameLineGrid(db, frameLines, day);
        state.SetIterationTime(seconds(t0, Clock::now()));
        // The sum counts every row of the five grids, fixed rows included, so the counter is a
        // little higher than the number of data rows.
        rows = sched.Rows() + cuts.Rows() + runs.Rows() + frames.Rows() + frameLines.Rows();
        statements = db.statementCount() - before;
    }
    state.counters["grid_rows"] = double(rows);
    state.counters["statements"] = double(statements);
}

void RowChange(benchmark::State& state, oe::Engine e)
{
    if (oe::bench::BenchConnection(e).isEmpty()) {
        state.SkipWithError("no database named");
        return;
    }
    oe::Db& db = oe::bench::FilledDatabase(e);
    // Both master grids are filled once, outside the timed loop; each iteration then times only
    // the work that a row click triggers.
    oe::Grid sched, frameSched;
    oe::RefreshProductionScheduleGrid(db, sched, busiestDay(db));
    oe::RefreshFrameScheduleGrid(db, frameSched, busiestDay(db));
    // Starts at row 1 and skips rows whose SIID cell is empty, so the detail fill runs for the
    // first row that carries a schedule item.
    int row = 1;
    while (row < sched.Rows() && sched.TextMatrix(row, oe::ProdSchedCol::SIID).isEmpty())
        ++row;
    int details = 0;
    for (auto _ : state) {
        oe::Grid units, cuts, frames;
        const auto t0 = Clock::now();
        oe::ScheduleRowChanged(db, sched, row, units, cuts);
        // The frame detail always uses row 1 of the frame grid, whatever row the schedule grid
        // uses.
        oe::FrameRowChanged(db, frameSched, 1, frames);
        state.SetIterationTime(seconds(t0, Clock::now()));
        // Subtracts one row for each of the three detail grids.
        details = units.Rows() + cuts.Rows() + frames.Rows() - 3;
    }
    state.counters["detail_rows"] = double(details);
}

} // namespace

BENCHMARK_CAPTURE(Refresh, busiest_day_sqlite, oe::Engine::SQLite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(Refresh, busiest_day_postgresql, oe::Engine::PostgreSQL)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
// Twenty iterations here against five for Refresh, because a row change is the shorter operation.
BENCHMARK_CAPTURE(RowChange, sqlite, oe::Engine::SQLite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(RowChange, postgresql, oe::Engine::PostgreSQL)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
