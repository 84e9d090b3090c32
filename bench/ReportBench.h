#pragma once
// What the benchmarks that time a report from the procedure's call to the
// last PDF page share: a host whose "preview" writes every page to a PDF
// file and counts pages and rows, the timed loop around the procedure and
// the offscreen main.
#include "generator/Generator.h"
#include "report/Report.h"
#include "report/Runner.h"

#include <QGuiApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <memory>

namespace oe::bench {

// The screens' part, played by a PDF file: the "preview" writes every page
// to `file` in the program's temporary folder. With keepLast the last report
// stays in `last` for countTexts.
class PdfHost : public report::Host {
public:
    explicit PdfHost(const QString& file, bool keepLast = false) : path_(folder().filePath(file)), keepLast_(keepLast) {}
    void view(std::shared_ptr<report::Report> r) override
    {
        r->exportPdf(path_);
        pages = r->pageCount();
        rows = r->rows().rowCount();
        subreportRows = r->subreportRows() ? r->subreportRows()->rowCount() : 0;
        if (keepLast_)
            last = std::move(r);
    }
    bool printerSetup(report::Report&) override { return false; }
    void print(report::Report&, int) override {}
    void busy(bool) override {}

    // The texts drawn by the last report kept, counted after the timing: it
    // lays the whole document out once more, in memory.
    qint64 countTexts()
    {
        if (!last)
            return 0;
        qint64 texts = 0;
        for (const report::Page& p : last->document().pages)
            for (const report::Prim& prim : p.prims)
                texts += prim.type == report::Prim::Type::Text && !prim.text.isEmpty() ? 1 : 0;
        last.reset();
        return texts;
    }

    int pages = 0;
    int rows = 0;
    int subreportRows = 0;
    std::shared_ptr<report::Report> last;  // kept only when asked for

    // The program's temporary folder, or OE_BENCH_PDF_DIR when it is set
    // (to keep the files for comparison).
    static QDir folder()
    {
        static QTemporaryDir d;
        const QString kept = qEnvironmentVariable("OE_BENCH_PDF_DIR");
        return QDir(kept.isEmpty() ? d.path() : kept);
    }

private:
    QString path_;
    bool keepLast_;
};

// Installs a host for as long as it lives.
class HostInstalled {
public:
    explicit HostInstalled(report::Host& host) : previous_(report::SetHost(&host)) {}
    ~HostInstalled() { report::SetHost(previous_); }
    HostInstalled(const HostInstalled&) = delete;
    HostInstalled& operator=(const HostInstalled&) = delete;

private:
    report::Host* previous_;
};

inline double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Times `run` once per iteration, with `host` standing in for the screens;
// returns the best iteration's seconds.
inline double TimeReport(benchmark::State& state, report::Host& host, const std::function<void()>& run,
                         const std::function<void()>& afterEach = {})
{
    HostInstalled installed(host);
    double best = 1e9;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        run();
        const double s = SecondsSince(start);
        state.SetIterationTime(s);
        best = std::min(best, s);
        if (afterEach)
            afterEach();
    }
    return best;
}

// False, and the benchmark skipped, when no database of the engine is named.
inline bool DatabaseNamed(benchmark::State& state, Engine e)
{
    if (BenchConnection(e).isEmpty()) {
        state.SkipWithError("no database named");
        return false;
    }
    return true;
}

// The main of a report benchmark: an offscreen application; `before` runs
// once it exists.
inline int RunReportBenchmarks(int argc, char** argv, const std::function<void()>& before = {})
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (before)
        before();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace oe::bench
