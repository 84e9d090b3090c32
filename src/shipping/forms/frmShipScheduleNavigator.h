#pragma once
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"
#include "runtime/forms/GridFill.h"
#include "runtime/forms/GridView.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>

namespace oe {

// Dock appointments of open orders: the orders still without one on the
// left (with the notes of an order), the week's calendar on the right.
class frmShipScheduleNavigator : public Form {
    Q_OBJECT
public:
    explicit frmShipScheduleNavigator(QWidget* parent = nullptr);
    void Form_Load() override;

    void LoadUnscheduledOrders();
    void LoadWeekCalendar();
    void LoadOrderNotes();
    void ClearNoteEntry();

    void btnSchedule_Click();
    void btnUpdate_Click();
    void btnDeleteSched_Click();
    void btnSearch_Click();
    void btnSaveNotes_Click();
    void btnPrintOrders_Click();
    void btnPrintBackOrders_Click();
    void btnClipBoard_Click();
    void btnExpand_Click();
    void btnBack_Click() { moveWeek(-7); }
    void btnForward_Click() { moveWeek(7); }
    void chkCustServ_Click();

    // The calendar's mouse: the press takes the current cell as the
    // block's first corner; the release takes the selection's far end as
    // the other and remembers the appointments in the block.
    void vsfgSched_MouseDown();
    void vsfgSched_MouseUp();
    void vsfgSched_DblClick();
    void vsfgOrders_DblClick();

    Grid* orders() const { return vsfgOrders->grid(); }
    Grid* notes() const { return vsfgNotes->grid(); }
    Grid* sched() const { return vsfgSched->grid(); }
    Grid* schedKeys() const { return vsfgSchedID; }
    // The appointments Update moves.
    const QList<qint64>& blockAppointments() const { return blockIds_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void moveWeek(int days);
    void vsfgSched_AfterRowColChange(int newRow, int newCol);
    void vsfgOrders_AfterRowColChange(int oldRow, int newRow);
    void vsfgNotes_AfterRowColChange(int newRow);
    void ArrangePanels();
    QDate weekOf() const;
    // Brings in every order still to come, at once.
    void finishOrders() { ordersFill_->finish(); }
    // The order IDs of the selected orders-grid rows, top down.
    QList<qint64> selectedOrders() const;
    // Opens the order form on an order, for a user who may enter orders.
    void openOrder(qint64 orderId);

    QTabWidget* tabMain;
    // Tab "UnScheduled Orders".
    CheckBox *chkSchedDate, *chkLoadNo, *chkCustServ, *chkHideShipHold, *chkHideOrderNo, *chkHideOrderDate,
        *chkHideReqShipDate;
    DatePicker *dtStartDate, *dtEndDate, *dtShipDate;
    TextBox *txtSearchOrderNumber, *txtSearchOrderID, *txtLoadNoStart, *txtLoadNoStop;
    ComboBox *cmbOrderStatus, *cmbTime;
    GridView* vsfgOrders;
    // Fills vsfgOrders a page at a time.
    GridFill* ordersFill_;
    QPushButton *btnRefreshOrders, *btnClipBoard, *btnSchedule, *btnPrintOrders, *btnPrintBackOrders, *btnExpand;
    // Tab "Notes".
    TextBox *txtOrderID, *txtOrderIDNumber, *txtNoteID, *txtNotes, *txtEnteredBy;
    GridView* vsfgNotes;
    CheckBox* chkCut;
    QPushButton* btnSaveNotes;
    // Frame "Schedule".
    QGroupBox* fraSchedule;
    TextBox *txtWeekOf, *txtShipLoadID, *txtOrderSearch;
    QPushButton *btnBack, *btnForward, *btnUpdate, *btnDeleteSched, *btnSearch;
    GridView* vsfgSched;
    Grid* vsfgSchedID;
    CheckBox* chkHideShipped;
    DatePicker* dtShipDate2;
    ComboBox* cmbTime2;

    bool Expanded = false;
    int BlockFirstRow = 0, BlockLastRow = 0, BlockFirstCol = 0, BlockLastCol = 0;
    QList<qint64> blockIds_;
};

} // namespace oe
