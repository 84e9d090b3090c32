// The raw-material requirement reports on a small bill of material: the
// day buckets, the two bills, the plant, the preferred vendor, and the
// order lines by raw material, vendor and customer.
#include "app/MainMod.h"
#include "report/ReportSupport.h"
#include "reports/RawMaterialReports.h"
#include "reports/forms/RegisterActions.h"
#include "runtime/Actions.h"
#include "runtime/Clock.h"

using namespace oe;
using namespace oe::report;
using namespace oe::reports;
using namespace oe::test;

namespace {

// Exercises the raw-material reports against one seeded database: requirements by day bucket,
// order lines by raw material or vendor, one customer's needs, stock now and on a past day, stock
// movements, open purchase lines, fabric usage, costed bills and where-used listings. The
// RawMaterials fixture fixes the clock at kToday and then seeds the data. The seed has one style
// with two SKUs, a detail bill (SKU A takes two velvet each) and an engineering bill (the style
// takes one frame each), plus vendor links, orders and schedule rows. FabricUsage adds rolls and
// check-ins on top of that seed. Tests that open a report sign in first and read what
// RecordingHost recorded.
const QDate kToday(2026, 3, 5);

// Seeded-database fixture; the IDs that seed() stores are what the tests use to build filters and
// expected rows.
class RawMaterials : public DbTest {
protected:
    // The clock is fixed before seed(), so any report that reads the current time sees kToday, the
    // same day the seeded order dates and schedule days are counted from.
    void SetUp() override
    {
        DbTest::SetUp();
        SetSampleCompany();
        Clock::set(QDateTime(kToday, QTime(10, 0)));
        seed();
    }
    void TearDown() override
    {
        // The clock is reset before the database is torn down, so a fixed time does not carry into
        // the next test.
        Clock::reset();
        DbTest::TearDown();
    }
    // Runs an insert and returns the generated value of the column named by key; ItemDetail rows
    // pass "AutoID" as their key column.
    qint64 add(const QString& sql, const Params& p = {}, const QString& key = "ID") { return db().insert(sql, p, key); }
    // Adds a SKU of the seeded style with the given Size1ID and Size2ID and ColorID of 1; style
    // must already be set, so seed() calls this only after inserting the Item.
    qint64 sku(qint64 body)
    {
        return add("INSERT INTO ItemDetail (ItemID, Size1ID, Size2ID, ColorID) VALUES (:i, :a, 1, 1)", {{":i", style}, {":a", body}},
                   "AutoID");
    }
    // Adds an order of the seeded customer dated kToday; the second customer's order is inserted
    // directly in seed() instead.
    qint64 order(const QString& status)
    {
        return add("INSERT INTO Orders (Status, CustomerID, OrderNumber, OrderDate) VALUES (:s, :c, 'PO', :d)",
                   {{":s", status}, {":c", customer}, {":d", kToday}});
    }
    // Adds one line of the style; Size1 reads "Velvet" for body 1 and "Tweed" otherwise, which
    // later shows in ItemDesc. shipped defaults to 0, so the line stays fully open.
    void line(qint64 o, int row, qint64 body, double qty, double shipped = 0)
    {
        db().exec("INSERT INTO OrderItems (OrderID, Row, ItemID, Size1ID, Size2ID, ColorID, ItemName, Size1, Size2, Color, Quantity, Shipped)"
                  " VALUES (:o, :r, :i, :a, 1, 1, 'Harbor Sofa', :f, 'Knife', 'Nail', :q, :s)",
                  {{":o", o}, {":r", row}, {":i", style}, {":a", body}, {":f", body == 1 ? "Velvet" : "Tweed"}, {":q", qty}, {":s", shipped}});
    }
    // Books qty pieces, of which cut are already cut, on a production line inDays after kToday;
    // the line's plant is what the plant filter and the stock-line exclusion look at.
    void schedule(qint64 o, int row, qint64 lineId, int inDays, int qty, int cut)
    {
        const QDate day = kToday.addDays(inDays);
        // Looks up the Schedule of that day first, so all schedule rows on one day share a single
        // Schedule, for example the closed and void orders' rows on day 0.
        QVariant s = db().scalar("SELECT ID FROM Schedule WHERE ScheduleDate = :d", {{":d", day}});
        if (s.isNull())
            s = add("INSERT INTO Schedule (ScheduleDate) VALUES (:d)", {{":d", day}});
        db().exec("INSERT INTO ScheduleItems (SchedID, OrderID, OrderRow, LineID, Qty, QtyCut) VALUES (:s, :o, :r, :l, :q, :c)",
                  {{":s", s}, {":o", o}, {":r", row}, {":l", lineId}, {":q", qty}, {":c", cut}});
    }
    // Builds the data every test reads; the comments on the schedule() calls give each row's day,
    // its uncut pieces and whether the requirements report counts it.
    void seed()
    {
        customer = add("INSERT INTO Customer (Name) VALUES ('Acme Home')");
        other = add("INSERT INTO Customer (Name) VALUES ('Birch Co')");
        style = add("INSERT INTO Item (Name) VALUES ('Harbor Sofa')");
        skuA = sku(1);
        sku(2);
        const qint64 fabric = add("INSERT INTO BOMItemCategory (Name) VALUES ('Fabric')");
        const qint64 frame = add("INSERT INTO BOMItemCategory (Name) VALUES ('Frame')");
        m1 = add("INSERT INTO BOMItem (Name, CategoryID, InActive) VALUES ('Velvet Bolt', :c, 0)", {{":c", fabric}});
        m2 = add("INSERT INTO BOMItem (Name, CategoryID, InActive) VALUES ('Sofa Frame', :c, 0)", {{":c", frame}});
        // The inactive frame has no bill line, order or vendor, and it appears in none of the
        // expected rows.
        add("INSERT INTO BOMItem (Name, CategoryID, InActive) VALUES ('Old Frame', :c, 1)", {{":c", frame}});
        // Detail bill: SKU A takes 2 velvet each, so every velvet figure below is twice the SKU A
        // pieces.
        db().exec("INSERT INTO BOMItemLink (ItemDetailAutoID, BOMItemID, Qty) VALUES (:s, :m, 2)", {{":s", skuA}, {":m", m1}});
        // Engineering bill: the style takes one frame each, so both SKUs need the frame and its
        // figures equal the pieces.
        db().exec("INSERT INTO BOMItemLinkEng (ItemID, BOMItemID, Qty) VALUES (:s, :m, 1)", {{":s", style}, {":m", m2}});
        v1 = add("INSERT INTO Vendor (Name) VALUES ('Mill One')");
        v2 = add("INSERT INTO Vendor (Name) VALUES ('Mill Two')");
        v3 = add("INSERT INTO Vendor (Name) VALUES ('Frame Works')");
        // Two preferred links of one raw material; a link that is not preferred.
        db().exec("INSERT INTO BOMItemVendor (BOMItemID, VendorID, Preferred, TotalCost, VendorPartNumber) VALUES"
                  " (:m1, :v1, 1, 4.5, 'V-1'), (:m1, :v2, 1, 9, 'V-2'), (:m2, :v3, 0, 30, 'F-1')",
                  {{":m1", m1}, {":m2", m2}, {":v1", v1}, {":v2", v2}, {":v3", v3}});
        // Velvet stock at two locations, 10 and 5, gives the 15 in the unfiltered Quantity column
        // and the 10 under plant "1".
        db().exec("INSERT INTO BOMItemLocation (BOMItemID, LocationID, Quantity, SpokenFor, OnOrder) VALUES (:m, 1, 10, 1, 2), (:m, 2, 5, 0, 0)",
                  {{":m", m1}});
        const qint64 line1 = add("INSERT INTO Lines (Name, PlantID) VALUES ('Line 1', 1)");
        const qint64 line2 = add("INSERT INTO Lines (Name, PlantID) VALUES ('Line 2', 2)");
        const qint64 stockLine = add("INSERT INTO Lines (Name, PlantID) VALUES ('Stock Line', 1)");
        o1 = order("Open");
        line(o1, 1, 1, 10);          // SKU A: both bills
        schedule(o1, 1, line1, 7, 6, 1);   // 5 uncut, the last day of the first week
        schedule(o1, 1, line1, 8, 4, 0);   // the first day of the second
        schedule(o1, 1, line2, 1, 2, 0);   // another plant
        line(o1, 2, 2, 3);           // SKU B: the engineering bill only
        schedule(o1, 2, line1, 15, 3, 0);
        const qint64 closed = order("Closed");
        line(closed, 1, 1, 1);
        schedule(closed, 1, line1, 0, 1, 0);      // a closed order's needs count
        schedule(closed, 1, line1, -1, 1, 0);     // yesterday: in no column
        schedule(closed, 1, stockLine, 0, 1, 0);  // a stock line: not counted
        const qint64 voided = order("Void");
        line(voided, 1, 1, 50);
        schedule(voided, 1, line1, 0, 50, 0);
        o4 = order("Open");
        // o4 has shipped 6 of 5 and has no schedule row, so the order-line report lists it as not
        // scheduled with 5 - 6 = -1 pieces.
        line(o4, 1, 1, 5, 6);        // over-shipped and unscheduled
        // The other customer's order has no number or date; its line appears in the material and
        // vendor listing but not under the first customer.
        const qint64 o5 = add("INSERT INTO Orders (Status, CustomerID) VALUES ('Open', :c)", {{":c", other}});
        line(o5, 1, 1, 1);
    }
    // Flattens each requirements row to name|stock|first|second|third bucket, so one case compares
    // a whole report; QString::number drops trailing zeros, so 16.0 reads "16".
    QStringList needs(const Table& t)
    {
        QStringList out;
        for (int r = 0; r < t.rowCount(); ++r)
            out << t.value(r, "ItemName").toString() + "|" + QString::number(t.value(r, "Quantity").toDouble()) + "|"
                       + QString::number(t.value(r, "Requirements1").toDouble()) + "|"
                       + QString::number(t.value(r, "Requirements2").toDouble()) + "|"
                       + QString::number(t.value(r, "Requirements3").toDouble());
        return out;
    }

