/*
 * Tests the report side of scheduling: the navigator's report, style ticket and quick label
 * buttons, its grid print, the frmScheduleReports dialog, and FillQuickLabels on its own. The
 * fixture replaces every report procedure with a recorder that appends a Call. Each test can then
 * check who was refused, which procedure ran and with which arguments, without printing. Quick
 * labels write rows to tmpScheduleLabelReport, which tickets() reads back in insert order.
 * Permission checks follow one pattern: a message under the wrong permission, then one call per
 * line choice.
 */
#include "production/ScheduleLabels.h"
#include "production/forms/frmScheduleNavigator.h"
#include "production/forms/frmScheduleReports.h"
#include "runtime/Actions.h"
#include "runtime/Clock.h"
#include "schema/Catalogue.h"
#include "ScheduleFixture.h"
#include "support/Widgets.h"

#include <gtest/gtest.h>

using namespace oe;
using namespace oe::test;

namespace {

// One recorded procedure run: its action name and the arguments it received.
struct Call {
    QString procedure;
    QVariantList args;
};

// The schedule navigator's "Reports" panel and the schedule reports
// dialog, with every report procedure recorded instead of run.
class ScheduleReportsTest : public ScheduleScreenFixture {
protected:
    void SetUp() override
    {
        ScheduleScreenFixture::SetUp();
        main_->setSignedIn(true);
        // The tests expect 3/4/2024 as the default start date and on blank tickets, matching this
        // clock.
        Clock::set(QDateTime(mon, QTime(8, 0)));
        for (const char* p : {"PrintScheduleReport", "PrintCutSchedule", "PrintOrderSchedule", "PrintScheduleBOMReport",
                               "PrintSalesOrdersInProductionReport", "PrintStyleTickets", "PrintStyleTicketsBig",
                               "PrintStyleTicketsVariant", "PrintStyleTicketsBadcock", "PrintQuickLabels",
                               "PrintQuickLabelsBig"}) {
            const QString name = p;
            // The name is copied and captured by value, so each recorder logs its own procedure;
            // capturing this lets it append to calls.
            Actions::define(name, [this, name](const QVariantList& a) { calls.push_back({name, a}); });
        }
    }
    // Opens the navigator through its menu action and returns it, or nullptr if it did not open.
    frmScheduleNavigator* openNavigator()
    {
        action("mnuScheduleNavigator")->trigger();
        return FormRegistry::instance().find<frmScheduleNavigator>();
    }
    template <class C = QPushButton> C* in(QWidget* f, const char* name) { return control<C>(f, name); }
    // The rows of the connection's ticket table as "date line order item customer location bin".
    QStringList tickets()
    {
        schema::EnsureWorkTable(db(), "tmpScheduleLabelReport");
        QStringList out;
        for (const Row& r : db().all("SELECT ScheduleDate, LineID, LineOrder, ItemID, Customer, LocationID, "
                                     "BinLocation FROM tmpScheduleLabelReport ORDER BY ID")) {
            out << QString("%1 %2 %3 %4 %5 %6 %7")
                       .arg(ScheduleDateText(toDate(r.value(0))), r.value(1).toString(), r.value(2).toString(),
                            r.value(3).toString(), r.value(4).toString(), r.value(5).toString(),
                            r.value(6).toString())
                       .trimmed();
        }
        return out;
    }

