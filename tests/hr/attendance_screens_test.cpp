// The attendance screens driven offscreen: opened from their menu items and
// the Administrative panel, the point items, the point navigator's day
// cells and entry frame, the write-ups and the FMLA hours.
#include "app/MainMod.h"
#include "app/forms/frmAdminMenu.h"
#include "hr/forms/HrScreens.h"
#include "hr/forms/frmEmployeePointNavigator.h"
#include "HrFixture.h"
#include "runtime/Actions.h"
#include "support/ScreenTest.h"
#include "support/Widgets.h"

#include <QLabel>

using namespace oe;
using namespace oe::hr;
using namespace oe::test;

namespace {

// The fixed day every test runs on. SetUp sets the clock to 10:00 on it, so expected texts such as
// 6/30/2024, the week-earlier 6/23/2024 and the FMLA year 2024 all follow from it.
const QDate kToday(2024, 6, 30);

class AttendanceScreens : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        main_->setSignedIn(true);
        Clock::set(QDateTime(kToday, QTime(10, 0)));
        // T is a 1-point item that counts toward perfect attendance. PA carries 0 points and does
        // not count.
        tardy = hr.item("T", 1);
        pa = hr.item("PA", 0, false, false);
        // An inactive 2-point item, kept so PointItemEntry can show that inactive items stay
        // selectable and can be made active again.
        hr.item("Old", 2, false, true, false, true);
    }
    void TearDown() override
    {
        // Undoes Clock::set before the base teardown so the fixed time does not reach later tests.
        Clock::reset();
        ScreenTest::TearDown();
    }
    // Control lookup by name, defaulting to a TextBox.
    template <class C = TextBox> C* in(QWidget* f, const char* name) { return control<C>(f, name); }
    QVariant cell(const QString& sql, const Params& p = {}) { return db().scalar(sql, p); }

    // The lambda defers to db() at each write, so the helper works even though it is built before
    // ScreenTest::SetUp runs.
    HrData hr{[this]() -> Db& { return db(); }};
    qint64 tardy = 0, pa = 0;
};

