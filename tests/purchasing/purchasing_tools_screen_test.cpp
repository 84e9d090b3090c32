/*
 * Screen tests for the purchasing tool forms: the schedule PO generator, the purchase order
 * navigator, the receipt and order print dialogs, and the fabric vendor map. ToolsScreen signs in
 * as Admin, pins the clock to 14 May 2024 and adds two vendors and a plant. GeneratorScreen adds a
 * category whose two items are needed by a scheduled line, and NavigatorScreen adds open orders
 * with a chosen approval value. Tests that reach reports swap the report actions for recorders
 * with Actions::define and remove them at the end. All tests read the dialogs they trigger from
 * the messages_ log.
 */
#include "app/MainMod.h"
#include "materials/MaterialsFixture.h"
#include "purchasing/SchedulePOGenerator.h"
#include "purchasing/forms/frmFabricVendorEntry.h"
#include "purchasing/forms/frmPurchaseOrderEntry.h"
#include "purchasing/forms/frmPurchaseOrderNavigator.h"
#include "purchasing/forms/frmSchedulePOGenerator.h"
#include "runtime/Actions.h"
#include "runtime/Clock.h"
#include "runtime/Grid.h"
#include "runtime/forms/Form.h"
#include "runtime/forms/GridView.h"
#include "support/ReportOutput.h"
#include "support/ScreenTest.h"
#include "support/Widgets.h"

#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPushButton>

namespace oe::test {
namespace {

using namespace purchasing;

class ToolsScreen : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        main_->setSignedIn(true);
        signInAs("Admin");
        // Every date default and price-expiry comparison in these tests is against 14 May 2024.
        Clock::set(QDateTime(QDate(2024, 5, 14), QTime(10, 30)));
        Db& d = db();
        vendor = addVendor(d, "Acme Foam");
        other = addVendor(d, "Bolt Supply");
        plant = d.insert("INSERT INTO Plants (Name) VALUES ('Plant 1')");
    }
    void TearDown() override
    {
        Clock::reset();
        ScreenTest::TearDown();
    }
    template <class T> T* c(QObject* f, const char* name) { return control<T>(f, name); }
    Grid* grid(QObject* f, const char* name) { return c<GridView>(f, name)->grid(); }
    // Clicks a named button as a user would, so the form's own click handling runs.
    void press(QObject* f, const char* button) { click(c<QPushButton>(f, button)); }
    // Returns the query's first value as an integer; it also reads an id, not just a COUNT(*).
    qint64 count(const QString& sql) { return db().scalar(sql).toLongLong(); }
    qint64 vendor = 0, other = 0, plant = 0;
};

// ---- the generator