    // o1 and o4 are open orders of customer, m1 is the velvet and m2 the frame, v1 and v2 are the
    // velvet's preferred vendors, and v3 is the frame's vendor that is not preferred.
    qint64 customer = 0, other = 0, style = 0, skuA = 0, m1 = 0, m2 = 0, v1 = 0, v2 = 0, v3 = 0, o1 = 0, o4 = 0;
    // Records the reports that the Show functions and actions open, in order; the tests read its
    // viewed list.
    RecordingHost host_;
};

} // namespace

// Requirements are uncut scheduled pieces times the bill quantity: o1's 6-piece row with 1 cut
// counts 5. Day 7 falls in the first column, day 8 in the second and day 15 in the third.
// Yesterday's row, the stock line and the void order's 50 pieces are skipped, while the closed
// order's piece counts.
TEST_F(RawMaterials, RequirementsByDayBucketsBillAndPlant)
{
    const QString fabric = db().scalar("SELECT ID FROM BOMItemCategory WHERE Name = 'Fabric'").toString();
    const struct {
        QString material, name, category, plant;
        QStringList rows;
    } cases[] = {
        // Velvet (detail bill, SKU A): 5x2 + 2x2 + 1x2 this week, 4x2 next;
        // the frame (engineering bill, both SKUs): 5 + 2 + 1, 4, 3.
        {"", "", "", "", {"Velvet Bolt|15|16|8|0", "Sofa Frame|0|8|4|3"}},
        {"", "", "", "1", {"Velvet Bolt|10|12|8|0", "Sofa Frame|0|6|4|3"}},
        {"", "", fabric, "", {"Velvet Bolt|15|16|8|0"}},
        {QString::number(m2), "", "", "", {"Sofa Frame|0|8|4|3"}},
        {"", "Frame", "", "", {"Sofa Frame|0|8|4|3"}},
    };
    // SCOPED_TRACE names the filters so a failing case can be told apart.
    for (const auto& c : cases) {
        SCOPED_TRACE((c.material + "/" + c.name + "/" + c.category + "/" + c.plant).toStdString());
        EXPECT_EQ(needs(RawMaterialRequirementsRows(db(), c.material, c.name, c.category, c.plant)), c.rows);
    }
    // One preferred vendor for a raw material with two; none leaves the
    // vendor columns empty and the costs 0.
    const Table t = RawMaterialRequirementsRows(db(), {}, {}, {}, {});
    // Row 0 is the velvet, which has two preferred links; the report shows one vendor, Mill One,
    // with total cost 4.5. Row 1 is the frame, whose only link is not preferred.
    EXPECT_EQ(t.value(0, "VendorName").toString(), "Mill One");
    EXPECT_DOUBLE_EQ(t.value(0, "TotalCost").toDouble(), 4.5);
    EXPECT_TRUE(t.value(1, "VendorName").isNull());
    EXPECT_DOUBLE_EQ(t.value(1, "TotalCost").toDouble(), 0);
    // A material filter that is not a plain ID throws Failure rather than being run.
    EXPECT_THROW(RawMaterialRequirementsRows(db(), "1 OR 1=1", {}, {}, {}), Failure);

    signInAs("User");
    // The last argument is the plant label printed on the report; it is expected unchanged in
    // txtPlant.
    ShowRawMaterialRequirementsReport(db(), {}, {}, {}, {}, "All");
    ASSERT_EQ(host_.viewed.size(), 1u);
    EXPECT_EQ(host_.viewed.front()->text("txtPlant"), "All");
}

