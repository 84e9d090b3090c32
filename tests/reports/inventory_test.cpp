// The finished-goods stock reports on a small stock: their rows for each
// filter, the day edges of their ranges, the hide conditions and the open
// order subreport of the detail report, and their dialogs.
#include "app/MainMod.h"
#include "app/MenuTable.h"
#include "report/ReportSupport.h"
#include "reports/InventoryReports.h"
#include "reports/forms/InventoryReportDialogs.h"
#include "runtime/Actions.h"
#include "runtime/Clock.h"
#include "support/ActionCapture.h"
#include "support/ScreenTest.h"
#include "reports/forms/ReportDialogs.h"
#include "support/Widgets.h"

using namespace oe;
using namespace oe::report;
using namespace oe::reports;
using namespace oe::test;

namespace {

// The fixed day that snapshots, scans, adjustments, shipments and orders are built around. The
// report functions take their days as month/day/year strings, so each case writes this day, or one
// a few days away, in that form.
const QDate kDay(2026, 3, 5);

// Each test gets DbTest's database and the sample company, and seed() then adds three locations,
// two categories, five styles, six SKUs and their stock. The fields keep the generated IDs so the
// helpers and tests can point rows at them, and every helper that reads a field needs seed() to
// have run first.
class InventoryStock : public DbTest {
protected:
    // The base SetUp must run first because every helper goes through db(). seed() runs last
    // because sku(), order() and the category maps read IDs that earlier inserts set.
    void SetUp() override
    {
        DbTest::SetUp();
        SetSampleCompany();
        seed();
    }

    // Inserts a row and returns its generated key. The key column is "ID" unless a caller names
    // another one, as sku() does with "AutoID" for ItemDetail.
    qint64 add(const QString& sql, const Params& p = {}, const QString& key = "ID") { return db().insert(sql, p, key); }
    // Every lookup table the tests touch (locations, categories, fabrics, lines, plants,
    // customers) gets its row here. The table name is joined straight into the SQL, so it only
    // ever receives the fixed names written in this file.
    qint64 named(const QString& table, const QString& name)
    {
        return add("INSERT INTO " + table + " (Name) VALUES (:n)", {{":n", name}});
    }
    // Every style costs 100 at retail; a SKU's own price of 250 is the one that
    // UnitsWithoutWarehouseLocation expects to read back. The flags default to an active inventory
    // style, and the pillow kit is the only style passed nonInventory.
    qint64 style(const QString& name, qint64 category, int inactive = 0, int nonInventory = 0)
    {
        return add("INSERT INTO Item (Name, CategoryID, InActive, NonInventory, RetailPrice) VALUES (:n, :c, :i, :x, 100)",
                   {{":n", name}, {":c", category}, {":i", inactive}, {":x", nonInventory}});
    }
    // The four keys that name one finished-goods SKU. Some tables call them
    // ItemID/Size1ID/Size2ID/ColorID and others StyleID/BodyFabricID/PillowFabricID/MiscID, and
    // every helper below maps these fields onto whichever pair its table uses.
    struct Sku {
        qint64 style, body, pillow, misc;
    };
    // Every SKU gets the knife pillow fabric and the nail misc, so SKUs differ only by style and
    // body fabric, which are exactly the two parts keys() prints. Because it reads knife and nail,
    // it must not run before seed() has set them.
    Sku sku(qint64 s, qint64 body, int inactive = 0)
    {
        add("INSERT INTO ItemDetail (ItemID, Size1ID, Size2ID, ColorID, InActive, RetailPrice) VALUES (:i, :a, :b, :c, :x, 250)",
            {{":i", s}, {":a", body}, {":b", knife}, {":c", nail}, {":x", inactive}}, "AutoID");
        return {s, body, knife, nail};
    }
    // Writes one ItemLocation row for one SKU at one location. Reports that split by location list
    // a SKU once for each of these rows at a listed location.
    void stock(const Sku& k, qint64 location, double qty, double spokenFor = 0, double onOrder = 0)
    {
        db().exec("INSERT INTO ItemLocation (ItemID, Size1ID, Size2ID, ColorID, LocationID, Quantity, SpokenFor, OnOrder)"
                  " VALUES (:i, :a, :b, :c, :l, :q, :s, :o)",
                  {{":i", k.style}, {":a", k.body}, {":b", k.pillow}, {":c", k.misc}, {":l", location}, {":q", qty},
                   {":s", spokenFor}, {":o", onOrder}});
    }
    // Writes a dated stock snapshot. SpokenFor and OnOrder are fixed at 1 and 2, so a report row
    // that reads SpokenFor 1 must have come from a snapshot, while a SKU that has no snapshot that
    // day reads 0.
    void snapshot(const Sku& k, qint64 location, QDate day, double qty)
    {
        db().exec("INSERT INTO ItemLocationHistory (TheDate, LocationID, StyleID, BodyFabricID, PillowFabricID, MiscID, Quantity,"
                  " SpokenFor, OnOrder) VALUES (:d, :l, :i, :a, :b, :c, :q, 1, 2)",
                  {{":d", day}, {":l", location}, {":i", k.style}, {":a", k.body}, {":b", k.pillow}, {":c", k.misc}, {":q", qty}});
    }
    // Inserts one serial-numbered unit. location or scanned may be a null QVariant for an unplaced
    // or never-scanned unit. Each extra entry in more becomes a column named after its key without
    // the colon, so {":Shipped", 1} adds the column Shipped bound to :Shipped.
    qint64 unit(const Sku& k, const QVariant& location, const QVariant& scanned, const QString& line, const Params& more = {})
    {
        QString cols = "StyleID, BodyFabricID, PillowFabricID, MiscID, LocationID, ScannedDate, ScannedLine";
        QString vals = ":i, :a, :b, :c, :l, :d, :line";
        Params p = {{":i", k.style}, {":a", k.body}, {":b", k.pillow}, {":c", k.misc}, {":l", location}, {":d", scanned}, {":line", line}};
        // WarehouseLocation defaults to 'R1' only when the caller does not pass it. Without this
        // check, passing an empty or null WarehouseLocation would add the column twice, and
        // UnitsWithoutWarehouseLocation could not make a unit with no shelf.
        if (std::none_of(more.begin(), more.end(), [](const Param& m) { return m.first == ":WarehouseLocation"; })) {
            cols += ", WarehouseLocation";
            vals += ", 'R1'";
        }
        // mid(1) drops the leading colon, so the bind name and the column name stay paired in the
        // same order in cols, vals and p.
        for (const auto& [name, v] : more) {
            cols += ", " + name.mid(1);
            vals += ", " + name;
            p.push_back({name, v});
        }
        return add("INSERT INTO ItemSN (" + cols + ") VALUES (" + vals + ")", p);
    }
    void adjustment(const Sku& k, qint64 location, const QDateTime& at, double qty, const QString& notes = "Inventory Check In")
    {
        db().exec("INSERT INTO Adjustments (EnteredDate, ItemID, Size1ID, Size2ID, ColorID, LocationID, AdjQty, Notes)"
                  " VALUES (:d, :i, :a, :b, :c, :l, :q, :n)",
                  {{":d", at}, {":i", k.style}, {":a", k.body}, {":b", k.pillow}, {":c", k.misc}, {":l", location}, {":q", qty}, {":n", notes}});
    }
    // Each call makes its own Shipment header dated on day, with one item line whose OrderID and
    // Row are both fixed to 1. That line counts toward Shipped in the detail report when the
    // location is listed and the day is in range.
    void shipment(const Sku& k, qint64 location, QDate day, double qty)
    {
        const qint64 s = add("INSERT INTO Shipment (LocationID, ShipDate) VALUES (:l, :d)", {{":l", location}, {":d", day}});
        db().exec("INSERT INTO ShipmentItems (ShipmentID, OrderID, Row, ItemID, Size1ID, Size2ID, ColorID, Qty)"
                  " VALUES (:s, 1, 1, :i, :a, :b, :c, :q)",
                  {{":s", s}, {":i", k.style}, {":a", k.body}, {":b", k.pillow}, {":c", k.misc}, {":q", qty}});
    }
    // All orders share one order number, the date kDay, the seeded customer and plant, and no
    // sales rep. status may be a null QVariant, which OpenOrderLinesOncePerScheduleRow shows the
    // open-order query still takes.
    qint64 order(const QVariant& status, qint64 location)
    {
        return add("INSERT INTO Orders (Status, LocationID, CustomerID, SalesRepID, OrderNumber, OrderDate, PlantID)"
                   " VALUES (:s, :l, :c, NULL, 'PO-1', :d, :p)",
                   {{":s", status}, {":l", location}, {":c", customer}, {":d", kDay}, {":p", plant}});
    }
    // shipped may be a null QVariant. Tests use it for lines with nothing shipped, and the queries
    // treat such a line the same as one with 0 shipped (for example, QtyOpen 1 for an order of 1).
    void line(qint64 orderId, int row, const Sku& k, double qty, const QVariant& shipped)
    {
        db().exec("INSERT INTO OrderItems (OrderID, Row, ItemID, Size1ID, Size2ID, ColorID, ItemName, Quantity, Shipped)"
                  " VALUES (:o, :r, :i, :a, :b, :c, 'Sofa', :q, :s)",
                  {{":o", orderId}, {":r", row}, {":i", k.style}, {":a", k.body}, {":b", k.pillow}, {":c", k.misc}, {":q", qty}, {":s", shipped}});
    }

