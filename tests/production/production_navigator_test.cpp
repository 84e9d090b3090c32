/*
 * Calls the production navigator's grid-filling functions directly on a Grid and checks rows, cell
 * text, colours, hidden rows and columns, and sort order. The functions cover the schedule by
 * line, the run and cut pivots, the frame schedule and frame lines, the detail lists and the style
 * picture path. Each test starts from one schedule on mon from ScheduleFixture. Small helpers
 * insert lines, teams, units, cut entries and item counters. colOf and column read results back by
 * header text or by column. Several tests count database statements to prove that a bad or empty
 * key reads nothing.
 */
#include "ScheduleFixture.h"
#include "production/ProductionNavigator.h"
#include "runtime/Settings.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

using namespace oe;
using namespace oe::test;

namespace {

// The three back colours the grids are expected to use: light yellow for line rows and partial
// progress, green for a count that reaches its quantity, and red for a count above it.
constexpr VbColor kYellow = RGB(255, 255, 192);
constexpr VbColor kGreen = RGB(192, 255, 192);
constexpr VbColor kRed = RGB(255, 192, 192);

// SetUp adds a released schedule for mon that each test fills with items.
class ProductionNavigatorTest : public ScheduleFixture {
protected:
    void SetUp() override
    {
        ScheduleFixture::SetUp();
        sched = schedule(mon, true);
    }
    // Sets a schedule item's counters (NULL where a QVariant is null).
    void counts(qint64 id, const QVariant& cut, const QVariant& printed, const QVariant& scanned)
    {
        // A null QVariant stores SQL NULL, which the schedule grid's line totals read as 0.
        db().exec("UPDATE ScheduleItems SET QtyCut = :c, QtyPrinted = :p, QtyScanned = :s WHERE ID = :id",
                  {{":c", cut}, {":p", printed}, {":s", scanned}, {":id", id}});
    }
    // Inserts a production line. These are the lines that the run pivot uses as columns when they
    // are active.
    qint64 line(const QString& name, bool inactive = false)
    {
        return db().insert("INSERT INTO Lines (Name, InActive) VALUES (:n, :i)", {{":n", name}, {":i", inactive}});
    }
    // The table name is pasted into the SQL text, so it is only given literal names here: LinesCut
    // for cut teams and LinesFrames for frame lines.
    qint64 team(const char* table, const QString& name, bool inactive = false)
    {
        return db().insert(QString("INSERT INTO %1 (Name, InActive) VALUES (:n, :i)").arg(table),
                           {{":n", name}, {":i", inactive}});
    }
    // ScannedLine holds a line name, not an ID, which is how the run pivot matches units to
    // columns. Leaving the dates null gives an unprinted or unscanned unit.
    qint64 unit(qint64 siid, const QVariant& scannedLine, const QVariant& printed = {}, const QVariant& scanned = {})
    {
        return db().insert("INSERT INTO ItemSN (SIID, StyleName, ScannedLine, PrintedDate, ScannedDate) "
                           "VALUES (:si, 'Sofa', :l, :p, :s)",
                           {{":si", siid}, {":l", scannedLine}, {":p", printed}, {":s", scanned}});
    }
    // The day defaults to mon through isValid. EnteredDate is fixed at mon 9:30 so the cut grid's
    // "entered by - date" text can be compared exactly.
    qint64 cutEntry(qint64 siid, qint64 teamId, double qty, const QDate& day = {})
    {
        return db().insert("INSERT INTO ScheduleCutDetail (SIID, CutLineID, Qty, CutDate, EnteredBy, EnteredDate) "
                           "VALUES (:si, :t, :q, :d, 'clerk', :e)",
                           {{":si", siid}, {":t", teamId}, {":q", qty}, {":d", day.isValid() ? day : mon},
                            {":e", QDateTime(mon, QTime(9, 30))}});
    }
    // The column whose visible header (row 1) reads `name`, from `from` on.
    static int colOf(const Grid& g, const QString& name, int from = 0)
    {
        // Returns the first matching column, so with two lines of the same name the twin is found
        // at the returned column + 1. Returns -1 when no header matches.
        for (int c = from; c < g.Cols(); ++c)
            if (g.TextMatrix(1, c) == name)
                return c;
        return -1;
    }
    // Reads one column from row `from` down; the default 1 skips the single header row.
    static QStringList column(const Grid& g, int col, int from = 1)
    {
        QStringList out;
        for (int r = from; r < g.Rows(); ++r)
            out << g.TextMatrix(r, col);
        return out;
    }

