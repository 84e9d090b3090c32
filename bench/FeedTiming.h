#pragma once
// Times a search that fills a grid a page at a time, as a screen runs it:
// the first page (what the user sees at once) and the whole grid.
#include "runtime/GridFeed.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace oe::bench {

struct FeedTimes {
    double firstSeconds = 0;
    double allSeconds = 0;
    qint64 rows = 0;
};

// Starts the feed (made by `make`, which is timed too), takes the first
// page, then the rest in the later pages of the screen.
template <class Make> FeedTimes TimeFeed(Grid& grid, Make make)
{
    using Clock = std::chrono::steady_clock;
    const auto t0 = Clock::now();
    auto feed = make();
    feed->start(grid);
    bool more = feed->more(grid, kFillPageRows);
    const auto t1 = Clock::now();
    while (more)
        more = feed->more(grid, kFillLaterPageRows);
    const auto t2 = Clock::now();
    return {std::chrono::duration<double>(t1 - t0).count(), std::chrono::duration<double>(t2 - t0).count(),
            feed->added()};
}

// The middle of the values (the upper one of an even count).
inline double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace oe::bench
