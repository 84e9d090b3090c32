/*
 * Tests the maintenance routines directly against the test database, without the form. The fixture
 * helpers insert orders with a chosen sale type, date, status and location, and order lines with a
 * chosen item, quantity, shipped amount and Size1ID. Lines start with ItemName 'old' and costs of
 * 1, so a row the routine skipped stays visibly unchanged. Each test seeds a small case table,
 * runs one routine and reads back single values with value().
 */
#include "orders/DatabaseMaintenance.h"
#include "support/TestDb.h"

#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>

using namespace oe;
using namespace oe::orders;
using namespace oe::test;

namespace {

class DbMaintTest : public DbTest {
protected:
    qint64 order(const char* salesType, QDate date, const char* status = "Open", QVariant location = QVariant())
    {
        return db().insert("INSERT INTO Orders (SalesType, OrderDate, Status, LocationID) VALUES (:t, :d, :s, :l)",
                           {{":t", QString::fromLatin1(salesType)}, {":d", date}, {":s", QString::fromLatin1(status)},
                            {":l", location}});
    }
    qint64 line(qint64 orderId, int row, QVariant itemId, QVariant qty, QVariant shipped = 0, qint64 size1 = 1)
    {
        // Every line has Size2ID 2, ColorID 3, ItemName 'old' and CostEach and CostExt of 1. The
        // spoken-for checks match on Size2ID 2 and ColorID 3, and the cost cases expect 1 on lines
        // left alone.
        return db().insert("INSERT INTO OrderItems (OrderID, Row, ItemID, Size1ID, Size2ID, ColorID, Quantity, Shipped, "
                           "ItemName, CostEach, CostExt) VALUES (:o, :r, :i, :s1, 2, 3, :q, :sh, 'old', 1, 1)",
                           {{":o", orderId}, {":r", row}, {":i", itemId}, {":s1", size1}, {":q", qty}, {":sh", shipped}});
    }
    QVariant value(const QString& sql, const Params& p = {}) { return db().scalar(sql, p); }
};

TEST_F(DbMaintTest, FixItemNamesCopiesEachStylesNameIntoOrderAndShipmentLines)
{
    const qint64 style = db().insert("INSERT INTO Item (Name) VALUES ('Aspen Sofa')");
    const qint64 o = order("Regular", QDate(2024, 1, 1));
    const qint64 kept = line(o, 1, style, 1);
    // Item 999999 has no Item row; afterwards its ItemName is expected to be null rather than
    // 'old'.
    const qint64 orphan = line(o, 2, 999999, 1);
    const qint64 s = db().insert("INSERT INTO Shipment (OrderID) VALUES (:o)", {{":o", o}});
    db().insert("INSERT INTO ShipmentItems (ShipmentID, OrderID, Row, ItemID, ItemName) VALUES (:s, :o, 1, :i, 'x')",
                {{":s", s}, {":o", o}, {":i", style}});
    FixItemNames(db());
    EXPECT_EQ(value("SELECT ItemName FROM OrderItems WHERE ID = :id", {{":id", kept}}).toString(), "Aspen Sofa");
    EXPECT_TRUE(value("SELECT ItemName FROM OrderItems WHERE ID = :id", {{":id", orphan}}).isNull());
    EXPECT_EQ(value("SELECT ItemName FROM ShipmentItems").toString(), "Aspen Sofa");
}

TEST_F(DbMaintTest, AddOneMovesTheInvoiceAndPackingSlipNumbersOnAndLeavesNoRow)
{
    // The same check runs for the invoice routine and for the packing-slip routine.
    for (const auto& [table, add] : {std::pair{"Invoice", &AddOneToInvoiceNumber},
                                     std::pair{"Shipment", &AddOneToPackingSlipNumber}}) {
        SCOPED_TRACE(table);
        const QString t = QString::fromLatin1(table);
        const qint64 before = db().insert(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(t));
        // Another workstation's row saved meanwhile is never the one removed.
        add(db());
        // The two calls run back to back, after the row inserted first.
        add(db());
        // Only the row inserted before the calls remains, so each call removes just the row it
        // added.
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)).toLongLong(), 1);
        // The first insert took one number and each call used one more, so the next number is
        // before + 3.
        const qint64 next = db().insert(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(t));
        // When the test database is set to fail its first commit, the retried attempt can consume
        // an extra number.
        if (Db::failFirstCommit())
            EXPECT_GE(next, before + 3);  // a rolled-back attempt may use a number too
        else
            EXPECT_EQ(next, before + 3);
    }
}

