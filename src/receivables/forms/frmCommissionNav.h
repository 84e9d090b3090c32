#pragma once
#include "runtime/forms/Controls.h"
#include "runtime/forms/NavigatorForm.h"

namespace oe {

// The sales commission navigator: the invoices of a period, on accrual or
// cash basis, for every rep or one, each with the rate of the screen times
// its net; a double-click opens the invoice's order.
class frmCommissionNav : public NavigatorForm {
    Q_OBJECT
public:
    explicit frmCommissionNav(QWidget* parent = nullptr);
    void Form_Load() override;
    void UpdateGrids() override { btnOK_Click(); }
    // Refresh.
    void btnOK_Click();

private:
    void openOrder(qint64 orderId);

    IdCombo* cmbSalesRep;
    DatePicker *dtStart, *dtEnd;
    OptionButton *optAccrual, *optCash;
    TextBox* txtRate;
    GridView* vsfgItems;
    QPushButton *btnOK, *btnClipboard, *btnCancel;
};

} // namespace oe
