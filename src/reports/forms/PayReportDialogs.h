#pragma once
// The piece-rate pay, kit and bundle-ticket report dialogs, each declared as
// data on the ReportDialog frame, and the registration of the pay and ticket
// reports' procedures and dialogs.
#include "reports/forms/ReportDialog.h"

namespace oe {

class frmProductionFrameReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmProductionFrameReport(QWidget* parent = nullptr);
};

class frmProductionCutReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmProductionCutReport(QWidget* parent = nullptr);
};

// The chosen lines go to the report as a quoted list; with none chosen Ok
// does nothing.
class frmProductionPayUpholsteryReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmProductionPayUpholsteryReport(QWidget* parent = nullptr);
};

// The standard, detail or export layout of the pay lines, of the department
// typed or chosen (none: every department).
class frmProductionPayDataReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmProductionPayDataReport(QWidget* parent = nullptr);
};

class frmProductionKitUsageReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmProductionKitUsageReport(QWidget* parent = nullptr);
};

class frmBundleTicketPaySummaryReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmBundleTicketPaySummaryReport(QWidget* parent = nullptr);
};

// The ticket definitions of the chosen ticket types, for the workbook.
class frmBundleTicketExportReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmBundleTicketExportReport(QWidget* parent = nullptr);
};

DialogSpec ProductionFrameDialog();
DialogSpec ProductionCutDialog();
DialogSpec ProductionPayUpholsteryDialog();
DialogSpec ProductionPayDataDialog();
DialogSpec ProductionKitUsageDialog();
DialogSpec BundleTicketPaySummaryDialog();
DialogSpec BundleTicketExportDialog();

// The pay and ticket reports' procedures, under the names the dialogs and
// menus run, and their dialogs.
void RegisterPayTicketReportActions();

} // namespace oe
