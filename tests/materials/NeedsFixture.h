#pragma once
// A small world of requirements: one raw material on the bill of one SKU,
// sales orders of that SKU on the production schedule, purchase orders and
// cut entries, written row by row so each case states only what it needs.
#include "MaterialsFixture.h"
#include "runtime/Clock.h"
#include "support/TestDb.h"

#include <QDate>
#include <QStringList>

#include <ostream>

// Texts show as text when a comparison fails.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << "{\"" << l.join("\", \"").toStdString() << "\"}"; }

namespace oe::test {

// On a plain database test or on a screen test.
template <class Base> class NeedsWorld : public Base {
public:
    // Public, so the cases of a table can write their rows.
    using Base::db;
    qint64 cat = 0, foam = 0, sku = 0, style = 0, sewing = 0, stock = 0;
    void SetUp() override
    {
        Base::SetUp();
        Clock::set(QDateTime(QDate(2026, 12, 16), QTime(10, 30)));
        cat = addCategory(db(), "Fabric");
        foam = material("Foam", 100);
        sku = addSku(db(), "Sofa", "B1");
        style = db().scalar("SELECT ItemID FROM ItemDetail WHERE AutoID = :a", {{":a", sku}}).toLongLong();
        sewing = db().insert("INSERT INTO Lines (Name, InActive) VALUES ('Sewing 1', 0)");
        stock = db().insert("INSERT INTO Lines (Name, InActive) VALUES ('STOCK 2', 0)");
    }
    void TearDown() override
    {
        Clock::reset();
        Base::TearDown();
    }
    qint64 material(const QString& name, double onHand, double spokenFor = 0, const QVariant& inactive = 0)
    {
        return db().insert("INSERT INTO BOMItem (Name, CategoryID, Quantity, SpokenFor, OnOrder, InActive) "
                           "VALUES (:n, :c, :q, :s, 0, :i)",
                           {{":n", name}, {":c", cat}, {":q", onHand}, {":s", spokenFor}, {":i", inactive}});
    }
    void detail(qint64 item, double qty, qint64 onSku = 0)
    {
        db().exec("INSERT INTO BOMItemLink (ItemDetailAutoID, BOMItemID, Qty) VALUES (:s, :b, :q)",
                  {{":s", onSku ? onSku : sku}, {":b", item}, {":q", qty}});
    }
    void engineering(qint64 item, double qty, qint64 onStyle = 0)
    {
        db().exec("INSERT INTO BOMItemLinkEng (ItemID, BOMItemID, Qty) VALUES (:s, :b, :q)",
                  {{":s", onStyle ? onStyle : style}, {":b", item}, {":q", qty}});
    }
    qint64 order(const QVariant& status = "Open", const QDate& date = {2026, 11, 2})
    {
        return db().insert("INSERT INTO Orders (Status, OrderDate) VALUES (:s, :d)", {{":s", status}, {":d", date}});
    }
    // A line of the order for the SKU (or another); answers its row.
    int line(qint64 orderId, double qty, double shipped = 0, qint64 onSku = 0)
    {
        const int row = db().scalar("SELECT COUNT(*) FROM OrderItems WHERE OrderID = :o", {{":o", orderId}}).toInt() + 1;
        db().exec("INSERT INTO OrderItems (OrderID, Row, ItemID, Size1ID, Size2ID, ColorID, Quantity, Shipped) "
                  "SELECT :o, :r, ItemID, Size1ID, Size2ID, ColorID, :q, :sh FROM ItemDetail WHERE AutoID = :a",
                  {{":o", orderId}, {":r", row}, {":q", qty}, {":sh", shipped}, {":a", onSku ? onSku : sku}});
        return row;
    }
    qint64 scheduleOn(const QDate& d)
    {
        const QVariant id = db().scalar("SELECT ID FROM Schedule WHERE ScheduleDate = :d", {{":d", d}});
        return id.isNull() ? db().insert("INSERT INTO Schedule (ScheduleDate) VALUES (:d)", {{":d", d}}) : id.toLongLong();
    }
    // A schedule row of an order line on a day (no day: a schedule that
    // does not exist).
    qint64 scheduled(qint64 orderId, int row, const QDate& d, const QVariant& qty, double cut = 0, qint64 lineId = 0)
    {
        return db().insert("INSERT INTO ScheduleItems (SchedID, OrderID, OrderRow, LineID, Qty, QtyCut) "
                           "VALUES (:s, :o, :r, :l, :q, :c)",
                           {{":s", d.isValid() ? scheduleOn(d) : 999999},
                            {":o", orderId},
                            {":r", row},
                            {":l", lineId ? lineId : sewing},
                            {":q", qty},
                            {":c", cut}});
    }
    // A sales order of one line scheduled in one row.
    void need(double qty, const QDate& d, double cut = 0, const QVariant& status = "Open", qint64 lineId = 0)
    {
        const qint64 o = order(status);
        scheduled(o, line(o, qty), d, qty, cut, lineId);
    }
    qint64 purchaseOrder(const QString& status, const QDate& shipDate)
    {
        return db().insert("INSERT INTO PurchaseOrder (Status, ShipDate) VALUES (:s, :d)",
                           {{":s", status}, {":d", shipDate.isValid() ? QVariant(shipDate) : QVariant()}});
    }
    int purchaseLine(qint64 po, qint64 item, double qty, double received = 0)
    {
        const int row = db().scalar("SELECT COUNT(*) FROM PurchaseOrderItems WHERE POID = :p", {{":p", po}}).toInt() + 1;
        db().exec("INSERT INTO PurchaseOrderItems (POID, Row, ItemID, Quantity, Received) VALUES (:p, :r, :i, :q, :rc)",
                  {{":p", po}, {":r", row}, {":i", item}, {":q", qty}, {":rc", received}});
        return row;
    }
    void delivery(qint64 po, int row, const QDate& d, double qty)
    {
        db().exec("INSERT INTO PurchaseOrderDelivery (POID, Row, DeliveryDate, Qty) VALUES (:p, :r, :d, :q)",
                  {{":p", po}, {":r", row}, {":d", d}, {":q", qty}});
    }
    void cut(const QDate& d, double qty, qint64 onSku = 0)
    {
        db().exec("INSERT INTO ScheduleCutDetail (SIID, Qty, CutDate, ItemID, Size1ID, Size2ID, ColorID) "
                  "SELECT 1, :q, :d, ItemID, Size1ID, Size2ID, ColorID FROM ItemDetail WHERE AutoID = :a",
                  {{":q", qty}, {":d", d}, {":a", onSku ? onSku : sku}});
    }
};

using NeedsTest = NeedsWorld<DbTest>;

} // namespace oe::test
