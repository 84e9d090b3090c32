// The navigators' print-outs and the open-order reports: their filters on a
// small set of orders, the latest-schedule text, the run test of the back
// orders, the schedule week of the open-order detail, and each report
// rendered through its PDF.
#include "app/MainMod.h"
#include "report/ReportSupport.h"
#include "reports/OrderReports.h"
#include "runtime/Clock.h"

#include <functional>

using namespace oe;
using namespace oe::report;
using namespace oe::reports;
using namespace oe::test;

namespace {

// Checks the order-report row builders (order, purchase-order and shipment navigators, the item's
// open lines, back orders, and open orders by detail) against a small seeded set of orders, then
// renders each report through its PDF. SetUp pins the Clock and seeds two customers, a sales rep,
// two terms, a location, an inventory sofa and a non-inventory part, one SKU, two production lines
// and three orders. Tests add further orders, lines and schedule items through the order, line and
// scheduleItem helpers, which build their INSERTs column by column from extra parameters. The ids
// helper turns the returned rows into order IDs, and pdfOf exports the one viewed report and reads
// back its text.
class OrderReports : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        SetSampleCompany();
        Clock::set(QDateTime(QDate(2024, 3, 20), QTime(10, 0)));
        seed();
    }
    void TearDown() override
    {
        Clock::reset();
        DbTest::TearDown();
    }

    // Each extra parameter adds a column named by its key without the colon. The new order's ID is
    // returned.
    qint64 order(qint64 customer, const QString& number, const QString& status, QDate date, const Params& more = {})
    {
        QString cols = "CustomerID, OrderNumber, Status, OrderDate";
        QString vals = ":c, :n, :s, :d";
        Params p = {{":c", customer}, {":n", number}, {":s", status}, {":d", date}};
        for (const auto& [k, v] : more) {
            cols += ", " + k.mid(1);
            vals += ", " + k;
            p.push_back({k, v});
        }
        return db().insert("INSERT INTO Orders (" + cols + ") VALUES (" + vals + ")", p);
    }
    // Every line uses the seeded body, pillow and misc variants, costs 100 each, and gets PriceExt
    // = qty × 100. Passing a null shipped value leaves Shipped unwritten, as an imported line
    // would have it.
    void line(qint64 orderId, int row, qint64 item, double qty, const QVariant& shipped, const Params& more = {})
    {
        QString cols = "OrderID, Row, ItemID, Size1ID, Size2ID, ColorID, ItemName, Size1, Quantity, Shipped, PriceEach, PriceExt";
        QString vals = ":o, :r, :i, :b, :p, :m, :name, 'Velvet Navy', :q, :sh, 100, :ext";
        Params p = {{":o", orderId}, {":r", row}, {":i", item}, {":b", body}, {":p", pillow}, {":m", misc},
                    {":name", item == sofa ? QString("Harbor Sofa") : QString("Service Part")},
                    {":q", qty}, {":sh", shipped}, {":ext", qty * 100}};
        for (const auto& [k, v] : more) {
            cols += ", " + k.mid(1);
            vals += ", " + k;
            p.push_back({k, v});
        }
        db().exec("INSERT INTO OrderItems (" + cols + ") VALUES (" + vals + ")", p);
    }
    // Reuses the Schedule row of a day if one exists, so items scheduled on the same day share one
    // SchedID.
    qint64 schedule(QDate d)
    {
        const QVariant id = db().scalar("SELECT ID FROM Schedule WHERE ScheduleDate = :d", {{":d", d}});
        if (!id.isNull())
            return id.toLongLong();
        return db().insert("INSERT INTO Schedule (ScheduleDate) VALUES (:d)", {{":d", d}});
    }
    // By default two units are scheduled, none are scanned, and PillowNoCut is 0.
    void scheduleItem(qint64 orderId, int row, QDate d, qint64 lineId, int lineOrder, int qty = 2, int scanned = 0,
                      const QVariant& pillowNoCut = 0)
    {
        db().exec("INSERT INTO ScheduleItems (SchedID, OrderID, OrderRow, LineID, LineOrder, Qty, QtyScanned, PillowNoCut)"
                  " VALUES (:s, :o, :r, :l, :lo, :q, :sc, :p)",
                  {{":s", schedule(d)}, {":o", orderId}, {":r", row}, {":l", lineId}, {":lo", lineOrder}, {":q", qty},
                   {":sc", scanned}, {":p", pillowNoCut}});
    }

    void seed()
    {
        rep = db().insert("INSERT INTO \"User\" (Name, Username, Password, Type, SalesRep, Inactive) "
                          "VALUES ('Rita Repp', 'rrepp', 'x', 'User', 1, 0)");
        // "CIT 60" is the term the OnlyCIT filter picks. Net 30 goes on the other order.
        cit = db().insert("INSERT INTO Term (Name) VALUES ('CIT 60')");
        net = db().insert("INSERT INTO Term (Name) VALUES ('Net 30')");
        location = db().insert("INSERT INTO Location (Name) VALUES ('Main Warehouse')");
        // The surcharges are stored as fractions (0.05 and 0.02). The entry timestamp falls within
        // its day, which the entry-date filter test relies on.
        acme = db().insert("INSERT INTO Customer (Name, ShipState, CustomerGroupField, SurchargePercent,"
                           " MaterialSurchargePercent, EnteredDate) VALUES ('Acme Home', 'MS', 'Gallery', 0.05, 0.02, :e)",
                           {{":e", QDateTime(QDate(2024, 1, 10), QTime(14, 30))}});
        beta = db().insert("INSERT INTO Customer (Name, ShipState, EnteredDate) VALUES ('Beta Living', 'TX', :e)",
                           {{":e", QDateTime(QDate(2023, 6, 1), QTime(9, 0))}});
        const qint64 category = db().insert("INSERT INTO ItemCategory (Name) VALUES ('Sofa')");
        sofa = db().insert("INSERT INTO Item (Name, CategoryID, NonInventory) VALUES ('Harbor Sofa', :c, 0)", {{":c", category}});
        // The non-inventory part forms the customer-service lines. Beta's order holds only this
        // part.
        part = db().insert("INSERT INTO Item (Name, NonInventory) VALUES ('Service Part', 1)");
        // The CleanCode 'S' shows up as CCContents in the open-order detail.
        body = db().insert("INSERT INTO ItemSize1 (Name, CleanCode) VALUES ('Velvet Navy', 'S')");
        pillow = db().insert("INSERT INTO ItemSize2 (Name) VALUES ('Knife Edge')");
        misc = db().insert("INSERT INTO ItemColor (Name) VALUES ('Nailhead')");
        // The SKU's weight of 120 gives WeightExt 240 on a two-unit line, and its bin PAT-7
        // appears in the detail PDF.
        sku = db().insert("INSERT INTO ItemDetail (ItemID, Size1ID, Size2ID, ColorID, BinLocation, Weight, Cubes)"
                          " VALUES (:i, :b, :p, :m, 'PAT-7', 120, 40)",
                          {{":i", sofa}, {":b", body}, {":p", pillow}, {":m", misc}}, "AutoID");
        line4 = db().insert("INSERT INTO Lines (Name) VALUES ('Line 4')");
        stockLine = db().insert("INSERT INTO Lines (Name) VALUES ('Stock Line')");

        // o1 carries the rep, location, approval, CIT term and a memo, so each single filter below
        // picks only o1.
        o1 = order(acme, "PO-100", "Open", QDate(2024, 3, 1),
                   {{":SalesRepID", rep}, {":LocationID", location}, {":AppStatus", "Approved"}, {":TermsID", cit},
                    {":SubTotal", 1000}, {":Total", 1100}, {":Memo", "Rush"}});
        // Row 1 is open with 6 extended seats. Row 2 is shipped in full.
        line(o1, 1, sofa, 2, 0, {{":SeatsExt", 6}});
        line(o1, 2, sofa, 1, 1);
        scheduleItem(o1, 1, QDate(2024, 3, 1), line4, 5);
        scheduleItem(o1, 1, QDate(2024, 3, 7), line4, 12);
        o2 = order(beta, "PO-200", "Partially Shipped", QDate(2024, 3, 5), {{":TermsID", net}, {":SubTotal", 50}, {":Total", 50}});
        line(o2, 1, part, 1, QVariant());
        // A closed order with no lines, which tests the single row an order without lines gets.
        o3 = order(acme, "X-300", "Closed", QDate(2024, 2, 28), {{":Total", 0}});
    }

    // The distinct values of a column, in the order of the rows.
    static QList<qint64> ids(const Table& t, const QString& column = "ID")
    {
        QList<qint64> out;
        for (int r = 0; r < t.rowCount(); ++r) {
            const qint64 id = t.value(r, column).toLongLong();
            if (out.isEmpty() || out.last() != id)
                out << id;
        }
        return out;
    }
    // Expects exactly one viewed report, writes it to dir_, clears the list, and returns the PDF's
    // text.
    QString pdfOf(const QString& name)
    {
        EXPECT_EQ(host_.viewed.size(), 1u);
        if (host_.viewed.empty())
            return {};
        const QString pdf = dir_.filePath(name + ".pdf");
        host_.viewed.front()->exportPdf(pdf);
        host_.viewed.clear();
        return PdfText(pdf);
    }

    qint64 rep = 0, cit = 0, net = 0, location = 0, acme = 0, beta = 0, sofa = 0, part = 0, body = 0, pillow = 0, misc = 0;
    qint64 sku = 0, line4 = 0, stockLine = 0, o1 = 0, o2 = 0, o3 = 0;
    RecordingHost host_;
    QTemporaryDir dir_;
};

