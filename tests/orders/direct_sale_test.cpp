// The direct sale made by the order save: the shipment, its lines, the
// invoice, the payment and the stock relief, once per order.
#include "OrderSaveFixture.h"
#include "orders/DirectSale.h"

namespace oe::test {
namespace {

// Builds on the order-save fixture. SetUp gives skuA and skuB stock rows at location 10 with
// Quantity 20 and SpokenFor 1, so each sale's change shows against those starting values.
class DirectSaleTest : public OrderSaveTest {
protected:
    void SetUp() override
    {
        OrderSaveTest::SetUp();
        // Stock on hand at the ship-from location (10) for both SKUs.
        for (const stock::Sku& s : {skuA, skuB})
            db().exec("INSERT INTO ItemLocation (ItemID, Size1ID, Size2ID, ColorID, LocationID, Quantity, SpokenFor) "
                      "VALUES (:i, :a, :b, :c, 10, 20, 1)",
                      {{":i", s.ItemID}, {":a", s.Size1ID}, {":b", s.Size2ID}, {":c", s.ColorID}});
    }
    // A direct sale of three lines, dated a week back, with its amounts.
    OrderSaveInput directSale()
    {
        OrderSaveInput in = newOrder();
        in.DirectSale = true;
        // The order date is a week before the entry date of 3/10/2026 that the tests expect, which
        // separates dates taken from the order from dates taken from the clock.
        in.dates["dtOrderDate"] = QDate(2026, 3, 3);
        in.text.insert({{"txtPayment", "$1,000.00"}, {"cmbPaymentType", "Check"}, {"txtCheckNumber", "5521"},
                        {"txtFreight", "45.50"}, {"txtTax", "12.25"}, {"txtMisc", "3"}, {"lblSubTotal", "$900.00"},
                        {"lblTotal", "$960.75"}, {"txtMemo", "carried out"}, {"txtFOB", "Tupelo"},
                        {"txtShipTo", "Birch Home"}, {"cmbShipState", "MS"}, {"txtBillCity", "Oxford"},
                        {"txtTotalCost", "410"}, {"txtTotalCubes", "88"}, {"txtTotalWeight", "240"}});
        // Rows 1, 2 and 4, leaving a gap at 3; skuA appears twice (2 + 1 = 3 units) and skuB once
        // with 3.
        in.Lines = {line(1, skuA, "2", 200), line(2, skuB, "3", 100), line(4, skuA, "1", 200)};
        in.Lines[0][OrderLineCol::CostExt] = "180";
        in.Lines[2][OrderLineCol::Size1] = "Navy Twill";
        return in;
    }
    double onHand(const stock::Sku& s)
    {
        // Matches on ItemID, Size1ID and location 10 only, which is enough to tell the fixture's
        // SKUs apart.
        return db().scalar("SELECT Quantity FROM ItemLocation WHERE ItemID = :i AND Size1ID = :a AND LocationID = 10",
                           {{":i", s.ItemID}, {":a", s.Size1ID}})
            .toDouble();
    }
    qint64 adjustments(const QString& like)
    {
        return db().scalar("SELECT COUNT(*) FROM Adjustments WHERE Notes LIKE :n", {{":n", like}}).toLongLong();
    }
};

TEST_F(DirectSaleTest, ShipsInvoicesAndPaysTheWholeOrderAtOnce)
{
    OrderSaveInput in = directSale();
    const OrderSaveResult r = save(in);
    ASSERT_TRUE(r.Saved);
    ASSERT_EQ(count("Shipment"), 1);
    const Row s = *db().one("SELECT * FROM Shipment");
    const qint64 shipment = s.value("ID").toLongLong();
    EXPECT_EQ(s.value("OrderID").toLongLong(), r.OrderID);
    EXPECT_EQ(s.value("CustomerID").toLongLong(), customer);
    EXPECT_EQ(s.value("LocationID").toLongLong(), 10);
    EXPECT_EQ(toDate(s.value("ShipDate")), QDate(2026, 3, 3));
    EXPECT_EQ(toDate(s.value("InvoiceDate")), QDate(2026, 3, 3));
    EXPECT_TRUE(toFlag(s.value("Invoiced")));
    // The shipment records no freight; the 45.50 appears on the invoice only.
    EXPECT_EQ(s.value("Freight").toDouble(), 0);  // the freight goes on the invoice only
    EXPECT_EQ(s.value("Tax").toDouble(), 12.25);
    // 960.75 = subtotal 900 + freight 45.50 + tax 12.25 + misc 3, taken from lblTotal as entered.
    EXPECT_EQ(s.value("Total").toDouble(), 960.75);
    EXPECT_EQ(s.value("FOB").toString(), "Tupelo");
    EXPECT_EQ(s.value("ShipToState").toString(), "MS");
    EXPECT_EQ(s.value("BillToCity").toString(), "Oxford");
    EXPECT_EQ(s.value("Memo").toString(), "carried out");
    EXPECT_EQ(s.value("Weight").toDouble(), 240);
    EXPECT_EQ(s.value("EnteredBy").toString(), MainMod::CurrentUserName);
    EXPECT_EQ(toDateTime(s.value("EnteredDate")), QDateTime(QDate(2026, 3, 10), QTime(9, 30)));

    // One shipment line per order line, by its "#", with what shipped.
    QStringList lines;
    for (const Row& l : db().all("SELECT Row, Qty, ItemID, Size1, CostExt FROM ShipmentItems "
                                 "WHERE ShipmentID = :s ORDER BY Row",
                                 {{":s", shipment}}))
        lines << QStringLiteral("%1:%2:%3:%4:%5")
                     .arg(l.value(0).toLongLong())
                     .arg(CStr(l.value(1)))
                     .arg(l.value(2).toLongLong())
                     .arg(l.value(3).toString(), CStr(l.value(4)));
    EXPECT_EQ(lines, QStringList({"1:2:101::180", "2:3:102::0", "4:1:101:Navy Twill:0"}));

    const Row i = *db().one("SELECT * FROM Invoice");
    const qint64 invoice = i.value("ID").toLongLong();
    EXPECT_EQ(r.DirectSaleInvoiceID, invoice);
    EXPECT_EQ(i.value("ShipmentID").toLongLong(), shipment);
    EXPECT_EQ(i.value("OrderID").toLongLong(), r.OrderID);
    EXPECT_EQ(i.value("Freight").toDouble(), 45.5);
    EXPECT_EQ(i.value("Subtotal").toDouble(), 900);
    EXPECT_EQ(i.value("TermsName").toString(), "Direct Sale");
    // Zero due days make the due date equal to the invoice date.
    EXPECT_EQ(i.value("TermDueDays").toLongLong(), 0);
    EXPECT_EQ(toDate(i.value("InvoiceDate")), QDate(2026, 3, 3));
    EXPECT_EQ(toDate(i.value("DueDate")), QDate(2026, 3, 3));
    EXPECT_EQ(i.value("MemoField").toString(), "carried out");

    // The payment as entered, dated the order date, not today.
    const Row p = *db().one("SELECT * FROM Payments");
    EXPECT_EQ(p.value("InvoiceID").toLongLong(), invoice);
    EXPECT_EQ(p.value("Amount").toDouble(), 1000);
    EXPECT_EQ(p.value("Adjustment").toDouble(), 0);
    EXPECT_EQ(p.value("Method").toString(), "Check");
    EXPECT_EQ(p.value("CheckNum").toString(), "5521");
    EXPECT_EQ(toDate(p.value("EnteredDate")), QDate(2026, 3, 3));
    // The payment is recorded against the invoice, not as a down payment.
    EXPECT_EQ(count("SODownPayment"), 0);

    // Stock: the save reserved each line and the sale took it off again,
    // from on hand and from reserved alike.
    EXPECT_EQ(onHand(skuA), 17);
    EXPECT_EQ(onHand(skuB), 17);
    EXPECT_EQ(spokenFor(skuA, 10), 1);
    EXPECT_EQ(spokenFor(skuB, 10), 1);
    const QString note = QStringLiteral("Shipment %1 Entry (Direct Sale)").arg(shipment);
    // Two log rows for each of the three lines, all under one note naming the shipment.
    EXPECT_EQ(adjustments(note), 6);
    // The quantities total -6, the six units shipped, on both the on-hand and the reserved
    // columns.
    EXPECT_EQ(db().scalar("SELECT SUM(AdjQty) FROM Adjustments WHERE Notes = :n", {{":n", note}}).toDouble(), -6);
    EXPECT_EQ(db().scalar("SELECT SUM(AdjAcFor) FROM Adjustments WHERE Notes = :n", {{":n", note}}).toDouble(), -6);
    // Log rows are dated by the clock, unlike the shipment and payment, which use the order date.
    EXPECT_EQ(toDate(db().scalar("SELECT MIN(EnteredDate) FROM Adjustments WHERE Notes = :n", {{":n", note}})),
              QDate(2026, 3, 10));

    // Every line shipped, the payment short of the total.
    EXPECT_EQ(r.Status, "Partially Paid");
}

TEST_F(DirectSaleTest, ALaterSaveOfTheOrderShipsNothingAgain)
{
    OrderSaveInput in = directSale();
    const OrderSaveResult first = save(in);
    ASSERT_TRUE(first.Saved);
    // The window keeps the box ticked (and disabled); the user saves again.
    ASSERT_TRUE(in.DirectSale);
    in.text["txtMemo"] = "second save";
    const OrderSaveResult second = save(in);
    ASSERT_TRUE(second.Saved);
    // An invoice id of 0 signals that this save made no sale.
    EXPECT_EQ(second.DirectSaleInvoiceID, 0);
    // All counts match the first save, so nothing was shipped, invoiced, paid or moved twice.
    EXPECT_EQ(count("Shipment"), 1);
    EXPECT_EQ(count("ShipmentItems"), 3);
    EXPECT_EQ(count("Invoice"), 1);
    EXPECT_EQ(count("Payments"), 1);
    EXPECT_EQ(onHand(skuA), 17);
    EXPECT_EQ(spokenFor(skuA, 10), 1);
    EXPECT_EQ(adjustments("%Direct Sale%"), 6);
    EXPECT_EQ(second.Status, "Partially Paid");
}

TEST_F(DirectSaleTest, AnOrderThatHasAShipmentIsRefusedAndNothingIsWritten)
{
    OrderSaveInput in = newOrder();
    in.Lines = {line(1, skuA, "2")};
    const OrderSaveResult r = save(in);
    // A held shipment inserted directly is enough to make the order count as already shipped.
    db().insert("INSERT INTO Shipment (OrderID, Held) VALUES (:o, 1)", {{":o", r.OrderID}});
    in.DirectSale = true;
    in.text["txtPayment"] = "50";
    in.text["cmbPaymentType"] = "Cash";
    in.text["txtMemo"] = "changed";
    const OrderSaveResult refused = save(in);
    // The refusal comes before any write: the flag, the memo and the stock all keep their values
    // from the first save.
    EXPECT_FALSE(refused.Saved);
    ASSERT_TRUE(refused.Refusal);
    EXPECT_EQ(refused.Refusal->text, "You cannot select Direct Sale if this Order already has a shipment.");
    EXPECT_EQ(refused.Refusal->title, "Invalid Selection");
    EXPECT_EQ(count("Invoice") + count("Payments") + count("ShipmentItems"), 0);
    EXPECT_FALSE(toFlag(db().scalar("SELECT DirectSale FROM Orders")));
    EXPECT_EQ(db().scalar("SELECT Memo FROM Orders").toString(), "");
    // The first save never reserved or moved stock for a non-direct order, so on hand is still 20.
    EXPECT_EQ(onHand(skuA), 20);
}

TEST_F(DirectSaleTest, ALineOfNothingAndASkuWithoutAStockRowAreLoggedAllTheSame)
{
    const stock::Sku unstocked{103, 13, 23, 33};
    OrderSaveInput in = newOrder();
    in.DirectSale = true;
    in.text.insert({{"txtPayment", "50"}, {"cmbPaymentType", "Cash"}});
    in.Lines = {line(1, skuA, "0"), line(2, unstocked, "1")};
    const OrderSaveResult r = save(in);
    ASSERT_TRUE(r.Saved);
    // A zero-quantity line still gets its shipment line.
    EXPECT_EQ(db().scalar("SELECT Qty FROM ShipmentItems WHERE Row = 1").toDouble(), 0);
    // Two log rows per line, the line of nothing included.
    EXPECT_EQ(adjustments("%Direct Sale%"), 4);
    EXPECT_EQ(onHand(skuA), 20);
    EXPECT_EQ(spokenFor(skuA, 10), 1);
    // The SKU had no stock row at the location: the movement makes one, so
    // the log stands for what the counters show.
    EXPECT_EQ(onHand(unstocked), -1);
    // Unstocked on hand: 0 - 1 = -1. SpokenFor ends at 0 because the save's reserve of +1 and the
    // sale's release of -1 cancel out.
    EXPECT_EQ(spokenFor(unstocked, 10), 0);
}

TEST(DirectSaleBox, OnlyANewOrOpenOrder)
{
    // An empty status stands for a new order; only it and Open allow the box.
    for (const char* status : {"", "Open"})
        EXPECT_TRUE(orders::DirectSaleAllowed(QString::fromLatin1(status))) << status;
    for (const char* status : {"Partially Shipped", "Fully Shipped", "Paid", "Void", "Closed"})
        EXPECT_FALSE(orders::DirectSaleAllowed(QString::fromLatin1(status))) << status;
}

} // namespace
} // namespace oe::test
