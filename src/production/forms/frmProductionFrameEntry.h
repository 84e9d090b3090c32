#pragma once
// Frame entry: the released schedules of a range of dates, one row per
// schedule, style and frame material and one column per active frame line;
// the clerk types the frames each line built, chooses on the "Employees"
// tab who worked on each line, and saves under the production date.
#include "production/FrameEntry.h"
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"
#include "runtime/forms/GridView.h"

#include <QTabWidget>
#include <vector>

class QGridLayout;
class QLabel;

namespace oe {

class frmProductionFrameEntry : public Form {
    Q_OBJECT
public:
    explicit frmProductionFrameEntry(QWidget* parent = nullptr);
    void Form_Load() override;

    void LoadFrameSchedule();
    void LoadFrameEmployees();
    void btnRefreshSched_Click();
    void btnSave_Click();
    void btnReload_Click();

    // The crew chosen for each frame line shown, by line ID.
    FrameCrews crews() const;

private:
    // One label and one employee list per frame line of the grid, each
    // list's marks taken from the crews.
    void showCrews(const FrameCrews& crews);

    DatePicker *dtStart, *dtEnd, *dtFrameDate;
    CheckBox* chkUnRun;
    QPushButton *btnRefreshSched, *btnSave, *btnExit, *btnReload;
    TextBox* txtTotal;
    QTabWidget* SSTab1;
    GridView* vsfgFrameSched;
    QWidget* slots_;
    QGridLayout* slotLayout_;
    // The lines the slots show, the employees every list holds.
    std::vector<FrameLine> lines_;
    std::vector<FrameEmployee> employees_;
    std::vector<QLabel*> lblTableName;
    std::vector<ListBox*> lstEmployee;
};

} // namespace oe
