/*
 * Shows a Grid model through four QTableViews that share it: the view itself is the scrolling
 * body, and top, left and corner panes for the fixed rows and the fixed plus frozen columns lie in
 * its viewport margins. The panes pass their mouse, key, edit and tooltip events to the view,
 * which acts through the Grid (clickCell, beginEdit, dropRow, headerClicked) instead of Qt's own
 * selection. Grid signals about rows, columns, spans and the current cell drive applyRows,
 * applyColumns, applySpans and syncCurrent, which copy the Grid's state into every pane. The
 * `syncing_` flag keeps the copying of widths and current cells from feeding back into itself.
 * PrintGrid draws the shown rows and columns onto a paged device.
 */
#include "runtime/forms/GridView.h"

#include "runtime/Format.h"
#include "runtime/forms/Printing.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QHelpEvent>
#include <limits>
#include <optional>
#include <utility>

namespace oe {

namespace {

// kOutlineBox is the side of the +/- box in pixels; kOutlineWidth is the strip at the cell's left
// kept for it, which is also the area where a press toggles the node.
constexpr int kOutlineBox = 9;
constexpr int kOutlineWidth = 14;

// Paints header cells as headers, the Grid's selection as a selection and
// the outline's +/- on total rows.
class GridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The typed text is kept, not stored: the screen's AfterEdit may refill
    // the grid, which would take the editor from its view while the view is
    // still closing it. The view stores the text once the editor is closed.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        // The editor's user property gives the typed value as text. A later commit replaces any
        // text that has not been stored yet.
        const QByteArray property = editor->metaObject()->userProperty().name();
        pending_ = Pending{index.row(), index.column(), editor->property(property.constData()).toString()};
    }
    // Stores the text kept by the last commit, if any.
    void storePending(Grid* grid)
    {
        if (!pending_)
            return;
        // pending_ is emptied before commitEdit runs, so a storePending reached again during the
        // commit finds nothing to store twice.
        const Pending p = *std::exchange(pending_, std::nullopt);
        grid->commitEdit(p.row, p.col, p.text);
    }

    // True only when the row has an outline state and the cell lies in the first shown column
    // after the fixed ones; the loop decides at the first unhidden column. With one fixed column,
    // column 1 hidden and column 2 shown, only column 2 gets the box.
    static bool outlineCell(const QModelIndex& index)
    {
        if (index.data(GridOutlineRole).toInt() == 0)
            return false;
        const auto* grid = qobject_cast<const Grid*>(index.model());
        if (!grid)
            return false;
        for (int c = grid->FixedCols(); c < grid->Cols(); ++c)
            if (!grid->ColHidden(c))
                return c == index.column();
        return false;
    }

    void paint(QPainter* p, const QStyleOptionViewItem& optIn, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = optIn;
        initStyleOption(&opt, index);
        // Qt's own selected and focus states are dropped; GridSelectedRole alone decides whether a
        // cell is painted as selected.
        opt.state &= ~QStyle::State_Selected;
        opt.state &= ~QStyle::State_HasFocus;
        const bool fixed = index.data(GridFixedRole).toBool();
        // Fixed cells that have no background of their own are painted in the button colour, like
        // headers.
        if (fixed && !index.data(Qt::BackgroundRole).isValid())
            opt.backgroundBrush = opt.palette.button();
        if (index.data(GridSelectedRole).toBool())
            opt.state |= QStyle::State_Selected;
        if (outlineCell(index)) {
            // The box is a 9-pixel square, 3 pixels in from the left and centred vertically; the
            // item is then drawn starting 14 pixels in.
            const QRect box(opt.rect.left() + 3, opt.rect.center().y() - kOutlineBox / 2, kOutlineBox, kOutlineBox);
            opt.rect.setLeft(opt.rect.left() + kOutlineWidth);
            QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
            // drawControl paints only the narrowed rect, so the strip to its left is filled by
            // hand with the cell's background, or the base colour when it has none.
            p->fillRect(QRect(optIn.rect.left(), optIn.rect.top(), kOutlineWidth, optIn.rect.height()),
                        opt.backgroundBrush.style() != Qt::NoBrush ? opt.backgroundBrush : opt.palette.base());
            style->drawControl(QStyle::CE_ItemViewItem, &opt, p, opt.widget);
            p->save();
            p->setPen(opt.palette.color(QPalette::Text));
            p->drawRect(box);
            // The minus bar is always drawn; outline value 2 adds the upright bar, making a plus.
            p->drawLine(box.left() + 2, box.center().y(), box.right() - 2, box.center().y());
            if (index.data(GridOutlineRole).toInt() == 2)
                p->drawLine(box.center().x(), box.top() + 2, box.center().x(), box.bottom() - 2);
            p->restore();
            return;
        }
        QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, p, opt.widget);
    }

private:
    struct Pending {
        int row, col;
        QString text;
    };
    mutable std::optional<Pending> pending_;
};

