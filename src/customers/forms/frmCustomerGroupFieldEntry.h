#pragma once
#include "runtime/forms/Controls.h"
#include "runtime/forms/EntryForm.h"

#include <QPlainTextEdit>
#include <QTabWidget>

namespace oe {

// Customer groups: pick a group to edit it or press New, then Save. The
// group's holds replace its customers' own; its unit-label template can be
// sent to a printer as a test; its serial-number counter is written only
// when "Edit" is ticked and the box was changed.
class frmCustomerGroupFieldEntry : public EntryForm {
    Q_OBJECT
public:
    explicit frmCustomerGroupFieldEntry(QWidget* parent = nullptr);
    void Form_Load() override;

    void BindGroupFields();
    void LoadGroupField();
    void ClearForm() override;
    void btnNew_Click();
    void btnSave_Click();
    void btnTest_Click();

protected:
    void BindSelector() override { BindGroupFields(); }
    QWidget* selector() const override { return cmbItem; }

private:
    IdCombo* cmbItem;
    TextBox *txtName, *txtNameOrig, *txtSNStart, *txtSNEnd, *txtSNNext;
    CheckBox *chkShipHold, *chkProductionHold, *chkEditSNNext;
    QPlainTextEdit* txtData;
    ComboBox* cmbPrinter;
    QLabel* Label7;
    QTabWidget* SSTab1;
    QPushButton *btnNew, *btnSave, *btnExit, *btnTest;
    // The counter as the group was loaded (null: none, or a new group).
    QVariant snNextLoaded_;
};

} // namespace oe
