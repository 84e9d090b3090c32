/*
 * Builds the attendance-point navigator grid from two queries, reads and writes single point
 * entries, finds and records the 4, 8 and 10 point write-ups, and totals FMLA scheduled hours per
 * year. Most queries are SQL text whose date tests come from the database's Dialect.
 * TotalPointsTable and PersonalDaysTable answer table text and append their own parameters to the
 * same Params list the caller then passes to the query, so the order of those calls fixes the
 * parameter order. Every write runs inside db.transact. The write-up functions map array index 0,
 * 1, 2 through kWriteUpLevels to the column suffixes 4, 8 and 10.
 */
#include "hr/Attendance.h"

#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/SharedProcs.h"

#include <QHash>

namespace oe::hr {

// Built once on the first call and answered by reference afterwards; the column list names the
// PointItems fields the entry screen edits.
const MasterTable& PointItemTable()
{
    static const MasterTable t{QStringLiteral("PointItems"),
                               {QStringLiteral("Name"), QStringLiteral("Description"), QStringLiteral("Points"),
                                QStringLiteral("InActive"), QStringLiteral("PersonalDay"),
                                QStringLiteral("CountsTowardPerfectAttendance"), QStringLiteral("FMLA")},
                               false};
    return t;
}

// ---- the point navigator

QString DOW(const QDate& d)
{
    // QDate::dayOfWeek runs from 1 for Monday to 7 for Sunday, so this table starts at Monday and
    // dayOfWeek - 1 indexes it.
    static const char* const letters[] = {"M", "Tu", "W", "Th", "F", "Sa", "Su"};
    return QString::fromLatin1(letters[d.dayOfWeek() - 1]);
}

QString MonthTitle(const QDate& d)
{
    static const char* const months[] = {"January ", "February ", "March ",     "April ",   "May ",      "June ",
                                         "July ",    "August ",   "September ", "October ", "November ", "December "};
    // The trailing space in each month name separates it from the year: the full month name, a
    // space, then the year's digits.
    return QString::fromLatin1(months[d.month() - 1]) + QString::number(d.year());
}

int DayColumns(const QDate& start, const QDate& end)
{
    // daysTo counts whole days, so adding 1 includes both ends: a start day and the day two later
    // give 2 + 1 = 3 columns. An end before the start gives a negative count, clamped to 0, and an
    // invalid date gives 0.
    return start.isValid() && end.isValid() ? int(std::max<qint64>(0, start.daysTo(end) + 1)) : 0;
}

namespace {

// Seven titles, one per summary column after the day columns, in the order LoadPointGrid appends
// the standing values; the kNoPointsFromRight and kPerfectFromRight constants count back from the
// grid's end into this list.
const char* const kSummaryTitles[] = {"No Points Last Ninety Days", "Total Points", "Personal Days", "Pefect Attendance",
                                      "4 Pt Writeup", "8 Pt Writeup", "10 Pt Writeup"};

QString employeeFilter(const PointGridQuery& q)
{
    // PointTracking is always required; inactive employees are dropped unless the query asks to
    // show them. Both navigator queries use this filter, so the fetched entries cover the same
    // employees as the standing rows.
    return q.showInActives ? QStringLiteral("LineEmployees.PointTracking = 1")
                           : QStringLiteral("LineEmployees.PointTracking = 1 AND LineEmployees.InActive = 0");
}

// The navigator's write-up cell: " - " when the level is not recorded.
QString navigatorWriteUp(const QVariant& date, const QVariant& by)
{
    const QDate d = toDate(date);
    // A recorded level reads as the MM/dd/yy date, " - " and the stored user; an unrecorded one
    // still shows the separator.
    return (d.isValid() ? Format(d, QStringLiteral("MM/dd/yy")) : QString()) + QStringLiteral(" - ") + CStr(by);
}

// One day of one employee: the last entry's item name and its background colour, NoColor meaning
// nothing is painted.
struct DayCell {
    QString name;
    VbColor back = NoColor;
};

} // namespace

// Fetches the standing first, then the range's entries into a per-employee array of day cells,
// then rebuilds both grids with redraw off and paints the colours once every row exists.
void LoadPointGrid(Db& db, const PointGridQuery& q, Grid& grid, Grid& dates)
{
    const int days = DayColumns(q.start, q.end);
    // Three leading columns (ID, Department, Employee), one per day, and the seven summary
    // columns: a seven-day range gives 3 + 7 + 7 = 17 columns.
    const int cols = days + 10;
    const Dialect& d = db.dialect();
    // Personal days and perfect attendance count from 1 January of the end date's year, not from
    // the start of the range.
    const QDate jan1(q.end.year(), 1, 1);

    // The standing of every listed employee, as of the end date.
    Params p;
    // TotalPointsTable appends its parameters to p ahead of the ones pushed below, and the text it
    // answers is joined as TP.
    const QString tp = TotalPointsTable(db, YearTo(q.end), p);
    p.push_back({QStringLiteral(":n90From"), q.end.addDays(-90)});
    p.push_back({QStringLiteral(":n90To"), q.end});
    p.push_back({QStringLiteral(":jan1"), jan1});
    // Each ordering ends in ID so employees with equal names, departments or totals keep a fixed
    // order.
    QString order;
    switch (q.sort) {
    case PointSort::Name: order = QStringLiteral("LineEmployees.Name, LineEmployees.Department, LineEmployees.ID"); break;
    case PointSort::Department:
        order = QStringLiteral("LineEmployees.Department, LineEmployees.Name, LineEmployees.ID");
        break;
    case PointSort::Points:
        order = QStringLiteral("TotalPoints DESC, LineEmployees.Name, LineEmployees.Department, LineEmployees.ID");
        break;
    }
    // N90 lists employees with a counting entry, or a non-counting one with negative points, in
    // the 90 days up to the end date; PA lists those with a counting entry since 1 January. A
    // missing match becomes the 'X' flag. The single multi-argument arg call fills %1 to %5 in
    // argument order, so %5 is the personal-days table.
    const std::vector<Row> standing = db.all(
        QStringLiteral(
            "SELECT LineEmployees.ID, LineEmployees.Name, LineEmployees.Department,"
            " COALESCE(TP.TotalPoints, 0) AS TotalPoints,"
            " CASE WHEN N90.EmployeeID IS NULL THEN 'X' ELSE '' END AS NoPointsLastNinetyDays,"
            " COALESCE(TPD.TotalPersonalDays, 0) AS TotalPersonalDays,"
            " CASE WHEN PA.EmployeeID IS NULL THEN 'X' ELSE '' END AS PerfectAttendanceThisYear,"
            " COALESCE(LineEmployees.InActive, 0) AS InActive,"
            " LineEmployees.WriteUpDate4, LineEmployees.WriteUpBy4, LineEmployees.WriteUpDate8,"
            " LineEmployees.WriteUpBy8, LineEmployees.WriteUpDate10, LineEmployees.WriteUpBy10"
            " FROM LineEmployees LEFT JOIN %1 ON TP.EmployeeID = LineEmployees.ID"
            " LEFT JOIN (SELECT DISTINCT EmployeePointData.EmployeeID FROM EmployeePointData"
            " JOIN PointItems ON PointItems.ID = EmployeePointData.PointItemID"
            " WHERE COALESCE(EmployeePointData.Deleted, 0) = 0 AND %2"
            " AND (PointItems.CountsTowardPerfectAttendance = 1"
            " OR (COALESCE(PointItems.CountsTowardPerfectAttendance, 0) = 0 AND EmployeePointData.Points < 0))) N90"
            " ON N90.EmployeeID = LineEmployees.ID"
            " LEFT JOIN %5 ON TPD.EmployeeID = LineEmployees.ID"
            " LEFT JOIN (SELECT DISTINCT EmployeePointData.EmployeeID FROM EmployeePointData"
            " JOIN PointItems ON PointItems.ID = EmployeePointData.PointItemID"
            " WHERE PointItems.CountsTowardPerfectAttendance = 1 AND COALESCE(EmployeePointData.Deleted, 0) = 0"
            " AND EmployeePointData.PointDate >= :jan1) PA ON PA.EmployeeID = LineEmployees.ID"
            " WHERE %3 ORDER BY %4")
            .arg(tp, d.midnightRange(QStringLiteral("EmployeePointData.PointDate"), QStringLiteral(":n90From"),
                                     QStringLiteral(":n90To")),
                 employeeFilter(q), order, PersonalDaysTable(jan1, p)),
        p);

    // Every listed employee's entries of the range, in one query, applied
    // in date order: a day with several entries shows the last one's item
    // and the colour of the last one that matched a colour rule.
    QHash<qint64, std::vector<DayCell>> cells;
    // An empty or reversed range needs no entries; the grid then gets no day columns.
    if (days > 0) {
        const std::vector<Row> entries = db.all(
            QStringLiteral("SELECT EmployeePointData.EmployeeID, EmployeePointData.PointDate, EmployeePointData.Points,"
                           " PointItems.Name AS ItemName, PointItems.PersonalDay,"
                           " PointItems.CountsTowardPerfectAttendance"
                           " FROM EmployeePointData"
                           " JOIN LineEmployees ON LineEmployees.ID = EmployeePointData.EmployeeID"
                           " LEFT JOIN PointItems ON PointItems.ID = EmployeePointData.PointItemID"
                           " WHERE COALESCE(EmployeePointData.Deleted, 0) = 0 AND %1 AND %2"
                           " ORDER BY EmployeePointData.PointDate, EmployeePointData.ID")
                .arg(d.midnightRange(QStringLiteral("EmployeePointData.PointDate"), QStringLiteral(":s"),
                                     QStringLiteral(":e")),
                     employeeFilter(q)),
            {{QStringLiteral(":s"), q.start}, {QStringLiteral(":e"), q.end}});
        for (const Row& r : entries) {
            // The entry's position in the range: an entry on the start day lands at 0, one on the
            // end day at days - 1, and anything outside is skipped.
            const qint64 day = q.start.daysTo(toDate(r.value(1)));
            if (day < 0 || day >= days)
                continue;
            std::vector<DayCell>& row = cells[r.value(0).toLongLong()];
            // A day array is sized only when an employee's first in-range entry arrives, so
            // employees without entries have no hash entry at all.
            if (row.empty())
                row.resize(size_t(days));
            DayCell& c = row[size_t(day)];
            c.name = r.value(3).toString();
            const double points = r.value(2).toDouble();
            const QVariant personal = r.value(4), counts = r.value(5);
            // A personal day is yellow; a non-counting item with zero or negative points is green;
            // a counting item with positive points is red. A null flag, as when the LEFT JOIN
            // finds no item, matches no rule and leaves the colour an earlier entry of that day
            // set.
            if (!personal.isNull() && toFlag(personal))
                c.back = kYellow;
            else if (!counts.isNull() && !toFlag(counts) && points <= 0)
                c.back = kGreen;
            else if (!counts.isNull() && toFlag(counts) && points > 0)
                c.back = kRed;
        }
    }

    // Redraw stays off while rows, sizes and colours change, and is turned back on at the very
    // end.
    grid.setRedraw(false);
    grid.setRows(0);
    // Fixed rows and columns are cleared before the grid is emptied and resized, and set again
    // only after the rows exist.
    grid.setFixedRows(0);
    grid.setFixedCols(0);
    grid.setCols(cols);
    dates.setRows(0);
    dates.setCols(cols);

    // Three header rows plus the single date row; in the three leading columns only the third
    // header row carries titles.
    GridCells h0, h1, h2, dateRow;
    for (int i = 0; i < 3; ++i)
        h0 << QString(), h1 << QString(), dateRow << QString();
    h2 << QStringLiteral("ID") << QStringLiteral("Department") << QStringLiteral("Employee");
    for (int i = 0; i < days; ++i) {
        const QDate day = q.start.addDays(i);
        h0 << MonthTitle(day);
        h1 << DOW(day);
        h2 << QString::number(day.day());
        // The hidden dates grid keeps each day's date at the same column index as that day in the
        // visible grid.
        dateRow << Format(day, QStringLiteral("m/d/yyyy"));
    }
    for (const char* title : kSummaryTitles) {
        h0 << QString();
        h1 << QString();
        h2 << QString::fromLatin1(title);
        dateRow << QString();
    }
    grid.AddCells(std::move(h0));
    grid.AddCells(std::move(h1));
    grid.AddCells(std::move(h2));
    dates.AddCells(std::move(dateRow));

    // Three header rows plus one per employee.
    grid.reserveRows(int(standing.size()) + 3);
    struct Colour {
        int col;
        VbColor back;
    };
    // Per grid row, the columns to paint; collected while rows are appended and applied after all
    // of them exist.
    std::vector<std::pair<int, std::vector<Colour>>> colours;
    for (const Row& r : standing) {
        const qint64 id = r.value(0).toLongLong();
        GridCells c;
        // The third column shows the name, with " (InActive)" appended when the flag is 1.
        c << QString::number(id) << CStr(r.value(2))
          << (CStr(r.value(1)) + (r.value(7).toInt() == 1 ? QStringLiteral(" (InActive)") : QString()));
        std::vector<Colour> backs;
        const auto found = cells.constFind(id);
        for (int i = 0; i < days; ++i) {
            // An employee with no entries in the range gets blank day cells.
            if (found == cells.constEnd()) {
                c << QString();
                continue;
            }
            const DayCell& cell = (*found)[size_t(i)];
            c << cell.name;
            if (cell.back != NoColor)
                backs.push_back({3 + i, cell.back});
        }
        const double personal = r.value(5).toDouble();
        // The summary values follow in the order of kSummaryTitles; zero personal days shows as
        // blank.
        c << r.value(4).toString() << CStr(r.value(3).toDouble())
          << (personal == 0 ? QString() : CStr(personal)) << r.value(6).toString()
          << navigatorWriteUp(r.value(8), r.value(9)) << navigatorWriteUp(r.value(10), r.value(11))
          << navigatorWriteUp(r.value(12), r.value(13));
        // cols - 7 is the first summary column, the 90-day flag: with 7 days and 17 columns that
        // is column 10.
        if (r.value(4).toString() == QLatin1String("X"))
            backs.push_back({cols - kNoPointsFromRight, kGreen});
        // cols - 4 is the perfect-attendance column, column 13 in the 17-column example.
        if (r.value(6).toString() == QLatin1String("X"))
            backs.push_back({cols - kPerfectFromRight, kGreen});
        grid.AddCells(std::move(c));
        if (!backs.empty())
            colours.push_back({grid.Rows() - 1, std::move(backs)});
    }
    for (const auto& [row, backs] : colours)
        for (const Colour& c : backs)
            grid.setCellBackColor(row, c.col, row, c.col, c.back);

    // The ID column stays in the grid but is hidden; the month row is set to merge.
    grid.setColHidden(0, true);
    grid.setMergeRow(0, true);
    // Every column from Department on gets a starting width; then the three leading columns and
    // the last eight (the last day plus the summaries, or only the summaries when there are no
    // days) are sized to their content.
    for (int c = 2; c < cols; ++c)
        grid.setColWidth(c, 320);
    grid.AutoSize(0, 2);
    if (cols > 3)
        grid.AutoSize(std::max(3, cols - 8), cols - 1);
    // The header rows and the three leading columns stay fixed while the rest scroll.
    grid.setFixedRows(std::min(3, grid.Rows()));
    grid.setFixedCols(std::min(3, cols));
    for (int c = 0; c < cols; ++c) {
        // The three leading columns are left-aligned, the day and summary columns centred, in body
        // and fixed cells alike.
        const GridAlign a = c <= 2 ? GridAlign::Left : GridAlign::Center;
        grid.setColAlignment(c, a);
        grid.setFixedAlignment(c, a);
    }
    grid.setRedraw(true);
}

QString PaCredit(const QString& total)
{
    // A total above 1 gives a one-point credit, "-1.0"; a total above 0 up to 1 gives its own
    // negative, so 0.5 gives "-0.5" and the total reaches 0; zero or a negative total gives "0".
    const double t = ToDouble(total);
    if (t > 1)
        return QStringLiteral("-1.0");
    if (t > 0)
        return CStr(-t);
    return QStringLiteral("0");
}

std::optional<PointEntry> EntryOn(Db& db, qint64 employeeId, const QDate& day)
{
    // The same :d is both ends of the day's range; ordering by ID with LIMIT 1 picks the oldest
    // row when a day has several, and no Deleted test is applied.
    const auto r = db.one(QStringLiteral("SELECT ID, EmployeeID, PointItemID, PointDate, Points, Notes"
                                         " FROM EmployeePointData WHERE EmployeeID = :e AND %1 ORDER BY ID LIMIT 1")
                              .arg(db.dialect().midnightRange(QStringLiteral("PointDate"), QStringLiteral(":d"),
                                                              QStringLiteral(":d"))),
                          {{QStringLiteral(":e"), employeeId}, {QStringLiteral(":d"), day}});
    // No entry on that day: nothing.
    if (!r)
        return std::nullopt;
    return PointEntry{r->value(0).toLongLong(), r->value(1).toLongLong(), r->value(2).toLongLong(),
                      toDate(r->value(3)),      r->value(4),              r->value(5)};
}

qint64 SavePointEntry(Db& db, const PointEntry& e, const QString& pointsText, const QString& user,
                      const QDateTime& at)
{
    qint64 id = 0;
    // The update and any fallback insert run in one transaction.
    db.transact([&] {
        const Params values{{QStringLiteral(":by"), user},
                            {QStringLiteral(":at"), at},
                            {QStringLiteral(":emp"), e.EmployeeID},
                            {QStringLiteral(":item"), e.PointItemID},
                            {QStringLiteral(":day"), e.PointDate},
                            {QStringLiteral(":points"), ToDouble(pointsText)},
                            {QStringLiteral(":notes"), e.Notes.isNull() ? QVariant(QString()) : e.Notes},
                            {QStringLiteral(":id"), e.ID}};
        id = e.ID;
        // An update that touches no row, either because ID is 0 or because the row is gone, falls
        // through to an insert, so a vanished entry comes back under a new ID.
        if (id != 0 && db.exec(QStringLiteral("UPDATE EmployeePointData SET EditedDate = :at, EditedBy = :by,"
                                              " EmployeeID = :emp, PointItemID = :item, PointDate = :day,"
                                              " Points = :points, Notes = :notes WHERE ID = :id"),
                               values) > 0)
            return;
        // Every parameter but :id, which the INSERT does not name.
        Params insert(values.begin(), values.end() - 1);
        // The insert sets both the entered and the edited stamps to the same user and time; id
        // becomes the new row's key.
        id = db.insert(QStringLiteral("INSERT INTO EmployeePointData (EnteredDate, EnteredBy, EditedDate, EditedBy,"
                                      " EmployeeID, PointItemID, PointDate, Points, Notes)"
                                      " VALUES (:at, :by, :at, :by, :emp, :item, :day, :points, :notes)"),
                       insert);
    });
    return id;
}

void DeletePointEntry(Db& db, qint64 id)
{
    // Removes the row outright rather than setting the Deleted flag the queries here test.
    db.transact([&] { db.exec(QStringLiteral("DELETE FROM EmployeePointData WHERE ID = :id"), {{QStringLiteral(":id"), id}}); });
}

// ---- write-ups

std::array<bool, 3> DueWriteUps(double t, const std::array<bool, 3>& recorded)
{
    // Only the level whose band holds the total can be due, and only when it is not recorded:
    // total 9 with nothing recorded gives {false, true, false}, so level 4 is not proposed then;
    // total 3.5 gives none.
    return {t >= 4 && t < 8 && !recorded[0], t >= 8 && t < 10 && !recorded[1], t >= 10 && !recorded[2]};
}

QString WriteUpText(const QVariant& date, const QString& by)
{
    const QDate d = toDate(date);
    // An unrecorded level gives an empty text, unlike the navigator cell, which keeps " - ".
    return d.isValid() ? Format(d, QStringLiteral("MM/dd/yy")) + QStringLiteral(" - ") + by : QString();
}

std::vector<WriteUpLine> WriteUpCandidates(Db& db, const QDate& start, const QDate& end)
{
    Params p;
    // Parameter order: TotalPointsTable's first, then :s and :e.
    const QString tp = TotalPointsTable(db, YearTo(end), p);
    p.push_back({QStringLiteral(":s"), start});
    p.push_back({QStringLiteral(":e"), end});
    // A candidate needs a total of at least 4 over the window YearTo gives and at least one
    // undeleted positive entry from start to end whose item is not a personal day; an entry with
    // no item row passes the NOT EXISTS test. Lowest totals come first.
    const std::vector<Row> rows = db.all(
        QStringLiteral("SELECT LineEmployees.ID, LineEmployees.Name, LineEmployees.Department, LineEmployees.Supervisor,"
                       " LineEmployees.HireDate, COALESCE(TP.TotalPoints, 0) AS TotalPoints,"
                       " LineEmployees.WriteUpDate4, LineEmployees.WriteUpBy4, LineEmployees.WriteUpDate8,"
                       " LineEmployees.WriteUpBy8, LineEmployees.WriteUpDate10, LineEmployees.WriteUpBy10"
                       " FROM LineEmployees LEFT JOIN %1 ON TP.EmployeeID = LineEmployees.ID"
                       " WHERE COALESCE(LineEmployees.InActive, 0) = 0 AND COALESCE(TP.TotalPoints, 0) >= 4"
                       " AND EXISTS (SELECT 1 FROM EmployeePointData"
                       " WHERE EmployeePointData.EmployeeID = LineEmployees.ID"
                       " AND COALESCE(EmployeePointData.Deleted, 0) = 0 AND COALESCE(EmployeePointData.Points, 0) > 0"
                       " AND %2"
                       " AND NOT EXISTS (SELECT 1 FROM PointItems WHERE PointItems.ID = EmployeePointData.PointItemID"
                       " AND PointItems.PersonalDay = 1))"
                       " ORDER BY COALESCE(TP.TotalPoints, 0), LineEmployees.Name, LineEmployees.ID")
            .arg(tp, db.dialect().dayRange(QStringLiteral("EmployeePointData.PointDate"), QStringLiteral(":s"),
                                           QStringLiteral(":e"))),
        p);
    std::vector<WriteUpLine> out;
    out.reserve(rows.size());
    for (const Row& r : rows) {
        WriteUpLine l;
        l.ID = r.value(0).toLongLong();
        l.Name = CStr(r.value(1));
        l.Department = CStr(r.value(2));
        l.Supervisor = CStr(r.value(3));
        l.HireDate = r.value(4);
        l.TotalPoints = r.value(5).toDouble();
        std::array<bool, 3> recorded{};
        // Date and user pairs sit at columns 6 and 7, 8 and 9, 10 and 11; a non-null date marks
        // the level recorded.
        for (int i = 0; i < 3; ++i) {
            l.date[size_t(i)] = r.value(6 + 2 * i);
            l.by[size_t(i)] = CStr(r.value(7 + 2 * i));
            recorded[size_t(i)] = !r.value(6 + 2 * i).isNull();
        }
        l.due = DueWriteUps(l.TotalPoints, recorded);
        out.push_back(std::move(l));
    }
    return out;
}

std::vector<WriteUpPrint> RecordWriteUps(Db& db, const std::vector<WriteUpTick>& ticks, const QString& user)
{
    std::vector<WriteUpPrint> prints;
    db.transact([&] {
        // Cleared inside the body so that, should transact run it more than once, only the last
        // run's prints are answered.
        prints.clear();
        // Each level recorded here gets the server's day, not the local clock's.
        const QDate day = Clock::serverNow(db).date();
        for (const WriteUpTick& t : ticks)
            for (int i = 0; i < 3; ++i) {
                if (!t.levels[size_t(i)])
                    continue;
                // Index 0, 1, 2 picks suffix 4, 8 or 10: i = 1 writes WriteUpDate8, WriteUpBy8 and
                // WriteUpPoints8.
                const QString n = QString::number(kWriteUpLevels[size_t(i)]);
                db.exec(QStringLiteral("UPDATE LineEmployees SET WriteUpDate%1 = :day, WriteUpBy%1 = :by,"
                                       " WriteUpPoints%1 = :points WHERE ID = :id")
                            .arg(n),
                        {{QStringLiteral(":day"), day},
                         {QStringLiteral(":by"), user},
                         {QStringLiteral(":points"), t.total},
                         {QStringLiteral(":id"), t.employeeId}});
                // The print type is the level's index plus one, 1 to 3; prints follow the order of
                // the ticks, then levels 4, 8, 10.
                prints.push_back({t.employeeId, i + 1});
            }
    });
    return prints;
}

void RemoveWriteUps(Db& db, const std::vector<WriteUpTick>& ticks)
{
    db.transact([&] {
        // Only the date and user columns are nulled; WriteUpPoints keeps its value.
        for (const WriteUpTick& t : ticks)
            for (int i = 0; i < 3; ++i)
                if (t.levels[size_t(i)])
                    db.exec(QStringLiteral("UPDATE LineEmployees SET WriteUpDate%1 = NULL, WriteUpBy%1 = NULL WHERE ID = :id")
                                .arg(kWriteUpLevels[size_t(i)]),
                            {{QStringLiteral(":id"), t.employeeId}});
    });
}

std::optional<std::array<WriteUpLevel, 3>> LoadWriteUps(Db& db, qint64 employeeId)
{
    const auto r = db.one(QStringLiteral("SELECT WriteUpDate4, WriteUpBy4, WriteUpPoints4, WriteUpDate8, WriteUpBy8,"
                                         " WriteUpPoints8, WriteUpDate10, WriteUpBy10, WriteUpPoints10"
                                         " FROM LineEmployees WHERE ID = :id"),
                          {{QStringLiteral(":id"), employeeId}});
    // No such employee: nothing.
    if (!r)
        return std::nullopt;
    std::array<WriteUpLevel, 3> out;
    for (int i = 0; i < 3; ++i) {
        WriteUpLevel& l = out[size_t(i)];
        // Three columns per level at 3i, 3i + 1, 3i + 2; a null date marks the level unrecorded
        // and leaves its other fields empty.
        l.recorded = !r->value(3 * i).isNull();
        if (l.recorded) {
            l.date = toDate(r->value(3 * i));
            l.by = CStr(r->value(3 * i + 1));
            l.points = CStr(r->value(3 * i + 2));
        }
    }
    return out;
}

void SaveWriteUps(Db& db, qint64 employeeId, const std::array<WriteUpLevel, 3>& levels, const QString& user)
{
    db.transact([&] {
        // One UPDATE writes all nine columns, so every level is rewritten on each save.
        Params p{{QStringLiteral(":id"), employeeId}};
        for (int i = 0; i < 3; ++i) {
            const WriteUpLevel& l = levels[size_t(i)];
            const QString n = QString::number(kWriteUpLevels[size_t(i)]);
            // An unticked level binds a null of the column's type (date, text, double) for each of
            // its three columns.
            p.push_back({QStringLiteral(":d") + n, l.recorded ? QVariant(l.date) : QVariant(QMetaType(QMetaType::QDate))});
            p.push_back({QStringLiteral(":b") + n,
                         l.recorded ? QVariant(l.by.isEmpty() ? user : l.by) : QVariant(QMetaType(QMetaType::QString))});
            p.push_back({QStringLiteral(":p") + n,
                         l.recorded ? QVariant(ToDouble(l.points)) : QVariant(QMetaType(QMetaType::Double))});
        }
        db.exec(QStringLiteral("UPDATE LineEmployees SET WriteUpDate4 = :d4, WriteUpBy4 = :b4, WriteUpPoints4 = :p4,"
                               " WriteUpDate8 = :d8, WriteUpBy8 = :b8, WriteUpPoints8 = :p8,"
                               " WriteUpDate10 = :d10, WriteUpBy10 = :b10, WriteUpPoints10 = :p10 WHERE ID = :id"),
                p);
    });
}

// ---- FMLA

std::optional<DayWindow> FmlaYear(const QString& yearText)
{
    // Only whole years from 1 to 9999 pass: "2024" gives that year, while "2024.5" or "0" give
    // nothing.
    const double y = ToDouble(yearText);
    if (y < 1 || y > 9999 || y != double(int(y)))
        return std::nullopt;
    const int year = int(y);
    // From the first to the last day of the year, both included.
    return DayWindow{QDate(year, 1, 1), QDate(year, 12, 31)};
}

std::vector<FmlaLine> FmlaHours(Db& db, const QString& yearText)
{
    const auto year = FmlaYear(yearText);
    // No valid year: an empty list, with no query run.
    if (!year)
        return {};
    // The inner joins keep only active employees with at least one punch day on an FMLA item in
    // the year; each gets one line with its scheduled hours summed, nulls counted as 0.
    const std::vector<Row> rows = db.all(
        QStringLiteral("SELECT LineEmployees.ID, LineEmployees.Name, LineEmployees.Department, LineEmployees.Supervisor,"
                       " LineEmployees.HireDate, SUM(COALESCE(TimeSystemData.ScheduledHours, 0)) AS FMLAHours"
                       " FROM LineEmployees JOIN TimeSystemData ON TimeSystemData.EmployeeID = LineEmployees.ID"
                       " JOIN PointItems ON PointItems.ID = TimeSystemData.DayPointID"
                       " WHERE COALESCE(LineEmployees.InActive, 0) = 0 AND PointItems.FMLA = 1 AND %1"
                       " GROUP BY LineEmployees.ID, LineEmployees.Name, LineEmployees.Department,"
                       " LineEmployees.Supervisor, LineEmployees.HireDate"
                       " ORDER BY LineEmployees.Name, LineEmployees.ID")
            .arg(db.dialect().dayRange(QStringLiteral("TimeSystemData.PunchDate"), QStringLiteral(":from"),
                                       QStringLiteral(":to"))),
        {{QStringLiteral(":from"), year->from}, {QStringLiteral(":to"), year->to}});
    std::vector<FmlaLine> out;
    out.reserve(rows.size());
    for (const Row& r : rows)
        out.push_back({r.value(0).toLongLong(), CStr(r.value(1)), CStr(r.value(2)), CStr(r.value(3)), r.value(4),
                       r.value(5).toDouble()});
    return out;
}

} // namespace oe::hr
