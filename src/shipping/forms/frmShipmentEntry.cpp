#include "shipping/forms/frmShipmentEntry.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "runtime/SharedProcs.h"
#include "shipping/ShipmentGrid.h"
#include "shipping/ShipmentOrder.h"

#include <QPalette>
#include <tuple>

namespace oe {

using namespace shipping;

namespace {

ShipmentScreenLayout firstEntryLayout()
{
    ShipmentScreenLayout l;
    l.Caption = QStringLiteral("Shipment Entry");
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

} // namespace

frmShipmentEntry::frmShipmentEntry(QWidget* parent) : ShipmentEntryForm(firstEntryLayout(), parent)
{
    Policy = ShipmentPolicy::FirstShipmentEntry();
    btnLoadBCShip = button("btnLoadBCShip");
    btnEdit = button("btnEdit");
    btnReverse = button("btnReverse");
    btnShipAll = button("btnShipAll");
    btnClear = button("btnClear");
    // Nothing shows the barcode-batch picker's button.
    btnLoadBCShip->setVisible(false);

    // The customer-label frame: the label printer, its buttons and the
    // reprint of the last label, in the row of boxes.
    labels = addControl(new CustomerLabelFrame(this, btnScan), "frmCustomerLabel");
    topRow()->insertWidget(topRow()->count() - 1, labels);
    scanner = std::make_unique<ShipmentUnitScanner>(
        this, labels,
        ShipmentUnitScanner::Calls{[this] { return SaveHeld(); }, [this](bool unsaved) { UnsavedChanges = unsaved; }});

    txtReversed = addControl(new TextBox(this), "txtReversed");
    txtReversed->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{txtID, txtOrderID, btnEdit})
        w->setEnabled(false);

