// The first shipment entry screen driven offscreen: opened through its
// action, an order chosen and saved through the edit path, Hold and the
// held shipment taken up again by its order number, Reverse, the EDI lock
// and the rule on shipments whose invoice went to the accounting program.
#include "ShipmentScreenFixture.h"

#include "runtime/Format.h"
#include "runtime/SharedProcs.h"
#include "shipping/ShipmentSave.h"
#include "shipping/forms/frmShipmentEntry.h"

#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

using namespace oe;
using namespace oe::test;
namespace ShipCol = shipping::ShipCol;

namespace {

// The fixture opens frmShipmentEntry through the action named here. savedShipment writes a
// shipment straight through the save layer, not through the screen, so that a test can start from
// one already stored.
class FirstShipmentScreenTest : public ShipmentScreenTestOf<frmShipmentEntry> {
protected:
    FirstShipmentScreenTest() : ShipmentScreenTestOf("frmShipmentEntry") {}
    // The quantities go one per order line, and held decides whether the order number later takes
    // the shipment up again. Freight is fixed at 100 so the Reverse test can see it turn into
    // -100.
    qint64 savedShipment(std::vector<double> qty, bool held = false)
    {
        auto in = input(std::move(qty), 10);
        in.Held = held;
        in.EditMode = true;
        in.Freight = "100";
        return shipping::SaveShipment(db(), in, shipping::ShipmentPolicy::FirstShipmentEntry()).ShipmentID;
    }
};

// With scan-only shipping set, Load BC Ship stays hidden. Everything that needs an order stays
// disabled until one is chosen.
TEST_F(FirstShipmentScreenTest, ItsActionOpensTheScreenWithItsButtonsAndWhatStartsDisabled)
{
    MainMod::ShipByScanOnly = "Yes";
    auto* f = open();
    EXPECT_EQ(f->windowTitle(), "Shipment Entry");
    // Qt keeps "&&" in a button's text and shows it as one ampersand, since a single '&' marks a
    // shortcut letter.
    const std::pair<const char*, const char*> buttons[] = {
        {"btnLoadBCShip", "Load BC Ship"}, {"btnScan", "BC Scan"}, {"btnEdit", "Edit"},
        {"btnReverse", "Reverse"},         {"btnShipAll", "Ship All"}, {"btnClear", "Clear"},
        {"btnHold", "Hold"},               {"btnSave", "Save && New"}, {"btnExit", "Exit"},
        {"btnReprintLastLabel", "Reprint Label"}};
    for (const auto& [name, caption] : buttons)
        EXPECT_EQ(c<QPushButton>(f, name)->text(), caption) << name;
    EXPECT_TRUE(c<QPushButton>(f, "btnLoadBCShip")->isHidden());
    EXPECT_EQ(c<QGroupBox>(f, "frmCustomerLabel")->title(), "Customer Labels");
    EXPECT_EQ(c<QTabWidget>(f, "SSTab1")->tabText(0), " Shipping Address");
    for (const char* name : {"btnReverse", "btnEdit", "btnShipAll", "txtID", "txtOrderID", "txtOrderCCFee",
                             "txtPrevMinOrder", "txtSubtotal", "txtCubes"})
        EXPECT_FALSE(enabled(f, name)) << name;
    // No order is chosen yet, so the item grid has no rows at all, not even its header.
    EXPECT_EQ(f->Items()->Rows(), 0);
    EXPECT_EQ(c<IdCombo>(f, "cmbCustomer")->ListCount(), 1);
    EXPECT_EQ(c<IdCombo>(f, "cmbLoad")->ListCount(), 0);
}

// Choosing an order puts it straight into edit mode. Save && New then posts the typed quantities
// and resets the screen for the next order.
TEST_F(FirstShipmentScreenTest, AChosenOrderIsShippedInEditModeAndSaveAndNewPostsIt)
{
    auto* f = open();
    chooseOrder(f, order);
    EXPECT_EQ(text(f, "txtOrderID"), QString::number(order));
    EXPECT_EQ(text(f, "txtEdit"), "True");
    // Four rows are a header row 0 plus the order's three lines, which these tests index from 1.
    // ItemsCopy holds the same rows as the baseline that refused input is put back from.
    EXPECT_EQ(f->Items()->Rows(), 4);
    EXPECT_EQ(f->ItemsCopy()->Rows(), 4);
    for (const char* name : {"cmbCustomer", "cmbOrder", "btnEdit", "btnReverse", "txtOrderFreight", "txtPrevMisc",
                             "txtID", "vsfgSN"})
        EXPECT_FALSE(enabled(f, name)) << name;
    // Edit mode leaves the CC fee and minimum-order amounts open.
    for (const char* name : {"btnScan", "btnSave", "btnHold", "btnShipAll", "txtOrderCCFee", "txtPrevMinOrder",
                             "dtDate", "vsfgItems", "cmbTerms", "frmCustomerLabel"})
        EXPECT_TRUE(enabled(f, name)) << name;

    // Only "This Shipment" takes input; more than the line has open is
    // refused and the baseline's 0 put back.
    EXPECT_FALSE(type(f, 1, "3", 5));
    // Cleared first so that the size check below counts only the refusal for 9.
    messages_->clear();
    ASSERT_TRUE(type(f, 1, "9"));
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->last().text, "Quantity Shipped cannot be greater than Quantity Ordered.");
    EXPECT_EQ(messages_->last().title, "Excess Quantity Shipped");
    // The refused 9 is replaced by the baseline's value, not left in the cell.
    EXPECT_EQ(f->Items()->TextMatrix(1, ShipCol::ThisShipment), "0");
    // The screen stays marked unsaved even though the cell ended back at its baseline.
    EXPECT_TRUE(f->UnsavedChanges);
    ASSERT_TRUE(type(f, 1, "2"));
    ASSERT_TRUE(type(f, 3, "1"));
    EXPECT_EQ(c<QLabel>(f, "lblTotalPieces")->text(), "3");
    // The subtotal follows the typed quantities: with the fixture's prices, 2 and 1 come to 300.
    EXPECT_DOUBLE_EQ(ToDouble(text(f, "txtSubtotal")), 300);

