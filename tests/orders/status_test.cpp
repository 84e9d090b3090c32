// Order status recomputation and the order and shipment queries.
#include "orders/OrderStatus.h"
#include "support/TestDb.h"

namespace oe::test {
namespace {

class OrderStatusTest : public DbTest {
protected:
    qint64 order(double total, const QString& status = QStringLiteral("Open"))
    {
        return db().insert("INSERT INTO Orders (CustomerID, Total, Status) VALUES (7, :t, :s)",
                           {{":t", total}, {":s", status}});
    }
    void line(qint64 o, int row, double qty, QVariant storedShipped = 0.0)
    {
        db().exec("INSERT INTO OrderItems (OrderID, Row, Quantity, Shipped) VALUES (:o, :r, :q, :s)",
                  {{":o", o}, {":r", row}, {":q", qty}, {":s", storedShipped}});
    }
    qint64 shipment(qint64 o, bool held = false, QVariant loadId = {})
    {
        return db().insert("INSERT INTO Shipment (OrderID, Held, LoadID) VALUES (:o, :h, :l)",
                           {{":o", o}, {":h", held ? 1 : 0}, {":l", loadId}});
    }
    void shipped(qint64 o, int row, double qty)
    {
        const qint64 s = shipment(o);
        db().exec("INSERT INTO ShipmentItems (ShipmentID, OrderID, Row, Qty) VALUES (:s, :o, :r, :q)",
                  {{":s", s}, {":o", o}, {":r", row}, {":q", qty}});
    }
    qint64 invoice(qint64 o) { return db().insert("INSERT INTO Invoice (OrderID) VALUES (:o)", {{":o", o}}); }
    void pay(qint64 inv, double amount, QVariant adjustment = 0.0)
    {
        db().exec("INSERT INTO Payments (InvoiceID, Amount, Adjustment) VALUES (:i, :a, :d)",
                  {{":i", inv}, {":a", amount}, {":d", adjustment}});
    }
    QString status(qint64 o) { return db().scalar("SELECT Status FROM Orders WHERE ID = :o", {{":o", o}}).toString(); }
};

struct StatusCase {
    const char* name;
    std::vector<std::pair<double, double>> lines;  // ordered, shipped
    double total;
    std::vector<double> payments;
    const char* expected;
};

TEST_F(OrderStatusTest, StatusFollowsShipmentsAndPaymentsInCents)
{
    const std::vector<StatusCase> cases{
        {"no lines, no payments", {}, 100, {}, "Fully Shipped"},
        {"no lines, paid in full", {}, 100, {100}, "Paid"},
        {"no lines, paid in part", {}, 100, {40}, "Partially Paid"},
        {"nothing shipped", {{5, 0}, {3, 0}}, 80, {}, "Open"},
        {"a zero line counts as shipped", {{0, 0}}, 0, {}, "Fully Shipped"},
        {"one line of two shipped", {{5, 5}, {3, 0}}, 80, {}, "Partially Shipped"},
        {"shipped beyond the quantity", {{5, 6}}, 80, {}, "Partially Shipped"},
        {"total 0 and no payment", {{2, 2}}, 0, {}, "Fully Shipped"},
        {"paid exactly", {{2, 2}}, 100, {100.00}, "Paid"},
        {"a cent more", {{2, 2}}, 100, {100.01}, "Partially Paid"},
        {"a cent less", {{2, 2}}, 100, {99.99}, "Partially Paid"},
        {"sums that floating point misses", {{1, 1}}, 60.60, {10.10, 20.20, 30.30}, "Paid"},
        {"payments on several invoices", {{1, 1}}, 50, {20, 30}, "Paid"},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order(c.total, "Paid");  // the stored status plays no part
        int row = 1;
        for (const auto& [qty, ship] : c.lines) {
            line(o, row, qty);
            if (ship != 0)
                shipped(o, row, ship);
            ++row;
        }
        for (double p : c.payments)
            pay(invoice(o), p);
        EXPECT_EQ(UpdateOrderStatus(db(), o), o);
        EXPECT_EQ(status(o), QString::fromLatin1(c.expected));
    }
}

TEST_F(OrderStatusTest, AnEndedOrderKeepsItsStatusWhenAShipmentOrPaymentRecomputesIt)
{
    for (const char* ended : {"Void", "Closed", "closed"}) {
        SCOPED_TRACE(ended);
        const qint64 o = order(50, QString::fromLatin1(ended));
        line(o, 1, 5, 0.0);
        shipped(o, 1, 2);
        const qint64 inv = invoice(o);
        pay(inv, 20);
        EXPECT_EQ(UpdateOrderStatus(db(), o), o);       // a shipment's save
        EXPECT_EQ(UpdateOrderStatus(db(), 0, inv), o);  // a payment's save
        EXPECT_EQ(status(o), QString::fromLatin1(ended));
        // The lines still follow the shipments.
        EXPECT_EQ(db().scalar("SELECT Shipped FROM OrderItems WHERE OrderID = :o", {{":o", o}}).toDouble(), 2);
    }
}

TEST_F(OrderStatusTest, ShippedIsRewrittenOnlyWhereItDiffers)
{
    const qint64 o = order(10);
    line(o, 1, 4, 9.0);    // stored wrong
    line(o, 3, 4, 0.0);    // right already (gaps in Row are kept)
    line(o, 4, 4, QVariant());  // NULL
    shipped(o, 1, 2);
    shipped(o, 1, 1);  // two shipments of one line add up
    const qint64 other = order(10);
    line(other, 1, 4, 0.0);
    shipped(other, 1, 4);  // another order's shipment
    UpdateOrderStatus(db(), o);
    EXPECT_EQ(db().scalar("SELECT Shipped FROM OrderItems WHERE OrderID = :o AND Row = 1", {{":o", o}}).toDouble(), 3);
    EXPECT_EQ(db().scalar("SELECT Shipped FROM OrderItems WHERE OrderID = :o AND Row = 4", {{":o", o}}).toDouble(), 0);
    EXPECT_EQ(db().scalar("SELECT Shipped FROM OrderItems WHERE OrderID = :o", {{":o", other}}).toDouble(), 0);
    EXPECT_EQ(status(o), "Partially Shipped");
    // Nothing changed: only the reads and the status are sent again.
    const qint64 before = db().statementCount();
    UpdateOrderStatus(db(), o);
    const qint64 again = db().statementCount() - before;
    line(o, 5, 1, 7.0);
    const qint64 before2 = db().statementCount();
    UpdateOrderStatus(db(), o);
    EXPECT_EQ(db().statementCount() - before2, again + (Db::failFirstCommit() ? 2 : 1));
}

TEST_F(OrderStatusTest, PaymentWithoutAdjustmentCountsAndInvoiceNamesTheOrder)
{
    const qint64 o = order(25);
    line(o, 1, 1);
    shipped(o, 1, 1);
    const qint64 inv = invoice(o);
    pay(inv, 20, QVariant());
    pay(inv, 4, 1.0);
    EXPECT_EQ(UpdateOrderStatus(db(), 0, inv), o);
    EXPECT_EQ(status(o), "Paid");
    EXPECT_EQ(UpdateOrderStatus(db(), 0, 999999), 0);
}

TEST_F(OrderStatusTest, OrderAndShipmentQueries)
{
    const qint64 o = order(1);
    EXPECT_EQ(GetOrderCustomerID(db(), o), 7);
    EXPECT_EQ(GetOrderCustomerID(db(), 999999), 0);
    EXPECT_EQ(GetHeldShipmentID(db(), o), 0);
    shipment(o, false);
    const qint64 held = shipment(o, true);
    EXPECT_EQ(GetHeldShipmentID(db(), o), held);

    const qint64 open = db().insert("INSERT INTO Loads (Complete) VALUES (0)");
    const qint64 done = db().insert("INSERT INTO Loads (Complete) VALUES (1)");
    const qint64 none = shipment(o);
    const qint64 ghost = shipment(o, false, 987654);  // names no load
    const qint64 onOpen = shipment(o, false, open);
    const qint64 onDone = shipment(o, false, done);
    EXPECT_TRUE(AllShipmentLoadsComplete(db(), {}));
    EXPECT_TRUE(AllShipmentLoadsComplete(db(), {123456}));
    EXPECT_TRUE(ShipmentsHaveNoLoad(db(), {123456}));
    EXPECT_TRUE(ShipmentsHaveNoLoad(db(), {none, ghost}));
    EXPECT_TRUE(AllShipmentLoadsComplete(db(), {none, ghost, onDone}));
    EXPECT_FALSE(ShipmentsHaveNoLoad(db(), {none, onDone}));
    EXPECT_FALSE(AllShipmentLoadsComplete(db(), {onDone, onOpen}));
}

} // namespace
} // namespace oe::test
