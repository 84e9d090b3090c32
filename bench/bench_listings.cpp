// The longest master-data listings over the generated database (100,000
// customers), from the procedure's call to the last PDF page: the query,
// the rows, the layout and the PDF. The counters give the time per row;
// the ...AgainstEngine runs set the longest ones beside the report engine's
// own benchmark (bench_report --engine-sql), per row (target: at most 1.5
// times) and per text drawn; ...AgainstBareRendering sets the whole
// procedure beside the engine rendering the same rows from memory.
//
//   OE_BENCH_DB=sqlite:/tmp/bench.db ./bench_listings
//
// OE_BENCH_DEFS names a folder of definitions that stand in for the built-in
// ones, to time a layout without rebuilding.
#include "app/MainMod.h"
#include "Isolated.h"
#include "ReportBench.h"
#include "report/Layout.h"
#include "report/Library.h"
#include "reports/Listings.h"
#include "schema/Catalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <functional>

namespace {

const oe::bench::Sizes kSizes;

oe::Db& database()
{
    static std::unique_ptr<oe::Db> db = oe::bench::OpenFilled({}, kSizes);
    return *db;
}

template <class Run> void listing(benchmark::State& state, Run run)
{
    oe::Db& db = database();
    MainMod::CurrentUserType = QStringLiteral("Admin");
    oe::bench::PdfHost host(QStringLiteral("listing.pdf"), true);
    const double best = oe::bench::TimeReport(state, host, [&] { run(db); }, [&] { host.last.reset(); });
    qint64 texts = 0;
    {
        oe::bench::HostInstalled installed(host);
        run(db);
        texts = host.countTexts();
    }
    state.counters["rows"] = host.rows;
    state.counters["pages"] = host.pages;
    state.counters["texts"] = double(texts);
    // The best run, per row and per text drawn (the engine's own benchmark
    // draws six texts a row).
    state.counters["best_us_per_row"] = best * 1e6 / std::max(1, host.rows);
    state.counters["best_us_per_text"] = best * 1e6 / double(std::max<qint64>(1, texts));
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
        state.SetIterationTime(oe::bench::SecondsSince(start));
    }
    state.counters["rows"] = rows;
}

double cpuNow()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

struct PerRow {
    double seconds = 0;  // processor time per row
    double texts = 0;    // texts drawn per row
};

// A listing in a child process of its own, on a fresh heap and a connection
// of its own, in processor time.
template <class Run> PerRow isolated(Run run)
{
    return oe::bench::isolated<PerRow>([&] {
        auto db = oe::bench::OpenFilled({}, kSizes);
        MainMod::CurrentUserType = QStringLiteral("Admin");
        oe::bench::PdfHost host(QStringLiteral("listing.pdf"), true);
        oe::report::SetHost(&host);
        const double start = cpuNow();
        run(*db);
        const double seconds = cpuNow() - start;
        const int rows = std::max(1, host.rows);
        return PerRow{seconds / rows, double(host.countTexts()) / rows};
    });
}