    // Exit asks while the shipment is unsaved; No keeps it.
    messages_->clear();
    // The next confirmation is answered No, so Exit must leave the form open.
    messages_->answer(MsgResult::No);
    c<QPushButton>(f, "btnExit")->click();
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->last().title, "Exit Confirmation");
    // The form is still registered, so the No kept the screen and its unsaved shipment.
    ASSERT_EQ(FormRegistry::instance().find<frmShipmentEntry>(), f);

    saveAndNew(f);
    // Save && New writes one shipment that is not held.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Shipment WHERE Held = 0"), 1);
    EXPECT_EQ(shipped(1), 2);
    EXPECT_EQ(shipped(4), 1);
    EXPECT_EQ(stockAt(0, 10, "Quantity"), 98);
    // The other line's spoken-for count drops from 10 to 9 for its 1 shipped.
    EXPECT_EQ(stockAt(2, 10, "SpokenFor"), 9);
    // There is one process record per line with a quantity, so two here.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ProcessPartQty WHERE TranType = 'Shipment Edit'"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Invoice"), 1);
    // Ready for the next order.
    EXPECT_EQ(text(f, "txtOrderID"), "");
    EXPECT_EQ(text(f, "txtEdit"), "");
    EXPECT_EQ(f->Items()->Rows(), 0);
    // -1 means no customer is chosen.
    EXPECT_EQ(c<IdCombo>(f, "cmbCustomer")->ListIndex(), -1);
    EXPECT_TRUE(enabled(f, "cmbCustomer"));
    EXPECT_TRUE(enabled(f, "txtLoadOrderID"));
    EXPECT_FALSE(f->UnsavedChanges);
    messages_->clear();
    // With nothing unsaved, Exit asks no question and the form leaves the registry.
    c<QPushButton>(f, "btnExit")->click();
    EXPECT_TRUE(messages_->empty());
    EXPECT_EQ(FormRegistry::instance().find<frmShipmentEntry>(), nullptr);
}