// Pieces is the line quantity less shipped. QtyNeeded is the scheduled pieces times the bill
// quantity, with cut pieces not subtracted, or the ordered pieces when the line is unscheduled.
// Closed and void orders are absent here, unlike in the requirements report.
TEST_F(RawMaterials, SalesOrderLinesByRawMaterialOrVendor)
{
    // Builds one sorted string per row so the comparison does not depend on the order the report
    // returns.
    auto rows = [&](const QString& material, const QString& vendor) {
        QStringList out;
        const Table t = BOMSODetailRows(db(), material, vendor);
        for (int r = 0; r < t.rowCount(); ++r)
            out << t.value(r, "ID").toString() + "|" + t.value(r, "BOMItemName").toString() + "|"
                       + QString::number(t.value(r, "Pieces").toDouble()) + "|" + QString::number(t.value(r, "QtyNeeded").toDouble()) + "|"
                       + t.value(r, "ScheduleDate").toString() + "|" + t.value(r, "VendorName").toString();
        out.sort();
        return out;
    };
    const QString a = QString::number(o1), b = QString::number(o4);
    // Finds the second customer's only order by customer, since seed() keeps no ID for it.
    const QString c = db().scalar("SELECT ID FROM Orders WHERE CustomerID = :c", {{":c", other}}).toString();
    // One row per schedule row; an unscheduled line needs its ordered
    // quantity; closed and void orders are left out; one vendor per row.
    QStringList velvet = {a + "|Velvet Bolt|10|12|3/12/2026|Mill One", a + "|Velvet Bolt|10|4|3/6/2026|Mill One",
                                a + "|Velvet Bolt|10|8|3/13/2026|Mill One", b + "|Velvet Bolt|-1|10|Not Scheduled|Mill One",
                                c + "|Velvet Bolt|1|2|Not Scheduled|Mill One"};
    // Traced for o1: the 6-piece row gives 6 x 2 = 12 though one piece is cut, the 2-piece row
    // gives 4 and the 4-piece row 8; o4 needs 5 x 2 = 10 with -1 pieces.
    velvet.sort();
    // Filtering by the velvet and by its vendor Mill One gives the same five rows.
    EXPECT_EQ(rows(QString::number(m1), {}), velvet);
    EXPECT_EQ(rows({}, QString::number(v1)), velvet);
    QStringList byV2 = velvet;
    byV2.replaceInStrings("Mill One", "Mill Two");
    byV2.sort();
    // By Mill Two, the velvet's other preferred vendor, the same rows come back carrying that
    // vendor's name.
    EXPECT_EQ(rows({}, QString::number(v2)), byV2);
    // The last count is five velvet lines once each plus six frame lines: o1's three line-1
    // schedule rows, its line-2 row, and o4's and the other customer's unscheduled lines.
    EXPECT_TRUE(rows({}, QString::number(v3)).isEmpty());  // not a preferred vendor
    // Both empty: every line of every raw material, the other customer's too.
    EXPECT_EQ(rows({}, {}).size(), 5 + 6);
}

