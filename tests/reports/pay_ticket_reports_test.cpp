// The piece-rate pay and bundle-ticket reports on a small plant: employees
// of three departments, pay lines around the edges of a two-day range,
// units credited to employees, cut and frame entries, ticket definitions,
// ticket runs with kits. Rows first, then the runs' texts and switches, the
// workbook round trip through the ticket import, each report's PDF text,
// and the dialogs driven offscreen.
#include "app/MainMod.h"
#include "platform/Workbook.h"
#include "report/ReportSupport.h"
#include "report/forms/Viewer.h"
#include "reports/PayReports.h"
#include "reports/forms/PayReportDialogs.h"
#include "runtime/Actions.h"
#include "runtime/Clock.h"
#include "support/ActionCapture.h"
#include "support/ScreenTest.h"
#include "support/Widgets.h"
#include "tickets/DefinitionImport.h"

#include <QPushButton>
#include <QTemporaryDir>

using namespace oe;
using namespace oe::report;
using namespace oe::reports;
using namespace oe::test;

namespace {

// The two-day pay range, Monday 3/15/2021 through 3/16/2021, as the M/d/yyyy text the report
// functions take.
const QString kPayFrom = "3/15/2021";
const QString kPayTo = "3/16/2021";

// Reads one column of every row as text, so a report's column can be compared with an expected
// list in one expectation; a null value reads as an empty string.
QStringList payColumn(const Table& t, const QString& name)
{
    QStringList out;
    for (int r = 0; r < t.rowCount(); ++r)
        out << t.value(r, name).toString();
    return out;
}

// The plant: two styles (one SKU each with a pattern, one without SKU),
// lines, employees, pay lines, credited units, cut and frame entries,
// ticket definitions and ticket runs.
class PayPlant {
protected:
    // Inserts a row and returns its key column, ID unless named; ItemDetail rows pass "AutoID".
    qint64 id(Db& db, const QString& sql, const Params& p = {}, const QString& key = "ID") { return db.insert(sql, p, key); }

    // Employees are always inserted active; department and line vary per employee.
    qint64 employee(Db& db, const QString& name, const QVariant& department, const QString& line)
    {
        return id(db, "INSERT INTO LineEmployees (Name, Department, Line, InActive) VALUES (:n, :d, :l, 0)",
                  {{":n", name}, {":d", department}, {":l", line}});
    }
    // Every pay line has the same description, style, pattern B-12 and line, with quantity 10 at
    // rate 0.5, so ext defaults to 5. The ticket counter is bumped before use, giving 101, 102 and
    // so on, one per call.
    qint64 pay(Db& db, qint64 emp, const QVariant& day, const QString& schedule, const QDateTime& entered, int deleted = 0,
               double ext = 5)
    {
        return id(db, "INSERT INTO ProductionPayData (EmployeeID, BundleTicketID, FrameTicket, ProductionDate, TicketType,"
                      " Description, Style, Pattern, Line, Schedule, TotalQty, Qty, Rate, RateExt, EnteredBy, EnteredDate, Deleted)"
                      " VALUES (:e, :t, 0, :d, 'Sew Ticket', 'Sew Seat', 'Harbor Sofa', 'B-12', 'Line 1', :s, 10, 10, 0.5, :x,"
                      " 'ann', :at, :del)",
                  {{":e", emp}, {":t", ++ticket}, {":d", day}, {":s", schedule}, {":x", ext}, {":at", entered}, {":del", deleted}});
    }
    // A unit is always a Harbor serial number with the given body fabric, on the Monday schedule
    // row siHarbor, and not deleted.
    qint64 unit(Db& db, const QDateTime& scanned, qint64 size1, const QString& scanLine = "Line 1")
    {
        return id(db, "INSERT INTO ItemSN (StyleID, BodyFabricID, PillowFabricID, MiscID, SIID, ScannedDate, ScannedLine, Deleted)"
                      " VALUES (:s, :a, :b, :c, :si, :d, :l, 0)",
                  {{":s", harbor}, {":a", size1}, {":b", knife}, {":c", nail}, {":si", siHarbor}, {":d", scanned}, {":l", scanLine}});
    }
    // Credits a unit to an employee on a line; one unit can be credited to several employees.
    void credit(Db& db, qint64 sn, qint64 emp, const QString& line)
    {
        db.exec("INSERT INTO ItemSNEmployee (SN, EmployeeID, Line) VALUES (:s, :e, :l)", {{":s", sn}, {":e", emp}, {":l", line}});
    }
    // Definitions carry a fixed entered date, so exported dates do not depend on the clock.
    qint64 definition(Db& db, qint64 style, const QString& pattern, const QString& type, const QString& description,
                      double rate, int orderBy, int inactive = 0)
    {
        return id(db, "INSERT INTO BundleTicketDefinition (StyleID, Pattern, TicketType, Description, Rate, OrderBy, InActive,"
                      " EnteredBy, EnteredDate) VALUES (:s, :p, :t, :d, :r, :o, :i, 'ann', :at)",
                  {{":s", style}, {":p", pattern}, {":t", type}, {":d", description}, {":r", rate}, {":o", orderBy},
                   {":i", inactive}, {":at", QDateTime(QDate(2021, 1, 4), QTime(8, 15))}});
    }

