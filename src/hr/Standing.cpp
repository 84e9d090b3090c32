/*
 * Builds the SQL fragments for attendance standing: day windows, and derived tables for hire
 * dates, 365-day point totals, personal days and the employee set. Each fragment appends its bound
 * values to the caller's Params, so the text is only valid with those Params and several fragments
 * can be joined into one query. TotalPoints combines a window and the TP table to get one
 * employee's figure.
 */
#include "hr/Standing.h"

namespace oe::hr {

DayWindow YearTo(const QDate& end)
{
    // The window runs from end minus 365 days through end, both included: an end of 6/30/2024
    // gives 7/1/2023 through 6/30/2024.
    return {end.addDays(-365), end};
}

DayWindow YearToMoment(const QDateTime& now)
{
    const QDateTime start = now.addDays(-365);
    // A start at exactly midnight keeps its own day. Any later time moves to the next day, because
    // that day's entries stand for a midnight before the start. For example, 6/30/2024 14:00 gives
    // a start of 7/1/2023 14:00 and a first day of 7/2/2023.
    const QDate first = start.time() == QTime(0, 0) ? start.date() : start.date().addDays(1);
    return {first, now.date()};
}

QString HireDatesTable(Params& p)
{
    // The :hired value goes into p, so the returned text must be run with these same Params.
    p.push_back({QStringLiteral(":hired"), QStringLiteral("Hired")});
    return QStringLiteral("(SELECT EmployeeID, MAX(ActionDate) AS HireDate FROM EmploymentHistory"
                          " WHERE Action = :hired GROUP BY EmployeeID) HireDates");
}

QString TotalPointsTable(Db& db, const DayWindow& w, Params& p, const QString& tag)
{
    // The tag keeps two windows in one query apart: tag "tp" binds :tpFrom, :tpTo and :tpHired.
    const QString from = QStringLiteral(":%1From").arg(tag);
    const QString to = QStringLiteral(":%1To").arg(tag);
    const QString hired = QStringLiteral(":%1Hired").arg(tag);
    p.push_back({from, w.from});
    p.push_back({to, w.to});
    p.push_back({hired, QStringLiteral("Hired")});
    // The inner joins drop entries whose point item is gone and employees with no Hired action.
    // The window condition on PointDate comes from the dialect's midnightRange, using the from/to
    // placeholders.
    return QStringLiteral(
               "(SELECT EmployeePointData.EmployeeID, SUM(EmployeePointData.Points) AS TotalPoints"
               " FROM EmployeePointData"
               " JOIN PointItems ON PointItems.ID = EmployeePointData.PointItemID"
               " JOIN (SELECT EmployeeID, MAX(ActionDate) AS HireDate FROM EmploymentHistory"
               " WHERE Action = %2 GROUP BY EmployeeID) TPHire ON TPHire.EmployeeID = EmployeePointData.EmployeeID"
               " WHERE PointItems.PersonalDay = 0 AND COALESCE(EmployeePointData.Deleted, 0) = 0 AND %1"
               " AND EmployeePointData.PointDate >= TPHire.HireDate"
               " GROUP BY EmployeePointData.EmployeeID) TP")
        .arg(db.dialect().midnightRange(QStringLiteral("EmployeePointData.PointDate"), from, to), hired);
}

double TotalPoints(Db& db, qint64 employeeId, const QDate& end)
{
    Params p;
    const QString tp = TotalPointsTable(db, YearTo(end), p);
    p.push_back({QStringLiteral(":id"), employeeId});
    return db.scalar(QStringLiteral("SELECT TP.TotalPoints FROM ") + tp + QStringLiteral(" WHERE TP.EmployeeID = :id"), p)
        .toDouble();
}

} // namespace oe::hr

namespace oe::hr {

QString PersonalDaysTable(const QDate& from, Params& p)
{
    // Unlike TP, this has only a lower bound and no hire-date filter: every personal-day entry
    // from `from` onward counts.
    p.push_back({QStringLiteral(":tpdFrom"), from});
    return QStringLiteral("(SELECT EmployeePointData.EmployeeID, SUM(EmployeePointData.Points) AS TotalPersonalDays"
                          " FROM EmployeePointData JOIN PointItems ON PointItems.ID = EmployeePointData.PointItemID"
                          " WHERE PointItems.PersonalDay = 1 AND COALESCE(EmployeePointData.Deleted, 0) = 0"
                          " AND EmployeePointData.PointDate >= :tpdFrom GROUP BY EmployeePointData.EmployeeID) TPD");
}

QString EmployeeSet(Params& p)
{
    // HireDates is LEFT joined, so employees without a Hired action stay in the set with a null
    // HireDate. The HireDatesTable call pushes :hired into p.
    return QStringLiteral("(SELECT LineEmployees.ID, LineEmployees.Name, LineEmployees.Department,"
                          " LineEmployees.DepartmentID, LineEmployees.Supervisor, LineEmployees.JobTitle,"
                          " HireDates.HireDate, LineEmployees.InActive, LineEmployees.PointTracking"
                          " FROM LineEmployees LEFT JOIN %1 ON LineEmployees.ID = HireDates.EmployeeID) LineEmployees")
        .arg(HireDatesTable(p));
}

} // namespace oe::hr
