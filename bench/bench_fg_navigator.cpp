// The finished-goods navigator's search over the generated database's
// 1,000,000 serial-numbered units, unfiltered (every unit not shipped,
// about 217,000) and by one style: the time to the first page of rows as
// the screen shows it (first_ms; target under 1 s) and to the full grid
// (target within 1.5
// times BareQuery, the same statement reading every value of the same rows
// through the database layer), and a style's search under 100 ms.
//
//   OE_BENCH_DB=sqlite:/tmp/oe-bench.db
//   OE_BENCH_PG=postgresql://127.0.0.1:5432/postgres?user=postgres
//   ./bench_fg_navigator
// SQLite runs on OE_BENCH_DB (default /tmp/oe-bench.db, the file the other
// benches fill); PostgreSQL only when OE_BENCH_PG names a server, as
// scripts/bench does.
#include "FeedTiming.h"
#include "generator/Generator.h"
#include "runtime/Grid.h"
#include "stock/FinishedGoodsNavigator.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <vector>
#include <algorithm>

namespace {

using Clock = std::chrono::steady_clock;

QString connectionString(oe::Engine e) { return oe::bench::BenchConnection(e); }
oe::Db& database(oe::Engine e) { return oe::bench::FilledDatabase(e); }

double seconds(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

// The search of the screen: one style, or no filter at all (every unit not
// shipped).
oe::stock::UnitSearch search(oe::Db& db, bool oneStyle)
{
    oe::stock::UnitSearch s;
    if (oneStyle)
        s.StyleID = db.scalar(QStringLiteral("SELECT MIN(StyleID) FROM ItemSN")).toLongLong();
    return s;
}

// The statement alone, every column of every row read.
void BareQuery(benchmark::State& state, oe::Engine e, bool oneStyle)
{
    if (connectionString(e).isEmpty()) {
        state.SkipWithError("no database named");
        return;
    }
    oe::Db& db = database(e);
    const oe::stock::UnitSearch s = search(db, oneStyle);
    qint64 rows = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        oe::Params p;
        oe::Query q = db.prepare(oe::stock::UnitSearchSql(s, &p));
        q.bind(p).exec();
        rows = 0;
        while (q.next()) {
            for (int i = 0; i < 16; ++i)
                benchmark::DoNotOptimize(q.value(i));
            ++rows;
        }
        state.SetIterationTime(seconds(t0, Clock::now()));
    }
    state.counters["rows"] = double(rows);
}

// The navigator's search filling its grid a page at a time, as the screen
// fills it; "first_ms" is the time until the first page is in the grid.
void Navigator(benchmark::State& state, oe::Engine e, bool oneStyle)
{
    if (connectionString(e).isEmpty()) {
        state.SkipWithError("no database named");
        return;
    }
    oe::Db& db = database(e);
    const oe::stock::UnitSearch s = search(db, oneStyle);
    oe::bench::FeedTimes t;
    std::vector<double> first;
    for (auto _ : state) {
        oe::Grid grid;
        t = oe::bench::TimeFeed(grid, [&] { return oe::stock::UnitSearchFeed(db, s); });
        first.push_back(t.firstSeconds * 1000);
        state.SetIterationTime(t.allSeconds);
    }
    state.counters["rows"] = double(t.rows);
    state.counters["first_ms"] = oe::bench::Median(first);
}

} // namespace

BENCHMARK_CAPTURE(BareQuery, all_sqlite, oe::Engine::SQLite, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Navigator, all_sqlite, oe::Engine::SQLite, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BareQuery, style_sqlite, oe::Engine::SQLite, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(Navigator, style_sqlite, oe::Engine::SQLite, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BareQuery, all_postgresql, oe::Engine::PostgreSQL, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Navigator, all_postgresql, oe::Engine::PostgreSQL, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BareQuery, style_postgresql, oe::Engine::PostgreSQL, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(Navigator, style_postgresql, oe::Engine::PostgreSQL, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
