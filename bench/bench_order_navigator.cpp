// The sales order navigator's search over the generated database's
// 300,000 orders: the default search (orders of the last 180 days, the
// window the screen opens with) and every order, the grid filled a page at
// a time as the screen fills it, with both readiness flags. Reported: the
// time to the first page (first_ms, what the screen shows at once; target
// under 1 s on both engines) and to every row (the iteration's time).
// "Today" is the date of the newest generated order (the 300,000th; other
// benchmarks add orders of their own to the shared database), so the
// window holds the data's last 180 days.
//
//   OE_BENCH_DB=sqlite:/tmp/oe-bench.db
//   OE_BENCH_PG=postgresql://127.0.0.1:5432/postgres?user=postgres
//   ./bench_order_navigator
#include "FeedTiming.h"
#include "generator/Generator.h"
#include "orders/OrderNavigator.h"
#include "runtime/Grid.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// The default search, or every order.
oe::orders::OrderNavigatorFilters search(oe::Db& db, bool all)
{
    oe::orders::OrderNavigatorFilters f;
    if (all)
        return f;
    const QDate today =
        oe::toDate(db.scalar(QStringLiteral("SELECT OrderDate FROM Orders ORDER BY ID LIMIT 1 OFFSET 299999")));
    f.OrderDate = true;
    f.StartDate = today.addDays(-180);
    f.EndDate = today;
    return f;
}

void Navigator(benchmark::State& state, oe::Engine e, bool all)
{
    if (oe::bench::BenchConnection(e).isEmpty()) {
        state.SkipWithError("no database named");
        return;
    }
    oe::Db& db = oe::bench::FilledDatabase(e);
    const auto f = search(db, all);
    oe::bench::FeedTimes t;
    std::vector<double> first;
    for (auto _ : state) {
        oe::Grid grid;
        t = oe::bench::TimeFeed(grid, [&] { return oe::orders::OrderSearchFeed(db, f); });
        first.push_back(t.firstSeconds * 1000);
        state.SetIterationTime(t.allSeconds);
    }
    state.counters["rows"] = double(t.rows);
    state.counters["first_ms"] = oe::bench::Median(first);
}

// One order's line panel, on the newest order.
void LinePanel(benchmark::State& state, oe::Engine e)
{
    if (oe::bench::BenchConnection(e).isEmpty()) {
        state.SkipWithError("no database named");
        return;
    }
    oe::Db& db = oe::bench::FilledDatabase(e);
    const qint64 id = db.scalar(QStringLiteral("SELECT MAX(OrderID) FROM ScheduleItems")).toLongLong();
    for (auto _ : state) {
        oe::Grid grid;
        const auto t0 = Clock::now();
        oe::orders::FillOrderLines(db, grid, id);
        state.SetIterationTime(seconds(t0, Clock::now()));
    }
}

} // namespace

BENCHMARK_CAPTURE(Navigator, default_sqlite, oe::Engine::SQLite, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Navigator, all_sqlite, oe::Engine::SQLite, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(LinePanel, sqlite, oe::Engine::SQLite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(Navigator, default_postgresql, oe::Engine::PostgreSQL, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Navigator, all_postgresql, oe::Engine::PostgreSQL, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(LinePanel, postgresql, oe::Engine::PostgreSQL)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
