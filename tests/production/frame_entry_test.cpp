#include "EolFixture.h"
#include "FrameFixture.h"
#include "production/SerialBarcode.h"
#include "runtime/Format.h"
#include "support/Transactions.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace oe;
using namespace oe::test;

namespace {

class FrameEntryTest : public FrameFixture {
public:
    // Types into a cell as the clerk does.
    std::optional<FrameEditResult> type(int row, int col, const QString& text)
    {
        grid.setTextMatrix(row, col, text);
        return FrameAfterEdit(grid, row, col);
    }
    FrameSaveResult save(const FrameCrews& crews)
    {
        return SaveFrameEntries(db(), grid, mon.addDays(1), "clerk", crews);
    }
    FrameCrews defaultCrews() { return RebuildFrameCrews(FrameLinesOf(grid), LoadFrameEmployees(db())); }
};

TEST_F(FrameEntryTest, GridListsReleasedSchedulesByStyleAndFrameWithLineIdsInTheHiddenHeaderRow)
{
    // The sofa on two production lines of Monday: one row per frame, with
    // the quantities of both lines.
    item(sched, lineA, 1, 4);
    item(sched, lineB, 1, 6);
    item(sched, lineA, 2, 2, 0, chair);
    const qint64 wed = schedule(mon.addDays(2), true);
    item(wed, lineA, 1, 3, 0, chair);
    db().exec("INSERT INTO ScheduleFrames (ScheduleID, ItemID, Qty) VALUES (:s, :i, 3)", {{":s", wed}, {":i", chair}});
    // Never listed: not released, or after the range.
    item(schedule(mon.addDays(1), false), lineA, 1, 5);
    item(schedule(mon.addDays(3), true), lineA, 1, 5);
    // A frame material linked twice to the chair is one frame of it.
    db().insert("INSERT INTO BOMItemLinkEng (ItemID, BOMItemID, Qty) VALUES (:i, :b, 1)", {{":i", chair}, {":b", frameB}});

    LoadFrameSchedule(db(), grid, mon.addDays(4), mon.addDays(5), true);
    EXPECT_EQ(grid.Rows(), 2);

    loadFrames(false, mon.addDays(2));
    ASSERT_EQ(grid.Cols(), 13);
    EXPECT_EQ(grid.FixedRows(), 2);
    EXPECT_TRUE(grid.RowHidden(0));
    EXPECT_EQ(grid.TextMatrix(1, 10), "Line 1");
    EXPECT_EQ(grid.TextMatrix(1, 11), "Line 2");
    EXPECT_EQ(grid.TextMatrix(0, 10), QString::number(line1));
    EXPECT_EQ(grid.TextMatrix(0, 11), QString::number(line2));
    EXPECT_EQ(grid.TextMatrix(0, 12), "Total");
    EXPECT_EQ(grid.TextMatrix(1, 12), "Total");
    EXPECT_EQ(grid.TextMatrix(0, 7), "BOM Frame Qty");
    for (int c : {2, 4, 9})
        EXPECT_TRUE(grid.ColHidden(c)) << c;

    // By date, then style name (then frame name).
    struct Expect {
        qint64 sched, style, frame;
        const char* schedQty;
        const char* prev;
        const char* available;
        const char* frameName;
        VbColor color;
    };
    const Expect rows[] = {{sched, chair, frameB, "2", "0", "5", "Frame B", kFramesOpenColor},
                           {sched, sofa, frameB, "10", "0", "5", "Frame B", kFramesOpenColor},
                           {sched, sofa, frameZ, "10", "0", "20", "Frame Z", kFramesOpenColor},
                           {wed, chair, frameB, "3", "3", "5", "Frame B", kFramesDoneColor}};
    ASSERT_EQ(grid.Rows(), 6);
    for (int i = 0; i < 4; ++i) {
        const int r = 2 + i;
        SCOPED_TRACE(r);
        EXPECT_EQ(grid.TextMatrix(r, FrameCol::SchedID), QString::number(rows[i].sched));
        EXPECT_EQ(grid.TextMatrix(r, FrameCol::StyleID), QString::number(rows[i].style));
        EXPECT_EQ(grid.TextMatrix(r, FrameCol::FrameID), QString::number(rows[i].frame));
        EXPECT_EQ(grid.TextMatrix(r, FrameCol::SchedQty), rows[i].schedQty);
        EXPECT_EQ(grid.TextMatrix(r, FrameCol::PrevQty), rows[i].prev);
        EXPECT_EQ(grid.TextMatrix(r, FrameCol::FrameQty), rows[i].available);
        EXPECT_EQ(grid.TextMatrix(r, FrameCol::FrameName), rows[i].frameName);
        EXPECT_EQ(grid.CellBackColor(r, 0), rows[i].color);
        EXPECT_EQ(grid.CellBackColor(r, 12), rows[i].color);
        EXPECT_EQ(grid.TextMatrix(r, 10), "");
        EXPECT_EQ(grid.TextMatrix(r, 12), "");
    }
    EXPECT_EQ(grid.TextMatrix(2, FrameCol::Date), CStr(QVariant(mon)));
    EXPECT_EQ(grid.TextMatrix(2, FrameCol::Style), "Chair");

    // Only open items: the chair of Wednesday has all its frames.
    loadFrames(true, mon.addDays(2));
    EXPECT_EQ(grid.Rows(), 5);
    EXPECT_EQ(frameRowOf(wed, chair, frameB), -1);

    // A style without a frame shows 0 and no name; without active frame
    // lines only "Total" follows the fixed columns.
    db().exec("DELETE FROM BOMItemLinkEng WHERE ItemID = :c", {{":c", chair}});
    db().exec("UPDATE LinesFrames SET InActive = 1");
    loadFrames(false);
    ASSERT_EQ(grid.Cols(), 11);
    const int bare = frameRowOf(sched, chair, 0);
    ASSERT_GT(bare, 1);
    EXPECT_EQ(grid.TextMatrix(bare, FrameCol::FrameQty), "0");
    EXPECT_EQ(grid.TextMatrix(bare, FrameCol::FrameName), "");
    EXPECT_FALSE(FrameCellEditable(grid, bare, 10));
    EXPECT_EQ(save({}).entries, 0);
}

// The clerk's typing, step by step on one grid: the sofa's and the chair's
// rows of Frame B share its 5 frames; the sofa's Frame Z has 20.
TEST_F(FrameEntryTest, TypingChecksTheFramesAvailableAcrossRowsOfOneMaterial)
{
    item(sched, lineA, 1, 30);
    item(sched, lineA, 2, 30, 0, chair);
    loadFrames();
    const int sofaB = frameRowOf(sched, sofa, frameB), sofaZ = frameRowOf(sched, sofa, frameZ);
    const int chairB = frameRowOf(sched, chair, frameB);
    const int l1 = colOf("Line 1"), l2 = colOf("Line 2");
    ASSERT_GT(sofaB, 1);
    ASSERT_GT(chairB, 1);
    struct Step {
        int row, col;
        const char* text;
        const char* cell;   // the cell after the edit
        const char* total;  // the row's total after the edit
        bool refused;
        qint64 grand;
    };
    const Step steps[] = {
        {sofaB, l1, "3", "3", "3", false, 3},
        {sofaB, l2, "2", "2", "5", false, 5},          // 5 of 5: equal is accepted
        {chairB, l1, "1", "0", "0", true, 5},          // the sofa's row took all of Frame B
        {sofaZ, l1, "20", "20", "20", false, 25},      // its own material
        {sofaB, l2, "2.5", "", "3", false, 23},        // whole frames only: emptied
        {chairB, l2, "2", "2", "2", false, 25},        // 3 + 2 of 5
        {chairB, l1, "abc", "", "2", false, 25},
        {sofaB, l1, "-1", "-1", "-1", false, 21},      // a correction lowers the need
        {chairB, l1, "4", "4", "6", false, 25},        // -1 + 6: 5 of 5
        {sofaZ, l2, "1", "0", "20", true, 25},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(QString("row %1 col %2 '%3'").arg(s.row).arg(s.col).arg(s.text).toStdString());
        const auto r = type(s.row, s.col, s.text);
        ASSERT_TRUE(r);
        EXPECT_EQ(grid.TextMatrix(s.row, s.col), s.cell);
        EXPECT_EQ(grid.TextMatrix(s.row, FrameTotalCol(grid)), s.total);
        EXPECT_EQ(r->refused, s.refused);
        EXPECT_EQ(r->grandTotal, s.grand);
    }
    // Only the line cells are typed into.
    for (int c : {0, 1, 3, 5, 6, 7, 8, FrameTotalCol(grid)})
        EXPECT_FALSE(FrameCellEditable(grid, sofaB, c)) << c;
    EXPECT_TRUE(FrameCellEditable(grid, sofaB, l2));
    EXPECT_FALSE(FrameCellEditable(grid, 1, l2));
}

// Negative stock: nothing that leaves the need at 0 or above passes, an
// entry of 0 included.
TEST_F(FrameEntryTest, NegativeFramesAvailableRefuseEvenZero)
{
    item(sched, lineA, 1, 10, 0, chair);
    db().exec("UPDATE BOMItem SET Quantity = -2 WHERE ID = :b", {{":b", frameB}});
    loadFrames();
    const int r = frameRowOf(sched, chair, frameB);
    EXPECT_TRUE(type(r, 10, "0")->refused);
    EXPECT_FALSE(type(r, 10, "-3")->refused);
    EXPECT_EQ(grid.TextMatrix(r, 12), "-3");
}

// What a save writes, from a grid of typed cells.
TEST_F(FrameEntryTest, SaveWritesEntriesCreditsAndRaisesFramesMade)
{
    item(sched, lineA, 1, 30);
    item(sched, lineA, 2, 30, 0, chair);
    db().exec("UPDATE BOMItem SET Quantity = 50 WHERE ID IN (:b, :z)", {{":b", frameB}, {":z", frameZ}});
    db().exec("INSERT INTO ScheduleFrames (ScheduleID, ItemID, Qty) VALUES (:s, :i, 4)", {{":s", sched}, {":i", sofa}});
    loadFrames();
    const int l1 = colOf("Line 1"), l2 = colOf("Line 2");
    struct Cell {
        qint64 style, frame;
        int col;
        const char* text;
    };
    const Cell cells[] = {{sofa, frameB, l1, "10"}, {sofa, frameB, l2, "-2"}, {sofa, frameZ, l2, "5"},
                          {chair, frameB, l1, "3"}, {chair, frameB, l2, "0"}};
    for (const Cell& c : cells)
        type(frameRowOf(sched, c.style, c.frame), c.col, c.text);

    // Line 1: Ann (her usual line) and Cal; Line 2: Ann too, not Bob.
    FrameCrews crews = defaultCrews();
    EXPECT_EQ(crews[line1], std::vector<qint64>({ann}));  // "line 1" is not Cal's line as written
    EXPECT_EQ(crews[line2], std::vector<qint64>({bob}));
    crews[line1] = {ann, cal};
    crews[line2] = {ann};
    const FrameSaveResult r = save(crews);
    EXPECT_EQ(r.entries, 4);
    EXPECT_EQ(r.credits, 2 * 2 + 2);
    const QString s = QString::number(sched);
    const QString so = QString::number(sofa), ch = QString::number(chair);
    QStringList expected = {"Line 1 s" + s + " i" + ch + ":3", "Line 1 s" + s + " i" + so + ":10",
                            "Line 2 s" + s + " i" + so + ":-2", "Line 2 s" + s + " i" + so + ":5"};
    expected.sort();
    EXPECT_EQ(details(), expected);
    EXPECT_EQ(credits(), QStringList({"Ann@Line 1:10", "Ann@Line 1:3", "Ann@Line 2:-2", "Ann@Line 2:5", "Cal@Line 1:10",
                                      "Cal@Line 1:3"}));
    // Both frames of the sofa add to its one row: 4 + 8 + 5.
    EXPECT_DOUBLE_EQ(framesMade(sched, sofa), 17);
    EXPECT_DOUBLE_EQ(framesMade(sched, chair), 3);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM ScheduleFrames").toInt(), 2);

    // The rows carry the schedule's date, the production date and the clerk.
    const auto d = db().one("SELECT ScheduleDate, FrameDate, EnteredBy, EnteredDate FROM ScheduleFramesDetail WHERE Qty = 3");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->value("ScheduleDate").toDate(), mon);
    EXPECT_EQ(d->value("FrameDate").toDate(), mon.addDays(1));
    EXPECT_EQ(d->value("EnteredBy").toString(), "clerk");
    EXPECT_FALSE(d->isNull("EnteredDate"));
    const auto c = db().one("SELECT StyleID, ScheduleID, ScheduleDate, FrameDate, EnteredBy, EnteredDate "
                            "FROM ScheduleFramesDetailEmployee WHERE Qty = 3 AND EmployeeID = :e",
                            {{":e", cal}});
    ASSERT_TRUE(c);
    EXPECT_EQ(c->value("StyleID").toLongLong(), chair);
    EXPECT_EQ(c->value("ScheduleID").toLongLong(), sched);
    EXPECT_EQ(c->value("ScheduleDate").toDate(), mon);
    EXPECT_EQ(c->value("FrameDate").toDate(), mon.addDays(1));
    EXPECT_FALSE(c->isNull("EnteredDate"));

