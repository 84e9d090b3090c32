/*
 * Edits the schedule of one date in a grid held in memory and writes it back in one transaction.
 * LoadScheduleEntry fills the grid from the database, and PutEntryRow and MoveEntryRow change it
 * in memory. Each of these ends in RenumberEntryGrid, which rewrites the Order column from the
 * grid's order, and SaveScheduleEntry stores that column as each row's LineOrder. The
 * ScheduleItems ID that each row carries in its RowData ties them together: the load sets it, the
 * edits carry it along as a row moves, and the save uses it to choose between update, insert and
 * delete, then writes the new IDs back.
 */
#include "production/ScheduleEntry.h"

#include "production/ScheduleGrid.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"

#include <QSet>

namespace oe {

namespace {

// Header texts in EntryCol order, one per column. The array's size ties it to EntryCol::Count, and
// cellsOf builds its rows in the same order.
const char* const kHeaders[EntryCol::Count] = {"Order",   "Line",          "LineID",  "Style", "StyleID",
                                               "Body Fabric", "Size1ID",   "Pillow Fabric", "Size2ID", "Misc.",
                                               "ColorID", "Qty",           "Notes"};

// A SQL NULL becomes empty text, so a missing name or note shows as an empty cell.
QString text(const QVariant& v) { return v.isNull() ? QString() : CStr(v); }

// An empty RowData, as a row added in the grid carries, reads as 0, which the save takes as a row
// not yet stored.
qint64 rowId(const Grid& g, int r) { return g.RowData(r).toLongLong(); }

// Line names compare as the database orders them, without letter case.
int compareLines(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive); }

// One grid row for a stock entry, in EntryCol order. The order text is passed in so an edited row
// keeps its number until the renumbering. The Misc. column takes the colour name.
QStringList cellsOf(const StockEntry& e, const QString& order)
{
    return {order,
            e.line,
            QString::number(e.lineId),
            e.style,
            QString::number(e.styleId),
            e.size1,
            QString::number(e.size1Id),
            e.size2,
            QString::number(e.size2Id),
            e.color,
            QString::number(e.colorId),
            e.qty,
            e.note};
}

// A whole number from the cell text, or a typed NULL for anything else: a blank, letters or a
// fraction such as "1.5" all store NULL rather than a wrong ID.
QVariant idOrNull(const QString& t)
{
    bool ok = false;
    const qint64 v = t.trimmed().toLongLong(&ok);
    return ok ? QVariant(v) : QVariant(QMetaType::fromType<qint64>());
}

} // namespace

std::vector<NamedId> ScheduleDateList(Db& db)
{
    std::vector<NamedId> out;
    for (const Row& r : db.all(QStringLiteral("SELECT ID, ScheduleDate FROM Schedule ORDER BY ScheduleDate DESC")))
        out.push_back({r.value(0).toLongLong(), ScheduleDateText(toDate(r.value(1)))});
    return out;
}

void SetupEntryGrid(Grid& g)
{
    // Zero rows first, so no old row survives and the header added next is row 0.
    g.setRows(0);
    g.setCols(EntryCol::Count);
    QStringList header;
    for (const char* h : kHeaders)
        header << QString::fromLatin1(h);
    g.AddCells(header);
}

void RenumberEntryGrid(Grid& g)
{
    QString before;
    int n = 0;
    // The count restarts at 1 whenever a row's line text differs from the row above, so it relies
    // on each line's rows being together: lines A, A, B, A number 1, 2, 1, 1.
    for (int r = 1; r < g.Rows(); ++r) {
        const QString line = g.TextMatrix(r, EntryCol::Line);
        n = r > 1 && line == before ? n + 1 : 1;
        before = line;
        g.setTextMatrix(r, EntryCol::Order, QString::number(n));
    }
    for (int c = 0; c < g.Cols(); ++c) {
        g.setColAlignment(c, GridAlign::Center);
        g.setFixedAlignment(c, GridAlign::Center);
    }
    for (int c : {EntryCol::LineID, EntryCol::StyleID, EntryCol::Size1ID, EntryCol::Size2ID, EntryCol::ColorID})
        g.setColHidden(c, true);
    g.AutoSize(0, g.Cols() - 1);
    // Only the header row is fixed, and none when the grid has no rows at all.
    g.setFixedRows(std::min(1, g.Rows()));
    g.setFixedCols(0);
}

