#pragma once
// A grid that shows query results is rebuilt from scratch: no rows, the
// column count, a header row of the captions, one row per record, then the
// display settings, widths fitted to the contents and one fixed header row.
#include "runtime/Grid.h"

#include <QStringList>

namespace oe {

// Starts a rebuild: redraw off, subtotal rows and rows gone, the columns,
// no fixed column, the header row.
void StartGridRebuild(Grid& g, const QStringList& headers);
// Centres every column, its header cell included.
void CentreGridColumns(Grid& g);
// Ends it: the first row the fixed header row, shown again, every column
// fitted to its widest cell.
void FinishGridRebuild(Grid& g);

} // namespace oe
