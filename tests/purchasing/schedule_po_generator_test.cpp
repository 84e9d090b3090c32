/*
 * Tests the schedule purchase order generator at four levels: the plant and week-day codes, the
 * requirement query against a test database, the arithmetic on the requirement grid and vendor
 * totals grid, and the creation of purchase orders with their on-order postings. The Requirements
 * fixture seeds two categories, four materials, two vendors and one SKU, and its helpers add
 * lines, schedules and schedule rows. The Create fixture builds on it with a fixed user name and a
 * fixed clock. Each requirement test fills the bill and vendor links first, then schedules units,
 * then reads the query back as text.
 */
#include "app/MainMod.h"
#include "materials/MaterialsFixture.h"
#include "purchasing/SchedulePOGenerator.h"
#include "runtime/Clock.h"
#include "runtime/Grid.h"
#include "support/TestDb.h"

#include <atomic>
#include <thread>

namespace oe::test {
namespace {

using namespace purchasing;

// ---- the plant and week-day codes

TEST(GeneratorCodes, PlantOfALineFollowsItsNameInTheTestOrder)
{
    // Each case pairs a line name with the plant it should map to and that plant's ID, which is
    // not always the plant's digit, as Plant 3 shows.
    const struct {
        const char* line;
        const char* plant;
        int id;
    } cases[] = {
        {"Plant 3 Upholstery", "Plant 3", 4}, {"Plant 2 Frames", "Plant 2", 2}, {"Main Line", "Plant 1", 1},
        {"Plant 7 / Plant 3 shared", "Plant 3", 4}, {"plant 8 cutting", "Plant 8", 8}, {"Plant 7", "Plant 7", 7},
        {"Plant 9", "Plant 1", 1},
    };
    for (const auto& c : cases) {
        // The cases show the matching ignores case ("plant 8"), checks Plant 3 before Plant 7 in a
        // shared name, and falls back to Plant 1 for names with no known plant, including "Plant
        // 9".
        EXPECT_EQ(PlantOfLine(c.line), c.plant) << c.line;
        EXPECT_EQ(PlantIDOf(PlantOfLine(c.line)), c.id) << c.line;
    }
}

// The code is "week-day", with the weekday counted from 0 on Sunday; a Sunday that falls on the
// first of the year gives "1-0", and a year-end day can reach week 53.
TEST(GeneratorCodes, WeekDayCodeCountsSundayWeeksFromTheWeekOfJanuaryFirst)
{
    const struct {
        QDate date;
        const char* code;
    } cases[] = {
        {QDate(2024, 12, 11), "50-3"}, {QDate(2024, 1, 7), "2-0"},   {QDate(2025, 1, 4), "1-6"},
        {QDate(2024, 12, 31), "53-2"}, {QDate(2025, 1, 1), "1-3"},   {QDate(2022, 12, 31), "53-6"},
        {QDate(2023, 1, 1), "1-0"},    {QDate(2023, 12, 31), "53-0"}, {QDate(2021, 1, 2), "1-6"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WeekDayCode(c.date), c.code) << c.date.toString(Qt::ISODate).toStdString();
}

// ---- the requirement query

// One category "Foam" with the raw materials A and B, a material X of
// another category; vendors V1 and V2; the style Sofa with one SKU; the line
// "Main Line"; a schedule on 5/14/2024 (and the days around it).
class Requirements : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        Db& d = db();
        foam = addCategory(d, "Foam");
        fabric = addCategory(d, "Fabric");
        mat["A"] = addBOMItem(d, "Foam A", foam);
        mat["B"] = addBOMItem(d, "Foam B", foam);
        mat["X"] = addBOMItem(d, "Velvet X", fabric);
        // A material with an empty name in the Foam category, so the query's rule on nameless
        // materials can be checked.
        mat["N"] = d.insert("INSERT INTO BOMItem (Name, CategoryID) VALUES ('', :c)", {{":c", foam}});
        vendor["V1"] = addVendor(d, "Acme Foam");
        vendor["V2"] = addVendor(d, "Bolt Supply");
        sku = addSku(d, "Sofa", "Linen");
        // The style is the ItemID behind the SKU's AutoID, because engineering bill lines link by
        // style while detail lines link by SKU.
        style = d.scalar("SELECT ItemID FROM ItemDetail WHERE AutoID = :a", {{":a", sku}}).toLongLong();
    }
    // Returns the existing line of that name if there is one, so repeated calls with the same name
    // share one Lines row; the defaults make a line active and printed on the schedule.
    qint64 line(const QString& name, int inactive = 0, int printOrder = 1)
    {
        const QVariant found = db().scalar("SELECT ID FROM Lines WHERE Name = :n", {{":n", name}});
        if (!found.isNull())
            return found.toLongLong();
        return db().insert("INSERT INTO Lines (Name, InActive, PrintOrderSchedule) VALUES (:n, :i, :p)",
                           {{":n", name}, {":i", inactive}, {":p", printOrder}});
    }
    qint64 schedule(const QDate& d)
    {
        // Reuses one Schedule row per date, so several scheduled() calls on one day land under the
        // same schedule.
        const QVariant found = db().scalar("SELECT ID FROM Schedule WHERE ScheduleDate = :d", {{":d", d}});
        return found.isNull() ? db().insert("INSERT INTO Schedule (ScheduleDate) VALUES (:d)", {{":d", d}}) : found.toLongLong();
    }
    void scheduled(const QDate& d, qint64 lineId, int qty, int lineOrder)
    {
        // Copies the item, sizes and colour from the SKU's ItemDetail row, so each schedule row
        // matches the SKU the detail bill lines point to.
        const auto r = db().one("SELECT ItemID, Size1ID, Size2ID, ColorID FROM ItemDetail WHERE AutoID = :a", {{":a", sku}});
        db().insert("INSERT INTO ScheduleItems (SchedID, LineID, Qty, ItemID, Size1ID, Size2ID, ColorID, LineOrder) "
                    "VALUES (:s, :l, :q, :i, :a, :b, :c, :o)",
                    {{":s", schedule(d)}, {":l", lineId}, {":q", qty}, {":i", r->value(0)}, {":a", r->value(1)},
                     {":b", r->value(2)}, {":c", r->value(3)}, {":o", lineOrder}});
    }
    QString rows(const QDate& from, const QDate& to)
    {
        QStringList out;
        // Only the Foam category is queried, so materials of other categories never appear in
        // these strings.
        for (const Requirement& r : ScheduleRequirements(db(), foam, from, to))
            out << QString("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                       .arg(r.ScheduleDate.toString("M/d"), r.PlantName, r.LineName, r.BOMItemName, QString::number(r.QtyNeeded),
                            r.VendorName, QString::number(r.Cost), QString::number(r.LineOrderMin), QString::number(r.TotalCost));
        return out.join("\n");
    }

