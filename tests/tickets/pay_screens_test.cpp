/*
 * Drives the pay entry and costing screens through the UI harness. Each test signs in with a set
 * of permissions, opens a form by its menu action, sets widgets by object name, and checks message
 * boxes, widget text and the database. messages_ records each message shown and answers the next
 * question with a queued result. The pay tests follow scans into the count and dollar tally, the
 * take-back question and a manual line. The costing tests check that a setup save reaches the cost
 * sheet, then exercise the labour costing, sub-up rate and cut rate screens.
 */
#include "CostingFixture.h"
#include "GeneratorScreens.h"
#include "PayFixture.h"
#include "runtime/Actions.h"
#include "runtime/Grid.h"
#include "runtime/forms/GridView.h"
#include "support/ScreenTest.h"
#include "support/Widgets.h"
#include "tickets/forms/CostingScreens.h"
#include "tickets/forms/frmEmployeeProductionTimeScan.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace oe {
namespace {

using namespace oe::test;

// The count and total of the pay screen.
QString tally(QWidget* f)
{
    // Both values joined by "|", so "|" means both boxes are empty.
    return control<TextBox>(f, "txtCount")->text() + "|" + control<TextBox>(f, "txtDollars")->text();
}

using PayScreenTest = GeneratorScreens<PayData<ScreenTest>>;

TEST_F(PayScreenTest, ScansMoveTheTallyAndAskBeforeTakingBack)
{
    signInAs("User");
    // Without the permission, open returns nullptr and the denial comes as a message.
    EXPECT_EQ(open<frmEmployeeProductionTimeScan>("mnuProductionPayEntry"), nullptr);
    EXPECT_EQ(messages_->last().text, "You do not have permission to view this screen.");
    signInAs("User", {"Production - Production Pay Entry"});
    auto* f = open<frmEmployeeProductionTimeScan>("mnuProductionPayEntry");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Employee Production Time Scan");
    EXPECT_EQ(in<DatePicker>(f, "dtDate")->Value(), QDate(2024, 3, 6));
    auto* emp = in<IdCombo>(f, "cmbEmployee");
    // Only the two active employees are listed, and none is chosen when the screen opens.
    EXPECT_EQ(emp->ListCount(), 2);
    EXPECT_EQ(emp->Text(), "");
    EXPECT_EQ(in<ComboBox>(f, "cmbDepartment")->ListCount(), 2);
    EXPECT_EQ(in<ComboBox>(f, "cmbTicketType")->ListCount(), 18);
    EXPECT_EQ(tally(f), "|");

    messages_->clear();
    scan(f, "XX12");
    EXPECT_EQ(messages_->last().title, "Invalid Scan");
    scan(f, "PP12");
    EXPECT_EQ(messages_->last().title, "No Employee");
    // The scan box is emptied after a refused scan too, ready for the next one.
    EXPECT_EQ(in(f, "txtScan")->text(), "");

    emp->SelectID(ann);
    messages_->clear();
    scan(f, "pp12");
    EXPECT_TRUE(messages_->empty());
    // One ticket at RateExt 5: the count becomes 1 and the dollars 5.00.
    EXPECT_EQ(tally(f), "1|5.00");
    // The queued Yes answers the Already Scanned question. The take-back then subtracts 5 but
    // leaves the count at 1.
    messages_->answer(MsgResult::Yes);
    scan(f, "PP12");
    EXPECT_EQ(messages_->last().title, "Already Scanned");
    EXPECT_EQ(messages_->last().buttons, MsgButtons::YesNo);
    EXPECT_EQ(tally(f), "1|0.00");
    EXPECT_TRUE(liveLines(12, false).isEmpty());
    // No leaves both the line and the tally as they were.
    messages_->answer(MsgResult::No);
    scan(f, "PP16");  // Ann's line of an earlier day: No keeps it
    EXPECT_EQ(liveLines(16, false), QStringList{QString::number(ann)});
    EXPECT_EQ(tally(f), "1|0.00");
    // Ticket 12 was freed by the Yes above, so it credits again: count 2, dollars 5.00.
    scan(f, "PP12");
    EXPECT_EQ(tally(f), "2|5.00");

    // Choosing an employee or a date empties the tally.
    emp->SelectID(bob);
    EXPECT_EQ(tally(f), "|");
    scan(f, "PP12");
    EXPECT_EQ(messages_->last().title, "BC Already Scanned");
    // The date is that of Ann's new line, 3/6/2024, not the fixture's earlier one.
    EXPECT_TRUE(messages_->last().text.startsWith("This Pay BC was previously scanned to Ann on 3/6/2024."));
    emp->SelectID(ann);
    messages_->answer(MsgResult::Yes);
    scan(f, "PP16");
    // The tally was emptied by the change of employee, so the take-back of PP16's 5 leaves an
    // empty count and -5.00.
    EXPECT_EQ(tally(f), "|-5.00");
    in<DatePicker>(f, "dtDate")->setValue(QDate(2024, 3, 5));
    EXPECT_EQ(tally(f), "|");

    // A department narrows the list to its active employees, and leaves
    // none chosen; the tally stays.
    scan(f, "PPF20");
    // Frames has no active employee, so the list empties and nothing is chosen. The tally from
    // PPF20, 3 x 1.5 = 4.50, stays.
    in<ComboBox>(f, "cmbDepartment")->setText("Frames");
    EXPECT_EQ(emp->ListCount(), 0);
    EXPECT_EQ(tally(f), "1|4.50");
    // With no employee chosen after the department change, a scan is refused.
    scan(f, "PP14");
    EXPECT_EQ(messages_->last().title, "No Employee");
    in<CheckBox>(f, "chkShowInActives")->setValue(1);
    EXPECT_EQ(emp->ListCount(), 3);
    EXPECT_EQ(tally(f), "1|4.50");
}

TEST_F(PayScreenTest, ManualLineSavesAndEmptiesItsFields)
{
    // Admin opens the screen with no named permission.
    signInAs("Admin");
    auto* f = open<frmEmployeeProductionTimeScan>("mnuProductionPayEntry");
    ASSERT_NE(f, nullptr);
    db().exec("INSERT INTO Lines (Name, InActive) VALUES ('Line 2', 0), ('Old', 1)");
    FormRegistry::instance().closeAll(true);
    settle();
    f = open<frmEmployeeProductionTimeScan>("mnuProductionPayEntry");
    EXPECT_EQ(in<ComboBox>(f, "cmbLine")->ListCount(), 1);
    in<IdCombo>(f, "cmbEmployee")->SelectID(bob);
    in<ComboBox>(f, "cmbTicketType")->setText("Sew Zip");
    typeInto(in(f, "txtDesc"), "Zips");
    typeInto(in(f, "txtStyle"), "Sofa");
    typeInto(in(f, "txtQty"), "3");
    typeInto(in(f, "txtRate"), "1.125");
    // The extension follows the typed values: 3 x 1.125 = 3.375 rounds to the even cent, 3.38.
    EXPECT_EQ(in(f, "txtRateExt")->text(), "3.38");
    messages_->clear();
    click(in<QPushButton>(f, "btnSaveManual"));
    // Line is still empty, so the save is refused.
    EXPECT_EQ(messages_->last().title, "Not Enough Information");
    in<ComboBox>(f, "cmbLine")->setText("Line 2");
    click(in<QPushButton>(f, "btnSaveManual"));
    // The manual line counts in the tally like a scan.
    EXPECT_EQ(tally(f), "1|3.38");
    for (const char* box : {"txtDesc", "txtStyle", "txtQty", "txtRate", "txtRateExt"})
        EXPECT_EQ(in(f, box)->text(), "") << box;
    EXPECT_EQ(in<ComboBox>(f, "cmbTicketType")->ListIndex(), -1);
    const Row r = *db().one("SELECT * FROM ProductionPayData WHERE ManualTicket = 1 AND EmployeeID = :e", {{":e", bob}});
    // The empty pattern is stored as an empty value.
    EXPECT_EQ(CStr(r["TicketType"]) + "|" + CStr(r["Line"]) + "|" + CStr(r["RateExt"]) + "|" + CStr(r["Pattern"]),
              "Sew Zip|Line 2|3.38|");
}

using CostingScreenTest = GeneratorScreens<CostingData<ScreenTest>>;

// A save on the setup screen reaches the cost sheet opened after it.
TEST_F(CostingScreenTest, SetupSaveShowsOnTheCostSheet)
{
    signInAs("User", {"Style Costing"});
    // Style Costing alone does not open the setup screen, and this denial has a title of its own.
    EXPECT_EQ(open<frmStyleCostingSetup>("mnuCostingSetup"), nullptr);
    EXPECT_EQ(messages_->last().title, "Invalid Permission");
    signInAs("User", {"Style Costing", "Style Costing Setup"});
    auto* setup = open<frmStyleCostingSetup>("mnuCostingSetup");
    ASSERT_NE(setup, nullptr);
    // Costs show without leading or trailing zeros, so "0" here, "$." for zero and "$.455" below.
    EXPECT_EQ(in(setup, "txtSGAPercent")->text(), "0");
    typeInto(in(setup, "txtSewing"), "0.5");
    typeInto(in(setup, "txtOverTimePercent"), "0.1");
    click(in<QPushButton>(setup, "btnSave"));

    // A misc of another SKU: the combination chosen below is no SKU.
    db().exec("INSERT INTO ItemColorCategoryMap (ItemColorID, CategoryID) VALUES (:i, :c)", {{":i", other}, {":c", sofas}});
    db().insert("INSERT INTO ItemDetail (ItemID, Size1ID, Size2ID, ColorID, BinLocation, InActive) VALUES (:i, :a, :b, "
                ":c, 'Z', 0)",
                {{":i", sofa}, {":a", blue}, {":b", plain}, {":c", other}}, "AutoID");
    auto* sheet = open<frmStyleCosting>("mnuStyleCostingEntry");
    ASSERT_NE(sheet, nullptr);
    in<IdCombo>(sheet, "cmbStyle")->SelectID(sofa);
    in<IdCombo>(sheet, "cmbBodyFabric")->SelectID(red);
    in<IdCombo>(sheet, "cmbPillowFabric")->SelectID(plain);
    // No SKU of style, body and pillow exists yet, so the total is zero.
    EXPECT_EQ(in(sheet, "txtTotalCost")->text(), "$.");
    in<IdCombo>(sheet, "cmbMisc")->SelectID(other);
    // Material 46; labour: sewing 0.7 x 1.5 and frame sub 3.5.
    EXPECT_EQ(in(sheet, "txtTotalCost")->text(), "$50.55");
    const Grid& summary = *in<GridView>(sheet, "vsfgSummary")->grid();
    ASSERT_EQ(summary.Rows(), 8);
    // Overtime at the 0.1 saved above on the 4.55 of labour (1.05 + 3.5) gives .455, added to
    // 50.55 for 51.005.
    EXPECT_EQ(summary.TextDisplay(3, 0) + " " + summary.TextDisplay(3, 1), "Overtime $.455");
    EXPECT_EQ(in(sheet, "txtTotalCostSummary")->text(), "$51.005");
}

TEST_F(CostingScreenTest, LaborCostingSubUpAndRateScreens)
{
    signInAs("Admin");
    const qint64 line = db().insert("INSERT INTO Lines (Name, InActive) VALUES ('L1', 0)");
    const qint64 sched = db().insert("INSERT INTO Schedule (ScheduleDate) VALUES (:d)", {{":d", QDate(2024, 3, 6)}});
    db().exec("INSERT INTO ScheduleItems (SchedID, LineID, ItemID, Size1ID, Size2ID, ColorID, Qty) VALUES (:s, :l, "
              ":i, :a, :b, :c, 2)",
              {{":s", sched}, {":l", line}, {":i", sofa}, {":a", red}, {":b", plain}, {":c", none}});
    // The frame rate used below: the .5 frame hours at 16 give the $8. on the Frames row.
    db().exec("UPDATE CostingSetup SET ARPHFrame = 16");
    auto* labor = open<frmScheduleLaborCosting>("mnuSchedLaborCosting");
    ASSERT_NE(labor, nullptr);
    click(in<QPushButton>(labor, "btnRefresh"));
    const Grid& g = *in<GridView>(labor, "vsfgCost")->grid();
    // Only the header row, and a zero total, until a line is chosen.
    EXPECT_EQ(g.Rows(), 1);
    EXPECT_EQ(in(labor, "txtTotalCost")->text(), "$.");
    in<IdList>(labor, "cmbLine")->setSelected(0, true);
    click(in<QPushButton>(labor, "btnRefresh"));
    const int frames = g.FindRow("Frames", 1, 0);
    ASSERT_GT(frames, 0);
    EXPECT_EQ(g.TextDisplay(frames, 1) + " " + g.TextDisplay(frames, 2), "$8. .5");
    click(in<QPushButton>(labor, "btnClipboard"));
    // The copy is tab separated and starts with the header row.
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("Description\tCost\tHours"));