TEST_F(RawMaterials, OneCustomersNeedsByRawMaterial)
{
    // The material argument is left empty. The three expected rows each show 20, o1's 10 pieces of
    // SKU A times 2, and the frame from the engineering bill does not appear.
    const Table t = BOMRequirementsByCustomerRows(db(), QString::number(customer), {});
    ASSERT_EQ(t.rowCount(), 3);  // the detail bill only; the over-shipped line is not open
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(t.value(r, "BOMItem").toString(), "Velvet Bolt");
        EXPECT_DOUBLE_EQ(t.value(r, "QtyNeeded").toDouble(), 20);
    }
    // ItemDesc joins item name, Size1, Size2 and Color with " | ".
    EXPECT_EQ(t.value(0, "ItemDesc").toString(), "Harbor Sofa | Velvet | Knife | Nail");
    // An empty customer throws Failure.
    EXPECT_THROW(BOMRequirementsByCustomerRows(db(), {}, {}), Failure);
}

TEST_F(RawMaterials, NavigatorButtonsRunTheReportsByName)
{
    // Registers the report actions so they can be run by name, with their arguments passed as a
    // list of strings.
    RegisterReportsActions();
    signInAs("User");
    ASSERT_TRUE(Actions::run("ShowBOMSODetailReport", {QString::number(m1), QString()}));
    ASSERT_TRUE(Actions::run("ShowRawMaterialRequirementsReport", {QString(), QString(), QString(), QString(), QString("All")}));
    ASSERT_EQ(host_.viewed.size(), 2u);
    EXPECT_EQ(host_.viewed[0]->name(), "crptBOMSODetailReport");
    // The order-line report for the velvet holds the same five rows as in the vendor test.
    EXPECT_EQ(host_.viewed[0]->rows().rowCount(), 5);
    EXPECT_EQ(host_.viewed[1]->name(), "crptRawMaterialRequirementsReport");
    // Clears the registry so these actions do not carry into later tests.
    Actions::removeAll();
}

TEST_F(RawMaterials, RawMaterialStockNowAndOnADay)
{
    const QString fabric = db().scalar("SELECT ID FROM BOMItemCategory WHERE Name = 'Fabric'").toString();
    const QString frame = db().scalar("SELECT ID FROM BOMItemCategory WHERE Name = 'Frame'").toString();
    // BOMInventoryRows reads the item's own Quantity, 7, not the 15 held at the seeded locations.
    db().exec("UPDATE BOMItem SET Quantity = 7 WHERE ID = :m", {{":m", m1}});
    const QDate day(2026, 2, 1);
    // Adds snapshots on the day for locations 10, 12 and 99, and one for location 10 on the next
    // day; only listed locations on the requested day should count.
    db().exec("INSERT INTO BOMItemLocationHistory (TheDate, LocationID, BOMItemID, Quantity, SpokenFor, OnOrder) VALUES"
              " (:d, 10, :m, 3, 0, 0), (:d, 12, :m, 4, 0, 0), (:d, 99, :m, 50, 0, 0), (:other, 10, :m, 60, 0, 0)",
              {{":d", day}, {":other", day.addDays(1)}, {":m", m1}});
    auto rows = [](const Table& t) {
        QStringList out;
        for (int r = 0; r < t.rowCount(); ++r)
            out << t.value(r, "ItemName").toString() + "|" + QString::number(t.value(r, "Quantity").toDouble()) + "|"
                       + t.value(r, "PrefVendorName").toString();
        return out;
    };
    // The category filter is a comma-joined list of quoted IDs.
    const QString both = "'" + fabric + "','" + frame + "'";
    // The frame has no preferred vendor, so its vendor name is empty.
    EXPECT_EQ(rows(BOMInventoryRows(db(), both)), QStringList({"Velvet Bolt|7|Mill One", "Sofa Frame|0|"}));
    EXPECT_EQ(rows(BOMInventoryRows(db(), "'" + frame + "'")), QStringList({"Sofa Frame|0|"}));
    // One row per listed plant with a snapshot of the day, zeros without one.
    EXPECT_EQ(rows(BOMInventoryAsOfRows(db(), both, "10,12", "2/1/2026")),
              QStringList({"Velvet Bolt|3|Mill One", "Velvet Bolt|4|Mill One", "Sofa Frame|0|"}));
    // A category list that is not a plain list of quoted IDs throws Failure.
    EXPECT_THROW(BOMInventoryRows(db(), "'1') OR ('1'='1"), Failure);

    signInAs("User");
    ShowBOMInventoryAsOfReport(db(), both, "10,12", "2/1/2026");
    ASSERT_EQ(host_.viewed.size(), 1u);
    // The title joins the plant list and the day exactly as they were passed.
    EXPECT_EQ(host_.viewed.front()->text("txtTitle"), "BOM Inventory Report: 10,12 - 2/1/2026");
}

