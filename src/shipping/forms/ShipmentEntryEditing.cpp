// The pieces the shipment entry screens with loads, Edit and Reverse share:
// edit mode, the reversal, the typed quantities, a saved shipment shown
// locked, the save and a barcode batch taken over.
#include "shipping/forms/ShipmentEntryForm.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "runtime/SharedProcs.h"
#include "shipping/ShipmentGrid.h"

#include <tuple>

namespace oe {

using namespace shipping;

ShipmentScreenLayout ShipmentEntryForm::LayoutWithLoads(const QString& caption)
{
    ShipmentScreenLayout l;
    l.Caption = caption;
    l.Loads = true;
    l.MaterialSurchargeOverride = true;
    l.ShowIds = true;
    l.ShippingTabTitle = QStringLiteral(" Shipping Address");
    l.Buttons = {{"btnLoadBCShip", QStringLiteral("Load BC Ship")}, {"btnScan", QStringLiteral("BC Scan")},
                 {"btnEdit", QStringLiteral("Edit")},                {"btnReverse", QStringLiteral("Reverse")},
                 {"btnShipAll", QStringLiteral("Ship All")},         {"btnClear", QStringLiteral("Clear")},
                 {"btnHold", QStringLiteral("Hold")},                {"btnSave", QStringLiteral("Save && New")},
                 {"btnExit", QStringLiteral("Exit")}};
    return l;
}

// Returns false, leaving the screen unchanged, when the shown saved shipment is locked against
// change. Otherwise it enables every registered control except those whose names start with
// "Label", "Frame" or "btnSc" (so "btnScan" stays as it was). It then snapshots the lines into the
// copy grid, so typed quantities are checked against the values at this moment, and writes "True"
// to txtEdit, which saveInput turns into EditMode.
bool ShipmentEntryForm::enterEditMode()
{
    if (savedShipmentLocked())
        return false;
    setControlsEnabled(true, {QStringLiteral("Label"), QStringLiteral("Frame"), QStringLiteral("btnSc")});
    CreateCopyGrid();
    txtEdit->setText(QStringLiteral("True"));
    // Header, totals, the serial grid and the Edit and Reverse buttons stay locked during an edit.
    // The null test covers buttons that a layout may not list.
    for (QWidget* w : std::initializer_list<QWidget*>{cmbCustomer, cmbOrder, button("btnReverse"), button("btnEdit"),
                                                      txtOrderFreight, txtOrderMisc, txtPrevFreight, txtPrevMisc,
                                                      txtSubtotal, txtTax, txtTotal, txtOrderID, txtID, txtCubes,
                                                      txtWeight, vsfgSN})
        if (w)
            w->setEnabled(false);
    vsfgItems->setEnabled(true);
    // With ship-by-scan-only set, quantities have to come from scans, so Ship All stays disabled.
    if (QPushButton* shipAll = button("btnShipAll"); shipAll && shipByScanOnly())
        shipAll->setEnabled(false);
    return true;
}

// True only on a Yes answer. The verb fills both the question and the title; for example,
// "Reverse" gives the title "Reverse Shipment Confirmation".
bool ShipmentEntryForm::confirmShipment(const QString& verb)
{
    return MsgBox(QStringLiteral("Are you sure you want to %1 this shipment?").arg(verb), MsgButtons::YesNo,
                  MsgIcon::None, QStringLiteral("%1 Shipment Confirmation").arg(verb))
        == MsgResult::Yes;
}

// Turns the shown shipment into its negative: freight, misc and each line's this-shipment quantity
// change sign, then totals are recomputed. For example, freight 12.5 becomes -12.5 and a line
// shipping 4 becomes -4. The "yes" in txtReversed is what makes shipQtyEdited skip the order check
// for these negatives.
void ShipmentEntryForm::reverseShipment()
{
    txtReversed->setText(QStringLiteral("yes"));
    cmbTerms->setEnabled(true);
    if (QPushButton* edit = button("btnEdit"))
        edit->setEnabled(false);
    // The next save stores the reversal as a new shipment.
    txtID->setText(QString());
    btnSave->setEnabled(true);
    // 0 - v rather than -v: a 0 stays "0", not "-0".
    txtFreight->setText(CStr(0.0 - Val(txtFreight->text())));
    txtMisc->setText(CStr(0.0 - Val(txtMisc->text())));
    // Starts at row 1, as every line loop on these screens does, so row 0 is never negated.
    for (int r = 1; r < Items()->Rows(); ++r)
        Items()->setTextMatrix(r, ShipCol::ThisShipment, CStr(0.0 - CellNumber(*Items(), r, ShipCol::ThisShipment)));
    UpdateTotals();
}

bool ShipmentEntryForm::shipQtyEdited(int row, int col)
{
    // A reversal's negative quantities are not checked against the order.
    if (txtReversed->text() == QLatin1String("yes"))
        return false;
    return shipQtyTyped(row, col);
}

bool ShipmentEntryForm::confirmExitUnsaved()
{
    return MsgBox(QStringLiteral("This shipment has not been saved, are you sure you want to exit?"), MsgButtons::YesNo,
                  MsgIcon::None, QStringLiteral("Exit Confirmation"))
        == MsgResult::Yes;
}

// An empty ID only locks the screen and snapshots the copy grid. Otherwise the header and lines
// are shown, and Edit and Reverse are enabled only when the shipment is not locked. The result
// carries the stored load and whether any line has a this-shipment quantity; takeUpSavedLoad uses
// these to decide whether a load may be chosen over them.
ShipmentEntryForm::SavedOpening ShipmentEntryForm::showSavedShipmentLocked(const QString& shipmentId)
{
    SavedOpening opened;
    // Set before showSavedHeader runs, so the customer and order handlers do nothing while the
    // saved shipment is being filled in.
    txtNewShipment->setText(QStringLiteral("no"));
    setControlsEnabled(false, {QStringLiteral("Label"), QStringLiteral("Frame")});
    vsfgItems->setEnabled(true);
    btnExit->setEnabled(true);
    SSTab1->setEnabled(true);
    if (!shipmentId.isEmpty()) {
        qint64 orderId = 0;
        if (const auto s = ReadSavedShipment(db(), ToWhole(ToDouble(shipmentId)))) {
            orderId = s->OrderID;
            opened.Load = s->LoadID;
            showSavedHeader(*s, shipmentId);
        }
        opened.WithQuantities = showSavedLines(orderId, shipmentId);
        const bool mayEdit = !savedShipmentLocked();
        for (const char* name : {"btnEdit", "btnReverse"})
            if (QPushButton* b = button(name))
                b->setEnabled(mayEdit);
    }
    CreateCopyGrid();
    return opened;
}

// Returns the new shipment ID, or an empty string when a check refuses the save. The SaveRun from
// beginSave disables Save and re-enables it when it goes out of scope at any return. A second call
// during a save gets no run and returns at once. The checks run in order: permission and order ID,
// nonzero pieces (unless allowZeroQuantity), required fields, then the lock.
QString ShipmentEntryForm::saveScreenShipment(bool promptReports, bool allowZeroQuantity, const BCShipState& batch)
{
    QString shipmentId;
    const auto run = beginSave();
    if (!run)
        return shipmentId;
    if (!HasPermission(db(), QStringLiteral("Shipment Entry")) || txtOrderID->text().isEmpty()) {
        MsgBox(QStringLiteral("You do not have permission to save this record or there is nothing to save."),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Invalid Permission"));
        return shipmentId;
    }
    // lblTotalPieces is the piece count that UpdateTotals last wrote, so it must be current.
    if (!allowZeroQuantity && ToDouble(lblTotalPieces->text()) == 0) {
        MsgBox(QStringLiteral("Total Ship quantity cannot be zero."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Unable to Save"));
        return shipmentId;
    }
    if (!saveFieldsComplete() || refusedAsLocked())
        return shipmentId;
    // Asked before anything is written.
    const bool print = promptReports && askPrintReports();
    ShipmentInput in = saveInput();
    // Only the batch rows loaded go, in the save's transaction.
    if (batch.Loaded && WholeVal(batch.OrderID) == in.OrderID)
        in.BCShipRowIDs = batch.RowIDs;
    QStringList notPrinted;
    // storeShipment collects print failures instead of throwing them. The screen is cleared before
    // those failures are shown.
    std::tie(shipmentId, notPrinted) = storeShipment(in, print);
    clearForNextOrder();
    tellNotPrinted(notPrinted, shipmentId);
    return shipmentId;
}

// SaveAsHeld is true only while save() runs, so saveInput sends Held for this save alone. It is
// reset before reopen, so a later save from the reopened screen is not held. reopen runs only when
// save() returned an ID.
QString ShipmentEntryForm::saveHeldThenReopen(const std::function<QString()>& save,
                                              const std::function<void(const QString&)>& reopen)
{
    SaveAsHeld = true;
    const QString id = save();
    SaveAsHeld = false;
    if (!id.isEmpty())
        reopen(id);
    return id;
}

// False when no load is chosen. FillLoad fills the lines from the chosen load for this order and
// shipment. The ship method changes only when FillLoad returns a non-empty one.
bool ShipmentEntryForm::fillChosenLoad()
{
    if (cmbLoad->Text().isEmpty())
        return false;
    const QString method = FillLoad(db(), *Items(), cmbLoad->SelectedID(), WholeVal(txtOrderID->text()),
                                    WholeVal(txtID->text()));
    if (!method.isEmpty())
        cmbShipMethod->setText(method);
    return true;
}

bool ShipmentEntryForm::takeBarcodeBatch(const BCShipBatch& b, BCShipState& batch,
                                         const std::function<void(const QString&)>& fillOrder)
{
    // Choosing the customer clears the screen (and any earlier batch);
    // choosing the order fills it.
    cmbCustomer->setText(b.Customer);
    // When the order is not in the list, fillOrder is given the batch's order ID directly.
    if (!cmbOrder->SelectID(WholeVal(b.OrderID)))
        fillOrder(b.OrderID);
    // False when the screen did not end up on the batch's order, for example because that order
    // could not be filled. In that case no batch rows are loaded and no state is recorded.
    if (txtOrderID->text() != b.OrderID.trimmed())
        return false;
    batch.LoadBCShip(db(), *Items(), b.OrderID, b.ShipDate);
    batch.SetBCShipLoaded(b.OrderID, b.ShipDate);
    UpdateTotals();
    return true;
}

} // namespace oe
