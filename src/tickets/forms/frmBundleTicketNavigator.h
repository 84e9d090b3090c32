#pragma once
// The bundle ticket navigator: saved batches by entry day, style, pattern,
// schedule number and recut reason; a double-click reopens a batch in the
// generator, or a recut in the recut screen, for users who may open them.
#include "runtime/forms/Controls.h"
#include "tickets/forms/TicketNavigatorForm.h"

namespace oe {

class frmBundleTicketNavigator : public TicketNavigatorForm {
    Q_OBJECT
public:
    explicit frmBundleTicketNavigator(QWidget* parent = nullptr);
    void Form_Load() override;
    void UpdateGrids() override;
    void btnClear_Click() override;
    void openRow(int row) override;

private:
    DatePicker *dtStart, *dtEnd;
    TextBox *txtStyle, *txtPattern, *txtSchedule;
    IdCombo* cmbReason;
};

} // namespace oe
