/*
 * Purchase order entry and receipt screen. It shows one order's header, its lines in the vsfgItems
 * grid, and the expected delivery dates of the selected line in the vsfgPOItem grid. Line edits
 * stay on screen in the grid, removedLineIDs_, rollSNs_ and RollReceiptApplied. SavePurchaseOrder
 * writes them all at once, then OpenPurchaseOrder reads the order back so the screen matches what
 * is stored. Delivery dates are saved separately by btnPOItemSave_Click. The text in lblStatus
 * ("Open", "Closed", "Void", or empty for a new order) gates which edits are allowed. Choosing a
 * vendor loads the item list that line entry reads from.
 */
#include "purchasing/forms/frmPurchaseOrderEntry.h"
#include "runtime/forms/Named.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "documents/BusinessDocuments.h"
#include "purchasing/Deliveries.h"
#include "purchasing/Vendors.h"
#include "purchasing/forms/frmPurchaseOrderNavigator.h"
#include "purchasing/forms/frmVendorEntry.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Grid.h"
#include "runtime/Messages.h"
#include "runtime/SharedProcs.h"
#include "runtime/forms/GridView.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace oe {

using namespace purchasing;

namespace {

// Money display mask: two decimals, with negatives in parentheses.
const QString MoneyMask = QStringLiteral("$#,##0.00;($#,##0.00)");
const QString PriceMask = QStringLiteral("$#,##0.00000;($#,##0.00000)");
// Vendor combo entry that opens the vendor screen instead of choosing a vendor. It is added with
// ID 0, so no real vendor ID matches it.
const QString AddNewVendor = QStringLiteral("(Add New Vendor)");

namespace DelCol {
// Column positions of the delivery grid, matching the header LoadLineDeliveries writes; ID, PO and
// Row are hidden.
enum : int { ID = 0, PO = 1, Row = 2, Date = 3, Qty = 4 };
}

void ok(const QString& text, const QString& title) { MsgBox(text, MsgButtons::OK, MsgIcon::None, title); }
bool yes(const QString& text, const QString& title)
{
    // True only when the user answers Yes; closing the box any other way counts as No.
    return MsgBox(text, MsgButtons::YesNo, MsgIcon::None, title) == MsgResult::Yes;
}

} // namespace

