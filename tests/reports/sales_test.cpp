// The invoice-based sales reports: their rows on a small month of invoices,
// the rep layouts' switches, each report once through its PDF, and the
// sales dialogs driven offscreen.
#include "app/MainMod.h"
#include "report/ReportSupport.h"
#include "reports/SalesReports.h"
#include "reports/forms/ReportDialogs.h"
#include "reports/forms/SalesReportDialogs.h"
#include "runtime/Actions.h"
#include "runtime/Clock.h"
#include "support/ActionCapture.h"
#include "support/ScreenTest.h"
#include "support/Widgets.h"

#include <optional>

using namespace oe;
using namespace oe::report;
using namespace oe::reports;
using namespace oe::test;

namespace {

// Every invoice report in this file runs over March 2026, both ends included. The fixture puts
// invoices on 1 and 31 March and just outside them.
const QString kFrom = "3/1/2026";
const QString kTo = "3/31/2026";

// March 2026: four customers, two locations, two reps, orders with their
// lines, shipments (one order shipped in two parts) and invoices with
// payments around the month's edges.
class SalesFixture {
protected:
    // Builds the data all sales tests share and keeps the Db for the helpers below, so it must run
    // before any of them. Subtotals are i1 500, i1b 900, i2 500, i3 1800 and i4 75. Payments
    // entered in March total 105 for i1 and 0 for i2. i1b's only payment falls on 1 April, and
    // iOld, from 2024, is paid 70 in March.
    void seed(Db& d)
    {
        db_ = &d;
        main = d.insert("INSERT INTO Location (Name) VALUES ('Main Warehouse')");
        north = d.insert("INSERT INTO Location (Name) VALUES ('North Dock')");
        rita = d.insert("INSERT INTO \"User\" (Name, Username, Password, Type, SalesRep, Inactive) "
                        "VALUES ('Rita Repp', 'rrepp', 'x', 'User', 1, 0)");
        sam = d.insert("INSERT INTO \"User\" (Name, Username, Password, Type, SalesRep, Inactive) "
                       "VALUES ('Sam Seller', 'sseller', 'x', 'User', 1, 0)");
        // acme and delta share a group, beta's group is null and cedar's is an empty text. acme
        // and beta carry FurnitureFirst, beta also AMI and delta TRIB, while cedar's
        // FurnitureFirst is NULL. The entered dates, each at 14:00, drive
        // CustomerEntryDatesApplyOnlyWhenBothAreGiven.
        acme = customer("Acme Home", "Gulf Group", {{"FurnitureFirst", 1}}, QDate(2026, 1, 10));
        beta = customer("Beta Living", QVariant(), {{"FurnitureFirst", 1}, {"AMI", 1}}, QDate(2025, 6, 1));
        cedar = customer("Cedar House", QString(""), {{"FurnitureFirst", QVariant()}}, QDate(2026, 2, 1));
        delta = customer("Delta Decor", "Gulf Group", {{"TRIB", 1}}, QDate(2024, 1, 1));
        const qint64 sofas = d.insert("INSERT INTO ItemCategory (Name) VALUES ('Sofa')");
        harbor = d.insert("INSERT INTO Item (Name, CategoryID, NonInventory) VALUES ('Harbor Sofa', :c, 0)", {{":c", sofas}});
        // The repair item is non-inventory and has no category, so its line shows a null
        // CategoryName.
        repair = d.insert("INSERT INTO Item (Name, NonInventory) VALUES ('Custom Repair', 1)");

        o1 = order(acme, rita);
        line(o1, 1, harbor, "Harbor Sofa", "Velvet", "Knife", "Nail", 500, 300);
        // Its Size2 is null, so the joined Size1/Size2/Color description of this line comes out
        // null.
        line(o1, 2, harbor, "Harbor Sofa", "Velvet", QVariant(), "Nail", 400, 250);
        o2 = order(beta, sam);
        line(o2, 1, harbor, "Harbor Sofa", "Tweed", "Knife", "None", 450, 280);
        line(o2, 2, repair, "Custom Repair", "Tweed", "Knife", "None", 50, 10);  // a customer-service order
        // Order o3 has no rep, so its invoice falls in the no-rep block of the rep reports.
        o3 = order(cedar, QVariant());
        line(o3, 1, harbor, "Harbor Sofa", "Linen", "Box", "None", 600, 350);

        // Order o1 ships from two locations: row 1 in both shipments, one unit each, and row 2
        // only in the second. Its line reports therefore list row 1 under both i1 and i1b.
        const qint64 s1 = shipment(o1, acme, main, "MS");
        ship(s1, o1, 1, 1);
        const qint64 s1b = shipment(o1, acme, north, "AL");  // the rest of the order, later
        ship(s1b, o1, 1, 1);
        ship(s1b, o1, 2, 1);
        const qint64 s2 = shipment(o2, beta, main, "TN");
        ship(s2, o2, 1, 1);
        ship(s2, o2, 2, 1);
        // No ship-to state, which the summaries show as an empty text.
        const qint64 s3 = shipment(o3, cedar, north, QVariant());
        ship(s3, o3, 1, 3);

        // The last three invoices fall outside March: iLate on 1 April, iOld in November 2024 and
        // iYear on the last day of 2025, which the one-day range test uses.
        i1 = invoice(acme, o1, s1, QDate(2026, 3, 5), 500);
        i1b = invoice(acme, o1, s1b, QDate(2026, 3, 31), 900);  // the month's last day
        i2 = invoice(beta, o2, s2, QDate(2026, 3, 10), 500);
        i3 = invoice(cedar, o3, s3, QDate(2026, 3, 1), 1800);  // the month's first day
        i4 = invoice(delta, QVariant(), QVariant(), QDate(2026, 3, 15), 75);  // no order, no shipment
        iLate = invoice(acme, QVariant(), QVariant(), QDate(2026, 4, 1), 20);
        iOld = invoice(delta, QVariant(), QVariant(), QDate(2024, 11, 2), 330);
        iYear = invoice(cedar, QVariant(), QVariant(), QDate(2025, 12, 31), 10);

        payment(i1, 100, QVariant(), QDateTime(QDate(2026, 3, 6), QTime(10, 0)));
        payment(i1, QVariant(), 5, QDateTime(QDate(2026, 3, 31), QTime(15, 30)));  // on the last day, after midnight
        payment(i1b, 50, QVariant(), QDateTime(QDate(2026, 4, 1), QTime(0, 0)));    // the day after
        payment(i2, 200, -200, QDateTime(QDate(2026, 3, 12), QTime(9, 0)));          // cancels out
        payment(iOld, 70, QVariant(), QDateTime(QDate(2026, 3, 20), QTime(11, 0)));  // an old invoice paid now
        payment(iYear, 10, QVariant(), QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59)));
    }

    // Each flag name is appended as both the column and the parameter name, so it must be a real
    // Customer column. A QVariant() flag stores NULL rather than leaving the column out.
    // EnteredDate is the given day at 14:00.
    qint64 customer(const QString& name, const QVariant& group, const std::vector<std::pair<QString, QVariant>>& flags,
                    const QDate& entered)
    {
        QString cols = "Name, CustomerGroupField, ShipMethod, EnteredDate";
        QString vals = ":n, :g, 'Truck', :e";
        Params p = {{":n", name}, {":g", group}, {":e", QDateTime(entered, QTime(14, 0))}};
        for (const auto& [c, v] : flags) {
            cols += ", " + c;
            vals += ", :" + c;
            p.push_back({":" + c, v});
        }
        return db_->insert("INSERT INTO Customer (" + cols + ") VALUES (" + vals + ")", p);
    }
    qint64 order(qint64 c, const QVariant& rep)
    {
        return db_->insert("INSERT INTO Orders (CustomerID, SalesRepID, OrderDate) VALUES (:c, :r, :d)",
                           {{":c", c}, {":r", rep}, {":d", QDate(2026, 2, 1)}});
    }
    // ItemDescription is the name plus " as ordered", the text the detail report prints. CostEach
    // feeds CostExt.
    void line(qint64 o, int row, qint64 item, const QString& name, const QVariant& s1, const QVariant& s2,
              const QVariant& color, double price, double cost)
    {
        db_->exec("INSERT INTO OrderItems (OrderID, Row, ItemID, ItemName, ItemDescription, Size1, Size2, Color, PriceEach, CostEach) "
                  "VALUES (:o, :r, :i, :n, :desc, :a, :b, :c, :p, :k)",
                  {{":o", o}, {":r", row}, {":i", item}, {":n", name}, {":desc", name + " as ordered"}, {":a", s1}, {":b", s2},
                   {":c", color}, {":p", price}, {":k", cost}});
    }
    qint64 shipment(qint64 o, qint64 c, qint64 loc, const QVariant& state)
    {
        return db_->insert("INSERT INTO Shipment (OrderID, CustomerID, LocationID, ShipToState) VALUES (:o, :c, :l, :s)",
                           {{":o", o}, {":c", c}, {":l", loc}, {":s", state}});
    }
    // Copies the order line's ItemID onto the shipment line.
    void ship(qint64 s, qint64 o, int row, double qty)
    {
        const QVariant item = db_->scalar("SELECT ItemID FROM OrderItems WHERE OrderID = :o AND Row = :r", {{":o", o}, {":r", row}});
        db_->exec("INSERT INTO ShipmentItems (ShipmentID, OrderID, Row, Qty, ItemID) VALUES (:s, :o, :r, :q, :i)",
                  {{":s", s}, {":o", o}, {":r", row}, {":q", qty}, {":i", item}});
    }
    // Every invoice has freight 10, so Total is the subtotal plus 10, TotalCost is half the
    // subtotal and MaterialSurcharge is NULL. Surcharge is 7.5 only when an order is given, which
    // is why i1 shows a TariffSurcharge of 7.5 and i4 shows 0.
    qint64 invoice(qint64 c, const QVariant& o, const QVariant& s, const QDate& d, double subtotal)
    {
        return db_->insert("INSERT INTO Invoice (CustomerID, OrderID, ShipmentID, InvoiceDate, Subtotal, Freight, Miscellaneous, "
                           "Tax, Total, TotalCost, Surcharge, MaterialSurcharge) "
                           "VALUES (:c, :o, :s, :d, :sub, 10, 0, 0, :tot, :cost, :sur, NULL)",
                           {{":c", c}, {":o", o}, {":s", s}, {":d", d}, {":sub", subtotal}, {":tot", subtotal + 10},
                            {":cost", subtotal / 2}, {":sur", o.isNull() ? QVariant() : QVariant(7.5)}});
    }
    // Either the amount or the adjustment may be NULL. The reports count a NULL as 0 and take
    // payments by the day of EnteredDate.
    void payment(qint64 inv, const QVariant& amount, const QVariant& adjustment, const QDateTime& at)
    {
        db_->exec("INSERT INTO Payments (InvoiceID, Amount, Adjustment, EnteredDate) VALUES (:i, :a, :j, :e)",
                  {{":i", inv}, {":a", amount}, {":j", adjustment}, {":e", at}});
    }

    // Reads a key column in row order. The invoice reports name it InvoiceID; the line, location
    // and rep reports use ID.
    static QList<qint64> ids(const Table& t, const QString& column = "InvoiceID")
    {
        QList<qint64> out;
        for (int r = 0; r < t.rowCount(); ++r)
            out << t.value(r, column).toLongLong();
        return out;
    }
    static QStringList texts(const Table& t, const QString& column)
    {
        QStringList out;
        for (int r = 0; r < t.rowCount(); ++r)
            out << t.value(r, column).toString();
        return out;
    }
    // Returns the first row holding that id, or -1 when there is none.
    static int rowOf(const Table& t, const QString& column, qint64 id)
    {
        for (int r = 0; r < t.rowCount(); ++r)
            if (t.value(r, column).toLongLong() == id)
                return r;
        return -1;
    }
    // Filters take customer, location and rep ids as text, as the dialogs pass them.
    QString id(qint64 v) const { return QString::number(v); }

    Db* db_ = nullptr;
    qint64 main = 0, north = 0, rita = 0, sam = 0, acme = 0, beta = 0, cedar = 0, delta = 0, harbor = 0, repair = 0;
    qint64 o1 = 0, o2 = 0, o3 = 0, i1 = 0, i1b = 0, i2 = 0, i3 = 0, i4 = 0, iLate = 0, iOld = 0, iYear = 0;
};

