/*
 * Builds the scanner window used with customer serial labels and routes its scans to the shipment
 * screen. Settings supplies only the fixed answers and texts. OpenScanWindow adds the scan
 * callback, the badge and label requirements and the owner, then opens the window. Each unit scan
 * goes through BCScan to the shared unit scanner with the customer label attached.
 * MainMod::CustomerLabelScanRequired is set on every open and read again by each BCScan, and
 * PendingCustomerSN keeps a label that is still waiting for its unit.
 */
#include "shipping/forms/frmShipmentScan2.h"

#include "app/MainMod.h"
#include "app/forms/Gui.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "runtime/forms/Sounds.h"
#include "shipping/ShipmentEntryRules.h"
#include "shipping/UnitScan.h"
#include "shipping/forms/ShipmentEntryForm.h"


namespace oe {

using namespace shipping;

// ---- the window

ScanWindowSettings frmShipmentScan2::Settings()
{
    // Only fixed texts are set here; OpenScanWindow fills in the scan callback, the requirement
    // flags, the unit prefixes and the owner before opening.
    ScanWindowSettings s;
    s.Caption = QStringLiteral("Shipment Scanner");
    const QColor green = LightGreen(), yellow = LightYellow(), red = LightRed();
    // Message, size, colour, success, label shown, beep.
    s.Answers = {{ScanAccepted, {QStringLiteral("OK"), 48, green, true, false, false}},
                 {ScanOrderComplete, {QStringLiteral("OK\r\nOrder Complete"), 30, yellow, true, false, false}},
                 {ScanNotOnOrder, {QStringLiteral("Item Scanned Not On Order"), 30, red, false, false, true}},
                 {ScanQtyExceeded, {QStringLiteral("Item Qty Exceeded For Order"), 30, red, false, false, true}},
                 {ScanInvalidItem, {QStringLiteral("Invalid Item Scanned"), 30, red, false, false, true}},
                 {ScanShippedElsewhere, {QStringLiteral("SN already Shipped"), 30, red, false, false, true}},
                 {ScanAlreadyOnShipment, {QStringLiteral("Rescan: Item Removed From Shipment!"), 30, red, false, false, true}},
                 {ScanLabelInvalid, {QStringLiteral("Invalid Customer Serial Label Scanned"), 30, red, false, false, true}},
                 {ScanNotSaved, {QStringLiteral("Shipment Must be Saved Before Scanning"), 30, red, false, false, true}}};
    // The fallback answer uses smaller text (24) than the listed refusals (30) and beeps like
    // them.
    s.Unknown = {QStringLiteral("UNKNOWN ERROR"), 24, red, false, false, true};
    s.WaitingBadge = QStringLiteral("WAITING EMPLOYEE BADGE SCAN");
    s.WaitingCustomerLabel = QStringLiteral("WAITING CUSTOMER SERIAL LABEL SCAN");
    s.WaitingUnit = QStringLiteral("WAITING VELTRA SERIAL LABEL SCAN");
    s.BadgeFirst = QStringLiteral("YOU MUST SCAN EMPLOYEE BADGE BEFORE PIECE");
    // As the window has always spelled it.
    s.InvalidCustomerLabel = QStringLiteral("INVALID VELTRA SERAL LABEL SCAN");
    // The unit-label refusal reuses the customer-label text, so both refusals read alike.
    s.InvalidUnitLabel = s.InvalidCustomerLabel;
    s.AdditionalScan = QStringLiteral("This Order Requires Additional Scan of Customer Serial Label");
    s.ShowCode = false;
    s.BeepAnswers = true;
    s.LockOnRefusal = false;
    return s;
}

void frmShipmentScan2::Form_Load()
{
    // The badge prompt comes after the base load, so it is what the window shows once it has
    // opened.
    ScanWindow::Form_Load();
    // The badge is asked for first wherever badges are required, also on a
    // customer-service shipment (whose units pass without it).
    if (settings_.BadgeRequired)
        showPrompt(settings_.WaitingBadge, 26);
}

void frmShipmentScan2::scan(const QString& text)
{
    // Badge is tested before unit, and unit before label. With labels required, the scans badge,
    // label, unit go to takeBadge, then setCustomerLabel (not a badge, not a unit, no label yet),
    // then handUnit.
    const QString crlf = QStringLiteral("\r\n");
    bool success = false;
    // An unreadable code still reaches finishScan, with success left false.
    if (unreadable(text)) {
        // Dropped.
    } else if (isBadge(text)) {
        takeBadge(text);
    } else if (isUnit(text)) {
        const QString label = customerLabel();
        // The decision uses the label held at this moment, which may be empty when the order needs
        // none.
        if (unitMayPass(label)) {
            // Each unit needs its own badge and label, whatever its answer.
            success = handUnit(text, label);
        } else {
            // Held back: the badge and label scanned so far stay.
            showResult(settings_.BadgeFirst + crlf + stamp(), 24, LightRed());
        }
    } else if (settings_.LabelRequired && customerLabel().isEmpty()) {
        // Any code that is neither a badge nor a unit becomes the label, but only while labels are
        // required and none is held yet.
        setCustomerLabel(text);
        showPrompt(settings_.WaitingUnit, 28);
    } else {
        // A label the order does not need, or a second one before the unit.
        showResult(settings_.InvalidCustomerLabel, 24, LightRed());
        Beep();
    }
    // Every branch ends here, and success is true only when handUnit reported it.
    finishScan(success);
}

// ---- the scan

CustomerLabelUnitScanner::CustomerLabelUnitScanner(ShipmentEntryForm* screen, Calls calls)
    : screen_(screen), units_(screen, nullptr, std::move(calls))
{
}

// Widgets are looked up by object name, so these names must match the screen's; findChild gives
// null when no child has that name.
template <class T> T* CustomerLabelUnitScanner::control(const char* name) const
{
    return screen_->findChild<T*>(QLatin1String(name));
}

std::optional<qint64> CustomerLabelUnitScanner::shownLoad() const
{
    const auto* cmbLoad = control<IdCombo>("cmbLoad");
    // Gives no load when the box is missing or empty.
    if (!cmbLoad || cmbLoad->Text().isEmpty())
        return std::nullopt;
    // A chosen list entry gives its ID; otherwise the typed text is read as a whole number, so a
    // typed 1234 that is not in the list gives 1234.
    return cmbLoad->ListIndex() >= 0 ? cmbLoad->SelectedID() : WholeVal(cmbLoad->Text());
}

void CustomerLabelUnitScanner::OpenScanWindow(From from)
{
    auto* txtLoadOrderID = control<TextBox>("txtLoadOrderID");
    // Only the button path insists on a customer and an order; the order-box path needs the order
    // ID box to be filled.
    if (from == From::ScanButton) {
        if (control<ComboBox>("cmbCustomer")->Text().isEmpty() || control<ComboBox>("cmbOrder")->Text().isEmpty()) {
            MsgBox(QStringLiteral("You must select a Customer and Order before scanning."), MsgButtons::OK,
                   MsgIcon::None, QStringLiteral("No Order Selected"));
            return;
        }
    } else if (txtLoadOrderID->text().isEmpty()) {
        return;  // the order was refused and the screen cleared
    }
    // The label requirement is worked out again on every open from the order ID box and the shown
    // load. It is stored in MainMod, so BCScan reads the same value.
    MainMod::CustomerLabelScanRequired =
        CustomerSerialLabelCount(db(), WholeVal(control<TextBox>("txtOrderID")->text()), shownLoad()) > 0;
    // This check comes after the flag is set, so the flag is updated even when the window does not
    // open.
    if (from == From::OrderBox && !control<QPushButton>("btnScan")->isEnabled())
        return;
    ScanWindowSettings s = frmShipmentScan2::Settings();
    // The code is copied because BCScan may change it in place while the window's copy is const.
    // The result stays 0 unless BCScan runs inside RunAction.
    s.Scan = [this](const QString& code, const QString& employee, const QString& label) {
        qint16 result = 0;
        QString c = code;
        RunAction([&] { result = BCScan(c, employee, label); });
        return result;
    };
    s.CustomerService = screen_->IsCSShipment();
    s.LabelRequired = MainMod::CustomerLabelScanRequired;
    s.BadgeRequired = MainMod::RequireShipperScan;
    s.BadgeHeader = MainMod::EmployeeBadgeHeader;
    s.UnitPrefixes = {MainMod::SerialPrefix, MainMod::CSTicketPrefix};
    // The window keeps its waiting label in PendingCustomerSN through this pointer.
    s.HeldCustomerLabel = &PendingCustomerSN;
    s.Owner = screen_.data();
    ScanWindow::Open<frmShipmentScan2>(std::move(s));
    if (from == From::OrderBox) {
        txtLoadOrderID->setText(QString());
        txtLoadOrderID->setEnabled(false);
    }
}

qint16 CustomerLabelUnitScanner::BCScan(QString& code, const QString& employeeID, const QString& customerLabel)
{
    // ScanWith runs the shared unit scan for the code and employee. The lambda adds the label, the
    // load as shown at scan time and the MainMod flags as they stand for this scan, then posts the
    // scan through PostUnitScan.
    return units_.ScanWith(code, employeeID, [&](UnitScanInput& in) {
        in.CustomerSNCode = customerLabel;
        in.LoadID = shownLoad();
        in.LabelRequired = MainMod::CustomerLabelScanRequired;
        in.BadgeRequired = MainMod::RequireShipperScan;
        in.UnmarkUnlisted = true;
        return PostUnitScan(db(), in);
    });
}

} // namespace oe