frmPurchaseOrderEntry::frmPurchaseOrderEntry(QWidget* parent) : EntryForm(parent)
{
    setWindowTitle(QStringLiteral("Purchase Order Entry/Receipt"));
    auto* outer = new QVBoxLayout(this);

    // PO Details
    auto* details = new QGroupBox(QStringLiteral("PO Details"), this);
    auto* h = new QGridLayout(details);
    int row = 0, col = 0;
    // Lays out caption and widget pairs two to a row. The first pair goes in columns 0–1 and the
    // second in 2–3, then the next row starts.
    auto place = [&](QWidget* w, const char* caption) {
        h->addWidget(new QLabel(QString::fromUtf8(caption), details), row, col);
        h->addWidget(w, row, col + 1);
        if (col == 0) {
            col = 2;
        } else {
            col = 0;
            ++row;
        }
    };
    // A null caption creates the box without placing it, as for the hidden plant number.
    auto text = [&](TextBox*& b, const char* name, const char* caption) {
        b = named(new TextBox(details), name);
        if (caption)
            place(b, caption);
    };
    text(txtPONumber, "txtPONumber", "PO #");
    txtPONumber->setReadOnly(true);
    cmbVendor = named(new IdCombo(details), "cmbVendor");
    place(cmbVendor, "Vendor");
    dtPODate = named(new DatePicker(details), "dtPODate");
    place(dtPODate, "PO Date");
    dtShipDate = named(new DatePicker(details), "dtShipDate");
    place(dtShipDate, "Delivery");
    lblStatus = named(new QLabel(details), "lblStatus");
    place(lblStatus, "Status");
    text(txtETA, "txtETA", "ETA");
    text(txtTrackNumber, "txtTrackNumber", "Track #");
    text(txtMemo, "txtMemo", "Notes");
    txtMemo->setMaxLength(200);
    cmbPlant = named(new IdCombo(details), "cmbPlant");
    place(cmbPlant, "Plant #:");
    text(txtSchedule, "txtSchedule", "Schedule:");
    text(txtPlantNumber, "txtPlantNumber", nullptr);
    txtPlantNumber->hide();
    chkPOApproved = named(new CheckBox(QStringLiteral("PO Approved"), details), "chkPOApproved");
    chkPOApproved->setEnabled(false);
    // The approval box spans two columns like one pair, and the cursor then advances the same way
    // place() would.
    h->addWidget(chkPOApproved, row, col, 1, 2);
    col += 2;
    if (col > 2) {
        col = 0;
        ++row;
    }
    text(txtPOApprovedBy, "txtPOApprovedBy", "Approved By:");
    text(txtPOApprovedDate, "txtPOApprovedDate", "Approved Date:");
    txtPOApprovedBy->setReadOnly(true);
    txtPOApprovedDate->setReadOnly(true);
    h->addWidget(lblID, row + 1, 0);
    lblID->hide();
    outer->addWidget(details);

    // Lines
    auto* lines = new QGroupBox(this);
    auto* l = new QGridLayout(lines);
    l->addWidget(new QLabel(QStringLiteral("Item Name"), lines), 0, 0);
    cmbItem = named(new IdCombo(lines), "cmbItem");
    l->addWidget(cmbItem, 1, 0);
    l->addWidget(new QLabel(QStringLiteral("Item"), lines), 0, 1);
    lblItem = named(new QLabel(lines), "lblItem");
    l->addWidget(lblItem, 1, 1);
    l->addWidget(new QLabel(QStringLiteral("Qty"), lines), 0, 2);
    txtQty = named(new TextBox(lines), "txtQty");
    txtQty->setSelectAllOnFocus(true);
    l->addWidget(txtQty, 1, 2);
    l->addWidget(new QLabel(QStringLiteral("Price Each"), lines), 0, 3);
    txtPriceEach = named(new TextBox(lines), "txtPriceEach");
    txtPriceEach->setSelectAllOnFocus(true);
    l->addWidget(txtPriceEach, 1, 3);
    l->addWidget(new QLabel(QStringLiteral("Price Ext"), lines), 0, 4);
    lblPriceExt = named(new QLabel(lines), "lblPriceExt");
    l->addWidget(lblPriceExt, 1, 4);
    btnInsert = addButton("btnInsert", QStringLiteral("Insert"), [this] { RunAction([this] { btnInsert_Click(); }); });
    btnRemove = addButton("btnRemove", QStringLiteral("Remove"), [this] { RunAction([this] { btnRemove_Click(); }); });
    btnClear = addButton("btnClear", QStringLiteral("Clear"), [this] { btnClear_Click(); });
    l->addWidget(btnInsert, 1, 5);
    l->addWidget(btnRemove, 1, 6);
    l->addWidget(btnClear, 1, 7);
    vsfgItems = named(new GridView(lines), "vsfgItems");
    l->addWidget(vsfgItems, 2, 0, 1, 8);
    auto* totals = new QHBoxLayout;
    lblSubTotal = named(new QLabel(lines), "lblSubTotal");
    txtFreight = named(new MoneyBox(lines), "txtFreight");
    txtFreight->setFormat(MoneyMask);
    txtFreight->setSelectAllOnFocus(true);
    txtMisc = named(new MoneyBox(lines), "txtMisc");
    txtMisc->setFormat(MoneyMask);
    lblTotal = named(new QLabel(lines), "lblTotal");
    for (auto [caption, w] : {std::pair{"Subtotal", static_cast<QWidget*>(lblSubTotal)}, {"Freight", txtFreight},
                              {"Miscellaneous", txtMisc}, {"Total", lblTotal}}) {
        totals->addWidget(new QLabel(QString::fromLatin1(caption), lines));
        totals->addWidget(w);
    }
    l->addLayout(totals, 3, 0, 1, 8);
    // The item list and the entry boxes share the width; the lines grid takes the height left over.
    for (int c : {0, 2, 3})
        l->setColumnStretch(c, 2);
    l->setColumnStretch(4, 1);
    l->setRowStretch(2, 1);
    outer->addWidget(lines, 1);

    // Expected Delivery
    Frame1 = named(new QGroupBox(QStringLiteral("Expected Delivery"), this), "Frame1");
    auto* f = new QGridLayout(Frame1);
    f->addWidget(new QLabel(QStringLiteral("Date:"), Frame1), 0, 0);
    dtPOItemDate = named(new DatePicker(Frame1), "dtPOItemDate");
    f->addWidget(dtPOItemDate, 0, 1);
    f->addWidget(new QLabel(QStringLiteral("Qty:"), Frame1), 0, 2);
    txtPOItemQty = named(new TextBox(Frame1), "txtPOItemQty");
    f->addWidget(txtPOItemQty, 0, 3);
    f->addWidget(new QLabel(QStringLiteral("Qty Total:"), Frame1), 0, 4);
    lblPOItemTotal = named(new QLabel(Frame1), "lblPOItemTotal");
    f->addWidget(lblPOItemTotal, 0, 5);
    btnPOItemInsert = addButton("btnPOItemInsert", QStringLiteral("Insert"), [this] { RunAction([this] { btnPOItemInsert_Click(); }); });
    btnPOItemDelete = addButton("btnPOItemDelete", QStringLiteral("Remove"), [this] { RunAction([this] { btnPOItemDelete_Click(); }); });
    btnPOItemSave = addButton("btnPOItemSave", QStringLiteral("Save"), [this] { RunAction([this] { btnPOItemSave_Click(); }); });
    f->addWidget(btnPOItemInsert, 1, 0);
    f->addWidget(btnPOItemDelete, 1, 1);
    f->addWidget(btnPOItemSave, 1, 2);
    vsfgPOItem = named(new GridView(Frame1), "vsfgPOItem");
    f->addWidget(vsfgPOItem, 2, 0, 1, 6);
    // A handful of delivery dates per line: keep this grid short so the lines grid above gets the room.
    vsfgPOItem->setMaximumHeight(fontMetrics().lineSpacing() * 5);
    lblPOItemID = named(new QLabel(Frame1), "lblPOItemID");
    lblPOItemRow = named(new QLabel(Frame1), "lblPOItemRow");
    lblPOItemDelete = named(new QLabel(Frame1), "lblPOItemDelete");
    for (QLabel* hidden : {lblPOItemID, lblPOItemRow, lblPOItemDelete})
        hidden->hide();
    outer->addWidget(Frame1);

    // Buttons
    auto* buttons = new QHBoxLayout;
    auto* rolls = new QVBoxLayout;
    rolls->addWidget(new QLabel(QStringLiteral("Roll Receipt Dates"), this));
    cmbReceiveDates = named(new ComboBox(this), "cmbReceiveDates");
    auto* rollPick = new QHBoxLayout;
    rollPick->addWidget(cmbReceiveDates);
    btnReceiveRolls = addButton("btnReceiveRolls", QStringLiteral("Receive Rolls"), [this] { RunAction([this] { btnReceiveRolls_Click(); }); });
    rollPick->addWidget(btnReceiveRolls);
    rolls->addLayout(rollPick);
    buttons->addLayout(rolls);
    btnApprovePO = addButton("btnApprovePO", QStringLiteral("Approve PO"), [this] { RunAction([this] { btnApprovePO_Click(); }); });
    btnNewPO = addButton("btnNewPO", QStringLiteral("New"), [this] { RunAction([this] { btnNewPO_Click(); }); });
    btnClose = addButton("btnClose", QStringLiteral("Close PO"), [this] { RunAction([this] { btnClose_Click(); }); });
    btnOpenOrder = addButton("btnOpenOrder", QStringLiteral("Open PO"), [this] { btnOpenOrder_Click(); });
    btnVoidOrder = addButton("btnVoidOrder", QStringLiteral("Void PO"), [this] { RunAction([this] { btnVoidOrder_Click(); }); });
    chkPrintReceipt = named(new CheckBox(QStringLiteral("Print Copy"), this), "chkPrintReceipt");
    btnReceive = addButton("btnReceive", QStringLiteral("Receive All"), [this] { btnReceive_Click(); });
    btnSave = addButton("btnSave", QStringLiteral("Save"), [this] { RunAction([this] { btnSave_Click(); }); });
    btnExit = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    for (QWidget* w : std::initializer_list<QWidget*>{btnApprovePO, btnNewPO, btnClose, btnOpenOrder, btnVoidOrder,
                                                      chkPrintReceipt, btnReceive, btnSave, btnExit})
        buttons->addWidget(w);
    outer->addLayout(buttons);

    Grid* g = vsfgItems->grid();
    g->setSelectionMode(GridSelectionMode::ByRow);
    g->setEditable(true);
    // Only the Received column can be edited, and only while the order is new or Open. Any other
    // cell, or any cell of a closed or void order, cancels the edit.
    connect(g, &Grid::BeforeEdit, this, [this](int, int c, bool& cancel) {
        const QString status = lblStatus->text();
        cancel = !(c == PoCol::Received && (status.isEmpty() || status == QLatin1String("Open")));
    });
    connect(g, &Grid::AfterEdit, this, [this, g](int r, int) {
        RunAction([this, g, r] {
            // Receiving more than was ordered asks which figure to change. Yes raises the ordered
            // qty to the received qty; No cuts the received qty back to the ordered qty. Either
            // way the two end up equal.
            if (Val(g->TextMatrix(r, PoCol::Received)) > Val(g->TextMatrix(r, PoCol::Qty))) {
                if (yes(QStringLiteral("Qty received is greater than qty ordered.  Would you like to adjust the qty "
                                       "ordered to match the qty received?"),
                        QStringLiteral("Excess Quantity Received")))
                    g->setTextMatrix(r, PoCol::Qty, g->TextMatrix(r, PoCol::Received));
                else
                    g->setTextMatrix(r, PoCol::Received, g->TextMatrix(r, PoCol::Qty));
            }
            // The extension is recomputed from the possibly changed qty (for example 12 × 2.50
            // gives 30), and the totals follow.
            g->setTextMatrix(r, PoCol::PriceExt,
                             CStr(Val(g->TextMatrix(r, PoCol::Qty)) * Val(g->TextMatrix(r, PoCol::PriceEach))));
            RecalcTotals();
        });
    });
    connect(g, &Grid::AfterRowColChange, this, [this](int, int, int newRow, int) {
        // Row 0 is the header, so only data rows load into the line editor.
        if (newRow >= 1)
            RunAction([this, newRow] { lineSelected(newRow); });
    });
    Grid* d = vsfgPOItem->grid();
    d->setSelectionMode(GridSelectionMode::ByRow);
    // Copies the chosen delivery into the editor and remembers its grid row in lblPOItemRow.
    // btnPOItemInsert_Click uses that row to overwrite the delivery instead of adding a new one.
    auto pickDelivery = [this, d](int r) {
        if (r < 1 || r >= d->Rows())
            return;
        lblPOItemID->setText(d->TextMatrix(r, DelCol::ID));
        lblPOItemRow->setText(QString::number(r));
        dtPOItemDate->setValue(ParseDateText(d->TextMatrix(r, DelCol::Date)).date());
        txtPOItemQty->setText(d->TextMatrix(r, DelCol::Qty));
    };
    connect(d, &Grid::AfterRowColChange, this, [pickDelivery](int, int, int newRow, int) { pickDelivery(newRow); });
    connect(vsfgPOItem, &GridView::Click, this, [pickDelivery, d] { pickDelivery(d->Row()); });

    connect(cmbVendor, &ComboBox::Click, this, [this] { RunAction([this] { cmbVendor_Click(); }); });
    connect(cmbItem, &ComboBox::Click, this, [this] { cmbItem_Click(); });
    // An emptied qty box is set back to 0, so the extension is computed from zero.
    connect(txtQty, &TextBox::Change, this, [this] {
        if (txtQty->text().isEmpty())
            txtQty->setText(QStringLiteral("0"));
        recalcPriceExt();
    });
    connect(txtQty, &QLineEdit::editingFinished, this, [this] {
        if (txtQty->text().isEmpty())
            txtQty->setText(QStringLiteral("0"));
        recalcPriceExt();
    });
    connect(txtPriceEach, &QLineEdit::editingFinished, this, [this] { recalcPriceExt(); });
    connect(txtFreight, &QLineEdit::editingFinished, this, [this] { RecalcTotals(); });
    connect(txtMisc, &QLineEdit::editingFinished, this, [this] { RecalcTotals(); });
}

