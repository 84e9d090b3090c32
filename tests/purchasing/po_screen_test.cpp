/*
 * Screen tests for the purchase order entry form and the ways it is opened. Each test starts from
 * a signed-in main window with the clock pinned to 14 May 2024, one vendor, one plant and one
 * material that already has 10 on order at a vendor cost of 2.5. A test signs in with a set of
 * permissions and opens the screen from the item navigator, the menu action or ShowPurchaseOrder.
 * It then clicks buttons and edits grid cells, and checks labels, button states, the message log
 * and the rows left in the database.
 */
#include "PurchasingFixture.h"

#include "items/forms/frmItemNavigator.h"
#include "purchasing/forms/frmPurchaseOrderEntry.h"
#include "purchasing/forms/frmVendorEntry.h"
#include "runtime/Actions.h"
#include "runtime/Grid.h"
#include "runtime/forms/Form.h"
#include "runtime/forms/GridView.h"
#include "support/ScreenTest.h"
#include "support/Widgets.h"

#include <QLabel>

namespace oe::test {
namespace {

using namespace purchasing;

// The screen tests need the main window of ScreenTest and the rows of the
// purchasing fixture.
class PoScreenTest : public ScreenTest {
protected:
    // The clock is fixed before any form loads, so every date the screens show or compare is 14
    // May 2024, well before the price expiry of 31 December.
    void SetUp() override
    {
        ScreenTest::SetUp();
        main_->setSignedIn(true);
        Clock::set(QDateTime(QDate(2024, 5, 14), QTime(10, 30)));
        vendor = db().insert("INSERT INTO Vendor (Name) VALUES ('Loomcraft Textiles')");
        plant = db().insert("INSERT INTO Plants (Name) VALUES ('Plant 1')");
        // OnOrder starts at 10, and later checks count from it: receiving 4 of a 10-unit order
        // leaves 6, and a new 12-unit order makes 22.
        mat = db().insert("INSERT INTO BOMItem (Name, Quantity, OnOrder) VALUES ('Linen Yardage', 0, 10)");
        db().insert("INSERT INTO BOMItemVendor (BOMItemID, VendorID, Cost, PriceExpire) VALUES (:i, :v, 2.5, :d)",
                    {{":i", mat}, {":v", vendor}, {":d", QDate(2024, 12, 31)}});
    }
    void TearDown() override
    {
        // The clock is reset before the base teardown so no later test inherits the pinned date.
        Clock::reset();
        ScreenTest::TearDown();
    }
    // Inserts an order for the fixture vendor and plant with one line, row 1, for the material at
    // 2.5 each. A null status is stored as given, and PODate and ShipDate are both 20 May.
    qint64 order(const QVariant& status, double qty = 10, double received = 0)
    {
        const qint64 po = db().insert("INSERT INTO PurchaseOrder (VendorID, PlantID, Status, PODate, ShipDate) "
                                      "VALUES (:v, :p, :s, :d, :d)",
                                      {{":v", vendor}, {":p", plant}, {":s", status}, {":d", QDate(2024, 5, 20)}});
        db().insert("INSERT INTO PurchaseOrderItems (POID, Row, ItemID, ItemName, Quantity, Received, PriceEach) "
                    "VALUES (:po, 1, :i, 'Linen Yardage', :q, :r, 2.5)",
                    {{":po", po}, {":i", mat}, {":q", qty}, {":r", received}});
        return po;
    }
    template <class T> T* c(QObject* f, const char* name) { return control<T>(f, name); }
    // Reaches the Grid behind a named GridView, so tests can set rows and cells directly.
    Grid* grid(QObject* f, const char* name) { return c<GridView>(f, name)->grid(); }
    QString status(frmPurchaseOrderEntry* f) { return c<QLabel>(f, "lblStatus")->text(); }

    // Ids of the rows SetUp inserts; they stay 0 until SetUp runs.
    qint64 vendor = 0, plant = 0, mat = 0;
};

TEST_F(PoScreenTest, TheItemNavigatorOpensAPurchaseOrderOnlyForHoldersOfTheEntryPermission)
{
    const qint64 po = order("Open");
    // A double-click on the grid's one order, or on a grid without rows.
    auto doubleClick = [&](bool onRow) {
        auto* nav = FormRegistry::instance().load<frmItemNavigator>();
        Grid* g = grid(nav, "vsfgPurchaseOrders");
        // One fixed row makes row 0 a header, so onRow=false leaves a grid with no data row and no
        // current order id.
        g->setRows(onRow ? 2 : 1);
        g->setCols(2);
        g->setFixedRows(1);
        if (onRow) {
            // Column 0 of the current row holds the order id that the double-click opens.
            g->setTextMatrix(1, 0, QString::number(po));
            g->setRowCol(1, 0);
        }
        emit c<GridView>(nav, "vsfgPurchaseOrders")->DblClick();
    };
    signInAs("User", {"Item Navigator"});
    doubleClick(true);
    // Without the entry permission no entry form is created, and only the refusal message is
    // shown.
    EXPECT_EQ(FormRegistry::instance().find<frmPurchaseOrderEntry>(), nullptr);
    EXPECT_EQ(messages_->last().text, "You do not have permission to view this screen.");
    EXPECT_EQ(messages_->last().title, "Invalid Permission");

    signInAs("User", {"Item Navigator", "Purchase Order Entry"});
    doubleClick(true);
    auto* entry = FormRegistry::instance().find<frmPurchaseOrderEntry>();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->PONumber(), po);
    // Two rows: the header plus the order's single line.
    EXPECT_EQ(entry->itemGrid()->Rows(), 2);

