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

namespace oe {

using namespace shipping;

frmShipmentEntry::frmShipmentEntry(QWidget* parent)
    : ShipmentEntryForm(LayoutWithLoads(QStringLiteral("Shipment Entry")), parent)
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
    return !UnsavedChanges || confirmExitUnsaved();
}

// ---- edit mode and clearing

void frmShipmentEntry::BeginEdit()
{
    if (!enterEditMode())
        return;
    // With a unit-label template, scanning waits for a test label.
    if (!customerLabelFrameYellow())
        btnScan->setEnabled(true);
}

void frmShipmentEntry::ClearShipmentScreen()
{
    ShipmentEntryForm::ClearShipmentScreen();
    labels->Clear();
    // A barcode batch belongs to the shipment cleared, not to the next one.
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
    const SavedOpening opened = showSavedShipmentLocked(shipmentId);
    if (!shipmentId.isEmpty())
        CheckCustomerLabels();
    UnsavedChanges = false;
    if (labels->TestLabelPrinted)
        btnScan->setEnabled(true);
    takeUpSavedLoad(opened.Load, opened.WithQuantities, [this] { LoadOrderLoads(); }, [this] { cmbLoad_Click(); });
}

void frmShipmentEntry::btnEdit_Click()
{
    if (confirmShipment(QStringLiteral("Edit")))
        BeginEdit();
}

void frmShipmentEntry::btnReverse_Click()
{
    if (confirmShipment(QStringLiteral("Reverse")))
        reverseShipment();
}

// ---- typed ship quantities

void frmShipmentEntry::vsfgItems_BeforeEdit(int, int col, bool& cancel)
{
    cancel = shipByScanOnly() || col != ShipCol::ThisShipment;
}

void frmShipmentEntry::vsfgItems_AfterEdit(int row, int col)
{
    if (shipQtyEdited(row, col))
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
    const QString shipmentId = saveScreenShipment(promptReports, allowZeroQuantity, bc);
    if (!shipmentId.isEmpty())
        UnsavedChanges = false;
    return shipmentId;
}

// ---- the scanning half of the screen

QString frmShipmentEntry::SaveHeld()
{
    // The screen shows the shipment again in edit mode.
    return saveHeldThenReopen([this] { return SaveShipment(false, true); },
                              [this](const QString& id) {
                                  OpenShipment(id);
                                  BeginEdit();
                              });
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
    if (takeBarcodeBatch(b, bc, [this](const QString& orderId) { FillOrder(orderId); }))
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
    if (fillChosenLoad())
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