class GeneratorScreen : public ToolsScreen {
protected:
    // Seeds a schedule that needs 5 sofas, each using 2 of Foam A and 1 of Foam B, so the
    // generator needs 5 x 2 = 10 of A and 5 x 1 = 5 of B.
    void SetUp() override
    {
        ToolsScreen::SetUp();
        Db& d = db();
        foam = addCategory(d, "Foam");
        matA = addBOMItem(d, "Foam A", foam);
        matB = addBOMItem(d, "Foam B", foam);
        // A's preferred price expired yesterday; B's expires today.
        d.exec("INSERT INTO BOMItemVendor (BOMItemID, VendorID, Preferred, Cost, TotalCost, VendorPartNumber, PriceExpire) "
               "VALUES (:m, :v, 1, 2, 2.5, 'A-1', :e)",
               {{":m", matA}, {":v", vendor}, {":e", QDate(2024, 5, 13)}});
        // B's preferred vendor is the second vendor, so A and B end up under different vendors in
        // the totals grid.
        d.exec("INSERT INTO BOMItemVendor (BOMItemID, VendorID, Preferred, Cost, TotalCost, VendorPartNumber, PriceExpire) "
               "VALUES (:m, :v, 1, 3, 3, 'B-1', :e)",
               {{":m", matB}, {":v", other}, {":e", QDate(2024, 5, 14)}});
        const qint64 sku = addSku(d, "Sofa", "Linen");
        d.exec("INSERT INTO BOMItemLink (ItemDetailAutoID, BOMItemID, Qty) VALUES (:k, :m, 2)", {{":k", sku}, {":m", matA}});
        d.exec("INSERT INTO BOMItemLink (ItemDetailAutoID, BOMItemID, Qty) VALUES (:k, :m, 1)", {{":k", sku}, {":m", matB}});
        // Rows taken from this line show plant 2 in the generator, and the orders created from
        // them carry PlantID 2, not the fixture's Plant 1.
        const qint64 line = d.insert("INSERT INTO Lines (Name, InActive, PrintOrderSchedule) VALUES ('Plant 2 Frames', 0, 1)");
        const qint64 sched = d.insert("INSERT INTO Schedule (ScheduleDate) VALUES (:d)", {{":d", QDate(2024, 5, 14)}});
        // The schedule row copies the SKU's item, sizes and color, so the BOM links on that SKU
        // apply to it.
        const auto r = d.one("SELECT ItemID, Size1ID, Size2ID, ColorID FROM ItemDetail WHERE AutoID = :a", {{":a", sku}});
        d.exec("INSERT INTO ScheduleItems (SchedID, LineID, Qty, ItemID, Size1ID, Size2ID, ColorID, LineOrder) "
               "VALUES (:s, :l, 5, :i, :a, :b, :c, 1)",
               {{":s", sched}, {":l", line}, {":i", r->value(0)}, {":a", r->value(1)}, {":b", r->value(2)}, {":c", r->value(3)}});
    }
    // Returns the loaded form, or null if the action did not create one; callers assert on it.
    frmSchedulePOGenerator* open()
    {
        EXPECT_TRUE(Actions::run("frmSchedulePOGenerator"));
        return FormRegistry::instance().find<frmSchedulePOGenerator>();
    }
    void refresh(frmSchedulePOGenerator* f)
    {
        // The category must be chosen before Refresh, or the screen refuses with a message.
        c<IdCombo>(f, "cmbCategory")->SelectID(foam);
        press(f, "btnRefresh");
    }
    qint64 foam = 0, matA = 0, matB = 0;
};

TEST_F(GeneratorScreen, OpensEmptyAndRefreshesTheCategory)
{
    frmSchedulePOGenerator* f = open();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), "Schedule PO Generator");
    Grid* g = f->itemGrid();
    // Before any refresh, both grids have only their header row, the quantity boxes read 0 and the
    // due date defaults to today.
    EXPECT_EQ(g->Rows(), 1);
    EXPECT_EQ(g->Cols(), 17);
    EXPECT_EQ(f->vendorGrid()->Rows(), 1);
    EXPECT_EQ(c<TextBox>(f, "txtQty")->text(), "0");
    EXPECT_EQ(c<TextBox>(f, "txtSplitQty")->text(), "0");
    EXPECT_EQ(c<DatePicker>(f, "dtPODueDate")->Value(), QDate(2024, 5, 14));

    press(f, "btnRefresh");
    EXPECT_EQ(messages_->last().text, "You must select a category.");
    EXPECT_EQ(messages_->last().title, "No Category");
    refresh(f);
    // Header plus one row each for Foam A and Foam B.
    ASSERT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->TextMatrix(1, GenCol::BOMItem), "Foam A");
    EXPECT_EQ(g->TextMatrix(1, GenCol::QtyNeeded), "10");
    EXPECT_EQ(g->TextMatrix(1, GenCol::PlantID), "2");
}

