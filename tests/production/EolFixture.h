/*
 * Sets up an end-of-line station against the stock fixture's SKU: the clock is fixed, the
 * station's line name matches both a saved line and the station state, and one order line of 5
 * units gets a schedule item. SetUp must finish its inserts before scheduleItem runs, since that
 * reads sched, line1 and order. Tests then add more schedule items with their own cut and scanned
 * counts, add printed units with unit, and count rows with count and logRows. database exposes the
 * protected db to code outside the fixture.
 */
#pragma once
// An end-of-line plant on the stock catalogue: "Line 1" at plant 3, a
// schedule with a schedule item of the first SKU for an order line (order
// location 20, cut 5, none scanned), and units printed for it.
#include "production/EndOfLine.h"
#include "runtime/Clock.h"
#include "stock/StockFixture.h"

namespace oe::test {

class EolTest : public StockTest {
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        Db& d = db();
        // The clock is pinned so anything stamped with the time comes out the same on each run;
        // the schedule's day is two days before it.
        Clock::set(QDateTime(QDate(2026, 3, 4), QTime(9, 30, 15)));
        // StationLineName, station.txtLine and the saved line share one name.
        MainMod::StationLineName = QStringLiteral("Line 1");
        line1 = d.insert("INSERT INTO Lines (Name, InActive, PlantID) VALUES ('Line 1', 0, 3)");
        sched = d.insert("INSERT INTO Schedule (ScheduleDate) VALUES (:d)", {{":d", QDate(2026, 3, 2)}});
        customer = d.insert("INSERT INTO Customer (Name) VALUES ('Acme Furniture')");
        // The doubled quote is SQL's escape, storing the ship-to with one apostrophe.
        order = d.insert("INSERT INTO Orders (OrderNumber, CustomerID, LocationID, ShipTo) VALUES ('SO-9', :c, 20, "
                         "'Jane''s Home')",
                         {{":c", customer}});
        d.exec("INSERT INTO OrderItems (OrderID, Row, ItemID, Size1ID, Size2ID, ColorID, Quantity) "
               "VALUES (:o, 1, :i, :a, :b, :c, 5)",
               {{":o", order}, {":i", sku.ItemID}, {":a", sku.Size1ID}, {":b", sku.Size2ID}, {":c", sku.ColorID}});
        // The fixture's own item: cut 5 and scanned 0.
        si = scheduleItem(5, 0);
        station.txtLine = QStringLiteral("Line 1");
    }

public:
    Db& database() { return db(); }
    qint64 scheduleItem(const QVariant& cut, const QVariant& scanned)
    {
        return db().insert("INSERT INTO ScheduleItems (SchedID, LineID, LineOrder, ItemID, Size1ID, Size2ID, ColorID, "
                           "Qty, QtyCut, QtyScanned, OrderID, OrderRow) VALUES (:s, :l, 1, :i, :a, :b, :c, 5, :cut, "
                           ":scanned, :o, 1)",
                           {{":s", sched}, {":l", line1}, {":i", sku.ItemID}, {":a", sku.Size1ID},
                            {":b", sku.Size2ID}, {":c", sku.ColorID}, {":cut", cut}, {":scanned", scanned},
                            {":o", order}});
    }
    // A printed unit of the schedule item (0: none), for the order.
    qint64 unit(qint64 scheduleItemId, const QVariant& orderId = QVariant())
    {
        // The unit's StyleID, BodyFabricID, PillowFabricID and MiscID take the SKU's item, Size1,
        // Size2 and color, and its customer name and order number repeat the order's ship-to and
        // number. An item id of 0 stores a NULL SIID, and a null order id falls back to the
        // fixture's order.
        return db().insert("INSERT INTO ItemSN (StyleID, BodyFabricID, PillowFabricID, MiscID, StyleName, SIID, OrderID, "
                           "ScheduleID, CustomerName, OrderNumber, OrderRow) VALUES (:i, :a, :b, :c, 'Aspen Sofa', :si, "
                           ":o, :s, 'Jane''s Home', 'SO-9', 1)",
                           {{":i", sku.ItemID}, {":a", sku.Size1ID}, {":b", sku.Size2ID}, {":c", sku.ColorID},
                            {":si", scheduleItemId ? QVariant(scheduleItemId) : QVariant()},
                            {":o", orderId.isNull() ? QVariant(order) : orderId}, {":s", sched}});
    }
    // The first column of the first row, as a 64-bit number.
    qint64 count(const QString& sql, const Params& p = {}) { return db().scalar(sql, p).toLongLong(); }
    qint64 logRows(const char* code)
    {
        return count("SELECT COUNT(*) FROM EndOfLineLog WHERE ItemCode = :c", {{":c", QString::fromLatin1(code)}});
    }

    // Ids the rows of SetUp got, for tests to use in queries.
    qint64 line1 = 0, sched = 0, customer = 0, order = 0, si = 0;
    eol::StationState station;
};

} // namespace oe::test
