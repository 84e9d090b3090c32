#pragma once
// Shipment entry: one shipment of one order, built from the order's lines
// (or one truck load of them), priced, saved with its stock relief and
// invoice, held and taken up again.
#include "shipping/forms/ShipmentEntryForm.h"

namespace oe {

class frmShipmentEntry3 : public ShipmentEntryForm {
    Q_OBJECT
public:
    explicit frmShipmentEntry3(QWidget* parent = nullptr);
    void Form_Load() override;
    bool queryUnload() override;

    // The hand-off of order entry's save-and-ship: loads the screen, selects
    // the order's customer and the order, which brings the order onto the
    // screen. Answers the screen.
    static frmShipmentEntry3* ShipOrder(qint64 orderId);

    // Public procedures other screens call.
    void btnSave_Click();
    // Saves the shipment; answers its ID as text, empty when nothing was
    // saved. promptReports lets the save offer to print the documents.
    QString SaveShipment(bool promptReports);
    void FillLoad(const QString& loadId, const QString& orderId, const QString& shipmentId);
    void FillOrder(const QString& orderId);

    // Form-level state.
    bool ShipmentChanged = false;
    bool CanEditShipQty = false;
    bool CanEditShipment = false;

protected:
    void UnlockShipmentScreen();
    void FillOrderLoads();
    void btnClear_Click();
    void btnHold_Click();

    QPushButton *btnScanRemove, *btnClear, *btnEdit;

    // --- unit scans, scanner window, scan logs
public:
    // Ships one unit onto the shipment (the scanner window's call for every
    // unit barcode): saves a new shipment as held first, then checks and
    // posts the unit and moves the lines grid and its baseline along.
    // result receives the scan's answer (shipping::ScanResult).
    void BCScan(const QString& code, const QString& employeeID, const QString& customerSNCode, qint16& result);
    // Opens a saved shipment onto the screen by its ID.
    void OpenShipment(const QString& shipmentId);
    // "BC Scan": opens the scanner window over the screen.
    void btnScan_Click();
    // Opens the scanner window with this screen's settings (the order
    // number box opens it too, without the sound file check).
    void OpenScanWindow();
    // The customer label scanned for the next unit, kept while the window
    // is closed.
    QString ScanCustomerLabelSN;
    // --- end of unit scans

private:
    // Before scanning: whether this order's (and load's) units need their
    // customer serial labels scanned; an EDI order without printed labels
    // is told so.
    void decideCustomerLabelScan();
    void cmbOrder_Click() override;
    void cmbLoad_Click();

    // --- open saved shipment, unit removal, edit and hold, locator, order box, typed quantities
public:
    // OpenShipment (declared with the scan members): shows a saved shipment
    // with its order, locked until Edit; an empty ID loads nothing.
    // Takes the unit of the code back off the saved shipment; the code is
    // upper-cased in place, result gets the removal's answer.
    void BCScanRemove(QString& code, const QString& employeeID, int& result);
    void btnEdit_Click();
    void btnScanRemove_Click();
    void txtLoadOrderID_KeyPress(int& keyAscii);
    void vsfgItems_BeforeEdit(int row, int col, bool& cancel);
    void vsfgItems_AfterEdit(int row, int col);

private:
    void connectShipmentTools();
    // --- end of open saved shipment, unit removal, edit and hold, locator, order box, typed quantities
};

} // namespace oe
