// The order window's saving, new order reset, re-open and leaving.
#include "orders/forms/OrderEntryForm.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "documents/BusinessDocuments.h"
#include "orders/OrderSave.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "runtime/WaitCursor.h"
#include "shipping/forms/frmShipmentEntry3.h"

#include <QPlainTextEdit>
#include <initializer_list>

namespace oe {

namespace {

// The rows of a grid from `first` on, each as its 25 cell texts.
std::vector<QStringList> gridRows(const Grid& g, int first)
{
    std::vector<QStringList> out;
    for (int r = first; r < g.Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < OrderLineCol::Count; ++c)
            cells << (c < g.Cols() ? g.TextMatrix(r, c) : QString());
        out.push_back(cells);
    }
    return out;
}

// The rows are written from row 0 with no header row, so grid row r corresponds to row r - 1 here,
// which is the offset RemoveLine uses. The column count is widened but never narrowed, and value()
// fills missing cells with empty text.
void setGridRows(Grid& g, const std::vector<QStringList>& rows)
{
    g.setRows(int(rows.size()));
    if (g.Cols() < OrderLineCol::Count)
        g.setCols(OrderLineCol::Count);
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < OrderLineCol::Count; ++c)
            g.setTextMatrix(r, c, rows[size_t(r)].value(c));
}

// The window's values for the save.
OrderSaveInput saveInput(frmOrderEntry& f)
{
    OrderSaveInput in;
    // Every named control's value by its name: a masked box's typed text,
    // a list's shown text and hidden ID, a label's caption, a date.
    for (QWidget* w : f.findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (name.isEmpty())
            continue;
        if (auto* m = qobject_cast<MaskedBox*>(w))
            in.text.insert(name, m->Text());
        else if (auto* t = qobject_cast<QLineEdit*>(w))
            in.text.insert(name, t->text());
        else if (auto* ic = qobject_cast<IdCombo*>(w)) {
            in.text.insert(name, ic->Text());
            if (ic->currentIndex() >= 0)
                in.ids.insert(name, ic->SelectedID());
        } else if (auto* c = qobject_cast<ComboBox*>(w))
            in.text.insert(name, c->Text());
        else if (auto* l = qobject_cast<QLabel*>(w))
            in.text.insert(name, l->text());
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
            in.text.insert(name, p->toPlainText());
        else if (auto* d = qobject_cast<DatePicker*>(w))
            in.dates.insert(name, d->Value());
    }
    in.DirectSale = f.chkDirectSale->Value() == 1;
    in.Ship = f.chkShip->Value() == 1;
    in.LoadedAppStatus = f.OriginalAppStatus;
    in.CopyMode = MainMod::OrderCopyMode;
    in.SourceOrderID = f.OpenedOrderID;
    // Only an EDI order that already has an ID is checked for RFI problems; a new EDI order goes
    // to the save without them.
    if (in.value("txtOrderSource") == QLatin1String("EDI") && !in.value("lblID").isEmpty())
        in.RfiProblems = f.CheckRFIData(in.value("lblID"));
    // Starting at row 1 leaves out the items grid's header row.
    in.Lines = gridRows(f.items(), 1);
    in.RequisitionID = f.RequisitionID;
    return in;
}

} // namespace

