// Opening a sales order of 200 lines on the order screen, driven offscreen
// as a navigator opens one: the screen loaded and settled, then OpenOrder
// with the order's ID (header, customer choice, lines grid, snapshot,
// panels and totals) and the events it leaves for the screen. The target
// is under 100 ms on both engines.
//
//   ./bench_order_open
//   OE_BENCH_PG=postgresql://127.0.0.1:PORT/postgres?user=postgres ./bench_order_open
//
// The order is added once to the benchmarks' generated database (its
// order number marks it), from the generator's customers and SKUs.
// Counters: statements is what one opening runs.
#include "app/MainMod.h"
#include "ScreenBench.h"
#include "generator/Generator.h"
#include "orders/forms/OrderEntryForm.h"
#include "runtime/forms/Form.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

constexpr int kLines = 200;
const QString kNumber = QStringLiteral("BENCH-OPEN-200");

// The benchmark order's ID, added when the database has none.
qint64 benchOrder(oe::Db& db)
{
    if (const QVariant id = db.scalar(QStringLiteral("SELECT ID FROM Orders WHERE OrderNumber = :n"), {{":n", kNumber}});
        !id.isNull())
        return id.toLongLong();
    qint64 order = 0;
    db.transact([&] {
        const auto c = db.one(QStringLiteral("SELECT ID FROM Customer WHERE Inactive = 0 ORDER BY ID LIMIT 1"));
        order = db.insert(QStringLiteral("INSERT INTO Orders (OrderNumber,CustomerID,Status,OrderDate,SalesType,"
                                         "LocationID,SubTotal,Total) VALUES (:n,:c,'Open',:d,'Retail',10,0,0)"),
                          {{":n", kNumber}, {":c", c ? c->value(0) : QVariant(0)}, {":d", QDate(2026, 1, 5)}});
        const auto skus = db.all(QStringLiteral("SELECT ItemDetail.ItemID,ItemDetail.Size1ID,ItemDetail.Size2ID,"
                                                "ItemDetail.ColorID,Item.Name FROM ItemDetail JOIN Item ON Item.ID = "
                                                "ItemDetail.ItemID ORDER BY ItemDetail.AutoID LIMIT :n"),
                                 {{":n", kLines}});
        int row = 0;
        for (const oe::Row& s : skus)
            db.exec(QStringLiteral("INSERT INTO OrderItems (OrderID,Row,ItemID,Size1ID,Size2ID,ColorID,ItemName,Quantity,"
                                   "Shipped,PriceEach,PriceExt,CostEach,CostExt,CubesEach,CubesExt,WeightEach,WeightExt,"
                                   "SeatsEach,SeatsExt) VALUES (:o,:r,:i,:b,:p,:m,:name,2,0,100,200,50,100,3,6,40,80,1,2)"),
                    {{":o", order}, {":r", ++row}, {":i", s.value(0)}, {":b", s.value(1)}, {":p", s.value(2)},
                     {":m", s.value(3)}, {":name", s.value(4)}});
    });
    return order;
}

void Open(benchmark::State& state, oe::Engine engine)
{
    if (engine == oe::Engine::PostgreSQL && oe::bench::BenchConnection(engine).isEmpty()) {
        state.SkipWithError("OE_BENCH_PG is not set");
        return;
    }
    oe::Db& db = oe::bench::FilledDatabase(engine);
    MainMod::DbConnection = &db;
    const qint64 order = benchOrder(db);
    auto* form = oe::FormRegistry::instance().load<oe::frmOrderEntry>();
    // The screen is on view and settled before the order is opened, as when
    // a navigator opens an order: its first layout and paint are the load's.
    QCoreApplication::processEvents();
    qint64 statements = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const qint64 before = db.statementCount();
        form->OpenOrder(order);
        QCoreApplication::processEvents();
        statements = db.statementCount() - before;
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["lines"] = form->findChild<oe::GridView*>(QStringLiteral("vsfgItems"))->grid()->Rows() - 1;
    state.counters["statements"] = double(statements);
    oe::FormRegistry::instance().closeAll(true);
}

void OpenSqlite(benchmark::State& state) { Open(state, oe::Engine::SQLite); }
void OpenPostgres(benchmark::State& state) { Open(state, oe::Engine::PostgreSQL); }

} // namespace

BENCHMARK(OpenSqlite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(11)
    ->ReportAggregatesOnly(true);
BENCHMARK(OpenPostgres)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(11)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) { return oe::bench::RunScreenBenchmarks(argc, argv); }