    qint64 foam = 0, fabric = 0, sku = 0, style = 0;
    // Test keys such as "A" or "V1" map to the row IDs the setup inserted.
    std::map<QString, qint64> mat, vendor;
};

// One parameter set for RowsOfTheSchedule, written as short colon-separated specs so each case
// fits on a line.
struct BillCase {
    const char* name;
    // Bill lines: "D:A:2.5" a detail line of A, "E:B:1" an engineering line,
    // "D:-:1" a line whose raw material is gone.
    std::vector<const char*> bill;
    // Vendor links: "A:V1:1:1.5:1.75" material, vendor, preferred, cost, total cost.
    std::vector<const char*> vendors;
    // Schedule rows on Main Line on 5/14: quantity and run order.
    std::vector<std::pair<int, int>> units;
    // The full rows() text the query must return for the single day.
    const char* expected;
};

class RequirementBills : public Requirements, public ::testing::WithParamInterface<BillCase> {};

TEST_P(RequirementBills, RowsOfTheSchedule)
{
    const BillCase& c = GetParam();
    Db& d = db();
    for (const char* spec : c.bill) {
        const QStringList p = QString(spec).split(':');
        // "-" stands for a material ID the fixture never inserted, so the line's raw material is
        // missing.
        const QVariant item = p[1] == "-" ? QVariant(qint64(99999)) : QVariant(mat[p[1]]);
        // "D" writes a detail line keyed by the SKU; anything else writes an engineering line
        // keyed by the style.
        if (p[0] == "D")
            d.insert("INSERT INTO BOMItemLink (ItemDetailAutoID, BOMItemID, Qty) VALUES (:k, :m, :q)",
                     {{":k", sku}, {":m", item}, {":q", p[2].toDouble()}});
        else
            d.insert("INSERT INTO BOMItemLinkEng (ItemID, BOMItemID, Qty) VALUES (:k, :m, :q)",
                     {{":k", style}, {":m", item}, {":q", p[2].toDouble()}});
    }
    for (const char* spec : c.vendors) {
        const QStringList p = QString(spec).split(':');
        // The vendor key "gone" writes a link to a vendor ID the fixture never inserted; the part
        // number is built from the two keys.
        d.insert("INSERT INTO BOMItemVendor (BOMItemID, VendorID, Preferred, Cost, TotalCost, VendorPartNumber) "
                 "VALUES (:m, :v, :p, :c, :t, :pn)",
                 {{":m", mat[p[0]]}, {":v", p[1] == "gone" ? qint64(88888) : vendor[p[1]]}, {":p", p[2].toInt()},
                  {":c", p[3].toDouble()}, {":t", p[4].toDouble()}, {":pn", p[0] + "-" + p[1]}});
    }
    const qint64 main = line("Main Line");
    for (const auto& [qty, order] : c.units)
        scheduled(QDate(2024, 5, 14), main, qty, order);
    // The query runs over one day, so only the rows scheduled on it count.
    EXPECT_EQ(rows(QDate(2024, 5, 14), QDate(2024, 5, 14)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Generator, RequirementBills,
    ::testing::Values(
        BillCase{"DetailLine", {"D:A:2.5"}, {"A:V1:1:1.5:1.75"}, {{10, 3}}, "5/14|Plant 1|Main Line|Foam A|25|Acme Foam|1.5|3|1.75"},
        BillCase{"TwoUnitRowsAddUpWithTheLowestRunOrder", {"D:A:2.5"}, {}, {{4, 7}, {6, 2}}, "5/14|Plant 1|Main Line|Foam A|25||0|2|0"},
        BillCase{"DetailAndEngineeringBothCount", {"D:A:2", "E:A:2"}, {}, {{10, 1}}, "5/14|Plant 1|Main Line|Foam A|40||0|1|0"},
        BillCase{"EqualDetailLinesCountOnce", {"D:A:2", "D:A:2"}, {}, {{10, 1}}, "5/14|Plant 1|Main Line|Foam A|20||0|1|0"},
        BillCase{"EqualEngineeringLinesCountOnce", {"E:A:2", "E:A:2", "E:A:1"}, {}, {{10, 1}},
                 "5/14|Plant 1|Main Line|Foam A|30||0|1|0"},
        BillCase{"DetailLinesOfDifferentQuantitiesBothCount", {"D:A:2", "D:A:3"}, {}, {{10, 1}},
                 "5/14|Plant 1|Main Line|Foam A|50||0|1|0"},
        BillCase{"TwoPreferredVendorsGiveTwoFullRows", {"D:A:2"}, {"A:V1:1:1.5:1.75", "A:V2:1:2:2.25", "B:V2:1:9:9"}, {{10, 1}},
                 "5/14|Plant 1|Main Line|Foam A|20|Acme Foam|1.5|1|1.75\n5/14|Plant 1|Main Line|Foam A|20|Bolt Supply|2|1|2.25"},
        BillCase{"OnlyAPreferredLinkCounts", {"D:A:2"}, {"A:V1:0:1.5:1.75"}, {{10, 1}}, "5/14|Plant 1|Main Line|Foam A|20||0|1|0"},
        BillCase{"APreferredLinkToAVendorGoneLeavesTheVendorEmpty", {"D:A:2"}, {"A:gone:1:1.5:1.75"}, {{10, 1}},
                 "5/14|Plant 1|Main Line|Foam A|20||1.5|1|1.75"},
        BillCase{"OtherCategoriesNamelessAndMissingMaterialsFallOut", {"D:X:2", "D:-:3", "E:N:4", "D:B:1"}, {}, {{10, 1}},
                 "5/14|Plant 1|Main Line|Foam B|10||0|1|0"}),
    [](const ::testing::TestParamInfo<BillCase>& i) { return std::string(i.param.name); });

// Covers the date range, which lines count and how plants are derived and sorted.
TEST_F(Requirements, DatesLinesAndPlants)
{
    Db& d = db();
    d.insert("INSERT INTO BOMItemLink (ItemDetailAutoID, BOMItemID, Qty) VALUES (:k, :m, 1)", {{":k", sku}, {":m", mat["A"]}});
    const qint64 p3 = line("Plant 3 Upholstery"), p2 = line("Plant 2 Frames"), main = line("Main Line");
    // One line is inactive and one has PrintOrderSchedule 0; their 100-unit rows must not appear
    // in the result.
    const qint64 inactive = line("Plant 2 Old", 1), offSchedule = line("Plant 2 Samples", 0, 0);
    const QDate day(2024, 5, 14);
    scheduled(day, p3, 1, 5);
    scheduled(day, p2, 2, 1);
    scheduled(day, main, 3, 9);
    scheduled(day, inactive, 100, 1);
    scheduled(day, offSchedule, 100, 1);
    scheduled(day.addDays(-1), main, 4, 1);  // the start date
    scheduled(day.addDays(1), main, 5, 1);   // the end date
    scheduled(day.addDays(2), main, 6, 1);   // after the range
    scheduled(day.addDays(-2), main, 6, 1);  // before it
    // Both ends of the range count, and rows sort by date and then by plant; Main Line maps to
    // Plant 1.
    EXPECT_EQ(rows(day.addDays(-1), day.addDays(1)),
              "5/13|Plant 1|Main Line|Foam A|4||0|1|0\n"
              "5/14|Plant 1|Main Line|Foam A|3||0|9|0\n"
              "5/14|Plant 2|Plant 2 Frames|Foam A|2||0|1|0\n"
              "5/14|Plant 3|Plant 3 Upholstery|Foam A|1||0|5|0\n"
              "5/15|Plant 1|Main Line|Foam A|5||0|1|0");
    // A reversed range returns no rows rather than failing.
    EXPECT_EQ(rows(day.addDays(1), day), "");  // the end before the start
}

TEST_F(Requirements, GridRowsCarryTheCodesAndTheProducts)
{
    Db& d = db();
    // A need of 1.5 per unit, so 3 scheduled units give 4.5.
    d.insert("INSERT INTO BOMItemLink (ItemDetailAutoID, BOMItemID, Qty) VALUES (:k, :m, 1.5)", {{":k", sku}, {":m", mat["A"]}});
    d.insert("INSERT INTO BOMItemVendor (BOMItemID, VendorID, Preferred, Cost, TotalCost, VendorPartNumber) "
             "VALUES (:m, :v, 1, 1.25, 1.3, 'FA-1')",
             {{":m", mat["A"]}, {":v", vendor["V1"]}});
    scheduled(QDate(2024, 12, 11), line("Plant 3 Upholstery"), 3, 2);
    Grid g;
    // Row 0 of the grid is the one fixed header row, and each requirement adds a row below it.
    FillRequirementGrid(g, ScheduleRequirements(d, foam, QDate(2024, 12, 1), QDate(2024, 12, 31)));
    ASSERT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.FixedRows(), 1);
    QStringList cells;
    for (int c = 0; c < GenCol::Count; ++c)
        cells << g.TextMatrix(1, c);
    // The worked values are 4.5 × 1.25 = 5.625 for the extended price and 4.5 × 1.3 = 5.85 for the
    // extended total cost; the PO quantity starts empty, and the row ends with the week-day code
    // and the plant ID.
    EXPECT_EQ(cells.join('|'), QString("12/11/2024|Plant 3|Plant 3 Upholstery|%1|Foam A|4.5||%2|Acme Foam|1.25|5.625|FA-1|2|1.3|5.85|50-3|4")
                                   .arg(mat["A"])
                                   .arg(vendor["V1"]));
    // The ID columns stay in the grid for later steps but are hidden.
    EXPECT_TRUE(g.ColHidden(GenCol::BOMItemID));
    EXPECT_TRUE(g.ColHidden(GenCol::VendorID));
    // Only the last column of the data row is checked for its back colour.
    EXPECT_EQ(g.CellBackColor(1, GenCol::Count - 1), RGB(255, 255, 128));
}

// ---- the grid arithmetic

Requirement need(double qty, qint64 vendorId = 0, const QString& plant = "Plant 1", qint64 item = 1, double price = 2)
{
    // Builds an in-memory requirement without the database; a vendor ID of 0 leaves the vendor
    // name empty, and names and part numbers derive from the item number.
    Requirement r;
    r.ScheduleDate = QDate(2024, 5, 14);
    r.PlantName = plant;
    r.LineName = plant + " Line";
    r.BOMItemID = item;
    r.BOMItemName = QString("Item %1").arg(item);
    r.QtyNeeded = qty;
    r.VendorID = vendorId;
    r.VendorName = vendorId ? QString("Vendor %1").arg(vendorId) : QString();
    r.Cost = price;
    r.VendorPartNumber = QString("PN%1").arg(item);
    r.LineOrderMin = 1;
    return r;
}

// A split is accepted only if the split quantity is positive, parses as a number and is smaller
// than the need; on success the remainder stays on the original row.
TEST(GeneratorGrid, SplitChecksWholeNumbersAndKeepsTheFraction)
{
    const struct {
        double needed;
        const char* split;
        bool ok;
        const char* kept;
    } cases[] = {
        {10, "4", true, "6"},      {10, "10", false, "10"}, {10, "0", false, "10"},   {10, "-1", false, "10"},
        {10, "abc", false, "10"},  {12.5, "2.5", true, "10"}, {12.4, "2", true, "10.4"}, {10, "0.4", false, "10"},
    };
    for (const auto& c : cases) {
        Requirement r = need(c.needed, 7);
        Grid g;
    // A second requirement follows the split row, so the test can check that the new row is
    // inserted directly below and pushes it down.
    FillRequirementGrid(g, {r, need(3)});
        // Setting a PO quantity first shows that the new row copies it, along with the vendor ID.
        g.setTextMatrix(1, GenCol::POQty, "5");
        EXPECT_EQ(SplitRequirementRow(g, 1, c.split), c.ok) << c.needed << " by " << c.split;
        EXPECT_EQ(g.TextMatrix(1, GenCol::QtyNeeded), c.kept) << c.needed << " by " << c.split;
        if (c.ok) {
            ASSERT_EQ(g.Rows(), 4);
            EXPECT_EQ(g.TextMatrix(2, GenCol::QtyNeeded), c.split);
            EXPECT_EQ(g.TextMatrix(2, GenCol::POQty), "5");
            EXPECT_EQ(g.TextMatrix(2, GenCol::VendorID), "7");
            EXPECT_EQ(g.TextMatrix(3, GenCol::QtyNeeded), "3");
        } else {
            // A refused split adds no row, leaving the header and the two data rows.
            EXPECT_EQ(g.Rows(), 3);
        }
    }
}

TEST(GeneratorGrid, QtyNeedRoundsTheRunningSumAndHolds64Bits)
{
    Grid g;
    FillRequirementGrid(g, {need(2.5), need(2.5), need(40000), need(3000000000.0)});
    // The sum is rounded after each addition, not only at the end, so 2.5 + 2.5 gives 4 and not 5.
    EXPECT_EQ(QtyNeededSum(g, 1, 2), 4);  // 2.5 -> 2, 2 + 2.5 -> 4
    // A start row after the end row sums nothing.
    EXPECT_EQ(QtyNeededSum(g, 2, 1), 0);  // an empty run
    // 40000 + 3000000000 passes the 32-bit range, so the result must be kept in 64 bits.
    EXPECT_EQ(QtyNeededSum(g, 3, 4), 3000040000LL);
}

// The totals grid keeps one row per vendor ID, adds each change to that row, and removes the row
// once its quantity reaches 0.
TEST(GeneratorGrid, VendorTotalsMoveAndDropAtZero)
{
    Grid t;
    ResetVendorTotals(t);
    AddToVendorTotal(t, "1", "Acme", 5, true);
    AddToVendorTotal(t, "2", "Bolt", 0, true);  // a first row of 0 still appends
    // A second amount for vendor "1" adds to its row, so 5 + 2 = 7, and no third row is made.
    AddToVendorTotal(t, "1", "Acme", 2, true);
    ASSERT_EQ(t.Rows(), 3);
    EXPECT_EQ(t.TextMatrix(1, TotalsCol::Qty), "7");
    EXPECT_EQ(t.TextMatrix(2, TotalsCol::VendorName), "Bolt");
    // Taking the 7 back brings vendor "1" to zero, so its row is removed and vendor "2" moves up
    // to row 1.
    AddToVendorTotal(t, "1", "Acme", -7, true);
    ASSERT_EQ(t.Rows(), 2);
    EXPECT_EQ(t.TextMatrix(1, TotalsCol::VendorID), "2");
    // With the last flag false, a negative change for a vendor without a row adds no row.
    AddToVendorTotal(t, "9", "None", -3, false);  // nothing to take from
    EXPECT_EQ(t.Rows(), 2);
}

// ---- Create

class Create : public Requirements {
protected:
    void SetUp() override
    {
        Requirements::SetUp();
        // The user name is written into EnteredBy and the adjustment notes, and the fixed clock
        // keeps any date taken from the clock stable.
        MainMod::CurrentUserName = "buyer";
        Clock::set(QDateTime(QDate(2024, 5, 14), QTime(9, 0)));
    }
    void TearDown() override
    {
        // The clock is reset before the base teardown, so later tests never see the fixed time.
        Clock::reset();
        Requirements::TearDown();
    }
    Requirement row(double qty, const QString& v, const QString& plant, const QString& m, double price)
    {
        // Uses the material's real name from the database, so the names on the order lines match
        // the seeded materials.
        Requirement r = need(qty, vendor[v], plant, mat[m], price);
        r.BOMItemName = db().scalar("SELECT Name FROM BOMItem WHERE ID = :i", {{":i", mat[m]}}).toString();
        return r;
    }
    // Sets a row's PO quantity as the user would, and keeps its extended price equal to quantity ×
    // price each.
    static void order(Grid& g, int r, const QString& qty)
    {
        g.setTextMatrix(r, GenCol::POQty, qty);
        g.setTextMatrix(r, GenCol::PriceExt, CStrOf(ToDoubleOf(qty) * ToDoubleOf(g.TextMatrix(r, GenCol::PriceEach))));
    }
    static double ToDoubleOf(const QString& t) { return t.toDouble(); }
    static QString CStrOf(double v) { return QString::number(v); }
    static QString n(const QVariant& v) { return QString::number(v.toDouble()); }
    // Prints each purchase order with vendor, plant, plant ID/schedule code, subtotal, total,
    // status, memo, freight, misc, the two dates, the user, and then its numbered lines.
    QStringList orders()
    {
        QStringList out;
        for (const Row& r : db().all("SELECT p.ID, v.Name, p.PlantNumber, p.PlantID, p.Schedule, p.Subtotal, p.Total, p.Status, p.Memo, "
                                     "p.Freight, p.Misc, p.PODate, p.ShipDate, p.EnteredBy FROM PurchaseOrder p "
                                     "LEFT JOIN Vendor v ON v.ID = p.VendorID ORDER BY p.ID")) {
            QStringList lines;
            for (const Row& l : db().all("SELECT Row, ItemName, VendorPartNumber, Quantity, PriceEach, PriceExt, Received "
                                         "FROM PurchaseOrderItems WHERE POID = :p ORDER BY Row",
                                         {{":p", r.value(0)}}))
                lines << QString("%1.%2 %3 x%4 @%5=%6 r%7")
                             .arg(l.value(0).toString(), l.value(1).toString(), l.value(2).toString(), n(l.value(3)), n(l.value(4)),
                                  n(l.value(5)), n(l.value(6)));
            out << r.value(1).toString() + " " + r.value(2).toString() + " " + r.value(3).toString() + "/" + r.value(4).toString() +
                    " sub" + n(r.value(5)) + " tot" + n(r.value(6)) + " " + r.value(7).toString() + " " + r.value(8).toString() + " f" +
                    n(r.value(9)) + " m" + n(r.value(10)) + " " + toDate(r.value(11)).toString("M/d") + " " +
                    toDate(r.value(12)).toString("M/d") + " " + r.value(13).toString() + ": " + lines.join("; ");
        }
        return out;
    }
    double onOrder(const QString& m)
    {
        return db().scalar("SELECT OnOrder FROM BOMItem WHERE ID = :i", {{":i", mat[m]}}).toDouble();
    }
};

// Rows are grouped by vendor and plant into one purchase order per pair; unordered rows and rows
// without a vendor produce no order.
TEST_F(Create, OnePurchaseOrderPerVendorAndPlantWithItsPostings)
{
    // Vendor 1 in plants 1, 2, 1 (alternating), vendor 2 in plant 1, a row
    // without a quantity and one without a vendor.
    Grid g;
    // Row 5 gets no quantity and row 6 has no vendor, so 4 rows are ordered and 1 is reported as
    // missing a vendor.
    FillRequirementGrid(g, {row(10, "V2", "Plant 1", "A", 1.5), row(4, "V1", "Plant 1", "A", 2), row(6, "V1", "Plant 2", "B", 3),
                              row(8, "V1", "Plant 1", "B", 3), row(9, "V1", "Plant 1", "A", 2), need(5, 0, "Plant 1", mat["A"])});
    order(g, 1, "10");
    order(g, 2, "4");
    order(g, 3, "6");
    order(g, 4, "8.5");
    order(g, 6, "5");
    // Sorts the grid so rows of the same vendor and plant sit together before creation.
    SortForCreate(g);
    const CreateOutcome out = CreatePurchaseOrders(db(), g, QDate(2024, 5, 15), QDate(2024, 6, 1));
    EXPECT_EQ(out.Count, 3);
    EXPECT_EQ(out.OrderedRows.size(), 4u);
    EXPECT_EQ(out.NoVendorRows.size(), 1u);
    // The first vendor's Plant 1 order joins two rows: 4 × 2 = 8 and 8.5 × 3 = 25.5, giving a
    // subtotal of 33.5; the item names carry the requirement date and line.
    EXPECT_EQ(orders().join("\n").toStdString(), QStringList({
                            "Acme Foam Plant 1 1/20-2 sub33.5 tot33.5 Open Auto Generated f0 m0 5/15 6/1 buyer: "
                            "1.Foam A PN" + QString::number(mat["A"]) + " (5/14/2024 - Plant 1 Line) x4 @2=8 r0; "
                            "2.Foam B PN" + QString::number(mat["B"]) + " (5/14/2024 - Plant 1 Line) x8.5 @3=25.5 r0",
                            "Acme Foam Plant 2 2/20-2 sub18 tot18 Open Auto Generated f0 m0 5/15 6/1 buyer: "
                            "1.Foam B PN" + QString::number(mat["B"]) + " (5/14/2024 - Plant 2 Line) x6 @3=18 r0",
                            "Bolt Supply Plant 1 1/20-2 sub15 tot15 Open Auto Generated f0 m0 5/15 6/1 buyer: "
                            "1.Foam A PN" + QString::number(mat["A"]) + " (5/14/2024 - Plant 1 Line) x10 @1.5=15 r0",
                        }).join("\n").toStdString());
    // On-order quantities rise by the amounts ordered: A gets 4 + 10 = 14, and B gets 6 + 8.5 =
    // 14.5.
    EXPECT_EQ(onOrder("A"), 14);
    EXPECT_EQ(onOrder("B"), 14.5);
    const qint64 firstPO = db().scalar("SELECT MIN(ID) FROM PurchaseOrder").toLongLong();
    // One adjustment is written per ordered line; the note carries the ID of the order it belongs
    // to and the user name.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM BOMAdjustments").toInt(), 4);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM BOMAdjustments WHERE BOMItemID = :b AND AdjOrder = 8.5 AND Notes = :n",
                          {{":b", mat["B"]}, {":n", QString("PO Entry Auto: %1 buyer").arg(firstPO)}})
                  .toInt(),
              1);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM BOMItemLocation").toInt(), 0);  // no posting per plant
}