// Qt's selection is turned off because the delegate paints the Grid's. Per-pixel scrolling lets
// the panes line up by copying scroll values, and a minimum section size of 1 allows rows and
// columns down to one pixel.
void setUpPane(QTableView* v, Grid* grid)
{
    v->setModel(grid);
    v->horizontalHeader()->hide();
    v->verticalHeader()->hide();
    v->setSelectionMode(QAbstractItemView::NoSelection);
    v->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    v->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    v->verticalHeader()->setMinimumSectionSize(1);
    v->horizontalHeader()->setMinimumSectionSize(1);
    v->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);
    v->setWordWrap(false);
    // The view scrolls to the Grid's current cell itself, pane by pane.
    v->setAutoScroll(false);
    v->setItemDelegate(new GridDelegate(v));
}

} // namespace

// ------------------------------------------------------------------ panes

GridPane::GridPane(GridView* owner, QWidget* parent) : QTableView(parent), owner_(owner) {}

namespace {

// The widest of the cells of rows first..last in column col of view v.
// Words never wrap in a grid, so a cell's width does not hang on the
// column's: each row is measured alone, as many rows as the view's resize
// precision allows. (QTableView::sizeHintForColumn can loop for ever once
// the rows below the view are used up while rows above it are left.)
int MeasureRows(const QTableView& v, const QStyleOptionViewItem& option, int col, int first, int last)
{
    // A negative precision means that every row is measured; zero or more is raised to at least
    // one. With precision 1000, at most 1000 shown rows are measured.
    const int precision = v.verticalHeader()->resizeContentsPrecision();
    const int limit = precision < 0 ? std::numeric_limits<int>::max() : std::max(precision, 1);
    int hint = 0, measured = 0;
    // Hidden rows are skipped and do not count toward the limit.
    for (int r = std::max(first, 0); r <= last && measured < limit; ++r) {
        if (v.isRowHidden(r))
            continue;
        const QModelIndex index = v.model()->index(r, col);
        hint = std::max(hint, v.itemDelegateForIndex(index)->sizeHint(option, index).width());
        ++measured;
    }
    // One pixel is added for the grid line, but only when at least one row was measured.
    return measured > 0 && v.showGrid() ? hint + 1 : hint;
}

} // namespace

int GridPane::hintForRows(int col, int first, int last) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    return MeasureRows(*this, option, col, first, last);
}

// The owner can refuse the edit, for example when BeforeEdit cancels; when it leaves the case
// unhandled, Qt's own editing goes on.
bool GridPane::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    bool handled = false;
    const bool r = owner_->paneEdit(this, index, trigger, event, &handled);
    return handled ? r : QTableView::edit(index, trigger, event);
}
void GridPane::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Qt closes the editor first, and only then does the owner store the text the delegate kept.
    QTableView::closeEditor(editor, hint);
    owner_->editorClosed(this);
}
void GridPane::mousePressEvent(QMouseEvent* e)
{
    // Qt's press handling runs only when panePress calls it, so the Grid decides the current cell
    // first.
    owner_->panePress(this, e);
}
void GridPane::mouseMoveEvent(QMouseEvent* e) { owner_->paneMove(this, e); }
void GridPane::mouseReleaseEvent(QMouseEvent* e) { owner_->paneRelease(this, e); }
void GridPane::mouseDoubleClickEvent(QMouseEvent* e) { owner_->paneDoubleClick(this, e); }
void GridPane::keyPressEvent(QKeyEvent* e)
{
    if (!owner_->paneKey(this, e))
        QTableView::keyPressEvent(e);
}
bool GridPane::viewportEvent(QEvent* e)
{
    // Cell tooltips are tried first; any other event goes to the table as usual.
    return owner_->paneToolTip(this, e) || QTableView::viewportEvent(e);
}

// ------------------------------------------------------------------ the view

