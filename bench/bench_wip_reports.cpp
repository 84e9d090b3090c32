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
#include "generator/Generator.h"
#include "report/Report.h"
#include "report/Runner.h"
#include "reports/ScheduleReports.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

// The screens' part, played by a PDF file: the "preview" writes every page.
class PdfHost : public oe::report::Host {
public:
    void view(std::shared_ptr<oe::report::Report> r) override
    {
        r->exportPdf(dir.filePath(QStringLiteral("wip.pdf")));
        pages = r->pageCount();
        rows = r->rows().rowCount();
    }
    bool printerSetup(oe::report::Report&) override { return false; }
    void print(oe::report::Report&, int) override {}
    void busy(bool) override {}
    QTemporaryDir dir;
    int pages = 0;
    int rows = 0;
};

void WIPFabric(benchmark::State& state, oe::Engine e)
{
    if (oe::bench::BenchConnection(e).isEmpty()) {
        state.SkipWithError("no database named");
        return;
    }
    oe::Db& db = oe::bench::FilledDatabase(e);
    PdfHost host;
    oe::report::Host* previous = oe::report::SetHost(&host);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        oe::reports::ShowWIPFabricReport(db);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    oe::report::SetHost(previous);
    state.counters["rows"] = host.rows;
    state.counters["pages"] = host.pages;
    state.counters["cut_rows"] = db.scalar(QStringLiteral("SELECT COUNT(*) FROM ScheduleItems WHERE QtyCut > COALESCE(QtyScanned, 0)"))
                                     .toDouble();
}

} // namespace

BENCHMARK_CAPTURE(WIPFabric, sqlite, oe::Engine::SQLite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(WIPFabric, postgresql, oe::Engine::PostgreSQL)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