TEST_F(DbMaintTest, OrderItemCostsFollowTheStyleCostOfTheSaleTypeWithinTheDates)
{
    const qint64 style = db().insert("INSERT INTO Item (Name, FactoryCost, LandedCost) VALUES ('Sofa', 100, 150)");
    // Container lines take FactoryCost 100 and Regular lines take LandedCost 150. The extended
    // cost is each times quantity 3, giving 300 and 450.
    const struct {
        const char* salesType;
        QDate date;
        QVariant itemId;
        QVariant wantEach, wantExt;
    } cases[] = {
        {"Container", QDate(2024, 3, 1), style, 100, 300},
        {"Regular", QDate(2024, 3, 31), style, 150, 450},
        {"Retail", QDate(2024, 3, 15), style, 1, 1},       // other sale types are not touched
        {"Regular", QDate(2024, 4, 1), style, 1, 1},       // outside the dates
        {"Container", QDate(2024, 3, 2), 999999, QVariant(), QVariant()},  // style gone
    };
    std::vector<qint64> lines;
    for (const auto& c : cases)
        lines.push_back(line(order(c.salesType, c.date), 1, c.itemId, 3));
    // Both ends of the range are inclusive: the March 1 and March 31 orders are re-costed.
    UpdateOrderItemCosts(db(), QDate(2024, 3, 1), QDate(2024, 3, 31));
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        const auto r = db().one("SELECT CostEach, CostExt FROM OrderItems WHERE ID = :id", {{":id", lines[i]}});
        EXPECT_EQ(r->value(0).isNull(), cases[i].wantEach.isNull());
        EXPECT_DOUBLE_EQ(r->value(0).toDouble(), cases[i].wantEach.toDouble());
        EXPECT_DOUBLE_EQ(r->value(1).toDouble(), cases[i].wantExt.toDouble());
    }
    // A start after the end re-costs nothing.
    db().exec("UPDATE Item SET FactoryCost = 7");
    // With start after end, no order falls in the range.
    UpdateOrderItemCosts(db(), QDate(2024, 3, 31), QDate(2024, 3, 1));
    // The line keeps 100 instead of picking up the new FactoryCost 7.
    EXPECT_DOUBLE_EQ(value("SELECT CostEach FROM OrderItems WHERE ID = :id", {{":id", lines[0]}}).toDouble(), 100);
}

