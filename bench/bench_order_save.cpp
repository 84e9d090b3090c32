// The order save on the generated database (100,000 customers, 20,000
// SKUs, 300,000 orders with their lines and commission rules):
//   SaveNewOrder     a new order of 50 or 200 lines, from the checks to the
//                    commit (target on both engines: under 30 ms for 200)
//   SaveChangedOrder the same order saved again with every quantity changed
//
//   OE_BENCH_DB=sqlite:/tmp/oe-bench.db
//   OE_BENCH_PG=postgresql://127.0.0.1:5432/postgres?user=postgres
//   ./bench_order_save
// The statements each save sends are reported beside its time.
#include "app/MainMod.h"
#include "generator/Generator.h"
#include "orders/OrderClosing.h"
#include "orders/OrderSave.h"
#include "runtime/Clock.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

// A new order of `lines` lines of SKUs of the generated catalogue, for a
// generated customer, shipped from the default location.
oe::OrderSaveInput newOrder(oe::Db& db, int lines)
{
    oe::OrderSaveInput in;
    const qint64 customer = db.scalar(QStringLiteral("SELECT MIN(ID) FROM Customer")).toLongLong();
    in.text = {{"cmbCustomer", "Bench Customer"}, {"cmbLocationOE", "Main"}, {"cmbAppStatus", "Approved"},
               {"cmbFreightBilling", "Prepaid"}, {"txtOrderNumber", "BENCH"}, {"cmbSalesRep", "Rep"}};
    in.ids = {{"cmbCustomer", customer}, {"cmbLocationOE", 10},
              {"cmbSalesRep", db.scalar(QStringLiteral("SELECT MIN(ID) FROM \"User\"")).toLongLong()}};
    const QDate today = oe::Clock::today();
    in.dates = {{"dtOrderDate", today}, {"dtReqShipDate", today.addDays(14)}, {"dtReqDeliveryDate", today.addDays(21)}};
    int row = 0;
    for (const oe::Row& r : db.all(QStringLiteral("SELECT ItemID, Size1ID, Size2ID, ColorID FROM ItemDetail "
                                                  "ORDER BY AutoID LIMIT %1")
                                       .arg(lines))) {
        QStringList c;
        for (int i = 0; i < oe::OrderLineCol::Count; ++i)
            c << QString();
        ++row;
        c[oe::OrderLineCol::Row] = QString::number(row);
        c[oe::OrderLineCol::Item] = QStringLiteral("Style");
        c[oe::OrderLineCol::Qty] = QString::number(1 + row % 4);
        c[oe::OrderLineCol::Shipped] = QStringLiteral("0");
        c[oe::OrderLineCol::PriceEach] = QStringLiteral("499.5");
        c[oe::OrderLineCol::PriceExt] = QString::number(499.5 * (1 + row % 4));
        c[oe::OrderLineCol::ItemID] = r.value(0).toString();
        c[oe::OrderLineCol::Size1ID] = r.value(1).toString();
        c[oe::OrderLineCol::Size2ID] = r.value(2).toString();
        c[oe::OrderLineCol::ColorID] = r.value(3).toString();
        in.Lines.push_back(c);
    }
    return in;
}

void save(benchmark::State& state, oe::Engine e, bool changed)
{
    if (oe::bench::BenchConnection(e).isEmpty()) {
        state.SkipWithError("no database named");
        return;
    }
    oe::Db& db = oe::bench::FilledDatabase(e);
    MainMod::CurrentUserName = QStringLiteral("bench");
    MainMod::CurrentUserType = QStringLiteral("Admin");
    // The save checks the signed-in user's standing in the database.
    MainMod::CurrentUserID =
        db.scalar(QStringLiteral("SELECT MIN(ID) FROM \"User\" WHERE Type = 'Admin' AND Inactive = 0")).toLongLong();
    const oe::OrderSaveInput fresh = newOrder(db, int(state.range(0)));
    oe::OrderSaveInput in = fresh;
    if (changed)
        oe::ApplySaved(in, oe::SaveOrder(db, in));
    qint64 statements = 0;
    std::vector<qint64> saved;  // removed again at the end, so other benchmarks see the generated data only
    if (changed)
        saved.push_back(in.value("lblID").toLongLong());
    for (auto _ : state) {
        if (changed)
            for (QStringList& l : in.Lines)
                l[oe::OrderLineCol::Qty] = QString::number(l[oe::OrderLineCol::Qty].toInt() % 7 + 1);
        else
            in = fresh;
        const qint64 before = db.statementCount();
        const oe::OrderSaveResult r = oe::SaveOrder(db, in);
        statements += db.statementCount() - before;
        if (!r.Saved) {
            const QByteArray why = "the save was refused: " + (r.Refusal ? r.Refusal->text : QString()).toUtf8();
            state.SkipWithError(why.constData());
            break;
        }
        if (changed)
            oe::ApplySaved(in, r);
        else
            saved.push_back(r.OrderID);
    }
    // The timing ended with the loop.
    for (qint64 id : saved)
        oe::orders::DeleteOrder(db, id);
    state.counters["statements_per_save"] = double(statements) / double(state.iterations());
}

void SaveNewOrder(benchmark::State& s, oe::Engine e) { save(s, e, false); }
void SaveChangedOrder(benchmark::State& s, oe::Engine e) { save(s, e, true); }

} // namespace

// The argument is the number of lines.
BENCHMARK_CAPTURE(SaveNewOrder, sqlite, oe::Engine::SQLite)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK_CAPTURE(SaveNewOrder, postgresql, oe::Engine::PostgreSQL)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK_CAPTURE(SaveChangedOrder, sqlite, oe::Engine::SQLite)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK_CAPTURE(SaveChangedOrder, postgresql, oe::Engine::PostgreSQL)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->MinTime(2);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
