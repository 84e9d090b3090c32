/*
 * Exercises the schedule entry editor. LoadScheduleEntry fills a grid from one schedule's stored
 * rows, and the grid helpers change it. SaveScheduleEntry then writes the grid back onto
 * ScheduleItems and the Schedule row, or refuses when the date belongs to another schedule. The
 * first fixture builds Monday's schedule and loads it before every test, so each edit starts from
 * that grid, and stored() reads the table back as compact strings. The screen fixture drives
 * frmScheduleEntry through its action, checking permissions, date conflicts, saving and the two
 * print buttons.
 */
#include "app/MainMod.h"
#include "production/ScheduleEntry.h"
#include "production/forms/frmScheduleEntry.h"
#include "runtime/Actions.h"
#include "runtime/Clock.h"
#include "ScheduleFixture.h"
#include "support/Widgets.h"

#include <gtest/gtest.h>
#include <functional>

using namespace oe;
using namespace oe::test;

namespace {

// Monday's schedule: a1, a2 on A (stored positions 2 and 5) and b1 on B,
// each with an order link and production counters.
class ScheduleEntryTest : public ScheduleFixture {
public:
    // The base SetUp comes first because it supplies db(), the lines, mon and the grid. The items
    // must exist before LoadScheduleEntry runs, and the ASSERT stops the test if loading fails.
    void SetUp() override
    {
        ScheduleFixture::SetUp();
        sched = schedule(mon);
        // The gap between stored positions 2 and 5 is what the tests see closed up: the grid
        // numbers A's rows 1 and 2, and even an unchanged save stores those numbers.
        a1 = item(sched, lineA, 2, 10, 1);
        a2 = item(sched, lineA, 5, 20, 2);
        b1 = item(sched, lineB, 1, 30, 3);
        ASSERT_TRUE(LoadScheduleEntry(db(), sched, grid));
    }
    // Builds a Monday chair row on the given line, with the quantity as text (4 unless given). The
    // caller passes the line's display name and ID together.
    StockEntry chairOn(const QString& line, qint64 lineId, const QString& qty = "4") const
    {
        StockEntry e = chairEntry(mon, line, lineId);
        e.qty = qty;
        e.note = "rush";
        return e;
    }
    // Notes and user are fixed, so tests vary only the date. The result says whether the date was
    // taken and which schedule ID was written.
    EntrySaveResult save(const QDate& day) { return SaveScheduleEntry(db(), sched, day, "notes", grid, "planner"); }
    // Every stored row of the schedule as "ID line order qty orderRow cut/printed/scanned".
    QStringList stored()
    {
        QStringList out;
        for (const Row& r : db().all("SELECT ID, LineID, LineOrder, Qty, OrderRow, QtyCut, QtyPrinted, QtyScanned "
                                     "FROM ScheduleItems WHERE SchedID = :s ORDER BY LineID, LineOrder",
                                     {{":s", sched}})) {
            // Null columns print as "-", so a row inserted by the save shows "- -/-/-" for its
            // order link and counters. Ordering by LineID puts lineZero's row after B's in the
            // expected lists.
            auto t = [&](int i) { return r.value(i).isNull() ? QString("-") : QString::number(r.value(i).toLongLong()); };
            out << QString("%1 %2 %3 %4 %5 %6/%7/%8")
                       .arg(name(r.value(0).toLongLong()), lineName(r.value(1).toLongLong()), t(2), t(3), t(4), t(5),
                            t(6), t(7));
        }
        return out;
    }
    QString name(qint64 id) const
    {
        // Compares with the current a1, a2 and b1, which the save test reassigns in every case.
        // Any other ID, such as a row the save inserted, reads "new".
        return id == a1 ? "a1" : id == a2 ? "a2" : id == b1 ? "b1" : "new";
    }
    // lineZero is labelled "C" here whatever name the grid shows for it; an unknown ID gives "?".
    QString lineName(qint64 id) const { return id == lineA ? "A" : id == lineB ? "B" : id == lineZero ? "C" : "?"; }
    // Row 0 is the header, so the scan starts at 1. Each row's RowData holds its stored item ID,
    // and -1 means no row carries that ID.
    int rowOfId(qint64 id) const
    {
        for (int r = 1; r < grid.Rows(); ++r)
            if (grid.RowData(r).toLongLong() == id)
                return r;
        return -1;
    }

