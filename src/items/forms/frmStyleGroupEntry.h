/*
 * Style group screen. EntryForm's BindSelector and selector hooks are routed to BindStyleGroups
 * and cmbCategory, so base-class code reaches the group list through them.
 */
#pragma once
// Style groups (collections): add and change; there is no delete.
#include "runtime/forms/Controls.h"
#include "runtime/forms/EntryForm.h"

#include <QPushButton>

namespace oe {

class frmStyleGroupEntry : public EntryForm {
    Q_OBJECT
public:
    explicit frmStyleGroupEntry(QWidget* parent = nullptr);
    void Form_Load() override;

    void ClearForm() override;
    void btnNew_Click();
    void btnSave_Click();

protected:
    void BindSelector() override { BindStyleGroups(); }
    QWidget* selector() const override { return cmbCategory; }

private:
    void BindStyleGroups();
    void LoadStyleGroup();

    IdCombo* cmbCategory;
    TextBox *txtName, *txtSKUPrefix;
    QPushButton *btnNew, *btnSave, *btnExit;
};

} // namespace oe