TEST_F(RawMaterials, RawMaterialContentOfTheStockOnADay)
{
    const qint64 loc = add("INSERT INTO Location (Name) VALUES ('Main Warehouse')");
    // Gives the frame a preferred cost of 50 and changes the velvet's Mill One cost to 3; these
    // are the costs in the extended values.
    db().exec("INSERT INTO BOMItemVendor (BOMItemID, VendorID, Preferred, Cost) VALUES (:m, :v, 1, 50)", {{":m", m2}, {":v", v3}});
    db().exec("UPDATE BOMItemVendor SET Cost = 3 WHERE BOMItemID = :m AND VendorID = :v", {{":m", m1}, {":v", v1}});
    const QDate day(2026, 2, 1);
    const qint64 laterShipment = add("INSERT INTO Shipment (ShipDate) VALUES (:d)", {{":d", day}});
    const qint64 earlyShipment = add("INSERT INTO Shipment (ShipDate) VALUES (:d)", {{":d", day.addDays(-1)}});
    // Adds one serial-numbered unit of the style. Each extra pair becomes a column named by its
    // key without the leading colon and is bound under that key, so ":Deleted" sets Deleted.
    auto unit = [&](const QVariant& location, const QDateTime& scanned, const Params& more = {}) {
        QString cols = "StyleID, BodyFabricID, PillowFabricID, MiscID, LocationID, ScannedDate";
        QString vals = ":s, 1, 1, 1, :l, :d";
        Params p = {{":s", style}, {":l", location}, {":d", scanned}};
        for (const auto& [k, v] : more) {
            cols += ", " + k.mid(1);
            vals += ", " + k;
            p.push_back({k, v});
        }
        add("INSERT INTO ItemSN (" + cols + ") VALUES (" + vals + ")", p);
    };
    // Units are scanned three days before the day unless a test line says otherwise.
    const QDateTime before(day.addDays(-3), QTime(9, 0));
    unit(loc, before);                                                                        // counted
    unit(QVariant(), before);                                                                 // counted, no location
    unit(loc, before, {{":Deleted", 1}, {":DeletedDate", QDateTime(day, QTime(10, 0))}});     // deleted on the day: counted
    // A unit deleted the day before is not counted.
    unit(loc, before, {{":Deleted", 1}, {":DeletedDate", QDateTime(day.addDays(-1), QTime(10, 0))}});
    unit(loc, before, {{":Shipped", 1}, {":ShipmentID", laterShipment}});                     // shipped on the day: counted
    // A unit shipped on the earlier shipment is not counted.
    unit(loc, before, {{":Shipped", 1}, {":ShipmentID", earlyShipment}});
    unit(loc, QDateTime(day, QTime(0, 0)));                                                  // scanned on the day: not yet
    // Four of the seven units count: the plain one, the one with no location, the one deleted on
    // the day and the one shipped on the day.
    const Table t = BOMInventoryByLocationAndDepartmentRows(db(), "2/1/2026");
    QStringList rows;
    for (int r = 0; r < t.rowCount(); ++r)
        rows << t.value(r, "LocationName").toString() + "|" + t.value(r, "BOMItemCategory").toString() + "|"
                    + QString::number(t.value(r, "BOMItemQty").toDouble()) + "|" + QString::number(t.value(r, "BOMItemCostExt").toDouble());
    // Main: 3 units, 2 velvet each at 3, 1 frame each at 50; NO LOCATION: one unit.
    EXPECT_EQ(rows, QStringList({"Main Warehouse|Fabric|6|18", "Main Warehouse|Frame|3|150", "NO LOCATION|Fabric|2|6", "NO LOCATION|Frame|1|50"}));
}

TEST_F(RawMaterials, MovementsAndOpenPurchaseLines)
{
    const QDate end(2026, 3, 4);
    auto move = [&](double qty, const QVariant& notes, const QDateTime& at) {
        db().exec("INSERT INTO BOMAdjustments (BOMItemID, AdjQty, Notes, EnteredDate) VALUES (:m, :q, :n, :d)",
                  {{":m", m1}, {":q", qty}, {":n", notes}, {":d", at}});
    };
    // The quantities are powers of two, so the sum shows which movements fall inside. 3 = 1 + 2
    // means only the count on the last day and the note-less move at the start of the first are
    // included. The "PO Receipt", "EOL" and "Cut Entry" rows stay out, as does the one at midnight
    // after the end; the zero row adds nothing either way.
    move(1, "Count", QDateTime(end, QTime(10, 0)));  // on the last day: inside
    move(2, QVariant(), QDateTime(end.addDays(-1), QTime(0, 0)));
    move(4, "PO Receipt: 12", QDateTime(end, QTime(9, 0)));
    move(8, "EOL: Line 1", QDateTime(end, QTime(9, 0)));
    move(16, "Cut Entry: 3", QDateTime(end, QTime(9, 0)));
    move(0, "Nothing", QDateTime(end, QTime(9, 0)));
    move(32, "Count", QDateTime(end.addDays(1), QTime(0, 0)));
    double sum = 0;
    // Both days are inclusive, so the end day's 10:00 movement counts.
    const Table moves = BOMAdjustmentsRows(db(), "3/3/2026", "3/4/2026");
    for (int r = 0; r < moves.rowCount(); ++r)
        sum += moves.value(r, "AdjQty").toDouble();
    EXPECT_EQ(sum, 3);

    auto po = [&](const QString& status) {
        return add("INSERT INTO PurchaseOrder (VendorID, Status, PODate) VALUES (:v, :s, :d)", {{":v", v1}, {":s", status}, {":d", end}});
    };
    auto poLine = [&](qint64 p, int row, double qty, const QVariant& received) {
        db().exec("INSERT INTO PurchaseOrderItems (POID, Row, ItemName, Quantity, Received) VALUES (:p, :r, 'Velvet Bolt', :q, :x)",
                  {{":p", p}, {":r", row}, {":q", qty}, {":x", received}});
    };
    // The three orders share one vendor and one date, so only status and receipts decide what the
    // open-order report lists.
    const qint64 open = po("Open"), closed = po("Closed"), voided = po("Void");
    poLine(open, 1, 10, 4);           // part received
    poLine(open, 2, 10, 10);          // received
    poLine(open, 3, 5, QVariant());   // nothing received yet
    poLine(closed, 1, 3, 0);
    poLine(voided, 1, 3, 0);
    const Table lines = PurchasingOpenOrderRows(db());
    QStringList keys;
    for (int r = 0; r < lines.rowCount(); ++r)
        keys << lines.value(r, "ID").toString() + "/" + lines.value(r, "Row").toString();
    // Expected: open lines that are not fully received (a missing Received counts as none) and the
    // closed order's line; the void order and the fully received line are left out.
    EXPECT_EQ(keys, QStringList({QString::number(open) + "/1", QString::number(open) + "/3", QString::number(closed) + "/1"}));
}

