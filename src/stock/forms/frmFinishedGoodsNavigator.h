#pragma once
#include "runtime/forms/Controls.h"
#include "runtime/forms/GridView.h"
#include "runtime/forms/NavigatorForm.h"

#include <QLabel>
#include <QPushButton>

namespace oe {

// The finished-goods navigator: searches the serial-numbered units by the
// filters above the grid; a clicked unit fills those same fields, and
// Delete flags the unit shown.
class frmFinishedGoodsNavigator : public NavigatorForm {
    Q_OBJECT
public:
    explicit frmFinishedGoodsNavigator(QWidget* parent = nullptr);
    void Form_Load() override;
    // Search.
    void UpdateGrids() override { SearchUnits(); }

    void btnSearch_Click();
    void btnClear_Click();
    void btnDelete_Click();
    // A click on a grid row.
    void RowClick(int row);

private:
    void BindLists();
    void SearchUnits();
    void ClearSearchFields();

    IdCombo *cmbStyle, *cmbCategory, *cmbSize1, *cmbSize2, *cmbColor, *cmbLine, *cmbLocation;
    CheckBox *chkShipped, *chkInStock;
    TextBox *txtSN, *txtDescription, *txtSIID, *txtScheduleDate, *txtOrderNumber, *txtCustomer, *txtPrintedBy,
        *txtScannedDate, *txtScannedBy, *txtScannedLine, *txtShipmentID;
    MaskedBox *txtScheduleID, *txtPrintedDate;
    QLabel* lblCount;
    GridView* vsfgItems;
    QPushButton *btnSearch, *btnClear, *btnDelete, *btnExit;
};

} // namespace oe
