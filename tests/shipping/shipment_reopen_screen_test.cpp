/*
 * Screen tests of the shipment entry form: reopening a saved shipment, the order number box, typed
 * ship quantities, the scan-removal window, and a line's free-unit locations and picture. The
 * fixture saves shipments through SaveShipment, opens the form through Actions, then calls
 * OpenShipment or ShipOrder and reads controls by object name. A counting sound player replaces
 * the current one in SetUp and is put back in TearDown. Answers for confirmation questions are
 * queued on the message stub before the button that asks is clicked. Tests also set MainMod
 * globals such as the prefixes and picture folder.
 */
#include "ShippingFixture.h"

#include "runtime/Actions.h"
#include "runtime/SharedProcs.h"
#include "runtime/forms/Form.h"
#include "runtime/forms/Sounds.h"
#include "shipping/ShipmentGrid.h"
#include "shipping/ShipmentSave.h"
#include "shipping/forms/frmShipmentEntry3.h"
#include "shipping/forms/frmShipmentScanRemove3.h"
#include "support/ScreenTest.h"
#include "support/Widgets.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace oe;
using namespace oe::test;
namespace ShipCol = shipping::ShipCol;
using shipping::SaveShipment;
using shipping::ShipmentPolicy;

namespace {

// Records the file name of each sound it is asked to play and calls done at once. Tests can check
// which sound played without any audio.
struct CountingPlayer : SoundPlayer {
    QStringList* played;
    explicit CountingPlayer(QStringList* p) : played(p) {}
    bool start(const QString& path, std::function<void()> done) override
    {
        *played << QFileInfo(path).fileName();
        done();
        return true;
    }
};

class ShipmentReopenTest : public ShippingTestOf<ScreenTest> {
protected:
    void SetUp() override
    {
        ShippingTestOf<ScreenTest>::SetUp();
        main_->setSignedIn(true);
        // Rows for the state and ship-method combos. saved() uses TX and Will Call.
        db().exec("INSERT INTO State (State) VALUES ('OK'), ('TX')");
        db().exec("INSERT INTO ShipMethod (Name) VALUES ('Netco Freight'), ('Will Call')");
        // The user starts with only Shipment Entry. Tests add rights through grant(user, ...).
        user = signInAs("User", {"Shipment Entry"});
        // An empty error.wav in the temporary dir becomes the error sound path, so the counting
        // player receives a real file path.
        QFile wav(dir_.filePath("error.wav"));
        ASSERT_TRUE(wav.open(QIODevice::WriteOnly));
        MainMod::ErrorSoundPath = dir_.filePath("error.wav");
        // The previous player is kept and restored in TearDown. Otherwise the counting player,
        // which writes into this test's list, would outlive the test.
        previousPlayer_ = SetSoundPlayer(std::make_unique<CountingPlayer>(&played));
    }
    void TearDown() override
    {
        SetSoundPlayer(std::move(previousPlayer_));
        ShippingTestOf<ScreenTest>::TearDown();
    }
    frmShipmentEntry3* open()
    {
        EXPECT_TRUE(Actions::run("frmShipmentEntry3"));
        return FormRegistry::instance().find<frmShipmentEntry3>();
    }
    // A saved shipment of the order: two of line 1 and one of line 4.
    qint64 saved(bool held = false, QDate shipDate = QDate(2026, 7, 1))
    {
        auto in = input({2, 0, 1});
        in.Held = held;
        in.ShipDate = shipDate;
        in.FOB = "Dock 4";
        in.Memo = "Call first";
        in.ShipMethod = "Will Call";
        in.ShipToState = "TX";
        // Saved under the entry screen's policy; returns the new shipment's ID.
        return SaveShipment(db(), in, ShipmentPolicy::ShipmentEntry()).ShipmentID;
    }
    // A unit of line 1 scanned onto the shipment.
    qint64 unitOn(qint64 shipment)
    {
        // The unit is inserted as shipped, on the given shipment, at row 1.
        return db().insert("INSERT INTO ItemSN (StyleID, BodyFabricID, PillowFabricID, MiscID, Shipped, ShipmentID, "
                           "ShipmentRow) VALUES (:i, :b, :p, :m, 1, :s, 1)",
                           {{":i", style}, {":b", body[0]}, {":p", pillow}, {":m", misc}, {":s", shipment}});
    }
    template <class T> T* c(frmShipmentEntry3* f, const char* name) { return control<T>(f, QString::fromLatin1(name)); }
    // When the box is a MaskedBox its Text() is read; otherwise the plain text is returned.
    QString text(QWidget* f, const char* name)
    {
        auto* box = control<QLineEdit>(f, QString::fromLatin1(name));
        if (auto* masked = qobject_cast<MaskedBox*>(box))
            return masked->Text();
        return box->text();
    }
    bool enabled(frmShipmentEntry3* f, const char* name) { return c<QWidget>(f, name)->isEnabled(); }
    int count(const QString& sql, const Params& p = {}) { return db().scalar(sql, p).toInt(); }
    static QStringList lines(QPlainTextEdit* box)
    {
        // Splits on CRLF, LF, CR or the paragraph separator, so line counts do not depend on how
        // the text edit stores line ends.
        return box->toPlainText().split(QRegularExpression("\r?\n|\r|\u2029"));
    }
    void enter(frmShipmentEntry3* f, const QString& orderText)
    {
        // The box is enabled first because an opened shipment can leave it locked. Text followed
        // by Enter acts like typing it in.
        auto* box = c<QLineEdit>(f, "txtLoadOrderID");
        box->setEnabled(true);
        box->setText(orderText);
        pressEnter(box);
    }

