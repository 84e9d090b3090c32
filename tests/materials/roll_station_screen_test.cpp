/*
 * Drives the fabric roll station form as a scanner operator would: a scan is typing into a named
 * box and pressing Enter, and buttons, combos and the tab control are read back. The fixture signs
 * in and points the label printer and the scale at its printer and scale members. It turns live
 * fabric inventory on and seeds two locations, two plants, one fabric at 500 in stock with 200
 * spoken for, and one received 40-yard roll. It then opens the form through Actions::run and finds
 * it in FormRegistry. Each test checks the screen's fields together with the database rows, the
 * printer's jobs and the message log.
 */
#include "materials/FabricRolls.h"
#include "materials/forms/frmFabricRollFunctions.h"
#include "materials/forms/frmFabricRollNavigator.h"
#include "app/MainMod.h"
#include "runtime/Actions.h"
#include "MaterialsFixture.h"
#include "support/PtyScale.h"
#include "support/ScreenTest.h"
#include "support/SocketPrinter.h"
#include "support/Widgets.h"

#include <QApplication>
#include <QTabWidget>

using namespace oe;
using namespace oe::test;

namespace {

class RollStationScreenTest : public ScreenTest {
protected:
    // Ids of the fabric, the North plant and the fixture's roll, set in SetUp.
    qint64 fabric = 0, plant = 0, rollId = 0;
    // Printer and scale live as long as the test; SetUp hands their name and device to MainMod,
    // where the form reads them.
    SocketPrinter printer;
    PtyScale scale;
    frmFabricRollFunctions* f = nullptr;
    void SetUp() override
    {
        ScreenTest::SetUp();
        signInAs("Admin");
        MainMod::LabelPrinterName = printer.name();
        MainMod::ScaleComPort = scale.device();
        // With live inventory on, station actions move company stock and plant stock.
        MainMod::FabricRollInventoryLive = true;
        // Main is inserted first and made the default location, which the opening test expects in
        // cmbLocation.
        const qint64 location = db().insert("INSERT INTO Location (Name) VALUES ('Main')");
        db().insert("INSERT INTO Location (Name) VALUES ('Annex')");
        MainMod::DefaultLocationID = location;
        fabric = addBOMItem(db(), "Velvet Blue", addCategory(db(), "Fabric", "YD"));
        // Starting stock for the checks below: using 10 yards leaves 490, emptying the 40-yard
        // roll leaves 460, and receiving 10 gives 510.
        db().exec("UPDATE BOMItem SET Quantity = 500, SpokenFor = 200 WHERE ID = :id", {{":id", fabric}});
        db().insert("INSERT INTO Plants (Name) VALUES ('South')");
        // Two plants so cmbPlant lists 2; plant keeps North's id for the BOMItemLocation checks.
        plant = db().insert("INSERT INTO Plants (Name) VALUES ('North')");
        // Core 3 and 0.75 per yard drive the check-in arithmetic: (25.50 − 3) / 0.75 = 30 yards.
        rollId = InsertRoll(db(), {{"ItemID", fabric},
                                   {"ItemName", "Velvet Blue"},
                                   {"Yards", 40.0},
                                   {"CoreWeight", 3.0},
                                   {"WeightPerYard", 0.75},
                                   {"Received", true},
                                   {"Deleted", false},
                                   {"WarehouseLocation", "A1"}});
        // Opened through the action registry; settle lets pending events run before the form is
        // looked up.
        ASSERT_TRUE(Actions::run("frmFabricRollFunctions"));
        settle();
        f = FormRegistry::instance().find<frmFabricRollFunctions>();
        ASSERT_TRUE(f);
    }
    void TearDown() override
    {
        // Clears the globals SetUp filled, so a later test does not reach this test's printer or
        // scale.
        MainMod::LabelPrinterName.clear();
        MainMod::ScaleComPort.clear();
        ScreenTest::TearDown();
    }
    TextBox* box(const char* name) { return control<TextBox>(f, name); }
    QString text(const char* name) { return box(name)->text(); }
    // Typing, then Enter, which is what fires the box's scan handling.
    void scan(const char* name, const QString& text)
    {
        typeInto(box(name), text);
        pressEnter(box(name));
    }
    // Tab indexes used below: 0 check-out, 1 check-in, 2 empty roll, 3 change location, 4 purchase
    // order.
    int tab() { return control<QTabWidget>(f, "SSTab1")->currentIndex(); }
    void choosePlant(const QString& name) { control<IdCombo>(f, "cmbPlant")->setText(name); }
    // Scanned label form: "FR" and the id padded to nine digits, e.g. id 7 gives "FR000000007".
    QString roll() { return "FR" + QString::number(rollId).rightJustified(9, '0'); }
    // Reads the stored roll anew, so it shows what a save wrote.
    double yards() { return ReadRoll(db(), rollId)->value("Yards").toDouble(); }
};

TEST_F(RollStationScreenTest, OpensReadyForAnActionWithTheDefaultLocation)
{
    EXPECT_EQ(tab(), 0);
    EXPECT_EQ(QApplication::focusWidget(), box("txtAction"));
    // No plant is chosen at first (index -1), though both plants are listed.
    EXPECT_EQ(control<IdCombo>(f, "cmbPlant")->ListIndex(), -1);
    EXPECT_EQ(control<IdCombo>(f, "cmbPlant")->ListCount(), 2);
    EXPECT_EQ(control<IdCombo>(f, "cmbLocation")->Text(), "Main");
}

TEST_F(RollStationScreenTest, AnOpenRollNavigatorListsTheFabricOfTheRollShown)
{
    // The navigator is opened first, so LoadSN has a navigator to update.
    ASSERT_TRUE(Actions::run("frmFabricRollNavigator"));
    settle();
    auto* nav = FormRegistry::instance().find<frmFabricRollNavigator>();
    ASSERT_TRUE(nav);
    f->LoadSN(QString::number(rollId));
    EXPECT_EQ(control<IdCombo>(nav, "cmbItem")->Text(), "Velvet Blue");
    // Unloads the navigator and settles, so the registry no longer finds it.
    nav->unload();
    settle();
    f->LoadSN(QString::number(rollId)); // with the navigator closed, the station alone shows the roll
    EXPECT_EQ(text("txtFabricName"), "Velvet Blue");
}

TEST_F(RollStationScreenTest, CommandWordsChooseTabsAndOthersAreRefused)
{
    const struct {
        const char* box;
        const char* text;
        int tab;
        const char* result;
    } cases[] = {
        {"txtAction", "checkin", 1, ""},
        {"txtAction", "EmptyRoll", 2, ""},
        {"txtAction", "changelocation", 3, ""},
        {"txtAction", "po", 4, ""},
        {"txtAction", "CHECKOUT", 0, ""},
        {"txtAction", "bogus", 0, "INVALID ACTION ENTERED"},
        {"txtAction", "", 0, "INVALID ACTION ENTERED"},
        {"txtAction", "save", 0, "CHECKIN REQUIRES SN AND PLANT"},
        {"txtSNCheckOut", "SAVE", 0, "INVALID ROLL SN SCANNED AT CHECK OUT"},
        {"txtSNCheckOut", "12", 0, "INVALID ROLL SN SCANNED AT CHECK OUT"},
        {"txtSNCheckOut", "", 0, ""},
        {"txtSNCheckOut", "checkin", 1, ""},
        {"txtSNCheckIn", "emptyroll", 2, ""},
        {"txtSNEmptyRoll", "checkout", 2, "CHECKIN REQUIRES SN AND PLANT"},
        {"txtSNEmptyRoll", "", 2, "CHECKIN REQUIRES SN AND PLANT"},
    };
    // Cases run in order on the same form, so each starts on the tab the one before left; the
    // empty-roll cases rely on the earlier "emptyroll" scan.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.text);
        scan(c.box, c.text);
        EXPECT_EQ(tab(), c.tab);
        EXPECT_EQ(text("txtResult"), c.result);
        // The action box is emptied after each scan, so the next command starts blank.
        if (QString(c.box) == "txtAction") {
            EXPECT_EQ(text("txtAction"), "");
        }
    }
}

