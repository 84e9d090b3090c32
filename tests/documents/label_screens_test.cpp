/*
 * These tests drive the label screens through their widgets, as a signed-in user would: the label
 * format editor, the shipping label format editor, the customer group test print and the label
 * report dialogs. Each test opens a form, either with a button on the Administrative menu panel or
 * by running a named action. It then clicks buttons and checks three things: the shared message
 * recorder, the database, and a socket printer that collects the raw jobs sent to it. SetUp sends
 * label output to that printer and fixes the clock, so stored edit times can be compared exactly
 * with Clock::now().
 */
#include "app/MainMod.h"
#include "app/forms/frmAdminMenu.h"
#include "customers/forms/frmCustomerGroupFieldEntry.h"
#include "documents/forms/LabelDialogs.h"
#include "documents/forms/frmLabelFormatEdit.h"
#include "report/ReportSupport.h"
#include "runtime/Actions.h"
#include "runtime/Clock.h"
#include "support/ScreenTest.h"
#include "support/SocketPrinter.h"
#include "support/Widgets.h"

#include <QMenuBar>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace oe {
namespace {

using test::click;
using test::control;
using test::typeInto;

// This fixture extends ScreenTest with one socket printer and two ways to open a form, and each
// returns the registered instance of the form.
class LabelScreensTest : public test::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        main_->setSignedIn(true);
        // Label printing looks up MainMod::LabelPrinterName, so every label job in these tests
        // lands in printer_.
        MainMod::LabelPrinterName = printer_.name();
        // A fixed clock makes EditedDate equal to Clock::now() after a save.
        Clock::set(QDateTime(QDate(2026, 12, 10), QTime(9, 30)));
    }
    // This helper triggers the Administrative menu action and clicks the named button on the admin
    // menu form. It then returns the open form of type F, or null if the button opened none, for
    // example after a permission refusal.
    template <class F> F* fromPanel(const char* button)
    {
        main_->menuBar()->findChild<QAction*>("Administrative")->trigger();
        click(control<QPushButton>(FormRegistry::instance().find<frmAdminMenu>(), button));
        return FormRegistry::instance().find<F>();
    }
    // This helper runs the named action, expects it to exist, and returns the form of type F that
    // the action registered.
    template <class F> F* open(const char* name)
    {
        EXPECT_TRUE(Actions::run(QString::fromLatin1(name)));
        return FormRegistry::instance().find<F>();
    }
    test::SocketPrinter printer_;
};

TEST_F(LabelScreensTest, TheLabelFormatEditorSavesAndTestPrintsTheTemplateWithSampleValues)
{
    // The "User" role has no label rights yet, so the panel button shows the permission message
    // and opens no form.
    const qint64 user = signInAs("User");
    EXPECT_EQ(fromPanel<frmLabelFormatEdit>("Command7"), nullptr);
    EXPECT_EQ(messages_->last().text, "You do not have permission to view this screen.");
    grant(user, "Label Format Edit");
    // Two formats are stored, and "Cutter Ticket" is expected first in the combo even though it is
    // inserted second.
    db().exec("INSERT INTO LabelFormats (Name, LabelData) VALUES ('EOL Ticket', '^XA#SN#^XZ')");
    const qint64 cutter = db().insert("INSERT INTO LabelFormats (Name, LabelData) VALUES ('Cutter Ticket', '#ID#')");
    auto* f = fromPanel<frmLabelFormatEdit>("Command7");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Label Format Edit");
    auto* cmbLabel = control<ComboBox>(f, "cmbLabel");
    auto* txtData = control<QPlainTextEdit>(f, "txtData");
    ASSERT_EQ(cmbLabel->ListCount(), 2);
    EXPECT_EQ(cmbLabel->List(0), "Cutter Ticket");
    // Nothing is selected when the form opens, so ListIndex is -1 and the data box is empty.
    EXPECT_EQ(cmbLabel->ListIndex(), -1);
    EXPECT_EQ(txtData->toPlainText(), "");

    // Nothing selected: Save refuses; Test sends the empty box.
    click(control<QPushButton>(f, "btnSave"));
    EXPECT_EQ(messages_->last().text, "You must select a Label before saving.");
    EXPECT_EQ(messages_->last().title, "No Label Selected");
    EXPECT_EQ(messages_->last().icon, MsgIcon::Exclamation);
    // With nothing selected, Test still sends the box's empty text, and this becomes jobs[0], an
    // empty job.
    click(control<QPushButton>(f, "btnTest"));

    // Selecting a format loads its LabelData into the data box.
    cmbLabel->setListIndex(0);
    EXPECT_EQ(txtData->toPlainText(), "#ID#");
    txtData->setPlainText("^XA^FD#StyleName# #SN# #sn# #ID#^FS^XZ");
    // Test fills sample values into #StyleName# and #SN# only. Lowercase #sn# and #ID# go out
    // unchanged, as jobs[1] shows, so placeholder matching is case-sensitive.
    click(control<QPushButton>(f, "btnTest"));
    // Save writes the box back to the selected row and stamps it with the current user and the
    // fixed clock time.
    click(control<QPushButton>(f, "btnSave"));
    const auto saved = db().one("SELECT LabelData, EditedBy, EditedDate FROM LabelFormats WHERE ID = :i", {{":i", cutter}});
    EXPECT_EQ(saved->value("LabelData").toString(), "^XA^FD#StyleName# #SN# #sn# #ID#^FS^XZ");
    EXPECT_EQ(saved->value("EditedBy").toString(), MainMod::CurrentUserName);
    EXPECT_EQ(toDateTime(saved->value("EditedDate")), Clock::now());

    // Two jobs are expected: the empty one from the first Test and the filled one from the second.
    const auto jobs = printer_.jobs(2);
    ASSERT_EQ(jobs.size(), 2);
    EXPECT_EQ(jobs[0], QByteArray());
    EXPECT_EQ(jobs[1], QByteArray("^XA^FDSTYLE 1234567890 #sn# #ID#^FS^XZ"));

    // The box takes at most 5000 characters.
    txtData->setPlainText(QString(5003, 'x'));
    // Three of the 5003 characters are dropped, so the box caps its text at 5000.
    EXPECT_EQ(txtData->toPlainText().size(), 5000);
}