    qint64 user = 0;
    QTemporaryDir dir_;
    QStringList played;
    std::unique_ptr<SoundPlayer> previousPlayer_;
};

TEST_F(ShipmentReopenTest, OpeningShowsTheStoredShipmentLockedWithWhatOtherShipmentsBilled)
{
    const qint64 first = saved();
    // This UPDATE has no WHERE clause, but only the first shipment exists at this point.
    db().exec("UPDATE Shipment SET TrackNumber = NULL, Freight = 12, Miscellaneous = -3, CCFee = 1, MinOrderFee = 2");
    const qint64 id = saved();
    // The second shipment gets other fees and a NULL CCFee.
    db().exec("UPDATE Shipment SET Freight = 30, Miscellaneous = -7, CCFee = NULL, MinOrderFee = 4, TrackNumber = NULL "
              "WHERE ID = :s",
              {{":s", id}});
    auto* f = open();
    // What the screen showed before must not stay with the opened shipment.
    c<QLineEdit>(f, "txtFOB")->setText("Leftover FOB");
    c<QLineEdit>(f, "txtTrackNumber")->setText("OLD-1");
    f->OpenShipment(QString::number(first));

    EXPECT_EQ(text(f, "txtID"), QString::number(first));
    EXPECT_EQ(text(f, "txtOrderID"), QString::number(order));
    EXPECT_EQ(c<IdCombo>(f, "cmbCustomer")->SelectedID(), customer);
    EXPECT_EQ(c<IdCombo>(f, "cmbOrder")->Text(), "SO-100 - 6/1/2026");
    EXPECT_EQ(c<IdCombo>(f, "cmbLocation")->SelectedID(), 20);
    EXPECT_EQ(text(f, "txtLocationID"), "20");
    EXPECT_EQ(c<DatePicker>(f, "dtDate")->Value(), QDate(2026, 7, 1));
    EXPECT_EQ(text(f, "txtFOB"), "Dock 4");
    EXPECT_EQ(c<QPlainTextEdit>(f, "txtMemo")->toPlainText(), "Call first");
    EXPECT_EQ(text(f, "txtTrackNumber"), "");
    EXPECT_EQ(c<ComboBox>(f, "cmbShipMethod")->Text(), "Will Call");
    EXPECT_EQ(c<ComboBox>(f, "cmbShipState")->Text(), "TX");
    EXPECT_EQ(text(f, "txtTrailerNumber"), "TL-9");
    // Freight 12 is the opened shipment's own value. The Prev fields come from the order's other
    // shipment.
    EXPECT_EQ(text(f, "txtFreight"), "12");
    EXPECT_EQ(text(f, "txtOrderFreight"), "50");
    // Prev. Billed: the other shipment, the newer one, with a missing fee as 0.
    EXPECT_EQ(ToDouble(text(f, "txtPrevFreight")), 30);
    EXPECT_EQ(ToDouble(text(f, "txtPrevMisc")), -7);
    EXPECT_EQ(ToDouble(text(f, "txtPrevCCFee")), 0);
    EXPECT_EQ(ToDouble(text(f, "txtPrevMinOrder")), 4);
    // The lines of the shipment, and the discount from the order's rate.
    EXPECT_EQ(f->Items()->TextMatrix(1, ShipCol::ThisShipment), "2");
    EXPECT_EQ(f->Items()->TextMatrix(3, ShipCol::ThisShipment), "1");
    EXPECT_EQ(f->ItemsCopy()->TextMatrix(1, ShipCol::ThisShipment), "2");
    EXPECT_EQ(ToDouble(text(f, "txtMisc")), -30);  // 300 of lines at -100/1000
    EXPECT_EQ(text(f, "txtNewShipment"), "no");
    EXPECT_FALSE(f->ShipmentChanged);
    EXPECT_TRUE(f->CanEditShipment);

    // An opened shipment is locked: only exit, the tabs, the items grid, Edit and the scan buttons
    // stay enabled.
    for (const char* name : {"btnExit", "SSTab1", "vsfgItems", "btnEdit", "btnScan", "btnScanRemove"})
        EXPECT_TRUE(enabled(f, name)) << name;
    for (const char* name : {"btnSave", "btnHold", "btnClear", "txtShipTo", "cmbLocation", "dtDate", "txtLoadOrderID",
                             "txtMemo", "vsfgSN"})
        EXPECT_FALSE(enabled(f, name)) << name;
    // Opening writes no scan log entry.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ShipScanLog"), 0);
}

TEST_F(ShipmentReopenTest, AHeldShipmentOpensDatedTodayAndAnEmptyIdLoadsNothing)
{
    const qint64 held = saved(true, QDate(2026, 7, 1));
    auto* f = open();
    f->OpenShipment(QString::number(held));
    // A held shipment shows the current day instead of its stored date.
    EXPECT_EQ(c<DatePicker>(f, "dtDate")->Value(), QDate(2026, 7, 8));

    // An empty ID loads nothing. The controls still lock as below, while the previous shipment's
    // fields stay on screen.
    f->OpenShipment(QString());
    for (const char* name : {"btnSave", "btnEdit", "txtShipTo"})
        EXPECT_FALSE(enabled(f, name)) << name;
    for (const char* name : {"btnScan", "btnScanRemove", "btnExit"})
        EXPECT_TRUE(enabled(f, name)) << name;
    EXPECT_EQ(text(f, "txtID"), QString::number(held));  // nothing loaded, nothing emptied
    EXPECT_FALSE(f->ShipmentChanged);
}

TEST_F(ShipmentReopenTest, AShipmentSentToAccountingIsChangedOnlyWithTheRight)
{
    const qint64 id = saved();
    // Marks the invoice as sent to accounting. Without the matching right, Edit and both scan
    // buttons are disabled.
    db().exec("UPDATE Invoice SET TavrinReady = 1");
    auto* f = open();
    f->OpenShipment(QString::number(id));
    EXPECT_FALSE(f->CanEditShipment);
    for (const char* name : {"btnEdit", "btnScan", "btnScanRemove"})
        EXPECT_FALSE(enabled(f, name)) << name;

    // After the grant, reopening checks the right again and enables them.
    grant(user, "Shipment Edit After Sent to Tavrin");
    f->OpenShipment(QString::number(id));
    for (const char* name : {"btnEdit", "btnScan", "btnScanRemove"})
        EXPECT_TRUE(enabled(f, name)) << name;
}

TEST_F(ShipmentReopenTest, AShipmentOnALoadShowsItAndOneWithoutKeepsItsOwnQuantities)
{
    const qint64 open1 = db().insert("INSERT INTO Loads (Complete) VALUES (0)");
    db().exec("INSERT INTO LoadItems (LoadID, OrderID, OrderRow, LoadQty) VALUES (:l, :o, 1, 3)",
              {{":l", open1}, {":o", order}});
    const qint64 without = saved();
    auto* f = open();
    f->OpenShipment(QString::number(without));
    // The order's only open load would put 0 in place of the shipment's 2.
    EXPECT_EQ(c<IdCombo>(f, "cmbLoad")->ListIndex(), -1);
    EXPECT_EQ(f->Items()->TextMatrix(1, ShipCol::ThisShipment), "2");
    EXPECT_EQ(f->ItemsCopy()->TextMatrix(1, ShipCol::ThisShipment), "2");
    EXPECT_FALSE(enabled(f, "btnSave"));

    // Saved with a load that is complete by now: the load is still shown,
    // after the open ones, and the screen ends unlocked.
    const qint64 done = db().insert("INSERT INTO Loads (Complete) VALUES (1)");
    db().exec("INSERT INTO LoadItems (LoadID, OrderID, OrderRow, LoadQty) VALUES (:l, :o, 1, 2)",
              {{":l", done}, {":o", order}});
    auto in = input({1, 0, 0});
    in.LoadID = done;
    const qint64 onLoad = SaveShipment(db(), in, ShipmentPolicy::ShipmentEntry()).ShipmentID;
    f->OpenShipment(QString::number(onLoad));
    auto* loads = c<IdCombo>(f, "cmbLoad");
    // Two entries: the open load first and the complete one at index 1.
    EXPECT_EQ(loads->ListCount(), 2);
    EXPECT_EQ(loads->SelectedID(), done);
    EXPECT_EQ(loads->ListIndex(), 1);
    // Ordered shows the chosen load's 2, while ThisShipment keeps the shipment's 1.
    EXPECT_EQ(f->Items()->TextMatrix(1, ShipCol::Ordered), "2");
    EXPECT_EQ(f->Items()->TextMatrix(1, ShipCol::ThisShipment), "1");
    // "True" in txtEdit marks the form as unlocked for editing.
    EXPECT_EQ(text(f, "txtEdit"), "True");
    EXPECT_TRUE(enabled(f, "btnSave"));
}

TEST_F(ShipmentReopenTest, EditAsksUnlocksAndKeepsTheStoredBaseline)
{
    const qint64 id = saved();
    auto* f = open();
    f->OpenShipment(QString::number(id));
    // No is queued before the click, so Edit asks once and leaves the form locked.
    messages_->answer(MsgResult::No);
    c<QPushButton>(f, "btnEdit")->click();
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->last().text, "Are you sure you want to Edit this shipment?");
    EXPECT_EQ(messages_->last().title, "Edit Shipment Confirmation");
    EXPECT_FALSE(enabled(f, "btnSave"));
    EXPECT_EQ(text(f, "txtEdit"), "");

