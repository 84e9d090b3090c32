#pragma once
// Style categories: add and change; there is no delete.
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"

#include <QLabel>
#include <QPushButton>

namespace oe {

class frmCategoryEntry : public Form {
    Q_OBJECT
public:
    explicit frmCategoryEntry(QWidget* parent = nullptr);
    void Form_Load() override;

    void BindCategories();
    void LoadCategory();
    void btnNew_Click();
    void btnSave_Click();

private:
    IdCombo* cmbCategory;
    QLabel* lblID;
    TextBox *txtName, *txtWeight;
    MoneyBox *txtShipperRate, *txtCheckerRate, *txtLoadUnits;
    QPushButton *btnNew, *btnSave, *btnExit;
};

} // namespace oe
