// The schedule navigator's Refresh: four weeks of the generated schedule
// (the last 28 days of its 400, 10 active lines) loaded into the grid with
// the run-order sort, and the per-line summary recomputed, as the screen's
// Refresh button does. Target: under 0.5 s on both engines.
//
//   OE_BENCH_DB=sqlite:/tmp/oe-bench.db
//   OE_BENCH_PG=postgresql://127.0.0.1:5432/postgres?user=postgres
//   ./bench_schedule_navigator
#include "generator/Generator.h"
#include "production/Lines.h"
#include "production/ScheduleGrid.h"
#include "runtime/Grid.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

void Refresh(benchmark::State& state, oe::Engine e)
{
    if (oe::bench::BenchConnection(e).isEmpty()) {
        state.SkipWithError("no database named");
        return;
    }
    oe::Db& db = oe::bench::FilledDatabase(e);
    const QDate end = oe::toDate(db.scalar(QStringLiteral("SELECT MAX(ScheduleDate) FROM Schedule")));
    // Going back 27 days from the last schedule date gives 28 days counting both ends: an end of
    // March 28 gives a start of March 1.
    const QDate start = end.addDays(-27);
    // The schedule rows in the range are counted once, outside the timing. They are reported as
    // schedule_rows beside grid_rows, so the two counts can be compared.
    const qint64 items =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM ScheduleItems SI JOIN Schedule S ON S.ID = SI.SchedID "
                                 "WHERE S.ScheduleDate >= :a AND S.ScheduleDate <= :b"),
                  {{":a", start}, {":b", end}})
            .toLongLong();
    int rows = 0;
    qint64 statements = 0;
    for (auto _ : state) {
        // Both grids are fresh each iteration, so every Refresh loads into an empty grid as the
        // first one does.
        oe::Grid grid, summary;
        // The statement count's difference covers only this iteration. The counter keeps the last
        // iteration's value.
        const qint64 before = db.statementCount();
        const auto t0 = Clock::now();
        oe::RefreshScheduleGrid(db, grid, start, end, oe::ScheduleSort::RunOrder, oe::RGB(255, 255, 192));
        // ActiveLines queries the database inside the timed span, as the screen's Refresh does.
        oe::InitScheduleSummary(summary, oe::ActiveLines(db));
        // The summary is computed from the grid's rows, so it must run after RefreshScheduleGrid.
        oe::RefreshScheduleSummary(grid, summary, true);
        // The manual time leaves out the grids' construction and the statement-count reads.
        state.SetIterationTime(seconds(t0, Clock::now()));
        rows = grid.Rows();
        statements = db.statementCount() - before;
    }
    state.counters["grid_rows"] = double(rows);
    state.counters["schedule_rows"] = double(items);
    state.counters["statements"] = double(statements);
}

} // namespace

BENCHMARK_CAPTURE(Refresh, four_weeks_sqlite, oe::Engine::SQLite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(Refresh, four_weeks_postgresql, oe::Engine::PostgreSQL)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    // The application object takes argc by reference and stays alive for the whole run. Google
    // Benchmark then parses the remaining arguments.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