// ---- loading

bool frmPurchaseOrderEntry::ShowPurchaseOrder(Db& db, qint64 poId)
{
    // A refused permission returns false without opening the screen; otherwise the form is loaded
    // and filled with the order.
    if (!CheckPermission(db, QStringLiteral("Purchase Order Entry"), Refusal::ViewScreen))
        return false;
    FormRegistry::instance().load<frmPurchaseOrderEntry>()->OpenPurchaseOrder(poId);
    return true;
}

void frmPurchaseOrderEntry::Form_Load()
{
    moveFrame(0, 0);
    WaitCursor wait;
    // Items stay disabled until a vendor is chosen, since the item list is read per vendor.
    cmbItem->setEnabled(false);
    RollReceiptApplied = false;
    BindVendors();
    BindPlants();
    dtPODate->setValue(Clock::today());
    dtShipDate->setValue(Clock::today());
    txtMisc->setText(QStringLiteral("0"));
    txtFreight->setText(QStringLiteral("0"));
    subTotal_ = total_ = QStringLiteral("0");
    showTotals();
    lblStatus->clear();
    RefreshGrid();
    // Deliveries need an opened order, so their frame stays off until OpenPurchaseOrder enables
    // it.
    Frame1->setEnabled(false);
    btnApprovePO->setEnabled(HasPermission(db(), QStringLiteral("Purchase Order Approval")));
}

