#pragma once
#include "runtime/forms/Controls.h"
#include "runtime/forms/EntryForm.h"

namespace oe {

// Price levels: pick a level to edit it or press New, then Save. Levels are
// never deleted.
class frmPriceLevelEntry : public EntryForm {
    Q_OBJECT
public:
    explicit frmPriceLevelEntry(QWidget* parent = nullptr);
    void Form_Load() override;

    void BindLevels();
    void LoadLevel();
    void ClearForm() override;
    void btnNew_Click();
    void btnSave_Click();

protected:
    void BindSelector() override { BindLevels(); }
    QWidget* selector() const override { return cmbLevel; }

private:
    IdCombo* cmbLevel;
    TextBox *txtName, *txtAmount;
    QPushButton *btnNew, *btnSave, *btnExit;
};

} // namespace oe