TEST_F(Create, NothingToOrderWritesNothing)
{
    Grid g;
    FillRequirementGrid(g, {row(10, "V1", "Plant 1", "A", 1.5), need(5, 0, "Plant 1", mat["A"])});
    order(g, 1, "0");
    order(g, 2, "3");  // no vendor
    const CreateOutcome out = CreatePurchaseOrders(db(), g, QDate(2024, 5, 15), QDate(2024, 6, 1));
    EXPECT_EQ(out.Count, 0);
    // The completion text reports the count even when it is zero.
    EXPECT_EQ(CreateCompleteText(out.Count), "0 POs were created. Process Complete.");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM PurchaseOrder").toInt(), 0);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM BOMAdjustments").toInt(), 0);
}

TEST_F(Create, AFailureWritesNoOrder)
{
    Grid g;
    FillRequirementGrid(g, {row(10, "V1", "Plant 1", "A", 1.5), row(4, "V2", "Plant 1", "B", 1)});
    order(g, 1, "10");
    // A quantity no column holds stops the second purchase order.
    g.setTextMatrix(2, GenCol::POQty, "1e16");
    EXPECT_ANY_THROW(CreatePurchaseOrders(db(), g, QDate(2024, 5, 15), QDate(2024, 6, 1)));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM PurchaseOrder").toInt(), 0);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM PurchaseOrderItems").toInt(), 0);
    EXPECT_EQ(onOrder("A"), 0);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM BOMAdjustments").toInt(), 0);
}

