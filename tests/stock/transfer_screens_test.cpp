/*
 * Drives the stock screens end to end. Each test opens a form through Actions::run, finds it in
 * FormRegistry, works its named controls and checks both what the screen shows and what reaches
 * the database. Message boxes go to the ScreenTest's messages_ recorder, which also hands back
 * queued answers in order. The beep hook is swapped for a counter so failed scans can be counted.
 * Printing is captured by replacing a form's PrintGrid callback, and Clock::set fixes the time
 * shown in scan results and print titles.
 */
#include "app/MainMod.h"
#include "runtime/Actions.h"
#include "runtime/Clock.h"
#include "runtime/forms/Form.h"
#include "runtime/forms/Sounds.h"
#include "stock/Allocation.h"
#include "stock/RawMaterialTransfer.h"
#include "stock/Transfer.h"
#include "stock/forms/frmFinishedGoodsNavigator.h"
#include "stock/forms/frmInventoryCountScan.h"
#include "stock/forms/frmInventorySNAllocate.h"
#include "stock/forms/frmInventoryTransfer.h"
#include "stock/forms/frmInventoryTransferRawMaterial.h"
#include "support/ScreenTest.h"
#include "support/Widgets.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace oe;
using namespace oe::test;

namespace {

// Seeds one style, body, pillow and misc with its ItemDetail row, plus two locations, all shared
// by every test.
class StockScreenTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        main_->setSignedIn(true);
        // Keeps the previous beep handler for TearDown. Otherwise the counting lambda, which
        // captures this, would outlive the fixture.
        previousBeep_ = SetBeep([this] { ++beeps; });
        Db& d = db();
        style = d.insert("INSERT INTO Item (Name, NonInventory, InActive) VALUES ('Aspen Sofa', 0, 0)");
        body = d.insert("INSERT INTO ItemSize1 (Name, InActive) VALUES ('Linen', 0)");
        pillow = d.insert("INSERT INTO ItemSize2 (Name, InActive) VALUES ('Ivory', 0)");
        misc = d.insert("INSERT INTO ItemColor (Name, InActive) VALUES ('Plain', 0)");
        // These four IDs form the single SKU that the transfer grid lists and tag() encodes.
        d.insert("INSERT INTO ItemDetail (ItemID, Size1ID, Size2ID, ColorID, RetailPrice) VALUES (:i, :a, :b, :c, 500)",
                 {{":i", style}, {":a", body}, {":b", pillow}, {":c", misc}}, "AutoID");
        dock = d.insert("INSERT INTO Location (Name) VALUES ('Dock')");
        annex = d.insert("INSERT INTO Location (Name) VALUES ('Annex')");
    }
    void TearDown() override
    {
        // Restores the beep handler before the base teardown runs.
        SetBeep(previousBeep_);
        ScreenTest::TearDown();
    }
    // Barcode for the seeded SKU: "I" then the style, body, pillow and misc IDs joined by dashes,
    // for example I3-1-1-1 for IDs 3, 1, 1 and 1.
    QString tag() const { return QStringLiteral("I%1-%2-%3-%4").arg(style).arg(body).arg(pillow).arg(misc); }
    int beeps = 0;
    std::function<void()> previousBeep_;
    qint64 style = 0, body = 0, pillow = 0, misc = 0, dock = 0, annex = 0;
};