TEST_F(OrderReports, OrderNavigatorFiltersSelectTheirOrders)
{
    const struct {
        const char* name;
        std::function<void(OrderNavArgs&)> set;
        QList<qint64> orders;
    } cases[] = {
        {"no filter lists every status", [](OrderNavArgs&) {}, {o1, o3, o2}},
        {"both customer-service flags", [](OrderNavArgs& f) { f.HideCS = f.OnlyCS = true; }, {}},
        {"hide customer service", [](OrderNavArgs& f) { f.HideCS = true; }, {o1, o3}},
        {"only customer service", [](OrderNavArgs& f) { f.OnlyCS = true; }, {o2}},
        {"status list", [](OrderNavArgs& f) { f.StatusList = "'Open','Partially Shipped'"; }, {o1, o2}},
        {"date switch 0 ignores the dates", [](OrderNavArgs& f) { f.FromDate = f.ToDate = "1/1/2000"; }, {o1, o3, o2}},
        {"date range inclusive at both ends",
         [](OrderNavArgs& f) {
             // o1 falls on the from day and o2 on the to day, so both ends are included.
             f.OrderDate = 1;
             f.FromDate = "3/1/2024";
             f.ToDate = "3/5/2024";
         },
         {o1, o2}},
        {"date range", [](OrderNavArgs& f) { f.OrderDate = 1, f.FromDate = "3/2/2024", f.ToDate = "3/31/2024"; }, {o2}},
        {"customer", [&](OrderNavArgs& f) { f.CustomerID = QString::number(beta); }, {o2}},
        {"order number part", [](OrderNavArgs& f) { f.OrderNumber = "PO-"; }, {o1, o2}},
        {"customer's ship state", [](OrderNavArgs& f) { f.ShipState = "TX"; }, {o2}},
        {"sales rep", [&](OrderNavArgs& f) { f.SalesRepID = QString::number(rep); }, {o1}},
        {"location", [&](OrderNavArgs& f) { f.LocationID = QString::number(location); }, {o1}},
        {"approval status", [](OrderNavArgs& f) { f.AppStatus = "Approved"; }, {o1}},
        {"only CIT terms", [](OrderNavArgs& f) { f.OnlyCIT = true; }, {o1}},
        {"customer group", [](OrderNavArgs& f) { f.CustomerGroup = "Gallery"; }, {o1, o3}},
        {"order ID", [&](OrderNavArgs& f) { f.OrderID = QString::number(o3); }, {o3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OrderNavArgs f;
        c.set(f);
        // All three row builders take the same filter and must agree on the orders they select.
        EXPECT_EQ(ids(SalesOrderNavRows(db(), f)), c.orders);
        EXPECT_EQ(ids(SalesOrderNavExportRows(db(), f)), c.orders);
        EXPECT_EQ(ids(SalesOrderNavShortRows(db(), f)), c.orders);
    }
    OrderNavArgs bad;
    // A customer ID that is not a number throws Failure.
    bad.CustomerID = "1 OR 1=1";
    EXPECT_THROW(SalesOrderNavRows(db(), bad), Failure);
}

TEST_F(OrderReports, OrderLinesShowTheirLatestSchedule)
{
    // Beta's schedule must not appear in o1's rows.
    scheduleItem(o2, 1, QDate(2024, 3, 9), line4, 3);  // an order the filter leaves out
    OrderNavArgs f;
    f.OrderID = QString::number(o1);
    const Table t = SalesOrderNavRows(db(), f);
    ASSERT_EQ(t.rowCount(), 2);
    // The text is the latest schedule day, the line's name and its line order.
    EXPECT_EQ(t.value(0, "ScheduleDate").toString(), "3/7/2024 - Line 4 - 12");  // scheduled twice: the latest
    EXPECT_EQ(t.value(1, "ScheduleDate").toString(), "Not Scheduled");

    f.OrderID = QString::number(o3);
    const Table none = SalesOrderNavRows(db(), f);  // an order without lines: once
    ASSERT_EQ(none.rowCount(), 1);
    EXPECT_TRUE(none.value(0, "Row").isNull());
    EXPECT_EQ(none.value(0, "ScheduleDate").toString(), "Not Scheduled");

    f.OrderID = QString::number(o1);
    const Table e = SalesOrderNavExportRows(db(), f);
    // Both SchedMin and SchedMax carry the later schedule's day, not the earlier one.
    EXPECT_EQ(e.value(0, "SchedMin").toDate(), QDate(2024, 3, 7));
    EXPECT_EQ(e.value(0, "SchedMax").toDate(), QDate(2024, 3, 7));
    EXPECT_TRUE(e.value(1, "SchedMin").isNull());
    EXPECT_EQ(e.value(0, "OrderMemo").toString(), "Rush");
    EXPECT_EQ(e.value(0, "OrderID").toLongLong(), o1);
}

TEST_F(OrderReports, ShortPrintOutHasOneRowPerOrder)
{
    const Table t = SalesOrderNavShortRows(db(), {});
    ASSERT_EQ(ids(t), QList<qint64>({o1, o3, o2}));
    ASSERT_EQ(t.rowCount(), 3);
    // Pieces adds o1's quantities, 2 + 1 = 3. The seats come only from row 1.
    EXPECT_DOUBLE_EQ(t.value(0, "Pieces").toDouble(), 3);
    EXPECT_DOUBLE_EQ(t.value(0, "SeatsExt").toDouble(), 6);
    EXPECT_EQ(t.value(0, "SchedMin").toDate(), QDate(2024, 3, 7));
    EXPECT_EQ(t.value(0, "SalesRep").toString(), "Rita Repp");
    EXPECT_EQ(t.value(0, "TermName").toString(), "CIT 60");
    // 1100 + 5% and 2% of the 1000 subtotal, the percentages as stored.
    EXPECT_NEAR(t.value(0, "TotalWithSurcharge").toDouble(), 1100 + 0.05 * 1000 + 0.02 * 1000, 1e-9);
    // Row 1 is the closed o3, which has no lines: its Pieces is null while its SeatsExt is 0.
    EXPECT_TRUE(t.value(1, "Pieces").isNull());
    EXPECT_DOUBLE_EQ(t.value(1, "SeatsExt").toDouble(), 0);
    EXPECT_DOUBLE_EQ(t.value(2, "TotalWithSurcharge").toDouble(), 50);  // no surcharges: null as 0
}

TEST_F(OrderReports, PurchaseOrderPrintOutFilters)
{
    const qint64 vendor = db().insert("INSERT INTO Vendor (Name) VALUES ('Zinc Frames')");
    // po1 gets two lines and po2 none, so the unfiltered rows number three.
    const qint64 po1 = db().insert("INSERT INTO PurchaseOrder (VendorID, PODate, ShipDate, Status, Total)"
                                   " VALUES (:v, :d, :s, 'Open', 500)",
                                   {{":v", vendor}, {":d", QDate(2024, 3, 1)}, {":s", QDate(2024, 3, 10)}});
    const qint64 po2 = db().insert("INSERT INTO PurchaseOrder (VendorID, PODate, Status) VALUES (:v, :d, 'Closed')",
                                   {{":v", vendor}, {":d", QDate(2024, 4, 1)}});
    for (int row : {1, 2})
        db().exec("INSERT INTO PurchaseOrderItems (POID, Row, ItemName, Quantity, PriceEach, PriceExt)"
                  " VALUES (:p, :r, 'Frame', 5, 50, 250)",
                  {{":p", po1}, {":r", row}});
    const QString v = QString::number(vendor);
    const struct {
        const char* name;
        std::function<Table()> rows;
        QList<qint64> pos;
    } cases[] = {
        {"no filter", [&] { return PurchaseOrderNavRows(db(), {}, {}, {}, 0, "1/1/2000", "1/1/2000", 0, {}, {}); }, {po1, po2}},
        {"vendor", [&] { return PurchaseOrderNavRows(db(), v, {}, {}, 0, {}, {}, 0, {}, {}); }, {po1, po2}},
        {"PO number", [&] { return PurchaseOrderNavRows(db(), {}, QString::number(po2), {}, 0, {}, {}, 0, {}, {}); }, {po2}},
        {"status", [&] { return PurchaseOrderNavRows(db(), {}, {}, "Open", 0, {}, {}, 0, {}, {}); }, {po1}},
        {"PO date", [&] { return PurchaseOrderNavRows(db(), {}, {}, {}, 1, "3/1/2024", "3/1/2024", 0, {}, {}); }, {po1}},
        {"receipt date on ShipDate",
         [&] { return PurchaseOrderNavRows(db(), {}, {}, {}, 0, {}, {}, 1, "3/10/2024", "3/10/2024"); },
         {po1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ids(c.rows()), c.pos);
    }
    const Table all = PurchaseOrderNavRows(db(), {}, {}, {}, 0, {}, {}, 0, {}, {});
    EXPECT_EQ(all.rowCount(), 3);  // the purchase order without lines once
    EXPECT_TRUE(all.value(2, "Row").isNull());
    // A vendor ID that is not a number throws Failure.
    EXPECT_THROW(PurchaseOrderNavRows(db(), "x", {}, {}, 0, {}, {}, 0, {}, {}), Failure);
}

TEST_F(OrderReports, ShipmentPrintOutFiltersByTheOrdersCustomer)
{
    const qint64 s1 = db().insert("INSERT INTO Shipment (OrderID, CustomerID, ShipDate, TrackNumber) VALUES (:o, :c, :d, 'TRK-1')",
                                  {{":o", o1}, {":c", acme}, {":d", QDate(2024, 3, 8)}});
    // Written without a customer of its own: the order's customer finds it.
    const qint64 s2 = db().insert("INSERT INTO Shipment (OrderID, ShipDate, TrackNumber) VALUES (:o, :d, 'ZZ-9')",
                                  {{":o", o2}, {":d", QDate(2024, 3, 9)}});
    db().exec("INSERT INTO ShipmentItems (ShipmentID, OrderID, Row, Qty) VALUES (:s, :o, 1, 1)", {{":s", s1}, {":o", o1}});
    db().exec("INSERT INTO ShipmentItems (ShipmentID, OrderID, Row, Qty) VALUES (:s, :o, 1, 1)", {{":s", s2}, {":o", o2}});
    const QString b = QString::number(beta);
    const struct {
        const char* name;
        std::function<Table()> rows;
        QList<qint64> shipments;
    } cases[] = {
        {"no filter", [&] { return ShipmentNavRows(db(), {}, {}, 0, "1/1/2000", "1/1/2000", {}, false); }, {s2, s1}},
        {"order's customer", [&] { return ShipmentNavRows(db(), b, {}, 0, {}, {}, {}, false); }, {s2}},
        {"ship date", [&] { return ShipmentNavRows(db(), {}, {}, 1, "3/8/2024", "3/8/2024", {}, false); }, {s1}},
        {"order number", [&] { return ShipmentNavRows(db(), {}, "200", 0, {}, {}, {}, false); }, {s2}},
        {"tracking number", [&] { return ShipmentNavRows(db(), {}, {}, 0, {}, {}, "TRK", false); }, {s1}},
        {"only customer service", [&] { return ShipmentNavRows(db(), {}, {}, 0, {}, {}, {}, true); }, {s2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ids(c.rows()), c.shipments);
    }
    const Table t = ShipmentNavRows(db(), b, {}, 0, {}, {}, {}, false);
    // The row carries the order, the shipped quantity from the shipment item, and the line's item
    // name.
    EXPECT_EQ(t.value(0, "OrderID").toLongLong(), o2);
    EXPECT_DOUBLE_EQ(t.value(0, "Shipped").toDouble(), 1);
    EXPECT_EQ(t.value(0, "ItemName").toString(), "Service Part");
}

TEST_F(OrderReports, ItemPrintOutListsTheOpenLinesOfOneSku)
{
    // One shipped against one ordered gives QtyOpen 1 − 3 = −2, and the line stays listed.
    const qint64 over = order(beta, "OVER", "Open", QDate(2024, 3, 2));
    line(over, 1, sofa, 1, 3);  // over-shipped: open -2
    const qint64 imported = order(beta, "EDI", "Open", QDate(2024, 3, 2));
    // A null Shipped counts as 0, so all 4 units are open.
    line(imported, 1, sofa, 4, QVariant());  // shipped never written
    // Void and closed orders are left out even though their lines are unshipped.
    const qint64 voided = order(acme, "VOID", "Void", QDate(2024, 3, 2));
    line(voided, 1, sofa, 2, 0);
    const qint64 closed = order(acme, "CLOSED", "Closed", QDate(2024, 3, 2));
    line(closed, 1, sofa, 2, 0);
    const Table t = ItemNavSORows(db(), sofa, body, pillow, misc);
    EXPECT_EQ(ids(t), QList<qint64>({o1, over, imported}));  // o1's row 2 is shipped in full
    ASSERT_EQ(t.rowCount(), 3);
    EXPECT_DOUBLE_EQ(t.value(0, "QtyOpen").toDouble(), 2);
    EXPECT_DOUBLE_EQ(t.value(1, "QtyOpen").toDouble(), -2);
    EXPECT_DOUBLE_EQ(t.value(2, "QtyOpen").toDouble(), 4);
    EXPECT_EQ(t.value(0, "SalesRep").toString(), "Rita Repp");
    // Another color is another SKU, so no lines match.
    EXPECT_EQ(ItemNavSORows(db(), sofa, body, pillow, misc + 1).rowCount(), 0);
}

TEST_F(OrderReports, BackOrdersListScheduleItemsAndTheirRun)
{
    // An order whose every line is run: all units scanned, or on a stock line.
    const qint64 run = order(acme, "RUN", "Open", QDate(2024, 3, 3));
    line(run, 1, sofa, 2, 0);
    line(run, 2, sofa, 1, 1);  // shipped in full, still counts for the run test
    // Both units of row 1 are scanned. Row 2 is on the stock line with no pillows to cut.
    scheduleItem(run, 1, QDate(2024, 3, 4), line4, 1, 2, 2);
    scheduleItem(run, 2, QDate(2024, 3, 4), stockLine, 2, 1, 0);
    // A stock line with pillows still to cut is not run.
    const qint64 pillows = order(acme, "PILLOWS", "Open", QDate(2024, 3, 3));
    line(pillows, 1, sofa, 1, 0);
    scheduleItem(pillows, 1, QDate(2024, 3, 4), stockLine, 3, 1, 0, 1);
    // One line run, one never scheduled.
    const qint64 half = order(acme, "HALF", "Open", QDate(2024, 3, 3));
    line(half, 1, sofa, 1, 0);
    line(half, 2, sofa, 1, 0);
    scheduleItem(half, 1, QDate(2024, 3, 4), line4, 4, 1, 1);
    // Over-shipped lines stay on the list.
    const qint64 over = order(acme, "OVER", "Open", QDate(2024, 3, 3));
    line(over, 1, sofa, 1, 2);

    const Table all = BackOrdersRows(db(), "'Partially Shipped','Open'", false, false, false);
    QStringList rows;
    for (int r = 0; r < all.rowCount(); ++r)
        rows << all.value(r, "OrderNumber").toString() + "/" + all.value(r, "Row").toString() + "/"
                    + all.value(r, "SchedDate").toDate().toString("M-d") + "/" + all.value(r, "RunStatus").toString();
    // Each entry reads order/row/schedule day/run status. A row appears once per schedule item,
    // and an unscheduled row has a blank day and status. The shipped-in-full PO-100/2 and RUN/2
    // are absent here, while the over-shipped OVER/1 stays.
    EXPECT_EQ(rows, QStringList({"HALF/1/3-4/All Run", "HALF/2//", "OVER/1//", "PILLOWS/1/3-4/", "PO-100/1/3-1/",
                                 "PO-100/1/3-7/", "RUN/1/3-4/All Run"}));

    // An empty quoted status matches no order.
    EXPECT_EQ(BackOrdersRows(db(), "''", false, true, false).rowCount(), 0);
    // With the first flag set, only Beta's customer-service order comes back.
    EXPECT_EQ(ids(BackOrdersRows(db(), "'Partially Shipped','Open'", true, true, false)), QList<qint64>({o2}));
    const Table shipped = BackOrdersRows(db(), "'Open'", false, true, false);
    // With the shipped lines counted: PO-100 gives 2 schedule rows plus its shipped row (3), RUN
    // 2, PILLOWS 1, HALF 2 and OVER 1, which makes 9.
    EXPECT_EQ(shipped.rowCount(), 9);  // the shipped lines of PO-100 and RUN too
    const Table fullyRun = BackOrdersRows(db(), "'Open'", false, true, true);
    // With the last flag, only RUN, whose every line is run, remains. Its stock-line row 2 also
    // reads All Run.
    EXPECT_EQ(ids(fullyRun), QList<qint64>({run}));
    EXPECT_EQ(fullyRun.rowCount(), 2);
    EXPECT_EQ(fullyRun.value(1, "RunStatus").toString(), "All Run");
}

TEST_F(OrderReports, OpenOrderDetailScheduleNumberAtWeekAndYearEdges)
{
    const struct {
        QDate scheduled;
        const char* number;
    } cases[] = {
        {QDate(2024, 1, 10), "2-3"},   // a Wednesday
        {QDate(2024, 1, 14), "3-7"},   // a Sunday: the week it starts
        {QDate(2024, 1, 13), "2-6"},   // a Saturday
        {QDate(2023, 12, 31), "1-7"},  // its Friday lies in the next year
        {QDate(2022, 1, 1), "53-6"},   // its Friday lies in the year before
        {QDate(2024, 1, 1), "1-1"},    // a Monday
    };
    // Each case gets its own row and schedule item, so the detail rows follow the order of the
    // cases.
    const qint64 o = order(beta, "WEEKS", "Open", QDate(2024, 3, 10));
    int row = 0;
    for (const auto& c : cases) {
        line(o, ++row, sofa, 1, 0);
        scheduleItem(o, row, c.scheduled, line4, row);
    }
    // The range is the order's own day, which takes in every case row.
    const Table t = OpenOrdersByDetailRows(db(), "3/10/2024", "3/10/2024", {}, {}, false);
    ASSERT_EQ(t.rowCount(), int(std::size(cases)));
    for (int r = 0; r < t.rowCount(); ++r) {
        SCOPED_TRACE(cases[r].scheduled.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(t.value(r, "ScheduleNumber").toString(), cases[r].number);
    }
}

TEST_F(OrderReports, OpenOrderDetailFiltersAndLooksUp)
{
    // Two collections and two frames: the greatest names show.
    for (const char* g : {"Zeta", "Alpha"}) {
        const qint64 group = db().insert("INSERT INTO StyleGroup (Name) VALUES (:n)", {{":n", QString(g)}});
        db().exec("INSERT INTO StyleGroupMap (ItemID, GroupID) VALUES (:s, :g)", {{":s", sku}, {":g", group}});
    }
    const qint64 frames = db().insert("INSERT INTO BOMItemCategory (Name) VALUES ('Wood Frames')");
    const qint64 legs = db().insert("INSERT INTO BOMItemCategory (Name) VALUES ('Legs')");
    // Two parts fall into Wood Frames. Frame B is the greater name, and the leg is in another
    // category.
    for (const auto& [name, cat] : {std::pair{"Frame A", frames}, {"Frame B", frames}, {"Zinc Leg", legs}}) {
        const qint64 bom = db().insert("INSERT INTO BOMItem (Name, CategoryID) VALUES (:n, :c)", {{":n", QString(name)}, {":c", cat}});
        db().exec("INSERT INTO BOMItemLinkEng (ItemID, BOMItemID, Qty) VALUES (:i, :b, 1)", {{":i", sofa}, {":b", bom}});
    }
    const Table t = OpenOrdersByDetailRows(db(), "3/1/2024", "3/5/2024", {}, {}, false);
    ASSERT_EQ(t.rowCount(), 2);  // o1's row 2 is shipped in full
    // Beta has no customer group, so its order sorts first.
    EXPECT_EQ(t.value(0, "CustomerGroupName").toString(), "");  // no group sorts first
    EXPECT_EQ(t.value(0, "OrderID").toLongLong(), o2);
    EXPECT_EQ(t.value(1, "OrderID").toLongLong(), o1);
    EXPECT_EQ(t.value(1, "CollectionName").toString(), "Zeta");
    EXPECT_EQ(t.value(1, "Frame").toString(), "Frame B");
    // The SKU text is the style name followed directly by the body-fabric name.
    EXPECT_EQ(t.value(1, "SKU").toString(), "Harbor SofaVelvet Navy");
    // o1's open row has its latest schedule on a Thursday in week 10, which gives "10-4".
    EXPECT_EQ(t.value(1, "ScheduleNumber").toString(), "10-4");
    EXPECT_DOUBLE_EQ(t.value(1, "PriceExt").toDouble(), 200);
    // 2 units × 100 gives PriceExt 200, and 2 × 120 gives WeightExt 240.
    EXPECT_DOUBLE_EQ(t.value(1, "WeightExt").toDouble(), 240);
    EXPECT_EQ(t.value(1, "CCContents").toString(), "S");

    // Hide C/S drops the non-inventory line, not the order's other lines.
    EXPECT_EQ(ids(OpenOrdersByDetailRows(db(), "3/1/2024", "3/5/2024", {}, {}, true), "OrderID"), QList<qint64>({o1}));
    // The customer entry range counts only with both dates, and takes the
    // whole last day.
    EXPECT_EQ(OpenOrdersByDetailRows(db(), "3/1/2024", "3/5/2024", "1/10/2024", {}, false).rowCount(), 2);
    EXPECT_EQ(ids(OpenOrdersByDetailRows(db(), "3/1/2024", "3/5/2024", "1/10/2024", "1/10/2024", false), "OrderID"),
              QList<qint64>({o1}));
    // A closed order's unshipped line is not open.
    line(o3, 1, sofa, 1, 0);
    // The new unshipped line belongs to the closed o3, so o3's day still yields nothing.
    EXPECT_EQ(OpenOrdersByDetailRows(db(), "2/28/2024", "2/28/2024", {}, {}, false).rowCount(), 0);
}

TEST_F(OrderReports, EveryReportRendersThroughItsPdf)
{
    const QString company = MainMod::CompanyName;
    const struct {
        const char* definition;
        std::function<void()> run;
        QStringList shows;
        // The header flag is whether the PDF must contain the company name.
        bool header;
    } cases[] = {
        {"crptSalesOrderNavReport", [&] { ShowSalesOrderNavReport(db(), {}); }, {"Acme Home", "3/7/2024 - Line 4 - 12", "Not Scheduled"}, true},
        {"crptSalesOrderNavReportLongExport", [&] { ShowSalesOrderNavLongExportReport(db(), {}); }, {"PO-100", "Beta Living"}, false},
        {"crptSalesOrderNavExportReport", [&] { ShowSalesOrderNavExportReport(db(), {}); }, {"Rush", "3/7/2024"}, true},
        {"crptSalesOrderNavShortReport", [&] { ShowSalesOrderNavShortReport(db(), {}, false); }, {"1,170.00", "OFFICE COPY", "Rita Repp"}, true},
        {"crptPurchaseOrderNavReport", [&] { ShowPurchaseOrderNavReport(db(), {}, {}, {}, 0, {}, {}, 0, {}, {}); }, {}, true},
        {"crptShipmentNavReport", [&] { ShowShipmentNavReport(db(), {}, {}, 0, {}, {}, {}, false); }, {}, true},
        {"crptItemNavSOReport", [&] { ShowItemNavSOReport(db(), sofa, body, pillow, misc, "Harbor Sofa"); }, {"Harbor Sofa", "PO-100"}, true},
        {"crptBackOrdersReport", [&] { ShowBackOrdersReport(db(), "'Open'", false, false, false); }, {"PO-100", "Velvet Navy"}, true},
        {"crptOpenOrdersByDetaillReport", [&] { ShowOpenOrdersByDetailReport(db(), "3/1/2024", "3/5/2024", {}, {}, false); }, {"PAT-7", "10-4"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.definition);
        c.run();
        ASSERT_EQ(host_.viewed.size(), 1u);
        EXPECT_EQ(host_.viewed.front()->name(), QString(c.definition));
        const QString text = pdfOf(c.definition);
        for (const QString& s : c.shows)
            EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
        EXPECT_EQ(text.contains(company), c.header);
    }
    // The rep copy leaves out the office texts.
    ShowSalesOrderNavShortReport(db(), {}, true);
    const QString rep = pdfOf("rep");
    EXPECT_TRUE(rep.contains("Rita Repp"));
    EXPECT_FALSE(rep.contains("OFFICE COPY"));
    EXPECT_FALSE(rep.contains("material surcharge"));
    // host_.depth must be back at 0 after every report has run.
    EXPECT_EQ(host_.depth, 0);
}

} // namespace
