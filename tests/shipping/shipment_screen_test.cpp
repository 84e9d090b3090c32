/*
 * Drives the shipment entry screen through its widgets, then checks what it shows, what it writes
 * to the database and which messages it raises. The fixture signs a user in, seeds states, ship
 * methods and two customers, and offers helpers to open the screen, find its controls by name and
 * read box text. Each test loads an order through the menu action, the customer and order lists or
 * ShipOrder. It then types into boxes or grid cells and clicks buttons. Message answers are queued
 * on messages_ before the click that raises the question.
 */
#include "ShippingFixture.h"

#include "runtime/Actions.h"
#include "runtime/forms/Form.h"
#include "runtime/SharedProcs.h"
#include "report/Layout.h"
#include "report/forms/ReportScreens.h"
#include "shipping/ShipmentGrid.h"
#include "shipping/forms/frmShipmentEntry3.h"
#include "support/ReportOutput.h"
#include "support/ScreenTest.h"
#include "support/Widgets.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace oe;
using namespace oe::test;
namespace ShipCol = shipping::ShipCol;

namespace {

class ShipmentScreenTest : public ShippingTestOf<ScreenTest> {
protected:
    // Runs the base setup first so the main window and database exist. The window is then
    // activated and waited on so that the focus moves later tests make land in its screens.
    void SetUp() override
    {
        ShippingTestOf<ScreenTest>::SetUp();
        main_->setSignedIn(true);
        main_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main_));
        // Both inserted customers should stay out of the customer list: one is flagged inactive
        // and the other has no flag at all.
        db().exec("INSERT INTO State (State) VALUES ('OK'), ('TX')");
        db().exec("INSERT INTO ShipMethod (Name) VALUES ('Netco Freight'), ('Will Call')");
        db().exec("INSERT INTO Customer (Name, Inactive) VALUES ('Gone Furniture', 1), ('Unknown Furniture', NULL)");
        // Grants only Shipment Entry, so CanEditShipQty stays off until a test signs in again with
        // the edit permission, as the last test does.
        signInAs("User", {"Shipment Entry"});
    }
    // Uses EXPECT rather than ASSERT because gtest's fatal assertions only work in functions
    // returning void. On failure this returns null and the calling test stops at its first use.
    frmShipmentEntry3* open()
    {
        EXPECT_TRUE(Actions::run("frmShipmentEntry3"));
        auto* f = FormRegistry::instance().find<frmShipmentEntry3>();
        EXPECT_NE(f, nullptr);
        return f;
    }
    // Shorthand that turns a Latin-1 control name into the QString that control<T> looks up.
    template <class T> T* c(frmShipmentEntry3* f, const char* name) { return control<T>(f, QString::fromLatin1(name)); }
    // A box's text as typed (a money box's, not what its format shows).
    QString text(frmShipmentEntry3* f, const char* name)
    {
        auto* box = c<QLineEdit>(f, name);
        if (auto* masked = qobject_cast<MaskedBox*>(box))
            return masked->Text();
        return box->text();
    }
    // Reads the first value of the query's result as an int; the parameters default to none.
    int count(const QString& sql, const Params& p = {}) { return db().scalar(sql, p).toInt(); }
};

TEST_F(ShipmentScreenTest, MenuOpensTheScreenWithItsListsAndFixedBoxes)
{
    // Set to Yes beforehand so the check below shows that opening the screen resets it to No.
    MainMod::AutoSaveShipmentOnScan = "Yes";
    QAction* item = action("ShipmentEntry");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    auto* f = FormRegistry::instance().find<frmShipmentEntry3>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Shipment Entry - NEW");
    EXPECT_EQ(MainMod::AutoSaveShipmentOnScan, "No");
    auto* customers = c<IdCombo>(f, "cmbCustomer");
    EXPECT_EQ(customers->ListCount(), 1);  // neither the inactive customer nor the one with no flag
    EXPECT_EQ(customers->ListIndex(), -1);
    EXPECT_EQ(c<ComboBox>(f, "cmbShipState")->ListCount(), 2);
    EXPECT_EQ(c<IdCombo>(f, "cmbLocation")->List(0), "Annex");
    EXPECT_EQ(c<QPushButton>(f, "btnSave")->text(), "Save && New");
    // These boxes show derived or loaded values and stay read-only.
    for (const char* name : {"txtOrderFreight", "txtPrevMisc", "txtSubtotal", "txtTotal", "txtOrderID", "txtCubes"})
        EXPECT_FALSE(c<QWidget>(f, name)->isEnabled()) << name;
    EXPECT_FALSE(c<QWidget>(f, "btnEdit")->isEnabled());
    // Off because SetUp granted only Shipment Entry, without the edit-ship-quantity permission.
    EXPECT_FALSE(f->CanEditShipQty);
}