TEST_F(RollStationScreenTest, CheckInScanWeighsTheRollAndSaveScanPostsTheYardsUsed)
{
    // A plant is chosen first, since check-in needs one.
    choosePlant("North");
    scan("txtAction", "CHECKIN");
    // The scanned form is taken in lower case too; Enter replaces it with the nine-digit number
    // without "FR".
    typeInto(box("txtSNCheckIn"), roll().toLower());
    pressEnter(box("txtSNCheckIn"));
    EXPECT_EQ(text("txtSNCheckIn"), QString::number(rollId).rightJustified(9, '0'));
    EXPECT_EQ(text("txtYards"), "40");
    EXPECT_EQ(text("txtCheckInLocation"), "A1");
    // The weigh button stays disabled while the scale is asked.
    EXPECT_FALSE(control<QPushButton>(f, "btnGetWeight")->isEnabled());
    // While the scale is asked, the screen takes keys.
    typeInto(box("txtCheckInLocation"), "B2");
    // The scale answers 25.50; net 25.50 − 3 = 22.5, and 22.5 / 0.75 = 30 yards.
    scale.answerNext("   25.50 lb\r\n");
    ASSERT_TRUE(waitFor([&] { return control<QPushButton>(f, "btnGetWeight")->isEnabled(); }));
    EXPECT_EQ(text("txtCheckInTotalWeight"), "25.50");
    EXPECT_EQ(text("txtCheckInNetWeight"), "22.5");
    EXPECT_EQ(text("txtCheckInYards"), "30");
    // Saving is a command word in the action box, not only a button.
    scan("txtAction", "save");
    EXPECT_EQ(text("txtResult"), "SN: " + roll().mid(2) + " CHECKED IN");
    EXPECT_DOUBLE_EQ(yards(), 30);
    EXPECT_EQ(ReadRoll(db(), rollId)->value("WarehouseLocation").toString(), "B2");
    // 40 to 30 yards uses 10: company stock drops 500 to 490, and the plant row, absent before,
    // ends at −10.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Quantity FROM BOMItem WHERE ID = :id", {{":id", fabric}}).toDouble(), 490);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Quantity FROM BOMItemLocation WHERE LocationID = :p", {{":p", plant}}).toDouble(),
                     -10);
    EXPECT_EQ(printer.jobs(1).size(), 1);
    // After the save the fields are cleared for the next roll.
    EXPECT_EQ(text("txtSNCheckIn"), "");
    EXPECT_EQ(text("txtCheckInLocation"), "");
    EXPECT_EQ(text("txtFabricName"), "");
}

