/*
 * Gives navigator screens shared helpers: copying a grid as tab-separated text, reading the ID in
 * the current row, wiring a grid's double-click to opening a record and its row changes to a show
 * callback, and sizing the window. The fill is stopped when the form is destroyed, and Copy
 * finishes it before reading the grid.
 */
#include "runtime/forms/NavigatorForm.h"

#include "runtime/Format.h"

#include <QClipboard>
#include <QGuiApplication>
#include <cmath>

namespace oe {

NavigatorForm::NavigatorForm(QWidget* parent) : Form(parent), fill_(new GridFill(this)) {}

NavigatorForm::~NavigatorForm() { stopFill(); }

QString NavigatorForm::GridText(const Grid& g)
{
    QString out;
    // Every row and column goes in, header rows included, with no separator after the last row; a
    // 2×2 grid of a, b, c, d gives "a\tb\r\nc\td".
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
    CopyWholeGrid(*main_->grid());
}

void NavigatorForm::CopyWholeGrid(Grid& g)
{
    // An empty grid leaves the clipboard as it was.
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
    // A header row or an out-of-range row yields 0, the value callers treat as no row.
    if (row < g.FixedRows() || row >= g.Rows())
        return 0;
    const QString text = g.TextMatrix(row, col).trimmed();
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    if (ok)
        return id;
    // A total row may carry the ID as a number with decimals.
    const double d = text.toDouble(&ok);
    // "42.0" fails as an integer, parses as 42.0 and gives 42; text that is not a number, or a
    // value of 9e15 or more in size, gives 0.
    return ok && std::isfinite(d) && std::abs(d) < 9e15 ? qint64(std::llround(d)) : 0;
}

void NavigatorForm::onOpenRow(GridView* view, int idColumn, std::function<void(qint64)> open, WithoutRow without)
{
    connect(view, &GridView::DblClick, this, [view, idColumn, open = std::move(open), without] {
        const qint64 id = CurrentRowID(*view->grid(), idColumn);
        // With Ignore, an ID of 0 opens nothing; otherwise open receives 0.
        if (id == 0 && without == WithoutRow::Ignore)
            return;
        open(id);
    });
}

// shown is captured by reference, so the int must outlive the view's connections.
void NavigatorForm::onRowShown(GridView* view, const int& shown, std::function<void(int)> show)
{
    // A move within the same row does not call show.
    connect(view->grid(), &Grid::AfterRowColChange, this, [show](int oldRow, int, int newRow, int) {
        if (newRow != oldRow)
            show(newRow);
    });
    // A click calls show only when the grid's row differs from the one last shown.
    connect(view, &GridView::Click, this, [view, &shown, show] {
        const int row = view->grid()->Row();
        if (row != shown)
            show(row);
    });
}

void NavigatorForm::placeNavigator(int widthTwips, double heightShare)
{
    moveFrame(0, 0);
    QMdiArea* area = FormRegistry::instance().area();
    QWidget* target = frame() ? static_cast<QWidget*>(frame()) : this;
    // With an area, the height is a share of its viewport (600 pixels at 0.5 gives 300); it never
    // goes below the minimum size hint.
    const int height = area ? int(area->viewport()->height() * heightShare) : target->height();
    target->resize(TwipsToPixels(widthTwips), std::max(height, target->minimumSizeHint().height()));
}

} // namespace oe
