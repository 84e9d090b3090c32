#pragma once
// The bundle ticket navigator's search: saved batches, ordinary and recut,
// by the days they were entered, style, pattern, schedule number and recut
// reason.
#include "db/Database.h"

#include <QDate>
#include <QString>

namespace oe {

class Grid;

struct BatchFilter {
    QDate from, to;                      // entered on these days, both included
    QString style, pattern, schedule;    // whole texts; empty: any
    qint64 reasonId = 0;                 // 0: any
};

// The columns of the navigator's grid.
namespace BatchCol {
enum : int { ID = 0, Style, Pattern, Qty, Void, Reason, Entered, Edited, Count };
}

// Empties the grid and lists the batches, by style and then entry time:
// a header row and one row per batch; the Reason column is empty for an
// ordinary batch.
void LoadBatchGrid(Db& db, Grid& grid, const BatchFilter& filter);

// The reason of a listed batch decides which screen opens it.
bool IsRecutBatchRow(const Grid& grid, int row);

} // namespace oe
