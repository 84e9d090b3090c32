/*
 * Edits customer groups: choosing a group in the selector fills three tabs (name and holds, a
 * label template with a test printer, and a serial-number range), and New or Save go through the
 * EntryForm base. The group is loaded and saved as whole records through LoadGroup and SaveGroup.
 * The form keeps the name and the Next SN as they were loaded, so SaveGroup receives both the old
 * and the new values. A save that SaveGroup refuses leaves the screen untouched so the entries can
 * be corrected. A save that goes through resets the screen.
 */
#include "customers/forms/frmCustomerGroupFieldEntry.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "customers/CustomerGroups.h"
#include "documents/Labels.h"
#include "runtime/Messages.h"
#include "runtime/forms/Printing.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace oe {

namespace {

// The placeholders a label template may hold, as help text.
const char* const kPlaceholders[] = {
    "#SKUMODEL# ", "#SKUDESC# ", "#SKUFINISH# ", "#SKUFABRIC# ", "#SKUCOLOR# ", "#POANDLINE# ", "#SKUNUMBER# ",
    "#VENDORCODE# ", "#PIECENUMBER# ", "#SKUDIM# ", "#TABLELEAVES# ", "#SHELVES# ", "#HEADREST# ", "#ARMCAPS# ",
    "#ORDERPRINT# ", "#ORDERID# ", "#ORDERLINE# ", "#VELTRASERIAL# ", "#Location.Address1#", "#Location.City#",
    "#Location.State#", "#Location.Zip#", "#Orders.ShipTo#", "#Orders.ShipToAddress1#", "#Orders.ShipToAddress2#",
    "#Orders.ShipToCity#", "#Orders.ShipToState#", "#Orders.ShipToZip#", "#ship-to-zip5#", "#Loads.ShipMethod#",
    "#Orders.OrderNumber#", "#Shipment.ID#", "#CartonCt#", "#LoadItems.LoadQty#", "#EDI_DET.ConsumerPartNumber#",
    "#EDI_DET.VendorPartNumber#", "#ItemDetail.UPC#", "#EDI_Add.AddressCode#", "#MarkFor#", "#Orders.ID#",
    "#OrderItems.Row#", "#ItemSN.ID#", "#SSCC#", "#SSCC-barcode#"};

} // namespace

