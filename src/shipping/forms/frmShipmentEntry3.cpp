/*
 * Runs the third shipment entry screen, with truck loads, a material surcharge override and
 * visible IDs. Choosing an order fills its lines, takes a copy of the grid as the baseline and
 * lists its open loads. Choosing a load fills the lines from that load and unlocks the screen.
 * Save and Hold both set SaveAsHeld before calling SaveShipment, which checks permission and
 * fields, may ask about printing, stores the shipment, clears the screen and reports any documents
 * that were not printed.
 */
#include "shipping/forms/frmShipmentEntry3.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "documents/BusinessDocuments.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "runtime/SharedProcs.h"
#include "shipping/ShipmentGrid.h"
#include "shipping/ShipmentOrder.h"

#include <QScopeGuard>
#include <tuple>

namespace oe {

using namespace shipping;

namespace {

ShipmentScreenLayout entryLayout()
{
    ShipmentScreenLayout l;
    l.Caption = QStringLiteral("Shipment Entry - NEW");
    l.Loads = true;
    l.MaterialSurchargeOverride = true;
    l.ShowIds = true;
    l.ShippingTabTitle = QStringLiteral(" Shipping Address");
    l.Buttons = {{"btnScan", QStringLiteral("BC Scan")},     {"btnScanRemove", QStringLiteral("BC Scan Remove")},
                 {"btnClear", QStringLiteral("Clear")},      {"btnEdit", QStringLiteral("Edit")},
                 {"btnSave", QStringLiteral("Save && New")}, {"btnHold", QStringLiteral("Hold")},
                 {"btnExit", QStringLiteral("Exit")}};
    return l;
}

} // namespace

frmShipmentEntry3::frmShipmentEntry3(QWidget* parent) : ShipmentEntryForm(entryLayout(), parent)
{
    btnScanRemove = button("btnScanRemove");
    btnClear = button("btnClear");
    btnEdit = button("btnEdit");
    btnEdit->setEnabled(false);
    connect(cmbLoad, &ComboBox::Click, this, [this] { RunAction([this] { cmbLoad_Click(); }); });
    connect(btnScan, &QPushButton::clicked, this, [this] { RunAction([this] { btnScan_Click(); }); });
    connect(btnClear, &QPushButton::clicked, this, [this] { RunAction([this] { btnClear_Click(); }); });
    connect(btnSave, &QPushButton::clicked, this, [this] {
        RunAction([this] {
            // Save clears the held flag that an earlier Hold may have left set, so this save
            // stores an ordinary shipment.
            SaveAsHeld = false;
            btnSave_Click();
        });
    });
    connect(btnHold, &QPushButton::clicked, this, [this] { RunAction([this] { btnHold_Click(); }); });
    connectShipmentTools();
}

void frmShipmentEntry3::Form_Load()
{
    // Load turns off the application-wide automatic save on scan, and reads the ship-quantity
    // permission once, so a permission change takes effect only on the next load.
    MainMod::AutoSaveShipmentOnScan = QStringLiteral("No");
    CanEditShipQty = HasPermission(db(), QStringLiteral("Shipment Entry - Edit Ship Quantity"));
    ShipmentChanged = false;
    loadShipmentScreen();
}

bool frmShipmentEntry3::queryUnload()
{
    if (!ShipmentChanged)
        return true;
    return MsgBox(QStringLiteral("This shipment has not been saved, are you sure you want to exit?"), MsgButtons::YesNo,
                  MsgIcon::None, QStringLiteral("Exit Confirmation"))
        == MsgResult::Yes;
}

frmShipmentEntry3* frmShipmentEntry3::ShipOrder(qint64 orderId)
{
    auto* f = FormRegistry::instance().load<frmShipmentEntry3>();
    const QVariant customer = db().scalar(QStringLiteral("SELECT CustomerID FROM Orders WHERE ID = :o"), {{":o", orderId}});
    // The order is chosen only if choosing the customer succeeded; otherwise the form comes back
    // with no order on it.
    if (f->cmbCustomer->SelectID(customer.toLongLong()))
        f->cmbOrder->SelectID(orderId);
    return f;
}

// ---- the order

void frmShipmentEntry3::cmbOrder_Click()
{
    if (cmbOrder->ListIndex() < 0)
        return;
    txtOrderID->setText(QString::number(cmbOrder->SelectedID()));
    FillOrder(txtOrderID->text());
    dtDate->setValue(Clock::today());
}

void frmShipmentEntry3::FillOrder(const QString& orderId)
{
    // An order on hold has reset the screen.
    if (!fillOrderOnScreen(orderId))
        return;
    CreateCopyGrid();
    FillOrderLoads();
}

void frmShipmentEntry3::FillOrderLoads()
{
    listOrderLoads();
    // An order with exactly one open load takes that load at once, without waiting for the user to
    // pick it.
    if (cmbLoad->ListCount() == 1)
        cmbLoad->setListIndex(0);
}

// ---- loads

void frmShipmentEntry3::cmbLoad_Click()
{
    if (cmbLoad->Text().isEmpty())
        return;
    // A shipment that has not been saved has no ID yet, so the load is filled against shipment 0.
    const QString shipment = txtID->text().isEmpty() ? QStringLiteral("0") : txtID->text();
    FillLoad(QString::number(cmbLoad->SelectedID()), QString::number(cmbOrder->SelectedID()), shipment);
}

void frmShipmentEntry3::FillLoad(const QString& loadId, const QString& orderId, const QString& shipmentId)
{
    const QString method = shipping::FillLoad(db(), *Items(), WholeVal(loadId), WholeVal(orderId),
                                              WholeVal(shipmentId));
    // The load's ship method replaces the one on the screen only when the load has one.
    if (!method.isEmpty())
        cmbShipMethod->setText(method);
    UnlockShipmentScreen();
}

// ---- clearing and unlocking

void frmShipmentEntry3::btnClear_Click()
{
    clearForNextOrder();
}

void frmShipmentEntry3::UnlockShipmentScreen()
{
    // The broad enable comes first, so the narrower disables that follow it win: the customer, the
    // order, the totals, the IDs and the date stay read-only.
    setControlsEnabled(true, {QStringLiteral("Label"), QStringLiteral("Frame"), QStringLiteral("btnSc")});
    CreateCopyGrid();
    txtEdit->setText(QStringLiteral("True"));
    cmbCustomer->setEnabled(false);
    cmbOrder->setEnabled(false);
    // Edit and both scan buttons follow CanEditShipment, so a user without it gets an unlocked
    // grid but no scanning.
    btnEdit->setEnabled(CanEditShipment);
    for (QWidget* w : std::initializer_list<QWidget*>{txtOrderFreight, txtOrderMisc, txtPrevFreight, txtPrevMisc,
                                                      txtSubtotal, txtTax, txtTotal, txtOrderID, txtID, txtCubes,
                                                      txtWeight})
        w->setEnabled(false);
    vsfgItems->setEnabled(true);
    vsfgSN->setEnabled(false);
    dtDate->setEnabled(false);
    btnScan->setEnabled(CanEditShipment);
    btnScanRemove->setEnabled(CanEditShipment);
}

// ---- saving

void frmShipmentEntry3::btnSave_Click()
{
    ApplyZoneFreight();
    // A held save passes false here, so it never asks about printing.
    SaveShipment(!SaveAsHeld);
}

void frmShipmentEntry3::btnHold_Click()
{
    SaveAsHeld = true;
    ApplyZoneFreight();
    // The message follows a hold that was saved, not a refused one.
    if (!SaveShipment(false).isEmpty())
        MsgBox(QStringLiteral("This Shipment has been placed on hold."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Shipment on Hold"));
}

QString frmShipmentEntry3::SaveShipment(bool promptReports)
{
    btnSave->setEnabled(false);
    QString shipmentId;
    // The flag is read before the guard is set up, so a second call made while a save is running
    // returns an empty ID at once.
    const bool busy = SaveInProgress;
    // Always: the button back and the busy flag down, also after a failure.
    const auto done = qScopeGuard([&] {
        btnSave->setEnabled(true);
        SaveInProgress = false;
    });
    if (busy)
        return shipmentId;
    // An empty order ID means no order is on the screen; it gets the same refusal as a missing
    // "Shipment Entry" permission.
    if (txtOrderID->text().isEmpty() || !HasPermission(db(), QStringLiteral("Shipment Entry"))) {
        MsgBox(QStringLiteral("You do not have permission to save this record or there is nothing to save."),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Invalid Permission"));
        return shipmentId;
    }
    SaveInProgress = true;
    if (!saveFieldsComplete())
        return shipmentId;
    // Asked before anything is written; with a load chosen nothing prints.
    bool print = false;
    // Printing is asked about only when no load is chosen. For example, a plain Save with load
    // "L1" selected stores the shipment without asking.
    if (promptReports && cmbLoad->Text().isEmpty())
        print = askPrintReports();
    QStringList notPrinted;
    std::tie(shipmentId, notPrinted) = storeShipment(saveInput(), print);
    // Clearing the screen empties the ID box, but shipmentId already holds the stored ID, and it
    // is still reported and returned.
    btnClear_Click();
    ShipmentChanged = false;
    tellNotPrinted(notPrinted, shipmentId);
    return shipmentId;
}

} // namespace oe
