// Shipment entry: unit scans and the scanner window.
#include "shipping/forms/frmShipmentEntry3.h"

#include "app/MainMod.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "runtime/SharedProcs.h"
#include "shipping/ShipmentEntryRules.h"
#include "shipping/ShipmentGrid.h"
#include "shipping/UnitScan.h"
#include "shipping/forms/ScanWindow.h"

#include <QScopeGuard>
#include <QSysInfo>

namespace oe {

using namespace shipping;

// Every scan first needs a saved shipment, so the ID box is tested rather than any flag. With an
// empty box the shipment is stored as held before the unit is checked, and the result is always
// filled on every path.
void frmShipmentEntry3::BCScan(const QString& code, const QString& employeeID, const QString& customerSNCode,
                               qint16& result)
{
    // Every way out leaves the shipment changed, so leaving the screen asks.
    const auto changed = qScopeGuard([this] { ShipmentChanged = true; });
    if (txtID->text().isEmpty()) {
        // The first unit stores the shipment as held and reopens it for
        // editing, with a fresh baseline.
        SaveAsHeld = true;
        const QString id = SaveShipment(false);
        if (!id.isEmpty()) {
            OpenShipment(id);
            UnlockShipmentScreen();
        }
        // Checked again after the save: when the save answered empty, the ID box is still empty,
        // so the scan ends with ScanNotSaved and nothing is posted.
        if (txtID->text().isEmpty()) {
            result = ScanNotSaved;
            return;
        }
    }
    UnitScanInput in;
    in.Code = code;
    in.EmployeeID = employeeID;
    in.CustomerSNCode = customerSNCode;
    in.ShipmentID = WholeVal(txtID->text());
    in.OrderID = WholeVal(txtOrderID->text());
    if (!cmbLoad->Text().isEmpty())
        in.LoadID = WholeVal(cmbLoad->Text());
    in.CustomerService = chkCS->Value() != 0;
    in.EditMode = txtEdit->text() == QLatin1String("True");
    in.ShipFrom = cmbLocation->SelectedID();
    in.LabelRequired = MainMod::CustomerLabelScanRequired;
    in.BadgeRequired = MainMod::RequireShipperScan;
    in.ComputerName = QSysInfo::machineHostName();
    in.Lines = ScanLinesFromGrid(*Items(), *ItemsCopy());
    // The baseline follows the scan only when it has at least as many rows as the lines grid. For
    // example, a copy of 4 rows against 5 line rows is not bumped at the end.
    in.SnapshotMoves = ItemsCopy()->Rows() >= Items()->Rows();
    const UnitScanOutcome out = PostUnitScan(db(), in);
    result = out.Result;
    if (!out.Posted)
        return;
    const int row = out.Line + 1;
    Grid& g = *Items();
    g.setRow(row);
    // Listed by the unit's number, as a reopened shipment lists it and a
    // removal finds it (a code may carry leading zeros).
    vsfgSN->grid()->AddCells({QString::number(out.UnitID)});
    // Each of the three columns is read as a number, raised by one and written back as text. For
    // example, ThisShipment 3 becomes 4 and TotalShipped 10 becomes 11.
    for (int col : {int(ShipCol::ThisShipment), int(ShipCol::Scanned), int(ShipCol::TotalShipped)})
        g.setTextMatrix(row, col, CStr(ToDouble(g.TextMatrix(row, col)) + 1));
    if (in.SnapshotMoves)
        ItemsCopy()->setTextMatrix(row, ShipCol::ThisShipment,
                                   CStr(ToDouble(ItemsCopy()->TextMatrix(row, ShipCol::ThisShipment)) + 1));
    UpdateTotals();
}

void frmShipmentEntry3::decideCustomerLabelScan()
{
    // Cleared first so that a requirement decided for an earlier order or load does not carry
    // over.
    MainMod::CustomerLabelScanRequired = false;
    std::optional<qint64> load;
    if (!cmbLoad->Text().isEmpty())
        load = cmbLoad->SelectedID();
    // The count is narrowed to a load only when one is chosen; otherwise every label of the order
    // counts.
    if (CustomerSerialLabelCount(db(), WholeVal(txtOrderID->text()), load) > 0) {
        MainMod::CustomerLabelScanRequired = true;
    } else if (txtOrderSource->text() == QLatin1String("EDI")) {
        MainMod::CustomerLabelScanRequired = true;
        MsgBox(QStringLiteral("Serial label must be printed and applied for this load/order. "), MsgButtons::OK,
               MsgIcon::None, QStringLiteral("Label Not Printed"));
    }
}

void frmShipmentEntry3::btnScan_Click()
{
    if (!orderChosenForScan())
        return;
    decideCustomerLabelScan();
    // The label requirement is decided before this check, so it is updated even when the missing
    // sound file stops the window from opening.
    if (!FileExistsAt(MainMod::ErrorSoundPath)) {
        MsgBox(QStringLiteral("Error Wav File not found: ") + MainMod::ErrorSoundPath, MsgButtons::OK, MsgIcon::Critical,
               QStringLiteral("FILE NOT FOUND"));
        return;
    }
    OpenScanWindow();
}

void frmShipmentEntry3::OpenScanWindow()
{
    ScanWindowSettings s = frmShipmentScan3::ShipmentSettings();
    s.Scan = [this](const QString& code, const QString& employee, const QString& label) {
        qint16 result = 0;
        BCScan(code, employee, label, result);
        return result;
    };
    s.CustomerService = chkCS->Value() != 0;
    s.LabelRequired = MainMod::CustomerLabelScanRequired;
    s.BadgeRequired = MainMod::RequireShipperScan;
    s.BadgeHeader = MainMod::EmployeeBadgeHeader;
    s.UnitPrefixes = {MainMod::SerialPrefix, MainMod::CSTicketPrefix};
    // Handed by address, so the label scanned for the next unit stays in the screen's
    // ScanCustomerLabelSN while the window is closed.
    s.HeldCustomerLabel = &ScanCustomerLabelSN;
    s.Owner = this;
    ScanWindow::Open<frmShipmentScan3>(std::move(s));
}

} // namespace oe
