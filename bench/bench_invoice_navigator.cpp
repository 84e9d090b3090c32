// The invoice navigator's Find with no filter over the generated database's
// 300,000 invoices: the search filling the grid, every row selected and the
// selection total read once (target under 2 s on each engine), beside the
// statement alone; and the shipment navigator's search by one customer.
//
//   OE_BENCH_DB=sqlite:/tmp/oe-bench.db
//   OE_BENCH_PG=postgresql://127.0.0.1:5432/postgres?user=postgres
//   ./bench_invoice_navigator
#include "generator/Generator.h"
#include "receivables/InvoiceNavigator.h"
#include "runtime/Grid.h"
#include "shipping/ShipmentNavigator.h"

#include <QCoreApplication>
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

void InvoiceFind(benchmark::State& state, oe::Engine e)
{
    if (!ready(state, e))
        return;
    oe::Db& db = oe::bench::FilledDatabase(e);
    qint64 rows = 0;
    for (auto _ : state) {
        oe::Grid grid;
        oe::InvoiceSelection selection;
        const auto t0 = Clock::now();
        rows = oe::FillInvoiceNavigatorGrid(db, grid, {});
        selection.reset(grid);
        benchmark::DoNotOptimize(selection.label());
        state.SetIterationTime(seconds(t0, Clock::now()));
    }
    state.counters["rows"] = double(rows);
}

// The same with the SQLite connection reading its file through a memory map
// and a 256 MB page cache, to show what the page reads cost; runs last, as
// it changes the shared connection.
void InvoiceFindMapped(benchmark::State& state)
{
    if (!ready(state, oe::Engine::SQLite))
        return;
    oe::Db& db = oe::bench::FilledDatabase(oe::Engine::SQLite);
    db.exec(QStringLiteral("PRAGMA mmap_size = 4294967296"));
    db.exec(QStringLiteral("PRAGMA cache_size = -262144"));
    qint64 rows = 0;
    for (auto _ : state) {
        oe::Grid grid;
        const auto t0 = Clock::now();
        rows = oe::FillInvoiceNavigatorGrid(db, grid, {});
        state.SetIterationTime(seconds(t0, Clock::now()));
    }
    state.counters["rows"] = double(rows);
}

void InvoiceTick(benchmark::State& state, oe::Engine e)
{
    if (!ready(state, e))
        return;
    oe::Db& db = oe::bench::FilledDatabase(e);
    oe::Grid grid;
    oe::FillInvoiceNavigatorGrid(db, grid, {});
    oe::InvoiceSelection selection;
    selection.reset(grid);
    bool on = false;
    for (auto _ : state) {
        grid.setChecked(grid.Rows() / 2, oe::InvNavCol::Select, on);
        selection.update(grid, grid.Rows() / 2);
        benchmark::DoNotOptimize(selection.label());
        on = !on;
    }
}

void ShipmentFindByCustomer(benchmark::State& state, oe::Engine e)
{
    if (!ready(state, e))
        return;
    oe::Db& db = oe::bench::FilledDatabase(e);
    oe::shipping::ShipmentNavFilter f;
    f.customer = true;
    f.CustomerID = db.scalar(QStringLiteral("SELECT CustomerID FROM Shipment WHERE ID = 1000")).toLongLong();
    qint64 rows = 0;
    for (auto _ : state) {
        oe::Grid grid;
        const auto t0 = Clock::now();
        rows = oe::shipping::FillShipmentNavigatorGrid(db, grid, f);
        state.SetIterationTime(seconds(t0, Clock::now()));
    }
    state.counters["rows"] = double(rows);
}

} // namespace

BENCHMARK_CAPTURE(InvoiceFind, sqlite, oe::Engine::SQLite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(InvoiceTick, sqlite, oe::Engine::SQLite)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ShipmentFindByCustomer, sqlite, oe::Engine::SQLite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(InvoiceFind, postgresql, oe::Engine::PostgreSQL)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(InvoiceTick, postgresql, oe::Engine::PostgreSQL)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ShipmentFindByCustomer, postgresql, oe::Engine::PostgreSQL)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(InvoiceFindMapped)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
