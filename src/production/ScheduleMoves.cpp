/*
 * Moves order lines or saved schedule rows onto a date and line in the database, each move in one
 * transaction. Both moves first lock the target date's schedule, creating it when missing. They
 * append after its highest run position, numbering the moved rows consecutively in the order
 * given. Order lines are scheduled only for the quantity not yet on any schedule, while schedule
 * rows are reassigned by ID. SelectedScheduleRows turns a grid selection into the saved IDs the
 * row move takes.
 */
#include "production/ScheduleMoves.h"

#include "production/ScheduleGrid.h"
#include "runtime/Clock.h"

#include <algorithm>

namespace oe {

namespace {

struct Slot {
    qint64 scheduleId = 0;
    qint64 next = 1;  // the next run position on the date
};

// The date's schedule, created when it has none, locked until the end of
// the transaction, and the run position after the highest it uses.
Slot lockSchedule(Db& db, const ScheduleTarget& to)
{
    const QDateTime now = Clock::now();
    // ON CONFLICT leaves an existing schedule for the date untouched, so the select below finds
    // exactly one row whether or not this insert wrote it.
    db.exec(QStringLiteral("INSERT INTO Schedule (ScheduleDate, Notes, EnteredBy, EnteredDate, EditedBy, EditedDate) "
                           "VALUES (:d, '', :u, :t, :u, :t) ON CONFLICT (ScheduleDate) DO NOTHING"),
            {{":d", to.date}, {":u", to.userName}, {":t", now}});
    Slot s;
    // The row lock makes other moves through this code to the same date wait here, so they cannot
    // read the same MAX(LineOrder) and hand out the same positions.
    s.scheduleId = db.scalar(QStringLiteral("SELECT ID FROM Schedule WHERE ScheduleDate = :d") +
                                 db.dialect().forUpdate(),
                             {{":d", to.date}})
                       .toLongLong();
    // The maximum covers every line of the date, not only the target line; for example positions
    // 1, 2 and 5 in use give 6, and an empty schedule gives 1.
    s.next = db.scalar(QStringLiteral("SELECT COALESCE(MAX(LineOrder), 0) + 1 FROM ScheduleItems WHERE SchedID = :s"),
                       {{":s", s.scheduleId}})
                 .toLongLong();
    return s;
}

} // namespace

MoveResult MoveOrderLines(Db& db, const ScheduleTarget& to, const std::vector<OrderLineToMove>& lines)
{
    MoveResult result;
    // The order lines are locked in key order, so two moves of the same
    // lines wait for each other instead of deadlocking.
    std::vector<const OrderLineToMove*> byKey;
    for (const OrderLineToMove& l : lines)
        byKey.push_back(&l);
    std::sort(byKey.begin(), byKey.end(), [](const OrderLineToMove* a, const OrderLineToMove* b) {
        return std::pair(a->orderId, a->orderRow) < std::pair(b->orderId, b->orderRow);
    });
    db.transact([&] {
        // The result is reset at the start of the body, so a rerun of the transaction does not add
        // to counts from an earlier attempt.
        result = {};
        const Slot slot = lockSchedule(db, to);
        result.scheduleId = slot.scheduleId;
        Query lock = db.prepare(QStringLiteral("SELECT ID FROM OrderItems WHERE OrderID = :o AND Row = :r") +
                                db.dialect().forUpdate());
        for (const OrderLineToMove* l : byKey) {
            lock.bind({{":o", l->orderId}, {":r", l->orderRow}}).exec();
            // The rows are fetched only to take their locks; the empty loop drains the result.
            while (lock.next()) {
            }
        }
        Query left = db.prepare(QStringLiteral(
            "SELECT COALESCE(oi.Quantity, 0) - COALESCE((SELECT SUM(s.Qty) FROM ScheduleItems s "
            "WHERE s.OrderID = oi.OrderID AND s.OrderRow = oi.Row), 0) FROM OrderItems oi "
            "WHERE oi.OrderID = :o AND oi.Row = :r"));
        Query add = db.prepare(QStringLiteral(
            "INSERT INTO ScheduleItems (SchedID, LineID, LineOrder, ItemID, Size1ID, Size2ID, ColorID, Qty, Notes, "
            "OrderID, OrderRow) VALUES (:s, :l, :p, :i, :s1, :s2, :c, :q, '', :o, :r)"));
        qint64 next = slot.next;
        // Inserts follow the caller's order, not the key order used for locking, so run positions
        // follow the list as given.
        for (const OrderLineToMove& l : lines) {
            left.bind({{":o", l.orderId}, {":r", l.orderRow}}).exec();
            // The remainder is ordered quantity minus all quantity already scheduled for that
            // line, truncated to a whole number; for example 10 ordered and 4 scheduled leave 6,
            // and a missing order line gives 0.
            const qint64 qty = left.next() ? qint64(left.value(0).toDouble()) : 0;
            while (left.next()) {
            }
            // Skipped lines take no run position, so the positions handed out stay consecutive.
            if (qty <= 0) {
                ++result.skipped;
                continue;
            }
            add.bind({{":s", slot.scheduleId},
                      {":l", to.lineId},
                      {":p", next},
                      {":i", l.itemId},
                      {":s1", l.size1Id},
                      {":s2", l.size2Id},
                      {":c", l.colorId},
                      {":q", qty},
                      {":o", l.orderId},
                      {":r", l.orderRow}})
                .exec();
            ++next;
            ++result.moved;
        }
    });
    return result;
}

MoveResult MoveScheduleRows(Db& db, const ScheduleTarget& to, const QList<qint64>& rowIds)
{
    MoveResult result;
    db.transact([&] {
        result = {};
        const Slot slot = lockSchedule(db, to);
        result.scheduleId = slot.scheduleId;
        Query move = db.prepare(
            QStringLiteral("UPDATE ScheduleItems SET SchedID = :s, LineID = :l, LineOrder = :p WHERE ID = :id"));
        qint64 next = slot.next;
        for (qint64 id : rowIds) {
            move.bind({{":s", slot.scheduleId}, {":l", to.lineId}, {":p", next}, {":id", id}}).exec();
            // An ID that matches no row counts as skipped and takes no run position.
            if (move.rowsAffected() == 0) {
                ++result.skipped;
                continue;
            }
            ++next;
            ++result.moved;
        }
    });
    return result;
}

QList<qint64> SelectedScheduleRows(const Grid& g, int rowA, int rowB)
{
    QList<qint64> ids;
    // The two rows may come in either order; the range is clamped to the rows below the fixed rows
    // and to the last row.
    const int from = std::max(std::min(rowA, rowB), g.FixedRows());
    const int to = std::min(std::max(rowA, rowB), g.Rows() - 1);
    for (int r = from; r <= to; ++r) {
        // A non-empty mark means a header row; item rows whose SIID is empty or not a number are
        // also left out, since they have no database row to move.
        if (!g.TextView(r, SchedCol::Mark).isEmpty())
            continue;
        bool ok = false;
        const qint64 id = g.TextMatrix(r, SchedCol::SIID).trimmed().toLongLong(&ok);
        if (ok)
            ids << id;
    }
    return ids;
}

} // namespace oe