namespace {

// Fabric rolls of the velvet with their check-ins.
class FabricUsage : public RawMaterials {
protected:
    // Landed cost 2 on the velvet's Mill One link is the per-yard cost the usage reports show. The
    // frame roll shows that rolls of a raw material other than the fabric are skipped.
    void SetUp() override
    {
        RawMaterials::SetUp();
        db().exec("UPDATE BOMItemVendor SET LandedCost = 2 WHERE BOMItemID = :m AND VendorID = :v", {{":m", m1}, {":v", v1}});
        roll = add("INSERT INTO RollSN (ItemID, ItemName) VALUES (:m, 'Velvet Roll')", {{":m", m1}});
        frameRoll = add("INSERT INTO RollSN (ItemID, ItemName) VALUES (:m, 'Frame Stock')", {{":m", m2}});
    }
    // Records a roll action from before to after yards; used yards are before - after, so a rise
    // counts as negative. onRoll 0 means the velvet roll, and action defaults to Check In.
    void checkIn(const QDateTime& at, double before, double after, const QVariant& notes, qint64 onRoll = 0,
                 const QString& action = "Check In")
    {
        db().exec("INSERT INTO RollSNActions (SN, Action, ActionDate, Notes, PrevYards, Yards) VALUES (:r, :a, :d, :n, :p, :y)",
                  {{":r", onRoll ? onRoll : roll}, {":a", action}, {":d", at}, {":n", notes}, {":p", before}, {":y", after}});
    }
    QDateTime daysAgo(int n, int hour = 9) const { return QDateTime(kToday.addDays(-n), QTime(hour, 0)); }
    qint64 roll = 0, frameRoll = 0;
};

} // namespace

TEST_F(FabricUsage, HistoryBandsByAgeAndTheLastUse)
{
    checkIn(daysAgo(30), 10, 6, "Cutting");      // 4, the last use
    checkIn(daysAgo(31), 20, 17, "Cutting");     // 3
    checkIn(daysAgo(120), 9, 7, "Cutting");      // 2
    checkIn(daysAgo(121), 9, 8, "Cutting");      // 1
    checkIn(daysAgo(5), 5, 8, "Returned");       // yards added: -3, never the last use
    checkIn(daysAgo(2), 9, 2, "No Change");
    checkIn(daysAgo(1), 9, 2, QVariant());
    checkIn(daysAgo(1), 9, 2, "Cutting", 0, "Check Out");
    checkIn(daysAgo(3), 9, 2, "Cutting", frameRoll);  // not a fabric
    // Traced: Last30 = 4 from 30 days ago minus 3 returned = 1. The 31-day row gives Last60 3, 120
    // days gives Last120 2, 121 days gives LastOld 1, and nothing falls in Last90. "No Change",
    // empty notes, Check Out and the frame roll add nothing. The dollar columns are yards times 2,
    // so 1 x 2 each.
    const Table t = FabricUsageHistorySummaryRows(db());
    ASSERT_EQ(t.rowCount(), 1);
    EXPECT_EQ(t.value(0, "BOMItemName").toString(), "Velvet Bolt");
    EXPECT_EQ(toDate(t.value(0, "LastDate")), kToday.addDays(-30));
    QStringList figures;
    for (const char* c : {"LastYardsUsed", "Last30", "Last60", "Last90", "Last120", "LastOld", "CostEach", "Last30Dollars", "LastOldDollars"})
        figures << QString::number(t.value(0, c).toDouble());
    EXPECT_EQ(figures, QStringList({"4", "1", "3", "0", "2", "1", "2", "2", "2"}));
}

