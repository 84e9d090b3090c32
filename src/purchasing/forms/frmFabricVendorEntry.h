#pragma once
// "Fabric Vendor Entry/Edit": the vendor of each single fabric.
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"

#include <QPushButton>

namespace oe {

class frmFabricVendorEntry : public Form {
    Q_OBJECT
public:
    explicit frmFabricVendorEntry(QWidget* parent = nullptr);
    void Form_Load() override;

    void BuildFabricList();
    void FillVendorList();
    void ShowFabricVendor();
    void ClearFabricVendor();
    void btnSave_Click();

private:
    ComboBox* cmbItem;
    IdCombo* cmbVendor;
    QPushButton *btnSave, *btnExit;
};

} // namespace oe