TEST_F(ShipmentScreenTest, ChoosingTheCustomerAndOrderBringsTheOrderOntoTheScreen)
{
    // An earlier shipment of the same order that already billed freight of 50 and a discount of
    // -100, so this one starts with nothing of those left to bill.
    db().exec("INSERT INTO Shipment (OrderID, Freight, Miscellaneous, CCFee) VALUES (:o, 50, -100, 1)", {{":o", order}});
    auto* f = open();
    auto* customers = c<IdCombo>(f, "cmbCustomer");
    ASSERT_TRUE(customers->SelectID(customer));
    auto* orders = c<IdCombo>(f, "cmbOrder");
    ASSERT_EQ(orders->ListCount(), 1);
    EXPECT_EQ(orders->ListIndex(), -1);
    // The order list starts unselected, so nothing loads until an entry is chosen.
    orders->setListIndex(0);
    EXPECT_EQ(text(f, "txtOrderID"), QString::number(order));
    EXPECT_EQ(c<IdCombo>(f, "cmbLocation")->Text(), "Main");
    EXPECT_EQ(text(f, "txtLocationID"), "10");
    EXPECT_EQ(text(f, "txtShipCity"), "Austin");
    EXPECT_EQ(c<ComboBox>(f, "cmbShipState")->Text(), "TX");
    EXPECT_EQ(c<ComboBox>(f, "cmbShipMethod")->Text(), "Netco Freight");
    EXPECT_EQ(c<IdCombo>(f, "cmbTerms")->Text(), "Net 30");
    EXPECT_EQ(text(f, "txtFOB"), "Origin");
    // The first shipment billed all the freight and the discount.
    EXPECT_EQ(text(f, "txtOrderFreight"), "50");
    EXPECT_EQ(text(f, "txtPrevFreight"), "50");
    EXPECT_EQ(text(f, "txtFreight"), "0.00");
    EXPECT_EQ(text(f, "txtCCFee"), "4");
    EXPECT_DOUBLE_EQ(f->DiscountRate, -0.1);
    EXPECT_EQ(f->Items()->Rows(), 4);
    // The working grid and its copy both receive the order's four rows.
    EXPECT_EQ(f->ItemsCopy()->Rows(), 4);
    EXPECT_EQ(text(f, "txtSubtotal"), "0.00");
    EXPECT_EQ(text(f, "txtEdit"), "");
    EXPECT_TRUE(customers->isEnabled());

    // The order hand-off of order entry does the same.
    c<QPushButton>(f, "btnClear")->click();
    EXPECT_EQ(f->Items()->Rows(), 0);
    EXPECT_EQ(customers->ListIndex(), -1);
    // Static entry point: it loads the order into the open screen and selects the matching
    // customer and order.
    frmShipmentEntry3::ShipOrder(order);
    EXPECT_EQ(text(f, "txtOrderID"), QString::number(order));
    EXPECT_EQ(orders->Text(), "SO-100 - 6/1/2026");
}