TEST_F(FabricUsage, ScheduleUsageAgainstRequirementAndOtherUsage)
{
    auto scheduleOn = [&](QDate day) { return add("INSERT INTO Schedule (ScheduleDate) VALUES (:d)", {{":d", day}}); };
    const qint64 s1 = scheduleOn(QDate(2026, 2, 10));
    const qint64 s2 = scheduleOn(QDate(2026, 1, 10));  // before the range
    const qint64 s3 = scheduleOn(QDate(2026, 2, 28));  // used, not required
    // Only s1 has a schedule row: 3 pieces of the body-1 SKU, giving 3 x 2 = 6 yards required.
    db().exec("INSERT INTO ScheduleItems (SchedID, ItemID, Size1ID, Size2ID, ColorID, Qty) VALUES (:s, :i, 1, 1, 1, 3)",
              {{":s", s1}, {":i", style}});
    // Notes of "SC" plus a schedule ID tie a check-in to that schedule; "SC0" plus the same ID
    // names the same one.
    const QString sc1 = "SC" + QString::number(s1);
    checkIn(daysAgo(40), 10, 6, sc1);                          // 4
    checkIn(daysAgo(40), 10, 9, "SC0" + QString::number(s1));  // 1, the same schedule
    checkIn(daysAgo(40), 10, 8, "SC" + QString::number(s3));   // 2
    checkIn(daysAgo(40), 10, 5, "SC" + QString::number(s2));   // out of the range
    checkIn(daysAgo(40), 10, 5, "SC12.5");
    checkIn(daysAgo(40), 10, 5, "SC24E1");
    checkIn(QDateTime(QDate(2026, 2, 28), QTime(15, 0)), 10, 7, "Cutting");  // the last day counts
    checkIn(QDateTime(QDate(2026, 3, 1), QTime(0, 0)), 10, 7, "Sample");
    // The range applies to the schedule's date: every SC check-in is on the same day, yet s2's is
    // left out. Usage is 4 + 1 + 2 = 7, with s3 used though nothing is required; the Cutting
    // check-in names no schedule and shows up in the other report.
    const Table t = FabricUsageScheduleRows(db(), "2/1/2026", "2/28/2026");
    ASSERT_EQ(t.rowCount(), 1);
    EXPECT_EQ(t.value(0, "FabricName").toString(), "Velvet Bolt");
    EXPECT_DOUBLE_EQ(t.value(0, "Requirements").toDouble(), 6);  // counted once for two spellings
    EXPECT_DOUBLE_EQ(t.value(0, "Usage").toDouble(), 7);
    // CostEach is the landed cost of the preferred link.
    EXPECT_DOUBLE_EQ(t.value(0, "CostEach").toDouble(), 2);

    // The notes that name no schedule; "SC12.5" and "SC24E1" are in neither report.
    for (const auto& [at, notes] : {std::pair{daysAgo(40), QString("SC12.5")}, {daysAgo(40), QString("SC24E1")}})
        checkIn(at, 10, 9, notes);
    // This range covers the SC check-ins' day. "Sample" at midnight after the end is outside it.
    // The Cutting check-in on the last day is inside: 3 yards x 2 = 6.
    const Table other = FabricUsageNonScheduleRows(db(), "1/1/2026", "2/28/2026");
    QStringList rows;
    for (int r = 0; r < other.rowCount(); ++r)
        rows << other.value(r, "Notes").toString() + "|" + other.value(r, "FabricName").toString() + "|"
                    + QString::number(other.value(r, "YardsUsed").toDouble()) + "|" + QString::number(other.value(r, "CostExt").toDouble());
    EXPECT_EQ(rows, QStringList({"Cutting|Velvet Roll|3|6"}));
}

TEST_F(RawMaterials, CostedBillOfMaterialWithWasteAndSkus)
{
    // Velvet on the engineering bill too: 2 with 10 % waste at 3.00.
    db().exec("UPDATE BOMItem SET WasteFactor = 10 WHERE ID = :m", {{":m", m1}});
    // With these changes the velvet's engineering line costs 2 x 3 x 1.1 = 6.6 once the 10 % waste
    // is added.
    db().exec("UPDATE BOMItemVendor SET TotalCost = 3 WHERE BOMItemID = :m AND VendorID = :v", {{":m", m1}, {":v", v1}});
    db().exec("INSERT INTO BOMItemLinkEng (ItemID, BOMItemID, Qty) VALUES (:s, :m, 2)", {{":s", style}, {":m", m1}});
    // The frame's preferred price has no total cost, only a landed cost.
    db().exec("INSERT INTO BOMItemVendor (BOMItemID, VendorID, Preferred, LandedCost) VALUES (:m, :v, 1, 7)", {{":m", m2}, {":v", v3}});
    // SKU B is found by its Size1ID and given a detail line to the frame; an inactive third SKU
    // follows.
    const qint64 skuB = db().scalar("SELECT AutoID FROM ItemDetail WHERE Size1ID = 2").toLongLong();
    db().exec("INSERT INTO BOMItemLink (ItemDetailAutoID, BOMItemID, Qty) VALUES (:s, :m, 1)", {{":s", skuB}, {":m", m2}});
    add("INSERT INTO ItemDetail (ItemID, Size1ID, Size2ID, ColorID, InActive) VALUES (:i, 3, 1, 1, 1)", {{":i", style}}, "AutoID");
    const QString id = QString::number(style);

    // The main rows come from the style's engineering bill, Fabric before Frame; Cost is the unit
    // price: 3 for the velvet and 0 for the frame, whose preferred link has only a landed cost.
    const Table main = CostedBOMRows(db(), id, {});
    ASSERT_EQ(main.rowCount(), 2);
    EXPECT_EQ(main.value(0, "BOMItem").toString(), "Velvet Bolt");  // Fabric before Frame
    EXPECT_DOUBLE_EQ(main.value(0, "Cost").toDouble(), 3);
    EXPECT_DOUBLE_EQ(main.value(1, "Cost").toDouble(), 0);
    const Table skus = CostedBOMSkuRows(db(), id, {});
    ASSERT_EQ(skus.rowCount(), 2);  // the inactive SKU left out
    // StyleCost 6.6 = 2 x 3 x 1.1 for the velvet plus 1 x 0 for the frame.
    EXPECT_NEAR(skus.value(0, "StyleCost").toDouble(), 6.6, 1e-9);
    EXPECT_DOUBLE_EQ(skus.value(1, "Cost").toDouble(), 7);  // the landed cost stands in

    // An inactive style: no main rows, its active SKUs without a style cost.
    const qint64 old = add("INSERT INTO Item (Name, InActive) VALUES ('Old Sofa', 1)");
    add("INSERT INTO ItemDetail (ItemID, Size1ID, Size2ID, ColorID) VALUES (:i, 1, 1, 1)", {{":i", old}}, "AutoID");
    // An inactive style gives no main rows, while its active SKU still gets a row.
    EXPECT_EQ(CostedBOMRows(db(), QString::number(old), {}).rowCount(), 0);
    const Table oldSkus = CostedBOMSkuRows(db(), QString::number(old), {});
    ASSERT_EQ(oldSkus.rowCount(), 1);
    EXPECT_TRUE(oldSkus.value(0, "StyleCost").isNull());
    EXPECT_THROW(CostedBOMRows(db(), {}, {}), Failure);

    signInAs("User");
    const struct {
        bool hide, byCategory, details, category;
    } cases[] = {{false, false, true, false}, {true, false, false, false}, {true, true, false, true}};
    for (const auto& c : cases) {
        // viewed is cleared on each pass so that front() is this pass's report.
        host_.viewed.clear();
        ShowCostedBOMReport(db(), id, {}, c.hide, c.byCategory);
        ASSERT_EQ(host_.viewed.size(), 1u);
        const auto& r = host_.viewed.front();
        EXPECT_EQ(r->isSuppressed("DetailLines"), !c.details);
        EXPECT_EQ(r->isSuppressed("DetailSkus"), !c.details);
        EXPECT_EQ(r->isSuppressed("ByCategory"), !c.category);
        // The subreport keeps both rows whichever switches are set.
        EXPECT_EQ(r->subreportRows()->rowCount(), 2);
    }
}

