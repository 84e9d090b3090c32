#include "shipping/forms/frmShipmentEntry2.h"

#include "app/MainMod.h"
#include "app/forms/Gui.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/SharedProcs.h"
#include "shipping/ShipmentGrid.h"
#include "shipping/ShipmentOrder.h"

#include <QTextCursor>

namespace oe {

using namespace shipping;

namespace {

// The most the memo and notes boxes take.
constexpr int kNoteLength = 254;

void limitLength(QPlainTextEdit* box)
{
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box] {
        const QString text = box->toPlainText();
        if (text.size() <= kNoteLength)
            return;
        box->setPlainText(text.left(kNoteLength));
        QTextCursor end = box->textCursor();
        end.movePosition(QTextCursor::End);
        box->setTextCursor(end);
    });
}

} // namespace

frmShipmentEntry2::frmShipmentEntry2(QWidget* parent)
    : ShipmentEntryForm(LayoutWithLoads(QStringLiteral("Shipment Entry - NEW")), parent)
{
    Policy = ShipmentPolicy::SecondShipmentEntry();
    btnLoadBCShip = button("btnLoadBCShip");
    btnEdit = button("btnEdit");
    btnReverse = button("btnReverse");
    btnShipAll = button("btnShipAll");
    btnClear = button("btnClear");
    // Nothing shows the barcode-batch picker's button.
    btnLoadBCShip->setVisible(false);
    for (QWidget* w : std::initializer_list<QWidget*>{txtID, txtOrderID, btnEdit})
        w->setEnabled(false);
    limitLength(txtMemo);
    limitLength(txtNotes);

    scanner = std::make_unique<CustomerLabelUnitScanner>(
        this, CustomerLabelUnitScanner::Calls{[this] { return SaveHeld(); }, [this](bool unsaved) { ShipmentChanged = unsaved; }});

    Items()->setEditable(true);
    const auto on = [this](QPushButton* b, void (frmShipmentEntry2::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { RunAction([this, handler] { (this->*handler)(); }); });
    };
    on(btnLoadBCShip, &frmShipmentEntry2::btnLoadBCShip_Click);
    on(btnScan, &frmShipmentEntry2::btnScan_Click);
    on(btnEdit, &frmShipmentEntry2::btnEdit_Click);
    on(btnReverse, &frmShipmentEntry2::btnReverse_Click);
    on(btnShipAll, &frmShipmentEntry2::btnShipAll_Click);
    on(btnClear, &frmShipmentEntry2::btnClear_Click);
    on(btnHold, &frmShipmentEntry2::btnHold_Click);
    on(btnSave, &frmShipmentEntry2::btnSave_Click);
    connect(cmbLoad, &ComboBox::Click, this, [this] { RunAction([this] { cmbLoad_Click(); }); });
    connect(txtLoadOrderID, &TextBox::KeyPress, this, [this](int& k) { txtLoadOrderID_KeyPress(k); });
    connect(Items(), &Grid::BeforeEdit, this, [this](int r, int c, bool& cancel) { vsfgItems_BeforeEdit(r, c, cancel); });
    connect(Items(), &Grid::AfterEdit, this, [this](int r, int c) { RunAction([&] { vsfgItems_AfterEdit(r, c); }); });
}

void frmShipmentEntry2::Form_Load()
{
    ShipmentChanged = false;
    if (shipByScanOnly())
        btnShipAll->setEnabled(false);
    loadShipmentScreen();
    bc.Forget();
    btnReverse->setEnabled(false);
}

bool frmShipmentEntry2::queryUnload()
{
    return !ShipmentChanged || confirmExitUnsaved();
}

// ---- edit mode, clearing and the way in

void frmShipmentEntry2::EnableShipmentEditing()
{
    if (enterEditMode())
        btnScan->setEnabled(true);
}

void frmShipmentEntry2::ClearShipmentScreen()
{
    ShipmentEntryForm::ClearShipmentScreen();
    // A barcode batch belongs to the shipment cleared, not to the next one.
    bc.Forget();
}

void frmShipmentEntry2::btnClear_Click()
{
    clearForNextOrder();
}

void frmShipmentEntry2::NewShipment(const QString& orderId)
{
    const qint64 id = WholeVal(orderId);
    const auto o = db().one(QStringLiteral("SELECT CustomerID, OrderNumber, OrderDate, FOB FROM Orders WHERE ID = :id"),
                            {{":id", id}});
    if (o) {
        // A new shipment of the order, whatever the screen showed.
        txtNewShipment->setText(QString());
        cmbCustomer->setEnabled(false);
        // Choosing the customer empties the screen and lists its orders.
        cmbCustomer->SelectID(o->value(0).toLongLong());
        cmbOrder->Clear();
        cmbOrder->setEnabled(false);
        cmbOrder->AddItem(OrderListText(o->value(1).toString(), o->value(2).toDate()), id);
        txtOrderID->setText(QString::number(id));
        // Choosing the order loads it.
        cmbOrder->setListIndex(0);
        if (const QString fob = o->value(3).toString(); !fob.isEmpty() && !txtOrderID->text().isEmpty())
            txtFOB->setText(fob);
    }
    UpdateTotals();
}

