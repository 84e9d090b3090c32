#pragma once
// "Purchase Order Navigator": purchase orders by vendor, status, number,
// order date, delivery date and approval; the lines of the current order;
// the order documents of approved orders and the long report of the search.
#include "purchasing/PurchaseOrderNavigator.h"
#include "runtime/forms/Controls.h"
#include "runtime/forms/NavigatorForm.h"

#include <QGroupBox>
#include <QPushButton>

namespace oe {

class frmPurchaseOrderNavigator : public NavigatorForm {
    Q_OBJECT
public:
    explicit frmPurchaseOrderNavigator(QWidget* parent = nullptr);
    ~frmPurchaseOrderNavigator() override;
    void Form_Load() override;

    void UpdateGrids() override;
    void btnClear_Click();
    void btnNewPO_Click();
    void btnPreview_Click() { previewOne(false); }
    void btnPrintBC_Click() { previewOne(true); }
    void btnPrint_Click() { printSelection(false); }
    void cmdPrintRed_Click() { printSelection(true); }
    void btnPrintSearch_Click();
    void vsfgOrders_DblClick();

    // The filters as they stand.
    purchasing::PONavFilter filter() const;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void vsfgOrders_RowChange(int newRow);
    void previewOne(bool barcode);
    void printSelection(bool redacted);

    QGroupBox *Frame1, *fraOrders, *fraItems;
    IdCombo* cmbVendor;
    ComboBox* cmbStatus;
    TextBox* txtPONumber;
    CheckBox *chkPODate, *chkReceiptDate, *chkPONotApproved;
    DatePicker *dtStartDate, *dtEndDate, *dtReceiptStartDate, *dtReceiptStopDate;
    QPushButton *btnFind, *btnClear, *btnNewPO, *btnExit, *btnPreview, *btnPrintBC, *btnPrint, *cmdPrintRed, *btnPrintSearch,
        *btnScheduleClipBoard;
    GridView *vsfgOrders, *vsfgItems;
};

} // namespace oe
