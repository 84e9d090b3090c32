#pragma once
// An order window's state as the save reads it, with a customer, two stock
// locations and two SKUs, and a signed-in user who may enter orders.
#include "app/MainMod.h"
#include "orders/OrderSave.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "stock/Stock.h"
#include "support/TestDb.h"

namespace oe::test {

class OrderSaveTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        Clock::set(QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
        signInAs(QStringLiteral("User"), {QStringLiteral("Order Entry")});
        customer = db().insert("INSERT INTO Customer (Name) VALUES ('Birch Home')");
        skuA = {101, 11, 21, 31};
        skuB = {102, 12, 22, 32};
    }

    // A new order for the customer, shipped from location 10.
    OrderSaveInput newOrder() const
    {
        OrderSaveInput in;
        in.text = {{"cmbCustomer", "Birch Home"}, {"cmbLocationOE", "Main"}, {"cmbAppStatus", "Pending"},
                   {"cmbFreightBilling", "Collect"}, {"txtOrderNumber", "PO-77"}, {"txtMemo", ""}};
        in.ids = {{"cmbCustomer", customer}, {"cmbLocationOE", 10}};
        const QDate today = Clock::today();
        in.dates = {{"dtOrderDate", today}, {"dtReqShipDate", today.addDays(14)}, {"dtReqDeliveryDate", today.addDays(21)}};
        return in;
    }
    static QStringList line(int row, const stock::Sku& sku, const QString& qty, double price = 100)
    {
        QStringList c;
        for (int i = 0; i < OrderLineCol::Count; ++i)
            c << QString();
        c[OrderLineCol::Row] = QString::number(row);
        c[OrderLineCol::Item] = QStringLiteral("Aspen Sofa");
        c[OrderLineCol::Qty] = qty;
        c[OrderLineCol::Shipped] = QStringLiteral("0");
        c[OrderLineCol::PriceEach] = QString::number(price);
        c[OrderLineCol::PriceExt] = QString::number(price * Val(qty));
        c[OrderLineCol::ItemID] = QString::number(sku.ItemID);
        c[OrderLineCol::Size1ID] = QString::number(sku.Size1ID);
        c[OrderLineCol::Size2ID] = QString::number(sku.Size2ID);
        c[OrderLineCol::ColorID] = QString::number(sku.ColorID);
        return c;
    }
    // Saves as the window does and keeps the renewed state.
    OrderSaveResult save(OrderSaveInput& in)
    {
        OrderSaveResult r = SaveOrder(db(), in);
        ApplySaved(in, r);
        return r;
    }
    // Saves from a station of its own: a save the busy database turned away
    // wrote nothing, and the station tries it again, as its user would, on
    // a machine too loaded to wait it out.
    static OrderSaveResult saveRetrying(Db& conn, const OrderSaveInput& in)
    {
        for (int attempt = 1;; ++attempt) {
            try {
                return SaveOrder(conn, in);
            } catch (const DbError& e) {
                if (!e.retryable() || attempt == 5)
                    throw;
            }
        }
    }
    // The window's removal of line i (0 from the first line).
    static void removeLine(OrderSaveInput& in, size_t i) { in.Lines.erase(in.Lines.begin() + qsizetype(i)); }
    double spokenFor(const stock::Sku& s, qint64 location)
    {
        return db().scalar("SELECT SpokenFor FROM ItemLocation WHERE ItemID = :i AND Size1ID = :a AND Size2ID = :b "
                           "AND ColorID = :c AND LocationID = :l",
                           {{":i", s.ItemID}, {":a", s.Size1ID}, {":b", s.Size2ID}, {":c", s.ColorID}, {":l", location}})
            .toDouble();
    }
    // The Adjustments rows of an order's reservations: "SKU@location amount note".
    QStringList log()
    {
        QStringList out;
        for (const Row& r : db().all("SELECT ItemID, LocationID, AdjAcFor, Notes FROM Adjustments ORDER BY ID"))
            out << QStringLiteral("%1@%2 %3 %4")
                       .arg(r.value(0).toLongLong())
                       .arg(r.value(1).toLongLong())
                       .arg(CStr(r.value(2)), r.value(3).toString());
        return out;
    }
    qint64 count(const char* table) { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong(); }

    qint64 customer = 0;
    stock::Sku skuA, skuB;
};

} // namespace oe::test