void frmPurchaseOrderEntry::Form_Unload()
{
    if (MainMod::PONavigatorOpen) {
        // The navigator shows the saved state of the orders.
        if (auto* nav = FormRegistry::instance().find<frmPurchaseOrderNavigator>())
            nav->UpdateGrids();
    }
}

Grid* frmPurchaseOrderEntry::itemGrid() const { return vsfgItems->grid(); }
Grid* frmPurchaseOrderEntry::deliveryGrid() const { return vsfgPOItem->grid(); }

// The PO number box holds the order ID. Empty text gives 0, which the save and RefreshGrid treat
// as an order not yet stored.
qint64 frmPurchaseOrderEntry::PONumber() const { return txtPONumber->text().toLongLong(); }

void frmPurchaseOrderEntry::BindVendors()
{
    cmbVendor->Clear();
    // The add-vendor entry is offered only to users with the Vendor Entry permission.
    if (HasPermission(db(), QStringLiteral("Vendor Entry")))
        cmbVendor->AddItem(AddNewVendor, 0);
    for (const VendorListEntry& v : VendorList(db()))
        cmbVendor->AddItem(v.Name, v.ID);
}

void frmPurchaseOrderEntry::BindPlants()
{
    cmbPlant->Clear();
    for (const Row& r : db().all(QStringLiteral("SELECT Name, ID FROM Plants ORDER BY Name, ID")))
        cmbPlant->AddItem(r.value(0).toString(), r.value(1).toLongLong());
}

void frmPurchaseOrderEntry::BindItems()
{
    cmbItem->Clear();
    items_.clear();
    // With no vendor, items_ and the combo both stay empty, so line entry has nothing to pick.
    if (cmbVendor->Text().isEmpty())
        return;
    // items_ is kept in the same order as the combo entries, so a combo ListIndex indexes items_
    // directly; cmbItem_Click and btnInsert_Click rely on this.
    items_ = VendorItems(db(), cmbVendor->SelectedID());
    for (const VendorItem& i : items_)
        cmbItem->AddItem(i.Name, i.ID);
}

void frmPurchaseOrderEntry::cmbVendor_Click()
{
    // The add-vendor entry opens the vendor screen with a flag marking where the request came
    // from, and leaves this order untouched.
    if (cmbVendor->Text() == AddNewVendor) {
        MainMod::VendorEntryFromPO = true;
        FormRegistry::instance().load<frmVendorEntry>();
        return;
    }
    cmbItem->setEnabled(true);
    vsfgItems->setEnabled(true);
    // Changing vendor clears the header boxes and the line editor but not the item grid.
    ClearOrderFields();
    BindItems();
}

void frmPurchaseOrderEntry::cmbItem_Click()
{
    const int i = cmbItem->ListIndex();
    // A line already chosen from the grid (lblItem set) keeps its own price. Only a fresh pick
    // fills in the vendor's cost, with qty 0.
    if (!lblItem->text().isEmpty() || cmbItem->Text().isEmpty() || i < 0 || i >= int(items_.size()))
        return;
    txtPriceEach->setText(CStr(items_[size_t(i)].Cost));
    txtQty->setText(QStringLiteral("0"));
    lblPriceExt->setText(QStringLiteral("0"));
}

// Resets the header boxes as well as the line editor; the item grid and the totals are left alone.
void frmPurchaseOrderEntry::ClearOrderFields()
{
    cmbItem->setListIndex(-1);
    lblItem->clear();
    txtQty->setText(QStringLiteral("0"));
    txtPriceEach->clear();
    lblPriceExt->clear();
    dtPODate->setValue(Clock::today());
    dtShipDate->setValue(Clock::today());
    for (TextBox* b : {txtETA, txtMemo, txtTrackNumber, txtPlantNumber, txtSchedule, txtPOApprovedBy, txtPOApprovedDate})
        b->clear();
    lblStatus->clear();
    cmbPlant->setListIndex(-1);
    chkPOApproved->setChecked(false);
    ClearLineEntry();
}

void frmPurchaseOrderEntry::ClearLineEntry()
{
    lblItem->clear();
    lblPOItemID->clear();
    cmbItem->setListIndex(-1);
    txtQty->setText(QStringLiteral("0"));
    txtPriceEach->clear();
    lblPriceExt->clear();
}

void frmPurchaseOrderEntry::RefreshGrid() { FillPurchaseOrderGrid(db(), *itemGrid(), PONumber()); }

void frmPurchaseOrderEntry::OpenPurchaseOrder(qint64 poId)
{
    WaitCursor wait;
    Db& d = db();
    // An ID that reads no order leaves the screen as it is, but the roll receipt dates below are
    // still reloaded for that ID.
    if (const auto order = ReadPurchaseOrder(d, poId)) {
        const Row& h = *order;
        if (!h.isNull("VendorID"))
            cmbVendor->SelectID(h.value("VendorID").toLongLong());
        txtPONumber->setText(QString::number(poId));
        setRecordID(poId);
        if (!h.isNull("PODate"))
            dtPODate->setValue(toDate(h.value("PODate")));
        if (!h.isNull("ShipDate"))
            dtShipDate->setValue(toDate(h.value("ShipDate")));
        auto fill = [&](QLineEdit* b, const char* column) {
            const QString v = h.value(QString::fromLatin1(column)).toString();
            if (!v.isEmpty())
                b->setText(v);
        };
        fill(txtETA, "ETA");
        fill(txtMemo, "Memo");
        fill(txtTrackNumber, "TrackNumber");
        fill(txtPlantNumber, "PlantNumber");
        fill(txtSchedule, "Schedule");
        const QString status = h.value("Status").toString();
        // A stored empty status is shown as Open.
        lblStatus->setText(status.isEmpty() ? QStringLiteral("Open") : status);
        txtFreight->setText(CStr(h.value("Freight").toDouble()));
        txtMisc->setText(CStr(h.value("Misc").toDouble()));
        const qint64 plant = h.value("PlantID").toLongLong();
        if (plant > 0)
            cmbPlant->SelectID(plant);
        else
            cmbPlant->setListIndex(-1);
        if (toFlag(h.value("POApproved"))) {
            chkPOApproved->setChecked(true);
            txtPOApprovedBy->setText(h.value("POApprovedBy").toString());
            txtPOApprovedDate->setText(CStr(QVariant(toDateTime(h.value("POApprovedDate")))));
            btnApprovePO->setEnabled(false);
        } else {
            chkPOApproved->setChecked(false);
            btnApprovePO->setEnabled(HasPermission(d, QStringLiteral("Purchase Order Approval")));
        }
        // Every control the lock of a void order holds is given back to an
        // order that is not void.
        applyVoidLock(lblStatus->text() == QLatin1String("Void"));
        // An opened order's vendor is locked; only btnNewPO_Click enables the combo again.
        cmbVendor->setEnabled(false);
        RefreshGrid();
        // Pending edits from whatever was on screen before are dropped, so they cannot be saved
        // into this order.
        removedLineIDs_.clear();
        RollReceiptApplied = false;
        rollSNs_.clear();
        RecalcTotals();
        Frame1->setEnabled(true);
    }
    // Roll receipt dates of this order fill the Receive Rolls picker, formatted so ParseDateText
    // can read them back.
    cmbReceiveDates->Clear();
    for (const QDate& day : RollReceiptDates(d, poId))
        cmbReceiveDates->AddItem(Format(day, QStringLiteral("m/d/yyyy")));
}

