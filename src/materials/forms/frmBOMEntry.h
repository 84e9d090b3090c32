#pragma once
#include "db/Database.h"
#include "materials/RawMaterials.h"
#include "runtime/forms/Controls.h"
#include "runtime/forms/EntryForm.h"

class QGroupBox;
class QTabWidget;

namespace oe {

class Grid;
class GridView;

// The raw-material screen: above, the list of raw materials with its
// filters and the vendor-stock edit; below, the record of one raw material
// ("Details") and its vendor prices ("Vendor"), edited in the grid and
// written by Save.
class frmBOMEntry : public EntryForm {
    Q_OBJECT
public:
    explicit frmBOMEntry(QWidget* parent = nullptr);
    void Form_Load() override;

    // Opens the screen on a raw material from another screen, asking first
    // what the screen's menu item asks; false when refused.
    static bool ShowBOMItem(Db& db, qint64 id);

    // Loads the raw material whose ID lblID holds.
    void FillForm();
    void ClearForm() override;
    void ClearVendor();

    void btnNew_Click() { ClearForm(); }
    void btnCopy_Click();
    void btnDelete_Click();
    void btnAddVendor_Click();
    void btnRemoveVendor_Click();
    void cmbVendor_Click();
    void dtPriceExpire_Change();
    void vsfgVendors_Click();
    void SaveBOMItem();
    void UpdateVendorGrid();
    void UpdateTotalCost();

    Grid* vendorGrid() const;

    // The list: rebuilt from the filters by UpdateItemGrid only (the load
    // and Refresh); a click on a row loads that raw material.
    void UpdateItemGrid();
    void txtSearch_Change();
    void btnRefresh_Click();
    void btnClear_Click();
    void vsfgItems_Click();
    void chkUpdateVendorOHQty_Click();
    void btnSaveVendorOHQty_Click();
    Grid* itemGrid() const;

protected:
    void BindSelector() override {}
    QWidget* selector() const override { return txtItem; }

private:
    void bindLists();
    void layoutVendorGrid();
    void addVendorRow(int row, const VendorPrice& p);
    // The grid's rows as prices, or false (with the message shown) when a
    // number or date cell holds none.
    std::vector<VendorPrice> gridPrices() const;
    BOMItemRecord record() const;

    QTabWidget* SSTab1;
    TextBox *txtItem, *txtReorder, *txtBinLocation, *txtWasteFactor, *txtLeadTime, *txtWeight, *txtUOM;
    IdCombo *cmbCategory, *cmbCore, *cmbVendor;
    ComboBox* cmbColor;
    CheckBox *chkInactive, *chkNonInventory, *chkPreferredVendor, *chkHiddenVendor;
    MoneyBox *txtFrameRate, *txtSubUpRate, *txtTNutRate, *txtClipRate, *txtShootOnRate, *txtPOMultiplier;
    TextBox *txtVendorPN, *txtPriceExpireChangeDate, *txtPriceExpireChangeBy, *txtItemVendorRow;
    MoneyBox *txtCost, *txtLandedCost, *txtSurchargePercent, *txtTotalCost;
    DatePicker* dtPriceExpire;
    GridView* vsfgVendors;
    QGroupBox* fItems;
    TextBox* txtSearch;
    IdCombo *cmbVendorSearch, *cmbCategorySearch;
    CheckBox *chkShowInactives, *chkUpdateVendorOHQty;
    QPushButton *btnRefresh, *btnClear, *btnSaveVendorOHQty;
    GridView* vsfgItems;
    QPushButton *btnNew, *btnSave, *btnCopy, *btnDelete, *btnExit, *btnAddVendor, *btnRemoveVendor, *btnSave2;
};

} // namespace oe
