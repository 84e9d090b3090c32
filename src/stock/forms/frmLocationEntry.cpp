/*
 * Edits location records through one selector and a set of address fields. Picking a name in
 * cmbName loads that location into the fields and sets the record ID. New clears everything and
 * deselects the name. Save sends the fields and the current record ID to SaveLocation, then clears
 * the fields and refills the selector so added or renamed locations appear.
 */
#include "stock/forms/frmLocationEntry.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "runtime/Messages.h"
#include "stock/Locations.h"

#include <QGridLayout>
#include <QGroupBox>

namespace oe {

frmLocationEntry::frmLocationEntry(QWidget* parent) : EntryForm(parent)
{
    setWindowTitle(QStringLiteral("Location Entry/Edit"));
    const SimpleLayout layout = simpleLayout("cmbName", QStringLiteral("Select Location:"), QStringLiteral("Location Information"));
    cmbName = layout.selector;
    cmbName->setMinimumWidth(220);
    QGroupBox* frame = layout.frame;
    QGridLayout* g = layout.fields;
    // lblID stays in the layout but is hidden; ClearFields resets it along with the other inputs.
    lblID->setVisible(false);
    g->addWidget(lblID, 0, 1);
    int row = 1;
    auto box = [&](TextBox*& b, const char* name, const char* caption) {
        b = new TextBox(frame);
        b->setObjectName(QString::fromLatin1(name));
        g->addWidget(new QLabel(QString::fromUtf8(caption), frame), row, 0);
        g->addWidget(b, row++, 1);
    };
    box(txtName, "txtName", "Name");
    box(txtAddress1, "txtAddress1", "Address 1");
    box(txtAddress2, "txtAddress2", "Address 2");
    box(txtCity, "txtCity", "City");
    cmbState = new ComboBox(frame);
    cmbState->setObjectName(QStringLiteral("cmbState"));
    cmbState->setTypeAhead(true);
    g->addWidget(new QLabel(QStringLiteral("State"), frame), row, 0);
    g->addWidget(cmbState, row++, 1);
    box(txtZip, "txtZip", "Zip");

    btnNew = addButton("btnNew", QStringLiteral("New"), [this] { btnNew_Click(); });
    btnSave = addButton("btnSave", QStringLiteral("Save"), [this] { RunAction([this] { btnSave_Click(); }); });
    btnExit = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    placeButtons({btnNew, btnSave, btnExit});

    QWidget* order[] = {cmbName, txtName, txtAddress1, txtAddress2, txtCity, cmbState, txtZip, btnNew, btnSave, btnExit};
    // Chains the tab order through the array in reading order, from cmbName to btnExit.
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    connect(cmbName, &ComboBox::Click, this, [this] { RunAction([this] { LoadLocation(); }); });
}

void frmLocationEntry::Form_Load()
{
    moveFrame(0, 0);
    WaitCursor wait;
    BindLocations();
    cmbState->Clear();
    for (const QString& s : stock::StateList(db()))
        cmbState->AddItem(s);
    ClearFields();
}

void frmLocationEntry::BindLocations()
{
    cmbName->Clear();
    for (const stock::LocationListEntry& l : stock::LocationList(db()))
        cmbName->AddItem(l.Name, l.ID);
}

void frmLocationEntry::ClearFields()
{
    ClearInputs({lblID, txtName, txtAddress1, txtAddress2, txtCity, txtZip, cmbState});
}

void frmLocationEntry::LoadLocation()
{
    ClearFields();
    // An empty selector means there is nothing to load, so the fields stay cleared.
    if (cmbName->Text().isEmpty())
        return;
    const auto l = stock::LoadLocation(db(), cmbName->SelectedID());
    // If no record exists for the ID, the form is left empty, as if nothing had been picked.
    if (!l) {
        ClearFields();
        return;
    }
    setRecordID(l->ID);
    txtName->setText(l->Name);
    txtAddress1->setText(l->Address1);
    txtAddress2->setText(l->Address2);
    txtCity->setText(l->City);
    txtZip->setText(l->Zip);
    // An empty stored State leaves the state combo blank instead of setting empty text.
    if (!l->State.isEmpty())
        cmbState->setText(l->State);
}

void frmLocationEntry::btnNew_Click()
{
    ClearFields();
    // Index -1 leaves no location chosen, so the cleared fields start a new entry.
    cmbName->setListIndex(-1);
    txtName->setFocus();
}

void frmLocationEntry::btnSave_Click()
{
    // Stops here when CheckPermission returns false for Location Entry.
    if (!CheckPermission(db(), QStringLiteral("Location Entry"), Refusal::SaveRecord))
        return;
    stock::LocationInput in;
    in.ID = RecordID();
    in.Name = txtName->text();
    in.Address1 = txtAddress1->text();
    in.Address2 = txtAddress2->text();
    in.City = txtCity->text();
    in.State = cmbState->Text();
    in.Zip = txtZip->text();
    // A missing name is the only save result handled here; the fields are kept so the user can
    // fill the name in.
    if (stock::SaveLocation(db(), in) == stock::LocationSaveResult::NameRequired) {
        MsgBox(QStringLiteral("Name is Required."), MsgButtons::OK, MsgIcon::None, QStringLiteral("Required Fields"));
        return;
    }
    ClearFields();
    // Rebinding puts added or renamed locations into the selector.
    BindLocations();
    cmbName->setFocus();
}

} // namespace oe
