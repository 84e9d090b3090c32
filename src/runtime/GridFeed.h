#pragma once
// A search that fills a grid a page at a time: a screen shows the first
// rows at once and takes the rest between the user's events (the
// navigators' frame runs it so); services, tests and benchmarks run it to
// its end at once with FillGrid. A feed reads each page with statements it
// runs to their end, so stopping between pages leaves nothing open on the
// connection.
#include "runtime/Grid.h"

#include <QStringList>
#include <algorithm>

namespace oe {

class GridFeed {
public:
    virtual ~GridFeed() = default;

    // Empties the grid and gives it its columns and header row.
    void start(Grid& g);
    // Adds about `rows` more rows (rows that belong together come in
    // together); false once every row is in. After the first page the grid
    // is shown, formatted; after the last, its widths are fitted again and
    // finished() runs. A failure is thrown with the rows read before it left
    // in a grid that is shown.
    bool more(Grid& g, int rows);
    // Data rows added so far.
    qint64 added() const { return added_; }
    bool done() const { return done_; }

protected:
    virtual QStringList headers() const = 0;
    // Puts the next rows into the page, at least `rows` of them unless the
    // search ends first; false once nothing is left to read.
    virtual bool next(GridPage& page, int rows) = 0;
    // The columns' formats, types and alignments, set once the first rows
    // are in.
    virtual void format(Grid&) {}
    // Runs once every row is in.
    virtual void finished(Grid&) {}

private:
    qint64 added_ = 0;
    bool shown_ = false;
    bool done_ = false;
};

// Rows a page takes on a screen: the first page, what shows at once, and
// each later one, taken between the window's events; and when the whole
// search is read at once.
constexpr int kFillPageRows = 500;
constexpr int kFillLaterPageRows = 4000;
constexpr int kWholeFillPage = 4096;

// For a feed that reads its rows by groups of keys (customers, say) in
// order: the end of the next run of keys a page's statement takes, from
// `at` (keys at .. end-1 of `keys`), enough for about `rows` rows at the
// rows per key listed so far. The first run stays small, so the first page
// costs little; a key the same as the one before it (`same(i)`: key i is
// the same as key i-1) joins the run, so equal keys never straddle pages.
template <class Same> size_t NextKeyRun(size_t at, size_t keys, int rows, qint64 listed, Same same)
{
    const double perKey = std::max(double(listed) / double(std::max<size_t>(at, 1)), 0.05);
    size_t want = size_t(std::clamp(double(rows) / perKey, 16.0, 8192.0));
    if (at == 0)
        want = std::min<size_t>(want, 64);
    size_t end = std::min(keys, at + want);
    while (end < keys && same(end))
        ++end;
    return end;
}

// Runs the feed from start to end; answers the data rows added.
qint64 FillGrid(Grid& g, GridFeed& feed);

} // namespace oe
