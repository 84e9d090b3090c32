#pragma once
// Fills a view's grid from a feed without holding the window: the first
// page shows at once and the rest comes a page at a time between the
// window's events. Starting another fill stops the one still running;
// destroying the fill stops it too.
#include "runtime/GridFeed.h"
#include "runtime/forms/GridView.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class QTimer;

namespace oe {

class GridFill : public QObject {
    Q_OBJECT
public:
    explicit GridFill(QObject* parent = nullptr);
    ~GridFill() override;

    // Fills the view's grid from the feed; `done` runs once every row is
    // in. A failure of the first page is thrown here; one of a later page
    // stops the fill and is thrown to the event loop, which shows it as the
    // program shows a failed action.
    void fill(GridView* view, std::unique_ptr<GridFeed> feed, std::function<void()> done = {});
    // Whether rows are still coming in.
    bool filling() const { return feed_ != nullptr; }
    // Brings in every row still to come, at once.
    void finish();
    // Stops a running fill; the rows in stay, `done` does not run.
    void stop();

    // How long the window gives a fill between its events.
    static constexpr int kSliceMs = 25;

private:
    void fillSome();
    void end();

    std::unique_ptr<GridFeed> feed_;
    QPointer<GridView> view_;
    std::function<void()> done_;
    QTimer* timer_ = nullptr;
};

} // namespace oe
