#pragma once
// Customer-service shipment entry: one shipment of an order that carries a
// non-inventory style, its units scanned onto the screen and taken off by a
// second scan, saved with their links, the order lines, the stock and the
// invoice in one go; held and taken up again from the order number box.
#include "shipping/forms/ShipmentEntryForm.h"

namespace oe {

class frmShipmentEntryCS : public ShipmentEntryForm {
    Q_OBJECT
public:
    explicit frmShipmentEntryCS(QWidget* parent = nullptr);
    void Form_Load() override;

    // The scanner window's call for every piece: counts the unit or item
    // onto its line, or takes a listed unit off again; result receives the
    // answer (shipping::ScanResult). code is upper-cased in place.
    void BCScan(QString& code, const QString& employeeID, qint16& result);
    // Brings the order onto the screen; false when it is on hold.
    bool FillOrder(const QString& orderId);
    void btnSave_Click();
    // Saves the shipment; answers its ID as text, empty when nothing was
    // saved. promptReports lets the save offer to print the documents.
    QString SaveShipment(bool promptReports);
    // Shows a saved shipment, locked; an empty ID loads nothing.
    void OpenShipment(const QString& shipmentId);

    void btnScan_Click();
    void btnShipAll_Click();
    void btnHold_Click();
    void txtLoadOrderID_KeyPress(int& keyAscii);
    void vsfgItems_BeforeEdit(int row, int col, bool& cancel);
    void vsfgItems_AfterEdit(int row, int col);

protected:
    void cmbOrder_Click() override;
    // Edit mode: the screen enabled but for the order and the boxes that
    // only show, the baseline taken.
    void SetControlsEnabled();
    void OpenScanWindow();

    QPushButton* btnShipAll;
};

} // namespace oe
