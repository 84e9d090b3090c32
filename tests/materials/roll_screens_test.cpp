// The fabric roll screens driven offscreen: the navigator, the cores.
#include "app/MainMod.h"
#include "documents/Labels.h"
#include "materials/FabricRollSearch.h"
#include "materials/forms/frmFabricRollCoreEntryEdit.h"
#include "materials/forms/frmFabricRollEntryEdit.h"
#include "materials/forms/frmFabricRollNavigator.h"
#include "materials/forms/frmFabricRollWeightCalc.h"
#include "materials/forms/frmScaleTest.h"
#include "platform/Codepage.h"
#include "runtime/Actions.h"
#include "runtime/Clock.h"
#include "runtime/forms/GridView.h"
#include "MaterialsFixture.h"
#include "support/PtyScale.h"
#include "support/ScreenTest.h"
#include "support/SocketPrinter.h"
#include "support/Widgets.h"

#include <QClipboard>
#include <QPlainTextEdit>
#include <QGuiApplication>
#include <QPushButton>

using namespace oe;
using namespace oe::test;

namespace {

class RollScreenTest : public ScreenTest {
protected:
    // IDs of the Linen and Velvet BOMItem rows made in SetUp; tests use them as the ItemID of the
    // rolls they insert.
    qint64 linen = 0, velvet = 0;
    // Receives the label jobs the screens send; SetUp names it as MainMod's label printer, and
    // tests compare its jobs byte for byte with the expected label text.
    SocketPrinter printer_;
    void SetUp() override
    {
        // The base SetUp runs first, because main_ and db() come from it; the sign-in and the
        // fabric rows below depend on both.
        ScreenTest::SetUp();
        main_->setSignedIn(true);
        signInAs("Admin");
        // Set before any screen opens, so every Print in these tests reaches printer_.
        MainMod::LabelPrinterName = printer_.name();
        // The clock is pinned so any date a screen stamps on a roll or receipt is the same on
        // every run.
        Clock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
        const qint64 cat = addCategory(db(), "Fabric", "YD");
        linen = addBOMItem(db(), "Linen", cat);
        velvet = addBOMItem(db(), "Velvet", cat);
    }
    void TearDown() override
    {
        // Unpinned before the base teardown, so later tests see the real clock again.
        Clock::reset();
        ScreenTest::TearDown();
    }
    // Writes a RollSN row directly, bypassing the entry screen: PORow 1, not deleted, not checked
    // out, with PO 10 unless given. These rows give the navigator something to search.
    void roll(qint64 id, qint64 item, const char* name, double yards, const char* whse, qint64 po = 10)
    {
        db().exec("INSERT INTO RollSN (ID, ItemID, ItemName, Yards, WarehouseLocation, POID, PORow, Deleted, CheckOut) "
                  "VALUES (:id, :i, :n, :y, :w, :po, 1, 0, 0)",
                  {{":id", id}, {":i", item}, {":n", name}, {":y", yards}, {":w", whse}, {":po", po}});
    }
    // Runs the named action, expecting it to succeed, then returns the registered form of type F;
    // callers ASSERT on the result before using it.
    template <class F> F* open(const char* target)
    {
        EXPECT_TRUE(Actions::run(QString::fromLatin1(target)));
        return FormRegistry::instance().find<F>();
    }
    // The control type defaults to TextBox, which covers the plain text boxes these tests read
    // most often.
    template <class C = TextBox> C* in(QWidget* f, const char* name) { return control<C>(f, name); }
    static Grid& grid(QWidget* f) { return *control<GridView>(f, "vsfgItems")->grid(); }
    // Collects the SN column from row 1 down. Row 0 is the header, so a grid holding only its
    // header yields an empty list.
    static QStringList sns(QWidget* f)
    {
        QStringList out;
        for (int r = 1; r < grid(f).Rows(); ++r)
            out << grid(f).TextMatrix(r, RollCol::SN);
        return out;
    }
};

// The navigator raises MainMod's open flag while it is shown. Its grid stays empty until Search,
// and Clear and Exit undo what Search and Open did.
TEST_F(RollScreenTest, NavigatorSearchClearAndTheOpenFlag)
{
    roll(1, linen, "Linen", 12.5, "A-1");
    roll(2, velvet, "Velvet", 0, "A-2");
    EXPECT_FALSE(MainMod::FabricRollNavigatorOpen);
    auto* f = open<frmFabricRollNavigator>("frmFabricRollNavigator");
    ASSERT_TRUE(f);
    EXPECT_TRUE(MainMod::FabricRollNavigatorOpen);
    // Zero rows means not even the header; a search with no matches still leaves one row.
    EXPECT_EQ(grid(f).Rows(), 0);  // nothing until a search
    EXPECT_EQ(in<IdCombo>(f, "cmbItem")->ListCount(), 2);
    EXPECT_EQ(in<IdCombo>(f, "cmbItem")->ListIndex(), -1);

    click(in<QPushButton>(f, "btnSearch"));
    // Velvet's 0-yard roll is listed because chkHasQty is off. Total yards is 12.5 + 0 = 12.5.
    EXPECT_EQ(sns(f), (QStringList{"1", "2"}));
    EXPECT_EQ(in(f, "txtTotalYards")->text(), "12.5");

    typeInto(in(f, "txtWarehouseLocation"), "zzz");
    click(in<QPushButton>(f, "btnSearch"));
    EXPECT_EQ(grid(f).Rows(), 1);  // the header alone
    EXPECT_EQ(in(f, "txtTotalYards")->text(), "0");

    // Checked just before Clear, to show that Clear resets the boxes and grid but leaves this
    // setting as it is.
    in<CheckBox>(f, "chkHasQty")->setValue(1);
    click(in<QPushButton>(f, "btnClear"));
    EXPECT_EQ(grid(f).Rows(), 0);
    EXPECT_EQ(in(f, "txtWarehouseLocation")->text(), "");
    EXPECT_EQ(in(f, "txtTotalYards")->text(), "");
    EXPECT_EQ(in<CheckBox>(f, "chkHasQty")->Value(), 1);

    click(in<QPushButton>(f, "btnExit"));
    // The events still pending after Exit are run before the flag is checked, so the form's
    // closing has taken effect.
    settle();
    EXPECT_FALSE(MainMod::FabricRollNavigatorOpen);
}

// LoadFabric picks the fabric by ID, empties the PO, SN and check-out filters, and searches again
// with chkHasQty as it was.
TEST_F(RollScreenTest, LoadFabricListsOneFabricWithTheQtySettingKept)
{
    roll(1, linen, "Linen", 12.5, "A-1", 10);
    roll(2, linen, "Linen", 0, "A-2", 10);
    roll(3, velvet, "Velvet", 3, "A-3", 10);
    // Inactive and in another category, so cmbItem starts without this fabric.
    const qint64 retired = addBOMItem(db(), "Retired Tweed", addCategory(db(), "Fabric Old"));
    db().exec("UPDATE BOMItem SET InActive = 1 WHERE ID = :id", {{":id", retired}});
    roll(4, retired, "Retired Tweed", 5, "B-1", 11);

    auto* f = open<frmFabricRollNavigator>("frmFabricRollNavigator");
    // These filters would exclude roll 1 if LoadFabric kept them; for example, PO 99 matches no
    // roll.
    in<CheckBox>(f, "chkHasQty")->setValue(1);
    typeInto(in(f, "txtPO"), "99");
    typeInto(in(f, "txtSNSearch"), "3");
    typeInto(in(f, "txtCheckOutLocation"), "Table 1");

    f->LoadFabric(QString::number(linen));
    EXPECT_EQ(in<IdCombo>(f, "cmbItem")->Text(), "Linen");
    EXPECT_EQ(in(f, "txtPO")->text(), "");
    EXPECT_EQ(in(f, "txtSNSearch")->text(), "");
    EXPECT_EQ(in(f, "txtCheckOutLocation")->text(), "");
    EXPECT_EQ(in<CheckBox>(f, "chkHasQty")->Value(), 1);
    // Roll 2 has 0 yards and is dropped because chkHasQty stays on; roll 3 is Velvet, so only roll
    // 1 is left.
    EXPECT_EQ(sns(f), QStringList{"1"});
    EXPECT_EQ(in(f, "txtTotalYards")->text(), "12.5");

    // A fabric the list lacks is added and listed.
    f->LoadFabric(QString::number(retired));
    EXPECT_EQ(in<IdCombo>(f, "cmbItem")->Text(), "Retired Tweed");
    EXPECT_EQ(sns(f), QStringList{"4"});
    // An ID that names no raw material lists nothing.
    f->LoadFabric("987654");
    EXPECT_EQ(in<IdCombo>(f, "cmbItem")->ListIndex(), -1);
    EXPECT_EQ(grid(f).Rows(), 0);
}

TEST_F(RollScreenTest, PrintSendsOneLabelPerSelectedRowTopToBottom)
{
    // Four rolls give five grid rows: the header plus rolls 11 to 14 in rows 1 to 4.
    for (qint64 id : {11, 12, 13, 14})
        roll(id, linen, "Linen", 5, "A-1");
    auto* f = open<frmFabricRollNavigator>("frmFabricRollNavigator");
    click(in<QPushButton>(f, "btnSearch"));
    ASSERT_EQ(grid(f).Rows(), 5);

    // Rows 3 up to 2 (selected from the bottom): rolls 12 and 13, in order.
    grid(f).Select(3, 0, 2, 0);
    click(in<QPushButton>(f, "btnPrint"));
    auto jobs = printer_.jobs(2);
    ASSERT_EQ(jobs.size(), 2);
    // Each label is RollLabelText for that SN, sent encoded as Windows-1252.
    EXPECT_EQ(jobs[0], ToWindows1252(RollLabelText(db(), "12")));
    EXPECT_EQ(jobs[1], ToWindows1252(RollLabelText(db(), "13")));

    // After Clip Board the whole grid is on the clipboard and selected, and
    // Print prints nothing until the user picks rows again.
    click(in<QPushButton>(f, "btnClipboard"));
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith("SN\tItem\tYards\tWhse Location\tPO/Line\tReceived\tCheck Out\t")) << copied.toStdString();
    // Five lines, header plus four rolls, are joined by four CRLFs, so no break follows the last
    // row.
    EXPECT_EQ(copied.count("\r\n"), 4);
    // This Print adds no job: the next check waits for three jobs in all, and the third is roll
    // 14's.
    click(in<QPushButton>(f, "btnPrint"));
    // A single row, row 4, which holds roll 11 + 3 = 14.
    grid(f).Select(4, 0);
    click(in<QPushButton>(f, "btnPrint"));
    jobs = printer_.jobs(3);
    ASSERT_EQ(jobs.size(), 3);
    EXPECT_EQ(jobs[2], ToWindows1252(RollLabelText(db(), "14")));
}