// Gathers the window's values, hands them to oe::SaveOrder, and on success copies back what the
// window needs for the next save. It returns false on a thrown Failure or a refusal, with the
// window untouched, and true once the order is stored, even if the invoice printing after it
// fails.
bool frmOrderEntry::SaveOrder()
{
    const OrderSaveInput in = saveInput(*this);
    OrderSaveResult r;
    {
        // The inner block ends the wait cursor before any message box opens.
        WaitCursor wait;
        try {
            r = oe::SaveOrder(db(), in);
        } catch (const Failure& f) {
            MsgBox(f.text(), MsgButtons::OK, MsgIcon::Critical);
            return false;
        }
    }
    // A result that is neither saved nor carries a refusal fails silently.
    if (!r.Saved) {
        if (r.Refusal)
            MsgBox(r.Refusal->text, r.Refusal->buttons, r.Refusal->icon, r.Refusal->title);
        return false;
    }
    // What the window keeps for the next save.
    setRecordID(r.OrderID);
    lblStatus->setText(r.Status);
    txtLocationOE->setText(r.LocationName);
    txtLocationID->setText(r.LocationID);
    txtDownPaymentID->setText(r.DownPaymentID);
    txtRemovedRows->setText(QString());
    OriginalAppStatus = r.LoadedAppStatus;
    OpenedAsAmpTab = r.AmpTabOrderLoaded;
    ReopenedFromClosed = false;
    RequisitionID = 0;
    // In a direct sale every line counts as fully shipped: a line with Qty 4 is shown with Shipped
    // 4, and both dates take the order date.
    if (r.DirectSalePrepared) {
        dtReqShipDate->setValue(dtOrderDate->Value());
        txtShipDate->setText(r.OrderDateText);
        txtETA->setText(r.OrderDateText);
        Grid& g = items();
        for (int i = 1; i < g.Rows(); ++i)
            g.setTextMatrix(i, OrderLineCol::Shipped, g.TextMatrix(i, OrderLineCol::Qty));
    }
    // The snapshot now matches what was stored, and the removed lines have been handed to the
    // save, so both are restarted for RemoveLine.
    setGridRows(*vsfgCopy->grid(), r.Snapshot);
    vsfgDeleteItems->grid()->setRows(0);
    if (MainMod::OrderCopyMode) {
        // The copy is saved: a further save is a save of this order.
        MainMod::OrderCopyMode = false;
        OpenedOrderID.clear();
    }
    // The direct sale's invoice, printed once the sale is stored.
    if (r.DirectSaleInvoiceID != 0) {
        // A printing failure is only reported; the order is already stored and SaveOrder still
        // returns true.
        try {
            documents::PrintInvoice(db(), QString::number(r.DirectSaleInvoiceID), false, MainMod::InvoicePrintQty, false);
        } catch (const Failure& f) {
            MsgBox(f.text(), MsgButtons::OK, MsgIcon::Critical);
        }
    }
    // Shipment entry is its own screen with its own permission.
    if (r.HandToShipment && CheckPermission(db(), QStringLiteral("Shipment Entry"), Refusal::ViewScreen))
        frmShipmentEntry3::ShipOrder(r.OrderID);
    return true;
}

void frmOrderEntry::btnSave_Click()
{
    // If the user answers No to the age question, nothing is saved.
    if (OrderNeedsAgeQuestion(dtOrderDate->Value(), Clock::today()) &&
        MsgBox(QStringLiteral("This order is more than 5 business days old. Are you sure you want to save the changes?"),
               MsgButtons::YesNo, MsgIcon::None, QStringLiteral("Order More than 5 Days Old")) != MsgResult::Yes)
        return;
    // Only a successful save clears the window; a failed one keeps the user's entries for
    // correction.
    if (SaveOrder())
        ResetForNewOrder();
}

