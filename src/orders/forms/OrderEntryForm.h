#pragma once
// The order entry screen: one sales order at a time, new (lblID empty) or
// saved (lblID holds Orders.ID). The open order lives in the screen until it
// is saved: the header in the controls, the lines in the grid vsfgItems,
// the saved lines' snapshot in hidden grids and a few form variables.
//
// The code of the screen is spread over several files by what it does:
// OrderEntryForm.cpp (the screen, its lists, the header and customer, the
// totals, the RFI rule at closing), OrderEntryLines.cpp (styles, pricing,
// lines, opening an order, scanned batches), OrderEntrySave.cpp (saving,
// reset, re-open, leaving) and OrderEntryPanels.cpp (the service panels,
// removing lines, closing and deleting orders).
#include "orders/OrderLineEditing.h"
#include "orders/OrderLines.h"
#include "orders/OrderTotals.h"
#include "runtime/forms/Controls.h"
#include "runtime/forms/EntryForm.h"
#include "runtime/forms/GridView.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace oe {

class frmOrderEntry : public EntryForm {
    Q_OBJECT
public:
    explicit frmOrderEntry(QWidget* parent = nullptr);

    // The hidden ID of the "(Add New Customer)" and "(Add New Item)" entries.
    static constexpr qint64 NewEntryID = -1;

    // ---- set-up and the lists
    void Form_Load() override;
    void BindCustomers();
    void BindItems();
    void BindKits();
    void BindPlants();
    // Resets the header to a new order's values (the lines, lblID, the
    // customer list and the form variables stay).
    void ClearOrderForm();
    // Rebuilds vsfgItems from the saved lines of the order in lblID.
    void RefreshGrid();

    // ---- customer and header
    void cmbCustomer_Click();
    // Selects the customer with the ID (text) through cmbCustomer, which
    // runs the customer selection; empty text or an ID the list lacks
    // changes nothing.
    void SelectCustomerID(const QString& customerID);
    void btnCustomerLookup_Click();
    void btnGetAppStatus_Click();
    void cmbFreightBilling_Click();
    void cmbLocationOE_Click() { ItemLookupButtonRule(); }
    void cmbSalesType_Click() { ItemLookupButtonRule(); }
    void cmbPlant_Click();
    void cmbTerms_Click() {}
    void dtReqShipDate_Change();
    void txtOrderNumber_LostFocus();
    void CheckOrderNumberExists();

    // ---- totals and charges
    // Recomputes the line editor's extended values and the order's totals;
    // does nothing while SuppressTotals is set.
    void UpdateTotals();
    // The screen's charges and line editor as the totals read them.
    OrderTotalsInput totalsInput() const;
    // An opened order whose stored freight is not the one its charges give
    // had it set by hand: Override Freight is checked and the stored
    // freight put back, so the totals keep it.
    void keepStoredFreight(const QString& stored);
    void txtPayment_LostFocus(bool& cancel);

    // ---- the RFI rule: the "#" of each line whose usable retailer serial
    // codes do not match its open quantity, joined by ", "; empty when the
    // rule is met or does not apply.
    QString CheckRFIData(const QString& orderID);

    // --- lines, pricing, opening an order
    // The style choice: empties the line, fills the three choice lists.
    void cmbItem_Click();
    void cmbSize1_Click() { LoadSkuDetails(); }
    void cmbSize2_Click() { LoadSkuDetails(); }
    void cmbColor_Click() { LoadSkuDetails(); }
    void cmbKit_Click();
    void btnLookup_Click();
    void btnAddItem_Click();
    void btnUpdateItemPricing_Click();
    void btnUpdateCubesWeightSeats_Click();
    // The item lookup's pick: the four IDs as text; any empty does nothing.
    void SelectItemID(const QString& itemID, const QString& size1ID, const QString& size2ID, const QString& colorID);
    // Adds, changes or expands a kit from the line editor.
    void btnInsert_Click();
    void btnClear_Click();
    void ClearLineFields();
    // Loads a saved order (or, in copy mode, shows it as an unsaved copy).
    void OpenOrder(qint64 orderID);
    // Opens a saved order on the order screen from another screen, asking
    // first what the screen's menu item asks; false when refused.
    static bool ShowOrder(Db& db, qint64 orderID);
    void btnLoadBCOrder_Click();
    void SetBCOrderLoaded(const QString& orderNumber, const QString& orderDate, const QString& saleType);
    void LoadBCOrd();
    void LoadRequisition(qint64 reqID);
    // Opens the scanner window over this screen, which stays disabled until
    // the window closes.
    void OpenScanWindow();
    // Selects the only body fabric, pillow fabric and misc choice of the
    // chosen style when each list holds one; answers whether it did.
    bool chooseSoleChoices();
    // Their steps.
    void LoadSkuDetails();
    orders::LineEditor lineEditor() const;
    void insertLine(bool mayExpandKit);
    void insertLineSteps(bool mayExpandKit);
    void addLine(const orders::LineEditor& e);
    void changeLine(const orders::LineEditor& e);
    void expandKit();
    void clearEdiLineAndRfi();
    bool selectStyleNamed(const QString& name);
    void loadHeader(const Row& h);
    void loadSalesRep(const Row& h);
    void loadDownPayment(Db& d, qint64 orderID);
    void startCopy(qint64 orderID);
    void lockClosedOrder();
    void SnapshotOrderLines();
    void RefreshLoadGrid();
    void RefreshNotesGrid();

