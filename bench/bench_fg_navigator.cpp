// The finished-goods navigator's search over the generated database's
// 1,000,000 serial-numbered units: the time to the first screenful of rows
// and to the full grid, beside the bare query reading the same rows.
//
//   OE_BENCH_DB=sqlite:/tmp/bench.db ./bench_fg_navigator
//   OE_BENCH_DB=postgresql://127.0.0.1:5432/bench?user=postgres ./bench_fg_navigator
#include "generator/Generator.h"
#include "runtime/Grid.h"
#include "stock/FinishedGoodsNavigator.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

oe::Db& database()
{
    static std::unique_ptr<oe::Db> db = oe::bench::OpenFilled({}, oe::bench::Sizes{});
    return *db;
}

double seconds(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

// The search of the screen: one style, or no filter at all (every unit not
// shipped).
oe::stock::UnitSearch search(bool oneStyle)
{
    oe::stock::UnitSearch s;
    if (oneStyle)
        s.StyleID = database().scalar(QStringLiteral("SELECT MIN(StyleID) FROM ItemSN")).toLongLong();
    return s;
}

// The statement alone, every column of every row read.
void BareQuery(benchmark::State& state, bool oneStyle)
{
    const oe::stock::UnitSearch s = search(oneStyle);
    qint64 rows = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        oe::Params p;
        oe::Query q = database().prepare(oe::stock::UnitSearchSql(s, &p));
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

// The navigator's search filling its grid; "first_ms" is the time until
// the first screenful is in the grid.
void Navigator(benchmark::State& state, bool oneStyle)
{
    const oe::stock::UnitSearch s = search(oneStyle);
    qint64 rows = 0;
    double first = 0;
    for (auto _ : state) {
        oe::Grid grid;
        const auto t0 = Clock::now();
        auto firstAt = t0;
        rows = oe::stock::SearchUnits(database(), grid, s, [&] { firstAt = Clock::now(); });
        const auto t1 = Clock::now();
        if (firstAt == t0)
            firstAt = t1;
        first = seconds(t0, firstAt) * 1000;
        state.SetIterationTime(seconds(t0, t1));
    }
    state.counters["rows"] = double(rows);
    state.counters["first_ms"] = first;
}

void BM_BareQueryAll(benchmark::State& s) { BareQuery(s, false); }
void BM_NavigatorAll(benchmark::State& s) { Navigator(s, false); }
void BM_BareQueryStyle(benchmark::State& s) { BareQuery(s, true); }
void BM_NavigatorStyle(benchmark::State& s) { Navigator(s, true); }

} // namespace

BENCHMARK(BM_BareQueryAll)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_NavigatorAll)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareQueryStyle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_NavigatorStyle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    database();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
