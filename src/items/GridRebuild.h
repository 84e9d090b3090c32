#pragma once
// The steps every list grid of the style screens is rebuilt with.
#include "runtime/Grid.h"

#include <QStringList>

namespace oe::gridrebuild {

// Starts a rebuild: no rows, the columns, the header row; the grid stops
// redrawing until finish().
inline void start(Grid& grid, const QStringList& headers)
{
    grid.setRedraw(false);
    grid.SubtotalClear();
    grid.setRows(0);
    grid.setCols(int(headers.size()));
    grid.setFixedCols(0);
    grid.AddItem(headers.join(u'\t'));
}

// Every column and header centred.
inline void centreAll(Grid& grid)
{
    for (int c = 0; c < grid.Cols(); ++c) {
        grid.setColAlignment(c, GridAlign::Center);
        grid.setFixedAlignment(c, GridAlign::Center);
    }
}

// Ends a rebuild: one fixed header row, shown again, widths fitted.
inline void finish(Grid& grid)
{
    grid.setFixedRows(1);
    grid.setRedraw(true);
    grid.AutoSize(0, grid.Cols() - 1);
}

} // namespace oe::gridrebuild