GridView::GridView(QWidget* parent, Grid* grid)
    : QTableView(parent), grid_(grid ? grid : new Grid(this)), ownGrid_(grid == nullptr)
{
    // The panes are children of the view and are placed over its viewport margins by placePanes.
    top_ = new GridPane(this, this);
    left_ = new GridPane(this, this);
    corner_ = new GridPane(this, this);
    setUpPane(this, grid_);
    // Each pane shares the Grid model, has no frame or scroll bars, and passes focus to the view,
    // so the view keeps the keyboard focus whichever pane was clicked.
    for (GridPane* p : {top_, left_, corner_}) {
        setUpPane(p, grid_);
        p->setFrameShape(QFrame::NoFrame);
        p->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        p->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        p->setFocusPolicy(Qt::NoFocus);
        p->viewport()->setFocusProxy(this);
        p->setFocusProxy(this);
        p->show();
    }
    // One record of applied hidden rows per pane, in the order panes() gives them.
    rowState_.resize(4);

    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        left_->verticalScrollBar()->setValue(v);
        // The body's first row on screen is reported to the Grid as the row scrolled to.
        grid_->viewScrolledTo(rowAt(0));
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int v) { top_->horizontalScrollBar()->setValue(v); });
    for (QTableView* v : panes())
        connect(v->horizontalHeader(), &QHeaderView::sectionResized, this, [this, v](int col, int, int size) {
            if (syncing_)
                return;
            syncing_ = true;
            for (QTableView* other : panes())
                if (other != v)
                    other->setColumnWidth(col, size);
            syncing_ = false;
            placePanes();
        });

    connect(grid_, &Grid::layoutOfRowsChanged, this, [this] {
        applyRows();
        applySpans();
        fitHeaders();
    });
    connect(grid_, &Grid::layoutOfColumnsChanged, this, [this] {
        applyColumns();
        applySpans();
    });
    connect(grid_, &QAbstractItemModel::modelReset, this, [this] {
        for (auto& s : rowState_)
            s.clear();
        // Setting the flag makes applySpans clear and reapply the spans, even when the Grid now
        // has none.
        spansApplied_ = true;  // a reset drops the spans: clear them again
        applyColumns();
        applyRows();
        applySpans();
        syncCurrent(grid_->Row(), grid_->Col());
    });
    // Qt shows inserted rows and shifts the hidden state of the rows after
    // them; the applied state follows, so only what differs is changed.
    connect(grid_, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        // Zeros are inserted in each pane's record where the new rows came, but only in records
        // long enough to hold `first`. A shorter record stays as it is, and applyRows rebuilds it
        // in full because its size no longer matches.
        for (auto& st : rowState_)
            if (size_t(first) <= st.size())
                st.insert(st.begin() + first, size_t(last - first + 1), 0);
        // Rows inserted at or before the end of the fixed rows may shift which rows are header
        // rows.
        if (first < grid_->FixedRows() + 1)
            applyRows();  // the header rows may need hiding
    });
    connect(grid_, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int last) {
        // Rows are erased only from records that reach `last`; others are rebuilt by the next
        // applyRows.
        for (auto& st : rowState_)
            if (size_t(last) < st.size())
                st.erase(st.begin() + first, st.begin() + last + 1);
    });
    connect(grid_, &QAbstractItemModel::columnsInserted, this, [this] { applyColumns(); });
    connect(grid_, &QAbstractItemModel::columnsRemoved, this, [this] { applyColumns(); });
    connect(grid_, &QAbstractItemModel::dataChanged, this, [this] {
        // The merged spans are read from the Grid again after each data change whenever spans are
        // in force or have just been cleared.
        if (spansApplied_ || !grid_->MergedSpans().empty())
            applySpans();
    });
    connect(grid_, &Grid::autoSizeRequested, this, &GridView::autoSize);
    connect(grid_, &Grid::topRowChanged, this, &GridView::scrollToTop);
    connect(grid_, &Grid::currentCellChanged, this, &GridView::syncCurrent);

    applyColumns();
    applyRows();
}

GridView::~GridView()
{
    if (ownGrid_) {
        // The panes go first; the grid is a child and goes with the view.
        for (GridPane* p : {top_, left_, corner_})
            p->setModel(nullptr);
    }
}

std::vector<QTableView*> GridView::panes() const
{
    // The body comes first, then the top, left and corner panes; rowState_ is indexed in this
    // order.
    return {const_cast<GridView*>(this), top_, left_, corner_};
}

// With 1 fixed and 2 frozen columns in a 2-column grid, this gives 2.
int GridView::leftCount() const { return std::min(grid_->FixedCols() + grid_->FrozenCols(), grid_->Cols()); }

void GridView::applyColumns()
{
    // Each column is shown in one pair of panes: columns left of `left` in the left and corner
    // panes, the rest in the body and top. A column the Grid hides is hidden everywhere.
    const int left = leftCount();
    for (int c = 0; c < grid_->Cols(); ++c) {
        const bool hidden = grid_->ColHidden(c);
        setColumnHidden(c, hidden || c < left);
        top_->setColumnHidden(c, hidden || c < left);
        left_->setColumnHidden(c, hidden || c >= left);
        corner_->setColumnHidden(c, hidden || c >= left);
        const int twips = grid_->ColWidth(c);
        // A negative width leaves the column at the width the panes have now; otherwise the twips
        // are turned into pixels at the view's horizontal DPI and set in all four panes.
        if (twips >= 0) {
            const int px = TwipsToPixels(twips, logicalDpiX());
            syncing_ = true;
            for (QTableView* v : panes())
                v->setColumnWidth(c, px);
            syncing_ = false;
        }
    }
    fitHeaders();
}

// Widens any shown column whose header cells need more room than it has, and never narrows one.
// Without fixed rows there is nothing to measure, and only the panes are placed again.
void GridView::fitHeaders()
{
    const int left = leftCount(), fixed = grid_->FixedRows();
    if (fixed <= 0)
        return placePanes();
    syncing_ = true;
    for (int c = 0; c < grid_->Cols(); ++c) {
        // A hidden section has no width, so the width is read from the pane where the column is
        // shown.
        const QTableView* shown = c < left ? static_cast<QTableView*>(left_) : this;
        if (grid_->ColHidden(c))
            continue;
        const int need = (c < left ? corner_ : top_)->hintForRows(c, 0, fixed - 1);
        if (need > shown->columnWidth(c))
            for (QTableView* v : panes())
                v->setColumnWidth(c, need);
    }
    syncing_ = false;
    placePanes();
}

