// The production schedule reports on a small plant: two styles, a few lines
// with their print flags, one schedule week, material bills, fabric rolls,
// ship loads and frames. Rows first, then the runs (print or preview, work
// tables of the connection), the screens' calls and each report's PDF text.
#include "app/MainMod.h"
#include "report/ReportSupport.h"
#include "reports/ScheduleReports.h"
#include "reports/forms/ScheduleReportDialogs.h"
#include "runtime/Actions.h"
#include "runtime/Clock.h"

#include <QTemporaryDir>

using namespace oe;
using namespace oe::report;
using namespace oe::reports;
using namespace oe::test;

namespace {

// Gives every test one seeded plant: a clock fixed at Tuesday 16 March 2021 9:00 and a Monday
// schedule with six rows on five lines. The lines differ only in active and print flags, so each
// report's filter shows up as a row count. The id members start at 0 and are filled by seed(); the
// tests read them to build filters and further rows.
class ScheduleReports : public DbTest {
protected:
    // The base SetUp must run first so db() has a connection. The sample company and the pinned
    // clock are both set before seed(), so any report that reads the current time sees the same
    // Tuesday.
    void SetUp() override
    {
        DbTest::SetUp();
        SetSampleCompany();
        Clock::set(QDateTime(QDate(2021, 3, 16), QTime(9, 0)));
        seed();
    }
    // Resets the clock before the base teardown so the pinned time does not carry into later
    // tests.
    void TearDown() override
    {
        Clock::reset();
        DbTest::TearDown();
    }

    // Inserts a row and returns the new key read from the named column. It defaults to ID; the SKU
    // row in seed() passes AutoID instead.
    qint64 id(const QString& sql, const Params& p = {}, const QString& key = "ID") { return db().insert(sql, p, key); }

    // The flags are QVariants so a caller can pass a null. The Unflagged line does that for all
    // four flags, which tests it against lines whose flags are 0 or 1. The cut and order flags
    // default to 1.
    qint64 line(const QString& name, const QVariant& inactive, const QVariant& sched, const QVariant& cut = 1,
                const QVariant& order = 1)
    {
        return id("INSERT INTO Lines (Name, InActive, PrintSchedule, PrintCutSchedule, PrintOrderSchedule) VALUES (:n, :i, :s, :c, :o)",
                  {{":n", name}, {":i", inactive}, {":s", sched}, {":c", cut}, {":o", order}});
    }
    // Released defaults to 1. The uncut test later sets every schedule to 0 to show that
    // unreleased schedules drop out.
    qint64 schedule(const QDate& d, int released = 1)
    {
        return id("INSERT INTO Schedule (ScheduleDate, Released, Notes) VALUES (:d, :r, 'week notes')", {{":d", d}, {":r", released}});
    }
    // A schedule row of the SKU (style, body, pillow, misc) on a line.
    qint64 item(qint64 sched, qint64 lineId, qint64 style, int qty, int lineOrder, const QVariant& orderId = {},
                const QVariant& orderRow = {}, int cut = 0, int scanned = 0, const QString& notes = {})
    {
        // Every row takes the one velvet, knife-edge, nailhead variant, so every Harbor row
        // matches the seeded SKU and its bill. Alder rows use the same ids but have no detail row.
        // An empty order id and row make a stock row.
        return id("INSERT INTO ScheduleItems (SchedID, LineID, ItemID, Size1ID, Size2ID, ColorID, Qty, QtyCut, QtyScanned, LineOrder,"
                  " OrderID, OrderRow, Notes) VALUES (:s, :l, :i, :a, :b, :c, :q, :cut, :scan, :lo, :o, :r, :n)",
                  {{":s", sched}, {":l", lineId}, {":i", style}, {":a", velvet}, {":b", knife}, {":c", nail}, {":q", qty},
                   {":cut", cut}, {":scan", scanned}, {":lo", lineOrder}, {":o", orderId}, {":r", orderRow}, {":n", notes}});
    }
    // Fixes the order date at 1 March and the requested ship date at 20 March. The location is a
    // parameter because ticket output changes for locations 7 and 10.
    qint64 order(const QString& number, qint64 customerId, int location)
    {
        return id("INSERT INTO Orders (CustomerID, OrderNumber, OrderDate, RequestedShipDate, Status, LocationID, PlantTicket)"
                  " VALUES (:c, :n, :d, :r, 'Open', :l, 'T-1')",
                  {{":c", customerId}, {":n", number}, {":d", QDate(2021, 3, 1)}, {":r", QDate(2021, 3, 20)}, {":l", location}});
    }
    // The description defaults to the text that one ticket layout prints in Notes. Shipped is 0.
    void orderLine(qint64 orderId, int row, qint64 style, int qty, const QString& description = "Sofa as sold")
    {
        db().exec("INSERT INTO OrderItems (OrderID, Row, ItemID, Size1ID, Size2ID, ColorID, ItemName, Size1, Size2, Color, Quantity,"
                  " Shipped, ItemDescription) VALUES (:o, :r, :i, :a, :b, :c, 'Harbor Sofa', 'Velvet Navy', 'Knife Edge', 'Nailhead',"
                  " :q, 0, :d)",
                  {{":o", orderId}, {":r", row}, {":i", style}, {":a", velvet}, {":b", knife}, {":c", nail}, {":q", qty},
                   {":d", description}});
    }
    // Every material gets on-hand Quantity 40 and the one vendor. That 40 is what the unrun frames
    // report returns as FrameQtyOnHand.
    qint64 material(const QString& name, qint64 category)
    {
        return id("INSERT INTO BOMItem (Name, CategoryID, VendorID, Quantity) VALUES (:n, :c, :v, 40)",
                  {{":n", name}, {":c", category}, {":v", vendor}});
    }
    // The received and deleted flags let the cut test add rolls that must be ignored even though
    // they hold the most yards.
    void roll(qint64 fabric, const QString& where, double yards, int received, int deleted)
    {
        db().exec("INSERT INTO RollSN (ItemID, ItemName, WarehouseLocation, Yards, Received, Deleted) VALUES (:i, 'Velvet Navy Fabric', :w, :y, :r, :d)",
                  {{":i", fabric}, {":w", where}, {":y", yards}, {":r", received}, {":d", deleted}});
    }

