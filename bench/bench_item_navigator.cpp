// The item navigator over the generated database (20,000 SKUs, stock at 40
// locations, 1,500,000 order lines of which some 240,000 are open, a
// million serial-numbered units): Find without filters, from the query to
// the grid with its total rows, and the change to a SKU row, which fills
// the sales-order grid (with each line's schedule) and the finished-goods
// grid.
//
//   OE_BENCH_DB=sqlite:/tmp/oe-bench.db ./bench_item_navigator
//   OE_BENCH_DB=postgresql://127.0.0.1:PORT/bench?user=postgres ./bench_item_navigator
#include "generator/Generator.h"
#include "items/ItemNavigator.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

oe::Db& database()
{
    static std::unique_ptr<oe::Db> db = oe::bench::OpenFilled();
    return *db;
}

// Times each run; the best one is kept as a counter too, since the machine
// the benchmarks share may be busy with other work.
template <class Run> void timed(benchmark::State& state, Run run)
{
    double best = 1e9;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        run();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(s);
        best = std::min(best, s);
    }
    state.counters["best_ms"] = best * 1e3;
}

void BM_NavigatorFindWithoutFilters(benchmark::State& state)
{
    oe::Db& db = database();
    oe::Grid grid;
    timed(state, [&] { oe::FillItemNavigatorGrid(db, grid, {}, true); });
    int totals = 0;
    for (int r = 1; r < grid.Rows(); ++r)
        totals += grid.IsSubtotal(r) ? 1 : 0;
    state.counters["rows"] = grid.Rows() - 1 - totals;
    state.counters["total_rows"] = totals;
}

// The SKUs with the most open order lines: the row changes that read most.
std::vector<oe::SkuIds> busiestSkus(oe::Db& db, int n)
{
    std::vector<oe::SkuIds> out;
    const auto rows = db.all(QStringLiteral(
        "SELECT OrderItems.ItemID,OrderItems.Size1ID,OrderItems.Size2ID,OrderItems.ColorID,COUNT(*) AS n "
        "FROM OrderItems JOIN Orders ON Orders.ID = OrderItems.OrderID "
        "WHERE (OrderItems.Quantity - COALESCE(OrderItems.Shipped,0)) <> 0 AND Orders.Status <> 'Void' "
        "AND Orders.Status <> 'Closed' GROUP BY OrderItems.ItemID,OrderItems.Size1ID,OrderItems.Size2ID,"
        "OrderItems.ColorID ORDER BY n DESC LIMIT :n"),
        {{QStringLiteral(":n"), n}});
    for (const oe::Row& r : rows)
        out.push_back({r.value(0).toLongLong(), r.value(1).toLongLong(), r.value(2).toLongLong(), r.value(3).toLongLong()});
    return out;
}

void BM_NavigatorSkuRowChange(benchmark::State& state)
{
    oe::Db& db = database();
    const std::vector<oe::SkuIds> skus = busiestSkus(db, 20);
    oe::Grid sales, units;
    size_t i = 0;
    qint64 statements = 0, runs = 0;
    int lines = 0, stock = 0;
    timed(state, [&] {
        const oe::SkuIds& sku = skus[i++ % skus.size()];
        const qint64 before = db.statementCount();
        oe::FillNavigatorSalesOrders(db, sales, sku);
        oe::FillNavigatorFinishedGoods(db, units, sku);
        statements += db.statementCount() - before;
        ++runs;
        lines = std::max(lines, sales.Rows() - 1);
        stock = std::max(stock, units.Rows() - 1);
    });
    state.counters["max_order_lines"] = lines;
    state.counters["max_units"] = stock;
    state.counters["statements_per_change"] = runs ? double(statements) / double(runs) : 0;
}

} // namespace

BENCHMARK(BM_NavigatorFindWithoutFilters)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_NavigatorSkuRowChange)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
