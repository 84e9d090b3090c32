/*
 * Lets the user pick an adjustment reason to rename it, or start a new one, and save it through
 * the stock adjustment-reason functions. The constructor builds the selector combo, one Name field
 * and the New, Save and Exit buttons on the EntryForm's simple layout. Form_Load fills the combo
 * through BindReasons, and a click on the combo loads the chosen reason into the fields through
 * LoadReason. btnSave_Click checks the permission and a non-empty name, saves under the current
 * RecordID and then calls ResetScreen.
 */
#include "stock/forms/frmAdjustmentReasonEntry.h"

#include "app/SignIn.h"
#include "app/MainMod.h"
#include "app/forms/Gui.h"
#include "runtime/Messages.h"
#include "runtime/WaitCursor.h"
#include "stock/AdjustmentReasons.h"

#include <QGridLayout>
#include <QGroupBox>

namespace oe {

frmAdjustmentReasonEntry::frmAdjustmentReasonEntry(QWidget* parent) : EntryForm(parent)
{
    setWindowTitle(QStringLiteral("Adjustment Reason Entry"));
    // simpleLayout supplies the selector combo, the framed group box and the grid the fields go
    // into, so the Name label and box are added to that grid at row 0.
    const SimpleLayout layout = simpleLayout("cmbItem", QStringLiteral("Select:"), QStringLiteral("Item Information"));
    cmbItem = layout.selector;
    cmbItem->setMinimumWidth(220);
    QGroupBox* frame = layout.frame;
    txtName = new TextBox(frame);
    txtName->setObjectName(QStringLiteral("txtName"));
    layout.fields->addWidget(new QLabel(QStringLiteral("Name"), frame), 0, 0);
    layout.fields->addWidget(txtName, 0, 1);
    // The record ID label stays hidden; the ID is still tracked through setRecordID and RecordID.
    lblID->setVisible(false);
    btnNew = addButton("btnNew", QStringLiteral("New"), [this] { btnNew_Click(); });
    // Save runs through RunAction, while New does not, so only the database work is wrapped.
    btnSave = addButton("btnSave", QStringLiteral("Save"), [this] { RunAction([this] { btnSave_Click(); }); });
    btnExit = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    placeButtons({btnNew, btnSave, btnExit});
    // Selecting an entry in the combo loads that reason at once; there is no separate Load button.
    connect(cmbItem, &ComboBox::Click, this, [this] { RunAction([this] { LoadReason(); }); });
}

void frmAdjustmentReasonEntry::Form_Load()
{
    moveFrame(0, 0);
    WaitCursor wait;
    RunAction([this] { BindReasons(); });
}

void frmAdjustmentReasonEntry::BindReasons()
{
    cmbItem->Clear();
    for (const IdName& r : stock::AdjustmentReasonList(db()))
        cmbItem->AddItem(r.Name, r.ID);
}

void frmAdjustmentReasonEntry::LoadReason()
{
    // An empty combo text means nothing is chosen, so the fields are left as they are.
    if (cmbItem->Text().isEmpty())
        return;
    const auto r = stock::LoadAdjustmentReason(db(), cmbItem->SelectedID());
    // If no reason comes back for the selected ID, the fields are cleared rather than left showing
    // the previous record.
    if (!r) {
        ClearForm();
        return;
    }
    // Setting the record ID first makes a later Save update this reason instead of adding a new
    // one.
    setRecordID(r->ID);
    txtName->setText(r->Name);
}

void frmAdjustmentReasonEntry::ClearForm() { ClearInputs({lblID, txtName}); }

void frmAdjustmentReasonEntry::btnNew_Click() { NewRecord(txtName); }

void frmAdjustmentReasonEntry::btnSave_Click()
{
    // Without the permission the save stops here, before the name is checked.
    if (!CheckPermission(db(), QStringLiteral("Adjustment Reason Entry/Edit"), Refusal::SaveRecord))
        return;
    if (txtName->text().isEmpty()) {
        MsgBox(QStringLiteral("Name is Required."), MsgButtons::OK, MsgIcon::None, QStringLiteral("Required Fields"));
        return;
    }
    stock::SaveAdjustmentReason(db(), RecordID(), txtName->text());
    // The screen is reset only after a save goes through; the permission and empty-name exits skip
    // it.
    ResetScreen();
}

} // namespace oe
