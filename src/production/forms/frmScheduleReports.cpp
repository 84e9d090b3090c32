/*
 * Describes a standalone "Schedule Reports" dialog as data: two date pickers, a line combo and
 * seven report buttons. Each button carries the permission it needs and the action it runs, with
 * arguments taken from the dialog's controls or fixed. frmScheduleReports passes this spec to
 * ReportDialog, which builds and runs it. Unlike the navigator's "Reports" panel, preview is
 * always passed as true here.
 */
#include "production/forms/frmScheduleReports.h"

namespace oe {

namespace {

// Every line, active or not, by name; "***All Lines***" (no line filter)
// first.
const ListKind kLines{"***All Lines***", "SELECT ID, Name FROM Lines ORDER BY Name"};

} // namespace

DialogSpec ScheduleReportsDialog()
{
    DialogSpec s;
    s.caption = QStringLiteral("Schedule Reports");
    s.dates = {{"dtStart", "Begin Date"}, {"dtEnd", "End Date"}};
    s.combos = {{"cmbLine", "Line", kLines, true, false, false}};
    // These read the controls by the names given in s.dates and s.combos, so a renamed control
    // must be renamed in both places.
    const DialogArg from = DateOf("dtStart"), to = DateOf("dtEnd"), line = IdOf("cmbLine");
    const QString schedule = QStringLiteral("Schedule Report"), sales = QStringLiteral("Sales By Customer");
    // The argument lists follow the navigator's report buttons. For example, the production
    // schedule gets begin, end, true, false and the line ID, while the supply schedule always gets
    // an empty line.
    s.buttons = {
        {"btnPrintProductionSchedule", "Print Production Schedule", schedule,
         {{}, "PrintScheduleReport", {from, to, Fixed(true), Fixed(false), line}}},
        {"btnPrintSupplySchedule", "Print Supply Schedule", schedule,
         {{}, "PrintScheduleReport", {from, to, Fixed(true), Fixed(true), Fixed(QString())}}},
        {"btnPrintCutSchedule", "Print Cut Schedule", schedule,
         {{}, "PrintCutSchedule", {from, to, Fixed(true), Fixed(false), line}}},
        {"btnPrintOrderSchedule", "Print Order Schedule", schedule, {{}, "PrintOrderSchedule", {from, to, Fixed(true)}}},
        {"btnPrintProductionBOMSched", "Print Production BOM Sched", schedule,
         {{}, "PrintScheduleBOMReport", {from, to, Fixed(true)}}},
        {"btnOrdersInProduction", "Orders in Production", sales,
         {{}, "PrintSalesOrdersInProductionReport", {from, to, Fixed(true), Fixed(true)}}},
        {"btnOrdersInProductionDetail", "Orders in Production Detail", sales,
         {{}, "PrintSalesOrdersInProductionReport", {from, to, Fixed(false), Fixed(true)}}},
    };
    return s;
}

frmScheduleReports::frmScheduleReports(QWidget* parent) : ReportDialog(ScheduleReportsDialog(), parent) {}

} // namespace oe
