#pragma once
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"

#include <QLabel>
#include <QPushButton>

namespace oe {

// Database maintenance: backup, repairs of names, numbers, costs, statuses
// and stock numbers, and the order price update runs. Every action runs at
// once when its button is clicked.
class frmDBMaint : public Form {
    Q_OBJECT
public:
    explicit frmDBMaint(QWidget* parent = nullptr);
    void Form_Load() override;

    void btnDBBackup_Click();
    void btnFixItemNames_Click();
    void btnInvoice_Click();
    void btnPS_Click();
    void btnOk_Click();
    void btnOrderStatus_Click();
    void btnRebuildOnOrder_Click();
    void btnRebuildSpokenFor_Click();
    // The four price update runs (1 to 4).
    void btnOrderPriceUpdate_Click(int run);
    void CloseDBMaint();

private:
    DatePicker *dtStart, *dtEnd;
    QPushButton *btnOrderPriceUpdate_UpdateOrderTotal, *btnOrderPriceUpdate_UpdateOrderTotalR2,
        *btnOrderPriceUpdate_UpdateOrderTotalR3, *btnOrderPriceUpdate_UpdateOrderTotalR4;
    QPushButton *btnDBBackup, *btnRebuildOnOrder, *btnFixItemNames, *btnRebuildSpokenFor, *btnOrderStatus, *btnInvoice,
        *btnPS, *btnOk;
    QLabel* Label1;
};

} // namespace oe
