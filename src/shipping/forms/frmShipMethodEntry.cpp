/*
 * Maintains shipping methods. The name combo lists the stored methods, and picking one loads its
 * name, SCAC, code and inactive flag and locks the Name box. New clears the entries and unlocks
 * Name for a method not yet listed. Save checks the permission, then hands the entries to
 * SaveShipMethod, shows its refusal if there is one, or on success reloads the list, which clears
 * every field.
 */
#include "shipping/forms/frmShipMethodEntry.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "runtime/Messages.h"
#include "shipping/ShipMethods.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace oe {

frmShipMethodEntry::frmShipMethodEntry(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Shipping Method  Entry"));
    auto* g = new QGridLayout(this);
    cmbName = new ComboBox(this);
    cmbName->setObjectName(QStringLiteral("cmbName"));
    cmbName->setMinimumWidth(220);
    txtName = new TextBox(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtscac = new TextBox(this);
    txtscac->setObjectName(QStringLiteral("txtscac"));
    // Max length stops SCAC text longer than 4. Shorter text reaches SaveShipMethod, whose
    // ScacLength answer is shown as a refusal.
    txtscac->setMaxLength(4);
    txtCode = new TextBox(this);
    txtCode->setObjectName(QStringLiteral("txtCode"));
    txtCode->setMaxLength(4);
    chkInactive = new CheckBox(QStringLiteral("InActive"), this);
    chkInactive->setObjectName(QStringLiteral("chkInactive"));
    int row = 0;
    // Each caption goes in column 0 and its editor in column 1. The row count carries on, so the
    // check box and the button row land below the last editor.
    for (auto [caption, w] : std::initializer_list<std::pair<const char*, QWidget*>>{
             {"Shipping Name", cmbName}, {"Name", txtName}, {"SCAC", txtscac}, {"Code:", txtCode}}) {
        g->addWidget(new QLabel(QString::fromUtf8(caption), this), row, 0);
        g->addWidget(w, row++, 1);
    }
    g->addWidget(chkInactive, row++, 1);
    btnNew = addButton("btnNew", QStringLiteral("New"), [this] { btnNew_Click(); });
    btnSave = addButton("btnSave", QStringLiteral("Save"), [this] { RunAction([this] { btnSave_Click(); }); });
    btnExit = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnNew);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnExit);
    g->addLayout(buttons, row, 0, 1, 2);
    connect(cmbName, &ComboBox::Click, this, [this] { RunAction([this] { cmbName_Click(); }); });
}

void frmShipMethodEntry::Form_Load()
{
    moveFrame(0, 0);
    WaitCursor wait;
    BindShipMethods();
}

void frmShipMethodEntry::BindShipMethods()
{
    cmbName->Clear();
    txtName->setText({});
    txtscac->setText({});
    txtCode->setText({});
    chkInactive->setValue(0);
    // Fields are cleared before the list refills, so no stale method stays shown beside a fresh
    // list.
    for (const QString& name : shipping::ShipMethodNames(db()))
        cmbName->AddItem(name);
}

void frmShipMethodEntry::cmbName_Click()
{
    if (cmbName->ListIndex() < 0)
        return;
    // Name is locked as soon as a listed entry is picked, even when the load below finds nothing.
    txtName->setEnabled(false);
    const auto m = shipping::LoadShipMethod(db(), cmbName->Text());
    // When no method is found, the previous entries stay on screen unchanged.
    if (!m)
        return;
    txtName->setText(m->Name);
    txtscac->setText(m->SCAC);
    txtCode->setText(m->ShipMethodCode);
    chkInactive->setValue(m->InActive ? 1 : 0);
}

void frmShipMethodEntry::btnNew_Click()
{
    // Index -1 detaches the form from any listed method, so the next Save sends an empty selected
    // name.
    cmbName->setListIndex(-1);
    txtName->setText({});
    txtscac->setText({});
    txtCode->setText({});
    chkInactive->setValue(0);
    txtName->setEnabled(true);
}

void frmShipMethodEntry::btnSave_Click()
{
    if (!CheckPermission(db(), QStringLiteral("Ship Method Entry"), Refusal::SaveRecord))
        return;
    shipping::ShipMethodInput in;
    // selected is empty unless an entry is chosen from the list, while name always comes from the
    // text box.
    in.selected = cmbName->ListIndex() >= 0 ? cmbName->Text() : QString();
    in.name = txtName->text();
    in.scac = txtscac->text();
    in.code = txtCode->text();
    in.inactive = chkInactive->Value() != 0;
    const auto refuse = [](const char* text, const char* title) {
        MsgBox(QString::fromUtf8(text), MsgButtons::OK, MsgIcon::None, QString::fromUtf8(title));
    };
    using R = shipping::ShipMethodSave;
    // Every answer except Saved shows its message and returns, leaving the entries on screen for
    // correction.
    switch (shipping::SaveShipMethod(db(), in)) {
    case R::ScacLength: refuse("SCAC must be 4 characters long.", "Required Fields"); return;
    case R::NameChanged:
        refuse("Shipping Name cannot be changed. Select from list and then edit.", "Required Fields");
        return;
    case R::AlreadyExists:
        refuse("This Ship Method already exists. You must select it from the list before editing.", "Already Exists");
        return;
    case R::NotFound:
        refuse("This Ship Method Not Found. You must select it from the list before editing.", "Not Found");
        return;
    case R::NameRequired: refuse("Shipping Name is Required.", "Required Fields"); return;
    case R::Saved: break;
    }
    // After a save, the list is read again and all fields are cleared, so the method must be
    // picked again to edit it further.
    BindShipMethods();
}

} // namespace oe
