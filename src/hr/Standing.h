#pragma once
// An employee's attendance standing, written once for the point navigator,
// the write-up screen and the attendance reports.
//
// The hire date is the latest 'Hired' action of EmploymentHistory (the
// outside time system writes it); a rehired employee starts afresh from the
// latest hire and an employee without one has no hire date, so none of
// their points count. The 365-day total is the sum of the points of the
// employee's entries that are not deleted, whose item is not a personal day
// (an entry whose item is gone counts neither), dated from 365 days before
// the end day through the end day, both included, and on or after the hire
// date.
#include "db/Database.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace oe::hr {

// The first and last day of a window of entry dates, both included.
struct DayWindow {
    QDate from;
    QDate to;
};

// The 365 days up to and including `end`.
DayWindow YearTo(const QDate& end);
// The 365 days up to a moment: from the moment 365 days before it to the
// moment itself. An entry dated on a day stands for midnight at its start,
// so the first day counts only when that moment is itself midnight, and the
// moment's own day always counts.
DayWindow YearToMoment(const QDateTime& now);

// The derived table "(...) HireDates" with EmployeeID and HireDate, and the
// values it binds.
QString HireDatesTable(Params& p);

// The derived table "(...) TP" with EmployeeID and TotalPoints for the
// window, and the values it binds (placeholders prefixed by `tag`, so one
// query may hold two windows).
QString TotalPointsTable(Db& db, const DayWindow& w, Params& p, const QString& tag = QStringLiteral("tp"));

// One employee's 365-day total to `end` (0 without a hire date or points).
double TotalPoints(Db& db, qint64 employeeId, const QDate& end);

} // namespace oe::hr

namespace oe::hr {

// The derived table "(...) TPD" with EmployeeID and TotalPersonalDays: the
// points of personal-day entries not deleted, dated on or after `from`.
QString PersonalDaysTable(const QDate& from, Params& p);

// The employees as the attendance reports read them, as the derived table
// "(...) LineEmployees": ID, Name, Department, DepartmentID, Supervisor,
// JobTitle, HireDate (the latest hire, not the table's own column),
// InActive, PointTracking.
QString EmployeeSet(Params& p);

} // namespace oe::hr