// The clock is fixed on 2 April 2026 and the shared data is seeded. host_ collects previewed
// reports and dir_ holds their PDFs.
class SalesReports : public DbTest, protected SalesFixture {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        SetSampleCompany();
        Clock::set(QDateTime(QDate(2026, 4, 2), QTime(10, 0)));
        seed(db());
    }
    void TearDown() override
    {
        Clock::reset();
        DbTest::TearDown();
    }
    RecordingHost host_;
    QTemporaryDir dir_;
};

} // namespace

TEST_F(SalesReports, ByCustomerFiltersByCustomerAndLocation)
{
    const struct {
        QString customer, location;
        QList<qint64> invoices;
    } cases[] = {
        {"", "", {i1, i1b, i2, i3, i4}},  // by name, then date: every invoice of the month, none of April or before
        {"**All Customers**", "**All Locations**", {i1, i1b, i2, i3, i4}},
        {id(acme), "", {i1, i1b}},
        {id(acme), id(main), {i1}},
        {"", id(north), {i1b, i3}},  // an invoice without a shipment is left out by a location
        {id(delta), id(main), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.customer + "/" + c.location).toStdString());
        EXPECT_EQ(ids(SalesByCustomerRows(db(), c.customer, c.location, kFrom, kTo)), c.invoices);
    }
    // A customer filter that is not a plain id is refused with Failure, and so is an empty start
    // date.
    EXPECT_THROW(SalesByCustomerRows(db(), "1 OR 1=1", "", kFrom, kTo), Failure);
    EXPECT_THROW(SalesByCustomerRows(db(), "", "", "", kTo), Failure);
}