    // Order of steps: the IDs of the fabrics and categories come first because the category maps
    // and sku() read them, and plant and customer come last because only order() needs them.
    void seed()
    {
        locA = named("Location", "Main Warehouse");
        locB = named("Location", "North Dock");
        locC = named("Location", "Far Annex");
        living = named("ItemCategory", "Living");
        occasional = named("ItemCategory", "Occasional");
        velvet = named("ItemSize1", "Velvet");
        tweed = named("ItemSize1", "Tweed");
        knife = named("ItemSize2", "Knife Edge");
        nail = named("ItemColor", "Nailhead");
        // Living offers both body fabrics; Occasional only velvet.
        for (qint64 f : {velvet, tweed})
            db().exec("INSERT INTO ItemSize1CategoryMap (ItemSize1ID, CategoryID) VALUES (:f, :c)", {{":f", f}, {":c", living}});
        // Leaving tweed off Occasional makes AT a SKU whose body fabric its category does not
        // offer. The detail report drops that SKU, while the stock-now report still lists it.
        db().exec("INSERT INTO ItemSize1CategoryMap (ItemSize1ID, CategoryID) VALUES (:f, :c)", {{":f", velvet}, {":c", occasional}});
        // Both categories offer the knife pillow fabric and the nail misc, so only the body-fabric
        // map decides whether a SKU fits its category.
        for (qint64 c : {living, occasional}) {
            db().exec("INSERT INTO ItemSize2CategoryMap (ItemSize2ID, CategoryID) VALUES (:f, :c)", {{":f", knife}, {":c", c}});
            db().exec("INSERT INTO ItemColorCategoryMap (ItemColorID, CategoryID) VALUES (:f, :c)", {{":f", nail}, {":c", c}});
        }
        harbor = style("Harbor Sofa", living);
        alder = style("Alder Chair", occasional);
        old = style("Old Sofa", living, 1);
        // The non-inventory kit is left out of the stock-now, as-of and unit reports, but
        // ExtraStockRows still lists its 9 on hand.
        const qint64 kit = style("Pillow Kit", living, 0, 1);
        // A style with no ItemDetail row. Only the as-of report lists it, once, with an empty body
        // fabric.
        style("Bare Style", occasional);  // no SKU
        HV = sku(harbor, velvet);
        HT = sku(harbor, tweed, 1);  // an inactive SKU of an active style
        AV = sku(alder, velvet);
        AT = sku(alder, tweed);  // tweed is not offered for Occasional
        OV = sku(old, velvet);
        const Sku PK = sku(kit, velvet);
        // HV has 5 at A, 2 at B and 7 at C. With listed() covering only A and B, the listed
        // reports count 5 + 2 = 7, while the unit report without location reads 5 + 2 + 7 = 14.
        stock(HV, locA, 5, 1, 0);
        stock(HV, locB, 2);
        stock(HT, locA, 0, 3, 0);  // nothing on hand, but spoken for
        stock(AV, locA, 0);
        stock(AT, locA, 4);
        stock(OV, locA, 1);
        stock(PK, locA, 9);
        stock(HV, locC, 7);
        // Created after the stock rows; order() binds both IDs into every order it makes.
        plant = named("Plants", "Tupelo Plant");
        customer = named("Customer", "Acme Home");
    }

    // "Style|Body fabric|quantity" of each row.
    static QStringList keys(const Table& t, const QString& qty = "Quantity")
    {
        // keys() turns each row into "Style|Body fabric|quantity", which lets a case compare the
        // row order and the filtering in a single list. The quantity column defaults to Quantity.
        QStringList out;
        for (int r = 0; r < t.rowCount(); ++r)
            out << t.value(r, "Name").toString() + "|" + t.value(r, "ItemSize1Name").toString() + "|"
                       + QString::number(t.value(r, qty).toDouble());
        return out;
    }
    QString listed() const { return QString::number(locA) + "," + QString::number(locB); }

    // All zero until seed() runs, so a helper called before SetUp finishes would insert foreign
    // keys of 0.
    qint64 locA = 0, locB = 0, locC = 0, living = 0, occasional = 0, velvet = 0, tweed = 0, knife = 0, nail = 0;
    qint64 harbor = 0, alder = 0, old = 0, plant = 0, customer = 0;
    Sku HV{}, HT{}, AV{}, AT{}, OV{};
    // Collects, in viewed, each report that a Show...Report call opens. Tests clear it before each
    // case so that size() counts only that case's reports.
    RecordingHost host_;
};

} // namespace

// Stock now reads ItemLocation rows at the listed locations. The rows depend on three flags:
// whether zero on-hand rows are shown, whether rows are sorted by name or by category, and whether
// only active styles are kept.
TEST_F(InventoryStock, StockNowByFlagsAndOrder)
{
    // Case 2 drops HT (0 on hand though 3 spoken for) and AV (0 on hand). Case 3 drops OV because
    // its style is inactive, but keeps HT because only its SKU is inactive. Within a style, A's
    // row comes before B's.
    const struct {
        bool showZero, byName, activeOnly;
        QStringList rows;
    } cases[] = {
        // The inactive SKU first; a SKU at two listed locations twice; the
        // non-inventory style and the unlisted location left out.
        {true, true, false,
         {"Harbor Sofa|Tweed|0", "Alder Chair|Tweed|4", "Alder Chair|Velvet|0", "Harbor Sofa|Velvet|5", "Harbor Sofa|Velvet|2",
          "Old Sofa|Velvet|1"}},
        {false, true, false, {"Alder Chair|Tweed|4", "Harbor Sofa|Velvet|5", "Harbor Sofa|Velvet|2", "Old Sofa|Velvet|1"}},
        // Active styles only: the inactive SKU of an active style stays.
        {true, true, true, {"Harbor Sofa|Tweed|0", "Alder Chair|Tweed|4", "Alder Chair|Velvet|0", "Harbor Sofa|Velvet|5", "Harbor Sofa|Velvet|2"}},
        // By category: Living before Occasional, still inactive SKUs first.
        {true, false, false,
         {"Harbor Sofa|Tweed|0", "Harbor Sofa|Velvet|5", "Harbor Sofa|Velvet|2", "Old Sofa|Velvet|1", "Alder Chair|Tweed|4",
          "Alder Chair|Velvet|0"}},
    };
    // Each case runs against the same seeded stock; SCOPED_TRACE prints the three flags of any
    // case that fails.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.showZero << c.byName << c.activeOnly);
        EXPECT_EQ(keys(AvailableInventoryRows(db(), listed(), c.showZero, c.byName, c.activeOnly)), c.rows);
    }
    // One location only, and the SKU's figures.
    const Table t = AvailableInventoryRows(db(), QString::number(locB), true, true, false);
    // Only HV is stocked at B, so listing B alone gives one row. Its category, color and reorder
    // point show the columns the row carries besides the quantity.
    ASSERT_EQ(t.rowCount(), 1);
    EXPECT_EQ(t.value(0, "CategoryName").toString(), "Living");
    EXPECT_EQ(t.value(0, "ItemColorName").toString(), "Nailhead");
    EXPECT_EQ(t.value(0, "ReorderPoint").toString(), "0");
    // The location list goes into the query as text; anything that is not a list of IDs must end
    // in a Failure instead of running.
    EXPECT_THROW(AvailableInventoryRows(db(), "1) OR (1=1", true, true, false), Failure);
}

// The as-of report reads ItemLocationHistory for one day and lists every SKU, plus the style with
// no SKU. A snapshot at a listed location adds its own row, and any SKU without one gets zeros.
TEST_F(InventoryStock, StockOnADateListsEverySkuOnce)
{
    // HV gets two snapshots on the day at listed locations (3 at A, 1 at B), so the list holds it
    // twice. The earlier day's 8 and OV's 6 at C must be ignored, which leaves OV at 0.
    snapshot(HV, locA, kDay, 3);
    snapshot(HV, locB, kDay, 1);
    snapshot(HV, locA, kDay.addDays(-1), 8);  // another day
    snapshot(AV, locA, kDay, 0);
    snapshot(OV, locC, kDay, 6);  // an unlisted location
    const QString day = "3/5/2026";
    // HT leads as the inactive SKU, then everything sorts by name, with Bare Style's empty fabric
    // in place. PK does not appear because its style is non-inventory.
    const QStringList all = {"Harbor Sofa|Tweed|0", "Alder Chair|Tweed|0", "Alder Chair|Velvet|0", "Bare Style||0",
                             "Harbor Sofa|Velvet|3", "Harbor Sofa|Velvet|1", "Old Sofa|Velvet|0"};
    const struct {
        bool showZero;
        QString date;
        QStringList rows;
    } cases[] = {
        {true, day, all},
        // A zero snapshot row leaves its join, not its SKU.
        {false, day, all},
        // A day without snapshots: every SKU with zeros.
        {true, "3/6/2026",
         {"Harbor Sofa|Tweed|0", "Alder Chair|Tweed|0", "Alder Chair|Velvet|0", "Bare Style||0", "Harbor Sofa|Velvet|0", "Old Sofa|Velvet|0"}},
    };
    // showZero does not change the as-of list: the second case expects the same rows as the first,
    // including AV's zero snapshot and the zero-filled SKUs.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date.toStdString());
        QStringList rows = keys(AvailableInventoryAsOfRows(db(), listed(), c.showZero, true, false, c.date));
        EXPECT_EQ(rows, c.rows);
    }
    const Table t = AvailableInventoryAsOfRows(db(), listed(), true, true, false, day);
    // Row 4 is HV's snapshot at A, so it carries the snapshot helper's fixed SpokenFor of 1. Row 0
    // is HT, which has no snapshot, so its zero fill reads 0.
    EXPECT_EQ(t.value(4, "SpokenFor").toDouble(), 1);
    EXPECT_EQ(t.value(0, "SpokenFor").toDouble(), 0);
}

