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
#include "generator/Generator.h"
#include "report/Report.h"
#include "report/Runner.h"
#include "reports/InventoryReports.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

QTemporaryDir& dir()
{
    static QTemporaryDir d;
    return d;
}

// The viewer's part, played by a PDF file: every page is written.
class PdfHost : public oe::report::Host {
public:
    void view(std::shared_ptr<oe::report::Report> r) override
    {
        r->exportPdf(dir().filePath(QStringLiteral("inventory.pdf")));
        pages = r->pageCount();
        rows = r->rows().rowCount();
        orderLines = r->subreportRows() ? r->subreportRows()->rowCount() : 0;
    }
    bool printerSetup(oe::report::Report&) override { return false; }
    void print(oe::report::Report&, int) override {}
    void busy(bool) override {}
    int pages = 0, rows = 0, orderLines = 0;
};

void AvailableInventoryWithDetail(benchmark::State& state, oe::Engine e)
{
    if (oe::bench::BenchConnection(e).isEmpty()) {
        state.SkipWithError("no database named");
        return;
    }
    oe::Db& db = oe::bench::FilledDatabase(e);
    QStringList ids;
    for (const oe::Row& r : db.all(QStringLiteral("SELECT ID FROM Location ORDER BY Name")))
        ids << r.value(0).toString();
    const QString locations = ids.join(',');
    // The last 90 days that have shipments.
    const QDate to = oe::toDate(db.scalar(QStringLiteral("SELECT MAX(ShipDate) FROM Shipment")));
    const QString from = oe::reports::DateText(to.addDays(-89)), until = oe::reports::DateText(to);
    MainMod::CurrentUserType = QStringLiteral("Admin");
    PdfHost host;
    oe::report::Host* previous = oe::report::SetHost(&host);
    for (auto _ : state) {
        const auto t0 = Clock::now();
        oe::reports::ShowAvailableInventoryWithDetailReport(db, locations, true, true, false, from, until, true, false);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    oe::report::SetHost(previous);
    state.counters["stock_rows"] = host.rows;
    state.counters["order_lines"] = host.orderLines;
    state.counters["pages"] = host.pages;
    state.counters["locations"] = double(ids.size());
}

} // namespace

BENCHMARK_CAPTURE(AvailableInventoryWithDetail, sqlite, oe::Engine::SQLite)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK_CAPTURE(AvailableInventoryWithDetail, postgresql, oe::Engine::PostgreSQL)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
