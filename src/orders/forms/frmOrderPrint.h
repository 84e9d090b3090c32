#pragma once
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"

namespace oe {

// "Print Selection": sales orders, acknowledgements and pick tickets of
// the orders selected in the sales order navigator, printed at once or
// added to the print queue.
class frmOrderPrint : public Form {
    Q_OBJECT
public:
    explicit frmOrderPrint(QWidget* parent = nullptr);
    void Form_Load() override;
    void btnPrint_Click();
    void btnCancel_Click() { unload(); }

private:
    CheckBox *chkSalesOrder, *chkAcknowledgement, *chkPickTicket, *chkQue, *chkBCLabels;
    TextBox *txtSalesOrderQty, *txtAcknowledgementQty, *txtPickTicketQty;
};

} // namespace oe