// ---- choosing and loading the order

void frmShipmentEntry2::cmbOrder_Click()
{
    if (cmbOrder->ListIndex() < 0)
        return;
    txtOrderID->setText(QString::number(cmbOrder->SelectedID()));
    FillOrder(txtOrderID->text());
    dtDate->setValue(Clock::today());
}

void frmShipmentEntry2::FillOrder(const QString& orderId)
{
    // Another order's batch does not go with this shipment.
    if (txtNewShipment->text() != QLatin1String("no"))
        bc.Forget();
    // An order on hold was refused and the screen reset.
    if (!fillOrderOnScreen(orderId))
        return;
    CreateCopyGrid();
    LoadOrderLoads();
}

void frmShipmentEntry2::LoadOrderLoads()
{
    listOrderLoads();
    if (cmbLoad->ListCount() == 1)
        cmbLoad->setListIndex(0);
}

void frmShipmentEntry2::cmbLoad_Click()
{
    if (fillChosenLoad())
        EnableShipmentEditing();
}

void frmShipmentEntry2::txtLoadOrderID_KeyPress(int& keyAscii)
{
    if (keyAscii != 13 || txtLoadOrderID->text().isEmpty())
        return;
    keyAscii = 0;
    RunAction([this] {
        // An order's held shipment opens for editing when its load is
        // settled: one is shown, or the order has none open.
        const OrderBox taken = takeOrderFromBox([this](qint64 held, qint64) {
            OpenShipment(QString::number(held));
            if (!cmbLoad->Text().isEmpty() || cmbLoad->ListCount() == 0)
                EnableShipmentEditing();
        });
        // An order on hold has emptied the box; an EDI order waits locked
        // for its load.
        if (taken == OrderBox::Refused || txtLoadOrderID->text().isEmpty() || !btnScan->isEnabled()
            || refusedAsLocked())
            return;
        OpenScanWindow(CustomerLabelUnitScanner::From::OrderBox);
    });
}

// ---- a saved shipment

void frmShipmentEntry2::OpenShipment(const QString& shipmentId)
{
    const SavedOpening opened = showSavedShipmentLocked(shipmentId);
    ShipmentChanged = false;
    btnScan->setEnabled(true);
    takeUpSavedLoad(opened.Load, opened.WithQuantities, [this] { LoadOrderLoads(); }, [this] { cmbLoad_Click(); });
}

void frmShipmentEntry2::btnEdit_Click()
{
    if (confirmShipment(QStringLiteral("Edit")))
        EnableShipmentEditing();
}

void frmShipmentEntry2::btnReverse_Click()
{
    if (confirmShipment(QStringLiteral("Reverse")))
        reverseShipment();
}

// ---- the lines

void frmShipmentEntry2::vsfgItems_BeforeEdit(int, int col, bool& cancel)
{
    cancel = shipByScanOnly() || col != ShipCol::ThisShipment;
}

void frmShipmentEntry2::vsfgItems_AfterEdit(int row, int col)
{
    if (shipQtyEdited(row, col))
        ShipmentChanged = true;
}

void frmShipmentEntry2::btnShipAll_Click()
{
    ShipAllOpen(*Items(), *ItemsCopy());
    UpdateTotals();
    ShipmentChanged = true;
}

// ---- saving

void frmShipmentEntry2::btnSave_Click()
{
    ApplyZoneFreight();
    SaveShipment(true, true);
}

void frmShipmentEntry2::btnHold_Click()
{
    // Stays asked for until the screen is cleared, so a refused save leaves
    // it for the next one.
    HoldShipment = true;
    btnSave_Click();
}

QString frmShipmentEntry2::SaveShipment(bool askToPrint, bool allowZeroQuantity)
{
    const QString shipmentId = saveScreenShipment(askToPrint, allowZeroQuantity, bc);
    if (!shipmentId.isEmpty())
        ShipmentChanged = false;
    return shipmentId;
}

QString frmShipmentEntry2::SaveHeld()
{
    return saveHeldThenReopen([this] { return SaveShipment(false, true); },
                              [this](const QString& id) {
                                  OpenShipment(id);
                                  EnableShipmentEditing();
                              });
}

// ---- scanning and the barcode batch

void frmShipmentEntry2::btnScan_Click()
{
    // A shipment whose invoice went to the accounting program takes no
    // scans without the permission to change it.
    if (!refusedAsLocked())
        OpenScanWindow();
}

void frmShipmentEntry2::OpenScanWindow(CustomerLabelUnitScanner::From from)
{
    scanner->OpenScanWindow(from);
}

qint16 frmShipmentEntry2::BCScan(QString& code, const QString& employeeID, const QString& customerLabel)
{
    return scanner->BCScan(code, employeeID, customerLabel);
}

void frmShipmentEntry2::btnLoadBCShip_Click()
{
    frmBCShip::Open(this, [this](const BCShipBatch& b) { LoadBCShip(b); });
}

void frmShipmentEntry2::LoadBCShip(const BCShipBatch& b)
{
    if (takeBarcodeBatch(b, bc, [this](const QString& orderId) { FillOrder(orderId); }))
        ShipmentChanged = true;
}

} // namespace oe