TEST_F(ShipmentScreenTest, AnOrderOnHoldIsRefusedAndTheScreenEmptied)
{
    // An order whose status is Ship Hold.
    const qint64 held = addOrder("SO-101", "Ship Hold");
    auto* f = open();
    frmShipmentEntry3::ShipOrder(held);
    // Asserted first because last() on an empty list has nothing to return.
    ASSERT_FALSE(messages_->empty());
    EXPECT_EQ(messages_->last().text, "This Order is on Hold, it cannot be shipped.");
    EXPECT_EQ(messages_->last().title, "Order on Hold");
    EXPECT_EQ(text(f, "txtOrderID"), "");
    EXPECT_EQ(f->Items()->Rows(), 0);
    EXPECT_EQ(c<IdCombo>(f, "cmbCustomer")->ListIndex(), -1);
    // The load-order box is enabled again, ready for the next order.
    EXPECT_TRUE(c<QWidget>(f, "txtLoadOrderID")->isEnabled());
}

TEST_F(ShipmentScreenTest, AnEdiOrderWaitsForItsLoadAndAnOnlyLoadIsTakenAtOnce)
{
    const qint64 edi = addOrder("SO-300", {}, "EDI");
    db().exec("INSERT INTO OrderItems (OrderID, Row, ItemID, Size1ID, Size2ID, ColorID, Quantity, Shipped, PriceEach) "
              "VALUES (:o, 1, :i, :b, :p, :m, 4, 0, 100)",
              {{":o", edi}, {":i", style}, {":b", body[0]}, {":p", pillow}, {":m", misc}});
    // Complete 0 and Complete NULL both count as open, so both loads appear in the list below.
    const qint64 a = db().insert("INSERT INTO Loads (Complete) VALUES (0)");
    const qint64 b = db().insert("INSERT INTO Loads (Complete, ShipMethod) VALUES (NULL, 'Will Call')");
    // Each load carries 2 of the row's 4 ordered pieces.
    db().exec("INSERT INTO LoadItems (LoadID, OrderID, OrderRow, LoadQty) VALUES (:a, :o, 1, 2), (:b, :o, 1, 2)",
              {{":a", a}, {":b", b}, {":o", edi}});
    auto* f = open();
    frmShipmentEntry3::ShipOrder(edi);
    auto* loads = c<IdCombo>(f, "cmbLoad");
    EXPECT_EQ(loads->ListCount(), 2);
    // With two open loads none is picked, and most of the screen stays locked until one is.
    EXPECT_EQ(loads->ListIndex(), -1);
    for (const char* name : {"btnSave", "btnHold", "btnClear", "txtLoadOrderID", "btnScan", "cmbLocation", "txtMemo"})
        EXPECT_FALSE(c<QWidget>(f, name)->isEnabled()) << name;
    for (const char* name : {"btnExit", "cmbLoad", "SSTab1"})
        EXPECT_TRUE(c<QWidget>(f, name)->isEnabled()) << name;

    // Choosing a load fills its quantities and unlocks the screen for editing.
    loads->SelectID(b);
    // The Ordered column now shows the load's 2 instead of the order's 4.
    EXPECT_EQ(f->Items()->TextMatrix(1, ShipCol::Ordered), "2");
    EXPECT_EQ(c<ComboBox>(f, "cmbShipMethod")->Text(), "Will Call");
    EXPECT_EQ(text(f, "txtEdit"), "True");
    EXPECT_TRUE(c<QWidget>(f, "btnSave")->isEnabled());
    EXPECT_FALSE(c<QWidget>(f, "cmbCustomer")->isEnabled());
    EXPECT_FALSE(c<QWidget>(f, "dtDate")->isEnabled());
    // No saved shipment was opened: scanning and Edit stay off.
    EXPECT_FALSE(c<QWidget>(f, "btnScan")->isEnabled());
    EXPECT_FALSE(c<QWidget>(f, "btnEdit")->isEnabled());

    // With one open load it is chosen as the order comes in.
    db().exec("UPDATE Loads SET Complete = 1 WHERE ID = :a", {{":a", a}});
    // Exit and Clear were disabled by the locked state. A click on a disabled button does nothing,
    // so both are enabled by hand.
    c<QPushButton>(f, "btnExit")->setEnabled(true);
    f->findChild<QPushButton*>("btnClear")->setEnabled(true);
    f->findChild<QPushButton*>("btnClear")->click();
    frmShipmentEntry3::ShipOrder(edi);
    // Load a is now complete, so b is the only open load and is chosen without asking.
    EXPECT_EQ(loads->SelectedID(), b);
    EXPECT_EQ(text(f, "txtEdit"), "True");
}