    qint64 sched = 0;
};

// ---------------------------------------------------------------------------
// "Cut/Line Schedule"

TEST_F(ProductionNavigatorTest, ScheduleGridListsEveryActiveLineWithTheReleasedItemsOfTheDayUnderIt)
{
    // The chair item is inserted second but has order 1, so it is listed before the sofa. The
    // other day's items, the unreleased schedule and the inactive line must not appear in the
    // grid.
    const qint64 second = item(sched, lineB, 2, 10, 1);
    const qint64 first = item(sched, lineB, 1, 4, 0, chair);
    counts(second, 0, 5, 10);
    counts(first, 6, QVariant(), 4);
    item(sched, lineOff, 1, 7);                        // an inactive line
    item(schedule(mon.addDays(1), true), lineA, 1, 9); // another day
    item(schedule(mon.addDays(2), false), lineA, 1, 9);

    RefreshProductionScheduleGrid(db(), grid, mon);

    ASSERT_EQ(grid.Cols(), ProdSchedCol::Count);
    EXPECT_EQ(grid.TextMatrix(0, ProdSchedCol::SIID), "Sched Item ID");
    EXPECT_EQ(grid.TextMatrix(0, ProdSchedCol::RunTime), "Avg Run Time (m.s)");
    // Expected rows: a line row for each active line, with B Line's items right under its own row
    // sorted by order.
    EXPECT_EQ(column(grid, ProdSchedCol::Line), (QStringList{"A Line", "B Line", "B Line", "B Line", "C Zero"}));
    EXPECT_EQ(column(grid, ProdSchedCol::Mark), (QStringList{"-", "-", "", "", "-"}));
    EXPECT_EQ(column(grid, ProdSchedCol::Order), (QStringList{"", "", "1", "2", ""}));
    EXPECT_EQ(column(grid, ProdSchedCol::SIID),
              (QStringList{"", "", QString::number(first), QString::number(second), ""}));
    EXPECT_EQ(column(grid, ProdSchedCol::Info), (QStringList{"", "", "Stock", QString("Acme Furniture - SO-77(%1-1)").arg(order), ""}));
    EXPECT_EQ(column(grid, ProdSchedCol::RunTime), (QStringList{"", "", "0", "0", ""}));
    EXPECT_EQ(column(grid, ProdSchedCol::Date), QStringList(5, "3/4/2024"));
    EXPECT_EQ(column(grid, ProdSchedCol::StyleID), (QStringList{"", "", QString::number(chair), QString::number(sofa), ""}));
    // Line rows carry the line's totals, a null count read as 0.
    for (int c : std::initializer_list<int>{ProdSchedCol::Qty, ProdSchedCol::Cut, ProdSchedCol::Printed, ProdSchedCol::Scanned})
        EXPECT_EQ(grid.TextMatrix(1, c), "0");
    // B Line's totals are sums over its items: Qty 4 + 10 = 14, Cut 6 + 0 = 6, Printed NULL + 5 =
    // 5, Scanned 4 + 10 = 14.
    EXPECT_EQ(grid.TextMatrix(2, ProdSchedCol::Qty), "14");
    EXPECT_EQ(grid.TextMatrix(2, ProdSchedCol::Cut), "6");
    EXPECT_EQ(grid.TextMatrix(2, ProdSchedCol::Printed), "5");
    EXPECT_EQ(grid.TextMatrix(2, ProdSchedCol::Scanned), "14");
    EXPECT_EQ(grid.TextMatrix(3, ProdSchedCol::Printed), "0");

    // Line rows light yellow across; item counts by their progress.
    for (int r : {1, 2, 5})
        for (int c : std::initializer_list<int>{0, ProdSchedCol::Style, ProdSchedCol::Count - 1})
            EXPECT_EQ(grid.CellBackColor(r, c), kYellow) << r << "," << c;
    EXPECT_EQ(grid.CellBackColor(3, ProdSchedCol::Cut), kRed);       // 6 of 4
    EXPECT_EQ(grid.CellBackColor(3, ProdSchedCol::Printed), NoColor);  // none
    EXPECT_EQ(grid.CellBackColor(3, ProdSchedCol::Scanned), kGreen);  // 4 of 4
    EXPECT_EQ(grid.CellBackColor(4, ProdSchedCol::Cut), NoColor);
    EXPECT_EQ(grid.CellBackColor(4, ProdSchedCol::Printed), kYellow); // 5 of 10
    EXPECT_EQ(grid.CellBackColor(4, ProdSchedCol::Style), NoColor);

    // The seven ID columns are hidden but the schedule item ID stays visible. The screen test
    // finds rows by that column.
    EXPECT_EQ(grid.FixedRows(), 1);
    for (int c : std::initializer_list<int>{ProdSchedCol::LineID, ProdSchedCol::StyleID, ProdSchedCol::Size1ID, ProdSchedCol::Size2ID,
                  ProdSchedCol::ColorID, ProdSchedCol::OrderID, ProdSchedCol::OrderRow})
        EXPECT_TRUE(grid.ColHidden(c)) << c;
    EXPECT_FALSE(grid.ColHidden(ProdSchedCol::SIID));
}

// Tuesday's only schedule is not released, so its item is left out. Every active line still gets a
// zero row, dated the requested day.
TEST_F(ProductionNavigatorTest, ScheduleGridOfADayWithoutAReleasedScheduleShowsTheLinesAtZero)
{
    const QDate tue = mon.addDays(1);
    item(schedule(tue, false), lineA, 1, 9);
    RefreshProductionScheduleGrid(db(), grid, tue);
    EXPECT_EQ(column(grid, ProdSchedCol::Line), (QStringList{"A Line", "B Line", "C Zero"}));
    EXPECT_EQ(column(grid, ProdSchedCol::Qty), QStringList(3, "0"));
    EXPECT_EQ(column(grid, ProdSchedCol::Date), QStringList(3, "3/5/2024"));
}

// ---------------------------------------------------------------------------
// "Cutting Summary" and "Production Summary"

class PivotGridTest : public ProductionNavigatorTest {
protected:
    // The two "Twin" lines test how the pivots handle same-named lines, and "O'Brien" tests a
    // quote in a name. The item sits on the second Twin with 4 scheduled, 4 cut, 4 printed and 3
    // scanned.
    void SetUp() override
    {
        ProductionNavigatorTest::SetUp();
        // Two lines of one name, and a name with a quote.
        twin1 = line("Twin");
        twin2 = line("Twin");
        quoted = line("O'Brien");
        siid = item(sched, twin2, 1, 4, 1);
        counts(siid, 4, 4, 3);
    }
    qint64 twin1 = 0, twin2 = 0, quoted = 0, siid = 0;
};

// Five units are scanned under "Twin", "twin", "O'Brien", an unknown name and no name. A second
// item on A Line has 2 scheduled and 2 scanned.
TEST_F(PivotGridTest, RunGridCountsUnitsByTheLineNameTheyWereScannedUnder)
{
    for (const QVariant& l : {QVariant("Twin"), QVariant("twin"), QVariant("O'Brien"), QVariant("Nowhere"), QVariant()})
        unit(siid, l);
    const qint64 other = item(sched, lineA, 1, 2);
    counts(other, 0, 0, 2);

    RefreshRunByLineGrid(db(), grid, mon);

    // The active lines by name, then ID; row 0 (hidden) holds their IDs.
    ASSERT_EQ(grid.Cols(), PivotCol::First + 6);
    // Reading from row 0 shows that the hidden row above each line's name holds its ID.
    EXPECT_EQ(column(grid, PivotCol::First, 0).mid(0, 2), (QStringList{QString::number(lineA), "A Line"}));
    QStringList names, ids;
    for (int c = PivotCol::First; c < grid.Cols(); ++c) {
        ids << grid.TextMatrix(0, c);
        names << grid.TextMatrix(1, c);
    }
    // Columns follow name order, and the two Twins follow ID order, which row 0 confirms.
    EXPECT_EQ(names, (QStringList{"A Line", "B Line", "C Zero", "O'Brien", "Twin", "Twin"}));
    EXPECT_EQ(ids.mid(4), (QStringList{QString::number(twin1), QString::number(twin2)}));
    EXPECT_EQ(grid.TextMatrix(1, PivotCol::Total), "Total Run Qty");
    EXPECT_EQ(grid.FixedRows(), 2);
    EXPECT_TRUE(grid.RowHidden(0));

    // Rows by line name: "A Line" first; each unit counted once per column.
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.TextMatrix(2, PivotCol::SIID), QString::number(other));
    EXPECT_EQ(grid.TextMatrix(3, PivotCol::SIID), QString::number(siid));
    const int twin = colOf(grid, "Twin");
    // "Twin" and "twin" both match each Twin column, giving 2 in each, so the name match ignores
    // case. The unknown and empty names land in no column.
    EXPECT_EQ(grid.TextMatrix(3, twin), "2");
    EXPECT_EQ(grid.TextMatrix(3, twin + 1), "2");
    EXPECT_EQ(grid.TextMatrix(3, colOf(grid, "O'Brien")), "1");
    EXPECT_EQ(grid.TextMatrix(3, colOf(grid, "A Line")), "0");
    // The total is the item's own counter, not the sum of the columns.
    EXPECT_EQ(grid.TextMatrix(3, PivotCol::Total), "3");
    EXPECT_EQ(grid.TextMatrix(3, PivotCol::Info), QString("Acme Furniture - SO-77(%1-1)").arg(order));
    EXPECT_EQ(grid.TextMatrix(2, PivotCol::Info), "Stock");
    // The A Line item scanned 2 of 2 is green. The Twin item scanned 3 of 4 is yellow out to the
    // last column.
    EXPECT_EQ(grid.CellBackColor(2, 0), kGreen);
    EXPECT_EQ(grid.CellBackColor(3, grid.Cols() - 1), kYellow);
    for (int c : std::initializer_list<int>{PivotCol::SIID, PivotCol::StyleID, PivotCol::Size1ID, PivotCol::Size2ID, PivotCol::ColorID})
        EXPECT_TRUE(grid.ColHidden(c));
}