std::optional<ScheduleHeader> LoadScheduleEntry(Db& db, qint64 scheduleId, Grid& g)
{
    SetupEntryGrid(g);
    const std::optional<Row> s = db.one(
        QStringLiteral("SELECT ID, ScheduleDate, Notes, EnteredBy, EnteredDate FROM Schedule WHERE ID = :id"),
        {{":id", scheduleId}});
    // The grid is still left with its header and layout, so an empty editor can be shown.
    if (!s) {
        RenumberEntryGrid(g);
        return std::nullopt;
    }
    ScheduleHeader h;
    h.id = s->value(0).toLongLong();
    h.date = toDate(s->value(1));
    h.notes = text(s->value(2));
    // Gives "EnteredBy - " with nothing after the dash when no entry time is stored.
    h.entered = text(s->value(3)) + QStringLiteral(" - ") +
                (s->value(4).isNull() ? QString() : CStr(QVariant(toDateTime(s->value(4)))));
    // Drawing is paused over the row adds and then set back to what it was, not forced on.
    const bool redraw = g.Redraw();
    g.setRedraw(false);
    // The NULL tests sort first: rows without a line come before the named lines, and within a
    // line, rows without a LineOrder come first, then the rest by order and ID. The stored
    // LineOrder lands in the Order column only until the renumbering rewrites it.
    for (const Row& r : db.all(
             QStringLiteral("SELECT SI.ID, SI.LineOrder, Lines.Name AS LineName, SI.LineID, Item.Name AS ItemName, "
                            "SI.ItemID, ItemSize1.Name AS Size1Name, SI.Size1ID, ItemSize2.Name AS Size2Name, "
                            "SI.Size2ID, ItemColor.Name AS ColorName, SI.ColorID, SI.Qty, SI.Notes "
                            "FROM ScheduleItems SI LEFT JOIN Lines ON SI.LineID = Lines.ID "
                            "LEFT JOIN Item ON SI.ItemID = Item.ID LEFT JOIN ItemSize1 ON SI.Size1ID = ItemSize1.ID "
                            "LEFT JOIN ItemSize2 ON SI.Size2ID = ItemSize2.ID "
                            "LEFT JOIN ItemColor ON SI.ColorID = ItemColor.ID WHERE SI.SchedID = :id "
                            "ORDER BY Lines.Name IS NOT NULL, Lines.Name, SI.LineOrder IS NOT NULL, SI.LineOrder, SI.ID"),
             {{":id", h.id}})) {
        // Query columns from LineOrder onward map onto EntryCol from Order on. The ID in column 0
        // goes into RowData instead of a cell.
        QStringList cells;
        for (int i = 1; i < r.size(); ++i)
            cells << text(r.value(i));
        g.AddCells(cells);
        g.setRowData(g.Rows() - 1, r.value(0).toLongLong());
    }
    RenumberEntryGrid(g);
    g.setRedraw(redraw);
    return h;
}