    // Without a current row the screen opens on ID 0: a new order.
    entry->unload();
    // The entry form is unloaded first, so find() sees only the form opened by the next
    // double-click.
    doubleClick(false);
    entry = FormRegistry::instance().find<frmPurchaseOrderEntry>();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->PONumber(), 0);
}

TEST_F(PoScreenTest, TheMenuItemAsksForTheEntryPermission)
{
    signInAs("User");
    action("PurchaseOrderEntry")->trigger();
    EXPECT_EQ(FormRegistry::instance().find<frmPurchaseOrderEntry>(), nullptr);
    EXPECT_EQ(messages_->last().text, "You do not have permission to view this screen.");
    signInAs("User", {"Purchase Order Entry"});
    action("PurchaseOrderEntry")->trigger();
    auto* f = FormRegistry::instance().find<frmPurchaseOrderEntry>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Purchase Order Entry/Receipt");
    // A new order shows only the header row, and approval stays disabled until there is an order
    // to approve.
    EXPECT_EQ(f->itemGrid()->Rows(), 1);
    EXPECT_FALSE(c<QPushButton>(f, "btnApprovePO")->isEnabled());
}

// Typing a received quantity, saving, and saving again: the second save
// finds the screen matching what is stored and records nothing more.
TEST_F(PoScreenTest, AReceiptTypedInTheGridIsSavedOnceAndTheOrderShownAgain)
{
    // A null status still loads, and the status label shows it as Open.
    const qint64 po = order(QVariant());  // no status: shown as Open
    signInAs("User", {"Purchase Order Entry"});
    ASSERT_TRUE(frmPurchaseOrderEntry::ShowPurchaseOrder(db(), po));
    auto* f = FormRegistry::instance().find<frmPurchaseOrderEntry>();
    EXPECT_EQ(status(f), "Open");
    // The vendor of an existing order cannot be changed from the screen.
    EXPECT_FALSE(c<QWidget>(f, "cmbVendor")->isEnabled());
    Grid* g = f->itemGrid();
    ASSERT_TRUE(g->beginEdit(1, PoCol::Received));
    g->commitEdit(1, PoCol::Received, "4");
    // Only the Received column accepts edits on a stored line; Qty refuses to enter edit mode.
    EXPECT_FALSE(g->beginEdit(1, PoCol::Qty));
    click(c<QPushButton>(f, "btnSave"));
    // After the save, LoadedReceived holds the stored 4. The second save then sees no difference,
    // so exactly one receipt history row exists and OnOrder drops only once, 10 - 4 = 6.
    EXPECT_EQ(g->TextMatrix(1, PoCol::LoadedReceived), "4");
    click(c<QPushButton>(f, "btnSave"));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM PurchaseOrderReceiptHistory").toLongLong(), 1);
    EXPECT_EQ(db().scalar("SELECT OnOrder FROM BOMItem WHERE ID = :i", {{":i", mat}}).toDouble(), 6);

    // Receive All and Save close the order; Insert then offers to reopen it.
    click(c<QPushButton>(f, "btnReceive"));
    // Receive All fills the remaining quantity; saving it sets the order to Closed, after which
    // Received is no longer editable.
    click(c<QPushButton>(f, "btnSave"));
    EXPECT_EQ(status(f), "Closed");
    EXPECT_FALSE(g->beginEdit(1, PoCol::Received));
    // Insert on a closed order asks whether to reopen it; answering No leaves it Closed.
    messages_->answer(MsgResult::No);
    click(c<QPushButton>(f, "btnInsert"));
    EXPECT_EQ(messages_->last().title, "Open Purchase Order Confirmations");
    EXPECT_EQ(status(f), "Closed");
}

TEST_F(PoScreenTest, AVoidedOrderLocksTheScreenUntilAnotherOrderIsOpened)
{
    const qint64 voided = order("Void");
    const qint64 open = order("Open");
    signInAs("User", {"Purchase Order Entry"});
    frmPurchaseOrderEntry::ShowPurchaseOrder(db(), voided);
    auto* f = FormRegistry::instance().find<frmPurchaseOrderEntry>();
    // A voided order disables Save and Receive All, while Receive Rolls stays enabled.
    EXPECT_FALSE(c<QPushButton>(f, "btnSave")->isEnabled());
    EXPECT_FALSE(c<QPushButton>(f, "btnReceive")->isEnabled());
    EXPECT_TRUE(c<QPushButton>(f, "btnReceiveRolls")->isEnabled());
    // Loading another order re-enables the buttons that the void state turned off.
    f->OpenPurchaseOrder(open);
    EXPECT_TRUE(c<QPushButton>(f, "btnSave")->isEnabled());
    EXPECT_TRUE(c<QPushButton>(f, "btnVoidOrder")->isEnabled());
}