    // With Yes, editing is unlocked, but customer, order, ID, date and the serial grid stay
    // locked.
    messages_->answer(MsgResult::Yes);
    c<QPushButton>(f, "btnEdit")->click();
    EXPECT_EQ(text(f, "txtEdit"), "True");
    for (const char* name : {"btnSave", "btnHold", "txtShipTo", "btnScan", "btnEdit", "vsfgItems"})
        EXPECT_TRUE(enabled(f, name)) << name;
    for (const char* name : {"cmbCustomer", "cmbOrder", "txtID", "dtDate", "vsfgSN"})
        EXPECT_FALSE(enabled(f, name)) << name;

    // A quantity typed and not saved does not become the baseline on the
    // next Edit.
    f->Items()->setTextMatrix(1, ShipCol::ThisShipment, "3");
    // A second Edit keeps the stored 2 in ItemsCopy while the grid keeps the typed 3.
    messages_->answer(MsgResult::Yes);
    c<QPushButton>(f, "btnEdit")->click();
    EXPECT_EQ(f->ItemsCopy()->TextMatrix(1, ShipCol::ThisShipment), "2");
    EXPECT_EQ(f->Items()->TextMatrix(1, ShipCol::ThisShipment), "3");
}

TEST_F(ShipmentReopenTest, HeldShipmentIsTakenUpAgainByItsOrderNumberAndReleasedBySaveAndNew)
{
    auto* f = open();
    // Loads the order into the form that is already open.
    frmShipmentEntry3::ShipOrder(order);
    f->Items()->setTextMatrix(1, ShipCol::ThisShipment, "1");
    // Hold saves a held shipment of one piece.
    c<QPushButton>(f, "btnHold")->click();
    EXPECT_EQ(messages_->last().text, "This Shipment has been placed on hold.");
    const qint64 held = db().scalar("SELECT ID FROM Shipment WHERE Held = 1").toLongLong();
    ASSERT_NE(held, 0);
    // Moving the stored date back shows that the later release rewrites it.
    db().exec("UPDATE Shipment SET ShipDate = :d", {{":d", QDate(2026, 7, 1)}});

    messages_->clear();
    // Typing the order number finds the held shipment and reopens it without any message.
    enter(f, QString::number(order));
    EXPECT_TRUE(messages_->empty());
    EXPECT_EQ(text(f, "txtID"), QString::number(held));
    EXPECT_EQ(c<DatePicker>(f, "dtDate")->Value(), QDate(2026, 7, 8));
    EXPECT_EQ(text(f, "txtEdit"), "True");  // no open load: unlocked at once
    EXPECT_FALSE(f->isEnabled());           // behind the scanner window
    // Re-enabled by hand in place of closing the scanner window.
    f->setEnabled(true);
    EXPECT_TRUE(enabled(f, "btnSave"));
    // One scan log row records where the scan came from, what was typed and a note with an empty
    // previous order.
    auto log = db().one("SELECT ScanFrom, ScanData, ScanNotes FROM ShipScanLog");
    ASSERT_TRUE(log);
    EXPECT_EQ(log->value(0).toString(), "Shipment Entry - Order ID");
    EXPECT_EQ(log->value(1).toString(), QString::number(order));
    EXPECT_EQ(log->value(2).toString(), "Previous Order: ");

    // No is queued for the save's question. After saving, no shipment is held, the date is the
    // current day and no second shipment exists.
    messages_->answer(MsgResult::No);
    c<QPushButton>(f, "btnSave")->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM Shipment WHERE Held = 1"), 0);
    EXPECT_EQ(db().scalar("SELECT ShipDate FROM Shipment").toDate(), QDate(2026, 7, 8));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Shipment"), 1);
}