    // Builds the fixture data. Monday totals 3+2+5+4+1+6 = 21 units. Tickets count 17 of them
    // because they leave out the 4 units on the line whose flag is null.
    void seed()
    {
        const qint64 sofa = id("INSERT INTO ItemCategory (Name, Weight) VALUES ('Sofa', 120)");
        // The 1800-second average run time gives the unrun report's RunTime: 2 unrun units × 1800
        // s = 3600 s, shown as 1.0.
        harbor = id("INSERT INTO Item (Name, CategoryID, AverageRunTime, FrameRate) VALUES ('Harbor Sofa', :c, 1800, 12)", {{":c", sofa}});
        // Alder has no detail row and no bill, so it tests the outer joins. Its hyphenated suffix
        // is not used by the poly-leg test.
        alder = id("INSERT INTO Item (Name, CategoryID) VALUES ('Alder Chair-XYZ', :c)", {{":c", sofa}});
        velvet = id("INSERT INTO ItemSize1 (Name) VALUES ('Velvet Navy')");
        knife = id("INSERT INTO ItemSize2 (Name) VALUES ('Knife Edge')");
        nail = id("INSERT INTO ItemColor (Name) VALUES ('Nailhead')");
        // Bin B-12 is what the small ticket and the BOM report's Pattern print. The key comes back
        // from the AutoID column.
        sku = id("INSERT INTO ItemDetail (ItemID, Size1ID, Size2ID, ColorID, BinLocation, Cubes, Height, Width, Depth)"
                 " VALUES (:i, :a, :b, :c, 'B-12', 40, 36, 90, 38)",
                 {{":i", harbor}, {":a", velvet}, {":b", knife}, {":c", nail}}, "AutoID");
        vendor = id("INSERT INTO Vendor (Name) VALUES ('Mill Fabrics')");
        // ShowOnSchedReports is 1 for fabric and frame and 0 for hardware. That is why the BOM
        // schedule drops Glides while the cut and order schedules keep it.
        const qint64 fabricCat = id("INSERT INTO BOMItemCategory (Name, ShowOnSchedReports) VALUES ('Body Fabric', 1)");
        const qint64 frameCat = id("INSERT INTO BOMItemCategory (Name, ShowOnSchedReports) VALUES ('Frame', 1)");
        const qint64 hardware = id("INSERT INTO BOMItemCategory (Name, ShowOnSchedReports) VALUES ('Hardware', 0)");
        fabric = material("Velvet Navy Fabric", fabricCat);
        frame = material("Harbor Frame", frameCat);
        const qint64 glides = material("Glides", hardware);
        // The detail bill uses 14 yards of fabric per unit with OrderBy 1, and 4 glides with a
        // null OrderBy. The cut schedule shows that null as 999 and sorts on "999Glides".
        db().exec("INSERT INTO BOMItemLink (ItemDetailAutoID, BOMItemID, Qty, OrderBy) VALUES (:s, :m, 14, 1), (:s, :g, 4, NULL)",
                  {{":s", sku}, {":m", fabric}, {":g", glides}});
        // The frame sits on the engineering bill, keyed by style rather than SKU, one per unit.
        // The frame reports and the order schedule read it from here.
        db().exec("INSERT INTO BOMItemLinkEng (ItemID, BOMItemID, Qty) VALUES (:i, :f, 1)", {{":i", harbor}, {":f", frame}});
        // Fabric costs 9, landed 10, total 11; the frame costs 70, 75 and 80. WIP fabric extends
        // by 10 and 11, and frame WIP reports Cost 70.
        db().exec("INSERT INTO BOMItemVendor (BOMItemID, VendorID, Preferred, Cost, LandedCost, TotalCost) VALUES (:m, :v, 1, 9, 10, 11),"
                  " (:f, :v, 1, 70, 75, 80)",
                  {{":m", fabric}, {":f", frame}, {":v", vendor}});

        // Line A and Plant 3 are active and printed. Old Line is inactive but flagged, Unflagged
        // has all nulls, and Stock is active.
        lineA = line("Line A", 0, 1);
        plant3 = line("Plant 3 Sewing", 0, 1);
        gone = line("Old Line", 1, 1);
        unflagged = line("Unflagged", QVariant(), QVariant(), QVariant(), QVariant());
        stock = line("Stock", 0, 1);
        // PO-7 sits at location 7 with 3 Harbor units and is scheduled. PO-10 sits at location 10
        // and is never scheduled, so order-based reports return nothing for it.
        acme = id("INSERT INTO Customer (Name) VALUES ('Acme Home')");
        o7 = order("PO-7", acme, 7);
        orderLine(o7, 1, harbor, 3);
        o10 = order("PO-10", acme, 10);
        orderLine(o10, 1, harbor, 1);

        // siOrder is PO-7's row: 3 units, all 3 cut, 1 scanned. siStock has 2 units, none cut, and
        // carries an edit note. The other four rows have nothing cut or scanned.
        monday = schedule(QDate(2021, 3, 15));
        siOrder = item(monday, lineA, harbor, 3, 1, o7, 1, 3, 1);
        siStock = item(monday, lineA, harbor, 2, 2, {}, {}, 0, 0, "(Item edited by ann)");
        item(monday, gone, harbor, 5, 1);
        item(monday, unflagged, harbor, 4, 1);
        item(monday, plant3, alder, 1, 1);  // a style without a SKU row or bill
        item(monday, stock, harbor, 6, 1, {}, {}, 0, 0);
    }

    // Reads one column as strings in row order, so the comparisons also check each report's sort
    // order.
    static QStringList column(const Table& t, const QString& name)
    {
        QStringList out;
        for (int r = 0; r < t.rowCount(); ++r)
            out << t.value(r, name).toString();
        return out;
    }

    qint64 harbor = 0, alder = 0, velvet = 0, knife = 0, nail = 0, sku = 0, vendor = 0, fabric = 0, frame = 0;
    qint64 lineA = 0, plant3 = 0, gone = 0, unflagged = 0, stock = 0, acme = 0, o7 = 0, o10 = 0, monday = 0;
    qint64 siOrder = 0, siStock = 0;
    // Records what reports do instead of showing them. Tests read its viewed and printed lists,
    // its setups count and its depth.
    RecordingHost host_;
    // Receives the PDFs written by the rendering test.
    QTemporaryDir dir_;
};

} // namespace

