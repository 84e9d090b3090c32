#pragma once
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"
#include "runtime/forms/GridView.h"

#include <QLabel>
#include <QPushButton>

namespace oe {

// Serial-number allocation: the order lines of a schedule date; the
// in-stock units of the chosen line's SKU, ticked and saved as the order's
// units.
class frmInventorySNAllocate : public Form {
    Q_OBJECT
public:
    explicit frmInventorySNAllocate(QWidget* parent = nullptr);
    void Form_Load() override;

    void LoadOrders();
    void btnSave_Click();
    void btnUnallocateShippedOrders_Click();
    void btnReport_Click();

private:
    void LoadUnits();
    void selectOrderLine(int row);

    DatePicker* dtScheduleDate;
    IdCombo* cmbCustomer;
    GridView *vsfgOrders, *vsfgItems;
    TextBox *txtOrderID, *txtStyleID, *txtBodyFabricID, *txtPillowFabricID, *txtMiscID;
    QLabel *lblOrderInfo, *lblAllocated;
    CheckBox* chkUnallocatedOnly;
    QPushButton *btnRefresh, *btnSave, *btnReport, *btnUnallocateShippedOrders, *btnExit;
};

} // namespace oe
