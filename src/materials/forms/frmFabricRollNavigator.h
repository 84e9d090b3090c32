#pragma once
// The fabric roll navigator: every roll by fabric, purchase order,
// warehouse location, roll number and check-out location, with the total of
// their yards; prints the labels of the selected rows and opens a roll in
// the roll entry screen. It only reads.
#include "runtime/forms/Controls.h"
#include "runtime/forms/NavigatorForm.h"

namespace oe {

class frmFabricRollNavigator : public NavigatorForm {
    Q_OBJECT
public:
    explicit frmFabricRollNavigator(QWidget* parent = nullptr);
    ~frmFabricRollNavigator() override;
    void Form_Load() override;
    // The Search button.
    void UpdateGrids() override { UpdateRollGrid(); }

    // Lists the rolls of one fabric: the filters cleared ("Only Show Rolls
    // with Qty" kept), the fabric selected, the search run. A fabric the
    // list does not hold (inactive, or outside the fabric categories) is
    // added to it for as long as the screen is open; an ID that names no
    // raw material empties the grid.
    void LoadFabric(const QString& itemId);

    void btnClear_Click();
    void btnClipboard_Click();
    void btnPrint_Click();
    // Opens the roll of a grid row in the roll entry screen.
    void openRow(int row);

private:
    void ClearFilters();
    void UpdateRollGrid();
    void BindFabrics();

    IdCombo* cmbItem;
    TextBox *txtPO, *txtWarehouseLocation, *txtSNSearch, *txtCheckOutLocation, *txtTotalYards;
    CheckBox* chkHasQty;
    QPushButton *btnSearch, *btnClear, *btnClipboard, *btnPrint, *btnExit;
    GridView* vsfgItems;
    // Clip Board selected the whole grid; Print prints nothing until the
    // user picks rows again.
    bool wholeGridCopied_ = false;
};

} // namespace oe
