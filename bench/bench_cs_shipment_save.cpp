// Saving a customer-service shipment on the generated database:
//
//   Save<Engine>/lines/units   one new shipment of `lines` lines carrying
//                              `units` ticket units in all, saved through
//                              the shipment engine with the customer-service
//                              policy (header, lines, unit links, order
//                              lines, stock, invoice, order status in one
//                              transaction); the target on PostgreSQL for
//                              20 lines and 200 units is under 60 ms.
//                              Counter `statements`: the statements of one
//                              save, the same for 200 and 400 units.
//
//   SaveFirst<Engine>/lines/units
//                              the same order saved by the first shipment
//                              entry screen's policy, through the edit path
//                              as that screen saves, with ProcessPartQty
//                              rows; its units were marked on the shipment
//                              as they were scanned and the save does not
//                              read them. Same target and counter.
//
//   ./bench_cs_shipment_save
//   OE_BENCH_PG=postgresql://127.0.0.1:PORT/postgres?user=postgres ./bench_cs_shipment_save
//
// The run adds its own style, order (BENCH-CS-SAVE) and units, undoes each
// save after it is timed, and removes everything it added when it ends, so
// the shared database is left as it was found.
#include "app/MainMod.h"
#include "generator/Generator.h"
#include "shipping/ShipmentSave.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using oe::Db;
using oe::Engine;
using namespace oe::shipping;

const QString kOrderNumber = QStringLiteral("BENCH-CS-SAVE");
const QString kStyleName = QStringLiteral("BENCH-CS-STYLE");

struct Fixture {
    qint64 style = 0, order = 0, customer = 0, location = 0, term = 0;
    std::vector<ShipmentLine> lines;
    std::vector<qint64> units;
};

// Everything the run added, gone (also after a run stopped midway).
void removeFixture(Db& db)
{
    db.transact([&] {
        const QVariant order =
            db.scalar(QStringLiteral("SELECT ID FROM Orders WHERE OrderNumber = :n"), {{":n", kOrderNumber}});
        const QVariant style = db.scalar(QStringLiteral("SELECT ID FROM Item WHERE Name = :n"), {{":n", kStyleName}});
        if (!order.isNull()) {
            for (const oe::Row& r : db.all(QStringLiteral("SELECT ID FROM Shipment WHERE OrderID = :o"), {{":o", order}})) {
                const QVariant s = r.value(0);
                db.exec(QStringLiteral("DELETE FROM Adjustments WHERE Notes IN (:a, :b)"),
                        {{":a", QStringLiteral("Shipment %1 Entry").arg(s.toLongLong())},
                         {":b", QStringLiteral("Shipment %1 Edit").arg(s.toLongLong())}});
                db.exec(QStringLiteral("DELETE FROM ProcessPartQty WHERE RefNo = :r"), {{":r", QString::number(s.toLongLong())}});
                db.exec(QStringLiteral("DELETE FROM Invoice WHERE ShipmentID = :s"), {{":s", s}});
                db.exec(QStringLiteral("DELETE FROM ShipmentItems WHERE ShipmentID = :s"), {{":s", s}});
                db.exec(QStringLiteral("DELETE FROM Shipment WHERE ID = :s"), {{":s", s}});
            }
            db.exec(QStringLiteral("DELETE FROM ItemSNCS WHERE OrderID = :o"), {{":o", order}});
            db.exec(QStringLiteral("DELETE FROM OrderItems WHERE OrderID = :o"), {{":o", order}});
            db.exec(QStringLiteral("DELETE FROM Orders WHERE ID = :o"), {{":o", order}});
        }
        if (!style.isNull()) {
            db.exec(QStringLiteral("DELETE FROM ItemLocation WHERE ItemID = :i"), {{":i", style}});
            db.exec(QStringLiteral("DELETE FROM Item WHERE ID = :i"), {{":i", style}});
        }
    });
}