TEST_F(StockScreenTest, TransferScansThroughItsWindowSavesPrintsTheMovedLinesAndClears)
{
    signInAs("User", {"Inventory Adjustment"});
    MainMod::CurrentUserName = "dock";
    // The fixed time supplies the 14:05:09 in the scan result and the date in the print title.
    Clock::set(QDateTime(QDate(2026, 7, 8), QTime(14, 5, 9)));
    ASSERT_TRUE(Actions::run("frmInventoryTransfer"));
    auto* f = FormRegistry::instance().find<frmInventoryTransfer>();
    ASSERT_TRUE(f);
    QString printed, printedRows;
    bool landscape = false;
    // Records the title, orientation and visible grid text instead of printing.
    f->PrintGrid = [&](GridView* v, const QString& title, bool l) {
        printed = title;
        landscape = l;
        printedRows = v->grid()->VisibleText();
    };
    auto* from = control<ComboBox>(f, "cmbLocation");
    EXPECT_EQ(from->List(0), "Annex");

    // With no From location, the scan is refused before any scan window opens.
    click(control<QPushButton>(f, "btnScan"));
    EXPECT_EQ(messages_->last().text, "You must select a From Location before scanning.");
    EXPECT_EQ(messages_->last().title, "No Location Selected");
    EXPECT_FALSE(FormRegistry::instance().find<frmTransferScan>());

    from->setText("Dock");
    Grid* grid = control<GridView>(f, "vsfgItems")->grid();
    // The header row plus the one seeded SKU line.
    ASSERT_EQ(grid->Rows(), 2);
    click(control<QPushButton>(f, "btnScan"));
    auto* scan = FormRegistry::instance().find<frmTransferScan>();
    ASSERT_TRUE(scan);
    // The transfer form stays disabled while the scan window is open and is enabled again once it
    // closes.
    EXPECT_FALSE(f->isEnabled());
    auto* bc = control<QLineEdit>(scan, "txtBC");
    auto* result = control<QPlainTextEdit>(scan, "txtResult");
    // Only the first two codes are built from tag(), and TxfrQty ends at 2. The last code is a SKU
    // not on the list, and its message is the one left showing.
    for (const QString& code : {tag(), tag() + "-10", QString("SN55"), QString("I99-1-1-1")}) {
        typeInto(bc, code);
        pressEnter(bc);
    }
    EXPECT_EQ(result->toPlainText(), "Item Scanned Not On List\n14:05:09");
    EXPECT_EQ(result->font().pointSize(), 30);
    EXPECT_EQ(bc->text(), "");
    EXPECT_EQ(grid->TextMatrix(1, stock::TransferCol::TxfrQty), "2");
    click(control<QPushButton>(scan, "btnExit"));
    // Lets the scan window's close finish before the parent's enabled state is checked.
    settle();
    EXPECT_TRUE(f->isEnabled());

    // The save asks for the description; then posts and prints the moved line.
    control<ComboBox>(f, "cmbLocation2")->setText("Annex");
    click(control<QPushButton>(f, "btnSave"));
    EXPECT_EQ(messages_->last().text, "From Location, To Location, and Description are required fields.");
    EXPECT_EQ(messages_->last().title, "Required Fields");
    control<QLineEdit>(f, "txtAdjDesc")->setText("Recount");
    // With a description set, the save posts and prints. The title is the date, From, To and
    // description, in landscape.
    click(control<QPushButton>(f, "btnSave"));
    EXPECT_EQ(printed, "7/8/2026  - FROM: Dock - To: Annex - Recount");
    EXPECT_TRUE(landscape);
    EXPECT_EQ(printedRows.split("\r\n", Qt::SkipEmptyParts).size(), 2);  // the header and the one line
    // Annex now holds the 2 scanned units.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Quantity FROM ItemLocation WHERE LocationID = :l", {{":l", annex}}).toDouble(), 2);
    EXPECT_EQ(db().scalar("SELECT Notes FROM ProcessPartQty WHERE TranType = 'FG Txfr To'").toString(),
              "Transfer From Dock To Annex - Recount");
    // Cleared: no location, no description, header only, Print Transfers kept.
    EXPECT_EQ(from->ListIndex(), -1);
    EXPECT_EQ(control<QLineEdit>(f, "txtAdjDesc")->text(), "");
    EXPECT_EQ(grid->Rows(), 1);
    EXPECT_EQ(control<CheckBox>(f, "chkPrint")->Value(), 1);

    // Without the permission nothing is written.
    signInAs("User");
    from->setText("Dock");
    // Refills the cleared form so the missing permission is the only reason to refuse.
    grid->setTextMatrix(1, stock::TransferCol::TxfrQty, "1");
    click(control<QPushButton>(f, "btnSave"));
    EXPECT_EQ(messages_->last().text, "You do not have permission to save this record.");
    EXPECT_EQ(messages_->last().icon, MsgIcon::Exclamation);
    // Still only the two ProcessPartQty rows from the first save.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM ProcessPartQty").toInt(), 2);
}