TEST_F(SalesReports, PaidCountsPaymentsEnteredOnTheDaysOfTheRangeWithNullsAsZero)
{
    const Table t = SalesByCustomerRows(db(), "", "", kFrom, kTo);
    const auto paid = [&](qint64 inv) { return t.value(rowOf(t, "InvoiceID", inv), "Paid"); };
    EXPECT_DOUBLE_EQ(paid(i1).toDouble(), 105);  // a null adjustment and a null amount count as 0; the last day counts whole
    EXPECT_FALSE(paid(i1b).isNull());
    EXPECT_DOUBLE_EQ(paid(i1b).toDouble(), 0);  // paid the day after the range
    EXPECT_DOUBLE_EQ(paid(i2).toDouble(), 0);
    // TariffSurcharge takes the invoice's Surcharge. i4's NULL comes back as 0.
    EXPECT_DOUBLE_EQ(t.value(rowOf(t, "InvoiceID", i1), "TariffSurcharge").toDouble(), 7.5);
    EXPECT_DOUBLE_EQ(t.value(rowOf(t, "InvoiceID", i4), "TariffSurcharge").toDouble(), 0);
    // MaterialSurcharge was inserted NULL on every invoice, yet it is returned non-null.
    EXPECT_FALSE(t.value(rowOf(t, "InvoiceID", i4), "MaterialSurcharge").isNull());

    // A range of one day at the year's end holds that day's invoice and
    // its payment at one second to midnight, and nothing of the next day.
    const Table y = SalesByCustomerRows(db(), "", "", "12/31/2025", "12/31/2025");
    EXPECT_EQ(ids(y), QList<qint64>({iYear}));
    EXPECT_DOUBLE_EQ(y.value(0, "Paid").toDouble(), 10);
    EXPECT_EQ(ids(SalesByCustomerRows(db(), "", "", "1/1/2026", "1/1/2026")), QList<qint64>());
}

// Customers are listed under their group name. beta, with a null group, falls back to its own
// name, while cedar keeps its empty group and sorts first. Within a group, invoices go by date: i1
// on 5 March, i4 on 15 March, i1b on 31 March.
TEST_F(SalesReports, GroupReportsListCustomersUnderTheirGroups)
{
    Table t = SalesByCustomerGroupRows(db(), kAllGroups, "", kFrom, kTo, false);
    // Cedar's group is an empty text, not null: it is listed under it.
    EXPECT_EQ(texts(t, "CustomerName"), QStringList({"", "Beta Living", "Gulf Group", "Gulf Group", "Gulf Group"}));
    EXPECT_EQ(ids(t), QList<qint64>({i3, i2, i1, i4, i1b}));
    EXPECT_EQ(ids(SalesByCustomerGroupRows(db(), "Gulf Group", "", kFrom, kTo, false)), QList<qint64>({i1, i4, i1b}));
    // Of the group's invoices, only i1b was shipped from North Dock.
    EXPECT_EQ(ids(SalesByCustomerGroupRows(db(), "Gulf Group", id(north), kFrom, kTo, false)), QList<qint64>({i1b}));
    // An empty group name selects cedar's empty group only, not beta's null one.
    EXPECT_EQ(ids(SalesByCustomerGroupRows(db(), "", "", kFrom, kTo, false)), QList<qint64>({i3}));
    // The customer-service order goes whole; the invoice without an order stays.
    EXPECT_EQ(ids(SalesByCustomerGroupRows(db(), kAllGroups, "", kFrom, kTo, true)), QList<qint64>({i3, i1, i4, i1b}));
}

// The BuyingGroups ticks go FurnitureFirst, AMI, TRIB, FMG, then a fifth that takes every
// customer, as the cases show. No tick at all also takes everyone. cedar, whose FurnitureFirst is
// NULL, is not in the Furniture First case.
TEST_F(SalesReports, BuyingGroupFilterTakesAnyTickedGroup)
{
    const struct {
        const char* name;
        BuyingGroups g;
        QList<qint64> invoices;
    } cases[] = {
        {"none ticked", {}, {i1, i1b, i2, i3, i4}},
        {"all customers", {true, false, false, false, true}, {i1, i1b, i2, i3, i4}},
        {"furniture first", {true}, {i1, i1b, i2}},
        {"AMI", {false, true}, {i2}},
        {"furniture first or AMI, once each", {true, true}, {i1, i1b, i2}},
        {"TRIB", {false, false, true}, {i4}},
        {"FMG", {false, false, false, true}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ids(SalesByBuyingGroupRows(db(), kFrom, kTo, c.g, false)), c.invoices);
    }
    // With the last argument true, beta's i2, on the order with the repair line, drops out. The
    // rows also carry the customer's ShipMethod and the invoice's Surcharge.
    const Table t = SalesByBuyingGroupRows(db(), kFrom, kTo, {true}, true);
    EXPECT_EQ(ids(t), QList<qint64>({i1, i1b}));
    EXPECT_EQ(t.value(0, "ShipMethod").toString(), "Truck");
    EXPECT_DOUBLE_EQ(t.value(0, "Surcharge").toDouble(), 7.5);
}

