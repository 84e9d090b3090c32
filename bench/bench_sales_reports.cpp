// The sales by customer, style and fabric report over the generated
// database: an invoice-date range holding 100,000 shipped invoice lines,
// from the procedure's call to the last PDF page (target: under 6 s on
// both engines).
//
//   OE_BENCH_DB=sqlite:/tmp/oe-bench.db
//   OE_BENCH_PG=postgresql://127.0.0.1:5432/postgres?user=postgres
//   ./bench_sales_reports
// The lines, rows and pages are reported beside the time.
#include "app/MainMod.h"
#include "generator/Generator.h"
#include "report/Report.h"
#include "report/Runner.h"
#include "reports/ReportFrame.h"
#include "reports/SalesReports.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

QTemporaryDir& dir()
{
    static QTemporaryDir d;
    return d;
}

// The screens' part, played by a PDF file: the "preview" writes every page.
class PdfHost : public oe::report::Host {
public:
    void view(std::shared_ptr<oe::report::Report> r) override
    {
        r->exportPdf(dir().filePath(QStringLiteral("sales.pdf")));
        pages = r->pageCount();
        rows = r->rows().rowCount();
    }
    bool printerSetup(oe::report::Report&) override { return false; }
    void print(oe::report::Report&, int) override {}
    void busy(bool) override {}
    int pages = 0;
    int rows = 0;
};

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
    if (oe::bench::BenchConnection(e).isEmpty()) {
        state.SkipWithError("no database named");
        return;
    }
    oe::Db& db = oe::bench::FilledDatabase(e);
    const QDate last = oe::toDate(db.scalar(QStringLiteral("SELECT MAX(InvoiceDate) FROM Invoice")));
    if (!last.isValid()) {
        state.SkipWithError("the database holds no invoice");
        return;
    }
    const auto [first, lines] = rangeOfLines(db, last, 100000);
    const QString from = oe::reports::DateText(first), to = oe::reports::DateText(last);
    MainMod::CurrentUserType = QStringLiteral("Admin");
    PdfHost host;
    oe::report::Host* previous = oe::report::SetHost(&host);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        oe::reports::ShowSalesByCustomerAndItemReport(db, {}, {}, QStringLiteral("**All Locations**"), from, to, {}, {});
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    oe::report::SetHost(previous);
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

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