TEST_F(ShipmentScreenTest, SaveAndNewWritesTheShipmentWithZoneFreightAndEmptiesTheScreen)
{
    // For TX, zone 2 has a 25 minimum (the 0 to 0 row) and a rate of 10 for 1 to 130 pieces.
    db().exec("INSERT INTO ShipZoneRates (State, MinQty, MaxQty, Zone1, Zone2, Zone3, Zone4) VALUES "
              "('TX', 0, 0, 0, 25, 0, 0), ('TX', 1, 130, 0, 10, 0, 0)");
    auto* f = open();
    frmShipmentEntry3::ShipOrder(order);
    f->Items()->setTextMatrix(1, ShipCol::ThisShipment, "2");
    f->Items()->setTextMatrix(3, ShipCol::ThisShipment, "1");
    // The cells were written directly, not through the grid editor, so the totals are recomputed
    // by hand.
    f->UpdateTotals();
    EXPECT_EQ(text(f, "txtSubtotal"), "300.00");
    EXPECT_EQ(c<QLabel>(f, "lblTotalPieces")->text(), "3");
    EXPECT_EQ(text(f, "txtCubes"), "7.5");
    EXPECT_EQ(text(f, "txtWeight"), "240");
    typeInto(c<QLineEdit>(f, "txtTrailerNumber"), "TL-1");
    // Queued before the click so the Print Reports question gets No and nothing is printed.
    messages_->answer(MsgResult::No);
    c<QPushButton>(f, "btnSave")->click();
    // Exactly one message: the print question, with no warning or error.
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->last().text, "Print Reports?");
    EXPECT_EQ(messages_->last().title, "Print Reports");
    EXPECT_EQ(messages_->last().buttons, MsgButtons::YesNo);

    auto s = db().one("SELECT ID, Held, Freight, SubTotal, Miscellaneous, TrailerNumber, LocationID, ShipDate, Revision "
                      "FROM Shipment");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->value("Held").toInt(), 0);
    // 6 alternate seats at the zone's 10 is above its minimum of 25.
    EXPECT_DOUBLE_EQ(s->value("Freight").toDouble(), 60);
    EXPECT_DOUBLE_EQ(s->value("SubTotal").toDouble(), 300);
    // The 300 subtotal times the order's discount rate of -0.1 seen earlier gives -30.
    EXPECT_DOUBLE_EQ(s->value("Miscellaneous").toDouble(), -30);
    EXPECT_EQ(s->value("TrailerNumber").toString(), "TL-1");
    EXPECT_EQ(s->value("LocationID").toInt(), 10);
    EXPECT_EQ(toDate(s->value("ShipDate")), QDate(2026, 7, 8));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ShipmentItems"), 3);
    // shipped, stockAt and num are helpers from the shipping fixture.
    EXPECT_EQ(shipped(4), 1);
    EXPECT_EQ(stockAt(0, 10, "Quantity"), 98);
    EXPECT_EQ(stockAt(0, 10, "SpokenFor"), 8);
    // Subtotal, discount, freight, tariff and material surcharges and the card fee.
    EXPECT_DOUBLE_EQ(num("SELECT Total FROM Invoice"), 300 - 30 + 60 + 15 + 6 + 5);

    // The screen is empty and ready for the next order.
    for (const char* box : {"txtOrderID", "txtID", "txtSubtotal", "txtTotal", "txtCubes", "txtWeight", "txtSeats2"})
        EXPECT_EQ(text(f, box), "") << box;
    EXPECT_EQ(c<QLabel>(f, "lblTotalPieces")->text(), "");
    EXPECT_EQ(f->Items()->Rows(), 0);
    EXPECT_EQ(text(f, "txtMaterialSurcharge"), "0");
    EXPECT_TRUE(c<QWidget>(f, "txtLoadOrderID")->isEnabled());
    // Both flags reset, so the next order starts as a fresh, unchanged shipment.
    EXPECT_FALSE(f->ShipmentChanged);
    EXPECT_FALSE(f->SaveInProgress);
    EXPECT_TRUE(c<QWidget>(f, "btnSave")->isEnabled());
}