    std::vector<Call> calls;
};

// Each report button of the navigator: refused without its permission,
// otherwise one call with the panel's dates, line and preview choice.
TEST_F(ScheduleReportsTest, NavigatorReportButtonsCallTheirProcedures)
{
    // Each case pairs a button with the permission it needs and the procedure it calls. The supply
    // schedule sends "" for the line even with B chosen, and the order, BOM and sales reports take
    // no line at all.
    const struct Case {
        const char* button;
        const char* permission;
        const char* procedure;
        QVariantList allLines, lineB;  // the arguments with each line choice
    } cases[] = {
        {"btnPrintProductionSchedule", "Schedule Report", "PrintScheduleReport",
         {"3/4/2024", "3/6/2024", true, false, ""}, {"3/4/2024", "3/6/2024", true, false, "LINE_B"}},
        {"btnPrintSupplySchedule", "Schedule Report", "PrintScheduleReport",
         {"3/4/2024", "3/6/2024", true, true, ""}, {"3/4/2024", "3/6/2024", true, true, ""}},
        {"btnPrintCutSchedule", "Schedule Report", "PrintCutSchedule",
         {"3/4/2024", "3/6/2024", true, false, ""}, {"3/4/2024", "3/6/2024", true, false, "LINE_B"}},
        {"btnPrintOrderSchedule", "Schedule Report", "PrintOrderSchedule", {"3/4/2024", "3/6/2024", true},
         {"3/4/2024", "3/6/2024", true}},
        {"btnPrintProductionBOMSched", "Schedule Report", "PrintScheduleBOMReport", {"3/4/2024", "3/6/2024", true},
         {"3/4/2024", "3/6/2024", true}},
        {"btnOrdersInProduction", "Sales By Customer", "PrintSalesOrdersInProductionReport",
         {"3/4/2024", "3/6/2024", true, true}, {"3/4/2024", "3/6/2024", true, true}},
        {"btnOrdersInProductionDetail", "Sales By Customer", "PrintSalesOrdersInProductionReport",
         {"3/4/2024", "3/6/2024", false, true}, {"3/4/2024", "3/6/2024", false, true}},
    };
    // Rewrites each "LINE_B" entry as lineB's ID in text, since the ID is only known once the
    // fixture has run.
    auto withLine = [&](QVariantList args) {
        for (QVariant& v : args)
            if (v == QVariant("LINE_B"))
                v = QString::number(lineB);
        return args;
    };
    signInAs("User", {"Schedule Entry"});
    frmScheduleNavigator* f = openNavigator();
    ASSERT_NE(f, nullptr);
    // An end date two days on gives "3/6/2024", and the preview box is checked for every case.
    in<DatePicker>(f, "dtEnd")->setValue(mon.addDays(2));
    in<CheckBox>(f, "chkPreview")->setValue(1);
    auto* line = in<ComboBox>(f, "cmbLinePrint");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The other report permission does not do.
        signInAs("User", {"Schedule Entry", QString(c.permission) == "Schedule Report" ? "Sales By Customer"
                                                                                       : "Schedule Report"});
        calls.clear();
        messages_->clear();
        click(in(f, c.button));
        EXPECT_TRUE(calls.empty());
        ASSERT_FALSE(messages_->empty());
        EXPECT_EQ(messages_->last().text, "You do not have permission to view this report.");
        EXPECT_EQ(messages_->last().title, "Invalid Permission");

        // With the right permission, one click per line choice ("***All Lines***" first, then "B
        // Line") must give exactly two calls.
        signInAs("User", {"Schedule Entry", c.permission});
        ASSERT_TRUE(line->setText("***All Lines***"));
        click(in(f, c.button));
        ASSERT_TRUE(line->setText("B Line"));
        click(in(f, c.button));
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0].procedure, c.procedure);
        EXPECT_EQ(calls[0].args, c.allLines);
        EXPECT_EQ(calls[1].args, withLine(c.lineB));
    }
}

TEST_F(ScheduleReportsTest, StyleTicketsRunForEachScheduleInDateOrder)
{
    // The schedules are created Wednesday first, yet the calls come Monday, Tuesday, Wednesday, so
    // the buttons go by date. Thursday lies past dtEnd and gets no call.
    const qint64 wed = schedule(mon.addDays(2)), first = schedule(mon), tue = schedule(mon.addDays(1));
    schedule(mon.addDays(3));  // after the range
    signInAs("User", {"Schedule Entry"});
    frmScheduleNavigator* f = openNavigator();
    ASSERT_NE(f, nullptr);
    in<DatePicker>(f, "dtEnd")->setValue(mon.addDays(2));
    messages_->clear();
    click(in(f, "btnPrintLabelsBig"));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(messages_->last().text, "You do not have permission to view this report.");
    // Without "Schedule Labels Report", the plain label button is also hidden.
    EXPECT_FALSE(in(f, "btnPrintLabels")->isVisibleTo(f));

    signInAs("User", {"Schedule Entry", "Schedule Labels Report"});
    const std::pair<const char*, const char*> buttons[] = {{"btnPrintLabels", "PrintStyleTickets"},
                                                           {"btnPrintLabelsBig", "PrintStyleTicketsBig"},
                                                           {"btnPrintLabelsVC", "PrintStyleTicketsVariant"},
                                                           {"btnPrintLabelsBC", "PrintStyleTicketsBadcock"}};
    for (const auto& [button, procedure] : buttons) {
        SCOPED_TRACE(button);
        calls.clear();
        in(f, button)->click();
        ASSERT_EQ(calls.size(), 3u);
        for (const Call& c : calls)
            EXPECT_EQ(c.procedure, procedure);
        // Each schedule in the range gets its own call: its ID as text, followed by false.
        EXPECT_EQ(calls[0].args, QVariantList({QString::number(first), false}));
        EXPECT_EQ(calls[1].args, QVariantList({QString::number(tue), false}));
        EXPECT_EQ(calls[2].args, QVariantList({QString::number(wed), false}));
    }
    // A range that starts after it ends finds nothing.
    in<DatePicker>(f, "dtStart")->setValue(mon.addDays(3));
    in<DatePicker>(f, "dtEnd")->setValue(mon);
    calls.clear();
    click(in(f, "btnPrintLabelsVC"));
    EXPECT_TRUE(calls.empty());
}

