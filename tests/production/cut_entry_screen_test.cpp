/*
 * Drives the cut entry screen through its menu action as a signed-in clerk would, covering its
 * permission gates, its report buttons and grid editing, down to what a save leaves in the
 * database. The fixture opens the form, keeps a pointer to it and points cutGrid at the form's
 * grid, so later row and column lookups read the grid on screen. Call open() before in(), view(),
 * typeCell() or toggleCell(), since they all go through form_. Every action is followed by
 * settle() before values are read.
 */
#include "CutFixture.h"
#include "GridTyping.h"
#include "production/forms/frmProductionCutEntry.h"
#include "runtime/Clock.h"
#include "support/ReportOutput.h"
#include "support/Widgets.h"

#include <QLineEdit>
#include <QTest>

using namespace oe;
using namespace oe::test;

namespace {

class CutEntryScreenTest : public CutScreenFixture {
protected:
    // Each test starts signed in with the clock fixed on Monday morning, so both date pickers open
    // on mon.
    void SetUp() override
    {
        CutScreenFixture::SetUp();
        main_->setSignedIn(true);
        Clock::set(QDateTime(mon, QTime(8, 0)));
    }
    // Answers nullptr when the form did not open, for example when permission is refused; cutGrid
    // is then left untouched.
    frmProductionCutEntry* open()
    {
        action("mnuCutEntry")->trigger();
        settle();
        form_ = FormRegistry::instance().find<frmProductionCutEntry>();
        if (form_)
            cutGrid = &cuts();
        return form_;
    }
    // Looks up a control on the open form by object name, typed as TextBox unless C says
    // otherwise; form_ must already be set.
    template <class C = TextBox> C* in(const char* name) { return control<C>(form_, name); }
    GridView* view() { return in<GridView>("vsfgCutSched"); }
    Grid& cuts() { return *view()->grid(); }
    bool typeCell(int row, int col, const QString& text) { return typeInGridCell(view(), row, col, text); }
    // Clicks a check box cell and presses the space bar on it.
    void toggleCell(int row, int col)
    {
        // The cell is scrolled into view first so its rectangle lies inside the pane's viewport
        // where the click lands; paneOf picks the table pane that shows this cell.
        view()->scrollTo(cuts().index(row, col));
        settle();
        QTableView* pane = view()->paneOf(row, col);
        QTest::mouseClick(pane->viewport(), Qt::LeftButton, {}, view()->cellRect(row, col).center());
        QTest::keyClick(pane, Qt::Key_Space);
        settle();
    }
    frmProductionCutEntry* form_ = nullptr;
};

// Without the screen's permission the menu opens nothing and shows a message instead. With it,
// each report button still checks the report permission before anything else.
TEST_F(CutEntryScreenTest, OpensUnderItsPermissionAndItsReportButtonsCheckFirst)
{
    cutItem(lineA, 1, 10, 0);
    signInAs("User");
    EXPECT_EQ(open(), nullptr);
    EXPECT_EQ(messages_->last().text, "You do not have permission to view this screen.");
    EXPECT_EQ(messages_->last().title, "Invalid Permission");

    signInAs("User", {"Production - Cut Entry"});
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(form_->windowTitle(), "Production - Cut Entry");
    EXPECT_EQ(in<DatePicker>("dtStart")->Value(), mon);
    EXPECT_EQ(in<DatePicker>("dtCutDate")->Value(), mon);
    // Three rows: the two header rows plus the one item cut on Monday.
    EXPECT_EQ(cuts().Rows(), 3);
    EXPECT_FALSE(in<QPushButton>("btnProductionScheduleReport")->isVisible());

    // Each button must show exactly one message, so the permission check stops before any
    // nothing-to-print test.
    for (const char* button : {"btnCutScheduleReport1", "btnCutScheduleReport2"}) {
        SCOPED_TRACE(button);
        messages_->clear();
        click(in<QPushButton>(button));
        ASSERT_EQ(messages_->messages().size(), 1u);
        EXPECT_EQ(messages_->last().text, "You do not have permission to view this report.");
        EXPECT_EQ(messages_->last().icon, MsgIcon::Exclamation);
    }
    signInAs("User", {"Production - Cut Entry", "Production - Cut Schedule Report"});
    // A day without a released schedule: nothing to print once refreshed.
    in<DatePicker>("dtStart")->setValue(mon.addDays(1));
    click(in<QPushButton>("btnRefreshSched"));
    // Only the two header rows remain when no item is listed.
    EXPECT_EQ(cuts().Rows(), 2);
    messages_->clear();
    click(in<QPushButton>("btnCutScheduleReport1"));
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->last().text, "There's nothing to print!");
    EXPECT_EQ(messages_->last().title, "Nothing To Print");
    // With rows the call goes to the report procedure, without a message:
    // the cut schedule by line with its roll locations, previewed.
    in<DatePicker>("dtStart")->setValue(mon);
    click(in<QPushButton>("btnRefreshSched"));
    messages_->clear();
    // The recording host collects the reports the click opens, so the test can see which report
    // was previewed.
    RecordingHost host;
    click(in<QPushButton>("btnCutScheduleReport2"));
    EXPECT_TRUE(messages_->empty());
    ASSERT_EQ(host.viewed.size(), 1u);
    EXPECT_EQ(host.viewed.front()->name(), "crptCutScheduleReport2a");

