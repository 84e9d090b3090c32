// The second shipment entry screen driven offscreen: opened through its
// action (also with an order to start), an order chosen and saved as an
// entry, Hold and the held shipment taken up again by its order number, a
// saved shipment opened locked and unlocked by Edit, Reverse, the enabling
// of the controls in each state and the rule on shipments whose invoice
// went to the accounting program.
#include "ShipmentScreenFixture.h"

#include "runtime/Format.h"
#include "runtime/SharedProcs.h"
#include "shipping/ShipmentSave.h"
#include "shipping/forms/frmShipmentEntry2.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>

#include <functional>
#include <set>
#include <string>

using namespace oe;
using namespace oe::test;
namespace ShipCol = shipping::ShipCol;

namespace {

// The fixture opens frmShipmentEntry2 by that name.
class SecondShipmentScreenTest : public ShipmentScreenTestOf<frmShipmentEntry2> {
protected:
    SecondShipmentScreenTest() : ShipmentScreenTestOf("frmShipmentEntry2") {}
    // The answer is queued before the click, because the click raises its message box at once and
    // reads the queued answer there.
    void answerAndClick(frmShipmentEntry2* f, const char* button, MsgResult answer)
    {
        messages_->answer(answer);
        c<QPushButton>(f, button)->click();
    }
    // Saves through SaveShipment with the second-entry policy, not through the screen. It ships
    // from location 10 with freight "100". held stores the shipment held, so its order number
    // takes it up again.
    qint64 savedShipment(std::vector<double> qty, bool held = false)
    {
        auto in = input(std::move(qty), 10);
        in.Held = held;
        in.Freight = "100";
        return shipping::SaveShipment(db(), in, shipping::ShipmentPolicy::SecondShipmentEntry()).ShipmentID;
    }
    // Flags the shipment's invoice with TavrinExport = 1. Without the extra permission, the screen
    // then refuses every way into editing it.
    void sendToTavrin(qint64 shipment)
    {
        db().exec("UPDATE Invoice SET TavrinExport = 1 WHERE ShipmentID = :s", {{":s", shipment}});
    }
};

TEST_F(SecondShipmentScreenTest, ItsActionOpensTheScreenWithItsButtonsAndWhatStartsDisabled)
{
    MainMod::ShipByScanOnly = "yes";  // not "Yes": Ship All stays
    auto* f = open();
    EXPECT_EQ(f->windowTitle(), "Shipment Entry - NEW");
    // In Qt button text, "&&" shows a single ampersand, so the Save caption reads "Save & New".
    const std::pair<const char*, const char*> buttons[] = {
        {"btnLoadBCShip", "Load BC Ship"}, {"btnScan", "BC Scan"}, {"btnEdit", "Edit"},
        {"btnReverse", "Reverse"},         {"btnShipAll", "Ship All"}, {"btnClear", "Clear"},
        {"btnHold", "Hold"},               {"btnSave", "Save && New"}, {"btnExit", "Exit"}};
    for (const auto& [name, caption] : buttons)
        EXPECT_EQ(c<QPushButton>(f, name)->text(), caption) << name;
    EXPECT_TRUE(c<QPushButton>(f, "btnLoadBCShip")->isHidden());
    EXPECT_EQ(f->findChild<QWidget*>("frmCustomerLabel"), nullptr);
    EXPECT_EQ(c<QTabWidget>(f, "SSTab1")->tabText(0), " Shipping Address");
    EXPECT_TRUE(enabled(f, "btnShipAll"));
    EXPECT_EQ(c<CheckBox>(f, "chkShowInvoiceAmount")->Value(), 1);
    EXPECT_EQ(f->Items()->Rows(), 0);
    EXPECT_FALSE(f->ShipmentChanged);

    // The memo and notes take 254 characters at the most.
    auto* memo = c<QPlainTextEdit>(f, "txtMemo");
    // 300 characters go in and only 254 stay.
    memo->setPlainText(QString(300, u'm'));
    EXPECT_EQ(memo->toPlainText().size(), 254);
}

TEST_F(SecondShipmentScreenTest, ItsActionWithAnOrderStartsANewShipmentOfIt)
{
    const qint64 other = db().insert("INSERT INTO Customer (Name, Inactive) VALUES ('Alder Rooms', 0)");
    const qint64 second = addOrder("SO-200");
    // The second order belongs to another customer, with FOB 'Dock 4' and one line of 4.
    db().exec("UPDATE Orders SET CustomerID = :c, FOB = 'Dock 4' WHERE ID = :o", {{":c", other}, {":o", second}});
    db().exec("INSERT INTO OrderItems (OrderID, Row, ItemID, Quantity, Shipped) VALUES (:o, 1, :i, 4, 0)",
              {{":o", second}, {":i", style}});
    auto* f = open();
    // The screen first shows the fixture order, so the test can see it replaced.
    chooseOrder(f, order);
    // Another customer's order replaces what the screen showed, alone in the
    // order list and both lists locked.
    f->NewShipment(QString::number(second));
    EXPECT_EQ(c<IdCombo>(f, "cmbCustomer")->Text(), "Alder Rooms");
    EXPECT_EQ(c<IdCombo>(f, "cmbOrder")->ListCount(), 1);
    EXPECT_TRUE(c<IdCombo>(f, "cmbOrder")->Text().startsWith("SO-200 - "));
    EXPECT_EQ(text(f, "txtOrderID"), QString::number(second));
    EXPECT_EQ(text(f, "txtFOB"), "Dock 4");
    EXPECT_EQ(f->Items()->Rows(), 2);
    EXPECT_EQ(text(f, "txtEdit"), "");
    EXPECT_FALSE(enabled(f, "cmbCustomer"));
    EXPECT_FALSE(enabled(f, "cmbOrder"));

    // An ID that names no order leaves the screen as it was.
    f->NewShipment(QStringLiteral("987654"));
    EXPECT_EQ(text(f, "txtOrderID"), QString::number(second));
    EXPECT_EQ(f->Items()->Rows(), 2);

    // The action hands its order to the same start.
    c<QPushButton>(f, "btnExit")->click();
    ASSERT_EQ(FormRegistry::instance().find<frmShipmentEntry2>(), nullptr);
    f = open({QString::number(order)});
    EXPECT_EQ(text(f, "txtOrderID"), QString::number(order));
    EXPECT_EQ(f->Items()->Rows(), 4);
    EXPECT_FALSE(enabled(f, "cmbOrder"));
}

TEST_F(SecondShipmentScreenTest, AChosenOrderIsSavedAsAnEntryBySaveAndNew)
{
    auto* f = open();
    chooseOrder(f, order);
    EXPECT_EQ(text(f, "txtOrderID"), QString::number(order));
    EXPECT_EQ(text(f, "txtEdit"), "");
    EXPECT_EQ(f->Items()->Rows(), 4);
    EXPECT_EQ(f->ItemsCopy()->Rows(), 4);

    // Only "This Shipment" takes input; more than the line has open is
    // refused and the baseline's 0 put back, and either way the shipment
    // counts as changed.
    EXPECT_FALSE(type(f, 1, "3", 5));
    EXPECT_FALSE(f->ShipmentChanged);
    messages_->clear();
    ASSERT_TRUE(type(f, 1, "6"));
    EXPECT_EQ(messages_->last().text, "Quantity Shipped cannot be greater than Quantity Ordered.");
    EXPECT_EQ(messages_->last().title, "Excess Quantity Shipped");
    EXPECT_EQ(f->Items()->TextMatrix(1, ShipCol::ThisShipment), "0");
    EXPECT_TRUE(f->ShipmentChanged);
    ASSERT_TRUE(type(f, 1, "2"));
    ASSERT_TRUE(type(f, 3, "1"));
    EXPECT_EQ(c<QLabel>(f, "lblTotalPieces")->text(), "3");

    // Exit asks while the shipment is unsaved; No keeps it.
    messages_->clear();
    // Answering No keeps the screen open with its unsaved lines.
    answerAndClick(f, "btnExit", MsgResult::No);
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->last().text, "This shipment has not been saved, are you sure you want to exit?");
    EXPECT_EQ(messages_->last().title, "Exit Confirmation");
    ASSERT_EQ(FormRegistry::instance().find<frmShipmentEntry2>(), f);