// Each menu item and the panel button opens its screen with its
// permission and refuses without it.
TEST_F(AttendanceScreens, MenuItemsOpenTheirScreens)
{
    // Each case pairs a menu action name, or a button on the Administrative panel when panel is
    // set, with the permission it needs and a lookup that finds its form if it is open.
    const struct {
        const char* item;  // a menu action, or a panel button
        bool panel;
        const char* permission;
        std::function<Form*()> form;
    } cases[] = {
        {"mnuTimeTracker", false, "Employee Point Navigator",
         [] { return FormRegistry::instance().find<frmEmployeePointNavigator>(); }},
        {"mnuEmployeeWriteUps", false, "Employee Point Navigator",
         [] { return FormRegistry::instance().find<frmEmployeeWriteUps>(); }},
        {"mnuEmployeeWriteUpsEntryEdit", false, "Employee Write Up Entry/Edit",
         [] { return FormRegistry::instance().find<frmEmployeeWriteUpEntry>(); }},
        {"mnuEmployeeFMLANavigator", false, "Employee Point Navigator",
         [] { return FormRegistry::instance().find<frmEmployeeFMLA>(); }},
        {"mnuEmployeePointDetailReport", false, "Employee Point Navigator",
         [] { return FormRegistry::instance().find<frmEmployeePointDetailReport>(); }},
        {"Command14", true, "Point Item Entry/Edit", [] { return FormRegistry::instance().find<frmPointItemEntry>(); }},
    };
    // Panel buttons are reached by triggering the Administrative menu action and then clicking on
    // the frmAdminMenu it opens. An ASSERT inside this lambda ends only the lambda, not the test.
    auto open = [&](const auto& c) {
        if (c.panel) {
            main_->menuBar()->findChild<QAction*>("Administrative")->trigger();
            click(control<QPushButton>(FormRegistry::instance().find<frmAdminMenu>(), c.item));
        } else {
            ASSERT_TRUE(action(c.item)->isEnabled());
            action(c.item)->trigger();
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // All forms are closed first, so c.form() finds a form only if this case's open created
        // it.
        FormRegistry::instance().closeAll(true);
        // Signed in with only Line Entry, the open must be refused with the permission message and
        // produce no form.
        signInAs("User", {"Line Entry"});
        messages_->clear();
        open(c);
        EXPECT_EQ(c.form(), nullptr);
        ASSERT_FALSE(messages_->empty());
        EXPECT_EQ(messages_->last().text, "You do not have permission to view this screen.");
        // With the case's own permission the same open must produce the form.
        signInAs("User", {c.permission});
        open(c);
        EXPECT_NE(c.form(), nullptr);
    }
}

// Point items: the name required, points through the text-to-number rule,
// flags written 0/1, an inactive item still listed and made active again.
TEST_F(AttendanceScreens, PointItemEntry)
{
    auto* f = FormRegistry::instance().load<frmPointItemEntry>();
    // Saving with an empty name is refused under the Required Fields title.
    click(in<QPushButton>(f, "btnSave"));
    EXPECT_EQ(messages_->last().text, "Name is Required.");
    EXPECT_EQ(messages_->last().title, "Required Fields");
    // The padded name is stored trimmed, since the later query finds it as 'Late'. The non-numeric
    // points become 0, and the description is written as an empty string, not NULL.
    typeInto(in(f, "txtName"), "  Late  ");
    typeInto(in(f, "txtPoints"), "abc");
    in<CheckBox>(f, "chkCountsTowardPerfectAttendance")->setValue(1);
    click(in<QPushButton>(f, "btnSave"));
    const auto r = db().one("SELECT Name, Description, Points, InActive, PersonalDay, CountsTowardPerfectAttendance, FMLA"
                            " FROM PointItems WHERE Name = 'Late'");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->value(1).toString(), "");
    EXPECT_FALSE(r->value(1).isNull());
    EXPECT_EQ(r->value(2).toDouble(), 0);
    // The digits are, in order, InActive, PersonalDay, CountsTowardPerfectAttendance and FMLA, so
    // only the ticked counts flag is 1.
    EXPECT_EQ(QString("%1%2%3%4").arg(r->value(3).toInt()).arg(r->value(4).toInt()).arg(r->value(5).toInt()).arg(r->value(6).toInt()),
              "0010");
    // A successful save clears the form for a new item.
    EXPECT_TRUE(in(f, "txtName")->text().isEmpty());
    auto* sel = in<IdCombo>(f, "cmbItem");
    // Choosing the inactive Old item loads its flag and its 2 points. Clearing the flag and saving
    // writes InActive 0 and the negative fraction -0.5.
    ASSERT_TRUE(sel->setText("Old"));
    EXPECT_TRUE(in<CheckBox>(f, "chkInactive")->Value() == 1);
    EXPECT_EQ(in(f, "txtPoints")->text(), "2");
    in<CheckBox>(f, "chkInactive")->setValue(0);
    typeInto(in(f, "txtPoints"), "-0.5");
    click(in<QPushButton>(f, "btnSave"));
    EXPECT_EQ(cell("SELECT InActive FROM PointItems WHERE Name = 'Old'").toInt(), 0);
    EXPECT_EQ(cell("SELECT Points FROM PointItems WHERE Name = 'Old'").toDouble(), -0.5);
}

// Ann has no entries. Bob has three 1-point T entries two, three and four days before kToday, so
// his total is 3.
class NavigatorScreen : public AttendanceScreens {
protected:
    void SetUp() override
    {
        AttendanceScreens::SetUp();
        signInAs("User", {"Employee Point Navigator"});
        ann = hr.employee("Ann", "A");
        bob = hr.employee("Bob", "B");
        hr.hire(ann, QDate(2020, 1, 1));
        hr.hire(bob, QDate(2020, 1, 1));
        hr.entry(bob, tardy, kToday.addDays(-2), 1);
        hr.entry(bob, tardy, kToday.addDays(-3), 1);
        hr.entry(bob, tardy, kToday.addDays(-4), 1);
        f = FormRegistry::instance().load<frmEmployeePointNavigator>();
        g = f->vsfgSched->grid();
    }
    int rowOf(qint64 id)
    {
        // Scans the data rows from 3 onward for the one whose column 0 holds the employee ID, and
        // returns -1 when none matches.
        for (int r = 3; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 0) == QString::number(id))
                return r;
        return -1;
    }
    // Day columns start at 3 for dtStart. With dtStart at kToday minus 7, kToday minus 1 maps to 3
    // + 6 = 9 and kToday maps to 10.
    int dayCol(const QDate& d) { return 3 + int(f->dtStart->Value().daysTo(d)); }
    // Sets the current cell and the selection, then calls the click handler directly, since no
    // real mouse event reaches the offscreen grid.
    void clickCell(int r, int c)
    {
        g->setRowCol(r, c);
        g->Select(r, c);
        f->vsfgSched_Click();
    }
    frmEmployeePointNavigator* f = nullptr;
    Grid* g = nullptr;
    qint64 ann = 0, bob = 0;
};