int PutEntryRow(Grid& g, int editRow, const StockEntry& e)
{
    // keep carries the ID of a row that changes line across its removal and re-adding; 0 stands
    // for a new row with no ID.
    qint64 keep = 0;
    if (editRow >= 1 && editRow < g.Rows() && g.TextMatrix(editRow, EntryCol::Line) != e.line) {
        // Another line: the row leaves its place and goes last in the new
        // line, still the same schedule row.
        keep = rowId(g, editRow);
        g.RemoveItem(editRow);
        // With editRow set to 0, the row takes the add path below.
        editRow = 0;
    }
    int at = editRow;
    // An edit on the same line rewrites every cell except Order in place.
    if (editRow >= 1 && editRow < g.Rows()) {
        const QStringList cells = cellsOf(e, g.TextMatrix(editRow, EntryCol::Order));
        for (int c = 1; c < EntryCol::Count; ++c)
            g.setTextMatrix(editRow, c, cells[c]);
    } else {
        // A new row goes before the first row whose line sorts after its own, letter case aside.
        // Rows on its own line compare equal and are passed, so it lands last in its line: with
        // lines Alpha, Alpha, Beta and a new Alpha row, at becomes 3.
        at = g.Rows();
        for (int r = 1; r < g.Rows(); ++r)
            if (compareLines(g.TextMatrix(r, EntryCol::Line), e.line) > 0) {
                at = r;
                break;
            }
        // -1 when at is past the last row, so the row is added at the end.
        g.AddCells(cellsOf(e, QString()), at < g.Rows() ? at : -1);
        // A row that changed line gets its old ID back; a new row gets an empty RowData, which the
        // save reads as 0.
        g.setRowData(at, keep ? QVariant(keep) : QVariant());
    }
    RenumberEntryGrid(g);
    return at;
}

EntryMove MoveEntryRow(Grid& g, int r, bool up)
{
    const int other = up ? r - 1 : r + 1;
    // Row 0 is the header, so neither the row nor its neighbour may be below 1.
    if (r < 1 || r >= g.Rows() || other < 1 || other >= g.Rows())
        return EntryMove::Nothing;
    if (g.TextMatrix(other, EntryCol::Line) != g.TextMatrix(r, EntryCol::Line))
        return EntryMove::OtherLine;
    // Every cell and then the RowData are swapped, so each row keeps its ID as it moves; the
    // renumbering then puts the Order numbers back in sequence.
    for (int c = 0; c < g.Cols(); ++c) {
        const QString t = g.TextMatrix(r, c);
        g.setTextMatrix(r, c, g.TextMatrix(other, c));
        g.setTextMatrix(other, c, t);
    }
    const QVariant data = g.RowData(r);
    g.setRowData(r, g.RowData(other));
    g.setRowData(other, data);
    RenumberEntryGrid(g);
    return EntryMove::Moved;
}