TEST_F(InventoryStock, StockWithUnitsByScanDayAndLine)
{
    const qint64 o = order("Open", locA);
    // Sets the plant ticket on u1's order so the final check can read it back through the unit's
    // OrderID.
    db().exec("UPDATE Orders SET PlantTicket = 'T-9' WHERE ID = :o", {{":o", o}});
    const qint64 u1 = unit(HV, locA, QDateTime(kDay, QTime(23, 30)), "Line 1", {{":OrderID", o}, {":CustomerName", "Acme Home"}});
    const qint64 u2 = unit(HV, locB, QDateTime(kDay.addDays(-5), QTime(8, 0)), "Line 2");
    // These five units each fail one rule: an unlisted location, no location, shipped, deleted,
    // and never scanned. None of them appears in any case, not even the first case, which ignores
    // scan dates.
    unit(HV, locC, QDateTime(kDay, QTime(9, 0)), "Line 1");        // at an unlisted location
    unit(HV, QVariant(), QDateTime(kDay, QTime(9, 0)), "Line 1");  // without a location
    unit(HV, locA, QDateTime(kDay, QTime(9, 0)), "Line 1", {{":Shipped", 1}});
    unit(HV, locA, QDateTime(kDay, QTime(9, 0)), "Line 1", {{":Deleted", 1}});
    unit(HV, locA, QVariant(), "Line 1");  // never scanned
    // Like keys(), but this report names its quantity QuantityOH and adds the unit's SN, which is
    // empty for a stock row that has no unit.
    auto sns = [&](const Table& t) {
        QStringList out;
        for (int r = 0; r < t.rowCount(); ++r)
            out << t.value(r, "Name").toString() + "|" + t.value(r, "ItemSize1Name").toString() + "|"
                       + QString::number(t.value(r, "QuantityOH").toDouble()) + "|" + t.value(r, "SN").toString();
        return out;
    };
    const QString a = QString::number(u1), b = QString::number(u2);
    const struct {
        bool scan;
        QString from, to;
        bool lineOn;
        QString line;
        QStringList rows;
    } cases[] = {
        // Category, then names: each stock row with its units, or once without.
        {false, "1/1/2000", "1/1/2000", false, "",
         {"Harbor Sofa|Tweed|0|", "Harbor Sofa|Velvet|5|" + a, "Harbor Sofa|Velvet|2|" + b, "Old Sofa|Velvet|1|",
          "Alder Chair|Tweed|4|", "Alder Chair|Velvet|0|"}},
        // The last day of the range counts whole: 23:30 on it is inside.
        {true, "3/5/2026", "3/5/2026", false, "", {"Harbor Sofa|Velvet|5|" + a}},
        {true, "3/1/2026", "3/4/2026", false, "", {}},
        {true, "2/28/2026", "3/5/2026", true, "Line 2", {"Harbor Sofa|Velvet|2|" + b}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from.toStdString() + " " + c.line.toStdString());
        EXPECT_EQ(sns(AvailableInventoryWithSNRows(db(), listed(), true, false, c.scan, c.from, c.to, c.lineOn, c.line)), c.rows);
    }
    // showZero off and active only on, with the scan filter on kDay: only u1's row is left, and it
    // carries the plant and ticket of its order and the unit's own customer name.
    const Table t = AvailableInventoryWithSNRows(db(), listed(), false, true, true, "3/5/2026", "3/5/2026", false, {});
    ASSERT_EQ(t.rowCount(), 1);
    EXPECT_EQ(t.value(0, "PlantName").toString(), "Tupelo Plant");
    EXPECT_EQ(t.value(0, "PlantTicket").toString(), "T-9");
    EXPECT_EQ(t.value(0, "CustomerName").toString(), "Acme Home");
    // Active only tests the SKU as well: the inactive SKU is gone.
    EXPECT_FALSE(sns(AvailableInventoryWithSNRows(db(), listed(), true, true, false, "1/1/2000", "1/1/2000", false, {}))
                     .contains("Harbor Sofa|Tweed|0|"));
}

// The detail report adds, for each SKU, the check-ins and shipments of the whole days in its range
// (here three days before kDay through kDay) to its stock rows at the listed locations.
TEST_F(InventoryStock, DetailSumsCheckInsAndShipmentsOfWholeDays)
{
    // HV's produced figure is 2 + 1 + 20 = 23. The check-ins of 100 (the next day), 50 (at C) and
    // 40 (noted as a plain adjustment) are all left out, and AT's 7 has no row to land on.
    adjustment(HV, locA, QDateTime(kDay, QTime(10, 0)), 2);      // on the last day, after midnight: counted
    adjustment(HV, locB, QDateTime(kDay.addDays(-2), QTime(0, 0)), 1);
    adjustment(HV, locA, QDateTime(kDay.addDays(-3), QTime(0, 0)), 20);  // the first day at midnight: counted
    adjustment(HV, locA, QDateTime(kDay.addDays(1), QTime(0, 0)), 100);  // the day after
    adjustment(HV, locC, QDateTime(kDay, QTime(9, 0)), 50);              // an unlisted location
    adjustment(HV, locA, QDateTime(kDay, QTime(9, 0)), 40, "Adjustment");
    adjustment(AT, locA, QDateTime(kDay, QTime(9, 0)), 7);
    // HV's shipped figure is the 4 shipped from A. The 9 from C is unlisted and the 30 from B
    // falls before the range.
    shipment(HV, locA, kDay, 4);
    shipment(HV, locC, kDay, 9);
    shipment(HV, locB, kDay.addDays(-4), 30);  // before the range
    const Table t = AvailableInventoryWithDetailRows(db(), listed(), true, false, "3/2/2026", "3/5/2026");
    // Both HV rows read 23|4, so produced and shipped are totals for the SKU across the listed
    // locations, not for each location's row. ItemGroup is written as "style-body/pillow/misc".
    QStringList rows;
    for (int r = 0; r < t.rowCount(); ++r)
        rows << t.value(r, "ItemGroup").toString() + "|" + t.value(r, "LocationName").toString() + "|"
                    + QString::number(t.value(r, "Produced").toDouble()) + "|" + QString::number(t.value(r, "Shipped").toDouble());
    // Tweed is not offered for Occasional, so that stock row is not listed.
    EXPECT_EQ(rows, QStringList({"Alder Chair-Velvet/Knife Edge/Nailhead|Main Warehouse|0|0",
                                 "Harbor Sofa-Tweed/Knife Edge/Nailhead|Main Warehouse|0|0",
                                 "Harbor Sofa-Velvet/Knife Edge/Nailhead|Main Warehouse|23|4",
                                 "Harbor Sofa-Velvet/Knife Edge/Nailhead|North Dock|23|4",
                                 "Old Sofa-Velvet/Knife Edge/Nailhead|Main Warehouse|0|0"}));
    // By category, and active only (style and SKU).
    const Table active = AvailableInventoryWithDetailRows(db(), listed(), false, true, "3/2/2026", "3/5/2026");
    QStringList groups;
    for (int r = 0; r < active.rowCount(); ++r)
        groups << active.value(r, "ItemGroup").toString();
    EXPECT_EQ(groups, QStringList({"Harbor Sofa-Velvet/Knife Edge/Nailhead", "Harbor Sofa-Velvet/Knife Edge/Nailhead",
                                   "Alder Chair-Velvet/Knife Edge/Nailhead"}));
}

// The open-order subreport lists each line of an Open or no-status order at a listed location that
// still has quantity to ship. A line appears once for each schedule row it has, or once as "Not
// Scheduled".
TEST_F(InventoryStock, OpenOrderLinesOncePerScheduleRow)
{
    const qint64 open = order("Open", locA);
    line(open, 1, HV, 5, 1);
    line(open, 2, AV, 2, 2);  // shipped whole
    line(order("Void", locA), 1, HV, 3, QVariant());
    line(order("Closed", locA), 1, HV, 3, QVariant());
    line(order("Open", locC), 1, HV, 3, QVariant());
    const qint64 noStatus = order(QVariant(), locB);
    line(noStatus, 1, HV, 1, QVariant());
    const qint64 lineId = named("Lines", "Line 1");
    for (int i : {0, 1}) {
        const qint64 sched = add("INSERT INTO Schedule (ScheduleDate) VALUES (:d)", {{":d", kDay.addDays(i)}});
        db().exec("INSERT INTO ScheduleItems (SchedID, OrderID, OrderRow, LineID, LineOrder, Qty) VALUES (:s, :o, 1, :l, :n, 5)",
                  {{":s", sched}, {":o", open}, {":l", lineId}, {":n", 4 + i}});
    }
    const Table t = OpenOrderLineRows(db(), listed());
    QStringList rows;
    for (int r = 0; r < t.rowCount(); ++r)
        rows << t.value(r, "ID").toString() + "|" + QString::number(t.value(r, "QtyOpen").toDouble()) + "|" + t.value(r, "ScheduleDate").toString();
    // The rows are sorted before comparing because the check does not depend on the report's own
    // order. The customer check on row 0 holds for any row, since every order shares the seeded
    // customer.
    rows.sort();
    const QString o = QString::number(open), n = QString::number(noStatus);
    QStringList expected = {o + "|4|3/5/2026 - Line 1 - 4", o + "|4|3/6/2026 - Line 1 - 5", n + "|1|Not Scheduled"};
    expected.sort();
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(t.value(0, "CustomerName").toString(), "Acme Home");
}