// Quick labels: blank tickets first, then one per unit.
TEST_F(ScheduleReportsTest, QuickLabelsWriteBlankThenUnitTickets)
{
    // The SKU starts as a chair row on Tuesday's A Line and is turned into the sofa. Unit tickets
    // therefore carry 3/5/2024, A's ID and the sofa, while blank tickets take the clock's date.
    QuickLabelEntry e;
    e.sku = chairEntry(mon.addDays(1), "A Line", lineA);
    e.sku.style = "Sofa";
    e.sku.styleId = sofa;
    e.sku.note = "for show";
    e.locationId = 12;
    const QString blank = "3/4/2024 1 0 0";
    const QString unit = QString("3/5/2024 %1 1 %2 for show 12 P-12").arg(lineA).arg(sofa);
    // Skip text is rounded half to even, and anything that is not a positive number gives no
    // blanks. So "2.5" gives 2, "3.5" gives 4, and "letters", "" and "-2" give 0. Quantity rounds
    // the same way, "1.5" giving 2 units, and the return value is that unit count.
    const struct {
        const char* qty;
        const char* skip;
        int blanks, units;
    } cases[] = {{"3", "2", 2, 3}, {"1", "letters", 0, 1}, {"1", "2.5", 2, 1}, {"1", "3.5", 4, 1},
                 {"0", "1", 1, 0},  {"2", "", 0, 2},        {"1.5", "-2", 0, 2}};
    Clock::set(QDateTime(mon, QTime(8, 0)));
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("qty %1 skip %2").arg(c.qty, c.skip).toStdString());
        e.sku.qty = c.qty;
        e.skip = c.skip;
        EXPECT_EQ(FillQuickLabels(db(), e, TicketLayout::Small), c.units);
        QStringList expected;
        for (int i = 0; i < c.blanks; ++i)
            expected << blank;
        for (int i = 0; i < c.units; ++i)
            expected << unit;
        // Each call leaves only its own tickets in the table, since the expected list holds just
        // one case's rows.
        EXPECT_EQ(tickets(), expected);
    }
    e.sku.qty = "2";
    e.skip = "1";
    // The big layout writes "Sofas" in the last field, where the small layout writes the pattern
    // P-12.
    FillQuickLabels(db(), e, TicketLayout::Big);
    EXPECT_EQ(tickets(), QStringList({blank, QString(unit).replace("P-12", "Sofas"),
                                      QString(unit).replace("P-12", "Sofas")}));
    // No SKU of that choice: the blank tickets only.
    e.sku.colorId = 999999;
    EXPECT_EQ(FillQuickLabels(db(), e, TicketLayout::Small), 0);
    EXPECT_EQ(tickets(), QStringList({blank}));
}

