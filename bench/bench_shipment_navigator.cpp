// The shipment navigator's Find with no filter over the generated
// database's 300,000 shipments, on the screen: from the Find button's click
// until the first rows are in (first_ms, what shows at once) and until the
// grid holds every row and its events are done (the iteration's time); and
// the same search read whole by the service, as a report or a test reads it.
//
//   OE_BENCH_DB=sqlite:/tmp/oe-bench.db
//   OE_BENCH_PG=postgresql://127.0.0.1:5432/postgres?user=postgres
//   ./bench_shipment_navigator
#include "ScreenBench.h"
#include "generator/Generator.h"
#include "runtime/Grid.h"
#include "shipping/ShipmentNavigator.h"
#include "shipping/forms/frmShipmentNavigator.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

bool ready(benchmark::State& state, oe::Engine e)
{
    if (oe::bench::BenchConnection(e).isEmpty()) {
        state.SkipWithError("no database named");
        return false;
    }
    return true;
}

void ShipmentFindOnScreen(benchmark::State& state, oe::Engine e)
{
    if (!ready(state, e))
        return;
    oe::bench::FindOnScreen<oe::frmShipmentNavigator>(state, oe::bench::FilledDatabase(e), "vsfgShipments");
}

void ShipmentFindWhole(benchmark::State& state, oe::Engine e)
{
    if (!ready(state, e))
        return;
    oe::Db& db = oe::bench::FilledDatabase(e);
    qint64 rows = 0;
    for (auto _ : state) {
        oe::Grid grid;
        const auto t0 = Clock::now();
        rows = oe::shipping::FillShipmentNavigatorGrid(db, grid, {});
        state.SetIterationTime(seconds(t0, Clock::now()));
    }
    state.counters["rows"] = double(rows);
}

} // namespace

BENCHMARK_CAPTURE(ShipmentFindOnScreen, sqlite, oe::Engine::SQLite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(ShipmentFindWhole, sqlite, oe::Engine::SQLite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(ShipmentFindOnScreen, postgresql, oe::Engine::PostgreSQL)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(ShipmentFindWhole, postgresql, oe::Engine::PostgreSQL)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) { return oe::bench::RunScreenBenchmarks(argc, argv); }
