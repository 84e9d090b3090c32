// Loading a grid of 100,000 rows of 15 columns, as a navigator fills one:
// the header row, then one tab-separated text per record, formats, widths.
// The target is under one second and under 200 MB.
//
//   ./bench_grid
//
// Counters: rss_MB is the memory the loaded grid holds (resident set after
// the load less before it), peak_MB the process's peak resident set.
#include "runtime/Grid.h"
#include "runtime/forms/GridView.h"

#include <QApplication>
#include <QFile>
#include "Memory.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

constexpr int kRows = 100000;
constexpr int kCols = 15;

using oe::bench::statusMB;

const std::vector<QString>& lines()
{
    static const std::vector<QString> data = [] {
        std::vector<QString> v;
        v.reserve(kRows + 1);
        v.push_back(QStringLiteral("Order\tOrder #\tCustomer\tPhone\tQty Open\tOrder Date\tShip Date\tETA\tStatus\t"
                                   "Total\tSales Type\tSubtotal\tFreight\tMemo\tSales Rep"));
        for (int i = 0; i < kRows; ++i) {
            v.push_back(QStringLiteral("%1\tSO-%2\tCustomer number %3 Furniture\t(555) 010-%4\t%5\t%6/%7/2023\t"
                                       "%7/%6/2024\t\t%8\t%9\tWholesale\t%10\t%11\tDeliver to the rear dock\tRep %12")
                            .arg(100000 + i)
                            .arg(i, 6, 10, QChar(u'0'))
                            .arg(i % 3000)
                            .arg(i % 10000, 4, 10, QChar(u'0'))
                            .arg(i % 17)
                            .arg(i % 12 + 1)
                            .arg(i % 28 + 1)
                            .arg(i % 5 ? QStringLiteral("Open") : QStringLiteral("Partially Shipped"))
                            .arg(1234.5 + i % 997, 0, 'f', 2)
                            .arg(1100.25 + i % 991, 0, 'f', 2)
                            .arg(i % 150)
                            .arg(i % 40));
        }
        return v;
    }();
    return data;
}

void fill(oe::Grid& g, bool redrawOff = true)
{
    if (redrawOff)
        g.setRedraw(false);
    g.setRows(0);
    g.setCols(kCols);
    for (const QString& line : lines())
        g.AddItem(line);
    g.setFixedRows(1);
    g.setColFormat(9, QStringLiteral("$#,##0.00"));
    g.setColFormat(11, QStringLiteral("$#,##0.00"));
    g.setColFormat(12, QStringLiteral("$#,##0.00"));
    g.setColHidden(0, true);
    g.setRedraw(true);
    g.AutoSize(0, kCols - 1);
}

// Times `load` (which answers what it loaded) and reports the memory that
// what it loaded holds.
template <class Load> void measure(benchmark::State& state, Load load)
{
    lines();
    double rss = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const double before = statusMB("VmRSS:");
        auto loaded = load();
        rss = std::max(rss, statusMB("VmRSS:") - before);
        state.PauseTiming();
        loaded.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rss_MB"] = rss;
    state.counters["peak_MB"] = statusMB("VmHWM:");
}

void GridLoad(benchmark::State& state)
{
    measure(state, [] {
        auto g = std::make_unique<oe::Grid>();
        fill(*g);
        benchmark::DoNotOptimize(g->TextMatrix(kRows, 14));
        return g;
    });
}

void GridLoadShown(benchmark::State& state)
{
    const bool redrawOff = state.range(0) != 0;
    measure(state, [redrawOff] {
        auto view = std::make_unique<oe::GridView>();
        view->resize(1200, 800);
        view->show();
        fill(*view->grid(), redrawOff);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(view->grid()->TextMatrix(kRows, 14));
        return view;
    });
}

} // namespace

BENCHMARK(GridLoad)->Unit(benchmark::kMillisecond)->Iterations(3);
// Arg 1: filled with Redraw off, as the screens fill; 0: row by row in view.
BENCHMARK(GridLoadShown)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
