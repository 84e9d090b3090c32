#pragma once
// The schedule navigator: the open order lines on one tab; on the other the
// schedule of a range of dates, line by line, edited in memory (collapse,
// drag with the right button, split, renumber, the "Stock" panel,
// duplicate, delete) and written by Save.
#include "production/ScheduleGrid.h"
#include "production/ScheduleLists.h"
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"
#include "runtime/forms/GridView.h"

#include <QLabel>
#include <QScrollBar>
#include <QTabWidget>
#include <vector>

namespace oe {

class frmScheduleNavigator : public Form {
    Q_OBJECT
public:
    explicit frmScheduleNavigator(QWidget* parent = nullptr);
    void Form_Load() override;

    void RefreshScheduleGrid();
    void RefreshScheduleSummary(bool renumber);
    void SaveSchedule();
    void ClearItemEntry();
    // The IDs of schedule rows taken out of the grid since the last load or
    // save, which the next save deletes.
    const QList<qint64>& PendingDeletes() const { return pending_; }

    void btnRefreshSched_Click();
    void btnInsert_Click();
    void btnClear_Click() { ClearItemEntry(); }
    void btnDuplicate_Click();
    void btnDelete_Click();
    void btnRenumber_Click() { RefreshScheduleSummary(true); }
    void cmdSplit_Click();
    void btnClipBoard_Click();
    void btnScheduleClipBoard_Click();
    void cmbItem_Click();

private:
    ScheduleSort sortChosen() const;
    bool runOrderView() const { return optRunOrder->Value(); }
    void datesChanged();
    void loadCurrentRow();
    void showSelectionTotals();
    void showOrderPieces();
    void fillChoices(IdCombo* box, const std::vector<NamedId>& list);
    void setPending(const QList<qint64>& ids);

    QTabWidget* SSTab1;
    QScrollBar* VScroll1;
    // Open Orders
    IdCombo* cmbCustomer;
    CheckBox *chkOrderDate, *chkShipDate, *chkUnscheduledOrders;
    DatePicker *dtStartDate, *dtEndDate, *dtStartDateShip, *dtEndDateShip, *dtScheduleDate;
    OptionButton *optCustomer, *optOrder, *optShip;
    IdCombo* cmbLineOrder;
    QPushButton *btnRefreshOrders, *btnMoveToSchedule;
    GridView* vsfgOrders;
    QLabel* lblPieces2;
    // Schedule: the "Stock" panel
    DatePicker* dtDate;
    IdCombo *cmbLine, *cmbItem, *cmbSize1, *cmbSize2, *cmbColor;
    std::vector<double> itemRunTimes_;  // cmbItemAverageRunTime
    TextBox *txtQty, *txtItemNote, *txtRow, *txtSKU, *txtUPC;
    CheckBox *chkPrintProp65, *chkShortLabel, *chkPrintNameOnTicket;
    QPushButton *btnInsert, *btnClear, *btnPrintSNLabelNew, *btnPrintSNLabel;
    ComboBox* cmbDeleted;
    // "Reports"
    ComboBox* cmbLinePrint;
    IdCombo* cmbLocation;
    TextBox* txtSkip;
    CheckBox* chkPreview;
    QPushButton *btnPrintGrid, *btnScheduleClipBoard;
    // moving schedule rows
    DatePicker* dtScheduleDate2;
    IdCombo* cmbLineOrder2;
    QPushButton* btnMoveToSchedule2;
    // summary
    GridView* vsfgSummary;
    QPushButton* btnClipBoard;
    QLabel *lblPieces, *lblTime, *lblTimeEff;
    // the schedule
    DatePicker *dtStart, *dtEnd;
    QPushButton *btnRefreshSched, *btnRenumber, *btnSave, *btnDelete, *btnDuplicate, *cmdSplit;
    OptionButton *optRunOrder, *optLine, *optSortFrame, *optSortOrderNo;
    CheckBox* chkReleased;
    GridView* vsfgSched;
    TextBox* txtSplitQTy;

    QList<qint64> pending_;
    bool loadingRow_ = false;
};

} // namespace oe
