#pragma once
#include "runtime/forms/Controls.h"
#include "runtime/forms/EntryForm.h"

namespace oe {

// Payment terms: pick a term to edit it or press New, then Save. Terms are
// never deleted.
class frmTermsEntry : public EntryForm {
    Q_OBJECT
public:
    explicit frmTermsEntry(QWidget* parent = nullptr);
    void Form_Load() override;

    void BindTerms();
    void LoadTerm();
    void ClearForm() override;
    void btnNew_Click();
    void btnSave_Click();

protected:
    void BindSelector() override { BindTerms(); }
    QWidget* selector() const override { return cmbName; }
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    IdCombo* cmbName;
    TextBox *txtName, *txtDescription, *txtDueDays, *txtDiscountDays, *txtDiscountPercent, *txtQBARAcct;
    QPushButton *btnNew, *btnSave, *btnExit;
};

} // namespace oe