// In the by-group summary, an empty group falls back to the customer name like a null one, so
// cedar is listed as itself, unlike in SalesByCustomerGroupRows. An invoice without a shipment,
// like i4, has an empty ship-to state, which sorts before AL and MS.
TEST_F(SalesReports, SummariesByCustomerOrGroupAndState)
{
    Table g = SalesByCustomerSummaryRows(db(), "", kFrom, kTo, true, false);
    // With the group field, an empty group counts as none.
    EXPECT_EQ(texts(g, "CustomerName"), QStringList({"Beta Living", "Cedar House", "Gulf Group", "Gulf Group", "Gulf Group"}));
    EXPECT_EQ(ids(g), QList<qint64>({i2, i3, i4, i1b, i1}));  // by state within the group: "", AL, MS
    EXPECT_EQ(texts(g, "ShipToState"), QStringList({"TN", "", "", "AL", "MS"}));
    // By customer, acme's two invoices also sort by state: AL (i1b) before MS (i1).
    Table c = SalesByCustomerSummaryRows(db(), "", kFrom, kTo, false, false);
    EXPECT_EQ(texts(c, "CustomerName"), QStringList({"Acme Home", "Acme Home", "Beta Living", "Cedar House", "Delta Decor"}));
    EXPECT_EQ(ids(c), QList<qint64>({i1b, i1, i2, i3, i4}));
    // Main Warehouse shipped i1 and i2. The last argument true drops i2 and leaves i1.
    for (bool byGroup : {true, false})
        EXPECT_EQ(ids(SalesByCustomerSummaryRows(db(), id(main), kFrom, kTo, byGroup, false)).size(), 2);
    EXPECT_EQ(ids(SalesByCustomerSummaryRows(db(), id(main), kFrom, kTo, true, true)), QList<qint64>({i1}));

    // Five invoices, less i2 with the true argument, give four rows. i3 and i4 both have an empty
    // state and stay separate rows, and the MS row, i1, has Paid 105.
    const Table s = SalesByStateSummaryRows(db(), kFrom, kTo, true);
    EXPECT_EQ(texts(s, "ShipToState"), QStringList({"", "", "AL", "MS"}));
    EXPECT_DOUBLE_EQ(s.value(3, "Paid").toDouble(), 105);
    EXPECT_EQ(SalesByStateSummaryRows(db(), kFrom, kTo, false).rowCount(), 5);
}

// i4 had no shipment, so its location name is empty rather than its row missing.
TEST_F(SalesReports, LocationReportNamesTheShippingLocation)
{
    const Table t = SalesByCustomerLocationRows(db(), "", kFrom, kTo);
    EXPECT_EQ(ids(t, "ID"), QList<qint64>({i1, i1b, i2, i3, i4}));
    EXPECT_EQ(texts(t, "LocationName"), QStringList({"Main Warehouse", "North Dock", "Main Warehouse", "North Dock", ""}));
    EXPECT_EQ(ids(SalesByCustomerLocationRows(db(), id(acme), kFrom, kTo), "ID"), QList<qint64>({i1, i1b}));
}

// Each label is the invoice id less i1 (i1b written as b), the order row, the quantity and
// PriceExt. For example, i3's row 1 shipped 3 units at 600, which gives 1800.
TEST_F(SalesReports, LineReportsListWhatEachInvoicesShipmentCarried)
{
    const Table t = SalesByCustomerDetailRows(db(), "", "", kFrom, kTo, {}, false);
    QStringList lines;
    for (int r = 0; r < t.rowCount(); ++r)
        lines << QString("%1/%2x%3=%4").arg(t.value(r, "ID").toLongLong() == i1b ? "b" : QString::number(t.value(r, "ID").toLongLong() - i1))
                     .arg(t.value(r, "Row").toInt())
                     .arg(t.value(r, "Qty").toDouble())
                     .arg(t.value(r, "PriceExt").toDouble());
    // The line shipped in two parts is listed under each invoice with its
    // own quantity; i2's two lines; i3's three units; i4 carried no line.
    EXPECT_EQ(lines, QStringList({"0/1x1=500", "b/1x1=500", "b/2x1=400", QString("%1/1x1=450").arg(i2 - i1),
                                  QString("%1/2x1=50").arg(i2 - i1), QString("%1/1x3=1800").arg(i3 - i1)}));
    EXPECT_EQ(t.value(0, "ItemDescription").toString(), "Harbor Sofa as ordered");
    // CostExt is CostEach 300 times the one unit i1 carried.
    EXPECT_DOUBLE_EQ(t.value(0, "CostExt").toDouble(), 300);
    // Paid and the invoice's totals repeat on each of its lines, Paid as
    // the invoice reports count it (nulls as 0, the range's days only).
    EXPECT_DOUBLE_EQ(t.value(0, "Paid").toDouble(), 105);
    EXPECT_DOUBLE_EQ(t.value(1, "Paid").toDouble(), 0);
    const Table invoices = SalesByCustomerRows(db(), "", "", kFrom, kTo);
    for (int r = 0; r < t.rowCount(); ++r)
        EXPECT_DOUBLE_EQ(t.value(r, "Paid").toDouble(),
                         invoices.value(rowOf(invoices, "InvoiceID", t.value(r, "ID").toLongLong()), "Paid").toDouble())
            << "line " << r;
    // Row 2 is i1b's second line, which carries i1b's subtotal of 900.
    EXPECT_DOUBLE_EQ(t.value(2, "Subtotal").toDouble(), 900);
    // With the last argument true, i2's two lines go.
    EXPECT_EQ(ids(SalesByCustomerDetailRows(db(), "", "", kFrom, kTo, {}, true), "ID"), QList<qint64>({i1, i1b, i1b, i3}));
    // The AMI tick leaves beta, whose shipment left Main Warehouse: i2's two lines.
    EXPECT_EQ(ids(SalesByCustomerDetailRows(db(), "", id(main), kFrom, kTo, {false, true}, false), "ID"),
              QList<qint64>({i2, i2}));

    // These are acme's three shipped lines. The description joins Size1, Size2 and Color with
    // slashes, and the line with a null Size2 gets a null description and comes first.
    const Table items = SalesByCustomerAndItemRows(db(), id(acme), "", kFrom, kTo, "", "");
    EXPECT_EQ(texts(items, "ItemDescription"), QStringList({"", "Velvet/Knife/Nail", "Velvet/Knife/Nail"}));
    EXPECT_TRUE(items.value(0, "ItemDescription").isNull());  // a null pillow fabric
}