TEST_F(StockScreenTest, CountScannerAsksBeforePuttingUnitsBackShowsResultsAndKeepsTheHistory)
{
    signInAs("User", {"Inventory Adjustment"});
    Clock::set(QDateTime(QDate(2026, 7, 8), QTime(9, 1, 2)));
    Db& d = db();
    // A shipped unit with no location. Its barcode is "SN" plus the row ID.
    const qint64 sn = d.insert("INSERT INTO ItemSN (StyleID, BodyFabricID, PillowFabricID, MiscID, Shipped) VALUES (:i, :a, :b, :c, 1)",
                               {{":i", style}, {":a", body}, {":b", pillow}, {":c", misc}});
    const QString code = "SN" + QString::number(sn);
    ASSERT_TRUE(Actions::run("frmInventoryCountScan"));
    auto* f = FormRegistry::instance().find<frmInventoryCountScan>();
    ASSERT_TRUE(f);
    auto* bc = control<QLineEdit>(f, "txtBC");
    auto* result = control<QPlainTextEdit>(f, "txtResult");
    // This note is stored with the accepted scan.
    control<QLineEdit>(f, "txtNotes")->setText("row 4");

    // No to the location question: refused without the second question.
    messages_->answer(MsgResult::No);
    typeInto(bc, code);
    pressEnter(bc);
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->last().title, "Item Not In Inventory");
    EXPECT_EQ(result->toPlainText(), code + "\nInvalid Item Scanned\n09:01:02");
    // Failure is shown at 24 point, against 30 for OK, and the beep is counted once.
    EXPECT_EQ(result->font().pointSize(), 24);
    EXPECT_EQ(beeps, 1);

    // Yes, then No to the shipped question: placed, nothing counted, result kept.
    messages_->answer(MsgResult::Yes);
    messages_->answer(MsgResult::No);
    typeInto(bc, code);
    pressEnter(bc);
    ASSERT_EQ(messages_->messages().size(), 3u);
    EXPECT_EQ(messages_->last().title, "Item Already Shipped");
    EXPECT_EQ(messages_->last().text, "This item has already shipped. Do you want to add it to inventory?");
    EXPECT_EQ(result->toPlainText(), code + "\nInvalid Item Scanned\n09:01:02");
    // The Yes placed the unit at location 10 even though the count was refused afterwards.
    EXPECT_EQ(d.scalar("SELECT LocationID FROM ItemSN").toLongLong(), 10);
    EXPECT_EQ(d.scalar("SELECT COUNT(*) FROM InventoryScanData").toInt(), 0);

    messages_->answer(MsgResult::Yes);
    typeInto(bc, code);
    pressEnter(bc);
    // A single Yes now accepts the unit: the result reads OK at 30 point, and the note is stored.
    EXPECT_EQ(result->toPlainText(), code + "\nOK\n09:01:02");
    EXPECT_EQ(result->font().pointSize(), 30);
    EXPECT_EQ(d.scalar("SELECT Note FROM InventoryScanData").toString(), "row 4");
    // Scanning the same code again is rejected, beeps again and adds nothing to the history.
    typeInto(bc, code);
    pressEnter(bc);
    EXPECT_EQ(result->toPlainText(), code + "\nItem Already Scanned\n09:01:02");
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(f->History(), code + "\r\n");

    // A history past 5000 characters is cut to its first 4000.
    const QString item = "I1-2-3-4-5-" + QString(40, u'x');
    for (int i = 0; i < 100; ++i) {
        typeInto(bc, item);
        pressEnter(bc);
    }
    EXPECT_LE(f->History().size(), 5000);
    EXPECT_TRUE(f->History().startsWith(item + "\r\n"));
}