// Builds the group selector, three tabs and the New/Save/Exit row. Only the selector's Click loads
// a group; typing ahead alone does not.
frmCustomerGroupFieldEntry::frmCustomerGroupFieldEntry(QWidget* parent) : EntryForm(parent)
{
    setWindowTitle(QStringLiteral("Customer Group Field Entry/Edit"));
    auto* top = new QVBoxLayout(this);
    auto* sel = new QHBoxLayout;
    cmbItem = new IdCombo(this);
    cmbItem->setObjectName(QStringLiteral("cmbItem"));
    cmbItem->setTypeAhead(true);
    cmbItem->setMinimumWidth(260);
    sel->addWidget(new QLabel(QStringLiteral("Select:"), this));
    sel->addWidget(cmbItem, 1);
    top->addLayout(sel);

    // Creates a named TextBox on the given tab and stores it through the reference, so each call
    // fills the member passed in.
    auto box = [this](TextBox*& b, const char* name, QWidget* parent) {
        b = new TextBox(parent);
        b->setObjectName(QString::fromLatin1(name));
    };
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* info = new QWidget(SSTab1);
    auto* gi = new QGridLayout(info);
    box(txtName, "txtName", info);
    box(txtNameOrig, "txtNameOrig", info);
    // Hidden copy of the name as loaded. It is sent to SaveGroup as NameOrig next to the edited
    // name.
    txtNameOrig->hide();
    chkShipHold = new CheckBox(QStringLiteral("Ship Hold"), info);
    chkShipHold->setObjectName(QStringLiteral("chkShipHold"));
    chkProductionHold = new CheckBox(QStringLiteral("Production Hold"), info);
    chkProductionHold->setObjectName(QStringLiteral("chkProductionHold"));
    gi->addWidget(new QLabel(QStringLiteral("ID"), info), 0, 0);
    gi->addWidget(lblID, 0, 1);
    gi->addWidget(new QLabel(QStringLiteral("Name"), info), 1, 0);
    gi->addWidget(txtName, 1, 1);
    gi->addWidget(chkShipHold, 2, 1);
    gi->addWidget(chkProductionHold, 3, 1);
    SSTab1->addTab(info, QStringLiteral("&Customer Group Info"));

    auto* label = new QWidget(SSTab1);
    auto* gl = new QGridLayout(label);
    txtData = new QPlainTextEdit(label);
    txtData->setObjectName(QStringLiteral("txtData"));
    txtData->setLineWrapMode(QPlainTextEdit::NoWrap);
    cmbPrinter = new ComboBox(label);
    cmbPrinter->setObjectName(QStringLiteral("cmbPrinter"));
    // Test and Save run inside RunAction, while New and Exit are called directly.
    btnTest = addButton("btnTest", QStringLiteral("Test"), [this] { RunAction([this] { btnTest_Click(); }); });
    Label7 = new QLabel(label);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setWordWrap(true);
    gl->addWidget(txtData, 0, 0, 1, 3);
    gl->addWidget(new QLabel(QStringLiteral("Label Printer:"), label), 1, 0);
    gl->addWidget(cmbPrinter, 1, 1);
    gl->addWidget(btnTest, 1, 2);
    gl->addWidget(Label7, 2, 0, 1, 3);
    SSTab1->addTab(label, QStringLiteral("Custom Label"));

    auto* serials = new QWidget(SSTab1);
    auto* gs = new QGridLayout(serials);
    box(txtSNStart, "txtSNStart", serials);
    box(txtSNEnd, "txtSNEnd", serials);
    box(txtSNNext, "txtSNNext", serials);
    // Next SN stays read-only until "Edit" is ticked, as the Click handler at the end of the
    // constructor shows; only then does Save send EditSNNext as true.
    txtSNNext->setEnabled(false);
    chkEditSNNext = new CheckBox(QStringLiteral("Edit"), serials);
    chkEditSNNext->setObjectName(QStringLiteral("chkEditSNNext"));
    gs->addWidget(new QLabel(QStringLiteral("Start SN:"), serials), 0, 0);
    gs->addWidget(txtSNStart, 0, 1);
    gs->addWidget(new QLabel(QStringLiteral("End SN:"), serials), 1, 0);
    gs->addWidget(txtSNEnd, 1, 1);
    gs->addWidget(new QLabel(QStringLiteral("Next SN:"), serials), 2, 0);
    gs->addWidget(txtSNNext, 2, 1);
    gs->addWidget(chkEditSNNext, 2, 2);
    SSTab1->addTab(serials, QStringLiteral("Serial Numbers"));
    top->addWidget(SSTab1, 1);

    btnNew = addButton("btnNew", QStringLiteral("New"), [this] { btnNew_Click(); });
    btnSave = addButton("btnSave", QStringLiteral("Save"), [this] { RunAction([this] { btnSave_Click(); }); });
    btnExit = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnNew, btnSave, btnExit})
        buttons->addWidget(b);
    top->addLayout(buttons);

    connect(cmbItem, &ComboBox::Click, this, [this] { RunAction([this] { LoadGroupField(); }); });
    // Value() is 0 when unticked, so any other value enables the box.
    connect(chkEditSNNext, &CheckBox::Click, this, [this] { txtSNNext->setEnabled(chkEditSNNext->Value() != 0); });
}

void frmCustomerGroupFieldEntry::Form_Load()
{
    moveFrame(0, 0);
    // The wait cursor lasts for the group query and the printer listing, until the method returns.
    WaitCursor wait;
    BindGroupFields();
    // Printer names are appended to what the list already holds.
    for (const QString& p : Printing().printerNames())
        cmbPrinter->AddItem(p);
    // The placeholders are concatenated as they stand; only the ones with a trailing space come
    // out separated.
    QString help;
    for (const char* p : kPlaceholders)
        help += QString::fromLatin1(p);
    Label7->setText(help);
}

void frmCustomerGroupFieldEntry::BindGroupFields()
{
    cmbItem->Clear();
    // Each entry shows its Name and carries its ID, which SelectedID hands to LoadGroupField.
    for (const GroupListEntry& e : GroupList(db()))
        cmbItem->AddItem(e.Name, e.ID);
}

