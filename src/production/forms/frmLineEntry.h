#pragma once
#include "runtime/forms/Controls.h"
#include "runtime/forms/EntryForm.h"

namespace oe {

// Production lines: pick a line to edit it or press New, then Save. Lines
// are never deleted; they are retired with InActive.
class frmLineEntry : public EntryForm {
    Q_OBJECT
public:
    explicit frmLineEntry(QWidget* parent = nullptr);
    void Form_Load() override;

    void BindLines();
    void LoadLine();
    void ClearForm() override;
    void btnNew_Click();
    void btnSave_Click();

protected:
    void BindSelector() override { BindLines(); }
    QWidget* selector() const override { return cmbItem; }

private:
    IdCombo* cmbItem;
    TextBox *txtName, *txtDesc;
    MaskedBox* txtProdEff;
    CheckBox *chkPrint, *chkPrintCutSchedule, *chkPrintOrderSchedule, *chkInactive;
    QPushButton *btnNew, *btnSave, *btnExit;
};

} // namespace oe
