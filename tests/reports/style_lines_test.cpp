// Order lines by style: which lines each of the three reports takes, the
// sentinel filters and captions, the collection, the customer-details
// switch; and the shipped lines by style, fabric and customer with what was
// paid in the range.
#include "app/MainMod.h"
#include "report/ReportSupport.h"
#include "reports/OrderReports.h"

#include <functional>

using namespace oe;
using namespace oe::report;
using namespace oe::reports;
using namespace oe::test;

namespace {

// Fixture with four orders, each at a different status and date, for two customers; only the open
// order has the sales rep, so the rep filter isolates it.
class StyleLines_ : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        SetSampleCompany();
        // SalesRep 1 makes this user the rep that order() can write for the open order.
        rep = db().insert("INSERT INTO \"User\" (Name, Username, Password, Type, SalesRep) VALUES ('Rita Repp', 'rr', 'x', 'User', 1)");
        acme = db().insert("INSERT INTO Customer (Name) VALUES ('Acme Home')");
        beta = db().insert("INSERT INTO Customer (Name) VALUES ('Beta Living')");
        sofa = db().insert("INSERT INTO Item (Name) VALUES ('Harbor Sofa')");
        chair = db().insert("INSERT INTO Item (Name) VALUES ('Alder Chair')");
        // The ItemDetail row uses sizes and color 1, 1, 1, the same IDs that every line() writes;
        // it is the only entry mapped to the Coastal group.
        skuSofa = db().insert("INSERT INTO ItemDetail (ItemID, Size1ID, Size2ID, ColorID) VALUES (:i, 1, 1, 1)", {{":i", sofa}}, "AutoID");
        const qint64 group = db().insert("INSERT INTO StyleGroup (Name) VALUES ('Coastal')");
        db().exec("INSERT INTO StyleGroupMap (ItemID, GroupID) VALUES (:s, :g)", {{":s", skuSofa}, {":g", group}});

        open = order(acme, "Open", QDate(2024, 3, 1), rep);
        line(open, 1, sofa, 4, 1);
        line(open, 2, chair, 1, 1);       // shipped in full
        line(open, 3, chair, 1, 3);       // over-shipped: open -2
        // Shipped stays NULL here, and the tests expect an open quantity of 2 for this line, so a
        // missing shipped count is read as zero.
        line(open, 4, sofa, 2, QVariant());  // shipped never written
        closed = order(beta, "Closed", QDate(2024, 3, 2));
        line(closed, 1, sofa, 2, 0);
        voided = order(beta, "Void", QDate(2024, 3, 2));
        line(voided, 1, sofa, 2, 0);
        later = order(beta, "Partially Shipped", QDate(2024, 4, 10));
        line(later, 1, chair, 5, 2);
    }
    // A salesRep of 0 writes NULL. The order's ShipDate is 30 days after the order date, and
    // RequestedShipDate is 20 days after it, so the two can be told apart in the report's output.
    qint64 order(qint64 customer, const QString& status, QDate date, qint64 salesRep = 0)
    {
        return db().insert("INSERT INTO Orders (CustomerID, Status, OrderDate, RequestedShipDate, ShipDate, SalesRepID) VALUES (:c, :s, :d, :r, :sh, :rep)",
                           {{":c", customer}, {":s", status}, {":d", date}, {":r", date.addDays(20)}, {":sh", date.addDays(30)},
                            {":rep", salesRep ? QVariant(salesRep) : QVariant()}});
    }
    // Every line prices at 10 each and costs 4 each, with PriceExt = qty × 10. The fabric texts
    // Navy, Knife and Trim are fixed, and ItemName follows the item.
    void line(qint64 o, int row, qint64 item, double qty, const QVariant& shipped)
    {
        db().exec("INSERT INTO OrderItems (OrderID, Row, ItemID, Size1ID, Size2ID, ColorID, ItemName, Size1, Size2, Color, Quantity,"
                  " Shipped, PriceEach, PriceExt, CostEach) VALUES (:o, :r, :i, 1, 1, 1, :n, 'Navy', 'Knife', 'Trim', :q, :sh, 10, :e, 4)",
                  {{":o", o}, {":r", row}, {":i", item}, {":n", item == sofa ? QString("Harbor Sofa") : QString("Alder Chair")},
                   {":q", qty}, {":sh", shipped}, {":e", qty * 10}});
    }
    // Renders each result row as "orderID/row" in table order, so comparing these lists also
    // checks the sort order.
    static QStringList lines(const Table& t)
    {
        QStringList out;
        for (int r = 0; r < t.rowCount(); ++r)
            out << t.value(r, "ID").toString() + "/" + t.value(r, "Row").toString();
        return out;
    }
    // Uses the same "orderID/row" format as lines(), so expected rows can be written from the
    // fixture IDs.
    QString l(qint64 o, int row) const { return QString::number(o) + "/" + QString::number(row); }
    // Every filter starts at its "**All …**" sentinel; a test narrows one filter by replacing it
    // with a numeric ID string.
    static StyleReportArgs all()
    {
        return {"**All Items**", "**All Items**", "**All Customers**", "**All Customers**", "**All Sales Reps**",
                "**All Sales Reps**", "**All Locations**", true};
    }

    qint64 rep = 0, acme = 0, beta = 0, sofa = 0, chair = 0, skuSofa = 0, open = 0, closed = 0, voided = 0, later = 0;
};

