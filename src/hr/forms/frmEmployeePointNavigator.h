#pragma once
// The point navigator ("Employee Point Tracker"): every point-tracked
// employee with a cell per day of the range and the standing columns. A
// click on a day cell brings the employee and the day into the entry frame,
// where Update writes the day's entry and Delete removes it.
#include "hr/Attendance.h"
#include "runtime/forms/Controls.h"
#include "runtime/forms/NavigatorForm.h"

#include <vector>

namespace oe {

class frmEmployeePointNavigator : public NavigatorForm {
    Q_OBJECT
public:
    explicit frmEmployeePointNavigator(QWidget* parent = nullptr);
    void Form_Load() override;
    void UpdateGrids() override { LoadPointGrid(); }

    void LoadPointGrid();
    void btnRefresh_Click() { LoadPointGrid(); }
    void btnPrint_Click();
    void btnMax_Click();
    // A click on a grid cell: the end cell of the selection.
    void vsfgSched_Click();
    void cmbItem_Click();
    void btnUpdate_Click();
    void btnDelete_Click();
    void ClearEntry();
    // The row marker and the remembered current cell.
    void vsfgSched_SelChange();

    GridView* vsfgSched;
    Grid vsfgSched3;
    DatePicker *dtStart, *dtEnd;
    OptionButton *optDept, *optName, *optPoints;
    CheckBox* chkShowInActives;
    TextBox *txtEmployee, *txtEmployeeID, *txtDate, *txtID, *txtPoints, *txtNotes;
    IdCombo* cmbItem;

private:
    void BindItemLists();
    // The report buttons' dates: the start (when asked) and the end.
    QVariantList range(bool withStart) const;
    std::vector<double> itemPoints_;  // in step with cmbItem
    int lastRow_ = -1, lastCol_ = -1, lastRowSel_ = -1;
};

} // namespace oe