// btnApprovePO, cmbPlant, the deliveries frame and the roll controls are outside this list, so
// they keep their own enabled state.
void frmPurchaseOrderEntry::applyVoidLock(bool locked)
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             cmbVendor, txtPONumber, dtPODate, dtShipDate, txtETA, txtQty, txtPriceEach, btnInsert, btnRemove,
             btnClear, txtFreight, txtMisc, btnClose, btnOpenOrder, btnVoidOrder, btnSave, vsfgItems, btnReceive,
             cmbItem})
        w->setEnabled(!locked);
}

// Starts a blank order: ID 0, no status, and an empty grid, since RefreshGrid then reads PONumber
// 0. The vendor and date controls that an opened order locked are enabled again.
void frmPurchaseOrderEntry::btnNewPO_Click()
{
    txtPONumber->clear();
    setRecordID(0);
    cmbVendor->setListIndex(-1);
    dtPODate->setValue(Clock::today());
    dtShipDate->setValue(Clock::today());
    lblStatus->clear();
    txtETA->clear();
    txtTrackNumber->clear();
    txtMemo->clear();
    cmbPlant->setListIndex(-1);
    Frame1->setEnabled(false);
    ClearOrderFields();
    RefreshGrid();
    removedLineIDs_.clear();
    RollReceiptApplied = false;
    rollSNs_.clear();
    RecalcTotals();
    for (QWidget* w : std::initializer_list<QWidget*>{cmbVendor, dtPODate, dtShipDate})
        w->setEnabled(true);
    chkPOApproved->setChecked(false);
    txtPOApprovedBy->clear();
    txtPOApprovedDate->clear();
}

// ---- lines

void frmPurchaseOrderEntry::recalcPriceExt()
{
    // Extension = price × qty, each box read through Val; for example 2.5 × 12 gives 30.
    lblPriceExt->setText(CStr(Val(txtPriceEach->text()) * Val(txtQty->text())));
}

void frmPurchaseOrderEntry::showTotals()
{
    lblSubTotal->setText(Format(ToDouble(subTotal_), MoneyMask));
    lblTotal->setText(Format(ToDouble(total_), MoneyMask));
}

void frmPurchaseOrderEntry::RecalcTotals()
{
    // Subtotal and total are computed by the purchasing helper from the grid lines plus misc and
    // freight, and kept as text for the save.
    const PoTotals t = purchasing::RecalcTotals(*itemGrid(), txtMisc->text(), txtFreight->text());
    subTotal_ = t.SubTotal;
    total_ = t.Total;
    showTotals();
}

void frmPurchaseOrderEntry::lineSelected(int r)
{
    Grid* g = itemGrid();
    if (r < 1 || r >= g->Rows())
        return;
    const qint64 item = g->TextMatrix(r, PoCol::ItemID).toLongLong();
    // A grid line whose item is not in the vendor's current list is appended to both the combo and
    // items_, keeping their indices aligned so the line can still be selected.
    const bool listed = std::any_of(items_.begin(), items_.end(), [&](const VendorItem& i) { return i.ID == item; });
    if (!listed) {
        // A raw material the vendor no longer offers: it counts as a price
        // without an expiry date.
        cmbItem->AddItem(g->TextMatrix(r, PoCol::Item), item);
        items_.push_back({item, g->TextMatrix(r, PoCol::Item), QString(), 0, QDate(2000, 1, 1)});
    }
    // lblItem holds the grid row of the line being edited. While it is set, Insert changes that
    // row instead of adding a new one.
    lblItem->setText(g->TextMatrix(r, PoCol::Row));
    cmbItem->SelectID(item);
    txtQty->setText(g->TextMatrix(r, PoCol::Qty));
    txtPriceEach->setText(g->TextMatrix(r, PoCol::PriceEach));
    lblPriceExt->setText(g->TextMatrix(r, PoCol::PriceExt));
    LoadLineDeliveries();
    ResetDeliveryEditor();
}

