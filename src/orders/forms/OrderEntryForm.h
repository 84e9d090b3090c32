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
#include "orders/OrderLines.h"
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
    void txtPayment_LostFocus(bool& cancel);

    // ---- the RFI rule: the "#" of each line whose usable retailer serial
    // codes do not match its open quantity, joined by ", "; empty when the
    // rule is met or does not apply.
    QString CheckRFIData(const QString& orderID);

    // --- lines, pricing, opening an order
    void cmbItem_Click() {}           // filled with the style choice
    void cmbSize1_Click() {}          // filled with the style choice
    void cmbSize2_Click() {}          // filled with the style choice
    void cmbColor_Click() {}          // filled with the style choice
    void btnLookup_Click() {}         // filled with the style choice (item lookup)
    void btnAddItem_Click() {}        // filled with the style choice
    void btnUpdateItemPricing_Click() {}       // filled with the line pricing
    void btnUpdateCubesWeightSeats_Click() {}  // filled with the line pricing
    void btnInsert_Click() {}         // filled with adding and changing a line
    void btnClear_Click() {}          // filled with adding and changing a line
    void btnLoadBCOrder_Click() {}    // filled with the scanned batches
    // SelectItemID, OpenOrder, SetBCOrderLoaded, LoadBCOrd and
    // LoadRequisition come with their parts.

    // --- saving, reset, re-open, leaving
    void btnSave_Click() {}           // filled with the order save
    void btnSaveShip_Click() {}       // filled with the order save
    void btnCloseOrder_Click() {}     // filled with the order save (close with zero quantity)
    void btnVoid_Click() {}           // filled with the order save (void)
    void btnOpenOrder_Click() {}      // filled with the re-opening of an order
    void chkDirectSale_Click() {}     // filled with the order save
    // ResetForNewOrder, ReopenOrder and the leaving steps come with their parts.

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

    // ---- form variables
    bool SuppressTotals = false;
    bool ReopenedFromClosed = false;
    bool OpenedAsAmpTab = false;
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
