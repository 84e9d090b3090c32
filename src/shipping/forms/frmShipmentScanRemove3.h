#pragma once
// The removal window over the shipment entry screen, a scanner window of its
// own kind: an employee badge (where badges are required), then the unit's
// serial label, which the screen takes back off its shipment. A removed
// unit closes the window; a refusal locks it until the error is
// acknowledged. The screen is disabled while the window is open.
#include "shipping/forms/ScanWindow.h"

namespace oe {

class frmShipmentEntry3;

class frmShipmentScanRemove3 : public ScanWindow {
    Q_OBJECT
public:
    explicit frmShipmentScanRemove3(QWidget* parent = nullptr) : ScanWindow(parent) {}
    void Form_Load() override;

    // Opens the window over the screen.
    static frmShipmentScanRemove3* Open(frmShipmentEntry3* screen);
    // The text shown as a removal's answer.
    static QString AnswerText(int answer);

protected:
    void scan(const QString& text) override;
};

} // namespace oe