// The cases show the number as week-day, with Monday as day 1 and Sunday as day 7. Sunday 14 March
// shares week 12 with Monday 15. Thursday 31 December 2020 is 1-4 because its week's Friday falls
// on 1 January.
TEST_F(ScheduleReports, ScheduleNumberIsWeekOfTheFridayAndMondayFirstDay)
{
    const struct {
        QDate date;
        const char* number;
    } cases[] = {
        {{2021, 3, 14}, "12-7"}, {{2021, 3, 15}, "12-1"}, {{2021, 3, 20}, "12-6"}, {{2020, 12, 31}, "1-4"}, {{2021, 1, 3}, "2-7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        // ScheduleNumberSql returns an SQL expression over the named parameter. Selecting it alone
        // checks the dialect's date arithmetic directly.
        EXPECT_EQ(db().scalar("SELECT " + ScheduleNumberSql(db().dialect(), ":d"), {{":d", c.date}}).toString(), c.number);
    }
}

// Expects Line A's two rows, Plant 3 and Stock. Old Line is inactive and Unflagged has a null
// flag, so both are dropped. GroupField joins size 1, size 2 and color with " | ".
TEST_F(ScheduleReports, ScheduleReportTakesOnlyActiveLinesMarkedForIt)
{
    const Table t = ScheduleReportRows(db(), "3/15/2021", "3/15/2021", {});
    EXPECT_EQ(column(t, "LineName"), QStringList({"Line A", "Line A", "Plant 3 Sewing", "Stock"}));
    EXPECT_EQ(t.value(0, "ScheduleNumber").toString(), "12-1");
    EXPECT_EQ(t.value(0, "GroupField").toString(), "Velvet Navy | Knife Edge | Nailhead");
    EXPECT_EQ(t.value(0, "CustomerName").toString(), "Acme Home");
    EXPECT_TRUE(t.value(1, "CustomerName").isNull());  // a stock row
    // The chosen line narrows it; an inactive chosen line gives nothing.
    EXPECT_EQ(ScheduleReportRows(db(), "3/15/2021", "3/15/2021", QString::number(plant3)).rowCount(), 1);
    EXPECT_EQ(ScheduleReportRows(db(), "3/15/2021", "3/15/2021", QString::number(gone)).rowCount(), 0);
    // The only schedule is dated 15 March, so a range from 16 to 20 March is empty rather than an
    // error.
    EXPECT_EQ(ScheduleReportRows(db(), "3/16/2021", "3/20/2021", {}).rowCount(), 0);
    // A line filter carrying SQL text throws Failure instead of being run.
    EXPECT_THROW(ScheduleReportRows(db(), "3/15/2021", "3/15/2021", "1 OR 1=1"), Failure);
}

// Plant 3 is absent because Alder has no bill. Old Line and Unflagged are filtered out by their
// flags. Harbor Frame comes in from the engineering bill.
TEST_F(ScheduleReports, BomScheduleListsShownMaterialOfBothBills)
{
    db().exec("UPDATE ScheduleItems SET Notes = '' WHERE ID = :s", {{":s", siOrder}});
    const Table t = ScheduleBOMReportRows(db(), "3/15/2021", "3/15/2021");
    // Line A's two rows of one SKU sum into one (the edited note prints
    // blank, as the other's empty one); the hardware is not shown.
    QStringList got;
    for (int r = 0; r < t.rowCount(); ++r)
        got << t.value(r, "LineName").toString() + "/" + t.value(r, "BOMItemName").toString() + "/" + t.value(r, "Qty").toString();
    // Line A's quantity is 3 + 2 = 5 and Stock's is 6. ItemQty and StyleQty both carry the summed
    // 5.
    EXPECT_EQ(got, QStringList({"Line A/Velvet Navy Fabric/5", "Line A/Harbor Frame/5", "Stock/Velvet Navy Fabric/6", "Stock/Harbor Frame/6"}));
    EXPECT_EQ(t.value(0, "SchedItemNotes").toString(), "");
    EXPECT_EQ(t.value(0, "ItemQty").toInt(), 5);
    EXPECT_EQ(t.value(0, "StyleQty").toInt(), 5);
    EXPECT_EQ(t.value(0, "Pattern").toString(), "B-12");
}

// PO-7's row on loads 501 and 502 prints once per load. With no load rows it still prints once
// with a null LoadID, so the load join keeps unmatched rows.
TEST_F(ScheduleReports, OrdersInProductionPrintOncePerLoad)
{
    db().exec("INSERT INTO LoadItems (OrderID, OrderRow, LoadID) VALUES (:o, 1, 501), (:o, 1, 502)", {{":o", o7}});
    const Table t = SalesOrdersInProductionRows(db(), "3/15/2021", "3/15/2021");
    EXPECT_EQ(column(t, "LoadID"), QStringList({"501", "502"}));  // stock rows are left out
    db().exec("DELETE FROM LoadItems");
    const Table one = SalesOrdersInProductionRows(db(), "3/15/2021", "3/15/2021");
    ASSERT_EQ(one.rowCount(), 1);
    EXPECT_TRUE(one.value(0, "LoadID").isNull());
}

// A1 holds 10 yards and A2 holds 8 + 4 = 12. A2 wins, so yards are summed per location before the
// largest is picked. Z9 is deleted and Z8 is not received, so both are passed over despite more
// yards.
TEST_F(ScheduleReports, CutScheduleBinIsTheLargestLocationOfUsableRolls)
{
    roll(fabric, "A1", 10, 1, 0);
    roll(fabric, "A2", 8, 1, 0);
    roll(fabric, "A2", 4, 1, 0);
    roll(fabric, "Z9", 50, 1, 1);  // deleted
    roll(fabric, "Z8", 40, 0, 0);  // not received
    const Table t = CutScheduleRows(db(), "3/15/2021", "3/15/2021", {});
    // Line A: two rows, two material lines each; the alder chair has no bill
    // and prints once; the unflagged and inactive lines are left off.
    EXPECT_EQ(column(t, "LineName"), QStringList({"Line A", "Line A", "Line A", "Line A", "Plant 3 Sewing", "Stock", "Stock"}));
    EXPECT_EQ(t.value(0, "BOMItemName").toString(), "Velvet Navy Fabric");
    EXPECT_EQ(t.value(0, "FabricBinLocation").toString(), "A2");
    // Glides has no OrderBy, so it takes 999. It sorts after the fabric's OrderBy 1.
    EXPECT_EQ(t.value(1, "OrderBy").toInt(), 999);
    EXPECT_EQ(t.value(1, "OrderByBOMITemName").toString(), "999Glides");
    // Row 4 is Plant 3's chair. With no bill, both its material and bin come back null.
    EXPECT_TRUE(t.value(4, "BOMItemName").isNull());
    EXPECT_TRUE(t.value(4, "FabricBinLocation").isNull());

    // Lists each location of usable rolls once, so the deleted Z9 and the unreceived Z8 are
    // missing.
    const Table locations = RollLocationRows(db());
    EXPECT_EQ(column(locations, "WarehouseLocation"), QStringList({"A1", "A2"}));
}

// For PO-7 only the detail bill appears, Glides before the fabric. StyleQty 11 is Line A's 3 + 2
// plus Stock's 6, so it counts every row of the SKU on those lines, not just the order's row.
TEST_F(ScheduleReports, OrderCutScheduleTakesTheOrdersOnCutLines)
{
    const Table t = OrderCutScheduleRows(db(), QString::number(o7));
    EXPECT_EQ(column(t, "BOMItemName"), QStringList({"Glides", "Velvet Navy Fabric"}));
    EXPECT_EQ(t.value(0, "StyleQty").toInt(), 11);  // every date, cut lines only
    // PO-10 was never scheduled, so it yields no rows.
    EXPECT_EQ(OrderCutScheduleRows(db(), QString::number(o10)).rowCount(), 0);
    EXPECT_THROW(OrderCutScheduleRows(db(), "1) OR (1=1"), Failure);
}

// The cases show the first "Plant" followed by one digit wins, matched without regard to case.
// "Plant 21" gives Plant 2 and a name without one gives Plant 1.
TEST_F(ScheduleReports, OrderScheduleReadsThePlantFromTheLineName)
{
    const struct {
        const char* line;
        const char* plant;
    } cases[] = {{"Plant 3 Sewing", "Plant 3"}, {"Upholstery Plant 7", "Plant 7"}, {"Line B", "Plant 1"},
                 {"Plant 2 and Plant 3", "Plant 2"}, {"Plant 21", "Plant 2"}, {"plant 8 cut", "Plant 8"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Renames Line A on each pass and checks only its rows. The other lines keep their names.
        db().exec("UPDATE Lines SET Name = :n WHERE ID = :l", {{":n", QString(c.line)}, {":l", lineA}});
        const Table t = OrderScheduleRows(db(), "3/15/2021", "3/15/2021");
        ASSERT_GE(t.rowCount(), 1);
        for (int r = 0; r < t.rowCount(); ++r)
            if (t.value(r, "LineName").toString() == c.line)
                EXPECT_EQ(t.value(r, "PlantName").toString(), c.plant);
    }
}

// Each Line A row yields fabric and glides from the detail bill and the frame from the engineering
// bill, with none repeated. Glides appear here even though their category is hidden on the BOM
// schedule.
TEST_F(ScheduleReports, OrderScheduleCountsDetailAndEngineeringLinesOnce)
{
    const Table t = OrderScheduleRows(db(), "3/15/2021", "3/15/2021");
    // Line A's two rows with three material lines each (two detail, one
    // engineering); the flagless and inactive lines are left off, as is the
    // chair without material.
    QStringList got;
    for (int r = 0; r < t.rowCount(); ++r)
        if (t.value(r, "LineName").toString() == "Line A")
            got << t.value(r, "BOMItemName").toString();
    EXPECT_EQ(got, QStringList({"Velvet Navy Fabric", "Velvet Navy Fabric", "Harbor Frame", "Harbor Frame", "Glides", "Glides"}));
    EXPECT_EQ(column(t, "CategoryName").first(), "Body Fabric");
}

// The apostrophe in the renamed fabric checks that names reach the work table intact. ScheduleDate
// carries the order date, 1 March, and the date-range text stays blank.
TEST_F(ScheduleReports, OrderScheduleForOrdersFillsTheConnectionsWorkTable)
{
    db().exec("UPDATE BOMItem SET Name = 'Kid''s Velvet' WHERE ID = :f", {{":f", fabric}});
    const qint64 before = db().statementCount();
    PrintOrderScheduleForOrders(db(), QString::number(o7) + "," + QString::number(o10), true);
    ASSERT_EQ(host_.viewed.size(), 1u);
    const Table& t = host_.viewed.front()->rows();
    // Each order line gives one fabric and one glides row: PO-7's and PO-10's make four. The frame
    // on the engineering bill is not included.
    EXPECT_EQ(column(t, "BOMItemName"), QStringList({"Kid's Velvet", "Kid's Velvet", "Glides", "Glides"}));
    EXPECT_EQ(t.value(0, "ScheduleDate").toDate(), QDate(2021, 3, 1));
    EXPECT_EQ(host_.viewed.front()->text("txtDateRange"), "");
    // The statement bound holds whatever the number of order lines.
    EXPECT_LT(db().statementCount() - before, 20);  // not one per line
    // An order without material leaves the table empty.
    const qint64 bare = order("PO-X", acme, 10);
    orderLine(bare, 1, alder, 2);
    FillOrderScheduleForOrders(db(), QString::number(bare));
    EXPECT_EQ(OrderScheduleWorkRows(db()).rowCount(), 0);
    // A filter with a statement separator throws Failure.
    EXPECT_THROW(PrintOrderScheduleForOrders(db(), "1; DELETE FROM Orders", true), Failure);
}

// The Small layout prints the SKU bin B-12 and the other layouts print the category, Sofa. Only
// the layout checked in the third case fills Notes, from the order line's description.
TEST_F(ScheduleReports, StyleTicketsGiveOneRowPerUnitWithTheLocationRule)
{
    // Stock rows and location 10 print as 10 without a customer; location 7
    // keeps its customer only on the small layout.
    const struct {
        TicketKind kind;
        qint64 orderLocation;
        qint64 location;
        const char* customer;
        const char* bin;
        const char* notes;
    } cases[] = {
        {TicketKind::Small, 7, 7, "Acme Home", "B-12", ""},
        {TicketKind::Big, 7, 7, "", "Sofa", ""},
        {TicketKind::Badcock, 7, 7, "", "Sofa", "Sofa as sold"},
        {TicketKind::Small, 10, 10, "", "B-12", ""},
        {TicketKind::Variant, 4, 4, "Acme Home", "Sofa", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.kind) * 100 + c.orderLocation);
        // Moves PO-7 between locations so the same Line A rows are ticketed under each location
        // rule.
        db().exec("UPDATE Orders SET LocationID = :l WHERE ID = :o", {{":l", c.orderLocation}, {":o", o7}});
        // 3 + 2 on Line A, 5 on the inactive line, 1 on Plant 3, 6 on Stock;
        // none on the line whose flag is null.
        EXPECT_EQ(FillStyleTickets(db(), QString::number(monday), c.kind), 17);
        const Table t = ScheduleLabelRows(db());
        ASSERT_EQ(t.rowCount(), 17);
        // Line A first, run 1: the order's three units, then the stock row.
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(t.value(r, "LocationID").toLongLong(), c.location);
            EXPECT_EQ(t.value(r, "Customer").toString(), c.customer);
            EXPECT_EQ(t.value(r, "OrderNumber").toString(), QString(c.customer).isEmpty() ? "" : "PO-7");
            EXPECT_EQ(t.value(r, "BinLocation").toString(), c.bin);
        }
        EXPECT_EQ(t.value(0, "Notes").toString(), c.notes);
        // Row 3 is the stock row, so it always prints location 10 with no customer. Its notes are
        // the schedule row's note, except on the layout that prints order descriptions.
        EXPECT_EQ(t.value(3, "LocationID").toLongLong(), 10);
        EXPECT_EQ(t.value(3, "Customer").toString(), "");
        EXPECT_EQ(t.value(3, "Notes").toString(), c.kind == TicketKind::Badcock ? "" : "(Item edited by ann)");
        // Rows run Line A (0–4), Old Line (5–9), then Plant 3, so row 10 is the chair. Its Cubes
        // are null because it has no SKU row.
        EXPECT_EQ(t.value(10, "ItemName").toString(), "Alder Chair-XYZ");
        EXPECT_TRUE(t.value(10, "Cubes").isNull());  // no SKU row
    }
}