EntrySaveResult SaveScheduleEntry(Db& db, qint64 scheduleId, const QDate& date, const QString& notes, Grid& g,
                                  const QString& userName)
{
    EntrySaveResult result;
    std::vector<std::pair<int, qint64>> added;  // grid row, new ID
    // result and added are cleared at the top of the body, so they hold the counts and IDs of that
    // run alone.
    db.transact([&] {
        result = {};
        added.clear();
        const QDateTime now = Clock::now();
        // Reads, with the dialect's row-lock clause, the schedule holding the target date. When
        // another schedule holds it, the save is refused; no row, or this schedule's own row, lets
        // it go on.
        const QVariant holder = db.scalar(QStringLiteral("SELECT ID FROM Schedule WHERE ScheduleDate = :d") +
                                              db.dialect().forUpdate(),
                                          {{":d", date}});
        if (holder.isValid() && !holder.isNull() && holder.toLongLong() != scheduleId) {
            result.dateTaken = true;
            return;
        }
        qint64 id = scheduleId;
        if (id != 0 && db.exec(QStringLiteral("UPDATE Schedule SET ScheduleDate = :d, Notes = :n, EditedBy = :u, "
                                              "EditedDate = :t WHERE ID = :id"),
                               {{":d", date}, {":n", notes}, {":u", userName}, {":t", now}, {":id", id}}) == 0)
            id = 0;  // deleted meanwhile: saved as a new schedule
        // An insert skipped by the conflict clause affects 0 rows; nothing has been written yet
        // when the body returns here.
        if (id == 0) {
            // A schedule another station gave the date meanwhile wins.
            if (db.exec(QStringLiteral("INSERT INTO Schedule (ScheduleDate, Notes, EnteredBy, EnteredDate, EditedBy, "
                                       "EditedDate) VALUES (:d, :n, :u, :t, :u, :t) ON CONFLICT (ScheduleDate) DO NOTHING"),
                        {{":d", date}, {":n", notes}, {":u", userName}, {":t", now}}) == 0) {
                result.dateTaken = true;
                return;
            }
            // The new ID is read back by date, which the conflict clause's target makes unique.
            id = db.scalar(QStringLiteral("SELECT ID FROM Schedule WHERE ScheduleDate = :d"), {{":d", date}}).toLongLong();
        }
        result.scheduleId = id;

        // The IDs stored for the schedule now. Each one the grid matches is taken out, so what
        // remains at the end is exactly the rows the grid dropped.
        QSet<qint64> stored;
        for (const Row& r : db.all(QStringLiteral("SELECT ID FROM ScheduleItems WHERE SchedID = :s"), {{":s", id}}))
            stored.insert(r.value(0).toLongLong());
        Query update = db.prepare(QStringLiteral(
            "UPDATE ScheduleItems SET LineID = :l, LineOrder = :o, ItemID = :i, Size1ID = :s1, Size2ID = :s2, "
            "ColorID = :c, Qty = :q, Notes = :n WHERE ID = :id AND SchedID = :s"));
        // Order holds the renumbered position, so the saved LineOrder follows the grid. Qty is
        // rounded half to even, so "12.5" stores 12.
        for (int r = 1; r < g.Rows(); ++r) {
            const Params p = {{":s", id},
                              {":l", idOrNull(g.TextMatrix(r, EntryCol::LineID))},
                              {":o", idOrNull(g.TextMatrix(r, EntryCol::Order))},
                              {":i", idOrNull(g.TextMatrix(r, EntryCol::StyleID))},
                              {":s1", idOrNull(g.TextMatrix(r, EntryCol::Size1ID))},
                              {":s2", idOrNull(g.TextMatrix(r, EntryCol::Size2ID))},
                              {":c", idOrNull(g.TextMatrix(r, EntryCol::ColorID))},
                              {":q", WholeQty(g.TextMatrix(r, EntryCol::Qty))},
                              {":n", g.TextMatrix(r, EntryCol::Notes)}};
            const qint64 rid = rowId(g, r);
            // remove both tests for the ID and marks it as kept. The update also checks SchedID,
            // so it cannot touch another schedule's row.
            if (rid != 0 && stored.remove(rid)) {
                Params u = p;
                u.push_back({":id", rid});
                update.bind(u).exec();
                ++result.updated;
            } else if (rid == 0) {
                added.push_back({r, db.insert(QStringLiteral("INSERT INTO ScheduleItems (SchedID, LineID, LineOrder, "
                                                             "ItemID, Size1ID, Size2ID, ColorID, Qty, Notes) VALUES "
                                                             "(:s, :l, :o, :i, :s1, :s2, :c, :q, :n)"),
                                              p)});
                ++result.inserted;
            }
            // A row moved to another schedule or deleted meanwhile is not
            // written back.
        }
        // The leftover IDs go in a single IN-list delete.
        if (!stored.isEmpty())
            result.deleted = int(db.exec(QStringLiteral("DELETE FROM ScheduleItems WHERE ") +
                                             db.dialect().inList(QStringLiteral("ID"), QStringLiteral(":ids")),
                                         {{":ids", QVariant::fromValue(SqlList::ids(QList<qint64>(stored.begin(), stored.end())))}}));
    });
    // IDs go into the grid only once transact has returned, so a refused save leaves the rows
    // unchanged.
    for (const auto& [row, newId] : added)
        g.setRowData(row, newId);
    return result;
}

} // namespace oe
