// The schedule number rule at week and year edges, and the sales detail
// report: every line of the invoiced order, the shipment's values only where
// the shipment carried the line, the collection, the schedule number and
// the customer-service filter.
#include "app/MainMod.h"
#include "report/ReportSupport.h"
#include "reports/ItemSalesReports.h"
#include "reports/LineLookups.h"
#include "runtime/Clock.h"

using namespace oe;
using namespace oe::report;
using namespace oe::reports;
using namespace oe::test;

namespace {

TEST_F(DbTest, ScheduleNumberCountsTheWeekOfItsFriday)
{
    const struct {
        QDate date;
        const char* number;
    } cases[] = {
        {QDate(2021, 3, 10), "11-3"},  // Wednesday
        {QDate(2021, 3, 13), "11-6"},  // Saturday: the week's last day
        {QDate(2021, 3, 14), "12-7"},  // Sunday: a new week
        {QDate(2021, 3, 15), "12-1"},  // Monday
        {QDate(2023, 12, 31), "1-7"},  // Sunday whose Friday is in the next year
        {QDate(2022, 1, 1), "53-6"},   // Saturday whose Friday is in the year before
        {QDate(2024, 12, 31), "1-2"},  // Tuesday whose Friday is 3 January
        {QDate(2020, 2, 29), "9-6"},   // leap day
    };
    // The expression is built for the connection's dialect and selected on its own with :d bound,
    // so each case checks the schedule number rule directly rather than through a report. Per the
    // cases, the number reads week-day, with Monday as 1 and Sunday as 7. Sunday starts the next
    // week, so 14 March gives 12-7. The week number is taken in the year of that week's Friday, so
    // 31 December 2023 gives 1-7 and 1 January 2022 gives 53-6.
    const QString sql = "SELECT " + ScheduleNumberSql(db().dialect(), ":d");
    for (const auto& c : cases) {
        // Labels each failure with the case's ISO date, because all cases share the same assertion
        // line.
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(db().scalar(sql, {{":d", c.date}}).toString(), c.number);
    }
    // A null date gives no schedule number, and the result reads as an empty string.
    EXPECT_EQ(db().scalar(sql, {{":d", QVariant(QMetaType(QMetaType::QDate))}}).toString(), "");
}

// Seeds two orders with invoices inside the 3/20–3/21 range and one invoice outside it. The ID
// fields below are what the tests compare report rows against.
class SalesDetail : public DbTest {
protected:
    void SetUp() override
    {
        // The base setup runs first so db() is ready before the sample company and the seed rows
        // go in.
        DbTest::SetUp();
        SetSampleCompany();
        seed();
    }