    // Inserts run in dependency order: styles, sizes and colors before SKUs, SKUs before their BOM
    // and kit links, lines and schedules before schedule rows.
    void seed(Db& db)
    {
        const qint64 sofas = id(db, "INSERT INTO ItemCategory (Name) VALUES ('Sofa')");
        // Only Harbor has a frame rate (12.5); Alder has none, so its frame pay comes out 0.
        harbor = id(db, "INSERT INTO Item (Name, CategoryID, FrameRate, InActive) VALUES ('Harbor Sofa', :c, 12.5, 0)", {{":c", sofas}});
        alder = id(db, "INSERT INTO Item (Name, CategoryID, InActive) VALUES ('Alder Chair', :c, 0)", {{":c", sofas}});
        velvet = id(db, "INSERT INTO ItemSize1 (Name) VALUES ('Velvet Navy')");
        linen = id(db, "INSERT INTO ItemSize1 (Name) VALUES ('Linen Sand')");
        knife = id(db, "INSERT INTO ItemSize2 (Name) VALUES ('Knife Edge')");
        nail = id(db, "INSERT INTO ItemColor (Name) VALUES ('Nailhead')");
        // The velvet SKU has pattern B-12 and upholstery rate 7.25.
        sku = id(db, "INSERT INTO ItemDetail (ItemID, Size1ID, Size2ID, ColorID, BinLocation, UpholsteryRate, InActive)"
                     " VALUES (:i, :a, :b, :c, 'B-12', 7.25, 0)",
                 {{":i", harbor}, {":a", velvet}, {":b", knife}, {":c", nail}}, "AutoID");
        // The linen SKU has another pattern, no upholstery rate and no fabric.
        skuLinen = id(db, "INSERT INTO ItemDetail (ItemID, Size1ID, Size2ID, ColorID, BinLocation, InActive)"
                          " VALUES (:i, :a, :b, :c, 'C-3', 0)",
                      {{":i", harbor}, {":a", linen}, {":b", knife}, {":c", nail}}, "AutoID");
        // Category names differ in letter case ('Pillow FABRIC'), so the fabric-yard report is
        // checked against a match that ignores case.
        const qint64 body = id(db, "INSERT INTO BOMItemCategory (Name) VALUES ('Body Fabric')");
        const qint64 pillow = id(db, "INSERT INTO BOMItemCategory (Name) VALUES ('Pillow FABRIC')");
        const qint64 hardware = id(db, "INSERT INTO BOMItemCategory (Name) VALUES ('Hardware')");
        const qint64 velvetYd = id(db, "INSERT INTO BOMItem (Name, CategoryID) VALUES ('Velvet Navy Fabric', :c)", {{":c", body}});
        const qint64 poly = id(db, "INSERT INTO BOMItem (Name, CategoryID) VALUES ('Pillow Ticking', :c)", {{":c", pillow}});
        const qint64 glides = id(db, "INSERT INTO BOMItem (Name, CategoryID) VALUES ('Glides', :c)", {{":c", hardware}});
        kit = id(db, "INSERT INTO BOMItem (Name, CategoryID) VALUES ('Harbor Leg Kit', :c)", {{":c", hardware}});
        // The velvet SKU's BOM: 14 body yards plus 2.5 pillow yards make the 16.5 fabric yards of
        // the cut report; the 4 glides are hardware and not counted.
        db.exec("INSERT INTO BOMItemLink (ItemDetailAutoID, BOMItemID, Qty) VALUES (:s, :v, 14), (:s, :p, 2.5), (:s, :g, 4)",
                {{":s", sku}, {":v", velvetYd}, {":p", poly}, {":g", glides}});
        // Only the velvet SKU has a kit, so linen kit rows show no kit name.
        db.exec("INSERT INTO ItemDetailKitLink (ItemDetailAutoID, KitID) VALUES (:s, :k)", {{":s", sku}, {":k", kit}});

        line1 = id(db, "INSERT INTO Lines (Name, InActive) VALUES ('Line 1', 0)");
        line9 = id(db, "INSERT INTO Lines (Name, InActive) VALUES ('Line 9', 1)");
        monday = id(db, "INSERT INTO Schedule (ScheduleDate) VALUES (:d)", {{":d", QDate(2021, 3, 15)}});
        const qint64 later = id(db, "INSERT INTO Schedule (ScheduleDate) VALUES (:d)", {{":d", QDate(2021, 3, 17)}});
        // Every schedule row is Harbor with knife edge and nailhead; only schedule, line, body
        // fabric and quantity vary.
        auto scheduleRow = [&](qint64 sched, qint64 line, qint64 size1, int qty) {
            return id(db, "INSERT INTO ScheduleItems (SchedID, LineID, ItemID, Size1ID, Size2ID, ColorID, Qty)"
                          " VALUES (:s, :l, :i, :a, :b, :c, :q)",
                      {{":s", sched}, {":l", line}, {":i", harbor}, {":a", size1}, {":b", knife}, {":c", nail}, {":q", qty}});
        };
        siHarbor = scheduleRow(monday, line1, velvet, 5);
        scheduleRow(monday, line9, velvet, 2);
        scheduleRow(monday, line1, linen, 4);  // pattern C-3: no definitions
        scheduleRow(later, line1, velvet, 40);  // after the range

        ann = employee(db, "Ann Sewer", "Sewing", "Line 1");
        bob = employee(db, "Bob Framer", "Frames", "Frame 1");
        // Cy's department holds an ampersand and an apostrophe to check how department text is
        // filtered.
        cy = employee(db, "Cy O'Neil", "Cushions & Fill's", "Line 9");
    }

    qint64 harbor = 0, alder = 0, velvet = 0, linen = 0, knife = 0, nail = 0, sku = 0, skuLinen = 0, kit = 0;
    qint64 line1 = 0, line9 = 0, monday = 0, siHarbor = 0, ann = 0, bob = 0, cy = 0;
    // Bundle ticket numbers start after this value and grow by one per pay line.
    qint64 ticket = 100;
};

// Pay report fixture: the clock is fixed at 3/18/2021 9:00 after the range and reset in TearDown,
// and the plant is seeded once per test.
class PayTicketReports : public DbTest, protected PayPlant {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        SetSampleCompany();
        Clock::set(QDateTime(QDate(2021, 3, 18), QTime(9, 0)));
        seed(db());
    }
    void TearDown() override
    {
        Clock::reset();
        DbTest::TearDown();
    }
    // Records each report a procedure shows, so tests can read its name, texts and rows or export
    // it.
    RecordingHost host_;
    QTemporaryDir dir_;
};

} // namespace

TEST_F(PayTicketReports, PayLinesTakeWholeDaysLiveLinesAndTheDepartment)
{
    // Ann's two 3/15 lines: a1 on schedule S2 entered 14:00, a2 on S1 entered 15:00. The summary
    // puts a2 first by schedule; the detail layout puts a1 first by entered time.
    const qint64 a1 = pay(db(), ann, QDate(2021, 3, 15), "S2", QDateTime(QDate(2021, 3, 15), QTime(14, 0)));
    const qint64 a2 = pay(db(), ann, QDate(2021, 3, 15), "S1", QDateTime(QDate(2021, 3, 15), QTime(15, 0)));
    // A pay line dated with a time late on the end day is on that day.
    const qint64 a3 = pay(db(), ann, QDateTime(QDate(2021, 3, 16), QTime(23, 30)), "S1", QDateTime(QDate(2021, 3, 16), QTime(23, 30)));
    // A deleted line inside the range never shows.
    pay(db(), ann, QDate(2021, 3, 15), "S1", QDateTime(QDate(2021, 3, 15), QTime(9, 0)), 1);  // deleted
    pay(db(), ann, QDate(2021, 3, 17), "S1", QDateTime(QDate(2021, 3, 17), QTime(9, 0)));     // after the range
    const qint64 b1 = pay(db(), bob, QDate(2021, 3, 16), "S1", QDateTime(QDate(2021, 3, 16), QTime(7, 0)));
    // Employee 999 has no LineEmployees row, so its line comes back with null name and department
    // and sorts first.
    const qint64 ghost = pay(db(), 999, QDate(2021, 3, 16), "S1", QDateTime(QDate(2021, 3, 16), QTime(8, 0)));
    const qint64 c1 = pay(db(), cy, QDate(2021, 3, 16), "S1", QDateTime(QDate(2021, 3, 16), QTime(8, 0)));
    // Turns IDs into strings to match payColumn's text.
    auto ids = [](std::initializer_list<qint64> l) {
        QStringList out;
        for (qint64 i : l)
            out << QString::number(i);
        return out;
    };
    const struct {
        const char* what;
        QString from, to, department;
        bool detail;
        QStringList expected;
    } cases[] = {
        // No employee row sorts first; then by department, name, day, schedule.
        {"every department", kPayFrom, kPayTo, "", false, ids({ghost, c1, b1, a2, a1, a3})},
        // The scan time decides within a day.
        {"detail order", kPayFrom, kPayTo, "", true, ids({ghost, c1, b1, a1, a2, a3})},
        {"one department", kPayFrom, kPayTo, "Sewing", false, ids({a2, a1, a3})},
        {"a department with an apostrophe", kPayFrom, kPayTo, "Cushions & Fill's", false, ids({c1})},
        {"a department nobody has", kPayFrom, kPayTo, "Upholstery", false, {}},
        {"the end day alone", kPayTo, kPayTo, "Sewing", false, ids({a3})},
        {"from after to", kPayTo, kPayFrom, "", false, {}},
    };
    // Cases run against the one data set; the trace names the case that fails.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Table t = ProductionPayDataRows(db(), c.from, c.to, c.department, c.detail);
        EXPECT_EQ(payColumn(t, "ID"), c.expected);
    }
    // The first row is the line with no employee; the second is Cy, whose ext keeps the default of
    // 5.
    const Table all = ProductionPayDataRows(db(), kPayFrom, kPayTo, "", false);
    EXPECT_TRUE(all.value(0, "EmployeeName").isNull());
    EXPECT_TRUE(all.value(0, "Department").isNull());
    EXPECT_EQ(all.value(1, "EmployeeName").toString(), "Cy O'Neil");
    EXPECT_DOUBLE_EQ(all.value(1, "RateExt").toDouble(), 5);
}