// Entry dates filter by when the customer was entered, counting the whole end day. acme, entered
// 10 January, and cedar, entered 1 February, both at 14:00, fall within 1/10 to 2/1. With only a
// start date the filter is off. Ids are sorted, so only the set of lines is compared.
TEST_F(SalesReports, CustomerEntryDatesApplyOnlyWhenBothAreGiven)
{
    const struct {
        QString from, to;
        QList<qint64> invoices;
    } cases[] = {
        {"", "", {i1, i1b, i1b, i2, i2, i3}},
        {"1/1/2026", "", {i1, i1b, i1b, i2, i2, i3}},
        {"1/10/2026", "2/1/2026", {i1, i1b, i1b, i3}},  // both ends inclusive, whatever the time entered
        {"1/11/2026", "1/31/2026", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.from + "-" + c.to).toStdString());
        QList<qint64> got = ids(SalesByCustomerAndItemRows(db(), "", "", kFrom, kTo, c.from, c.to), "ID");
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.invoices);
    }
}

// Here an empty group takes every group and gives all six lines, while the group detail report
// below reads it as cedar's empty group only.
TEST_F(SalesReports, GroupLineReportsTreatTheEmptyGroupAndFurnitureFirstAsTold)
{
    EXPECT_EQ(SalesByCustomerGroupAndItemRows(db(), "", "", kFrom, kTo).rowCount(), 6);
    EXPECT_EQ(SalesByCustomerGroupAndItemRows(db(), kAllGroups, "", kFrom, kTo).rowCount(), 6);
    // acme's three lines; delta's i4 carried no line.
    EXPECT_EQ(ids(SalesByCustomerGroupAndItemRows(db(), "Gulf Group", "", kFrom, kTo), "ID"), QList<qint64>({i1b, i1, i1b}));
    EXPECT_EQ(ids(SalesByCustomerGroupDetailRows(db(), "", "", kFrom, kTo, false, false), "ID"), QList<qint64>({i3}));
    // Furniture First only with every group and no location.
    EXPECT_EQ(ids(SalesByCustomerGroupDetailRows(db(), kAllGroups, "", kFrom, kTo, true, false), "ID"),
              QList<qint64>({i2, i2, i1, i1b, i1b}));
    // With a location the Furniture First filter does not apply: cedar's i3, shipped from North
    // Dock, comes back although cedar lacks the flag.
    EXPECT_EQ(ids(SalesByCustomerGroupDetailRows(db(), kAllGroups, id(north), kFrom, kTo, true, false), "ID"),
              QList<qint64>({i3, i1b, i1b}));
    const Table t = SalesByCustomerGroupDetailRows(db(), "Gulf Group", "", kFrom, kTo, false, false);
    // Every line shows the group's name in CustomerName.
    EXPECT_EQ(texts(t, "CustomerName"), QStringList({"Gulf Group", "Gulf Group", "Gulf Group"}));
}

TEST_F(SalesReports, RepLinesByTheOrdersRepWithoutRepFirst)
{
    // Lines go by the order's rep: the no-rep cedar line first, then rita's three and sam's two.
    // Within sam's, the repair line with its null category comes before the sofa line.
    Table t = SalesByRepCustomerAndItemRows(db(), "", "", "", kFrom, kTo, false);
    EXPECT_EQ(texts(t, "SalesRep"), QStringList({"", "Rita Repp", "Rita Repp", "Rita Repp", "Sam Seller", "Sam Seller"}));
    EXPECT_EQ(texts(t, "CategoryName"), QStringList({"Sofa", "Sofa", "Sofa", "Sofa", "", "Sofa"}));
    EXPECT_TRUE(t.value(4, "CategoryName").isNull());  // the repair has no category
    // This report has no Paid column at all.
    EXPECT_FALSE(t.hasColumn("Paid"));
    EXPECT_EQ(SalesByRepCustomerAndItemRows(db(), id(sam), "", "", kFrom, kTo, false).rowCount(), 2);
    // The last argument true drops both of sam's lines, which share o2 with the repair.
    EXPECT_EQ(SalesByRepCustomerAndItemRows(db(), id(sam), "", "", kFrom, kTo, true).rowCount(), 0);
    // rita, acme and North Dock together give i1b's two lines.
    EXPECT_EQ(SalesByRepCustomerAndItemRows(db(), id(rita), id(acme), id(north), kFrom, kTo, false).rowCount(), 2);
}

// Accrual takes invoices dated in the range, and cash takes invoices with payments entered in it.
// No-rep invoices come first: cedar's i3 and delta's i4, which has no order and so no rep.
TEST_F(SalesReports, SalesByRepOnAccrualAndCashBasis)
{
    const struct {
        const char* name;
        QString rep;
        bool cash, excludeCS;
        QList<qint64> invoices;
    } cases[] = {
        // No rep first, then by rep, customer, date.
        {"accrual", "", false, false, {i3, i4, i1, i1b, i2}},
        {"accrual, Rita", id(rita), false, false, {i1, i1b}},
        {"accrual, no customer service", "", false, true, {i3, i4, i1, i1b}},
        // Paid in the month, whatever the invoice's date; i2's payments cancel out.
        {"cash", "", true, false, {iOld, i1}},
        {"cash, Sam", id(sam), true, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ids(SalesByRepRows(db(), c.rep, kFrom, kTo, c.cash, c.excludeCS), "ID"), c.invoices);
    }
    // The first cash row is iOld, with no rep and the 70 paid in March.
    const Table t = SalesByRepRows(db(), "", kFrom, kTo, true, false);
    EXPECT_TRUE(t.value(0, "Name").isNull() || t.value(0, "Name").toString().isEmpty());
    EXPECT_DOUBLE_EQ(t.value(0, "Paid").toDouble(), 70);
}