// The detail report is built, exported to PDF and searched for text, because its hiding is done by
// report formulas rather than by the rows. The subreport is fetched even when order detail is off,
// which is why its row count is checked in every case.
TEST_F(InventoryStock, DetailReportHidesByItsConditionsAndCarriesTheOpenOrders)
{
    signInAs("User");
    const qint64 open = order("Open", locA);
    line(open, 1, HV, 5, 0);
    QTemporaryDir dir;
    const struct {
        bool showZero, hideZeroOnHand, orderDetail;
        size_t formulas;
        QStringList shown, hidden;
    } cases[] = {
        // Zero on hand hidden, spoken for or not.
        {true, true, true, 2, {"Harbor Sofa-Velvet", "Acme Home"}, {"Harbor Sofa-Tweed", "Alder Chair-Velvet"}},
        // Rows and groups with nothing on hand, spoken for or on order hidden.
        {false, false, true, 2, {"Harbor Sofa-Velvet", "Harbor Sofa-Tweed"}, {"Alder Chair-Velvet"}},
        {true, false, false, 0, {"Harbor Sofa-Velvet", "Harbor Sofa-Tweed", "Alder Chair-Velvet"}, {"Acme Home"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.showZero << c.hideZeroOnHand << c.orderDetail);
        host_.viewed.clear();
        ShowAvailableInventoryWithDetailReport(db(), listed(), c.showZero, true, false, "3/1/2026", "3/5/2026", c.orderDetail,
                                               c.hideZeroOnHand);
        ASSERT_EQ(host_.viewed.size(), 1u);
        const auto& r = host_.viewed.front();
        EXPECT_EQ(r->name(), "crptAvailableInventoryWithDetailReport");
        const Inspection in = r->inspect();
        EXPECT_EQ(in.formulasSet.size(), c.formulas);
        // The date range is shown as " (from - to)" with its leading space.
        EXPECT_EQ(in.texts.at("txtDateRange"), " (3/1/2026 - 3/5/2026)");
        ASSERT_TRUE(in.subreportRows);
        EXPECT_EQ(in.subreportRows->rowCount(), 1);
        const QString pdf = dir.filePath("detail.pdf");
        r->exportPdf(pdf);
        const QString text = PdfText(pdf);
        for (const QString& s : c.shown)
            EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
        for (const QString& s : c.hidden)
            EXPECT_FALSE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    }
    // The first formula for two true flags hides a row whose Quantity is zero.
    EXPECT_EQ(AvailableInventoryHideFormulas(true, true)[0].second, "if ({AvailableInventoryRpt_ttx.Quantity}=0) then true");
}

// BuildReport must read the subreport from the same view of the data as the main rows. A line that
// another connection adds between the two reads shows up in a fresh read (2 rows) but not in the
// report's subreport (1 row).
TEST_F(InventoryStock, OpenOrdersAreReadAtTheMomentOfTheStockRows)
{
    const qint64 open = order("Open", locA);
    line(open, 1, HV, 5, 0);
    // A second connection to the same test database, standing for another workstation; its insert
    // commits apart from db().
    auto other = tdb_->connect();
    ReportRun run;
    run.definition = "crptAvailableInventoryWithDetailReport";
    run.subreport = "OpenOrderSubreport";
    run.subreportRows = [&](Db& d) { return OpenOrderLineRows(d, listed()); };
    const auto report = BuildReport(db(), run, [&](Db& d) {
        Table t = AvailableInventoryWithDetailRows(d, listed(), true, false, "3/1/2026", "3/5/2026");
        // Another workstation adds an order line between the two reads.
        other->exec("INSERT INTO OrderItems (OrderID, Row, ItemID, Size1ID, Size2ID, ColorID, Quantity) VALUES (:o, 2, :i, :a, :b, :c, 3)",
                    {{":o", open}, {":i", HV.style}, {":a", HV.body}, {":b", HV.pillow}, {":c", HV.misc}});
        return t;
    });
    EXPECT_EQ(report->subreportRows()->rowCount(), 1);
    EXPECT_EQ(OpenOrderLineRows(db(), listed()).rowCount(), 2);
}

// Each stock report is opened, its location label checked against the ID list, and its PDF
// searched for the company name and for rows that only that report prints, such as the style with
// no SKU in the as-of report.
TEST_F(InventoryStock, StockReportsRenderThroughTheirPdf)
{
    signInAs("User");
    const QString ids = listed();
    const struct {
        const char* definition;
        std::function<void()> run;
        QStringList shows;
    } cases[] = {
        {"crptAvailableInventoryReportNew", [&] { ShowAvailableInventoryReport(db(), ids, true, true, false); }, {"Harbor Sofa", "Velvet", ids}},
        {"crptAvailableInventoryReportNew", [&] { ShowAvailableInventoryAsOfReport(db(), ids, true, true, false, "3/5/2026"); }, {"Bare Style"}},
        {"crptAvailableInventoryWithSNReport",
         [&] { ShowAvailableInventoryWithSNReport(db(), ids, true, false, false, "3/5/2026", "3/5/2026", false, {}, "0"); },
         {"Old Sofa", "Living"}},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.definition);
        host_.viewed.clear();
        c.run();
        ASSERT_EQ(host_.viewed.size(), 1u);
        EXPECT_EQ(host_.viewed.front()->name(), QString(c.definition));
        EXPECT_EQ(host_.viewed.front()->text("txtLocationList"), ids);
        const QString pdf = dir.filePath("r.pdf");
        host_.viewed.front()->exportPdf(pdf);
        const QString text = PdfText(pdf);
        EXPECT_TRUE(text.contains(MainMod::CompanyName));
        for (const QString& s : c.shows)
            EXPECT_TRUE(text.contains(s)) << s.toStdString();
    }
}

namespace {

// The dialogs run with a fixed clock, so every date picker starts on one known day and the
// expected date strings match it. Locations and lines go in out of name order, so dialogs that
// list by name give IDs that differ from insertion order.
class InventoryDialogs : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The clock must be set before any form is loaded, because the forms read it for their
        // default dates. TearDown resets it so later tests get real time again.
        Clock::set(QDateTime(QDate(2026, 2, 27), QTime(9, 30)));
        for (const char* n : {"North Dock", "Main Warehouse"})
            db().exec("INSERT INTO Location (Name) VALUES (:n)", {{":n", QString(n)}});
        // One inactive line, so the SN dialog's line combo can show that it lists only the two
        // active ones.
        db().exec("INSERT INTO Lines (Name, InActive) VALUES ('Line 2', 0), ('Line 1', 0), ('Old Line', 1)");
    }
    void TearDown() override
    {
        Clock::reset();
        ScreenTest::TearDown();
    }
    QString id(const QString& table, const QString& name)
    {
        return db().scalar("SELECT ID FROM " + table + " WHERE Name = :n", {{":n", name}}).toString();
    }
    // Every location's ID in name order.
    QString allLocations()
    {
        QStringList ids;
        for (const Row& r : db().all("SELECT ID FROM Location ORDER BY Name"))
            ids << r.value(0).toString();
        return ids.join(',');
    }
    // Selects every entry whose text matches name. Lists here hold unique names, so that is one
    // entry.
    void selectNamed(Form* f, const QString& list, const QString& name)
    {
        auto* box = control<ListBox>(f, list);
        for (int i = 0; i < box->ListCount(); ++i)
            if (box->List(i) == name)
                box->setSelected(i, true);
    }
    void selectAll(Form* f) { click(control<QPushButton>(f, "btnSelectAll")); }
    void ok(Form* f) { click(control<QPushButton>(f, "btnOK")); }

    // Records each call of the actions registered through capture(name) as a pair of the action
    // name and its argument list, in calls.
    ActionCapture capture;
};

} // namespace

// Without a location, OK only shows a message. Afterwards the dialog calls the stock-now report
// unless chkByDate is checked, in which case it calls the as-of report with the picked date. The
// date is ignored in the first call.
TEST_F(InventoryDialogs, AvailableInventoryNowOrOnTheChosenDay)
{
    capture("ShowAvailableInventoryReport");
    capture("ShowAvailableInventoryAsOfReport");
    auto* f = FormRegistry::instance().load<frmAvailableInventoryReport>();
    EXPECT_EQ(f->windowTitle(), "Available Inventory Report");
    ok(f);
    EXPECT_EQ(messages_->last().text, "You must select a location.");
    EXPECT_EQ(messages_->last().title, "Invalid Selection");
    EXPECT_TRUE(capture.calls.empty());

    selectAll(f);
    control<CheckBox>(f, "chkAvail")->setValue(1);
    control<DatePicker>(f, "dtStart")->setValue(QDate(2026, 1, 31));
    ok(f);
    control<CheckBox>(f, "chkByDate")->setValue(1);
    // optCat switches the sort from names to categories, which turns the third argument from true
    // to false in the second call.
    control<OptionButton>(f, "optCat")->setValue(true);
    ok(f);
    ASSERT_EQ(capture.calls.size(), 2u);
    EXPECT_EQ(capture.calls[0].first, "ShowAvailableInventoryReport");
    EXPECT_EQ(capture.calls[0].second, QVariantList({allLocations(), true, true, false}));
    EXPECT_EQ(capture.calls[1].first, "ShowAvailableInventoryAsOfReport");
    EXPECT_EQ(capture.calls[1].second, QVariantList({allLocations(), true, false, false, "1/31/2026"}));
}

// The SN dialog passes a line only when chkLine is checked. With the box checked and no line
// chosen it stops with a message; otherwise it passes both ends of the range as the clock's day.
TEST_F(InventoryDialogs, WithSNPassesTheLineOnlyWhenChecked)
{
    capture("ShowAvailableInventoryWithSNReport");
    auto* f = FormRegistry::instance().load<frmAvailableInventoryWithSNReport>();
    auto* lines = control<ComboBox>(f, "cmbLine");
    EXPECT_EQ(lines->ListCount(), 2);  // active lines only
    EXPECT_EQ(lines->ListIndex(), -1);
    selectAll(f);
    control<CheckBox>(f, "chkLine")->setValue(1);
    ok(f);
    EXPECT_EQ(messages_->last().text, "You must select a location and Line if Line option checked.");
    EXPECT_TRUE(capture.calls.empty());
    lines->setText("Line 2");
    ok(f);
    control<CheckBox>(f, "chkLine")->setValue(0);
    ok(f);
    ASSERT_EQ(capture.calls.size(), 2u);
    EXPECT_EQ(capture.calls[0].second, QVariantList({allLocations(), false, false, false, "2/27/2026", "2/27/2026", true, "Line 2",
                                              id("Lines", "Line 2")}));
    // With chkLine cleared, the last three arguments become false, an empty name and "0", whatever
    // line is still chosen.
    EXPECT_EQ(capture.calls[1].second.mid(6), QVariantList({false, "", "0"}));
}