// The body and left panes hide every fixed row and every row the Grid does not show. The top and
// corner panes hide only the fixed rows that are not shown; their data rows stay below the strip
// the pane is given.
void GridView::applyRows()
{
    const int rows = grid_->Rows();
    const int fixed = grid_->FixedRows();
    std::vector<QTableView*> ps = panes();
    for (size_t p = 0; p < ps.size(); ++p) {
        std::vector<char>& state = rowState_[p];
        // When a record's size differs from the row count, every row is set; otherwise only rows
        // whose hidden state changed are touched.
        const bool full = state.size() != size_t(rows);
        if (full)
            state.assign(size_t(rows), 0);
        const bool headerPane = ps[p] == top_ || ps[p] == corner_;
        // While its updates are off, the row header hides a row without
        // working out where the row lies on screen, which costs a pass over
        // all rows each time: an outline of many collapsed rows would take
        // a time growing with the square of the rows.
        QHeaderView* header = ps[p]->verticalHeader();
        const bool updates = header->updatesEnabled();
        header->setUpdatesEnabled(false);
        for (int r = 0; r < rows; ++r) {
            bool hidden;
            if (headerPane)
                hidden = r < fixed ? !grid_->RowIsShown(r) : false;
            else
                hidden = r < fixed || !grid_->RowIsShown(r);
            if (full ? hidden : state[size_t(r)] != char(hidden)) {
                ps[p]->setRowHidden(r, hidden);
                state[size_t(r)] = hidden;
            }
        }
        // The header's earlier update state is restored rather than simply switched on.
        header->setUpdatesEnabled(updates);
        ps[p]->viewport()->update();
    }
    placePanes();
}

void GridView::applySpans()
{
    // Every pane's spans are cleared and all the Grid's spans set again. When the Grid has none
    // and none were applied, nothing is done.
    const std::vector<Grid::Span> spans = grid_->MergedSpans();
    if (spans.empty() && !spansApplied_)
        return;
    for (QTableView* v : panes()) {
        v->clearSpans();
        for (const Grid::Span& s : spans)
            v->setSpan(s.row, s.col, s.rows, s.cols);
    }
    spansApplied_ = !spans.empty();
}

// A reversed range is swapped, and the range is clipped to the Grid's columns. A column whose
// measured width is 0 keeps its width.
void GridView::autoSize(int col1, int col2)
{
    if (col2 < col1)
        std::swap(col1, col2);
    syncing_ = true;
    // Each cell is measured once, in the pane that shows it: the fixed rows
    // in the top (or corner) pane, the others in the body (or left) pane.
    const int left = leftCount(), fixed = grid_->FixedRows(), last = grid_->Rows() - 1;
    for (int c = std::max(col1, 0); c <= std::min(col2, grid_->Cols() - 1); ++c) {
        int w;
        if (c < left) {
            // With no fixed rows the header measure covers rows 0 to -1 and gives 0, so only the
            // data rows count.
            w = std::max(corner_->hintForRows(c, 0, fixed - 1), left_->hintForRows(c, fixed, last));
        } else {
            QStyleOptionViewItem option;
            initViewItemOption(&option);
            // The body is not a GridPane, so its data rows are measured through MeasureRows
            // directly.
            w = std::max(top_->hintForRows(c, 0, fixed - 1), MeasureRows(*this, option, c, fixed, last));
        }
        if (w <= 0)
            continue;
        for (QTableView* v : panes())
            v->setColumnWidth(c, w);
    }
    syncing_ = false;
    fitHeaders();
}

// The margins are the heights of the shown fixed rows and the widths of the shown left columns.
// The three panes fill the margin strips around the viewport, and any pane with no height or width
// is hidden.
void GridView::placePanes()
{
    int topHeight = 0;
    for (int r = 0; r < grid_->FixedRows() && r < grid_->Rows(); ++r)
        if (grid_->RowIsShown(r))
            topHeight += top_->rowHeight(r);
    int leftWidth = 0;
    for (int c = 0; c < leftCount(); ++c)
        if (!grid_->ColHidden(c))
            leftWidth += left_->columnWidth(c);
    setViewportMargins(leftWidth, topHeight, 0, 0);
    const QRect vp = viewport()->geometry();
    top_->setGeometry(vp.left(), vp.top() - topHeight, vp.width(), topHeight);
    left_->setGeometry(vp.left() - leftWidth, vp.top(), leftWidth, vp.height());
    corner_->setGeometry(vp.left() - leftWidth, vp.top() - topHeight, leftWidth, topHeight);
    top_->setVisible(topHeight > 0);
    left_->setVisible(leftWidth > 0);
    corner_->setVisible(topHeight > 0 && leftWidth > 0);
    keepPanesInStep();
}

