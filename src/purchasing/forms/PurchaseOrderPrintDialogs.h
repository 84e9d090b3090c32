#pragma once
// The purchase order print dialogs of Reports > Purchasing: one receipt, or
// one purchase order, previewed through the documents' print procedures.
#include "reports/forms/ReportDialog.h"

namespace oe {

// "Print Purchase Order Receipt": the receipts by order, date and number.
class frmPurchaseOrderReceiptPrint : public ReportDialog {
    Q_OBJECT
public:
    explicit frmPurchaseOrderReceiptPrint(QWidget* parent = nullptr);
};

// "Purchase Order Report": an approved order, redacted or not.
class frmPurchaseOrderReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmPurchaseOrderReport(QWidget* parent = nullptr);
};

DialogSpec PurchaseOrderReceiptPrintDialog();
DialogSpec PurchaseOrderReportDialog();

} // namespace oe
