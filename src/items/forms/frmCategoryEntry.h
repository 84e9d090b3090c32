/*
 * Entry screen for one style category, picked from an ID combo and edited through name, weight,
 * shipper rate, checker rate and load-unit boxes, with New, Save and Exit buttons.
 */
#pragma once
// Style categories: add and change; there is no delete.
#include "runtime/forms/Controls.h"
#include "runtime/forms/EntryForm.h"

#include <QLabel>
#include <QPushButton>

namespace oe {

class frmCategoryEntry : public EntryForm {
    Q_OBJECT
public:
    explicit frmCategoryEntry(QWidget* parent = nullptr);
    void Form_Load() override;

    void BindCategories();
    void LoadCategory();
    void ClearForm() override;
    void btnNew_Click();
    void btnSave_Click();

protected:
    // Rebinding the base form's selector refills the category combo.
    void BindSelector() override { BindCategories(); }
    QWidget* selector() const override { return cmbCategory; }

private:
    IdCombo* cmbCategory;
    TextBox *txtName, *txtWeight;
    MoneyBox *txtShipperRate, *txtCheckerRate, *txtLoadUnits;
    QPushButton *btnNew, *btnSave, *btnExit;
};

} // namespace oe
