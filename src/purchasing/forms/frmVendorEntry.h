#pragma once
#include "runtime/forms/Controls.h"
#include "runtime/forms/EntryForm.h"

namespace oe {

// "Vendor Entry/Edit": the vendors purchase orders are placed with. Opened
// from the purchase order screen to add a vendor, every save refreshes that
// screen's vendor list and selects the vendor there.
class frmVendorEntry : public EntryForm {
    Q_OBJECT
public:
    explicit frmVendorEntry(QWidget* parent = nullptr);
    void Form_Load() override;

    void BindVendors();
    void LoadVendor();
    void ClearForm() override;
    void btnNew_Click();
    void btnSave_Click();
    void btnUpdateAllItems_Click();

protected:
    void BindSelector() override { BindVendors(); }
    QWidget* selector() const override { return cmbVendor; }
    void Form_Unload() override;

private:
    IdCombo *cmbVendor, *cmbTerms;
    ComboBox* cmbState;
    TextBox *txtName, *txtAddress1, *txtAddress2, *txtCity, *txtZip, *txtCountry, *txtContact, *txtPhone1, *txtPhone2,
        *txtCell, *txtFax, *txtEmail, *txtWebsite, *txtNotes, *txtZORLID;
    MaskedBox* txtSurchargePercent;
    CheckBox* chkInactive;
    QPushButton *btnNew, *btnSave, *btnUpdateAllItems, *btnExit;
};

// "Change Vendor Name": a layout only; nothing opens it, and its Change
// button does nothing (a vendor is renamed on the vendor screen).
class frmVendorNameChange : public Form {
    Q_OBJECT
public:
    explicit frmVendorNameChange(QWidget* parent = nullptr);

private:
    TextBox *txtOldName, *txtNewName;
    QPushButton *btnChange, *btnExit;
};

} // namespace oe