TEST_F(ShipmentReopenTest, OrderNumberBoxRefusesWhatIsNoOpenOrderAfterLoggingIt)
{
    const qint64 closed = addOrder("SO-200");
    db().exec("UPDATE Orders SET Status = 'Closed' WHERE ID = :o", {{":o", closed}});
    auto* f = open();
    // An empty entry writes no log row.
    enter(f, "");
    EXPECT_EQ(count("SELECT COUNT(*) FROM ShipScanLog"), 0);
    // Not a number, a closed order and a missing order. Each is logged first and then refused,
    // with both order boxes emptied.
    for (const QString& typed : {QStringLiteral("12a"), QString::number(closed), QStringLiteral("99999")}) {
        messages_->clear();
        enter(f, typed);
        ASSERT_EQ(messages_->messages().size(), 1u) << typed.toStdString();
        EXPECT_EQ(messages_->last().text, "This is not a valid Order.");
        EXPECT_EQ(messages_->last().title, "Invalid Order Entered");
        EXPECT_EQ(text(f, "txtLoadOrderID"), "");
        EXPECT_EQ(text(f, "txtOrderID"), "");
        EXPECT_EQ(db().scalar("SELECT ScanData FROM ShipScanLog ORDER BY ID DESC LIMIT 1").toString(), typed);
    }
    // An order on hold: the order's own refusal, and no scanner.
    db().exec("UPDATE Orders SET AppStatus = 'Ship Hold' WHERE ID = :o", {{":o", order}});
    messages_->clear();
    enter(f, QString::number(order));
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->last().title, "Order on Hold");
    EXPECT_TRUE(f->isEnabled());
    EXPECT_TRUE(enabled(f, "txtLoadOrderID"));
}