// A Hold request that is refused stays pending, so the next save stores the shipment held.
// Entering the order number later reopens that held shipment in edit mode.
TEST_F(FirstShipmentScreenTest, HoldStoresTheShipmentHeldAndTheOrderNumberTakesItUpAgain)
{
    auto* f = open();
    chooseOrder(f, order);
    ASSERT_TRUE(type(f, 1, "1"));
    // A refused hold stays asked for: the next save after it is held too.
    signInAs("User", {});
    // The user lacks the Shipment Entry permission, so the hold is refused and nothing is written.
    c<QPushButton>(f, "btnHold")->click();
    EXPECT_EQ(messages_->last().title, "Invalid Permission");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Shipment"), 0);
    signInAs("User", {"Shipment Entry"});
    // Save && New after the refused hold stores the shipment held.
    saveAndNew(f);
    const qint64 held = db().scalar("SELECT ID FROM Shipment WHERE Held = 1").toLongLong();
    ASSERT_NE(held, 0);
    // A held shipment's quantity already counts as shipped on the order line.
    EXPECT_EQ(shipped(1), 1);

    messages_->clear();
    // Leading zeros are accepted; the order is still found by its number.
    enter(f, QStringLiteral("00%1").arg(order));
    EXPECT_TRUE(messages_->empty());
    EXPECT_EQ(text(f, "txtID"), QString::number(held));
    // "no" marks that the screen holds an existing shipment, not a new one.
    EXPECT_EQ(text(f, "txtNewShipment"), "no");
    EXPECT_EQ(text(f, "txtEdit"), "True");
    // The saved 1 is the baseline too, so later edits are checked against it.
    EXPECT_EQ(f->Items()->TextMatrix(1, ShipCol::ThisShipment), "1");
    EXPECT_EQ(f->ItemsCopy()->TextMatrix(1, ShipCol::ThisShipment), "1");
    // Once the order is taken, its box is emptied and locked.
    EXPECT_EQ(text(f, "txtLoadOrderID"), "");
    EXPECT_FALSE(enabled(f, "txtLoadOrderID"));
    // The scan log records that the order box, not the scanner, brought the order in.
    EXPECT_EQ(db().scalar("SELECT ScanFrom FROM ShipScanLog").toString(), "Shipment Entry - Order ID");
    EXPECT_TRUE(scanWindowOpened);

    ASSERT_TRUE(type(f, 1, "3"));
    // The save updates the same shipment. It is no longer held, and its quantity is replaced
    // rather than added: 3, not 1 + 3.
    saveAndNew(f);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Shipment"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Shipment WHERE Held = 1"), 0);
    EXPECT_EQ(shipped(1), 3);
    // Stock is 100 - 3 = 97, with the held 1 not taken twice.
    EXPECT_EQ(stockAt(0, 10, "Quantity"), 97);
}

// Reverse clears the shipment's ID and negates its freight, misc and line quantities, so Save &&
// New writes a second, negative shipment that cancels the first.
TEST_F(FirstShipmentScreenTest, ReverseTurnsTheOpenedShipmentIntoANegativeNewOne)
{
    const qint64 id = savedShipment({2, 0, 1});
    ASSERT_EQ(stockAt(0, 10, "Quantity"), 98);
    auto* f = open();
    f->OpenShipment(QString::number(id));
    EXPECT_EQ(text(f, "txtEdit"), "True");
    EXPECT_EQ(text(f, "txtFreight"), "100");
    // Misc is whatever the save worked out, so it is read here and compared by sign after the
    // reversal.
    const double misc = ToDouble(text(f, "txtMisc"));
    // Nothing on the screen leaves Reverse enabled once the shipment is in
    // edit mode; the button is enabled here as opening leaves it.
    c<QPushButton>(f, "btnReverse")->setEnabled(true);
    messages_->answer(MsgResult::No);
    // Answered No, the question is asked and the opened shipment's ID stays.
    c<QPushButton>(f, "btnReverse")->click();
    EXPECT_EQ(messages_->last().text, "Are you sure you want to Reverse this shipment?");
    EXPECT_EQ(messages_->last().title, "Reverse Shipment Confirmation");
    EXPECT_EQ(text(f, "txtID"), QString::number(id));

    messages_->answer(MsgResult::Yes);
    c<QPushButton>(f, "btnReverse")->click();
    // An empty ID makes the save insert a new shipment, not overwrite the reversed one.
    EXPECT_EQ(text(f, "txtID"), "");
    EXPECT_EQ(text(f, "txtReversed"), "yes");
    EXPECT_EQ(text(f, "txtFreight"), "-100");
    EXPECT_DOUBLE_EQ(ToDouble(text(f, "txtMisc")), -misc);
    EXPECT_EQ(f->Items()->TextMatrix(1, ShipCol::ThisShipment), "-2");
    // A line that shipped nothing stays 0, not -0.
    EXPECT_EQ(f->Items()->TextMatrix(2, ShipCol::ThisShipment), "0");
    EXPECT_EQ(f->Items()->TextMatrix(3, ShipCol::ThisShipment), "-1");
    EXPECT_FALSE(enabled(f, "btnEdit"));
    EXPECT_TRUE(enabled(f, "cmbTerms"));
    // A reversal's quantities are not checked against the order.
    messages_->clear();
    ASSERT_TRUE(type(f, 3, "-1.5"));
    EXPECT_TRUE(messages_->empty());
    EXPECT_EQ(f->Items()->TextMatrix(3, ShipCol::ThisShipment), "-1.5");
    // Set back to -1 so the saved reversal cancels the original exactly.
    ASSERT_TRUE(type(f, 3, "-1"));

    saveAndNew(f);
    // The original plus its reversal make two shipments.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Shipment"), 2);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Freight FROM Shipment WHERE ID <> :s", {{":s", id}}).toDouble(), -100);
    EXPECT_EQ(shipped(1), 0);
    EXPECT_EQ(shipped(4), 0);
    // Stock returns to 100 and spoken-for to 10, the values before the original shipment.
    EXPECT_EQ(stockAt(0, 10, "Quantity"), 100);
    EXPECT_EQ(stockAt(2, 10, "SpokenFor"), 10);
    // The reversal ends with the shipment it reversed: the next order's
    // quantities are checked again.
    EXPECT_EQ(text(f, "txtReversed"), "");
    // The order is chosen again to show that the quantity check is back.
    chooseOrder(f, order);
    messages_->clear();
    ASSERT_TRUE(type(f, 1, "9"));
    EXPECT_EQ(messages_->last().title, "Excess Quantity Shipped");
}

