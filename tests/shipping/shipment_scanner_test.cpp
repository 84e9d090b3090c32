/*
 * Tests the shipment scanner window and the shipment entry screen that posts its scans.
 * ScannerTest opens frmShipmentScan3 with the scan-window fixture's scripted settings and feeds
 * text through scan(). It then reads the prompt, its size and colour, the sounds recorded, and the
 * posts kept in calls, whose replies come from the scripted answers list. The prefixes and flags
 * set in SetUp decide how each text is read. ShipmentScanScreenTest opens frmShipmentEntry3 on the
 * fixture order instead, so scans go through BCScan into the database: the first unit saves the
 * shipment as held, and the screen's own save later settles against what is stored.
 */
#include "ShippingFixture.h"
#include "ScanWindowFixture.h"

#include "app/Startup.h"
#include "runtime/Actions.h"
#include "runtime/forms/Form.h"
#include "runtime/forms/Sounds.h"
#include "shipping/ShipmentGrid.h"
#include "shipping/UnitScan.h"
#include "shipping/forms/ScanWindow.h"
#include "shipping/forms/frmShipmentEntry3.h"
#include "support/RecordedSounds.h"
#include "support/ScreenTest.h"
#include "support/Widgets.h"


using namespace oe;
using namespace oe::test;
namespace ShipCol = shipping::ShipCol;

namespace {

// Combines the scan window, shipping data and screen fixtures, and adds a sound recorder and an
// optional owner widget.
class ScannerTest : public ScanWindowTestOf<ShippingTestOf<ScreenTest>> {
protected:
    void SetUp() override
    {
        ScanWindowTestOf<ShippingTestOf<ScreenTest>>::SetUp();
        // Global prefixes that every case reads: serial units start with SN, customer service
        // tickets with CS, badges with EMP; one test changes the badge header and puts it back.
        main_->setSignedIn(true);
        sounds_ = std::make_unique<RecordedSounds>();
        MainMod::SerialPrefix = "SN";
        MainMod::CSTicketPrefix = "CS";
        MainMod::EmployeeBadgeHeader = "EMP";
        MainMod::RequireShipperScan = true;
    }
    // Closes every form before dropping the recorder, then runs
    // ShippingTestOf<ScreenTest>::TearDown.
    void TearDown() override
    {
        FormRegistry::instance().closeAll(true);
        sounds_.reset();
        ShippingTestOf<ScreenTest>::TearDown();
    }

    // The badge, label and cs flags choose which scans the window requires; Owner stays null
    // unless a test set owner_.
    ScanWindow* openWindow(bool badge, bool label, bool cs = false)
    {
        ScanWindowSettings s = scripted(frmShipmentScan3::ShipmentSettings(), badge, label, cs);
        s.Owner = owner_;
        return ScanWindow::Open<frmShipmentScan3>(std::move(s));
    }
    // Clicking the error label is the acknowledgement that ends the error state.
    void acknowledge(ScanWindow* w)
    {
        QTest::mouseClick(control<QLabel>(w, "lblAckError"), Qt::LeftButton);
    }