TEST_F(RollStationScreenTest, AScaleThatDoesNotAnswerLeavesNoYardsAndSaveChangesNone)
{
    choosePlant("North");
    scan("txtAction", "CHECKIN");
    scan("txtSNCheckIn", roll());
    // The form sends these four bytes to the scale when the roll is scanned.
    EXPECT_EQ(scale.received(4), QByteArray("IP\r\n"));
    // Waits up to 6000 ms for the form to give up on the scale and enable the button again.
    ASSERT_TRUE(waitFor([&] { return control<QPushButton>(f, "btnGetWeight")->isEnabled(); }, 6000));
    EXPECT_EQ(text("txtCheckInTotalWeight"), "0");
    EXPECT_EQ(text("txtCheckInYards"), "");
    EXPECT_EQ(text("txtResult"), "ERROR GETTTING WEIGHT FROM SCALES");
    // Saving with no yards keeps 40, logs "No Change" and prints no label.
    click(control<QPushButton>(f, "btnSaveCheckIn"));
    EXPECT_DOUBLE_EQ(yards(), 40);
    EXPECT_EQ(db().scalar("SELECT Notes FROM RollSNActions").toString(), "No Change");
    EXPECT_TRUE(printer.jobs().isEmpty());
}

TEST_F(RollStationScreenTest, CheckInYardsOutsideTheLimitAreRefusedWithAMessage)
{
    choosePlant("North");
    scan("txtAction", "CHECKIN");
    box("txtSNCheckIn")->setText(QString::number(rollId));
    for (const char* y : {"100.01", "-1"}) {
        box("txtCheckInYards")->setText(y);
        // Cleared before each click, so exactly one message is counted per refusal.
        messages_->clear();
        click(control<QPushButton>(f, "btnSaveCheckIn"));
        ASSERT_EQ(messages_->messages().size(), 1u);
        EXPECT_EQ(messages_->last().text, "Invalid Yards entered. Must be between 0 and 100.");
        EXPECT_EQ(messages_->last().title, "Invalid Yards");
    }
    // Refused saves write no log row.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM RollSNActions").toInt(), 0);
    // 100 itself is accepted, so the upper bound is inclusive.
    box("txtCheckInYards")->setText("100");
    click(control<QPushButton>(f, "btnSaveCheckIn"));
    EXPECT_DOUBLE_EQ(yards(), 100);
}

