#pragma once
// A customer's payment against one of its invoices: what is still owed,
// the early-payment discount proposed as the adjustment, and the balance
// left; Save records the payment and the order's status follows it.
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"

#include <QPushButton>

namespace oe {

class frmReceivePayment : public Form {
    Q_OBJECT
public:
    explicit frmReceivePayment(QWidget* parent = nullptr);
    void Form_Load() override;

    void cmbCustomer_Click();
    void cmbInvoice_Click();
    void cmbPaymentMethod_Click();
    void btnSave_Click();
    // Leaving the adjustment or the payment box.
    void amountLeft(MoneyBox* box);

private:
    void ClearInvoiceSelection();
    void ClearPaymentEntry();
    void ProposeTermDiscount();
    void UpdateNewBalance();
    void setEnabledBox(QWidget* w, bool on);

    IdCombo* cmbCustomer;
    ComboBox *cmbInvoice, *cmbPaymentMethod;
    DatePicker* dtDate;
    TextBox* txtCheckNumber;
    MoneyBox *txtInvoiceBalance, *txtAdjustments, *txtPaymentAmount, *txtNewBalance;
    QPushButton *btnSave, *btnExit;
};

} // namespace oe