// The whole suppressed map is compared, so each case lists every section its layout switches, and
// the export layout switches fewer. With the sixth argument true, the cost caption and the three
// cost fields join the suppressed set.
TEST_F(SalesReports, RepLayoutsSwitchTheirSections)
{
    signInAs("Admin");
    using S = std::map<QString, bool>;
    const S hideCost = {{"txtCostCaption", true}, {"fldCost1", true}, {"fldCost2", true}, {"fldCost3", true}};
    const struct {
        const char* name;
        bool exportLayout;
        SalesByRepOptions o;
        S suppressed;
        std::optional<bool> second;
    } cases[] = {
        {"neither", false, {}, {{"InvoiceSection", false}, {"CustomerSummarySection", true}, {"CustomerSection1", false},
                               {"CustomerSection2", false}, {"RepSummarySection1", true}, {"RepSummarySection2", true}}, true},
        {"invoices hidden", false, {false, false, true}, {{"InvoiceSection", true}, {"CustomerSummarySection", false},
                               {"CustomerSection1", false}, {"CustomerSection2", false}, {"RepSummarySection1", true},
                               {"RepSummarySection2", true}}, true},
        {"customers hidden", false, {false, false, true, true}, {{"InvoiceSection", true}, {"CustomerSummarySection", true},
                               {"CustomerSection1", true}, {"CustomerSection2", true}, {"RepSummarySection1", false},
                               {"RepSummarySection2", false}}, false},
        {"export, neither", true, {}, {{"InvoiceSection", false}, {"CustomerSummarySection", true},
                               {"CustomerSection2", false}, {"RepSummarySection1", true}}, std::nullopt},
        {"export, customers hidden", true, {false, false, true, true}, {{"InvoiceSection", true},
                               {"CustomerSummarySection", true}, {"CustomerSection1", true}, {"CustomerSection2", true},
                               {"RepSummarySection1", false}}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool cost : {false, true}) {
            host_.viewed.clear();
            const auto& o = c.o;
            (c.exportLayout ? ShowSalesByRepExportReport : ShowSalesByRepReport)(
                db(), "", kFrom, kTo, false, cost, o.hideInvoiceDetail, o.hideCustomerDetail, false);
            ASSERT_EQ(host_.viewed.size(), 1u);
            const Inspection in = host_.viewed.front()->inspect(false);
            S expected = c.suppressed;
            if (cost)
                expected.insert(hideCost.begin(), hideCost.end());
            EXPECT_EQ(in.suppressed, expected);
            EXPECT_EQ(in.texts.at("txtDateFrom"), kFrom);
            // second is checked only for the non-export layouts.
            if (c.second)
                EXPECT_EQ(host_.viewed.front()->second("CustomerSection1"), *c.second);
        }
    }
}

// Each case shows a report, exports it to its own PDF and checks its texts. 105.00 is i1's Paid,
// 1,800.00 is i3's line, and 70.00 is iOld's cash-basis Paid under delta.
TEST_F(SalesReports, EveryReportRendersThroughItsPdf)
{
    signInAs("Admin");
    const struct {
        const char* definition;
        std::function<void()> run;
        QStringList shows;
    } cases[] = {
        {"crptSalesByCustomer", [&] { ShowSalesByCustomerReport(db(), "", "", "**All Locations**", kFrom, kTo); },
         {"Acme Home", "**All Locations**", "3/31/2026", "Grand Total", "105.00"}},
        {"crptSalesByCustomer", [&] { ShowSalesByCustomerGroupReport(db(), kAllGroups, "", "**All Locations**", kFrom, kTo, false); },
         {"Gulf Group", "Beta Living"}},
        {"crptSalesByCustomerFurnitureFirst", [&] { ShowSalesByBuyingGroupReport(db(), kFrom, kTo, true, false, false, false, false, false); },
         {"Sales By Customer", "Acme Home", "Truck"}},
        {"crptSalesByCustomerSummary", [&] { ShowSalesByCustomerSummaryReport(db(), "", "**All Locations**", kFrom, kTo, true, false); },
         {"3/1/2026 - 3/31/2026", "Gulf Group", "TN"}},
        {"crptSalesByStateSummaryReport", [&] { ShowSalesByStateSummaryReport(db(), kFrom, kTo, true); }, {"MS", "AL", "3/1/2026"}},
        {"crptSalesByCustomerLocation", [&] { ShowSalesByCustomerLocationReport(db(), "", kFrom, kTo); }, {"North Dock", "Main Warehouse"}},
        {"crptSalesByCustomerDetail", [&] { ShowSalesByCustomerDetailReport(db(), "", "", "", kFrom, kTo, false, false, false, false, false, false); },
         {"Harbor Sofa as ordered", "1,800.00", "Truck"}},
        {"crptSalesByCustomerDetail", [&] { ShowSalesByCustomerGroupDetailReport(db(), "Gulf Group", "", "**All Locations**", kFrom, kTo, false, false); },
         {"Gulf Group", "Harbor Sofa"}},
        {"crptSalesByCustomerAndItem", [&] { ShowSalesByCustomerAndItemReport(db(), "", "", "", kFrom, kTo, "", ""); },
         {"Velvet/Knife/Nail", "Cedar House"}},
        {"crptSalesByCustomerAndItem", [&] { ShowSalesByCustomerGroupAndItemReport(db(), "", "", "", kFrom, kTo); }, {"Linen/Box/None"}},
        {"crptSalesByRepCustomerAndItemReport", [&] { ShowSalesByRepCustomerAndItemReport(db(), "", "", "", "", "", kFrom, kTo, false); },
         {"Rita Repp", "Sofa", "Tweed/Knife/None"}},
        {"crptSalesByRep", [&] { ShowSalesByRepReport(db(), "", kFrom, kTo, false, false, false, false, false); },
         {"Sam Seller", "Total Acme Home", "Acme Home"}},
        {"crptSalesByRepReportExport", [&] { ShowSalesByRepExportReport(db(), "", kFrom, kTo, true, false, false, false, false); },
         {"Delta Decor", "70.00"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.definition);
        const QString text = ShownReportText(host_, c.definition, c.run, dir_.filePath(QString("%1-%2.pdf").arg(c.definition).arg(++n)), c.shows);
        // Every sales report prints MainMod::CompanyName.
        EXPECT_TRUE(text.contains(MainMod::CompanyName));
    }
    // After all the reports the host's depth is back at zero.
    EXPECT_EQ(host_.depth, 0);
}

namespace {

// The clock is fixed on 20 March 2026, the date in every captured call below. Two customer groups
// are added for the group dialog's combo box.
class SalesDialogs : public ScreenTest, protected SalesFixture {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        SetSampleCompany();
        Clock::set(QDateTime(QDate(2026, 3, 20), QTime(9, 30)));
        seed(db());
        db().exec("INSERT INTO CustomerGroupField (Name) VALUES ('Gulf Group'), ('Bay Group')");
    }
    void TearDown() override
    {
        Clock::reset();
        ScreenTest::TearDown();
    }
    RecordingHost host_;
    ActionCapture capture;
};

} // namespace