TEST_F(PayTicketReports, UpholsteryPaysEachCreditedEmployeeTheUnitsFullRate)
{
    // One unit credited to two employees yields two rows, each paid the unit's full rate.
    const qint64 shared = unit(db(), QDateTime(QDate(2021, 3, 15), QTime(10, 0)), velvet);
    credit(db(), shared, ann, "Line 1");
    credit(db(), shared, bob, "Line 1");
    // A unit nobody is credited for yields no row.
    unit(db(), QDateTime(QDate(2021, 3, 15), QTime(11, 0)), velvet);  // nobody credited
    const qint64 elsewhere = unit(db(), QDateTime(QDate(2021, 3, 15), QTime(12, 0)), velvet);
    credit(db(), elsewhere, cy, "Line 9");
    // Scanned 30 seconds before the end day's midnight, so inside the range; it is the linen SKU,
    // which has no upholstery rate, and is credited to an employee ID with no row.
    const qint64 late = unit(db(), QDateTime(QDate(2021, 3, 16), QTime(23, 59, 30)), linen);
    credit(db(), late, 999, "Line 1");
    // Scanned exactly at midnight after the end day, so outside the range.
    const qint64 nextDay = unit(db(), QDateTime(QDate(2021, 3, 17), QTime(0, 0)), velvet);
    credit(db(), nextDay, ann, "Line 1");

    // The lines come as quoted names separated by commas.
    const Table t = ProductionPayUpholsteryRows(db(), kPayFrom, kPayTo, "'Line 1'");
    // The credit without an employee row sorts first.
    EXPECT_EQ(payColumn(t, "SerialNumber"), QStringList({QString::number(late), QString::number(shared), QString::number(shared)}));
    // The missing employee's name reads " NO EMPLOYEE", with a leading space.
    EXPECT_EQ(payColumn(t, "Name"), QStringList({" NO EMPLOYEE", "Ann Sewer", "Bob Framer"}));
    EXPECT_TRUE(t.value(0, "ID").isNull());
    EXPECT_DOUBLE_EQ(t.value(0, "UpholsteryRate").toDouble(), 0);  // the linen SKU has no rate
    EXPECT_DOUBLE_EQ(t.value(1, "UpholsteryRate").toDouble(), 7.25);
    EXPECT_DOUBLE_EQ(t.value(2, "UpholsteryRate").toDouble(), 7.25);
    // Each row carries the unit's schedule row, its schedule and the style.
    EXPECT_EQ(t.value(1, "SIID").toLongLong(), siHarbor);
    EXPECT_EQ(t.value(1, "ScheduleID").toLongLong(), monday);
    EXPECT_EQ(t.value(1, "ItemName").toString(), "Harbor Sofa");
    EXPECT_EQ(t.value(1, "Line").toString(), "Line 1");

    EXPECT_EQ(ProductionPayUpholsteryRows(db(), kPayFrom, kPayTo, "'Line 1','Line 9'").rowCount(), 4);
    // The line list is bound: a quote in it is a name, never SQL.
    EXPECT_EQ(ProductionPayUpholsteryRows(db(), kPayFrom, kPayTo, "'Line 1'' OR ''1''=''1'").rowCount(), 0);
    // An empty line list returns no rows.
    EXPECT_EQ(ProductionPayUpholsteryRows(db(), kPayFrom, kPayTo, "").rowCount(), 0);
}

TEST_F(PayTicketReports, CutEntriesCarryTheFabricYardsOfTheirSku)
{
    // The one cut team; one entry below has no team at all.
    const qint64 team = id(db(), "INSERT INTO LinesCut (Name) VALUES ('Cut Team A')");
    auto cut = [&](qint64 size1, const QDate& day, int qty, const QVariant& cutLine) {
        return id(db(), "INSERT INTO ScheduleCutDetail (SIID, CutLineID, Qty, CutDate, ItemID, Size1ID, Size2ID, ColorID, EnteredBy)"
                        " VALUES (:si, :l, :q, :d, :i, :a, :b, :c, 'cutter')",
                  {{":si", siHarbor}, {":l", cutLine}, {":q", qty}, {":d", day}, {":i", harbor}, {":a", size1}, {":b", knife},
                   {":c", nail}});
    };
    // Velvet entry on the end day; the linen entry and the one without a team fall on the start
    // day.
    const qint64 velvetCut = cut(velvet, QDate(2021, 3, 16), 3, team);
    const qint64 linenCut = cut(linen, QDate(2021, 3, 15), 2, team);
    const qint64 noTeam = cut(velvet, QDate(2021, 3, 15), 1, QVariant());
    // Cut on 3/17, outside the range.
    cut(velvet, QDate(2021, 3, 17), 9, team);

    const Table t = ProductionCutRows(db(), kPayFrom, kPayTo);
    // The entry without a cut line comes first, then the team's entries by day.
    EXPECT_EQ(payColumn(t, "ID"), QStringList({QString::number(noTeam), QString::number(linenCut), QString::number(velvetCut)}));
    // Body and pillow fabric lines (any letter case), not the glides.
    EXPECT_DOUBLE_EQ(t.value(2, "FabricYards").toDouble(), 16.5);
    // The linen SKU has no BOM links, so its fabric yards are null.
    EXPECT_TRUE(t.value(1, "FabricYards").isNull());
    EXPECT_EQ(t.value(2, "LineName").toString(), "Cut Team A");
    EXPECT_EQ(t.value(2, "Pattern").toString(), "B-12");
    EXPECT_EQ(t.value(2, "CategoryName").toString(), "Sofa");
    // No cut rate is set anywhere, so the report gives 0.
    EXPECT_EQ(t.value(2, "CutRate").toInt(), 0);
}

