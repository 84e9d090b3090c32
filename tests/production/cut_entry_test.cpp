/*
 * Tests the cut entry logic without the screen: loading the released day into a Grid, validating
 * each typed cell with CutAfterEdit, and writing entries, counters, pillow flags and fabric relief
 * with SaveCutEntries. The fixture's type() mirrors a clerk's keystroke by setting the text and
 * then running the edit check, which may rewrite the cell and answers the grand total. A save
 * compares the grid with the counts stored at that moment, so several tests change the database
 * between the load and the save to show what is refused and what is passed over. Saves always use
 * one fixed cut date and the user "clerk".
 */
#include "CutFixture.h"
#include "support/Transactions.h"

#include <gtest/gtest.h>

using namespace oe;
using namespace oe::test;

namespace {

class CutEntryTest : public CutFixture {
public:
    // Types into a cell as the clerk does; answers the grand total shown.
    std::optional<qint64> type(int row, int col, const QString& text)
    {
        grid.setTextMatrix(row, col, text);
        return CutAfterEdit(grid, row, col);
    }
    // The cut date and clerk name given here are what the stored entries and the fabric note
    // carry.
    CutSaveResult save() { return SaveCutEntries(db(), grid, QDate(2024, 3, 5), "clerk"); }
};

TEST_F(CutEntryTest, GridListsTheReleasedScheduleWithTeamIdsInTheHiddenHeaderRow)
{
    // The second argument of cutItem orders items within a line, the third is the scheduled
    // quantity, the fourth is the count already cut (null for none), and a fifth argument ties the
    // item to an order.
    const qint64 onB = cutItem(lineB, 1, 10, 10);            // fully cut
    const qint64 stock = cutItem(lineA, 2, 10, QVariant());  // nothing cut yet
    const qint64 ordered = cutItem(lineA, 1, 10, 3, 1);
    const qint64 over = cutItem(lineA, 3, 4, 6);
    db().exec("UPDATE ScheduleItems SET PillowNoCut = 1 WHERE ID = :id", {{":id", ordered}});
    // Not listed: another day, and a schedule that is not released.
    item(schedule(mon.addDays(1), true), lineA, 1, 5);
    item(schedule(mon.addDays(2), false), lineA, 1, 5);
    // Loading the day of the unreleased schedule shows only the two header rows.
    LoadCutSchedule(db(), grid, mon.addDays(2));
    EXPECT_EQ(grid.Rows(), 2);

    loadCuts();
    // 18 columns: 14 fixed ones, one per active team (two here), Total and the check box.
    ASSERT_EQ(grid.Cols(), 18);
    EXPECT_EQ(grid.FixedRows(), 2);
    EXPECT_TRUE(grid.RowHidden(0));
    EXPECT_FALSE(grid.RowHidden(1));
    EXPECT_EQ(grid.TextMatrix(1, 14), "Team A");
    EXPECT_EQ(grid.TextMatrix(1, 15), "Team B");
    // The hidden row 0 holds each team's ID above its name, which the save uses as the entry's cut
    // line.
    EXPECT_EQ(grid.TextMatrix(0, 14), QString::number(teamA));
    EXPECT_EQ(grid.TextMatrix(0, 15), QString::number(teamB));
    EXPECT_EQ(grid.TextMatrix(0, 16), "Total");
    EXPECT_EQ(grid.TextMatrix(1, 17), "No Cut Pillows");
    EXPECT_EQ(grid.ColDataType(17), GridDataType::Boolean);
    // Columns that hold IDs and counts used by the save are hidden from the clerk.
    for (int c : {1, 4, 6, 8, 10})
        EXPECT_TRUE(grid.ColHidden(c)) << c;

    // By line name, then run order.
    ASSERT_EQ(grid.Rows(), 6);
    const qint64 shown[] = {ordered, stock, over, onB};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(grid.TextMatrix(2 + i, CutCol::SIID), QString::number(shown[i])) << i;
    // An order's item shows the customer, the order number, and the order ID with a suffix; an
    // item without an order shows "Stock".
    EXPECT_EQ(grid.TextMatrix(2, CutCol::Info), QString("Acme Furniture - SO-77(%1-1)").arg(order));
    EXPECT_EQ(grid.TextMatrix(3, CutCol::Info), "Stock");
    // A null count already cut is shown as 0.
    EXPECT_EQ(grid.TextMatrix(3, CutCol::PrevCut), "0");
    EXPECT_EQ(grid.TextMatrix(2, CutCol::Style), "Sofa");
    EXPECT_EQ(grid.TextMatrix(2, CutCol::StyleID), QString::number(sofa));
    EXPECT_TRUE(grid.IsChecked(2, 17));
    EXPECT_FALSE(grid.IsChecked(3, 17));
    EXPECT_EQ(grid.TextMatrix(2, 16), "");
    // Colours: part cut yellow, over-cut plain, fully cut green, whole row.
    EXPECT_EQ(grid.CellBackColor(2, 0), kCutOpenColor);
    EXPECT_EQ(grid.CellBackColor(3, 17), kCutOpenColor);
    // Item over has 6 cut of 4 scheduled, so it gets neither the open nor the done colour.
    EXPECT_NE(grid.CellBackColor(4, 5), kCutOpenColor);
    EXPECT_NE(grid.CellBackColor(4, 5), kCutDoneColor);
    EXPECT_EQ(grid.CellBackColor(5, 9), kCutDoneColor);

    // Only the team cells and the check box are typed into.
    EXPECT_TRUE(CutCellEditable(grid, 2, 14));
    EXPECT_TRUE(CutCellEditable(grid, 2, 17));
    for (int c : {2, 5, 12, 13, 16})
        EXPECT_FALSE(CutCellEditable(grid, 2, c)) << c;
    // Header rows are never editable, even in a team column.
    EXPECT_FALSE(CutCellEditable(grid, 1, 14));
}

// With every team inactive the grid has 14 fixed columns, Total and the check box, so the check
// box moves to column 15.
TEST_F(CutEntryTest, NoActiveTeamGivesSixteenColumnsAndSavesOnlyFlags)
{
    db().exec("UPDATE LinesCut SET InActive = 1");
    const qint64 id = cutItem(lineA, 1, 10, 2);
    loadCuts();
    ASSERT_EQ(grid.Cols(), 16);
    grid.setChecked(2, 15, true);
    const CutSaveResult r = save();
    EXPECT_EQ(r.entries, 0);
    EXPECT_EQ(r.flags, 1);
    EXPECT_TRUE(itemValue(id, "PillowNoCut").toBool());
    // No team cells exist, so the count already cut stays at 2 and only the flag changes.
    EXPECT_DOUBLE_EQ(itemValue(id, "QtyCut").toDouble(), 2);
}

// What the clerk types, cell by cell, and what the save then stores.
TEST_F(CutEntryTest, SaveStoresEntriesRaisesTheCounterAndRelievesFabric)
{
    struct Edit {
        const char* team;
        const char* text;
    };
    struct Case {
        const char* name;
        QVariant prevCut;
        std::vector<Edit> edits;
        bool rollsLive;
        const char* total;     // the row's Total after the edits
        QStringList cells;     // team cells after the edits, A then B
        double qtyCut;         // stored after the save
        QStringList entries;   // cut entries written
        bool done;             // check box cell green
    };
    // Each case starts from 10 scheduled on one item. In "more than is left is set back", 8 are
    // already cut so 2 are left: Team A's 1 fits, but adding Team B's 4 gives 5, so that cell goes
    // back to 0 and the counter becomes 9.
    const std::vector<Case> cases = {
        {"two teams fill the item", 1, {{"Team A", "4"}, {"Team B", "5"}}, false, "9", {"4", "5"}, 10,
         {"Team A:4", "Team B:5"}, true},
        {"no count stored yet", QVariant(), {{"Team B", "6"}}, false, "6", {"", "6"}, 6, {"Team B:6"}, false},
        {"a negative cut gives back", 5, {{"Team A", "-2"}}, false, "-2", {"-2", ""}, 3, {"Team A:-2"}, false},
        {"fabric rolls carry the stock", 1, {{"Team A", "4"}, {"Team B", "5"}}, true, "9", {"4", "5"}, 10,
         {"Team A:4", "Team B:5"}, true},
        {"more than is left is set back", 8, {{"Team A", "1"}, {"Team B", "4"}}, false, "1", {"1", "0"}, 9,
         {"Team A:1"}, false},
        {"exactly what is left", 8, {{"Team A", "2"}}, false, "2", {"2", ""}, 10, {"Team A:2"}, true},
        {"a fraction is refused", 0, {{"Team A", "2.5"}}, false, "0", {"", ""}, 0, {}, false},
        {"an emptied cell leaves the total", 0, {{"Team A", "4"}, {"Team B", "3"}, {"Team B", ""}}, false, "4",
         {"4", ""}, 4, {"Team A:4"}, false},
        {"text empties the cell", 0, {{"Team A", "4"}, {"Team A", "four"}}, false, "0", {"", ""}, 0, {}, false},
        {"cuts that cancel leave the counter", 2, {{"Team A", "3"}, {"Team B", "-3"}}, false, "0", {"3", "-3"}, 2,
         {"Team A:3", "Team B:-3"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from empty cut tables and fabric at 100 on hand with 50 reserved.
        db().exec("DELETE FROM ScheduleCutDetail");
        db().exec("DELETE FROM ScheduleItems");
        db().exec("UPDATE BOMItem SET Quantity = 100, SpokenFor = 50");
        // With live fabric roll inventory the cut moves no fabric, as the expected moved amount
        // below shows.
        MainMod::FabricRollInventoryLive = c.rollsLive;
        const qint64 id = cutItem(lineA, 1, 10, c.prevCut);
        loadCuts();
        ASSERT_EQ(grid.Rows(), 3);
        for (const Edit& e : c.edits)
            type(2, colOf(e.team), e.text);
        EXPECT_EQ(grid.TextMatrix(2, 16), c.total);
        EXPECT_EQ(QStringList({grid.TextMatrix(2, 14), grid.TextMatrix(2, 15)}), c.cells);
        EXPECT_EQ(grid.CellBackColor(2, 17), c.done ? kCutDoneColor : kCutOpenColor);

        save();
        EXPECT_DOUBLE_EQ(itemValue(id, "QtyCut").toDouble(), c.qtyCut);
        EXPECT_EQ(entries(id), c.entries);
        // Each unit cut takes 2 of fabric off both on-hand and reserved. Cuts that cancel move
        // nothing because the counter is unchanged, and a null count already cut counts as 0.
        const double moved = c.rollsLive ? 0 : 2 * (c.qtyCut - c.prevCut.toDouble());
        EXPECT_DOUBLE_EQ(fabricOnHand(), 100 - moved);
        EXPECT_DOUBLE_EQ(fabricReserved(), 50 - moved);
    }
}

TEST_F(CutEntryTest, SavedEntriesCarryTheSkuDateClerkAndTheReliefItsNote)
{
    // One item tied to an order with nothing cut yet, so one Team A entry of 3 is written.
    const qint64 id = cutItem(lineA, 1, 10, 0, 1);
    loadCuts();
    type(2, colOf("Team A"), "3");
    EXPECT_EQ(save().entries, 1);
    const auto e = db().one("SELECT SIID, CutDate, CutLineID, ItemID, Size1ID, Size2ID, ColorID, EnteredBy, EnteredDate "
                            "FROM ScheduleCutDetail");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->value("SIID").toLongLong(), id);
    EXPECT_EQ(toDate(e->value("CutDate")), QDate(2024, 3, 5));
    // The entry's cut line is the team ID read from the hidden header row, not the team's name.
    EXPECT_EQ(e->value("CutLineID").toLongLong(), teamA);
    EXPECT_EQ(e->value("ItemID").toLongLong(), sofa);
    EXPECT_EQ(e->value("Size1ID").toLongLong(), red);
    EXPECT_EQ(e->value("Size2ID").toLongLong(), plain);
    EXPECT_EQ(e->value("ColorID").toLongLong(), none);
    EXPECT_EQ(e->value("EnteredBy").toString(), "clerk");
    EXPECT_FALSE(e->isNull("EnteredDate"));
    // The fabric relief note carries the save's cut date, without zero padding, and the schedule
    // item ID.
    EXPECT_EQ(db().scalar("SELECT Notes FROM BOMAdjustments WHERE BOMItemID = :f", {{":f", fabric}}).toString(),
              QString("Cut Entry: 3/5/2024 | %1").arg(id));
}

// Two items of the same SKU on two lines keep separate rows and counters: 0 + 3 + 2 = 5 on line A
// and 4 + 6 = 10 on line B.
TEST_F(CutEntryTest, GrandTotalAddsTheRowsAndTheSameSkuOnTwoLinesKeepsItsOwnCounters)
{
    const qint64 onA = cutItem(lineA, 1, 10, 0);
    const qint64 onB = cutItem(lineB, 1, 10, 4);
    loadCuts();
    const int a = cutRowOf(onA), b = cutRowOf(onB);
    // The returned grand total runs across rows: 3, then 3 + 6 = 9, then 9 + 2 = 11.
    EXPECT_EQ(type(a, colOf("Team A"), "3"), 3);
    EXPECT_EQ(type(b, colOf("Team B"), "6"), 9);
    EXPECT_EQ(type(a, colOf("Team B"), "2"), 11);
    // Editing the check box column answers no total.
    EXPECT_EQ(type(b, 17, "True"), std::nullopt);
    save();
    EXPECT_DOUBLE_EQ(itemValue(onA, "QtyCut").toDouble(), 5);
    EXPECT_DOUBLE_EQ(itemValue(onB, "QtyCut").toDouble(), 10);
    // Saving the reloaded grid again writes nothing more.
    loadCuts();
    const CutSaveResult again = save();
    EXPECT_EQ(again.entries + again.items + again.flags, 0);
    EXPECT_EQ(entries(onA).size() + entries(onB).size(), 3);
}

// The check box is written for the rows the clerk changed only, so a flag
// another clerk set meanwhile on another row stays.
TEST_F(CutEntryTest, PillowFlagIsWrittenOnlyWhereTheClerkChangedIt)
{
    // A flag is written only where the grid differs from what was loaded, so the counter and
    // fabric stay untouched and no entries are written.
    const qint64 ticked = cutItem(lineA, 1, 10, 0);
    const qint64 unticked = cutItem(lineA, 2, 10, 0);
    const qint64 others = cutItem(lineA, 3, 10, 0);
    db().exec("UPDATE ScheduleItems SET PillowNoCut = 1 WHERE ID = :id", {{":id", unticked}});
    loadCuts();
    grid.setChecked(cutRowOf(ticked), 17, true);
    grid.setChecked(cutRowOf(unticked), 17, false);
    db().exec("UPDATE ScheduleItems SET PillowNoCut = 1 WHERE ID = :id", {{":id", others}});
    // Two flags change in the grid. The flag set in the database after the load is not written
    // because its row still matches what was loaded.
    EXPECT_EQ(save().flags, 2);
    EXPECT_TRUE(itemValue(ticked, "PillowNoCut").toBool());
    EXPECT_FALSE(itemValue(unticked, "PillowNoCut").toBool());
    EXPECT_TRUE(itemValue(others, "PillowNoCut").toBool());
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM ScheduleCutDetail").toInt(), 0);
    EXPECT_DOUBLE_EQ(fabricOnHand(), 100);
}

// What is left to cut is read again by the save: a cut saved meanwhile that
// leaves too little refuses the whole save; a deleted item is passed over.
TEST_F(CutEntryTest, SaveChecksWhatIsLeftNowAndPassesOverDeletedItems)
{
    // first has 1 of 10 cut, so 6 fit when typed; second has nothing cut and also gets its pillow
    // flag ticked.
    const qint64 first = cutItem(lineA, 1, 10, 1);
    const qint64 second = cutItem(lineA, 2, 10, 0);
    loadCuts();
    type(cutRowOf(second), colOf("Team A"), "2");
    grid.setChecked(cutRowOf(second), 17, true);
    type(cutRowOf(first), colOf("Team A"), "6");
    db().exec("UPDATE ScheduleItems SET QtyCut = 5 WHERE ID = :id", {{":id", first}});
    // With 5 now cut only 5 are left, so the 6 on first refuses the whole save: second's entry,
    // counter and flag are not written either.
    EXPECT_THROW(save(), OverCutError);
    EXPECT_DOUBLE_EQ(itemValue(first, "QtyCut").toDouble(), 5);
    EXPECT_DOUBLE_EQ(itemValue(second, "QtyCut").toDouble(), 0);
    EXPECT_FALSE(itemValue(second, "PillowNoCut").toBool());
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM ScheduleCutDetail").toInt(), 0);
    EXPECT_DOUBLE_EQ(fabricOnHand(), 100);

    // With first deleted, the same grid saves again: its row is counted as gone and second's 2
    // units relieve 4 of fabric.
    db().exec("DELETE FROM ScheduleItems WHERE ID = :id", {{":id", first}});
    const CutSaveResult r = save();
    EXPECT_EQ(r.gone, 1);
    EXPECT_EQ(r.entries, 1);
    EXPECT_EQ(entries(first), QStringList());
    EXPECT_DOUBLE_EQ(itemValue(second, "QtyCut").toDouble(), 2);
    EXPECT_TRUE(itemValue(second, "PillowNoCut").toBool());
    EXPECT_DOUBLE_EQ(fabricOnHand(), 96);
}

// Two clerks save cuts of the same items at once from their own grids: the
// counter holds both when both fit, and one save is refused when they do
// not fit together; the entries always add up to the counter.
TEST_F(CutEntryTest, TwoClerksSavingCutsOfTheSameItems)
{
    const qint64 id = cutItem(lineA, 1, 10, 0);
    // Each clerk loads the day and has its own team cut `qty` of the item.
    auto together = [&](const char* qty) {
        return RunTogether(*tdb_, 2, 200, [&](Db& conn, int n) {
            Grid g;
            LoadCutSchedule(conn, g, mon);
            int team = -1;
            for (int c = 0; c < g.Cols(); ++c)
                if (g.TextMatrix(1, c) == (n == 0 ? "Team A" : "Team B"))
                    team = c;
            g.setTextMatrix(2, team, qty);
            CutAfterEdit(g, 2, team);
            SaveCutEntries(conn, g, mon, QString("clerk %1").arg(n));
        });
    };
    QStringList failures = together("4");
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    // Both fit: 4 + 4 = 8 of 10, and 16 of fabric leave the 100 on hand.
    EXPECT_DOUBLE_EQ(itemValue(id, "QtyCut").toDouble(), 8);
    EXPECT_EQ(entries(id), QStringList({"Team A:4", "Team B:4"}));
    EXPECT_DOUBLE_EQ(fabricOnHand(), 84);

    // 2 are left: each grid allows 2, both together do not.
    failures = together("2");
    ASSERT_EQ(failures.size(), 1) << failures.join('\n').toStdString();
    EXPECT_TRUE(failures[0].contains("left to cut")) << failures[0].toStdString();
    EXPECT_DOUBLE_EQ(itemValue(id, "QtyCut").toDouble(), 10);
    EXPECT_EQ(entries(id).size(), 3);
    // The refused save moves no fabric: only the 2 units that were accepted take 4 more.
    EXPECT_DOUBLE_EQ(fabricOnHand(), 80);
}

} // namespace