// Once its invoice carries TavrinExport, a held shipment opens read-only from the order number and
// from BeginEdit. A direct save is refused, until the user holds the matching edit permission.
TEST_F(FirstShipmentScreenTest, AShipmentSentToTavrinStaysLockedOnEveryWayIntoEditMode)
{
    const qint64 id = savedShipment({2, 0, 0}, true);
    // Only the invoice is flagged; the shipment itself stays held.
    db().exec("UPDATE Invoice SET TavrinExport = 1 WHERE ShipmentID = :s", {{":s", id}});
    auto* f = open();
    // The order number opens the held shipment and would put it into edit
    // mode at once.
    enter(f, QString::number(order));
    EXPECT_EQ(text(f, "txtID"), QString::number(id));
    // The shipment is shown but not put into edit mode, and no scan window opens.
    EXPECT_EQ(text(f, "txtEdit"), "");
    EXPECT_FALSE(scanWindowOpened);
    for (const char* name : {"btnSave", "btnHold", "btnEdit", "btnReverse", "cmbLocation"})
        EXPECT_FALSE(enabled(f, name)) << name;
    // BeginEdit called directly is held back by the same rule.
    f->BeginEdit();
    EXPECT_EQ(text(f, "txtEdit"), "");
    EXPECT_FALSE(enabled(f, "btnSave"));
    // A save reached some other way is refused and writes nothing.
    messages_->clear();
    // A refused save returns an empty ID, shows one permission message and changes no quantities.
    EXPECT_EQ(f->SaveShipment(false, true), "");
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->last().title, "Invalid Permission");
    EXPECT_EQ(shipped(1), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Shipment WHERE Held = 1"), 1);

    // With the permission the shipment opens for editing.
    signInAs("User", {"Shipment Entry", "Shipment Edit After Sent to Tavrin"});
    // The same order number now opens the shipment in edit mode.
    enter(f, QString::number(order));
    EXPECT_EQ(text(f, "txtEdit"), "True");
    EXPECT_TRUE(enabled(f, "btnSave"));
}

