#pragma once
// Moving work onto a production date and line: open order lines become new
// schedule rows, and saved schedule rows move to another date and line,
// keeping their IDs. Each move is one transaction that finds or creates the
// date's schedule and, holding a lock on it, numbers the moved rows after
// the highest run position the date already uses over all its lines.
#include "db/Database.h"
#include "production/OpenOrderLines.h"

#include <QDate>
#include <QList>
#include <vector>

namespace oe {

struct ScheduleTarget {
    QDate date;
    qint64 lineId = 0;
    QString userName;  // who creates the date's schedule if it has none
};

struct MoveResult {
    qint64 scheduleId = 0;
    int moved = 0;    // rows written
    int skipped = 0;  // lines with nothing left to schedule, rows gone
};

// Schedules each line for what is still unscheduled of it, read again from
// the database under a lock on the order line (the grid's figure may be
// out of date): a line with nothing left is passed over.
MoveResult MoveOrderLines(Db& db, const ScheduleTarget& to, const std::vector<OrderLineToMove>& lines);

// Moves saved schedule rows, in the order given, to the target date and
// line; a row no longer stored is passed over.
MoveResult MoveScheduleRows(Db& db, const ScheduleTarget& to, const QList<qint64>& rowIds);

// The saved schedule rows between two rows of the schedule grid (either
// order, both included), top down: item rows that carry an ID.
QList<qint64> SelectedScheduleRows(const Grid& g, int rowA, int rowB);

} // namespace oe
