#pragma once
// The production navigator's grids for one production date: the schedule
// line by line with its cut, printed and scanned counts, the cut and run
// counts split by cut team and by production line, the frames built per
// style and per frame line, and the three detail grids that follow the
// current row of the schedule and frame schedule grids. They only read the
// database; everything here works on Grid models, so tests and benchmarks
// run it without a screen.
#include "db/Database.h"
#include "production/CutEntry.h"
#include "production/ScheduleGrid.h"
#include "runtime/Grid.h"

#include <QDate>
#include <QString>

namespace oe {

// Columns of the "Cut/Line Schedule" grid: up to "Sched Qty" those of the
// schedule navigator's grid, then the counts.
namespace ProdSchedCol {
using namespace SchedCol;
enum : int { Cut = SchedCol::Qty + 1, Printed, Scanned, OrderID, OrderRow, Info, Notes, SIID, RunTime, Count };
}

// Columns of the frame schedule grid (the frame line grid has the same
// first seven, then one per frame line and an empty last one).
namespace FrameSchedCol {
enum : int { Blank = 0, Date, SchedID, Style, StyleID, SchedQty, FrameQty, Count };
}

// Columns of the cut and run grids: those of the cut entry grid, the item's
// own total in place of the cut already made, then the team or line
// columns.
namespace PivotCol {
using namespace CutCol;
enum : int { Total = CutCol::PrevCut, First = CutCol::FirstTeam };
}

// How far work has come against the scheduled quantity, as a cell shows
// it: nothing done keeps the plain colour (NoColor); short of it light
// yellow, equal light green, beyond it light red.
VbColor ProgressCellColor(double done, double scheduled);
// As a whole row shows it: equal light green, short of it (nothing done
// included) light yellow, beyond it no colour (NoColor).
VbColor ProgressRowColor(double done, double scheduled);

// Every active production line (by name) with, under it, the items of the
// released schedule of the date on that line in run order, and the line's
// totals on its row. Replaces the whole grid and lays it out.
void RefreshProductionScheduleGrid(Db& db, Grid& g, const QDate& day);
void FormatProductionScheduleGrid(Grid& g);

// One row per schedule item of the released schedule of the date, by line
// name and run order; a column per active cut team (by name, then ID)
// holding what that team cut of the item; the item's cut counter as the
// total. Row 0 (hidden) holds the teams' IDs, row 1 their names.
void RefreshCutByTeamGrid(Db& db, Grid& g, const QDate& day);
// The same with the units scanned at the end of each active production
// line: a unit counts in every column whose line bears the name it was
// scanned under.
void RefreshRunByLineGrid(Db& db, Grid& g, const QDate& day);

// One row per schedule and style of the released schedule of the date, by
// style name, with the scheduled quantity and the frames built.
void RefreshFrameScheduleGrid(Db& db, Grid& g, const QDate& day);
void FormatFrameScheduleGrid(Grid& g);
// The same rows with the frames built split by active frame line.
void RefreshFrameLineGrid(Db& db, Grid& g, const QDate& day);

// The detail grids, filled for the key text of the master row: the units
// of a schedule item, its cut entries, and the frame entries of a schedule
// and style. A key that is empty or no whole number leaves the grid with
// its header row only, without a query.
void FillProductionDetails(Db& db, Grid& g, const QString& scheduleItemId);
void FillCutDetails(Db& db, Grid& g, const QString& scheduleItemId);
void FillFrameDetails(Db& db, Grid& g, const QString& scheduleId, const QString& styleId);

// The current cell of a master grid moved to `row`: the schedule grid's
// item fills the units and cut entries; the frame schedule grid's row the
// frame entries. A row below 1 (the header, or none) changes nothing.
void ScheduleRowChanged(Db& db, const Grid& sched, int row, Grid& units, Grid& cuts);
void FrameRowChanged(Db& db, const Grid& frameSched, int row, Grid& frames);

// The style of the schedule grid's row: its style ID text, empty on a line
// row, the header row or no row.
QString ScheduleRowStyle(const Grid& sched, int row);

// The picture file of a style (Item.Image under the picture folder's
// "items" folder) when one is named and exists; empty otherwise, and
// without a query for an empty or malformed style ID.
QString StylePictureFile(Db& db, const QString& styleId);

} // namespace oe
