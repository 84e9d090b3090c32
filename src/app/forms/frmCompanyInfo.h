/*
 * Declares the company settings form. The constructor's button connections call btnSave_Click and
 * btnTestEmail_Click, and the private show and inputs move a CompanyInput onto the controls and
 * back again.
 */
#pragma once
#include "app/CompanyInfo.h"
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"

#include <QCheckBox>
#include <QPushButton>

namespace oe {

// The company settings: the one Company row, and the test message of the
// automation server's mail settings.
class frmCompanyInfo : public Form {
    Q_OBJECT
public:
    explicit frmCompanyInfo(QWidget* parent = nullptr);
    void Form_Load() override;
    void btnSave_Click();
    void btnTestEmail_Click();

private:
    CompanyInput inputs() const;
    void show(const CompanyInput& in);

    // Phone and fax are masked boxes, and inputs reads them with Text(). All other text fields are
    // plain TextBox controls.
    MaskedBox *txtPhone, *txtFax;
    TextBox *txtCompany, *txtAddress1, *txtAddress2, *txtCity, *txtZip, *txtEmail,
        *txtWebsite, *txtTaxID, *txtKeyPressDelay, *txtSalesOrderPrintQty, *txtInvoicePrintQty,
        *txtPackingSlipPrintQty, *txtPickTicketPrintQty, *txtSalesOrderFooter, *txtInvoiceFooter,
        *txtPackingSlipFooter, *txtAcknowledgementFooter, *txtCIT, *txtEmployeeBadgeHeader, *txtFuelSurchargeRate,
        *txtEmailServerPort, *txtEmailFrom, *txtEmailServer, *txtEmailUser, *txtEmailPassword;
    // The four rate boxes exchange doubles with show and inputs.
    MoneyBox *txtDistributorMarkup, *txtWholesaleMarkup, *txtRetailMarkup, *txtTaxRate;
    ComboBox* cmbState;
    IdCombo* cmbLocation;
    CheckBox* chkRequireShipperScan;
    QPushButton *btnSave, *btnExit, *btnTestEmail;
};

} // namespace oe