// Each header pane stays at 0 on the axis it does not scroll and follows the body's scroll value
// on the other.
void GridView::keepPanesInStep()
{
    top_->verticalScrollBar()->setValue(0);
    left_->horizontalScrollBar()->setValue(0);
    corner_->verticalScrollBar()->setValue(0);
    corner_->horizontalScrollBar()->setValue(0);
    top_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    left_->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

void GridView::updateGeometries()
{
    // Qt lays out scroll bars and headers here, which can move the viewport, so the panes are
    // placed again after it.
    QTableView::updateGeometries();
    placePanes();
}

void GridView::resizeEvent(QResizeEvent* e)
{
    QTableView::resizeEvent(e);
    placePanes();
}

// Fixed rows are shown in the top or corner pane and left columns in the left or corner pane;
// every other cell is shown in the body.
QTableView* GridView::paneOf(int row, int col) const
{
    const bool header = row < grid_->FixedRows();
    const bool leftSide = col < leftCount();
    if (header)
        return leftSide ? static_cast<QTableView*>(corner_) : top_;
    return leftSide ? static_cast<QTableView*>(left_) : const_cast<GridView*>(this);
}

QRect GridView::cellRect(int row, int col) const
{
    QTableView* p = paneOf(row, col);
    return p->visualRect(grid_->index(row, col));
}

// The Grid's current cell is set as Qt's current index in every pane with NoUpdate, so the focus
// cell is drawn without Qt selecting anything. Only the body can scroll; a cell in the left pane
// brings its row into view through the first column the body shows. Cells in the header panes
// cause no scrolling.
void GridView::syncCurrent(int row, int col)
{
    if (syncing_)
        return;
    syncing_ = true;
    const QModelIndex idx = row >= 0 && col >= 0 ? grid_->index(row, col) : QModelIndex();
    for (QTableView* v : panes())
        if (v->selectionModel())
            v->selectionModel()->setCurrentIndex(idx, QItemSelectionModel::NoUpdate);
    if (idx.isValid() && paneOf(row, col) == this)
        scrollTo(idx);
    else if (idx.isValid() && paneOf(row, col) == left_ && firstScrollingCol() >= 0)
        scrollTo(grid_->index(row, firstScrollingCol()));  // the row, through a column this view shows
    keepPanesInStep();
    viewport()->update();
    for (GridPane* p : {top_, left_, corner_})
        p->viewport()->update();
    syncing_ = false;
}

// Answers -1 when every column right of the left ones is hidden; callers then skip the scroll.
int GridView::firstScrollingCol() const
{
    for (int c = leftCount(); c < grid_->Cols(); ++c)
        if (!grid_->ColHidden(c))
            return c;
    return -1;
}

void GridView::scrollToTop(int row)
{
    // The row is scrolled to the top of the body; rows outside the Grid are ignored.
    if (row >= 0 && row < grid_->Rows() && firstScrollingCol() >= 0)
        scrollTo(grid_->index(row, firstScrollingCol()), QAbstractItemView::PositionAtTop);
}

void GridView::CopyVisible(QStringView rowSeparator)
{
    QGuiApplication::clipboard()->setText(grid_->VisibleText(rowSeparator));
}

void GridView::setCellToolTips(bool on, int firstCol)
{
    cellTips_ = on;
    cellTipsFirstCol_ = firstCol;
    // Dropping the cached text means the next tooltip event reads the cell afresh.
    toolTip_.clear();
}

bool GridView::viewportEvent(QEvent* e) { return paneToolTip(this, e) || QTableView::viewportEvent(e); }

// While cell tips are on, every tooltip event is taken here, so Qt's own item tooltip never shows.
// Only data rows from the first tip column on give text. Empty text hides any tip, and the cell's
// rect makes the tip go once the pointer leaves the cell.
bool GridView::paneToolTip(QTableView* pane, QEvent* e)
{
    if (!cellTips_ || e->type() != QEvent::ToolTip)
        return false;
    auto* help = static_cast<QHelpEvent*>(e);
    const QModelIndex idx = pane->indexAt(help->pos());
    toolTip_.clear();
    if (idx.isValid() && idx.row() >= grid_->FixedRows() && idx.column() >= cellTipsFirstCol_)
        toolTip_ = grid_->TextMatrix(idx.row(), idx.column());
    if (toolTip_.isEmpty()) {
        QToolTip::hideText();
        e->ignore();
    } else {
        QToolTip::showText(help->globalPos(), toolTip_, pane->viewport(), pane->visualRect(idx));
    }
    return true;
}

// ------------------------------------------------------------------ what the user does

bool GridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    bool handled = false;
    const bool r = paneEdit(this, index, trigger, event, &handled);
    return handled ? r : QTableView::edit(index, trigger, event);
}

// Only a refusal from beginEdit is marked as handled; it answers false, so no editor opens. Every
// other case goes on to Qt's edit, which opens the editor.
bool GridView::paneEdit(QTableView*, const QModelIndex& index, EditTrigger trigger, QEvent*, bool* handled)
{
    *handled = false;
    if (!index.isValid() || trigger == QAbstractItemView::NoEditTriggers || !(trigger & editTriggers()))
        return false;
    if (!(grid_->flags(index) & Qt::ItemIsEditable))
        return false;  // check boxes go through the model, which asks BeforeEdit itself
    if (!grid_->beginEdit(index.row(), index.column())) {
        *handled = true;
        return false;
    }
    return false;
}

void GridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTableView::closeEditor(editor, hint);
    editorClosed(this);
}

void GridView::editorClosed(QTableView* pane)
{
    // The text can be stored only once Qt has finished with the editor, so a refill caused by the
    // commit cannot take the editor away from the view mid-close.
    if (auto* d = dynamic_cast<GridDelegate*>(pane->itemDelegate()))
        d->storePending(grid_);
}