TEST_F(PayTicketReports, FramePayIsTheStyleRateTimesTheFramesWithBothIds)
{
    auto frame = [&](const QVariant& emp, qint64 style, const QDateTime& day, int qty) {
        return id(db(), "INSERT INTO ScheduleFramesDetailEmployee (FrameDate, StyleID, ScheduleID, ScheduleDate, EmployeeID,"
                        " FrameLine, Qty, EnteredBy) VALUES (:d, :s, :sc, :sd, :e, 'Frame 1', :q, 'bob')",
                  {{":d", day}, {":s", style}, {":sc", monday}, {":sd", QDate(2021, 3, 15)}, {":e", emp}, {":q", qty}});
    };
    // Four Harbor frames at 12.5 give an ext of 50; 23:59:30 on the end day still counts.
    const qint64 built = frame(bob, harbor, QDateTime(QDate(2021, 3, 16), QTime(23, 59, 30)), 4);
    // Alder has no frame rate, so rate and ext are 0; midnight at the start of the first day
    // counts.
    const qint64 norate = frame(bob, alder, QDateTime(QDate(2021, 3, 15), QTime(0, 0)), 2);
    // An employee ID with no row: null ID, " NO EMPLOYEE" name, first in the list.
    const qint64 ghost = frame(999, harbor, QDateTime(QDate(2021, 3, 15), QTime(8, 0)), 1);
    // Midnight after the end day is outside the range.
    frame(bob, harbor, QDateTime(QDate(2021, 3, 17), QTime(0, 0)), 6);

    const Table t = ProductionPayFrameRows(db(), kPayFrom, kPayTo);
    EXPECT_EQ(payColumn(t, "EntryID"), QStringList({QString::number(ghost), QString::number(norate), QString::number(built)}));
    EXPECT_EQ(payColumn(t, "Name"), QStringList({" NO EMPLOYEE", "Bob Framer", "Bob Framer"}));
    EXPECT_TRUE(t.value(0, "ID").isNull());
    EXPECT_EQ(t.value(1, "ID").toLongLong(), bob);
    EXPECT_DOUBLE_EQ(t.value(1, "FrameRate").toDouble(), 0);
    EXPECT_DOUBLE_EQ(t.value(1, "Ext").toDouble(), 0);
    EXPECT_DOUBLE_EQ(t.value(2, "Ext").toDouble(), 50);
    EXPECT_EQ(t.value(2, "LineName").toString(), "Frame 1");
}

TEST_F(PayTicketReports, PaySummaryCountsTheUnitsOncePerDefinitionOfTheirPattern)
{
    definition(db(), harbor, "B-12", "Sew Ticket", "Seat", 0.5, 1);
    definition(db(), harbor, "B-12", "Cutter Ticket", "Cut", 0.25, 2);
    definition(db(), harbor, "B-12", "Spread Ticket", "Spread", 0.1, 3, 1);  // inactive counts too
    // A second definition of one type and description: both rates paid.
    definition(db(), harbor, "B-12", "Sew Ticket", "Seat", 0.75, 4);
    definition(db(), harbor, "Z-9", "Sew Ticket", "Seat", 9, 1);  // no SKU has that pattern

    const Table t = BundleTicketPaySummaryRows(db(), kPayFrom, kPayTo);
    // The linen row (pattern C-3) has no definitions and drops out.
    ASSERT_EQ(t.rowCount(), 6);
    EXPECT_EQ(payColumn(t, "TicketType"),
              QStringList({"Cutter Ticket", "Cutter Ticket", "Sew Ticket", "Sew Ticket", "Spread Ticket", "Spread Ticket"}));
    EXPECT_EQ(payColumn(t, "LineName"), QStringList({"Line 1", "Line 9", "Line 1", "Line 9", "Line 1", "Line 9"}));
    EXPECT_EQ(payColumn(t, "TicketQty"), QStringList({"5", "2", "10", "4", "5", "2"}));
    EXPECT_DOUBLE_EQ(t.value(0, "TotalDollars").toDouble(), 5 * 0.25);
    EXPECT_DOUBLE_EQ(t.value(2, "TotalDollars").toDouble(), 5 * 0.5 + 5 * 0.75);
    EXPECT_DOUBLE_EQ(t.value(3, "TotalDollars").toDouble(), 2 * 1.25);
    EXPECT_EQ(t.value(0, "Pattern").toString(), "B-12");
    EXPECT_EQ(t.value(0, "StyleName").toString(), "Harbor Sofa");
    // The end day alone has no schedule dated in it, since Monday's is 3/15 and the later one is
    // 3/17, so nothing comes back.
    EXPECT_EQ(BundleTicketPaySummaryRows(db(), kPayTo, kPayTo).rowCount(), 0);
}

TEST_F(PayTicketReports, KitUsageTakesRunsEnteredOnTheDaysWithKits)
{
    // Every run is marked void; the test shows void runs still count.
    auto run = [&](const QDateTime& entered) {
        return id(db(), "INSERT INTO BundleTicketMaster (Style, Void, EnteredDate) VALUES ('Harbor Sofa', 1, :d)", {{":d", entered}});
    };
    // A kit row ties a run to a schedule, a SKU and a kit count.
    auto row = [&](qint64 master, qint64 detail, int kits, const QString& schedule) {
        db().exec("INSERT INTO BundleTicketSIID (SIID, MasterID, StyleID, BodyFabricID, PillowFabricID, MiscID, ItemDetailAutoID,"
                  " Kits, Schedule, Line) VALUES (:si, :m, :s, :a, :b, :c, :d, :k, :sc, 'Line 1')",
                  {{":si", siHarbor}, {":m", master}, {":s", harbor}, {":a", velvet}, {":b", knife}, {":c", nail}, {":d", detail},
                   {":k", kits}, {":sc", schedule}});
    };
    // Entered late on the end day, so inside the range.
    const qint64 endDay = run(QDateTime(QDate(2021, 3, 16), QTime(16, 45)));  // voided, still counted
    // Velvet SKU with 3 kits: the Harbor Leg Kit row.
    row(endDay, sku, 3, "11-2");
    // Linen SKU with 2 kits: it has no kit link, so its kit name is empty.
    row(endDay, skuLinen, 2, "11-1");
    // A row with 0 kits does not show.
    row(endDay, sku, 0, "11-3");
    // Run entered at midnight after the range; its 8 kits never show.
    row(run(QDateTime(QDate(2021, 3, 17), QTime(0, 0))), sku, 8, "11-4");

    const Table t = ProductionKitUsageRows(db(), kPayFrom, kPayTo);
    EXPECT_EQ(payColumn(t, "Schedule"), QStringList({"11-1", "11-2"}));
    EXPECT_EQ(payColumn(t, "KitName"), QStringList({"", "Harbor Leg Kit"}));
    EXPECT_EQ(payColumn(t, "KitQty"), QStringList({"2", "3"}));
    // The body fabric shows by name, from the size1 ID.
    EXPECT_EQ(t.value(1, "BodyFabric").toString(), "Velvet Navy");
}