// For each menu target: run it and find the form under its oe:: name. Ok with the family's other
// permission must give one refusal and no report. With the right permission, Ok must add no
// message and give one preview.
TEST_F(SalesDialogs, EverySalesMenuItemOpensItsDialogWhichAsksItsPermissionOnOk)
{
    const struct {
        const char* target;
        const char* caption;
        const char* permission;
    } cases[] = {
        {"frmSalesByCustomerSummary", "Sales By Customer Summary Report", "Sales By Customer"},
        {"frmSalesByCustomer", "Sales By Customer/Invoice Report", "Sales By Customer"},
        {"frmSalesByCustomerGroup", "Sales By Customer/Invoice Report - Group", "Sales By Customer"},
        {"frmSalesByCustomerLocation", "Sales By Customer/Location Report", "Sales By Customer"},
        {"frmSalesByCustomerAndItem", "Sales By Customer/Style/Fabric Report", "Sales By Customer"},
        {"frmSalesByCustomerAndItemGroup", "Sales By Customer/Style/Fabric Report - Group", "Sales By Customer"},
        {"frmSalesByRepCustomerAndItem", "Sales By Rep/Customer/Style/Fabric Report", "Sales By Customer"},
        {"frmSalesByCustomerFurnitureFirst", "Sales By Customer - Furniture First", "Sales By Customer"},
        {"frmSalesByRep", "Sales By Rep Report", "Sales By Rep"},
        {"frmSalesByStateSummary", "Sales By State Summary Report", "Sales By Customer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        // Cleared per case so the counts below see only this case.
        messages_->clear();
        host_.viewed.clear();
        ASSERT_TRUE(Actions::run(QString::fromLatin1(c.target)));
        settle();
        Form* f = FormRegistry::instance().find(QStringLiteral("oe::") + c.target);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->windowTitle(), c.caption);
        // The other permission of the family does not do.
        signInAs("User", {QString(c.permission) == "Sales By Rep" ? "Sales By Customer" : "Sales By Rep"});
        click(control<QPushButton>(f, "btnOK"));
        ASSERT_EQ(messages_->messages().size(), 1u);
        EXPECT_EQ(messages_->last().text, "You do not have permission to run this report.");
        EXPECT_TRUE(host_.viewed.empty());
        // With it, Ok previews the report of today's invoices.
        signInAs("User", {c.permission});
        click(control<QPushButton>(f, "btnOK"));
        // Still only the one refusal from before, so this Ok raised no message.
        EXPECT_EQ(messages_->messages().size(), 1u);
        EXPECT_EQ(host_.viewed.size(), 1u);
        // Closes the dialog before the next case opens its own.
        FormRegistry::instance().closeAll(true);
        settle();
    }
}

// The arguments recorded are rep, from, to, cash, cost, hide invoice detail, hide customer detail
// and exclude customer service. Export Friendly decides which of the two captured procedures is
// called.
TEST_F(SalesDialogs, SalesByRepPassesItsBasisAndFlagsToTheChosenLayout)
{
    capture("ShowSalesByRepReport");
    capture("ShowSalesByRepExportReport");
    signInAs("User", {"Sales By Rep"});
    auto* f = FormRegistry::instance().load<frmSalesByRep>();
    EXPECT_TRUE(control<OptionButton>(f, "optAccrual")->Value());
    click(control<QPushButton>(f, "btnOK"));
    ASSERT_EQ(capture.calls.size(), 1u);
    EXPECT_EQ(capture.calls[0].first, "ShowSalesByRepReport");
    // Defaults: every rep, today for both dates, accrual, and every tick off.
    EXPECT_EQ(capture.calls[0].second, QVariantList({"", "3/20/2026", "3/20/2026", false, false, false, false, false}));

    control<ComboBox>(f, "cmbSalesRep")->setText("Sam Seller");
    control<OptionButton>(f, "optCash")->setValue(true);
    control<CheckBox>(f, "chkHideCustomerDetail")->setValue(1);
    control<CheckBox>(f, "chkExcludeCS")->setValue(1);
    control<CheckBox>(f, "chkExportFriendly")->setValue(1);
    click(control<QPushButton>(f, "btnOK"));
    ASSERT_EQ(capture.calls.size(), 2u);
    EXPECT_EQ(capture.calls[1].first, "ShowSalesByRepExportReport");
    // The rep's name becomes sam's id as text. Cash, Hide Customer Detail and Exclude CS set the
    // fourth, seventh and eighth arguments, and Export Friendly picks the export layout.
    EXPECT_EQ(capture.calls[1].second, QVariantList({QString::number(sam), "3/20/2026", "3/20/2026", true, false, false, true, true}));
}