void GridView::mousePressEvent(QMouseEvent* e) { panePress(this, e); }
void GridView::mouseMoveEvent(QMouseEvent* e) { paneMove(this, e); }
void GridView::mouseReleaseEvent(QMouseEvent* e) { paneRelease(this, e); }
void GridView::mouseDoubleClickEvent(QMouseEvent* e) { paneDoubleClick(this, e); }

void GridView::keyPressEvent(QKeyEvent* e)
{
    if (!paneKey(this, e))
        QTableView::keyPressEvent(e);
}

// The view takes the focus on any press. A right press with right-button row dragging arms a drag
// of the selection's first row. With Row 7, RowSel 4 and one fixed row, that row is 4, and
// BeforeRowDrag may cancel it. Header presses are left for the release.
void GridView::panePress(QTableView* pane, QMouseEvent* e)
{
    setFocus(Qt::MouseFocusReason);
    const QModelIndex idx = pane->indexAt(e->position().toPoint());
    dragFrom_ = -1;
    dragging_ = false;
    if (e->button() == Qt::RightButton && grid_->DragRows() && grid_->DragButton() == Qt::RightButton) {
        // The selection stays; its first row is dragged.
        if (grid_->Row() < grid_->FixedRows())
            return;
        const int first = grid_->RowSel() >= grid_->FixedRows() ? std::min(grid_->Row(), grid_->RowSel()) : grid_->Row();
        bool cancel = false;
        emit grid_->BeforeRowDrag(first, cancel);
        if (!cancel) {
            dragFrom_ = first;
            pressPos_ = e->position().toPoint();
        }
        return;
    }
    if (!idx.isValid() || e->button() != Qt::LeftButton)
        return;
    const int row = idx.row(), col = idx.column();
    if (row < grid_->FixedRows())
        return;  // header clicks act on release
    // The outline's +/- box opens or closes the node.
    if (GridDelegate::outlineCell(idx) && e->position().x() - pane->visualRect(idx).left() < kOutlineWidth) {
        grid_->setIsCollapsed(row, !grid_->IsCollapsed(row));
        return;
    }
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    // The Grid sets the current cell and the selection from the press, with Ctrl and Shift.
    grid_->clickCell(row, col, ctrl, shift);
    // Qt's own handling (pressed cell, check boxes, double-click editing)
    // without letting it move the current cell on its own.
    syncing_ = true;
    if (auto* gp = dynamic_cast<GridPane*>(pane))
        gp->QTableView::mousePressEvent(e);
    else
        QTableView::mousePressEvent(e);
    syncing_ = false;
    // Whatever Qt did to its current index, the Grid's current cell is put back in every pane.
    syncCurrent(grid_->Row(), grid_->Col());
    // With left-button row dragging, the pressed row is armed as the row to drag.
    if (grid_->DragRows() && grid_->DragButton() == Qt::LeftButton) {
        dragFrom_ = row;
        pressPos_ = e->position().toPoint();
    }
    // Click is emitted only for left presses on data cells that did not hit the outline box.
    emit Click();
}

void GridView::paneMove(QTableView* pane, QMouseEvent* e)
{
    // While a drag is armed and its button is held, the drag starts once the pointer has moved the
    // system drag distance, measured as a Manhattan length. The selection is not extended
    // meanwhile.
    if (dragFrom_ >= 0 && (e->buttons() & grid_->DragButton())) {
        if (!dragging_ &&
            (e->position().toPoint() - pressPos_).manhattanLength() >= QApplication::startDragDistance()) {
            dragging_ = true;
            pane->viewport()->setCursor(Qt::DragMoveCursor);
        }
        return;
    }
    if (e->buttons() & Qt::LeftButton) {
        // Dragging across cells extends the selection.
        const QModelIndex idx = pane->indexAt(e->position().toPoint());
        // clickCell runs only when the pointer reaches a cell other than the selection's present
        // end, so moves within one cell do not repeat it.
        if (idx.isValid() && idx.row() >= grid_->FixedRows() && grid_->Row() >= 0 &&
            (idx.row() != grid_->RowSel() || idx.column() != grid_->ColSel()))
            grid_->clickCell(idx.row(), idx.column(), false, true);
    }
}

void GridView::paneRelease(QTableView* pane, QMouseEvent* e)
{
    const QModelIndex idx = pane->indexAt(e->position().toPoint());
    if (dragging_) {
        pane->viewport()->unsetCursor();
        const int from = dragFrom_;
        dragFrom_ = -1;
        dragging_ = false;
        // The row is dropped only onto a data row; a drop on a header or outside the cells ends
        // the drag without a move.
        if (idx.isValid() && idx.row() >= grid_->FixedRows())
            grid_->dropRow(from, idx.row());
        return;
    }
    dragFrom_ = -1;
    // A left release on a fixed row becomes a header click, and Qt's release handling is skipped.
    if (idx.isValid() && idx.row() < grid_->FixedRows() && e->button() == Qt::LeftButton) {
        grid_->headerClicked(idx.column());
        return;
    }
    syncing_ = true;
    if (auto* gp = dynamic_cast<GridPane*>(pane))
        gp->QTableView::mouseReleaseEvent(e);
    else
        QTableView::mouseReleaseEvent(e);
    syncing_ = false;
}

