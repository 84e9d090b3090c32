/*
 * Customer-service shipment entry builds the screen from its own caption and buttons and its own
 * policy. Orders reach the screen through the order list or the order number box, and a new
 * shipment accepts only a customer-service order that is not from EDI. Each scanner-window scan
 * goes through BCScan, which posts the piece through ScanHeldUnit and applies the answer to the
 * lines grid and the units grid. Saving collects the unit IDs listed in the units grid; Hold is
 * the same save with SaveAsHeld set. A held shipment taken up again, or one auto-saved after a
 * scan, is reopened locked by OpenShipment and then unlocked by SetControlsEnabled, which also
 * takes a fresh baseline of the lines.
 */
#include "shipping/forms/frmShipmentEntryCS.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "orders/OrderStatus.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "runtime/SharedProcs.h"
#include "shipping/HeldUnitScan.h"
#include "shipping/ShipScanLog.h"
#include "shipping/ShipmentEntryRules.h"
#include "shipping/ShipmentGrid.h"
#include "shipping/forms/frmShipmentScanCS.h"

#include <QSysInfo>
#include <algorithm>
#include <tuple>

namespace oe {

using namespace shipping;

namespace {

ShipmentScreenLayout customerServiceLayout()
{
    ShipmentScreenLayout l;
    l.Caption = QStringLiteral("Shipment Entry - Customer Service");
    // In Qt button text, "&&" shows a single ampersand, so the button reads "Save & New".
    l.Buttons = {{"btnScan", QStringLiteral("BC Scan")},
                 {"btnShipAll", QStringLiteral("Ship All")},
                 {"btnHold", QStringLiteral("Hold")},
                 {"btnSave", QStringLiteral("Save && New")},
                 {"btnExit", QStringLiteral("Exit")}};
    return l;
}

} // namespace

frmShipmentEntryCS::frmShipmentEntryCS(QWidget* parent) : ShipmentEntryForm(customerServiceLayout(), parent)
{
    Policy = ShipmentPolicy::CustomerService();
    // The button is found by the name given in the layout above, so the two names must match.
    btnShipAll = button("btnShipAll");
    // The grid is made editable here, but vsfgItems_BeforeEdit cancels every edit outside the
    // ThisShipment column.
    Items()->setEditable(true);
    connect(btnScan, &QPushButton::clicked, this, [this] { RunAction([this] { btnScan_Click(); }); });
    connect(btnShipAll, &QPushButton::clicked, this, [this] { RunAction([this] { btnShipAll_Click(); }); });
    connect(btnSave, &QPushButton::clicked, this, [this] { RunAction([this] { btnSave_Click(); }); });
    connect(btnHold, &QPushButton::clicked, this, [this] { RunAction([this] { btnHold_Click(); }); });
    connect(txtLoadOrderID, &TextBox::KeyPress, this, [this](int& k) { txtLoadOrderID_KeyPress(k); });
    connect(Items(), &Grid::BeforeEdit, this, [this](int r, int c, bool& cancel) { vsfgItems_BeforeEdit(r, c, cancel); });
    connect(Items(), &Grid::AfterEdit, this, [this](int r, int c) { RunAction([&] { vsfgItems_AfterEdit(r, c); }); });
}

void frmShipmentEntryCS::Form_Load()
{
    // When shipments go by scan only, Ship All is disabled before the screen loads.
    if (shipByScanOnly())
        btnShipAll->setEnabled(false);
    loadShipmentScreen();
}

// ---- the order

void frmShipmentEntryCS::cmbOrder_Click()
{
    // A negative ListIndex means no list entry is selected, for example typed text that matches no
    // order, so the click is ignored.
    if (cmbOrder->ListIndex() < 0)
        return;
    txtOrderID->setText(QString::number(cmbOrder->SelectedID()));
    // An order on hold was refused and the screen reset: no further check.
    if (!FillOrder(txtOrderID->text()))
        return;
    dtDate->setValue(Clock::today());
    // "no" marks a saved shipment being reopened. The customer-service and EDI checks below apply
    // only to new shipments.
    if (txtNewShipment->text() == QLatin1String("no"))
        return;
    // Both refusals show a message and reset the screen. That empties the order number box, which
    // txtLoadOrderID_KeyPress then tests.
    if (chkCS->Value() == 0) {
        MsgBox(QStringLiteral("Not a Customer Service Order."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Not Customer Service Order"));
        resetForNextOrder();
        return;
    }
    if (txtOrderSource->text() == QLatin1String("EDI")) {
        MsgBox(QStringLiteral("Must use regular Shipment Entry for EDI Orders."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("EDI Order"));
        resetForNextOrder();
    }
}

bool frmShipmentEntryCS::FillOrder(const QString& orderId)
{
    if (!fillOrderOnScreen(orderId))
        return false;
    // The baseline is taken only after the order's lines are on the screen, so later edits and
    // scans are measured against them.
    CreateCopyGrid();
    return true;
}

void frmShipmentEntryCS::txtLoadOrderID_KeyPress(int& keyAscii)
{
    if (keyAscii != 13 || txtLoadOrderID->text().isEmpty())
        return;
    keyAscii = 0;
    RunAction([this] {
        // The held shipment is reopened and unlocked; the order ID passed as the second argument
        // is not needed here.
        const OrderBox taken = takeOrderFromBox([this](qint64 held, qint64) {
            OpenShipment(QString::number(held));
            SetControlsEnabled();
        });
        if (taken == OrderBox::Refused)
            return;
        // A refusal of the order (hold, not customer service, EDI) has
        // emptied the box: nothing more.
        if (txtLoadOrderID->text().isEmpty())
            return;
        // The screen is disabled and the box emptied and locked right after the scanner window
        // opens.
        OpenScanWindow();
        setEnabled(false);
        txtLoadOrderID->setText(QString());
        txtLoadOrderID->setEnabled(false);
    });
}

// ---- scanning

void frmShipmentEntryCS::btnScan_Click()
{
    if (!orderChosenForScan())
        return;
    OpenScanWindow();
}

void frmShipmentEntryCS::OpenScanWindow()
{
    ScanWindowSettings s = frmShipmentScanCS::CustomerServiceSettings();
    // The customer label argument is ignored because these scans take none. The code is copied
    // because BCScan upper-cases its argument in place.
    s.Scan = [this](const QString& code, const QString& employee, const QString&) {
        qint16 result = 0;
        QString c = code;
        RunAction([&] { BCScan(c, employee, result); });
        return result;
    };
    s.CustomerService = chkCS->Value() != 0;
    s.BadgeRequired = MainMod::RequireShipperScan;
    s.BadgeHeader = MainMod::EmployeeBadgeHeader;
    s.Owner = this;
    ScanWindow::Open<frmShipmentScanCS>(std::move(s));
}

void frmShipmentEntryCS::BCScan(QString& code, const QString& employeeID, qint16& result)
{
    HeldScanInput in;
    in.Code = code;
    // The input keeps the code as it was scanned; only the caller's string is upper-cased
    // afterwards.
    code = code.toUpper();
    in.EmployeeID = employeeID;
    in.ShipmentID = txtID->text();
    in.OrderID = txtOrderID->text();
    in.CustomerService = chkCS->Value() != 0;
    in.EditMode = txtEdit->text() == QLatin1String("True");
    in.Lines = ScanLinesFromGrid(*Items(), *ItemsCopy());
    // Column 0 of every units grid row, counted from row 0, is passed as an already-listed unit,
    // so that ScanHeldUnit can tell a second scan of it.
    for (int r = 0; r < Units()->Rows(); ++r)
        in.Listed << WholeVal(Units()->TextMatrix(r, 0));
    in.ComputerName = QSysInfo::machineHostName();
    const HeldScanOutcome out = ScanHeldUnit(db(), in);
    result = out.Result;
    // The grids take the outcome's line, change and list or unlist orders whatever the result, and
    // the totals are recomputed after every scan.
    ApplyScanToGrids(*Items(), *Units(), out.Line, out.Change, out.UnitID, out.List, out.Unlist);
    UpdateTotals();
    // Only these three answers lead to the auto-save; any other result leaves the shipment as it
    // is on the screen.
    const bool accepted = result == ScanAccepted || result == ScanOrderComplete || result == ScanAlreadyOnShipment;
    // The setting must read exactly "Yes"; any other value turns the auto-save off.
    if (MainMod::AutoSaveShipmentOnScan == QLatin1String("Yes") && accepted) {
        // Each accepted scan leaves the shipment saved as held and open for
        // editing; a refused save leaves the screen as it was.
        SaveAsHeld = true;
        const QString id = SaveShipment(false);
        if (!id.isEmpty()) {
            OpenShipment(id);
            SetControlsEnabled();
        }
    }
}

// ---- lines

void frmShipmentEntryCS::btnShipAll_Click()
{
    // Each line gets what is left of its order: what other shipments have
    // not shipped, never less than 0.
    const std::vector<ScanLine> lines = ScanLinesFromGrid(*Items(), *ItemsCopy());
    for (size_t i = 0; i < lines.size(); ++i) {
        const ScanLine& l = lines[i];
        // Other shipments have shipped TotalShipped minus this shipment's baseline. For example,
        // Ordered 10, TotalShipped 7 and Snapshot 3 give 10 - 4 = 6; if other shipments shipped
        // 12, max keeps the line at 0. Line i sits in row i+1, below the header row.
        const double open = std::max(0.0, l.Ordered - (l.TotalShipped - l.Snapshot));
        Items()->setTextMatrix(int(i) + 1, ShipCol::ThisShipment, CStr(open));
    }
    UpdateTotals();
}

void frmShipmentEntryCS::vsfgItems_BeforeEdit(int, int col, bool& cancel)
{
    // Edits are cancelled whenever shipping is by scan only, or when the column is not
    // ThisShipment.
    cancel = shipByScanOnly() || col != ShipCol::ThisShipment;
}

void frmShipmentEntryCS::vsfgItems_AfterEdit(int row, int col)
{
    shipQtyTyped(row, col);
}

// ---- saving

void frmShipmentEntryCS::btnSave_Click()
{
    // Zone freight is applied before every save, including a hold, because btnHold_Click goes
    // through this method.
    ApplyZoneFreight();
    SaveShipment(true);
}

void frmShipmentEntryCS::btnHold_Click()
{
    // Holding is only the flag; the save path is the same as Save.
    SaveAsHeld = true;
    btnSave_Click();
}

QString frmShipmentEntryCS::SaveShipment(bool promptReports)
{
    QString shipmentId;
    const auto run = beginSave();
    // When beginSave gives nothing, the save stops before any check and answers an empty ID.
    if (!run)
        return shipmentId;
    // An empty order ID gets the same refusal message as a missing permission.
    if (txtOrderID->text().isEmpty() || !HasPermission(db(), QStringLiteral("Shipment Entry"))) {
        MsgBox(QStringLiteral("You do not have permission to save this record."), MsgButtons::OK, MsgIcon::Exclamation,
               QStringLiteral("Invalid Permission"));
        return shipmentId;
    }
    // A shipment whose invoice went to the accounting program changes only
    // with the permission for it.
    if (!saveFieldsComplete() || refusedAsLocked())
        return shipmentId;
    // Asked before anything is written.
    const bool print = promptReports && askPrintReports();
    ShipmentInput in = saveInput();
    // Unit IDs are taken from column 0 of every units grid row, in grid order.
    for (int r = 0; r < Units()->Rows(); ++r)
        in.Units.push_back(WholeVal(Units()->TextMatrix(r, 0)));
    in.CustomerServiceUnits = chkCS->Value() != 0;
    QStringList notPrinted;
    // storeShipment answers the new ID and the documents that did not print. The screen is reset
    // before those documents are reported.
    std::tie(shipmentId, notPrinted) = storeShipment(in, print);
    resetForNextOrder();
    tellNotPrinted(notPrinted, shipmentId);
    return shipmentId;
}

// ---- a saved shipment

void frmShipmentEntryCS::OpenShipment(const QString& shipmentId)
{
    txtNewShipment->setText(QStringLiteral("no"));
    setControlsEnabled(false, {QStringLiteral("Label"), QStringLiteral("Frame")});
    // The lines grid stays disabled here; SetControlsEnabled enables it again for editing.
    vsfgItems->setEnabled(false);
    btnExit->setEnabled(true);
    SSTab1->setEnabled(true);
    // With an empty ID the screen is left locked and nothing is loaded.
    if (shipmentId.isEmpty())
        return;
    qint64 orderId = 0;
    // The ID text goes through a double to a whole number. When no record is found, orderId stays
    // 0 and the lines are still shown for that ID.
    if (const auto s = ReadSavedShipment(db(), ToWhole(ToDouble(shipmentId)))) {
        orderId = s->OrderID;
        showSavedHeader(*s, shipmentId);
    }
    showSavedLines(orderId, shipmentId);
}

void frmShipmentEntryCS::SetControlsEnabled()
{
    setControlsEnabled(true, {QStringLiteral("Label"), QStringLiteral("Frame")});
    // The baseline is taken from the lines as opened, before any edit or scan of this session.
    CreateCopyGrid();
    // "True" in this box is what BCScan reads as edit mode.
    txtEdit->setText(QStringLiteral("True"));
    // These boxes show order and total values only, so they are disabled again after the general
    // enable above.
    for (QWidget* w : std::initializer_list<QWidget*>{cmbCustomer, cmbOrder, txtOrderFreight, txtOrderMisc, txtPrevFreight,
                                                      txtPrevMisc, txtSubtotal, txtTax, txtTotal, txtOrderID, txtCubes,
                                                      txtWeight, chkCS, vsfgSN})
        w->setEnabled(false);
    vsfgItems->setEnabled(true);
    // Ship All is disabled again after the general enable when shipping is by scan only.
    if (shipByScanOnly())
        btnShipAll->setEnabled(false);
}

} // namespace oe
