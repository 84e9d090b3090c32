#pragma once
#include "runtime/forms/Controls.h"
#include "runtime/forms/EntryForm.h"

#include <QPlainTextEdit>

namespace oe {

class Row;

// The customer entry screen: every column of one Customer row, its EDI
// address codes and the group-wide surcharges.
class frmCustomerEntry : public EntryForm {
    Q_OBJECT
public:
    explicit frmCustomerEntry(QWidget* parent = nullptr);
    void Form_Load() override;

    // Refills the customer selector (inactive customers only while "Show
    // InActives" is ticked); the selector is left without a selection.
    void BindCustomers();
    // Shows the customer with the ID (text), with the inactive ones listed.
    void LoadCustomer(const QString& id);
    // Selects the customer in the selector as it is listed (nothing when the
    // list does not hold it), which shows it.
    void SelectCustomer(qint64 id) { cmbCustomer->SelectID(id); }

    void ShowCustomer();
    void LoadEDIAddressCodes();
    void CopyBillingToShipping();
    void ClearShipping();
    void ClearForm() override;

    void btnNew_Click();
    void btnCopy_Click();
    void btnDelete_Click();
    void btnPrint_Click();
    void btnSave_Click();
    void btnEDIAddressCodeAdd_Click();
    void btnEDIAddressCodeRemove_Click();
    void btnTariffUpdateAllInGroup_Click();
    void btnMaterialUpdateAllInGroup_Click();

    // The own hold statuses of the customer shown last ("TRUE"/"FALSE").
    QString PreviousShipHold() const { return previousShipHold_; }
    QString PreviousProductionHold() const { return previousProductionHold_; }

protected:
    void BindSelector() override { BindCustomers(); }
    QWidget* selector() const override { return cmbCustomer; }
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void build();
    void show(const Row& r);
    void emptyScreen();
    void groupChanged();
    void freightBillingChanged();
    void resetAfterSave();
    void updateGroup(bool tariff);
    // The text boxes, lists and check boxes New and ClearForm empty.
    void clearEntries();

    QString previousShipHold_, previousProductionHold_;

    IdCombo *cmbCustomer, *cmbShipLabelFormat, *cmbLocation, *cmbPriceLevel, *cmbTerms, *cmbPlant, *cmbSalesRep;
    ComboBox *cmbState, *cmbShipState, *cmbFBState, *cmbType, *cmbShipMethod, *cmbCustomerGroupField, *cmbShipOption,
        *cmbFreightBilling, *cmbShipZone;
    TextBox *txtZORLID, *txtName, *txtAddress1, *txtAddress2, *txtCity, *txtZip, *txtContact, *txtPhone1, *txtPhone2,
        *txtCell, *txtFax, *txtEmail, *txtAPContact, *txtAPEmail, *txtAPPhone, *txtAPFax, *txtShipTo,
        *txtShipAddress1, *txtShipAddress2, *txtShipCity, *txtShipZip, *txtShipContact, *txtShipPhone1,
        *txtShipPhone2, *txtShipCell, *txtShipFax, *txtShipEmail, *txtCCNotes, *txtEDIPartnerGroup,
        *txtEDIAddressCode, *txtFBName, *txtFBAddress1, *txtFBAddress2, *txtFBCity, *txtFBZip, *txtTaxID,
        *txtPickupDelivery, *txtSalesAckEmail, *txtInvoiceEmail, *txtShippingEmail, *txtFirstSale, *txtPlantTicket,
        *txtCITID;
    MoneyBox *txtShippingPercent, *txtShippingSurcharge, *txtDiscountPercent, *txtSurchargePercent,
        *txtMaterialSurchargePercent;
    QPlainTextEdit *txtNotes, *txtAPNotes;
    CheckBox *chkShowInactives, *chkShipHold, *chkProductionHold, *chkSendInvoiceByMail, *chkSameShip,
        *chkEDIAllowDuplicatePO, *chkCustomerPickUp, *chkTaxable, *chkRetainPrice, *chkPrintNameOnTicket,
        *chkShortLabel, *chkInactive, *chkFurnitureFirst, *chkAMI, *chkTRIB, *chkFMG, *chkStockCustomer,
        *chkDontPrintProp65;
    ListBox* lstEDIAddressCode;
    QLabel *lblShipHoldInfo, *lblProdHoldInfo, *lblCITID;
    QPushButton *btnCopy, *btnDelete, *btnPrint, *btnNew, *btnSave, *btnExit, *btnEDIAddressCodeAdd,
        *btnEDIAddressCodeRemove, *btnTariffUpdateAllInGroup, *btnMaterialUpdateAllInGroup;
};

} // namespace oe