// Growing the stock row from 10 to 1000 units must not change the statement count. So units are
// expanded in one set-based fill, not one insert per ticket.
TEST_F(ScheduleReports, TicketRunsTakeTheSameStatementsForTenOrAThousandUnits)
{
    auto statementsFor = [&](int units) {
        db().exec("UPDATE ScheduleItems SET Qty = :q WHERE ID = :s", {{":q", units}, {":s", siStock}});
        host_.printed.clear();
        const qint64 before = db().statementCount();
        PrintStyleTickets(db(), QString::number(monday), false);
        // The expected count follows the stock row's quantity: with 10 units it is 3 + 10 + 5 + 1
        // + 6 = 25.
        EXPECT_EQ(ScheduleLabelRows(db()).rowCount(), 3 + units + 5 + 1 + 6);
        return db().statementCount() - before;
    };
    const qint64 ten = statementsFor(10);
    EXPECT_EQ(statementsFor(1000), ten);
    EXPECT_LT(ten, 20);  // a retried commit repeats the run once
    // Preview false prints one copy without a dialog.
    ASSERT_EQ(host_.printed.size(), 1u);
    EXPECT_EQ(host_.printed.front(), std::make_pair(QString("crptStyleTicketSmall"), 1));
    EXPECT_EQ(host_.setups, 0);
    EXPECT_TRUE(host_.viewed.empty());
}

