// The sales by customer and item report over the generated
// database: an invoice-date range holding 100,000 shipped invoice lines,
// from the procedure's call to the last PDF page (target: under 6 s on
// both engines).
//
//   OE_BENCH_DB=sqlite:/tmp/oe-bench.db
//   OE_BENCH_PG=postgresql://127.0.0.1:5432/postgres?user=postgres
//   ./bench_sales_reports
// The lines, rows and pages are reported beside the time.
#include "app/MainMod.h"
#include "ReportBench.h"
#include "reports/ReportFrame.h"
#include "reports/SalesReports.h"

namespace {

// The newest invoice dates going back until they hold 100,000 shipped lines.
std::pair<QDate, qint64> rangeOfLines(oe::Db& db, const QDate& last, qint64 wanted)
{
    oe::Query q = db.prepare(QStringLiteral("SELECT Invoice.InvoiceDate, COUNT(*) FROM Invoice JOIN ShipmentItems"
                                            " ON ShipmentItems.ShipmentID = Invoice.ShipmentID"
                                            " AND ShipmentItems.OrderID = Invoice.OrderID"
                                            " WHERE Invoice.InvoiceDate <= :last GROUP BY Invoice.InvoiceDate"
                                            " ORDER BY Invoice.InvoiceDate DESC"));
    q.bind(QStringLiteral(":last"), last).exec();
    qint64 lines = 0;
    QDate first = last;
    while (lines < wanted && q.next()) {
        first = oe::toDate(q.value(0));
        lines += q.value(1).toLongLong();
    }
    return {first, lines};
}

void SalesByCustomerAndItem(benchmark::State& state, oe::Engine e)
{
    if (!oe::bench::DatabaseNamed(state, e))
        return;
    oe::Db& db = oe::bench::FilledDatabase(e);
    const QDate last = oe::toDate(db.scalar(QStringLiteral("SELECT MAX(InvoiceDate) FROM Invoice")));
    if (!last.isValid()) {
        state.SkipWithError("the database holds no invoice");
        return;
    }
    const auto [first, lines] = rangeOfLines(db, last, 100000);
    const QString from = oe::reports::DateText(first), to = oe::reports::DateText(last);
    MainMod::CurrentUserType = QStringLiteral("Admin");
    oe::bench::PdfHost host(QStringLiteral("sales.pdf"));
    oe::bench::TimeReport(state, host, [&] {
        oe::reports::ShowSalesByCustomerAndItemReport(db, {}, {}, QStringLiteral("**All Locations**"), from, to, {}, {});
    });
    state.counters["invoice_lines"] = double(lines);
    state.counters["rows"] = host.rows;
    state.counters["pages"] = host.pages;
}

} // namespace

BENCHMARK_CAPTURE(SalesByCustomerAndItem, sqlite, oe::Engine::SQLite)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(SalesByCustomerAndItem, postgresql, oe::Engine::PostgreSQL)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

int main(int argc, char** argv) { return oe::bench::RunReportBenchmarks(argc, argv); }
