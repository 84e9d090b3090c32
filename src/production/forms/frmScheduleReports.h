#pragma once
// The schedule reports of a date range: seven report buttons, each with its
// own permission and procedure; the dialog stays open between reports.
#include "reports/forms/ReportDialog.h"

namespace oe {

DialogSpec ScheduleReportsDialog();

class frmScheduleReports : public ReportDialog {
    Q_OBJECT
public:
    explicit frmScheduleReports(QWidget* parent = nullptr);
};

} // namespace oe
