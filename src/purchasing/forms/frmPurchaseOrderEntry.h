#pragma once
#include "db/Database.h"
#include "purchasing/Deliveries.h"
#include "purchasing/PurchaseOrders.h"
#include "runtime/forms/Controls.h"
#include "runtime/forms/EntryForm.h"

#include <QList>
#include <vector>

class QGroupBox;

namespace oe {

class Grid;
class GridView;

// "Purchase Order Entry/Receipt": one purchase order, its lines, receiving,
// approval, close, void and reopen, and the expected deliveries of the
// line in the editor. The key shows in txtPONumber (empty for a new order).
class frmPurchaseOrderEntry : public EntryForm {
    Q_OBJECT
public:
    explicit frmPurchaseOrderEntry(QWidget* parent = nullptr);
    void Form_Load() override;

    // Opens a stored order on this screen from another screen, asking first
    // what the menu item asks; false when refused.
    static bool ShowPurchaseOrder(Db& db, qint64 poId);

    void OpenPurchaseOrder(qint64 poId);
    void RefreshGrid();
    void BindItems();
    void BindVendors();
    void BindPlants();

    void btnNewPO_Click();
    void btnClear_Click() { ClearLineEntry(); }
    void btnSave_Click();
    void btnApprovePO_Click();
    void btnClose_Click();
    void btnVoidOrder_Click();
    void btnOpenOrder_Click() { ReopenPurchaseOrder(); }
    void btnReceive_Click();
    void btnReceiveRolls_Click();
    void btnInsert_Click();
    void btnRemove_Click();
    void cmbVendor_Click();
    void cmbItem_Click();

    // The expected deliveries of the line in the editor.
    void LoadLineDeliveries();
    void ResetDeliveryEditor();
    void RecalcDeliveryTotal();
    void btnPOItemInsert_Click();
    void btnPOItemDelete_Click();
    void btnPOItemSave_Click();

    Grid* itemGrid() const;
    Grid* deliveryGrid() const;
    // The ID of the order shown; 0 for a new one.
    qint64 PONumber() const;

    IdCombo* cmbVendor;

protected:
    void ClearForm() override { ClearOrderFields(); }
    void BindSelector() override { BindVendors(); }
    QWidget* selector() const override { return cmbVendor; }
    void Form_Unload() override;

private:
    void ClearOrderFields();
    void ClearLineEntry();
    void RecalcTotals();
    bool ReopenPurchaseOrder();
    void SavePurchaseOrder(bool closeAtReceived);
    void lineSelected(int row);
    void recalcPriceExt();
    void applyVoidLock(bool locked);
    void showTotals();
    std::vector<purchasing::DeliveryRow> deliveryRows() const;

    TextBox *txtPONumber, *txtETA, *txtTrackNumber, *txtMemo, *txtPlantNumber, *txtSchedule, *txtPOApprovedBy,
        *txtPOApprovedDate;
    DatePicker *dtPODate, *dtShipDate;
    QLabel* lblStatus;
    IdCombo* cmbPlant;
    CheckBox *chkPOApproved, *chkPrintReceipt;
    IdCombo* cmbItem;
    TextBox *txtQty, *txtPriceEach;
    QLabel *lblPriceExt, *lblItem, *lblSubTotal, *lblTotal;
    MoneyBox *txtFreight, *txtMisc;
    QPushButton *btnInsert, *btnRemove, *btnClear;
    GridView* vsfgItems;
    QGroupBox* Frame1;
    DatePicker* dtPOItemDate;
    TextBox* txtPOItemQty;
    QLabel *lblPOItemTotal, *lblPOItemID, *lblPOItemRow, *lblPOItemDelete;
    QPushButton *btnPOItemInsert, *btnPOItemDelete, *btnPOItemSave;
    GridView* vsfgPOItem;
    ComboBox* cmbReceiveDates;
    QPushButton *btnReceiveRolls, *btnApprovePO, *btnNewPO, *btnClose, *btnOpenOrder, *btnVoidOrder, *btnReceive,
        *btnSave, *btnExit;

    // The raw-material list's companions, in its order.
    std::vector<purchasing::VendorItem> items_;
    // Saved lines removed since the order was opened.
    QList<qint64> removedLineIDs_;
    bool RollReceiptApplied = false;
    QList<qint64> rollSNs_;
    QString subTotal_ = QStringLiteral("0"), total_ = QStringLiteral("0");
};

} // namespace oe