TEST_F(ScheduleReportsTest, QuickLabelButtonsNeedTheWholeSkuAndResetSkip)
{
    signInAs("User", {"Schedule Entry"});
    frmScheduleNavigator* f = openNavigator();
    ASSERT_NE(f, nullptr);
    db().exec("INSERT INTO ItemSize1CategoryMap (ItemSize1ID, CategoryID) SELECT :r, CategoryID FROM Item WHERE ID = :s",
              {{":r", red}, {":s", sofa}});
    db().exec("INSERT INTO ItemSize2CategoryMap (ItemSize2ID, CategoryID) SELECT :p, CategoryID FROM Item WHERE ID = :s",
              {{":p", plain}, {":s", sofa}});
    ASSERT_TRUE(in<IdCombo>(f, "cmbLine")->setText("A Line"));
    ASSERT_TRUE(in<IdCombo>(f, "cmbItem")->setText("Sofa"));
    ASSERT_TRUE(in<IdCombo>(f, "cmbSize1")->setText("Red"));
    typeInto(in<TextBox>(f, "txtQty"), "2");
    typeInto(in<TextBox>(f, "txtSkip"), "1");
    // No pillow fabric chosen.
    click(in(f, "btnPrintQuickLabel"));
    EXPECT_EQ(messages_->last().text, "You must select a Line, Style, Body Fabric, Misc, and Qty before printing label.");
    EXPECT_EQ(messages_->last().title, "Not Enough Information");
    EXPECT_TRUE(calls.empty());
    // A refused print leaves the skip count as typed.
    EXPECT_EQ(in<TextBox>(f, "txtSkip")->text(), "1");

    ASSERT_TRUE(in<IdCombo>(f, "cmbSize2")->setText("Plain"));
    in<IdCombo>(f, "cmbColor")->AddItem("None", none);  // not mapped: offered from a schedule row
    ASSERT_TRUE(in<IdCombo>(f, "cmbColor")->setText("None"));
    in<CheckBox>(f, "chkPreview")->setValue(1);
    click(in(f, "btnPrintQuickLabelBig"));
    // One call carrying only the preview flag. The tickets are written before it: one blank for
    // skip 1 and two units for quantity 2.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].procedure, "PrintQuickLabelsBig");
    EXPECT_EQ(calls[0].args, QVariantList({true}));
    EXPECT_EQ(tickets().size(), 3);
    EXPECT_TRUE(tickets().last().endsWith(" 10 Sofas"));  // the location the form opens with
    // A successful print resets the skip count to 0.
    EXPECT_EQ(in<TextBox>(f, "txtSkip")->text(), "0");
}

TEST_F(ScheduleReportsTest, PrintGridPrintsTheScheduleInItsOwnLayout)
{
    const qint64 s = schedule(mon);
    item(s, lineA, 1, 10, 1);
    signInAs("User", {"Schedule Entry"});
    frmScheduleNavigator* f = openNavigator();
    ASSERT_NE(f, nullptr);
    Grid& g = *in<GridView>(f, "vsfgSched")->grid();
    auto shown = [&] {
        QList<int> cols;
        for (int c = 0; c < g.Cols(); ++c)
            if (!g.ColHidden(c))
                cols << c;
        return cols;
    };
    // The visible columns before printing; they are compared afterwards to show the grid's layout
    // comes back.
    const QList<int> before = shown();
    GridView::PrintSetup used;
    QList<int> printed;
    QList<int> widths;
    // The print hook is replaced by a capture that keeps the setup plus the visible columns and
    // four widths as they are during printing.
    f->PrintGrid = [&](GridView*, const GridView::PrintSetup& setup) {
        used = setup;
        printed = shown();
        for (int c : {SchedCol::Style, SchedCol::Size1, SchedCol::Size2, SchedCol::Info})
            widths << g.ColWidth(c);
    };
    // The clock's time appears in the document name as 3:05:10 PM.
    Clock::set(QDateTime(mon, QTime(15, 5, 10)));
    click(in(f, "btnPrintGrid"));  // no permission asked
    EXPECT_EQ(used.docName, "Schedule Navigator - 3/4/2024 3:05:10 PM");
    EXPECT_EQ(used.title, "");
    EXPECT_TRUE(used.landscape);
    EXPECT_TRUE(used.showDialog);
    EXPECT_EQ(used.marginTwips, 250);
    QStringList headers;
    for (int c : printed)
        headers << g.TextMatrix(0, c);
    EXPECT_EQ(headers, QStringList({"Date", "Line", "Style", "Body Fabric", "Pillow Fabric", "Qty",
                                    "Customer/Order Info", "Run Time", "Run Time (Eff)", "Pattern #", "Ship Date",
                                    "Frame"}));
    // During printing, Style is 1500 wide, and both fabrics and the order info are 3500.
    EXPECT_EQ(widths, QList<int>({1500, 3500, 3500, 3500}));
    EXPECT_EQ(shown(), before);
    // After printing, Style is centred.
    EXPECT_EQ(g.ColAlignment(SchedCol::Style), GridAlign::Center);
}

