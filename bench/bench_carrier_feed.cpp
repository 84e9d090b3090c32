// The carrier's order feed over the generated database (300,000 orders, the
// open ones scheduled, most approved): the statement and the rows in the
// carrier's layout, on the day the horizon takes in the first weeks of the
// schedules. Target: under 2 s on each engine.
//
//   OE_BENCH_DB=sqlite:/tmp/oe-bench.db
//   OE_BENCH_PG=postgresql://127.0.0.1:5432/postgres?user=postgres
//   ./bench_carrier_feed
#include "generator/Generator.h"
#include "runtime/Clock.h"
#include "shipping/CarrierFeed.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using SteadyClock = std::chrono::steady_clock;

void OrderFeed(benchmark::State& state, oe::Engine e)
{
    if (oe::bench::BenchConnection(e).isEmpty()) {
        state.SkipWithError("no database named");
        return;
    }
    oe::Db& db = oe::bench::FilledDatabase(e);
    // Two weeks into the schedules: a Monday, so the horizon is 14 days on.
    const QDate first = oe::toDate(db.scalar(QStringLiteral("SELECT MIN(ScheduleDate) FROM Schedule")));
    QDate today = first.addDays(14);
    today = today.addDays(1 - today.dayOfWeek());
    oe::Clock::set(QDateTime(today, QTime(9, 0)));
    qint64 rows = 0;
    for (auto _ : state) {
        const auto t0 = SteadyClock::now();
        rows = oe::shipping::JBHuntOrderFeed(db).rowCount();
        state.SetIterationTime(std::chrono::duration<double>(SteadyClock::now() - t0).count());
    }
    oe::Clock::reset();
    state.counters["rows"] = double(rows);
}

} // namespace

BENCHMARK_CAPTURE(OrderFeed, sqlite, oe::Engine::SQLite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(OrderFeed, postgresql, oe::Engine::PostgreSQL)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
