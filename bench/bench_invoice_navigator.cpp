// The invoice navigator's Find with no filter over the generated database's
// 300,000 invoices: the search filling the grid a page at a time with every
// row selected and the selection's total, as the screen fills it (first_ms:
// the first page, what shows at once, target under 1 s; the iteration's
// time: every row); the same on the screen, from the Find button's click
// until the first rows are in (first_ms) and until the fill has ended and
// its events are done; and the shipment navigator's search by one customer.
//
//   OE_BENCH_DB=sqlite:/tmp/oe-bench.db
//   OE_BENCH_PG=postgresql://127.0.0.1:5432/postgres?user=postgres
//   ./bench_invoice_navigator
#include "app/MainMod.h"
#include "FeedTiming.h"
#include "ScreenBench.h"
#include "generator/Generator.h"
#include "receivables/InvoiceNavigator.h"
#include "receivables/forms/frmInvoiceNavigator.h"
#include "runtime/Grid.h"
#include "runtime/forms/Form.h"
#include "runtime/forms/GridView.h"
#include "shipping/ShipmentNavigator.h"

#include <QApplication>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <vector>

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
    oe::bench::FeedTimes t;
    std::vector<double> first;
    for (auto _ : state) {
        oe::Grid grid;
        oe::InvoiceSelection selection;
        t = oe::bench::TimeFeed(grid, [&] { return oe::InvoiceSearchFeed(db, {}, &selection); });
        benchmark::DoNotOptimize(selection.label());
        first.push_back(t.firstSeconds * 1000);
        state.SetIterationTime(t.allSeconds);
    }
    state.counters["rows"] = double(t.rows);
    state.counters["first_ms"] = oe::bench::Median(first);
}

// Find on the screen: the click and the search's first page, then the
// events until the fill has ended (the grid's view taking the rows, the
// total's label).
void InvoiceFindOnScreen(benchmark::State& state, oe::Engine e)
{
    if (!ready(state, e))
        return;
    oe::bench::FindOnScreen<oe::frmInvoiceNavigator>(state, oe::bench::FilledDatabase(e), "vsfgInvoices");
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
BENCHMARK_CAPTURE(InvoiceFindOnScreen, sqlite, oe::Engine::SQLite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(InvoiceTick, sqlite, oe::Engine::SQLite)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ShipmentFindByCustomer, sqlite, oe::Engine::SQLite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(InvoiceFind, postgresql, oe::Engine::PostgreSQL)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(InvoiceFindOnScreen, postgresql, oe::Engine::PostgreSQL)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(InvoiceTick, postgresql, oe::Engine::PostgreSQL)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ShipmentFindByCustomer, postgresql, oe::Engine::PostgreSQL)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) { return oe::bench::RunScreenBenchmarks(argc, argv); }
