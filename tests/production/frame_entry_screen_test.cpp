/*
 * Drives the production frame entry screen through its widgets. The fixture signs in, fixes the
 * clock at Monday 8:00, opens the form from its menu action, and reaches the frame grid and
 * employee slot lists by object name. One test checks the permission refusal, the opening defaults
 * and tabs, and that Exit closes the form. The other types line quantities against the frames on
 * hand, refreshes after a line is added, saves with chosen crews, and reloads employees. Crew
 * state is compared as strings of each slot's caption with its selected names.
 */
#include "FrameFixture.h"
#include "GridTyping.h"
#include "production/forms/frmProductionFrameEntry.h"
#include "runtime/Clock.h"
#include "support/Widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

using namespace oe;
using namespace oe::test;

namespace {

class FrameEntryScreenTest : public FrameScreenFixture {
protected:
    void SetUp() override
    {
        FrameScreenFixture::SetUp();
        main_->setSignedIn(true);
        Clock::set(QDateTime(mon, QTime(8, 0)));
    }
    // Triggers the menu action and settles the event loop before looking the form up in the
    // registry; frameGrid is set only when the form opened, so a refused open leaves it as it was.
    frmProductionFrameEntry* open()
    {
        action("mnuFrameEntry")->trigger();
        settle();
        form_ = FormRegistry::instance().find<frmProductionFrameEntry>();
        if (form_)
            frameGrid = &frames();
        return form_;
    }
    // Looks up a named child of the open form, so it needs a successful open() first.
    template <class C = TextBox> C* in(const QString& name) { return control<C>(form_, name.toLatin1().constData()); }
    GridView* view() { return in<GridView>("vsfgFrameSched"); }
    Grid& frames() { return *view()->grid(); }
    bool typeCell(int row, int col, const QString& text) { return typeInGridCell(view(), row, col, text); }
    // The caption of each employee slot, and the names marked in its list.
    QStringList slotTexts()
    {
        QStringList out;
        for (int i = 0;; ++i) {
            auto* label = form_->findChild<QLabel*>(QString("lblTableName_%1").arg(i));
            auto* list = form_->findChild<ListBox*>(QString("lstEmployee_%1").arg(i));
            if (!label || !list)
                return out;
            QStringList marked;
            for (int k = 0; k < list->ListCount(); ++k)
                if (list->Selected(k))
                    marked << list->List(k);
            out << label->text() + ": " + marked.join(',');
        }
    }
    ListBox* slot(int i) { return form_->findChild<ListBox*>(QString("lstEmployee_%1").arg(i)); }
    frmProductionFrameEntry* form_ = nullptr;
};

TEST_F(FrameEntryScreenTest, OpensUnderItsPermission)
{
    signInAs("User");
    EXPECT_EQ(open(), nullptr);
    EXPECT_EQ(messages_->last().text, "You do not have permission to view this screen.");
    EXPECT_EQ(messages_->last().title, "Invalid Permission");

    signInAs("User", {"Production - Frame Entry"});
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(form_->windowTitle(), "Production - Frame Entry");
    for (const char* d : {"dtStart", "dtEnd", "dtFrameDate"})
        EXPECT_EQ(in<DatePicker>(d)->Value(), mon) << d;
    EXPECT_EQ(in<CheckBox>("chkUnRun")->Value(), 1);
    auto* tabs = in<QTabWidget>("SSTab1");
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), "Production");
    EXPECT_EQ(tabs->tabText(1), "Employees");
    EXPECT_EQ(slotTexts(), QStringList({"Line 1: Ann", "Line 2: Bob"}));
    click(in<QPushButton>("btnExit"));
    settle();
    EXPECT_EQ(FormRegistry::instance().find<frmProductionFrameEntry>(), nullptr);
}

TEST_F(FrameEntryScreenTest, TypingChoosingCrewsAndSavingThroughTheScreen)
{
    item(sched, lineA, 1, 8);
    signInAs("User", {"Production - Frame Entry"});
    ASSERT_NE(open(), nullptr);
    const int row = frameRowOf(sched, sofa, frameB);
    ASSERT_GT(row, 1);

    // The available quantity and total columns refuse typing; only line cells take entries.
    EXPECT_FALSE(typeCell(row, FrameCol::FrameQty, "50"));
    EXPECT_FALSE(typeCell(row, FrameTotalCol(frames()), "7"));
    // Frame B has 5 on hand, so 6 is refused with exactly one message and the cell goes back to
    // "0".
    ASSERT_TRUE(typeCell(row, colOf("Line 1"), "6"));  // 6 of 5 Frame B
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->last().text, "There are not enough frames on hand to enter this value.");
    EXPECT_EQ(messages_->last().title, "Not Enough On Hand");
    EXPECT_EQ(messages_->last().icon, MsgIcon::None);
    EXPECT_EQ(frames().TextMatrix(row, colOf("Line 1")), "0");
    ASSERT_TRUE(typeCell(row, colOf("Line 1"), "3"));
    ASSERT_TRUE(typeCell(row, colOf("Line 2"), "2"));
    // 3 + 2 = 5 equals the frames on hand, so both entries are accepted, and txtTotal mirrors the
    // grand total.
    EXPECT_EQ(frames().TextMatrix(row, FrameTotalCol(frames())), "5");
    EXPECT_EQ(in("txtTotal")->text(), "5");

    // Bob joins Ann on Line 1; a line added meanwhile shows after Refresh,
    // and the crews stay with their lines.
    slot(0)->setSelected(1, true);
    db().insert("INSERT INTO LinesFrames (Name, InActive) VALUES ('Line 0', 0)");
    click(in<QPushButton>("btnRefreshSched"));
    EXPECT_EQ(slotTexts(), QStringList({"Line 0: ", "Line 1: Ann,Bob", "Line 2: Bob"}));
    // Refresh rebuilds the grid and drops unsaved entries, while the crews stay with their lines.
    EXPECT_EQ(frames().TextMatrix(row, colOf("Line 1")), "");
    EXPECT_EQ(in("txtTotal")->text(), "");

    ASSERT_TRUE(typeCell(row, colOf("Line 1"), "3"));
    ASSERT_TRUE(typeCell(row, colOf("Line 2"), "2"));
    in<DatePicker>("dtFrameDate")->setValue(mon.addDays(1));
    click(in<QPushButton>("btnSave"));
    EXPECT_EQ(credits(), QStringList({"Ann@Line 1:3", "Bob@Line 1:3", "Bob@Line 2:2"}));
    EXPECT_DOUBLE_EQ(framesMade(sched, sofa), 5);
    // One detail row per typed line cell, dated by dtFrameDate rather than by the schedule.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM ScheduleFramesDetail WHERE FrameDate = :d", {{":d", mon.addDays(1)}}).toInt(), 2);
    // Reloaded: the new frames made, no entries; the crews as chosen.
    EXPECT_EQ(frames().TextMatrix(row, FrameCol::PrevQty), "5");
    EXPECT_EQ(frames().TextMatrix(row, colOf("Line 1")), "");
    EXPECT_EQ(slotTexts(), QStringList({"Line 0: ", "Line 1: Ann,Bob", "Line 2: Bob"}));

    // Reload Employees reads the employees again and starts each line from
    // its usual crew.
    employee("Ned", "Line 0");
    click(in<QPushButton>("btnReload"));
    EXPECT_EQ(slotTexts(), QStringList({"Line 0: Ned", "Line 1: Ann", "Line 2: Bob"}));
}

} // namespace