TEST_F(Create, TwoStationsCreatingFromOneScheduleBothWriteWhole)
{
    // Needs separate real connections holding open transactions at the same time.
    if (TestDb::engine() != Engine::PostgreSQL)
        GTEST_SKIP() << "real concurrent connections run on PostgreSQL";
    Grid g;
    FillRequirementGrid(g, {row(10, "V1", "Plant 1", "A", 1.5), row(4, "V1", "Plant 2", "B", 1), row(3, "V2", "Plant 1", "A", 1)});
    order(g, 1, "10");
    order(g, 2, "4");
    order(g, 3, "3");
    std::atomic<bool> created{false};
    // The other station creates inside its own transaction and holds it uncommitted for 300 ms, so
    // both creations overlap.
    std::thread otherStation([&] {
        auto conn = tdb_->connect();
        Transaction t(*conn);
        CreatePurchaseOrders(*conn, g, QDate(2024, 5, 15), QDate(2024, 6, 1));
        created = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        t.commit();
    });
    // Busy-waits until the other station has written, so this creation runs while that work is
    // still uncommitted.
    while (!created) {
    }
    const CreateOutcome mine = CreatePurchaseOrders(db(), g, QDate(2024, 5, 15), QDate(2024, 6, 1));
    otherStation.join();
    EXPECT_EQ(mine.Count, 3);
    // Each station writes its own 3 orders of one line each, and none of them is lost or merged.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM PurchaseOrder").toInt(), 6);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM PurchaseOrderItems").toInt(), 6);
    // Every order's subtotal must equal the sum of its own lines' extended prices, even with both
    // stations writing at once.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM PurchaseOrder p WHERE Subtotal <> (SELECT SUM(PriceExt) FROM PurchaseOrderItems i "
                          "WHERE i.POID = p.ID)")
                  .toInt(),
              0);
    // Both stations post: A gets (10 + 3) × 2 = 26, and B gets 4 × 2 = 8.
    EXPECT_EQ(onOrder("A"), 26);
    EXPECT_EQ(onOrder("B"), 8);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM BOMAdjustments").toInt(), 6);
}

} // namespace
} // namespace oe::test