TEST_F(GeneratorScreen, InsertChecksThePriceAndKeepsTheVendorTotals)
{
    frmSchedulePOGenerator* f = open();
    refresh(f);
    Grid* g = f->itemGrid();
    press(f, "btnInsert");
    // Insert with no selected row is refused.
    EXPECT_EQ(messages_->last().text, "You must select an existing row before updating.");

    // Row 1: Foam A, whose price expired yesterday.
    g->setRowCol(2, 0);
    // Row 1 is selected after row 2, so the selection moves into it. Its vendor, item and needed
    // quantity fill the edit boxes, and the extended price is 10 x cost 2 = 20.
    g->setRowCol(1, 0);
    EXPECT_EQ(c<TextBox>(f, "txtRow")->text(), "1");
    EXPECT_EQ(c<IdCombo>(f, "cmbVendor")->Text(), "Acme Foam");
    EXPECT_EQ(c<IdCombo>(f, "cmbItem")->Text(), "Foam A");
    EXPECT_EQ(c<TextBox>(f, "txtQty")->text(), "10");
    EXPECT_EQ(c<MoneyBox>(f, "lblPriceExt")->text(), "20");
    press(f, "btnInsert");
    EXPECT_EQ(messages_->last().title, "Price Expired");
    // An expired price stops a single-row insert and shows the expiry date; the row's PO Qty stays
    // empty.
    EXPECT_EQ(messages_->last().text, "The Vendor Pricing has Expired for this Item: 5/13/2024");
    EXPECT_EQ(g->TextMatrix(1, GenCol::POQty), "");

    // Row 2: Foam B, expiring today, ordered short of the need.
    g->setRowCol(2, 0);
    // Ordering 4 of the 5 needed gives 4 x 3 = 12, and a yellow back color marks the shortfall.
    // The row box is cleared and the totals grid gains one vendor row holding 4.
    c<TextBox>(f, "txtQty")->setText("4");
    press(f, "btnInsert");
    EXPECT_EQ(g->TextMatrix(2, GenCol::POQty), "4");
    EXPECT_EQ(g->TextMatrix(2, GenCol::PriceExt), "12");
    EXPECT_EQ(g->CellBackColor(2, 0), RGB(255, 255, 128));
    EXPECT_EQ(c<TextBox>(f, "txtRow")->text(), "");
    Grid* t = f->vendorGrid();
    ASSERT_EQ(t->Rows(), 2);
    EXPECT_EQ(t->TextMatrix(1, TotalsCol::Qty), "4");

    // A range accepts row 1's expired price; row 2 keeps its PO Qty, and
    // its vendor's total, taken to 0 and added again, moves to the end.
    g->setRowCol(1, 0);
    // Selecting rows 1 to 2 inserts over the range, which accepts row 1's expired price and fills
    // its full 10, marked green. Row 2 keeps 4, and the vendor totals come out Acme Foam first.
    g->setRowSel(2);
    press(f, "btnInsert");
    EXPECT_EQ(g->TextMatrix(1, GenCol::POQty), "10");
    EXPECT_EQ(g->CellBackColor(1, 0), RGB(0, 255, 0));
    EXPECT_EQ(g->TextMatrix(2, GenCol::POQty), "4");
    ASSERT_EQ(t->Rows(), 3);
    EXPECT_EQ(t->TextMatrix(1, TotalsCol::VendorName), "Acme Foam");
    EXPECT_EQ(t->TextMatrix(1, TotalsCol::Qty), "10");
    EXPECT_EQ(t->TextMatrix(2, TotalsCol::VendorName), "Bolt Supply");
    EXPECT_EQ(t->TextMatrix(2, TotalsCol::Qty), "4");
}

TEST_F(GeneratorScreen, CreateWritesOnceAndNamesTheCount)
{
    frmSchedulePOGenerator* f = open();
    refresh(f);
    Grid* g = f->itemGrid();
    g->setRowCol(1, 0);
    g->setRowSel(2);
    press(f, "btnInsert");
    press(f, "btnCreatePO");
    // Both rows are inserted before Create, so it makes one order for each of the two vendors,
    // reports the count and adds 10 to Foam A's OnOrder.
    EXPECT_EQ(messages_->last().text, "2 POs were created. Process Complete.");
    EXPECT_EQ(messages_->last().title, "Complete");
    EXPECT_EQ(count("SELECT COUNT(*) FROM PurchaseOrder WHERE PlantID = 2 AND PlantNumber = 'Plant 2' AND Schedule = '20-2'"), 2);
    EXPECT_EQ(db().scalar("SELECT OnOrder FROM BOMItem WHERE ID = :i", {{":i", matA}}).toDouble(), 10);
    // After creating, the vendor totals grid is back to its header, so a second Create makes 0
    // orders and the table still holds 2.
    EXPECT_EQ(f->vendorGrid()->Rows(), 1);  // nothing left to order
    press(f, "btnCreatePO");
    EXPECT_EQ(messages_->last().text, "0 POs were created. Process Complete.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM PurchaseOrder"), 2);
}