void frmPurchaseOrderEntry::btnInsert_Click()
{
    Grid* g = itemGrid();
    // Adding to a closed order first asks to reopen it. If the user declines, the status stays
    // Closed and the check below stops the insert.
    if (lblStatus->text() == QLatin1String("Closed"))
        ReopenPurchaseOrder();
    const QString status = lblStatus->text();
    if (!status.isEmpty() && status != QLatin1String("Open")) {
        cmbItem->setFocus();
        return;
    }
    const int i = cmbItem->ListIndex();
    // A picked item whose vendor price expired before today is refused before any other check.
    if (i >= 0 && i < int(items_.size()) && items_[size_t(i)].PriceExpire < Clock::today()) {
        ok(QStringLiteral("The Vendor Pricing has Expired for this Item: ") +
               Format(items_[size_t(i)].PriceExpire, QStringLiteral("m/d/yyyy")),
           QStringLiteral("Price Expired"));
        cmbItem->setFocus();
        return;
    }
    const QString price = txtPriceEach->text(), qty = txtQty->text();
    if (price.isEmpty() || qty.isEmpty() || cmbItem->Text().isEmpty() || !IsNumeric(price) || !IsNumeric(qty) ||
        i < 0 || i >= int(items_.size())) {
        ok(QStringLiteral("You must enter Item, Quantity, and Price before saving."), QStringLiteral("Not Enough Information"));
        cmbItem->setFocus();
        return;
    }
    const VendorItem& item = items_[size_t(i)];
    // The Row cell gets the current row count, which is the index the new row takes below the
    // header. For example, a header plus 2 lines gives 3.
    if (lblItem->text().isEmpty()) {
        QStringList cells(PoCol::Count);
        cells[PoCol::Row] = QString::number(g->Rows());
        cells[PoCol::ItemID] = QString::number(item.ID);
        cells[PoCol::Item] = cmbItem->Text();
        cells[PoCol::VendorPN] = item.VendorPartNumber;
        cells[PoCol::Qty] = qty;
        cells[PoCol::Received] = QStringLiteral("0");
        cells[PoCol::PriceEach] = price;
        cells[PoCol::PriceExt] = lblPriceExt->text();
        // Loaded qty and loaded received start at 0 for a new line; the remove and void checks
        // read LoadedReceived.
        cells[PoCol::LoadedQty] = cells[PoCol::LoadedReceived] = QStringLiteral("0");
        g->AddCells(cells);
        g->AutoSize(0, PoCol::Count - 1);
        // Shades the Received column grey on every data row, the new one included.
        g->setCellBackColor(1, PoCol::Received, g->Rows() - 1, PoCol::Received, RGB(238, 238, 238));
    } else {
        const int r = lblItem->text().toInt();
        if (r < 1 || r >= g->Rows())
            return;
        // An edit that changes none of price, item or qty is refused.
        if (g->TextMatrix(r, PoCol::PriceEach) == price && g->TextMatrix(r, PoCol::Item) == cmbItem->Text() &&
            g->TextMatrix(r, PoCol::Qty) == qty) {
            ok(QStringLiteral("Line Item data has not changed."), QStringLiteral("Cannot Change Item"));
            cmbItem->setFocus();
            return;
        }
        // Lowering the ordered qty below what was already received is refused.
        if (ToDouble(g->TextMatrix(r, PoCol::Received)) > ToDouble(qty)) {
            ok(QStringLiteral("Quantity ordered can't be less than quantity received."), QStringLiteral("Cannot Change Item"));
            cmbItem->setFocus();
            return;
        }
        // Any accepted change to a line sets the order's status to Open.
        lblStatus->setText(QStringLiteral("Open"));
        g->setTextMatrix(r, PoCol::Row, QString::number(r));
        g->setTextMatrix(r, PoCol::ItemID, QString::number(item.ID));
        g->setTextMatrix(r, PoCol::Item, cmbItem->Text());
        g->setTextMatrix(r, PoCol::VendorPN, item.VendorPartNumber);
        g->setTextMatrix(r, PoCol::Qty, qty);
        g->setTextMatrix(r, PoCol::PriceEach, price);
        g->setTextMatrix(r, PoCol::PriceExt, lblPriceExt->text());
        g->AutoSize(0, PoCol::Count - 1);
    }
    ClearLineEntry();
    RecalcTotals();
    cmbItem->setFocus();
}

void frmPurchaseOrderEntry::btnRemove_Click()
{
    Grid* g = itemGrid();
    const int r = g->Row();
    if (lblItem->text().isEmpty() || r < 1 || r >= g->Rows())
        return;
    // A stored receipt on any line blocks removing every line, not only the one with the receipt.
    for (int i = 1; i < g->Rows(); ++i)
        if (ToDouble(g->TextMatrix(i, PoCol::LoadedReceived)) != 0) {
            ok(QStringLiteral("One or more Receipts exists for this Order. The line item cannot be deleted."),
               QStringLiteral("Cannot Delete Line Item"));
            return;
        }
    if (!yes(QStringLiteral("Are you sure you want to delete line item ") + lblItem->text() + QStringLiteral("?"),
             QStringLiteral("Delete Confirmation")))
        return;
    // Only stored lines have an ID. Their IDs are queued for deletion at save, while unsaved lines
    // simply leave the grid.
    if (!g->TextMatrix(r, PoCol::ID).isEmpty())
        removedLineIDs_ << g->TextMatrix(r, PoCol::ID).toLongLong();
    g->RemoveItem(r);
    ClearLineEntry();
    cmbItem->setFocus();
    RecalcTotals();
}

// ---- the save and the order actions

void frmPurchaseOrderEntry::btnSave_Click() { SavePurchaseOrder(false); }