// The detail dialog is reached through its menu item. Without the permission the item only shows a
// message and creates no form; with it, the form opens with active-only and order detail already
// checked.
TEST_F(InventoryDialogs, DetailDialogFromItsMenuRunsTheReport)
{
    const MenuItemSpec* item = nullptr;
    for (size_t i = 0; i < kMenuItemCount; ++i)
        if (QString(kMenuItems[i].target) == "frmAvailableInventoryWithDetailReport")
            item = &kMenuItems[i];
    ASSERT_TRUE(item);
    signInAs("User");
    action(item->control)->trigger();
    EXPECT_EQ(messages_->last().text, "You do not have permission to view this report.");
    EXPECT_EQ(FormRegistry::instance().find<frmAvailableInventoryWithDetailReport>(), nullptr);

    signInAs("User", {"Available Inventory Report"});
    action(item->control)->trigger();
    auto* f = FormRegistry::instance().find<frmAvailableInventoryWithDetailReport>();
    ASSERT_TRUE(f);
    EXPECT_EQ(control<CheckBox>(f, "chkActiveOnly")->Value(), 1);
    EXPECT_EQ(control<CheckBox>(f, "chkOrderDetail")->Value(), 1);
    // A RecordingHost made here receives the report that the dialog's OK opens. Its date range is
    // the clock's day at both ends.
    RecordingHost host;
    selectAll(f);
    ok(f);
    ASSERT_EQ(host.viewed.size(), 1u);
    EXPECT_EQ(host.viewed.front()->name(), "crptAvailableInventoryWithDetailReport");
    EXPECT_EQ(host.viewed.front()->text("txtDateRange"), " (2/27/2026 - 2/27/2026)");
}

// This report lists units that are on hand but have no shelf. Both an empty and a null
// WarehouseLocation count as none, while the defaulted 'R1' unit and the shipped unit are left
// out.
TEST_F(InventoryStock, UnitsWithoutWarehouseLocation)
{
    const qint64 blank = unit(HV, locA, QDateTime(kDay, QTime(9, 0)), "Line 1", {{":WarehouseLocation", ""}});
    const qint64 none = unit(HV, locB, QDateTime(kDay.addDays(-1), QTime(9, 0)), "Line 1", {{":WarehouseLocation", QVariant()}});
    unit(HV, locA, QDateTime(kDay, QTime(9, 0)), "Line 1");  // in R1
    unit(HV, locA, QDateTime(kDay, QTime(9, 0)), "Line 1", {{":WarehouseLocation", ""}, {":Shipped", 1}});
    const Table t = AvailableInventoryWithSNNoLocRows(db());
    ASSERT_EQ(t.rowCount(), 2);
    // Sorted by scan date, the unit scanned the day before kDay (none) comes before blank.
    EXPECT_EQ(t.value(0, "ID").toLongLong(), none);  // by scan date
    EXPECT_EQ(t.value(1, "ID").toLongLong(), blank);
    // QOH sums the SKU's stock at all three locations, 5 + 2 + 7 = 14, and the price is the SKU's
    // 250, not the style's 100.
    EXPECT_EQ(t.value(0, "QOH").toDouble(), 14);  // the SKU's stock at every location
    EXPECT_EQ(t.value(0, "RetailPrice").toDouble(), 250);
}

TEST_F(InventoryStock, AllocatedUnitsOfTheOrdersScheduledOnTheDay)
{
    const qint64 scheduled = order("Open", locA);
    line(scheduled, 1, HV, 2, 0);
    line(scheduled, 2, AV, 1, 0);  // no unit allocated
    const qint64 other = order("Open", locA);
    line(other, 1, HV, 1, 0);
    const qint64 sched = add("INSERT INTO Schedule (ScheduleDate) VALUES (:d)", {{":d", kDay}});
    db().exec("INSERT INTO ScheduleItems (SchedID, OrderID, OrderRow) VALUES (:s, :o, 2)", {{":s", sched}, {":o", scheduled}});
    // Of these three units, only u1 is both flagged as allocated and allocated to the scheduled
    // order. The unit with the flag off and the unit for the unscheduled order are both left out.
    const qint64 u1 = unit(HV, locA, QDateTime(kDay, QTime(9, 0)), "Line 1", {{":Allocated", 1}, {":AllocatedOrderID", scheduled}});
    unit(HV, locA, QDateTime(kDay, QTime(9, 0)), "Line 1", {{":Allocated", 0}, {":AllocatedOrderID", scheduled}});
    unit(HV, locA, QDateTime(kDay, QTime(9, 0)), "Line 1", {{":Allocated", 1}, {":AllocatedOrderID", other}});
    const Table t = InventoryAllocationRows(db(), "3/5/2026");
    ASSERT_EQ(t.rowCount(), 1);  // the scheduled order's line 1, though only line 2 is scheduled
    EXPECT_EQ(t.value(0, "SN").toLongLong(), u1);
    EXPECT_EQ(t.value(0, "Row").toInt(), 1);
    EXPECT_EQ(t.value(0, "CustomerName").toString(), "Acme Home");
    EXPECT_EQ(t.value(0, "OrderAppStatus").toString(), "");
    // No schedule exists on the next day, so nothing is listed.
    EXPECT_EQ(InventoryAllocationRows(db(), "3/6/2026").rowCount(), 0);
}

// The put-away and check-in reports count whole days: a range over the day before kDay through
// kDay takes the first day's midnight and the last day's final second, but not the following
// midnight.
TEST_F(InventoryStock, MovementReportsTakeWholeDays)
{
    const QDateTime firstMidnight(kDay.addDays(-1), QTime(0, 0));
    const QDateTime lastMoment(kDay, QTime(23, 59, 59));
    const QDateTime after(kDay.addDays(1), QTime(0, 0));
    // Units put away, by when and where.
    QList<qint64> inRange;
    // Of the four units, the ones put away at the range's first midnight at A and at its last
    // second at B are expected. The following midnight is outside, and C is not listed.
    for (const auto& [at, loc] : {std::pair{firstMidnight, locA}, {lastMoment, locB}, {after, locA}, {lastMoment, locC}}) {
        const qint64 u = unit(HV, loc, QDateTime(kDay.addDays(-9), QTime(9, 0)), "Line 1",
                              {{":WarehouseScannedDate", at}, {":WarehouseScannedBy", "ann"}});
        if (at != after && loc != locC)
            inRange << u;
    }
    const Table put = InventoryLocationRows(db(), listed(), "3/4/2026", "3/5/2026");
    QList<qint64> ids;
    for (int r = 0; r < put.rowCount(); ++r)
        ids << put.value(r, "ID").toLongLong();
    // The report's row order is not checked; sorting the IDs compares only which units it lists.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, inRange);

    // Check-ins and end-of-line receipts at one location.
    adjustment(HV, locA, firstMidnight, 1);
    // Counted check-ins at A: 1 + 2 = 3. An end-of-line receipt counts like a plain check-in,
    // while the next-day 4, the transfer's 8 and B's 16 are dropped.
    adjustment(HV, locA, lastMoment, 2, "EOL: Line 1");
    adjustment(HV, locA, after, 4);
    adjustment(HV, locA, lastMoment, 8, "Transfer");
    adjustment(HV, locB, lastMoment, 16);
    const Table in = InventoryCheckInRows(db(), QString::number(locA), "3/4/2026", "3/5/2026");
    double sum = 0;
    for (int r = 0; r < in.rowCount(); ++r)
        sum += in.value(r, "AdjQty").toDouble();
    EXPECT_EQ(sum, 3);
    // GroupName spaces its separators, unlike the detail report's ItemGroup.
    EXPECT_EQ(in.value(0, "GroupName").toString(), "Harbor Sofa - Velvet / Knife Edge / Nailhead");
    EXPECT_THROW(InventoryCheckInRows(db(), "1 OR 1=1", "3/4/2026", "3/5/2026"), Failure);
}

TEST_F(InventoryStock, DeletedUnitsAndManualRemovals)
{
    const QDateTime last(kDay, QTime(23, 59, 59));
    // The flag-only mode lists units flagged deleted with DeletedDate inside the range (here kDay
    // only). That takes removed but neither early, deleted twenty days before, nor flagOff, which
    // is not flagged.
    const qint64 removed = unit(HV, locA, QDateTime(kDay.addDays(-9), QTime(9, 0)), "Line 1", {{":Deleted", 1}, {":DeletedDate", last}});
    const qint64 early = unit(HV, locA, QDateTime(kDay.addDays(-9), QTime(9, 0)), "Line 1",
                              {{":Deleted", 1}, {":DeletedDate", QDateTime(kDay.addDays(-20), QTime(9, 0))}});
    const qint64 flagOff = unit(AV, locA, QDateTime(kDay.addDays(-9), QTime(9, 0)), "Line 1", {{":Deleted", 0}, {":DeletedDate", last}});
    // Every removal note is dated at the range's last second, so the notes' own date never
    // excludes them; only the units they name and the note text decide.
    auto note = [&](const QString& text) { adjustment(HV, locA, last, -1, text); };
    note("SN Manual Removal: dropped SN: " + QString::number(removed));
    note("SN Manual Removal: old SN: " + QString::number(early));       // deleted before the range
    note("SN Manual Removal: torn SN: " + QString::number(flagOff));    // deleted flag not set: listed
    note("SN Manual Removal: SN: tag SN: " + QString::number(removed)); // the first marker names no unit
    note("Transfer SN: " + QString::number(removed));
    auto ids = [](const Table& t) {
        QList<qint64> out;
        for (int r = 0; r < t.rowCount(); ++r)
            out << t.value(r, "ID").toLongLong();
        return out;
    };
    // With the manual flag, units named by manual-removal notes are listed as well, which adds
    // flagOff. removed comes back once, and its Notes come from the note that names it after the
    // first "SN: " marker. The transfer note and the unit deleted before the range are left out.
    EXPECT_EQ(ids(DeletedFinishedGoodsRows(db(), "3/5/2026", "3/5/2026", false)), QList<qint64>({removed}));
    const Table manual = DeletedFinishedGoodsRows(db(), "3/5/2026", "3/5/2026", true);
    QList<qint64> found = ids(manual);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (QList<qint64>{removed, flagOff}));
    // The row order is not fixed, so the index of removed's row is found before its Notes are
    // read.
    const int dropped = manual.value(0, "ID").toLongLong() == removed ? 0 : 1;
    EXPECT_TRUE(manual.value(dropped, "Notes").toString().startsWith("SN Manual Removal: dropped"));
}