TEST_F(DbMaintTest, RebuildSpokenForSumsOpenLinesPerSkuAndLocationAndAddsMissingRows)
{
    const qint64 loc = 10;
    // A stock row reserved by nothing open is reset to 0.
    db().insert("INSERT INTO ItemLocation (ItemID, Size1ID, Size2ID, ColorID, LocationID, Quantity, SpokenFor) "
                "VALUES (5, 9, 2, 3, 10, 4, 6)");
    // This row starts with SpokenFor 99, so the rebuild must replace the value rather than add to
    // it.
    db().insert("INSERT INTO ItemLocation (ItemID, Size1ID, Size2ID, ColorID, LocationID, Quantity, SpokenFor) "
                "VALUES (5, 1, 2, 3, 10, 4, 99)");
    const qint64 open = order("Retail", QDate(2024, 1, 1), "Open", loc);
    // Quantity 5 with 2 shipped leaves 3 open.
    line(open, 1, 5, 5, 2);
    line(open, 2, 5, 4, QVariant());  // no shipped amount: drops out of the sum
    const qint64 partly = order("Retail", QDate(2024, 1, 1), "Partially Shipped", loc);
    // Partially Shipped counts as open: 1 - 0 adds 1.
    line(partly, 1, 5, 1, 0);
    line(order("Retail", QDate(2024, 1, 1), "Closed", loc), 1, 5, 7, 0);
    line(order("Retail", QDate(2024, 1, 1), "Void", loc), 1, 5, 7, 0);
    // A SKU with open quantity and no stock row yet gets one.
    line(order("Retail", QDate(2024, 1, 1), "Open", 20), 1, 6, 2, 0, 4);

    RebuildSpokenForNumbers(db());

    auto spoken = [&](int item, int size1, int location) {
        return value("SELECT SpokenFor FROM ItemLocation WHERE ItemID = :i AND Size1ID = :s AND Size2ID = 2 AND "
                     "ColorID = 3 AND LocationID = :l",
                     {{":i", item}, {":s", size1}, {":l", location}});
    };
    // 4 = (5 - 2) from the open order + (1 - 0) from the partly shipped one; closed and void
    // orders add nothing.
    EXPECT_DOUBLE_EQ(spoken(5, 1, 10).toDouble(), 4);
    EXPECT_DOUBLE_EQ(spoken(5, 9, 10).toDouble(), 0);
    EXPECT_DOUBLE_EQ(spoken(6, 4, 20).toDouble(), 2);
    // Only SpokenFor is rebuilt; Quantity stays at its seeded 4.
    EXPECT_DOUBLE_EQ(value("SELECT Quantity FROM ItemLocation WHERE ItemID = 5 AND Size1ID = 1").toDouble(), 4);
    // The two seeded rows plus the one made for item 6 at location 20 give three rows.
    EXPECT_EQ(value("SELECT COUNT(*) FROM ItemLocation").toLongLong(), 3);
}

