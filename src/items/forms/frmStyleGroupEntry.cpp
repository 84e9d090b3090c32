/*
 * Style-group maintenance on EntryForm. Picking a group in cmbCategory loads its ID, name and SKU
 * prefix. New clears the form for a fresh entry. Save checks the "Style Group Entry/Edit"
 * permission and passes the record ID and both texts to SaveStyleGroup. NameRequired keeps the
 * inputs as typed; any other result clears the fields and rebinds the group list.
 */
#include "items/forms/frmStyleGroupEntry.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "items/Kits.h"
#include "runtime/Messages.h"
#include "runtime/WaitCursor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

namespace oe {

frmStyleGroupEntry::frmStyleGroupEntry(QWidget* parent) : EntryForm(parent)
{
    setWindowTitle(QStringLiteral("Style Group Entry/Edit"));
    // simpleLayout supplies the selector, the group box and its field grid; lblID comes from
    // EntryForm.
    const SimpleLayout layout = simpleLayout("cmbCategory", QStringLiteral("Select:"), QStringLiteral("Group Information"));
    cmbCategory = layout.selector;
    QGroupBox* info = layout.frame;
    QGridLayout* g = layout.fields;
    g->addWidget(new QLabel(QStringLiteral("ID"), info), 0, 0);
    g->addWidget(lblID, 0, 1);
    txtName = new TextBox(info);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtSKUPrefix = new TextBox(info);
    txtSKUPrefix->setObjectName(QStringLiteral("txtSKUPrefix"));
    g->addWidget(new QLabel(QStringLiteral("Name"), info), 1, 0);
    g->addWidget(txtName, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("SKU Prefix"), info), 2, 0);
    g->addWidget(txtSKUPrefix, 2, 1);

    // New only clears fields, and unlike Save it is not run through RunAction.
    btnNew = addButton("btnNew", QStringLiteral("New"), [this] { btnNew_Click(); });
    btnSave = addButton("btnSave", QStringLiteral("Save"), [this] { RunAction([this] { btnSave_Click(); }); });
    btnExit = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    placeButtons({btnNew, btnSave, btnExit});
    connect(cmbCategory, &ComboBox::Click, this, [this] { RunAction([this] { LoadStyleGroup(); }); });
}

void frmStyleGroupEntry::Form_Load()
{
    moveFrame(0, 0);
    WaitCursor wait;
    BindStyleGroups();
}

void frmStyleGroupEntry::BindStyleGroups()
{
    cmbCategory->Clear();
    for (const IdName& g : StyleGroupList(db()))
        cmbCategory->AddItem(g.Name, g.ID);
}

void frmStyleGroupEntry::LoadStyleGroup()
{
    // Empty selector text means nothing is picked, and the fields keep what they show.
    if (cmbCategory->Text().isEmpty())
        return;
    const auto g = oe::LoadStyleGroup(db(), cmbCategory->SelectedID());
    // When nothing loads for the selected ID, the fields are emptied rather than left showing the
    // previous group.
    if (!g) {
        ClearInputs({lblID, txtName, txtSKUPrefix});
        return;
    }
    setRecordID(g->ID);
    txtName->setText(g->Name);
    txtSKUPrefix->setText(g->SKUPrefix);
}

void frmStyleGroupEntry::ClearForm() { ClearInputs({cmbCategory, lblID, txtName, txtSKUPrefix}); }

void frmStyleGroupEntry::btnNew_Click()
{
    ClearForm();
    txtName->setFocus();
}

void frmStyleGroupEntry::btnSave_Click()
{
    Db& d = db();
    if (!CheckPermission(d, QStringLiteral("Style Group Entry/Edit"), Refusal::SaveRecord))
        return;
    // The group shown is the one LoadStyleGroup put into lblID.
    if (SaveStyleGroup(d, {RecordID(), txtName->text(), txtSKUPrefix->text()}) == StyleGroupSaveResult::NameRequired) {
        MsgBox(QStringLiteral("Name is Required."), MsgButtons::OK, MsgIcon::None, QStringLiteral("Required Fields"));
        return;
    }
    // The selector is left out here, unlike in ClearForm, because BindStyleGroups refills it next
    // anyway.
    ClearInputs({lblID, txtName, txtSKUPrefix});
    BindStyleGroups();
    cmbCategory->setFocus();
}

} // namespace oe