TEST_F(PivotGridTest, CutGridCreditsEachTeamWithItsOwnEntries)
{
    // The three active teams become columns; the inactive one does not, although its entry of 5
    // exists.
    const qint64 t1 = team("LinesCut", "Twin"), t2 = team("LinesCut", "Twin"), q = team("LinesCut", "O'Brien");
    const qint64 retired = team("LinesCut", "Gone", true);
    cutEntry(siid, t1, 1);
    cutEntry(siid, t2, 2);
    cutEntry(siid, t2, 1);
    cutEntry(siid, q, 3);
    cutEntry(siid, retired, 5);
    counts(siid, 9, 0, 0);

    RefreshCutByTeamGrid(db(), grid, mon);

    ASSERT_EQ(grid.Cols(), PivotCol::First + 3);
    EXPECT_EQ(grid.TextMatrix(1, PivotCol::Total), "Total Cut Qty");
    const int twin = colOf(grid, "Twin");
    // The first Twin column is t1, the team with the lower ID. Counts are credited by team ID: t1
    // has 1 and t2 has 2 + 1 = 3.
    EXPECT_EQ(grid.TextMatrix(0, twin), QString::number(t1));
    EXPECT_EQ(grid.TextMatrix(2, twin), "1");
    EXPECT_EQ(grid.TextMatrix(2, twin + 1), "3");
    EXPECT_EQ(grid.TextMatrix(2, colOf(grid, "O'Brien")), "3");
    // 9 is the QtyCut set by counts, not the 12 that all the entries add up to.
    EXPECT_EQ(grid.TextMatrix(2, PivotCol::Total), "9");
    // More cut than scheduled: the grid's own colour.
    EXPECT_EQ(grid.CellBackColor(2, 0), NoColor);
}