TEST_F(DbMaintTest, RebuildOnOrderSumsUnreceivedPurchaseLinesPerStyleAndShipToName)
{
    // This row is keyed by the Item and Location name columns, the second by the ID columns. The
    // on-order rebuild reads and writes the name-keyed columns.
    db().insert("INSERT INTO ItemLocation (Item, Location, OnOrder) VALUES (7, 'Main', 50)");
    db().insert("INSERT INTO ItemLocation (ItemID, Size1ID, Size2ID, ColorID, LocationID, OnOrder) VALUES (1, 1, 1, 1, 10, 3)");
    auto po = [&](int number, const char* status, QVariant shipTo) {
        db().insert("INSERT INTO PurchaseOrder (PO, Status, ShipToLocation) VALUES (:po, :s, :l)",
                    {{":po", number}, {":s", QString::fromLatin1(status)}, {":l", shipTo}});
    };
    auto poLine = [&](int number, int item, QVariant qty, QVariant received) {
        db().insert("INSERT INTO PurchaseOrderItems (POID, PO, Item, Quantity, Received) VALUES (0, :po, :i, :q, :r)",
                    {{":po", number}, {":i", item}, {":q", qty}, {":r", received}});
    };
    po(1, "Open", "Main");
    po(2, "Closed", "Main");  // a closed order's unreceived quantity counts
    po(3, "Void", "Main");
    po(4, "Open", "East");
    po(5, "Open", QVariant());
    poLine(1, 7, 10, 4);
    poLine(2, 7, 5, 0);
    poLine(2, 7, QVariant(), 1);  // drops out of the sum
    poLine(3, 7, 100, 0);
    poLine(4, 8, 2, 5);   // more received than ordered: negative
    poLine(1, 9, 3, 3);   // fully received: stays 0
    poLine(5, 7, 6, 1);   // no ship-to name

    RebuildOnOrderNumbers(db());
    RebuildOnOrderNumbers(db());  // the row made for the missing name is found again

    auto onOrder = [&](int item, const char* location) {
        return value("SELECT OnOrder FROM ItemLocation WHERE Item = :i AND Location = :l",
                     {{":i", item}, {":l", QString::fromLatin1(location)}});
    };
    // 11 = (10 - 4) from PO 1 + (5 - 0) from closed PO 2. The void PO 3 and the null-quantity line
    // add nothing.
    EXPECT_DOUBLE_EQ(onOrder(7, "Main").toDouble(), 11);
    // 2 - 5 = -3 is stored as is, on a new row made for item 8 at East.
    EXPECT_DOUBLE_EQ(onOrder(8, "East").toDouble(), -3);
    // No row is made for item 9 at Main, as the final count of four rows shows.
    EXPECT_TRUE(onOrder(9, "Main").isNull());
    // A null ship-to is filed under an empty name: 6 - 1 = 5. The second run finds that row again
    // instead of adding another.
    EXPECT_DOUBLE_EQ(onOrder(7, "").toDouble(), 5);
    // The ID-keyed row is not fed by any purchase line and ends at 0 rather than its seeded 3.
    EXPECT_DOUBLE_EQ(value("SELECT OnOrder FROM ItemLocation WHERE ItemID = 1").toDouble(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ItemLocation").toLongLong(), 4);
}

TEST_F(DbMaintTest, BackupWritesAWholeCopyOfTheDatabaseIntoTheBackupFolder)
{
    QTemporaryDir data;
    db().insert("INSERT INTO Item (Name) VALUES ('Backed Up Sofa')");
    const QString folder = BackupFolder(data.path());
    const QString file = BackupDatabase(db(), tdb_->connectionString(), folder);
    EXPECT_TRUE(file.startsWith(folder + "/orderentry-"));
    // The backup file must not be readable by group or others.
    EXPECT_EQ(QFile::permissions(file) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // On PostgreSQL the backup is a dump archive checked by its header; on SQLite it is a database
    // file opened directly.
    if (TestDb::engine() == Engine::PostgreSQL) {
        EXPECT_EQ(f.read(5), QByteArray("PGDMP"));  // pg_dump's custom format
        return;
    }
    f.close();
    auto copy = Db::open(QStringLiteral("sqlite:") + file);
    EXPECT_EQ(copy->scalar("SELECT Name FROM Item").toString(), "Backed Up Sofa");
}

TEST_F(DbMaintTest, UpdateOrderStatusRecomputesTheOneOrderUnlessItIsVoid)
{
    // The routine works on the fixed order 3971 and returns false while no such order exists.
    EXPECT_FALSE(RepairOrderStatus(db()));  // not there
    db().insert("INSERT INTO Orders (ID, Status) VALUES (3971, 'Void')");
    db().insert("INSERT INTO OrderItems (OrderID, Row, Quantity, Shipped) VALUES (3971, 1, 1, 0)");
    const qint64 s = db().insert("INSERT INTO Shipment (OrderID) VALUES (3971)");
    db().insert("INSERT INTO ShipmentItems (ShipmentID, OrderID, Row, Qty) VALUES (:s, 3971, 1, 1)", {{":s", s}});
    // A Void order is left as Void and the routine reports false.
    EXPECT_FALSE(RepairOrderStatus(db()));
    EXPECT_EQ(value("SELECT Status FROM Orders WHERE ID = 3971").toString(), "Void");

    db().exec("UPDATE Orders SET Status = 'Open' WHERE ID = 3971");
    // Once the order is Open, the line's Shipped amount is recomputed from the shipment line (1 of
    // 1), so the status becomes Fully Shipped.
    EXPECT_TRUE(RepairOrderStatus(db()));
    EXPECT_EQ(value("SELECT Status FROM Orders WHERE ID = 3971").toString(), "Fully Shipped");
    EXPECT_DOUBLE_EQ(value("SELECT Shipped FROM OrderItems WHERE OrderID = 3971").toDouble(), 1);
}

} // namespace