// A customer-service order of `lines` lines of its own non-inventory style
// (one SKU per line), `units` ticket units spread over them.
Fixture addFixture(Db& db, int lines, int units)
{
    Fixture f;
    db.transact([&] {
        f.units.clear();
        f.lines.clear();
        const auto c = db.one(QStringLiteral("SELECT ID, TermsID FROM Customer WHERE Inactive = 0 AND TermsID IS NOT NULL "
                                             "ORDER BY ID LIMIT 1"));
        f.customer = c ? c->value(0).toLongLong() : 0;
        f.term = c ? c->value(1).toLongLong() : 0;
        f.location = db.scalar(QStringLiteral("SELECT MIN(ID) FROM Location")).toLongLong();
        f.style = db.insert(QStringLiteral("INSERT INTO Item (Name, NonInventory) VALUES (:n, 1)"), {{":n", kStyleName}});
        f.order = db.insert(QStringLiteral("INSERT INTO Orders (OrderNumber, CustomerID, Status, OrderDate, LocationID, "
                                           "TermsID) VALUES (:n, :c, 'Open', :d, :l, :t)"),
                            {{":n", kOrderNumber}, {":c", f.customer}, {":d", QDate(2026, 1, 5)}, {":l", f.location},
                             {":t", f.term}});
        const auto body = db.all(QStringLiteral("SELECT ID FROM ItemSize1 ORDER BY ID LIMIT :n"), {{":n", lines}});
        const qint64 pillow = db.scalar(QStringLiteral("SELECT MIN(ID) FROM ItemSize2")).toLongLong();
        const qint64 misc = db.scalar(QStringLiteral("SELECT MIN(ID) FROM ItemColor")).toLongLong();
        oe::bench::BatchInsert ticket(db, QStringLiteral("ItemSNCS"),
                                      {QStringLiteral("StyleID"), QStringLiteral("BodyFabricID"),
                                       QStringLiteral("PillowFabricID"), QStringLiteral("MiscID"), QStringLiteral("OrderID"),
                                       QStringLiteral("OrderRow"), QStringLiteral("Shipped")});
        for (int i = 0; i < lines; ++i) {
            ShipmentLine l;
            l.Row = i + 1;
            l.ItemID = f.style;
            l.ItemName = kStyleName;
            l.Size1ID = body[size_t(i % body.size())].value(0).toLongLong();
            l.Size2ID = pillow;
            l.ColorID = misc;
            l.Qty = units / lines;
            l.CostExt = l.Qty * 10;
            f.lines.push_back(l);
            db.exec(QStringLiteral("INSERT INTO OrderItems (OrderID, Row, ItemID, Size1ID, Size2ID, ColorID, ItemName, "
                                   "Quantity, Shipped, PriceEach, CostEach) VALUES (:o, :r, :i, :b, :p, :m, :n, :q, 0, 25, 10)"),
                    {{":o", f.order}, {":r", l.Row}, {":i", l.ItemID}, {":b", l.Size1ID}, {":p", pillow}, {":m", misc},
                     {":n", kStyleName}, {":q", l.Qty}});
            for (int u = 0; u < units / lines; ++u)
                ticket.add({f.style, l.Size1ID, pillow, misc, f.order, l.Row, 0});
        }
        ticket.flush();
        for (const oe::Row& r : db.all(QStringLiteral("SELECT ID FROM ItemSNCS WHERE OrderID = :o ORDER BY ID"),
                                       {{":o", f.order}}))
            f.units.push_back(r.value(0).toLongLong());
    });
    return f;
}