// Two connections fill tickets for different weeks. Each then reads only its own rows: 17 for
// Monday here and Friday's 7 there, so the label table is kept per connection.
TEST_F(ScheduleReports, TwoWorkstationsPrintingTicketsGetTheirOwn)
{
    const qint64 friday = schedule(QDate(2021, 3, 19));
    item(friday, lineA, harbor, 7, 1);
    std::unique_ptr<Db> other = tdb_->connect();
    FillStyleTickets(db(), QString::number(monday), TicketKind::Small);
    FillStyleTickets(*other, QString::number(friday), TicketKind::Small);
    EXPECT_EQ(ScheduleLabelRows(db()).rowCount(), 17);
    const Table theirs = ScheduleLabelRows(*other);
    EXPECT_EQ(theirs.rowCount(), 7);
    EXPECT_EQ(theirs.value(0, "ScheduleDate").toDate(), QDate(2021, 3, 19));
}

// The entry report lists all six Monday rows whatever the line flags, and it leaves the 17 tickets
// already filled untouched.
TEST_F(ScheduleReports, ScheduleEntryReportLeavesTheQuickLabelsAlone)
{
    FillStyleTickets(db(), QString::number(monday), TicketKind::Small);
    ShowScheduleEntryReport(db(), QString::number(monday));
    ASSERT_EQ(host_.viewed.size(), 1u);
    EXPECT_EQ(host_.viewed.front()->rows().rowCount(), 6);  // every line, flags or not
    EXPECT_EQ(ScheduleLabelRows(db()).rowCount(), 17);
    // Quick labels print what is in the table, twice alike.
    PrintQuickLabelsBig(db(), true);
    PrintQuickLabelsBig(db(), true);
    ASSERT_EQ(host_.viewed.size(), 3u);
    EXPECT_EQ(host_.viewed[1]->rows().rowCount(), 17);
    EXPECT_EQ(host_.viewed[2]->rows().rowCount(), 17);
    EXPECT_EQ(host_.viewed[2]->name(), "crptStyleTicketSmallBig");
}

