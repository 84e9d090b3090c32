/*
 * Opens the removal window over a frmShipmentEntry3 screen, whose BCScanRemove does each removal.
 * Open builds the settings from the screen and MainMod. scan takes a badge, then a unit, turns the
 * screen's answer into text through AnswerText, and closes the window once a removal succeeds.
 */
#include "shipping/forms/frmShipmentScanRemove3.h"

#include "app/MainMod.h"
#include "shipping/UnitRemoval.h"
#include "shipping/forms/frmShipmentEntry3.h"

#include <algorithm>

namespace oe {

frmShipmentScanRemove3* frmShipmentScanRemove3::Open(frmShipmentEntry3* screen)
{
    // No Answers table is set here; scan turns each answer into text through AnswerText.
    ScanWindowSettings s;
    s.Caption = QStringLiteral("Shipment Scanner Remove");
    s.CustomerService = screen->IsCSShipment();
    s.BadgeRequired = MainMod::RequireShipperScan;
    s.BadgeHeader = MainMod::EmployeeBadgeHeader;
    s.UnitPrefixes = {MainMod::SerialPrefix, MainMod::CSTicketPrefix};
    s.WaitingBadge = QStringLiteral("WAITING EMPLOYEE BADGE SCAN");
    s.WaitingUnit = QStringLiteral("WAITING VELTRA SERIAL LABEL SCAN");
    s.BadgeFirst = QStringLiteral("YOU MUST SCAN EMPLOYEE BADGE BEFORE PIECE");
    s.InvalidUnitLabel = QStringLiteral("INVALID VELTRA SERIAL LABEL SCAN");
    // The customer label argument is ignored. The code is copied because BCScanRemove takes it by
    // reference, and the answer starts at 0 unless the screen sets it.
    s.Scan = [screen](const QString& code, const QString& employeeId, const QString&) {
        QString unit = code;
        int answer = 0;
        screen->BCScanRemove(unit, employeeId, answer);
        return qint16(answer);
    };
    s.Owner = screen;
    return ScanWindow::Open<frmShipmentScanRemove3>(std::move(s));
}

void frmShipmentScanRemove3::Form_Load()
{
    ScanWindow::Form_Load();
    // The label that other scanner windows use for the extra-scan request shows the removal
    // instructions here, with its style cleared.
    lblAddScan->setText(QStringLiteral("This will remove Veltra SN from shipment if previously scanned. If "
                                       "successfully removed, this window will close."));
    lblAddScan->setStyleSheet(QString());
    lblAddScan->show();
}

QString frmShipmentScanRemove3::AnswerText(int answer)
{
    using namespace shipping;
    switch (answer) {
    case RemovalAnswer::Removed:
        return QStringLiteral("ITEM REMOVED FROM SHIPMENT");
    case RemovalAnswer::NotOnOrder:
        return QStringLiteral("Item Scanned Not On Order");
    case RemovalAnswer::InvalidItem:
        return QStringLiteral("Invalid Item Scanned");
    case RemovalAnswer::NotOnShipment:
        return QStringLiteral("NOT on this Shipment");
    case RemovalAnswer::BadgeRequired:
        return QStringLiteral("YOU MUST SCAN EMPLOYEE BADGE BEFORE PIECE");
    case RemovalAnswer::NotSaved:
        return QStringLiteral("Shipment Must be Saved Before Scanning");
    default:
        // Any answer not listed above, 0 included, gives this text, which scan then shows in the
        // smaller size.
        return QStringLiteral("UNKNOWN ERROR");
    }
}

void frmShipmentScanRemove3::scan(const QString& text)
{
    // The box shows the scanned code while it is handled and is cleared afterwards, except when
    // the window has closed.
    txtBC->setText(text);
    const QString crlf = QStringLiteral("\r\n");
    if (!unreadable(text) && isBadge(text)) {
        // The employee ID is whatever follows the badge header: with a 3-character header, an
        // 8-character badge gives its last 5 characters.
        BadgeEmployeeID = text.mid(settings_.BadgeHeader.size());
        showPrompt(QStringLiteral("WAITING VELTRA SERIAL LABEL SCAN TO REMOVE"), 26);
    } else if (!unreadable(text) && isUnit(text)) {
        // A unit goes through when the shipment is customer-service, when badges are not required,
        // or when a badge is held.
        if (settings_.CustomerService || !settings_.BadgeRequired || !BadgeEmployeeID.isEmpty()) {
            const int answer = settings_.Scan ? settings_.Scan(text, BadgeEmployeeID, QString()) : 0;
            // The badge is cleared after every unit, whatever the answer, so the next unit needs a
            // new badge scan.
            BadgeEmployeeID.clear();
            const QString message = AnswerText(answer);
            const bool removed = answer == shipping::RemovalAnswer::Removed;
            // The size is chosen by the message text, 24 for the unknown answer and 30 otherwise;
            // only a removal shows green.
            showResult(text + crlf + message + crlf + stamp(), message == QLatin1String("UNKNOWN ERROR") ? 24 : 30,
                       removed ? LightGreen() : LightRed());
            if (removed) {
                // Returns at once because the window is gone, so the code box is not touched
                // again.
                unload();
                return;
            }
            showScanError();
        } else {
            showResult(settings_.BadgeFirst + crlf + stamp(), 24, LightRed());
            showScanError();
        }
    } else {
        showResult(settings_.InvalidUnitLabel, 24, LightRed());
        showScanError();
    }
    txtBC->clear();
    // Focus goes back to the box only when it is enabled.
    if (txtBC->isEnabled())
        txtBC->setFocus();
}

} // namespace oe
