/*
 * Edits raw-material categories on EntryForm's simple layout: a selector combo above a frame of
 * fields. Picking a category loads it through LoadBOMCategory into the fields and the record ID.
 * Save builds a BOMCategory from that record ID and the fields, calls SaveBOMCategory, then resets
 * the screen. BindSelector is overridden so that EntryForm can refill the selector through
 * BindBOMCategories.
 */
#include "materials/forms/frmBOMCategoryEntry.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "materials/BOMCategories.h"
#include "runtime/Messages.h"
#include "runtime/WaitCursor.h"

#include <QGridLayout>
#include <QGroupBox>

namespace oe {

frmBOMCategoryEntry::frmBOMCategoryEntry(QWidget* parent) : EntryForm(parent)
{
    setWindowTitle(QStringLiteral("Raw Material Category Entry"));
    const SimpleLayout layout =
        simpleLayout("cmbCategory", QStringLiteral("Select Category:"), QStringLiteral("Category Information"));
    cmbCategory = layout.selector;
    cmbCategory->setMinimumWidth(220);
    QGroupBox* frame = layout.frame;
    QGridLayout* g = layout.fields;
    g->addWidget(new QLabel(QStringLiteral("ID"), frame), 0, 0);
    // lblID is not created here. It takes row 0 of the fields, so the editable fields start at row
    // 1.
    g->addWidget(lblID, 0, 1);
    int row = 1;
    // The member pointer is taken by reference so the lambda can assign the new box to it.
    auto box = [&](TextBox*& b, const char* name, const char* caption) {
        b = new TextBox(frame);
        b->setObjectName(QString::fromLatin1(name));
        g->addWidget(new QLabel(QString::fromUtf8(caption), frame), row, 0);
        g->addWidget(b, row++, 1);
    };
    auto check = [&](CheckBox*& c, const char* name, const char* caption) {
        c = new CheckBox(QString::fromUtf8(caption), frame);
        c->setObjectName(QString::fromLatin1(name));
        g->addWidget(c, row++, 1);
    };
    box(txtName, "txtName", "Name");
    box(txtUOM, "txtUOM", "UoM");
    check(chkShowOnScheduleReport, "chkShowOnScheduleReport", "Show on Schedule Reports");
    check(chkDepleteAtEOL, "chkDepleteAtEOL", "Deplete At End of Line");
    box(txtGLCode, "txtGLCode", "GL Code");

    btnNew = addButton("btnNew", QStringLiteral("New"), [this] { btnNew_Click(); });
    btnSave = addButton("btnSave", QStringLiteral("Save"), [this] { RunAction([this] { btnSave_Click(); }); });
    btnExit = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    placeButtons({btnNew, btnSave, btnExit});

    // Choosing in the selector loads that category, with errors handled through RunAction.
    connect(cmbCategory, &ComboBox::Click, this, [this] { RunAction([this] { LoadBOMCategory(); }); });
}

void frmBOMCategoryEntry::Form_Load()
{
    moveFrame(0, 0);
    WaitCursor wait;
    BindBOMCategories();
}

void frmBOMCategoryEntry::BindBOMCategories()
{
    cmbCategory->Clear();
    for (const IdName& c : BOMCategoryList(db()))
        cmbCategory->AddItem(c.Name, c.ID);
}

// Empty selector text means nothing is chosen, and the form is left as it is. A category that can
// no longer be loaded clears the form.
void frmBOMCategoryEntry::LoadBOMCategory()
{
    if (cmbCategory->Text().isEmpty())
        return;
    const auto c = oe::LoadBOMCategory(db(), cmbCategory->SelectedID());
    if (!c) {
        ClearForm();
        return;
    }
    setRecordID(c->ID);
    txtName->setText(c->Name);
    chkShowOnScheduleReport->setValue(c->ShowOnSchedReports);
    chkDepleteAtEOL->setValue(c->DepleteAtEOL);
    txtUOM->setText(c->UOM);
    txtGLCode->setText(c->GLCode);
}

void frmBOMCategoryEntry::ClearForm()
{
    ClearInputs({lblID, txtName, txtUOM, chkShowOnScheduleReport, chkDepleteAtEOL, txtGLCode});
}

void frmBOMCategoryEntry::btnNew_Click() { NewRecord(txtName); }

void frmBOMCategoryEntry::btnSave_Click()
{
    // The permission is checked before any field is read.
    if (!CheckPermission(db(), QStringLiteral("Category Entry"), Refusal::SaveRecord))
        return;
    BOMCategory c;
    // The row changed is the one shown, whatever the selector shows now.
    c.ID = RecordID();
    c.Name = txtName->text();
    c.UOM = txtUOM->text();
    c.ShowOnSchedReports = chkShowOnScheduleReport->Value() != 0;
    c.DepleteAtEOL = chkDepleteAtEOL->Value() != 0;
    c.GLCode = txtGLCode->text();
    // Only a missing name stops the save here; any other result resets the screen.
    if (SaveBOMCategory(db(), c) == BOMCategorySaveResult::NameRequired) {
        MsgBox(QStringLiteral("Category Name is Required."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Required Fields"));
        return;
    }
    ResetScreen();
}

} // namespace oe
