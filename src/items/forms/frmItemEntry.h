#pragma once
// The style entry screen: the style list, the style record with its SKU
// grid and SKU editor, the picture, the vendors and the stock by location,
// and the tabs the production screens fill.
#include "items/SkuLinks.h"
#include "runtime/Grid.h"
#include "runtime/forms/Controls.h"
#include "runtime/forms/EntryForm.h"
#include "runtime/forms/GridView.h"

#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <functional>

namespace oe {

class StyleBOMTabs;
class RunTimesTab;
class BundleTicketTab;

class frmItemEntry : public EntryForm {
    Q_OBJECT
public:
    explicit frmItemEntry(QWidget* parent = nullptr);
    void Form_Load() override;

    // Public procedures other screens call; callers put the style's ID
    // into lblID before FillForm.
    void UpdateItemGrid();
    void FillForm();
    void ClearForm() override;
    void UpdateLocationGrid();
    QLabel* idLabel() const { return lblID; }

    // The file the "Select" button's dialog answers; empty when cancelled.
    // Tests replace it.
    using FileChooser = std::function<QString(QWidget* parent)>;
    static FileChooser SetFileChooser(FileChooser chooser);

    void btnNew_Click();
    void btnSave_Click();
    void btnDelete_Click();
    void btnCopy_Click();
    void btnRefresh_Click();
    void btnSelect_Click();
    void btnSaveItemDetail_Click();
    void btnDeleteItemDetail_Click();
    void btnCopyUpholsterRate_Click();
    void btnAddVendor_Click();
    void btnRemoveVendor_Click();
    void btnAdd_Click();
    void btnRemove_Click();
    void btnSaveGroupDetail_Click();
    void btnSaveKit_Click();
    void btnRemoveKit_Click();
    void btnBasePriceSave_Click();

protected:
    void BindSelector() override { UpdateItemGrid(); }
    QWidget* selector() const override { return vsfgItems; }
    void Form_Unload() override;

private:
    void buildStyleTab(QWidget* tab);
    void buildImageTab(QWidget* tab);
    void buildVendorTab(QWidget* tab);
    void buildGroupTab(QWidget* tab);
    void buildKitTab(QWidget* tab);
    void buildBasePriceTab(QWidget* tab);
    // The SKU-level tabs, loaded for one SKU (its AutoID as text, "0" when
    // none is chosen). The SKU grid's row change hands over the whole row.
    void LoadGroupLists(const QString& skuKey);
    void LoadKitLink(const QString& skuKey);
    void ClearKitLink();
    void LoadBasePriceGrid(const QString& skuKey, const std::optional<SkuKey>& sku);
    // The SKU of the SKU grid's current row.
    std::optional<SkuKey> currentSku() const;
    void LoadSkuGrid();
    void LoadVendorGrid();
    void ClearSkuEditor();
    void ClearVendorEditor();
    void txtSearch_Change();
    void cmbCategory_Click();
    void vsfgItems_RowChange();
    void vsfgItemDetail_RowChange();
    void vsfgVendors_Click();
    void showPicture(const QImage& image);
    void clearPicture();
    qint64 styleId() const { return RecordID(); }
    StyleBOMTabs* bomTabs_ = nullptr;
    RunTimesTab* runTimes_ = nullptr;
    BundleTicketTab* bundleTickets_ = nullptr;
    void showEngineeringBOM();
    void showBundleTickets();

    bool canSeeCost_ = true;
    bool filling_ = false;  // grids rebuilt by code: their row changes do nothing
    QImage picture_;

    // Style frame
    GridView* vsfgItems;
    TextBox* txtSearch;
    CheckBox *chkShowInactives, *chkShowInActiveDetails;
    QPushButton* btnRefresh;
    QTabWidget* SSTab1;
    // Style tab
    TextBox *txtItem, *txtDescription, *txtSeats, *txtSeats2, *txtSeats3;
    IdCombo* cmbCategory;
    CheckBox *chkNonInventory, *chkInActive;
    MoneyBox *txtFrameRate, *txtRunTime;
    // SKU editor and grid
    IdCombo *cmbSize1, *cmbSize2, *cmbColor;
    MoneyBox *txtCost, *txtPrice, *txtUpholsteryRate;
    QLabel* lblCost;
    TextBox *txtWeight, *txtCubes, *txtBinLocation, *txtHeight, *txtWidth, *txtDepth, *txtShipHeight, *txtReorder,
        *txtBF1, *txtBF2, *txtBF3, *txtPF1, *txtPF2, *txtPF3, *txtPhotoName, *txtUPC;
    QPlainTextEdit* txtDetailNotes;
    CheckBox* chkItemDetailInactive;
    QPushButton *btnSaveItemDetail, *btnDeleteItemDetail, *btnCopyUpholsterRate, *btnCopyCutRate;
    GridView* vsfgItemDetail;
    // Image tab
    TextBox *txtImage, *txtSelectedImage, *txtLoadedImage;
    QLabel* ImageBox1;
    QPushButton* btnSelect;
    // Vendors tab
    GridView* vsfgVendors;
    IdCombo* cmbVendor;
    TextBox *txtVendorPart, *txtItemVendorRow;
    MoneyBox* txtVendorCost;
    CheckBox* chkPreferredVendor;
    QPushButton *btnAddVendor, *btnRemoveVendor;
    // Inventory tab
    GridView* vsfgLocations;
    // Style Group Setup tab: the lists belong to groupsSku_ (0: to no SKU)
    IdList *lstAllGroups, *lstItemGroups;
    QPushButton *btnAdd, *btnRemove, *btnSaveGroupDetail;
    qint64 groupsSku_ = 0;
    // Kit tab
    IdCombo* cmbKit;
    TextBox *txtItemDetailAutoID, *txtItemDetailKitLinkID;
    QPushButton *btnSaveKit, *btnRemoveKit;
    // Base Pricing tab: the list belongs to priceSku_
    TextBox *txtBasePriceStyleFabric, *txtBasePriceAutoID;
    CheckBox* chkBasePriceCustomerWithActivity;
    QPushButton* btnBasePriceSave;
    GridView* vsfgBasePrice;
    std::optional<SkuKey> priceSku_;
    // Buttons
    QPushButton *btnNew, *btnSave, *btnDelete, *btnCopy, *btnExit;
};

} // namespace oe