    // A null group gives a customer without a group, which the detail report lists first.
    qint64 customer(const QString& name, const QVariant& group)
    {
        return db().insert("INSERT INTO Customer (Name, CustomerGroupField, ZORLID) VALUES (:n, :g, 'Z-1')",
                           {{":n", name}, {":g", group}});
    }
    // Every order is Open, dated 1 March 2021, and tied to the seeded rep. Because of that, seed
    // must insert the rep before any order.
    qint64 order(qint64 c)
    {
        return db().insert("INSERT INTO Orders (CustomerID, Status, OrderDate, SalesRepID) VALUES (:c, 'Open', :d, :r)",
                           {{":c", c}, {":d", QDate(2021, 3, 1)}, {":r", rep}});
    }
    // Each line orders 4 at the given price with nothing shipped, and its cost is 20 each, stored
    // as CostExt 80. The size names are fixed for every item. Only sofa lines get the Nailhead
    // color text; other items get a null color.
    void line(qint64 o, int row, qint64 item, double price)
    {
        db().exec("INSERT INTO OrderItems (OrderID, Row, ItemID, Size1ID, Size2ID, ColorID, ItemName, Size1, Size2, Color,"
                  " Quantity, Shipped, PriceEach, CostEach, CostExt) VALUES (:o, :r, :i, :b, :p, :m, :n, 'Velvet Navy',"
                  " 'Knife Edge', :c, 4, 0, :pe, 20, 80)",
                  {{":o", o}, {":r", row}, {":i", item}, {":b", body}, {":p", pillow}, {":m", misc},
                   {":n", item == sofa ? QString("Harbor Sofa") : QString("Service Part")},
                   {":c", item == sofa ? QVariant("Nailhead") : QVariant()}, {":pe", price}});
    }
    // A shipment of the order carrying the rows, and its invoice.
    qint64 invoice(qint64 o, qint64 c, QDate date, const QList<int>& rows)
    {
        // The shipment goes to Dock 2 in Tupelo on the invoice date. The report tests expect this
        // ShipTo only on rows the shipment carried.
        const qint64 s = db().insert("INSERT INTO Shipment (OrderID, CustomerID, ShipDate, ShipTo, ShipToCity) VALUES (:o, :c, :d, 'Dock 2', 'Tupelo')",
                                     {{":o", o}, {":c", c}, {":d", date}});
        // Copies each listed order row into the shipment with a quantity of 3 out of the 4
        // ordered. An empty list leaves the shipment with no lines.
        for (int row : rows)
            db().exec("INSERT INTO ShipmentItems (ShipmentID, OrderID, Row, Qty, ItemID, ItemName, Size1, Size2, Color)"
                      " SELECT :s, OrderID, Row, 3, ItemID, ItemName, Size1, Size2, Color FROM OrderItems"
                      " WHERE OrderID = :o AND Row = :r",
                      {{":s", s}, {":o", o}, {":r", row}});
        // The invoice points at this shipment and shares its date, and its ID is what the reports
        // show as InvoiceNumber.
        return db().insert("INSERT INTO Invoice (OrderID, ShipmentID, CustomerID, InvoiceDate) VALUES (:o, :s, :c, :d)",
                           {{":o", o}, {":s", s}, {":c", c}, {":d", date}});
    }
    void scheduled(qint64 o, int row, QDate d)
    {
        // Reuses the Schedule of a date that already has one, so lines scheduled on the same day
        // share a single Schedule row.
        QVariant s = db().scalar("SELECT ID FROM Schedule WHERE ScheduleDate = :d", {{":d", d}});
        if (s.isNull())
            s = db().insert("INSERT INTO Schedule (ScheduleDate) VALUES (:d)", {{":d", d}});
        // Each call adds a ScheduleItems row, so scheduling a row twice leaves it on two
        // schedules.
        db().exec("INSERT INTO ScheduleItems (SchedID, OrderID, OrderRow, Qty) VALUES (:s, :o, :r, 1)", {{":s", s}, {":o", o}, {":r", row}});
    }

