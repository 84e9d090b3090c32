// The plant's point-tracked employees: 500 in eight departments, most hired
// once, some rehired and a few never hired, some inactive; the attendance
// point items; and a year of point entries (about two a month each, the
// credits and personal days among them), a few flagged deleted.
#include "generator/Generator.h"

#include <QDate>

namespace oe::bench {

// Everything is added in one transaction, in an order the later steps depend on. Departments,
// point items and employees go in first. Their IDs are then read back ordered by ID, so an index
// into ids or items matches the order the rows were added above whenever IDs grow in insert order.
// The g argument is not used.
void GenerateAttendance(Db& db, Generated& g)
{
    (void)g;
    const int employees = 500;
    const char* departments[] = {"Cutting", "Sewing", "Upholstery", "Frames", "Foam", "Shipping", "Wrapping", "Maintenance"};
    const char* supervisors[] = {"Dana Reed", "Lou Park", "Mia Cole", "Ray Hunt"};
    const QDate end(2026, 1, 1);
    db.transact([&] {
        {
            BatchInsert b(db, QStringLiteral("EmployeeDepartments"), {"Name"});
            for (const char* d : departments)
                b.add({QString::fromLatin1(d)});
            b.flush();
        }
        {
            BatchInsert b(db, QStringLiteral("PointItems"),
                          {"Name", "Description", "Points", "InActive", "PersonalDay", "CountsTowardPerfectAttendance", "FMLA"});
            b.add({"A", "Absent", 1.0, 0, 0, 1, 0});
            b.add({"T", "Tardy", 0.5, 0, 0, 1, 0});
            b.add({"LE", "Left early", 0.5, 0, 0, 1, 0});
            b.add({"NC", "No call", 2.0, 0, 0, 1, 0});
            b.add({"PD", "Personal day", 1.0, 0, 1, 0, 0});
            b.add({"PA", "Perfect attendance credit", 0.0, 0, 0, 0, 0});
            b.add({"FM", "FMLA", 0.0, 0, 0, 0, 1});
            b.add({"OLD", "Retired item", 1.0, 1, 0, 1, 0});
            b.flush();
        }
        {
            BatchInsert b(db, QStringLiteral("LineEmployees"),
                          {"Name", "InActive", "Line", "Department", "DepartmentID", "LineEmployee", "EmployeeID", "Supervisor",
                           "JobTitle", "HireDate", "PointTracking", "FrameEmployee"});
            // One in 25 employees is inactive (20 of 500), and one in 50 is off point tracking.
            // Every sixth is a frame employee. DepartmentID i % 8 + 1 lines up with the department
            // rows added above. The hire date is (200 + 7i) % 3000 days before the end date: i = 0
            // gives 200 days before it, and i = 400 gives 3000 % 3000 = 0, the end date itself.
            for (int i = 0; i < employees; ++i)
                b.add({QStringLiteral("Employee %1").arg(i + 1, 4, 10, QChar('0')), i % 25 == 0 ? 1 : 0,
                       QStringLiteral("LINE %1").arg(i % 6 + 1), QString::fromLatin1(departments[i % 8]), i % 8 + 1, 1,
                       QString::number(10000 + i), QString::fromLatin1(supervisors[i % 4]), QStringLiteral("Operator"),
                       end.addDays(-(200 + i * 7) % 3000), i % 50 == 49 ? 0 : 1, i % 6 == 0 ? 1 : 0});
            b.flush();
        }
        const std::vector<Row> ids = db.all(QStringLiteral("SELECT ID FROM LineEmployees ORDER BY ID"));
        const std::vector<Row> items = db.all(QStringLiteral("SELECT ID FROM PointItems ORDER BY ID"));
        {
            BatchInsert b(db, QStringLiteral("EmploymentHistory"), {"EmployeeID", "Action", "ActionDate"});
            for (size_t i = 0; i < ids.size(); ++i) {
                const qint64 id = ids[i].value(0).toLongLong();
                // This skips i = 7, 47, …, 487, which is 13 employees with no history rows.
                if (i % 40 == 7)
                    continue;  // never hired
                const QDate hired = end.addDays(-qint64(200 + i * 7) % 3000);
                b.add({id, "Hired", hired});
                // The i % 10 == 3 and i % 40 == 7 cases never overlap. For i = 3 the hire is 221
                // days before the end, the termination 121 days before it and the rehire 33 days
                // before it.
                if (i % 10 == 3) {
                    b.add({id, "Terminated", hired.addDays(100)});
                    b.add({id, "Hired", end.addDays(-qint64(30 + i % 300))});
                }
            }
            b.flush();
        }
        {
            BatchInsert b(db, QStringLiteral("EmployeePointData"),
                          {"EmployeeID", "PointItemID", "PointDate", "Points", "Notes", "Deleted", "EnteredBy", "EnteredDate",
                           "EditedBy", "EditedDate"});
            const double points[] = {1.0, 0.5, 0.5, 2.0, 1.0, -1.0, 0.0, 1.0};
            // A fixed-seed linear congruential generator makes every run produce the same entries.
            // next(n) drops the low 8 bits of the state before taking it modulo n.
            quint32 x = 12345;
            auto next = [&x](quint32 n) {
                x = x * 1103515245u + 12345u;
                return (x >> 8) % n;
            };
            for (size_t i = 0; i < ids.size(); ++i) {
                const qint64 id = ids[i].value(0).toLongLong();
                // Each employee gets 12 to 36 entries.
                const int count = 12 + int(next(25));
                for (int k = 0; k < count; ++k) {
                    // The item index runs 0 to 6, so the retired item (index 7) is never used.
                    // Entries for index 5, the perfect-attendance credit, carry -1.0 points,
                    // although that item's own Points value is 0.0.
                    const int item = int(next(7));
                    // Each date falls up to 379 days before the end date. Entries with k = 0, 5,
                    // 10, … get a note, and about one in fifty is flagged deleted.
                    const QDate day = end.addDays(-qint64(next(380)));
                    const QDateTime at(day, QTime(7, 30));
                    b.add({id, items[size_t(item)].value(0).toLongLong(), day, points[item],
                           k % 5 == 0 ? QVariant(QStringLiteral("called in")) : QVariant(), next(50) == 0 ? 1 : 0,
                           "generator", at, "generator", at});
                }
            }
            b.flush();
        }
        {
            BatchInsert b(db, QStringLiteral("TimeSystemData"),
                          {"EmployeeID", "PunchDate", "ScheduledHours", "DayPointID", "NotesDayPoint"});
            const qint64 fmla = items[6].value(0).toLongLong();
            // items[6] is the FMLA row, the seventh one added. Every ninth employee (56 in all)
            // gets six FMLA days, 30 days apart, shifted by i % 20 days.
            for (size_t i = 0; i < ids.size(); i += 9)
                for (int k = 0; k < 6; ++k)
                    b.add({ids[i].value(0).toLongLong(), end.addDays(-qint64(20 + k * 30 + i % 20)), 8.0, fmla,
                           QStringLiteral("FMLA")});
            b.flush();
        }
    });
}

} // namespace oe::bench
