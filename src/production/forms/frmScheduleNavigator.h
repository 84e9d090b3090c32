#pragma once
// The schedule navigator: the open order lines on one tab; on the other the
// schedule of a range of dates, line by line, edited in memory (collapse,
// drag with the right button, split, renumber, the "Stock" panel,
// duplicate, delete) and written by Save.
#include "production/OpenOrderLines.h"
#include "production/ScheduleGrid.h"
#include "production/ScheduleLists.h"
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"
#include "runtime/forms/GridFill.h"
#include "runtime/forms/GridView.h"

#include <QLabel>
#include <QScrollBar>
#include <QTabWidget>
#include <functional>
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

    // The open order lines and the moves onto the schedule.
    // Refills the grid a page at a time: the first rows at once, the rest
    // between the window's events.
    void LoadOrdersGrid();
    // Whether the open order lines are still coming in.
    bool OrdersFilling() const { return ordersFill_->filling(); }
    void btnMoveToSchedule_Click();
    void btnMoveToSchedule2_Click();
    // The "Reports" panel.
    void btnPrintProductionSchedule_Click();
    void btnPrintSupplySchedule_Click();
    void btnPrintCutSchedule_Click();
    void btnPrintOrderSchedule_Click();
    void btnPrintProductionBOMSched_Click();
    void btnOrdersInProduction_Click();
    void btnOrdersInProductionDetail_Click();
    void btnPrintLabels_Click();
    void btnPrintLabelsBig_Click();
    void btnPrintLabelsVC_Click();
    void btnPrintLabelsBC_Click();
    void btnPrintQuickLabel_Click();
    void btnPrintQuickLabelBig_Click();
    void btnPrintGrid_Click();
    // Prints the schedule grid; tests replace it. Gets the grid as it is
    // laid out for the print.
    std::function<void(GridView*, const GridView::PrintSetup&)> PrintGrid;

private:
    OpenOrderFilter orderFilter() const;
    void wireReportButtons();
    // The date range as the report procedures take it.
    QString startText() const;
    QString endText() const;
    // The line chosen for the reports: its ID, or empty for all lines.
    QString reportLineId() const;
    // The "Stock" panel's values.
    StockEntry stockEntry() const;
    bool preview() const;
    // The IDs of the schedules in the date range, when the user may print
    // their style tickets.
    QStringList ticketSchedules() const;
    // Fills the ticket work table from the "Stock" panel; false (with the
    // message) when the panel lacks a value.
    bool fillQuickLabels(bool big);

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
    GridFill* ordersFill_;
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
