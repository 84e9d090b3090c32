// The Tavrin sync screen's invoice list over the generated database's
// 300,000 invoices (one per shipment), most of them long done for Tavrin
// and a recent tail still waiting: the load as Refresh Grid runs it
// (target under 1 s on both engines), and the QuickBooks screen's
// new-invoice list beside it.
//
//   OE_BENCH_DB=sqlite:/tmp/oe-bench.db
//   OE_BENCH_PG=postgresql://127.0.0.1:5432/postgres?user=postgres
//   ./bench_tavrin_list
#include "generator/Generator.h"
#include "runtime/Grid.h"
#include "sync/SyncLists.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

bool ready(benchmark::State& state, oe::Engine e)
{
    if (oe::bench::BenchConnection(e).isEmpty()) {
        state.SkipWithError("no database named");
        return false;
    }
    return true;
}

template <class Load> void ListLoad(benchmark::State& state, oe::Engine e, Load load)
{
    if (!ready(state, e))
        return;
    oe::Db& db = oe::bench::FilledDatabase(e);
    int rows = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        oe::Grid grid;
        load(db, grid);
        rows = grid.Rows() - 1;
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["rows"] = rows;
    state.counters["invoices"] = double(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Invoice")).toLongLong());
}

void TavrinInvoiceList(benchmark::State& state, oe::Engine e)
{
    ListLoad(state, e, [](oe::Db& db, oe::Grid& g) { oe::sync::LoadTavrinInvoiceGrid(db, g, oe::sync::TavrinScreen::TavrinSync); });
}

void QBNewInvoiceList(benchmark::State& state, oe::Engine e)
{
    ListLoad(state, e, [](oe::Db& db, oe::Grid& g) { oe::sync::LoadQBNewInvoiceGrid(db, g); });
}

void QBUpdateInvoiceList(benchmark::State& state, oe::Engine e)
{
    ListLoad(state, e, [](oe::Db& db, oe::Grid& g) { oe::sync::LoadQBUpdateInvoiceGrid(db, g); });
}

} // namespace

BENCHMARK_CAPTURE(TavrinInvoiceList, sqlite, oe::Engine::SQLite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(QBNewInvoiceList, sqlite, oe::Engine::SQLite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(QBUpdateInvoiceList, sqlite, oe::Engine::SQLite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(TavrinInvoiceList, postgresql, oe::Engine::PostgreSQL)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(QBNewInvoiceList, postgresql, oe::Engine::PostgreSQL)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(QBUpdateInvoiceList, postgresql, oe::Engine::PostgreSQL)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
