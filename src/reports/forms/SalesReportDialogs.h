/*
 * Declares one DialogSpec factory for each sales and document report, and a thin ReportDialog
 * subclass for each. Each subclass constructor calls its factory and passes the spec and the
 * parent to the ReportDialog frame. The subclasses add no members, so everything they show and run
 * comes from the frame and the spec. Q_OBJECT gives each class its own meta-object, and with it a
 * class name of its own. RegisterSalesActions ties the procedures and these dialogs into the
 * action table.
 */
#pragma once
// The sales report dialogs beside frmSalesByCustomer: by customer summary,
// group, shipping location, style and fabric, rep, buying group and
// ship-to state. Each is declared as data on the ReportDialog frame.
#include "reports/forms/ReportDialog.h"

namespace oe {

// Each factory answers a spec by value. A dialog calls its factory once, when it is constructed,
// so a change to a factory shows up the next time that dialog is opened.
DialogSpec SalesByCustomerSummaryDialog();
DialogSpec SalesByCustomerGroupDialog();
DialogSpec SalesByCustomerLocationDialog();
DialogSpec SalesByCustomerAndItemDialog();
DialogSpec SalesByCustomerAndItemGroupDialog();
DialogSpec SalesByRepCustomerAndItemDialog();
DialogSpec SalesByCustomerFurnitureFirstDialog();
DialogSpec SalesByRepDialog();
DialogSpec SalesByStateSummaryDialog();

// The document and purchasing report dialogs: one invoice, customer
// statements, open invoices, the receipt history and the J.B. Hunt feed.
DialogSpec InvoiceReportDialog();
// The document report factories follow the same pattern as the sales ones: one spec per report,
// used by the matching subclass below.
DialogSpec CustomerStatementReportDialog();
DialogSpec OpenInvoicesReportDialog();
DialogSpec POReceiptHistoryReportDialog();
DialogSpec JBHuntASNReportDialog();

// A spec-only dialog: all of its behaviour is inherited, and the spec it passes is the only thing
// that makes it differ from its siblings.
class frmSalesByCustomerSummary : public ReportDialog {
    Q_OBJECT
public:
    // The factory runs before the base constructor, so the spec is complete by the time
    // ReportDialog receives it.
    explicit frmSalesByCustomerSummary(QWidget* parent = nullptr) : ReportDialog(SalesByCustomerSummaryDialog(), parent) {}
};

class frmSalesByCustomerGroup : public ReportDialog {
    Q_OBJECT
public:
    explicit frmSalesByCustomerGroup(QWidget* parent = nullptr) : ReportDialog(SalesByCustomerGroupDialog(), parent) {}
};

class frmSalesByCustomerLocation : public ReportDialog {
    Q_OBJECT
public:
    explicit frmSalesByCustomerLocation(QWidget* parent = nullptr) : ReportDialog(SalesByCustomerLocationDialog(), parent) {}
};

class frmSalesByCustomerAndItem : public ReportDialog {
    Q_OBJECT
public:
    explicit frmSalesByCustomerAndItem(QWidget* parent = nullptr) : ReportDialog(SalesByCustomerAndItemDialog(), parent) {}
};

class frmSalesByCustomerAndItemGroup : public ReportDialog {
    Q_OBJECT
public:
    // Same construction as the one-line forms above; only the layout of the code differs.
    explicit frmSalesByCustomerAndItemGroup(QWidget* parent = nullptr)
        : ReportDialog(SalesByCustomerAndItemGroupDialog(), parent)
    {
    }
};

class frmSalesByRepCustomerAndItem : public ReportDialog {
    Q_OBJECT
public:
    explicit frmSalesByRepCustomerAndItem(QWidget* parent = nullptr)
        : ReportDialog(SalesByRepCustomerAndItemDialog(), parent)
    {
    }
};

class frmSalesByCustomerFurnitureFirst : public ReportDialog {
    Q_OBJECT
public:
    explicit frmSalesByCustomerFurnitureFirst(QWidget* parent = nullptr)
        : ReportDialog(SalesByCustomerFurnitureFirstDialog(), parent)
    {
    }
};

class frmSalesByRep : public ReportDialog {
    Q_OBJECT
public:
    explicit frmSalesByRep(QWidget* parent = nullptr) : ReportDialog(SalesByRepDialog(), parent) {}
};

class frmSalesByStateSummary : public ReportDialog {
    Q_OBJECT
public:
    explicit frmSalesByStateSummary(QWidget* parent = nullptr) : ReportDialog(SalesByStateSummaryDialog(), parent) {}
};

// The document report dialogs are built the same way as the sales ones, from their own factories
// declared above.
class frmInvoiceReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmInvoiceReport(QWidget* parent = nullptr) : ReportDialog(InvoiceReportDialog(), parent) {}
};

class frmCustomerStatementReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmCustomerStatementReport(QWidget* parent = nullptr) : ReportDialog(CustomerStatementReportDialog(), parent) {}
};

class frmOpenInvoicesReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmOpenInvoicesReport(QWidget* parent = nullptr) : ReportDialog(OpenInvoicesReportDialog(), parent) {}
};

class frmPOReceiptHistoryReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmPOReceiptHistoryReport(QWidget* parent = nullptr) : ReportDialog(POReceiptHistoryReportDialog(), parent) {}
};

class frmJBHuntASNReport : public ReportDialog {
    Q_OBJECT
public:
    // A parent of nullptr leaves the dialog without a parent widget, the same as for every other
    // constructor here.
    explicit frmJBHuntASNReport(QWidget* parent = nullptr) : ReportDialog(JBHuntASNReportDialog(), parent) {}
};

// Registers the sales report procedures and their dialogs, and the
// document report dialogs.
void RegisterSalesActions();

} // namespace oe