TEST_F(GeneratorScreen, SplitRemoveAndClipBoardActOnTheSelectionEnd)
{
    frmSchedulePOGenerator* f = open();
    refresh(f);
    Grid* g = f->itemGrid();
    g->setRowCol(1, 0);
    // A split equal to the whole need of 10 is refused; 3 splits row 1 into 7 and a new row 2 of
    // 3, giving 4 rows.
    c<TextBox>(f, "txtSplitQty")->setText("10");
    press(f, "btnSplit");
    EXPECT_EQ(messages_->last().title, "Invalid Split Quantity");
    c<TextBox>(f, "txtSplitQty")->setText("3");
    press(f, "btnSplit");
    ASSERT_EQ(g->Rows(), 4);
    EXPECT_EQ(g->TextMatrix(1, GenCol::QtyNeeded), "7");
    EXPECT_EQ(g->TextMatrix(2, GenCol::QtyNeeded), "3");

    press(f, "btnScheduleClipBoard");
    // The clipboard gets a tab-separated schedule starting with a header line, and the selection
    // end is then row 3.
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("Date\tPlant\tLine\tBOM Item ID"));
    EXPECT_EQ(g->RowSel(), 3);
    messages_->answer(MsgResult::No);
    // Declining the delete keeps all rows. Confirming removes the row at the selection end, so row
    // 2's split of 3 survives.
    press(f, "btnRemove");
    EXPECT_EQ(messages_->last().title, "Delete Confirmation");
    EXPECT_EQ(g->Rows(), 4);
    messages_->answer(MsgResult::Yes);
    press(f, "btnRemove");
    ASSERT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->TextMatrix(2, GenCol::QtyNeeded), "3");
}

// ---- the navigator

class NavigatorScreen : public ToolsScreen {
protected:
    // Inserts an open order whose POApproved is the given value, which may be null.
    qint64 order(const QVariant& approved)
    {
        return db().insert("INSERT INTO PurchaseOrder (VendorID, PlantID, Status, PODate, ShipDate, POApproved) "
                           "VALUES (:v, :p, 'Open', :d, :d, :a)",
                           {{":v", vendor}, {":p", plant}, {":d", QDate(2024, 5, 20)}, {":a", approved}});
    }
    frmPurchaseOrderNavigator* open()
    {
        // Returns the navigator, or null if the action did not load one.
        EXPECT_TRUE(Actions::run("frmPurchaseOrderNavigator"));
        return FormRegistry::instance().find<frmPurchaseOrderNavigator>();
    }
};

TEST_F(NavigatorScreen, OpenFlagAndTheEntryScreensCloseRefreshTheSearch)
{
    const qint64 po = order(1);
    order(1);
    frmPurchaseOrderNavigator* f = open();
    ASSERT_TRUE(f);
    // The navigator sets a MainMod flag while open; unloading it clears the flag.
    EXPECT_TRUE(MainMod::PONavigatorOpen);
    Grid* g = grid(f, "vsfgOrders");
    EXPECT_EQ(g->Rows(), 0);  // no search on opening
    press(f, "btnFind");
    // Find loads the two orders under a header row.
    ASSERT_EQ(g->Rows(), 3);
    // The item is added after the search, and moving the selection from row 2 into row 1 then
    // loads the item grid: header plus this line.
    db().exec("INSERT INTO PurchaseOrderItems (POID, Row, ItemName, Quantity) VALUES (:p, 1, 'Foam', 3)", {{":p", po}});
    g->setRowCol(2, 0);
    g->setRowCol(1, 0);
    EXPECT_EQ(c<QGroupBox>(f, "fraItems")->title(), QString("PO %1 Line Items").arg(po));
    EXPECT_EQ(grid(f, "vsfgItems")->Rows(), 2);

    // The entry screen opened by a double-click; closing it searches again.
    emit c<GridView>(f, "vsfgOrders")->DblClick();
    auto* entry = FormRegistry::instance().find<frmPurchaseOrderEntry>();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->PONumber(), po);
    // An order added while the entry form is open shows up only after the form closes and the
    // navigator searches again. settle() lets that run, and the search also clears the item grid.
    order(0);
    entry->unload();
    settle();
    EXPECT_EQ(g->Rows(), 4);
    EXPECT_EQ(grid(f, "vsfgItems")->Rows(), 0);

    f->unload();
    settle();
    EXPECT_FALSE(MainMod::PONavigatorOpen);
}