    // The save is an entry. Location 10 loses 2 of the first SKU (100 to 98), the third SKU's
    // SpokenFor drops from 10 to 9, and one ProcessPartQty row is written per non-zero line.
    saveAndNew(f);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Shipment WHERE Held = 0"), 1);
    EXPECT_EQ(shipped(1), 2);
    EXPECT_EQ(shipped(4), 1);
    EXPECT_EQ(stockAt(0, 10, "Quantity"), 98);
    EXPECT_EQ(stockAt(2, 10, "SpokenFor"), 9);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ProcessPartQty WHERE TranType = 'Shipment Entry'"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ProcessPartQty WHERE TranType <> 'Shipment Entry'"), 0);
    // Ready for the next order, and nothing left to ask about.
    EXPECT_EQ(text(f, "txtOrderID"), "");
    EXPECT_EQ(f->Items()->Rows(), 0);
    EXPECT_EQ(c<IdCombo>(f, "cmbCustomer")->ListIndex(), -1);
    EXPECT_TRUE(enabled(f, "txtLoadOrderID"));
    EXPECT_FALSE(f->ShipmentChanged);
    messages_->clear();
    c<QPushButton>(f, "btnExit")->click();
    EXPECT_TRUE(messages_->empty());
    EXPECT_EQ(FormRegistry::instance().find<frmShipmentEntry2>(), nullptr);
}

