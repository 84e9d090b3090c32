/*
 * Edits vendor records. Picking a vendor fills the boxes through LoadVendor, Save gathers the
 * boxes into a VendorRecord and stores it, and Update All Items applies the surcharge to the
 * vendor's items. The record ID set on load and save decides which vendor a later save or
 * surcharge update acts on. When MainMod::VendorEntryFromPO is set, a save keeps the form filled
 * instead of clearing it; unloading resets the flag. A second, bare form lays out old and new name
 * boxes.
 */
#include "purchasing/forms/frmVendorEntry.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "purchasing/Vendors.h"
#include "purchasing/forms/frmPurchaseOrderEntry.h"
#include "runtime/Messages.h"
#include "runtime/SharedProcs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>

namespace oe {

using namespace purchasing;

frmVendorEntry::frmVendorEntry(QWidget* parent) : EntryForm(parent)
{
    setWindowTitle(QStringLiteral("Vendor Entry/Edit"));
    // simpleLayout supplies the vendor selector combo, the frame and the grid that the fields fill
    // row by row.
    const SimpleLayout layout = simpleLayout("cmbVendor", QStringLiteral("Select Vendor:"), QStringLiteral("Vendor"));
    cmbVendor = layout.selector;
    cmbVendor->setMinimumWidth(260);
    QGroupBox* frame = layout.frame;
    QGridLayout* g = layout.fields;
    int row = 0;
    // Names the widget, puts its caption in column 0 and the widget in column 1, then moves to the
    // next row.
    auto place = [&](QWidget* w, const char* name, const char* caption) {
        w->setObjectName(QString::fromLatin1(name));
        g->addWidget(new QLabel(QString::fromUtf8(caption), frame), row, 0);
        g->addWidget(w, row++, 1);
    };
    // Text boxes select their contents on focus unless told otherwise; Notes and ZORL ID keep the
    // caret instead.
    auto box = [&](TextBox*& b, const char* name, const char* caption, bool selectAll = true) {
        b = new TextBox(frame);
        b->setSelectAllOnFocus(selectAll);
        place(b, name, caption);
    };
    g->addWidget(new QLabel(QStringLiteral("ID"), frame), row, 0);
    g->addWidget(lblID, row++, 1);
    box(txtName, "txtName", "Vendor");
    box(txtAddress1, "txtAddress1", "Address1");
    box(txtAddress2, "txtAddress2", "Address2");
    box(txtCity, "txtCity", "City");
    cmbState = new ComboBox(frame);
    place(cmbState, "cmbState", "State/Zip");
    txtZip = new TextBox(frame);
    txtZip->setObjectName(QStringLiteral("txtZip"));
    txtZip->setSelectAllOnFocus(true);
    // Zip sits in column 2 of the State row, which place has already moved past.
    g->addWidget(txtZip, row - 1, 2);
    box(txtCountry, "txtCountry", "Country");
    box(txtContact, "txtContact", "Contact");
    box(txtPhone1, "txtPhone1", "Phone 1");
    box(txtPhone2, "txtPhone2", "Phone 2");
    box(txtCell, "txtCell", "Cell");
    box(txtFax, "txtFax", "Fax");
    box(txtEmail, "txtEmail", "Email");
    box(txtWebsite, "txtWebsite", "Website");
    box(txtNotes, "txtNotes", "Notes", false);
    cmbTerms = new IdCombo(frame);
    place(cmbTerms, "cmbTerms", "Terms");
    txtSurchargePercent = new MaskedBox(frame);
    txtSurchargePercent->setFormat(QStringLiteral("0.00%"));
    place(txtSurchargePercent, "txtSurchargePercent", "Surcharge %");
    chkInactive = new CheckBox(QStringLiteral("Inactive"), frame);
    chkInactive->setObjectName(QStringLiteral("chkInactive"));
    // The checkbox carries its own caption, so it takes the field column with no label.
    g->addWidget(chkInactive, row++, 1);
    box(txtZORLID, "txtZORLID", "ZORL ID", false);

    // New runs directly, while Save and Update All Items go through RunAction.
    btnNew = addButton("btnNew", QStringLiteral("New"), [this] { btnNew_Click(); });
    btnSave = addButton("btnSave", QStringLiteral("Save"), [this] { RunAction([this] { btnSave_Click(); }); });
    btnUpdateAllItems = addButton("btnUpdateAllItems", QStringLiteral("Update All Items"),
                                  [this] { RunAction([this] { btnUpdateAllItems_Click(); }); });
    btnExit = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    placeButtons({btnNew, btnSave, btnUpdateAllItems, btnExit});

    connect(cmbVendor, &ComboBox::Click, this, [this] { RunAction([this] { LoadVendor(); }); });
}

void frmVendorEntry::Form_Load()
{
    moveFrame(0, 0);
    WaitCursor wait;
    BindVendors();
    cmbTerms->Clear();
    // Terms show their name and store their ID; the ID tiebreak fixes the order of equal names.
    for (const Row& r : db().all(QStringLiteral("SELECT ID, Name FROM Term ORDER BY Name, ID")))
        cmbTerms->AddItem(r.value(1).toString(), r.value(0).toLongLong());
    cmbState->Clear();
    // States are stored as text only, and LoadVendor matches them by that text.
    for (const Row& r : db().all(QStringLiteral("SELECT State FROM State ORDER BY State")))
        cmbState->AddItem(r.value(0).toString());
}

// Resetting the flag on unload means a later standalone open clears after saving instead of
// updating the purchase order screen.
void frmVendorEntry::Form_Unload() { MainMod::VendorEntryFromPO = false; }

void frmVendorEntry::BindVendors()
{
    cmbVendor->Clear();
    for (const VendorListEntry& v : VendorList(db()))
        cmbVendor->AddItem(v.Name, v.ID);
}

void frmVendorEntry::ClearForm()
{
    ClearInputs({lblID, txtName, txtAddress1, txtAddress2, txtCity, txtZip, txtCountry, txtContact, txtPhone1, txtPhone2,
                 txtCell, txtFax, txtEmail, txtWebsite, txtNotes, txtZORLID, cmbState, cmbTerms, chkInactive});
    // The surcharge box is reset to 0 rather than left empty.
    txtSurchargePercent->setText(QStringLiteral("0"));
}

void frmVendorEntry::btnNew_Click() { NewRecord(txtName); }

void frmVendorEntry::LoadVendor()
{
    // An empty selection leaves whatever is on the form untouched.
    if (cmbVendor->Text().isEmpty())
        return;
    const auto v = purchasing::LoadVendor(db(), cmbVendor->SelectedID());
    // A vendor that no longer loads clears the form instead of leaving the previous vendor's
    // values.
    if (!v) {
        ClearForm();
        return;
    }
    setRecordID(v->ID);
    txtName->setText(v->Name);
    txtAddress1->setText(v->Address1);
    txtAddress2->setText(v->Address2);
    txtCity->setText(v->City);
    // A state not found in the list, or an empty one, leaves no state selected.
    if (v->State.isEmpty() || !cmbState->setText(v->State))
        cmbState->setListIndex(-1);
    txtZip->setText(v->Zip);
    txtCountry->setText(v->Country);
    txtContact->setText(v->Contact);
    txtPhone1->setText(v->Phone1);
    txtPhone2->setText(v->Phone2);
    txtCell->setText(v->Cell);
    txtFax->setText(v->Fax);
    txtEmail->setText(v->Email);
    txtWebsite->setText(v->Website);
    // A terms ID below 1, or one not in the list, leaves no term selected.
    if (v->TermsID < 1 || !cmbTerms->SelectID(v->TermsID))
        cmbTerms->setListIndex(-1);
    txtNotes->setText(v->Notes);
    chkInactive->setChecked(v->Inactive);
    txtSurchargePercent->setText(v->SurchargePercent);
    txtZORLID->setText(v->ZORLID);
}

void frmVendorEntry::btnSave_Click()
{
    // Without the Vendor Entry save permission, nothing is checked or written.
    if (!CheckPermission(db(), QStringLiteral("Vendor Entry"), Refusal::SaveRecord))
        return;
    if (txtName->text().isEmpty()) {
        MsgBox(QStringLiteral("Name is Required."), MsgButtons::OK, MsgIcon::None, QStringLiteral("Required Fields"));
        return;
    }
    VendorRecord v;
    v.ID = RecordID();
    v.Name = txtName->text();
    v.Address1 = txtAddress1->text();
    v.Address2 = txtAddress2->text();
    v.City = txtCity->text();
    v.State = cmbState->Text();
    v.Zip = txtZip->text();
    v.Country = txtCountry->text();
    v.Contact = txtContact->text();
    v.Phone1 = txtPhone1->text();
    v.Phone2 = txtPhone2->text();
    v.Cell = txtCell->text();
    v.Fax = txtFax->text();
    v.Email = txtEmail->text();
    v.Website = txtWebsite->text();
    v.Notes = txtNotes->text();
    // No chosen term is stored as 0.
    v.TermsID = cmbTerms->Text().isEmpty() ? 0 : cmbTerms->SelectedID();
    v.SurchargePercent = txtSurchargePercent->text();
    v.Inactive = chkInactive->isChecked();
    v.ZORLID = txtZORLID->text();
    const qint64 id = SaveVendor(db(), v);
    // The returned ID is kept, so the next Save passes it as v.ID.
    setRecordID(id);
    if (MainMod::VendorEntryFromPO) {
        if (auto* po = FormRegistry::instance().find<frmPurchaseOrderEntry>()) {
            po->BindVendors();
            // The purchase order screen's vendor list is rebuilt first, so the new vendor's
            // trimmed name can be selected in it.
            po->cmbVendor->setText(v.Name.trimmed());
        }
    } else {
        ClearForm();
    }
    BindVendors();
    cmbVendor->setFocus();
}

void frmVendorEntry::btnUpdateAllItems_Click()
{
    // The question comes before the ID test, so answering Yes for an unsaved vendor does nothing.
    if (MsgBox(QStringLiteral("Are you sure you want to update all items for this vendor with this surcharge? This "
                              "cannot be undone."),
               MsgButtons::YesNo, MsgIcon::None, QStringLiteral("Update Confirmation")) != MsgResult::Yes)
        return;
    if (lblID->text().isEmpty())
        return;
    UpdateVendorSurcharge(db(), RecordID(), ToDouble(txtSurchargePercent->text()));
}

frmVendorNameChange::frmVendorNameChange(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Change Vendor Name"));
    auto* g = new QGridLayout(this);
    txtOldName = new TextBox(this);
    txtOldName->setObjectName(QStringLiteral("txtOldName"));
    txtNewName = new TextBox(this);
    txtNewName->setObjectName(QStringLiteral("txtNewName"));
    txtNewName->setSelectAllOnFocus(true);
    g->addWidget(new QLabel(QStringLiteral("Old Name"), this), 0, 0);
    g->addWidget(txtOldName, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("New Name"), this), 1, 0);
    g->addWidget(txtNewName, 1, 1);
    // The Change button is wired to an empty handler.
    btnChange = addButton("btnChange", QStringLiteral("Change"), [] {});
    btnExit = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnChange);
    buttons->addWidget(btnExit);
    g->addLayout(buttons, 2, 0, 1, 2);
}

} // namespace oe
