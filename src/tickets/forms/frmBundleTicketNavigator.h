#pragma once
// The bundle ticket navigator: saved batches by entry day, style, pattern,
// schedule number and recut reason; a double-click reopens a batch in the
// generator, or a recut in the recut screen, for users who may open them.
#include "runtime/forms/Controls.h"
#include "runtime/forms/NavigatorForm.h"

namespace oe {

class frmBundleTicketNavigator : public NavigatorForm {
    Q_OBJECT
public:
    explicit frmBundleTicketNavigator(QWidget* parent = nullptr);
    void Form_Load() override;
    void UpdateGrids() override;
    void btnRefresh_Click() { UpdateGrids(); }
    void btnClear_Click();
    // Opens the batch of a grid row in its screen.
    void openRow(int row);

private:
    DatePicker *dtStart, *dtEnd;
    TextBox *txtStyle, *txtPattern, *txtSchedule;
    IdCombo* cmbReason;
    QPushButton *btnRefresh, *btnClear, *btnExit;
    GridView* vsfgItems;
};

} // namespace oe
