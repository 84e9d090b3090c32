/*
 * Starts and styles the stock grids: StartGrid empties a grid, turns redraw off and adds one
 * tab-joined header row, and CentreColumns centres the cells and headers of columns 0 to lastCol.
 */
#include "stock/GridHeader.h"

#include <QStringList>

namespace oe::stock {

void StartGrid(Grid& grid, std::initializer_list<const char*> headers)
{
    // Redraw stays off here; the loaders turn it back on when they finish (finishQuantityGrid,
    // LoadRawMaterialGrid).
    grid.setRedraw(false);
    grid.setRows(0);
    grid.setCols(int(headers.size()));
    grid.setFixedRows(0);
    grid.setFixedCols(0);
    QStringList h;
    for (const char* t : headers)
        h << QString::fromLatin1(t);
    grid.AddItem(h.join(u'\t'));
}

void CentreColumns(Grid& grid, int lastCol)
{
    for (int c = 0; c <= lastCol; ++c) {
        grid.setColAlignment(c, GridAlign::Center);
        grid.setFixedAlignment(c, GridAlign::Center);
    }
}

} // namespace oe::stock