    // Reloaded, the grid holds no entries: a second save writes nothing.
    loadFrames();
    EXPECT_EQ(save(crews).entries, 0);
    EXPECT_EQ(details().size(), 4);
    EXPECT_DOUBLE_EQ(framesMade(sched, sofa), 17);
}

// The crews follow the frame lines by ID: retiring a line and adding one
// that sorts first moves the columns, but each line's entries still go to
// the employees chosen for that line, under its name; and every line of
// many gets its credits.
TEST_F(FrameEntryTest, FrameCreditsFollowTheLineAfterTheLineListChanges)
{
    item(sched, lineA, 1, 30);
    db().exec("UPDATE BOMItem SET Quantity = 50 WHERE ID = :b", {{":b", frameB}});
    loadFrames();
    const std::vector<FrameEmployee> employees = LoadFrameEmployees(db());
    FrameCrews crews = RebuildFrameCrews(FrameLinesOf(grid), employees);
    crews[line2] = {ann, bob};  // chosen by the clerk

    db().exec("UPDATE LinesFrames SET InActive = 1 WHERE ID = :l", {{":l", line1}});
    const qint64 line0 = db().insert("INSERT INTO LinesFrames (Name, InActive) VALUES ('Line 0', 0)");
    const qint64 zed = employee("Zed", "Line 0");
    loadFrames();
    ASSERT_EQ(colOf("Line 0"), 10);
    ASSERT_EQ(colOf("Line 2"), 11);
    crews = RebuildFrameCrews(FrameLinesOf(grid), LoadFrameEmployees(db()), crews);
    EXPECT_EQ(crews.size(), 2u);
    EXPECT_EQ(crews[line2], std::vector<qint64>({ann, bob}));
    EXPECT_EQ(crews[line0], std::vector<qint64>({zed}));

    const int row = frameRowOf(sched, sofa, frameB);
    type(row, colOf("Line 2"), "4");
    type(row, colOf("Line 0"), "1");
    save(crews);
    EXPECT_EQ(credits(), QStringList({"Ann@Line 2:4", "Bob@Line 2:4", "Zed@Line 0:1"}));

    // Twenty lines: the last ones credit their crews as the first do.
    db().exec("DELETE FROM ScheduleFramesDetailEmployee");
    for (int i = 3; i <= 20; ++i)
        db().insert("INSERT INTO LinesFrames (Name, InActive) VALUES (:n, 0)", {{":n", QString("Line %1").arg(i, 2, 10, QChar('0'))}});
    loadFrames();
    ASSERT_EQ(FrameLineCount(grid), 20);
    crews = RebuildFrameCrews(FrameLinesOf(grid), LoadFrameEmployees(db()), crews);
    const std::vector<FrameLine> lines = FrameLinesOf(grid);
    crews[lines.back().id] = {bob};
    type(row, FrameTotalCol(grid) - 1, "2");
    save(crews);
    EXPECT_EQ(credits(), QStringList({"Bob@" + lines.back().name + ":2"}));
}

