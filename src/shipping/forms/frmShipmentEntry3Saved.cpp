// The shipment entry screen's ways back to a saved shipment and what it
// offers on one: opening it, Edit, the order number box, taking units off
// again, the unit locator beside the lines and ship quantities typed into
// the lines.
#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "orders/OrderStatus.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "runtime/SharedProcs.h"
#include "shipping/ShipScanLog.h"
#include "shipping/ShipmentEntryRules.h"
#include "shipping/ShipmentGrid.h"
#include "shipping/ShipmentOpen.h"
#include "shipping/ShipmentOrder.h"
#include "shipping/UnitLocator.h"
#include "shipping/UnitRemoval.h"
#include "shipping/forms/frmShipmentEntry3.h"
#include "shipping/forms/frmShipmentScanRemove3.h"

#include <QSignalBlocker>

namespace oe {

using namespace shipping;

void frmShipmentEntry3::connectShipmentTools()
{
    Items()->setEditable(true);
    connect(btnEdit, &QPushButton::clicked, this, [this] { RunAction([this] { btnEdit_Click(); }); });
    connect(btnScanRemove, &QPushButton::clicked, this, [this] { RunAction([this] { btnScanRemove_Click(); }); });
    connect(txtLoadOrderID, &TextBox::KeyPress, this, [this](int& k) { txtLoadOrderID_KeyPress(k); });
    connect(Items(), &Grid::BeforeEdit, this, [this](int r, int c, bool& cancel) { vsfgItems_BeforeEdit(r, c, cancel); });
    connect(Items(), &Grid::AfterEdit, this, [this](int r, int c) { RunAction([&] { vsfgItems_AfterEdit(r, c); }); });
}

// ---- opening a saved shipment

void frmShipmentEntry3::OpenShipment(const QString& shipmentID)
{
    Db& d = db();
    txtNewShipment->setText(QStringLiteral("no"));
    setControlsEnabled(false, {QStringLiteral("Label"), QStringLiteral("Frame")});
    vsfgItems->setEnabled(true);
    btnExit->setEnabled(true);
    SSTab1->setEnabled(true);
    CanEditShipment = true;
    dtDate->setEnabled(false);
    bool withQuantities = false;
    std::optional<qint64> storedLoad;
    if (!shipmentID.isEmpty()) {
        qint64 orderId = 0;
        if (const auto s = ReadSavedShipment(d, ToWhole(ToDouble(shipmentID)))) {
            orderId = s->OrderID;
            storedLoad = s->LoadID;
            showSavedHeader(*s, shipmentID);
            if (s->SentToAccounting())
                CanEditShipment = HasPermission(d, QStringLiteral("Shipment Edit After Sent to Tavrin"));
        }
        withQuantities = showSavedLines(orderId, shipmentID);
        btnEdit->setEnabled(CanEditShipment);
    }
    CreateCopyGrid();
    ShipmentChanged = false;
    // Units go on and off a shipment only where the shipment may be changed.
    btnScan->setEnabled(CanEditShipment);
    btnScanRemove->setEnabled(CanEditShipment);
    // The order's only open load is taken up as FillOrderLoads does, except
    // by a shipment saved without a load that carries units.
    takeUpSavedLoad(storedLoad, withQuantities, [this] { FillOrderLoads(); }, [this] { cmbLoad_Click(); });
}

// ---- edit

void frmShipmentEntry3::btnEdit_Click()
{
    if (MsgBox(QStringLiteral("Are you sure you want to Edit this shipment?"), MsgButtons::YesNo, MsgIcon::None,
               QStringLiteral("Edit Shipment Confirmation"))
        != MsgResult::Yes)
        return;
    // The baseline stays what the database holds for the shipment (taken on
    // opening, moved by every scan and removal): quantities typed and not
    // yet saved must not become it.
    Grid baseline;
    const bool keep = CopyIsValid(*Items(), *ItemsCopy());
    if (keep)
        shipping::CreateCopyGrid(*ItemsCopy(), baseline);
    UnlockShipmentScreen();
    if (keep)
        shipping::CreateCopyGrid(baseline, *ItemsCopy());
}

// ---- the order number box

void frmShipmentEntry3::txtLoadOrderID_KeyPress(int& keyAscii)
{
    if (keyAscii != 13 || txtLoadOrderID->text().isEmpty())
        return;
    keyAscii = 0;
    RunAction([this] {
        const OrderBox taken = takeOrderFromBox([this](qint64 held, qint64 orderId) {
            OpenShipment(QString::number(held));
            if (!cmbLoad->Text().isEmpty() || OpenLoadsOfOrder(db(), orderId).empty())
                UnlockShipmentScreen();
        });
        if (taken == OrderBox::Refused)
            return;
        if (taken == OrderBox::Loaded) {
            btnScan->setEnabled(true);
            btnScanRemove->setEnabled(true);
        }
        // A hold refusal of the order has emptied the box: nothing more.
        if (txtLoadOrderID->text().isEmpty())
            return;
        decideCustomerLabelScan();
        if (btnScan->isEnabled()) {
            OpenScanWindow();
            setEnabled(false);
            txtLoadOrderID->setText(QString());
            txtLoadOrderID->setEnabled(false);
        }
    });
}

// ---- unit removal

void frmShipmentEntry3::btnScanRemove_Click()
{
    if (!orderChosenForScan())
        return;
    if (!FileExistsAt(MainMod::ErrorSoundPath)) {
        MsgBox(QStringLiteral("Error Wav File not found: ") + MainMod::ErrorSoundPath, MsgButtons::OK, MsgIcon::Critical,
               QStringLiteral("FILE NOT FOUND"));
        return;
    }
    frmShipmentScanRemove3::Open(this);
}

void frmShipmentEntry3::BCScanRemove(QString& code, const QString& employeeID, int& result)
{
    RemovalInput in;
    in.ShipmentID = txtID->text();
    in.OrderID = txtOrderID->text();
    in.CS = chkCS->Value() != 0;
    in.EmployeeID = employeeID;
    in.BadgeRequired = MainMod::RequireShipperScan;
    in.ShipFrom = cmbLocation->Text().isEmpty() ? 0 : cmbLocation->SelectedID();
    // The screen counts as changed whatever becomes of the removal.
    ShipmentChanged = true;
    const RemovalOutcome out = RemoveUnit(db(), code, in, *Items(), *ItemsCopy(), *vsfgSN->grid());
    if (out.Answer == RemovalAnswer::Removed)
        UpdateTotals();
    result = out.Answer;
}

// ---- typed ship quantities

void frmShipmentEntry3::vsfgItems_BeforeEdit(int, int col, bool& cancel)
{
    cancel = !(CanEditShipQty && col == ShipCol::ThisShipment);
}

void frmShipmentEntry3::vsfgItems_AfterEdit(int row, int col)
{
    if (shipQtyTyped(row, col))
        ShipmentChanged = true;
}

} // namespace oe