TEST_F(ShipmentReopenTest, OrderNumberBoxLoadsTheOrderSetsTheLabelRuleAndOpensTheScanner)
{
    auto* f = open();
    // Surrounding spaces and a fractional part are dropped, leaving the order number itself.
    enter(f, QStringLiteral(" %1.4 ").arg(order));
    EXPECT_EQ(text(f, "txtOrderID"), QString::number(order));
    EXPECT_FALSE(MainMod::CustomerLabelScanRequired);
    // The scanner window disables the form, and the box is emptied and locked.
    EXPECT_FALSE(f->isEnabled());
    EXPECT_EQ(text(f, "txtLoadOrderID"), "");
    EXPECT_FALSE(enabled(f, "txtLoadOrderID"));

    // An EDI order without printed labels still scans, demanding labels.
    const qint64 edi = addOrder("SO-300", {}, "EDI");
    f->setEnabled(true);
    enter(f, QString::number(edi));
    ASSERT_FALSE(messages_->empty());
    EXPECT_EQ(messages_->last().text, "Serial label must be printed and applied for this load/order. ");
    EXPECT_EQ(messages_->last().title, "Label Not Printed");
    EXPECT_TRUE(MainMod::CustomerLabelScanRequired);
    EXPECT_FALSE(f->isEnabled());

    // Labels printed for the order make the rule without a message.
    db().exec("INSERT INTO CustomerSNLabel (CustomerSN, OrderID) VALUES ('R-1', :o)", {{":o", order}});
    f->setEnabled(true);
    messages_->clear();
    enter(f, QString::number(order));
    EXPECT_TRUE(messages_->empty());
    EXPECT_TRUE(MainMod::CustomerLabelScanRequired);
}