// The item history lists the adjustments of every SKU of one style at one location, in the order
// they were entered: HT's entry from the day before kDay first, then HV's 3.
TEST_F(InventoryStock, ItemHistoryListsTheStyleAtOneLocation)
{
    adjustment(HV, locA, QDateTime(kDay, QTime(9, 0)), 3, "Inventory Check In");
    adjustment(HT, locA, QDateTime(kDay.addDays(-1), QTime(9, 0)), -1, "Shipment");
    adjustment(HV, locB, QDateTime(kDay, QTime(9, 0)), 5);
    adjustment(AV, locA, QDateTime(kDay, QTime(9, 0)), 7);
    const Table t = ItemHistoryRows(db(), QString::number(harbor), QString::number(locA));
    ASSERT_EQ(t.rowCount(), 2);
    EXPECT_EQ(t.value(0, "Size1").toString(), "Tweed");  // entered first
    EXPECT_EQ(t.value(1, "AdjQty").toDouble(), 3);
    EXPECT_EQ(t.value(1, "AdjOrder").toDouble(), 0);
    // The inactive style has no adjustments, so its history is empty, not an error.
    EXPECT_EQ(ItemHistoryRows(db(), QString::number(old), QString::number(locA)).rowCount(), 0);

    signInAs("User");
    // The style and location names are passed only for the label, which joins them with " - ".
    ShowItemHistoryReport(db(), QString::number(harbor), "Harbor Sofa", QString::number(locA), "Main Warehouse");
    ASSERT_EQ(host_.viewed.size(), 1u);
    EXPECT_EQ(host_.viewed.front()->text("txtItemLocation"), "Harbor Sofa - Main Warehouse");
}

// Both check-in dialogs test the permission before the location: without it, OK raises exactly one
// message, the permission one. The put-away dialog has no select-all button.
TEST_F(InventoryDialogs, CheckInDialogsAskThePermissionBeforeTheLocation)
{
    capture("ShowInventoryLocationReport");
    capture("ShowInventoryCheckInReport");
    auto* where = FormRegistry::instance().load<frmInventoryLocationReport>();
    auto* checkIn = FormRegistry::instance().load<frmInventoryCheckInReport>();
    EXPECT_EQ(where->findChild<QPushButton*>("btnSelectAll"), nullptr);
    signInAs("User");
    for (Form* f : {static_cast<Form*>(where), static_cast<Form*>(checkIn)}) {
        messages_->clear();
        ok(f);
        ASSERT_EQ(messages_->messages().size(), 1u);
        EXPECT_EQ(messages_->last().text, "You do not have permission to run this report.");
    }
    signInAs("User", {"Inventory CheckIn"});
    for (Form* f : {static_cast<Form*>(where), static_cast<Form*>(checkIn)}) {
        messages_->clear();
        ok(f);
        EXPECT_EQ(messages_->last().text, "You must select a location.");
        EXPECT_EQ(messages_->last().title, "Invalid Location");
        EXPECT_EQ(messages_->last().icon, MsgIcon::Exclamation);
    }
    EXPECT_TRUE(capture.calls.empty());
    selectNamed(where, "lstLocation", "North Dock");
    ok(where);
    control<ComboBox>(checkIn, "cmbLocation")->setText("North Dock");
    control<CheckBox>(checkIn, "chkDetail")->setValue(1);
    ok(checkIn);
    ASSERT_EQ(capture.calls.size(), 2u);
    // The put-away report gets the location ID and the clock's day twice. The check-in report also
    // gets the location's name and the detail flag.
    EXPECT_EQ(capture.calls[0].second, QVariantList({id("Location", "North Dock"), "2/27/2026", "2/27/2026"}));
    EXPECT_EQ(capture.calls[1].second, QVariantList({id("Location", "North Dock"), "North Dock", "2/27/2026", "2/27/2026", true}));
}

// As Admin, each dialog runs its report straight through a local RecordingHost. The deleted-units
// dialog uses the clock's day for its whole-day range.
TEST_F(InventoryDialogs, StockCheckDialogsRunTheirReports)
{
    signInAs("Admin");
    RecordingHost host;
    // The deleted units of today's whole day.
    auto* deleted = FormRegistry::instance().load<frmDeletedFinishedGoodsReport>();
    control<CheckBox>(deleted, "chkManual")->setValue(1);
    ok(deleted);
    // The item history, now registered for its menu item.
    db().exec("INSERT INTO Item (Name) VALUES ('Harbor Sofa')");
    auto* history = FormRegistry::instance().load<frmItemHistoryReport>();
    control<ComboBox>(history, "cmbItem")->setText("Harbor Sofa");
    control<ComboBox>(history, "cmbLocation")->setText("North Dock");
    ok(history);
    ASSERT_EQ(host.viewed.size(), 2u);
    EXPECT_EQ(host.viewed[0]->name(), "crptDeletedFinishedGoodsReport");
    EXPECT_EQ(host.viewed[1]->name(), "crptItemHistoryReport");
    EXPECT_EQ(host.viewed[1]->text("txtItemLocation"), "Harbor Sofa - North Dock");
    EXPECT_TRUE(Actions::has("frmItemHistoryReport"));
}

// The allocation screen is opened as an action. settle() lets it finish opening before it is
// looked up by its qualified class name, and its report button passes the picked schedule day as a
// string.
TEST_F(InventoryDialogs, AllocationScreenReportsItsScheduleDate)
{
    capture("ShowInventoryAllocationReport");
    signInAs("Admin");
    ASSERT_TRUE(Actions::run("frmInventorySNAllocate"));
    settle();
    Form* f = FormRegistry::instance().find(QStringLiteral("oe::frmInventorySNAllocate"));
    ASSERT_TRUE(f);
    control<DatePicker>(f, "dtScheduleDate")->setValue(QDate(2026, 3, 9));
    click(control<QPushButton>(f, "btnReport"));
    ASSERT_EQ(capture.calls.size(), 1u);
    EXPECT_EQ(capture.calls[0].second, QVariantList({"3/9/2026"}));
}

// The count logs read live scans only: the deleted scan in each log is dropped, while a scan whose
// SN matches no unit is kept with an empty style.
TEST_F(InventoryStock, CountScanLogsKeepScansOfNoUnit)
{
    db().exec("INSERT INTO InventoryScanData (LocationID, ItemID, Size1ID, Size2ID, ColorID, Note, SN, ScanDate, Deleted)"
              " VALUES (:l, :i, :a, :b, :c, 'aisle 3', '77', :d, 0), (:l, :i, :a, :b, :c, 'gone', '78', :d, 1)",
              {{":l", locA}, {":i", HV.style}, {":a", HV.body}, {":b", HV.pillow}, {":c", HV.misc}, {":d", QDateTime(kDay, QTime(9, 0))}});
    const Table log = InventoryScanLogRows(db());
    ASSERT_EQ(log.rowCount(), 1);
    EXPECT_EQ(log.value(0, "LocationName").toString(), "Main Warehouse");
    EXPECT_EQ(log.value(0, "BodyFabric").toString(), "Velvet");

    const qint64 u = add("INSERT INTO ItemSN (StyleName, BodyFabricName) VALUES ('Harbor Sofa', 'Velvet')");
    // The wireless log's Note column shows the scan's Location, so the two kept rows read as R1
    // with the unit's style and R2 with none.
    db().exec("INSERT INTO InventoryCountFinishedGoods (SN, Location, ScanDate, Deleted) VALUES (:u, 'R1', :d, 0),"
              " (999999, 'R2', :d, 0), (:u, 'R3', :d, 1)",
              {{":u", u}, {":d", QDateTime(kDay, QTime(9, 0))}});
    const Table wireless = WirelessInventoryScanLogRows(db());
    ASSERT_EQ(wireless.rowCount(), 2);
    QStringList notes;
    for (int r = 0; r < 2; ++r)
        notes << wireless.value(r, "Note").toString() + "|" + wireless.value(r, "Style").toString();
    notes.sort();
    EXPECT_EQ(notes, QStringList({"R1|Harbor Sofa", "R2|"}));

    db().exec("INSERT INTO InventoryCountFinishedGoodsError (SN, Location, ScanDate, ScannerID) VALUES"
              " (:u, 'in', :last, 'S1'), (:u, 'out', :next, 'S1'), (:u, 'first', :first, 'S1')",
              {{":u", u}, {":last", QDateTime(kDay, QTime(23, 59))}, {":next", QDateTime(kDay.addDays(1), QTime(0, 0))},
               {":first", QDateTime(kDay.addDays(-1), QTime(0, 0))}});
    // Scan errors take whole days: the first day's midnight and the last day's 23:59 are inside,
    // the next midnight is not, and the rows sort by scan date.
    const Table errors = InventoryScanErrorRows(db(), "3/4/2026", "3/5/2026");
    ASSERT_EQ(errors.rowCount(), 2);
    EXPECT_EQ(errors.value(0, "Location").toString(), "first");
    EXPECT_EQ(errors.value(1, "Location").toString(), "in");
}

