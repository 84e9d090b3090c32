#pragma once
#include "runtime/forms/Controls.h"
#include "runtime/forms/EntryForm.h"

namespace oe {

// Adjustment reasons: pick one to rename it or press New, then Save.
// Reasons are never deleted.
class frmAdjustmentReasonEntry : public EntryForm {
    Q_OBJECT
public:
    explicit frmAdjustmentReasonEntry(QWidget* parent = nullptr);
    void Form_Load() override;

    void BindReasons();
    void LoadReason();
    void ClearForm() override;
    void btnNew_Click();
    void btnSave_Click();

protected:
    void BindSelector() override { BindReasons(); }
    QWidget* selector() const override { return cmbItem; }

private:
    IdCombo* cmbItem;
    TextBox* txtName;
    QPushButton *btnNew, *btnSave, *btnExit;
};

} // namespace oe