    // settle() runs before the registry check so the close has been processed.
    click(in<QPushButton>("btnExit"));
    settle();
    EXPECT_EQ(FormRegistry::instance().find<frmProductionCutEntry>(), nullptr);
}

// sofaA has 10 scheduled and 1 already cut, sofaB 10 scheduled and none cut; edits go through the
// real cell editors and the save reloads the grid.
TEST_F(CutEntryScreenTest, TypingCheckingAndSavingThroughTheGrid)
{
    const qint64 sofaA = cutItem(lineA, 1, 10, 1, 1);
    const qint64 sofaB = cutItem(lineB, 1, 10, 0);
    signInAs("User", {"Production - Cut Entry"});
    ASSERT_NE(open(), nullptr);
    const int a = cutRowOf(sofaA), b = cutRowOf(sofaB);
    const int teamA = colOf("Team A"), teamB = colOf("Team B");
    // The item rows sit below the two header rows, so a valid row index is at least 2.
    ASSERT_GT(a, 1);
    ASSERT_GT(teamA, 0);
    ASSERT_EQ(cutRowOf(sofaA), a);

    // Names and counts are not typed into.
    EXPECT_FALSE(typeCell(a, CutCol::SchedQty, "50"));
    EXPECT_FALSE(typeCell(a, CutCol::Style, "Chair"));
    EXPECT_EQ(cuts().TextMatrix(a, CutCol::SchedQty), "10");

    // 4 + 5 = 9 goes into Total, two columns past the first team; with the 1 already cut that
    // makes 10 of 10, so the check box cell turns the done colour.
    ASSERT_TRUE(typeCell(a, teamA, "4"));
    ASSERT_TRUE(typeCell(a, teamB, "5"));
    EXPECT_EQ(cuts().TextMatrix(a, CutCol::FirstTeam + 2), "9");
    EXPECT_EQ(cuts().CellBackColor(a, 17), kCutDoneColor);
    ASSERT_TRUE(typeCell(b, teamB, "11"));  // more than is left: back to 0
    EXPECT_EQ(cuts().TextMatrix(b, teamB), "0");
    ASSERT_TRUE(typeCell(b, teamA, "2.5"));  // whole units only
    EXPECT_EQ(cuts().TextMatrix(b, teamA), "");
    ASSERT_TRUE(typeCell(b, teamA, "3"));
    // The grand total adds the rows: 9 on sofaA plus 3 on sofaB.
    EXPECT_EQ(in("txtTotal")->text(), "12");
    toggleCell(b, 17);
    ASSERT_TRUE(cuts().IsChecked(b, 17));

    in<DatePicker>("dtCutDate")->setValue(mon.addDays(-1));
    click(in<QPushButton>("btnSave"));
    EXPECT_EQ(itemValue(sofaA, "QtyCut").toDouble(), 10);
    EXPECT_EQ(itemValue(sofaB, "QtyCut").toDouble(), 3);
    EXPECT_TRUE(itemValue(sofaB, "PillowNoCut").toBool());
    EXPECT_FALSE(itemValue(sofaA, "PillowNoCut").toBool());
    EXPECT_EQ(entries(sofaA), QStringList({"Team A:4", "Team B:5"}));
    // Three entries for that cut date: two teams on sofaA and one on sofaB.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM ScheduleCutDetail WHERE CutDate = :d", {{":d", mon.addDays(-1)}}).toInt(), 3);
    // 12 units were cut in all and each takes 2 of fabric, so 100 - 24 remain.
    EXPECT_DOUBLE_EQ(fabricOnHand(), 100 - 2 * 12);
    // Reloaded: new counts, no entries; the total shown stays.
    EXPECT_EQ(cuts().TextMatrix(cutRowOf(sofaB), CutCol::PrevCut), "3");
    EXPECT_EQ(cuts().TextMatrix(cutRowOf(sofaB), teamA), "");
    EXPECT_EQ(in("txtTotal")->text(), "12");

    // A cut saved elsewhere meanwhile leaves too little: refused, and the
    // entry stays in the grid to be corrected.
    ASSERT_TRUE(typeCell(cutRowOf(sofaB), teamA, "7"));
    // 8 are now stored as cut, so only 2 are left and the 7 typed no longer fit when the save
    // reads the count again.
    db().exec("UPDATE ScheduleItems SET QtyCut = 8 WHERE ID = :id", {{":id", sofaB}});
    messages_->clear();
    click(in<QPushButton>("btnSave"));
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_TRUE(messages_->last().text.contains("left to cut")) << messages_->last().text.toStdString();
    EXPECT_EQ(cuts().TextMatrix(cutRowOf(sofaB), teamA), "7");
    EXPECT_EQ(itemValue(sofaB, "QtyCut").toDouble(), 8);
}

} // namespace