// The shipping layout editor creates a format, saves it again without making a duplicate, renames
// it in place, and test prints its data without filling any placeholders.
TEST_F(LabelScreensTest, TheShippingLabelEditorAddsOnceRenamesAndSendsTheTemplateUnchanged)
{
    signInAs("User", {"Label Format Edit"});
    const qint64 old = db().insert("INSERT INTO ShipLabelFormat (Name, LabelData) VALUES ('Old', 'x')");
    db().exec("INSERT INTO Customer (Name, ShipLabelFormatID) VALUES ('Acme', :l)", {{":l", old}});
    auto* f = fromPanel<frmShipLabelFormatEdit>("btnShipLabelFormatEdit");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Shipping Label Format Edit");
    auto* cmbLabel = control<ComboBox>(f, "cmbLabel");
    auto* txtName = control<TextBox>(f, "txtName");
    auto* txtData = control<QPlainTextEdit>(f, "txtData");
    auto* cmbPrinter = control<ComboBox>(f, "cmbPrinter");

    click(control<QPushButton>(f, "btnNew"));
    click(control<QPushButton>(f, "btnSave"));
    // An empty name is refused, and the message title says "No Label Selected" even though the
    // problem is the missing name.
    EXPECT_EQ(messages_->last().text, "You must enter a Name before saving.");
    EXPECT_EQ(messages_->last().title, "No Label Selected");
    typeInto(txtName, "Pallet");
    txtData->setPlainText("^XA^FD#Orders.ShipTo#^FS^XZ");
    // The first Save after New inserts "Pallet". The second Save updates that same row, so the
    // count stays 1 and LabelData holds the later text.
    click(control<QPushButton>(f, "btnSave"));
    txtData->setPlainText("^XA^FD#Orders.ShipTo# 2^FS^XZ");
    click(control<QPushButton>(f, "btnSave"));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM ShipLabelFormat WHERE Name = 'Pallet'").toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT LabelData FROM ShipLabelFormat WHERE Name = 'Pallet'").toString(),
              "^XA^FD#Orders.ShipTo# 2^FS^XZ");
    EXPECT_EQ(db().scalar("SELECT EnteredBy FROM ShipLabelFormat WHERE Name = 'Pallet'").toString(),
              MainMod::CurrentUserName);
    // After saving, the combo shows the new format.
    EXPECT_EQ(cmbLabel->Text(), "Pallet");

    // Renaming keeps the customers that use the layout.
    cmbLabel->setListIndex(0);
    EXPECT_EQ(txtName->text(), "Old");
    // The rename is saved onto the existing row, so a customer whose ShipLabelFormatID points to
    // it now joins to "Renamed".
    txtName->setText("Renamed");
    click(control<QPushButton>(f, "btnSave"));
    EXPECT_EQ(db().scalar("SELECT ShipLabelFormat.Name FROM Customer JOIN ShipLabelFormat "
                          "ON Customer.ShipLabelFormatID = ShipLabelFormat.ID").toString(),
              "Renamed");

    // With no printer in the list, Test refuses and shows a message before sending anything.
    cmbPrinter->Clear();
    click(control<QPushButton>(f, "btnTest"));
    EXPECT_EQ(messages_->last().text, "You must select a printer");
    EXPECT_EQ(messages_->last().title, "No Printer Selected");
    cmbPrinter->AddItem(printer_.name());
    cmbPrinter->setListIndex(0);
    // The placeholder below reaches the printer literally, so this screen's Test does no
    // substitution.
    txtData->setPlainText("^XA^FD#Orders.ShipTo#^FS^XZ");
    click(control<QPushButton>(f, "btnTest"));
    const auto jobs = printer_.jobs(1);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0], QByteArray("^XA^FD#Orders.ShipTo#^FS^XZ"));
}