// Saves on the core screen need both name and weight. A save empties the form and reloads the list
// without selecting anything. Picking a list entry loads that core for editing.
TEST_F(RollScreenTest, CoreScreenSavesEmptiesAndRefusesMissingFields)
{
    auto* f = open<frmFabricRollCoreEntryEdit>("frmFabricRollCoreEntryEdit");
    ASSERT_TRUE(f);
    auto* list = in<IdCombo>(f, "cmbItem");
    EXPECT_EQ(list->ListCount(), 0);

    typeInto(in(f, "txtName"), "  Tube  ");
    click(in<QPushButton>(f, "btnSave"));
    EXPECT_EQ(messages_->last().text, "Name and weight are Required.");
    EXPECT_EQ(messages_->last().title, "Required Fields");
    // A refused save writes nothing and leaves the typed name untouched, spaces included.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM FabricRollCore").toInt(), 0);
    EXPECT_EQ(in(f, "txtName")->text(), "  Tube  ");

    typeInto(in(f, "txtWeight"), "4.5");
    click(in<QPushButton>(f, "btnSave"));
    // Emptied, the new core listed but not selected.
    EXPECT_EQ(in(f, "txtName")->text(), "");
    EXPECT_EQ(in(f, "txtWeight")->text(), "");
    EXPECT_EQ(in<QLabel>(f, "lblID")->text(), "");
    ASSERT_EQ(list->ListCount(), 1);
    EXPECT_EQ(list->ListIndex(), -1);
    // Listed as "Tube", so the name was trimmed of the spaces typed around it.
    EXPECT_EQ(list->List(0), "Tube");

    list->setListIndex(0);
    const qint64 id = db().scalar("SELECT ID FROM FabricRollCore").toLongLong();
    EXPECT_EQ(in<QLabel>(f, "lblID")->text(), QString::number(id));
    EXPECT_EQ(in(f, "txtWeight")->text(), "4.5");
    // Choosing the entry fills the ID label, which later saves use to update that row instead of
    // inserting.
    EXPECT_EQ(in<CheckBox>(f, "chkInactive")->Value(), 0);

    // An edit writes the row shown; an inactive core stays in this list.
    typeInto(in(f, "txtWeight"), "5");
    in<CheckBox>(f, "chkInactive")->setValue(1);
    click(in<QPushButton>(f, "btnSave"));
    // Still one row: with lblID filled, Save updated core 1 and added nothing.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM FabricRollCore").toInt(), 1);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Weight FROM FabricRollCore").toDouble(), 5);
    EXPECT_EQ(db().scalar("SELECT InActive FROM FabricRollCore").toInt(), 1);
    // Unlike the weight calculator's list, this list keeps inactive cores, so they can be edited
    // back.
    EXPECT_EQ(list->ListCount(), 1);

    list->setListIndex(0);
    EXPECT_EQ(in<CheckBox>(f, "chkInactive")->Value(), 1);
    click(in<QPushButton>(f, "btnNew"));
    EXPECT_EQ(in<QLabel>(f, "lblID")->text(), "");
    EXPECT_EQ(list->ListIndex(), -1);
    EXPECT_EQ(in<CheckBox>(f, "chkInactive")->Value(), 0);
}

