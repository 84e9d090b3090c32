#pragma once
// Retained customer prices: a customer's list of SKUs with the price kept
// for each, edited in a grid and saved as a whole.
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"
#include "runtime/forms/GridView.h"

#include <QPushButton>

namespace oe {

class frmCustomerPriceHistory : public Form {
    Q_OBJECT
public:
    explicit frmCustomerPriceHistory(QWidget* parent = nullptr);
    void Form_Load() override;

    void cmbCustomer_Click();
    void cmbItem_Click();
    void btnAdd_Click();
    void btnDelete_Click();
    void btnSave_Click();

private:
    void LoadPriceHistoryGrid();
    void ClearPriceHistoryForm();

    IdCombo *cmbCustomer, *cmbItem, *cmbSize1, *cmbSize2, *cmbColor;
    MoneyBox* txtPriceEach;
    QPushButton *btnAdd, *btnDelete, *btnSave, *btnExit;
    GridView* vsfgItems;
    // The customer the grid was loaded for; 0 when no list is loaded.
    qint64 loadedCustomer_ = 0;
};

} // namespace oe
