#pragma once
// Frame entry: the released schedules of a range of dates, one row per
// schedule, style and frame material and one column per active frame line;
// the check of the frames available while the clerk types; the crews of
// frame employees credited with each line's frames; and the save that
// records the entries, credits the crews and raises the frames made.
// Everything here works on the Grid model, so tests run it without a screen.
#include "db/Database.h"
#include "runtime/Grid.h"

#include <QDate>
#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace oe {

// Columns of the frame grid; the frame-line columns follow FrameID, then
// "Total" is the last.
namespace FrameCol {
enum : int { Blank = 0, Date, SchedID, Style, StyleID, SchedQty, PrevQty, FrameQty, FrameName, FrameID, FirstLine };
}

// Frames made reached the scheduled quantity, and not yet.
constexpr VbColor kFramesDoneColor = 0xC0FFC0;
constexpr VbColor kFramesOpenColor = 0xC0FFFF;

int FrameLineCount(const Grid& g);
inline int FrameTotalCol(const Grid& g) { return g.Cols() - 1; }
inline bool IsFrameLineCol(const Grid& g, int col) { return col >= FrameCol::FirstLine && col < FrameTotalCol(g); }

struct FrameLine {
    qint64 id = 0;
    QString name;
};
// The frame lines the grid shows, left to right: the ID from the hidden
// header row, the name from the visible one.
std::vector<FrameLine> FrameLinesOf(const Grid& g);

// Builds the grid: row 1 the headers, the hidden row 0 the same with each
// frame-line column holding its line's ID, both fixed; then a row per
// released schedule dated from..to, style and frame material of the style's
// engineering bill, by date and style name, green when the frames made
// reached the scheduled quantity, yellow otherwise. With onlyOpen, rows
// whose frames are all made are left out. "BOM Frame Qty" is the
// material's stock plus what the end-of-line scans of the units of the
// schedules dated in the range relieved of it.
void LoadFrameSchedule(Db& db, Grid& g, const QDate& from, const QDate& to, bool onlyOpen);

// The frames the end-of-line scans relieved for units of the schedules
// dated from..to, by frame material: what "BOM Frame Qty" adds to stock.
std::map<qint64, double> FramesRelievedForSchedules(Db& db, const QDate& from, const QDate& to);

// Only the frame-line cells of a data row are typed into.
bool FrameCellEditable(const Grid& g, int row, int col);

struct FrameEditResult {
    // The entry needed more frames than are available and was set to "0".
    bool refused = false;
    // The sum of the totals of all rows, for "Total:".
    qint64 grandTotal = 0;
};
// After the clerk typed into (row, col) of a frame-line cell: the cell keeps
// a whole number only (anything else is emptied); the row total is the sum
// of the line cells, empty ones as 0. When that total and the totals of the
// other rows of the same frame material need more than the row's "BOM Frame
// Qty", the cell is set to "0" and the total counted again. Nothing for an
// edit outside the frame-line cells.
std::optional<FrameEditResult> FrameAfterEdit(Grid& g, int row, int col);

struct FrameEmployee {
    qint64 id = 0;
    QString name;
    QString line;  // the frame line the employee usually works on
};
// The active frame employees by name.
std::vector<FrameEmployee> LoadFrameEmployees(Db& db);

// The employees credited with each frame line's entries, by line ID, in
// the order of the employee list.
using FrameCrews = std::map<qint64, std::vector<qint64>>;
// The crews of the lines now shown: a line shown before keeps its crew (less
// employees no longer listed), a line new to the grid starts with the
// employees whose line is its name.
FrameCrews RebuildFrameCrews(const std::vector<FrameLine>& lines, const std::vector<FrameEmployee>& employees,
                             const FrameCrews& before = {});

struct FrameSaveResult {
    int entries = 0;  // ScheduleFramesDetail rows written
    int credits = 0;  // ScheduleFramesDetailEmployee rows written
    int items = 0;    // rows whose total was added to the frames made
};

// Writes the grid in one transaction: for each data row a detail row per
// non-zero frame-line cell (the line from row 0), a credit of the cell's
// quantity to each employee of that line's crew (under the line's name),
// and the row's total, recomputed from the cells, added to the frames made
// of its schedule and style.
FrameSaveResult SaveFrameEntries(Db& db, const Grid& g, const QDate& frameDate, const QString& userName,
                                 const FrameCrews& crews);

} // namespace oe