// A day click, Update, a second Update of the same row, Delete; the
// required-information refusal on a summary column.
TEST_F(NavigatorScreen, DayClickUpdateAndDelete)
{
    // Expects 18 columns, with the start picker defaulting to a week before kToday.
    EXPECT_EQ(g->Cols(), 8 + 10);
    EXPECT_EQ(f->dtStart->Value(), kToday.addDays(-7));
    // Read before the save, because both EnteredBy and EditedBy of the new row must equal it.
    const QString entering = MainMod::CurrentUserName;
    clickCell(rowOf(ann), dayCol(kToday.addDays(-1)));
    EXPECT_EQ(f->txtEmployee->text(), "Ann");
    // Dates show as M/d/yyyy without zero padding.
    EXPECT_EQ(f->txtDate->text(), "6/29/2024");
    EXPECT_TRUE(f->txtID->text().isEmpty());
    // Choosing T fills the points from the item's 1.
    ASSERT_TRUE(f->cmbItem->setText("T"));
    EXPECT_EQ(f->txtPoints->text(), "1");
    typeInto(f->txtNotes, "bus late");
    click(in<QPushButton>(f, "btnUpdate"));
    // After the first Update, txtID holds the new row's ID. The second Update reuses it, so Ann
    // still has one row, now with 2 points.
    const qint64 id = f->txtID->text().toLongLong();
    ASSERT_NE(id, 0);
    const auto r = db().one("SELECT EmployeeID, PointItemID, PointDate, Points, Notes, EnteredBy, EditedBy, EnteredDate"
                            " FROM EmployeePointData WHERE ID = :id",
                            {{":id", id}});
    EXPECT_EQ(r->value(0).toLongLong(), ann);
    EXPECT_EQ(toDate(r->value(2)), kToday.addDays(-1));
    EXPECT_EQ(r->value(4).toString(), "bus late");
    EXPECT_EQ(r->value(5).toString(), entering);
    EXPECT_EQ(r->value(6).toString(), entering);
    // EnteredDate comes from the fixed Clock, not the wall clock.
    EXPECT_EQ(r->value(7).toDateTime(), QDateTime(kToday, QTime(10, 0)));
    EXPECT_EQ(g->TextMatrix(rowOf(ann), dayCol(kToday.addDays(-1))), "T");
    EXPECT_EQ(f->txtDate->text(), "6/29/2024");
    // Again: the same row changes.
    typeInto(f->txtPoints, "2");
    click(in<QPushButton>(f, "btnUpdate"));
    EXPECT_EQ(cell("SELECT COUNT(*) FROM EmployeePointData WHERE EmployeeID = :e", {{":e", ann}}).toInt(), 1);
    EXPECT_EQ(cell("SELECT Points FROM EmployeePointData WHERE ID = :id", {{":id", id}}).toDouble(), 2);
    // A click on the day loads the entry; Delete removes it.
    clickCell(rowOf(ann), dayCol(kToday.addDays(-1)));
    EXPECT_EQ(f->txtID->text(), QString::number(id));
    EXPECT_EQ(f->cmbItem->Text(), "T");
    EXPECT_EQ(f->txtPoints->text(), "2");
    // Yes is queued before Delete so the confirmation is accepted. The entry is then removed and
    // the entry frame cleared.
    messages_->answer(MsgResult::Yes);
    click(in<QPushButton>(f, "btnDelete"));
    EXPECT_EQ(messages_->last().text, "Are you sure you want permanently remove this item?");
    EXPECT_EQ(cell("SELECT COUNT(*) FROM EmployeePointData WHERE EmployeeID = :e", {{":e", ann}}).toInt(), 0);
    EXPECT_TRUE(f->txtEmployee->text().isEmpty());
    // A summary column: no date, Update refuses.
    clickCell(rowOf(ann), g->Cols() - kTotalFromRight);
    EXPECT_EQ(f->txtEmployee->text(), "Ann");
    EXPECT_TRUE(f->txtDate->text().isEmpty());
    f->cmbItem->setText("T");
    click(in<QPushButton>(f, "btnUpdate"));
    EXPECT_EQ(messages_->last().text, "You must select an Item, Employee, and Date before saving.");
    EXPECT_EQ(messages_->last().title, "Required Information");
}