// The report engine's own benchmark run (bench_report --engine-sql: a long
// list of six texts a row from an SQLite table to PDF, in processor time).
PerRow engineBenchmarkRun()
{
    constexpr int kRows = 100000;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BENCH_REPORT_ROWS"), QString::number(kRows));
    p.setProcessEnvironment(env);
    p.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("bench_report")),
            {QStringLiteral("--engine-sql")});
    if (!p.waitForFinished(600000))
        return {};
    // "<seconds> s, <faults> faults"
    return {QString::fromUtf8(p.readAllStandardOutput()).section(' ', 0, 0).toDouble() / kRows, 6};
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A listing against the engine's own benchmark: both run alternately in
// fresh processes, the order swapping each round; the figures are the
// medians of the rounds' ratios, per row and per text drawn.
template <class Run> void againstEngine(benchmark::State& state, Run run)
{
    database();  // generated before the children read it
    std::vector<double> perRow, perText, listing, engine;
    double texts = 0;
    bool listingFirst = true;
    for (auto _ : state) {
        PerRow l, e;
        if (listingFirst) {
            l = isolated(run);
            e = engineBenchmarkRun();
        } else {
            e = engineBenchmarkRun();
            l = isolated(run);
        }
        listingFirst = !listingFirst;
        if (e.seconds <= 0) {
            state.SkipWithError("a measured run failed");
            return;
        }
        state.SetIterationTime(l.seconds + e.seconds);
        listing.push_back(l.seconds * 1e6);
        engine.push_back(e.seconds * 1e6);
        perRow.push_back(l.seconds / e.seconds);
        perText.push_back((l.seconds / l.texts) / (e.seconds / e.texts));
        texts = l.texts;
    }
    state.counters["listing_us_per_row"] = median(listing);
    state.counters["engine_us_per_row"] = median(engine);
    state.counters["texts_per_row"] = texts;
    state.counters["ratio_per_row"] = median(perRow);
    state.counters["ratio_per_text"] = median(perText);
}

void BM_CustomerListingAllAgainstEngine(benchmark::State& state)
{
    againstEngine(state, [](oe::Db& db) { oe::reports::ShowCustomerListingReport(db, true, {}); });
}

void BM_CustomerContactAgainstEngine(benchmark::State& state)
{
    againstEngine(state, [](oe::Db& db) { oe::reports::ShowCustomerContactReport(db); });
}

// The engine alone on the same report: its rows already in memory, bound
// to a new report of the definition and written to PDF, in a fresh process.
double bareRendering(const QString& definition, const std::function<oe::report::Table(oe::Db&)>& rows)
{
    return oe::bench::isolated<double>([&] {
        auto db = oe::bench::OpenFilled({}, kSizes);
        oe::report::Table t = rows(*db);
        const int n = std::max(1, t.rowCount());
        const double start = cpuNow();
        auto r = oe::report::Report::create(definition);
        r->bind(std::move(t));
        r->exportPdf(oe::bench::PdfHost::folder().filePath(QStringLiteral("bare.pdf")));
        return (cpuNow() - start) / n;
    });
}

// The whole procedure (permission, query, rows, header, layout, PDF) against
// the engine rendering the same rows from memory, alternately in fresh
// processes: what the frame and the query add to the engine's own work.
void BM_CustomerListingAllAgainstBareRendering(benchmark::State& state)
{
    database();
    std::vector<double> ratios, listing, bare;
    bool listingFirst = true;
    const auto run = [](oe::Db& db) { oe::reports::ShowCustomerListingReport(db, true, {}); };
    const auto rows = [](oe::Db& db) { return oe::reports::CustomerListingRows(db, true, {}); };
    for (auto _ : state) {
        PerRow l;
        double b = 0;
        if (listingFirst) {
            l = isolated(run);
            b = bareRendering(QStringLiteral("crptCustomerListing"), rows);
        } else {
            b = bareRendering(QStringLiteral("crptCustomerListing"), rows);
            l = isolated(run);
        }
        listingFirst = !listingFirst;
        state.SetIterationTime(l.seconds + b);
        listing.push_back(l.seconds * 1e6);
        bare.push_back(b * 1e6);
        ratios.push_back(l.seconds / b);
    }
    state.counters["listing_us_per_row"] = median(listing);
    state.counters["bare_us_per_row"] = median(bare);
    state.counters["ratio_per_row"] = median(ratios);
}

} // namespace

BENCHMARK(BM_CustomerListingAllAgainstBareRendering)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_CustomerListingAllAgainstEngine)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_CustomerContactAgainstEngine)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_CustomerContactRowsOnly)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CustomerContactListing)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CustomerListingAll)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ItemDetailListing)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    return oe::bench::RunReportBenchmarks(argc, argv, [] {
        if (qEnvironmentVariableIsSet("OE_BENCH_DEFS"))
            oe::report::Library::instance().addFolder(qEnvironmentVariable("OE_BENCH_DEFS"));
    });
}
