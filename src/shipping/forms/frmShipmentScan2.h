#pragma once
// The scanner window of the "Shipment Entry - NEW" screen with customer
// serial labels, and the scan it hands each unit to. Staff scan their badge,
// the retailer's serial label where the order (or its load) has such labels,
// then the unit's label. The answer shows as its message and the time in
// large coloured text, a refusal beeps, and the window never locks: the next
// scan is taken at once.
#include "shipping/forms/ScanWindow.h"
#include "shipping/forms/ShipmentLabelScreens.h"

#include <QPointer>
#include <optional>

namespace oe {

class ShipmentEntryForm;

class frmShipmentScan2 : public ScanWindow {
    Q_OBJECT
public:
    explicit frmShipmentScan2(QWidget* parent = nullptr) : ScanWindow(parent) {}
    // The answers, prompts and refusals of this window, without the scan
    // and the state.
    static ScanWindowSettings Settings();
    void Form_Load() override;

protected:
    // Badge, customer serial label, unit: a unit waits for a badge (and,
    // where labels are required, the label) unless badges are not required
    // or the shipment is a customer-service one; a code too short to be
    // anything is dropped.
    void scan(const QString& text) override;
};

// The scan of one unit onto a shipment screen derived from ShipmentEntryForm,
// with the customer serial label check: a shipment never saved is saved
// (held) first; the unit is counted on its order line and marked on the
// shipment, with the label linked to it, or, scanned a second time, taken
// off the line, unmarked and its label given back; the shipment is saved
// again (held) after every such scan when the workstation saves on every
// scan.
class CustomerLabelUnitScanner {
public:
    // Saving the shipment held and the unsaved mark, as the first version's
    // scan takes them.
    using Calls = ShipmentUnitScanner::Calls;
    CustomerLabelUnitScanner(ShipmentEntryForm* screen, Calls calls);

    // Where the scanner window is opened from.
    enum class From {
        // "BC Scan": a customer and an order must be chosen.
        ScanButton,
        // Enter in the order box, after the screen took the order typed
        // there (its held shipment opened or the order loaded): the window
        // opens when the order is still in the box and BC Scan is enabled,
        // and the box is emptied and disabled.
        OrderBox
    };
    // Works out whether the order (or its load) needs customer serial
    // labels, then opens the scanner window over the screen.
    void OpenScanWindow(From from);

    // The scanner window's call for every unit: code is upper-cased in
    // place; answers the ScanResult.
    qint16 BCScan(QString& code, const QString& employeeID, const QString& customerLabel);

    // The customer serial label waiting for its unit; kept while the window
    // is closed and opened again.
    QString PendingCustomerSN;

private:
    template <class T> T* control(const char* name) const;
    std::optional<qint64> shownLoad() const;
    QPointer<ShipmentEntryForm> screen_;
    // The scan of the screen's shipment that this one adds the label to.
    ShipmentUnitScanner units_;
};

} // namespace oe
