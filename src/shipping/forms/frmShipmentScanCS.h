#pragma once
// The scanner window of customer-service shipment entry: a badge names the
// shipper of the next piece, every other code goes to the screen's scan;
// the answer shows as its message and the time, a refusal beeps and the
// window stays open for the next scan.
#include "shipping/forms/ScanWindow.h"

namespace oe {

class frmShipmentScanCS : public ScanWindow {
    Q_OBJECT
public:
    explicit frmShipmentScanCS(QWidget* parent = nullptr) : ScanWindow(parent) {}
    // The answers and texts of this window, without the scan and the state.
    static ScanWindowSettings CustomerServiceSettings();

protected:
    void scan(const QString& text) override;
};

} // namespace oe