TEST_F(RollStationScreenTest, RetainedCheckOutChecksEachScannedRollOutAtOnce)
{
    scan("txtAction", "CHECKOUT");
    // With Retain checked, the schedule and location stay filled, so each roll scan checks out at
    // once.
    control<QCheckBox>(f, "chkCheckOutRetain")->setChecked(true);
    // "SC55" is stored as SID "55", without the prefix.
    box("txtCheckOutScheduleID")->setText("SC55");
    box("txtCheckOutLocation")->setText("Table 4");
    // A roll added after the form opened is still found; the scan uses "FR" with the unpadded id.
    const qint64 second = InsertRoll(db(), {{"ItemID", fabric}, {"Yards", 20.0}, {"Deleted", false}});
    for (qint64 id : {rollId, second}) {
        scan("txtSNCheckOut", "FR" + QString::number(id));
        EXPECT_EQ(text("txtResult"), "SN: " + QString::number(id) + " CHECKED OUT");
        EXPECT_EQ(ReadRoll(db(), id)->value("SID").toString(), "55");
        EXPECT_EQ(text("txtCheckOutLocation"), "Table 4");
    }
    // Unretained, the scan waits for the location.
    control<QCheckBox>(f, "chkCheckOutRetain")->setChecked(false);
    // Unretained, the scan clears the location and moves focus to the schedule box, and the
    // check-out waits for a location.
    scan("txtSNCheckOut", roll());
    EXPECT_EQ(text("txtCheckOutLocation"), "");
    EXPECT_EQ(QApplication::focusWidget(), box("txtCheckOutScheduleID"));
    scan("txtCheckOutLocation", "");
    EXPECT_EQ(text("txtResult"), "CHECKOUT REQUIRES SN AND LOCATION");
    scan("txtCheckOutLocation", "Table 5");
    EXPECT_EQ(ReadRoll(db(), rollId)->value("CheckOutLocation").toString(), "Table 5");
    // Two retained check-outs plus the unretained one.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM RollSNActions WHERE Action = 'Check Out'").toInt(), 3);
}

TEST_F(RollStationScreenTest, EmptyRollAndChangeLocationByScan)
{
    choosePlant("North");
    scan("txtAction", "EMPTYROLL");
    // Emptying sets the roll to 0 and takes its 40 yards off company stock: 500 to 460.
    scan("txtSNEmptyRoll", roll());
    EXPECT_EQ(text("txtResult"), "SN: " + roll().mid(2) + " REMOVED");
    EXPECT_DOUBLE_EQ(yards(), 0);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Quantity FROM BOMItem WHERE ID = :id", {{":id", fabric}}).toDouble(), 460);

    scan("txtAction", "CHANGELOCATION");
    // The roll scan moves focus to the warehouse box; scanning Z9 there saves the move, and the
    // log keeps A1 as PrevLocation.
    scan("txtSNChangeLocation", roll());
    EXPECT_EQ(QApplication::focusWidget(), box("txtWarehouseLocation"));
    scan("txtWarehouseLocation", "Z9");
    EXPECT_EQ(text("txtResult"), "SN: " + roll().mid(2) + " LOCATION UPDATED");
    EXPECT_EQ(ReadRoll(db(), rollId)->value("WarehouseLocation").toString(), "Z9");
    EXPECT_EQ(db().scalar("SELECT PrevLocation FROM RollSNActions WHERE Action = 'Change Location'").toString(), "A1");
    EXPECT_EQ(printer.jobs(1).size(), 1);
}