void frmOrderEntry::btnSaveShip_Click()
{
    // The refusal comes before chkShip is set, so a direct sale is never sent to the save with
    // shipping on.
    if (chkDirectSale->Value() == 1) {
        MsgBox(QStringLiteral("You cannot Save and Ship for a Direct Sale."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Invalid Selection"));
        return;
    }
    chkShip->setValue(1);
    // Unlike Save, this leaves the order in the window afterwards.
    SaveOrder();
}

// Returns the window to an empty new order: record ID 0, an empty snapshot and removed list, flags
// cleared, lists rebound and default choices, dates and zero amounts restored.
void frmOrderEntry::ResetForNewOrder()
{
    ClearOrderForm();
    setRecordID(0);
    txtRemovedRows->setText(QString());
    vsfgCopy->grid()->setRows(0);
    vsfgDeleteItems->grid()->setRows(0);
    txtTotalSeats->setText(QString());
    cmbLocationOE->setListIndex(-1);
    SuppressTotals = false;
    ReopenedFromClosed = false;
    OpenedAsAmpTab = false;
    RequisitionID = 0;
    btnAddItem->setEnabled(HasPermission(db(), QStringLiteral("Item Entry")));
    // The wait cursor lasts to the end of the function and covers the rebinding and the grid
    // refresh.
    WaitCursor wait;
    BindCustomers();
    BindItems();
    BindKits();
    cmbSalesType->setText(QStringLiteral("Retail"));
    cmbAppStatus->setText(QStringLiteral("Pending"));
    OriginalAppStatus = QStringLiteral("Pending");
    cmbFreightBilling->setText(QStringLiteral("Collect"));
    lblApprovedInfo->setText(QString());
    for (QWidget* w : std::initializer_list<QWidget*>{lblQtyAvail, lblPriceExt, lblWeightExt, lblCubesExt, txtTotalCubes,
                                                       txtTotalWeight})
        w->setEnabled(false);
    const QDate today = Clock::today();
    dtOrderDate->setValue(today);
    dtReqShipDate->setValue(today);
    dtReqDeliveryDate->setValue(today);
    for (QLineEdit* b : std::initializer_list<QLineEdit*>{txtMisc, txtFreight, txtTax, txtMinOrderFee, txtCCFee, lblTotal})
        b->setText(QStringLiteral("0"));
    lblItem->setText(QString());
    for (ComboBox* c : std::initializer_list<ComboBox*>{cmbItem, cmbKit, cmbSize1, cmbSize2, cmbColor})
        c->setListIndex(-1);
    txtQty->setText(QStringLiteral("0"));
    for (QLineEdit* b : std::initializer_list<QLineEdit*>{lblQtyAvail, txtPriceEach, lblPriceExt, txtDescription,
                                                          txtCostEach, txtCostExt, txtCubesEach, lblCubesExt, txtSeatsEach,
                                                          txtSeatsExt, txtWeightEach, lblWeightExt})
        b->setText(QString());
    txtCreditNotes->setPlainText(QString());
    RefreshGrid();
    UpdateTotals();
}

// Asks for confirmation, marks the order Open and re-enables every control, then locks the ones
// that stay read-only and, if anything has shipped, the header fields.
void frmOrderEntry::ReopenOrder()
{
    if (MsgBox(QStringLiteral("Are you sure you want to open this order?"), MsgButtons::YesNo, MsgIcon::None,
               QStringLiteral("Open Order Confirmations")) != MsgResult::Yes)
        return;
    // The old status has to be read before the next lines overwrite it, because it decides whether
    // this counts as reopening a Void or Closed order.
    const QString was = lblStatus->text();
    ReopenedFromClosed = was == QLatin1String("Void") || was == QLatin1String("Closed");
    lblStatus->setText(QStringLiteral("Open"));
    for (QWidget* w : findChildren<QWidget*>())
        w->setEnabled(true);
    Grid& g = items();
    // Rows() > 1 means at least one line below the header, and then the sales type stays locked.
    if (g.Rows() > 1)
        cmbSalesType->setEnabled(false);
    chkDirectSale->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{lblPriceExt, lblCubesExt, lblWeightExt, txtTotalCubes,
                                                       txtTotalWeight, lblSubTotal, lblTotal})
        w->setEnabled(false);
    double shipped = 0;
    for (int i = 1; i < g.Rows(); ++i)
        shipped += Val(g.TextMatrix(i, OrderLineCol::Shipped));
    // Shipped quantities are summed over all lines, and locking starts at a total of 1: lines
    // shipped 0.5 and 0.4 (0.9) leave the header editable, while 1 and 0 lock it.
    if (shipped >= 1)
        for (QWidget* w : std::initializer_list<QWidget*>{cmbCustomer, cmbTerms, cmbSalesType, cmbSalesRep, dtOrderDate,
                                                           txtShipDate, dtReqShipDate, txtETA})
            w->setEnabled(false);
}

} // namespace oe
