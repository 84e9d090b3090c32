/*
 * Drives the stock adjustment screens end to end through the action runner, the form registry and
 * simulated clicks. Each test checks the messages shown, the printed output and the rows left in
 * the test database. The fixture signs in, fixes the clock, and inserts one style with a single
 * SKU detail row and a Dock location. unit adds serial-numbered units at Dock, and open runs a
 * screen's action and finds its form. printToPdf reroutes a form's grid printing into a PDF, so
 * tests can check its title, orientation and text.
 */
#include "app/MainMod.h"
#include "materials/forms/frmFabricInventoryScanWithWiredScanner.h"
#include "runtime/Actions.h"
#include "runtime/Clock.h"
#include "runtime/forms/Form.h"
#include "stock/CountAdjustment.h"
#include "stock/FabricAdjustment.h"
#include "stock/QuantityAdjustment.h"
#include "stock/forms/frmAdjustmentReasonEntry.h"
#include "stock/forms/frmInventoryAdjustment.h"
#include "stock/forms/frmInventoryAdjustmentFabric.h"
#include "stock/forms/frmInventoryAdjustmentNew.h"
#include "support/ReportOutput.h"
#include "support/ScreenTest.h"
#include "support/Widgets.h"

#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>

using namespace oe;
using namespace oe::test;

namespace {

class AdjustmentScreenTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Screens open with the main window signed in; each test sets the rights it needs through
        // signInAs.
        main_->setSignedIn(true);
        MainMod::CurrentUserName = "clerk";
        // Fixes the clock so the date prefix of printed titles is known; TearDown resets it so
        // later tests see the real clock.
        Clock::set(QDateTime(QDate(2026, 7, 8), QTime(14, 5, 9)));
        Db& d = db();
        style = d.insert("INSERT INTO Item (Name, NonInventory, InActive) VALUES ('Aspen Sofa', 0, 0)");
        body = d.insert("INSERT INTO ItemSize1 (Name, InActive) VALUES ('Linen', 0)");
        pillow = d.insert("INSERT INTO ItemSize2 (Name, InActive) VALUES ('Ivory', 0)");
        misc = d.insert("INSERT INTO ItemColor (Name, InActive) VALUES ('Plain', 0)");
        d.insert("INSERT INTO ItemDetail (ItemID, Size1ID, Size2ID, ColorID, RetailPrice) VALUES (:i, :a, :b, :c, 500)",
                 {{":i", style}, {":a", body}, {":b", pillow}, {":c", misc}}, "AutoID");
        dock = d.insert("INSERT INTO Location (Name) VALUES ('Dock')");
    }
    void TearDown() override
    {
        Clock::reset();
        ScreenTest::TearDown();
    }
    // Inserts an active, unshipped unit of the fixture SKU at Dock, scanned before the fixed clock
    // time, and returns its id, which serves as its serial number. styleName only fills StyleName,
    // so units with different names still share one SKU.
    qint64 unit(const char* styleName)
    {
        return db().insert("INSERT INTO ItemSN (StyleID, BodyFabricID, PillowFabricID, MiscID, StyleName, LocationID, ScannedDate, "
                           "Shipped, Deleted) VALUES (:i, :a, :b, :c, :n, :l, :at, 0, 0)",
                           {{":i", style}, {":a", body}, {":b", pillow}, {":c", misc}, {":n", QString::fromLatin1(styleName)},
                            {":l", dock}, {":at", QDateTime(QDate(2026, 7, 1), QTime(9, 0))}});
    }
    // Both checks are EXPECTs, so a failed open is reported and the test goes on with a null
    // pointer.
    template <class F> F* open(const char* target)
    {
        EXPECT_TRUE(Actions::run(QString::fromLatin1(target)));
        auto* f = FormRegistry::instance().find<F>();
        EXPECT_TRUE(f);
        return f;
    }
    // Prints through the grid into a PDF file; keeps the title, the
    // orientation and the text printed.
    void printToPdf(AdjustmentForm* f)
    {
        // The lambda replaces the form's print hook and captures this, so it must not outlive the
        // fixture. The PDF is written and read back within the call, so printedText holds the
        // latest print.
        f->PrintGrid = [this](GridView* v, const QString& title, bool l) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            // Each print overwrites the same file in the temporary directory.
            printer.setOutputFileName(dir_.filePath("print.pdf"));
            v->PrintGrid(title, l, false, &printer);
            printed = title;
            landscape = l;
            printedText = PdfText(dir_.filePath("print.pdf"));
        };
    }
    // Reads a scalar query as an int, so a null reads as 0.
    int count(const char* sql) { return db().scalar(QString::fromLatin1(sql)).toInt(); }
    // Holds the PDF; QTemporaryDir removes the directory when the fixture is destroyed.
    QTemporaryDir dir_;
    QString printed, printedText;
    bool landscape = false;
    qint64 style = 0, body = 0, pillow = 0, misc = 0, dock = 0;
};