// Two clerks save frames of the same schedule and style at once: the
// frames made hold both totals, in one row.
TEST_F(FrameEntryTest, TwoClerksSavingFramesOfOneScheduleItem)
{
    item(sched, lineA, 1, 30);
    db().exec("UPDATE BOMItem SET Quantity = 50 WHERE ID = :b", {{":b", frameB}});
    const QStringList failures = RunTogether(*tdb_, 2, 200, [&](Db& conn, int n) {
        Grid g;
        LoadFrameSchedule(conn, g, mon, mon, true);
        const int row = g.FindRow(QString::number(frameB), g.FixedRows(), FrameCol::FrameID, false, true);
        const int col = FrameCol::FirstLine + n;
        g.setTextMatrix(row, col, n == 0 ? "3" : "4");
        FrameAfterEdit(g, row, col);
        SaveFrameEntries(conn, g, mon, QString("clerk %1").arg(n), {});
    });
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM ScheduleFrames").toInt(), 1);
    EXPECT_DOUBLE_EQ(framesMade(sched, sofa), 7);
    EXPECT_EQ(details().size(), 2);
}

// ---- Frames available over units scanned at the end of the line

// The end-of-line plant: the sofa's frame ("Frame 84", in its detail bill)
// goes into its engineering bill too, with a second frame; units of the
// schedule and of one outside the range are scanned.
class FramesAvailableTest : public EolTest {
protected:
    void SetUp() override
    {
        EolTest::SetUp();
        Db& d = db();
        MainMod::PostBOMInventory = true;
        d.exec("UPDATE Schedule SET Released = 1");
        d.exec("UPDATE BOMItemCategory SET DepleteAtEOL = 1 WHERE ID = :c", {{":c", foamCat}});
        back = material("Frame Back", frameCat);
        for (qint64 m : {frame, back})
            d.insert("INSERT INTO BOMItemLinkEng (ItemID, BOMItemID, Qty) VALUES (:i, :m, 1)", {{":i", style}, {":m", m}});
        d.exec("UPDATE ScheduleItems SET QtyCut = 50, Qty = 50");
    }
    void TearDown() override
    {
        MainMod::PostBOMInventory = false;
        EolTest::TearDown();
    }
    void scan(qint64 unitId, const QString& text = {})
    {
        ASSERT_EQ(eol::ScanUnitIntoStock(db(), station, text.isEmpty() ? SerialBarcode(unitId) : text, {}).message, "");
    }
    // The frames available as the original read them: stock plus minus the
    // sum of the non-zero adjustments of a material of a category holding
    // "frame", whose note begins "EOL:" and ends in ten characters that,
    // taken as a number with any "." removed, are the ID of a unit of a
    // schedule dated in the range.
    std::map<qint64, double> partFigure(const QDate& from, const QDate& to)
    {
        std::set<qint64> units;
        for (const Row& r : db().all("SELECT u.ID FROM ItemSN u JOIN Schedule s ON s.ID = u.ScheduleID "
                                     "WHERE s.ScheduleDate BETWEEN :f AND :t",
                                     {{":f", from}, {":t", to}}))
            units.insert(r.value(0).toLongLong());
        std::map<qint64, double> out;
        for (const Row& r : db().all("SELECT ID, Quantity FROM BOMItem"))
            out[r.value(0).toLongLong()] = r.value(1).toDouble();
        for (const Row& r : db().all("SELECT a.BOMItemID, a.AdjQty, a.Notes, c.Name FROM BOMAdjustments a "
                                     "JOIN BOMItem b ON b.ID = a.BOMItemID JOIN BOMItemCategory c ON c.ID = b.CategoryID")) {
            const QString note = r.value("Notes").toString();
            const double adj = r.value("AdjQty").toDouble();
            if (adj == 0 || !r.value("Name").toString().contains("frame", Qt::CaseInsensitive) || !note.startsWith("EOL:"))
                continue;
            const QString tail = note.right(10);
            if (!IsNumeric(tail))
                continue;
            bool ok = false;
            const qint64 id = QString(tail).remove('.').trimmed().toLongLong(&ok);
            if (ok && units.count(id))
                out[r.value("BOMItemID").toLongLong()] -= adj;
        }
        return out;
    }
    void expectGridAgrees(const QDate& from, const QDate& to)
    {
        Grid g;
        LoadFrameSchedule(db(), g, from, to, false);
        const std::map<qint64, double> figure = partFigure(from, to);
        ASSERT_GT(g.Rows(), 2);
        for (int r = 2; r < g.Rows(); ++r) {
            const qint64 m = g.TextMatrix(r, FrameCol::FrameID).toLongLong();
            EXPECT_EQ(g.TextMatrix(r, FrameCol::FrameQty), CStr(figure.at(m))) << g.TextMatrix(r, FrameCol::FrameName).toStdString();
        }
    }
    qint64 back = 0;
};