// The extra uncut row has 4 units with 1 cut. PO-7 is on loads for 22 March 2:00 PM and 19 March
// 8:00 AM, inserted in that order.
TEST_F(ScheduleReports, UncutAndUnrunRowsCountEachScheduleRowOnce)
{
    // A second uncut row of the same schedule, line and SKU; the order's row
    // is on two ship loads.
    item(monday, lineA, harbor, 4, 3, {}, {}, 1, 0);
    db().exec("INSERT INTO ShipLoad (OrderID, ShipDate, ShipTime) VALUES (:o, :a, '2:00 PM'), (:o, :b, '8:00 AM')",
              {{":o", o7}, {":a", QDate(2021, 3, 22)}, {":b", QDate(2021, 3, 19)}});
    const Table uncut = UncutItemsRows(db(), "3/15/2021", "3/15/2021", false);
    // The stock line is left out; the cut-out order row is not uncut; the
    // chair has no fabric bill. Line A's pair first, then the inactive and
    // the flagless lines (line flags are not read here).
    ASSERT_EQ(uncut.rowCount(), 4);
    EXPECT_EQ(column(uncut, "LineName"), QStringList({"Line A", "Line A", "Old Line", "Unflagged"}));
    // ScheduleQty and QtyCut are totals over the pair (2 + 4 and 0 + 1). Material need is per row:
    // (2 − 0) × 14 = 28 and (4 − 1) × 14 = 42.
    EXPECT_EQ(uncut.value(0, "ScheduleQty").toInt(), 6);  // 2 + 4 of the pair
    EXPECT_EQ(uncut.value(0, "QtyCut").toInt(), 1);
    EXPECT_EQ(uncut.value(0, "BOMItemQtyNeeded").toDouble(), 2 * 14.0);
    EXPECT_EQ(uncut.value(1, "BOMItemQtyNeeded").toDouble(), 3 * 14.0);

    // siOrder appears once despite two loads. It takes the earlier load, 19 March, formatted as
    // date "@" time, and the other rows have a blank date.
    const Table unrun = UnrunItemsRows(db(), "3/15/2021", "3/15/2021");
    QStringList rows;
    for (int r = 0; r < unrun.rowCount(); ++r)
        rows << unrun.value(r, "SIID").toString();
    EXPECT_EQ(rows.count(QString::number(siOrder)), 1);
    for (int r = 0; r < unrun.rowCount(); ++r)
        if (unrun.value(r, "SIID").toLongLong() == siOrder) {
            EXPECT_EQ(unrun.value(r, "ShipSchedDate").toString(), "2021-03-19 @ 8:00 AM");
            EXPECT_DOUBLE_EQ(unrun.value(r, "RunTime").toDouble(), 1.0);  // 2 units of 1,800 s
        } else {
            EXPECT_EQ(unrun.value(r, "ShipSchedDate").toString(), "");
        }
    EXPECT_FALSE(column(unrun, "LineName").contains("Stock"));

    // A fully cut row marked for no pillows is still an uncut pillow.
    db().exec("UPDATE ScheduleItems SET PillowNoCut = 1 WHERE ID = :s", {{":s", siOrder}});
    // siOrder, now marked for no pillows, is the only row listed.
    EXPECT_EQ(column(UncutPillowsRows(db(), "3/15/2021", "3/15/2021"), "SIID"), QStringList({QString::number(siOrder)}));
    // Schedules not released are left out.
    db().exec("UPDATE Schedule SET Released = 0");
    EXPECT_EQ(UncutItemsRows(db(), "3/15/2021", "3/15/2021", false).rowCount(), 0);
}

// Starts on or before 15 July 2015 come back as the fixed "7/15/15". Later starts come back
// exactly as given.
TEST_F(ScheduleReports, FrameReportsCountFromTheirFixedStarts)
{
    EXPECT_EQ(UnrunFramesFrom("1/1/2015"), "7/15/15");
    EXPECT_EQ(UnrunFramesFrom("7/15/2015"), "7/15/15");
    EXPECT_EQ(UnrunFramesFrom("7/16/2015"), "7/16/2015");
    // Harbor on Monday: 3 + 2 + 5 + 4 + 6 scheduled on every line; frames
    // made equal to that leave it out.
    db().exec("INSERT INTO ScheduleFrames (ScheduleID, ItemID, Qty) VALUES (:s, :i, 20)", {{":s", monday}, {":i", harbor}});
    Table t = UnrunFramesRows(db(), "1/1/2015", "3/31/2021");
    EXPECT_EQ(column(t, "ItemName"), QStringList({"Alder Chair-XYZ"}));
    EXPECT_EQ(t.value(0, "FrameName").toString(), "");
    // At 19 frames Harbor is one short and returns, with its frame and the frame's on-hand 40.
    db().exec("UPDATE ScheduleFrames SET Qty = 19");
    t = UnrunFramesRows(db(), "1/1/2015", "3/31/2021");
    ASSERT_EQ(t.rowCount(), 2);
    EXPECT_EQ(t.value(1, "FrameName").toString(), "Harbor Frame");
    EXPECT_EQ(t.value(1, "FrameQtyOnHand").toInt(), 40);

    // Frames made on 7/21/15 do not count, nor units scanned on 7/15/15 at
    // midnight; the as-of day counts whole.
    auto frames = [&](const QDate& d, int qty) {
        db().exec("INSERT INTO ScheduleFramesDetail (ScheduleID, ItemID, Qty, FrameDate) VALUES (:s, :i, :q, :d)",
                  {{":s", monday}, {":i", harbor}, {":q", qty}, {":d", d}});
    };
    frames(QDate(2015, 7, 21), 100);
    frames(QDate(2015, 7, 22), 5);
    frames(QDate(2021, 3, 15), 3);
    auto unit = [&](const QDateTime& at) {
        db().exec("INSERT INTO ItemSN (StyleID, ScannedDate) VALUES (:i, :d)", {{":i", harbor}, {":d", at}});
    };
    unit(QDateTime(QDate(2015, 7, 15), QTime(0, 0)));
    unit(QDateTime(QDate(2015, 7, 15), QTime(10, 0)));
    unit(QDateTime(QDate(2021, 3, 15), QTime(16, 30)));
    // Frames count 5 (22 July 2015) + 3 (15 March 2021) = 8. Units count the 10:00 scan on 15 July
    // 2015 and the 16:30 scan on the as-of day, giving 2. Cost 70 is the frame's vendor cost.
    Table wip = FrameWIPRows(db(), "3/15/2021");
    ASSERT_EQ(wip.rowCount(), 1);
    EXPECT_EQ(wip.value(0, "FrameQty").toInt(), 8);
    EXPECT_EQ(wip.value(0, "LineQty").toInt(), 2);
    EXPECT_EQ(wip.value(0, "Cost").toDouble(), 70);
    // As of 14 March, the 15 March frames and scan fall away, leaving 5 frames and 1 unit.
    wip = FrameWIPRows(db(), "3/14/2021");
    ASSERT_EQ(wip.rowCount(), 1);
    EXPECT_EQ(wip.value(0, "FrameQty").toInt(), 5);
    EXPECT_EQ(wip.value(0, "LineQty").toInt(), 1);
}