TEST_F(NavigatorScreen, PrintsApprovedOrdersAndNamesTheOthers)
{
    // RecordingHost collects what is printed and previewed instead of sending it anywhere.
    RecordingHost host;
    const qint64 a = order(1), b = order(0), c3 = order(1);
    frmPurchaseOrderNavigator* f = open();
    press(f, "btnPrintSearch");
    EXPECT_EQ(messages_->last().text, "There are no search results to print.");
    press(f, "btnFind");
    Grid* g = grid(f, "vsfgOrders");
    g->setRowCol(1, 0);
    g->setRowSel(3);
    press(f, "btnPrint");
    // Rows 1 to 3 print only the two approved orders; the unapproved one is named in a single
    // message after the run.
    EXPECT_EQ(host.printed.size(), 2u);
    EXPECT_EQ(messages_->last().text,
              QString("The following PO's were not printed because they are not Approved:   %1").arg(b));
    EXPECT_EQ(messages_->last().title, "PO Not Approved");

    // Preview acts on the selection's end row.
    g->setRowCol(1, 0);
    // Preview uses only the end row of the selection: row 2 is the unapproved order and is
    // refused, row 3 opens one preview.
    g->setRowSel(2);
    press(f, "btnPreview");
    EXPECT_EQ(messages_->last().text, "This PO has not been approved, it cannot be previewed or printed.");
    EXPECT_TRUE(host.viewed.empty());
    g->setRowSel(3);
    press(f, "btnPreview");
    EXPECT_EQ(host.viewed.size(), 1u);
    (void)a;
    (void)c3;

    // Without "Purchase Order Report" each approved order is refused.
    signInAs("User", {"Purchase Order Navigator"});
    const size_t before = messages_->messages().size();
    g->setRowCol(1, 0);
    g->setRowSel(3);
    press(f, "btnPrint");
    EXPECT_EQ(host.printed.size(), 2u);
    // With the report permission gone, nothing more prints and three messages appear: one refusal
    // for each approved order and the closing list of unapproved ones.
    EXPECT_EQ(messages_->messages().size() - before, 3u);  // two refusals and the list
}

TEST_F(NavigatorScreen, LongReportTakesTheFiltersAsTheyStand)
{
    order(1);
    QVariantList called;
    // The report action is replaced by one that records its arguments, so the test sees exactly
    // what the navigator passes.
    Actions::define("ShowPurchaseOrderNavReport", [&](const QVariantList& a) { called = a; });
    frmPurchaseOrderNavigator* f = open();
    press(f, "btnFind");
    c<IdCombo>(f, "cmbVendor")->SelectID(vendor);
    c<TextBox>(f, "txtPONumber")->setText("12");
    c<CheckBox>(f, "chkReceiptDate")->setValue(1);
    press(f, "btnPrintSearch");
    // The filters go out as they stand on screen: the vendor id as text, the typed PO number and
    // today's date in every date slot, with the checked receipt box passed as 1.
    EXPECT_EQ(called, QVariantList({QString::number(vendor), "12", "", 0, "5/14/2024", "5/14/2024", 1, "5/14/2024", "5/14/2024"}));
    Actions::remove("ShowPurchaseOrderNavReport");
}

// ---- the print dialogs

