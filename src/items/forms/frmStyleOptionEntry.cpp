/*
 * One screen serves three option kinds, Size1, Size2 and Color, fixed at construction in kind_.
 * textsOf picks the captions, and Traits(kind) gives the permission, the delete texts and whether
 * there is a clean-code box. Picking in cmbItem loads the option and ticks its categories, and
 * Show Inactives refills the selector. Save builds an OptionRecord from the shown ID and fields
 * for SaveOption, then clears the form and reselects the old position. Delete asks first;
 * DeleteOption then returns the places still using the option, if any.
 */
#include "items/forms/frmStyleOptionEntry.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "runtime/Messages.h"
#include "runtime/WaitCursor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>

namespace oe {

namespace {
struct ScreenTexts {
    const char* caption;
    const char* selectorLabel;
    const char* frame;
};
ScreenTexts textsOf(OptionKind kind)
{
    // Size1 and Size2 both get fabric texts and differ only in the caption; Color gets misc-item
    // texts.
    switch (kind) {
    case OptionKind::Size1: return {"Style Body Fabric Entry/Edit", "Select Fabric:", "Fabric Information"};
    case OptionKind::Size2: return {"Style Pillow Fabric Entry/Edit", "Select Fabric:", "Fabric Information"};
    case OptionKind::Color: return {"Style Misc. Entry/Edit", "Select Item:", "Item Information"};
    }
    return {};
}
} // namespace

frmStyleOptionEntry::frmStyleOptionEntry(OptionKind kind, QWidget* parent) : EntryForm(parent), kind_(kind)
{
    const ScreenTexts t = textsOf(kind);
    setWindowTitle(QString::fromLatin1(t.caption));
    auto* top = new QGridLayout(this);
    cmbItem = new IdCombo(this);
    cmbItem->setObjectName(QStringLiteral("cmbItem"));
    cmbItem->setTypeAhead(true);
    top->addWidget(new QLabel(QString::fromLatin1(t.selectorLabel), this), 0, 0);
    top->addWidget(cmbItem, 0, 1);
    chkShowInactives = new CheckBox(QStringLiteral("Show Inactives"), this);
    chkShowInactives->setObjectName(QStringLiteral("chkShowInactives"));
    top->addWidget(chkShowInactives, 0, 2);

    auto* info = new QGroupBox(QString::fromLatin1(t.frame), this);
    auto* g = new QGridLayout(info);
    int row = 0;
    g->addWidget(new QLabel(QStringLiteral("ID"), info), row, 0);
    g->addWidget(lblID, row++, 1);
    // A limit of 0 sets no maximum. Desc and Clean Code are held to 250 characters.
    auto box = [&](TextBox*& b, const char* name, const char* label, int limit) {
        b = new TextBox(info);
        b->setObjectName(QString::fromLatin1(name));
        if (limit)
            b->setMaxLength(limit);
        g->addWidget(new QLabel(QString::fromLatin1(label), info), row, 0);
        g->addWidget(b, row++, 1);
    };
    box(txtName, "txtName", "Name", 0);
    box(txtDesc, "txtDesc", "Desc.", 250);
    // The clean-code box is created only for kinds whose traits ask for it, and later code tests
    // txtCleanCode before using it.
    if (Traits(kind).hasCleanCode)
        box(txtCleanCode, "txtCleanCode", "Clean Code", 250);
    cmbVendor = new IdCombo(info);
    cmbVendor->setObjectName(QStringLiteral("cmbVendor"));
    cmbVendor->setTypeAhead(true);
    g->addWidget(new QLabel(QStringLiteral("Vendor"), info), row, 0);
    g->addWidget(cmbVendor, row++, 1);
    // Categories are checkable rows. Their ticks are read and set only through categoryChecked and
    // setCategoryChecked.
    lstCategory = new IdList(info);
    lstCategory->setObjectName(QStringLiteral("lstCategory"));
    g->addWidget(new QLabel(QStringLiteral("Categories"), info), row, 0, Qt::AlignTop);
    g->addWidget(lstCategory, row++, 1);
    chkInactive = new CheckBox(QStringLiteral("InActive"), info);
    chkInactive->setObjectName(QStringLiteral("chkInactive"));
    g->addWidget(chkInactive, row++, 1);
    top->addWidget(info, 1, 0, 1, 3);

    auto* buttons = new QHBoxLayout;
    btnNew = addButton("btnNew", QStringLiteral("New"), [this] { RunAction([this] { btnNew_Click(); }); });
    btnSave = addButton("btnSave", QStringLiteral("Save"), [this] { RunAction([this] { btnSave_Click(); }); });
    btnDelete = addButton("btnDelete", QStringLiteral("Delete"), [this] { RunAction([this] { btnDelete_Click(); }); });
    btnExit = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    for (QPushButton* b : {btnNew, btnSave, btnDelete, btnExit})
        buttons->addWidget(b);
    top->addLayout(buttons, 2, 0, 1, 3);

    connect(cmbItem, &ComboBox::Click, this, [this] { RunAction([this] { LoadSelectedOption(); }); });
    connect(chkShowInactives, &CheckBox::Click, this, [this] { RunAction([this] { BindOptionList(); }); });
}

void frmStyleOptionEntry::Form_Load()
{
    moveFrame(0, 0);
    WaitCursor wait;
    BindOptionList();
    BindCategoryList();
    BindVendorList();
}

void frmStyleOptionEntry::BindOptionList()
{
    cmbItem->Clear();
    for (const IdName& o : OptionList(db(), kind_, chkShowInactives->isChecked()))
        cmbItem->AddItem(o.Name, o.ID);
}

void frmStyleOptionEntry::BindVendorList()
{
    cmbVendor->Clear();
    for (const Row& r : db().all(QStringLiteral("SELECT ID,Name FROM Vendor ORDER BY Name")))
        cmbVendor->AddItem(r.value(1).toString(), r.value(0).toLongLong());
}

void frmStyleOptionEntry::BindCategoryList()
{
    lstCategory->Clear();
    for (const IdName& c : CategoryList(db())) {
        lstCategory->AddItem(c.Name, c.ID);
        // Each new row is the last one, at index ListCount()-1, and is made checkable and unticked
        // as soon as it is added.
        setCategoryChecked(lstCategory->ListCount() - 1, false);
    }
}

void frmStyleOptionEntry::setCategoryChecked(int index, bool on)
{
    // An index with no row gives a null item and is ignored. Otherwise the checkable flag is added
    // every time, so any row passed here becomes checkable.
    if (QListWidgetItem* it = lstCategory->item(index)) {
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
}

bool frmStyleOptionEntry::categoryChecked(int index) const
{
    const QListWidgetItem* it = lstCategory->item(index);
    // A missing row counts as unticked.
    return it && it->checkState() == Qt::Checked;
}

void frmStyleOptionEntry::LoadSelectedOption()
{
    if (cmbItem->Text().isEmpty())
        return;
    const auto o = LoadOption(db(), kind_, cmbItem->SelectedID());
    if (!o) {
        clearFields();
    } else {
        setRecordID(o->ID);
        txtName->setText(o->Name);
        txtDesc->setText(o->Description);
        if (txtCleanCode)
            txtCleanCode->setText(o->CleanCode);
        // The vendor is cleared when the option has no vendor, and also when its vendor ID is not
        // in the vendor list (SelectID returns false).
        if (!o->VendorID || !cmbVendor->SelectID(*o->VendorID))
            cmbVendor->setListIndex(-1);
        chkInactive->setValue(o->InActive ? 1 : 0);
    }
    // This runs in both branches. If nothing loaded, every category is unticked; otherwise a row
    // is ticked only if its ID is in the option's Categories.
    for (int i = 0; i < lstCategory->ListCount(); ++i)
        setCategoryChecked(i, o && o->Categories.contains(lstCategory->ItemID(i)));
}

void frmStyleOptionEntry::clearFields()
{
    ClearInputs({lblID, txtName, txtDesc, txtCleanCode, cmbVendor, chkInactive});
}

void frmStyleOptionEntry::ClearOptionForm()
{
    cmbItem->setListIndex(-1);
    for (int i = 0; i < lstCategory->ListCount(); ++i)
        setCategoryChecked(i, false);
    clearFields();
    // Rebinding the selector makes a newly saved or renamed option appear in it.
    BindOptionList();
}

void frmStyleOptionEntry::btnNew_Click()
{
    ClearOptionForm();
    txtName->setFocus();
}

void frmStyleOptionEntry::btnSave_Click()
{
    Db& d = db();
    if (!CheckPermission(d, QString::fromLatin1(Traits(kind_).permission), Refusal::SaveRecord))
        return;
    // The row is the one shown (lblID), also when "Show Inactives" has
    // refilled the selector since.
    OptionRecord in;
    in.ID = RecordID();
    in.Name = txtName->text();
    in.Description = txtDesc->text();
    if (txtCleanCode)
        in.CleanCode = txtCleanCode->text();
    // With no vendor picked, VendorID stays unset in the record.
    if (cmbVendor->ListIndex() >= 0)
        in.VendorID = cmbVendor->SelectedID();
    in.InActive = chkInactive->isChecked();
    for (int i = 0; i < lstCategory->ListCount(); ++i)
        if (categoryChecked(i))
            in.Categories.append(lstCategory->ItemID(i));
    // SaveOption writes the saved row's ID into id.
    qint64 id = 0;
    switch (SaveOption(d, kind_, in, &id)) {
    case OptionSaveResult::NameRequired:
        MsgBox(QStringLiteral("Name is Required."), MsgButtons::OK, MsgIcon::None, QStringLiteral("Required Fields"));
        return;
    case OptionSaveResult::NameInUse:
        MsgBox(QStringLiteral("This name is already in use."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Name In Use"));
        return;
    case OptionSaveResult::Saved: break;
    }
    setRecordID(id);
    // For an existing record (in.ID non-zero), the selector position is noted before
    // ClearOptionForm resets and rebinds the list, and restored if it still exists. Example: after
    // editing the entry at index 3 of 10, index 3 is reselected. A new record gives -1, and
    // nothing is reselected.
    const int position = in.ID ? cmbItem->ListIndex() : -1;
    ClearOptionForm();
    cmbItem->setFocus();
    if (position >= 0 && position < cmbItem->ListCount())
        cmbItem->setListIndex(position);
}

void frmStyleOptionEntry::btnDelete_Click()
{
    if (!MsgYesNo(QString::fromLatin1(Traits(kind_).deleteQuestion), QStringLiteral("Delete Confirmation"),
                  MsgIcon::None))
        return;
    // Unlike the other entry screens, the question comes first, also with
    // nothing shown.
    if (isNewRecord()) {
        // A new record has nothing stored yet, so confirming only clears the form.
        ClearOptionForm();
        return;
    }
    // A non-empty result means nothing was deleted. The kind's in-use message is shown with each
    // returned entry on its own line.
    const QStringList usage = DeleteOption(db(), kind_, RecordID());
    if (!usage.isEmpty()) {
        MsgBox(QString::fromLatin1(Traits(kind_).inUseMessage) + u'\n' + usage.join(u'\n') + u'\n', MsgButtons::OK,
               MsgIcon::Exclamation, QStringLiteral("Cannot Delete"));
        return;
    }
    ClearOptionForm();
}

} // namespace oe