TEST_F(StyleLines_, EachReportTakesItsLines)
{
    StyleReportArgs bySofa = all();
    bySofa.ItemID = QString::number(sofa);
    StyleReportArgs byBeta = all();
    byBeta.CustomerID = QString::number(beta);
    StyleReportArgs byRep = all();
    byRep.SalesRepID = QString::number(rep);
    // The closed and void orders never appear in the open lists. Only the by-order-date run picks
    // up the fully shipped row 2 and the closed order.
    const struct {
        const char* name;
        std::function<Table()> rows;
        QStringList lines;
    } cases[] = {
        // SKU groups in name order: the chair's, then the sofa's.
        {"open items", [&] { return OrderLinesByStyleRows(db(), all(), StyleLines::Open); },
         {l(open, 3), l(later, 1), l(open, 1), l(open, 4)}},
        {"open items of a style", [&] { return OrderLinesByStyleRows(db(), bySofa, StyleLines::Open); }, {l(open, 1), l(open, 4)}},
        {"open items of a customer", [&] { return OrderLinesByStyleRows(db(), byBeta, StyleLines::Open); }, {l(later, 1)}},
        {"open items of a rep", [&] { return OrderLinesByStyleRows(db(), byRep, StyleLines::Open); },
         {l(open, 3), l(open, 1), l(open, 4)}},
        {"open orders of a range", [&] { return OrderLinesByStyleRows(db(), all(), StyleLines::OpenInRange, "3/1/2024", "3/31/2024"); },
         {l(open, 3), l(open, 1), l(open, 4)}},
        {"all items by order date",
         [&] { return OrderLinesByStyleRows(db(), all(), StyleLines::ByOrderDate, "3/1/2024", "3/2/2024"); },
         {l(open, 2), l(open, 3), l(open, 1), l(open, 4), l(closed, 1)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lines(c.rows()), c.lines);
    }
    // Row 0 is the over-shipped chair line (1 ordered, 3 shipped → −2). Row 3 is sofa row 4 (2
    // ordered, NULL shipped → 2).
    const Table t = OrderLinesByStyleRows(db(), all(), StyleLines::Open);
    // The group caption is ItemName, then " - ", then Size1, Size2 and Color joined by " | ".
    EXPECT_EQ(t.value(0, "GroupField").toString(), "Alder Chair - Navy | Knife | Trim");
    EXPECT_DOUBLE_EQ(t.value(0, "QuantityOpen").toDouble(), -2);
    EXPECT_DOUBLE_EQ(t.value(3, "QuantityOpen").toDouble(), 2);
    // A location filter that is neither the sentinel nor a number is expected to throw Failure.
    StyleReportArgs bad = all();
    bad.LocationID = "Main";
    EXPECT_THROW(OrderLinesByStyleRows(db(), bad, StyleLines::Open), Failure);
}

TEST_F(StyleLines_, ByShipDateTakesWholeOrdersWithAShipmentInTheRange)
{
    // Both orders get a shipment inside the range, but only the closed one is expected back, so
    // void orders stay out of the ship-date report too.
    db().exec("INSERT INTO Shipment (OrderID, ShipDate) VALUES (:o, :d)", {{":o", closed}, {":d", QDate(2024, 5, 1)}});
    db().exec("INSERT INTO Shipment (OrderID, ShipDate) VALUES (:o, :d)", {{":o", voided}, {":d", QDate(2024, 5, 1)}});
    const Table t = OrderLinesByStyleRows(db(), all(), StyleLines::ByShipDate, "5/1/2024", "5/1/2024");
    EXPECT_EQ(lines(t), QStringList({l(closed, 1)}));
    // The closed order is dated 2 March 2024, and its ShipDate is 30 days later, 1 April 2024. The
    // report shows that date, not the fixture's RequestedShipDate of 22 March, under this column.
    EXPECT_EQ(t.value(0, "RequestedShipDate").toDate(), QDate(2024, 4, 1));  // the order's ship date
    // On 1 March only the open order is in range. Row 0 is its chair line and row 1 its first sofa
    // line, which finds Coastal through skuSofa.
    const Table c = OrderLinesByStyleRows(db(), all(), StyleLines::OpenInRange, "3/1/2024", "3/1/2024");
    EXPECT_EQ(c.value(1, "CollectionName").toString(), "Coastal");
    EXPECT_EQ(c.value(0, "CollectionName").toString(), "");  // the chair is in no group
}

TEST_F(StyleLines_, CaptionsAndTheCustomerDetailsSwitch)
{
    // Gives the closed order of Beta Living a shipment inside the printed range.
    db().exec("INSERT INTO Shipment (OrderID, ShipDate) VALUES (:o, :d)", {{":o", closed}, {":d", QDate(2024, 3, 2)}});
    RecordingHost host;
    QTemporaryDir dir;
    // The same report runs with customer details on and then off. The viewed list is cleared each
    // round, so each pass sees exactly one report.
    for (bool details : {true, false}) {
        SCOPED_TRACE(details);
        StyleReportArgs f = all();
        f.ShowCustomerDetails = details;
        ShowAllItemByStyleReport(db(), f, "3/1/2024", "3/2/2024", true);
        ASSERT_EQ(host.viewed.size(), 1u);
        EXPECT_EQ(host.viewed.front()->name(), "crptAllItemByStyleReport");
        const QString pdf = dir.filePath("style.pdf");
        host.viewed.front()->exportPdf(pdf);
        host.viewed.clear();
        const QString text = PdfText(pdf);
        for (const char* s : {"**All Items**", "**All Customers**", "**All Sales Reps**", "3/1/2024 - 3/2/2024", "Ship Date"})
            EXPECT_TRUE(text.contains(s)) << s;
        // Beta Living's line is in the range either way; its name is printed only when details are
        // on.
        EXPECT_EQ(text.contains("Beta Living"), details);
    }
    // Both reports append to host.viewed, so back() is the collection report.
    ShowOpenItemByStyleReport(db(), all());
    ShowOpenOrdersByCollectionReport(db(), all(), "3/1/2024", "3/31/2024");
    ASSERT_EQ(host.viewed.size(), 2u);
    const QString pdf = dir.filePath("collection.pdf");
    host.viewed.back()->exportPdf(pdf);
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains("Coastal"));
    EXPECT_TRUE(text.contains(MainMod::CompanyName));
}

