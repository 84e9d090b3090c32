/*
 * Registers the attendance actions by name. Each screen gets an action that loads its form and
 * ignores any arguments. Each employee report gets an action that turns its positional arguments
 * into the report call against db(). The navigator's buttons reach the reports only through these
 * names, so a name here and a name passed to Actions::run must match exactly.
 */
#include "hr/forms/RegisterActions.h"

#include "app/MainMod.h"
#include "hr/EmployeeReports.h"
#include "hr/forms/HrScreens.h"
#include "hr/forms/frmEmployeePointNavigator.h"
#include "runtime/Actions.h"

namespace oe {

namespace {
// The action's name comes from FormName applied to the form class's meta-object, so it follows the
// class rather than a written string.
template <class F> void screen()
{
    Actions::define(FormName(F::staticMetaObject), [](const QVariantList&) { FormRegistry::instance().load<F>(); });
}
// A missing argument gives an empty string, because QVariantList::value returns a null QVariant
// past the end.
QString arg(const QVariantList& a, int i) { return a.value(i).toString(); }
} // namespace

void RegisterHrActions()
{
    screen<frmPointItemEntry>();
    screen<frmEmployeePointNavigator>();
    screen<frmEmployeeWriteUps>();
    screen<frmEmployeeWriteUpEntry>();
    screen<frmEmployeeFMLA>();
    screen<frmEmployeePointDetailReport>();

    using namespace hr;
    Actions::define("ShowEmployeeFMLAReport", [](const QVariantList& a) { ShowEmployeeFMLAReport(db(), arg(a, 0), arg(a, 1)); });
    Actions::define("ShowEmployeeListingReport", [](const QVariantList&) { ShowEmployeeListingReport(db()); });
    Actions::define("ShowEmployeePointDataReport", [](const QVariantList& a) {
        ShowEmployeePointDataReport(db(), arg(a, 0), arg(a, 1), arg(a, 2));
    });
    Actions::define("ShowEmployeePointDataSummaryReport",
                    [](const QVariantList& a) { ShowEmployeePointDataSummaryReport(db(), arg(a, 0)); });
    Actions::define("ShowEmployeeEvaluationReport",
                    [](const QVariantList& a) { ShowEmployeeEvaluationReport(db(), arg(a, 0), arg(a, 1)); });
    Actions::define("ShowEmployeePerfectAttendanceReport",
                    [](const QVariantList& a) { ShowEmployeePerfectAttendanceReport(db(), arg(a, 0), arg(a, 1)); });
    Actions::define("ShowEmployeePointsFileReport",
                    [](const QVariantList& a) { ShowEmployeePointsFileReport(db(), arg(a, 0), arg(a, 1)); });
    // The second argument is read as an int and the third as a bool; when they are absent they
    // become 0 and false.
    Actions::define("PrintEmployeeWriteUp", [](const QVariantList& a) {
        PrintEmployeeWriteUp(db(), arg(a, 0), a.value(1).toInt(), a.value(2).toBool());
    });
}

} // namespace oe
