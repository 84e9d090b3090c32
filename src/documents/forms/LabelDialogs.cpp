/*
 * Provides two dialog bases for label printing and five dialogs built on them. LabelListDialog
 * keeps a visible multi-select list of names and a hidden list of IDs, filled in step so that row
 * i of each belongs together. LabelNumberDialog offers one editable, type-ahead combo of numbers
 * and checks permission, then non-empty text, before acting. Subclasses fill their list in
 * Form_Load and act in btnOK_Click, which the Ok button runs through RunAction.
 */
#include "documents/forms/LabelDialogs.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "db/Database.h"
#include "documents/LabelReports.h"
#include "reports/Listings.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace oe {

namespace {
// The title shared by the empty-selection messages.
const QString kInvalidSelection = QStringLiteral("Invalid Selection");
} // namespace

// Builds the name list, the hidden ID list and the Select All/None row. The name list gets stretch
// 1 so it takes the spare height. Ok and Cancel are not added here, so subclasses add their own
// controls first and then call addButtonRow.
LabelListDialog::LabelListDialog(const QString& caption, QWidget* parent) : Form(parent)
{
    setWindowTitle(caption);
    top_ = new QVBoxLayout(this);
    lstItem = new ListBox(this);
    lstItem->setObjectName(QStringLiteral("lstItem"));
    lstItem->setMultiSelect(true);
    lstID = new ListBox(this);
    lstID->setObjectName(QStringLiteral("lstID"));
    lstID->hide();
    top_->addWidget(lstItem, 1);
    btnSelectAll = addButton("btnSelectAll", QStringLiteral("Select All"), [this] { btnSelectAll_Click(); });
    btnSelectNone = addButton("btnSelectNone", QStringLiteral("Select None"), [this] { btnSelectNone_Click(); });
    auto* select = new QHBoxLayout;
    select->addWidget(btnSelectAll);
    select->addWidget(btnSelectNone);
    top_->addLayout(select);
    resize(360, 420);
}

void LabelListDialog::addButtonRow()
{
    // Ok runs the subclass's btnOK_Click through RunAction, while Cancel only unloads. The row is
    // appended to top_, so it lands below whatever was added before this call.
    btnOK = addButton("btnOK", QStringLiteral("Ok"), [this] { RunAction([this] { btnOK_Click(); }); });
    btnCancel = addButton("btnCancel", QStringLiteral("Cancel"), [this] { unload(); });
    auto* row = new QHBoxLayout;
    row->addWidget(btnOK);
    row->addWidget(btnCancel);
    top_->addLayout(row);
}

// The query must return the ID in column 0 and the name in column 1. Both lists are cleared and
// filled in the same loop, so their indexes stay aligned. An empty result leaves both lists empty.
void LabelListDialog::FillList(const QString& sql)
{
    lstItem->Clear();
    lstID->Clear();
    for (const Row& r : db().all(sql)) {
        lstItem->AddItem(CStr(r.value(1)));
        lstID->AddItem(CStr(r.value(0)));
    }
}

// Walks the visible list and takes the ID at the same index. For example, names A, B, C with IDs
// 7, 3, 9, with A and C selected, give "7,9". With nothing selected it returns an empty string,
// which each Ok handler checks.
QString LabelListDialog::SelectedIDs() const
{
    QStringList ids;
    for (int i = 0; i < lstItem->ListCount(); ++i)
        if (lstItem->Selected(i))
            ids << lstID->List(i);
    return ids.join(QLatin1Char(','));
}

// Only the visible list changes selection, because the hidden ID list is read by index alone.
void LabelListDialog::btnSelectAll_Click()
{
    for (int i = 0; i < lstItem->ListCount(); ++i)
        lstItem->setSelected(i, true);
}

void LabelListDialog::btnSelectNone_Click()
{
    for (int i = 0; i < lstItem->ListCount(); ++i)
        lstItem->setSelected(i, false);
}

// The print options and the quantity row are added before addButtonRow, so they sit above Ok and
// Cancel.
frmItemInvTagReport::frmItemInvTagReport(QWidget* parent)
    : LabelListDialog(QStringLiteral("Item Inventory Tag Report"), parent)
{
    optShip = new OptionButton(QStringLiteral("Shipment Label"), this);
    optShip->setObjectName(QStringLiteral("optShip"));
    optPO = new OptionButton(QStringLiteral("Purchase Order Label"), this);
    optPO->setObjectName(QStringLiteral("optPO"));
    txtQty = new TextBox(this);
    txtQty->setObjectName(QStringLiteral("txtQty"));
    auto* options = new QHBoxLayout;
    options->addWidget(optShip);
    options->addWidget(optPO);
    top_->addLayout(options);
    auto* qty = new QHBoxLayout;
    qty->addWidget(new QLabel(QStringLiteral("Quantity"), this));
    qty->addWidget(txtQty, 1);
    top_->addLayout(qty);
    addButtonRow();
    // The lambda ignores its bool argument. txtQty_Validate only shows a message.
    onValidate(txtQty, [this](bool&) { txtQty_Validate(); });
}

void frmItemInvTagReport::Form_Load()
{
    FillList(QStringLiteral("SELECT ID, Name FROM Item ORDER BY Name, ID"));
}