TEST_F(AdjustmentScreenTest, CountAdjustmentLoadsTicksFromScansReactivatesAndRemovesTheRest)
{
    signInAs("User", {"Inventory Adjustment"});
    // Three live units; the grid lists them by style name, so the second one inserted sits at row
    // 1 and the third at row 3.
    const qint64 birch = unit("Birch Chair"), aspen = unit("Aspen Sofa"), cedar = unit("Cedar Bench");
    const qint64 old = unit("Dune Loveseat");
    db().exec("UPDATE ItemSN SET Deleted = 1 WHERE ID = :id", {{":id", old}});
    // Scans exist for one live unit and for the deleted one, so loading scans ticks one row and
    // finds one serial number that is not in the list.
    for (qint64 sn : {aspen, old})
        db().exec("INSERT INTO InventoryScanData (SN, Deleted) VALUES (:sn, 0)", {{":sn", QString::number(sn)}});
    auto* f = open<frmInventoryAdjustmentNew>("frmInventoryAdjustmentNew");
    printToPdf(f);
    auto* scans = control<QPushButton>(f, "btnLoadBCInventoryCount");
    // Loading scans stays off until the grid has been loaded.
    EXPECT_FALSE(scans->isEnabled());
    Grid* grid = control<GridView>(f, "vsfgItems")->grid();
    click(control<QPushButton>(f, "btnLoad"));
    EXPECT_EQ(control<QLabel>(f, "lblCount")->text(), "Count: 3");
    EXPECT_TRUE(scans->isEnabled());
    EXPECT_EQ(grid->TextMatrix(1, stock::UnitCol::Item), "Aspen Sofa");
    // Only the Scanned box takes edits.
    EXPECT_TRUE(grid->beginEdit(1, stock::UnitCol::Scanned));
    EXPECT_FALSE(grid->beginEdit(1, stock::UnitCol::Item));

    // Yes answers the offer to reactivate the serial numbers that are not listed.
    messages_->answer(MsgResult::Yes);
    click(scans);
    // Two messages: the question naming the deleted unit's id, then the reminder to reload.
    ASSERT_EQ(messages_->messages().size(), 2u);
    EXPECT_EQ(messages_->messages()[0].text,
              QString("The following Serial Numbers are not in the list, do you want to make them active? %1,").arg(old));
    EXPECT_EQ(messages_->messages()[0].title, "Serial Numbers Not Found");
    EXPECT_EQ(messages_->last().text, "You must relead the data for this to take effect.");
    // Scanned counts the one ticked row; the reactivated unit is not in the grid yet, but its
    // Deleted flag is already cleared.
    EXPECT_EQ(control<QLabel>(f, "lblCount")->text(), "Count: 3   Scanned: 1");
    EXPECT_FALSE(toFlag(db().scalar("SELECT Deleted FROM ItemSN WHERE ID = :id", {{":id", old}})));

    // Quick search scrolls to the style.
    typeInto(control<QLineEdit>(f, "txtSearch"), "ced");
    EXPECT_EQ(grid->TopRow(), 3);

    // Saving without a description shows an error and deletes nothing.
    click(control<QPushButton>(f, "btnSave"));
    EXPECT_EQ(messages_->last().text, "Description is a required fields");
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemSN WHERE Deleted = 1"), 0);
    control<QLineEdit>(f, "txtAdjDesc")->setText("July count");
    control<CheckBox>(f, "chkPrint")->setValue(1);
    // The printed title is the fixed date, two spaces, a dash and the description, in landscape.
    // Units left unticked are marked deleted.
    click(control<QPushButton>(f, "btnSave"));
    EXPECT_EQ(printed, "7/8/2026  - July count");
    EXPECT_TRUE(landscape);
    EXPECT_TRUE(printedText.contains("Cedar Bench")) << printedText.toStdString();
    for (qint64 gone : {birch, cedar})
        EXPECT_TRUE(toFlag(db().scalar("SELECT Deleted FROM ItemSN WHERE ID = :id", {{":id", gone}})));
    EXPECT_FALSE(toFlag(db().scalar("SELECT Deleted FROM ItemSN WHERE ID = :id", {{":id", aspen}})));
    // Two ProcessPartQty rows, matching the two units removed.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ProcessPartQty"), 2);
    // Reloaded: the reactivated unit (dated before the run date) and the kept one.
    EXPECT_EQ(control<QLabel>(f, "lblCount")->text(), "Count: 2");
    EXPECT_EQ(control<QLineEdit>(f, "txtAdjDesc")->text(), "");
    // Two units remain at Dock, so its on-hand quantity is 2.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Quantity FROM ItemLocation WHERE LocationID = :l", {{":l", dock}}).toDouble(), 2);
}

