#pragma once
// What the production entry grids (cut entry, frame entry) share: two fixed
// header rows, the hidden row 0 carrying the IDs of the team or line of
// each entry column, entry cells holding whole numbers, and the look.
#include "runtime/Grid.h"

#include <QStringList>
#include <initializer_list>

namespace oe {

// An entry cell as a whole number; empty text is 0. False for anything else
// (text, fractions): the entries and the counters they move must add up.
bool WholeEntryQty(QStringView text, qint64* q);
// The sum of the entry cells of columns first .. end - 1 of a row, cells
// that are not whole numbers counted as 0.
qint64 EntryRowSum(const Grid& g, int row, int first, int end);
// A cell holding an ID, 0 when it holds none.
inline qint64 GridId(const Grid& g, int row, int col) { return g.TextMatrix(row, col).trimmed().toLongLong(); }

// Empties the grid and adds its two header rows: row 0 with the IDs, row 1
// with the names. Answers the redraw setting to hand to FinishEntryGrid.
bool StartEntryGrid(Grid& g, const QStringList& ids, const QStringList& names);
// The look once the rows are in: every column centred, the hidden columns
// hidden, widths fitted, rows 0 and 1 fixed with row 0 hidden, editable.
void FinishEntryGrid(Grid& g, std::initializer_list<int> hiddenCols, bool redraw);

} // namespace oe
