/*
 * Shared dialog behind the two bulk tools: a target chooser, a raw-material chooser and a quantity
 * box. BulkTarget decides at load whether the target list holds styles or style categories, and
 * Texts supplies the captions, the target chooser's object name and the messages. Update checks
 * the permission and the inputs, then hands the target ID, item ID, quantity and current user name
 * to BulkAddBOMItem. The two subclasses only pass in their fixed target and texts.
 */
#include "materials/forms/frmBOMBulkUpdate.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "runtime/WaitCursor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace oe {

// texts_ is a copy of the struct, but its char pointers still refer to the string literals the
// subclasses pass in.
BOMBulkUpdateForm::BOMBulkUpdateForm(BulkTarget target, const Texts& texts, QWidget* parent)
    : Form(parent), target_(target), texts_(texts)
{
    setWindowTitle(QString::fromLatin1(texts.caption));
    auto* g = new QGridLayout(this);
    int row = 0;
    const auto place = [&](QWidget* w, const char* name, const char* caption) {
        w->setObjectName(QString::fromLatin1(name));
        g->addWidget(new QLabel(QString::fromLatin1(caption), this), row, 0);
        g->addWidget(w, row++, 1);
    };
    cmbTarget = new IdCombo(this);
    cmbTarget->setTypeAhead(texts.targetTypeAhead);
    place(cmbTarget, texts.targetName, texts.targetLabel);
    cmbBOMItem = new IdCombo(this);
    cmbBOMItem->setTypeAhead(true);
    place(cmbBOMItem, "cmbBOMItem", texts.bomLabel);
    txtQty = new TextBox(this);
    place(txtQty, "txtQty", "Qty");
    btnUpdate = addButton("btnUpdate", QString::fromLatin1(texts.updateCaption),
                          [this] { RunAction([this] { btnUpdate_Click(); }); });
    btnExit = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnUpdate);
    buttons->addWidget(btnExit);
    g->addLayout(buttons, row, 0, 1, 2);
}

// Fills both choosers from the database; the target list depends on target_.
void BOMBulkUpdateForm::Form_Load()
{
    moveFrame(0, 0);
    WaitCursor wait;
    Db& d = db();
    for (const IdName& b : AllBOMItemList(d))
        cmbBOMItem->AddItem(b.Name, b.ID);
    for (const IdName& t : target_ == BulkTarget::StyleSkus ? AllStyleList(d) : CategoryList(d))
        cmbTarget->AddItem(t.Name, t.ID);
}

// Checks run in order: permission, then the required fields, then the quantity. Nothing is written
// until all of them pass.
void BOMBulkUpdateForm::btnUpdate_Click()
{
    Db& d = db();
    if (!CheckPermission(d, QStringLiteral("Item Entry"), Refusal::SaveRecord))
        return;
    const QString qtyText = txtQty->text();
    // An empty quantity gets the "required" message; text that is present but does not parse gets
    // "Invalid Qty" below.
    if (cmbTarget->Text().isEmpty() || cmbBOMItem->Text().isEmpty() || qtyText.isEmpty()) {
        MsgBox(QString::fromLatin1(texts_.requiredText), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Required Fields"));
        return;
    }
    double qty = 0;
    if (!ParseNumber(qtyText, &qty)) {
        MsgBox(QStringLiteral("Invalid Qty entered."), MsgButtons::OK, MsgIcon::None, QStringLiteral("Invalid Qty"));
        return;
    }
    {
        // The wait cursor is scoped to the write alone, so it is gone before the completion
        // message appears.
        WaitCursor wait;
        BulkAddBOMItem(d, target_, cmbTarget->SelectedID(), cmbBOMItem->SelectedID(), qty, MainMod::CurrentUserName);
    }
    MsgBox(QString::fromLatin1(texts_.doneText), MsgButtons::OK, MsgIcon::None, QStringLiteral("Update Complete"));
}

// Targets the SKUs of a style; type-ahead is off on the style chooser.
frmBOMBulkUpdate::frmBOMBulkUpdate(QWidget* parent)
    : BOMBulkUpdateForm(BulkTarget::StyleSkus,
                        {"BOM Item Bulk Update", "Style", "cmbStyle", "BOM Item", "Add BOM Items To Style",
                         "Style & BOM Items are Required.", "BOM Items added to the selected style.", false},
                        parent)
{
}

// Targets the styles of a style category; type-ahead is on for the category chooser.
frmBOMEngineeringBulkUpdate::frmBOMEngineeringBulkUpdate(QWidget* parent)
    : BOMBulkUpdateForm(BulkTarget::CategoryStyles,
                        {"BOM Engineering Bulk Update", "Style Category", "cmbCategory", "Raw Material Item",
                         "Update All Styles In Category", "Style Category & BOM Items are Required.",
                         "BOM Items added to the selected style category.", true},
                        parent)
{
}

} // namespace oe