TEST_F(ScheduleReports, WipFabricIsCutLessScannedTimesTheBill)
{
    // The 2014 schedule's 9 cut, unscanned units add nothing to the expected total, so that
    // schedule date is excluded.
    const qint64 old = schedule(QDate(2014, 12, 31));
    item(old, lineA, harbor, 9, 1, {}, {}, 9, 0);
    db().exec("UPDATE ScheduleItems SET QtyCut = 2, QtyScanned = 0 WHERE ID = :s", {{":s", siStock}});
    // siOrder: 3 cut, 1 scanned; siStock: 2 cut.
    const Table t = WIPFabricRows(db());
    ASSERT_EQ(t.rowCount(), 1);
    EXPECT_EQ(t.value(0, "FabricName").toString(), "Velvet Navy Fabric");
    // WIP units are (3 − 1) + (2 − 0) = 4, times 14 yards gives 56. The costs are 56 × 10 = 560
    // landed and 56 × 11 = 616 total.
    EXPECT_DOUBLE_EQ(t.value(0, "QtyWIP").toDouble(), 4 * 14.0);
    EXPECT_DOUBLE_EQ(t.value(0, "CostExt").toDouble(), 4 * 14.0 * 10);
    EXPECT_DOUBLE_EQ(t.value(0, "TotalCostExt").toDouble(), 4 * 14.0 * 11);
}

