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

#include <QPixmap>
#include <QSignalBlocker>

namespace oe {

using namespace shipping;

namespace {

void selectState(ComboBox* list, const QString& text)
{
    if (text.isEmpty())
        list->setListIndex(-1);
    else
        list->setText(text);
}

} // namespace

void frmShipmentEntry3::connectShipmentTools()
{
    Items()->setEditable(true);
    connect(btnEdit, &QPushButton::clicked, this, [this] { RunAction([this] { btnEdit_Click(); }); });
    connect(btnScanRemove, &QPushButton::clicked, this, [this] { RunAction([this] { btnScanRemove_Click(); }); });
    connect(txtLoadOrderID, &TextBox::KeyPress, this, [this](int& k) { txtLoadOrderID_KeyPress(k); });
    connect(Items(), &Grid::AfterRowColChange, this, [this](int r0, int c0, int r1, int c1) {
        RunAction([&] { vsfgItems_AfterRowColChange(r0, c0, r1, c1); });
    });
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
            // Nothing of the screen's earlier shipment or order stays behind
            // to be saved with this one.
            ClearShipmentScreen();
            orderId = s->OrderID;
            storedLoad = s->LoadID;
            txtOrderSource->setText(s->OrderSource);
            txtEDIDocs->setText(s->EDIDocs);
            OrderFreightBilling = s->FreightBilling;
            cmbCustomer->SelectID(s->CustomerID);
            {
                const QSignalBlocker quiet(cmbOrder);
                cmbOrder->AddItem(OrderListText(s->OrderNumber, s->OrderDate), s->OrderID);
                cmbOrder->setListIndex(cmbOrder->ListCount() - 1);
            }
            txtOrderID->setText(QString::number(s->OrderID));
            if (s->LocationID && cmbLocation->SelectID(*s->LocationID)) {
                txtLocation->setText(cmbLocation->Text());
                txtLocationID->setText(QString::number(*s->LocationID));
            }
            if (s->SentToAccounting())
                CanEditShipment = HasPermission(d, QStringLiteral("Shipment Edit After Sent to Tavrin"));
            dtDate->setValue(ReopenedShipDate(*s, Clock::today()));
            txtID->setText(shipmentID);
            txtTax->setText(s->Tax != 0 ? CStr(s->Tax) : QStringLiteral("0"));
            chkTaxable->setValue(s->Tax != 0 ? 1 : 0);
            if (!s->Revision.isEmpty())
                txtRevision->setText(s->Revision);
            txtTrackNumber->setText(s->TrackNumber);
            dtOrderDate->setValue(s->OrderDate);
            txtOrderFreight->setText(s->OrderFreight);
            txtOrderMisc->setText(s->OrderMisc);
            txtFreight->setText(s->Freight);
            txtCCFee->setText(s->CCFee);
            txtMinOrder->setText(s->MinOrderFee);
            if (!s->ShipMethod.isEmpty())
                cmbShipMethod->setText(s->ShipMethod);
            txtMisc->setText(s->Miscellaneous);
            const std::pair<TextBox*, QString> boxes[] = {
                {txtShipTo, s->ShipTo},         {txtShipAddress1, s->ShipToAddress1}, {txtShipAddress2, s->ShipToAddress2},
                {txtShipCity, s->ShipToCity},   {txtShipZip, s->ShipToZip},           {txtBillTo, s->BillTo},
                {txtBillAddress1, s->BillToAddress1}, {txtBillAddress2, s->BillToAddress2},
                {txtBillCity, s->BillToCity},   {txtBillZip, s->BillToZip},           {txtTrailerNumber, s->TrailerNumber},
                {txtSealNumber, s->SealNumber}, {txtTrailerWeight, s->TrailerWeight}, {txtSMSeats, s->SMSeats},
                {txtFOB, s->FOB}};
            for (const auto& [box, value] : boxes)
                box->setText(value);
            selectState(cmbShipState, s->ShipToState);
            selectState(cmbBillState, s->BillToState);
            if (!s->TermsID || !cmbTerms->SelectID(*s->TermsID))
                cmbTerms->setListIndex(-1);
            DiscountRate = s->DiscountRate;
            txtNotes->setPlainText(s->Notes);
            txtMemo->setPlainText(s->Memo);
            SurchargeRate = s->SurchargeRate;
            MaterialSurchargeRate = s->MaterialSurchargeRate;
        }
        const Charges previous = PreviousBilling(d, orderId, ToWhole(ToDouble(shipmentID)));
        txtPrevFreight->setText(previous.Freight);
        txtPrevMisc->setText(previous.Misc);
        txtPrevCCFee->setText(previous.CCFee);
        txtPrevMinOrder->setText(previous.MinOrder);
        RefreshGrid();
        UpdateShipQuantities();
        LoadSNData();
        for (int r = 1; r < Items()->Rows(); ++r) {
            if (Items()->TextMatrix(r, ShipCol::TotalShipped).isEmpty())
                Items()->setTextMatrix(r, ShipCol::TotalShipped, QStringLiteral("0"));
            withQuantities = withQuantities || CellNumber(*Items(), r, ShipCol::ThisShipment) != 0;
        }
        UpdateTotals();
        btnEdit->setEnabled(CanEditShipment);
    }
    CreateCopyGrid();
    ShipmentChanged = false;
    // Units go on and off a shipment only where the shipment may be changed.
    btnScan->setEnabled(CanEditShipment);
    btnScanRemove->setEnabled(CanEditShipment);
    {
        // The order's only open load is taken up as FillOrderLoads does,
        // except by a shipment saved without a load that carries units: the
        // load's quantities would replace the shipment's own. A shipment
        // saved with a load shows that load, also a complete one.
        const QSignalBlocker quiet(cmbLoad);
        FillOrderLoads();
        if (storedLoad || withQuantities)
            cmbLoad->setListIndex(-1);
        if (storedLoad) {
            bool listed = false;
            for (int i = 0; i < cmbLoad->ListCount(); ++i)
                listed = listed || cmbLoad->ItemID(i) == *storedLoad;
            if (!listed)
                cmbLoad->AddItem(QString::number(*storedLoad), *storedLoad);
        }
    }
    if (storedLoad)
        cmbLoad->SelectID(*storedLoad);
    else if (cmbLoad->ListIndex() >= 0)
        cmbLoad_Click();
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
        Db& d = db();
        const QString typed = txtLoadOrderID->text();
        LogShipScan(d, kShipmentEntryOrderId, typed, QStringLiteral("Previous Order: ") + txtOrderID->text());
        bool refused = false;
        try {
            const auto orderId = OrderIdFromBox(typed);
            if (!orderId)
                throw Failure(QStringLiteral("not an order ID"));
            if (const qint64 held = GetHeldShipmentID(d, *orderId)) {
                OpenShipment(QString::number(held));
                if (!cmbLoad->Text().isEmpty() || OpenLoadsOfOrder(d, *orderId).empty())
                    UnlockShipmentScreen();
            } else {
                // A new shipment of the order, whatever the screen showed.
                txtNewShipment->setText(QString());
                if (!cmbCustomer->SelectID(GetOrderCustomerID(d, *orderId)) || !cmbOrder->SelectID(*orderId))
                    throw Failure(QStringLiteral("not an open order"));
                dtDate->setValue(Clock::today());
                btnScan->setEnabled(true);
                btnScanRemove->setEnabled(true);
            }
        } catch (const Failure&) {
            refused = true;
        }
        if (refused) {
            MsgBox(QStringLiteral("This is not a valid Order."), MsgButtons::OK, MsgIcon::None,
                   QStringLiteral("Invalid Order Entered"));
            txtLoadOrderID->setText(QString());
            cmbCustomer->setListIndex(-1);
            ClearShipmentScreen();
            return;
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
    if (cmbOrder->Text().isEmpty() || cmbCustomer->Text().isEmpty()) {
        MsgBox(QStringLiteral("You must select a Customer and Order before scanning."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("No Order Selected"));
        return;
    }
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

// ---- the unit locator

void frmShipmentEntry3::vsfgItems_AfterRowColChange(int, int, int newRow, int)
{
    Db& d = db();
    FillLocations(d, *Items(), newRow, *vsfgLocations->grid());
    if (newRow < 0)
        return;
    const auto picture = SkuPictureFile(d, SkuOfLine(*Items(), newRow));
    if (!picture)
        return;
    QPixmap pixmap;
    if (picture->isEmpty() || !pixmap.load(*picture)) {
        ImageBox1->hide();
        return;
    }
    ImageBox1->setPixmap(pixmap.scaled(200, 200, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    ImageBox1->show();
}

// ---- typed ship quantities

void frmShipmentEntry3::vsfgItems_BeforeEdit(int, int col, bool& cancel)
{
    cancel = !(CanEditShipQty && col == ShipCol::ThisShipment);
}

void frmShipmentEntry3::vsfgItems_AfterEdit(int row, int col)
{
    const TypedQty r = CheckTypedShipQty(*Items(), *ItemsCopy(), row, col);
    if (r == TypedQty::Ignored)
        return;
    if (r == TypedQty::Excess)
        MsgBox(QStringLiteral("Quantity Shipped cannot be greater than Quantity Ordered."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Excess Quantity Shipped"));
    UpdateTotals();
    ShipmentChanged = true;
}

} // namespace oe