// Fabric rolls on hand are received, not deleted rolls with yards left. The material's two
// preferred vendors must not repeat any roll.
TEST_F(InventoryStock, FabricRollsOnHandAndThoseNoCountFound)
{
    const qint64 fabric = named("BOMItemCategory", "Fabric");
    const qint64 denim = add("INSERT INTO BOMItem (Name, CategoryID, Quantity, ReorderPoint, InActive) VALUES ('Denim', :c, 5, 10, 1)",
                             {{":c", fabric}});
    // Two preferred vendors of one material.
    for (int i = 0; i < 2; ++i)
        db().exec("INSERT INTO BOMItemVendor (BOMItemID, Preferred, VendorID) VALUES (:m, 1, :v)", {{":m", denim}, {":v", i + 1}});
    auto roll = [&](const QString& name, double yards, int received, int deleted, const QString& where, int checkOut = 0) {
        return add("INSERT INTO RollSN (ItemID, ItemName, Yards, Received, Deleted, WarehouseLocation, CheckOut,"
                   " CheckOutLocation, CheckOutDate, TotalCost) VALUES (:m, :n, :y, :r, :d, :w, :c, 'Cutting', :cd, 2.5)",
                   {{":m", denim}, {":n", name}, {":y", yards}, {":r", received}, {":d", deleted}, {":w", where},
                    {":c", checkOut}, {":cd", QDateTime(kDay, QTime(7, 0))}});
    };
    // Of the rolls made here, three stay on hand. The used-up, deleted and unreceived rolls never
    // appear.
    const qint64 counted = roll("Denim", 10, 1, 0, "P1-B");
    const qint64 out = roll("Denim", 4.5, 1, 0, "P2-A", 1);
    roll("Denim", 0, 1, 0, "P1-C");   // used up
    roll("Denim", 8, 1, 1, "P1-C");   // deleted
    roll("Denim", 8, 0, 0, "P1-C");   // not received
    const qint64 other = roll("Aero Linen", 3, 1, 0, "P9-Z");
    db().exec("INSERT INTO InventoryCountFabric (SN, Location, ScanDate, Deleted) VALUES (:a, 'P1-B', :d, 0), (:b, 'P2-A', :d, 1)",
              {{":a", counted}, {":b", out}, {":d", QDateTime(kDay, QTime(9, 0))}});
    auto ids = [](const Table& t) {
        QList<qint64> v;
        for (int r = 0; r < t.rowCount(); ++r)
            v << t.value(r, "ID").toLongLong();
        return v;
    };
    // By item, the other roll's material sorts before Denim. By location, the order follows the
    // warehouse locations, P1-B, P2-A, P9-Z.
    EXPECT_EQ(ids(FabricRollInventoryRows(db(), true, false)), QList<qint64>({other, counted, out}));  // by item, each roll once
    EXPECT_EQ(ids(FabricRollInventoryRows(db(), false, false)), QList<qint64>({counted, out, other}));  // by location
    // With the last flag set, only checked-out rolls are listed. CheckOut joins the place with the
    // date, PlantLocation is the first two characters of the roll's location, and the extended
    // cost is 4.5 yards × 2.5 = 11.25.
    const Table checkedOut = FabricRollInventoryRows(db(), false, true);
    ASSERT_EQ(ids(checkedOut), QList<qint64>({out}));
    EXPECT_EQ(checkedOut.value(0, "CheckOut").toString(), "Cutting 3/5/2026");
    EXPECT_EQ(checkedOut.value(0, "PlantLocation").toString(), "P2");
    EXPECT_DOUBLE_EQ(checkedOut.value(0, "TotalCostExt").toDouble(), 11.25);
    EXPECT_EQ(checkedOut.value(0, "CategoryName").toString(), "Fabric");
    // A deleted count scan finds nothing.
    EXPECT_EQ(ids(FabricRollCountDiscrepancyRows(db())), QList<qint64>({out, other}));

    signInAs("User");
    // The third flag decides whether the built report is shown; with it off nothing reaches host_.
    // With the first flag false, the ByItem section is suppressed.
    ShowFabricRollInventoryReport(db(), false, false, false);
    EXPECT_TRUE(host_.viewed.empty());  // prepared, not shown
    ShowFabricRollInventoryReport(db(), false, false, true);
    ASSERT_EQ(host_.viewed.size(), 1u);
    EXPECT_TRUE(host_.viewed.front()->isSuppressed("ByItem"));
}

// The reorder report keeps materials whose quantity is strictly below their reorder point. Equal,
// above and no point are all left out, and every row is marked inactive, so the inactive flag is
// not a filter here.
TEST_F(InventoryStock, ReorderListsMaterialsBelowTheirPoint)
{
    for (const auto& [name, qty, point] : {std::tuple{"Below", QVariant(4), QVariant(5)}, {"Equal", QVariant(5), QVariant(5)},
                                           {"NoPoint", QVariant(0), QVariant()}, {"Above", QVariant(9), QVariant(5)}})
        db().exec("INSERT INTO BOMItem (Name, Quantity, ReorderPoint, InActive) VALUES (:n, :q, :p, 1)",
                  {{":n", QString(name)}, {":q", qty}, {":p", point}});
    const Table t = ReorderRows(db());
    ASSERT_EQ(t.rowCount(), 1);
    EXPECT_EQ(t.value(0, "Name").toString(), "Below");
}

// The scan error dialog runs only with the "Sales By Rep" permission, not "Available Inventory
// Report", and passes the clock's day as both ends. The reorder dialog, by contrast, needs only a
// location.
TEST_F(InventoryDialogs, ScanErrorDialogNeedsSalesByRepToRun)
{
    capture("ShowInventoryScanErrorReport");
    capture("ShowReorderReport");
    auto* f = FormRegistry::instance().load<frmInventoryScanErrorReport>();
    EXPECT_EQ(f->windowTitle(), "Inventory Count Scan Error Report");
    signInAs("User", {"Available Inventory Report"});
    ok(f);
    EXPECT_EQ(messages_->last().text, "You do not have permission to run this report.");
    EXPECT_TRUE(capture.calls.empty());
    signInAs("User", {"Sales By Rep"});
    ok(f);
    ASSERT_EQ(capture.calls.size(), 1u);
    EXPECT_EQ(capture.calls[0].second, QVariantList({"2/27/2026", "2/27/2026"}));

    signInAs("User", {"Available Inventory Report"});
    auto* reorder = FormRegistry::instance().load<frmReorderReport>();
    ok(reorder);
    EXPECT_EQ(messages_->last().text, "You must select a location.");
    control<ComboBox>(reorder, "cmbLocation")->setText("North Dock");
    ok(reorder);
    ASSERT_EQ(capture.calls.size(), 2u);
    EXPECT_EQ(capture.calls[1].first, "ShowReorderReport");
}

// The extra-stock report weighs each SKU's stock at the listed locations against open orders at
// any location, their schedules on production lines, and the allocated units, and gives one row
// per SKU.
TEST_F(InventoryStock, ExtraStockWeighsOrdersScheduleAndAllocations)
{
    const qint64 stockCustomer = add("INSERT INTO Customer (Name, StockCustomer) VALUES ('Stock Co', 1)");
    auto orderOf = [&](qint64 c, qint64 loc) {
        return add("INSERT INTO Orders (Status, LocationID, CustomerID) VALUES ('Open', :l, :c)", {{":l", loc}, {":c", c}});
    };
    const qint64 lineMain = named("Lines", "Line 1");
    const qint64 lineStock = named("Lines", "Stock Line");
    // Reuses the day's Schedule row if it exists, so all items scheduled on one day hang from a
    // single schedule.
    auto schedule = [&](qint64 o, int row, qint64 lineId, QDate day, int qty, int scanned) {
        const QVariant sched = db().scalar("SELECT ID FROM Schedule WHERE ScheduleDate = :d", {{":d", day}});
        const qint64 s = sched.isNull() ? add("INSERT INTO Schedule (ScheduleDate) VALUES (:d)", {{":d", day}}) : sched.toLongLong();
        db().exec("INSERT INTO ScheduleItems (SchedID, OrderID, OrderRow, LineID, Qty, QtyScanned) VALUES (:s, :o, :r, :l, :q, :n)",
                  {{":s", s}, {":o", o}, {":r", row}, {":l", lineId}, {":q", qty}, {":n", scanned}});
    };
    // HV: 7 on hand at the listed locations; 6 to ship, 3 to produce.
    const qint64 o1 = orderOf(customer, locC);  // any location counts
    line(o1, 1, HV, 4, 0);
    line(o1, 2, HV, 2, QVariant());             // unscheduled: 2
    // 5 scheduled minus 2 scanned gives 3 to produce. The stock-line schedule and the old schedule
    // add nothing.
    schedule(o1, 1, lineMain, kDay, 5, 2);      // 3 to produce
    schedule(o1, 1, lineStock, kDay, 9, 0);     // a stock line: nothing
    schedule(o1, 1, lineMain, QDate(2013, 9, 22), 9, 0);  // before the first counted schedule
    const qint64 o2 = orderOf(stockCustomer, locA);
    line(o2, 1, HV, 3, 0);                       // a stock customer's: unscheduled only
    unit(HV, locA, QDateTime(kDay, QTime(9, 0)), "Line 1", {{":Allocated", 1}, {":AllocatedOrderID", o2}});
    unit(HV, locB, QDateTime(kDay, QTime(9, 0)), "Line 1", {{":Allocated", 1}, {":AllocatedOrderID", o1}});
    // OV: to ship equals to produce, so its stock is all available.
    const qint64 o3 = orderOf(customer, locA);
    line(o3, 1, OV, 1, 0);
    schedule(o3, 1, lineMain, kDay.addDays(1), 1, 0);

    // The last argument sorts by name here and by category in styles(). The second flag hides
    // negative rows.
    const Table t = ExtraStockRows(db(), listed(), false, true);
    QStringList rows;
    for (int r = 0; r < t.rowCount(); ++r) {
        QStringList v = {t.value(r, "Style").toString() + "/" + t.value(r, "BodyFabric").toString()};
        for (const char* c : {"QtyOnHand", "QtyToShip", "QtyToProduce", "UnSched", "AllocatedQty", "AllocatedStockQty", "QtyAvailable"})
            v << QString::number(t.value(r, c).toDouble());
        rows << v.join('|');
    }
    // HV: 7 - 6 + 5 + 3 - 1 = 8, one row for both locations. Zero rows
    // (HT, AV) are never shown.
    EXPECT_EQ(rows, QStringList({"Alder Chair/Tweed|4|0|0|0|0|0|4", "Harbor Sofa/Velvet|7|6|3|5|1|1|8", "Old Sofa/Velvet|1|1|1|0|0|0|1",
                                 "Pillow Kit/Velvet|9|0|0|0|0|0|9"}));

    // A negative row shows only when negatives are not hidden.
    const qint64 o4 = orderOf(customer, locA);
    // AT now has 9 to ship and 1 to produce on a main line against its 4 on hand, which turns its
    // row negative.
    line(o4, 1, AT, 9, 0);
    schedule(o4, 1, lineMain, kDay, 1, 0);
    auto styles = [&](bool hide) {
        QStringList out;
        const Table x = ExtraStockRows(db(), listed(), hide, false);
        for (int r = 0; r < x.rowCount(); ++r)
            out << x.value(r, "Style").toString() + "/" + x.value(r, "BodyFabric").toString() + "|"
                       + QString::number(x.value(r, "QtyAvailable").toDouble());
        return out;
    };
    // Alder/Tweed: 4 - 9 + 1 = -4; the category order puts Living first.
    EXPECT_EQ(styles(false), QStringList({"Harbor Sofa/Velvet|8", "Old Sofa/Velvet|1", "Pillow Kit/Velvet|9", "Alder Chair/Tweed|-4"}));
    EXPECT_EQ(styles(true), QStringList({"Harbor Sofa/Velvet|8", "Old Sofa/Velvet|1", "Pillow Kit/Velvet|9"}));
}

