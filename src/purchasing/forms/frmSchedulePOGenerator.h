#pragma once
// "Schedule PO Generator": the raw-material needs of a range of schedule
// dates for one category, line by line with the preferred vendors; rows
// given a vendor, quantity and price through Item Details; Create writes
// the purchase orders.
#include "purchasing/PurchaseOrders.h"
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"

#include <QGroupBox>
#include <QPushButton>
#include <vector>

namespace oe {

class GridView;
class Grid;

class frmSchedulePOGenerator : public Form {
    Q_OBJECT
public:
    explicit frmSchedulePOGenerator(QWidget* parent = nullptr);
    void Form_Load() override;

    void BindItems();
    void BindVendors(const QString& itemId);
    void BindCategories();
    void RefreshGrid();

    void btnRefresh_Click();
    void btnCreatePO_Click();
    void btnClear_Click() { ClearItemDetails(); }
    void btnRemove_Click();
    void btnSplit_Click();
    void btnScheduleClipBoard_Click();
    void btnInsert_Click();
    void cmbVendor_Click();
    void cmbItem_Click();
    // Shows a row in Item Details (nothing for a row below 1).
    void LoadRow(int row);

    Grid* itemGrid() const;
    Grid* vendorGrid() const;

private:
    // Writes the boxes into the row in txtRow; false when refused.
    bool UpdateRow(bool expiryCheck);
    void ClearItemDetails();
    void RecalcDetailExtensions();
    void selectionChanged();

    IdCombo *cmbCategory, *cmbVendor, *cmbItem;
    DatePicker *dtStart, *dtEnd, *dtPODate, *dtPODueDate;
    TextBox *txtQtyNeeded, *txtQty, *txtRow, *txtSplitQty;
    MoneyBox *txtPriceEach, *lblPriceExt, *lblTotalCostEach, *lblTotalCostExt;
    QPushButton *btnRefresh, *btnCreatePO, *btnExit, *btnInsert, *btnRemove, *btnClear, *btnScheduleClipBoard, *btnSplit;
    GridView *vsfgItems, *vsfgVendor;
    QGroupBox *fraDetails, *fraItems, *fraVendor;

    // The raw-material list's companions, in its order; an entry added for
    // a row's own raw material has no listed expiry.
    struct ItemEntry {
        qint64 ID = 0;
        QString VendorPartNumber;
        QString Price;
        QDate PriceExpire;  // invalid: none listed
    };
    std::vector<ItemEntry> items_;
};

} // namespace oe