TEST_F(NavigatorScreen, PrintDialogsCallTheirProcedures)
{
    // A null approval counts as not approved in the report dialog.
    const qint64 approved = order(1), notApproved = order(QVariant());
    // One receipt row, dated 20 May with count 2, gives the receipt dialog a single entry.
    db().exec("INSERT INTO PurchaseOrderReceiptHistory (POID, ReceiptDate, PODateCount, Row, Received) VALUES (:p, :d, 2, 1, 4)",
              {{":p", approved}, {":d", QDate(2024, 5, 20)}});
    std::vector<std::pair<QString, QVariantList>> calls;
    // Both print actions are recorded by name, so the test sees which procedure each dialog calls
    // and with which arguments.
    for (const char* p : {"PrintPurchaseOrder", "PrintPOReceipt"})
        Actions::define(p, [&calls, p](const QVariantList& a) { calls.push_back({p, a}); });

    ASSERT_TRUE(Actions::run("frmPurchaseOrderReceiptPrint"));
    // The dialogs are found by class name, since only the name is used here.
    Form* receipt = FormRegistry::instance().find(QStringLiteral("oe::frmPurchaseOrderReceiptPrint"));
    ASSERT_TRUE(receipt);
    press(receipt, "btnOK");
    EXPECT_EQ(messages_->last().text, "You must select a Purchase Order Receipt.");
    ComboBox* receipts = c<ComboBox>(receipt, "cmbOrder");
    ASSERT_EQ(receipts->ListCount(), 1);
    // Each receipt entry shows the order id, the receipt date and its count, separated by spaces
    // and dashes.
    EXPECT_EQ(receipts->List(0), QString("%1  -  5/20/2024  -  2").arg(approved));
    receipts->setListIndex(0);
    press(receipt, "btnOK");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, "PrintPOReceipt");
    EXPECT_EQ(calls[0].second, QVariantList({QString::number(approved), "5/20/2024", "2", true}));

    ASSERT_TRUE(Actions::run("frmPurchaseOrderReport"));
    Form* report = FormRegistry::instance().find(QStringLiteral("oe::frmPurchaseOrderReport"));
    ASSERT_TRUE(report);
    press(report, "btnOK");
    EXPECT_EQ(messages_->last().text, "You must select a Purchase Order.");
    ComboBox* orders = c<ComboBox>(report, "cmbPO");
    ASSERT_EQ(orders->ListCount(), 2);
    // Orders are listed by descending id, so the later, unapproved order is first.
    EXPECT_EQ(orders->List(0), QString::number(notApproved));  // the highest first
    orders->setListIndex(0);
    press(report, "btnOK");
    // An unapproved order is refused before any procedure is called.
    EXPECT_EQ(messages_->last().title, "PO Not Approved");
    EXPECT_EQ(calls.size(), 1u);
    orders->setListIndex(1);
    c<CheckBox>(report, "chkRedacted")->setValue(1);
    press(report, "btnOK");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].first, "PrintPurchaseOrder");
    // The arguments reflect the chosen order and the checked redaction box.
    EXPECT_EQ(calls[1].second, QVariantList({QString::number(approved), 1, true, true, false}));
    for (const char* p : {"PrintPurchaseOrder", "PrintPOReceipt"})
        Actions::remove(p);
}

// ---- the fabric vendor map

TEST_F(ToolsScreen, FabricVendorMapSavesOneRowPerFabric)
{
    // The fabric list comes from the size names: the combined name is split, and duplicates
    // collapse, leaving two entries with Linen first.
    db().exec("INSERT INTO ItemSize1 (Name) VALUES ('Linen / Velvet')");
    db().exec("INSERT INTO ItemSize2 (Name) VALUES ('Velvet')");
    ASSERT_TRUE(Actions::run("frmFabricVendorEntry"));
    auto* f = FormRegistry::instance().find<frmFabricVendorEntry>();
    ASSERT_TRUE(f);
    ComboBox* fabrics = c<ComboBox>(f, "cmbItem");
    IdCombo* vendors = c<IdCombo>(f, "cmbVendor");
    ASSERT_EQ(fabrics->ListCount(), 2);
    EXPECT_EQ(fabrics->List(0), "Linen");
    press(f, "btnSave");
    EXPECT_EQ(messages_->last().text, "Name and Vendor are Required.");
    // A fabric with no mapping leaves the vendor combo unselected.
    fabrics->setText("Velvet");
    EXPECT_EQ(vendors->ListIndex(), -1);
    vendors->SelectID(vendor);
    press(f, "btnSave");
    // A successful save clears both combos; typing Velvet again reloads its saved vendor.
    EXPECT_EQ(fabrics->ListIndex(), -1);
    EXPECT_EQ(vendors->ListIndex(), -1);
    fabrics->setText("Velvet");
    EXPECT_EQ(vendors->SelectedID(), vendor);
    vendors->SelectID(other);
    // Saving a second vendor for Velvet replaces the mapping rather than adding one, leaving a
    // single row for the other vendor.
    press(f, "btnSave");
    EXPECT_EQ(count("SELECT COUNT(*) FROM FabricVendor"), 1);
    EXPECT_EQ(count("SELECT VendorID FROM FabricVendor WHERE FabricName = 'Velvet'"), other);

    // A user without save rights is refused, and the table keeps its one row.
    signInAs("User", {});
    fabrics->setText("Linen");
    vendors->SelectID(vendor);
    press(f, "btnSave");
    EXPECT_EQ(messages_->last().text, "You do not have permission to save this record.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM FabricVendor"), 1);
}

} // namespace
} // namespace oe::test
