/*
 * Test fixture for the ship schedule and carrier feed tests, built on DbTest's database. SetUp
 * sets the current user and creates two items, an inventory sofa and a non-inventory kit. The
 * helpers each insert one row of a customer, item, order, order line, production line, schedule,
 * schedule item or load appointment, and most return the new row's ID for use in later inserts.
 */
#pragma once
// Orders, schedules and loads for the ship schedule and carrier feed tests.
#include "app/MainMod.h"
#include "support/TestDb.h"

#include <QDate>

namespace oe::test {

class ShipScheduleTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        MainMod::CurrentUserName = QStringLiteral("shipper");
        sofa = item("Aspen Sofa", false);
        pillowKit = item("Care Kit", true);
    }

    qint64 customer(const QString& name, const QString& ediGroup = {})
    {
        // An empty EDI group is stored as NULL rather than as an empty text.
        return db().insert("INSERT INTO Customer (Name, EDIPartnerGroup) VALUES (:n, :e)",
                           {{":n", name}, {":e", ediGroup.isEmpty() ? QVariant() : QVariant(ediGroup)}});
    }
    qint64 item(const QString& name, bool nonInventory)
    {
        return db().insert("INSERT INTO Item (Name, NonInventory) VALUES (:n, :x)", {{":n", name}, {":x", nonInventory}});
    }
    qint64 order(qint64 cust, const QString& number, const QString& status = "Open", const QString& appStatus = {})
    {
        // OrderDate is fixed, so tests do not depend on the clock. An empty appStatus goes in as
        // NULL.
        return db().insert("INSERT INTO Orders (CustomerID, OrderNumber, Status, AppStatus, OrderDate) VALUES (:c, :n, :s, :a, :d)",
                           {{":c", cust},
                            {":n", number},
                            {":s", status},
                            {":a", appStatus.isEmpty() ? QVariant() : QVariant(appStatus)},
                            {":d", QDate(2026, 2, 1)}});
    }
    void orderLine(qint64 ord, int row, qint64 itemId, double qty, double shipped = 0)
    {
        // ItemName is always 'Aspen Sofa', whatever itemId names.
        db().insert("INSERT INTO OrderItems (OrderID, Row, ItemID, Quantity, Shipped, ItemName) VALUES (:o, :r, :i, :q, :s, 'Aspen Sofa')",
                    {{":o", ord}, {":r", row}, {":i", itemId}, {":q", qty}, {":s", shipped}});
    }
    qint64 productionLine(const QString& name, qint64 plant = 0)
    {
        // A plant of 0 is stored as NULL.
        return db().insert("INSERT INTO Lines (Name, PlantID) VALUES (:n, :p)",
                           {{":n", name}, {":p", plant ? QVariant(plant) : QVariant()}});
    }
    // A schedule with a chosen ID (the orders grid shows only those above 3340).
    qint64 schedule(qint64 id, const QDate& date)
    {
        // Uses exec, since the ID is given rather than generated, and hands that ID back
        // unchanged.
        db().exec("INSERT INTO Schedule (ID, ScheduleDate) VALUES (:id, :d)", {{":id", id}, {":d", date}});
        return id;
    }
    qint64 scheduleItem(qint64 sched, qint64 ord, int row, qint64 line, int qty, int scanned, bool pillowNoCut = false)
    {
        // LineOrder is always 1.
        return db().insert("INSERT INTO ScheduleItems (SchedID, OrderID, OrderRow, LineID, Qty, QtyScanned, PillowNoCut, LineOrder)"
                           " VALUES (:s, :o, :r, :l, :q, :x, :p, 1)",
                           {{":s", sched}, {":o", ord}, {":r", row}, {":l", line}, {":q", qty}, {":x", scanned}, {":p", pillowNoCut}});
    }
    qint64 appointment(qint64 ord, const QDate& date, const QString& time)
    {
        // The load's Status starts as an empty text, not NULL.
        return db().insert("INSERT INTO ShipLoad (OrderID, ShipDate, ShipTime, Status) VALUES (:o, :d, :t, '')",
                           {{":o", ord}, {":d", date}, {":t", time}});
    }
    // Runs the scalar query and reads its single value as a 64-bit integer.
    qint64 count(const QString& sql, const Params& p = {}) { return db().scalar(sql, p).toLongLong(); }

    qint64 sofa = 0, pillowKit = 0;
};

} // namespace oe::test
