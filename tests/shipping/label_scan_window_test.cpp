// The scanner window with customer serial labels driven offscreen: its
// prompts, the badge, label and unit states and every answer it shows; and
// the scan behind it on the shipment entry form, from BC Scan and from the
// order box to units marked, taken off and their labels linked and given
// back.
#include "ShippingFixture.h"
#include "ScanWindowFixture.h"

#include "runtime/Actions.h"
#include "runtime/Format.h"
#include "runtime/forms/Form.h"
#include "runtime/forms/Sounds.h"
#include "shipping/ShipmentGrid.h"
#include "shipping/UnitScan.h"
#include "shipping/forms/frmShipmentEntry.h"
#include "shipping/forms/frmShipmentScan2.h"
#include "support/RecordedSounds.h"
#include "support/ScreenTest.h"
#include "support/Widgets.h"

#include <QPlainTextEdit>
#include <QPushButton>

using namespace oe;
using namespace oe::test;
using namespace oe::shipping;

namespace {

// The scan window is driven offscreen with a scripted scan behind it, which records its calls and
// returns queued answers. Beeps are counted, and other sounds are recorded to check that none
// play.
class LabelScanWindowTest : public ScanWindowTestOf<ShippingTestOf<ScreenTest>> {
protected:
    void SetUp() override
    {
        ScanWindowTestOf<ShippingTestOf<ScreenTest>>::SetUp();
        main_->setSignedIn(true);
        sounds_ = std::make_unique<RecordedSounds>();
        // SetBeep returns the hook it replaces, which TearDown puts back.
        previousBeep_ = SetBeep([this] { ++beeps; });
        MainMod::SerialPrefix = "SN";
        MainMod::CSTicketPrefix = "CS";
        MainMod::EmployeeBadgeHeader = "EMP";
        // Badges are required and scans are not saved automatically, unless a test changes that.
        MainMod::RequireShipperScan = true;
        MainMod::AutoSaveShipmentOnScan = "No";
    }
    void TearDown() override
    {
        // Forms are closed before the beep hook and sounds go, so that no window outlives them.
        FormRegistry::instance().closeAll(true);
        SetBeep(previousBeep_);
        sounds_.reset();
        // Reset because opening from the form sets it for the order.
        MainMod::CustomerLabelScanRequired = false;
        ShippingTestOf<ScreenTest>::TearDown();
    }
    frmShipmentScan2* openWindow(bool badge, bool label, bool cs = false)
    {
        // badge, label and cs choose whether a badge and a customer label are required and whether
        // customer-service units are handled.
        return ScanWindow::Open<frmShipmentScan2>(scripted(frmShipmentScan2::Settings(), badge, label, cs));
    }

