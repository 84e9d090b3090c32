#pragma once
// The dialogs of the order reports and of the sales reports by item, and
// the registration of those reports' procedures and dialogs.
#include "reports/forms/ReportDialog.h"

namespace oe {

// Back orders and unshipped orders: the statuses, customer-service orders
// or the others, fully shipped lines, only fully run orders.
class frmBackOrderUnshippedOrderReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmBackOrderUnshippedOrderReport(QWidget* parent = nullptr);
};

// The unshipped lines of the open orders of an order-date range.
class frmOpenOrdersByDetailReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmOpenOrdersByDetailReport(QWidget* parent = nullptr);
};

// Sales detail: every invoiced line of a date range.
class frmSalesDetailReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmSalesDetailReport(QWidget* parent = nullptr);
};

// Sales by style and customer.
class frmSalesByItem : public ReportDialog {
    Q_OBJECT
public:
    explicit frmSalesByItem(QWidget* parent = nullptr);
};

// Sales by style and fabric, with the category and the detail switch.
class frmSalesByItemOnly : public ReportDialog {
    Q_OBJECT
public:
    explicit frmSalesByItemOnly(QWidget* parent = nullptr);
};

// Pieces and dollars shipped, or ordered, per week of a year.
class frmSalesByWeekReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmSalesByWeekReport(QWidget* parent = nullptr);
};

class frmOrdersByWeekReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmOrdersByWeekReport(QWidget* parent = nullptr);
};

// The sales order ship schedule, with or without the lines.
class frmSalesOrderSummaryReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmSalesOrderSummaryReport(QWidget* parent = nullptr);
};

// Quantity shipped per chosen style and month (no menu item opens it).
class frmSalesByItemMonthReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmSalesByItemMonthReport(QWidget* parent = nullptr);
};

// Order dollars per customer in 52 weeks from a start date.
class frmOrderCountByCustomerReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmOrderCountByCustomerReport(QWidget* parent = nullptr);
};

// Ordered quantity per month of chosen SKUs, or of chosen style groups.
class frmSalesByItemChartReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmSalesByItemChartReport(QWidget* parent = nullptr);
};

class frmSalesByGroupChartReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmSalesByGroupChartReport(QWidget* parent = nullptr);
};

// The AmpTab order history of a date range.
class frmOrderHistoryAmpTabReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmOrderHistoryAmpTabReport(QWidget* parent = nullptr);
};

// Order lines by SKU and customer: open lines, open lines of an order-date
// range with the collection, or every line of a range.
class frmOpenItemByStyleReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmOpenItemByStyleReport(QWidget* parent = nullptr);
};

class frmOpenOrdersByCollectionReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmOpenOrdersByCollectionReport(QWidget* parent = nullptr);
};

class frmAllItemByStyleReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmAllItemByStyleReport(QWidget* parent = nullptr);
};

// The lines shipped on the invoices of a range by SKU and customer.
class frmSalesByStyleFabricCustomer : public ReportDialog {
    Q_OBJECT
public:
    explicit frmSalesByStyleFabricCustomer(QWidget* parent = nullptr);
};

DialogSpec OpenItemByStyleDialog();
DialogSpec OpenOrdersByCollectionDialog();
DialogSpec AllItemByStyleDialog();
DialogSpec SalesByStyleFabricCustomerDialog();
DialogSpec OrderHistoryAmpTabDialog();
DialogSpec OrderCountByCustomerDialog();
DialogSpec SalesByItemChartDialog();
DialogSpec SalesByGroupChartDialog();
DialogSpec SalesOrderSummaryDialog();
DialogSpec SalesByItemMonthDialog();
DialogSpec SalesByWeekDialog();
DialogSpec OrdersByWeekDialog();
DialogSpec SalesByItemDialog();
DialogSpec SalesByItemOnlyDialog();
DialogSpec BackOrderUnshippedOrderDialog();
DialogSpec OpenOrdersByDetailDialog();
DialogSpec SalesDetailDialog();

void RegisterOrderReportActions();

} // namespace oe