TEST_F(SecondShipmentScreenTest, ShipAllFillsTheOpenQuantityOnceAndMarksTheShipmentChanged)
{
    auto* f = open();
    chooseOrder(f, order);
    f->Items()->setTextMatrix(1, ShipCol::TotalShipped, QStringLiteral("1"));
    for (int press = 0; press < 2; ++press) {
        c<QPushButton>(f, "btnShipAll")->click();
        EXPECT_EQ(f->Items()->TextMatrix(1, ShipCol::ThisShipment), "4") << "press " << press;
        EXPECT_EQ(f->Items()->TextMatrix(3, ShipCol::ThisShipment), "2") << "press " << press;
        EXPECT_EQ(c<QLabel>(f, "lblTotalPieces")->text(), "9") << "press " << press;
    }
    EXPECT_TRUE(f->ShipmentChanged);
}

TEST_F(SecondShipmentScreenTest, HoldStoresTheShipmentHeldAndTheOrderNumberTakesItUpAgain)
{
    auto* f = open();
    chooseOrder(f, order);
    ASSERT_TRUE(type(f, 1, "1"));
    // A refused hold stays asked for: the next save after it is held too.
    signInAs("User", {});
    c<QPushButton>(f, "btnHold")->click();
    EXPECT_EQ(messages_->last().title, "Invalid Permission");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Shipment"), 0);
    EXPECT_TRUE(f->HoldShipment);
    signInAs("User", {"Shipment Entry"});
    saveAndNew(f);
    const qint64 held = db().scalar("SELECT ID FROM Shipment WHERE Held = 1").toLongLong();
    ASSERT_NE(held, 0);
    EXPECT_FALSE(f->HoldShipment);
    EXPECT_EQ(shipped(1), 1);

    messages_->clear();
    // The order number with leading zeros still finds the held shipment. It opens in edit mode,
    // logs a scan from "Shipment Entry - Order ID" and opens the scanner window.
    enter(f, QStringLiteral("00%1").arg(order));
    EXPECT_TRUE(messages_->empty());
    EXPECT_EQ(text(f, "txtID"), QString::number(held));
    EXPECT_EQ(text(f, "txtNewShipment"), "no");
    EXPECT_EQ(text(f, "txtEdit"), "True");
    EXPECT_EQ(f->Items()->TextMatrix(1, ShipCol::ThisShipment), "1");
    // The copy grid is the baseline a later edit is compared with, so it must show the stored 1 as
    // well.
    EXPECT_EQ(f->ItemsCopy()->TextMatrix(1, ShipCol::ThisShipment), "1");
    EXPECT_FALSE(enabled(f, "txtLoadOrderID"));
    EXPECT_EQ(db().scalar("SELECT ScanFrom FROM ShipScanLog").toString(), "Shipment Entry - Order ID");
    EXPECT_TRUE(scanWindowOpened);

    ASSERT_TRUE(type(f, 1, "3"));
    saveAndNew(f);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Shipment"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Shipment WHERE Held = 1"), 0);
    EXPECT_EQ(shipped(1), 3);
    EXPECT_EQ(stockAt(0, 10, "Quantity"), 97);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ProcessPartQty WHERE TranType = 'Shipment Edit'"), 1);
}