TEST_F(ShipmentReopenTest, TypedShipQuantitiesNeedTheRightAndStayWithinTheOrder)
{
    auto* f = open();
    frmShipmentEntry3::ShipOrder(order);
    Grid* g = f->Items();
    // Without the Edit Ship Quantity right the cell refuses editing.
    EXPECT_FALSE(g->beginEdit(1, ShipCol::ThisShipment));

    grant(user, "Shipment Entry - Edit Ship Quantity");
    // The form is closed and reopened so the new right takes effect.
    c<QPushButton>(f, "btnExit")->click();
    f = open();
    frmShipmentEntry3::ShipOrder(order);
    g = f->Items();
    // The Ordered column is never editable.
    EXPECT_FALSE(g->beginEdit(1, ShipCol::Ordered));
    ASSERT_TRUE(g->beginEdit(1, ShipCol::ThisShipment));
    // 5 is accepted, the total pieces label follows it, and the changed flag is set.
    g->commitEdit(1, ShipCol::ThisShipment, "5");
    EXPECT_TRUE(messages_->empty());
    EXPECT_EQ(c<QLabel>(f, "lblTotalPieces")->text(), "5");
    EXPECT_TRUE(f->ShipmentChanged);

    f->ShipmentChanged = false;
    ASSERT_TRUE(g->beginEdit(1, ShipCol::ThisShipment));
    g->commitEdit(1, ShipCol::ThisShipment, "6");
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->last().text, "Quantity Shipped cannot be greater than Quantity Ordered.");
    EXPECT_EQ(messages_->last().title, "Excess Quantity Shipped");
    EXPECT_EQ(ToDouble(g->TextMatrix(1, ShipCol::ThisShipment)), 0);
    EXPECT_EQ(c<QLabel>(f, "lblTotalPieces")->text(), "0");
    EXPECT_TRUE(f->ShipmentChanged);
}

