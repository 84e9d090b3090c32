#pragma once
// The stock search: every SKU and location with its quantities, a total row
// per style, and for the chosen SKU its open sales-order lines and its
// finished units in stock.
#include "runtime/forms/Controls.h"
#include "runtime/forms/NavigatorForm.h"

#include <QPushButton>
#include <QTabWidget>

namespace oe {

struct SkuIds;

class frmItemNavigator : public NavigatorForm {
    Q_OBJECT
public:
    explicit frmItemNavigator(QWidget* parent = nullptr);
    void Form_Load() override;

    // Find: the search with the filters as they stand.
    void UpdateItemGrid();
    void UpdateGrids() override { UpdateItemGrid(); }
    // The detail loaders of a SKU row.
    void UpdateSalesOrderGrid(qint64 itemId, qint64 size1Id, qint64 size2Id, qint64 colorId);
    void UpdatePurchaseOrderGrid(qint64 id);

    void btnClear_Click() { ClearNavigator(); }
    void btnPrintSO_Click();

private:
    int shownRow_ = -1;  // the item row the detail grids show
    void UpdateFinishedGoodsGrid(qint64 itemId, qint64 size1Id, qint64 size2Id, qint64 colorId);
    void ClearNavigator();
    void vsfgItems_RowChange(int newRow);
    void openStyle(qint64 styleId);
    void openOrder(qint64 orderId);

    IdCombo *cmbLocation, *cmbPartNumber;
    TextBox* txtPartNumber;
    QPushButton *btnFind, *btnClear, *btnPrintSO, *btnExit;
    GridView* vsfgItems;
    QTabWidget* SSTab1;
    GridView *vsfgSalesOrders, *vsfgPurchaseOrders, *vsfgFG;
};

} // namespace oe
