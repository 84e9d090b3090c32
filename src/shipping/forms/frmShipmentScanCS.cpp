/*
 * Gives the customer-service scanner window its fixed answers and texts, and sends each scan
 * through the base class's badge-then-piece handling. The caller supplies the scan callback and
 * the state.
 */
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
    // Codes 1 to 7 have listed answers; the fallback uses smaller text (24) and beeps.
    s.Unknown = {QStringLiteral("UNKNOWN ERROR"), 24, red, false, false, true};
    s.BadgeFirst = QStringLiteral("YOU MUST SCAN EMPLOYEE BADGE BEFORE PIECE");
    s.ShowCode = false;
    s.BeepAnswers = true;
    s.LockOnRefusal = false;
    return s;
}

void frmShipmentScanCS::scan(const QString& text)
{
    // There is no customer label step: every code goes straight to scanBadgeThenPiece.
    scanBadgeThenPiece(text);
}

} // namespace oe