TEST_F(PayTicketReports, FrameRatesListTheFrameCategoriesAndTheListingShowsPatternsWithoutTickets)
{
    // Both frame categories match despite letter case; the expected rows follow category name,
    // then item name.
    const qint64 frames = id(db(), "INSERT INTO BOMItemCategory (Name) VALUES ('Wood frames')");
    const qint64 sub = id(db(), "INSERT INTO BOMItemCategory (Name) VALUES ('SUB FRAME')");
    db().exec("INSERT INTO BOMItem (Name, CategoryID, FrameRate, SubUpRate, VendorPartNumber, InActive) VALUES"
              " ('Sofa Frame 84', :f, 3.5, 1.25, 'KF-84', 0), ('Old Frame', :f, NULL, NULL, NULL, 1), ('Sub Arm', :s, 2, 0.5, 'SA', 0)",
              {{":f", frames}, {":s", sub}});
    const Table rates = FrameAndSubUpRateRows(db());
    EXPECT_EQ(payColumn(rates, "Name"), QStringList({"Sub Arm", "Old Frame", "Sofa Frame 84"}));
    // A missing vendor part number reads empty and a missing rate 0; the inactive Old Frame still
    // lists.
    EXPECT_EQ(rates.value(1, "VendorPartNumber").toString(), "");
    EXPECT_DOUBLE_EQ(rates.value(1, "FrameRate").toDouble(), 0);
    EXPECT_DOUBLE_EQ(rates.value(2, "SubUpRate").toDouble(), 1.25);

    // B-12 definitions come out by their order number: Cut (1) before Seat (2).
    definition(db(), harbor, "B-12", "Sew Ticket", "Seat", 0.5, 2);
    definition(db(), harbor, "B-12", "Cutter Ticket", "Cut", 0.25, 1);
    definition(db(), harbor, "C-3", "Sew Ticket", "Old", 0.5, 1, 1);  // inactive: C-3 shows without tickets
    // A retired style with a definition is left out.
    const qint64 retired = id(db(), "INSERT INTO Item (Name, InActive) VALUES ('Retired Loveseat', 1)");
    definition(db(), retired, "", "Sew Ticket", "Seat", 1, 1);
    // A style whose SKUs are all inactive does not show.
    const qint64 gone = id(db(), "INSERT INTO Item (Name, InActive) VALUES ('Bygone Ottoman', 0)");
    db().exec("INSERT INTO ItemDetail (ItemID, Size1ID, Size2ID, ColorID, BinLocation, InActive) VALUES (:i, :a, :b, :c, 'D-1', 1)",
              {{":i", gone}, {":a", velvet}, {":b", knife}, {":c", nail}});

    const Table t = StyleBundleTicketListingRows(db());
    // Alder has no SKU and shows once with an empty pattern; Harbor shows per pattern and ticket,
    // and C-3 once with null ticket fields.
    EXPECT_EQ(payColumn(t, "Style"), QStringList({"Alder Chair", "Harbor Sofa", "Harbor Sofa", "Harbor Sofa"}));
    EXPECT_EQ(payColumn(t, "Pattern"), QStringList({"", "B-12", "B-12", "C-3"}));
    EXPECT_EQ(payColumn(t, "BTDesc"), QStringList({"", "Cut", "Seat", ""}));
    EXPECT_TRUE(t.value(3, "TicketType").isNull());
}

TEST_F(PayTicketReports, ExportChoosesTheTicketTypesOfItsGroupWithLetterCase)
{
    // Eight active types, one per definition; the group words choose subsets of these.
    const char* const types[] = {"Spread Ticket", "Cutter Ticket", "Bundler Ticket", "Cushion Ticket", "Pillow Turn",
                                 "Blow/Fill Ticket", "Sew Arm", "Sew Ticket"};
    int order = 0;
    for (const char* type : types)
        definition(db(), harbor, "B-12", type, QString("%1 desc").arg(type), 0.5, ++order);
    // This inactive sew type shows in no case, not even sew-only.
    definition(db(), harbor, "B-12", "Sew Seat", "retired", 0.5, ++order, 1);
    // Sorted, so the check ignores the report's row order.
    auto typesOf = [](const Table& t) {
        QStringList out = payColumn(t, "TicketType");
        out.sort();
        return out;
    };
    // Group words are matched with their exact case; other text is read as a list of quoted types,
    // and text that is not such a list yields nothing.
    const struct {
        bool sewOnly;
        QString group;
        QStringList expected;
    } cases[] = {
        {false, "", {"Blow/Fill Ticket", "Bundler Ticket", "Cushion Ticket", "Cutter Ticket", "Pillow Turn", "Sew Arm", "Sew Ticket",
                     "Spread Ticket"}},
        {true, "", {"Sew Arm", "Sew Ticket"}},
        {false, "Cutting", {"Bundler Ticket", "Cutter Ticket", "Spread Ticket"}},
        {false, "Cushion Fill", {"Cushion Ticket", "Pillow Turn"}},
        {false, "Blow Fill", {"Blow/Fill Ticket"}},
        // Not a group word: read as a list of one type no definition has.
        {false, "cutting", {}},
        {false, "'Sew Arm'", {"Sew Arm"}},
        {false, "'Sew Arm','Pillow Turn'", {"Pillow Turn", "Sew Arm"}},
        {true, "Cutting", {}},
        {false, "'Sew Arm') OR (1=1", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.sewOnly).arg(c.group).toStdString());
        EXPECT_EQ(typesOf(BundleTicketExportRows(db(), c.sewOnly, c.group)), c.expected);
    }
}