class RollEntryScreenTest : public RollScreenTest {
protected:
    qint64 acme = 0, best = 0, main = 0, tube = 0;
    void SetUp() override
    {
        RollScreenTest::SetUp();
        acme = addVendor(db(), "Acme");
        best = addVendor(db(), "Best");
        main = db().insert("INSERT INTO Location (Name) VALUES ('Main')");
        db().insert("INSERT INTO Location (Name) VALUES ('Annex')");
        MainMod::DefaultLocationID = main;
        tube = db().insert("INSERT INTO FabricRollCore (Name, Weight, InActive) VALUES ('Tube', 4.5, 0)");
        db().exec("UPDATE BOMItem SET FabricRollCoreID = :c, Weight = 1.25, BinLocation = 'L-BIN' WHERE ID = :id",
                  {{":c", tube}, {":id", linen}});
        addBOMItemVendor(db(), linen, acme, 1, 1.1, 2, 1.2);
        addBOMItemVendor(db(), linen, best, 3, 3.3, 4, 3.4);
        // The line a scan of "1234,2" finds. Its vendor is Best, so the scan must not fall back to
        // Acme, Linen's first vendor.
        addPurchaseOrderLine(db(), 1234, best, 2, linen);
    }
    frmFabricRollEntryEdit* entry() { return open<frmFabricRollEntryEdit>("frmFabricRollEntryEdit"); }
    // A scan is the typed text followed by Enter in txtPOScan; the Enter key starts the lookup.
    static void scan(QWidget* f, const QString& text)
    {
        auto* box = control<TextBox>(f, "txtPOScan");
        typeInto(box, text);
        pressEnter(box);
    }
    // Reads the first column of the first row as a number; used for COUNT and single-value
    // queries.
    qint64 count(const char* sql) { return db().scalar(sql).toLongLong(); }
};

