// The longest stock report: available inventory with detail for every
// location over the last 90 days of shipments in the generated database
// (1,000,000 units, stock at 40 locations, 50,000 open orders), with the
// open order lines as its subreport, from the procedure's call to the last
// PDF page, as bench_listings times a listing. Target: under 8 s on both
// engines. Counters: the stock rows, the subreport's order lines and the
// pages.
//
//   OE_BENCH_DB=sqlite:/tmp/oe-bench.db
//   OE_BENCH_PG=postgresql://127.0.0.1:5432/postgres?user=postgres
//   ./bench_inventory_reports
#include "app/MainMod.h"
#include "ReportBench.h"
#include "reports/InventoryReports.h"

namespace {

void AvailableInventoryWithDetail(benchmark::State& state, oe::Engine e)
{
    if (!oe::bench::DatabaseNamed(state, e))
        return;
    oe::Db& db = oe::bench::FilledDatabase(e);
    QStringList ids;
    for (const oe::Row& r : db.all(QStringLiteral("SELECT ID FROM Location ORDER BY Name")))
        ids << r.value(0).toString();
    const QString locations = ids.join(',');
    // The last 90 days that have shipments.
    const QDate to = oe::toDate(db.scalar(QStringLiteral("SELECT MAX(ShipDate) FROM Shipment")));
    const QString from = oe::reports::DateText(to.addDays(-89)), until = oe::reports::DateText(to);
    MainMod::CurrentUserType = QStringLiteral("Admin");
    oe::bench::PdfHost host(QStringLiteral("inventory.pdf"));
    oe::bench::TimeReport(state, host, [&] {
        oe::reports::ShowAvailableInventoryWithDetailReport(db, locations, true, true, false, from, until, true, false);
    });
    state.counters["stock_rows"] = host.rows;
    state.counters["order_lines"] = host.subreportRows;
    state.counters["pages"] = host.pages;
    state.counters["locations"] = double(ids.size());
}

} // namespace

BENCHMARK_CAPTURE(AvailableInventoryWithDetail, sqlite, oe::Engine::SQLite)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK_CAPTURE(AvailableInventoryWithDetail, postgresql, oe::Engine::PostgreSQL)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

int main(int argc, char** argv) { return oe::bench::RunReportBenchmarks(argc, argv); }