// Printers that fail after the shipment is stored: every document is tried,
// each one that did not print is named once, and the screen clears as after
// a good save.
TEST_F(ShipmentScreenTest, SaveAndNewWithAFailingPrinterCompletesAndNamesWhatDidNotPrint)
{
    // Fails the invoice only; the other documents print.
    class InvoicePrinterFails : public RecordingHost {
    public:
        // Throws only for the invoice report and hands every other report to the recording host.
        // The recorded list therefore shows what was tried after the failure.
        void print(report::Report& r, int copies) override
        {
            if (r.name() == QLatin1String("crptInvoiceReport"))
                throw report::ReportError(QStringLiteral("The invoice printer is out of paper."));
            RecordingHost::print(r, copies);
        }
    };
    // One copy each, so every document is printed once. These are shared settings and are reset to
    // 0 at the end.
    MainMod::InvoicePrintQty = 1;
    MainMod::PackingSlipPrintQty = 1;
    QTemporaryDir dir;
    struct Case {
        const char* name;
        // True makes every document fail by sending output to a path that cannot be written.
        bool noPrinter;  // else only the invoice's printer fails
        QStringList notPrinted;
    };
    const Case cases[] = {
        {"the invoice's printer fails", false, {"Invoice: The invoice printer is out of paper."}},
        {"no printer at all", true,
         {"Invoice: No printer is available to print crptInvoiceReport.",
          "Packing Slip: No printer is available to print crptPackingSlipReport.",
          "Bill of Lading: No printer is available to print crptBOLReport."}},
    };
    auto* f = open();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::unique_ptr<InvoicePrinterFails> host;
        if (k.noPrinter) {
            // Uses the real report screens with print-to-file aimed at a folder that does not
            // exist, so no document can print.
            report::InstallReportScreens();
            // A printer the painter cannot start on.
            report::SetPrintToFile(dir.filePath("no such folder/printed.pdf"));
        } else {
            host = std::make_unique<InvoicePrinterFails>();
        }
        // The same order is shipped again in each case, one row of one piece.
        frmShipmentEntry3::ShipOrder(order);
        f->Items()->setTextMatrix(1, ShipCol::ThisShipment, "1");
        messages_->clear();
        messages_->answer(MsgResult::Yes);
        c<QPushButton>(f, "btnSave")->click();
        // Cleared before any assertion, because a failing ASSERT would return early and leave the
        // file path or host set for later cases and tests.
        report::SetPrintToFile(QString());
        report::SetHost(nullptr);

        // Two messages: the print question answered Yes, then a single summary of what did not
        // print.
        ASSERT_EQ(messages_->messages().size(), 2u);
        const QString shipment = db().scalar("SELECT MAX(ID) FROM Shipment").toString();
        // The failing documents are listed in print order, joined by CR LF, after the new
        // shipment's ID.
        EXPECT_EQ(messages_->last().text,
                  "Shipment " + shipment + " was saved, but these documents were not printed:\r\n"
                      + k.notPrinted.join("\r\n"));
        EXPECT_EQ(messages_->last().title, "Print Reports");
        if (host) {
            // The invoice threw and so was not recorded. Packing slip and bill of lading still
            // followed, in that order.
            ASSERT_EQ(host->printed.size(), 2u);
            EXPECT_EQ(host->printed[0].first, "crptPackingSlipReport");
            EXPECT_EQ(host->printed[1].first, "crptBOLReport");
        }
        // The failed printing leaves the shipment stored, not held, with its one invoice.
        EXPECT_EQ(num("SELECT Held FROM Shipment WHERE ID = :s", {{":s", shipment}}), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Invoice WHERE ShipmentID = :s", {{":s", shipment}}), 1);
        EXPECT_EQ(text(f, "txtOrderID"), "");
        EXPECT_EQ(text(f, "txtID"), "");
        EXPECT_EQ(f->Items()->Rows(), 0);
        EXPECT_FALSE(f->ShipmentChanged);
        EXPECT_FALSE(f->SaveInProgress);
        EXPECT_TRUE(c<QWidget>(f, "btnSave")->isEnabled());
        // Focus returns to the load-order box, as after a good save.
        EXPECT_EQ(QApplication::focusWidget(), c<QWidget>(f, "txtLoadOrderID"));
    }
    // One stored shipment per case.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Shipment"), 2);
    MainMod::InvoicePrintQty = 0;
    MainMod::PackingSlipPrintQty = 0;
}