TEST_F(RollEntryScreenTest, AScannedLineFillsTheRollAndRetainKeepsItForTheNext)
{
    auto* f = entry();
    ASSERT_TRUE(f);
    // A new entry form stamps the signed-in user as the printer of the label, and starts in
    // "Calculate Tare" mode.
    EXPECT_EQ(in(f, "txtPrintedBy")->text(), MainMod::CurrentUserName);
    EXPECT_TRUE(in<OptionButton>(f, "optCalcTare")->Value());

    // A scan without a comma empties the PO boxes and looks nothing up.
    typeInto(in(f, "txtPO"), "9");
    scan(f, "1234");
    EXPECT_EQ(in(f, "txtPO")->text(), "");
    EXPECT_EQ(in<IdCombo>(f, "cmbFabric")->ListIndex(), -1);

    scan(f, "1234,2");
    EXPECT_EQ(in(f, "txtPO")->text(), "1234");
    EXPECT_EQ(in(f, "txtPORow")->text(), "2");
    EXPECT_EQ(in(f, "txtPOScan")->text(), "");
    EXPECT_EQ(in<IdCombo>(f, "cmbFabric")->Text(), "Linen");
    // The order's vendor and its costs, not the fabric's first vendor.
    EXPECT_EQ(in<IdCombo>(f, "cmbVendor")->Text(), "Best");
    // Best's costs from its vendor row: cost per yard shown with four decimals, surcharge with
    // two.
    EXPECT_EQ(in(f, "txtCostPerYard")->text(), "3.0000");
    EXPECT_EQ(in(f, "txtSurcharge")->text(), "4.00");
    EXPECT_EQ(in<IdCombo>(f, "cmbCore")->Text(), "Tube");
    EXPECT_EQ(in(f, "txtCoreWeight")->text(), "4.5");
    // The fabric has a weight per yard on file: the box is read-only, and
    // under "Enter Yards && Calculate Tare" without yards it works out to 0.
    EXPECT_TRUE(in(f, "txtWeightPerYard")->isReadOnly());
    EXPECT_EQ(in(f, "txtWeightPerYard")->text(), "0");
    // The warehouse location defaults to the fabric's bin location.
    EXPECT_EQ(in(f, "txtWarehouseLocation")->text(), "L-BIN");

    // With Retain on, each save clears only the roll's own fields, SN and yards, and keeps the PO,
    // fabric, vendor and location for the next roll.
    in<CheckBox>(f, "chkRetain")->setValue(1);
    for (const char* yards : {"30", "31"}) {
        typeInto(in(f, "txtALU"), "");
        typeInto(in(f, "txtYards"), yards);
        click(in<QPushButton>(f, "btnSave"));
        // No message means both saves passed the required-field check, the vendor coming from the
        // scan.
        EXPECT_TRUE(messages_->empty());
        EXPECT_EQ(in(f, "txtSN")->text(), "");
        EXPECT_EQ(in(f, "txtYards")->text(), "");
        EXPECT_EQ(in(f, "txtPO")->text(), "1234");
        EXPECT_EQ(in<IdCombo>(f, "cmbFabric")->Text(), "Linen");
        EXPECT_EQ(in(f, "txtWarehouseLocation")->text(), "L-BIN");
    }
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM RollSN WHERE POID = 1234 AND PORow = 2 AND VendorID = :v",
                          {{":v", best}})
                  .toInt(),
              2);
    // Each saved roll also writes one receipt row against the order, so two saves give two
    // receipts.
    EXPECT_EQ(count("SELECT COUNT(*) FROM PurchaseOrderFabricReceipt"), 2);
    const auto ids = db().all("SELECT ID FROM RollSN ORDER BY ID");
    const auto jobs = printer_.jobs(2);
    ASSERT_EQ(jobs.size(), 2);
    // The second label belongs to the second roll saved, found by ordering RollSN by ID.
    EXPECT_EQ(jobs[1], ToWindows1252(RollLabelText(db(), ids[1].value(0).toString())));

    // Without Retain the next roll starts empty and the save is refused.
    in<CheckBox>(f, "chkRetain")->setValue(0);
    // New clears the form when Retain is off, so the fabric, vendor and PO are gone and Save must
    // refuse.
    click(in<QPushButton>(f, "btnNew"));
    EXPECT_EQ(in(f, "txtPO")->text(), "");
    typeInto(in(f, "txtYards"), "5");
    click(in<QPushButton>(f, "btnSave"));
    EXPECT_EQ(messages_->last().text, "You must select a Fabric, Vendor, Yards, and Location before saving.");
    EXPECT_EQ(messages_->last().title, "Required Information");
    // A refused save keeps what was typed and adds no roll; the count stays at the two saved
    // above.
    EXPECT_EQ(in(f, "txtYards")->text(), "5");
    EXPECT_EQ(count("SELECT COUNT(*) FROM RollSN"), 2);
}