    void seed()
    {
        rep = db().insert("INSERT INTO \"User\" (Name, Username, Password, Type, SalesRep) VALUES ('Rita Repp', 'rr', 'x', 'User', 1)");
        category = db().insert("INSERT INTO ItemCategory (Name) VALUES ('Sofa')");
        // The sofa is an inventory item in the Sofa category with 3 seats. The part below has no
        // category, which the category filter relies on.
        sofa = db().insert("INSERT INTO Item (Name, NonInventory, CategoryID, Seats) VALUES ('Harbor Sofa', 0, :c, 3)", {{":c", category}});
        part = db().insert("INSERT INTO Item (Name, NonInventory) VALUES ('Service Part', 1)");
        body = db().insert("INSERT INTO ItemSize1 (Name) VALUES ('Velvet Navy')");
        pillow = db().insert("INSERT INTO ItemSize2 (Name) VALUES ('Knife Edge')");
        misc = db().insert("INSERT INTO ItemColor (Name) VALUES ('Nailhead')");
        // One SKU is created, for the sofa in this exact size and color combination, with bin
        // PAT-7. The detail PDF test looks for that bin.
        const qint64 sku = db().insert("INSERT INTO ItemDetail (ItemID, Size1ID, Size2ID, ColorID, BinLocation) VALUES (:i, :b, :p, :m, 'PAT-7')",
                                       {{":i", sofa}, {":b", body}, {":p", pillow}, {":m", misc}}, "AutoID");
        // The SKU is put in two style groups, Zeta before Alpha. The detail report is expected to
        // show Zeta, the group inserted first, not the alphabetically first.
        for (const char* g : {"Zeta", "Alpha"}) {
            const qint64 group = db().insert("INSERT INTO StyleGroup (Name) VALUES (:n)", {{":n", QString(g)}});
            db().exec("INSERT INTO StyleGroupMap (ItemID, GroupID) VALUES (:s, :g)", {{":s", sku}, {":g", group}});
        }
        gallery = customer("Acme Home", "Gallery");
        plain = customer("Zed Furniture", QVariant());

        // A partial shipment: three lines ordered, rows 1 and 3 shipped.
        partial = order(gallery);
        // Each row's date matches a case of the schedule number test: Wednesday, Saturday, Sunday
        // and Monday. That makes the expected numbers 11-3, 11-6, 12-7 and 12-1.
        const struct {
            int row;
            QDate scheduled;
        } lines[] = {{1, QDate(2021, 3, 10)}, {2, QDate(2021, 3, 13)}, {3, QDate(2021, 3, 14)}, {4, QDate(2021, 3, 15)}};
        for (const auto& l : lines) {
            line(partial, l.row, sofa, 100);
            scheduled(partial, l.row, l.scheduled);
        }
        // The detail report is expected to keep the later date, 10 March, for this row.
        scheduled(partial, 1, QDate(2021, 3, 3));  // an earlier date of the same line
        // Invoiced on 3/20, the start of the range the tests use. Only rows 1 and 3 travel on this
        // shipment.
        partialInvoice = invoice(partial, gallery, QDate(2021, 3, 20), {1, 3});
        // A customer-service order of a customer without a group.
        service = order(plain);
        // The HideCS test expects this whole order to drop out, both the part line at 10 and the
        // sofa line at 50.
        line(service, 1, part, 10);
        line(service, 2, sofa, 50);
        serviceInvoice = invoice(service, plain, QDate(2021, 3, 21), {1, 2});
        // Outside the range.
        invoice(order(plain), plain, QDate(2021, 3, 22), {});
    }