TEST_F(PivotGridTest, WithoutActiveTeamsTheCutGridKeepsItsFixedColumnsAndRows)
{
    // With no cut teams at all, only the fixed columns remain. The item's row still shows QtyCut 4
    // of 4 in green.
    RefreshCutByTeamGrid(db(), grid, mon);
    EXPECT_EQ(grid.Cols(), PivotCol::First);
    ASSERT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(2, PivotCol::Total), "4");
    EXPECT_EQ(grid.CellBackColor(2, 0), kGreen);

    // A day with no schedule leaves just the two fixed rows.
    RefreshCutByTeamGrid(db(), grid, mon.addDays(1));
    EXPECT_EQ(grid.Rows(), 2);
}

// ---------------------------------------------------------------------------
// "Frame Schedule" and "Frame Summary"

TEST_F(ProductionNavigatorTest, FrameGridsShowOneRowPerScheduleAndStyle)
{
    // Sofa appears on A Line (3) and B Line (4), and chair on B Line (2). The frame schedule
    // merges them by style, sorted by name: Chair 2 and Sofa 7.
    item(sched, lineA, 1, 3, 1);
    item(sched, lineB, 1, 4);  // the sofa again: one row, 7 scheduled
    item(sched, lineB, 2, 2, 0, chair);
    const qint64 f1 = team("LinesFrames", "Frame 1"), f2 = team("LinesFrames", "Frame 2");
    const qint64 old = team("LinesFrames", "Frame 0", true);
    db().insert("INSERT INTO ScheduleFrames (ScheduleID, ItemID, Qty) VALUES (:s, :i, 9)", {{":s", sched}, {":i", sofa}});
    for (auto [l, q] : std::initializer_list<std::pair<qint64, int>>{{f1, 2}, {f1, 3}, {f2, 1}, {old, 3}})
        db().insert("INSERT INTO ScheduleFramesDetail (ScheduleID, ItemID, FrameLineID, Qty) VALUES (:s, :i, :l, :q)",
                    {{":s", sched}, {":i", sofa}, {":l", l}, {":q", q}});

    RefreshFrameScheduleGrid(db(), grid, mon);
    ASSERT_EQ(grid.Rows(), 3);
    EXPECT_EQ(column(grid, FrameSchedCol::Style), (QStringList{"Chair", "Sofa"}));
    EXPECT_EQ(column(grid, FrameSchedCol::SchedQty), (QStringList{"2", "7"}));
    // FrameQty comes from ScheduleFrames: 9 for the sofa, 0 for the chair with no row. The sofa's
    // 9 against 7 scheduled turns that cell red.
    EXPECT_EQ(column(grid, FrameSchedCol::FrameQty), (QStringList{"0", "9"}));
    EXPECT_EQ(column(grid, FrameSchedCol::SchedID), QStringList(2, QString::number(sched)));
    EXPECT_EQ(grid.CellBackColor(1, FrameSchedCol::FrameQty), NoColor);
    EXPECT_EQ(grid.CellBackColor(2, FrameSchedCol::FrameQty), kRed);
    EXPECT_EQ(grid.CellBackColor(2, FrameSchedCol::Style), NoColor);
    EXPECT_TRUE(grid.ColHidden(FrameSchedCol::SchedID));
    EXPECT_TRUE(grid.ColHidden(FrameSchedCol::StyleID));

    Grid lines;
    RefreshFrameLineGrid(db(), lines, mon);
    // Seven fixed columns, one per active frame line, and one more at the end, 10 in all.
    ASSERT_EQ(lines.Cols(), 7 + 2 + 1);
    EXPECT_EQ(lines.TextMatrix(1, 6), "Total Qty");
    EXPECT_EQ(lines.TextMatrix(1, 7), "Frame 1");
    EXPECT_EQ(lines.TextMatrix(0, 8), QString::number(f2));
    ASSERT_EQ(lines.Rows(), 4);
    // The inactive frame line counts in the total, in no column.
    EXPECT_EQ(lines.TextMatrix(3, 6), "9");
    // Frame 1 is credited 2 + 3 = 5 from its two entries, and Frame 2 is credited 1.
    EXPECT_EQ(lines.TextMatrix(3, 7), "5");
    EXPECT_EQ(lines.TextMatrix(3, 8), "1");
    EXPECT_EQ(lines.TextMatrix(2, 7), "0");
    // The chair row is yellow out to the last column. The sofa row keeps no colour.
    EXPECT_EQ(lines.CellBackColor(2, 9), kYellow);
    EXPECT_EQ(lines.CellBackColor(3, 0), NoColor);
    EXPECT_TRUE(lines.RowHidden(0));

    // No active frame line: the seven columns and the empty last one.
    db().exec("UPDATE LinesFrames SET InActive = 1");
    RefreshFrameLineGrid(db(), lines, mon);
    EXPECT_EQ(lines.Cols(), 8);
    EXPECT_EQ(lines.TextMatrix(3, 6), "9");
}