void GridView::paneDoubleClick(QTableView* pane, QMouseEvent* e)
{
    const QModelIndex idx = pane->indexAt(e->position().toPoint());
    // A header double-click emits HeaderDblClick only.
    if (idx.isValid() && idx.row() < grid_->FixedRows()) {
        emit HeaderDblClick();
        return;
    }
    // A double-click on the outline box does nothing more; each of its presses has already toggled
    // the node.
    if (idx.isValid() && GridDelegate::outlineCell(idx) &&
        e->position().x() - pane->visualRect(idx).left() < kOutlineWidth)
        return;
    emit DblClick();
    // Editing opens only when the double-clicked cell is the Grid's current cell.
    if (!idx.isValid() || idx.row() != grid_->Row() || idx.column() != grid_->Col())
        return;
    if (pane == this)
        edit(idx, QAbstractItemView::DoubleClicked, e);
    else
        static_cast<GridPane*>(pane)->startEdit(idx, e);
}

// Answers true when the key was used here. While an editor is open every key goes to it. Enter,
// Return and Escape are ignored so that they reach the screen.
bool GridView::paneKey(QTableView* pane, QKeyEvent* e)
{
    if (pane == this ? state() == QAbstractItemView::EditingState : static_cast<GridPane*>(pane)->editing())
        return false;
    QAbstractItemView::CursorAction action;
    switch (e->key()) {
    case Qt::Key_Up: action = QAbstractItemView::MoveUp; break;
    case Qt::Key_Down: action = QAbstractItemView::MoveDown; break;
    case Qt::Key_Left: action = QAbstractItemView::MoveLeft; break;
    case Qt::Key_Right: action = QAbstractItemView::MoveRight; break;
    case Qt::Key_PageUp: action = QAbstractItemView::MovePageUp; break;
    case Qt::Key_PageDown: action = QAbstractItemView::MovePageDown; break;
    case Qt::Key_Home: action = QAbstractItemView::MoveHome; break;
    case Qt::Key_End: action = QAbstractItemView::MoveEnd; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        e->ignore();  // the screen's default and cancel buttons
        return true;
    default:
        return false;
    }
    // With no current cell the movement keys are swallowed and nothing moves.
    if (grid_->Row() < 0)
        return true;
    // Moving over every cell of the data area, whichever pane shows it; with
    // Shift the selection's end moves and the current cell stays.
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    int row = shift ? grid_->RowSel() : grid_->Row(), col = shift ? grid_->ColSel() : grid_->Col();
    const int rows = grid_->Rows(), cols = grid_->Cols();
    auto nextRow = [&](int r, int step) {
        // Steps to the nearest shown row in the given direction, staying within the data rows;
        // when there is none it answers the start row. With one fixed row, Up from row 1 stays at
        // row 1.
        for (int x = r + step; x >= grid_->FixedRows() && x < rows; x += step)
            if (grid_->RowIsShown(x))
                return x;
        return r;
    };
    auto nextCol = [&](int c, int step) {
        for (int x = c + step; x >= grid_->FixedCols() && x < cols; x += step)
            if (!grid_->ColHidden(x))
                return x;
        return c;
    };
    // A page is the number of rows that fit the viewport at the current row's height, less one,
    // and at least 1: a 400-pixel viewport with 20-pixel rows gives 19.
    const int page = std::max(1, viewport()->height() / std::max(1, rowHeight(row)) - 1);
    switch (action) {
    case QAbstractItemView::MoveUp: row = nextRow(row, -1); break;
    case QAbstractItemView::MoveDown: row = nextRow(row, 1); break;
    case QAbstractItemView::MoveLeft: col = nextCol(col, -1); break;
    case QAbstractItemView::MoveRight: col = nextCol(col, 1); break;
    case QAbstractItemView::MovePageUp:
        for (int i = 0; i < page; ++i)
            row = nextRow(row, -1);
        break;
    case QAbstractItemView::MovePageDown:
        for (int i = 0; i < page; ++i)
            row = nextRow(row, 1);
        break;
    // Home goes to the first shown non-fixed column and End to the last shown column; the row
    // stays.
    case QAbstractItemView::MoveHome: col = nextCol(grid_->FixedCols() - 1, 1); break;
    case QAbstractItemView::MoveEnd: col = nextCol(cols, -1); break;
    default: break;
    }
    // With Shift, clickCell extends the selection to the new cell instead of moving the current
    // cell.
    grid_->clickCell(row, col, false, shift);
    syncCurrent(grid_->Row(), grid_->Col());
    return true;
}

// ------------------------------------------------------------------ printing

int GridView::PrintGrid(const QString& title, bool landscape, bool showDialog, QPrinter* printer)
{
    PrintSetup setup;
    setup.title = title;
    setup.landscape = landscape;
    setup.showDialog = showDialog;
    return PrintGrid(setup, printer);
}