TEST_F(AdjustmentScreenTest, ManualRemovalTakesTheTickedUnitsAndReportsUnknownScans)
{
    signInAs("User", {"Inventory Adjustment"});
    const qint64 a = unit("Aspen Sofa"), b = unit("Birch Chair");
    // One scan matches the second unit, and the other names a serial number with no unit.
    db().exec("INSERT INTO InventoryScanData (SN, Deleted) VALUES (:sn, 0)", {{":sn", QString::number(b)}});
    db().exec("INSERT INTO InventoryScanData (SN, Deleted) VALUES ('424242', 0)");
    auto* f = open<frmInventoryAdjustmentNew2>("frmInventoryAdjustmentNew2");
    EXPECT_EQ(f->windowTitle(), "Inventory Adjustment - Manual Removal");
    click(control<QPushButton>(f, "btnLoad"));
    // Unlike the count screen, unknown scans give only an OK message and no offer to reactivate.
    click(control<QPushButton>(f, "btnLoadBCInventoryCount"));
    EXPECT_EQ(messages_->last().text, "The following Serial Numbers are not in the list: 424242,");
    EXPECT_EQ(messages_->last().buttons, MsgButtons::OK);
    control<QLineEdit>(f, "txtAdjDesc")->setText("Damaged");
    // Without the right, save is refused and no Adjustments row is written.
    signInAs("User");
    click(control<QPushButton>(f, "btnSave"));
    EXPECT_EQ(messages_->last().text, "You do not have permission to save this record.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Adjustments"), 0);
    signInAs("User", {"Inventory Adjustment"});
    // With the right restored, the form still holds the loaded grid and the description. The
    // scanned unit is removed and the other kept, and the note carries the description and the
    // serial number.
    click(control<QPushButton>(f, "btnSave"));
    EXPECT_TRUE(toFlag(db().scalar("SELECT Deleted FROM ItemSN WHERE ID = :id", {{":id", b}})));
    EXPECT_FALSE(toFlag(db().scalar("SELECT Deleted FROM ItemSN WHERE ID = :id", {{":id", a}})));
    EXPECT_EQ(db().scalar("SELECT Notes FROM Adjustments").toString(), QString("SN Manual Removal: Damaged SN: %1").arg(b));
    EXPECT_EQ(control<QLabel>(f, "lblCount")->text(), "Count: 1");
}

