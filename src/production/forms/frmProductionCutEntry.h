#pragma once
// Cut entry: the released schedule of a day, one row per schedule item and
// one column per active cut team; the clerk types what each team cut, ticks
// the items whose pillows are not cut, and saves under the cut date.
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"
#include "runtime/forms/GridView.h"

namespace oe {

class frmProductionCutEntry : public Form {
    Q_OBJECT
public:
    explicit frmProductionCutEntry(QWidget* parent = nullptr);
    void Form_Load() override;

    void LoadCutSchedule();
    void btnRefreshSched_Click();
    void btnSave_Click();
    void btnCutScheduleReport1_Click();
    void btnCutScheduleReport2_Click();
    void btnProductionScheduleReport_Click();

private:
    // The permission is granted and the grid has a row to print; else says why not.
    bool reportAllowed(const QString& permission);

    DatePicker *dtStart, *dtCutDate;
    QPushButton *btnRefreshSched, *btnSave, *btnCutScheduleReport1, *btnCutScheduleReport2, *btnExit;
    QPushButton* btnProductionScheduleReport;
    TextBox* txtTotal;
    GridView* vsfgCutSched;
};

} // namespace oe