TEST_F(ShipmentReopenTest, RemovalWindowTakesAUnitOffAfterABadgeAndLocksOnARefusal)
{
    // Badges are required, and each scan kind is recognised by its prefix.
    MainMod::RequireShipperScan = true;
    MainMod::EmployeeBadgeHeader = "EMP";
    MainMod::SerialPrefix = "SN";
    MainMod::CSTicketPrefix = "CS";
    const qint64 id = saved();
    const qint64 unit = unitOn(id);
    auto* f = open();
    // Nothing chosen yet: refused before the window opens.
    c<QPushButton>(f, "btnScanRemove")->setEnabled(true);
    c<QPushButton>(f, "btnScanRemove")->click();
    EXPECT_EQ(messages_->last().text, "You must select a Customer and Order before scanning.");
    EXPECT_EQ(messages_->last().title, "No Order Selected");
    EXPECT_EQ(FormRegistry::instance().find<frmShipmentScanRemove3>(), nullptr);

    f->OpenShipment(QString::number(id));
    // The window opens and disables the entry form behind it.
    c<QPushButton>(f, "btnScanRemove")->click();
    auto* w = FormRegistry::instance().find<frmShipmentScanRemove3>();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(f->isEnabled());
    auto* bc = control<QLineEdit>(w, "txtBC");
    auto* result = control<QPlainTextEdit>(w, "txtResult");
    auto* ack = control<QLabel>(w, "lblAckError");
    EXPECT_EQ(result->toPlainText(), "WAITING EMPLOYEE BADGE SCAN");

    // A unit before any badge: the error state until acknowledged.
    typeInto(bc, QStringLiteral("SN%1").arg(unit));
    pressEnter(bc);
    EXPECT_EQ(lines(result).value(0), "YOU MUST SCAN EMPLOYEE BADGE BEFORE PIECE");
    // The result shows two lines, no scan field is usable and the acknowledge label is shown until
    // clicked.
    EXPECT_EQ(lines(result).size(), 2);
    EXPECT_FALSE(bc->isEnabled());
    EXPECT_FALSE(ack->isHidden());
    // Exactly one error sound has played.
    EXPECT_EQ(played, QStringList{"error.wav"});
    w->lblAckError_Click();
    EXPECT_TRUE(bc->isEnabled());
    EXPECT_TRUE(ack->isHidden());

    // A badge of no employee number is refused at the unit, and the badge
    // is spent.
    for (const QString& scan : {QStringLiteral("EMPX"), QStringLiteral("SN%1").arg(unit)}) {
        typeInto(bc, scan);
        pressEnter(bc);
    }
    EXPECT_EQ(lines(result).value(0), QStringLiteral("SN%1").arg(unit));
    EXPECT_EQ(lines(result).value(1), "YOU MUST SCAN EMPLOYEE BADGE BEFORE PIECE");
    EXPECT_EQ(lines(result).value(2), "10:30:00");
    EXPECT_EQ(w->BadgeEmployeeID, "");
    EXPECT_EQ(shipped(1), 2);
    w->lblAckError_Click();

    typeInto(bc, "emp12");
    pressEnter(bc);
    EXPECT_EQ(w->BadgeEmployeeID, "12");
    EXPECT_EQ(result->toPlainText(), "WAITING VELTRA SERIAL LABEL SCAN TO REMOVE");
    typeInto(bc, QStringLiteral("sn%1").arg(unit));
    pressEnter(bc);
    EXPECT_EQ(FormRegistry::instance().find<frmShipmentScanRemove3>(), nullptr);
    EXPECT_TRUE(f->isEnabled());
    EXPECT_TRUE(f->ShipmentChanged);
    EXPECT_EQ(shipped(1), 1);
    EXPECT_EQ(f->Items()->TextMatrix(1, ShipCol::ThisShipment), "1");
    EXPECT_EQ(c<QLabel>(f, "lblTotalPieces")->text(), "2");
}