    // Records the file names of the sounds played, in order; played() reads them.
    std::unique_ptr<RecordedSounds> sounds_;
    const QStringList& played() const { return sounds_->played; }
    // A QPointer, so it reads null once the owner widget is destroyed.
    QPointer<QWidget> owner_;
};

TEST_F(ScannerTest, TheFirstPromptFollowsBadgesLabelsAndCustomerService)
{
    struct Case {
        bool badge, label, cs;
        const char* prompt;
        bool banner;
    };
    // A required badge is asked for first unless the window is for customer service, which goes
    // straight to the customer label; without a badge, a required label comes next, otherwise the
    // unit. The banner shows exactly when a label is required.
    const Case cases[] = {
        {true, true, false, "WAITING EMPLOYEE BADGE SCAN", true},
        {true, false, false, "WAITING EMPLOYEE BADGE SCAN", false},
        {true, true, true, "WAITING CUSTOMER SERIAL LABEL SCAN", true},
        {false, true, false, "WAITING CUSTOMER SERIAL LABEL SCAN", true},
        {false, false, false, "WAITING VELTRA SERIAL LABEL SCAN", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        ScanWindow* w = openWindow(c.badge, c.label, c.cs);
        EXPECT_EQ(w->windowTitle(), "Shipment Scanner");
        EXPECT_EQ(result(w), c.prompt);
        EXPECT_EQ(size(w), 26);
        EXPECT_TRUE(colour(w, ScanWindow::LightGreen()));
        EXPECT_EQ(control<QLabel>(w, "lblAddScan")->isVisibleTo(w), c.banner);
        EXPECT_FALSE(control<QLabel>(w, "lblAckError")->isVisibleTo(w));
        // Each window is unloaded and its events settled before the next case opens another.
        w->unload();
        settle();
    }
}

TEST_F(ScannerTest, BadgeLabelAndUnitGoToTheScanAndEachPieceNeedsItsOwnBadge)
{
    ScanWindow* w = openWindow(true, true);
    // Lower-case text is accepted: it is upper-cased, the EMP header is stripped, and 417 remains.
    scan(w, "emp417");
    EXPECT_EQ(w->BadgeEmployeeID, "417");
    EXPECT_EQ(result(w), "WAITING CUSTOMER SERIAL LABEL SCAN");
    // The label is held, upper-cased, until the unit is scanned.
    scan(w, "rs-1001");
    EXPECT_EQ(result(w), "WAITING VELTRA SERIAL LABEL SCAN");
    EXPECT_EQ(size(w), 28);
    scan(w, "sn55");
    ASSERT_EQ(calls.size(), 1);
    // One post with unit, badge and label, all upper-case.
    EXPECT_EQ(calls[0], (QStringList{"SN55", "417", "RS-1001"}));
    EXPECT_EQ(result(w), "SN55\nOK\n10:30:00");  // the CR LF pairs read back as line breaks
    EXPECT_EQ(size(w), 30);
    EXPECT_TRUE(colour(w, ScanWindow::LightGreen()));
    EXPECT_EQ(played(), QStringList{"success.wav"});
    // Badge, held label and input box are all cleared after a post, so each piece needs its own
    // badge.
    EXPECT_TRUE(w->BadgeEmployeeID.isEmpty());
    EXPECT_TRUE(heldLabel.isEmpty());
    EXPECT_TRUE(control<QLineEdit>(w, "txtBC")->text().isEmpty());

    // The next piece without a badge is refused before the scan.
    scan(w, "RS-1002");
    // The window refuses this itself: no post is made, and it enters the error state at size 24.
    EXPECT_EQ(result(w), "YOU MUST SCAN EMPLOYEE BADGE BEFORE PIECE\n10:30:00");
    EXPECT_EQ(size(w), 24);
    EXPECT_EQ(calls.size(), 1);
    EXPECT_TRUE(w->inErrorState());
}

TEST_F(ScannerTest, EveryAnswerShowsItsTextColourAndSound)
{
    struct Case {
        qint16 answer;
        QString text;
        int size;
        QColor back;
        bool error;
    };
    const QColor red = ScanWindow::LightRed();
    // Answer 2 is a success shown in yellow; every other code here is an error in red with the
    // error sound; 9 and an unlisted code such as 42 show at size 24.
    const Case cases[] = {
        {2, "SN7\nOK\nOrder Complete\n10:30:00", 30, ScanWindow::LightYellow(), false},
        {3, "SN7\nItem Scanned Not On Order\n10:30:00", 30, red, true},
        {4, "SN7\nItem Qty Exceeded For Order\n10:30:00", 30, red, true},
        {5, "SN7\nInvalid Item Scanned\n10:30:00", 30, red, true},
        {6, "SN7\nAlready Shipped on Different Shipment\n10:30:00", 30, red, true},
        {7, "SN7\nAlready Scanned on this Shipment\n10:30:00", 30, red, true},
        {8, "RS-5\nInvalid Customer Serial Label Scanned\n10:30:00", 30, red, true},
        {9, "SN7\nYOU MUST SCAN EMPLOYEE BADGE BEFORE PIECE\n10:30:00", 24, red, true},
        {99, "SN7\nShipment Must be Saved Before Scanning\n10:30:00", 30, red, true},
        {42, "SN7\nUNKNOWN ERROR\n10:30:00", 24, red, true},
    };
    // A customer service window, so SN7 is posted with no badge or label.
    ScanWindow* w = openWindow(false, false, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        sounds_->played.clear();
        // Scripts the reply to the next post; the held label lets answer 8 show RS-5 instead of
        // the unit.
        answers = {c.answer};
        heldLabel = "RS-5";
        scan(w, "SN7");
        EXPECT_EQ(result(w), c.text);
        EXPECT_EQ(size(w), c.size);
        EXPECT_TRUE(colour(w, c.back));
        EXPECT_EQ(played(), QStringList{c.error ? "error.wav" : "success.wav"});
        EXPECT_EQ(w->inErrorState(), c.error);
        EXPECT_EQ(control<QWidget>(w, "txtBC")->isEnabled(), !c.error);
        EXPECT_EQ(control<QWidget>(w, "btnExit")->isEnabled(), !c.error);
        EXPECT_EQ(control<QWidget>(w, "txtResult")->isEnabled(), !c.error);
        // An error disables the box, Exit and the result until it is acknowledged.
        if (c.error) {
            acknowledge(w);
            EXPECT_FALSE(w->inErrorState());
            EXPECT_TRUE(control<QWidget>(w, "txtBC")->isEnabled());
            EXPECT_EQ(result(w), c.text);  // the answer stays until the next scan
        }
    }
}

TEST_F(ScannerTest, TheWindowsOwnRefusals)
{
    struct Step {
        QString text;
        QString shown;  // empty: not checked
        bool error;
    };
    struct Case {
        const char* name;
        bool badge, label, cs;
        std::vector<Step> steps;
        int calls;
        QString badgeAfter, labelAfter;
    };
    // A unit before its label is refused and the badge is kept. A second label, a label without a
    // badge, an item barcode or a short text cleared it. Customer service posts its ticket at
    // once, and it holds a label without a badge.
    const Case cases[] = {
        {"unit before its label keeps the badge", true, true, false,
         {{"EMP9", "", false}, {"SN1", "SN1\nInvalid Customer Serial Label Scanned\n10:30:00", true}}, 0, "9", ""},
        {"a second label", true, true, false,
         {{"EMP9", "", false}, {"RS-1", "", false}, {"RS-2", "RS-2\nINVALID VELTRA SERIAL LABEL SCAN", true}}, 0, "", ""},
        {"a label without a badge", false, true, false,
         {{"RS-1", "YOU MUST SCAN EMPLOYEE BADGE BEFORE PIECE\n10:30:00", true}}, 0, "", ""},
        {"an item barcode is taken as a label", true, false, false,
         {{"EMP9", "", false}, {"I12-3-4-5", "I12-3-4-5\nINVALID VELTRA SERIAL LABEL SCAN", true}}, 0, "", ""},
        {"a short text is refused as unreadable", true, false, false,
         {{"EMP9", "", false}, {"SN", "SN\nINVALID VELTRA SERIAL LABEL SCAN", true}}, 0, "", ""},
        {"a lower-case header never matches", true, false, false, {{"emp9", "EMP9\nINVALID VELTRA SERIAL LABEL SCAN", true}}, 0, "", ""},
        {"customer service needs neither", true, true, true, {{"CS31", "CS31\nOK\n10:30:00", false}}, 1, "", ""},
        {"customer service takes a label without a badge", true, true, true, {{"RS-3", "WAITING VELTRA SERIAL LABEL SCAN", false}}, 0, "", "RS-3"},
        {"no badge needed", false, false, false, {{"SN4", "SN4\nOK\n10:30:00", false}}, 1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        heldLabel.clear();
        // Scans are upper-cased before matching, so "emp9" becomes "EMP9" and never equals a
        // header of "eMP".
        if (std::string(c.name) == "a lower-case header never matches")
            MainMod::EmployeeBadgeHeader = "eMP";
        ScanWindow* w = openWindow(c.badge, c.label, c.cs);
        for (const Step& s : c.steps) {
            scan(w, s.text);
            if (!s.shown.isEmpty())
                EXPECT_EQ(result(w), s.shown) << s.text.toStdString();
            EXPECT_EQ(w->inErrorState(), s.error) << s.text.toStdString();
        }
        EXPECT_EQ(calls.size(), c.calls);
        EXPECT_EQ(w->BadgeEmployeeID, c.badgeAfter);
        EXPECT_EQ(heldLabel, c.labelAfter);
        // Restored before the next case whatever this case set.
        MainMod::EmployeeBadgeHeader = "EMP";
        // Clears any error left by the last step before the window is unloaded.
        w->lblAckError_Click();
        w->unload();
        settle();
    }
}

TEST_F(ScannerTest, ALabelNotUsedIsHeldWhenTheWindowOpensAgain)
{
    ScanWindow* w = openWindow(true, true);
    scan(w, "EMP9");
    scan(w, "RS-77");
    // Closed with RS-77 held but unused.
    w->unload();
    settle();
    w = openWindow(true, true);
    // The badge is not carried over when the window opens again; the label is.
    EXPECT_TRUE(w->BadgeEmployeeID.isEmpty());
    scan(w, "EMP9");
    scan(w, "SN5");
    ASSERT_EQ(calls.size(), 1);
    // The held label from the earlier window goes with this post.
    EXPECT_EQ(calls[0], (QStringList{"SN5", "9", "RS-77"}));
}

// An empty badge header recognises no badge: units go to the scan where no
// badge is needed, and where one is, every piece is refused on the screen.
TEST_F(ScannerTest, AnEmptyBadgeHeaderRecognisesNoBadge)
{
    // An empty header for the whole test: no text is read as a badge.
    MainMod::EmployeeBadgeHeader.clear();
    struct Case {
        const char* name;
        bool badge, label;
        std::vector<std::pair<QString, QString>> steps;  // scan, shown
        int calls;
        // Defaults to false, so only the customer service case sets it.
        bool cs = false;
    };
    const Case cases[] = {
        {"no badge needed: the unit posts", false, false, {{"SN6", "SN6\nOK\n10:30:00"}}, 1},
        {"customer service: label, then unit", false, true,
         {{"RS-1", "WAITING VELTRA SERIAL LABEL SCAN"}, {"SN6", "SN6\nOK\n10:30:00"}}, 1, true},
        {"badge needed: the unit is refused", true, false,
         {{"SN6", "YOU MUST SCAN EMPLOYEE BADGE BEFORE PIECE\n10:30:00"}}, 0},
        {"badge needed: a would-be badge is no label", true, false,
         {{"EMP9", "EMP9\nINVALID VELTRA SERIAL LABEL SCAN"}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        heldLabel.clear();
        ScanWindow* w = openWindow(c.badge, c.label, c.cs);
        for (const auto& [text, shown] : c.steps) {
            scan(w, text);
            EXPECT_EQ(result(w), shown) << text.toStdString();
        }
        EXPECT_EQ(calls.size(), c.calls);
        // With the header empty, no case ever records a badge.
        EXPECT_TRUE(w->BadgeEmployeeID.isEmpty());
        w->lblAckError_Click();
        w->unload();
        settle();
    }
}

TEST_F(ScannerTest, TheOwnerIsDisabledWhileTheWindowIsOpenAndExitIsLockedByAnError)
{
    // Owned by main_, so it is freed with it.
    auto* owner = new QWidget(main_);
    owner_ = owner;
    ScanWindow* w = openWindow(true, false);
    // The owner stays disabled for as long as the scanner window is open.
    EXPECT_FALSE(owner->isEnabled());
    // SN5 without a badge is refused, and the error locks Exit.
    scan(w, "SN5");
    EXPECT_TRUE(w->inErrorState());
    EXPECT_FALSE(control<QPushButton>(w, "btnExit")->isEnabled());
    acknowledge(w);
    click(control<QPushButton>(w, "btnExit"));
    settle();
    // Exit closed the window, and the owner is enabled again.
    EXPECT_EQ(FormRegistry::instance().find<frmShipmentScan3>(), nullptr);
    EXPECT_TRUE(owner->isEnabled());
}

// The scanner window over the shipment screen, posting through BCScan.
class ShipmentScanScreenTest : public ScannerTest {
protected:
    void SetUp() override
    {
        ScannerTest::SetUp();
        // Seeds one state and one ship method, signs in with the Shipment Entry right and one
        // more, and sets the user name that saves record.
        db().exec("INSERT INTO State (State) VALUES ('TX')");
        db().exec("INSERT INTO ShipMethod (Name) VALUES ('Netco Freight')");
        signInAs("User", {"Shipment Entry", "Shipment Edit After Sent to Tavrin"});
        MainMod::CurrentUserName = "shipper";
    }
    // Runs the screen's action, then loads the fixture order into it.
    frmShipmentEntry3* openOrder()
    {
        EXPECT_TRUE(Actions::run("frmShipmentEntry3"));
        return frmShipmentEntry3::ShipOrder(order);
    }
    // Inserts an unshipped serial unit of sku i at location 10 and returns its ID, the number
    // scanned after SN.
    qint64 addUnit(int i)
    {
        const stock::Sku s = sku(i);
        return db().insert("INSERT INTO ItemSN (StyleID, StyleName, BodyFabricID, PillowFabricID, MiscID, LocationID, "
                           "Shipped) VALUES (:i, 'Aspen Sofa', :b, :p, :m, 10, 0)",
                           {{":i", s.ItemID}, {":b", s.Size1ID}, {":p", s.Size2ID}, {":m", s.ColorID}});
    }
    // Null when no scanner window is open.
    ScanWindow* window() { return FormRegistry::instance().find<frmShipmentScan3>(); }
    int count(const QString& sql, const Params& p = {}) { return db().scalar(sql, p).toInt(); }
};

TEST_F(ShipmentScanScreenTest, BcScanNeedsAnOrderAndTheErrorSound)
{
    EXPECT_TRUE(Actions::run("frmShipmentEntry3"));
    auto* f = FormRegistry::instance().find<frmShipmentEntry3>();
    // With no order loaded, the button only shows the message and no window opens.
    click(control<QPushButton>(f, "btnScan"));
    ASSERT_FALSE(messages_->empty());
    EXPECT_EQ(messages_->last().text, "You must select a Customer and Order before scanning.");
    EXPECT_EQ(messages_->last().title, "No Order Selected");
    EXPECT_EQ(window(), nullptr);

    frmShipmentEntry3::ShipOrder(order);
    // Points the error sound at a file that does not exist; opening is refused with that path in
    // the message.
    MainMod::ErrorSoundPath = sounds_->filePath("missing.wav");
    click(control<QPushButton>(f, "btnScan"));
    EXPECT_EQ(messages_->last().text, "Error Wav File not found: " + sounds_->filePath("missing.wav"));
    EXPECT_EQ(messages_->last().title, "FILE NOT FOUND");
    EXPECT_EQ(window(), nullptr);
}

// The build puts the program's own sounds beside it, where start-up names
// them: BC Scan opens the scanner on a fresh install.
TEST_F(ShipmentScanScreenTest, BcScanOpensWithTheSoundsTheBuildPutBesideTheProgram)
{
    // Start-up names the sounds in the program folder; each must be a real WAV between 50 ms and 2
    // s and under 64 KiB.
    SetStartupValues(QStringLiteral(OE_PROGRAM_FOLDER));
    for (const QString& path : {MainMod::ErrorSoundPath, MainMod::SuccessSoundPath}) {
        const int ms = WavDurationMs(path);
        EXPECT_GT(ms, 50) << path.toStdString();
        EXPECT_LT(ms, 2000) << path.toStdString();
        EXPECT_LT(QFileInfo(path).size(), 64 * 1024) << path.toStdString();
    }
    auto* f = openOrder();
    click(control<QPushButton>(f, "btnScan"));
    EXPECT_NE(window(), nullptr);
    EXPECT_TRUE(messages_->empty());
}

TEST_F(ShipmentScanScreenTest, LabelsOfTheOrderOrAnEdiOrderRequireTheCustomerLabel)
{
    auto* f = openOrder();
    click(control<QPushButton>(f, "btnScan"));
    ASSERT_NE(window(), nullptr);
    // No labels for the order and a source that is not EDI: the customer label is not required.
    EXPECT_FALSE(MainMod::CustomerLabelScanRequired);
    // The entry screen is disabled while the scanner window is open.
    EXPECT_FALSE(f->isEnabled());
    window()->unload();
    settle();
    EXPECT_TRUE(f->isEnabled());

    // The order now has a non-empty customer label, so the label becomes required and the banner
    // shows.
    db().exec("INSERT INTO CustomerSNLabel (CustomerSN, OrderID, OrderRow) VALUES ('', :o, 1), ('RS-1', :o, 1)",
              {{":o", order}});
    click(control<QPushButton>(f, "btnScan"));
    EXPECT_TRUE(MainMod::CustomerLabelScanRequired);
    EXPECT_TRUE(control<QLabel>(window(), "lblAddScan")->isVisibleTo(window()));
    window()->unload();
    settle();

    db().exec("DELETE FROM CustomerSNLabel");
    // An EDI source alone makes the label required and shows a warning, but the window still
    // opens.
    control<QLineEdit>(f, "txtOrderSource")->setText("EDI");
    const int before = int(messages_->messages().size());
    click(control<QPushButton>(f, "btnScan"));
    EXPECT_TRUE(MainMod::CustomerLabelScanRequired);
    ASSERT_EQ(int(messages_->messages().size()), before + 1);
    EXPECT_EQ(messages_->last().text, "Serial label must be printed and applied for this load/order. ");
    EXPECT_EQ(messages_->last().title, "Label Not Printed");
    EXPECT_NE(window(), nullptr);
}

TEST_F(ShipmentScanScreenTest, TheFirstScanSavesTheShipmentHeldAndTheSaveDoesNotPostTheUnitAgain)
{
    auto* f = openOrder();
    const qint64 unit = addUnit(2);
    click(control<QPushButton>(f, "btnScan"));
    ScanWindow* w = window();
    ASSERT_NE(w, nullptr);
    scan(w, "EMP417");
    // The first accepted unit saves the shipment as held and posts the unit.
    scan(w, QStringLiteral("sn%1").arg(unit));
    EXPECT_EQ(result(w), QStringLiteral("SN%1\nOK\n10:30:00").arg(unit));
    const qint64 shipment = db().scalar("SELECT ID FROM Shipment WHERE OrderID = :o", {{":o", order}}).toLongLong();
    ASSERT_NE(shipment, 0);
    EXPECT_EQ(count("SELECT Held FROM Shipment WHERE ID = :s", {{":s", shipment}}), 1);
    EXPECT_EQ(control<QLineEdit>(f, "txtID")->text(), QString::number(shipment));
    // The screen switches to editing the saved shipment.
    EXPECT_EQ(control<QLineEdit>(f, "txtEdit")->text(), "True");
    EXPECT_TRUE(f->ShipmentChanged);
    // Line 4 is the third row of the grid.
    EXPECT_EQ(f->Items()->TextMatrix(3, ShipCol::ThisShipment), "1");
    EXPECT_EQ(f->Items()->TextMatrix(3, ShipCol::Scanned), "1");
    EXPECT_EQ(f->Items()->TextMatrix(3, ShipCol::TotalShipped), "1");
    EXPECT_EQ(f->ItemsCopy()->TextMatrix(3, ShipCol::ThisShipment), "1");
    auto* sn = control<GridView>(f, "vsfgSN")->grid();
    ASSERT_EQ(sn->Rows(), 1);
    EXPECT_EQ(sn->TextMatrix(0, 0), QString::number(unit));
    EXPECT_EQ(count("SELECT ShipmentRow FROM ItemSN WHERE ID = :u", {{":u", unit}}), 4);
    EXPECT_EQ(shipped(4), 1);

    // A refused scan leaves the grid as it is.
    scan(w, "EMP417");
    // Scanning the same unit again is refused, and the grid keeps its 1.
    scan(w, QStringLiteral("SN%1").arg(unit));
    EXPECT_EQ(result(w), QStringLiteral("SN%1\nAlready Scanned on this Shipment\n10:30:00").arg(unit));
    EXPECT_EQ(f->Items()->TextMatrix(3, ShipCol::ThisShipment), "1");
    acknowledge(w);
    click(control<QPushButton>(w, "btnExit"));
    settle();
    EXPECT_TRUE(f->isEnabled());

    // Saving the shipment posts the grid's difference against what is
    // stored: the scanned unit is not posted a second time.
    messages_->answer(MsgResult::No);
    // Answers No to the question the save asks, then saves.
    click(control<QPushButton>(f, "btnSave"));
    // The save posts only its difference from what is stored; the scanned unit is already stored,
    // so shipped stays at 1.
    EXPECT_EQ(shipped(4), 1);
    EXPECT_EQ(count("SELECT Qty FROM ShipmentItems WHERE ShipmentID = :s AND Row = 4", {{":s", shipment}}), 1);
    EXPECT_EQ(count("SELECT Held FROM Shipment WHERE ID = :s", {{":s", shipment}}), 0);
    // One posting in all: -1 for that fabric.
    EXPECT_EQ(count("SELECT SUM(TranQty) FROM ProcessPartQty WHERE ItemID = :i AND BodyFabricID = :b",
                    {{":i", style}, {":b", body[2]}}),
              -1);
    // Taken from the order's location 10: 100 - 1 = 99.
    EXPECT_EQ(stockAt(2, 10, "Quantity"), 99);
}

TEST_F(ShipmentScanScreenTest, ACodeWithLeadingZerosIsListedByTheUnitNumberSoItsRemovalTakesItOff)
{
    auto* f = openOrder();
    const qint64 unit = addUnit(2);
    // The unit number padded with zeros after the prefix.
    const QString code = QStringLiteral("SN000%1").arg(unit);
    qint16 scanned = 0;
    // Calls BCScan directly with badge 417 and no label.
    f->BCScan(code, "417", "", scanned);
    ASSERT_EQ(scanned, shipping::ScanAccepted);
    auto* sn = control<GridView>(f, "vsfgSN")->grid();
    ASSERT_EQ(sn->Rows(), 1);
    EXPECT_EQ(sn->TextMatrix(0, 0), QString::number(unit));

    QString removed = code;
    int answer = 0;
    // Removal with the same padded code finds the row listed by unit number and answers 1.
    f->BCScanRemove(removed, "417", answer);
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(sn->Rows(), 0);
    EXPECT_EQ(f->Items()->TextMatrix(3, ShipCol::Scanned), "0");
}

TEST_F(ShipmentScanScreenTest, ScansAfterShipFromIsChangedTakeStoredStockAndTheLineCostGrowsWithEachUnit)
{
    auto* f = openOrder();
    const qint64 first = addUnit(0), second = addUnit(0);
    qint16 scanned = 0;
    // The first scan stores the shipment from the order's location, 10.
    f->BCScan(QStringLiteral("SN%1").arg(first), "417", "", scanned);
    ASSERT_EQ(scanned, shipping::ScanAccepted);
    const qint64 shipment = db().scalar("SELECT ID FROM Shipment WHERE OrderID = :o", {{":o", order}}).toLongLong();
    // Ship-from is changed on the screen only; the stored shipment is still at 10.
    ASSERT_TRUE(control<IdCombo>(f, "cmbLocation")->SelectID(20));
    f->BCScan(QStringLiteral("SN%1").arg(second), "417", "", scanned);
    ASSERT_EQ(scanned, shipping::ScanAccepted);
    // The second scan still takes stock from the stored location: 100 - 2 = 98, with no row at 20.
    EXPECT_EQ(stockAt(0, 10, "Quantity"), 98);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemLocation WHERE LocationID = 20"), 0);
    // Two units of a line costing 40 each.
    EXPECT_EQ(num("SELECT CostExt FROM ShipmentItems WHERE ShipmentID = :s AND Row = 1", {{":s", shipment}}), 80);

    // The save moves the shipment, both units with it, to the new location.
    messages_->answer(MsgResult::No);
    // The save moves the shipment and both units to 20: location 10 gets its 2 back, 20 goes to
    // -2, and the reservation ends at 10 - 2 = 8.
    click(control<QPushButton>(f, "btnSave"));
    EXPECT_EQ(count("SELECT LocationID FROM Shipment WHERE ID = :s", {{":s", shipment}}), 20);
    EXPECT_EQ(stockAt(0, 10, "Quantity"), 100);
    EXPECT_EQ(stockAt(0, 20, "Quantity"), -2);
    EXPECT_EQ(stockAt(0, 10, "SpokenFor"), 8);
    EXPECT_EQ(shipped(1), 2);
}

TEST_F(ShipmentScanScreenTest, AScanOnAShipmentThatCannotBeSavedAnswers99)
{
    auto* f = openOrder();
    // Without Terms the save refuses with its message.
    control<IdCombo>(f, "cmbTerms")->setListIndex(-1);
    // Terms were cleared just above, so the save that the first scan triggers is refused with its
    // message.
    click(control<QPushButton>(f, "btnScan"));
    ScanWindow* w = window();
    ASSERT_NE(w, nullptr);
    const qint64 unit = addUnit(0);
    scan(w, "EMP417");
    scan(w, QStringLiteral("SN%1").arg(unit));
    // The refused save makes the scan answer 99.
    EXPECT_EQ(result(w), QStringLiteral("SN%1\nShipment Must be Saved Before Scanning\n10:30:00").arg(unit));
    EXPECT_EQ(messages_->last().text, "Customer, Order, Ship From, Terms, and Shipment Quantities are required.");
    // Nothing is stored, and no scan is logged.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Shipment"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ShipScanLog"), 0);
    // The screen still marks the shipment as changed, so it can be saved later.
    EXPECT_TRUE(f->ShipmentChanged);
}

} // namespace
