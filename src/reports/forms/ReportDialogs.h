#pragma once
// Report dialogs, each declared as data on the ReportDialog frame.
#include "reports/forms/ReportDialog.h"

namespace oe {

// The style price list: the chosen styles go to ShowItemListingReport.
class frmItemPriceListReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmItemPriceListReport(QWidget* parent = nullptr);
};

// Sales by customer and invoice, with or without the line details.
class frmSalesByCustomer : public ReportDialog {
    Q_OBJECT
public:
    explicit frmSalesByCustomer(QWidget* parent = nullptr);
};

// The finished-goods adjustments of a style at a location.
class frmItemHistoryReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmItemHistoryReport(QWidget* parent = nullptr);
};

DialogSpec ItemPriceListDialog();
DialogSpec SalesByCustomerDialog();
DialogSpec ItemHistoryDialog();

} // namespace oe