    // --- saving, reset, re-open, leaving
    // Save and New: the age question, the save, then the reset.
    void btnSave_Click();
    // Save and Ship: refused for a direct sale; the save with the hand-off.
    void btnSaveShip_Click();
    void btnOpenOrder_Click() { ReopenOrder(); }
    // Saves the order the window holds and renews what the window keeps of
    // the stored order; false when a check refused the save or it failed.
    bool SaveOrder();
    // Empties the window for the next new order.
    void ResetForNewOrder();
    // Asks, then takes the order back into work: status "Open", the window
    // editable but for what must not change once something has shipped.
    void ReopenOrder();
    // Exit (btnExit) unloads the window without saving.

    // --- services panels, removing lines, closing
    void btnRemove_Click();
    void btnDeleteOrder_Click();
    void btnCloseOrder2_Click();
    void btnSaveEDIHeader_Click();
    void btnSaveEDIDetailNote_Click();
    void btnRFISave_Click();
    // Fills vsfgRFI with the retailer serial codes of one order line (its
    // "#") and sets the note comparing the line's open quantity with its
    // usable codes.
    void RefreshGridRFI(const QString& orderID, const QString& lineNumber);
    // Empties the RFI panel: no code chosen, no rows, no note.
    void ClearRFIPanel();
    // True while the RFI note holds the user on the line (shown in red).
    bool RFINoteHoldsLine() const;
    // Loads line r of vsfgItems into the line editor.
    void PickLine(int r);
    // The RFI guard of vsfgItems and the code chosen in vsfgRFI.
    void vsfgItems_BeforeRowColChange(bool& cancel);
    void vsfgRFI_RowPicked(int row);
    void RemoveLine(int r);
    void setRFINote(const QString& caption, bool mismatch);
    void wireServicePanels();

    // --- direct sale, void, EDI
    // A direct sale only for a new or Open order; "Save and Ship" is not
    // offered while the box is ticked.
    void chkDirectSale_Click();
    // Close Order - Zero Qty: asks, logs, releases the unscanned load units
    // and cuts every line it may to its shipped quantity (saved with the
    // order).
    void btnCloseOrder_Click();
    // Void Order: refused while a line shows a shipped quantity; asks, voids
    // and closes the screen.
    void btnVoid_Click();
    // The EDI tab of the order (its source, import and acknowledgement, the
    // purchase-order header and the Misc Info lines).
    void LoadEDIHeader(const QString& orderID);
    // The EDI Data tab of one line (by its "#").
    void LoadEDIDetail(const QString& orderID, const QString& row);
    // The note chosen in vsfgNotes, in full.
    void vsfgNotes_RowPicked(int row);

    // ---- form variables
    bool SuppressTotals = false;
    bool ReopenedFromClosed = false;
    bool OpenedAsAmpTab = false;
    // The requisition the new order was filled from (0: none).
    qint64 RequisitionID = 0;
    QString OriginalAppStatus;
    QString OpenedOrderID;
    QString CustomerGroupName;
    double PriceLevelAmount = 0;
    QString ThirdPartyName, ThirdPartyAddress1, ThirdPartyAddress2, ThirdPartyCity, ThirdPartyState, ThirdPartyZip;
    QString BCOrderNumber, BCOrderDate, BCSaleType;

    // ---- controls (named as the screen names them)
    QTabWidget *tbsInfo, *SSTab1;
    QGroupBox *Frame2, *Frame3;

    // Order Information
    DatePicker *dtOrderDate, *dtReqShipDate, *dtReqDeliveryDate;
    TextBox *txtFOB, *txtShipDate, *txtPlantTicket, *txtOrderNumber, *txtETA, *txtPickupDelivery;
    IdCombo *cmbCustomer, *cmbPlant, *cmbLocationOE, *cmbTerms, *cmbSalesRep;
    ComboBox *cmbShipMethod, *cmbAppStatus;
    QPushButton *btnCustomerLookup, *btnUpdateItemPricing, *btnGetAppStatus;
    QLabel *lblStatus, *lblApprovedInfo;
    CheckBox *chkTaxable, *chkOverrideFreight;

    // Billing and Shipping Information
    TextBox *txtBillTo, *txtBillAddress1, *txtBillAddress2, *txtBillCity, *txtBillZip, *txtBillContact,
        *txtBillPhone1, *txtBillPhone2, *txtBillCell, *txtBillFax, *txtBillEmail;
    TextBox *txtShipTo, *txtShipAddress1, *txtShipAddress2, *txtShipCity, *txtShipZip, *txtShipContact,
        *txtShipPhone1, *txtShipPhone2, *txtShipCell, *txtShipFax, *txtShipEmail;
    ComboBox *cmbBillState, *cmbShipState;
    CheckBox *chkShipHold, *chkProductionHold;

