// The longest master-data listings over the generated database (100,000
// customers), from the procedure's call to the last PDF page: the query,
// the rows, the layout and the PDF. The counters give the time per row, to
// set beside the report engine's own per-row figures (bench_report).
//
//   OE_BENCH_DB=sqlite:/tmp/bench.db ./bench_listings
//
// OE_BENCH_DEFS names a folder of definitions that stand in for the built-in
// ones, to time a layout without rebuilding.
#include "app/MainMod.h"
#include "generator/Generator.h"
#include "report/Layout.h"
#include "report/Library.h"
#include "report/Runner.h"
#include "reports/Listings.h"
#include "schema/Catalogue.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

const oe::bench::Sizes kSizes;

oe::Db& database()
{
    static std::unique_ptr<oe::Db> db = oe::bench::OpenFilled({}, kSizes);
    return *db;
}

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
        r->exportPdf(dir().filePath(QStringLiteral("listing.pdf")));
        pages = r->pageCount();
        rows = r->rows().rowCount();
        texts = 0;
        for (const oe::report::Page& p : r->document().pages)
            for (const oe::report::Prim& prim : p.prims)
                texts += prim.type == oe::report::Prim::Type::Text && !prim.text.isEmpty() ? 1 : 0;
    }
    bool printerSetup(oe::report::Report&) override { return false; }
    void print(oe::report::Report&, int) override {}
    void busy(bool) override {}
    int pages = 0;
    int rows = 0;
    qint64 texts = 0;
};

template <class Run> void listing(benchmark::State& state, Run run)
{
    oe::Db& db = database();
    MainMod::CurrentUserType = QStringLiteral("Admin");
    PdfHost host;
    oe::report::Host* previous = oe::report::SetHost(&host);
    double best = 1e9;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        run(db);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(s);
        best = std::min(best, s);
    }
    oe::report::SetHost(previous);
    state.counters["rows"] = host.rows;
    state.counters["pages"] = host.pages;
    state.counters["texts"] = double(host.texts);
    // The best run, per row and per text drawn (the engine's own benchmark
    // draws six texts a row).
    state.counters["best_us_per_row"] = best * 1e6 / std::max(1, host.rows);
    state.counters["best_us_per_text"] = best * 1e6 / double(std::max<qint64>(1, host.texts));
}

void BM_CustomerContactListing(benchmark::State& state)
{
    listing(state, [](oe::Db& db) { oe::reports::ShowCustomerContactReport(db); });
}

void BM_CustomerListingAll(benchmark::State& state)
{
    listing(state, [](oe::Db& db) { oe::reports::ShowCustomerListingReport(db, true, {}); });
}

void BM_ItemDetailListing(benchmark::State& state)
{
    listing(state, [](oe::Db& db) { oe::reports::ShowItemDetailReport(db); });
}

// The rows alone: the query and the copy into the report's table.
void BM_CustomerContactRowsOnly(benchmark::State& state)
{
    oe::Db& db = database();
    int rows = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        rows = oe::reports::CustomerContactRows(db).rowCount();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["rows"] = rows;
}

} // namespace

BENCHMARK(BM_CustomerContactRowsOnly)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CustomerContactListing)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CustomerListingAll)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ItemDetailListing)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("OE_BENCH_DEFS"))
        oe::report::Library::instance().addFolder(qEnvironmentVariable("OE_BENCH_DEFS"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