    // Every ID is set by seed before any test body runs.
    qint64 category = 0, rep = 0, sofa = 0, part = 0, body = 0, pillow = 0, misc = 0, gallery = 0, plain = 0;
    qint64 partial = 0, service = 0, partialInvoice = 0, serviceInvoice = 0;
};

TEST_F(SalesDetail, ListsEveryLineOfTheInvoicedOrder)
{
    const Table t = SalesDetailRows(db(), "3/20/2021", "3/21/2021", false);
    // Six rows are expected: all four lines of the partial order, shipped or not, plus the two
    // service lines. The 3/22 invoice is left out.
    ASSERT_EQ(t.rowCount(), 6);
    // Customers without a group first.
    EXPECT_EQ(t.value(0, "CustomerName").toString(), "Zed Furniture");
    EXPECT_EQ(t.value(0, "CustomerGroupName").toString(), "");
    EXPECT_EQ(t.value(2, "CustomerGroupName").toString(), "Gallery");
    // Only rows 1 and 3 were shipped. They get a quantity of 3 and an extension of 3 × 100 = 300,
    // plus the shipment's ShipTo. The unshipped rows have a null quantity and an empty ShipTo.
    const struct {
        int row;
        QVariant qty;
        QVariant ext;
        const char* shipTo;
        const char* schedule;
    } partialLines[] = {
        {1, 3, 300, "Dock 2", "11-3"},  // scheduled twice: the later date
        {2, QVariant(), QVariant(), "", "11-6"},
        {3, 3, 300, "Dock 2", "12-7"},
        {4, QVariant(), QVariant(), "", "12-1"},
    };
    for (int i = 0; i < 4; ++i) {
        const auto& c = partialLines[i];
        // The two lines of the groupless customer take rows 0 and 1, so the partial order's lines
        // start at row 2, in order-row order.
        const int r = i + 2;
        SCOPED_TRACE(c.row);
        EXPECT_EQ(t.value(r, "InvoiceNumber").toLongLong(), partialInvoice);
        EXPECT_EQ(t.value(r, "Row").toInt(), c.row);
        EXPECT_EQ(t.value(r, "Qty").isNull(), c.qty.isNull());
        if (!c.qty.isNull()) {
            EXPECT_DOUBLE_EQ(t.value(r, "Qty").toDouble(), c.qty.toDouble());
            EXPECT_DOUBLE_EQ(t.value(r, "PriceExt").toDouble(), c.ext.toDouble());
        }
        EXPECT_EQ(t.value(r, "ShipTo").toString(), c.shipTo);
        EXPECT_EQ(t.value(r, "ScheduleNumber").toString(), c.schedule);
        EXPECT_EQ(t.value(r, "CollectionName").toString(), "Zeta");
        EXPECT_EQ(t.value(r, "SKU").toString(), "Harbor SofaVelvet Navy");
        EXPECT_EQ(t.value(r, "SalesRepName").toString(), "Rita Repp");
    }
    EXPECT_EQ(t.value(0, "ScheduleNumber").toString(), "");  // never scheduled
    EXPECT_EQ(t.value(0, "CollectionName").toString(), "");  // a SKU in no collection
}

TEST_F(SalesDetail, HideCSLeavesOutCustomerServiceOrders)
{
    const Table t = SalesDetailRows(db(), "3/20/2021", "3/21/2021", true);
    // Only the partial order's four lines remain once customer-service orders are hidden.
    ASSERT_EQ(t.rowCount(), 4);
    for (int r = 0; r < t.rowCount(); ++r)
        EXPECT_EQ(t.value(r, "OrderID").toLongLong(), partial);
    // A one-day range includes its end date, so 3/21 picks up the service invoice's two lines.
    EXPECT_EQ(SalesDetailRows(db(), "3/21/2021", "3/21/2021", false).rowCount(), 2);
    // An empty start date makes the report throw Failure instead of returning rows.
    EXPECT_THROW(SalesDetailRows(db(), "", "3/21/2021", false), Failure);
}

// Sales by item: the lines of the invoice's own shipment with a quantity.
TEST_F(SalesDetail, SalesByItemListsTheShippedLinesOfTheRange)
{
    // Another shipment of the partial order carries row 2; its invoice is
    // outside the range, and row 4 went out with a quantity of 0.
    const qint64 other = invoice(partial, gallery, QDate(2021, 4, 1), {2});
    // This shipment carries row 4 with a quantity of 0 and is invoiced on 3/20, inside the range.
    // No case lists row 4, so zero-quantity lines are dropped.
    const qint64 zero = db().insert("INSERT INTO Shipment (OrderID, CustomerID, ShipDate) VALUES (:o, :c, :d)",
                                    {{":o", partial}, {":c", gallery}, {":d", QDate(2021, 3, 20)}});
    db().exec("INSERT INTO ShipmentItems (ShipmentID, OrderID, Row, Qty, ItemID) VALUES (:s, :o, 4, 0, :i)",
              {{":s", zero}, {":o", partial}, {":i", sofa}});
    db().insert("INSERT INTO Invoice (OrderID, ShipmentID, CustomerID, InvoiceDate) VALUES (:o, :s, :c, :d)",
                {{":o", partial}, {":s", zero}, {":c", gallery}, {":d", QDate(2021, 3, 20)}});
    // Only the service invoice's shipment gets this location, so the location filter keeps just
    // the service lines.
    const qint64 warehouse = db().insert("INSERT INTO Location (Name) VALUES ('Main Warehouse')");
    db().exec("UPDATE Shipment SET LocationID = :l WHERE ID = (SELECT ShipmentID FROM Invoice WHERE ID = :i)",
              {{":l", warehouse}, {":i", serviceInvoice}});
    // Both filters are passed as the text of an ID.
    const QString style = QString::number(sofa), location = QString::number(warehouse);
    // Renders each row as ItemName/Order so that whole row lists can be compared in order.
    auto lines = [](const Table& t) {
        QStringList out;
        for (int r = 0; r < t.rowCount(); ++r)
            out << t.value(r, "ItemName").toString() + "/" + t.value(r, "Order").toString();
        return out;
    };
    const QString p = QString::number(partial), sv = QString::number(service);
    // Under no filter, the partial order appears twice, for rows 1 and 3. Row 2 sits on the other
    // shipment, whose invoice is dated 4/1, so only the 4/1 range shows it.
    const struct {
        const char* name;
        Table rows;
        QStringList lines;
    } cases[] = {
        {"no filter", SalesByItemRows(db(), {}, {}, "3/20/2021", "3/21/2021", false),
         {"Harbor Sofa/" + p, "Harbor Sofa/" + p, "Harbor Sofa/" + sv, "Service Part/" + sv}},
        {"style", SalesByItemRows(db(), style, {}, "3/20/2021", "3/21/2021", false),
         {"Harbor Sofa/" + p, "Harbor Sofa/" + p, "Harbor Sofa/" + sv}},
        {"shipping location", SalesByItemRows(db(), {}, location, "3/20/2021", "3/21/2021", false),
         {"Harbor Sofa/" + sv, "Service Part/" + sv}},
        {"customer-service orders left out whole", SalesByItemRows(db(), {}, {}, "3/20/2021", "3/21/2021", true),
         {"Harbor Sofa/" + p, "Harbor Sofa/" + p}},
        {"the other shipment's invoice", SalesByItemRows(db(), {}, {}, "4/1/2021", "4/1/2021", false), {"Harbor Sofa/" + p}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lines(c.rows), c.lines);
    }
    // On 3/20 alone only the partial order's two carried rows remain. Row 4, on the zero-quantity
    // shipment, does not.
    const Table t = SalesByItemRows(db(), {}, {}, "3/20/2021", "3/20/2021", false);
    ASSERT_EQ(t.rowCount(), 2);
    EXPECT_DOUBLE_EQ(t.value(0, "QtyShipped").toDouble(), 3);
    // The extension comes from the shipped quantity: 3 × the price of 100 gives 300, not the 400
    // ordered.
    EXPECT_DOUBLE_EQ(t.value(0, "PriceExt").toDouble(), 300);  // shipped 3 of 4
    EXPECT_DOUBLE_EQ(t.value(0, "CostExt").toDouble(), 80);    // the order line's, as stored
    // No trailer was ever set on these shipments, so the value reads as empty.
    EXPECT_EQ(t.value(0, "TrailerNumber").toString(), "");
    EXPECT_EQ(t.value(0, "BodyFabric").toString(), "Velvet Navy");
    // The 4/1 row must come from the other invoice's own shipment, not from the order's first
    // shipment.
    EXPECT_EQ(SalesByItemRows(db(), {}, {}, "4/1/2021", "4/1/2021", false).value(0, "ShipmentID").toLongLong(),
              db().scalar("SELECT ShipmentID FROM Invoice WHERE ID = :i", {{":i", other}}).toLongLong());
    // A style filter that is not a numeric ID makes the report throw Failure.
    EXPECT_THROW(SalesByItemRows(db(), "Harbor", {}, "3/20/2021", "3/21/2021", false), Failure);
}

TEST_F(SalesDetail, SalesByItemOnlyGroupsByStyleAndFabric)
{
    // Holding the service shipment only matters in the excludeHeld case below. With it off, all
    // four lines still come back.
    db().exec("UPDATE Shipment SET Held = 1 WHERE ID = (SELECT ShipmentID FROM Invoice WHERE ID = :i)", {{":i", serviceInvoice}});
    const Table all = SalesByItemOnlyRows(db(), {}, {}, {}, "3/20/2021", "3/21/2021", false, false);
    ASSERT_EQ(all.rowCount(), 4);
    // The group text is the item name, then " - ", then the two size names and the color joined
    // with "/".
    EXPECT_EQ(all.value(0, "GroupField").toString(), "Harbor Sofa - Velvet Navy/Knife Edge/Nailhead");
    EXPECT_EQ(all.value(0, "CategoryName").toString(), "Sofa");
    EXPECT_EQ(all.value(0, "Seats").toInt(), 3);
    EXPECT_TRUE(all.value(3, "GroupField").isNull());  // the part has no misc
    EXPECT_TRUE(all.value(3, "CategoryName").isNull());
    // The category filter never lists a style without one; held shipments
    // go with excludeHeld, a null Held counting as not held.
    EXPECT_EQ(SalesByItemOnlyRows(db(), {}, {}, QString::number(category), "3/20/2021", "3/21/2021", false, false).rowCount(), 3);
    // Only the partial order's two lines survive. Its shipments never had Held set, yet they count
    // as not held.
    const Table notHeld = SalesByItemOnlyRows(db(), {}, {}, {}, "3/20/2021", "3/21/2021", false, true);
    ASSERT_EQ(notHeld.rowCount(), 2);
    EXPECT_EQ(notHeld.value(0, "Order").toLongLong(), partial);
}

TEST_F(SalesDetail, ShowDetailsSwitchesTheDetailSections)
{
    // RecordingHost collects every report shown while it exists. Each pass clears the list, so the
    // size check always sees that pass's single report.
    RecordingHost host;
    QTemporaryDir dir;
    for (bool details : {true, false}) {
        SCOPED_TRACE(details);
        ShowSalesByItemOnlyReport(db(), {}, {}, {}, "ignored", "3/20/2021", "3/21/2021", details, false, false);
        ASSERT_EQ(host.viewed.size(), 1u);
        const QString pdf = dir.filePath("only.pdf");
        host.viewed.front()->exportPdf(pdf);
        host.viewed.clear();
        const QString text = PdfText(pdf);
        EXPECT_TRUE(text.contains("3/20/2021"));
        EXPECT_TRUE(text.contains("Harbor Sofa - Velvet Navy/Knife Edge/Nailhead"));
        EXPECT_TRUE(text.contains("Grand Total"));
        // The customer name appears only when details are on, which is what shows the detail
        // sections being switched.
        EXPECT_EQ(text.contains("Acme Home"), details);
    }
    // Unlike the detail report, the by-item report prints the company name and the range's end
    // date.
    ShowSalesByItemReport(db(), {}, {}, "3/20/2021", "3/21/2021", false);
    ASSERT_EQ(host.viewed.size(), 1u);
    const QString pdf = dir.filePath("item.pdf");
    host.viewed.front()->exportPdf(pdf);
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains("Acme Home"));
    EXPECT_TRUE(text.contains(MainMod::CompanyName));
    EXPECT_TRUE(text.contains("3/21/2021"));
}

TEST_F(SalesDetail, RendersThroughItsPdfWithoutCompanyText)
{
    RecordingHost host;
    QTemporaryDir dir;
    ShowSalesDetailReport(db(), "3/20/2021", "3/21/2021", false);
    ASSERT_EQ(host.viewed.size(), 1u);
    // The report is expected to be shown under this name.
    EXPECT_EQ(host.viewed.front()->name(), "crptSalesDetailReport");
    const QString pdf = dir.filePath("detail.pdf");
    host.viewed.front()->exportPdf(pdf);
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains("Zed Furniture"));
    // 12-7 is row 3's schedule number and PAT-7 is the SKU's bin, so both come from the partial
    // order's lines.
    EXPECT_TRUE(text.contains("12-7"));
    EXPECT_TRUE(text.contains("PAT-7"));
    EXPECT_FALSE(text.contains(MainMod::CompanyName));
}

} // namespace
