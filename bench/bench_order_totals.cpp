// The order screen's totals, recomputed on every keystroke in the quantity
// and price boxes: an order of 200 lines with every amount the lines grid
// holds. The target is under one millisecond per recomputation.
//
//   ./bench_order_totals
#include "orders/OrderLines.h"
#include "orders/OrderTotals.h"
#include "runtime/Grid.h"

#include <benchmark/benchmark.h>

namespace {

void fillLines(oe::Grid& g, int lines)
{
    using namespace oe::OrderLineCol;
    g.setCols(Count);
    g.setRows(lines + 1);
    for (int r = 1; r <= lines; ++r) {
        const double qty = 1 + r % 7;
        const double price = 349.99 + (r % 13) * 10.25;
        g.setTextMatrix(r, Row, QString::number(r));
        g.setTextMatrix(r, Qty, QString::number(qty));
        g.setTextMatrix(r, Shipped, QStringLiteral("0"));
        g.setTextMatrix(r, PriceEach, QString::number(price, 'f', 2));
        g.setTextMatrix(r, PriceExt, QString::number(price * qty, 'g', 15));
        g.setTextMatrix(r, CubesExt, QString::number(42.75 * qty, 'g', 15));
        g.setTextMatrix(r, WeightExt, QString::number(118.4 * qty, 'g', 15));
        g.setTextMatrix(r, CostExt, QString::number(180.1234 * qty, 'g', 15));
        // Every fifth row (r % 5 == 0) leaves SeatsExt empty, so the totals also meet blank cells.
        g.setTextMatrix(r, SeatsExt, r % 5 ? QString::number(3 * qty) : QString());
    }
}

void BM_UpdateTotals200Lines(benchmark::State& state)
{
    oe::Grid lines;
    fillLines(lines, int(state.range(0)));
    // The inputs are text, as the quantity and price boxes hold them, and they stay the same for
    // every iteration.
    oe::OrderTotalsInput in;
    in.qty = QStringLiteral("3");
    in.priceEach = QStringLiteral("1249.5");
    in.cubesEach = QStringLiteral("42.75");
    in.weightEach = QStringLiteral("118.4");
    in.costEach = QStringLiteral("612.3456");
    in.seatsEach = QStringLiteral("3");
    in.discountPercent = QStringLiteral("0.05");
    in.taxPercent = QStringLiteral("0.0825");
    in.freight = QStringLiteral("0");
    in.ccFee = QStringLiteral("12.5");
    in.minOrderFee = QStringLiteral("0");
    in.shipSurcharge = QStringLiteral("0");
    in.shipPercent = QStringLiteral("0.033");
    in.taxable = true;
    for (auto _ : state) {
        oe::OrderTotals t = oe::ComputeOrderTotals(in, lines);
        // Keeps the compiler from dropping the unused totals, so each iteration times one full
        // recomputation.
        benchmark::DoNotOptimize(t);
    }
}
// The argument is the line count, read back through state.range(0).
BENCHMARK(BM_UpdateTotals200Lines)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