    std::unique_ptr<RecordedSounds> sounds_;
    std::function<void()> previousBeep_;
    // Counts each beep through the SetBeep hook. Tests reset it to 0 per case.
    int beeps = 0;
};

// Any window that needs a badge asks for it first, whatever else it needs. Without a badge, the
// prompt depends on whether a customer label is needed.
TEST_F(LabelScanWindowTest, TheFirstPromptAsksForTheBadgeWheneverBadgesAreRequired)
{
    struct Case {
        bool badge, label, cs;
        const char* prompt;
    };
    const Case cases[] = {
        {true, true, false, "WAITING EMPLOYEE BADGE SCAN"},
        {true, false, true, "WAITING EMPLOYEE BADGE SCAN"},
        {false, true, false, "WAITING CUSTOMER SERIAL LABEL SCAN"},
        {false, false, false, "WAITING VELTRA SERIAL LABEL SCAN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        // Opening a window must not clear a label that is already held.
        heldLabel = "RS-9";  // a label left from before stays
        frmShipmentScan2* w = openWindow(c.badge, c.label, c.cs);
        EXPECT_EQ(w->windowTitle(), "Shipment Scanner");
        EXPECT_EQ(result(w), c.prompt);
        // 26 is the waiting prompt's size. OK shows at 48, refusals mostly at 30, and badge-first
        // and unknown answers at 24.
        EXPECT_EQ(size(w), 26);
        EXPECT_TRUE(colour(w, ScanWindow::LightGreen()));
        // The extra label prompt shows only when labels are required.
        EXPECT_EQ(control<QLabel>(w, "lblAddScan")->isVisibleTo(w), c.label);
        EXPECT_EQ(heldLabel, "RS-9");
        w->unload();
        settle();
    }
}

// Each step is a scan followed by the prompt, size, colour and beep count it should leave. The
// expected scan calls are (unit, badge number, label). After a unit is accepted, badge and label
// are both cleared.
TEST_F(LabelScanWindowTest, BadgeLabelAndUnitGoToTheScanAndEveryStateTakesEveryScan)
{
    struct Step {
        QString text;
        QString shown;
        int size;
        bool red;
        int beeps;  // beeps so far
    };
    struct Case {
        const char* name;
        bool badge, label, cs;
        std::vector<Step> steps;
        QList<QStringList> calls;
        QString badgeAfter, labelAfter;
    };
    const QString wait = "WAITING VELTRA SERIAL LABEL SCAN", badgeFirst = "YOU MUST SCAN EMPLOYEE BADGE BEFORE PIECE\n10:30:00",
                  invalid = "INVALID VELTRA SERAL LABEL SCAN";
    // In the first case, lower-case codes are taken upper-cased. The EMP prefix is stripped to
    // leave badge 417, and SN55 goes to the scan with 417 and RS-1001. The following SN56 has no
    // badge, so it is refused in red without a beep.
    const Case cases[] = {
        {"badge, label, unit", true, true, false,
         {{"emp417", "WAITING CUSTOMER SERIAL LABEL SCAN", 26, false, 0},
          {"rs-1001", wait, 28, false, 0},
          {"sn55", "OK\n10:30:00", 48, false, 0},
          {"SN56", badgeFirst, 24, true, 0}},
         {{"SN55", "417", "RS-1001"}}, "", ""},
        {"label first: the unit waits for the badge and the label stays", true, true, false,
         {{"RS-1", wait, 28, false, 0}, {"SN5", badgeFirst, 24, true, 0}, {"EMP9", "WAITING CUSTOMER SERIAL LABEL SCAN", 26, false, 0},
          {"SN5", "OK\n10:30:00", 48, false, 0}},
         {{"SN5", "9", "RS-1"}}, "", ""},
        {"badge without the label holds the unit back", true, true, false,
         {{"EMP9", "WAITING CUSTOMER SERIAL LABEL SCAN", 26, false, 0}, {"SN5", badgeFirst, 24, true, 0}}, {}, "9", ""},
        {"a second label is refused and the first stays", true, true, false,
         {{"EMP9", "", 26, false, 0}, {"RS-1", wait, 28, false, 0}, {"RS-2", invalid, 24, true, 1}}, {}, "9", "RS-1"},
        {"a label the order does not need", true, false, false,
         {{"EMP9", wait, 26, false, 0}, {"RS-1", invalid, 24, true, 1}}, {}, "9", ""},
        {"a second badge replaces the first", true, false, false,
         {{"EMP9", wait, 26, false, 0}, {"EMP12", wait, 26, false, 0}, {"SN5", "OK\n10:30:00", 48, false, 0}},
         {{"SN5", "12", ""}}, "", ""},
        {"a short code changes nothing", true, true, false,
         {{"EMP9", "WAITING CUSTOMER SERIAL LABEL SCAN", 26, false, 0}, {"SN", "WAITING CUSTOMER SERIAL LABEL SCAN", 26, false, 0}},
         {}, "9", ""},
        {"without badges a unit goes without its label", false, true, false, {{"SN5", "OK\n10:30:00", 48, false, 0}},
         {{"SN5", "", ""}}, "", ""},
        {"a customer-service unit needs neither", true, true, true, {{"CS31", "OK\n10:30:00", 48, false, 0}},
         {{"CS31", "", ""}}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Call log, beep count and held label are reset so that each case starts clean.
        calls.clear();
        beeps = 0;
        heldLabel.clear();
        frmShipmentScan2* w = openWindow(c.badge, c.label, c.cs);
        for (const Step& s : c.steps) {
            SCOPED_TRACE(s.text.toStdString());
            scan(w, s.text);
            // An empty expected text leaves the prompt unchecked for that step.
            if (!s.shown.isEmpty()) {
                EXPECT_EQ(result(w), s.shown);
            }
            EXPECT_EQ(size(w), s.size);
            EXPECT_TRUE(colour(w, s.red ? ScanWindow::LightRed() : ScanWindow::LightGreen()));
            EXPECT_EQ(beeps, s.beeps);
            // Never locked: the box is empty and takes the next scan.
            EXPECT_TRUE(control<QLineEdit>(w, "txtBC")->text().isEmpty());
            EXPECT_TRUE(control<QWidget>(w, "txtBC")->isEnabled());
        }
        // Only accepted units reach the scan. Refused scans and badge or label scans add no call.
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(w->BadgeEmployeeID, c.badgeAfter);
        EXPECT_EQ(heldLabel, c.labelAfter);
        // Answers signal only by beeping; no recorded sound is played.
        EXPECT_TRUE(sounds_->played.isEmpty());
        w->unload();
        settle();
    }
}

// Each answer code from the scan maps to its text, size, colour and beep. Any code outside the
// table falls to UNKNOWN ERROR, as 42 does.
TEST_F(LabelScanWindowTest, EveryAnswerShowsItsTextSizeColourAndBeep)
{
    struct Case {
        qint16 answer;
        QString text;
        int size;
        QColor back;
        bool beep;
    };
    const QColor red = ScanWindow::LightRed();
    const Case cases[] = {
        {1, "OK\n10:30:00", 48, ScanWindow::LightGreen(), false},
        {2, "OK\nOrder Complete\n10:30:00", 30, ScanWindow::LightYellow(), false},
        {3, "Item Scanned Not On Order\n10:30:00", 30, red, true},
        {4, "Item Qty Exceeded For Order\n10:30:00", 30, red, true},
        {5, "Invalid Item Scanned\n10:30:00", 30, red, true},
        {6, "SN already Shipped\n10:30:00", 30, red, true},
        {7, "Rescan: Item Removed From Shipment!\n10:30:00", 30, red, true},
        {8, "Invalid Customer Serial Label Scanned\n10:30:00", 30, red, true},
        {99, "Shipment Must be Saved Before Scanning\n10:30:00", 30, red, true},
        {42, "UNKNOWN ERROR\n10:30:00", 24, red, true},
    };
    frmShipmentScan2* w = openWindow(false, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        beeps = 0;
        // The scripted scan returns this one answer for the next unit.
        answers = {c.answer};
        scan(w, "SN7");
        EXPECT_EQ(result(w), c.text);
        EXPECT_EQ(size(w), c.size);
        EXPECT_TRUE(colour(w, c.back));
        EXPECT_EQ(beeps, c.beep ? 1 : 0);
        // The input box stays enabled after every answer, refusals included.
        EXPECT_TRUE(control<QWidget>(w, "txtBC")->isEnabled());
    }
    EXPECT_TRUE(sounds_->played.isEmpty());
}

// The scan on the first shipment entry form, wired as a form wires it.
class LabelScanFormTest : public LabelScanWindowTest {
protected:
    // The screen is opened through its action. RS-1 is tied to order row 1 so that the order needs
    // customer labels, and the scanner is wired to saveHeld and to the unsaved flag.
    void SetUp() override
    {
        LabelScanWindowTest::SetUp();
        db().exec("INSERT INTO State (State) VALUES ('TX')");
        db().exec("INSERT INTO ShipMethod (Name) VALUES ('Netco Freight')");
        signInAs("User", {"Shipment Entry"});
        label1 = db().insert("INSERT INTO CustomerSNLabel (CustomerSN, OrderID, OrderRow) VALUES ('RS-1', :o, 1)",
                             {{":o", order}});
        ASSERT_TRUE(Actions::run("frmShipmentEntry"));
        form = FormRegistry::instance().find<frmShipmentEntry>();
        ASSERT_NE(form, nullptr);
        scanner = std::make_unique<CustomerLabelUnitScanner>(
            form, CustomerLabelUnitScanner::Calls{[this] { return saveHeld(); }, [this](bool u) { unsaved = u; }});
    }
    void TearDown() override
    {
        scanner.reset();
        LabelScanWindowTest::TearDown();
    }
    // SaveAsHeld is set only around the save, so later saves are not held. On success the shipment
    // is reopened and put into edit mode, leaving the form on the saved ID. An empty ID means the
    // save was refused.
    QString saveHeld()
    {
        form->SaveAsHeld = true;
        const QString id = form->SaveShipment(false, true);
        form->SaveAsHeld = false;
        if (!id.isEmpty()) {
            form->OpenShipment(id);
            form->BeginEdit();
        }
        return id;
    }
    template <class T> T* c(const char* name) { return control<T>(form, QString::fromLatin1(name)); }
    void chooseOrder()
    {
        ASSERT_TRUE(c<IdCombo>("cmbCustomer")->SelectID(customer));
        ASSERT_TRUE(c<IdCombo>("cmbOrder")->SelectID(order));
    }
    // An unshipped serial unit is added for the fixture's sku i. Its ID is scanned as "SN<id>".
    qint64 addUnit(int i)
    {
        const stock::Sku s = sku(i);
        return db().insert("INSERT INTO ItemSN (StyleID, StyleName, BodyFabricID, PillowFabricID, MiscID, Shipped) VALUES "
                           "(:i, 'Aspen Sofa', :b, :p, :m, 0)",
                           {{":i", s.ItemID}, {":b", s.Size1ID}, {":p", s.Size2ID}, {":m", s.ColorID}});
    }
    frmShipmentScan2* window() { return FormRegistry::instance().find<frmShipmentScan2>(); }
    int count(const QString& sql, const Params& p = {}) { return db().scalar(sql, p).toInt(); }

    frmShipmentEntry* form = nullptr;
    std::unique_ptr<CustomerLabelUnitScanner> scanner;
    bool unsaved = false;
    qint64 label1 = 0;
};

TEST_F(LabelScanFormTest, BCScanNeedsAnOrderThenScansOnAndOffWithTheLabel)
{
    // With no order chosen, the scan window is refused with a message and never opens.
    scanner->OpenScanWindow(CustomerLabelUnitScanner::From::ScanButton);
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(messages_->last().text, "You must select a Customer and Order before scanning.");
    EXPECT_EQ(messages_->last().title, "No Order Selected");

    chooseOrder();
    scanner->OpenScanWindow(CustomerLabelUnitScanner::From::ScanButton);
    frmShipmentScan2* w = window();
    ASSERT_NE(w, nullptr);
    // The order's RS-1 label makes labels required, so the window shows the label prompt.
    EXPECT_TRUE(MainMod::CustomerLabelScanRequired);
    EXPECT_TRUE(control<QLabel>(w, "lblAddScan")->isVisibleTo(w));
    // The form stays disabled while the scan window is open.
    EXPECT_FALSE(form->isEnabled());

    const qint64 unit = addUnit(0);
    scan(w, "EMP417");
    scan(w, "RS-1");
    scan(w, QStringLiteral("SN%1").arg(unit));
    EXPECT_EQ(result(w), "OK\n10:30:00");
    // The first scan stored the shipment held; the unit is marked on it with
    // its label, counted on line 1 and listed.
    const qint64 held = db().scalar("SELECT ID FROM Shipment WHERE Held = 1").toLongLong();
    ASSERT_NE(held, 0);
    EXPECT_EQ(c<QLineEdit>("txtID")->text(), QString::number(held));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemSN WHERE ID = :u AND Shipped = 1 AND ShipmentID = :s AND "
                    "CustomerSNLabelID = :l",
                    {{":u", unit}, {":s", held}, {":l", label1}}),
              1);
    EXPECT_EQ(CellNumber(*form->Items(), 1, ShipCol::ThisShipment), 1);
    ASSERT_EQ(form->Units()->Rows(), 1);
    EXPECT_EQ(form->Units()->TextMatrix(0, 0), QString::number(unit));
    EXPECT_TRUE(unsaved);

    // Scanned again, it comes off the line, the list, the shipment and the label.
    scan(w, "EMP417");
    // Badge and label are scanned again, because the accepted unit cleared both.
    scan(w, "RS-1");
    scan(w, QStringLiteral("SN%1").arg(unit));
    EXPECT_EQ(result(w), "Rescan: Item Removed From Shipment!\n10:30:00");
    EXPECT_EQ(CellNumber(*form->Items(), 1, ShipCol::ThisShipment), 0);
    EXPECT_EQ(form->Units()->Rows(), 0);
    // The unit is no longer shipped and no longer linked to a label.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemSN WHERE ID = :u AND (Shipped = 1 OR CustomerSNLabelID <> 0)", {{":u", unit}}),
              0);
    // The label is free for the next unit.
    const qint64 next = addUnit(0);
    scan(w, "EMP417");
    scan(w, "RS-1");
    scan(w, QStringLiteral("SN%1").arg(next));
    EXPECT_EQ(result(w), "OK\n10:30:00");
    // Only the new unit now holds label RS-1.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemSN WHERE CustomerSNLabelID = :l", {{":l", label1}}), 1);
    // There is one log row per unit scan, and badges and labels add none.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ShipScanLog WHERE ScanFrom = 'Shipment Scanner'"), 3);