TEST_F(AdjustmentScreenTest, LocationAdjustmentEditsPostsPrintsAndResets)
{
    // Its opening asks for the permission, as a menu item would.
    signInAs("User");
    // Without the right, the action shows a message and leaves no form open.
    Actions::run("frmInventoryAdjustment");
    EXPECT_EQ(messages_->last().text, "You do not have permission to view this screen.");
    EXPECT_FALSE(FormRegistry::instance().find<frmInventoryAdjustment>());
    signInAs("User", {"Inventory Adjustment"});
    // Ten on hand at Dock for the fixture SKU.
    db().exec("INSERT INTO ItemLocation (ItemID, Size1ID, Size2ID, ColorID, LocationID, Quantity, SpokenFor, OnOrder) "
              "VALUES (:i, :a, :b, :c, :l, 10, 0, 0)",
              {{":i", style}, {":a", body}, {":b", pillow}, {":c", misc}, {":l", dock}});
    auto* f = open<frmInventoryAdjustment>("frmInventoryAdjustment");
    printToPdf(f);
    Grid* grid = control<GridView>(f, "vsfgItems")->grid();
    // Before a location is chosen, the grid has only its header row and loading ships is off.
    EXPECT_EQ(grid->Rows(), 1);
    auto* ships = control<QPushButton>(f, "btnLoadShips");
    EXPECT_FALSE(ships->isEnabled());
    // Choosing a location loads its one row and enables the button; the && in the caption is Qt's
    // escape for a literal ampersand.
    control<IdCombo>(f, "cmbLocation")->setText("Dock");
    EXPECT_TRUE(ships->isEnabled());
    ASSERT_EQ(grid->Rows(), 2);
    EXPECT_EQ(ships->text(), "Load Ships && Prod");
    // Only the new on-hand column takes edits; 12 over 10 on hand gives an adjustment of 2.
    EXPECT_FALSE(grid->beginEdit(1, stock::LocationCol::OnHand));
    ASSERT_TRUE(grid->beginEdit(1, stock::LocationCol::NewOnHand));
    grid->commitEdit(1, stock::LocationCol::NewOnHand, "12");
    EXPECT_EQ(grid->TextMatrix(1, stock::LocationCol::Adjustment), "2");
    control<QLineEdit>(f, "txtAdjDesc")->setText("Found two");
    control<CheckBox>(f, "chkPrint")->setValue(1);
    // Saving posts 12 on hand and one ProcessPartQty row with TranQty 2, then resets the screen.
    click(control<QPushButton>(f, "btnSave"));
    EXPECT_EQ(printed, "7/8/2026  - Found two");
    EXPECT_TRUE(landscape);
    EXPECT_TRUE(printedText.contains("Aspen Sofa"));
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Quantity FROM ItemLocation WHERE LocationID = :l", {{":l", dock}}).toDouble(), 12);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ProcessPartQty WHERE TranQty = 2"), 1);
    // After saving, the location is cleared, the button is off and the grid is back to its header
    // row.
    EXPECT_EQ(control<IdCombo>(f, "cmbLocation")->ListIndex(), -1);
    EXPECT_FALSE(ships->isEnabled());
    EXPECT_EQ(grid->Rows(), 1);
}