    qint64 sched = 0, a1 = 0, a2 = 0, b1 = 0;
};

TEST_F(ScheduleEntryTest, LoadShowsEachLinesRowsNumberedFromOne)
{
    // The 4 rows are the header plus Monday's three items. The Order column shows A's rows as 1
    // and 2, not their stored 2 and 5.
    EXPECT_EQ(grid.Cols(), 13);
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.TextMatrix(0, EntryCol::Misc), "Misc.");
    for (auto [row, text] : {std::pair{1, "1 A Line Sofa 10"}, std::pair{2, "2 A Line Sofa 20"},
                             std::pair{3, "1 B Line Sofa 30"}})
        EXPECT_EQ(grid.TextMatrix(row, EntryCol::Order) + " " + grid.TextMatrix(row, EntryCol::Line) + " " +
                      grid.TextMatrix(row, EntryCol::Style) + " " + grid.TextMatrix(row, EntryCol::Qty),
                  QString(text));
    for (int c : {EntryCol::LineID, EntryCol::StyleID, EntryCol::Size1ID, EntryCol::Size2ID, EntryCol::ColorID})
        EXPECT_TRUE(grid.ColHidden(c));
}

// Each edit, saved: the rows the grid still shows keep their IDs, order
// links and counters; added rows are new; removed rows go.
TEST_F(ScheduleEntryTest, SaveWritesTheEditsOntoTheStoredRows)
{
    // Each case names an edit made to the freshly loaded grid and lists the rows expected after
    // saving on Monday, in stored() format.
    struct Case {
        const char* name;
        std::function<void(ScheduleEntryTest&)> edit;
        QStringList after;
    };
    // For example, moving a1 to B gives it B's next position 2 after b1, and a2 becomes A's
    // position 1. A row added on lineZero is stored at position 1 with quantity 4 and a null order
    // link and counters.
    const Case cases[] = {
        {"nothing changed: positions closed up", [](ScheduleEntryTest&) {},
         {"a1 A 1 10 1 5/4/3", "a2 A 2 20 2 5/4/3", "b1 B 1 30 3 5/4/3"}},
        {"quantity edited",
         [](ScheduleEntryTest& t) {
             // Only the quantity changes, from 20 to 12; a2 keeps its ID, order link 2 and
             // counters 5/4/3.
             StockEntry e = t.chairOn("A Line", t.lineA, "12");
             PutEntryRow(t.grid, t.rowOfId(t.a2), e);
         },
         {"a1 A 1 10 1 5/4/3", "a2 A 2 12 2 5/4/3", "b1 B 1 30 3 5/4/3"}},
        {"row put on another line goes last there",
         [](ScheduleEntryTest& t) { PutEntryRow(t.grid, t.rowOfId(t.a1), t.chairOn("B Line", t.lineB, "10")); },
         {"a2 A 1 20 2 5/4/3", "b1 B 1 30 3 5/4/3", "a1 B 2 10 1 5/4/3"}},
        {"row added on a line sorting first", [](ScheduleEntryTest& t) { PutEntryRow(t.grid, 0, t.chairOn("1 Line", t.lineZero)); },
         {"a1 A 1 10 1 5/4/3", "a2 A 2 20 2 5/4/3", "b1 B 1 30 3 5/4/3", "new C 1 4 - -/-/-"}},
        {"row removed",
         [](ScheduleEntryTest& t) {
             t.grid.RemoveItem(t.rowOfId(t.a1));
             // RenumberEntryGrid rewrites the Order column after the removal, so a2 is stored as
             // A's position 1.
             RenumberEntryGrid(t.grid);
         },
         {"a2 A 1 20 2 5/4/3", "b1 B 1 30 3 5/4/3"}},
        {"row moved up in its line",
         [](ScheduleEntryTest& t) { EXPECT_EQ(MoveEntryRow(t.grid, t.rowOfId(t.a2), true), EntryMove::Moved); },
         {"a2 A 1 20 2 5/4/3", "a1 A 2 10 1 5/4/3", "b1 B 1 30 3 5/4/3"}},
        {"every row removed", [](ScheduleEntryTest& t) { SetupEntryGrid(t.grid); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case wipes the items, rebuilds the same three with new IDs that name() then
        // follows, and reloads the grid. Without this, one case's save would feed the next.
        db().exec("DELETE FROM ScheduleItems");
        a1 = item(sched, lineA, 2, 10, 1);
        a2 = item(sched, lineA, 5, 20, 2);
        b1 = item(sched, lineB, 1, 30, 3);
        ASSERT_TRUE(LoadScheduleEntry(db(), sched, grid));
        c.edit(*this);
        // Saving on Monday, the schedule's own date, must not be refused and must keep the
        // schedule ID.
        const EntrySaveResult r = save(mon);
        EXPECT_FALSE(r.dateTaken);
        EXPECT_EQ(r.scheduleId, sched);
        EXPECT_EQ(stored(), c.after);
    }
}

TEST_F(ScheduleEntryTest, NewRowsTakeTheirPlaceByLineName)
{
    PutEntryRow(grid, 0, chairOn("A Line", lineA));  // after A's last row
    PutEntryRow(grid, 0, chairOn("0 Line", lineZero));  // first
    QStringList shown;
    for (int r = 1; r < grid.Rows(); ++r)
        shown << grid.TextMatrix(r, EntryCol::Order) + " " + grid.TextMatrix(r, EntryCol::Line) + " " +
                     grid.TextMatrix(r, EntryCol::Style);
    // Numbering runs per line: the new chair becomes A's row 3, and "0 Line" sorts before "A
    // Line", so it takes grid row 1.
    EXPECT_EQ(shown, QStringList({"1 0 Line Chair", "1 A Line Sofa", "2 A Line Sofa", "3 A Line Chair",
                                  "1 B Line Sofa"}));
    // Row 2 is A's first row and the row above it belongs to "0 Line", so the move is refused as
    // OtherLine.
    EXPECT_EQ(MoveEntryRow(grid, 2, true), EntryMove::OtherLine);
    EXPECT_EQ(MoveEntryRow(grid, 4, false), EntryMove::OtherLine);
    // Row 1 moving up would reach the header, and row 5 moving down runs past the last row: both
    // give Nothing.
    EXPECT_EQ(MoveEntryRow(grid, 1, true), EntryMove::Nothing);
    EXPECT_EQ(MoveEntryRow(grid, 5, false), EntryMove::Nothing);
}

TEST_F(ScheduleEntryTest, ADateHeldByAnotherScheduleRefusesTheSave)
{
    const QDate tue = mon.addDays(1), wed = mon.addDays(2);
    const qint64 other = schedule(tue);
    // The row is removed only in the grid. stored() still holding 3 rows after the refused save
    // shows that no delete ran.
    grid.RemoveItem(1);
    const EntrySaveResult refused = save(tue);
    EXPECT_TRUE(refused.dateTaken);
    EXPECT_EQ(stored().size(), 3);  // nothing written
    EXPECT_EQ(db().scalar("SELECT Notes FROM Schedule WHERE ID = :s", {{":s", sched}}).toString(), "");

    // Moved to a free date: the same schedule row.
    const EntrySaveResult moved = save(wed);
    EXPECT_EQ(moved.scheduleId, sched);
    EXPECT_EQ(toDate(db().scalar("SELECT ScheduleDate FROM Schedule WHERE ID = :s", {{":s", sched}})), wed);

    // A new schedule on a taken date.
    Grid fresh;
    SetupEntryGrid(fresh);
    // Schedule ID 0 asks for a new schedule. On Tuesday it is refused, and the Schedule table
    // keeps just sched and other.
    EXPECT_TRUE(SaveScheduleEntry(db(), 0, tue, "", fresh, "planner").dateTaken);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Schedule").toInt(), 2);
    EXPECT_GT(other, 0);
}

// The editor's screen.
class ScheduleEntryScreenTest : public ScheduleScreenFixture {
protected:
    void SetUp() override
    {
        ScheduleScreenFixture::SetUp();
        main_->setSignedIn(true);
        // Dates taken from the clock, such as the entered stamp checked later, read 3/4/2024.
        Clock::set(QDateTime(mon, QTime(8, 0)));
    }
    // Returns the registered form, or nullptr when the action opened none, as happens without
    // permission.
    frmScheduleEntry* open()
    {
        Actions::run("frmScheduleEntry");
        return FormRegistry::instance().find<frmScheduleEntry>();
    }
    template <class C = TextBox> C* in(QWidget* f, const char* name) { return control<C>(f, name); }
};

TEST_F(ScheduleEntryScreenTest, EditsAndSavesOneDate)
{
    signInAs("User");
    EXPECT_EQ(open(), nullptr);
    EXPECT_EQ(messages_->last().text, "You do not have permission to view this record.");
    EXPECT_EQ(messages_->last().title, "Invalid Permission");

    // Tuesday's schedule is created before opening, so it is the one entry in the date list, shown
    // as 3/5/2024.
    const qint64 tueSched = schedule(mon.addDays(1));
    const qint64 a1 = item(tueSched, lineA, 1, 10, 1);
    signInAs("User", {"Schedule Entry"});
    frmScheduleEntry* f = open();
    ASSERT_NE(f, nullptr);
    auto* dates = in<IdCombo>(f, "cmbSelectDate");
    ASSERT_EQ(dates->ListCount(), 1);
    EXPECT_EQ(dates->List(0), "3/5/2024");

    // Picking a date that has a schedule tells so and changes nothing else.
    messages_->clear();
    in<DatePicker>(f, "dtDate")->setValue(mon.addDays(1));
    ASSERT_FALSE(messages_->empty());
    EXPECT_EQ(messages_->last().title, "Schedule Exists");
    EXPECT_EQ(in<QLabel>(f, "txtID")->text(), "");

    // A new schedule for Monday: one chair row.
    in<DatePicker>(f, "dtDate")->setValue(mon);
    // setText returns false when the combo does not offer the text, so these ASSERTs also check
    // which choices are offered.
    ASSERT_TRUE(in<IdCombo>(f, "cmbLine")->setText("B Line"));
    // The style's choices come from its priced SKUs mapped to its category.
    db().exec("UPDATE ItemDetail SET RetailPrice = 100");
    db().exec("INSERT INTO ItemSize1CategoryMap (ItemSize1ID, CategoryID) SELECT :r, CategoryID FROM Item WHERE ID = :s",
              {{":r", red}, {":s", chair}});
    db().exec("INSERT INTO ItemSize2CategoryMap (ItemSize2ID, CategoryID) SELECT :p, CategoryID FROM Item WHERE ID = :s",
              {{":p", plain}, {":s", chair}});
    db().exec("INSERT INTO ItemColorCategoryMap (ItemColorID, CategoryID) SELECT :c, CategoryID FROM Item WHERE ID = :s",
              {{":c", none}, {":s", chair}});
    ASSERT_TRUE(in<IdCombo>(f, "cmbItem")->setText("Chair"));
    ASSERT_TRUE(in<IdCombo>(f, "cmbSize1")->setText("Red"));
    ASSERT_TRUE(in<IdCombo>(f, "cmbSize2")->setText("Plain"));
    ASSERT_TRUE(in<IdCombo>(f, "cmbColor")->setText("None"));
    typeInto(in(f, "txtQty"), "3");
    click(in<QPushButton>(f, "btnInsert"));
    // One inserted row plus the header; the quantity box then resets to "0".
    EXPECT_EQ(in<GridView>(f, "vsfgSched")->grid()->Rows(), 2);
    EXPECT_EQ(in(f, "txtQty")->text(), "0");

    // Meanwhile another station gives Monday a schedule: the save says so
    // and writes nothing.
    const qint64 theirs = schedule(mon);
    messages_->clear();
    click(in<QPushButton>(f, "btnSave"));
    ASSERT_FALSE(messages_->empty());
    EXPECT_EQ(messages_->last().title, "Schedule Exists");
    // The refused save leaves the other station's schedule without items.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM ScheduleItems WHERE SchedID = :s", {{":s", theirs}}).toInt(), 0);

    db().exec("DELETE FROM Schedule WHERE ID = :s", {{":s", theirs}});
    // With the conflicting schedule gone, the same save succeeds. Monday joins the date list and
    // is selected, and the stamp starts with the user and date.
    click(in<QPushButton>(f, "btnSave"));
    EXPECT_EQ(dates->ListCount(), 2);
    EXPECT_EQ(dates->Text(), "3/4/2024");
    EXPECT_FALSE(in<QLabel>(f, "txtID")->text().isEmpty());
    EXPECT_TRUE(in(f, "txtEntered")->text().startsWith(MainMod::CurrentUserName + " - 3/4/2024"));
    EXPECT_EQ(db().scalar("SELECT Qty FROM ScheduleItems WHERE ItemID = :c", {{":c", chair}}).toInt(), 3);

    // Tuesday loaded and saved on its own date keeps its row.
    ASSERT_TRUE(dates->setText("3/5/2024"));
    messages_->clear();
    click(in<QPushButton>(f, "btnSave"));
    EXPECT_TRUE(messages_->empty());
    // Tuesday's row keeps quantity 10 and cut counter 5 after its save, so saving leaves counters
    // as they were.
    EXPECT_EQ(db().scalar("SELECT Qty FROM ScheduleItems WHERE ID = :id", {{":id", a1}}).toInt(), 10);
    EXPECT_EQ(db().scalar("SELECT QtyCut FROM ScheduleItems WHERE ID = :id", {{":id", a1}}).toInt(), 5);
}

TEST_F(ScheduleEntryScreenTest, PrintButtonsAskTheirPermissions)
{
    // Both print procedures are replaced by recorders that keep their name and arguments instead
    // of running.
    QList<QPair<QString, QVariantList>> calls;
    for (const char* p : {"PrintStyleTickets", "ShowScheduleEntryReport"})
        Actions::define(p, [&calls, p](const QVariantList& a) { calls.push_back({p, a}); });
    const qint64 tueSched = schedule(mon.addDays(1));
    signInAs("User", {"Schedule Entry"});
    frmScheduleEntry* f = open();
    ASSERT_NE(f, nullptr);
    for (const char* b : {"btnPrintLabels", "btnPrintSchedule"}) {
        messages_->clear();
        click(in<QPushButton>(f, b));
        ASSERT_FALSE(messages_->empty());
        EXPECT_EQ(messages_->last().text, "You do not have permission to view this report.");
    }
    signInAs("User", {"Schedule Entry", "Schedule Labels Report", "Schedule Report"});
    messages_->clear();
    click(in<QPushButton>(f, "btnPrintLabels"));
    click(in<QPushButton>(f, "btnPrintSchedule"));
    EXPECT_TRUE(calls.isEmpty());  // nothing saved or loaded yet
    // Loading Tuesday gives both buttons a schedule: each is then called once with its ID as text
    // and true.
    ASSERT_TRUE(in<IdCombo>(f, "cmbSelectDate")->setText("3/5/2024"));
    click(in<QPushButton>(f, "btnPrintLabels"));
    click(in<QPushButton>(f, "btnPrintSchedule"));
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0].first, "PrintStyleTickets");
    EXPECT_EQ(calls[0].second, QVariantList({QString::number(tueSched), true}));
    EXPECT_EQ(calls[1].first, "ShowScheduleEntryReport");
    EXPECT_EQ(calls[1].second, QVariantList({QString::number(tueSched), true}));
}

} // namespace
