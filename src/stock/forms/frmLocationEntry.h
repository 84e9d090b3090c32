#pragma once
#include "runtime/forms/Controls.h"
#include "runtime/forms/EntryForm.h"

namespace oe {

// Stock and ship-from locations: pick one to edit it or press New, then
// Save. Locations are never deleted.
class frmLocationEntry : public EntryForm {
    Q_OBJECT
public:
    explicit frmLocationEntry(QWidget* parent = nullptr);
    void Form_Load() override;

    void BindLocations();
    void LoadLocation();
    void ClearFields();
    void btnNew_Click();
    void btnSave_Click();

protected:
    void ClearForm() override { ClearFields(); }
    void BindSelector() override { BindLocations(); }
    QWidget* selector() const override { return cmbName; }

private:
    IdCombo* cmbName;
    TextBox *txtName, *txtAddress1, *txtAddress2, *txtCity, *txtZip;
    ComboBox* cmbState;
    QPushButton *btnNew, *btnSave, *btnExit;
};

} // namespace oe
