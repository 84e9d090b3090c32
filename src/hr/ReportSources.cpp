/*
 * Registers each employee report's rows function under its report definition name, so the
 * definitions check can fetch sample rows straight from the database. Every lambda fixes sample
 * arguments instead of reading a dialog.
 */
#include "hr/ReportSources.h"

#include "hr/EmployeeReports.h"

namespace oe::hr {

using reports::RegisterSource;

void RegisterHrSources()
{
    // One fixed day, written as the dialogs write dates, serves as the as-of date and as both ends
    // of each date range; it is captured by value into the lambdas that use it.
    const QString day = QStringLiteral("6/30/2024");
    RegisterSource("crptEmployeeFMLAReport", [](Db& db) { return EmployeeFMLARows(db, "1", "2024"); });
    RegisterSource("crptEmployeeListing", [](Db& db) { return EmployeeListingRows(db); });
    // "0", "0" asks for every employee and every department.
    RegisterSource("crptEmployeePointDataReport", [day](Db& db) { return EmployeePointDataRows(db, day, "0", "0"); });
    RegisterSource("crptEmployeePointDataSummaryReport", [day](Db& db) { return EmployeePointDataSummaryRows(db, day); });
    RegisterSource("crptEmployeeEvaluationReport", [day](Db& db) { return EmployeeEvaluationRows(db, day, day); });
    RegisterSource("crptEmployeePerfectAttendanceReport",
                   [day](Db& db) { return EmployeePerfectAttendanceRows(db, day, day); });
    RegisterSource("crptEmployeeWriteupReportSingle", [](Db& db) { return EmployeeWriteUpRows(db, "1"); });
    RegisterSource("crptEmployeePointsFileReport", [day](Db& db) { return EmployeePointsFileRows(db, day, day); });
}

} // namespace oe::hr
