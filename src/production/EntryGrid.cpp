/*
 * The shared steps of the production entry grids. StartEntryGrid turns redraw off, empties the
 * grid and adds the ID and name header rows. The caller then appends its data rows, and
 * FinishEntryGrid styles the grid and restores redraw. In between, entry cells are read as whole
 * numbers and summed per row.
 */
#include "production/EntryGrid.h"

#include "runtime/Format.h"

#include <cmath>

namespace oe {

bool WholeEntryQty(QStringView text, qint64* q)
{
    const QStringView t = text.trimmed();
    if (t.isEmpty()) {
        *q = 0;
        return true;
    }
    double v = 0;
    // A fraction such as 2.5 fails the trunc comparison and is refused, while 3.0 passes as 3.
    if (!ParsePlainNumber(t, &v) || v != std::trunc(v))
        return false;
    *q = qint64(v);
    return true;
}

qint64 EntryRowSum(const Grid& g, int row, int first, int end)
{
    qint64 sum = 0;
    for (int c = first; c < end; ++c) {
        qint64 q = 0;
        if (WholeEntryQty(g.TextView(row, c), &q))
            sum += q;
    }
    return sum;
}

bool StartEntryGrid(Grid& g, const QStringList& ids, const QStringList& names)
{
    const bool redraw = g.Redraw();
    g.setRedraw(false);
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.setRows(0);
    g.setCols(int(ids.size()));
    g.AddCells(ids);
    g.AddCells(names);
    return redraw;
}

void FinishEntryGrid(Grid& g, std::initializer_list<int> hiddenCols, bool redraw)
{
    for (int c = 0; c < g.Cols(); ++c) {
        g.setColAlignment(c, GridAlign::Center);
        g.setFixedAlignment(c, GridAlign::Center);
    }
    for (int c : hiddenCols)
        g.setColHidden(c, true);
    g.AutoSize(0, g.Cols() - 1);
    g.setFixedRows(2);
    g.setRowHidden(0, true);
    g.setEditable(true);
    g.setRedraw(redraw);
}

} // namespace oe
