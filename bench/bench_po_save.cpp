// The purchase order save on the generated database (5,000 purchase orders
// of 5 lines among the rest): an order of 100 lines saved with every
// received quantity changed, so each line records a receipt row and posts
// its receipt company-wide and at the plant (target on both engines: under
// 0.5 s). The benchmark adds its own order and, at the end, removes it with
// its receipts and movements and puts the counters back.
//
//   OE_BENCH_DB=sqlite:/tmp/oe-bench.db
//   OE_BENCH_PG=postgresql://127.0.0.1:5432/postgres?user=postgres
//   ./bench_po_save
#include "app/MainMod.h"
#include "generator/Generator.h"
#include "purchasing/PurchaseOrders.h"
#include "runtime/Clock.h"
#include "runtime/Grid.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

using namespace oe;

void SaveReceivedOrder(benchmark::State& state, Engine e)
{
    if (bench::BenchConnection(e).isEmpty()) {
        state.SkipWithError("no database named");
        return;
    }
    Db& db = bench::FilledDatabase(e);
    MainMod::CurrentUserName = QStringLiteral("bench");
    const int lines = int(state.range(0));
    const qint64 vendor = db.scalar(QStringLiteral("SELECT MIN(ID) FROM Vendor")).toLongLong();
    const qint64 plant = db.scalar(QStringLiteral("SELECT MIN(ID) FROM Plants")).toLongLong();
    const auto materials = db.all(QStringLiteral("SELECT ID, Name, Quantity, OnOrder FROM BOMItem ORDER BY ID LIMIT %1").arg(lines));
    QList<qint64> ids;
    for (const Row& m : materials)
        ids << m.value(0).toLongLong();
    const auto plantRows = db.all(QStringLiteral("SELECT BOMItemID, Quantity, OnOrder FROM BOMItemLocation WHERE LocationID = :p AND ") +
                                      db.dialect().inList(QStringLiteral("BOMItemID"), QStringLiteral(":ids")),
                                  {{":p", plant}, {":ids", QVariant::fromValue(SqlList::ids(ids))}});

    purchasing::PoSaveInput in;
    in.header.Status = QStringLiteral("Open");
    in.header.VendorID = vendor;
    in.header.PlantID = plant;
    in.header.PODate = in.header.ShipDate = Clock::today();
    for (const Row& m : materials) {
        purchasing::PoLine l;
        l.ItemID = m.value(0).toString();
        l.ItemName = m.value(1).toString();
        l.Qty = QStringLiteral("10");
        l.Received = QStringLiteral("0");
        l.LoadedQty = l.LoadedReceived = QStringLiteral("0");
        l.PriceEach = QStringLiteral("2.5");
        l.PriceExt = QStringLiteral("25");
        in.lines.push_back(l);
    }
    // The order as the screen shows it after its first save.
    const purchasing::PoSaveOutcome first = purchasing::SavePurchaseOrder(db, in);
    const qint64 po = first.POID;
    in.header.ID = po;
    {
        Grid g;
        purchasing::FillPurchaseOrderGrid(db, g, po);
        in.lines = purchasing::LinesOf(g);
    }
    qint64 statements = 0;
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (purchasing::PoLine& l : in.lines)
            l.Received = QString::number(round % 2 ? 6 : 4);
        const qint64 before = db.statementCount();
        const purchasing::PoSaveOutcome out = purchasing::SavePurchaseOrder(db, in);
        statements += db.statementCount() - before;
        if (out.result != purchasing::PoSaveOutcome::Saved || out.receiptRows != lines) {
            state.SkipWithError("the save did not record a receipt of every line");
            break;
        }
        state.PauseTiming();
        for (purchasing::PoLine& l : in.lines)
            l.LoadedReceived = l.Received;
        state.ResumeTiming();
    }
    // The timing ended with the loop: the generated data is put back.
    db.transact([&] {
        const Params p = {{":po", po}};
        db.exec(QStringLiteral("DELETE FROM PurchaseOrderReceiptHistory WHERE POID = :po"), p);
        db.exec(QStringLiteral("DELETE FROM PurchaseOrderItems WHERE POID = :po"), p);
        db.exec(QStringLiteral("DELETE FROM PurchaseOrder WHERE ID = :po"), p);
        const Params notes = {{":e", purchasing::EditNote(po)}, {":r", purchasing::ReceiptNote(po)}};
        db.exec(QStringLiteral("DELETE FROM BOMAdjustments WHERE Notes IN (:e, :r)"), notes);
        db.exec(QStringLiteral("DELETE FROM BOMAdjustmentsLocation WHERE Notes IN (:e, :r)"), notes);
        for (const Row& m : materials)
            db.exec(QStringLiteral("UPDATE BOMItem SET Quantity = :q, OnOrder = :o WHERE ID = :id"),
                    {{":q", m.value(2)}, {":o", m.value(3)}, {":id", m.value(0)}});
        // Plant rows the saves made are removed; the others take their
        // counters back.
        QList<qint64> had;
        for (const Row& r : plantRows) {
            had << r.value(0).toLongLong();
            db.exec(QStringLiteral("UPDATE BOMItemLocation SET Quantity = :q, OnOrder = :o WHERE LocationID = :p AND "
                                   "BOMItemID = :id"),
                    {{":p", plant}, {":id", r.value(0)}, {":q", r.value(1)}, {":o", r.value(2)}});
        }
        QList<qint64> made;
        for (qint64 id : ids)
            if (!had.contains(id))
                made << id;
        if (!made.isEmpty())
            db.exec(QStringLiteral("DELETE FROM BOMItemLocation WHERE LocationID = :p AND ") +
                        db.dialect().inList(QStringLiteral("BOMItemID"), QStringLiteral(":ids")),
                    {{":p", plant}, {":ids", QVariant::fromValue(SqlList::ids(made))}});
    });
    state.counters["statements_per_save"] = double(statements) / double(std::max<qint64>(1, state.iterations()));
}

} // namespace

// The argument is the number of lines.
BENCHMARK_CAPTURE(SaveReceivedOrder, sqlite, oe::Engine::SQLite)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK_CAPTURE(SaveReceivedOrder, postgresql, oe::Engine::PostgreSQL)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(2);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
