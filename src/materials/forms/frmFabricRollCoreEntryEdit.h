#pragma once
#include "runtime/forms/Controls.h"
#include "runtime/forms/EntryForm.h"

namespace oe {

// The cores fabric rolls are wound on and their weights: pick one to edit
// it or press New, then Save. Cores are never deleted; an inactive core is
// no longer offered where rolls are weighed. Every save empties the screen.
class frmFabricRollCoreEntryEdit : public EntryForm {
    Q_OBJECT
public:
    explicit frmFabricRollCoreEntryEdit(QWidget* parent = nullptr);
    void Form_Load() override;

    void BindCores();
    void LoadCore();
    void ClearForm() override;
    void btnNew_Click();
    void btnSave_Click();

protected:
    void BindSelector() override { BindCores(); }
    QWidget* selector() const override { return cmbItem; }

private:
    IdCombo* cmbItem;
    TextBox *txtName, *txtWeight;
    CheckBox* chkInactive;
    QPushButton *btnNew, *btnSave, *btnExit;
};

} // namespace oe