TEST_F(RollStationScreenTest, ReceiptAgainstAScannedPurchaseOrderLine)
{
    // A PO line for the fixture fabric; the vendor is made active, and the fabric gets a weight
    // per yard, a bin and an active core.
    const qint64 mill = addVendor(db(), "Mill");
    const qint64 po = db().insert("INSERT INTO PurchaseOrder (VendorID) VALUES (:v)", {{":v", mill}});
    const qint64 line = db().insert("INSERT INTO PurchaseOrderItems (POID, ItemID, Row) VALUES (:po, :i, 1)",
                                    {{":po", po}, {":i", fabric}});
    db().exec("UPDATE Vendor SET Inactive = 0");
    db().exec("UPDATE BOMItem SET Weight = 1.25, InActive = 0, BinLocation = 'R-7' WHERE ID = :id", {{":id", fabric}});
    db().exec("INSERT INTO FabricRollCore (Name, Weight, InActive) VALUES ('Tube', 3, 0)");
    // Closes and reopens the form, so its vendor, fabric and core lists include the rows added
    // here.
    FormRegistry::instance().closeAll(true);
    settle();
    ASSERT_TRUE(Actions::run("frmFabricRollFunctions"));
    settle();
    f = FormRegistry::instance().find<frmFabricRollFunctions>();

    scan("txtAction", "PO");
    EXPECT_EQ(tab(), 4);
    // "po" plus the line id fills the PO, row, fabric and vendor; the weight per yard shows with
    // four decimals and is locked, and the warehouse comes from BinLocation.
    scan("txtScanPO", "po" + QString::number(line));
    EXPECT_EQ(text("txtPOPO"), QString::number(po));
    EXPECT_EQ(text("txtPOPORow"), "1");
    EXPECT_EQ(control<IdCombo>(f, "cmbFabric")->Text(), "Velvet Blue");
    EXPECT_EQ(control<IdCombo>(f, "cmbVendor")->Text(), "Mill");
    EXPECT_EQ(text("txtPOWeightPerYard"), "1.2500");
    EXPECT_FALSE(box("txtPOWeightPerYard")->isEnabled());
    EXPECT_EQ(text("txtPOWarehouseLocation"), "R-7");
    control<IdCombo>(f, "cmbCore")->setText("Tube");
    // 10 yards × 1.25 = 12.5 total, and 12.5 − core 3 = 9.5 net.
    typeInto(box("txtPOYards"), "10");
    EXPECT_EQ(text("txtPOTotalWeight"), "12.5");
    EXPECT_EQ(text("txtPONetWeight"), "9.5");

    // The new roll takes the default location Main and adds 10 to stock; the yards are cleared but
    // the PO stays for the next roll.
    click(control<QPushButton>(f, "btnSavePO"));
    const auto r = db().one("SELECT * FROM RollSN WHERE POID = :po", {{":po", po}});
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(r->value("Yards").toDouble(), 10);
    EXPECT_DOUBLE_EQ(r->value("CoreWeight").toDouble(), 3);
    EXPECT_EQ(r->value("Location").toString(), "Main");
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Quantity FROM BOMItem WHERE ID = :id", {{":id", fabric}}).toDouble(), 510);
    EXPECT_EQ(text("txtPOYards"), "");
    EXPECT_EQ(text("txtPOPO"), QString::number(po));
    EXPECT_EQ(printer.jobs(1).size(), 1);

    // The same 0 to 100 bound as check-in, with its own wording.
    for (const char* y : {"100.01", "-1"}) {
        messages_->clear();
        box("txtPOYards")->setText(y);
        click(control<QPushButton>(f, "btnSavePO"));
        ASSERT_EQ(messages_->messages().size(), 1u);
        EXPECT_EQ(messages_->last().text, "Invalid Qty. Must be between 0 and 100.");
    }
    // A bad PO scan clears the PO, so the next save is refused; the count of two rolls is the
    // fixture roll plus the one received above.
    scan("txtScanPO", "X12");
    EXPECT_EQ(text("txtResult"), "INVALID PO SCANNED AT PURCHASE ORDER");
    EXPECT_EQ(text("txtPOPO"), "");
    messages_->clear();
    box("txtPOYards")->setText("5");
    click(control<QPushButton>(f, "btnSavePO"));
    EXPECT_EQ(messages_->last().text, "You must select a PO, Row, Fabric, Vendor, Yards, and Location before saving.");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM RollSN").toInt(), 2);
}

} // namespace