TEST_F(FramesAvailableTest, EqualsTheFigureOfTheEndOfLineNotesOverScannedUnits)
{
    Db& d = db();
    const QDate day(2026, 3, 2);
    // Three units of the schedule scanned; one printed, not scanned; one
    // scanned by an unpadded number, whose note the figure never read.
    for (int i = 0; i < 3; ++i)
        scan(unit(si));
    unit(si);
    const qint64 loose = unit(si);
    scan(loose, "SN" + QString::number(loose));
    // A unit of another day's schedule, scanned.
    const qint64 later = d.insert("INSERT INTO Schedule (ScheduleDate, Released) VALUES (:d, 1)", {{":d", day.addDays(7)}});
    const qint64 laterItem = d.insert("INSERT INTO ScheduleItems (SchedID, LineID, ItemID, Size1ID, Size2ID, ColorID, Qty, "
                                      "QtyCut) VALUES (:s, :l, :i, :a, :b, :c, 5, 5)",
                                      {{":s", later}, {":l", line1}, {":i", sku.ItemID}, {":a", sku.Size1ID},
                                       {":b", sku.Size2ID}, {":c", sku.ColorID}});
    const qint64 laterUnit = d.insert("INSERT INTO ItemSN (StyleID, BodyFabricID, PillowFabricID, MiscID, SIID, ScheduleID) "
                                      "VALUES (:i, :a, :b, :c, :si, :s)",
                                      {{":i", sku.ItemID}, {":a", sku.Size1ID}, {":b", sku.Size2ID}, {":c", sku.ColorID},
                                       {":si", laterItem}, {":s", later}});
    scan(laterUnit);
    // Other rows of the log the figure leaves out: a frame's cut relief and
    // a zero adjustment under a unit's serial (and the foam each scan
    // relieved).
    d.exec("INSERT INTO BOMAdjustments (BOMItemID, AdjQty, Notes) VALUES (:m, -4, :n)",
           {{":m", frame}, {":n", "Cut Entry: 3/2/2026 | " + SerialText(si)}});
    d.exec("INSERT INTO BOMAdjustments (BOMItemID, AdjQty, Notes) VALUES (:m, 0, :n)",
           {{":m", back}, {":n", "EOL: Line 1 | " + SerialText(loose - 1)}});
    ASSERT_GT(d.scalar("SELECT COUNT(*) FROM BOMAdjustments WHERE BOMItemID = :f AND Notes LIKE 'EOL:%'", {{":f", frame}}).toInt(), 6);

    // Each scanned unit of the day relieved 2 of Frame 84 (both bills) and
    // 1 of Frame Back: that is what the day's rows count back.
    const std::map<qint64, double> relieved = FramesRelievedForSchedules(d, day, day);
    EXPECT_DOUBLE_EQ(relieved.at(frame), 6);
    EXPECT_DOUBLE_EQ(relieved.at(back), 3);
    EXPECT_EQ(relieved.count(foam), 0u);
    expectGridAgrees(day, day);
    expectGridAgrees(day, day.addDays(7));
    expectGridAgrees(day.addDays(7), day.addDays(7));
}

} // namespace