// One timed save undone: the units free again, the order lines back at 0,
// the stock rows of the run's style gone.
void undoSave(Db& db, const Fixture& f, qint64 shipment)
{
    db.transact([&] {
        db.exec(QStringLiteral("UPDATE ItemSNCS SET Shipped = 0, ShipmentID = NULL WHERE ShipmentID = :s"), {{":s", shipment}});
        db.exec(QStringLiteral("UPDATE OrderItems SET Shipped = 0 WHERE OrderID = :o"), {{":o", f.order}});
        db.exec(QStringLiteral("UPDATE Orders SET Status = 'Open' WHERE ID = :o"), {{":o", f.order}});
        db.exec(QStringLiteral("DELETE FROM ItemLocation WHERE ItemID = :i"), {{":i", f.style}});
        db.exec(QStringLiteral("DELETE FROM Adjustments WHERE Notes IN (:a, :b)"),
                {{":a", QStringLiteral("Shipment %1 Entry").arg(shipment)},
                 {":b", QStringLiteral("Shipment %1 Edit").arg(shipment)}});
        db.exec(QStringLiteral("DELETE FROM ProcessPartQty WHERE RefNo = :r"), {{":r", QString::number(shipment)}});
        db.exec(QStringLiteral("DELETE FROM Invoice WHERE ShipmentID = :s"), {{":s", shipment}});
        db.exec(QStringLiteral("DELETE FROM ShipmentItems WHERE ShipmentID = :s"), {{":s", shipment}});
        db.exec(QStringLiteral("DELETE FROM Shipment WHERE ID = :s"), {{":s", shipment}});
    });
}

enum class Screen { CustomerService, FirstEntry };

void Save(benchmark::State& state, Engine e, Screen screen)
{
    if (e == Engine::PostgreSQL && oe::bench::BenchConnection(e).isEmpty()) {
        state.SkipWithError("OE_BENCH_PG is not set");
        return;
    }
    Db& db = oe::bench::FilledDatabase(e);
    removeFixture(db);
    MainMod::CurrentUserName = QStringLiteral("bench");
    const int lines = int(state.range(0)), units = int(state.range(1));
    const Fixture f = addFixture(db, lines, units);
    ShipmentInput in;
    in.OrderID = f.order;
    in.CustomerID = f.customer;
    in.LocationID = f.location;
    in.TermsID = f.term;
    in.ShipDate = QDate(2026, 1, 20);
    in.Freight = QStringLiteral("25");
    in.Subtotal = QStringLiteral("1000");
    in.Total = QStringLiteral("1025");
    in.Lines = f.lines;
    ShipmentPolicy policy = ShipmentPolicy::CustomerService();
    if (screen == Screen::CustomerService) {
        in.Units = f.units;
        in.CustomerServiceUnits = true;
    } else {
        policy = ShipmentPolicy::FirstShipmentEntry();
        in.EditMode = true;
    }
    qint64 statements = 0;
    for (auto _ : state) {
        const qint64 before = db.statementCount();
        const auto start = std::chrono::steady_clock::now();
        const SaveOutcome out = SaveShipment(db, in, policy);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        statements = db.statementCount() - before;
        undoSave(db, f, out.ShipmentID);
    }
    state.counters["statements"] = double(statements);
    removeFixture(db);
}

void SaveSqlite(benchmark::State& s) { Save(s, Engine::SQLite, Screen::CustomerService); }
void SavePostgres(benchmark::State& s) { Save(s, Engine::PostgreSQL, Screen::CustomerService); }
void SaveFirstSqlite(benchmark::State& s) { Save(s, Engine::SQLite, Screen::FirstEntry); }
void SaveFirstPostgres(benchmark::State& s) { Save(s, Engine::PostgreSQL, Screen::FirstEntry); }

} // namespace

BENCHMARK(SaveSqlite)->Args({20, 200})->Args({20, 400})->Args({40, 400})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(SavePostgres)->Args({20, 200})->Args({20, 400})->Args({40, 400})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

BENCHMARK(SaveFirstSqlite)->Args({20, 200})->Args({20, 400})->Args({40, 400})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(SaveFirstPostgres)->Args({20, 200})->Args({20, 400})->Args({40, 400})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

BENCHMARK_MAIN();