    Items()->setEditable(true);
    connect(btnLoadBCShip, &QPushButton::clicked, this, [this] { RunAction([this] { btnLoadBCShip_Click(); }); });
    connect(btnScan, &QPushButton::clicked, this, [this] { RunAction([this] { btnScan_Click(); }); });
    connect(btnEdit, &QPushButton::clicked, this, [this] { RunAction([this] { btnEdit_Click(); }); });
    connect(btnReverse, &QPushButton::clicked, this, [this] { RunAction([this] { btnReverse_Click(); }); });
    connect(btnShipAll, &QPushButton::clicked, this, [this] { RunAction([this] { btnShipAll_Click(); }); });
    connect(btnClear, &QPushButton::clicked, this, [this] { RunAction([this] { btnClear_Click(); }); });
    connect(btnHold, &QPushButton::clicked, this, [this] { RunAction([this] { btnHold_Click(); }); });
    connect(btnSave, &QPushButton::clicked, this, [this] { RunAction([this] { btnSave_Click(); }); });
    connect(cmbLoad, &ComboBox::Click, this, [this] { RunAction([this] { cmbLoad_Click(); }); });
    connect(txtLoadOrderID, &TextBox::KeyPress, this, [this](int& k) { txtLoadOrderID_KeyPress(k); });
    connect(Items(), &Grid::BeforeEdit, this, [this](int r, int c, bool& cancel) { vsfgItems_BeforeEdit(r, c, cancel); });
    connect(Items(), &Grid::AfterEdit, this, [this](int r, int c) { RunAction([&] { vsfgItems_AfterEdit(r, c); }); });
}

void frmShipmentEntry::Form_Load()
{
    labels->TestLabelPrinted = false;
    labels->CustLabelChecked = false;
    UnsavedChanges = false;
    FillPrinterList();
    if (shipByScanOnly())
        btnShipAll->setEnabled(false);
    loadShipmentScreen();
    bc.Forget();
    btnReverse->setEnabled(false);
}

bool frmShipmentEntry::queryUnload()
{
    if (!UnsavedChanges)
        return true;
    return MsgBox(QStringLiteral("This shipment has not been saved, are you sure you want to exit?"), MsgButtons::YesNo,
                  MsgIcon::None, QStringLiteral("Exit Confirmation"))
        == MsgResult::Yes;
}

// ---- edit mode and clearing

void frmShipmentEntry::BeginEdit()
{
    if (savedShipmentLocked())
        return;
    setControlsEnabled(true, {QStringLiteral("Label"), QStringLiteral("Frame"), QStringLiteral("btnSc")});
    CreateCopyGrid();
    txtEdit->setText(QStringLiteral("True"));
    for (QWidget* w : std::initializer_list<QWidget*>{cmbCustomer, cmbOrder, btnReverse, btnEdit, txtOrderFreight,
                                                      txtOrderMisc, txtPrevFreight, txtPrevMisc, txtSubtotal, txtTax,
                                                      txtTotal, txtOrderID, txtID, txtCubes, txtWeight, vsfgSN})
        w->setEnabled(false);
    vsfgItems->setEnabled(true);
    if (shipByScanOnly())
        btnShipAll->setEnabled(false);
    // With a unit-label template, scanning waits for a test label.
    if (!customerLabelFrameYellow())
        btnScan->setEnabled(true);
}

void frmShipmentEntry::ClearShipmentScreen()
{
    ShipmentEntryForm::ClearShipmentScreen();
    labels->Clear();
    // A reversal or a barcode batch belongs to the shipment cleared, not to
    // the next one.
    txtReversed->setText(QString());
    bc.Forget();
}

void frmShipmentEntry::btnClear_Click()
{
    clearForNextOrder();
}

// ---- choosing and loading the order

void frmShipmentEntry::cmbCustomer_Click()
{
    const bool savedShown = txtNewShipment->text() == QLatin1String("no");
    ShipmentEntryForm::cmbCustomer_Click();
    if (!savedShown)
        labels->CustLabelChecked = false;
}

void frmShipmentEntry::cmbOrder_Click()
{
    if (cmbOrder->ListIndex() < 0)
        return;
    txtOrderID->setText(QString::number(cmbOrder->SelectedID()));
    FillOrder(txtOrderID->text());
    dtDate->setValue(Clock::today());
    if (txtNewShipment->text() != QLatin1String("no") && !labels->CustLabelChecked)
        CheckCustomerLabels();
}

void frmShipmentEntry::FillOrder(const QString& orderId)
{
    // An order on hold was refused and the screen reset.
    if (!fillOrderOnScreen(orderId))
        return;
    CreateCopyGrid();
    LoadOrderLoads();
}

void frmShipmentEntry::LoadOrderLoads()
{
    // An EDI order waits locked for one of its loads.
    if (!listOrderLoads())
        BeginEdit();
    if (cmbLoad->ListCount() == 1)
        cmbLoad->setListIndex(0);
}

void frmShipmentEntry::txtLoadOrderID_KeyPress(int& keyAscii)
{
    if (keyAscii != 13 || txtLoadOrderID->text().isEmpty())
        return;
    keyAscii = 0;
    RunAction([this] {
        labels->CustLabelChecked = false;
        const OrderBox taken = takeOrderFromBox([this](qint64 held, qint64) {
            OpenShipment(QString::number(held));
            BeginEdit();
        });
        if (taken == OrderBox::Refused)
            return;
        if (!labels->CustLabelChecked)
            CheckCustomerLabels();
        // An order on hold has emptied the box; an EDI order waits for its
        // load, a customer with unit labels for a test label, and a shipment
        // that stayed locked (its invoice sent to the accounting program)
        // takes no scans.
        if (txtOrderSource->text() == QLatin1String("EDI") || txtLoadOrderID->text().isEmpty()
            || customerLabelFrameYellow() || txtEdit->text() != QLatin1String("True"))
            return;
        OpenScanWindow();
        txtLoadOrderID->setText(QString());
        txtLoadOrderID->setEnabled(false);
    });
}

// ---- a saved shipment

void frmShipmentEntry::OpenShipment(const QString& shipmentId)
{
    txtNewShipment->setText(QStringLiteral("no"));
    setControlsEnabled(false, {QStringLiteral("Label"), QStringLiteral("Frame")});
    vsfgItems->setEnabled(true);
    btnExit->setEnabled(true);
    SSTab1->setEnabled(true);
    std::optional<qint64> storedLoad;
    bool withQuantities = false;
    if (!shipmentId.isEmpty()) {
        qint64 orderId = 0;
        if (const auto s = ReadSavedShipment(db(), ToWhole(ToDouble(shipmentId)))) {
            orderId = s->OrderID;
            storedLoad = s->LoadID;
            showSavedHeader(*s, shipmentId);
        }
        withQuantities = showSavedLines(orderId, shipmentId);
        CheckCustomerLabels();
        const bool mayEdit = !savedShipmentLocked();
        btnEdit->setEnabled(mayEdit);
        btnReverse->setEnabled(mayEdit);
    }
    CreateCopyGrid();
    UnsavedChanges = false;
    if (labels->TestLabelPrinted)
        btnScan->setEnabled(true);
    takeUpSavedLoad(storedLoad, withQuantities, [this] { LoadOrderLoads(); }, [this] { cmbLoad_Click(); });
}

void frmShipmentEntry::btnEdit_Click()
{
    if (MsgBox(QStringLiteral("Are you sure you want to Edit this shipment?"), MsgButtons::YesNo, MsgIcon::None,
               QStringLiteral("Edit Shipment Confirmation"))
        == MsgResult::Yes)
        BeginEdit();
}

void frmShipmentEntry::btnReverse_Click()
{
    if (MsgBox(QStringLiteral("Are you sure you want to Reverse this shipment?"), MsgButtons::YesNo, MsgIcon::None,
               QStringLiteral("Reverse Shipment Confirmation"))
        != MsgResult::Yes)
        return;
    txtReversed->setText(QStringLiteral("yes"));
    cmbTerms->setEnabled(true);
    btnEdit->setEnabled(false);
    NegateShipment();
}

void frmShipmentEntry::NegateShipment()
{
    // The next save stores the reversal as a new shipment.
    txtID->setText(QString());
    btnSave->setEnabled(true);
    // 0 - v rather than -v: a 0 stays "0", not "-0".
    txtFreight->setText(CStr(0.0 - Val(txtFreight->text())));
    txtMisc->setText(CStr(0.0 - Val(txtMisc->text())));
    for (int r = 1; r < Items()->Rows(); ++r)
        Items()->setTextMatrix(r, ShipCol::ThisShipment, CStr(0.0 - CellNumber(*Items(), r, ShipCol::ThisShipment)));
    UpdateTotals();
}

// ---- typed ship quantities

void frmShipmentEntry::vsfgItems_BeforeEdit(int, int col, bool& cancel)
{
    cancel = shipByScanOnly() || col != ShipCol::ThisShipment;
}

void frmShipmentEntry::vsfgItems_AfterEdit(int row, int col)
{
    // A reversal's negative quantities are not checked against the order.
    if (txtReversed->text() == QLatin1String("yes"))
        return;
    if (shipQtyTyped(row, col))
        UnsavedChanges = true;
}

// ---- saving

void frmShipmentEntry::btnSave_Click()
{
    ApplyZoneFreight();
    SaveShipment(true, true);
}

void frmShipmentEntry::btnHold_Click()
{
    // Stays asked for until the screen is cleared, so a refused save leaves
    // it for the next one.
    SaveAsHeld = true;
    btnSave_Click();
}

QString frmShipmentEntry::SaveShipment(bool promptReports, bool allowZeroQuantity)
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
    if (bc.Loaded && WholeVal(bc.OrderID) == in.OrderID)
        in.BCShipRowIDs = bc.RowIDs;
    QStringList notPrinted;
    std::tie(shipmentId, notPrinted) = storeShipment(in, print);
    btnClear_Click();
    UnsavedChanges = false;
    tellNotPrinted(notPrinted, shipmentId);
    return shipmentId;
}