TEST_F(PayTicketReports, ExportedWorkbookReadsBackThroughTheImportUnchanged)
{
    // The 0.3125 rate checks that four decimals survive the workbook.
    definition(db(), harbor, "B-12", "Sew Seat", "Seat 2 pc", 0.3125, 1);
    definition(db(), harbor, "B-12", "Cutter Ticket", "Cut body", 1.5, 2);
    definition(db(), alder, "A-1", "Sew Arm", "Arms", 0.75, 3);
    // Inactive, so not exported, and the import must leave it untouched.
    definition(db(), alder, "A-1", "Sew Back", "retired", 9, 4, 1);
    // Every column the import could change, joined with '|'; the rate goes through QString::number
    // so equal doubles compare as equal text.
    auto snapshot = [&] {
        QStringList out;
        for (const Row& r : db().all("SELECT ID, StyleID, Pattern, TicketType, Description, Rate, OrderBy, InActive"
                                     " FROM BundleTicketDefinition ORDER BY ID"))
            out << QStringList({r["ID"].toString(), r["StyleID"].toString(), r["Pattern"].toString(), r["TicketType"].toString(),
                                r["Description"].toString(), QString::number(r["Rate"].toDouble()), r["OrderBy"].toString(),
                                r["InActive"].toString()})
                       .join('|');
        return out;
    };
    const QStringList start = snapshot();

    // The menu's export of every type, then the viewer's Export Spreadsheet.
    RegisterPayTicketReportActions();
    // "false,''" parses as sew-only off and an empty group, which exports every active type.
    ASSERT_TRUE(Actions::run("ShowBundleTicketExportReport", Actions::parseArgs("false,''")));
    ASSERT_EQ(host_.viewed.size(), 1u);
    ReportViewerControl viewer;
    viewer.setReportSource(host_.viewed.front());
    viewer.viewReport();
    const QString path = dir_.filePath("tickets.xlsx");
    // The chooser returns a fixed path for this click, then is swapped for one returning an empty
    // path.
    ReportViewerControl::setSaveFileChooser([&](QWidget*, const QString&, const QString&, const QString&) { return path; });
    click(control<QPushButton>(&viewer, "btnExportSpreadsheet"));
    ReportViewerControl::setSaveFileChooser([](QWidget*, const QString&, const QString&, const QString&) { return QString(); });
    ASSERT_TRUE(QFile::exists(path));

    const Workbook book = Workbook::open(path);
    // Row 1 holds these 13 headings in this order.
    const QStringList headings = {"Category", "BTID", "StyleID", "StyleName", "Pattern", "TicketType", "BTDesc",
                                  "BTRate", "BTOrderBy", "EnteredBy", "EnteredDate", "EditedBy", "EditedDate"};
    for (int c = 0; c < headings.size(); ++c)
        EXPECT_EQ(book.text(1, c + 1), headings[c]) << "column " << c + 1;
    // One heading row plus three active definitions.
    ASSERT_EQ(book.lastRow(), 4);  // the three active definitions
    // Alder's arm ticket comes first: category, style, pattern, order.
    EXPECT_EQ(book.text(2, 4), "Alder Chair");
    EXPECT_EQ(book.text(2, 6), "Sew Arm");
    EXPECT_EQ(book.text(3, 7), "Seat 2 pc");
    EXPECT_EQ(book.text(3, 8), "0.3125");
    // EnteredDate goes out as a date cell, not text.
    EXPECT_EQ(book.cell(3, 11).kind, WorkbookCell::Kind::Date);

    // The import stops at the first empty row, row 5, and logs only that; the unchanged snapshot
    // shows the round trip edits nothing.
    const QStringList log = ImportBundleTicketDefinitions(db(), book, "importer");
    EXPECT_EQ(log, QStringList({"Exited on Row 5 because apparent end of data."}));
    EXPECT_EQ(snapshot(), start);
}

TEST_F(PayTicketReports, ProceduresSetTheirTextsAndSections)
{
    RegisterPayTicketReportActions();
    // Index is used below: 0–2 pay data layouts, 3–4 upholstery, 5 cut, 6 frame, 7–8 pay summary,
    // 9 kit usage, 10 frame rates, 11 listing.
    const struct {
        const char* target;
        QVariantList args;
        const char* definition;
    } runs[] = {
        {"ShowProductionPayDataReport", {kPayFrom, kPayTo, ""}, "crptProductionPayDataReport"},
        {"ShowProductionPayDataReport2", {kPayFrom, kPayTo, ""}, "crptProductionPayDataReport2"},
        {"ShowProductionPayDataExportReport", {kPayFrom, kPayTo, ""}, "crptProductionPayDataReport2Export"},
        {"ShowProductionPayUpholsteryReport", {kPayFrom, kPayTo, false, "'Line 1'"}, "crptProductionPayUpholsteryReport"},
        {"ShowProductionPayUpholsteryReport", {kPayFrom, kPayTo, true, "'Line 1'"}, "crptProductionPayUpholsteryReport"},
        {"ShowProductionCutReport", {kPayFrom, kPayTo}, "crptProductionCutReport2"},
        {"ShowProductionPayFrameReport", {kPayFrom, kPayTo}, "crptProductionPayFrameReport"},
        {"ShowBundleTicketPaySummaryReport", {kPayFrom, kPayTo, false}, "crptBundleTicketPaySummaryReport"},
        {"ShowBundleTicketPaySummaryReport", {kPayFrom, kPayTo, true}, "crptBundleTicketPaySummaryReport"},
        {"ShowProductionKitUsageReport", {kPayFrom, kPayTo}, "crptProductionKitUsageReport"},
        {"ShowFrameAndSubUpRateReport", {}, "crptFrameAndSubUpRateReport"},
        {"ShowStyleBundleTicketListingReport", {}, "crptStyleBundleTicketListingReport"},
    };
    for (const auto& r : runs)
        ASSERT_TRUE(Actions::run(r.target, r.args)) << r.target;
    ASSERT_EQ(host_.viewed.size(), std::size(runs));
    for (size_t i = 0; i < std::size(runs); ++i)
        EXPECT_EQ(host_.viewed[i]->name(), runs[i].definition);
    const auto& v = host_.viewed;
    // The pay data and summary reports print the range as one "from - to" text.
    for (int i : {0, 1, 7})
        EXPECT_EQ(v[i]->text("txtDateRange"), "3/15/2021 - 3/16/2021");
    for (int i : {3, 5, 6}) {
        EXPECT_EQ(v[i]->text("txtDateFrom"), kPayFrom);
        EXPECT_EQ(v[i]->text("txtDateTo"), kPayTo);
    }
    for (int i : {0, 3, 5, 6, 7, 10, 11})
        EXPECT_EQ(v[i]->text("CompanyLine1"), MainMod::CompanyName);
    // Section10 is hidden when the boolean argument is false and shown when true, for both
    // upholstery and the pay summary.
    EXPECT_TRUE(v[3]->isSuppressed("Section10"));
    EXPECT_FALSE(v[4]->isSuppressed("Section10"));
    EXPECT_TRUE(v[7]->isSuppressed("Section10"));
    EXPECT_FALSE(v[8]->isSuppressed("Section10"));
    // The host's depth is back at 0 after every run.
    EXPECT_EQ(host_.depth, 0);
}

