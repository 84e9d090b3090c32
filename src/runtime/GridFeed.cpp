/*
 * Runs a feed in pages: start empties the grid and resets the state, each more call appends one
 * page from next, and the first page ends the rebuild so the grid shows.
 */
#include "runtime/GridFeed.h"

#include "runtime/GridRebuild.h"

#include <algorithm>

namespace oe {

void GridFeed::start(Grid& g)
{
    added_ = 0;
    shown_ = done_ = false;
    StartGridRebuild(g, headers());
}

bool GridFeed::more(Grid& g, int rows)
{
    if (done_)
        return false;
    GridPage page;
    bool going = false;
    try {
        going = next(page, std::max(rows, 1));
    } catch (...) {
        done_ = true;
        // A failure before any page still ends the rebuild, so the grid shows.
        if (!shown_)
            FinishGridRebuild(g);
        throw;
    }
    added_ += page.count();
    g.AddPage(page);
    if (!shown_) {
        shown_ = true;
        format(g);
        FinishGridRebuild(g);
    } else if (!going) {
        g.AutoSize(0, g.Cols() - 1);
    }
    if (!going) {
        done_ = true;
        finished(g);
    }
    return going;
}

qint64 FillGrid(Grid& g, GridFeed& feed)
{
    feed.start(g);
    while (feed.more(g, kWholeFillPage)) {
    }
    return feed.added();
}

} // namespace oe
