#pragma once
// The schedule and work-in-progress report dialogs, each declared as data on
// the ReportDialog frame, and the registration of the schedule reports'
// procedures and dialogs.
#include "reports/forms/ReportDialog.h"

namespace oe {

class frmOrderProductionScheduleReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmOrderProductionScheduleReport(QWidget* parent = nullptr);
};

class frmScheduleOrderReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmScheduleOrderReport(QWidget* parent = nullptr);
};

class frmScheduleCutReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmScheduleCutReport(QWidget* parent = nullptr);
};

// Uncut, uncut pillows, unrun and unrun frames.
class frmUncutItemsReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmUncutItemsReport(QWidget* parent = nullptr);
};

class frmFrameWIPReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmFrameWIPReport(QWidget* parent = nullptr);
};

class frmFramePolyLegUsedReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmFramePolyLegUsedReport(QWidget* parent = nullptr);
};

DialogSpec OrderProductionScheduleDialog();
DialogSpec ScheduleOrderDialog();
DialogSpec ScheduleCutDialog();
DialogSpec UncutItemsDialog();
DialogSpec FrameWIPDialog();
DialogSpec FramePolyLegUsedDialog();

// The schedule reports' procedures, under the names the screens and menus
// run, and their dialogs.
void RegisterScheduleReportActions();

} // namespace oe
