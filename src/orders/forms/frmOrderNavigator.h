#pragma once
#include "orders/OrderDocumentRuns.h"
#include "orders/OrderNavigator.h"
#include "runtime/forms/Controls.h"
#include "runtime/forms/NavigatorForm.h"

#include <QGroupBox>

namespace oe {

// The sales order navigator: every sales order found by customer, group,
// status, dates, state, rep, location, approval status, terms and load;
// the lines of the order moved to; and the actions on the listed orders
// (order form, copies, customer-service tickets, documents, queues,
// print-outs and shipping labels).
class frmOrderNavigator : public NavigatorForm {
    Q_OBJECT
public:
    explicit frmOrderNavigator(QWidget* parent = nullptr);
    ~frmOrderNavigator() override;
    void Form_Load() override;
    // The search with the filters as they stand; empties the line grid.
    void UpdateGrids() override;
    // The filters as they stand.
    orders::OrderNavigatorFilters filters() const;
    orders::SearchReportFilters reportFilters() const;

    void btnClear_Click();
    void btnExit_Click() { unload(); }
    void vsfgOrders_DblClick();
    void chkShowInactiveCustomers_Click();
    void cmbCustomer_LostFocus();
    void vsfgOrders_AfterRowColChange(int newRow);

    // Order navigator actions.
    void btnCopy_Click();
    void btnGenerateCSTickets_Click();
    void btnPrint_Click();
    void btnNewShipment_Click();
    void btnNewOrder_Click();
    void btnCreateCITFile_Click();
    void btnCreatePO_Click() {}

    // Acknowledgements.
    void btnEmailAcks_Click();
    void btnExportAcks_Click();
    void btnExportAcksLocal_Click();

    // Print-outs.
    void btnPrintSearch_Click();
    void btnExportResultsLong_Click();
    void btnPrintCSExport_Click();
    void btnPrintSearchShort_Click();
    void btnPrintSearchShortRep_Click();
    void btnPrintCutSched_Click();
    void btnPrintOrderSchedule_Click();
    void btnPrintSO_Click();
    void btnPrintShipHistory_Click();
    void btnPrintShipLabel_Click();

    Grid& orders() const { return *vsfgOrders->grid(); }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void fillCustomers();
    // The order form, when the user may open it.
    bool openOrderForm(qint64 orderId);
    QList<orders::AckOrder> ackBlock() const;
    // The search-result reports: refused on an empty grid.
    void searchReport(const QString& procedure, const QVariantList& args);
    bool searchResultsPresent();

    IdCombo *cmbCustomer, *cmbSalesRep, *cmbLocation, *cmbTerms;
    QStringList customerInactive_;  // each customer's Inactive flag, as cmbCustomer lists them
    qint64 shownOrder_ = 0;  // the order whose lines the line grid shows
    ComboBox *cmbGroup, *cmbState, *cmbAppStatus;
    ListBox* cmbStatus;
    CheckBox *chkShowInactiveCustomers, *chkOrderDate, *chkShipDate, *chkHideCS, *chkOnlyCS;
    TextBox *txtOrderNumber, *txtOrderID, *txtLoadID;
    DatePicker *dtStartDate, *dtEndDate, *dtStartDateShip, *dtEndDateShip;
    QGroupBox *Frame1, *Frame2, *Frame3;
    GridView *vsfgOrders, *vsfgItems;
};

} // namespace oe
