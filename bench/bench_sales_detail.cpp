// The sales detail report over an invoice-date range holding 100,000
// invoice lines of the generated database, from the procedure's call to the
// last PDF page (target: under 6 s on both engines):
//
//   OE_BENCH_DB=sqlite:/tmp/oe-bench.db
//   OE_BENCH_PG=postgresql://127.0.0.1:5432/postgres?user=postgres
//   ./bench_sales_detail
//
// The range runs from the first invoice date to the first date at which the
// lines of the invoices' orders reach 100,000; rows and pages are reported
// beside the time.
#include "app/MainMod.h"
#include "ReportBench.h"
#include "reports/ItemSalesReports.h"
#include "reports/ReportFrame.h"

namespace {

constexpr qint64 kLines = 100000;

// The first and last invoice dates of a range that holds kLines lines.
std::pair<QDate, QDate> rangeOfLines(oe::Db& db, qint64* lines)
{
    oe::Query q = db.prepare(QStringLiteral(
        "SELECT Invoice.InvoiceDate, COUNT(*) AS Lines FROM Invoice JOIN OrderItems ON OrderItems.OrderID = Invoice.OrderID"
        " GROUP BY Invoice.InvoiceDate ORDER BY Invoice.InvoiceDate"));
    q.exec();
    QDate first, last;
    *lines = 0;
    while (*lines < kLines && q.next()) {
        last = oe::toDate(q.value(0));
        if (!first.isValid())
            first = last;
        *lines += q.value(1).toLongLong();
    }
    return {first, last};
}

void SalesDetail(benchmark::State& state, oe::Engine e)
{
    if (!oe::bench::DatabaseNamed(state, e))
        return;
    oe::Db& db = oe::bench::FilledDatabase(e);
    qint64 lines = 0;
    const auto [from, to] = rangeOfLines(db, &lines);
    if (lines < kLines) {
        state.SkipWithError("the database holds too few invoice lines");
        return;
    }
    MainMod::CurrentUserType = QStringLiteral("Admin");
    oe::bench::PdfHost host(QStringLiteral("sales-detail.pdf"));
    const QString a = oe::reports::DateText(from), b = oe::reports::DateText(to);
    oe::bench::TimeReport(state, host, [&] { oe::reports::ShowSalesDetailReport(db, a, b, false); });
    state.counters["invoice_lines"] = double(lines);
    state.counters["rows"] = host.rows;
    state.counters["pages"] = host.pages;
}

} // namespace

BENCHMARK_CAPTURE(SalesDetail, sqlite, oe::Engine::SQLite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(SalesDetail, postgresql, oe::Engine::PostgreSQL)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) { return oe::bench::RunReportBenchmarks(argc, argv); }