void frmPurchaseOrderEntry::SavePurchaseOrder(bool closeAtReceived)
{
    PoSaveInput in;
    PoHeader& h = in.header;
    h.ID = PONumber();
    h.Status = lblStatus->text();
    h.VendorID = cmbVendor->Text().isEmpty() ? 0 : cmbVendor->SelectedID();
    h.PlantID = cmbPlant->Text().isEmpty() ? 0 : cmbPlant->SelectedID();
    h.PODate = dtPODate->Value();
    h.ShipDate = dtShipDate->Value();
    h.TrackNumber = txtTrackNumber->text();
    h.ETA = txtETA->text();
    h.Memo = txtMemo->text();
    h.PlantNumber = txtPlantNumber->text();
    h.Schedule = txtSchedule->text();
    h.Freight = txtFreight->text();
    h.Misc = txtMisc->text();
    h.SubTotal = subTotal_;
    h.Total = total_;
    in.lines = LinesOf(*itemGrid());
    in.removedLineIDs = removedLineIDs_;
    in.closeAtReceived = closeAtReceived;
    in.rollReceiptApplied = RollReceiptApplied;
    in.rollSNs = rollSNs_;
    // A save needs at least one line, a vendor and a plant; an empty combo counts as ID 0.
    if (in.lines.empty() || h.VendorID <= 0 || h.PlantID <= 0) {
        ok(QString::fromLatin1(RequiredText), QString::fromLatin1(RequiredTitle));
        return;
    }
    WaitCursor wait;
    PoSaveOutcome out;
    try {
        out = purchasing::SavePurchaseOrder(db(), in);
    } catch (...) {
        // Nothing of the save stays: the screen shows the stored order again
        // so that a second Save does not count its changes twice.
        if (h.ID > 0)
            OpenPurchaseOrder(h.ID);
        throw;
    }
    if (out.result != PoSaveOutcome::Saved) {
        // Voided (or gone) at another workstation: show what is stored.
        OpenPurchaseOrder(h.ID);
        return;
    }
    txtPONumber->setText(QString::number(out.POID));
    // A receipt is printed only when this save recorded received rows and Print Copy is checked.
    if (out.receiptRows > 0 && chkPrintReceipt->isChecked())
        documents::PrintPOReceipt(db(), QString::number(out.POID), Format(out.receiptDate, QStringLiteral("m/d/yyyy")),
                                  out.receiptNumber, false);
    // Reading the order back picks up stored IDs and status, and clears the pending removals and
    // roll data.
    OpenPurchaseOrder(out.POID);
}

void frmPurchaseOrderEntry::btnApprovePO_Click()
{
    if (txtPONumber->text().isEmpty()) {
        ok(QStringLiteral("PO Must be saved before approving."), QStringLiteral("PO Not Saved"));
        return;
    }
    // Approval is refused while any line's price has expired as of today.
    if (HasExpiredPricing(LinesOf(*itemGrid()), Clock::today())) {
        ok(QStringLiteral("One or more PO Line Items have expired pricing."), QStringLiteral("Expired Pricing"));
        return;
    }
    const QDateTime at = ApprovePurchaseOrder(db(), PONumber());
    // An invalid time means no approval was recorded, and the screen stays as it was.
    if (!at.isValid())
        return;
    chkPOApproved->setChecked(true);
    txtPOApprovedBy->setText(MainMod::CurrentUserName);
    txtPOApprovedDate->setText(CStr(QVariant(at)));
}

void frmPurchaseOrderEntry::btnClose_Click()
{
    // On Yes, each line's ordered qty becomes its received qty (ordered 10 and received 7 becomes
    // 7). The order is then saved with closeAtReceived.
    if (!yes(QStringLiteral("There are items that have been ordered but not received.  Do you want to set the quantity "
                            "ordered to the quantity received and close the order?"),
             QStringLiteral("Close Purchase Order Confirmation")))
        return;
    lblStatus->setText(QStringLiteral("Closed"));
    Grid* g = itemGrid();
    for (int r = 1; r < g->Rows(); ++r)
        g->setTextMatrix(r, PoCol::Qty, g->TextMatrix(r, PoCol::Received));
    RecalcTotals();
    SavePurchaseOrder(true);
}

void frmPurchaseOrderEntry::btnVoidOrder_Click()
{
    const Grid* g = itemGrid();
    bool receipts = false;
    // receipts ends true if any line has a nonzero stored received qty.
    for (int r = 1; r < g->Rows(); ++r)
        receipts = receipts || ToDouble(g->TextMatrix(r, PoCol::LoadedReceived)) != 0;
    // An order never saved has nothing to void, so the screen just closes.
    if (txtPONumber->text().isEmpty()) {
        unload();
        return;
    }
    if (receipts) {
        ok(QString::fromLatin1(VoidReceivedText), QString::fromLatin1(NoChangesTitle));
        return;
    }
    if (!yes(QStringLiteral("Are you sure you want to void this purchase order?"),
             QStringLiteral("Void Purchase Order Confirmations"))) {
        ok(QStringLiteral("Purchase order was not voided. No changes have been made."), QString::fromLatin1(NoChangesTitle));
        return;
    }
    // Decided again from the stored order: a receipt saved elsewhere since
    // this screen opened refuses the void as one shown here does.
    if (VoidPurchaseOrder(db(), PONumber()) == VoidOutcome::HasReceipts) {
        ok(QString::fromLatin1(VoidReceivedText), QString::fromLatin1(NoChangesTitle));
        return;
    }
    unload();
}

bool frmPurchaseOrderEntry::ReopenPurchaseOrder()
{
    if (!yes(QStringLiteral("Are you sure you want to open this purchase order?"),
             QStringLiteral("Open Purchase Order Confirmations")))
        return false;
    lblStatus->setText(QStringLiteral("Open"));
    return true;
}

// Fills the grid only; nothing is stored until Save.
void frmPurchaseOrderEntry::btnReceive_Click() { ReceiveAll(*itemGrid()); }

void frmPurchaseOrderEntry::btnReceiveRolls_Click()
{
    if (txtPONumber->text().isEmpty() || cmbReceiveDates->Text().isEmpty()) {
        ok(QStringLiteral("No PO and Receiver Number selected."), QStringLiteral("No PO and Receiver Number Selected"));
        return;
    }
    const QDate day = ParseDateText(cmbReceiveDates->Text()).date();
    // Roll receipts of the chosen date are matched onto the grid lines, and the matched serial
    // numbers are kept for the save.
    const RollsApplied applied = ApplyRollReceipts(*itemGrid(), RollReceiptsOf(db(), PONumber(), day));
    // After one apply, the button and the date picker are disabled.
    btnReceiveRolls->setEnabled(false);
    cmbReceiveDates->setEnabled(false);
    RollReceiptApplied = true;
    rollSNs_ = applied.MatchedSNs;
    if (!applied.Message.isEmpty())
        MsgBox(applied.Message, MsgButtons::OK, MsgIcon::None, QString());
    itemGrid()->AutoSize(0, PoCol::Count - 1);
}

