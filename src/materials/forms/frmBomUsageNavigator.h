#pragma once
// "Raw Material Usage Navigator": for the active raw materials of the
// filters, what the production schedule needs of each on each day of a
// range, beside the raw material's counters, with "Current" holding the
// quantity on hand less what was scheduled in the year before the range.
#include "materials/MaterialNeeds.h"
#include "runtime/forms/Controls.h"
#include "runtime/forms/NavigatorForm.h"

#include <QPushButton>

namespace oe {

class frmBomUsageNavigator : public NavigatorForm {
    Q_OBJECT
public:
    explicit frmBomUsageNavigator(QWidget* parent = nullptr);
    void Form_Load() override;

    void UpdateGrids() override { UpdateItemGrid3(); }
    void UpdateItemGrid3();
    void btnClear_Click();
    // Copies the grid from its visible header down; nothing before the
    // first Find or after Clear.
    void btnClipboard_Click();
    void vsfgItems_DblClick();

    materials::MaterialFilter filter() const;

private:
    IdCombo* cmbVendor;
    TextBox *txtCategory, *txtPartNumber;
    DatePicker *dtStartDate, *dtEndDate;
    QPushButton *btnFind, *btnClear, *btnClipboard, *btnExit;
    GridView* vsfgItems;
};

} // namespace oe
