#pragma once
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"

namespace oe {

// Gives a customer a new name, in its row and in the copies its invoices,
// orders, payments and shipments keep. OpenCustomer shows the customer's
// current name in the Old Name box; the rename works on that customer.
class frmCustomerNameChange : public Form {
    Q_OBJECT
public:
    explicit frmCustomerNameChange(QWidget* parent = nullptr);
    void Form_Load() override;

    // The customer to rename: its name goes into Old Name.
    void OpenCustomer(qint64 customerId);
    qint64 CustomerID() const { return customerId_; }

    void btnChange_Click();

private:
    TextBox *txtOldName, *txtNewName;
    QPushButton *btnChange, *btnExit;
    qint64 customerId_ = 0;
};

} // namespace oe
