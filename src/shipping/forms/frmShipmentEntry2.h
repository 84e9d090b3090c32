#pragma once
// Shipment entry, second version: one shipment of one order, chosen by its
// customer, typed into the order number box or handed over by NewShipment,
// optionally limited to one truck load; its units are marked as they are
// scanned and posted with the lines when the shipment is saved. A new
// shipment is saved as an entry, an opened one after Edit (or a chosen
// load) as an edit; Reverse saves the negated shipment as a new one.
#include "shipping/BarcodeBatches.h"
#include "shipping/forms/ShipmentEntryForm.h"
#include "shipping/forms/ShipmentLabelScreens.h"
#include "shipping/forms/frmShipmentScan2.h"

#include <memory>

namespace oe {

class frmShipmentEntry2 : public ShipmentEntryForm {
    Q_OBJECT
public:
    explicit frmShipmentEntry2(QWidget* parent = nullptr);
    void Form_Load() override;
    // Exit asks first while changes are not saved.
    bool queryUnload() override;

    // Starts a shipment of the order: its customer chosen (which empties
    // the screen), the order alone in the order list, chosen and loaded,
    // both lists locked. An ID that names no order changes nothing but the
    // totals.
    void NewShipment(const QString& orderId);
    // "Save && New": the zone freight, then the save with the print prompt.
    void btnSave_Click();
    // Saves the shipment; answers its ID as text, empty when nothing was
    // saved. askToPrint asks whether to print the documents;
    // allowZeroQuantity lets a shipment of no pieces be saved.
    QString SaveShipment(bool askToPrint, bool allowZeroQuantity);
    // Brings the order onto the screen (nothing while a saved shipment is
    // shown), takes the baseline and lists the order's loads.
    void FillOrder(const QString& orderId);
    // Shows a saved shipment locked, Edit and Reverse offered unless its
    // invoice went to the accounting program and the user lacks "Shipment
    // Edit After Sent to Tavrin"; then its loads, a chosen one unlocking
    // it.
    void OpenShipment(const QString& shipmentId);
    // Edit mode (see enterEditMode); a locked shipment stays locked.
    void EnableShipmentEditing();
    // The order's open loads in the load list; an EDI order waits locked
    // for one, and an order on one open load takes it at once.
    void LoadOrderLoads();
    // "Ship All": every line's open quantity into "This Shipment".
    void btnShipAll_Click();
    // The barcode batch chosen in the picker: its order onto the screen,
    // its quantities into the lines, its rows kept for the save to delete.
    void LoadBCShip(const shipping::BCShipBatch& batch);
    // Opens the scanner window over the screen (BC Scan and the order
    // number box), with the customer serial label check where the order or
    // its load has retailer labels.
    void OpenScanWindow(CustomerLabelUnitScanner::From from = CustomerLabelUnitScanner::From::ScanButton);
    // The scanner window's call for every unit: code is upper-cased in
    // place; answers the scan's result.
    qint16 BCScan(QString& code, const QString& employeeID, const QString& customerLabel);

    // Changes on the screen that are not saved.
    bool ShipmentChanged = false;
    // The next save stores the shipment as held.
    bool& HoldShipment = SaveAsHeld;
    // The batch this shipment was built from (the rows the save deletes);
    // forgotten when the screen is cleared or another order is loaded.
    shipping::BCShipState bc;

protected:
    void ClearShipmentScreen() override;
    void cmbOrder_Click() override;

private:
    void btnClear_Click();
    void btnHold_Click();
    void btnEdit_Click();
    void btnReverse_Click();
    void btnScan_Click();
    void btnLoadBCShip_Click();
    void cmbLoad_Click();
    void txtLoadOrderID_KeyPress(int& keyAscii);
    void vsfgItems_BeforeEdit(int row, int col, bool& cancel);
    void vsfgItems_AfterEdit(int row, int col);
    // The first scan of a new shipment: saved held, shown again and
    // unlocked.
    QString SaveHeld();

    QPushButton *btnLoadBCShip, *btnEdit, *btnReverse, *btnShipAll, *btnClear;
    std::unique_ptr<CustomerLabelUnitScanner> scanner;
};

} // namespace oe