// ---------------------------------------------------------------------------
// The detail grids

TEST_F(ProductionNavigatorTest, DetailGridsListTheUnitsAndCutEntriesOfTheScheduleItemInOrder)
{
    // The four units belong to one item. The extra unit on an order-2 item must not be listed.
    const qint64 si = item(sched, lineA, 1, 5);
    const QDateTime day1(mon, QTime(8, 0)), day2(mon.addDays(1), QTime(8, 0));
    const qint64 late = unit(si, "A Line", day2, day2);
    const qint64 scanned = unit(si, "A Line", day1, day1);
    const qint64 unscanned = unit(si, QVariant(), day1);
    const qint64 unprinted = unit(si, QVariant());
    unit(item(sched, lineA, 2, 5), "A Line", day1, day1);

    Grid units;
    FillProductionDetails(db(), units, QString::number(si));
    ASSERT_EQ(units.Cols(), 15);
    EXPECT_EQ(units.TextMatrix(0, 13), "Location");
    // Listed as unprinted, printed but unscanned, scanned on day 1, then day 2: insertion order
    // reversed.
    EXPECT_EQ(column(units, 0), (QStringList{QString::number(unprinted), QString::number(unscanned),
                                             QString::number(scanned), QString::number(late)}));
    // Column 11 of the row for the day-1 scanned unit shows its date and time as M/d/yyyy h:mm:ss
    // AP.
    EXPECT_EQ(units.TextMatrix(3, 11), "3/4/2024 8:00:00 AM");

    const qint64 tB = team("LinesCut", "Team B"), tA = team("LinesCut", "Team A");
    const qint64 c3 = cutEntry(si, tA, 1, mon.addDays(1));
    const qint64 c2 = cutEntry(si, tB, 2);
    const qint64 c1 = cutEntry(si, tA, 3);
    Grid cuts;
    FillCutDetails(db(), cuts, QString::number(si));
    ASSERT_EQ(cuts.Cols(), 12);
    // c1 was inserted last but comes first. Entries for mon come before c3, dated the next day.
    EXPECT_EQ(column(cuts, 0), (QStringList{QString::number(c1), QString::number(c2), QString::number(c3)}));
    EXPECT_EQ(column(cuts, 8), (QStringList{"Team A", "Team B", "Team A"}));
    // A stock item: no customer, no order.
    EXPECT_EQ(cuts.TextMatrix(1, 6), "");
    EXPECT_EQ(cuts.TextMatrix(1, 7), "");
    EXPECT_EQ(cuts.TextMatrix(1, 1), "Sofa");
    EXPECT_EQ(cuts.TextMatrix(1, 2), "Sofas");
    EXPECT_EQ(cuts.TextMatrix(1, 10), "3");
    EXPECT_EQ(cuts.TextMatrix(1, 11), "clerk - 3/4/2024 9:30:00 AM");

    // A key that is empty or no number: header rows only, nothing read.
    for (const QString& key : {QString(), QString("1 OR 1=1"), QString("x")}) {
        const qint64 before = db().statementCount();
        FillProductionDetails(db(), units, key);
        FillCutDetails(db(), cuts, key);
        EXPECT_EQ(db().statementCount(), before) << key.toStdString();
        EXPECT_EQ(units.Rows(), 1);
        EXPECT_EQ(cuts.Rows(), 1);
        EXPECT_EQ(cuts.FixedRows(), 1);
    }
}