TEST_F(SecondShipmentScreenTest, ASavedShipmentOpensLockedAndEditUnlocksIt)
{
    const qint64 id = savedShipment({2, 0, 1});
    auto* f = open();
    f->OpenShipment(QString::number(id));
    EXPECT_EQ(text(f, "txtID"), QString::number(id));
    EXPECT_EQ(text(f, "txtEdit"), "");
    EXPECT_EQ(f->Items()->TextMatrix(1, ShipCol::ThisShipment), "2");
    EXPECT_FALSE(f->ShipmentChanged);

    // No leaves the shipment locked, with Save disabled.
    answerAndClick(f, "btnEdit", MsgResult::No);
    EXPECT_EQ(messages_->last().text, "Are you sure you want to Edit this shipment?");
    EXPECT_EQ(messages_->last().title, "Edit Shipment Confirmation");
    EXPECT_EQ(text(f, "txtEdit"), "");
    EXPECT_FALSE(enabled(f, "btnSave"));

    answerAndClick(f, "btnEdit", MsgResult::Yes);
    EXPECT_EQ(text(f, "txtEdit"), "True");
    ASSERT_TRUE(type(f, 1, "1"));
    saveAndNew(f);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Shipment"), 1);
    EXPECT_EQ(shipped(1), 1);
    EXPECT_EQ(stockAt(0, 10, "Quantity"), 99);
    EXPECT_EQ(db().scalar("SELECT Revision FROM Shipment WHERE ID = :s", {{":s", id}}).toInt(), 1);
}

TEST_F(SecondShipmentScreenTest, ReverseTurnsTheOpenedShipmentIntoANegativeNewOne)
{
    const qint64 id = savedShipment({2, 0, 1});
    ASSERT_EQ(stockAt(0, 10, "Quantity"), 98);
    auto* f = open();
    f->OpenShipment(QString::number(id));
    // No keeps the opened shipment as it is.
    answerAndClick(f, "btnReverse", MsgResult::No);
    EXPECT_EQ(messages_->last().text, "Are you sure you want to Reverse this shipment?");
    EXPECT_EQ(messages_->last().title, "Reverse Shipment Confirmation");
    EXPECT_EQ(text(f, "txtID"), QString::number(id));

    // Yes clears the ID and marks the screen reversed. Freight and line quantities are negated:
    // 100 becomes -100, and 2 and 1 become -2 and -1.
    answerAndClick(f, "btnReverse", MsgResult::Yes);
    EXPECT_EQ(text(f, "txtID"), "");
    EXPECT_EQ(text(f, "txtReversed"), "yes");
    EXPECT_EQ(text(f, "txtFreight"), "-100");
    EXPECT_EQ(f->Items()->TextMatrix(1, ShipCol::ThisShipment), "-2");
    EXPECT_EQ(f->Items()->TextMatrix(3, ShipCol::ThisShipment), "-1");

    // The reversal is stored as a second shipment. Stock goes back to 100 and SpokenFor to 10.
    saveAndNew(f);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Shipment"), 2);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Freight FROM Shipment WHERE ID <> :s", {{":s", id}}).toDouble(), -100);
    EXPECT_EQ(shipped(1), 0);
    EXPECT_EQ(shipped(4), 0);
    EXPECT_EQ(stockAt(0, 10, "Quantity"), 100);
    EXPECT_EQ(stockAt(2, 10, "SpokenFor"), 10);
    // The reversal ends with the shipment it reversed: the next order's
    // quantities are checked again.
    EXPECT_EQ(text(f, "txtReversed"), "");
    chooseOrder(f, order);
    messages_->clear();
    ASSERT_TRUE(type(f, 1, "9"));
    EXPECT_EQ(messages_->last().title, "Excess Quantity Shipped");
}

// The controls whose enabling each state is checked on.
const char* const kWatched[] = {"btnScan",  "btnEdit",      "btnReverse",     "btnShipAll", "btnClear",
                                "btnHold",  "btnSave",      "btnExit",        "cmbCustomer", "cmbOrder",
                                "cmbLoad",  "cmbTerms",     "txtLoadOrderID", "vsfgItems",  "vsfgSN",
                                "txtFreight", "txtOrderFreight", "txtID",     "txtCubes",   "dtDate",
                                "SSTab1"};

// Declared ahead because EnablingCase's function takes this class by reference, while the class
// itself needs EnablingCase as its parameter type.
class SecondShipmentEnablingTest;