    click(control<QPushButton>(w, "btnExit"));
    settle();
    // Closing the window re-enables the form.
    EXPECT_TRUE(form->isEnabled());
}

TEST_F(LabelScanFormTest, WithSaveOnEveryScanEachUnitLeavesTheShipmentSavedHeld)
{
    // Every accepted unit saves the shipment held. No badge is needed, so a label and a unit are
    // enough.
    MainMod::AutoSaveShipmentOnScan = "Yes";
    MainMod::RequireShipperScan = false;
    chooseOrder();
    scanner->OpenScanWindow(CustomerLabelUnitScanner::From::ScanButton);
    frmShipmentScan2* w = window();
    ASSERT_NE(w, nullptr);
    const qint64 unit = addUnit(0);
    scan(w, "RS-1");
    scan(w, QStringLiteral("SN%1").arg(unit));
    EXPECT_EQ(result(w), "OK\n10:30:00");
    // The save after the scan clears the unsaved mark.
    EXPECT_FALSE(unsaved);
    // Saved held after the scan, its line holding the unit.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Shipment WHERE Held = 1"), 1);
    // The held shipment's lines carry the one scanned unit.
    EXPECT_EQ(count("SELECT SUM(Qty) FROM ShipmentItems"), 1);
    EXPECT_EQ(c<QLineEdit>("txtEdit")->text(), "True");
    // A refusal leaves the screen unsaved.
    scan(w, "SN999999");
    EXPECT_EQ(result(w), "Invalid Item Scanned\n10:30:00");
    // A refused unit leaves the screen marked unsaved even though the last save stands.
    EXPECT_TRUE(unsaved);
}

