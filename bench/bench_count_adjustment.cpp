// The finished-goods count adjustment on the generated database: "Load
// Items" (every unit in stock as of today, about 217,000 of the 1,000,000
// units) then "Load Scans" (the live count scans, nine in ten of those
// units, ticked through a lookup from serial number to row), as the screen
// runs them one after the other. Target: under 3 s on both engines.
//
//   OE_BENCH_DB=sqlite:/tmp/oe-bench.db
//   OE_BENCH_PG=postgresql://127.0.0.1:5432/postgres?user=postgres
//   ./bench_count_adjustment
// SQLite runs on OE_BENCH_DB; PostgreSQL only when OE_BENCH_PG names a
// server. The filled database is made on the first run and kept.
#include "generator/Generator.h"
#include "runtime/Grid.h"
#include "stock/CountAdjustment.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

void LoadItemsThenScans(benchmark::State& state, oe::Engine e)
{
    if (oe::bench::BenchConnection(e).isEmpty()) {
        state.SkipWithError("no database named");
        return;
    }
    oe::Db& db = oe::bench::FilledDatabase(e);
    const QDate today(2026, 12, 31);
    qint64 listed = 0, matched = 0, missing = 0;
    double load = 0, scans = 0;
    for (auto _ : state) {
        oe::Grid grid;
        const auto t0 = Clock::now();
        listed = oe::stock::LoadUnitGrid(db, grid, oe::stock::UnitList::Count, today, today);
        const auto t1 = Clock::now();
        const oe::stock::ScanMatch m = oe::stock::MatchUnitScans(db, grid, oe::stock::UnitList::Count);
        const auto t2 = Clock::now();
        matched = m.matched;
        missing = m.missing.size();
        load = seconds(t0, t1);
        scans = seconds(t1, t2);
        state.SetIterationTime(seconds(t0, t2));
    }
    state.counters["rows"] = double(listed);
    state.counters["matched"] = double(matched);
    state.counters["missing"] = double(missing);
    state.counters["load_ms"] = load * 1000;
    state.counters["scans_ms"] = scans * 1000;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    for (const auto& [name, engine] : {std::pair{"SQLite", oe::Engine::SQLite}, std::pair{"PostgreSQL", oe::Engine::PostgreSQL}})
        benchmark::RegisterBenchmark((std::string("LoadItemsThenScans/") + name).c_str(), LoadItemsThenScans, engine)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
