#include "shipping/forms/frmShipmentScanCS.h"

namespace oe {

ScanWindowSettings frmShipmentScanCS::CustomerServiceSettings()
{
    ScanWindowSettings s;
    s.Caption = QStringLiteral("Shipment Scanner");
    const QColor green = LightGreen(), yellow = LightYellow(), red = LightRed();
    // Message, size, colour, success, label shown, beep.
    s.Answers = {{1, {QStringLiteral("OK"), 48, green, true, false, false}},
                 {2, {QStringLiteral("OK\r\nOrder Complete"), 30, yellow, true, false, false}},
                 {3, {QStringLiteral("Item Scanned Not On Order"), 30, red, false, false, true}},
                 {4, {QStringLiteral("Item Qty Exceeded For Order"), 30, red, false, false, true}},
                 {5, {QStringLiteral("Invalid Item Scanned"), 30, red, false, false, true}},
                 {6, {QStringLiteral("SN already Shipped"), 30, red, false, false, true}},
                 {7, {QStringLiteral("Rescan: Item Removed From Shipment!"), 30, red, false, false, true}}};
    s.Unknown = {QStringLiteral("UNKNOWN ERROR"), 24, red, false, false, true};
    s.BadgeFirst = QStringLiteral("YOU MUST SCAN EMPLOYEE BADGE BEFORE PIECE");
    s.ShowCode = false;
    s.BeepAnswers = true;
    s.LockOnRefusal = false;
    return s;
}

void frmShipmentScanCS::scan(const QString& text)
{
    bool success = false;
    if (unreadable(text)) {
        // Dropped silently.
    } else if (isBadge(text)) {
        BadgeEmployeeID = text.mid(settings_.BadgeHeader.size());
    } else if (settings_.CustomerService || !settings_.BadgeRequired || !BadgeEmployeeID.isEmpty()) {
        const qint16 answer = settings_.Scan ? settings_.Scan(text, BadgeEmployeeID, QString()) : 0;
        BadgeEmployeeID.clear();
        success = showAnswer(answer, text, QString());
    } else {
        showResult(settings_.BadgeFirst + QStringLiteral("\r\n") + stamp(), 24, LightRed());
    }
    finishScan(success);
}

} // namespace oe
