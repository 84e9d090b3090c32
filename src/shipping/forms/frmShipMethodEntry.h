#pragma once
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"

#include <QPushButton>

namespace oe {

// Ship methods: pick a name to change its SCAC, code and InActive flag, or
// press New to add a method. A method's name never changes.
class frmShipMethodEntry : public Form {
    Q_OBJECT
public:
    explicit frmShipMethodEntry(QWidget* parent = nullptr);
    void Form_Load() override;

    void BindShipMethods();
    void cmbName_Click();
    void btnNew_Click();
    void btnSave_Click();

private:
    ComboBox* cmbName;
    TextBox *txtName, *txtscac, *txtCode;
    CheckBox* chkInactive;
    QPushButton *btnNew, *btnSave, *btnExit;
};

} // namespace oe