TEST_F(ShipmentScreenTest, RefusedSavesWriteNothingAndKeepTheScreen)
{
    auto* f = open();
    // An empty screen has nothing to save, and gets the same message as a missing permission.
    c<QPushButton>(f, "btnSave")->click();
    EXPECT_EQ(messages_->last().text, "You do not have permission to save this record or there is nothing to save.");
    EXPECT_EQ(messages_->last().title, "Invalid Permission");
    EXPECT_EQ(messages_->last().icon, MsgIcon::Exclamation);

    frmShipmentEntry3::ShipOrder(order);
    // With no term chosen, the required-field check refuses the save.
    c<IdCombo>(f, "cmbTerms")->setListIndex(-1);
    messages_->clear();
    c<QPushButton>(f, "btnSave")->click();
    EXPECT_EQ(messages_->last().text, "Customer, Order, Ship From, Terms, and Shipment Quantities are required.");
    EXPECT_EQ(messages_->last().title, "Unable to Save");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Shipment"), 0);
    EXPECT_EQ(text(f, "txtOrderID"), QString::number(order));

    // Without the permission nothing is saved either.
    signInAs("User", {});
    messages_->clear();
    c<QPushButton>(f, "btnSave")->click();
    EXPECT_EQ(messages_->last().title, "Invalid Permission");
    EXPECT_TRUE(c<QWidget>(f, "btnSave")->isEnabled());
}

TEST_F(ShipmentScreenTest, HoldSavesAHeldShipmentAndARefusedHoldDoesNotCarryOver)
{
    auto* f = open();
    frmShipmentEntry3::ShipOrder(order);
    f->Items()->setTextMatrix(1, ShipCol::ThisShipment, "1");
    // The hold goes through the same required-field check as a save.
    c<IdCombo>(f, "cmbTerms")->setListIndex(-1);
    c<QPushButton>(f, "btnHold")->click();
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->last().title, "Unable to Save");  // no hold message after a refusal

    // Save && New after choosing the term is an ordinary save that asks to print.
    c<IdCombo>(f, "cmbTerms")->SelectID(term);
    messages_->answer(MsgResult::No);
    c<QPushButton>(f, "btnSave")->click();
    EXPECT_EQ(messages_->last().text, "Print Reports?");
    EXPECT_EQ(num("SELECT Held FROM Shipment"), 0);

    frmShipmentEntry3::ShipOrder(order);
    // A second shipment of the order, this time row 2.
    f->Items()->setTextMatrix(2, ShipCol::ThisShipment, "1");
    messages_->clear();
    c<QPushButton>(f, "btnHold")->click();
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->last().text, "This Shipment has been placed on hold.");
    EXPECT_EQ(messages_->last().title, "Shipment on Hold");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Shipment WHERE Held = 1"), 1);
    // The held shipment also wrote an invoice, making two with the first save.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Invoice"), 2);
}

TEST_F(ShipmentScreenTest, LeavingAsksOnlyWithUnsavedChanges)
{
    auto* f = open();
    // Marks unsaved changes directly. The queued No makes the screen stay open after the question.
    f->ShipmentChanged = true;
    messages_->answer(MsgResult::No);
    c<QPushButton>(f, "btnExit")->click();
    // Lets queued events run so the close request and its question are handled before the checks.
    settle();
    EXPECT_EQ(messages_->last().text, "This shipment has not been saved, are you sure you want to exit?");
    EXPECT_EQ(messages_->last().title, "Exit Confirmation");
    ASSERT_NE(FormRegistry::instance().find<frmShipmentEntry3>(), nullptr);
    // Clear keeps the flag.
    c<QPushButton>(f, "btnClear")->click();
    EXPECT_TRUE(f->ShipmentChanged);
    f->ShipmentChanged = false;
    messages_->clear();
    c<QPushButton>(f, "btnExit")->click();
    settle();
    EXPECT_TRUE(messages_->empty());
    // With nothing unsaved, the screen closes without asking and is no longer registered.
    EXPECT_EQ(FormRegistry::instance().find<frmShipmentEntry3>(), nullptr);
}

