#pragma once
// The schedule grid of the schedule navigator: loading a range of dates
// from the database, the block structure (a header row per date and active
// line, its item rows below it), the editing the planner does in memory
// (collapse, drag, split, renumber, the stock panel, duplicate, delete),
// the per-line summary and the save. Everything here works on Grid models,
// so tests and benchmarks run it without a screen.
#include "db/Database.h"
#include "runtime/Grid.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace oe {

struct ActiveLine;

// Columns of the schedule grid.
namespace SchedCol {
enum : int {
    Mark = 0,  // "-" or "+" on a header row, empty on an item row
    Date,
    Line,
    LineID,
    Order,  // run position (LineOrder)
    Style,
    StyleID,
    Size1,
    Size1ID,
    Size2,
    Size2ID,
    Color,
    ColorID,
    Qty,
    OrderID,
    OrderRow,
    Info,  // customer and order, "Stock" for a stock row
    Notes,
    SIID,  // ScheduleItems.ID; empty until saved
    RunTime,
    RunTimeEff,
    Pattern,
    ShipDate,
    Frame,
    Count
};
}

// Columns of the per-line summary grid.
namespace SumCol {
enum : int { LineID = 0, Line, Pieces, Time, TimeSeconds, TimeEff, TimeEffSeconds, Count };
}

enum class ScheduleSort { RunOrder, Style, Frame, OrderNo };

// A date as the grid shows it.
QString ScheduleDateText(const QDate& d);
// Seconds as hours: "1.50h" (to 2 decimals, half to even).
QString HoursText(double seconds);
// "Customer - Order(ID-Row)", or "Stock" without an order.
QString ScheduleOrderText(const QString& customer, const QString& orderNumber, const QString& orderId,
                          const QString& orderRow);
// Quantity text as a whole number (half to even; not a number gives 0).
qint64 WholeQty(QStringView text);

bool IsScheduleHeader(const Grid& g, int row);

// Loads the dates start..end: for every date and active line a header row
// (painted headerColor) and the schedule rows of that date and line in the
// chosen sort, one grid row per schedule row, all from one range query.
// Keeps the selected cell and top row where they still exist, and lays the
// grid out. Answers the released flag of the last schedule row loaded
// (nothing when none was loaded).
std::optional<bool> RefreshScheduleGrid(Db& db, Grid& g, const QDate& start, const QDate& end, ScheduleSort sort,
                                        VbColor headerColor);
void FormatScheduleGrid(Grid& g);

// The summary grid as the screen opens it: one row per active line and the
// "Total" row.
void InitScheduleSummary(Grid& summary, const std::vector<ActiveLine>& lines);
// Recomputes the block totals and hours, copies each header's date and line
// into its item rows, renumbers the run order within each block when asked,
// and recomputes the summary.
void RefreshScheduleSummary(Grid& g, Grid& summary, bool renumber);

// A click on column 0 of a header row opens or closes its block.
void ToggleScheduleBlock(Grid& g, int row, int col);

struct ScheduleTotals {
    qint64 pieces = 0;
    double time = 0;
    double timeEff = 0;
};
// The item rows between two rows (either order, both included, hidden ones
// too).
ScheduleTotals ScheduleSelectionTotals(const Grid& g, int rowA, int rowB);

// After row `first` was dragged and dropped at `position`: moves it there
// and brings along the rest of the selection up to `last`, stopping at a
// header row.
void MoveDraggedRows(Grid& g, int first, int last, int position);

enum class SplitResult { Split, Nothing, InvalidQuantity };
// Splits row r: a new row below it takes splitText units and their share of
// the run times; row r keeps the rest.
SplitResult SplitScheduleRow(Grid& g, int r, const QString& splitText);

// A stock copy of item row r directly below it; false on a header row.
bool DuplicateScheduleRow(Grid& g, int r);

// Takes the item rows between two rows (either order) out of the grid; the
// IDs of saved ones go to `deleted`. Header rows stay.
void DeleteScheduleRows(Grid& g, int rowA, int rowB, QList<qint64>& deleted);

// The stock panel's values.
struct StockEntry {
    QDate date;
    QString line;
    qint64 lineId = 0;
    QString style;
    qint64 styleId = 0;
    QString size1;
    qint64 size1Id = 0;
    QString size2;
    qint64 size2Id = 0;
    QString color;
    qint64 colorId = 0;
    QString qty;
    QString note;
    double averageRunTime = 0;  // the style's, per unit
};
// The entry names a line, style, body fabric, pillow fabric, misc and
// quantity.
bool StockEntryComplete(const StockEntry& e);
// Writes the panel into item row r (date, run position, order link, ID and
// the other columns stay).
void UpdateScheduleRow(Grid& g, int r, const StockEntry& e);
// Adds a stock row directly under the header of the entry's date and line;
// false when the grid has no such header.
bool InsertStockRow(Grid& g, const StockEntry& e);

// The grid as the schedule's Clip Board copies it: without the mark, line
// ID, run position, misc, notes and ID columns, rows by carriage returns.
QString ScheduleClipboardText(Grid& g);

struct ScheduleSaveResult {
    int schedules = 0;  // dates written
    int inserted = 0;
    int updated = 0;
    int deleted = 0;
    int gone = 0;     // rows deleted elsewhere meanwhile, not written
    int skipped = 0;  // item rows above the first header, not written
};
// Writes the grid in one transaction: each date's Schedule row by upsert on
// its date (its Released flag only when `released` holds one), each item
// row by its ID when it changed since it was loaded or saved (new rows
// inserted, their IDs written into the grid), then deletes the rows listed
// in `pendingDeletes`, which is emptied after the commit. The counters,
// order link of rows the grid does not change, and rows saved meanwhile by
// others that this grid did not change are kept.
ScheduleSaveResult SaveSchedule(Db& db, Grid& g, QList<qint64>& pendingDeletes, const QString& userName,
                                std::optional<bool> released);

} // namespace oe