// The raw material dialog needs categories, and a location only when reporting a past date. The
// categories list sorts by name, so selecting its first two entries gives the Fabric then Frame
// IDs.
TEST_F(InventoryDialogs, RawMaterialDialogsPassTheirListsAndChecks)
{
    capture("ShowBOMInventoryReport");
    capture("ShowBOMInventoryAsOfReport");
    capture("ShowBOMRequirementsByCustomerReport");
    db().exec("INSERT INTO BOMItemCategory (Name) VALUES ('Frame'), ('Fabric')");
    db().exec("INSERT INTO Customer (Name) VALUES ('Acme Home')");
    signInAs("User", {"BOM Navigator"});
    auto* f = FormRegistry::instance().load<frmBOMInventoryReport>();
    ok(f);
    EXPECT_EQ(messages_->last().text, "You must select a location and category.");
    auto* cats = control<ListBox>(f, "cmbCategory");
    // The dialog also carries a cmbCategoryID list, which must exist for the selection to map to
    // IDs.
    ASSERT_TRUE(control<ListBox>(f, "cmbCategoryID"));
    cats->setSelected(0, true);
    cats->setSelected(1, true);
    ok(f);  // no location is needed for the stock of now
    control<CheckBox>(f, "chkByDate")->setValue(1);
    messages_->clear();
    ok(f);
    EXPECT_EQ(messages_->last().text, "You must select a location and category.");
    selectAll(f);
    ok(f);
    const QString both = id("BOMItemCategory", "Fabric") + "," + id("BOMItemCategory", "Frame");
    ASSERT_EQ(capture.calls.size(), 2u);
    EXPECT_EQ(capture.calls[0].second, QVariantList({both}));
    EXPECT_EQ(capture.calls[1].second, QVariantList({both, allLocations(), "2/27/2026"}));

    auto* byCustomer = FormRegistry::instance().load<frmBOMRequirementsByCustomerReport>();
    messages_->clear();
    ok(byCustomer);
    EXPECT_EQ(messages_->last().text, "You must select a customer.");
    EXPECT_EQ(messages_->last().title, "Select Customer");
    control<ComboBox>(byCustomer, "cmbCustomer")->setText("Acme Home");
    ok(byCustomer);
    ASSERT_EQ(capture.calls.size(), 3u);
    // An empty second argument means all categories.
    EXPECT_EQ(capture.calls[2].second, QVariantList({id("Customer", "Acme Home"), ""}));  // all categories
}

// The costed BOM dialog needs a style or a category, and when both are set it passes only the
// style. The where-used dialog accepts either of two permissions. The usage dialog's checkbox
// chooses between two report calls.
TEST_F(InventoryDialogs, BillOfMaterialDialogsChooseTheirCall)
{
    capture("ShowCostedBOMReport");
    capture("ShowBOMWhereUsedReport");
    capture("ShowFabricUsageScheduleReport");
    capture("ShowFabricUsageNonScheduleReport");
    db().exec("INSERT INTO Item (Name, InActive) VALUES ('Harbor Sofa', 0)");
    db().exec("INSERT INTO ItemCategory (Name) VALUES ('Living')");
    db().exec("INSERT INTO BOMItem (Name, InActive) VALUES ('Velvet Bolt', 0)");
    signInAs("User", {"Costed BOM Report"});
    auto* costed = FormRegistry::instance().load<frmCostedBOMReport>();
    ok(costed);
    EXPECT_EQ(messages_->last().text, "You must select a style or category for this report.");
    control<ComboBox>(costed, "cmbCategory")->setText("Living");
    ok(costed);
    control<ComboBox>(costed, "cmbStyle")->setText("Harbor Sofa");
    control<CheckBox>(costed, "chkGroupByCategory")->setValue(1);
    ok(costed);  // the style wins over the category
    ASSERT_EQ(capture.calls.size(), 2u);
    // A category-only run passes an empty style and the category ID; the last flag carries
    // chkGroupByCategory.
    EXPECT_EQ(capture.calls[0].second, QVariantList({"", id("ItemCategory", "Living"), false, false}));
    EXPECT_EQ(capture.calls[1].second, QVariantList({id("Item", "Harbor Sofa"), "", false, true}));

    // Where used: either of two permissions.
    auto* used = FormRegistry::instance().load<frmBOMWhereUsedReport>();
    control<ComboBox>(used, "cmbBOM")->setText("Velvet Bolt");
    ok(used);
    EXPECT_EQ(messages_->last().text, "You do not have permission to run this report.");
    // Each of the two permissions alone lets the same form run, giving calls 2 and 3.
    for (const char* permission : {"Report - BOM Where Used", "BOM Navigator"}) {
        signInAs("User", {permission});
        ok(used);
    }
    ASSERT_EQ(capture.calls.size(), 4u);
    EXPECT_EQ(capture.calls[3].second, QVariantList({id("BOMItem", "Velvet Bolt"), "Velvet Bolt", false}));

    auto* usage = FormRegistry::instance().load<frmFabricUsageReport>();
    ok(usage);
    control<CheckBox>(usage, "chkNonSchedule")->setValue(1);
    ok(usage);
    ASSERT_EQ(capture.calls.size(), 6u);
    EXPECT_EQ(capture.calls[4].first, "ShowFabricUsageScheduleReport");
    EXPECT_EQ(capture.calls[5].first, "ShowFabricUsageNonScheduleReport");
}

// Each menu item is matched by both its target and its argument string, since one target appears
// with different arguments. Each trigger must open exactly one report and show no message.
TEST_F(InventoryDialogs, StockMenuItemsRunTheirReportsWithTheirArguments)
{
    RecordingHost host;
    const struct {
        const char* target;
        const char* args;
        const char* permission;
        const char* definition;
    } cases[] = {
        {"ShowFabricRollInventoryReport", "true,false,true", "Fabric Roll Navigator", "crptFabricRollInventoryReport"},
        {"ShowFabricRollInventoryReport", "false,true,true", "Fabric Roll Navigator", "crptFabricRollInventoryReport"},
        {"ShowFabricRollCountDiscrepancyReport", "true", "Fabric Roll Navigator", "crptFabricRollCountDiscrepancyReport"},
        {"ShowInventoryScanLogReport", "", "Available Inventory Report", "crptInventoryScanLog"},
        {"ShowAvailableInventoryWithSNNoLocReport", "", "Available Inventory Report", "crptAvailableInventoryWithSNNoLocReport"},
        {"ShowStyleBOMListingReport", "true,true", "Item Detail Report", "crptStyleBOMListingReport"},
        {"ShowReorderReport", "", "", "crptReorderReport"},
        {"ShowPurchasingOpenOrderReport", "", "Purchase Order Navigator", "crptPurchasingOpenOrderReport"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " " + c.args);
        const MenuItemSpec* item = nullptr;
        for (size_t i = 0; i < kMenuItemCount; ++i)
            if (QString(kMenuItems[i].target) == c.target && QString(kMenuItems[i].args) == c.args)
                item = &kMenuItems[i];
        ASSERT_TRUE(item);
        // An empty permission signs in with none, which shows that the reorder menu item needs no
        // permission.
        signInAs("User", *c.permission ? QStringList{c.permission} : QStringList{});
        host.viewed.clear();
        messages_->clear();
        action(item->control)->trigger();
        EXPECT_TRUE(messages_->empty());
        ASSERT_EQ(host.viewed.size(), 1u);
        EXPECT_EQ(host.viewed.front()->name(), QString(c.definition));
    }
}