// The customer group form's Test sends the chosen item's LabelData as it is, including its
// unfilled #SKUMODEL# placeholder.
TEST_F(LabelScreensTest, TheCustomerGroupTestPrintSendsItsTemplate)
{
    signInAs("Admin");
    db().exec("INSERT INTO CustomerGroupField (Name, LabelData) VALUES ('Big Box', '^XA#SKUMODEL#^XZ')");
    ASSERT_TRUE(Actions::run("frmCustomerGroupFieldEntry"));
    auto* f = FormRegistry::instance().find<frmCustomerGroupFieldEntry>();
    ASSERT_NE(f, nullptr);
    control<IdCombo>(f, "cmbItem")->setListIndex(0);
    auto* cmbPrinter = control<ComboBox>(f, "cmbPrinter");
    cmbPrinter->AddItem(printer_.name());
    // The added printer is picked by its last position, because the combo may already list other
    // printers.
    cmbPrinter->setListIndex(cmbPrinter->ListCount() - 1);
    click(control<QPushButton>(f, "btnTest"));
    const auto jobs = printer_.jobs(1);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0], QByteArray("^XA#SKUMODEL#^XZ"));
}

// Each label dialog checks its selection before handing a report to the host. RecordingHost
// collects the reports that are viewed, so host.viewed counts successful runs across all five
// dialogs.
TEST_F(LabelScreensTest, TheLabelDialogsCheckTheirChoiceAndHandItOn)
{
    test::RecordingHost host;
    const qint64 user = signInAs("User");
    const qint64 sofa = db().insert("INSERT INTO Item (Name, InActive) VALUES ('Sofa', 0)");
    db().insert("INSERT INTO Item (Name, InActive) VALUES ('Old Chair', 1)");
    db().insert("INSERT INTO Kit (KitName, Status) VALUES ('Den Kit', 'Active')", {}, "KitID");
    db().insert("INSERT INTO Kit (KitName, Status) VALUES ('Gone Kit', 'Inactive')", {}, "KitID");

    auto* inv = open<frmItemInvTagReport>("frmItemInvTagReport");
    ASSERT_NE(inv, nullptr);
    EXPECT_EQ(inv->windowTitle(), "Item Inventory Tag Report");
    auto* items = control<ListBox>(inv, "lstItem");
    // The inventory tag list shows inactive items as well, so both items appear.
    ASSERT_EQ(items->ListCount(), 2);  // inactive styles too
    click(control<QPushButton>(inv, "btnOK"));
    EXPECT_EQ(messages_->last().text, "You must select an Item and specify a quantity.");
    EXPECT_EQ(messages_->last().title, "Invalid Selection");
    click(control<QPushButton>(inv, "btnSelectAll"));
    // Select All yields both IDs joined by a single comma.
    EXPECT_EQ(inv->SelectedIDs().count(','), 1);
    click(control<QPushButton>(inv, "btnSelectNone"));
    EXPECT_EQ(inv->SelectedIDs(), "");
    // The list order is not assumed: the sofa's index is looked up before it is selected.
    items->setSelected(items->List(0) == "Sofa" ? 0 : 1, true);
    EXPECT_EQ(inv->SelectedIDs(), QString::number(sofa));
    click(control<QPushButton>(inv, "btnOK"));
    // An item is selected but there is no quantity, so OK refuses again and this is the second
    // message.
    EXPECT_EQ(messages_->messages().size(), 2u);
    typeInto(control<TextBox>(inv, "txtQty"), "2");
    control<OptionButton>(inv, "optShip")->setValue(true);
    // With optShip chosen, OK produces no report.
    click(control<QPushButton>(inv, "btnOK"));
    EXPECT_TRUE(host.viewed.empty());
    control<OptionButton>(inv, "optPO")->setValue(true);
    // With optPO chosen and a quantity of 2, one report with 2 rows is shown, and the dialog stays
    // open afterwards.
    click(control<QPushButton>(inv, "btnOK"));
    ASSERT_EQ(host.viewed.size(), 1u);
    EXPECT_EQ(host.viewed[0]->rows().rowCount(), 2);
    EXPECT_NE(FormRegistry::instance().find<frmItemInvTagReport>(), nullptr);

    auto* showroom = open<frmItemShowRoomBCTags>("frmItemShowRoomBCTags");
    // Unlike the inventory tag list, the showroom tag list holds only the active item.
    ASSERT_EQ(control<ListBox>(showroom, "lstItem")->ListCount(), 1);
    click(control<QPushButton>(showroom, "btnOK"));
    EXPECT_EQ(messages_->last().text, "You must select an Item.");
    click(control<QPushButton>(showroom, "btnSelectAll"));
    click(control<QPushButton>(showroom, "btnOK"));
    EXPECT_EQ(host.viewed.size(), 2u);

    auto* kits = open<frmKitBCTags>("frmKitBCTags");
    // Only the active kit is listed, and its report is crptKitTags.
    ASSERT_EQ(control<ListBox>(kits, "lstItem")->ListCount(), 1);
    click(control<QPushButton>(kits, "btnOK"));
    EXPECT_EQ(messages_->last().text, "You must select a Kit.");
    click(control<QPushButton>(kits, "btnSelectAll"));
    click(control<QPushButton>(kits, "btnOK"));
    ASSERT_EQ(host.viewed.size(), 3u);
    EXPECT_EQ(host.viewed[2]->name(), "crptKitTags");

    db().exec("INSERT INTO PurchaseOrder (PO, Status) VALUES (7001, 'Open'), (7002, 'Closed')");
    auto* po = open<frmPOBCLabels>("frmPOBCLabels");
    auto* poBox = control<ComboBox>(po, "cmbOrders");
    // Only the open purchase order is offered.
    ASSERT_EQ(poBox->ListCount(), 1);
    poBox->setListIndex(0);
    click(control<QPushButton>(po, "btnOK"));
    // Permission is checked when OK is pressed, not when the form opens, and the form stays open
    // after the refusal.
    EXPECT_EQ(messages_->last().text, "You do not have permission to run this report.");
    EXPECT_EQ(messages_->last().icon, MsgIcon::Exclamation);
    grant(user, "Purchase Order Entry");
    // Clearing the edit text counts as no selection, even though the list still holds the order.
    poBox->setEditText(QString());
    click(control<QPushButton>(po, "btnOK"));
    EXPECT_EQ(messages_->last().text, "You must select a Purchase Order.");
    poBox->setListIndex(0);
    click(control<QPushButton>(po, "btnOK"));
    EXPECT_EQ(host.viewed.size(), 4u);
    // A successful run closes the PO label dialog.
    EXPECT_EQ(FormRegistry::instance().find<frmPOBCLabels>(), nullptr);

    const qint64 order = db().insert("INSERT INTO Orders (Status) VALUES ('Open')");
    auto* ship = open<frmShipBCLabels>("frmShipBCLabels");
    auto* shipBox = control<ComboBox>(ship, "cmbOrders");
    // The open order is listed by its number.
    ASSERT_EQ(shipBox->ListCount(), 1);
    EXPECT_EQ(shipBox->List(0), QString::number(order));
    grant(user, "Order Entry");
    click(control<QPushButton>(ship, "btnOK"));
    EXPECT_EQ(messages_->last().text, "You must select an Order.");
    shipBox->setListIndex(0);
    // With an order selected, OK closes the dialog, yet no report is added to host.viewed (it
    // stays at 4).
    click(control<QPushButton>(ship, "btnOK"));
    EXPECT_EQ(FormRegistry::instance().find<frmShipBCLabels>(), nullptr);
    EXPECT_EQ(host.viewed.size(), 4u);

    // The test ends by checking that the action is registered and that its menu entry is enabled.
    EXPECT_TRUE(Actions::has("ProcessCreditApprovalFile"));
    EXPECT_TRUE(action("mnuProcessCITFiles")->isEnabled());
}

} // namespace
} // namespace oe
