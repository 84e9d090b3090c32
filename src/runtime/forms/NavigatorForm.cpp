#include "runtime/forms/NavigatorForm.h"

#include "runtime/Format.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>
#include <cmath>

namespace oe {

NavigatorForm::NavigatorForm(QWidget* parent) : Form(parent)
{
    fillTimer_ = new QTimer(this);
    fillTimer_->setInterval(0);
    connect(fillTimer_, &QTimer::timeout, this, &NavigatorForm::fillSome);
}

NavigatorForm::~NavigatorForm() { stopFill(); }

void NavigatorForm::fill(GridView* view, std::unique_ptr<GridFeed> feed, std::function<void()> done)
{
    stopFill();
    Grid& g = *view->grid();
    feed->start(g);
    const bool more = feed->more(g, kFillPageRows);
    feed_ = std::move(feed);
    fillView_ = view;
    fillDone_ = std::move(done);
    if (more)
        fillTimer_->start();
    else
        endFill();
}

void NavigatorForm::fillSome()
{
    if (!feed_ || !fillView_) {
        stopFill();
        return;
    }
    QElapsedTimer slice;
    slice.start();
    Grid& g = *fillView_->grid();
    bool more = true;
    try {
        while (more && slice.elapsed() < kFillSliceMs)
            more = feed_->more(g, kFillLaterPageRows);
    } catch (...) {
        stopFill();
        throw;
    }
    if (!more)
        endFill();
}

void NavigatorForm::finishFill()
{
    if (!feed_)
        return;
    if (fillView_) {
        Grid& g = *fillView_->grid();
        try {
            while (feed_->more(g, kWholeFillPage)) {
            }
        } catch (...) {
            stopFill();
            throw;
        }
    }
    endFill();
}

void NavigatorForm::endFill()
{
    fillTimer_->stop();
    // The feed stays until `done` has run: it may read what the feed holds.
    const std::unique_ptr<GridFeed> feed = std::move(feed_);
    std::function<void()> done = std::move(fillDone_);
    fillDone_ = nullptr;
    if (done && fillView_)
        done();
}

void NavigatorForm::stopFill()
{
    if (fillTimer_)
        fillTimer_->stop();
    feed_.reset();
    fillDone_ = nullptr;
}

QString NavigatorForm::GridText(const Grid& g)
{
    QString out;
    for (int r = 0; r < g.Rows(); ++r) {
        if (r > 0)
            out += QLatin1String("\r\n");
        for (int c = 0; c < g.Cols(); ++c) {
            if (c > 0)
                out += u'\t';
            out += g.TextMatrix(r, c);
        }
    }
    return out;
}

void NavigatorForm::btnClipBoard_Click()
{
    if (!main_)
        return;
    finishFill();
    Grid& g = *main_->grid();
    if (g.Rows() == 0)
        return;
    QClipboard* clip = QGuiApplication::clipboard();
    clip->clear();
    // The header rows cannot be current; the data cells are all selected.
    if (g.Rows() > g.FixedRows())
        g.Select(g.FixedRows(), 0, g.Rows() - 1, g.Cols() - 1);
    clip->setText(GridText(g));
}

qint64 NavigatorForm::CurrentRowID(const Grid& g, int col)
{
    const int row = g.Row();
    if (row < g.FixedRows() || row >= g.Rows())
        return 0;
    const QString text = g.TextMatrix(row, col).trimmed();
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    if (ok)
        return id;
    // A total row may carry the ID as a number with decimals.
    const double d = text.toDouble(&ok);
    return ok && std::isfinite(d) && std::abs(d) < 9e15 ? qint64(std::llround(d)) : 0;
}

void NavigatorForm::onOpenRow(GridView* view, int idColumn, std::function<void(qint64)> open, WithoutRow without)
{
    connect(view, &GridView::DblClick, this, [view, idColumn, open = std::move(open), without] {
        const qint64 id = CurrentRowID(*view->grid(), idColumn);
        if (id == 0 && without == WithoutRow::Ignore)
            return;
        open(id);
    });
}

void NavigatorForm::placeNavigator(int widthTwips, double heightShare)
{
    moveFrame(0, 0);
    QMdiArea* area = FormRegistry::instance().area();
    QWidget* target = frame() ? static_cast<QWidget*>(frame()) : this;
    const int height = area ? int(area->viewport()->height() * heightShare) : target->height();
    target->resize(TwipsToPixels(widthTwips), std::max(height, target->minimumSizeHint().height()));
}

} // namespace oe