// One screen state and the watched controls it leaves enabled.
struct EnablingCase {
    const char* name;
    // MainMod::ShipByScanOnly when the screen loads.
    const char* shipByScanOnly;
    // Brings the screen into the state, as a user or a calling screen does.
    std::function<void(SecondShipmentEnablingTest&, frmShipmentEntry2*)> reach;
    // The watched controls enabled there; every other one is disabled.
    std::set<std::string> enabled;
};

// The using declarations make the fixture's protected helpers public, so the free state functions
// and the case lambdas can call them.
class SecondShipmentEnablingTest : public SecondShipmentScreenTest,
                                   public ::testing::WithParamInterface<EnablingCase> {
public:
    using SecondShipmentScreenTest::answerAndClick;
    using SecondShipmentScreenTest::chooseOrder;
    using SecondShipmentScreenTest::saveAndNew;
    using SecondShipmentScreenTest::savedShipment;
    using SecondShipmentScreenTest::sendToTavrin;
    // Exposes the fixture's protected order ID to the case lambdas.
    qint64 orderId() const { return order; }
    // Adds an EDI order with one line of 4 and two open Will Call loads of 2 on its row 1.
    // Choosing the order leaves only the load list and Exit working until a load is picked.
    qint64 ediOrder()
    {
        const qint64 edi = addOrder("SO-300", {}, "EDI");
        db().exec("INSERT INTO OrderItems (OrderID, Row, ItemID, Quantity, Shipped) VALUES (:o, 1, :i, 4, 0)",
                  {{":o", edi}, {":i", style}});
        for (int i = 0; i < 2; ++i) {
            const qint64 load = db().insert("INSERT INTO Loads (Complete, ShipMethod) VALUES (0, 'Will Call')");
            db().exec("INSERT INTO LoadItems (LoadID, OrderID, OrderRow, LoadQty) VALUES (:l, :o, 1, 2)",
                      {{":l", load}, {":o", edi}});
        }
        return edi;
    }
};

// Every watched control is compared. A control missing from the case's set must be disabled.
TEST_P(SecondShipmentEnablingTest, EachStateEnablesItsControls)
{
    const EnablingCase& k = GetParam();
    MainMod::ShipByScanOnly = QString::fromLatin1(k.shipByScanOnly);
    auto* f = open();
    k.reach(*this, f);
    for (const char* name : kWatched)
        EXPECT_EQ(enabled(f, name), k.enabled.count(name) == 1) << name;
}

using Test = SecondShipmentEnablingTest;
using Names = std::set<std::string>;

// The set is taken by value, so the named base set stays unchanged.
Names without(Names s, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        s.erase(n);
    return s;
}

// Like without, it works on a copy of the set.
Names with(Names s, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        s.insert(n);
    return s;
}

// Loaded: all but the boxes that only show, the IDs, Edit and Reverse.
const Names kLoaded = {"btnScan", "btnShipAll", "btnClear", "btnHold",  "btnSave",        "btnExit",
                       "cmbCustomer", "cmbOrder", "cmbLoad", "cmbTerms", "txtLoadOrderID", "vsfgItems",
                       "vsfgSN",  "txtFreight", "dtDate",  "SSTab1"};
// A saved shipment shown.
const Names kLocked = {"btnExit", "SSTab1", "btnScan", "vsfgItems"};
// While editing, the customer, order and serial grid are locked, but Ship All stays.
const Names kEditing = without(kLoaded, {"cmbCustomer", "cmbOrder", "vsfgSN"});

void openSaved(Test& t, frmShipmentEntry2* f)
{
    f->OpenShipment(QString::number(t.savedShipment({2, 0, 1})));
}

// Opens that shipment and confirms Edit with Yes.
void edit(Test& t, frmShipmentEntry2* f)
{
    openSaved(t, f);
    t.answerAndClick(f, "btnEdit", MsgResult::Yes);
}

// Opens that shipment and confirms Reverse with Yes.
void reverse(Test& t, frmShipmentEntry2* f)
{
    openSaved(t, f);
    t.answerAndClick(f, "btnReverse", MsgResult::Yes);
}

