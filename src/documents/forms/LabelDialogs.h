#pragma once
// The small dialogs that ask for the styles, kits, purchase order or sales
// order to print box labels and tags for.
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"

namespace oe {

// A dialog with a multi-select list of names, a hidden list of their IDs,
// Select All, Select None, Ok and Cancel.
class LabelListDialog : public Form {
    Q_OBJECT
public:
    // The IDs of the selected names, joined by "," in list order.
    QString SelectedIDs() const;
    void btnSelectAll_Click();
    void btnSelectNone_Click();
    virtual void btnOK_Click() = 0;

protected:
    LabelListDialog(const QString& caption, QWidget* parent);
    // Fills both lists from the query's ID and name columns.
    void FillList(const QString& sql);
    // Adds the Ok/Cancel row (after the dialog's own controls).
    void addButtonRow();
    QVBoxLayout* top_;
    ListBox* lstItem;
    ListBox* lstID;
    QPushButton *btnSelectAll, *btnSelectNone, *btnOK, *btnCancel;
};

class frmItemInvTagReport : public LabelListDialog {
    Q_OBJECT
public:
    explicit frmItemInvTagReport(QWidget* parent = nullptr);
    void Form_Load() override;
    void btnOK_Click() override;
    void txtQty_Validate();

private:
    OptionButton *optShip, *optPO;
    TextBox* txtQty;
};

class frmItemShowRoomBCTags : public LabelListDialog {
    Q_OBJECT
public:
    explicit frmItemShowRoomBCTags(QWidget* parent = nullptr);
    void Form_Load() override;
    void btnOK_Click() override;
};

class frmKitBCTags : public LabelListDialog {
    Q_OBJECT
public:
    explicit frmKitBCTags(QWidget* parent = nullptr);
    void Form_Load() override;
    void btnOK_Click() override;
};

// A dialog with one number to type or pick, Ok and Cancel.
class LabelNumberDialog : public Form {
    Q_OBJECT
public:
    virtual void btnOK_Click() = 0;

protected:
    LabelNumberDialog(const QString& caption, const QString& label, QWidget* parent);
    void FillNumbers(const QString& sql);
    // The permission check and the empty-box check, in that order.
    bool CheckOK(const QString& permission, const QString& emptyMessage);
    ComboBox* cmbOrders;
    QPushButton *btnOK, *btnCancel;
};

class frmPOBCLabels : public LabelNumberDialog {
    Q_OBJECT
public:
    explicit frmPOBCLabels(QWidget* parent = nullptr);
    void Form_Load() override;
    void btnOK_Click() override;
};

class frmShipBCLabels : public LabelNumberDialog {
    Q_OBJECT
public:
    explicit frmShipBCLabels(QWidget* parent = nullptr);
    void Form_Load() override;
    void btnOK_Click() override;
};

} // namespace oe