TEST_F(ScheduleReports, FramePolyLegUsedNamesTheCustomerAfterTheLastHyphen)
{
    const struct {
        const char* style;
        const char* customer;
    } cases[] = {{"ABC-123-XYZ", "XYZ"}, {"SOFA-KP", "ALL CUSTOMERS"}, {"CHAIR", "ALL CUSTOMERS"}, {"LOVE-CW", "ALL CUSTOMERS"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        db().exec("UPDATE Item SET Name = :n WHERE ID = :i", {{":n", QString(c.style)}, {":i", harbor}});
        // Clears the shipments and invoices on each pass so exactly one shipped line remains for
        // the renamed style.
        db().exec("DELETE FROM ShipmentItems");
        db().exec("DELETE FROM Invoice");
        const qint64 ship = 900;
        db().exec("INSERT INTO ShipmentItems (ShipmentID, OrderID, Row, ItemID, Qty) VALUES (:s, :o, 1, :i, 3)",
                  {{":s", ship}, {":o", o7}, {":i", harbor}});
        db().exec("INSERT INTO Invoice (OrderID, ShipmentID, InvoiceDate) VALUES (:o, :s, :d)",
                  {{":o", o7}, {":s", ship}, {":d", QDate(2021, 3, 16)}});
        const Table t = FramePolyLegUsedRows(db(), "3/16/2021", "3/16/2021");
        ASSERT_EQ(t.rowCount(), 1);
        EXPECT_EQ(t.value(0, "Customer").toString(), c.customer);
        EXPECT_EQ(t.value(0, "Frame").toString(), "Harbor Frame");
        EXPECT_EQ(t.value(0, "QtyShipped").toInt(), 3);
    }
    // One non-inventory line leaves the whole order out.
    db().exec("UPDATE Item SET NonInventory = 1 WHERE ID = :i", {{":i", alder}});
    orderLine(o7, 2, alder, 1);
    EXPECT_EQ(FramePolyLegUsedRows(db(), "3/16/2021", "3/16/2021").rowCount(), 0);
}

TEST_F(ScheduleReports, ProceduresSetTheirSwitchesAndOutput)
{
    // The fifth argument true suppresses the order captions and notes line; false leaves them
    // shown.
    PrintScheduleReport(db(), "3/15/2021", "3/15/2021", true, true, {});
    PrintScheduleReport(db(), "3/15/2021", "3/15/2021", true, false, {});
    ASSERT_EQ(host_.viewed.size(), 2u);
    EXPECT_TRUE(host_.viewed[0]->isSuppressed("OrderCaptions"));
    EXPECT_TRUE(host_.viewed[0]->isSuppressed("NotesLine"));
    EXPECT_FALSE(host_.viewed[1]->isSuppressed("OrderCaptions"));
    // With BOM details off, the uncut report hides its BOM section and sets its title.
    ShowUncutItemsReport(db(), "3/15/2021", "3/15/2021", false, false);
    EXPECT_TRUE(host_.viewed.back()->isSuppressed("BOMSection"));
    EXPECT_EQ(host_.viewed.back()->text("txtTitle"), "Uncut Items Report");
    // The unrun frames report shows the clamped start, not the date passed.
    ShowUnrunFramesReport(db(), "1/1/2015", "3/31/2021");
    EXPECT_EQ(host_.viewed.back()->text("txtDateFrom"), "7/15/15");
    PrintCutScheduleByLine(db(), "3/15/2021", "3/15/2021", true, true);
    EXPECT_FALSE(host_.viewed.back()->isSuppressed("LocationSection"));
    EXPECT_TRUE(host_.viewed.back()->isSuppressed("PlainCaptions"));
    ASSERT_TRUE(host_.viewed.back()->subreportRows());
    // The two calls after this point are not previews, so they print without viewing. Each prints
    // one copy with no setup dialog, and the host's depth ends at 0.
    const size_t shown = host_.viewed.size();
    PrintCutSchedule(db(), "3/15/2021", "3/15/2021", false, {});
    PrintSalesOrdersInProductionReport(db(), "3/15/2021", "3/15/2021", true, false);
    EXPECT_EQ(host_.viewed.size(), shown);
    EXPECT_EQ(host_.printed, (std::vector<std::pair<QString, int>>{{"crptCutScheduleReport2", 1}, {"crptSalesOrdersInProductionReport", 1}}));
    EXPECT_EQ(host_.setups, 0);
    EXPECT_EQ(host_.depth, 0);
}

// Adds a usable roll, frames and a shipment invoiced on 15 March so each report has rows. Each
// case then runs its procedure, writes a PDF under dir_ and expects the listed strings in its
// text.
TEST_F(ScheduleReports, EveryReportRendersItsRows)
{
    roll(fabric, "A1", 10, 1, 0);
    db().exec("INSERT INTO ScheduleFrames (ScheduleID, ItemID, Qty) VALUES (:s, :i, 1)", {{":s", monday}, {":i", harbor}});
    db().exec("INSERT INTO ScheduleFramesDetail (ScheduleID, ItemID, Qty, FrameDate) VALUES (:s, :i, 4, :d)",
              {{":s", monday}, {":i", harbor}, {":d", QDate(2021, 3, 15)}});
    db().exec("INSERT INTO ShipmentItems (ShipmentID, OrderID, Row, ItemID, Qty) VALUES (7, :o, 1, :i, 3)", {{":o", o7}, {":i", harbor}});
    db().exec("INSERT INTO Invoice (OrderID, ShipmentID, InvoiceDate) VALUES (:o, 7, :d)", {{":o", o7}, {":d", QDate(2021, 3, 15)}});
    const QString d = "3/15/2021", sched = QString::number(monday);
    const struct {
        const char* definition;
        std::function<void()> run;
        QStringList shows;
    } cases[] = {
        {"crptScheduleReport2", [&] { PrintScheduleReport(db(), d, d, true, false, {}); }, {"Harbor Sofa", "Schedule 12-1", "Acme Home"}},
        {"crptScheduleReportBOM", [&] { PrintScheduleBOMReport(db(), d, d, true); }, {"Velvet Navy Fabric", "Harbor Frame"}},
        {"crptOrderProductionScheduleReport2", [&] { ShowOrderProductionScheduleReport(db(), "3/1/2021", "3/31/2021"); }, {"PO-7", "3/1/2021 - 3/31/2021"}},
        {"crptScheduleReport", [&] { ShowScheduleEntryReport(db(), sched); }, {"Old Line", "Harbor Sofa"}},
        {"crptSalesOrdersInProductionReport", [&] { PrintSalesOrdersInProductionReport(db(), d, d, false, true); }, {"Acme Home", "PO-7"}},
        {"crptCutScheduleReport2", [&] { PrintCutSchedule(db(), d, d, true, {}); }, {"Velvet Navy Fabric", "A1"}},
        {"crptCutScheduleReport2a", [&] { PrintCutScheduleByLine(db(), d, d, true, true); }, {"Velvet Navy Fabric", "A1"}},
        {"crptOrderScheduleReport2", [&] { PrintOrderSchedule(db(), d, d, true); }, {"Line A", "Plant 1", "Harbor Frame"}},
        {"crptStyleTicketSmall", [&] { PrintStyleTickets(db(), sched, true); }, {"Harbor Sofa", "B-12"}},
        {"crptStyleTicketSmallBig", [&] { PrintStyleTicketsBig(db(), sched, true); }, {"Harbor Sofa", "Sofa"}},
        {"crptStyleTicketSmallVC", [&] { PrintStyleTicketsVariant(db(), sched, true); }, {"Knife Edge"}},
        {"crptStyleTicketSmallBigBC", [&] { PrintStyleTicketsBadcock(db(), sched, true); }, {"Sofa as sold"}},
        {"crptUnrunItemsReport", [&] { ShowUnrunItemsReport(db(), d, d); }, {"Harbor Sofa", "Line A"}},
        {"crptUncutItemsReport", [&] { ShowUncutItemsReport(db(), d, d, true, false); }, {"Velvet Navy Fabric", "Uncut Items Report"}},
        {"crptUncutPillowsReport", [&] { ShowUncutPillowsReport(db(), d, d); }, {"Uncut Pillows Report"}},
        {"crptUnrunFramesReport", [&] { ShowUnrunFramesReport(db(), d, d); }, {"Harbor Frame"}},
        {"crptFrameWIPReport", [&] { ShowFrameWIPReport(db(), d); }, {"Harbor Frame", "Mill Fabrics"}},
        {"crptWIPFabricReport", [&] { ShowWIPFabricReport(db()); }, {"Velvet Navy Fabric", "Body Fabric"}},
        {"crptFramePolyLegUsedReport", [&] { ShowFramePolyLegUsedReport(db(), d, d); }, {"Harbor Sofa", "ALL CUSTOMERS"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.definition);
        ShownReportText(host_, c.definition, c.run, dir_.filePath(QString(c.definition) + ".pdf"), c.shows);
    }
}

// Procedures are run by registered name with QVariant argument lists, as the screens call them.
TEST_F(ScheduleReports, ScreensAndDialogsRunTheRegisteredProcedures)
{
    RegisterScheduleReportActions();
    // The order navigator's two buttons pass the listed orders and preview.
    ASSERT_TRUE(Actions::run("PrintOrderCutSchedule", {QString::number(o7), true}));
    ASSERT_TRUE(Actions::run("PrintOrderScheduleForOrders", {QString::number(o7), true}));
    // Cut entry passes its date as a date.
    ASSERT_TRUE(Actions::run("PrintCutSchedule", {QDate(2021, 3, 15), QDate(2021, 3, 15), true, false, QString()}));
    // The order cut call uses the cut schedule definition with PO-7's two material rows. The
    // cut-entry call, given QDates, formats its range as "3/15/2021 - 3/15/2021".
    ASSERT_EQ(host_.viewed.size(), 3u);
    EXPECT_EQ(host_.viewed[0]->name(), "crptCutScheduleReport2");
    EXPECT_EQ(host_.viewed[0]->rows().rowCount(), 2);
    EXPECT_EQ(host_.viewed[1]->name(), "crptOrderScheduleReport2");
    EXPECT_EQ(host_.viewed[2]->text("txtDateRange"), "3/15/2021 - 3/15/2021");

    // The uncut dialog's options choose the procedure; the BOM box matters
    // only with Uncut.
    frmUncutItemsReport dialog;
    // After Form_Load the dialog defaults to the uncut procedure. Checking the BOM box sets its
    // third argument.
    dialog.Form_Load();
    EXPECT_EQ(dialog.call()->procedure, "ShowUncutItemsReport");
    dialog.check("chkBOMDetails")->setChecked(true);
    EXPECT_EQ(dialog.arguments(*dialog.call()).value(2).toBool(), true);
    const struct {
        const char* option;
        const char* procedure;
    } options[] = {{"optRun", "ShowUnrunItemsReport"}, {"optPillows", "ShowUncutPillowsReport"}, {"optFrames", "ShowUnrunFramesReport"}};
    // Each other option switches the procedure and sends only the two dates, dropping the BOM
    // flag.
    for (const auto& o : options) {
        dialog.findChild<QAbstractButton*>(o.option)->click();
        EXPECT_EQ(dialog.call()->procedure, o.procedure);
        EXPECT_EQ(dialog.arguments(*dialog.call()).size(), 2);
    }
    frmScheduleCutReport cut;
    cut.Form_Load();
    // The cut dialog's fifth argument, the line filter, starts as an empty string.
    EXPECT_EQ(cut.arguments(*cut.call()).value(4).toString(), "");
}