TEST_F(StockScreenTest, NavigatorSearchesFillsTheFieldsFromARowDeletesAndClears)
{
    signInAs("User", {"Item Navigator"});
    MainMod::CurrentUserName = "ops";
    Db& d = db();
    d.insert("INSERT INTO Lines (Name) VALUES ('Line 1')");
    // A shipped unit with location, line and order number. The unit after it is unshipped and has
    // none of these.
    const qint64 shipped = d.insert(
        "INSERT INTO ItemSN (StyleID, StyleName, BodyFabricID, LocationID, LineName, Shipped, OrderNumber) "
        "VALUES (:s, 'Aspen Sofa', :b, :l, 'Line 1', 1, 'PO-7')",
        {{":s", style}, {":b", body}, {":l", dock}});
    d.insert("INSERT INTO ItemSN (StyleID, StyleName, Shipped) VALUES (:s, 'Aspen Sofa', 0)", {{":s", style}});
    ASSERT_TRUE(Actions::run("frmFinishedGoodsNavigator"));
    auto* f = FormRegistry::instance().find<frmFinishedGoodsNavigator>();
    ASSERT_TRUE(f);
    Grid* grid = control<GridView>(f, "vsfgItems")->grid();
    auto* count = control<QLabel>(f, "lblCount");
    // The default search leaves out shipped units, so only one is counted.
    click(control<QPushButton>(f, "btnSearch"));
    EXPECT_EQ(count->text(), "Row Count: 1");

    // Including shipped units brings back both.
    control<CheckBox>(f, "chkShipped")->setValue(1);
    click(control<QPushButton>(f, "btnSearch"));
    ASSERT_EQ(grid->Rows(), 2);
    // Row 1 is the shipped unit. Its values fill the edit controls, and cmbSize2 stays empty
    // because the unit has no PillowFabricID.
    f->RowClick(1);
    EXPECT_EQ(control<QLineEdit>(f, "txtSN")->text(), QString::number(shipped));
    EXPECT_EQ(control<QLineEdit>(f, "txtOrderNumber")->text(), "PO-7");
    EXPECT_EQ(control<IdCombo>(f, "cmbStyle")->SelectedID(), style);
    EXPECT_EQ(control<IdCombo>(f, "cmbLocation")->Text(), "Dock");
    EXPECT_EQ(control<IdCombo>(f, "cmbLine")->Text(), "Line 1");
    EXPECT_EQ(control<IdCombo>(f, "cmbSize2")->ListIndex(), -1);

    // No leaves the unit undeleted.
    messages_->answer(MsgResult::No);
    click(control<QPushButton>(f, "btnDelete"));
    EXPECT_EQ(messages_->last().text, "Are you sure you want to delete SN: " + QString::number(shipped) + "?");
    EXPECT_EQ(messages_->last().title, "Delete Confirmation");
    EXPECT_EQ(d.scalar("SELECT COUNT(*) FROM ItemSN WHERE Deleted = 1").toInt(), 0);
    messages_->answer(MsgResult::Yes);
    // Yes marks the row Deleted, keeps it and records CurrentUserName as DeletedBy.
    click(control<QPushButton>(f, "btnDelete"));
    EXPECT_EQ(d.scalar("SELECT DeletedBy FROM ItemSN WHERE Deleted = 1").toString(), "ops");

    // Clear empties the grid, the count label and the selections.
    click(control<QPushButton>(f, "btnClear"));
    EXPECT_EQ(grid->Rows(), 0);
    EXPECT_EQ(count->text(), "");
    EXPECT_EQ(control<IdCombo>(f, "cmbStyle")->ListIndex(), -1);
    const size_t before = messages_->messages().size();
    // With nothing selected, Delete asks nothing.
    click(control<QPushButton>(f, "btnDelete"));
    EXPECT_EQ(messages_->messages().size(), before);
}

TEST_F(StockScreenTest, AllocationListsTheLineUnitsCountsTicksAndSaves)
{
    signInAs("User", {"Finished Goods Allocation"});
    Db& d = db();
    const qint64 cust = d.insert("INSERT INTO Customer (Name, Inactive) VALUES ('Hollis', 0)");
    const qint64 order = d.insert("INSERT INTO Orders (CustomerID, Status, OrderNumber) VALUES (:c, 'Open', 'A-1')", {{":c", cust}});
    // An open order line, put on a schedule below, and a scanned, unallocated unit of the same
    // SKU.
    d.insert("INSERT INTO OrderItems (OrderID, Row, ItemID, Size1ID, Size2ID, ColorID, Quantity) VALUES (:o, 1, :i, :a, :b, :c, 1)",
             {{":o", order}, {":i", style}, {":a", body}, {":b", pillow}, {":c", misc}});
    const qint64 sched = d.insert("INSERT INTO Schedule (ScheduleDate) VALUES (:d)", {{":d", QDate(2026, 7, 8)}});
    d.insert("INSERT INTO ScheduleItems (SchedID, OrderID, OrderRow) VALUES (:s, :o, 1)", {{":s", sched}, {":o", order}});
    const qint64 unit = d.insert("INSERT INTO ItemSN (StyleID, BodyFabricID, PillowFabricID, MiscID, ScannedDate) VALUES (:i, :a, :b, :c, :t)",
                                 {{":i", style}, {":a", body}, {":b", pillow}, {":c", misc}, {":t", QDateTime(QDate(2026, 7, 1), QTime(8, 0))}});
    Clock::set(QDateTime(QDate(2026, 7, 8), QTime(8, 0)));
    ASSERT_TRUE(Actions::run("frmInventorySNAllocate"));
    auto* f = FormRegistry::instance().find<frmInventorySNAllocate>();
    ASSERT_TRUE(f);
    Grid* orders = control<GridView>(f, "vsfgOrders")->grid();
    Grid* units = control<GridView>(f, "vsfgItems")->grid();
    // Nothing loads until Refresh.
    EXPECT_EQ(orders->Rows(), 0);
    click(control<QPushButton>(f, "btnRefresh"));
    ASSERT_EQ(orders->Rows(), 2);
    EXPECT_EQ(control<QLabel>(f, "lblOrderInfo")->text(), "");
    // A click on the first line, current since the load, selects it.
    Q_EMIT control<GridView>(f, "vsfgOrders")->Click();
    EXPECT_EQ(control<QLabel>(f, "lblOrderInfo")->text(), "Hollis - " + QString::number(order) + " - 1");
    ASSERT_EQ(units->Rows(), 2);
    // Ticking Allocate updates the running count.
    units->commitEdit(1, stock::AllocUnitCol::Allocate, "True");
    EXPECT_EQ(control<QLabel>(f, "lblAllocated")->text(), "Allocated: 1");
    // Save writes AllocatedOrderID and Allocated = 1 for the unit. It then clears the tick and the
    // counter, and the row's Allocated column shows True.
    click(control<QPushButton>(f, "btnSave"));
    EXPECT_EQ(d.scalar("SELECT AllocatedOrderID FROM ItemSN WHERE ID = :id AND Allocated = 1", {{":id", unit}}).toLongLong(), order);
    EXPECT_EQ(control<QLabel>(f, "lblAllocated")->text(), "");
    EXPECT_FALSE(units->IsChecked(1, stock::AllocUnitCol::Allocate));
    EXPECT_EQ(units->TextMatrix(1, stock::AllocUnitCol::Allocated), "True");
}