void frmCustomerGroupFieldEntry::LoadGroupField()
{
    // A negative ListIndex means nothing is selected, so the screen keeps what it shows.
    if (cmbItem->ListIndex() < 0)
        return;
    const auto g = LoadGroup(db(), cmbItem->SelectedID());
    // A group that LoadGroup does not return, for example one removed since the list was filled,
    // empties the screen instead of showing stale data.
    if (!g) {
        ClearForm();
        return;
    }
    // Setting the record ID makes the next Save update this group rather than add one.
    setRecordID(g->ID);
    txtName->setText(g->Name);
    txtNameOrig->setText(g->Name);
    chkShipHold->setValue(g->ShipHold ? 1 : 0);
    chkProductionHold->setValue(g->ProductionHold ? 1 : 0);
    txtData->setPlainText(g->LabelData);
    txtSNStart->setText(g->SNStart);
    txtSNEnd->setText(g->SNEnd);
    txtSNNext->setText(g->SNNext);
    // Kept apart from the text box so that Save can send the counter as it was loaded next to the
    // typed one; SaveGroup reports SNNextMoved when they no longer match.
    snNextLoaded_ = g->SNNextLoaded;
}

void frmCustomerGroupFieldEntry::ClearForm()
{
    ClearInputs({lblID, txtName, txtNameOrig, chkShipHold, chkProductionHold, txtData, txtSNStart, txtSNEnd,
                 txtSNNext});
    // A null value marks that no group's counter is held, as for a new group.
    snNextLoaded_ = QVariant();
}

void frmCustomerGroupFieldEntry::btnNew_Click() { NewRecord(txtName); }

void frmCustomerGroupFieldEntry::btnSave_Click()
{
    // Without the permission, nothing is read or saved.
    if (!CheckPermission(db(), QStringLiteral("Customer Group Field Entry/Edit"), Refusal::SaveRecord))
        return;
    GroupInput in;
    in.ID = RecordID();
    in.Name = txtName->text();
    in.NameOrig = txtNameOrig->text();
    in.ShipHold = chkShipHold->Value() != 0;
    in.ProductionHold = chkProductionHold->Value() != 0;
    in.LabelData = txtData->toPlainText();
    in.SNStart = txtSNStart->text();
    in.SNEnd = txtSNEnd->text();
    in.EditSNNext = chkEditSNNext->Value() != 0;
    in.SNNext = txtSNNext->text();
    in.SNNextLoaded = snNextLoaded_;
    // The three refusals return before ResetScreen, so the typed values stay for correction.
    // NotFound is handled like Saved and resets the screen.
    switch (SaveGroup(db(), in).result) {
    case GroupSaveResult::NameRequired:
        MsgBox(QStringLiteral("Name is Required."), MsgButtons::OK, MsgIcon::None, QStringLiteral("Required Fields"));
        return;
    case GroupSaveResult::NameInUse:
        MsgBox(QStringLiteral("This Customer Group Field Name is already being used."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Invalid Name"));
        return;
    case GroupSaveResult::SNNextMoved:
        MsgBox(QStringLiteral("The Next SN of this group was changed on another workstation after it was loaded. "
                              "Select the group again to see the number it has now."),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Next SN Changed"));
        return;
    case GroupSaveResult::Saved:
    case GroupSaveResult::NotFound: break;
    }
    // After a save that wrote the counter, the Edit box is disabled.
    if (in.EditSNNext)
        chkEditSNNext->setEnabled(false);
    ResetScreen();
}

void frmCustomerGroupFieldEntry::btnTest_Click()
{
    // The template is not sent while the printer box is empty.
    if (cmbPrinter->Text().isEmpty()) {
        MsgBox(QStringLiteral("You must select a Printer."), MsgButtons::OK, MsgIcon::Exclamation,
               QStringLiteral("Invalid Printer"));
        return;
    }
    // The template exactly as the box holds it, saved or not, placeholders unreplaced.
    RawPrint(txtData->toPlainText(), cmbPrinter->Text());
}

} // namespace oe
