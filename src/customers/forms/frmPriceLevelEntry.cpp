/*
 * Edits price levels through one selector combo and a frame with ID, Name and Amount. Form_Load
 * fills the combo from PriceLevelList, each entry carrying its level ID. Picking an entry loads
 * that level by ID and records its ID as the form's record. Save checks the user's permission,
 * passes RecordID and the two texts to SavePriceLevel, and resets the screen unless the name was
 * missing.
 */
#include "customers/forms/frmPriceLevelEntry.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "customers/PriceLevels.h"
#include "runtime/Messages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>

namespace oe {

frmPriceLevelEntry::frmPriceLevelEntry(QWidget* parent) : EntryForm(parent)
{
    setWindowTitle(QStringLiteral("Price Level Entry/Edit"));
    const SimpleLayout layout = simpleLayout("cmbLevel", QStringLiteral("Select Level:"), QStringLiteral("Level Information"));
    cmbLevel = layout.selector;
    cmbLevel->setMinimumWidth(220);
    QGroupBox* frame = layout.frame;
    QGridLayout* g = layout.fields;
    txtName = new TextBox(frame);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtAmount = new TextBox(frame);
    txtAmount->setObjectName(QStringLiteral("txtAmount"));
    g->addWidget(new QLabel(QStringLiteral("ID"), frame), 0, 0);
    // lblID is not made here; it belongs to the base form.
    g->addWidget(lblID, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Name"), frame), 1, 0);
    g->addWidget(txtName, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Amount"), frame), 2, 0);
    g->addWidget(txtAmount, 2, 1);

    btnNew = addButton("btnNew", QStringLiteral("New"), [this] { btnNew_Click(); });
    btnSave = addButton("btnSave", QStringLiteral("Save"), [this] { RunAction([this] { btnSave_Click(); }); });
    btnExit = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    placeButtons({btnNew, btnSave, btnExit});

    connect(cmbLevel, &ComboBox::Click, this, [this] { RunAction([this] { LoadLevel(); }); });
}

void frmPriceLevelEntry::Form_Load()
{
    moveFrame(0, 0);
    WaitCursor wait;
    BindLevels();
}

void frmPriceLevelEntry::BindLevels()
{
    cmbLevel->Clear();
    for (const PriceLevelEntry& e : PriceLevelList(db()))
        cmbLevel->AddItem(e.Name, e.ID);
}

void frmPriceLevelEntry::LoadLevel()
{
    // An empty combo text means nothing is chosen, so nothing is loaded.
    if (cmbLevel->Text().isEmpty())
        return;
    const auto l = LoadPriceLevel(db(), cmbLevel->SelectedID());
    // A level that cannot be loaded clears the inputs rather than leaving the previous level's
    // values on screen.
    if (!l) {
        ClearForm();
        return;
    }
    // The ID recorded here is what RecordID hands to SavePriceLevel, so a later Save writes this
    // level.
    setRecordID(l->ID);
    txtName->setText(l->Name);
    // Amount goes in and out as text; nothing here checks that it is a number.
    txtAmount->setText(l->Amount);
}

void frmPriceLevelEntry::ClearForm() { ClearInputs({lblID, txtName, txtAmount}); }

void frmPriceLevelEntry::btnNew_Click() { NewRecord(txtName); }

void frmPriceLevelEntry::btnSave_Click()
{
    // A refused permission returns before anything is saved.
    if (!CheckPermission(db(), QStringLiteral("Price Level Entry/Edit"), Refusal::SaveRecord))
        return;
    // Only NameRequired stops the save with a message; any other result goes on to ResetScreen.
    if (SavePriceLevel(db(), RecordID(), txtName->text(), txtAmount->text()) == PriceLevelSaveResult::NameRequired) {
        MsgBox(QStringLiteral("Price Level Name is Required."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Required Fields"));
        return;
    }
    ResetScreen();
}

} // namespace oe
