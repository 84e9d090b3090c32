// The longest work-in-progress report over the generated database: WIP
// fabric over every schedule since its fixed start, from the procedure's
// call to the last PDF page (the query, the rows, the layout and the PDF).
// Target: under 5 s on both engines.
//
//   OE_BENCH_DB=sqlite:/tmp/oe-bench.db
//   OE_BENCH_PG=postgresql://127.0.0.1:5432/postgres?user=postgres
//   ./bench_wip_reports
//
// The rows bound, the pages and the schedule rows held in cut units are
// reported beside the time.
#include "ReportBench.h"
#include "reports/ScheduleReports.h"

namespace {

void WIPFabric(benchmark::State& state, oe::Engine e)
{
    if (!oe::bench::DatabaseNamed(state, e))
        return;
    oe::Db& db = oe::bench::FilledDatabase(e);
    oe::bench::PdfHost host(QStringLiteral("wip.pdf"));
    oe::bench::TimeReport(state, host, [&] { oe::reports::ShowWIPFabricReport(db); });
    state.counters["rows"] = host.rows;
    state.counters["pages"] = host.pages;
    state.counters["cut_rows"] = db.scalar(QStringLiteral("SELECT COUNT(*) FROM ScheduleItems WHERE QtyCut > COALESCE(QtyScanned, 0)"))
                                     .toDouble();
}

} // namespace

BENCHMARK_CAPTURE(WIPFabric, sqlite, oe::Engine::SQLite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(WIPFabric, postgresql, oe::Engine::PostgreSQL)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) { return oe::bench::RunReportBenchmarks(argc, argv); }
