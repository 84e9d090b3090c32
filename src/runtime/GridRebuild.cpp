/*
 * Two halves that must bracket a grid's rows: the start turns redraw off and lays down the header
 * row, and the finish fixes that row, redraws and fits the widths.
 */
#include "runtime/GridRebuild.h"

namespace oe {

void StartGridRebuild(Grid& g, const QStringList& headers)
{
    g.setRedraw(false);
    g.SubtotalClear();
    g.setRows(0);
    g.setCols(int(headers.size()));
    g.setFixedCols(0);
    g.AddItem(headers.join(u'\t'));
}

void CentreGridColumns(Grid& g)
{
    for (int c = 0; c < g.Cols(); ++c) {
        g.setColAlignment(c, GridAlign::Center);
        g.setFixedAlignment(c, GridAlign::Center);
    }
}

void FinishGridRebuild(Grid& g)
{
    g.setFixedRows(1);
    g.setRedraw(true);
    g.AutoSize(0, g.Cols() - 1);
}

} // namespace oe