INSTANTIATE_TEST_SUITE_P(
    States, SecondShipmentEnablingTest,
    ::testing::Values(
        EnablingCase{"Loaded", "", [](Test&, frmShipmentEntry2*) {}, kLoaded},
        EnablingCase{"LoadedShippedByScansOnly", "Yes", [](Test&, frmShipmentEntry2*) {}, without(kLoaded, {"btnShipAll"})},
        EnablingCase{"NewShipment", "", [](Test& t, frmShipmentEntry2* f) { t.chooseOrder(f, t.orderId()); }, kLoaded},
        EnablingCase{"StartedByNewShipment", "",
                     [](Test& t, frmShipmentEntry2* f) { f->NewShipment(QString::number(t.orderId())); },
                     without(kLoaded, {"cmbCustomer", "cmbOrder"})},
        EnablingCase{"EdiOrderWaitingForItsLoad", "", [](Test& t, frmShipmentEntry2* f) { t.chooseOrder(f, t.ediOrder()); },
                     {"btnExit", "cmbLoad", "SSTab1"}},
        EnablingCase{"EdiOrderWithItsLoadChosen", "",
                     [](Test& t, frmShipmentEntry2* f) {
                         t.chooseOrder(f, t.ediOrder());
                         // Index 1 picks an entry of the two loads, which unlocks the order for
                         // editing.
                         control<IdCombo>(f, "cmbLoad")->setListIndex(1);
                     },
                     kEditing},
        EnablingCase{"SavedLocked", "", openSaved, with(kLocked, {"btnEdit", "btnReverse"})},
        EnablingCase{"SavedLockedSentToTavrin", "",
                     [](Test& t, frmShipmentEntry2* f) {
                         // Once the invoice is flagged, Edit and Reverse drop out of the locked
                         // set.
                         const qint64 id = t.savedShipment({2, 0, 1});
                         t.sendToTavrin(id);
                         f->OpenShipment(QString::number(id));
                     },
                     kLocked},
        EnablingCase{"Editing", "", edit, kEditing},
        EnablingCase{"EditingShippedByScansOnly", "Yes", edit, without(kEditing, {"btnShipAll"})},
        EnablingCase{"ClearedAfterEditing", "",
                     [](Test& t, frmShipmentEntry2* f) {
                         edit(t, f);
                         // Clear after editing goes back to the loaded set, minus the serial grid.
                         control<QPushButton>(f, "btnClear")->click();
                     },
                     without(kLoaded, {"vsfgSN"})},
        EnablingCase{"Reversed", "", reverse, with(kLocked, {"btnReverse", "cmbTerms", "btnSave"})},
        EnablingCase{"ReversalSaved", "",
                     [](Test& t, frmShipmentEntry2* f) {
                         reverse(t, f);
                         // After the reversal is saved, the order and load lists come back.
                         t.saveAndNew(f);
                     },
                     with(kLocked, {"btnReverse", "cmbTerms", "btnSave", "txtLoadOrderID", "cmbCustomer", "cmbOrder",
                                    "cmbLoad"})}),
    [](const ::testing::TestParamInfo<EnablingCase>& i) { return std::string(i.param.name); });

TEST_F(SecondShipmentScreenTest, AShipmentSentToTavrinStaysLockedOnEveryWayIntoEditMode)
{
    // The shipment is stored held, so entering its order number takes it up again.
    const qint64 id = savedShipment({2, 0, 0}, true);
    sendToTavrin(id);
    auto* f = open();
    // The order number opens the held shipment and would put it into edit
    // mode at once and open the scanner window.
    enter(f, QString::number(order));
    EXPECT_EQ(text(f, "txtID"), QString::number(id));
    EXPECT_EQ(text(f, "txtEdit"), "");
    EXPECT_FALSE(scanWindowOpened);
    EXPECT_EQ(messages_->last().title, "Invalid Permission");
    for (const char* name : {"btnSave", "btnHold", "btnEdit", "btnReverse", "cmbLocation"})
        EXPECT_FALSE(enabled(f, name)) << name;
    // The other ways in: editing called by another screen, a load chosen,
    // BC Scan.
    f->EnableShipmentEditing();
    EXPECT_EQ(text(f, "txtEdit"), "");
    const qint64 load = db().insert("INSERT INTO Loads (Complete, ShipMethod) VALUES (0, 'Will Call')");
    db().exec("INSERT INTO LoadItems (LoadID, OrderID, OrderRow, LoadQty) VALUES (:l, :o, 1, 5)",
              {{":l", load}, {":o", order}});
    // Choosing a load selects it, but the screen does not enter edit mode and Save stays disabled.
    f->LoadOrderLoads();
    EXPECT_EQ(c<IdCombo>(f, "cmbLoad")->ListIndex(), 0);
    EXPECT_EQ(text(f, "txtEdit"), "");
    EXPECT_FALSE(enabled(f, "btnSave"));
    messages_->clear();
    c<QPushButton>(f, "btnScan")->click();
    // No scanner window was opened, so there is none to close.
    EXPECT_FALSE(closeScanWindow());
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->last().title, "Invalid Permission");
    // A save reached some other way is refused and writes nothing.
    messages_->clear();
    EXPECT_EQ(f->SaveShipment(false, true), "");
    EXPECT_EQ(messages_->last().title, "Invalid Permission");
    EXPECT_EQ(shipped(1), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Shipment WHERE Held = 1"), 1);

    // With the permission the same way opens it for editing.
    db().exec("DELETE FROM LoadItems");
    // With both permissions, entering the order number opens the flagged shipment for editing and
    // opens the scanner.
    signInAs("User", {"Shipment Entry", "Shipment Edit After Sent to Tavrin"});
    enter(f, QString::number(order));
    EXPECT_EQ(text(f, "txtEdit"), "True");
    EXPECT_TRUE(enabled(f, "btnSave"));
    EXPECT_TRUE(scanWindowOpened);
}