void frmItemInvTagReport::txtQty_Validate()
{
    if (txtQty->text().isEmpty() || !IsNumeric(txtQty->text()))
        MsgBox(QStringLiteral("You must enter a number in this field."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Invalid Entry"));
}

// At least one item and a non-empty quantity are required. Only the purchase order option prints,
// so with neither option chosen nothing is printed either.
void frmItemInvTagReport::btnOK_Click()
{
    const QString ids = SelectedIDs();
    if (ids.isEmpty() || txtQty->text().isEmpty()) {
        MsgBox(QStringLiteral("You must select an Item and specify a quantity."), MsgButtons::OK, MsgIcon::None,
               kInvalidSelection);
        return;
    }
    // The wait cursor lasts until the function returns, covering the report call.
    WaitCursor wait;
    if (optPO->Value())
        ShowItemBoxLabels(db(), ids, txtQty->text());
    // No shipment box label exists: that choice prints nothing.
}

frmItemShowRoomBCTags::frmItemShowRoomBCTags(QWidget* parent)
    : LabelListDialog(QStringLiteral("Item Showroom Barcode Labels"), parent)
{
    addButtonRow();
}

void frmItemShowRoomBCTags::Form_Load()
{
    // Only active items are listed. A null InActive counts as active through COALESCE.
    FillList(QStringLiteral("SELECT ID, Name FROM Item WHERE COALESCE(InActive, 0) = 0 ORDER BY Name, ID"));
}

void frmItemShowRoomBCTags::btnOK_Click()
{
    const QString ids = SelectedIDs();
    if (ids.isEmpty()) {
        MsgBox(QStringLiteral("You must select an Item."), MsgButtons::OK, MsgIcon::None, kInvalidSelection);
        return;
    }
    WaitCursor wait;
    reports::ShowInventoryTagsReport(db(), ids);
}

frmKitBCTags::frmKitBCTags(QWidget* parent) : LabelListDialog(QStringLiteral("Kit Barcode Labels"), parent)
{
    addButtonRow();
}

void frmKitBCTags::Form_Load()
{
    // KitID and KitName fill FillList's ID-then-name column order.
    FillList(QStringLiteral("SELECT KitID, KitName FROM Kit WHERE Status = 'Active' ORDER BY KitName"));
}

void frmKitBCTags::btnOK_Click()
{
    const QString ids = SelectedIDs();
    if (ids.isEmpty()) {
        MsgBox(QStringLiteral("You must select a Kit."), MsgButtons::OK, MsgIcon::None, kInvalidSelection);
        return;
    }
    WaitCursor wait;
    ShowKitTags(db(), ids);
}

// Ok is set as the default button and Cancel as the cancel button. The combo is editable, so a
// number not in the list can be typed.
LabelNumberDialog::LabelNumberDialog(const QString& caption, const QString& label, QWidget* parent) : Form(parent)
{
    setWindowTitle(caption);
    auto* top = new QVBoxLayout(this);
    cmbOrders = new ComboBox(this);
    cmbOrders->setObjectName(QStringLiteral("cmbOrders"));
    cmbOrders->setEditable(true);
    cmbOrders->setTypeAhead(true);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(label, this));
    row->addWidget(cmbOrders, 1);
    top->addLayout(row);
    btnOK = addButton("btnOK", QStringLiteral("Ok"), [this] { RunAction([this] { btnOK_Click(); }); });
    btnCancel = addButton("btnCancel", QStringLiteral("Cancel"), [this] { unload(); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    top->addLayout(buttons);
    setDefaultButton(btnOK);
    setCancelButton(btnCancel);
}

// Only the first column of each row is used, added as text.
void LabelNumberDialog::FillNumbers(const QString& sql)
{
    cmbOrders->Clear();
    for (const Row& r : db().all(sql))
        cmbOrders->AddItem(CStr(r.value(0)));
}

// Permission is checked before the empty box, so a user without permission gets the permission
// message even when nothing is entered. Each failure shows its message and returns false.
bool LabelNumberDialog::CheckOK(const QString& permission, const QString& emptyMessage)
{
    if (!HasPermission(db(), permission)) {
        MsgBox(QStringLiteral("You do not have permission to run this report."), MsgButtons::OK, MsgIcon::Exclamation,
               QStringLiteral("Invalid Permission"));
        return false;
    }
    if (cmbOrders->Text().isEmpty()) {
        MsgBox(emptyMessage, MsgButtons::OK, MsgIcon::None, kInvalidSelection);
        return false;
    }
    return true;
}

frmPOBCLabels::frmPOBCLabels(QWidget* parent)
    : LabelNumberDialog(QStringLiteral("PO Barcode Labels"), QStringLiteral("PO Number:"), parent)
{
}

void frmPOBCLabels::Form_Load()
{
    // Lists open purchase orders only, without null numbers, highest number first.
    FillNumbers(QStringLiteral("SELECT PO FROM PurchaseOrder WHERE Status = 'Open' AND PO IS NOT NULL ORDER BY PO DESC"));
}

void frmPOBCLabels::btnOK_Click()
{
    if (!CheckOK(QStringLiteral("Purchase Order Entry"), QStringLiteral("You must select a Purchase Order.")))
        return;
    // The dialog unloads only after the labels are shown. A failed check returns earlier and
    // leaves it open.
    const QString po = cmbOrders->Text();
    WaitCursor wait;
    ShowPOBoxLabels(db(), po);
    unload();
}

frmShipBCLabels::frmShipBCLabels(QWidget* parent)
    : LabelNumberDialog(QStringLiteral("Shipment Barcode Labels"), QStringLiteral("Order Number:"), parent)
{
}

void frmShipBCLabels::Form_Load()
{
    // Lists orders that are open or partially shipped, highest ID first.
    FillNumbers(QStringLiteral("SELECT ID FROM Orders WHERE Status = 'Open' OR Status = 'Partially Shipped' "
                               "ORDER BY ID DESC"));
}

void frmShipBCLabels::btnOK_Click()
{
    if (!CheckOK(QStringLiteral("Order Entry"), QStringLiteral("You must select an Order.")))
        return;
    // No shipment box label exists: the dialog closes without printing.
    WaitCursor wait;
    unload();
}

} // namespace oe