// ---- the scanning half of the screen

QString frmShipmentEntry::SaveHeld()
{
    // The first scan of a new shipment stores it held, then the screen
    // shows it again in edit mode.
    SaveAsHeld = true;
    const QString id = SaveShipment(false, true);
    SaveAsHeld = false;
    if (id.isEmpty())
        return id;
    OpenShipment(id);
    BeginEdit();
    return id;
}

qint16 frmShipmentEntry::BCScan(QString& code, const QString& employeeID)
{
    return scanner->BCScan(code, employeeID);
}

void frmShipmentEntry::btnScan_Click()
{
    scanner->btnScan_Click();
}

void frmShipmentEntry::OpenScanWindow()
{
    scanner->btnScan_Click();
}

void frmShipmentEntry::btnLoadBCShip_Click()
{
    frmBCShip::Open(this, [this](const BCShipBatch& b) { LoadBCShip(b); });
}

void frmShipmentEntry::LoadBCShip(const BCShipBatch& b)
{
    // Choosing the customer clears the screen (and any earlier batch);
    // choosing the order fills it.
    cmbCustomer->setText(b.Customer);
    if (!cmbOrder->SelectID(WholeVal(b.OrderID)))
        FillOrder(b.OrderID);
    if (txtOrderID->text() != b.OrderID.trimmed())
        return;
    bc.LoadBCShip(db(), *Items(), b.OrderID, b.ShipDate);
    bc.SetBCShipLoaded(b.OrderID, b.ShipDate);
    UpdateTotals();
    UnsavedChanges = true;
}

void frmShipmentEntry::btnShipAll_Click()
{
    // What is still open on each line, plus what a saved shipment already
    // counts in "Total Shipped"; a line already at its ordered quantity
    // stays.
    Grid& g = *Items();
    for (int r = 1; r < g.Rows(); ++r) {
        const double o = CellNumber(g, r, ShipCol::Ordered), s = CellNumber(g, r, ShipCol::TotalShipped),
                     t = CellNumber(g, r, ShipCol::ThisShipment);
        if (o != t)
            g.setTextMatrix(r, ShipCol::ThisShipment, CStr(o - s + t));
    }
    UpdateTotals();
    UnsavedChanges = true;
}

void frmShipmentEntry::cmbLoad_Click()
{
    if (cmbLoad->Text().isEmpty())
        return;
    const QString method = FillLoad(db(), *Items(), cmbLoad->SelectedID(), WholeVal(txtOrderID->text()),
                                    WholeVal(txtID->text()));
    if (!method.isEmpty())
        cmbShipMethod->setText(method);
    BeginEdit();
}

void frmShipmentEntry::FillPrinterList()
{
    labels->FillPrinterList();
}

void frmShipmentEntry::CheckCustomerLabels()
{
    labels->CheckCustomerLabels(cmbCustomer->SelectedID(), cmbCustomer->Text(), txtOrderSource->text(),
                                WholeVal(txtOrderID->text()));
}

} // namespace oe