// Each dialog's Ok is captured in turn, and the calls are compared in order at the end.
TEST_F(SalesDialogs, DialogsPassTheirControlsInTheirProceduresOrder)
{
    for (const char* p : {"ShowSalesByCustomerAndItemReport", "ShowSalesByCustomerGroupReport", "ShowSalesByCustomerGroupDetailReport",
                          "ShowSalesByCustomerDetailReport", "ShowSalesByBuyingGroupReport", "ShowSalesByStateSummaryReport"})
        capture(p);
    signInAs("User", {"Sales By Customer"});
    const QString today = "3/20/2026";

    auto* item = FormRegistry::instance().load<frmSalesByCustomerAndItem>();
    control<DatePicker>(item, "dtStart2")->setValue(QDate(2026, 1, 1));
    click(control<QPushButton>(item, "btnOK"));  // the entry dates are ignored until ticked
    control<CheckBox>(item, "chkCustomerEntryDate")->setValue(1);
    click(control<QPushButton>(item, "btnOK"));

    auto* group = FormRegistry::instance().load<frmSalesByCustomerGroup>();
    auto* groups = control<ComboBox>(group, "cmbCustomer");
    // The list starts with **All Groups**, then Bay Group ahead of Gulf Group, though Gulf Group
    // was inserted first.
    EXPECT_EQ(groups->List(0), "**All Groups**");
    EXPECT_EQ(groups->List(1), "Bay Group");
    click(control<QPushButton>(group, "btnOK"));
    groups->setText("Gulf Group");
    // With Detail ticked the dialog calls the group detail procedure instead, and Exclude CS
    // arrives as its last argument.
    control<CheckBox>(group, "chkDetail")->setValue(1);
    control<CheckBox>(group, "chkExcludeCS")->setValue(1);
    click(control<QPushButton>(group, "btnOK"));

    auto* buying = FormRegistry::instance().load<frmSalesByCustomerFurnitureFirst>();
    control<CheckBox>(buying, "chkTRIB")->setValue(1);
    control<CheckBox>(buying, "chkFMG")->setValue(1);
    click(control<QPushButton>(buying, "btnOK"));
    // Ticking Detail switches this dialog to ShowSalesByCustomerDetailReport, and the same ticks
    // arrive at other positions of that procedure's argument list.
    control<CheckBox>(buying, "chkDetail")->setValue(1);
    click(control<QPushButton>(buying, "btnOK"));

    auto* state = FormRegistry::instance().load<frmSalesByStateSummary>();
    // Exclude Customer Service starts ticked and is passed as true.
    EXPECT_EQ(control<CheckBox>(state, "chkExcludeCustomerService")->Value(), 1);
    click(control<QPushButton>(state, "btnOK"));

    const std::vector<std::pair<QString, QVariantList>> expected = {
        {"ShowSalesByCustomerAndItemReport", {"", "", "**All Locations**", today, today, "", ""}},
        {"ShowSalesByCustomerAndItemReport", {"", "", "**All Locations**", today, today, "1/1/2026", today}},
        {"ShowSalesByCustomerGroupReport", {"**All Groups**", "", "**All Locations**", today, today, false}},
        {"ShowSalesByCustomerGroupDetailReport", {"Gulf Group", "", "**All Locations**", today, today, false, true}},
        {"ShowSalesByBuyingGroupReport", {today, today, false, false, true, true, false, false}},
        {"ShowSalesByCustomerDetailReport", {"", "", "", today, today, false, false, true, false, false, true}},
        {"ShowSalesByStateSummaryReport", {today, today, true}},
    };
    ASSERT_EQ(capture.calls.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(capture.calls[i].first, expected[i].first);
        EXPECT_EQ(capture.calls[i].second, expected[i].second);
    }
}

TEST_F(SalesDialogs, DocumentDialogsCheckTheirPermissionAndPassTheirControls)
{
    for (const char* p : {"PrintInvoice", "ShowCustomerStatementsReport", "ShowOpenInvoicesReport", "PrintPOReceiptHistory",
                          "ShowJBHuntASNFeed"})
        capture(p);
    // Invoice Report is missing at first, so even a whole number is refused with the permission
    // message.
    signInAs("User", {"Customer Statement Report", "Open Invoices Report", "Purchase Order Report"});
    const QString today = "3/20/2026";

    // Not a whole number, or nothing: refused with the dialog's message.
    auto* inv = FormRegistry::instance().load<frmInvoiceReport>();
    EXPECT_EQ(inv->windowTitle(), "Invoice Report");
    auto* box = control<QLineEdit>(inv, "txtInvoice");
    box->setText("123");
    click(control<QPushButton>(inv, "btnOK"));
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->last().text, "You do not have permission to run this report.");
    signInAs("User", {"Invoice Report", "Customer Statement Report", "Open Invoices Report", "Purchase Order Report"});
    messages_->clear();
    // Empty text, letters, an SQL-like text and a decimal are each refused with the selection
    // message, and none reaches PrintInvoice.
    for (const char* bad : {"", "12a", "1; DROP TABLE Invoice", "1.5"}) {
        box->setText(bad);
        click(control<QPushButton>(inv, "btnOK"));
        ASSERT_EQ(messages_->messages().size(), 1u) << bad;
        EXPECT_EQ(messages_->last().text, "You must select an Invoice.");
        EXPECT_EQ(messages_->last().title, "Invalid Selection");
        EXPECT_EQ(messages_->last().icon, MsgIcon::None);
        messages_->clear();
    }
    EXPECT_TRUE(capture.calls.empty());
    box->setText(QString::number(i1));
    // A valid number is passed on as id, true, 1, false.
    click(control<QPushButton>(inv, "btnOK"));

    auto* st = FormRegistry::instance().load<frmCustomerStatementReport>();
    // The first Ok passes the defaults: all customers, today's dates and Zero Balance off. The
    // second passes a named customer with Zero Balance on.
    click(control<QPushButton>(st, "btnOK"));
    control<ComboBox>(st, "cmbCustomer")->setText("Beta Living");
    control<CheckBox>(st, "chkZeroBalance")->setValue(1);
    click(control<QPushButton>(st, "btnOK"));

    click(control<QPushButton>(FormRegistry::instance().load<frmOpenInvoicesReport>(), "btnOK"));
    click(control<QPushButton>(FormRegistry::instance().load<frmPOReceiptHistoryReport>(), "btnOK"));
    auto* asn = FormRegistry::instance().load<frmJBHuntASNReport>();
    // Only the trailer number is typed, so the first ASN argument stays empty.
    control<QLineEdit>(asn, "txtTrailerNumber")->setText("TR-9");
    click(control<QPushButton>(asn, "btnOK"));

    const std::vector<std::pair<QString, QVariantList>> expected = {
        {"PrintInvoice", {QString::number(i1), true, 1, false}},
        {"ShowCustomerStatementsReport", {"**All Customers**", today, today, false}},
        {"ShowCustomerStatementsReport", {"Beta Living", today, today, true}},
        {"ShowOpenInvoicesReport", {today}},
        {"PrintPOReceiptHistory", {today, today, "", true}},
        {"ShowJBHuntASNFeed", {"", "TR-9"}},
    };
    ASSERT_EQ(capture.calls.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(capture.calls[i].first, expected[i].first);
        EXPECT_EQ(capture.calls[i].second, expected[i].second);
    }
    // No dialog after the invoice dialog raised a message.
    EXPECT_TRUE(messages_->messages().empty());
}

// With no procedure captured, Ok previews the invoice report for the typed invoice.
TEST_F(SalesDialogs, InvoiceDialogPreviewsTheTypedInvoice)
{
    signInAs("User", {"Invoice Report"});
    auto* inv = FormRegistry::instance().load<frmInvoiceReport>();
    control<QLineEdit>(inv, "txtInvoice")->setText(QString::number(i2));
    click(control<QPushButton>(inv, "btnOK"));
    ASSERT_EQ(host_.viewed.size(), 1u);
    EXPECT_EQ(host_.viewed.front()->name(), "crptInvoiceReport");
}