TEST_F(RollEntryScreenTest, DeleteAndUnDeleteTakeEffectWithTheSave)
{
    // Roll 70 is at Annex and was received by "ann", which is not the default location Main or the
    // signed-in user; this lets the test check that saving an edit keeps both.
    db().exec("INSERT INTO RollSN (ID, ItemID, ItemName, VendorID, Yards, CoreWeight, TotalWeight, WeightPerYard, "
              "POID, PORow, Deleted, CheckOut, CalcTare, Location, Received, ReceivedBy) "
              "VALUES (70, :i, 'Linen', :v, 50, 4.5, 67, 1.25, 1234, 2, 0, 0, 1, 'Annex', 1, 'ann')",
              {{":i", linen}, {":v", acme}});
    auto* f = entry();

    // Has entry rights but not "Fabric Roll Delete", so Delete is refused with a message and the
    // box stays clear.
    signInAs("User", {"Fabric Roll Entry/Edit"});
    f->LoadSN("70");
    click(in<QPushButton>(f, "btnDelete"));
    EXPECT_EQ(messages_->last().text, "You do not have permission to delete Fabric Rolls.");
    EXPECT_EQ(in<CheckBox>(f, "chkDeleted")->Value(), 0);

    signInAs("User", {"Fabric Roll Entry/Edit", "Fabric Roll Delete"});
    // The answer is queued before the click, so the confirmation the screen shows gets Yes.
    messages_->answer(MsgResult::Yes);
    click(in<QPushButton>(f, "btnDelete"));
    EXPECT_EQ(messages_->last().title, "Delete Comfirmation");
    EXPECT_EQ(in<CheckBox>(f, "chkDeleted")->Value(), 1);
    // Delete only ticks the box; the row changes when Save writes it.
    EXPECT_EQ(count("SELECT Deleted FROM RollSN WHERE ID = 70"), 0);  // not before the save
    click(in<QPushButton>(f, "btnSave"));
    EXPECT_EQ(count("SELECT Deleted FROM RollSN WHERE ID = 70"), 1);
    // Deleting removes the roll's 50 yards from stock through one adjustment of -50.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT AdjQty FROM BOMAdjustments").toDouble(), -50);
    // The edit kept the roll's own location and receipt stamp.
    EXPECT_EQ(db().scalar("SELECT Location FROM RollSN WHERE ID = 70").toString(), "Annex");
    EXPECT_EQ(db().scalar("SELECT ReceivedBy FROM RollSN WHERE ID = 70").toString(), "ann");

    // The save emptied the form. A non-numeric SN loads nothing, so txtSN stays empty.
    f->LoadSN("FR70");  // not a number: nothing changes
    EXPECT_EQ(in(f, "txtSN")->text(), "");
    f->LoadSN("70");
    // A deleted roll loads with the button relabelled, so the same button undoes the deletion.
    EXPECT_EQ(in<QPushButton>(f, "btnDelete")->text(), "UnDelete");
    EXPECT_EQ(in<CheckBox>(f, "chkDeleted")->Value(), 1);
    messages_->answer(MsgResult::Yes);
    click(in<QPushButton>(f, "btnDelete"));
    EXPECT_EQ(messages_->last().title, "UnDelete Comfirmation");
    click(in<QPushButton>(f, "btnSave"));
    EXPECT_EQ(count("SELECT Deleted FROM RollSN WHERE ID = 70"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BOMAdjustments"), 2);
    // Undeleting adds a second adjustment, +50, which puts the 50 yards back.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT AdjQty FROM BOMAdjustments ORDER BY ID DESC LIMIT 1").toDouble(), 50);
    EXPECT_EQ(in<QPushButton>(f, "btnDelete")->text(), "Delete");
    EXPECT_FALSE(f->loadedRollDeleted());
}

TEST_F(RollEntryScreenTest, TheNavigatorOpensARollWithTheEntryPermission)
{
    db().exec("INSERT INTO RollSN (ID, ItemID, ItemName, VendorID, Yards, Deleted, CheckOut) "
              "VALUES (70, :i, 'Linen', :v, 12, 0, 0)",
              {{":i", linen}, {":v", acme}});
    auto* nav = open<frmFabricRollNavigator>("frmFabricRollNavigator");
    click(in<QPushButton>(nav, "btnSearch"));
    // Row 0 is the header, so this opens no form even for Admin.
    nav->openRow(0);  // the header opens nothing
    EXPECT_EQ(FormRegistry::instance().find<frmFabricRollEntryEdit>(), nullptr);

    signInAs("User", {"Fabric Roll Navigator"});
    nav->openRow(1);
    // The navigator checks the entry screen's own permission before opening a row.
    EXPECT_EQ(messages_->last().text, "You do not have permission to view this screen.");
    EXPECT_EQ(FormRegistry::instance().find<frmFabricRollEntryEdit>(), nullptr);

    signInAs("User", {"Fabric Roll Navigator", "Fabric Roll Entry/Edit"});
    nav->openRow(1);
    auto* f = FormRegistry::instance().find<frmFabricRollEntryEdit>();
    ASSERT_TRUE(f);
    // The opened form shows row 1's roll, loaded as LoadSN would load it.
    EXPECT_EQ(in(f, "txtSN")->text(), "70");
    EXPECT_EQ(in(f, "txtYards")->text(), "12");
    EXPECT_EQ(in<IdCombo>(f, "cmbVendor")->Text(), "Acme");
}

TEST_F(RollEntryScreenTest, GetWeightWorksOutTheModesBoxAndLoadingKeepsStoredWeights)
{
    PtyScale scale;
    // Pointing the scale port at the PtyScale device lets the test answer each read the screen
    // makes.
    MainMod::ScaleComPort = scale.device();
    auto* f = entry();
    // In "Calculate Yards" mode the stored 1.25 per yard is shown with four decimals and used to
    // divide the net weight.
    in<OptionButton>(f, "optCalcYards")->setValue(true);
    scan(f, "1234,2");  // core 4.5, weight per yard 1.25 on file
    EXPECT_EQ(in(f, "txtWeightPerYard")->text(), "1.2500");
    click(in<QPushButton>(f, "btnGetWeight"));
    // The button stays disabled while a reading is pending; the waits below use it to tell when
    // the reading is done.
    EXPECT_FALSE(in<QPushButton>(f, "btnGetWeight")->isEnabled());
    scale.answerNext("   54.5 lb\r\n");
    ASSERT_TRUE(waitFor([&] { return in<QPushButton>(f, "btnGetWeight")->isEnabled(); }));
    EXPECT_EQ(in(f, "txtTotalWeight")->text(), "54.5");
    EXPECT_EQ(in(f, "txtNetWeight")->text(), "50");
    // Net 54.5 - 4.5 core = 50, and 50 / 1.25 per yard = 40 yards.
    EXPECT_EQ(in(f, "txtYards")->text(), "40");

    // A scale that stays silent: the message, and the weight as it was.
    click(in<QPushButton>(f, "btnGetWeight"));
    // Takes what the screen sent for this reading and never answers, so the read must time out;
    // the wait below allows up to 8 seconds.
    scale.received(4);
    ASSERT_TRUE(waitFor([&] { return in<QPushButton>(f, "btnGetWeight")->isEnabled(); }, 8000));
    EXPECT_EQ(messages_->last().text, "Error getting weight from Scales.");
    EXPECT_EQ(messages_->last().title, "Error Communicating With Scales");
    // A failed reading leaves the last total weight in place.
    EXPECT_EQ(in(f, "txtTotalWeight")->text(), "54.5");

    // A stored roll whose weights do not agree with the arithmetic is shown
    // and saved as stored, whatever mode the screen was in.
    db().exec("INSERT INTO RollSN (ID, ItemID, ItemName, VendorID, Yards, CoreWeight, TotalWeight, NetWeight, "
              "WeightPerYard, Deleted, CheckOut, CalcTare) VALUES (71, :i, 'Linen', :v, 33, 4.5, 60, 55.5, 1.7, 0, 0, 1)",
              {{":i", linen}, {":v", acme}});
    // The stored net, 55.5, is not 33 yards × 1.7 = 56.1. Because the row has CalcTare 1, loading
    // it switches the screen back to tare mode and shows each stored figure unchanged.
    f->LoadSN("71");
    EXPECT_TRUE(in<OptionButton>(f, "optCalcTare")->Value());
    EXPECT_EQ(in(f, "txtYards")->text(), "33");
    EXPECT_EQ(in(f, "txtWeightPerYard")->text(), "1.7");
    EXPECT_EQ(in(f, "txtTotalWeight")->text(), "60");
    EXPECT_EQ(in(f, "txtNetWeight")->text(), "55.5");
    click(in<QPushButton>(f, "btnSave"));
    const auto r = db().one("SELECT Yards, WeightPerYard, TotalWeight FROM RollSN WHERE ID = 71");
    EXPECT_DOUBLE_EQ(r->value(0).toDouble(), 33);
    EXPECT_DOUBLE_EQ(r->value(1).toDouble(), 1.7);
    // Saving did not recompute: yards, weight per yard and total are written back as loaded.
    EXPECT_DOUBLE_EQ(r->value(2).toDouble(), 60);
}

TEST_F(RollScreenTest, WeightCalculatorWeighsARollOfKnownLength)
{
    // An inactive core, which the calculator must leave out of its list.
    db().exec("INSERT INTO FabricRollCore (Name, Weight, InActive) VALUES ('Old', 9, 1)");
    db().exec("INSERT INTO FabricRollCore (Name, Weight, InActive) VALUES ('Tube', 4.5, 0)");
    PtyScale scale;
    MainMod::ScaleComPort = scale.device();
    auto* f = open<frmFabricRollWeightCalc>("frmFabricRollWeightCalc");
    ASSERT_TRUE(f);
    auto* cores = in<IdCombo>(f, "cmbCore");
    ASSERT_EQ(cores->ListCount(), 1);  // active cores only
    typeInto(in(f, "txtYards"), "30");
    // Typing the yards alone does not recompute; only a core choice or a scale reading does.
    EXPECT_EQ(in(f, "txtWeightPerYard")->text(), "");  // typing the yards works out nothing
    cores->setListIndex(0);
    EXPECT_EQ(in(f, "txtCoreWeight")->text(), "4.5");
    EXPECT_EQ(in(f, "txtNetWeight")->text(), "-4.5");
    // With no total yet, net = 0 - 4.5 = -4.5, and -4.5 / 30 yards = -0.15.
    EXPECT_EQ(in(f, "txtWeightPerYard")->text(), "-0.15");

    click(in<QPushButton>(f, "btnGetWeight"));
    scale.answerNext("  40.2 lb\r\n");
    ASSERT_TRUE(waitFor([&] { return in<QPushButton>(f, "btnGetWeight")->isEnabled(); }));
    EXPECT_EQ(in(f, "txtTotalWeight")->text(), "40.2");
    EXPECT_EQ(in(f, "txtNetWeight")->text(), "35.7");
    // Net 40.2 - 4.5 = 35.7, and 35.7 / 30 = 1.19 per yard.
    EXPECT_EQ(in(f, "txtWeightPerYard")->text(), "1.19");

    // New yards leave the result until the next reading or core choice.
    typeInto(in(f, "txtYards"), "");
    EXPECT_EQ(in(f, "txtWeightPerYard")->text(), "1.19");
    cores->setListIndex(-1);
    EXPECT_EQ(in(f, "txtCoreWeight")->text(), "");
    EXPECT_EQ(in(f, "txtNetWeight")->text(), "40.2");
    // With no core the net is the whole 40.2, and with yards now empty the weight per yard shows
    // 0.
    EXPECT_EQ(in(f, "txtWeightPerYard")->text(), "0");
}

TEST_F(RollScreenTest, ScaleTestPrintsItsLabelReadsTheScaleAndListsItsLines)
{
    PtyScale scale;
    MainMod::ScaleComPort = scale.device();
    ASSERT_TRUE(Actions::run("frmScaleTest"));
    auto* f = FormRegistry::instance().find<frmScaleTest>();
    ASSERT_TRUE(f);
    // The box starts out holding the test label text, which Command4 sends to the label printer.
    auto* box = in<QPlainTextEdit>(f, "txtIn");
    const QString label = "~SD29.9^XA^MD30.0^PRA,A,A^FO220,200^BY3,3.0,100^B3N,N,140,N,N^FDPRINTPRINT^FS"
                          "^FO350,350^A0N,25,25^FDPRINTPRINT^FS^XZ";
    EXPECT_EQ(box->toPlainText(), label);
    click(in<QPushButton>(f, "Command4"));
    auto jobs = printer_.jobs(1);
    ASSERT_EQ(jobs.size(), 1);
    // The label goes to the printer as its Latin-1 bytes, unchanged.
    EXPECT_EQ(jobs[0], label.toLatin1());

    // Send with the port closed is refused.
    typeInto(in(f, "txtOut"), "Z");
    click(in<QPushButton>(f, "btnSend"));
    // Send needs the port opened by Command1; a reading by itself leaves it closed.
    EXPECT_EQ(messages_->last().text, "The scale port is not open.");

    // One reading replaces the whole box with the reply, "OK" included.
    click(in<QPushButton>(f, "Command3"));
    // A reading opens the port and asks the scale for a weight with "IP\r". Its button stays
    // disabled until the reading ends.
    EXPECT_EQ(scale.received(3), QByteArray("IP\r"));
    EXPECT_FALSE(in<QPushButton>(f, "Command3")->isEnabled());
    scale.send("  12.5 lb\r\n");
    scale.send("OK\r\n");
    ASSERT_TRUE(waitFor([&] { return !f->reading(); }));
    // The whole box is replaced by the reply lines, each ending in a newline, up to and including
    // "OK".
    EXPECT_EQ(box->toPlainText(), "  12.5 lb\nOK\n");
    EXPECT_TRUE(in<QPushButton>(f, "Command3")->isEnabled());

    // Connected (to the port the reading set), the lines the scale sends
    // are listed, trimmed, one per line; what the user types goes out.
    click(in<QPushButton>(f, "Command1"));
    click(in<QPushButton>(f, "Command3"));
    // While Command1's connection is open, a one-off reading is refused.
    EXPECT_EQ(messages_->last().text, "The scale port is already open.");
    click(in<QPushButton>(f, "btnSend"));
    // Send writes the typed text followed by CRLF.
    EXPECT_EQ(scale.received(7).right(3), QByteArray("Z\r\n"));
    scale.send("\r\n");
    scale.send("  13.0 lb\r\n");
    ASSERT_TRUE(waitFor([&] { return box->toPlainText().endsWith("13.0 lb"); }));
    // Each received line is trimmed and appended after a newline, so the empty line adds one blank
    // line before "13.0 lb".
    EXPECT_EQ(box->toPlainText(), "  12.5 lb\nOK\n\n13.0 lb");
    // Command2 is clicked before the next reading, which Command3 refuses while the port is still
    // open.
    click(in<QPushButton>(f, "Command2"));

    // A scale that never says OK: after the wait the box shows what came.
    click(in<QPushButton>(f, "Command3"));
    scale.send("14");
    ASSERT_TRUE(waitFor([&] { return !f->reading(); }, 8000));
    // With no "OK" the reading ends when the wait runs out, and the box holds just what arrived.
    EXPECT_EQ(box->toPlainText(), "14");
}

} // namespace
