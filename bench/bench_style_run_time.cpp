// The longest run-time report over the generated database: style run time
// over the last month of end-of-line scans, from the procedure's call to
// the last PDF page (the units of the month, each line's scans around them,
// the gaps, the layout and the PDF). Target: under 3 s on both engines.
//
//   OE_BENCH_DB=sqlite:/tmp/oe-bench.db
//   OE_BENCH_PG=postgresql://127.0.0.1:5432/postgres?user=postgres
//   ./bench_style_run_time
//
// The rows bound, the pages and the units of the month are reported beside
// the time.
#include "ReportBench.h"
#include "reports/PlantFloorReports.h"

namespace {

void StyleRunTime(benchmark::State& state, oe::Engine e)
{
    if (!oe::bench::DatabaseNamed(state, e))
        return;
    oe::Db& db = oe::bench::FilledDatabase(e);
    const QDate last = oe::toDateTime(db.scalar(QStringLiteral("SELECT MAX(ScheduleDate) FROM ItemSN"))).date();
    const QString from = oe::reports::DateText(last.addMonths(-1).addDays(1)), to = oe::reports::DateText(last);
    oe::bench::PdfHost host(QStringLiteral("run-time.pdf"));
    oe::bench::TimeReport(state, host, [&] { oe::reports::ShowStyleRunTimeReport(db, from, to, QStringLiteral("1000")); });
    state.counters["rows"] = host.rows;
    state.counters["pages"] = host.pages;
    state.counters["month_units"] =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM ItemSN WHERE ScheduleDate >= :f AND ScheduleDate <= :t AND ScannedDate IS NOT NULL"),
                  {{QStringLiteral(":f"), oe::reports::DateArg(from)}, {QStringLiteral(":t"), last}})
            .toDouble();
}

} // namespace

BENCHMARK_CAPTURE(StyleRunTime, sqlite, oe::Engine::SQLite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(StyleRunTime, postgresql, oe::Engine::PostgreSQL)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) { return oe::bench::RunReportBenchmarks(argc, argv); }