    auto* subUp = open<frmUpdateSubUpRate>("mnuUpdateSubUpRates");
    ASSERT_NE(subUp, nullptr);
    typeInto(in(subUp, "txtRate"), "0.6");
    click(in<QPushButton>(subUp, "btnUpdate"));
    EXPECT_DOUBLE_EQ(db().scalar("SELECT SubUpRate FROM BOMItem WHERE Name = 'Frame'").toDouble(), 1.8);

    signInAs("User");
    messages_->clear();
    // run reports true even when the screen is refused; no form is registered, and the denial
    // comes as a message.
    ASSERT_TRUE(Actions::run("frmCutPayRates"));
    EXPECT_EQ(FormRegistry::instance().find<frmCutPayRates>(), nullptr);
    EXPECT_EQ(messages_->last().text, "You do not have permission to view this screen.");
    signInAs("User", {"Production - Spread/Cut/Bundle Rate Entry/Edit"});
    ASSERT_TRUE(Actions::run("frmCutPayRates"));
    // Lets the opening the action started finish before the registry is searched.
    settle();
    auto* rates = FormRegistry::instance().find<frmCutPayRates>();
    ASSERT_NE(rates, nullptr);
    Grid& r = *in<GridView>(rates, "vsfgItems")->grid();
    ASSERT_EQ(r.Rows(), 2);  // Sofas x P-12
    // Column 2 cannot be edited, while column 5 can.
    EXPECT_FALSE(r.beginEdit(1, 2));
    ASSERT_TRUE(r.beginEdit(1, 5));
    r.commitEdit(1, 5, "2.25");
    click(in<QPushButton>(rates, "btnSave"));
    EXPECT_DOUBLE_EQ(db().scalar("SELECT CutRate FROM CutPayRates").toDouble(), 2.25);
    // The saved rate shows in column 10 of the same row.
    EXPECT_EQ(r.TextMatrix(1, 10), "2.25");
}

} // namespace
} // namespace oe
