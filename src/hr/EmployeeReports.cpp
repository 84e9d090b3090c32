/*
 * Builds the rows of the employee reports and runs each through RunReport, which takes a report
 * definition name, a company-header style and a callback that builds the Table from a Db. Each
 * Rows function composes SQL with ReportQuery: the SELECT and FROM text, then where with its
 * parameters, optional id filters, then the ORDER BY tail, then rows. Several share kEntryColumns
 * and entriesOf, which join each employee to the point entries of a date window. The helper tables
 * (TotalPointsTable, HireDatesTable, EmployeeSet, PersonalDaysTable) append their parameters to
 * Params in call order, before the window's own bounds are pushed.
 */
#include "hr/EmployeeReports.h"

#include "hr/Attendance.h"
#include "hr/Standing.h"
#include "runtime/Clock.h"
#include "runtime/SharedProcs.h"

namespace oe::hr {

using report::CompanyHeader;
using reports::DateArg;
using reports::ReportQuery;
using reports::ReportRun;
using reports::RunReport;

namespace {

// The entry and item columns several reports list; the query must include entriesOf so these
// tables are joined.
const char* const kEntryColumns = "EmployeePointData.PointDate, EmployeePointData.Notes, PointItems.Name AS ItemName,"
                                  " PointItems.Description";

// The entries of a window joined to each employee (one row per entry), and
// their items.
QString entriesOf(Db& db, const QString& from, const QString& to)
{
    // The window test sits in the join's ON clause, so entries outside it are left out while the
    // employee row stays, with null entry columns; each report's WHERE then decides whether such
    // rows remain.
    return QStringLiteral(" LEFT JOIN EmployeePointData ON LineEmployees.ID = EmployeePointData.EmployeeID AND %1"
                          " LEFT JOIN PointItems ON EmployeePointData.PointItemID = PointItems.ID")
        .arg(db.dialect().midnightRange(QStringLiteral("EmployeePointData.PointDate"), from, to));
}

// Four-line company header unless the caller names another.
ReportRun run(const char* definition, CompanyHeader header = CompanyHeader::FourLine)
{
    ReportRun r;
    r.definition = QString::fromLatin1(definition);
    r.header = header;
    return r;
}

} // namespace

Table EmployeeFMLARows(Db& db, const QString& employeeId, const QString& year)
{
    // A year or an ID that is no number reads as 0: nobody.
    const auto window = FmlaYear(year);
    // With no valid year the fallback window starts the day after it ends.
    const DayWindow w = window.value_or(DayWindow{QDate(2000, 1, 2), QDate(2000, 1, 1)});
    // Inner joins to the time system and to FMLA items: one row per FMLA punch day of the one
    // active employee asked for.
    return ReportQuery(db, QStringLiteral(
                               "SELECT LineEmployees.EmployeeID, LineEmployees.ID, LineEmployees.Name,"
                               " LineEmployees.Department, LineEmployees.Supervisor, LineEmployees.JobTitle,"
                               " LineEmployees.HireDate, TimeSystemData.PunchDate,"
                               " COALESCE(TimeSystemData.ScheduledHours, 0) AS ScheduledHours, TimeSystemData.NotesDayPoint"
                               " FROM LineEmployees JOIN TimeSystemData ON LineEmployees.ID = TimeSystemData.EmployeeID"
                               " JOIN PointItems ON TimeSystemData.DayPointID = PointItems.ID"))
        .where(QStringLiteral("COALESCE(LineEmployees.InActive, 0) = 0 AND PointItems.FMLA = 1 AND ") +
                   db.dialect().dayRange(QStringLiteral("TimeSystemData.PunchDate"), QStringLiteral(":from"),
                                         QStringLiteral(":to")) +
                   QStringLiteral(" AND LineEmployees.ID = :id"),
               {{QStringLiteral(":from"), w.from},
                {QStringLiteral(":to"), w.to},
                {QStringLiteral(":id"), qint64(ToDouble(employeeId))}})
        .tail(QStringLiteral("ORDER BY LineEmployees.Name, LineEmployees.ID, TimeSystemData.PunchDate"))
        .rows();
}

void ShowEmployeeFMLAReport(Db& db, const QString& employeeId, const QString& year)
{
    RunReport(db, run("crptEmployeeFMLAReport", CompanyHeader::None),
              [&](Db& d) { return EmployeeFMLARows(d, employeeId, year); });
}

Table EmployeeListingRows(Db& db)
{
    // The flags are coalesced to 0 so the report gets no nulls; active employees only, by name
    // then ID.
    return ReportQuery(db, QStringLiteral("SELECT ID, Name, Line, Department, Supervisor, JobTitle, HireDate,"
                                          " COALESCE(LineEmployee, 0) AS LineEmployee,"
                                          " COALESCE(FrameEmployee, 0) AS FrameEmployee,"
                                          " COALESCE(PointTracking, 0) AS PointTracking FROM LineEmployees"))
        .where(QStringLiteral("InActive = 0"))
        .tail(QStringLiteral("ORDER BY Name, ID"))
        .rows();
}

void ShowEmployeeListingReport(Db& db)
{
    RunReport(db, run("crptEmployeeListing"), [](Db& d) { return EmployeeListingRows(d); });
}

Table EmployeePointDataRows(Db& db, const QString& asOfDate, const QString& employeeId, const QString& departmentId)
{
    // The window is YearTo the as-of date; its bounds are pushed after the parameters
    // HireDatesTable and TotalPointsTable appended, in that order.
    const QDate d = DateArg(asOfDate);
    const DayWindow w = YearTo(d);
    Params p;
    const QString hires = HireDatesTable(p);
    const QString tp = TotalPointsTable(db, w, p);
    p.push_back({QStringLiteral(":wFrom"), w.from});
    p.push_back({QStringLiteral(":wTo"), w.to});
    // With the entry tests in WHERE, an employee with no entry in the window has a null PointDate,
    // fails the hire-date test and drops out; entries dated before the hire date drop out too.
    return ReportQuery(db, QStringLiteral("SELECT LineEmployees.ID, LineEmployees.Name, LineEmployees.Department,"
                                          " LineEmployees.Supervisor, LineEmployees.JobTitle, HireDates.HireDate,"
                                          " COALESCE(TP.TotalPoints, 0) AS TotalPoints, %1, EmployeePointData.Points"
                                          " FROM LineEmployees LEFT JOIN %2 ON LineEmployees.ID = HireDates.EmployeeID"
                                          " LEFT JOIN %3 ON LineEmployees.ID = TP.EmployeeID%4")
                               .arg(QLatin1String(kEntryColumns), hires, tp,
                                    entriesOf(db, QStringLiteral(":wFrom"), QStringLiteral(":wTo"))))
        .where(QStringLiteral("LineEmployees.InActive = 0 AND LineEmployees.PointTracking = 1"
                              " AND COALESCE(EmployeePointData.Deleted, 0) = 0"
                              " AND EmployeePointData.PointDate >= HireDates.HireDate"),
               p)
        .id(employeeId, QStringLiteral("LineEmployees.ID"), {QStringLiteral("0")})
        .id(departmentId, QStringLiteral("LineEmployees.DepartmentID"), {QStringLiteral("0")})
        .tail(QStringLiteral("ORDER BY LineEmployees.Department, LineEmployees.Supervisor, LineEmployees.Name,"
                             " LineEmployees.ID, EmployeePointData.PointDate"))
        .rows();
}

void ShowEmployeePointDataReport(Db& db, const QString& asOfDate, const QString& employeeId,
                                 const QString& departmentId)
{
    RunReport(db, run("crptEmployeePointDataReport"),
              [&](Db& d) { return EmployeePointDataRows(d, asOfDate, employeeId, departmentId); });
}

Table EmployeePointDataSummaryRows(Db& db, const QString& asOfDate)
{
    const QDate d = DateArg(asOfDate);
    const DayWindow w = YearTo(d);
    Params p;
    const QString employees = EmployeeSet(p);
    const QString tp = TotalPointsTable(db, w, p);
    // Personal days count from 1 January of the as-of year while the point total uses the YearTo
    // window; the shown total is the first minus the second.
    const QString tpd = PersonalDaysTable(QDate(d.year(), 1, 1), p);
    p.push_back({QStringLiteral(":wFrom"), w.from});
    p.push_back({QStringLiteral(":wTo"), w.to});
    return ReportQuery(db, QStringLiteral("SELECT LineEmployees.ID, LineEmployees.Name, LineEmployees.Department,"
                                          " LineEmployees.Supervisor, LineEmployees.JobTitle, LineEmployees.HireDate,"
                                          " COALESCE(TP.TotalPoints, 0) - COALESCE(TPD.TotalPersonalDays, 0) AS TotalPoints,"
                                          " %1, EmployeePointData.Points"
                                          " FROM %2 LEFT JOIN %3 ON LineEmployees.ID = TP.EmployeeID%4"
                                          " LEFT JOIN %5 ON LineEmployees.ID = TPD.EmployeeID")
                               .arg(QLatin1String(kEntryColumns), employees, tp,
                                    entriesOf(db, QStringLiteral(":wFrom"), QStringLiteral(":wTo")), tpd))
        .where(QStringLiteral("LineEmployees.InActive = 0 AND LineEmployees.PointTracking = 1"
                              " AND PointItems.PersonalDay = 0 AND COALESCE(EmployeePointData.Deleted, 0) = 0"),
               p)
        .tail(QStringLiteral("ORDER BY LineEmployees.Name, LineEmployees.ID, EmployeePointData.PointDate"))
        .rows();
}

void ShowEmployeePointDataSummaryReport(Db& db, const QString& asOfDate)
{
    RunReport(db, run("crptEmployeePointDataSummaryReport"),
              [&](Db& d) { return EmployeePointDataSummaryRows(d, asOfDate); });
}

Table EmployeeEvaluationRows(Db& db, const QString& dateFrom, const QString& dateTo)
{
    const Dialect& dl = db.dialect();
    const QDate f = DateArg(dateFrom), t = DateArg(dateTo);
    Params p;
    const QString employees = EmployeeSet(p);
    const QString tp = TotalPointsTable(db, YearTo(t), p);
    p.push_back({QStringLiteral(":f"), f});
    p.push_back({QStringLiteral(":t"), t});
    // The day count dayDiff gives between the hire date and :f picks the label: up to 30 the
    // 30-day one, up to 60 the 60-day one, up to 90 the 90-day one, anything more the one-year
    // one.
    const QString since = dl.dayDiff(QStringLiteral("LineEmployees.HireDate"), QStringLiteral(":f"));
    const QString evalType = QStringLiteral("CASE WHEN %1 <= 30 THEN '30 Day Evaluation'"
                                            " WHEN %1 <= 60 THEN '60 Day Evaluation'"
                                            " WHEN %1 <= 90 THEN '90 Day Evaluation'"
                                            " ELSE 'One Year Evaluation' END")
                                 .arg(since);
    // An employee is listed when the hire date plus 30, 60, 90 or 365 days falls from :f to :t;
    // any one match is enough.
    QStringList anniversaries;
    for (const char* n : {"30", "60", "90", "365"})
        anniversaries << dl.midnightRange(dl.addDays(QStringLiteral("LineEmployees.HireDate"), QString::fromLatin1(n)),
                                          QStringLiteral(":f"), QStringLiteral(":t"));
    // The labels sort in the order of the evaluations.
    return ReportQuery(db, QStringLiteral("SELECT DISTINCT LineEmployees.ID, LineEmployees.Name, LineEmployees.Department,"
                                          " LineEmployees.Supervisor, LineEmployees.JobTitle, LineEmployees.HireDate,"
                                          " COALESCE(TP.TotalPoints, 0) AS TotalPoints, %1 AS EvalType"
                                          " FROM %2 LEFT JOIN %3 ON LineEmployees.ID = TP.EmployeeID")
                               .arg(evalType, employees, tp))
        .where(QStringLiteral("LineEmployees.InActive = 0 AND LineEmployees.PointTracking = 1 AND (%1)")
                   .arg(anniversaries.join(QStringLiteral(" OR "))),
               p)
        .tail(QStringLiteral("ORDER BY EvalType, LineEmployees.Name, LineEmployees.ID"))
        .rows();
}

void ShowEmployeeEvaluationReport(Db& db, const QString& dateFrom, const QString& dateTo)
{
    RunReport(db, run("crptEmployeeEvaluationReport"),
              [&](Db& d) { return EmployeeEvaluationRows(d, dateFrom, dateTo); });
}

Table EmployeePerfectAttendanceRows(Db& db, const QString& dateFrom, const QString& dateTo)
{
    Params p;
    const QString employees = EmployeeSet(p);
    p.push_back({QStringLiteral(":f"), DateArg(dateFrom)});
    p.push_back({QStringLiteral(":t"), DateArg(dateTo)});
    // Listed when active, point-tracked and without an undeleted entry of a counting item in the
    // range; entries of non-counting items do not exclude anyone.
    return ReportQuery(db, QStringLiteral("SELECT ID, Name, Department, HireDate FROM ") + employees)
        .where(QStringLiteral("InActive = 0 AND PointTracking = 1 AND ID NOT IN"
                              " (SELECT DISTINCT EmployeePointData.EmployeeID FROM EmployeePointData"
                              " JOIN PointItems ON EmployeePointData.PointItemID = PointItems.ID"
                              " WHERE PointItems.CountsTowardPerfectAttendance = 1"
                              " AND COALESCE(EmployeePointData.Deleted, 0) = 0 AND %1)")
                   .arg(db.dialect().midnightRange(QStringLiteral("EmployeePointData.PointDate"), QStringLiteral(":f"),
                                                   QStringLiteral(":t"))),
               p)
        .tail(QStringLiteral("ORDER BY Name, ID, Department"))
        .rows();
}

void ShowEmployeePerfectAttendanceReport(Db& db, const QString& dateFrom, const QString& dateTo)
{
    RunReport(db, run("crptEmployeePerfectAttendanceReport"),
              [&](Db& d) { return EmployeePerfectAttendanceRows(d, dateFrom, dateTo); });
}

Table EmployeeWriteUpRows(Db& db, const QString& employeeId)
{
    // The window runs up to the server's current moment, not to a chosen date.
    const DayWindow w = YearToMoment(Clock::serverNow(db));
    Params p;
    const QString tp = TotalPointsTable(db, w, p);
    const QString hires = HireDatesTable(p);
    p.push_back({QStringLiteral(":wFrom"), w.from});
    p.push_back({QStringLiteral(":wTo"), w.to});
    // Points is the item's standard points, not the entry's.
    return ReportQuery(db, QStringLiteral("SELECT LineEmployees.EmployeeID, LineEmployees.ID, LineEmployees.Name,"
                                          " LineEmployees.Department, LineEmployees.Supervisor, LineEmployees.JobTitle,"
                                          " LineEmployees.HireDate, COALESCE(TP.TotalPoints, 0) AS TotalPoints,"
                                          " %1, PointItems.Points"
                                          " FROM LineEmployees LEFT JOIN %2 ON LineEmployees.ID = TP.EmployeeID%3"
                                          " LEFT JOIN %4 ON EmployeePointData.EmployeeID = HireDates.EmployeeID")
                               .arg(QLatin1String(kEntryColumns), tp,
                                    entriesOf(db, QStringLiteral(":wFrom"), QStringLiteral(":wTo")), hires))
        .where(QStringLiteral("COALESCE(EmployeePointData.Deleted, 0) = 0"
                              " AND EmployeePointData.PointDate >= HireDates.HireDate"),
               p)
        .id(employeeId, QStringLiteral("LineEmployees.ID"))
        .tail(QStringLiteral("ORDER BY COALESCE(TP.TotalPoints, 0), LineEmployees.Name, LineEmployees.ID,"
                             " EmployeePointData.PointDate"))
        .rows();
}

void PrintEmployeeWriteUp(Db& db, const QString& employeeId, int writeUpType, bool preview)
{
    ReportRun r = run("crptEmployeeWriteupReportSingle", CompanyHeader::None);
    const QString x = QStringLiteral("X");
    // Type 1 marks the 4-point box and 2 the 8-point box; any other value marks the 10-point box,
    // so 3 does.
    r.texts = {{QStringLiteral("txtWriteUp4"), writeUpType == 1 ? x : QString()},
               {QStringLiteral("txtWriteUp8"), writeUpType == 2 ? x : QString()},
               {QStringLiteral("txtWriteUp10"), writeUpType != 1 && writeUpType != 2 ? x : QString()}};
    r.fieldDefFile = QStringLiteral("EmployeeWriteUpReport.ttx");
    // Preview or printer, as the caller chooses.
    r.output = reports::PreviewOrPrint(preview);
    RunReport(db, r, [&](Db& d) { return EmployeeWriteUpRows(d, employeeId); });
}

Table EmployeePointsFileRows(Db& db, const QString& dateFrom, const QString& dateTo)
{
    // The total covers the YearTo window of the end date, while the listed entries cover only the
    // given range.
    const QDate t = DateArg(dateTo);
    Params p;
    const QString employees = EmployeeSet(p);
    const QString tp = TotalPointsTable(db, YearTo(t), p);
    p.push_back({QStringLiteral(":wFrom"), DateArg(dateFrom)});
    p.push_back({QStringLiteral(":wTo"), t});
    return ReportQuery(db, QStringLiteral("SELECT LineEmployees.ID AS EmployeeID, LineEmployees.ID, LineEmployees.Name,"
                                          " LineEmployees.Department, LineEmployees.Supervisor, LineEmployees.JobTitle,"
                                          " LineEmployees.HireDate, COALESCE(TP.TotalPoints, 0) AS TotalPoints, %1"
                                          " FROM %2 LEFT JOIN %3 ON LineEmployees.ID = TP.EmployeeID%4")
                               .arg(QLatin1String(kEntryColumns), employees, tp,
                                    entriesOf(db, QStringLiteral(":wFrom"), QStringLiteral(":wTo"))))
        .where(QStringLiteral("COALESCE(EmployeePointData.Deleted, 0) = 0"), p)
        .tail(QStringLiteral("ORDER BY LineEmployees.Name, LineEmployees.ID, EmployeePointData.PointDate"))
        .rows();
}

void ShowEmployeePointsFileReport(Db& db, const QString& dateFrom, const QString& dateTo)
{
    ReportRun r = run("crptEmployeePointsFileReport", CompanyHeader::None);
    // The caption is built from the date texts exactly as the caller passed them.
    r.texts = {{QStringLiteral("txtDateRange"), reports::DateRangeText(dateFrom, dateTo)}};
    RunReport(db, r, [&](Db& d) { return EmployeePointsFileRows(d, dateFrom, dateTo); });
}

} // namespace oe::hr
