// The invoice navigator's Find with no filter over the generated database's
// 300,000 invoices (target under 2 s on each engine): the search filling
// the grid with every row selected and the selection's total; the same on
// the screen, from the Find button's click until its events are done; and
// the shipment navigator's search by one customer.
//
//   OE_BENCH_DB=sqlite:/tmp/oe-bench.db
//   OE_BENCH_PG=postgresql://127.0.0.1:5432/postgres?user=postgres
//   ./bench_invoice_navigator
#include "app/MainMod.h"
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
        rows = oe::FillInvoiceNavigatorGrid(db, grid, {}, &selection);
        benchmark::DoNotOptimize(selection.label());
        state.SetIterationTime(seconds(t0, Clock::now()));
    }
    state.counters["rows"] = double(rows);
}

// Find on the screen: the click, the search, and the events it leaves (the
// grid's view taking the rows, the total's label).
void InvoiceFindOnScreen(benchmark::State& state, oe::Engine e)
{
    if (!ready(state, e))
        return;
    oe::Db& db = oe::bench::FilledDatabase(e);
    MainMod::DbConnection = &db;
    auto* form = oe::FormRegistry::instance().load<oe::frmInvoiceNavigator>();
    auto* find = form->findChild<QPushButton*>(QStringLiteral("btnFind"));
    QCoreApplication::processEvents();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        find->click();
        QCoreApplication::processEvents();
        state.SetIterationTime(seconds(t0, Clock::now()));
    }
    state.counters["rows"] = double(form->findChild<oe::GridView*>(QStringLiteral("vsfgInvoices"))->grid()->Rows() - 1);
    oe::FormRegistry::instance().closeAll(true);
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
