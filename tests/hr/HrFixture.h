/*
 * Test helpers that write HR rows straight into the test database: employees, their employment
 * history actions, point items, point entries and time-system punches. HrData holds no database
 * itself; each helper calls the stored db function at the moment it writes, so the owner can bind
 * it before its database exists, as AttendanceScreens does with a lambda. Helpers that create rows
 * return the inserted row's ID for use in later entries. Several nullable columns are taken as
 * QVariant so a test can write NULL.
 */
#pragma once
// Employees, their hires as the outside time system records them, point
// items and point entries.
#include "runtime/Clock.h"
#include "support/TestDb.h"

#include <QDate>
#include <QString>
#include <functional>

namespace oe::test {

struct HrData {
    // The database of the test, asked for when a row is written.
    std::function<Db&()> db;

    // Binds the name to both Name and EmployeeID. PointTracking defaults to 1, InActive to 0 and
    // DepartmentID to NULL, and Supervisor and JobTitle are fixed text.
    qint64 employee(const QString& name, const QString& department = "Sewing", QVariant tracking = 1,
                    QVariant inactive = 0, QVariant departmentId = QVariant())
    {
        return db().insert("INSERT INTO LineEmployees (Name, Department, PointTracking, InActive, DepartmentID,"
                         " Supervisor, JobTitle, EmployeeID) VALUES (:n, :d, :t, :i, :di, 'Sue', 'Sewer', :n)",
                         {{":n", name}, {":d", department}, {":t", tracking}, {":i", inactive}, {":di", departmentId}});
    }
    void action(qint64 employee, const QString& what, const QDate& day)
    {
        db().insert("INSERT INTO EmploymentHistory (EmployeeID, Action, ActionDate) VALUES (:e, :a, :d)",
                  {{":e", employee}, {":a", what}, {":d", day}});
    }
    void hire(qint64 employee, const QDate& day) { action(employee, "Hired", day); }
    // The name is written as the Description too. The defaults give an active, non-personal,
    // non-FMLA item that counts toward perfect attendance.
    qint64 item(const QString& name, double points, bool personal = false, bool counts = true, bool fmla = false,
                bool inactive = false)
    {
        return db().insert("INSERT INTO PointItems (Name, Description, Points, InActive, PersonalDay,"
                         " CountsTowardPerfectAttendance, FMLA) VALUES (:n, :n, :p, :i, :pd, :c, :f)",
                         {{":n", name}, {":p", points}, {":i", inactive}, {":pd", personal}, {":c", counts},
                          {":f", fmla}});
    }
    qint64 entry(qint64 employee, qint64 item, const QDate& day, double points, QVariant deleted = 0,
                 const QString& notes = "")
    {
        return db().insert("INSERT INTO EmployeePointData (EmployeeID, PointItemID, PointDate, Points, Deleted, Notes)"
                         " VALUES (:e, :i, :d, :p, :del, :n)",
                         {{":e", employee}, {":i", item}, {":d", day}, {":p", points}, {":del", deleted},
                          {":n", notes}});
    }
    // Hours and the day's point item are QVariant so either can be NULL, and NotesDayPoint is
    // always written as 'n'.
    void punch(qint64 employee, const QDate& day, QVariant hours, QVariant item)
    {
        db().insert("INSERT INTO TimeSystemData (EmployeeID, PunchDate, ScheduledHours, DayPointID, NotesDayPoint)"
                  " VALUES (:e, :d, :h, :i, 'n')",
                  {{":e", employee}, {":d", day}, {":h", hours}, {":i", item}});
    }
};

} // namespace oe::test