// Answers the number of pages printed, or 0 when the dialog is cancelled, no column is shown, or
// the painter cannot start. A printer made here lives in `own` until the call returns.
int GridView::PrintGrid(const PrintSetup& setup, QPrinter* printerIn)
{
    const PrintSupport& ps = Printing();
    std::shared_ptr<QPrinter> own;
    QPrinter* printer = printerIn;
    if (!printer) {
        own = ps.newPrinter();
        printer = own.get();
    }
    QPagedPaintDevice& device = ps.device(*printer);
    const QString docName = setup.docName.isEmpty() ? setup.title : setup.docName;
    const QString& title = setup.title;
    ps.setDocName(*printer, docName);
    device.setPageOrientation(setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (setup.marginTwips >= 0) {
        // Twips are divided by 20 to give points: 720 twips give 36-point margins on all sides.
        const double points = setup.marginTwips / 20.0;
        device.setPageMargins(QMarginsF(points, points, points, points), QPageLayout::Point);
    }
    if (setup.showDialog && !ps.ask(*printer, this, docName, true))
        return 0;

    std::vector<int> cols;
    for (int c = 0; c < grid_->Cols(); ++c)
        if (!grid_->ColHidden(c))
            cols.push_back(c);
    std::vector<int> headerRows, dataRows;
    for (int r = 0; r < grid_->Rows(); ++r) {
        if (!grid_->RowIsShown(r))
            continue;
        (r < grid_->FixedRows() ? headerRows : dataRows).push_back(r);
    }
    // Without shown columns nothing prints. Without data rows one page is still printed, with the
    // title and header rows.
    if (cols.empty())
        return 0;

    QPainter p;
    if (!p.begin(&device))
        return 0;
    const QRect page = device.pageLayout().paintRectPixels(device.logicalDpiX());
    const QRect area(0, 0, page.width(), page.height());
    // Screen widths scaled to the page; narrowed further when too wide.
    const double toPage = double(device.logicalDpiX()) / logicalDpiX();
    std::vector<double> widths;
    double total = 0;
    for (int c : cols) {
        // A column is hidden, and so has no width, in either the body or the left pane, so the
        // larger of the two is its real width.
        const double w = std::max(columnWidth(c), left_->columnWidth(c)) * toPage;
        widths.push_back(std::max(w, 1.0));
        total += widths.back();
    }
    // When the columns are wider than the page, every width is scaled down by the same factor. The
    // font follows that factor but stays at half size or more: a total of 8000 on a 4800-wide page
    // gives 0.6; a factor of 0.3 still keeps the font at 0.5.
    const double shrink = total > area.width() ? area.width() / total : 1.0;
    for (double& w : widths)
        w *= shrink;
    QFont font = this->font();
    font.setPointSizeF(font.pointSizeF() * std::min(1.0, std::max(shrink, 0.5)));
    p.setFont(font);
    // Each printed row is 1.4 times the font's line height.
    const int rowH = int(QFontMetrics(font, &device).height() * 1.4);
    QFont titleFont = font;
    titleFont.setBold(true);
    titleFont.setPointSizeF(font.pointSizeF() * 1.2);

    int pages = 0;
    size_t next = 0;
    auto drawRow = [&](int r, int y, bool header) {
        double x = area.left();
        for (size_t i = 0; i < cols.size(); ++i) {
            const QRectF cell(x, y, widths[i], rowH);
            const VbColor bg = grid_->CellBackColor(r, cols[i]);
            // A cell's own back colour comes first; header cells without one get a light grey.
            if (bg != NoColor)
                p.fillRect(cell, ToQColor(bg));
            else if (header)
                p.fillRect(cell, QColor(230, 230, 230));
            p.drawRect(cell);
            QFont f = font;
            f.setBold(header || grid_->CellFontBold(r, cols[i]));
            p.setFont(f);
            const int align = grid_->data(grid_->index(r, cols[i]), Qt::TextAlignmentRole).toInt();
            QString text = grid_->TextDisplay(r, cols[i]);
            // Boolean data cells print X when checked and are blank otherwise; subtotal rows keep
            // their display text.
            if (!header && grid_->ColDataType(cols[i]) == GridDataType::Boolean && !grid_->IsSubtotal(r))
                text = grid_->IsChecked(r, cols[i]) ? QStringLiteral("X") : QString();
            p.drawText(cell.adjusted(3, 0, -3, 0), align, text);
            x += widths[i];
        }
        p.setFont(font);
    };
    // Every page repeats the title, two rows high, and the header rows, then takes data rows while
    // one more still fits above the bottom.
    do {
        if (pages > 0)
            device.newPage();
        ++pages;
        int y = area.top();
        if (!title.isEmpty()) {
            p.setFont(titleFont);
            p.drawText(QRect(area.left(), y, area.width(), rowH * 2), Qt::AlignLeft | Qt::AlignVCenter, title);
            p.setFont(font);
            y += rowH * 2;
        }
        for (int r : headerRows) {
            drawRow(r, y, true);
            y += rowH;
        }
        const int before = int(next);
        while (next < dataRows.size() && y + rowH <= area.bottom()) {
            drawRow(dataRows[next++], y, false);
            y += rowH;
        }
        // When not even one data row fitted under the title and headers, printing stops instead of
        // adding empty pages forever; that page is still counted.
        if (int(next) == before && next < dataRows.size())
            break;  // a page too small for one row
    } while (next < dataRows.size());
    p.end();
    return pages;
}

} // namespace oe
