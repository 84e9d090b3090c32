// Frame entry's load: one day of the generated schedule (the latest with
// rows) loaded into the frame grid with "Only Show Open Items", as the
// screen's Refresh does; its frames available count back the end-of-line
// frame reliefs of the day's scanned units. Target: under 1 s on both engines.
//
// For comparison, "whole_log" runs the relief sum as a parse of every
// "EOL:" note of BOMAdjustments (the last ten characters read as a unit's
// serial) and checks it gives the same figures.
//
//   OE_BENCH_DB=sqlite:/tmp/oe-bench.db
//   OE_BENCH_PG=postgresql://127.0.0.1:5432/postgres?user=postgres
//   ./bench_frame_entry
#include "generator/Generator.h"
#include "production/FrameEntry.h"
#include "runtime/Grid.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// The latest day whose schedule has rows.
QDate lastDay(oe::Db& db)
{
    return oe::toDate(db.scalar(QStringLiteral("SELECT MAX(s.ScheduleDate) FROM Schedule s "
                                               "WHERE EXISTS (SELECT 1 FROM ScheduleItems si WHERE si.SchedID = s.ID)")));
}

void Load(benchmark::State& state, oe::Engine e)
{
    if (oe::bench::BenchConnection(e).isEmpty()) {
        state.SkipWithError("no database named");
        return;
    }
    oe::Db& db = oe::bench::FilledDatabase(e);
    const QDate day = lastDay(db);
    const qint64 units = db.scalar(QStringLiteral("SELECT COUNT(*) FROM ItemSN u JOIN Schedule s ON s.ID = u.ScheduleID "
                                                  "WHERE s.ScheduleDate = :d"),
                                   {{":d", day}})
                             .toLongLong();
    int rows = 0;
    qint64 statements = 0;
    for (auto _ : state) {
        oe::Grid grid;
        const qint64 before = db.statementCount();
        const auto t0 = Clock::now();
        oe::LoadFrameSchedule(db, grid, day, day, true);
        state.SetIterationTime(seconds(t0, Clock::now()));
        rows = grid.Rows() - grid.FixedRows();
        statements = db.statementCount() - before;
    }
    state.counters["grid_rows"] = double(rows);
    state.counters["day_units"] = double(units);
    state.counters["statements"] = double(statements);
}

// The frames relieved for the day's units, read from every "EOL:" note.
std::map<qint64, double> wholeLog(oe::Db& db, const QDate& day)
{
    const oe::Dialect& d = db.dialect();
    const QString tail = d.right(QStringLiteral("COALESCE(a.Notes, '')"), QStringLiteral("10"));
    std::map<qint64, double> out;
    for (const oe::Row& r :
         db.all(QStringLiteral("SELECT a.BOMItemID, -SUM(a.AdjQty) FROM BOMAdjustments a LEFT JOIN BOMItem b ON a.BOMItemID = b.ID "
                               "LEFT JOIN BOMItemCategory c ON b.CategoryID = c.ID "
                               "WHERE a.AdjQty <> 0 AND c.Name LIKE :any AND a.Notes LIKE :eol AND %1 = 1 "
                               "AND %2 IN (SELECT ID FROM ItemSN WHERE ScheduleID IN "
                               "(SELECT ID FROM Schedule WHERE ScheduleDate BETWEEN :from AND :to)) GROUP BY a.BOMItemID")
                    .arg(d.isNumeric(tail), d.textToId(QStringLiteral("REPLACE(%1, '.', '')").arg(tail))),
                {{":any", QStringLiteral("%frame%")}, {":eol", QStringLiteral("EOL:%")}, {":from", day}, {":to", day}}))
        out[r.value(0).toLongLong()] = r.value(1).toDouble();
    return out;
}

void WholeLog(benchmark::State& state, oe::Engine e)
{
    if (oe::bench::BenchConnection(e).isEmpty()) {
        state.SkipWithError("no database named");
        return;
    }
    oe::Db& db = oe::bench::FilledDatabase(e);
    const QDate day = lastDay(db);
    std::map<qint64, double> parsed;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        parsed = wholeLog(db, day);
        state.SetIterationTime(seconds(t0, Clock::now()));
    }
    const std::map<qint64, double> fromUnits = oe::FramesRelievedForSchedules(db, day, day);
    state.counters["materials"] = double(parsed.size());
    state.counters["same_figures"] = parsed == fromUnits ? 1 : 0;
}

} // namespace

BENCHMARK_CAPTURE(Load, one_day_sqlite, oe::Engine::SQLite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(Load, one_day_postgresql, oe::Engine::PostgreSQL)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(WholeLog, one_day_sqlite, oe::Engine::SQLite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(WholeLog, one_day_postgresql, oe::Engine::PostgreSQL)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