    // Other
    QPlainTextEdit *txtMemo, *txtCustomerNotes;
    TextBox* txtTaxID;
    QLabel *lblRequestedShipDateOriginal, *lblRequestedDeliveryDateOriginal;

    // Freight Billing
    ComboBox *cmbFreightBilling, *cmbFBState;
    TextBox *txtFBName, *txtFBAddress1, *txtFBAddress2, *txtFBCity, *txtFBZip;

    // Shipment Schedule Notes, Credit Notes, Load Information
    TextBox* txtNotes;
    GridView* vsfgNotes;
    QPlainTextEdit* txtCreditNotes;
    GridView* vsfgLoad;

    // EDI
    TextBox *txtOrderSource, *txtEDIImportDate, *txtEDIPartnerCode, *txtEDILocationCode, *txtEDIPOType,
        *txtEDIPODate, *txtEDIVendorNo, *txtEDIReqShipDate, *txtEDIReqDelDate, *txtEDICancelDate, *txtEDIAckDate,
        *txtEDIAckCode, *txtEDIRouteByDate;
    QPlainTextEdit *txtEDIAckNotes, *txtEDIMiscInfo;
    QPushButton* btnSaveEDIHeader;

    // Items: the line editor and the lines grid
    QLabel* lblItem;
    IdCombo *cmbItem, *cmbSize1, *cmbSize2, *cmbColor;
    QPushButton* btnLookup;
    TextBox *txtQty, *txtDescription;
    MoneyBox *txtPriceEach, *lblPriceExt;
    QPushButton *btnInsert, *btnRemove, *btnClear;
    GridView* vsfgItems;

    // Totals
    TextBox *txtTotalCubes, *txtTotalWeight, *txtTotalSeats, *txtTotalPieces;
    MoneyBox *txtTaxPercent, *txtDiscountPercent, *txtTax, *txtMisc, *txtCCFee, *txtMinOrderFee, *lblSubTotal,
        *txtFreight, *lblTotal;
    QPushButton* btnUpdateCubesWeightSeats;

    // EDI Data
    TextBox *txtEDILineNo, *txtEDIQty, *txtEDIPrice, *txtEDIConsumerPartNo, *txtEDIVendorPartNo, *txtEDIMFGPartNo,
        *txtEDIUPCNumber, *txtEDICustomerTag;
    QPlainTextEdit *txtEDIDetails, *txtEDIAckNotesDetails;
    QPushButton* btnSaveEDIDetailNote;

    // EDI RFI Data
    GridView* vsfgRFI;
    QLabel *lblRFIID, *lblRFICode, *lblRFINote;
    CheckBox* chkRFIDoNotUse;
    QPushButton* btnRFISave;

    // The button row
    QPushButton *btnDeleteOrder, *btnCloseOrder2, *btnCloseOrder, *btnVoid, *btnOpenOrder, *btnSaveShip, *btnSave,
        *btnExit;

    // Hidden state controls
    ComboBox *cmbSalesType, *cmbKit;
    TextBox *lblQtyAvail, *txtShipped, *txtCubesEach, *lblCubesExt, *txtWeightEach, *lblWeightExt, *txtSeatsEach,
        *txtSeatsExt, *txtCostEach, *txtCostExt, *txtTotalCost, *txtShipPercent, *txtShipSurcharge, *txtLocationOE,
        *txtLocationID, *txtRemovedRows, *txtDownPaymentID;
    CheckBox *chkShip, *chkDirectSale;
    ComboBox* cmbPaymentType;
    TextBox* txtCheckNumber;
    MoneyBox *txtPayment, *txtOrderBalance;
    QPushButton *btnAddItem, *btnLoadBCOrder;
    GridView *vsfgCopy, *vsfgDeleteItems;

    // The lines grid's model.
    Grid& items() const { return *vsfgItems->grid(); }

protected:
    void ClearForm() override { ClearOrderForm(); }
    void BindSelector() override { BindCustomers(); }
    QWidget* selector() const override { return cmbCustomer; }
    // The RFI rule: an EDI order whose codes do not match its lines is not
    // closed (a forced close passes).
    bool queryUnload() override;
    void Form_Unload() override;

private:
    void build();
    void wireHandlers();
    // btnLookup is enabled when a sale type, a customer and a ship-from
    // location are all shown.
    void ItemLookupButtonRule();
    // Copies the bill-to (or the third party's) address into the freight
    // billing boxes, as the freight billing shown asks.
    void FreightBillingRule();
    // The numeric check of a charge box when it loses the focus.
    void chargeBoxCheck(MoneyBox* box, const QString& title, const QString& resetText, bool& cancel);
};

} // namespace oe