// "PA" proposes the credit from the remembered row's total; the view keeps
// its place across an Update.
TEST_F(NavigatorScreen, PaCreditAndPositionKept)
{
    // Bob's total starts at 3. PA on kToday proposes -1.0, and after Update the current row and
    // column are unchanged, the total reads 2 and the cell is kGreen.
    const int b = rowOf(bob);
    ASSERT_EQ(g->TextMatrix(b, g->Cols() - kTotalFromRight), "3");
    clickCell(b, dayCol(kToday));
    ASSERT_TRUE(f->cmbItem->setText("PA"));
    EXPECT_EQ(f->txtPoints->text(), "-1.0");
    const int col = dayCol(kToday);
    click(in<QPushButton>(f, "btnUpdate"));
    EXPECT_EQ(g->Row(), b);
    EXPECT_EQ(g->Col(), col);
    EXPECT_EQ(g->TextMatrix(b, g->Cols() - kTotalFromRight), "2");
    EXPECT_EQ(g->CellBackColor(b, col), kGreen);
    // Ann's total is 0, so PA proposes 0.
    clickCell(rowOf(ann), dayCol(kToday));
    f->cmbItem->setText("PA");
    EXPECT_EQ(f->txtPoints->text(), "0");
}

// The report buttons hand the pickers' dates to their procedures.
TEST_F(NavigatorScreen, ReportButtonsPassTheRange)
{
    // Each button passes dates from the pickers as M/d/yyyy text: the end, 6/30/2024, alone or
    // after the start, 6/23/2024. The point data report adds two "0" arguments.
    const struct {
        const char* button;
        const char* procedure;
        QVariantList args;
    } cases[] = {
        {"btnEmployePointDataReport", "ShowEmployeePointDataReport", {"6/30/2024", "0", "0"}},
        {"btnEmployePointDataSummaryReport", "ShowEmployeePointDataSummaryReport", {"6/30/2024"}},
        {"btnEmployeeEvaluationReport", "ShowEmployeeEvaluationReport", {"6/23/2024", "6/30/2024"}},
        {"bntPerfectAttendanceReport", "ShowEmployeePerfectAttendanceReport", {"6/23/2024", "6/30/2024"}},
        {"btnEmpFileReport", "ShowEmployeePointsFileReport", {"6/23/2024", "6/30/2024"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        QVariantList called;
        // Replaces the procedure with a stub that captures its arguments, so nothing is actually
        // shown.
        Actions::define(c.procedure, [&](const QVariantList& a) { called = a; });
        click(in<QPushButton>(f, c.button));
        EXPECT_EQ(called, c.args);
    }
}

// Write-ups: the due level ticked, recorded and printed only after the
// commit, one letter per ticked level, the 4-point one first.
TEST_F(AttendanceScreens, WriteUpsRecordThenPrint)
{
    signInAs("User", {"Employee Point Navigator"});
    const qint64 ann = hr.employee("Ann");
    hr.hire(ann, QDate(2020, 1, 1));
    // Ann gets nine 1-point T entries on the nine days before kToday, all inside the June range
    // loaded below.
    for (int i = 1; i <= 9; ++i)
        hr.entry(ann, tardy, kToday.addDays(-i), 1);
    const qint64 low = hr.employee("Lou");  // 3 points: not listed
    hr.hire(low, QDate(2020, 1, 1));
    for (int i = 1; i <= 3; ++i)
        hr.entry(low, tardy, kToday.addDays(-i), 1);
    struct Printed {
        QString id;
        int type;
        bool preview;
        bool recorded;
        bool inTransaction;
    };
    std::vector<Printed> printed;
    // For each letter, the stub records its arguments, whether the 8-level date is already written
    // and whether a transaction is still open. Together these show that the write-ups are
    // committed before any printing.
    Actions::define("PrintEmployeeWriteUp", [&](const QVariantList& a) {
        printed.push_back({a.value(0).toString(), a.value(1).toInt(), a.value(2).toBool(),
                           !cell("SELECT WriteUpDate8 FROM LineEmployees WHERE ID = :id", {{":id", ann}}).isNull(),
                           db().inTransaction()});
    });
    auto* f = FormRegistry::instance().load<frmEmployeeWriteUps>();
    f->LoadDates("6/1/2024", "6/30/2024");
    f->LoadGrid();
    Grid* g = f->vsfgItems->grid();
    // The header plus Ann only, because Lou's 3 points fall below the first level of 4.
    ASSERT_EQ(g->Rows(), 2);
    EXPECT_EQ(g->TextMatrix(1, 4), "Ann");
    // Column 8 shows the total 9. Of the level ticks in columns 0 to 2, only the 8 level at column
    // 1 is due. Ticking column 0 as well asks for two letters, type 1 and then type 2.
    EXPECT_EQ(g->TextMatrix(1, 8), "9");
    EXPECT_FALSE(g->IsChecked(1, 0));
    EXPECT_TRUE(g->IsChecked(1, 1));
    EXPECT_FALSE(g->IsChecked(1, 2));
    g->setChecked(1, 0, true);
    click(in<QPushButton>(f, "btnGenerateWriteUps"));
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0].type, 1);
    EXPECT_EQ(printed[1].type, 2);
    for (const Printed& p : printed) {
        EXPECT_EQ(p.id, QString::number(ann));
        EXPECT_FALSE(p.preview);
        EXPECT_TRUE(p.recorded);
        EXPECT_FALSE(p.inTransaction);
    }
    // Both ticked levels record the current user and the total 9 as their points, while the 10
    // level stays empty.
    const auto r = db().one("SELECT WriteUpBy4, WriteUpPoints4, WriteUpBy8, WriteUpPoints8, WriteUpDate10"
                            " FROM LineEmployees WHERE ID = :id", {{":id", ann}});
    EXPECT_EQ(r->value(0).toString(), MainMod::CurrentUserName);
    EXPECT_EQ(r->value(1).toDouble(), 9);
    EXPECT_EQ(r->value(3).toDouble(), 9);
    EXPECT_TRUE(r->value(4).isNull());
    // Ann stays listed with her ticks cleared, and column 10 shows 06/30/24 followed by the user.
    ASSERT_EQ(g->Rows(), 2);
    EXPECT_FALSE(g->IsChecked(1, 1));
    EXPECT_EQ(g->TextMatrix(1, 10), "06/30/24 - " + MainMod::CurrentUserName);
    // Remove: the ticked level's date and user go, its points stay.
    g->setChecked(1, 1, true);
    messages_->answer(MsgResult::Yes);
    click(in<QPushButton>(f, "btnRemoveWriteUps"));
    const auto after = db().one("SELECT WriteUpDate8, WriteUpBy8, WriteUpPoints8, WriteUpDate4 FROM LineEmployees WHERE ID = :id",
                                {{":id", ann}});
    EXPECT_TRUE(after->value(0).isNull());
    EXPECT_TRUE(after->value(1).isNull());
    EXPECT_EQ(after->value(2).toDouble(), 9);
    EXPECT_FALSE(after->value(3).isNull());
}