TEST_F(PayTicketReports, EveryReportRendersItsRows)
{
    // Just enough data for each report to print a row.
    pay(db(), ann, QDate(2021, 3, 15), "11-1", QDateTime(QDate(2021, 3, 15), QTime(14, 0)));
    const qint64 sn = unit(db(), QDateTime(QDate(2021, 3, 15), QTime(10, 0)), velvet);
    credit(db(), sn, ann, "Line 1");
    db().exec("INSERT INTO ScheduleCutDetail (SIID, Qty, CutDate, ItemID, Size1ID, Size2ID, ColorID) VALUES (:si, 2, :d, :i, :a, :b, :c)",
              {{":si", siHarbor}, {":d", QDate(2021, 3, 15)}, {":i", harbor}, {":a", velvet}, {":b", knife}, {":c", nail}});
    db().exec("INSERT INTO ScheduleFramesDetailEmployee (FrameDate, StyleID, EmployeeID, FrameLine, Qty) VALUES (:d, :s, :e, 'Frame 1', 4)",
              {{":d", QDate(2021, 3, 15)}, {":s", harbor}, {":e", bob}});
    definition(db(), harbor, "B-12", "Sew Arm", "Arms", 0.75, 1);
    const qint64 master = id(db(), "INSERT INTO BundleTicketMaster (EnteredDate) VALUES (:d)", {{":d", QDateTime(QDate(2021, 3, 15), QTime(9, 0))}});
    db().exec("INSERT INTO BundleTicketSIID (MasterID, StyleID, ItemDetailAutoID, Kits, Schedule, Line) VALUES (:m, :s, :d, 2, '11-1', 'Line 1')",
              {{":m", master}, {":s", harbor}, {":d", sku}});
    const qint64 frames = id(db(), "INSERT INTO BOMItemCategory (Name) VALUES ('Frames')");
    db().exec("INSERT INTO BOMItem (Name, CategoryID, FrameRate) VALUES ('Sofa Frame 84', :c, 3.5)", {{":c", frames}});
    const struct {
        const char* definition;
        std::function<void()> run;
        QStringList shows;
    } cases[] = {
        {"crptProductionPayDataReport", [&] { ShowProductionPayDataReport(db(), kPayFrom, kPayTo, ""); }, {"Ann Sewer", "Sewing", "3/15/2021 - 3/16/2021"}},
        {"crptProductionPayDataReport2", [&] { ShowProductionPayDataReport2(db(), kPayFrom, kPayTo, ""); }, {"Ann Sewer", "Sew Seat"}},
        {"crptProductionPayDataReport2Export", [&] { ShowProductionPayDataExportReport(db(), kPayFrom, kPayTo, ""); }, {"Ann Sewer", "11-1"}},
        {"crptProductionPayUpholsteryReport", [&] { ShowProductionPayUpholsteryReport(db(), kPayFrom, kPayTo, true, "'Line 1'"); }, {"Ann Sewer", "Velvet Navy", "7.25"}},
        {"crptProductionCutReport2", [&] { ShowProductionCutReport(db(), kPayFrom, kPayTo); }, {"Harbor Sofa", "16.50"}},
        {"crptProductionPayFrameReport", [&] { ShowProductionPayFrameReport(db(), kPayFrom, kPayTo); }, {"Bob Framer", "50.00"}},
        {"crptBundleTicketPaySummaryReport", [&] { ShowBundleTicketPaySummaryReport(db(), kPayFrom, kPayTo, true); }, {"Sew Arm", "Line 9"}},
        {"crptProductionKitUsageReport", [&] { ShowProductionKitUsageReport(db(), kPayFrom, kPayTo); }, {"Harbor Leg Kit", "11-1"}},
        {"crptFrameAndSubUpRateReport", [&] { ShowFrameAndSubUpRateReport(db()); }, {"Sofa Frame 84", "Frames"}},
        {"crptStyleBundleTicketListingReport", [&] { ShowStyleBundleTicketListingReport(db()); }, {"Harbor Sofa", "Arms"}},
        {"crptBundleTicketExportReport", [&] { ShowBundleTicketExportReport(db(), false, ""); }, {"Harbor Sofa", "Sew Arm"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.definition);
        // The expected texts follow from the plant: 16.50 is 14 + 2.5 fabric yards, 50.00 is 4
        // frames at 12.5, 7.25 the velvet SKU's rate.
        ShownReportText(host_, c.definition, c.run, dir_.filePath(QString(c.definition) + ".pdf"), c.shows);
    }
}

namespace {

// Dialog fixture: the clock sits on 3/16/2021 so date pickers open on that day; three extra
// employees give an empty, a null and a repeated department.
class PayTicketDialogs : public ScreenTest, protected PayPlant {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        SetSampleCompany();
        Clock::set(QDateTime(QDate(2021, 3, 16), QTime(9, 30)));
        seed(db());
        db().exec("INSERT INTO LineEmployees (Name, Department) VALUES ('Dee', ''), ('Eve', NULL), ('Fay', 'Sewing')");
        // Signed in with every permission these dialogs and menus ask for.
        signInAs("User", {"Production - Pay Report", "Production - Kit Usage Report", "Bundle Ticket Pay Summary Report",
                          "Bundle Ticket Report", "BOM Navigator"});
    }
    void TearDown() override
    {
        Clock::reset();
        ScreenTest::TearDown();
    }
    // Runs the target's action, lets events settle, then looks the form up by "oe::" plus the
    // target name.
    Form* open(const char* target)
    {
        EXPECT_TRUE(Actions::run(QString::fromLatin1(target)));
        settle();
        return FormRegistry::instance().find(QStringLiteral("oe::") + target);
    }
    void ok(Form* f) { click(control<QPushButton>(f, "btnOK")); }
    RecordingHost host_;
    // Procedures named to capture land in capture.calls as name and arguments instead of running.
    ActionCapture capture;
};

} // namespace

TEST_F(PayTicketDialogs, EachMenuDialogOpensWithTodayAndAsksItsPermissionOnOk)
{
    const struct {
        const char* target;
        const char* caption;
        const char* permission;
        const char* procedure;
    } cases[] = {
        {"frmProductionFrameReport", "Production Frame Report", "Production - Pay Report", "ShowProductionPayFrameReport"},
        {"frmProductionCutReport", "Production Cut Report", "Production - Pay Report", "ShowProductionCutReport"},
        {"frmProductionKitUsageReport", "Production Kit Usage Report", "Production - Kit Usage Report", "ShowProductionKitUsageReport"},
        {"frmBundleTicketPaySummaryReport", "BundleTicket Pay Summary Report", "Bundle Ticket Pay Summary Report",
         "ShowBundleTicketPaySummaryReport"},
        {"frmProductionPayDataReport", "Production Pay Data Report", "Production - Pay Report", "ShowProductionPayDataReport"},
        {"frmProductionPayUpholsteryReport", "Production Pay Upholstery Report", "Production - Pay Report",
         "ShowProductionPayUpholsteryReport"},
    };
    // Each dialog: today's dates, a refusal without its permission, then one call with the chosen
    // dates.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        capture(c.procedure);
        messages_->clear();
        capture.calls.clear();
        Form* f = open(c.target);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->windowTitle(), c.caption);
        EXPECT_EQ(control<DatePicker>(f, "dtStart")->Value(), QDate(2021, 3, 16));
        EXPECT_EQ(control<DatePicker>(f, "dtEnd")->Value(), QDate(2021, 3, 16));
        // Only a permission none of these dialogs asks for.
        signInAs("User", {"Bundle Ticket Report"});
        ok(f);
        ASSERT_EQ(messages_->messages().size(), 1u);
        EXPECT_EQ(messages_->last().text, "You do not have permission to run this report.");
        EXPECT_TRUE(capture.calls.empty());
        signInAs("User", {c.permission});
        // A changed start date shows the picker's value is what gets passed.
        control<DatePicker>(f, "dtStart")->setValue(QDate(2021, 3, 1));
        ok(f);
        ASSERT_EQ(capture.calls.size(), 1u);
        EXPECT_EQ(capture.calls[0].first, c.procedure);
        EXPECT_EQ(capture.calls[0].second.value(0).toString(), "3/1/2021");
        EXPECT_EQ(capture.calls[0].second.value(1).toString(), "3/16/2021");
        // The call adds no message; the count stays at the one refusal.
        EXPECT_EQ(messages_->messages().size(), 1u);
        // Closing every form lets the next case open its dialog afresh.
        FormRegistry::instance().closeAll(true);
        settle();
    }
}