TEST_F(ProductionNavigatorTest, FrameDetailsListTheEntriesOfTheScheduleAndStyle)
{
    // The team helper makes the two frame lines. The entry lambda adds a 2-unit frame entry for
    // mon's schedule, the given style, frame line and date.
    const qint64 fB = team("LinesFrames", "B Frames"), fA = team("LinesFrames", "A Frames");
    auto entry = [&](qint64 style, qint64 l, const QDate& d) {
        return db().insert("INSERT INTO ScheduleFramesDetail (ScheduleID, ItemID, FrameLineID, Qty, FrameDate) "
                           "VALUES (:s, :i, :l, 2, :d)",
                           {{":s", sched}, {":i", style}, {":l", l}, {":d", d}});
    };
    const qint64 e3 = entry(sofa, fA, mon.addDays(1));
    const qint64 e2 = entry(sofa, fB, mon);
    const qint64 e1 = entry(sofa, fA, mon);
    entry(chair, fA, mon);
    Grid frames;
    FillFrameDetails(db(), frames, QString::number(sched), QString::number(sofa));
    ASSERT_EQ(frames.Cols(), 6);
    // Only the sofa's three entries are listed, not the chair's: insertion order reversed, with
    // the next day's entry last.
    EXPECT_EQ(column(frames, 0), (QStringList{QString::number(e1), QString::number(e2), QString::number(e3)}));
    EXPECT_EQ(column(frames, 3), (QStringList{"A Frames", "B Frames", "A Frames"}));
    EXPECT_EQ(frames.TextMatrix(1, 4), "3/4/2024");

    // An empty style key yields the header row alone.
    FillFrameDetails(db(), frames, QString::number(sched), QString());
    EXPECT_EQ(frames.Rows(), 1);
}

