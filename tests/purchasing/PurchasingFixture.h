/*
 * Gives the purchasing tests a database fixture: SetUp names the current user, turns live roll
 * inventory on, freezes the clock at 2024-05-14 10:30 and inserts the rows the tests rely on, and
 * TearDown puts the clock and the flag back before the base class tears down. Helpers write orders
 * and lines straight into the tables and build the PoLine values the screen would hold for a
 * stored line or a newly added one. Others wrap those lines in a PoSaveInput and read back a
 * material's quantity and on-order pair, company-wide or at one plant.
 */
#pragma once
// A vendor, two plants and two raw materials with their counters at 0, and
// purchase orders written straight into the tables as another workstation
// (or an earlier save) left them.
#include "app/MainMod.h"
#include "purchasing/PurchaseOrders.h"
#include "runtime/Clock.h"
#include "support/TestDb.h"

namespace oe::test {

class PurchasingTest : public DbTest {
protected:
    void SetUp() override
    {
        // The base setup runs first because every insert below goes through db().
        DbTest::SetUp();
        MainMod::CurrentUserName = QStringLiteral("buyer");
        MainMod::FabricRollInventoryLive = true;
        // Tests compare entered dates, approval moments and PO dates against this fixed moment.
        Clock::set(QDateTime(QDate(2024, 5, 14), QTime(10, 30)));
        Db& d = db();
        vendor = d.insert("INSERT INTO Vendor (Name) VALUES ('Loomcraft Textiles')");
        plant = d.insert("INSERT INTO Plants (Name) VALUES ('Plant 1')");
        plant2 = d.insert("INSERT INTO Plants (Name) VALUES ('Plant 2')");
        matA = material("Linen Yardage");
        matB = material("Seat Foam");
    }
    void TearDown() override
    {
        Clock::reset();
        MainMod::FabricRollInventoryLive = false;
        DbTest::TearDown();
    }

    qint64 material(const char* name)
    {
        // All three counters start at 0, so each expected quantity or on-order pair in the tests
        // is exactly what the code under test posted.
        return db().insert("INSERT INTO BOMItem (Name, Quantity, SpokenFor, OnOrder) VALUES (:n, 0, 0, 0)",
                           {{":n", QString::fromLatin1(name)}});
    }
    qint64 storedOrder(const char* status = "Open", qint64 plantId = 0)
    {
        // :d binds both the PO date and the ship date to 2024-05-20. A null status pointer stores
        // NULL, and plantId 0 falls back to the first plant.
        return db().insert("INSERT INTO PurchaseOrder (VendorID, PlantID, Status, PODate, ShipDate, Memo) "
                           "VALUES (:v, :p, :s, :d, :d, 'stored notes')",
                           {{":v", vendor},
                            {":p", plantId ? plantId : plant},
                            {":s", status ? QVariant(QString::fromLatin1(status)) : QVariant()},
                            {":d", QDate(2024, 5, 20)}});
    }
    qint64 storedLine(qint64 po, int row, qint64 item, double qty, double received, double price = 2.5)
    {
        // PriceExt is stored as qty times price, so 10 at 2.5 gives 25. The item name and vendor
        // part match what loaded() puts on the screen line.
        return db().insert("INSERT INTO PurchaseOrderItems (POID, Row, ItemID, ItemName, VendorPartNumber, Quantity, "
                           "Received, PriceEach, PriceExt) VALUES (:po, :r, :i, 'Item', 'VP-1', :q, :rec, :p, :x)",
                           {{":po", po}, {":r", row}, {":i", item}, {":q", qty}, {":rec", received}, {":p", price},
                            {":x", qty * price}});
    }
    // A grid line as loading the stored line shows it.
    static purchasing::PoLine loaded(qint64 id, int row, qint64 item, double qty, double received, double price = 2.5)
    {
        purchasing::PoLine l;
        l.ID = QString::number(id);
        l.Row = QString::number(row);
        // Each Loaded* field equals its shown field, so a save sees no change until a test edits
        // Qty, Received or ItemID.
        l.ItemID = l.LoadedItemID = QString::number(item);
        l.ItemName = QStringLiteral("Item");
        l.VendorPartNumber = QStringLiteral("VP-1");
        l.Qty = l.LoadedQty = QString::number(qty);
        l.Received = l.LoadedReceived = QString::number(received);
        l.PriceEach = QString::number(price);
        l.PriceExt = QString::number(qty * price);
        return l;
    }
    // A line added on the screen.
    static purchasing::PoLine added(qint64 item, const QString& qty, double price = 2.5)
    {
        purchasing::PoLine l;
        l.ItemID = QString::number(item);
        l.ItemName = QStringLiteral("New Item");
        l.Qty = qty;
        l.Received = QStringLiteral("0");
        // ID and Row stay empty and LoadedQty is 0, so the whole typed quantity is the change: a
        // line of "10" puts 10 on order.
        l.LoadedQty = l.LoadedReceived = QStringLiteral("0");
        l.PriceEach = QString::number(price);
        return l;
    }
    purchasing::PoSaveInput input(qint64 po, std::vector<purchasing::PoLine> lines)
    {
        purchasing::PoSaveInput in;
        in.header.ID = po;
        // ID 0 marks a new order and leaves the status empty; any other ID sends "Open".
        in.header.Status = po ? QStringLiteral("Open") : QString();
        in.header.VendorID = vendor;
        in.header.PlantID = plant;
        in.header.PODate = QDate(2024, 5, 14);
        in.header.ShipDate = QDate(2024, 5, 20);
        in.lines = std::move(lines);
        return in;
    }
    double num(const QString& sql, const Params& p = {}) { return db().scalar(sql, p).toDouble(); }
    // Quantity and on order of a raw material, company-wide or at a plant.
    std::pair<double, double> company(qint64 item)
    {
        const auto r = db().one("SELECT Quantity, OnOrder FROM BOMItem WHERE ID = :i", {{":i", item}});
        return {r->value(0).toDouble(), r->value(1).toDouble()};
    }
    std::pair<double, double> atPlant(qint64 item, qint64 plantId)
    {
        const auto r = db().one("SELECT Quantity, OnOrder FROM BOMItemLocation WHERE BOMItemID = :i AND LocationID = :p",
                                {{":i", item}, {":p", plantId}});
        // A plant with no BOMItemLocation row reads as {0, 0}, the same as an untouched one.
        return r ? std::pair{r->value(0).toDouble(), r->value(1).toDouble()} : std::pair{0.0, 0.0};
    }

    qint64 vendor = 0, plant = 0, plant2 = 0, matA = 0, matB = 0;
};

} // namespace oe::test