// An EDI order stays locked until a load is chosen. Only loads that are not complete are offered,
// and the chosen load's quantity and ship method drive the shipment.
TEST_F(FirstShipmentScreenTest, AnEdiOrderWaitsLockedForOneOfItsLoads)
{
    const qint64 edi = addOrder("SO-300", {}, "EDI");
    // One line of 4 that the loads below split 2 per load.
    db().exec("INSERT INTO OrderItems (OrderID, Row, ItemID, Quantity, Shipped) VALUES (:o, 1, :i, 4, 0)",
              {{":o", edi}, {":i", style}});
    std::vector<qint64> loads;
    // The third load is complete; the first two stay open.
    for (int complete : {0, 0, 1}) {
        const qint64 load = db().insert("INSERT INTO Loads (Complete, ShipMethod) VALUES (:c, 'Will Call')",
                                        {{":c", complete}});
        loads.push_back(load);
        db().exec("INSERT INTO LoadItems (LoadID, OrderID, OrderRow, LoadQty) VALUES (:l, :o, 1, 2)",
                  {{":l", load}, {":o", edi}});
    }
    auto* f = open();
    chooseOrder(f, edi);
    EXPECT_EQ(text(f, "txtOrderID"), QString::number(edi));
    // The complete load is left out of the list.
    EXPECT_EQ(c<IdCombo>(f, "cmbLoad")->ListCount(), 2);
    // No load is picked for the user; the screen waits for a choice.
    EXPECT_EQ(c<IdCombo>(f, "cmbLoad")->ListIndex(), -1);
    EXPECT_EQ(text(f, "txtEdit"), "");
    for (const char* name : {"cmbLoad", "btnExit", "SSTab1"})
        EXPECT_TRUE(enabled(f, name)) << name;
    for (const char* name : {"btnSave", "btnHold", "btnClear", "btnScan", "txtLoadOrderID", "cmbCustomer", "vsfgItems",
                             "frmCustomerLabel"})
        EXPECT_FALSE(enabled(f, name)) << name;

    // Choosing a load shows what it carries, takes its ship method and puts
    // the shipment into edit mode.
    ASSERT_TRUE(c<IdCombo>(f, "cmbLoad")->SelectID(loads[1]));
    // The line shows the load's 2 as ordered, not the order's 4.
    EXPECT_EQ(f->Items()->TextMatrix(1, ShipCol::Ordered), "2");
    EXPECT_EQ(f->Items()->TextMatrix(1, ShipCol::ThisShipment), "0");
    EXPECT_EQ(c<ComboBox>(f, "cmbShipMethod")->Text(), "Will Call");
    EXPECT_EQ(text(f, "txtEdit"), "True");
    EXPECT_TRUE(enabled(f, "btnSave"));
}

// Ship All sets each line to its ordered quantity less what is shipped outside this shipment. A
// line whose This Shipment already equals its ordered quantity stays as it is.
TEST_F(FirstShipmentScreenTest, ShipAllFillsEachLineWithWhatIsStillOpenOnIt)
{
    auto* f = open();
    chooseOrder(f, order);
    ASSERT_TRUE(enabled(f, "btnShipAll"));
    // Ordered/Load, Total Shipped and This Shipment before -> after. A
    // saved shipment's own quantity is already in Total Shipped; a line
    // already at its ordered quantity stays.
    struct Case {
        double ordered, total, now, after;
    };
    // Row 1: 2 + (10 - 6) = 6. Row 2 is over-shipped: 0 + (5 - 7) = -2. Row 3 already holds its
    // ordered 3, so it stays 3 instead of becoming 3 + (3 - 1) = 5.
    const Case cases[] = {{10, 6, 2, 6}, {5, 7, 0, -2}, {3, 1, 3, 3}};
    Grid& g = *f->Items();
    ASSERT_EQ(g.Rows(), 4);
    // The cells are written directly, not typed, so that an over-shipped line can be set up that
    // typing would refuse.
    for (int r = 1; r <= 3; ++r) {
        const Case& k = cases[r - 1];
        g.setTextMatrix(r, ShipCol::Ordered, CStr(k.ordered));
        g.setTextMatrix(r, ShipCol::TotalShipped, CStr(k.total));
        g.setTextMatrix(r, ShipCol::ThisShipment, CStr(k.now));
    }
    c<QPushButton>(f, "btnShipAll")->click();
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(CellNumber(g, r, ShipCol::ThisShipment), cases[r - 1].after) << "row " << r;
    // 6 - 2 + 3 = 7 pieces.
    EXPECT_EQ(c<QLabel>(f, "lblTotalPieces")->text().toDouble(), 7);
    EXPECT_TRUE(f->UnsavedChanges);
}

} // namespace