TEST_F(AdjustmentScreenTest, RawMaterialAdjustmentNeedsPlantReasonAndDescription)
{
    signInAs("User", {"Inventory Adjustment"});
    // Turns on posting to per-plant material locations; it is a global, so the test sets it back
    // at the end.
    MainMod::PostBOMLocationInventory = true;
    const qint64 plant = db().insert("INSERT INTO Plants (Name) VALUES ('North')");
    const qint64 reason = db().insert("INSERT INTO AdjustmentReason (Name) VALUES ('Damaged')");
    const qint64 cat = db().insert("INSERT INTO BOMItemCategory (Name) VALUES ('Foam')");
    // Ten on hand overall, but the plant has no row for this material yet, so an adjustment of -3
    // gives a new on-hand of -3.
    const qint64 foam = db().insert("INSERT INTO BOMItem (Name, CategoryID, Quantity, Inactive) VALUES ('Seat Foam', :c, 10, 0)",
                                    {{":c", cat}});
    auto* f = open<frmInventoryAdjustmentBOM>("frmInventoryAdjustmentBOM");
    printToPdf(f);
    control<IdCombo>(f, "cmbPlant")->setText("North");
    Grid* grid = control<GridView>(f, "vsfgItems")->grid();
    ASSERT_EQ(grid->Rows(), 2);
    // Here the adjustment column is edited, and new on hand follows from it.
    grid->commitEdit(1, stock::PlantCol::Adjustment, "-3");
    EXPECT_EQ(grid->TextMatrix(1, stock::PlantCol::NewOnHand), "-3");
    control<QLineEdit>(f, "txtAdjDesc")->setText("Wet");
    // With no reason chosen, the save is refused.
    click(control<QPushButton>(f, "btnSave"));
    EXPECT_EQ(messages_->last().text, "Plant, Reason, and Description are required");
    control<IdCombo>(f, "cmbReason")->setText("Damaged");
    control<CheckBox>(f, "chkPrint")->setValue(1);
    // Prints in portrait, with the plant name between the date and the description. The plant row
    // becomes -3, the reason id is stored, and the plant stays selected while the grid reloads.
    click(control<QPushButton>(f, "btnSave"));
    EXPECT_EQ(printed, "7/8/2026 - North - Wet");
    EXPECT_FALSE(landscape);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Quantity FROM BOMItemLocation WHERE BOMItemID = :m AND LocationID = :p",
                                 {{":m", foam}, {":p", plant}})
                         .toDouble(),
                     -3);
    EXPECT_EQ(db().scalar("SELECT ReasonID FROM BOMAdjustmentsLocation").toLongLong(), reason);
    EXPECT_EQ(control<IdCombo>(f, "cmbPlant")->Text(), "North");
    EXPECT_EQ(grid->TextMatrix(1, stock::PlantCol::OnHand), "-3");
    MainMod::PostBOMLocationInventory = false;
}

TEST_F(AdjustmentScreenTest, FabricAdjustmentPrintsWithoutItsOfficeColumns)
{
    signInAs("User", {"Inventory Adjustment"});
    const qint64 cat = db().insert("INSERT INTO BOMItemCategory (Name) VALUES ('Body Fabric')");
    const qint64 linen = db().insert("INSERT INTO BOMItem (Name, CategoryID) VALUES ('Linen', :c)", {{":c", cat}});
    // Each roll is received and live, with ALU and bay values that the print must leave out.
    const auto roll = [&](double yards) {
        return db().insert("INSERT INTO RollSN (ItemID, ItemName, Yards, Received, Deleted, ALU, WarehouseLocation) "
                           "VALUES (:m, 'Linen', :y, 1, 0, 'ALU-77', 'Bay 4')",
                           {{":m", linen}, {":y", yards}});
    };
    const qint64 kept = roll(20), gone = roll(7.25);
    // Only the 20-yard roll is counted, so the scan load ticks one roll and Yards shows its 20.
    db().exec("INSERT INTO InventoryCountFabric (SN, Deleted) VALUES (:sn, 0)", {{":sn", kept}});
    auto* f = open<frmInventoryAdjustmentFabric>("frmInventoryAdjustmentFabric");
    printToPdf(f);
    click(control<QPushButton>(f, "btnLoad"));
    click(control<QPushButton>(f, "btnLoadBCInventoryCount"));
    EXPECT_EQ(control<QLabel>(f, "lblCount")->text(), "Count: 2   Scanned: 1   Yards: 20");
    control<QLineEdit>(f, "txtAdjDesc")->setText("Q3");
    control<CheckBox>(f, "chkPrint")->setValue(1);
    // Prints in portrait without the ALU column but with the uncounted 7.25-yard roll. That roll
    // is deleted, and its yards are recorded as a negative adjustment.
    click(control<QPushButton>(f, "btnSave"));
    EXPECT_FALSE(landscape);
    EXPECT_EQ(printed, "7/8/2026  - Q3");
    EXPECT_FALSE(printedText.contains("ALU-77")) << printedText.toStdString();
    EXPECT_TRUE(printedText.contains("7.25"));
    EXPECT_TRUE(toFlag(db().scalar("SELECT Deleted FROM RollSN WHERE ID = :id", {{":id", gone}})));
    EXPECT_DOUBLE_EQ(db().scalar("SELECT AdjQty FROM BOMAdjustments").toDouble(), -7.25);
    EXPECT_EQ(control<QLabel>(f, "lblCount")->text(), "Count: 1");
    // ALU is left out only on paper; the on-screen column is shown after printing.
    EXPECT_FALSE(control<GridView>(f, "vsfgItems")->grid()->ColHidden(stock::RollCol::ALU));
}