TEST_F(PayTicketDialogs, PayDataChecksChooseTheLayoutAndTheDepartmentPassesAsTyped)
{
    // All three layouts are captured, so each OK records which one it chose.
    for (const char* p : {"ShowProductionPayDataReport", "ShowProductionPayDataReport2", "ShowProductionPayDataExportReport"})
        capture(p);
    Form* f = open("frmProductionPayDataReport");
    ASSERT_TRUE(f);
    auto* dept = control<ComboBox>(f, "cmbDepartment");
    QStringList entries;
    for (int i = 0; i < dept->ListCount(); ++i)
        entries << dept->List(i);
    // The empty and the missing department are one empty entry.
    EXPECT_EQ(entries, QStringList({"", "Cushions & Fill's", "Frames", "Sewing"}));
    EXPECT_EQ(dept->Text(), "");
    const struct {
        bool details, exportLayout;
        const char* procedure;
    } cases[] = {
        {false, false, "ShowProductionPayDataReport"},
        {true, false, "ShowProductionPayDataReport2"},
        {false, true, "ShowProductionPayDataExportReport"},
        {true, true, "ShowProductionPayDataReport2"},
    };
    // Details wins over the export layout when both are checked.
    for (const auto& c : cases) {
        control<CheckBox>(f, "chkShowDetails")->setValue(c.details ? 1 : 0);
        control<CheckBox>(f, "chkShowDetailsExport")->setValue(c.exportLayout ? 1 : 0);
        ok(f);
        ASSERT_FALSE(capture.calls.empty());
        EXPECT_EQ(capture.calls.back().first, c.procedure);
        EXPECT_EQ(capture.calls.back().second.value(2).toString(), "");
    }
    dept->setText("Cushions & Fill's");
    ok(f);
    // The department passes as typed, apostrophe and ampersand included.
    EXPECT_EQ(capture.calls.back().second.value(2).toString(), "Cushions & Fill's");
    // The checks stay as they were between runs.
    EXPECT_EQ(capture.calls.back().first, "ShowProductionPayDataReport2");
}

TEST_F(PayTicketDialogs, UpholsteryPassesTheChosenLinesAndRunsNothingWithNone)
{
    capture("ShowProductionPayUpholsteryReport");
    Form* f = open("frmProductionPayUpholsteryReport");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->findChild<QPushButton*>("btnSelectAll"), nullptr);
    auto* lines = control<ListBox>(f, "lstLines");
    ASSERT_EQ(lines->ListCount(), 2);
    control<CheckBox>(f, "chkSNDetail")->setValue(1);
    ok(f);
    ASSERT_EQ(capture.calls.size(), 1u);
    // Arguments: the two dates, the serial-detail check as true, then the selected lines as quoted
    // names.
    EXPECT_EQ(capture.calls[0].second, QVariantList({"3/16/2021", "3/16/2021", true, "'Line 1','Line 9'"}));
    lines->setSelected(0, false);
    ok(f);
    EXPECT_EQ(capture.calls.back().second.value(3).toString(), "'Line 9'");
    // With no line selected OK runs nothing and shows no message.
    lines->setSelected(1, false);
    ok(f);
    EXPECT_EQ(capture.calls.size(), 2u);
    EXPECT_TRUE(messages_->empty());
}

TEST_F(PayTicketDialogs, TicketExportNeedsATypeAndRunsTheExportOfTheChosenTypes)
{
    definition(db(), harbor, "B-12", "Sew Arm", "Arms", 0.75, 1);
    definition(db(), harbor, "B-12", "Sew Back", "Backs", 0.75, 2);
    Form* f = open("frmBundleTicketExportReport");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), "Bundle Ticket Export Report");
    EXPECT_EQ(f->findChild<DatePicker*>("dtStart"), nullptr);
    auto* types = control<ListBox>(f, "lstItem");
    // 17 types are listed although only two definitions exist.
    ASSERT_EQ(types->ListCount(), 17);
    EXPECT_EQ(types->List(0), "Blow/Fill Ticket");
    EXPECT_EQ(types->List(16), "Spread Ticket");
    // OK with no type selected warns and shows no report.
    ok(f);
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->last().text, "You must select a Ticket Type.");
    EXPECT_EQ(messages_->last().title, "Invalid Selection");
    EXPECT_TRUE(host_.viewed.empty());
    for (int i = 0; i < types->ListCount(); ++i)
        if (types->List(i) == "Sew Arm")
            types->setSelected(i, true);
    ok(f);
    ASSERT_EQ(host_.viewed.size(), 1u);
    EXPECT_EQ(host_.viewed[0]->name(), "crptBundleTicketExportReport");
    // Only the Sew Arm definition comes back, not Sew Back.
    EXPECT_EQ(payColumn(host_.viewed[0]->rows(), "BTDesc"), QStringList({"Arms"}));
}

TEST_F(PayTicketDialogs, TheBundleTicketMenuRunsTheExportsWithTheirFixedArguments)
{
    capture("ShowBundleTicketExportReport");
    capture("ShowStyleBundleTicketListingReport");
    capture("ShowFrameAndSubUpRateReport");
    // The menu asks its own permission first.
    signInAs("User", {"BOM Navigator"});
    action("mnuBundleTicketExportCutting")->trigger();
    EXPECT_EQ(messages_->last().text, "You do not have permission to view this report.");
    EXPECT_TRUE(capture.calls.empty());
    signInAs("User", {"Bundle Ticket Report", "BOM Navigator"});
    // Each item must be enabled and, when triggered, run its procedure once.
    for (const char* item : {"mnuBundleTicketExport", "mnuBundleTicketExportCutting", "mnuBundleTicketExportCushionFill",
                             "mnuBundleTicketExportBlowFill", "mnuStyleFabricBundleTicketListing", "mnuFrameAndSubUpRate"}) {
        QAction* a = action(item);
        ASSERT_TRUE(a) << item;
        EXPECT_TRUE(a->isEnabled()) << item;
        a->trigger();
    }
    ASSERT_EQ(capture.calls.size(), 6u);
    // The plain export passes sew-only true with no group; the group items pass sew-only false and
    // their group word.
    EXPECT_EQ(capture.calls[0].second, QVariantList({true, ""}));
    EXPECT_EQ(capture.calls[1].second, QVariantList({false, "Cutting"}));
    EXPECT_EQ(capture.calls[2].second, QVariantList({false, "Cushion Fill"}));
    EXPECT_EQ(capture.calls[3].second, QVariantList({false, "Blow Fill"}));
    EXPECT_EQ(capture.calls[4].first, "ShowStyleBundleTicketListingReport");
    EXPECT_EQ(capture.calls[5].first, "ShowFrameAndSubUpRateReport");
}