TEST_F(StockScreenTest, RawMaterialTransferRequiresBothPlantsAndPrintsThePlantAndDescription)
{
    signInAs("User", {"Inventory Adjustment"});
    // Location-level BOM posting is on for this test only and is reset after the save.
    MainMod::PostBOMLocationInventory = true;
    Db& d = db();
    const qint64 cat = d.insert("INSERT INTO BOMItemCategory (Name) VALUES ('Foam')");
    const qint64 foam = d.insert("INSERT INTO BOMItem (Name, CategoryID, Inactive) VALUES ('Seat Foam', :c, 0)", {{":c", cat}});
    d.insert("INSERT INTO Plants (Name) VALUES ('North')");
    d.insert("INSERT INTO Plants (Name) VALUES ('South')");
    Clock::set(QDateTime(QDate(2026, 7, 8), QTime(8, 0)));
    ASSERT_TRUE(Actions::run("frmInventoryTransferRawMaterial"));
    auto* f = FormRegistry::instance().find<frmInventoryTransferRawMaterial>();
    ASSERT_TRUE(f);
    QString printed;
    // Records the title and asserts the printout is portrait.
    f->PrintGrid = [&](GridView*, const QString& title, bool landscape) {
        printed = title;
        EXPECT_FALSE(landscape);
    };
    Grid* grid = control<GridView>(f, "vsfgItems")->grid();
    // With only the From plant chosen, no material line is listed yet.
    control<ComboBox>(f, "cmbPlant")->setListIndex(0);
    EXPECT_EQ(grid->Rows(), 1);
    control<QLineEdit>(f, "txtAdjDesc")->setText("Move");
    // Saving with one plant is refused even with a description.
    click(control<QPushButton>(f, "btnSave"));
    EXPECT_EQ(messages_->last().text, "Plants and Description are required");
    control<ComboBox>(f, "cmbPlant2")->setListIndex(1);
    ASSERT_EQ(grid->Rows(), 2);
    control<CheckBox>(f, "chkPrint")->setValue(1);
    // Entering 4 sets the To plant's new quantity to 4, starting from 0.
    grid->commitEdit(1, stock::RawTransferCol::TransferQty, "4");
    EXPECT_EQ(grid->TextMatrix(1, stock::RawTransferCol::NewToQty), "4");
    // The save posts one BOMAdjustmentsLocation row per plant and prints the date, the From plant
    // and the description.
    click(control<QPushButton>(f, "btnSave"));
    MainMod::PostBOMLocationInventory = false;
    EXPECT_EQ(printed, "7/8/2026 - North - Move");
    EXPECT_EQ(d.scalar("SELECT COUNT(*) FROM BOMAdjustmentsLocation WHERE BOMItemID = :m", {{":m", foam}}).toInt(), 2);
    // Reloaded with the new quantities; both plants stay chosen.
    EXPECT_EQ(grid->TextMatrix(1, stock::RawTransferCol::FromQty), "-4");
    // The From plant had no stock and now shows -4, while To shows 4. The description is cleared
    // for the next transfer.
    EXPECT_EQ(grid->TextMatrix(1, stock::RawTransferCol::ToQty), "4");
    EXPECT_EQ(control<QLineEdit>(f, "txtAdjDesc")->text(), "");
}

} // namespace