// An empty badge header recognises no badge: without badges required the
// unit is taken off; a scan too short to read is refused on the window.
TEST_F(ShipmentReopenTest, RemovalWindowWithAnEmptyBadgeHeaderAnswersEveryScan)
{
    // No badges are required, and the badge header is empty.
    MainMod::RequireShipperScan = false;
    MainMod::EmployeeBadgeHeader.clear();
    MainMod::SerialPrefix = "SN";
    MainMod::CSTicketPrefix = "CS";
    const qint64 id = saved();
    const qint64 unit = unitOn(id);
    auto* f = open();
    f->OpenShipment(QString::number(id));
    c<QPushButton>(f, "btnScanRemove")->click();
    auto* w = FormRegistry::instance().find<frmShipmentScanRemove3>();
    ASSERT_NE(w, nullptr);
    auto* bc = control<QLineEdit>(w, "txtBC");
    auto* result = control<QPlainTextEdit>(w, "txtResult");
    // "s7" is too short to read as a serial. It is refused with the error state and one error
    // sound.
    typeInto(bc, "s7");
    pressEnter(bc);
    EXPECT_EQ(result->toPlainText(), "INVALID VELTRA SERIAL LABEL SCAN");
    EXPECT_TRUE(w->inErrorState());
    EXPECT_EQ(played, QStringList{"error.wav"});
    w->lblAckError_Click();

    // A valid serial is taken off without any badge, and the window closes.
    typeInto(bc, QStringLiteral("SN%1").arg(unit));
    pressEnter(bc);
    EXPECT_EQ(FormRegistry::instance().find<frmShipmentScanRemove3>(), nullptr);
    EXPECT_EQ(shipped(1), 1);
}

TEST_F(ShipmentReopenTest, MovingToALineShowsWhereItsFreeUnitsStandAndItsPicture)
{
    QTemporaryDir pictures;
    // Pictures are read from the items folder under PictureFolder.
    MainMod::PictureFolder = pictures.path();
    QDir(pictures.path()).mkdir("items");
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(QDir(pictures.path()).filePath("items/sofa.png"), "PNG"));
    db().exec("INSERT INTO ItemDetail (ItemID, Size1ID, Size2ID, ColorID, PhotoName) VALUES (:i, :b, :p, :m, 'sofa.png')",
              {{":i", style}, {":b", body[0]}, {":p", pillow}, {":m", misc}});
    // A free unit, on no shipment, stored at A-1.
    db().exec("INSERT INTO ItemSN (StyleID, BodyFabricID, PillowFabricID, MiscID, WarehouseLocation, ScannedDate) "
              "VALUES (:i, :b, :p, :m, 'A-1', :d)",
              {{":i", style}, {":b", body[0]}, {":p", pillow}, {":m", misc}, {":d", QDateTime(QDate(2026, 7, 1), QTime(9, 0))}});
    auto* f = open();
    frmShipmentEntry3::ShipOrder(order);
    auto* image = c<QLabel>(f, "ImageBox1");
    auto* locations = c<GridView>(f, "vsfgLocations")->grid();
    f->Items()->setRow(2);  // a SKU without free units or a detail row
    EXPECT_EQ(locations->Rows(), 1);
    EXPECT_TRUE(image->isHidden());
    f->Items()->setRow(1);
    // The header plus one location holding 1 unit.
    ASSERT_EQ(locations->Rows(), 2);
    EXPECT_EQ(locations->TextMatrix(0, 0), "Location");
    EXPECT_EQ(locations->TextMatrix(1, 0), "A-1");
    EXPECT_EQ(locations->TextMatrix(1, 1), "1");
    EXPECT_FALSE(image->isHidden());
    // A SKU without a detail row keeps the picture on screen.
    f->Items()->setRow(2);
    EXPECT_FALSE(image->isHidden());
    // A picture file that does not exist hides the image box.
    db().exec("UPDATE ItemDetail SET PhotoName = 'missing.png'");
    f->Items()->setRow(1);
    EXPECT_TRUE(image->isHidden());
    // Cleared so no later test reads from this temporary folder, which is removed when the test
    // ends.
    MainMod::PictureFolder.clear();
}

} // namespace
