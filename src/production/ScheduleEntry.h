#pragma once
// The schedule of one date edited as a whole (the single-date editor): its
// rows line by line in a grid held in memory, numbered within each line,
// and the save that writes what changed. Each grid row remembers the
// schedule row it shows (its RowData holds ScheduleItems.ID; none for a
// row added in the grid), so a save keeps each row's ID, order link and
// production counters.
#include "app/Users.h"
#include "db/Database.h"
#include "runtime/Grid.h"

#include <QDate>
#include <optional>
#include <vector>

namespace oe {

// Columns of the editor's grid.
namespace EntryCol {
enum : int { Order = 0, Line, LineID, Style, StyleID, Size1, Size1ID, Size2, Size2ID, Misc, ColorID, Qty, Notes, Count };
}

// The dates that have a schedule, newest first, as the date list shows them
// (ID and date text).
std::vector<NamedId> ScheduleDateList(Db& db);

// Empties the grid and gives it its columns and header row.
void SetupEntryGrid(Grid& g);
// Numbers each line's rows 1, 2, 3 in grid order and lays the grid out.
void RenumberEntryGrid(Grid& g);

struct ScheduleHeader {
    qint64 id = 0;
    QDate date;
    QString notes;
    QString entered;  // "EnteredBy - EnteredDate"
};
// Loads a schedule's rows into the grid, by line name and run order;
// nothing when the schedule is gone.
std::optional<ScheduleHeader> LoadScheduleEntry(Db& db, qint64 scheduleId, Grid& g);

struct StockEntry;
// Writes the row over grid row `editRow` (0: none), which keeps its place
// unless its line changes; a new row, or one whose line changed, goes last
// in its line, the lines in name order. The row keeps the schedule row it
// shows. Renumbers; answers the row's place.
int PutEntryRow(Grid& g, int editRow, const StockEntry& e);

enum class EntryMove { Moved, Nothing, OtherLine };
// Swaps row r with the row above (or below) when that row is on the same
// line.
EntryMove MoveEntryRow(Grid& g, int r, bool up);

struct EntrySaveResult {
    bool dateTaken = false;  // another schedule holds the date: nothing written
    qint64 scheduleId = 0;
    int inserted = 0, updated = 0, deleted = 0;
};
// Saves the schedule (scheduleId 0: a new one) with its date, notes and the
// grid's rows, in one transaction: refused when another schedule holds the
// date; rows the grid still shows are updated in place (their order link
// and counters kept), new rows inserted (their IDs written into the grid's
// RowData after the commit), rows the grid no longer shows deleted.
EntrySaveResult SaveScheduleEntry(Db& db, qint64 scheduleId, const QDate& date, const QString& notes, Grid& g,
                                  const QString& userName);

} // namespace oe
