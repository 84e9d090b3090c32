#pragma once
#include "app/Users.h"
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"

#include <QLabel>
#include <QPushButton>

namespace oe {

// Users and their permissions. Whoever lacks "User Entry" (and is no
// administrator) gets the restricted mode: the own password only.
class frmUserEntry : public Form {
    Q_OBJECT
public:
    explicit frmUserEntry(QWidget* parent = nullptr);
    void Form_Load() override;
    bool restricted() const { return restricted_; }

    void BindUsers();
    void LoadAllPermissions();
    void ClearForm();
    void ShowUser();
    void EnablePermissionLists();
    void DisablePermissionLists();
    void btnSave_Click();
    void btnDelete_Click();
    void btnNew_Click();

private:
    void show(const UserRecord& u);
    // The two permission lists and their four buttons.
    void setPermissionListsEnabled(bool on);
    static void move(IdList* from, IdList* to, bool all);

    bool restricted_ = false;
    IdCombo *cmbUser, *cmbEmployee;
    ComboBox *cmbState, *cmbType;
    QLabel* lblID;
    TextBox *txtName, *txtAddress1, *txtAddress2, *txtCity, *txtZip, *txtPhone, *txtFax, *txtEmail, *txtUsername,
        *txtPassword, *txtSalesOrderPrintQty, *txtInvoicePrintQty, *txtPackingSlipPrintQty, *txtPickTicketPrintQty,
        *txtBOLPrintQty;
    CheckBox *chkSalesRep, *chkInactive;
    IdList *lstAllPermissions, *lstUserPermissions;
    QPushButton *btnAdd, *btnRemove, *btnAddAll, *btnRemoveAll, *btnNew, *btnDelete, *btnSave, *btnExit;
};

} // namespace oe