// ---- expected deliveries

std::vector<DeliveryRow> frmPurchaseOrderEntry::deliveryRows() const
{
    std::vector<DeliveryRow> out;
    const Grid* d = deliveryGrid();
    // Row 0 is the header; each data row becomes one DeliveryRow, and an empty ID cell gives 0.
    for (int r = 1; r < d->Rows(); ++r)
        out.push_back({d->TextMatrix(r, DelCol::ID).toLongLong(), ParseDateText(d->TextMatrix(r, DelCol::Date)).date(),
                       d->TextMatrix(r, DelCol::Qty)});
    return out;
}

void frmPurchaseOrderEntry::LoadLineDeliveries()
{
    Grid* d = deliveryGrid();
    // The grid is rebuilt from scratch: a five-column header, then the stored deliveries, but only
    // once the order is saved and a line is chosen.
    d->setRows(0);
    d->setCols(5);
    d->AddCells({"ID", "PO", "Row", "Date", "Qty"});
    d->setFixedRows(1);
    d->setFixedCols(0);
    if (!txtPONumber->text().isEmpty() && !lblItem->text().isEmpty())
        for (const DeliveryRow& r : LineDeliveries(db(), PONumber(), lblItem->text().toInt()))
            d->AddCells({QString::number(r.ID), txtPONumber->text(), lblItem->text(),
                         Format(r.DeliveryDate, QStringLiteral("m/d/yyyy")), CStr(ToDouble(r.Qty))});
    for (int c = 0; c < 5; ++c) {
        d->setColAlignment(c, GridAlign::Center);
        d->setFixedAlignment(c, GridAlign::Center);
        // Columns 0–2 (ID, PO, Row) are hidden, so only Date and Qty show.
        d->setColHidden(c, c <= DelCol::Row);
    }
    d->AutoSize(0, 4);
    RecalcDeliveryTotal();
    // Pending delivery deletions are discarded along with the old rows.
    lblPOItemDelete->clear();
}

void frmPurchaseOrderEntry::RecalcDeliveryTotal()
{
    double total = 0;
    const Grid* d = deliveryGrid();
    for (int r = 1; r < d->Rows(); ++r)
        total += ToDouble(d->TextMatrix(r, DelCol::Qty));
    lblPOItemTotal->setText(CStr(total));
    // The total turns red when the dates' quantities don't add up to the line qty, for example 4 +
    // 4 against 10.
    lblPOItemTotal->setStyleSheet(total != ToDouble(txtQty->text()) ? QStringLiteral("color: rgb(255, 0, 0);")
                                                                      : QString());
}

void frmPurchaseOrderEntry::ResetDeliveryEditor()
{
    dtPOItemDate->setValue(dtShipDate->Value());
    // The editor proposes the qty not yet scheduled, dated to the order's delivery date. For
    // example, line qty 10 with 8 scheduled proposes 2.
    txtPOItemQty->setText(CStr(ToDouble(txtQty->text()) - ToDouble(lblPOItemTotal->text())));
    lblPOItemRow->clear();
    lblPOItemID->clear();
}

void frmPurchaseOrderEntry::btnPOItemInsert_Click()
{
    if (txtPONumber->text().isEmpty() || lblItem->text().isEmpty()) {
        ok(QStringLiteral("You must save the PO and select a Line Item on the PO before entering dates."),
           QStringLiteral("Cannot Update"));
    } else if (txtPOItemQty->text().isEmpty() || !IsNumeric(txtPOItemQty->text())) {
        ok(QStringLiteral("The Qty must be numeric."), QStringLiteral("Invalid Qty"));
    } else {
        Grid* d = deliveryGrid();
        const QStringList cells = {lblPOItemID->text(), txtPONumber->text(), lblItem->text(),
                                   Format(dtPOItemDate->Value(), QStringLiteral("m/d/yyyy")), txtPOItemQty->text()};
        // A remembered row is overwritten in place; otherwise a new row with an empty ID is added.
        const int r = lblPOItemRow->text().toInt();
        if (!lblPOItemRow->text().isEmpty() && r >= 1 && r < d->Rows()) {
            for (int c = 0; c < 5; ++c)
                d->setTextMatrix(r, c, cells[c]);
        } else {
            d->AddCells({QString(), cells[1], cells[2], cells[3], cells[4]});
        }
        d->AutoSize(0, 4);
        RecalcDeliveryTotal();
        ResetDeliveryEditor();
    }
    dtPOItemDate->setFocus();
}

void frmPurchaseOrderEntry::btnPOItemDelete_Click()
{
    Grid* d = deliveryGrid();
    const int r = lblPOItemRow->text().toInt();
    if (!lblPOItemRow->text().isEmpty() && r >= 1 && r < d->Rows()) {
        d->RemoveItem(r);
        RecalcDeliveryTotal();
    }
    // Deliveries that have an ID are collected as a comma list in lblPOItemDelete, for example
    // "12,15", for the next delivery Save.
    if (!lblPOItemID->text().isEmpty())
        lblPOItemDelete->setText(lblPOItemDelete->text().isEmpty()
                                     ? lblPOItemID->text()
                                     : lblPOItemDelete->text() + QLatin1Char(',') + lblPOItemID->text());
    ResetDeliveryEditor();
}

void frmPurchaseOrderEntry::btnPOItemSave_Click()
{
    if (txtPONumber->text().isEmpty() || lblItem->text().isEmpty())
        return;
    QList<qint64> removed;
    // The comma list is split back into IDs; SkipEmptyParts keeps an empty label from yielding a
    // zero ID.
    for (const QString& id : lblPOItemDelete->text().split(QLatin1Char(','), Qt::SkipEmptyParts))
        removed << id.toLongLong();
    // Only the selected line's deliveries are saved. The grid is then reloaded from storage, so
    // new rows show their stored IDs.
    SaveLineDeliveries(db(), PONumber(), lblItem->text().toInt(), deliveryRows(), removed);
    lblPOItemDelete->clear();
    LoadLineDeliveries();
}

} // namespace oe