TEST_F(PoScreenTest, VoidAsksFirstAndRefusesAReceiptSavedAtAnotherStation)
{
    const qint64 po = order("Open");
    signInAs("User", {"Purchase Order Entry"});
    frmPurchaseOrderEntry::ShowPurchaseOrder(db(), po);
    auto* f = FormRegistry::instance().find<frmPurchaseOrderEntry>();
    // Declining the confirmation voids nothing and says so.
    messages_->answer(MsgResult::No);
    click(c<QPushButton>(f, "btnVoidOrder"));
    EXPECT_EQ(messages_->last().text, "Purchase order was not voided. No changes have been made.");

    // A second connection writes Received = 2 behind the form, as if another station had saved a
    // receipt; the screen still holds the received values it loaded.
    tdb_->connect()->exec("UPDATE PurchaseOrderItems SET Received = 2 WHERE POID = :po", {{":po", po}});
    messages_->answer(MsgResult::Yes);
    click(c<QPushButton>(f, "btnVoidOrder"));
    // The confirmation comes second to last; the refusal that follows shows the void check reads
    // the stored receipt, and the status stays Open.
    EXPECT_EQ(messages_->messages()[messages_->messages().size() - 2].title, "Void Purchase Order Confirmations");
    EXPECT_EQ(messages_->last().text, "Purchase order cannot be voided because items have been received.");
    EXPECT_EQ(db().scalar("SELECT Status FROM PurchaseOrder WHERE ID = :id", {{":id", po}}).toString(), "Open");
}

TEST_F(PoScreenTest, ANewOrderWithANewLineIsSavedFromTheScreen)
{
    signInAs("User", {"Purchase Order Entry"});
    action("PurchaseOrderEntry")->trigger();
    auto* f = FormRegistry::instance().find<frmPurchaseOrderEntry>();
    f->cmbVendor->SelectID(vendor);
    c<IdCombo>(f, "cmbPlant")->SelectID(plant);
    c<IdCombo>(f, "cmbItem")->SelectID(mat);
    // Picking the item fills the price from the vendor cost of 2.5.
    EXPECT_EQ(c<QLineEdit>(f, "txtPriceEach")->text(), "2.5");
    typeInto(c<QLineEdit>(f, "txtQty"), "12");
    click(c<QPushButton>(f, "btnInsert"));
    ASSERT_EQ(f->itemGrid()->Rows(), 2);
    // The extended price is 12 x 2.5 = 30, and the total label shows it as currency.
    EXPECT_EQ(f->itemGrid()->TextMatrix(1, PoCol::PriceExt), "30");
    EXPECT_EQ(c<QLabel>(f, "lblTotal")->text(), "$30.00");
    click(c<QPushButton>(f, "btnSave"));
    ASSERT_GT(f->PONumber(), 0);
    EXPECT_EQ(status(f), "Open");
    // Saving adds the 12 ordered to the material's OnOrder (10 + 12 = 22), and records 12 on order
    // for the order's plant.
    EXPECT_EQ(db().scalar("SELECT OnOrder FROM BOMItem WHERE ID = :i", {{":i", mat}}).toDouble(), 22);
    EXPECT_EQ(db().scalar("SELECT OnOrder FROM BOMItemLocation WHERE BOMItemID = :i AND LocationID = :p",
                          {{":i", mat}, {":p", plant}})
                  .toDouble(),
              12);
}

TEST_F(PoScreenTest, AVendorAddedFromThePurchaseOrderIsChosenThere)
{
    signInAs("User", {"Purchase Order Entry", "Vendor Entry"});
    action("PurchaseOrderEntry")->trigger();
    auto* f = FormRegistry::instance().find<frmPurchaseOrderEntry>();
    // List entry 0 is the add-new choice, and selecting it opens vendor entry with the from-PO
    // flag set.
    ASSERT_EQ(f->cmbVendor->List(0), "(Add New Vendor)");
    f->cmbVendor->setListIndex(0);
    auto* v = FormRegistry::instance().find<frmVendorEntry>();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(MainMod::VendorEntryFromPO);
    // The name is typed with spaces around it; the saved vendor comes back trimmed and selected in
    // the order's combo, under the id the vendor form shows.
    typeInto(c<QLineEdit>(v, "txtName"), "  Brightfoam Inc ");
    click(c<QPushButton>(v, "btnSave"));
    EXPECT_EQ(f->cmbVendor->Text(), "Brightfoam Inc");
    EXPECT_EQ(c<QLabel>(v, "lblID")->text().toLongLong(), f->cmbVendor->SelectedID());
    // Saving the vendor form again keeps one vendor row with that name.
    click(c<QPushButton>(v, "btnSave"));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Vendor WHERE Name = 'Brightfoam Inc'").toLongLong(), 1);
}

} // namespace
} // namespace oe::test
