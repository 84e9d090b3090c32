#pragma once
#include "orders/OrderReqs.h"
#include "runtime/forms/Controls.h"
#include "runtime/forms/NavigatorForm.h"

#include <QGroupBox>

namespace oe {

// The requisition navigator: requisitions written by the outside program,
// searched by customer, status, date, order number and sales rep; the
// lines of the current one; Deny, and Convert into the order screen.
class frmOrderReqNavigator : public NavigatorForm {
    Q_OBJECT
public:
    explicit frmOrderReqNavigator(QWidget* parent = nullptr);
    void Form_Load() override;
    void UpdateGrids() override;
    void btnClear_Click();
    void btnDeny_Click();
    void cmbConvert_Click();
    // The lines of the requisition on a row of vsfgOrders.
    void ShowLines(int row);

    // The filters as the controls hold them.
    reqs::ReqFilters filters() const;

private:
    // The requisition the action works on: the row where the selection
    // ends; 0 (after the refusal) when that is no data row.
    int actionRow();
    // The texts of Deny or Convert.
    struct Settle {
        QString refusal, refusalTitle, question, questionTitle;
    };
    // The ID of the requisition the action works on once it is open (as
    // the grid shows it) and the user confirmed; 0 otherwise.
    qint64 confirmedRequisition(const Settle& texts);
    static void refuse(const Settle& texts);

    QGroupBox *Frame1, *Frame2, *Frame3;
    ComboBox *cmbCustomer, *cmbStatus;
    IdCombo* cmbSalesRep;
    TextBox* txtOrderNumber;
    CheckBox* chkOrderDate;
    DatePicker *dtStartDate, *dtEndDate;
    QPushButton *btnFind, *btnClear, *btnExit, *btnDeny, *cmbConvert;
    GridView *vsfgOrders, *vsfgItems;
};

} // namespace oe