TEST_F(SecondShipmentScreenTest, BCScanOpensTheLabelScannerWhoseUnitsTakeTheirLabelsOnAndOff)
{
    // The shipper record is not demanded here, so only the customer label rule is under test.
    MainMod::RequireShipperScan = false;
    const qint64 label = db().insert(
        "INSERT INTO CustomerSNLabel (CustomerSN, OrderID, OrderRow) VALUES ('RS-7', :o, 1)", {{":o", order}});
    const stock::Sku s = sku(0);
    const qint64 unit = db().insert(
        "INSERT INTO ItemSN (StyleID, StyleName, BodyFabricID, PillowFabricID, MiscID, Shipped) VALUES "
        "(:i, 'Aspen Sofa', :b, :p, :m, 0)",
        {{":i", s.ItemID}, {":b", s.Size1ID}, {":p", s.Size2ID}, {":m", s.ColorID}});
    auto* f = open();
    chooseOrder(f, order);
    c<QPushButton>(f, "btnScan")->click();
    auto* w = FormRegistry::instance().find<frmShipmentScan2>();
    ASSERT_NE(w, nullptr);
    // BC Scan turns the label requirement on and disables the main screen while the scanner window
    // is open.
    EXPECT_TRUE(MainMod::CustomerLabelScanRequired);
    EXPECT_FALSE(f->isEnabled());

    // A label of no line of the order is refused; the order's own label
    // goes with the unit, and the first scan stores the shipment held.
    QString code = QStringLiteral("sn%1").arg(unit);
    // A label of no order line returns 8. The code is upper-cased in place, so "sn" plus the ID
    // comes back as "SN" plus the ID.
    EXPECT_EQ(f->BCScan(code, "417", "RS-9"), 8);
    EXPECT_EQ(code, QStringLiteral("SN%1").arg(unit));
    // The order's own label returns 1. This first accepted scan stores the shipment held and links
    // RS-7 to the unit.
    EXPECT_EQ(f->BCScan(code, "417", "RS-7"), 1);
    const qint64 held = db().scalar("SELECT ID FROM Shipment WHERE Held = 1").toLongLong();
    ASSERT_NE(held, 0);
    EXPECT_EQ(db().scalar("SELECT CustomerSNLabelID FROM ItemSN WHERE ID = :u AND Shipped = 1 AND ShipmentID = :s",
                          {{":u", unit}, {":s", held}})
                  .toLongLong(),
              label);
    EXPECT_EQ(f->Items()->TextMatrix(1, ShipCol::ThisShipment), "1");
    // Scanned again, the unit comes off and gives its label back.
    EXPECT_EQ(f->BCScan(code, "417", ""), 7);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM ItemSN WHERE Shipped = 1 OR CustomerSNLabelID <> 0").toInt(), 0);
    // Closing the scanner window enables the main screen again.
    EXPECT_TRUE(closeScanWindow());
    EXPECT_TRUE(f->isEnabled());
}

} // namespace
