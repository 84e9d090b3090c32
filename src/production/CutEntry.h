#pragma once
// Cut entry: the grid of the released schedule of one day, one row per
// schedule item and one column per active cut team, the checks made while
// the clerk types, and the save that records the cut entries, raises the
// items' cut counters, keeps their "no cut pillows" flags and relieves the
// fabric of what was cut. Everything here works on the Grid model, so tests
// run it without a screen.
#include "db/Database.h"
#include "db/Failure.h"
#include "runtime/Grid.h"

#include <QDate>
#include <QString>
#include <optional>

namespace oe {

// Columns of the cut grid; the team columns follow PrevCut, then "Total"
// and "No Cut Pillows" are the last two.
namespace CutCol {
enum : int {
    Blank = 0,
    SIID,
    Line,
    Style,
    StyleID,
    Size1,
    Size1ID,
    Size2,
    Size2ID,
    Color,
    ColorID,
    Info,
    SchedQty,
    PrevCut,
    FirstTeam
};
}

// Fully cut, and not fully cut yet.
constexpr VbColor kCutDoneColor = 0xC0FFC0;
constexpr VbColor kCutOpenColor = 0xC0FFFF;

int CutTeamCount(const Grid& g);
inline int CutTotalCol(const Grid& g) { return g.Cols() - 2; }
inline int CutPillowCol(const Grid& g) { return g.Cols() - 1; }
inline bool IsCutTeamCol(const Grid& g, int col) { return col >= CutCol::FirstTeam && col < CutTotalCol(g); }

// Builds the grid for a schedule date: row 1 the headers, the hidden row 0
// the same with each team column holding its cut team's ID (the save reads
// it), both fixed; then every schedule item of the released schedule of
// that date, by line name and run order, coloured by how much of it is cut.
void LoadCutSchedule(Db& db, Grid& g, const QDate& schedDate);

// Only the team cells and the "No Cut Pillows" check box of a data row are
// typed into; the names and the counts the over-cut check uses are not.
bool CutCellEditable(const Grid& g, int row, int col);

// After the clerk typed into (row, col): a team cell keeps a whole number
// only (anything else is emptied); the row total is the sum of the team
// cells, empty ones as 0; a total above what is left to cut sets the cell
// to "0" again. The total goes into "Total", the check box cell turns green
// when the row is then fully cut, yellow otherwise. Answers the sum of the
// totals of all rows, or nothing when the edit was not in a team cell.
std::optional<qint64> CutAfterEdit(Grid& g, int row, int col);

// The save refuses an entry that would cut more of an item than is left,
// counting what others saved since the grid was loaded; nothing is written.
class OverCutError : public Failure {
public:
    using Failure::Failure;
};

struct CutSaveResult {
    int entries = 0;  // ScheduleCutDetail rows written
    int items = 0;    // schedule items whose cut counter moved
    int flags = 0;    // "No Cut Pillows" flags written
    int gone = 0;     // rows whose schedule item was deleted meanwhile
};

// Writes the grid in one transaction: for each data row a cut entry per
// non-zero team cell (the team from row 0), QtyCut raised by the row's total
// recomputed from the cells (refused with OverCutError when that is more
// than is left now), the fabric of the total relieved unless fabric rolls
// carry the fabric stock, and PillowNoCut written when the clerk changed
// the check box. An item deleted meanwhile gets nothing written.
CutSaveResult SaveCutEntries(Db& db, const Grid& g, const QDate& cutDate, const QString& userName);

} // namespace oe