TEST_F(ProductionNavigatorTest, RowHandlersIgnoreTheHeaderAndEmptyALineRowsDetails)
{
    const qint64 si = item(sched, lineA, 1, 5);
    unit(si, "A Line");
    cutEntry(si, team("LinesCut", "Team A"), 1);
    RefreshProductionScheduleGrid(db(), grid, mon);
    Grid units, cuts;
    // Row 2 is the item's row under A Line's row 1. It fills both detail grids with header plus
    // one row each.
    ScheduleRowChanged(db(), grid, 2, units, cuts);
    EXPECT_EQ(units.Rows(), 2);
    EXPECT_EQ(cuts.Rows(), 2);
    // The header row 0 leaves the detail grids as they were.
    ScheduleRowChanged(db(), grid, 0, units, cuts);
    EXPECT_EQ(units.Rows(), 2);
    ScheduleRowChanged(db(), grid, 1, units, cuts);  // the line row
    EXPECT_EQ(units.Rows(), 1);
    EXPECT_EQ(cuts.Rows(), 1);
}

// ---------------------------------------------------------------------------
// The style's picture

TEST_F(ProductionNavigatorTest, StylePictureIsFoundOnlyWhenItsFileExists)
{
    // The global picture folder is pointed at a temporary folder and put back at the end of the
    // test.
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath("items"));
    const QString keep = RuntimeSettings::PictureFolder;
    RuntimeSettings::PictureFolder = folder.path();
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(QDir(folder.path()).filePath("items/sofa.png")));
    db().exec("UPDATE Item SET Image = 'sofa.png' WHERE ID = :i", {{":i", sofa}});
    // Loveseat names a file that does not exist. Ottoman stores a relative path that climbs out of
    // the items folder.
    const qint64 missing = db().insert("INSERT INTO Item (Name, Image) VALUES ('Loveseat', 'gone.png')");
    const qint64 escaping = db().insert("INSERT INTO Item (Name, Image) VALUES ('Ottoman', '../items/sofa.png')");

    // A found picture is returned as its full path under items. A missing file, an item with no
    // stored name or an unknown ID each give an empty string.
    EXPECT_EQ(StylePictureFile(db(), QString::number(sofa)), QDir(folder.path()).filePath("items/sofa.png"));
    EXPECT_EQ(StylePictureFile(db(), QString::number(missing)), "");
    EXPECT_EQ(StylePictureFile(db(), QString::number(chair)), "");  // no name stored
    EXPECT_EQ(StylePictureFile(db(), "999999"), "");
    // A stored name is reduced to its file name, inside the items folder.
    EXPECT_EQ(StylePictureFile(db(), QString::number(escaping)), QDir(folder.path()).filePath("items/sofa.png"));
    RuntimeSettings::PictureFolder = keep;
}

} // namespace
