#pragma once
#include "runtime/forms/Controls.h"
#include "runtime/forms/EntryForm.h"

namespace oe {

// Raw-material categories: pick one to edit it or press New, then Save.
// Categories are never deleted.
class frmBOMCategoryEntry : public EntryForm {
    Q_OBJECT
public:
    explicit frmBOMCategoryEntry(QWidget* parent = nullptr);
    void Form_Load() override;

    void BindBOMCategories();
    void LoadBOMCategory();
    void ClearForm() override;
    void btnNew_Click();
    void btnSave_Click();

protected:
    void BindSelector() override { BindBOMCategories(); }
    QWidget* selector() const override { return cmbCategory; }

private:
    IdCombo* cmbCategory;
    TextBox *txtName, *txtUOM, *txtGLCode;
    CheckBox *chkShowOnScheduleReport, *chkDepleteAtEOL;
    QPushButton *btnNew, *btnSave, *btnExit;
};

} // namespace oe
