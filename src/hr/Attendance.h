#pragma once
// Attendance points: the point items, the point navigator's grid and its
// entries, the write-ups recorded on LineEmployees, and the FMLA hours the
// outside time system reports.
#include "db/Database.h"
#include "hr/Standing.h"
#include "production/Masters.h"
#include "runtime/Grid.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace oe::hr {

// The point items as their entry screen keeps them.
const MasterTable& PointItemTable();

// ---- the point navigator

enum class PointSort { Department, Name, Points };

struct PointGridQuery {
    QDate start;
    QDate end;
    PointSort sort = PointSort::Department;
    bool showInActives = false;
};

// The colours of the grid.
inline constexpr VbColor kGreen = RGB(0, 255, 0);
inline constexpr VbColor kYellow = RGB(255, 255, 0);
inline constexpr VbColor kRed = RGB(255, 0, 0);

// The summary columns, counted from the right of the grid.
inline constexpr int kNoPointsFromRight = 7;
inline constexpr int kTotalFromRight = 6;
inline constexpr int kPersonalFromRight = 5;
inline constexpr int kPerfectFromRight = 4;

// The weekday letters of a date (Sunday first): "Su", "M", "Tu", "W", "Th",
// "F", "Sa".
QString DOW(const QDate& d);
// "June 2024".
QString MonthTitle(const QDate& d);
// The number of day columns: the days from start to end, both included;
// none for a reversed range.
int DayColumns(const QDate& start, const QDate& end);

// Loads the navigator's grid (three header rows, three fixed columns, one
// row per employee, the day columns and the seven summary columns) and the
// hidden one-row grid of the day columns' dates. Two queries: the standing
// and every listed employee's entries of the range.
void LoadPointGrid(Db& db, const PointGridQuery& q, Grid& grid, Grid& dates);

// The credit "PA" proposes for an employee whose total the grid shows as
// `total`: one point back, or what brings the total down to 0, never below.
QString PaCredit(const QString& total);

struct PointEntry {
    qint64 ID = 0;
    qint64 EmployeeID = 0;
    qint64 PointItemID = 0;
    QDate PointDate;
    QVariant Points;
    QVariant Notes;
};

// The first entry of an employee on a day, deleted ones included.
std::optional<PointEntry> EntryOn(Db& db, qint64 employeeId, const QDate& day);

// Writes an entry: a new one (ID 0, or the row gone meanwhile) gets who
// entered it and when; every save sets who edited it and when. Points are
// the text through the shared text-to-number rule. Answers the ID.
qint64 SavePointEntry(Db& db, const PointEntry& e, const QString& pointsText, const QString& user,
                      const QDateTime& at);
void DeletePointEntry(Db& db, qint64 id);

// ---- write-ups

// The three levels: 4, 8 and 10 points; report types 1, 2, 3.
inline constexpr std::array<int, 3> kWriteUpLevels{4, 8, 10};

struct WriteUpLine {
    qint64 ID = 0;
    QString Name, Department, Supervisor;
    QVariant HireDate;
    double TotalPoints = 0;
    std::array<QVariant, 3> date;  // null when the level is not recorded
    std::array<QString, 3> by;
    // The level due: ticked when the screen loads.
    std::array<bool, 3> due{};
};

// The active employees whose 365-day total to `end` has reached 4 and who
// were given a point (not a personal day, above 0) from start to end, by
// total, name and ID; each with the level that is due.
std::vector<WriteUpLine> WriteUpCandidates(Db& db, const QDate& start, const QDate& end);
// The level due for a total, given which levels are recorded.
std::array<bool, 3> DueWriteUps(double total, const std::array<bool, 3>& recorded);
// "MM/dd/yy - user"; empty when the level is not recorded.
QString WriteUpText(const QVariant& date, const QString& by);

struct WriteUpTick {
    qint64 employeeId = 0;
    double total = 0;
    std::array<bool, 3> levels{};
};

struct WriteUpPrint {
    qint64 employeeId = 0;
    int type = 1;
};

// Records the ticked levels (the server's day, the user and the total) in
// one transaction; answers the write-ups to print, in order, once it is
// committed.
std::vector<WriteUpPrint> RecordWriteUps(Db& db, const std::vector<WriteUpTick>& ticks, const QString& user);
// Erases the ticked levels' date and user; their points stay.
void RemoveWriteUps(Db& db, const std::vector<WriteUpTick>& ticks);

// One employee's three levels as the write-up entry screen edits them.
struct WriteUpLevel {
    bool recorded = false;
    QDate date;
    QString by;
    QString points;
};
std::optional<std::array<WriteUpLevel, 3>> LoadWriteUps(Db& db, qint64 employeeId);
// A ticked level gets its date, its user (the signed-in one when empty)
// and its points (0 when empty); an unticked one is emptied, points too.
void SaveWriteUps(Db& db, qint64 employeeId, const std::array<WriteUpLevel, 3>& levels, const QString& user);

// ---- FMLA

struct FmlaLine {
    qint64 ID = 0;
    QString Name, Department, Supervisor;
    QVariant HireDate;
    double Hours = 0;
};

// The active employees with FMLA punch days in the year (the text through
// the shared text-to-number rule; no year lists nobody), with the days'
// scheduled hours, by name and ID.
std::vector<FmlaLine> FmlaHours(Db& db, const QString& yearText);
// The first and the last day of that year; nothing for no year.
std::optional<DayWindow> FmlaYear(const QString& yearText);

} // namespace oe::hr