// Due levels: each lower bound inclusive, a recorded higher level hides the
// lower ones.
TEST(WriteUpDue, ByTotalAndRecordedLevels)
{
    // The thresholds are 4, 8 and 10, each inclusive, and only the highest level reached is due:
    // 7.5 gives the 4 level and 9 gives the 8 level. A recorded level leaves nothing due, as for
    // 12 with the 10 level recorded or 5 with the 4 level recorded.
    const struct {
        double total;
        std::array<bool, 3> recorded, due;
    } cases[] = {
        {3.99, {}, {}},
        {4, {}, {true, false, false}},
        {7.5, {}, {true, false, false}},
        {8, {}, {false, true, false}},
        {9, {}, {false, true, false}},
        {10, {}, {false, false, true}},
        {12, {false, false, true}, {}},
        {5, {true, false, false}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DueWriteUps(c.total, c.recorded), c.due) << c.total;
}

// The hand edit: a ticked new level gets kToday, the user and 0 points; a
// cleared level loses date, user and points.
TEST_F(AttendanceScreens, WriteUpEntry)
{
    const qint64 ann = hr.employee("Ann");
    hr.employee("Ivy", "Sew", 1, QVariant());
    db().exec("UPDATE LineEmployees SET WriteUpDate4 = :d, WriteUpBy4 = 'boss', WriteUpPoints4 = 4.5 WHERE ID = :id",
              {{":d", QDate(2024, 5, 1)}, {":id", ann}});
    auto* f = FormRegistry::instance().load<frmEmployeeWriteUpEntry>();
    EXPECT_EQ(f->cmbItem->ListCount(), 1);  // an empty InActive is not offered
    // Saving with no employee chosen is refused.
    click(in<QPushButton>(f, "btnSave"));
    EXPECT_EQ(messages_->last().text, "You must select an employee.");
    // Choosing Ann loads her recorded 4 level: ticked, with its date, its user and 4.5 points.
    ASSERT_TRUE(f->cmbItem->setText("Ann"));
    EXPECT_EQ(f->chk[0]->Value(), 1);
    EXPECT_EQ(f->dt[0]->Value(), QDate(2024, 5, 1));
    EXPECT_EQ(f->txtBy[0]->text(), "boss");
    EXPECT_EQ(f->txtPoints[0]->text(), "4.5");
    // Unticking the 4 level, ticking the 8 level and saving sets all three 4-level fields to NULL.
    // The 8 level gets kToday, the current user and a non-NULL 0, after which the form returns to
    // a new record.
    f->chk[0]->setValue(0);
    f->chk[1]->setValue(1);
    click(in<QPushButton>(f, "btnSave"));
    const auto r = db().one("SELECT WriteUpDate4, WriteUpBy4, WriteUpPoints4, WriteUpDate8, WriteUpBy8, WriteUpPoints8"
                            " FROM LineEmployees WHERE ID = :id", {{":id", ann}});
    EXPECT_TRUE(r->value(0).isNull() && r->value(1).isNull() && r->value(2).isNull());
    EXPECT_EQ(toDate(r->value(3)), kToday);
    EXPECT_EQ(r->value(4).toString(), MainMod::CurrentUserName);
    EXPECT_EQ(r->value(5).toDouble(), 0);
    EXPECT_FALSE(r->value(5).isNull());
    EXPECT_TRUE(f->isNewRecord());
}

// FMLA hours per active employee of the year, and the detail report.
TEST_F(AttendanceScreens, FmlaHoursAndDetail)
{
    // An FMLA-flagged item for the punches below.
    const qint64 fmla = hr.item("FM", 0, false, false, true);
    const qint64 ann = hr.employee("Ann");
    const qint64 gone = hr.employee("Gus", "Sew", 1, 1);
    // Ann's 2024 punches total 8 + 4.5 = 12.5. Her 2023 punch falls outside the year and Gus is
    // inactive, so the grid holds only a header and Ann's row.
    hr.punch(ann, QDate(2024, 3, 1), 8, fmla);
    hr.punch(ann, QDate(2024, 3, 2), 4.5, fmla);
    hr.punch(ann, QDate(2023, 3, 2), 4, fmla);
    hr.punch(gone, QDate(2024, 3, 2), 4, fmla);
    QVariantList called;
    Actions::define("ShowEmployeeFMLAReport", [&](const QVariantList& a) { called = a; });
    auto* f = FormRegistry::instance().load<frmEmployeeFMLA>();
    Grid* g = f->vsfgItems->grid();
    // The year defaults from the fixed clock.
    EXPECT_EQ(f->txtYear->text(), "2024");
    ASSERT_EQ(g->Rows(), 2);
    EXPECT_EQ(g->TextMatrix(1, 1), "Ann");
    EXPECT_EQ(g->TextMatrix(1, 5), "12.5");
    // With Ann's row current, the detail report gets her ID and the year as text.
    g->setRowCol(1, 0);
    click(in<QPushButton>(f, "btnDetailReport"));
    EXPECT_EQ(called, (QVariantList{QString::number(ann), "2024"}));
    // A non-numeric year leaves only the header row after Refresh.
    typeInto(f->txtYear, "x");
    click(in<QPushButton>(f, "btnRefresh"));
    EXPECT_EQ(g->Rows(), 1);
}

// The detail dialog hands the date and the chosen IDs to the procedure.
TEST_F(AttendanceScreens, PointDetailDialogCallsTheReport)
{
    const qint64 ann = hr.employee("Ann");
    QVariantList called;
    Actions::define("ShowEmployeePointDataReport", [&](const QVariantList& a) { called = a; });
    auto* f = FormRegistry::instance().load<frmEmployeePointDetailReport>();
    // With no employee chosen, the report gets kToday's date and an empty or "0" employee
    // argument. Choosing Ann passes her ID instead.
    click(in<QPushButton>(f, "btnPrint"));
    ASSERT_EQ(called.size(), 3);
    EXPECT_EQ(called[0].toString(), "6/30/2024");
    EXPECT_TRUE(called[1].toString().isEmpty() || called[1].toString() == "0");
    ASSERT_TRUE(f->combo("cmbEmployee")->setText("Ann"));
    click(in<QPushButton>(f, "btnPrint"));
    EXPECT_EQ(called[1].toString(), QString::number(ann));
}

} // namespace
