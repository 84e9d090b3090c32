/*
 * Builds and handles the frame entry grid. LoadFrameSchedule fills it between StartEntryGrid and
 * FinishEntryGrid, joining each released schedule row to its style's frame material and to the
 * frames relieved as reliefQuery computes them. While the clerk types, FrameAfterEdit keeps each
 * row's total in the last column and checks the totals of all rows sharing a frame ID against the
 * row's available quantity. RebuildFrameCrews maps the lines read from the header rows by
 * FrameLinesOf to credited employees. SaveFrameEntries walks the data rows once, in one
 * transaction, writing details, credits and increments to ScheduleFrames.
 */
#include "production/FrameEntry.h"

#include "db/RowBatch.h"
#include "production/EntryGrid.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/SharedProcs.h"

#include <algorithm>
#include <set>

namespace oe {

namespace {

// Both header rows start with these ten labels, one per FrameCol value from Blank to FrameID, the
// first left empty for the blank column.
const QStringList& fixedHeaders()
{
    static const QStringList h = {QString(),
                                  QStringLiteral("Date"),
                                  QStringLiteral("Sched ID"),
                                  QStringLiteral("Style"),
                                  QStringLiteral("StyleID"),
                                  QStringLiteral("Sched Qty"),
                                  QStringLiteral("Prev Qty"),
                                  QStringLiteral("BOM Frame Qty"),
                                  QStringLiteral("BOM Frame Name"),
                                  QStringLiteral("BOM Frame ID")};
    return h;
}

// Sums only the frame-line columns, stopping before the Total column, so the row's stored total is
// never counted into itself.
qint64 rowSum(const Grid& g, int row) { return EntryRowSum(g, row, FrameCol::FirstLine, FrameTotalCol(g)); }

// The frames relieved at the end of the line for the units of the schedules
// dated in the range, by material. Each scan's relief is logged under the
// note "EOL: <line> | <serial>", the serial being the unit's ID in ten
// digits, so the rows of a unit are found by their note from the unit
// itself (BOMAdjustments.Notes is indexed) instead of by reading every
// "EOL:" note of the log.
QString reliefQuery(const Dialect& d)
{
    // The note is rebuilt in SQL for each unit: ten zeros are prefixed to the ID and the right ten
    // characters kept, so ID 42 gives '0000000042'; the text cast and right() come from the
    // dialect in use.
    const QString note = d.castText(QStringLiteral("'EOL: ' || u.ScannedLine || ' | ' || %1")
                                        .arg(d.right(QStringLiteral("'0000000000' || u.ID"), QStringLiteral("10"))));
    // The sum is negated so that negative adjustments give a positive RunQty; zero adjustments are
    // skipped and only categories whose name contains "frame" count.
    return QStringLiteral("SELECT a.BOMItemID, -SUM(a.AdjQty) AS RunQty FROM Schedule rs "
                          "JOIN ItemSN u ON u.ScheduleID = rs.ID "
                          "JOIN BOMAdjustments a ON a.Notes = %1 "
                          "JOIN BOMItem rb ON rb.ID = a.BOMItemID JOIN BOMItemCategory rc ON rc.ID = rb.CategoryID "
                          "WHERE rs.ScheduleDate BETWEEN :from AND :to AND u.ScannedLine IS NOT NULL "
                          "AND a.AdjQty <> 0 AND rc.Name LIKE :frameAny GROUP BY a.BOMItemID")
        .arg(note);
}

} // namespace

// The columns past the fixed ones, less Total, clamped at 0 for a grid with too few columns; ten
// fixed columns, three lines and Total make 14 columns, giving 3.
int FrameLineCount(const Grid& g) { return std::max(0, g.Cols() - FrameCol::FirstLine - 1); }

std::vector<FrameLine> FrameLinesOf(const Grid& g)
{
    std::vector<FrameLine> lines;
    // Both header rows are needed to read a line, so a grid without them has no lines.
    if (g.Rows() < 2)
        return lines;
    for (int c = FrameCol::FirstLine; c < FrameTotalCol(g); ++c)
        lines.push_back({GridId(g, 0, c), g.TextMatrix(1, c)});
    return lines;
}

std::map<qint64, double> FramesRelievedForSchedules(Db& db, const QDate& from, const QDate& to)
{
    std::map<qint64, double> out;
    for (const Row& r : db.all(reliefQuery(db.dialect()), {{":from", from}, {":to", to}, {":frameAny", QStringLiteral("%frame%")}}))
        out[r.value(0).toLongLong()] = r.value(1).toDouble();
    return out;
}

void LoadFrameSchedule(Db& db, Grid& g, const QDate& from, const QDate& to, bool onlyOpen)
{
    // Both header lists start with the fixed labels, so the hidden row 0 holds those labels too,
    // followed by the line IDs where row 1 has the line names.
    QStringList ids = fixedHeaders(), names = fixedHeaders();
    for (const Row& l : db.all(QStringLiteral("SELECT ID, Name FROM LinesFrames WHERE COALESCE(InActive, 0) = 0 "
                                              "ORDER BY Name, ID"))) {
        ids << CStr(l.value(0));
        names << CStr(l.value(1));
    }
    // Total closes both header rows and so becomes the last column, the one FrameTotalCol answers.
    ids << QStringLiteral("Total");
    names << QStringLiteral("Total");

    const bool redraw = StartEntryGrid(g, ids, names);
    // Counted after StartEntryGrid has set the column count from the ids list.
    const int lines = FrameLineCount(g);

    // A material linked twice to one style is one frame of it: the rows of
    // the schedule are not counted twice.
    const QString sql =
        QStringLiteral("SELECT s.ScheduleDate, si.SchedID, si.ItemID, Item.Name AS ItemName, SUM(si.Qty) AS SchedQty, "
                       "COALESCE(sf.Qty, 0) AS FrameQty, COALESCE(fr.QtyOnHand, 0) AS FrameQtyOnHand, "
                       "COALESCE(fr.Name, '') AS FrameName, COALESCE(fr.ID, 0) AS FrameID, "
                       "COALESCE(run.RunQty, 0) AS EOLRunQty "
                       "FROM ScheduleItems si JOIN Schedule s ON si.SchedID = s.ID "
                       "LEFT JOIN Item ON si.ItemID = Item.ID "
                       "LEFT JOIN ScheduleFrames sf ON si.SchedID = sf.ScheduleID AND si.ItemID = sf.ItemID "
                       "LEFT JOIN (SELECT DISTINCT b.ID, b.Name, COALESCE(b.Quantity, 0) AS QtyOnHand, l.ItemID "
                       "FROM BOMItem b JOIN BOMItemCategory c ON b.CategoryID = c.ID "
                       "JOIN BOMItemLinkEng l ON b.ID = l.BOMItemID WHERE c.Name LIKE :frameStart) fr "
                       "ON si.ItemID = fr.ItemID "
                       "LEFT JOIN (%1) run ON fr.ID = run.BOMItemID "
                       "WHERE s.ScheduleDate BETWEEN :from AND :to AND s.Released = :rel "
                       "GROUP BY s.ScheduleDate, si.SchedID, si.ItemID, Item.Name, sf.Qty, fr.QtyOnHand, fr.Name, fr.ID, "
                       "run.RunQty %2"
                       "ORDER BY s.ScheduleDate, Item.Name, si.SchedID, si.ItemID, fr.Name, fr.ID")
            .arg(reliefQuery(db.dialect()),
                 onlyOpen ? QStringLiteral("HAVING SUM(si.Qty) > COALESCE(sf.Qty, 0) ") : QString());
    // The frame subquery takes categories whose name starts with "frame" while the relief subquery
    // takes any containing it; the HAVING clause, added only with onlyOpen, keeps rows whose
    // scheduled quantity exceeds the frames made.
    const std::vector<Row> rows = db.all(sql, {{":from", from},
                                               {":to", to},
                                               {":rel", true},
                                               {":frameStart", QStringLiteral("frame%")},
                                               {":frameAny", QStringLiteral("%frame%")}});
    for (const Row& r : rows) {
        const QDate schedDate = toDate(r.value("ScheduleDate"));
        const double schedQty = r.value("SchedQty").toDouble();
        const double made = r.value("FrameQty").toDouble();
        // One cell per fixed column in FrameCol order; BOM Frame Qty is stock plus relieved
        // frames, so 20 on hand and 5 relieved show as 25.
        QStringList cells = {QString(),
                             CStr(QVariant(schedDate)),
                             CStr(r.value("SchedID")),
                             CStr(r.value("ItemName")),
                             CStr(r.value("ItemID")),
                             CStr(schedQty),
                             CStr(made),
                             CStr(r.value("FrameQtyOnHand").toDouble() + r.value("EOLRunQty").toDouble()),
                             CStr(r.value("FrameName")),
                             CStr(r.value("FrameID"))};
        // lines + 1 empty cells: one per frame line and one for Total.
        for (int i = 0; i <= lines; ++i)
            cells << QString();
        g.AddCells(cells);
        // The row just added is taken as the last row of the grid.
        const int row = g.Rows() - 1;
        // The schedule's date as a date, for the save.
        g.setRowData(row, schedDate);
        // The whole row is coloured; 5 made of 5 scheduled counts as done.
        g.setCellBackColor(row, 0, row, g.Cols() - 1, made >= schedQty ? kFramesDoneColor : kFramesOpenColor);
    }

    // The ID columns are only hidden: FrameAfterEdit and SaveFrameEntries still read them.
    FinishEntryGrid(g, {int(FrameCol::SchedID), int(FrameCol::StyleID), int(FrameCol::FrameID)}, redraw);
}

bool FrameCellEditable(const Grid& g, int row, int col)
{
    // Data rows below the fixed header rows, and columns between FrameID and Total only.
    return row >= g.FixedRows() && row < g.Rows() && IsFrameLineCol(g, col);
}

std::optional<FrameEditResult> FrameAfterEdit(Grid& g, int row, int col)
{
    if (row < g.FixedRows() || row >= g.Rows() || !IsFrameLineCol(g, col))
        return std::nullopt;
    FrameEditResult out;
    qint64 q = 0;
    // A refused text is emptied, which the sums then count as 0.
    if (!WholeEntryQty(g.TextView(row, col), &q))
        g.setTextMatrix(row, col, QString());
    // Rows of the same frame material share its stock; they are matched by the FrameID cell's
    // text.
    const QString frame = g.TextMatrix(row, FrameCol::FrameID);
    // Adds to the given total the stored totals of every other row of the same material; the
    // edited row's stored total is skipped as it is not yet refreshed.
    const auto needed = [&](qint64 own) {
        qint64 n = own;
        for (int r = g.FixedRows(); r < g.Rows(); ++r)
            if (r != row && g.TextMatrix(r, FrameCol::FrameID) == frame)
                n += WholeVal(g.TextMatrix(r, FrameTotalCol(g)));
        return n;
    };
    qint64 total = rowSum(g, row);
    // Example: FrameQty 30, other rows of the material totalling 25, this row now summing 8; 33
    // needed exceeds 30, so the cell becomes "0" and the total is summed again from the remaining
    // cells.
    if (ToDouble(g.TextMatrix(row, FrameCol::FrameQty)) < double(needed(total))) {
        out.refused = true;
        g.setTextMatrix(row, col, QStringLiteral("0"));
        total = rowSum(g, row);
    }
    // Written after the check, so the stored total matches the cells that were kept.
    g.setTextMatrix(row, FrameTotalCol(g), QString::number(total));
    // Reads every row's stored total, the edited row's just refreshed.
    for (int r = g.FixedRows(); r < g.Rows(); ++r)
        out.grandTotal += WholeVal(g.TextMatrix(r, FrameTotalCol(g)));
    return out;
}

std::vector<FrameEmployee> LoadFrameEmployees(Db& db)
{
    std::vector<FrameEmployee> out;
    for (const Row& r : db.all(QStringLiteral("SELECT ID, Name, Line FROM LineEmployees "
                                              "WHERE COALESCE(InActive, 0) = 0 AND FrameEmployee = :yes ORDER BY Name, ID"),
                               {{":yes", true}}))
        out.push_back({r.value(0).toLongLong(), CStr(r.value(1)), CStr(r.value(2))});
    return out;
}

FrameCrews RebuildFrameCrews(const std::vector<FrameLine>& lines, const std::vector<FrameEmployee>& employees,
                             const FrameCrews& before)
{
    FrameCrews crews;
    for (const FrameLine& line : lines) {
        // Indexing crews creates the entry, so each shown line gets a crew even when it is empty,
        // and lines no longer shown are dropped.
        std::vector<qint64>& crew = crews[line.id];
        const auto kept = before.find(line.id);
        if (kept != before.end()) {
            // The kept crew is rebuilt by walking the employee list, so employees no longer listed
            // drop out and the order follows the list, not the earlier crew.
            const std::set<qint64> chosen(kept->second.begin(), kept->second.end());
            for (const FrameEmployee& e : employees)
                if (chosen.count(e.id))
                    crew.push_back(e.id);
        } else {
            // The usual line is matched as written, letter case included.
            for (const FrameEmployee& e : employees)
                if (e.line == line.name)
                    crew.push_back(e.id);
        }
    }
    return crews;
}

FrameSaveResult SaveFrameEntries(Db& db, const Grid& g, const QDate& frameDate, const QString& userName,
                                 const FrameCrews& crews)
{
    const std::vector<FrameLine> lines = FrameLinesOf(g);
    FrameSaveResult result;
    db.transact([&] {
        // Reset at the start of the body so the counts come from this run only.
        result = {};
        const QDateTime now = Clock::now();
        // Detail rows are stamped with the local clock, credit rows with the server's.
        const QDateTime serverNow = Clock::serverNow(db);
        std::vector<QVariantList> details, credits, made;
        for (int r = g.FixedRows(); r < g.Rows(); ++r) {
            const qint64 sched = GridId(g, r, FrameCol::SchedID);
            const qint64 style = GridId(g, r, FrameCol::StyleID);
            // The schedule date LoadFrameSchedule stored as row data.
            const QDate schedDate = g.RowData(r).toDate();
            qint64 total = 0;
            // Line i sits in column FirstLine + i, as FrameLinesOf walks the same columns.
            for (std::size_t i = 0; i < lines.size(); ++i) {
                qint64 q = 0;
                // Cells that are empty, zero or not whole numbers write nothing.
                if (!WholeEntryQty(g.TextView(r, FrameCol::FirstLine + int(i)), &q) || q == 0)
                    continue;
                total += q;
                details.push_back({sched, schedDate, frameDate, lines[i].id, style, q, userName, now});
                const auto crew = crews.find(lines[i].id);
                if (crew != crews.end())
                    for (qint64 e : crew->second)
                        credits.push_back({frameDate, style, sched, schedDate, e, lines[i].name, q, userName, serverNow});
            }
            // The total is recomputed from the cells, not read from the Total column.
            if (total != 0)
                made.push_back({sched, style, total});
        }
        result.entries = int(details.size());
        result.credits = int(credits.size());
        InsertRows(db,
                   QStringLiteral("INSERT INTO ScheduleFramesDetail (ScheduleID, ScheduleDate, FrameDate, FrameLineID, ItemID, "
                                  "Qty, EnteredBy, EnteredDate)"),
                   details);
        InsertRows(db,
                   QStringLiteral("INSERT INTO ScheduleFramesDetailEmployee (FrameDate, StyleID, ScheduleID, ScheduleDate, "
                                  "EmployeeID, FrameLine, Qty, EnteredBy, EnteredDate)"),
                   credits);
        // Frames made move by the totals, never by a value read and written
        // back: saves of other clerks for the same pair add up. Two rows of
        // one pair (a style with two frames) go one after the other, as one
        // statement may not touch a row twice.
        for (const QVariantList& m : made) {
            // The upsert adds this save's total to the stored quantity, a missing one counting as
            // 0; excluded.Qty is the value offered by this insert.
            db.exec(QStringLiteral("INSERT INTO ScheduleFrames (ScheduleID, ItemID, Qty) VALUES (:s, :i, :q) "
                                   "ON CONFLICT (ScheduleID, ItemID) DO UPDATE SET "
                                   "Qty = COALESCE(ScheduleFrames.Qty, 0) + excluded.Qty"),
                    {{":s", m[0]}, {":i", m[1]}, {":q", m[2]}});
            ++result.items;
        }
    });
    return result;
}

} // namespace oe
