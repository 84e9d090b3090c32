#pragma once
// What both raw-material navigators show and do: the active raw materials
// of the filters with their counters, preferred vendor and cost; below,
// seven tabs for the raw material chosen in the list or for the whole
// filtered list: its sales orders, purchase orders, weekly requirements
// ("Future Usage"), monthly use ("Past Usage"), receipts, history and
// related fabrics. The newer navigator adds a plant filter, the
// requirements report and its own usage grids.
#include "materials/MaterialNeeds.h"
#include "materials/MaterialTabs.h"
#include "runtime/forms/Controls.h"
#include "runtime/forms/NavigatorForm.h"

#include <QPushButton>
#include <QTabWidget>

namespace oe {

class BomNavigatorBase : public NavigatorForm {
    Q_OBJECT
public:
    enum Tab { TabSalesOrders, TabPurchaseOrders, TabFutureUsage, TabPastUsage, TabReceiptHistory, TabHistory,
               TabRelatedFabrics };

    void Form_Load() override;

    // Find: the item list, and the usage grid of the tab that shows.
    void UpdateGrids() override;
    void UpdateItemGrid();
    void btnClear_Click();
    void btnPrintSODetailReportItem_Click();
    void btnPrintSODetailReportVendor_Click();
    // The tab control's click, once the tab has changed.
    void SSTab1_Click();
    void vsfgItems_DblClick();

    // The grids of one raw material.
    void UpdateSalesOrderGrid(qint64 itemID);
    void UpdatePurchaseOrderGrid(qint64 itemID);
    void UpdatePurchaseOrderReceiptGrid(qint64 itemID);
    void UpdateBOMHistoryGrid(qint64 itemID);
    void UpdateRelatedFabricsGrid(qint64 itemID);
    // "Selected Qty:" from the selection of the sales-order grid.
    void vsfgSalesOrders_SelChange();
    void vsfgSalesOrders_DblClick();
    // The deliveries of the purchase-order line the selection ends on.
    void vsfgPurchaseOrders_Click();
    void vsfgPurchaseOrders_DblClick();
    // Searches the list for the raw material of the related row.
    void vsfgRelatedFabrics_DblClick();

    // The filters as they stand; a combo whose text is empty or names no
    // entry filters nothing.
    virtual materials::MaterialFilter filter() const;
    // The plant chosen, none for every plant (and always in the older
    // navigator).
    virtual std::optional<qint64> plant() const { return std::nullopt; }
    QString SelectedItemID() const { return selectedItemID_; }

    // Each clipboard button copies its grid from the first visible row down
    // when the grid has more rows than this.
    static int ClipThreshold(const QString& button);
    // Puts the shown rows and columns of the grid on the clipboard, in
    // place of what was there, and selects from `fromRow` (the first data
    // row at the least), first column, to the last cell.
    static void CopyShownCells(Grid& g, int fromRow);

protected:
    // How the two navigators differ in their tabs.
    struct Kind {
        materials::SalesNeed salesNeed;
        materials::MovementLog movements;
        int widthTwips;
    };
    BomNavigatorBase(const Kind& kind, QWidget* parent);

    // The grids of the usage tabs, for the filtered list.
    virtual void fillFutureUsage() = 0;
    virtual void fillPastUsage() = 0;

    QGridLayout* searchLayout() const { return search_; }
    IdCombo *cmbVendor, *cmbCategory;
    TextBox *txtPartNumber, *txtQty;
    TextBox* txtWk[7];
    QPushButton *btnFind, *btnClear, *btnExit, *btnClipBoard, *btnPrintSODetailReportItem, *btnPrintSODetailReportVendor;
    GridView* vsfgItems;
    QTabWidget* SSTab1;
    GridView *vsfgSalesOrders, *vsfgPurchaseOrders, *vsfgPOItem, *vsfgItemsUsage, *vsfgItemsUsagePast,
        *vsfgReceiptHistory, *vsfgBOMHistory, *vsfgRelatedFabrics;

private:
    void vsfgItems_RowChange(int newRow);
    void refreshTabForRow(int tab, int row);
    void copyWhenMoreThan(GridView* view, int rows);

    Kind kind_;
    QGridLayout* search_ = nullptr;
    QString selectedItemID_;
    int shownRow_ = -1;  // the item row the row grids were last refreshed for
};

} // namespace oe
