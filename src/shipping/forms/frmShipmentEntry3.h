#pragma once
// Shipment entry: one shipment of one order, built from the order's lines
// (or one truck load of them), priced, saved with its stock relief and
// invoice, held and taken up again.
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"
#include "runtime/forms/GridView.h"
#include "shipping/ShipmentSave.h"
#include "shipping/ShipmentTotals.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QPlainTextEdit>
#include <vector>

namespace oe {

class frmShipmentEntry3 : public Form {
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
    void UpdateTotals();
    void btnSave_Click();
    // Saves the shipment; answers its ID as text, empty when nothing was
    // saved. promptReports lets the save offer to print the documents.
    QString SaveShipment(bool promptReports);
    void FillLoad(const QString& loadId, const QString& orderId, const QString& shipmentId);
    void FillOrder(const QString& orderId);
    void RefreshGrid();
    void CreateCopyGrid();
    void UpdateShipQuantities();
    void LoadSNData();

    // Form-level state.
    bool SaveInProgress = false;
    bool SaveAsHeld = false;
    double DiscountRate = 0;
    double SurchargeRate = 0;
    double MaterialSurchargeRate = 0;
    QString OrderFreightBilling;
    bool ShipmentChanged = false;
    bool CanEditShipQty = false;
    bool CanEditShipment = false;

    // The rules of this screen's saves.
    shipping::ShipmentPolicy Policy = shipping::ShipmentPolicy::ShipmentEntry();

    Grid* Items() const { return vsfgItems->grid(); }
    Grid* ItemsCopy() const { return vsfgItemsCopy->grid(); }

protected:
    void ClearShipmentScreen();
    void UnlockShipmentScreen();
    void FillOrderLoads();
    void ApplyZoneFreight();
    void btnClear_Click();
    void btnHold_Click();
    // Empties the screen after a refused order or a save, ready for the next.
    void resetForNextOrder();
    // Enables or disables every control whose name does not begin with one
    // of the prefixes.
    void setControlsEnabled(bool on, const QStringList& skip);
    shipping::TotalsBoxes totalsBoxes() const;
    void showTotals(const shipping::TotalsBoxes& b);
    shipping::ShipmentInput saveInput() const;

    // Top row.
    TextBox* txtLoadOrderID;
    CheckBox *chkCS, *chkShowInvoiceAmount;
    // Order info.
    IdCombo *cmbCustomer, *cmbOrder, *cmbLoad, *cmbLocation, *cmbTerms;
    ComboBox* cmbShipMethod;
    TextBox *txtOrderID, *txtID, *txtTrackNumber;
    DatePicker *dtDate, *dtOrderDate;
    QPlainTextEdit *txtMemo, *txtNotes;
    QTabWidget* SSTab1;
    TextBox *txtShipTo, *txtShipAddress1, *txtShipAddress2, *txtShipCity, *txtShipZip, *txtFOB;
    TextBox *txtBillTo, *txtBillAddress1, *txtBillAddress2, *txtBillCity, *txtBillZip;
    ComboBox *cmbShipState, *cmbBillState;
    GridView *vsfgItems, *vsfgItemsCopy, *vsfgSN, *vsfgLocations;
    QLabel *lblTotalScans, *lblTotalPieces, *ImageBox1;
    // Totals.
    MoneyBox *txtOrderFreight, *txtPrevFreight, *txtFreight;
    MoneyBox *txtOrderMisc, *txtPrevMisc, *txtMisc;
    MoneyBox *txtOrderCCFee, *txtPrevCCFee, *txtCCFee;
    MoneyBox *txtOrderMinOrder, *txtPrevMinOrder, *txtMinOrder;
    MoneyBox *txtSubtotal, *txtTax, *txtTotal, *txtSurcharge, *txtMaterialSurcharge;
    CheckBox *chkOverrideDiscount, *chkMSOverride, *chkTaxable;
    TextBox *txtCubes, *txtWeight, *txtSeats, *txtSeats2, *txtSMSeats;
    TextBox *txtTrailerNumber, *txtSealNumber, *txtTrailerWeight;
    QPushButton *btnScan, *btnScanRemove, *btnClear, *btnEdit, *btnSave, *btnHold, *btnExit;
    // Hidden holders.
    TextBox *txtNewShipment, *txtEdit, *txtOrderSource, *txtEDIDocs, *txtLocation, *txtLocationID, *txtRevision,
        *txtTotalCost;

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
    template <class T> T* named(T* w, const char* name);
    // Before scanning: whether this order's (and load's) units need their
    // customer serial labels scanned; an EDI order without printed labels
    // is told so.
    void decideCustomerLabelScan();
    void cmbCustomer_Click();
    void cmbOrder_Click();
    void cmbLoad_Click();
    void moneyBoxLeft(MoneyBox* box);
    std::vector<QWidget*> controls_;

    // --- open saved shipment, unit removal, edit and hold, locator, order box, typed quantities
public:
    // OpenShipment (declared with the scan members): shows a saved shipment
    // with its order, locked until Edit; an empty ID loads nothing.
    // Takes the unit of the code back off the saved shipment; the code is
    // upper-cased in place, result gets the removal's answer.
    void BCScanRemove(QString& code, const QString& employeeID, int& result);
    bool IsCSShipment() const { return chkCS->Value() != 0; }
    void btnEdit_Click();
    void btnScanRemove_Click();
    void txtLoadOrderID_KeyPress(int& keyAscii);
    void vsfgItems_AfterRowColChange(int oldRow, int oldCol, int newRow, int newCol);
    void vsfgItems_BeforeEdit(int row, int col, bool& cancel);
    void vsfgItems_AfterEdit(int row, int col);

private:
    void connectShipmentTools();
    // --- end of open saved shipment, unit removal, edit and hold, locator, order box, typed quantities
};

} // namespace oe