TEST_F(ShipmentScreenTest, LeaveChecksOfTheMemoAndTheMoneyBoxes)
{
    auto* f = open();
    frmShipmentEntry3::ShipOrder(order);
    auto* memo = c<QPlainTextEdit>(f, "txtMemo");
    auto* city = c<QLineEdit>(f, "txtShipCity");
    memo->setFocus();
    // The length check runs when focus leaves the memo, not while typing.
    memo->setPlainText(QString(251, 'x'));
    city->setFocus();
    settle();
    EXPECT_EQ(messages_->last().text, "This field can only be up to 250 characters.");
    EXPECT_EQ(messages_->last().title, "Too Much Data");
    // The refused text is left in place for the user to shorten.
    EXPECT_EQ(memo->toPlainText().size(), 251);
    // Exactly 250 characters passes, so the limit includes 250.
    memo->setPlainText(QString(250, 'x'));
    messages_->clear();
    city->setFocus();
    settle();
    EXPECT_TRUE(messages_->empty());

    auto* freight = c<QLineEdit>(f, "txtFreight");
    typeInto(freight, "abc");
    city->setFocus();
    settle();
    EXPECT_EQ(messages_->last().text, "You can only enter currency amounts in this field.");
    EXPECT_EQ(messages_->last().title, "Invalid Entry");
    // An invalid amount is replaced by 0.
    EXPECT_EQ(text(f, "txtFreight"), "0");
    typeInto(freight, "12.5");
    city->setFocus();
    settle();
    // The typed 12.5 plus the 5 already in the total, recomputed when the freight box loses focus.
    EXPECT_DOUBLE_EQ(ToDouble(text(f, "txtTotal")), 12.5 + 5);
}

} // namespace

// Typing a ship quantity stores it and redraws the totals with the editor
// closed by the grid that opened it: Qt has nothing to warn about.
TEST_F(ShipmentScreenTest, TypingAShipQuantityUpdatesTheTotalsWithoutWarnings)
{
    // Adds the edit-ship-quantity permission so the ThisShipment cell accepts typing.
    signInAs("User", {"Shipment Entry", "Shipment Entry - Edit Ship Quantity"});
    auto* f = open();
    frmShipmentEntry3::ShipOrder(order);
    ASSERT_TRUE(f->CanEditShipQty);
    auto* view = c<GridView>(f, "vsfgItems");
    const QString subtotal = text(f, "txtSubtotal");
    // Collects Qt warnings raised while it lives; the last check needs it to be empty.
    QtWarnings warnings;
    view->scrollTo(f->Items()->index(1, ShipCol::ThisShipment));
    // The grid may show the cell in one of several panes, so the click targets the viewport of the
    // pane that holds it.
    QTableView* pane = view->paneOf(1, ShipCol::ThisShipment);
    const QPoint at = view->cellRect(1, ShipCol::ThisShipment).center();
    QTest::mouseClick(pane->viewport(), Qt::LeftButton, {}, at);
    // A single click selects the cell and a double click opens its editor.
    QTest::mouseDClick(pane->viewport(), Qt::LeftButton, {}, at);
    auto* editor = view->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText("1");
    QTest::keyClick(editor, Qt::Key_Return);
    // Lets the deferred close of the editor and the totals update run before the checks.
    settle();
    EXPECT_EQ(f->Items()->TextMatrix(1, ShipCol::ThisShipment), "1");
    EXPECT_NE(text(f, "txtSubtotal"), subtotal);
    EXPECT_TRUE(f->ShipmentChanged);
    // On failure, prints every warning that was seen.
    EXPECT_TRUE(warnings.seen().isEmpty()) << warnings.seen().join('\n').toStdString();
}