TEST_F(StyleLines_, SalesByStyleFabricCustomerCountsPaymentsOfTheRange)
{
    // Row 1 of the open order went out on two shipments, each invoiced.
    QList<qint64> invoices;
    // Shipment i carries quantity i + 1 of row 1 and gets its own invoice for 100 on the shipment
    // date.
    for (int i = 0; i < 2; ++i) {
        const qint64 s = db().insert("INSERT INTO Shipment (OrderID, ShipDate) VALUES (:o, :d)", {{":o", open}, {":d", QDate(2024, 3, 5 + i)}});
        db().exec("INSERT INTO ShipmentItems (ShipmentID, OrderID, Row, Qty) VALUES (:s, :o, 1, :q)", {{":s", s}, {":o", open}, {":q", i + 1}});
        invoices << db().insert("INSERT INTO Invoice (OrderID, ShipmentID, CustomerID, InvoiceDate, Total) VALUES (:o, :s, :c, :d, 100)",
                                {{":o", open}, {":s", s}, {":c", acme}, {":d", QDate(2024, 3, 5 + i)}});
    }
    auto pay = [&](qint64 invoice, QDateTime at, const QVariant& amount, const QVariant& adjustment) {
        db().exec("INSERT INTO Payments (InvoiceID, Amount, Adjustment, EnteredDate) VALUES (:i, :a, :j, :d)",
                  {{":i", invoice}, {":a", amount}, {":j", adjustment}, {":d", at}});
    };
    // Payments are stamped with a time. A payment late on the range's last day still counts, while
    // one at midnight after the range does not.
    pay(invoices[0], QDateTime(QDate(2024, 3, 31), QTime(16, 0)), 30, QVariant());  // the last day, late
    pay(invoices[0], QDateTime(QDate(2024, 3, 10), QTime(9, 0)), QVariant(), 5);
    pay(invoices[0], QDateTime(QDate(2024, 4, 1), QTime(0, 0)), 1000, 0);          // after the range
    // Returns one row per shipment line; invoice 0's row comes first.
    const Table t = SalesByStyleFabricCustomerRows(db(), {}, {}, "3/1/2024", "3/31/2024");
    ASSERT_EQ(t.rowCount(), 2);
    EXPECT_EQ(t.value(0, "ID").toLongLong(), invoices[0]);
    EXPECT_DOUBLE_EQ(t.value(0, "Qty").toDouble(), 1);
    EXPECT_DOUBLE_EQ(t.value(1, "Qty").toDouble(), 2);
    // Extensions come from the shipped quantity: 2 × 10 = 20 and 2 × 4 = 8, not the order line's
    // own PriceExt of 40.
    EXPECT_DOUBLE_EQ(t.value(1, "PriceExt").toDouble(), 20);
    EXPECT_DOUBLE_EQ(t.value(1, "CostExt").toDouble(), 8);
    // Paid adds amounts and adjustments, treating NULL as zero: 30 + 5 = 35; the 1000 is outside
    // the range. Invoice 1 has no payments, so it shows 0.
    EXPECT_DOUBLE_EQ(t.value(0, "Paid").toDouble(), 35);
    EXPECT_DOUBLE_EQ(t.value(1, "Paid").toDouble(), 0);
    EXPECT_EQ(t.value(0, "ItemDescription").toString(), "Navy/Knife/Trim");
    // Filtering by Beta's customer ID finds nothing, since every shipment here belongs to Acme's
    // order.
    EXPECT_EQ(SalesByStyleFabricCustomerRows(db(), QString::number(beta), {}, "3/1/2024", "3/31/2024").rowCount(), 0);

    RecordingHost host;
    QTemporaryDir dir;
    ShowSalesByStyleFabricCustomerReport(db(), {}, {}, "ignored", "3/1/2024", "3/31/2024");
    ASSERT_EQ(host.viewed.size(), 1u);
    const QString pdf = dir.filePath("sbsfc.pdf");
    host.viewed.front()->exportPdf(pdf);
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains("Acme Home"));
    EXPECT_TRUE(text.contains("3/31/2024"));
    // The payment total is printed with two decimals.
    EXPECT_TRUE(text.contains("35.00"));
}

} // namespace
