/*
 * Edits fabric roll cores, each with a name, a weight and an inactive flag. The selector lists the
 * cores from FabricRollCoreList, and clicking one loads its row into the fields and sets the
 * record ID that Save writes back. New starts a blank record through NewRecord and refills the
 * list. Save sends the shown fields and resets the screen unless the name or weight is refused.
 */
#include "materials/forms/frmFabricRollCoreEntryEdit.h"

#include "app/MainMod.h"
#include "app/forms/Gui.h"
#include "materials/FabricRollCores.h"
#include "materials/RawMaterials.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "runtime/WaitCursor.h"
#include "runtime/forms/Named.h"

#include <QGridLayout>
#include <QGroupBox>

namespace oe {

frmFabricRollCoreEntryEdit::frmFabricRollCoreEntryEdit(QWidget* parent) : EntryForm(parent)
{
    setWindowTitle(QStringLiteral("Fabric Roll Core Entry/Edit"));
    const SimpleLayout layout =
        simpleLayout("cmbItem", QStringLiteral("Select Core:"), QStringLiteral("Core Information"));
    cmbItem = layout.selector;
    cmbItem->setMinimumWidth(220);
    QGroupBox* frame = layout.frame;
    QGridLayout* g = layout.fields;
    g->addWidget(new QLabel(QStringLiteral("ID"), frame), 0, 0);
    g->addWidget(lblID, 0, 1);
    txtName = named(new TextBox(frame), "txtName");
    txtWeight = named(new TextBox(frame), "txtWeight");
    chkInactive = named(new CheckBox(QStringLiteral("InActive"), frame), "chkInactive");
    g->addWidget(new QLabel(QStringLiteral("Name"), frame), 1, 0);
    g->addWidget(txtName, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Core Weight"), frame), 2, 0);
    g->addWidget(txtWeight, 2, 1);
    g->addWidget(chkInactive, 3, 1);

    btnNew = addButton("btnNew", QStringLiteral("New"), [this] { RunAction([this] { btnNew_Click(); }); });
    btnSave = addButton("btnSave", QStringLiteral("Save"), [this] { RunAction([this] { btnSave_Click(); }); });
    btnExit = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    placeButtons({btnNew, btnSave, btnExit});

    connect(cmbItem, &ComboBox::Click, this, [this] { RunAction([this] { LoadCore(); }); });
}

void frmFabricRollCoreEntryEdit::Form_Load()
{
    moveFrame(0, 0);
    WaitCursor wait;
    BindCores();
}

void frmFabricRollCoreEntryEdit::BindCores()
{
    cmbItem->Clear();
    for (const IdName& c : FabricRollCoreList(db()))
        cmbItem->AddItem(c.Name, c.ID);
}

void frmFabricRollCoreEntryEdit::LoadCore()
{
    // An empty selector text means nothing is picked, so the fields keep what they show.
    if (cmbItem->Text().isEmpty())
        return;
    const auto c = LoadFabricRollCore(db(), cmbItem->SelectedID());
    // A core that can no longer be read empties the fields, the ID label included.
    if (!c) {
        ClearInputs({lblID, txtName, txtWeight, chkInactive});
        return;
    }
    setRecordID(c->ID);
    txtName->setText(c->Name);
    // The weight is shown through CStr and goes back to the save as text.
    txtWeight->setText(CStr(c->Weight));
    chkInactive->setValue(c->InActive ? 1 : 0);
}

void frmFabricRollCoreEntryEdit::ClearForm()
{
    // Index -1 leaves the selector with nothing picked.
    cmbItem->setListIndex(-1);
    ClearInputs({lblID, txtName, txtWeight, chkInactive});
}

void frmFabricRollCoreEntryEdit::btnNew_Click()
{
    NewRecord(txtName);
    // The list is rebuilt after NewRecord so that it shows every core as stored.
    BindCores();
}

void frmFabricRollCoreEntryEdit::btnSave_Click()
{
    // The row written is the one shown, whatever the list shows now.
    if (SaveFabricRollCore(db(), RecordID(), txtName->text(), txtWeight->text(), chkInactive->Value() != 0) ==
        FabricRollCoreSaveResult::NameAndWeightRequired) {
        // A refused save keeps the screen as it is, so the user can fill in the missing name or
        // weight.
        MsgBox(QStringLiteral("Name and weight are Required."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Required Fields"));
        return;
    }
    ResetScreen();
}

} // namespace oe
