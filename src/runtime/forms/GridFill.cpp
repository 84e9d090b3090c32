/*
 * Fills in steps. `fill` runs the feed's start and first page at once, then a zero-interval timer
 * calls `fillSome` between the window's events until the feed answers that nothing more is to
 * come, and `end` hands over to `done`. `finish` drains the feed in one go, and `stop` drops the
 * feed without running `done`. `feed_` being set is what marks a fill as running.
 */
#include "runtime/forms/GridFill.h"

#include <QElapsedTimer>
#include <QTimer>

namespace oe {

GridFill::GridFill(QObject* parent) : QObject(parent)
{
    timer_ = new QTimer(this);
    timer_->setInterval(0);
    connect(timer_, &QTimer::timeout, this, &GridFill::fillSome);
}

GridFill::~GridFill() { stop(); }

void GridFill::fill(GridView* view, std::unique_ptr<GridFeed> feed, std::function<void()> done)
{
    // Stopping first keeps a fill still running from ticking on or running its own `done` once
    // this fill has started.
    stop();
    Grid& g = *view->grid();
    feed->start(g);
    const bool more = feed->more(g, kFillPageRows);
    feed_ = std::move(feed);
    view_ = view;
    done_ = std::move(done);
    if (more)
        timer_->start();
    else
        end();
}

void GridFill::fillSome()
{
    // The view may be destroyed while rows are still coming; its QPointer is then null, and the
    // fill ends quietly without `done`.
    if (!feed_ || !view_) {
        stop();
        return;
    }
    QElapsedTimer slice;
    slice.start();
    Grid& g = *view_->grid();
    bool more = true;
    try {
        // The elapsed check comes before each page, so every tick brings in at least one page, and
        // then more pages until the slice is spent.
        while (more && slice.elapsed() < kSliceMs)
            more = feed_->more(g, kFillLaterPageRows);
    } catch (...) {
        stop();
        throw;
    }
    if (!more)
        end();
}

void GridFill::finish()
{
    if (!feed_)
        return;
    if (view_) {
        Grid& g = *view_->grid();
        try {
            while (feed_->more(g, kWholeFillPage)) {
            }
        } catch (...) {
            stop();
            throw;
        }
    }
    end();
}

void GridFill::end()
{
    timer_->stop();
    // The feed stays until `done` has run: it may read what the feed holds.
    const std::unique_ptr<GridFeed> feed = std::move(feed_);
    std::function<void()> done = std::move(done_);
    done_ = nullptr;
    // A `done` whose view has been destroyed in the meantime is dropped and not run.
    if (done && view_)
        done();
}

void GridFill::stop()
{
    if (timer_)
        timer_->stop();
    feed_.reset();
    done_ = nullptr;
}

} // namespace oe
