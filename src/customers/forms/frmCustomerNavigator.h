#pragma once
#include "runtime/forms/Controls.h"
#include "runtime/forms/NavigatorForm.h"

namespace oe {

// The customer navigator: customers by name, group, effective holds and
// activity, the held ones painted; a double-click opens the customer in the
// customer entry screen.
class frmCustomerNavigator : public NavigatorForm {
    Q_OBJECT
public:
    explicit frmCustomerNavigator(QWidget* parent = nullptr);
    void Form_Load() override;
    void UpdateGrids() override { UpdateItemGrid(); }
    // The search with the filters as they stand.
    void UpdateItemGrid();
    void btnClear_Click() { ClearFilters(); }

private:
    void ClearFilters();

    TextBox* txtName;
    ComboBox* cmbCustomerGroupField;
    CheckBox *chkShipHold, *chkProductionHold, *chkActiveOnly;
    GridView* vsfgItems;
    QPushButton *btnFind, *btnClear, *btnClipBoard, *btnExit;
};

} // namespace oe