TEST_F(RawMaterials, WhereUsedListingsAndVendorPrices)
{
    const qint64 old = add("INSERT INTO Item (Name, InActive) VALUES ('Old Sofa', 1)");
    const qint64 oldSku = add("INSERT INTO ItemDetail (ItemID, Size1ID, Size2ID, ColorID) VALUES (:i, 1, 1, 1)", {{":i", old}}, "AutoID");
    // Old Sofa uses the frame on both bills, once through its style and once through its SKU.
    db().exec("INSERT INTO BOMItemLinkEng (ItemID, BOMItemID, Qty) VALUES (:s, :m, 1)", {{":s", old}, {":m", m2}});
    db().exec("INSERT INTO BOMItemLink (ItemDetailAutoID, BOMItemID, Qty) VALUES (:s, :m, 1)", {{":s", oldSku}, {":m", m2}});
    // Flattens each row to StyleName|Fabric and sorts; engineering rows carry "**Engineering**",
    // and SKU rows carry the SKU's own fields.
    auto used = [&](bool hide) {
        QStringList out;
        const Table t = BOMWhereUsedRows(db(), QString::number(m2), hide);
        for (int r = 0; r < t.rowCount(); ++r)
            out << t.value(r, "StyleName").toString() + "|" + t.value(r, "Fabric").toString();
        out.sort();
        return out;
    };
    EXPECT_EQ(used(false), QStringList({"Harbor Sofa|**Engineering**", "Old Sofa| |  | ", "Old Sofa|**Engineering**"}));
    EXPECT_EQ(used(true), QStringList({"Harbor Sofa|**Engineering**", "Old Sofa| |  | "}));  // the inactive style's SKU stays

    // A SKU whose only bill line points to a raw material that is gone.
    const qint64 skuB = db().scalar("SELECT AutoID FROM ItemDetail WHERE Size1ID = 2 AND ItemID = :s", {{":s", style}}).toLongLong();
    db().exec("INSERT INTO BOMItemLink (ItemDetailAutoID, BOMItemID, Qty) VALUES (:s, 999999, 1)", {{":s", skuB}});
    // The listing gives one row with the flag set and two without it.
    EXPECT_EQ(StyleBOMListingRows(db(), true).rowCount(), 1);
    EXPECT_EQ(StyleBOMListingRows(db(), false).rowCount(), 2);

    // An engineering line of the category in quantity 0 still counts.
    const QString frame = db().scalar("SELECT ID FROM BOMItemCategory WHERE Name = 'Frame'").toString();
    const qint64 bare = add("INSERT INTO Item (Name) VALUES ('Bare Chair')");
    db().exec("INSERT INTO BOMItemLinkEng (ItemID, BOMItemID, Qty) VALUES (:s, :m, 0)", {{":s", bare}, {":m", m2}});
    // Every style has the frame on its engineering bill, Bare Chair in quantity 0, so none is
    // missing it. No style has the velvet on its engineering bill, so all three appear for the
    // fabric category; SKU A's detail line does not count.
    EXPECT_EQ(BOMCategoryMissingFromStyleRows(db(), frame).rowCount(), 0);
    const QString fabric = db().scalar("SELECT ID FROM BOMItemCategory WHERE Name = 'Fabric'").toString();
    EXPECT_EQ(BOMCategoryMissingFromStyleRows(db(), fabric).rowCount(), 3);

    // Vendor prices expiring before a day: no expiry counts as 1/1/2000.
    db().exec("UPDATE BOMItemVendor SET PriceExpire = :d WHERE VendorID = :v", {{":d", QDate(2026, 6, 1)}, {":v", v2}});
    QStringList prices;
    // Mill Two's price expires after the day, so only the two links without an expiry are listed,
    // sorted by raw material name.
    const Table t = BOMItemVendorRows(db(), "3/1/2026");
    for (int r = 0; r < t.rowCount(); ++r)
        prices << t.value(r, "Name").toString() + "|" + t.value(r, "VendorName").toString();
    EXPECT_EQ(prices, QStringList({"Sofa Frame|Frame Works", "Velvet Bolt|Mill One"}));
    // With no day, all three vendor links are listed.
    EXPECT_EQ(BOMItemVendorRows(db(), {}).rowCount(), 3);
    // Mill Two has one link, the velvet's.
    EXPECT_EQ(BOMItemByVendorRows(db(), QString::number(v2)).rowCount(), 1);
}