TEST_F(ScheduleReportsTest, ScheduleReportsDialogButtonsAskTheirOwnPermissions)
{
    // lineOff is inactive; this dialog still lists it, by the name "Old Line".
    const qint64 old = lineOff;
    signInAs("User", {"Schedule Report"});
    auto* d = FormRegistry::instance().load<frmScheduleReports>();
    auto* line = in<ComboBox>(d, "cmbLine");
    EXPECT_EQ(line->Text(), "***All Lines***");
    EXPECT_EQ(line->ListCount(), 5);  // inactive lines too
    // The dialog has no OK button; btnCancel is what closes it.
    EXPECT_EQ(d->findChild<QPushButton*>("btnOK"), nullptr);
    // An end date six days on gives "3/10/2024".
    in<DatePicker>(d, "dtEnd")->setValue(mon.addDays(6));
    const struct {
        const char* button;
        bool schedule;  // "Schedule Report"; else "Sales By Customer"
        const char* procedure;
        QVariantList args;
    } cases[] = {
        {"btnPrintProductionSchedule", true, "PrintScheduleReport", {"3/4/2024", "3/10/2024", true, false, "LINE"}},
        {"btnPrintSupplySchedule", true, "PrintScheduleReport", {"3/4/2024", "3/10/2024", true, true, ""}},
        {"btnPrintCutSchedule", true, "PrintCutSchedule", {"3/4/2024", "3/10/2024", true, false, "LINE"}},
        {"btnPrintOrderSchedule", true, "PrintOrderSchedule", {"3/4/2024", "3/10/2024", true}},
        {"btnPrintProductionBOMSched", true, "PrintScheduleBOMReport", {"3/4/2024", "3/10/2024", true}},
        {"btnOrdersInProduction", false, "PrintSalesOrdersInProductionReport", {"3/4/2024", "3/10/2024", true, true}},
        {"btnOrdersInProductionDetail", false, "PrintSalesOrdersInProductionReport",
         {"3/4/2024", "3/10/2024", false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Each button is tried by a user with only "Schedule Report", a user with only "Sales By
        // Customer", and Admin. Only Admin or the matching permission may run it.
        for (const char* who : {"schedule", "sales", "Admin"}) {
            const bool admin = QString(who) == "Admin";
            if (admin)
                signInAs("Admin");
            else
                signInAs("User", {QString(who) == "schedule" ? "Schedule Report" : "Sales By Customer"});
            const bool allowed = admin || c.schedule == (QString(who) == "schedule");
            calls.clear();
            messages_->clear();
            ASSERT_TRUE(line->setText("***All Lines***"));
            click(in(d, c.button));
            ASSERT_TRUE(line->setText("Old Line"));
            click(in(d, c.button));
            if (!allowed) {
                EXPECT_TRUE(calls.empty()) << who;
                EXPECT_EQ(messages_->last().text, "You do not have permission to view this report.");
                EXPECT_EQ(messages_->last().title, "Invalid Permission");
                continue;
            }
            ASSERT_EQ(calls.size(), 2u) << who;
            // The expected lists turn "LINE" into "" for all lines, and into the old line's ID for
            // the single line.
            QVariantList all = c.args, one = c.args;
            for (QVariant& v : all)
                if (v == QVariant("LINE"))
                    v = QString();
            for (QVariant& v : one)
                if (v == QVariant("LINE"))
                    v = QString::number(old);
            EXPECT_EQ(calls[0].procedure, c.procedure);
            EXPECT_EQ(calls[0].args, all);
            EXPECT_EQ(calls[1].args, one);
        }
    }
    // Printing leaves the dialog open. Only Cancel followed by settle() removes it from the
    // registry.
    EXPECT_EQ(FormRegistry::instance().find<frmScheduleReports>(), d);  // it stays open
    click(in(d, "btnCancel"));
    settle();
    EXPECT_EQ(FormRegistry::instance().find<frmScheduleReports>(), nullptr);
}

} // namespace