TEST_F(AdjustmentScreenTest, ReasonEntryAddsAndRenamesWithItsPermission)
{
    // Opened before any sign-in; the right is checked only when saving.
    auto* f = open<frmAdjustmentReasonEntry>("frmAdjustmentReasonEntry");
    auto* name = control<QLineEdit>(f, "txtName");
    name->setText("Damaged");
    signInAs("User");
    click(control<QPushButton>(f, "btnSave"));
    EXPECT_EQ(messages_->last().text, "You do not have permission to save this record.");
    signInAs("User", {"Adjustment Reason Entry/Edit"});
    name->setText("");
    click(control<QPushButton>(f, "btnSave"));
    EXPECT_EQ(messages_->last().text, "Name is Required.");
    // Surrounding spaces are trimmed, so the reason lists as Damaged, and the name box is cleared
    // after the save.
    name->setText(" Damaged ");
    click(control<QPushButton>(f, "btnSave"));
    auto* selector = control<IdCombo>(f, "cmbItem");
    ASSERT_EQ(selector->ListCount(), 1);
    EXPECT_EQ(name->text(), "");
    // Picking the saved reason loads its name; saving a new name renames that row and adds none.
    selector->setText("Damaged");
    EXPECT_EQ(name->text(), "Damaged");
    name->setText("Water damage");
    click(control<QPushButton>(f, "btnSave"));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM AdjustmentReason").toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT Name FROM AdjustmentReason").toString(), "Water damage");
}

TEST_F(AdjustmentScreenTest, FabricCountScannerOffersReceiptThenCounts)
{
    // A roll not yet received; scans name it by FR followed by its id.
    const qint64 sn = db().insert("INSERT INTO RollSN (ItemName, Yards, Received, Deleted) VALUES ('Linen', 30, 0, 0)");
    auto* f = open<frmFabricInventoryScanWithWiredScanner>("frmFabricInventoryScanWithWiredScanner");
    auto* box = control<QLineEdit>(f, "txtSN");
    control<QLineEdit>(f, "txtLocation")->setText("Bay 4");
    // A bare prefix with no number is rejected and the box is cleared.
    typeInto(box, "FR");
    pressEnter(box);
    EXPECT_EQ(messages_->last().text, "Invalid Roll SN Scanned.");
    EXPECT_EQ(box->text(), "");
    // Yes answers the question the unreceived roll raises; the scanner then asks for a rescan.
    messages_->answer(MsgResult::Yes);
    typeInto(box, "FR" + QString::number(sn));
    pressEnter(box);
    EXPECT_EQ(messages_->last().text, "You must rescan the item now.");
    messages_->clear();
    // The rescan shows no message and stores a count row at the typed location.
    typeInto(box, "FR" + QString::number(sn));
    pressEnter(box);
    EXPECT_TRUE(messages_->empty());
    EXPECT_EQ(box->text(), "");
    EXPECT_EQ(db().scalar("SELECT Location FROM InventoryCountFabric WHERE Deleted = 0").toString(), "Bay 4");
}

TEST_F(AdjustmentScreenTest, CountDateDialogNeedsAChoice)
{
    auto* f = open<frmBCInventoryCount>("frmBCInventoryCount");
    // OK with no count chosen shows an error and keeps the dialog open.
    click(control<QPushButton>(f, "btnOK"));
    EXPECT_EQ(messages_->last().text, "You must select an Inventory Count.");
    EXPECT_EQ(messages_->last().title, "Invalid Selection");
    EXPECT_TRUE(FormRegistry::instance().find<frmBCInventoryCount>());
}

} // namespace
