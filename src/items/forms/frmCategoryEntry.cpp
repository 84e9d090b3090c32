/*
 * Category entry screen: a selector lists the categories, and choosing one fills the name, weight
 * and three rate boxes. Save writes those boxes back through SaveCategory and then rebuilds the
 * list. Form_Load fills the selector first. LoadCategory stores the shown category's ID with
 * setRecordID, and btnSave_Click reads it back through RecordID, so the save applies to whichever
 * category was last loaded.
 */
#include "items/forms/frmCategoryEntry.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "items/StyleOptions.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "runtime/WaitCursor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>

namespace oe {

frmCategoryEntry::frmCategoryEntry(QWidget* parent) : EntryForm(parent)
{
    setWindowTitle(QStringLiteral("Category Entry"));
    const SimpleLayout layout = simpleLayout("cmbCategory", QStringLiteral("Select Category:"), QStringLiteral("Category Information"));
    cmbCategory = layout.selector;
    QGroupBox* info = layout.frame;
    QGridLayout* g = layout.fields;
    int row = 0;
    g->addWidget(new QLabel(QStringLiteral("ID"), info), row, 0);
    g->addWidget(lblID, row++, 1);
    // Each call puts the label in column 0 and the box in column 1 of the next grid row, then
    // advances the row, so the order of the calls below is the order of the fields on screen.
    auto place = [&](TextBox* b, const char* name, const char* label) {
        b->setObjectName(QString::fromLatin1(name));
        g->addWidget(new QLabel(QString::fromLatin1(label), info), row, 0);
        g->addWidget(b, row++, 1);
    };
    place(txtName = new TextBox(info), "txtName", "Name");
    place(txtWeight = new TextBox(info), "txtWeight", "Weight");
    place(txtShipperRate = new MoneyBox(info), "txtShipperRate", "Shipper Rate:");
    place(txtCheckerRate = new MoneyBox(info), "txtCheckerRate", "Checker Rate:");
    place(txtLoadUnits = new MoneyBox(info), "txtLoadUnits", "Load Units:");

    btnNew = addButton("btnNew", QStringLiteral("New"), [this] { btnNew_Click(); });
    btnSave = addButton("btnSave", QStringLiteral("Save"), [this] { RunAction([this] { btnSave_Click(); }); });
    btnExit = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    placeButtons({btnNew, btnSave, btnExit});

    // A category is loaded only when the selector raises Click.
    connect(cmbCategory, &ComboBox::Click, this, [this] { RunAction([this] { LoadCategory(); }); });
    // Masked boxes start empty, not showing a zero amount.
    for (MoneyBox* b : findChildren<MoneyBox*>())
        b->clear();
}

void frmCategoryEntry::Form_Load()
{
    moveFrame(0, 0);
    WaitCursor wait;
    BindCategories();
}

void frmCategoryEntry::BindCategories()
{
    cmbCategory->Clear();
    for (const IdName& c : CategoryList(db()))
        cmbCategory->AddItem(c.Name, c.ID);
}

void frmCategoryEntry::LoadCategory()
{
    // An empty selector means nothing is chosen, so the fields keep whatever they already show.
    if (cmbCategory->Text().isEmpty())
        return;
    const auto c = oe::LoadCategory(db(), cmbCategory->SelectedID());
    auto show = [](TextBox* b, const std::optional<double>& v) { b->setText(v ? CStr(*v) : QString()); };
    // No stored category has the selected ID: the ID is cleared, the name and both rates are
    // emptied and the weight is set to "0". Load units are left as they were.
    if (!c) {
        lblID->clear();
        txtName->setText({});
        txtWeight->setText(QStringLiteral("0"));
        txtShipperRate->setText({});
        txtCheckerRate->setText({});
        return;
    }
    setRecordID(c->ID);
    txtName->setText(c->Name);
    // A missing weight shows "0", while a missing rate shows an empty box, through show.
    txtWeight->setText(c->Weight ? CStr(*c->Weight) : QStringLiteral("0"));
    show(txtShipperRate, c->ShipperRate);
    show(txtCheckerRate, c->CheckerRate);
    show(txtLoadUnits, c->LoadUnits);
}

void frmCategoryEntry::ClearForm()
{
    ClearInputs({cmbCategory, lblID, txtName, txtShipperRate, txtCheckerRate, txtWeight, txtLoadUnits});
}

void frmCategoryEntry::btnNew_Click()
{
    ClearForm();
    txtName->setFocus();
}

void frmCategoryEntry::btnSave_Click()
{
    Db& d = db();
    // Without the Category Entry save permission, nothing is read or written.
    if (!CheckPermission(d, QStringLiteral("Category Entry"), Refusal::SaveRecord))
        return;
    CategoryInput in;
    // The category shown: the one LoadCategory put into lblID.
    in.ID = RecordID();
    in.Name = txtName->text();
    in.Weight = txtWeight->text();
    in.ShipperRate = txtShipperRate->text();
    in.CheckerRate = txtCheckerRate->text();
    in.LoadUnits = txtLoadUnits->text();
    // Only NameRequired is treated as a refusal. Any other result counts as saved and resets the
    // screen below.
    if (SaveCategory(d, in) == CategorySaveResult::NameRequired) {
        MsgBox(QStringLiteral("Category Name is Required."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Required Fields"));
        return;
    }
    // After a save, the ID and name are cleared, weight and both rates show "0" and load units are
    // empty. The list is then rebuilt so that a new or renamed category appears in the selector.
    lblID->clear();
    txtName->setText({});
    txtWeight->setText(QStringLiteral("0"));
    txtShipperRate->setText(QStringLiteral("0"));
    txtCheckerRate->setText(QStringLiteral("0"));
    txtLoadUnits->setText({});
    BindCategories();
    cmbCategory->setFocus();
}

} // namespace oe
