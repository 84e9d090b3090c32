#pragma once
// Shipment entry, first version: one shipment of one order chosen by its
// customer or typed into the order number box, its units marked as they are
// scanned and posted with the lines when the shipment is saved, a reversal
// of a saved shipment, loads and retailer unit labels. Every save goes
// through the edit path.
#include "shipping/BarcodeBatches.h"
#include "shipping/forms/ShipmentEntryForm.h"
#include "shipping/forms/ShipmentLabelScreens.h"

#include <memory>

namespace oe {

class frmShipmentEntry : public ShipmentEntryForm {
    Q_OBJECT
public:
    explicit frmShipmentEntry(QWidget* parent = nullptr);
    void Form_Load() override;
    bool queryUnload() override;

    // "Save && New": the zone freight, then the save with the print prompt.
    void btnSave_Click();
    // Saves the shipment; answers its ID as text, empty when nothing was
    // saved. promptReports asks whether to print the documents;
    // allowZeroQuantity lets a shipment of no pieces be saved.
    QString SaveShipment(bool promptReports, bool allowZeroQuantity);
    // Brings the order onto the screen (nothing while a saved shipment is
    // shown), then its loads and edit mode.
    void FillOrder(const QString& orderId);
    // Shows a saved shipment, locked, then lists the order's loads, which
    // puts a shipment that may change into edit mode; an empty ID loads
    // nothing.
    void OpenShipment(const QString& shipmentId);
    // Edit mode: the screen enabled but for the order and the boxes that
    // only show, the baseline taken. A shipment whose invoice went to the
    // accounting program stays locked without "Shipment Edit After Sent to
    // Tavrin".
    void BeginEdit();
    // Empties the screen as a cleared or saved shipment leaves it.
    void ClearShipmentForm() { ClearShipmentScreen(); }
    // The order's open loads in the load list; an EDI order waits locked
    // for one, any other goes into edit mode.
    void LoadOrderLoads();

    // The customer-label frame is yellow while the customer's group has a
    // unit-label template (scanning then waits for a test label).
    bool customerLabelFrameYellow() const { return labels->isYellow(); }
    // "Ship All": every line's open quantity into "This Shipment".
    void btnShipAll_Click();
    // The barcode batch chosen in the picker: its order onto the screen,
    // its quantities into the lines, its rows kept for the save to delete.
    void LoadBCShip(const shipping::BCShipBatch& batch);
    // The scan of one code onto this shipment (the scanner window's call).
    qint16 BCScan(QString& code, const QString& employeeID);

    // The batch this shipment was built from (the rows the save deletes);
    // forgotten when the screen is cleared or another order is loaded.
    shipping::BCShipState bc;
    // The frame "Customer Labels": the printer, Test Label, Refresh and
    // Reprint Label, and whether a test label went out.
    CustomerLabelFrame* labels;
    bool UnsavedChanges = false;

protected:
    void ClearShipmentScreen() override;
    void cmbCustomer_Click() override;
    void cmbOrder_Click() override;

private:
    void btnClear_Click();
    void btnHold_Click();
    void btnEdit_Click();
    void btnReverse_Click();
    void txtLoadOrderID_KeyPress(int& keyAscii);
    void vsfgItems_BeforeEdit(int row, int col, bool& cancel);
    void vsfgItems_AfterEdit(int row, int col);

    // The pieces of the scanning half of the screen.
    void btnScan_Click();
    void OpenScanWindow();
    void btnLoadBCShip_Click();
    void cmbLoad_Click();
    void FillPrinterList();
    void CheckCustomerLabels();

    QString SaveHeld();

    QPushButton *btnLoadBCShip, *btnEdit, *btnReverse, *btnShipAll, *btnClear;
    std::unique_ptr<ShipmentUnitScanner> scanner;
};

} // namespace oe
