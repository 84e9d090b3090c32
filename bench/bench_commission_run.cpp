// The commission run over one month of shipped invoice lines of the
// generated database (its styles carry commission rules):
//   CommissionRun    empties and refills the connection's SalesCommissionData
//                    for the month (target: under 5 s on both engines)
//
//   OE_BENCH_DB=sqlite:/tmp/oe-bench.db
//   OE_BENCH_PG=postgresql://127.0.0.1:5432/postgres?user=postgres
//   ./bench_commission_run
// The shipped lines of the month and the rows written are reported beside
// the time.
#include "generator/Generator.h"
#include "receivables/CommissionRun.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

void CommissionRun(benchmark::State& state, oe::Engine e)
{
    if (oe::bench::BenchConnection(e).isEmpty()) {
        state.SkipWithError("no database named");
        return;
    }
    oe::Db& db = oe::bench::FilledDatabase(e);
    // The last whole month before the newest invoice's.
    const QDate last = oe::toDate(db.scalar(QStringLiteral("SELECT MAX(InvoiceDate) FROM Invoice")));
    if (!last.isValid()) {
        state.SkipWithError("the database holds no invoice");
        return;
    }
    const QDate begin = QDate(last.year(), last.month(), 1).addMonths(-1), end = begin.addMonths(1).addDays(-1);
    const qint64 lines =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM Invoice JOIN ShipmentItems ON ShipmentItems.ShipmentID = "
                                 "Invoice.ShipmentID WHERE Invoice.InvoiceDate >= :b AND Invoice.InvoiceDate <= :e"),
                  {{":b", begin}, {":e", end}})
            .toLongLong();
    int rows = 0;
    for (auto _ : state)
        rows = oe::receivables::BuildSalesCommissionData(db, begin, end, QStringLiteral("bench"));
    state.counters["shipped_lines"] = double(lines);
    state.counters["rows_written"] = rows;
}

} // namespace

BENCHMARK_CAPTURE(CommissionRun, sqlite, oe::Engine::SQLite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(CommissionRun, postgresql, oe::Engine::PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
