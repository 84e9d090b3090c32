#pragma once
// "Raw Material Navigator": the active raw materials of the filters with
// their counters, preferred vendor and cost; below, seven tabs for the
// raw material chosen in the list or for the whole filtered list: its
// sales orders, purchase orders, weekly requirements ("Future Usage"),
// monthly use ("Past Usage"), receipts, history and related fabrics.
#include "materials/MaterialNeeds.h"
#include "runtime/forms/Controls.h"
#include "runtime/forms/NavigatorForm.h"

#include <QPushButton>
#include <QTabWidget>

namespace oe {

class frmBomNavigator : public NavigatorForm {
    Q_OBJECT
public:
    enum Tab { TabSalesOrders, TabPurchaseOrders, TabFutureUsage, TabPastUsage, TabReceiptHistory, TabHistory,
               TabRelatedFabrics };

    explicit frmBomNavigator(QWidget* parent = nullptr);
    void Form_Load() override;

    // Find: the item list, and the usage grid of the tab that shows.
    void UpdateGrids() override;
    void UpdateItemGrid();
    void UpdateUsageGrid();
    void UpdatePastUsageGrid();
    void btnClear_Click();
    void btnPrintSODetailReportItem_Click();
    void btnPrintSODetailReportVendor_Click();
    // The tab control's click, once the tab has changed.
    void SSTab1_Click();
    void vsfgItems_DblClick();

    // The filters as they stand; a combo whose text is empty or names no
    // entry filters nothing.
    materials::MaterialFilter filter() const;
    QString SelectedItemID() const { return selectedItemID_; }

    // Each clipboard button copies its grid from the first visible row down
    // when the grid has more rows than this.
    static int ClipThreshold(const QString& button);
    // Puts the shown rows and columns of the grid on the clipboard, in
    // place of what was there, and selects from `fromRow` (the first data
    // row at the least), first column, to the last cell.
    static void CopyShownCells(Grid& g, int fromRow);

private:
    void vsfgItems_RowChange(int newRow);
    void refreshTabForRow(int tab, int row);
    void copyWhenMoreThan(GridView* view, int rows);

    QString selectedItemID_;
    int shownRow_ = -1;  // the item row the row grids were last refreshed for
    IdCombo *cmbVendor, *cmbCategory;
    TextBox *txtPartNumber, *txtQty;
    TextBox* txtWk[7];
    QPushButton *btnFind, *btnClear, *btnExit, *btnClipBoard, *btnPrintSODetailReportItem, *btnPrintSODetailReportVendor;
    GridView* vsfgItems;
    QTabWidget* SSTab1;
    GridView *vsfgSalesOrders, *vsfgPurchaseOrders, *vsfgPOItem, *vsfgItemsUsage, *vsfgItemsUsagePast,
        *vsfgReceiptHistory, *vsfgBOMHistory, *vsfgRelatedFabrics;
};

} // namespace oe