// Opening from the order box needs both an order still in the box and BC Scan enabled. Labels are
// worked out whenever the box still holds an order, whether or not the window opens.
TEST_F(LabelScanFormTest, TheOrderBoxOpensTheWindowOnlyForAnOrderStillInTheBox)
{
    struct Case {
        const char* name;
        QString box;
        bool scanEnabled;
        bool opens;
    };
    const Case cases[] = {
        {"the order taken", QString::number(order), true, true},
        {"the order refused and the box emptied", "", true, false},
        {"BC Scan disabled", QString::number(order), false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        chooseOrder();
        // Cleared so each case shows whether labels were worked out again.
        MainMod::CustomerLabelScanRequired = false;
        auto* box = c<QLineEdit>("txtLoadOrderID");
        // The previous case may have locked the box, so it is opened again here.
        box->setEnabled(true);
        box->setText(k.box);
        c<QPushButton>("btnScan")->setEnabled(k.scanEnabled);
        scanner->OpenScanWindow(CustomerLabelUnitScanner::From::OrderBox);
        EXPECT_EQ(window() != nullptr, k.opens);
        EXPECT_EQ(box->isEnabled(), !k.opens);
        // The box is emptied when the window opens, and it stays empty when it started empty.
        EXPECT_EQ(box->text().isEmpty(), k.opens || k.box.isEmpty());
        // Labels are worked out for an order still in the box.
        EXPECT_EQ(MainMod::CustomerLabelScanRequired, !k.box.isEmpty());
        if (auto* w = window()) {
            click(control<QPushButton>(w, "btnExit"));
            settle();
        }
    }
}

} // namespace
