/*
 * Keeps a table of text cells as a Qt table model. Each row holds all its cells packed into one
 * string, a length mark followed by the cell's characters, and keeps colours, bold cells and a
 * user value in a separate block that is allocated only when first set. Rows come in through
 * AddItem, AddCells, AddValues and AddPage, which build the packed string (often through
 * GridCells) and either pass it to insertRow or append a whole page under one notification. After
 * every change of shape, fixCurrent and recomputeTopRow keep the current cell, the selection end
 * and the top row inside the data area. Sorting, subtotals and outline collapse rebuild or reflag
 * whole rows between beginChange and endChange, and row visibility is recomputed lazily once
 * shownDirty_ is set. While redraw is off, the per-change model notifications are held back, and
 * the reset begun by setRedraw(false) stays open until redraw is turned back on.
 */
#include "runtime/Grid.h"

#include "runtime/Format.h"
#include "runtime/Money.h"

#include <QFont>
#include <QThreadPool>
#include <QtEndian>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace oe {

// Turns a colour value into a QColor, reading the low byte as red, the next byte as green and the
// third as blue: 0x0000FF gives pure red and 0xFF0000 pure blue. A negative value gives an invalid
// QColor.
QColor ToQColor(VbColor c)
{
    if (c < 0)
        return {};
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// Reads trimmed text of the form "&H..." and takes the rest as hexadecimal, so "&HFF" gives 255,
// which ToQColor shows as red. Text without the prefix, or with digits that are not hexadecimal,
// gives NoColor.
VbColor VbColorFromText(const QString& text)
{
    const QString t = text.trimmed();
    if (!t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive))
        return NoColor;
    bool ok = false;
    const VbColor c = t.mid(2).toLongLong(&ok, 16);
    return ok ? c : NoColor;
}

// Per-row formatting and data, allocated only through GridRow::ex when something is first set, so
// plain rows carry a null pointer. The row colours and rowBold apply to every cell of the row, and
// the cell lists hold overrides by column, with at most one entry per column.
struct Grid::Extra {
    VbColor rowBack = NoColor;
    VbColor rowFore = NoColor;
    bool rowBold = false;
    std::vector<std::pair<int, VbColor>> cellBack;
    std::vector<std::pair<int, VbColor>> cellFore;
    std::vector<int> boldCells;
    QVariant rowData;
};

namespace {
// Linear search for a column's override. It answers NoColor when the column has none, and the
// callers then fall back to the row colour.
VbColor lookup(const std::vector<std::pair<int, VbColor>>& v, int col)
{
    for (const auto& [c, colour] : v)
        if (c == col)
            return colour;
    return NoColor;
}
// Overwrites the column's existing entry or appends a new one, so a column never appears twice in
// the list.
void store(std::vector<std::pair<int, VbColor>>& v, int col, VbColor colour)
{
    for (auto& e : v)
        if (e.first == col) {
            e.second = colour;
            return;
        }
    v.emplace_back(col, colour);
}
// Follows the same rule as CellReadsTrue but takes a view, so a cell can be tested in place.
bool truthy(QStringView t)
{
    return t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || t == QLatin1String("-1") ||
           t == QLatin1String("1");
}
} // namespace

// ------------------------------------------------------------------ rows

namespace {
// Writes a cell's length as GridCells does.
void writeMark(QString& out, qsizetype n)
{
    // One unit holds any length below 0xFFFF. Longer cells take the marker 0xFFFF followed by the
    // low and the high 16 bits, so a cell of 70000 characters is written as 0xFFFF, 4464, 1.
    if (n < 0xFFFF) {
        out += QChar(char16_t(n));
    } else {
        const char16_t m[3] = {0xFFFF, char16_t(n & 0xFFFF), char16_t(quint64(n) >> 16)};
        out += QStringView(m, 3);
    }
}
} // namespace

// A row of `cols` empty cells is `cols` zero units, each one a mark of length 0. No columns gives
// an empty string.
Grid::GridRow Grid::GridRow::empty(int cols)
{
    GridRow r;
    if (cols > 0)
        r.text = QString(cols, QChar(0));
    return r;
}

// Walks the marks from the start of the row, skipping each cell's characters, until it reaches
// cell `c`. On success, markAt is where that cell's mark begins, at is where its characters begin
// and length is how many there are. It answers false for a negative index or one past the last
// cell, and its cost grows with the cell's position in the row.
bool Grid::GridRow::find(int c, qsizetype& markAt, qsizetype& at, qsizetype& length) const
{
    if (c < 0)
        return false;
    const ushort* d = text.utf16();
    const qsizetype size = text.size();
    qsizetype i = 0;
    for (;;) {
        if (i >= size)
            return false;
        markAt = i;
        qsizetype n = d[i++];
        if (n == 0xFFFF) {
            n = qsizetype(d[i]) | (qsizetype(d[i + 1]) << 16);
            i += 2;
        }
        if (c-- == 0) {
            at = i;
            length = n;
            return true;
        }
        i += n;
    }
}

QStringView Grid::GridRow::cellView(int c) const
{
    qsizetype mark, at, n;
    if (!find(c, mark, at, n))
        return {};
    return QStringView(text).mid(at, n);
}

QString Grid::GridRow::cell(int c) const
{
    qsizetype mark, at, n;
    if (!find(c, mark, at, n))
        return {};
    return text.mid(at, n);
}

// Replaces the mark and the characters of cell `c` with a new mark and text, so the mark can grow
// or shrink between one and three units as the length crosses 0xFFFF. Nothing happens for a cell
// that does not exist.
void Grid::GridRow::setCell(int c, QStringView t)
{
    qsizetype mark, at, n;
    if (!find(c, mark, at, n))
        return;
    QString piece;
    piece.reserve(t.size() + 3);
    writeMark(piece, t.size());
    piece += t;
    text.replace(mark, at + n - mark, piece);
}

// Cuts or pads the row to `cols` cells. If a cell with index `cols` exists, the row is cut at its
// mark, which drops that cell and every later one. Otherwise the existing cells are counted and
// empty marks appended: 2 cells resized to 5 gain three zero units.
void Grid::GridRow::resize(int cols)
{
    qsizetype mark, at, n;
    if (cols <= 0) {
        text.clear();
        return;
    }
    if (find(cols, mark, at, n)) {
        text.truncate(mark);
        return;
    }
    // Count the cells there are and add empty ones.
    int have = 0;
    while (find(have, mark, at, n))
        ++have;
    text.append(QString(cols - have, QChar(0)));
}

// Empties every cell but keeps their number, so a row of n cells becomes n zero units. The Extra
// block and the flags are left as they are.
void Grid::GridRow::clear()
{
    qsizetype mark, at, n;
    int have = 0;
    while (find(have, mark, at, n))
        ++have;
    text.resize(have);
    text.fill(QChar(0));
}

// Allocates the Extra block on first use, so code that only reads must test `extra` instead of
// calling this.
Grid::Extra& Grid::GridRow::ex()
{
    if (!extra)
        extra = std::make_unique<Extra>();
    return *extra;
}

// ------------------------------------------------------------------ basics

Grid::Grid(QObject* parent) : QAbstractTableModel(parent) {}
Grid::~Grid() = default;

// True only for a cell inside the grid, whether fixed or not.
bool Grid::validCell(int row, int col) const { return row >= 0 && row < Rows() && col >= 0 && col < cols_; }

// Pairs with endChange around changes that rebuild the row list, such as sorting and subtotals.
// The model is reset only while redraw is on, the same condition endChange tests, so the begin and
// end always match.
void Grid::beginChange()
{
    if (redraw_)
        beginResetModel();
}

// Runs after a wholesale change. It marks visibility for recomputation and brings the current cell
// and the top row back inside the data area before views learn of the new layout.
void Grid::endChange()
{
    shownDirty_ = true;
    fixCurrent();
    recomputeTopRow();
    if (redraw_) {
        endResetModel();
        emit layoutOfRowsChanged();
        emit layoutOfColumnsChanged();
    }
}

// Turning redraw off opens a model reset that closes only when redraw comes back on, so everything
// done in between reaches the views as one reset. A call with the present setting does nothing,
// which keeps the begin and end in pairs.
void Grid::setRedraw(bool on)
{
    if (on == redraw_)
        return;
    if (!on) {
        beginResetModel();
        redraw_ = false;
    } else {
        redraw_ = true;
        shownDirty_ = true;
        endResetModel();
        emit layoutOfRowsChanged();
        emit layoutOfColumnsChanged();
        emit currentCellChanged(row_, col_);
    }
}

// Clamps the end of the range to the last row and column and drops empty or reversed ranges, so
// callers may pass whole-grid ranges even on an empty grid.
void Grid::cellChanged(int row1, int col1, int row2, int col2)
{
    row2 = std::min(row2, Rows() - 1);
    col2 = std::min(col2, cols_ - 1);
    if (row1 < 0 || col1 < 0 || row1 > row2 || col1 > col2)
        return;
    if (redraw_)
        emit dataChanged(index(row1, col1), index(row2, col2));
}

// Any change that can show or hide rows must go through here or set shownDirty_; otherwise
// RowIsShown answers from the old visibility.
void Grid::rowsChanged()
{
    shownDirty_ = true;
    if (redraw_)
        emit layoutOfRowsChanged();
}

// Keeps the current cell and the selection end on data cells. With fixedRows_ 1 and 5 rows, a row_
// of 7 becomes 4 and a row_ of 0 becomes 1, and the selection end follows. With no data cell,
// everything becomes -1.
void Grid::fixCurrent()
{
    const bool hasData = Rows() > fixedRows_ && cols_ > fixedCols_;
    if (!hasData) {
        row_ = col_ = rowSel_ = colSel_ = -1;
        return;
    }
    // A current row that leaves the data area drags the selection end along with it. A selection
    // end that leaves the data area on its own is reset to the current row.
    if (row_ < fixedRows_ || row_ >= Rows()) {
        row_ = row_ >= Rows() ? Rows() - 1 : fixedRows_;
        rowSel_ = row_;
    }
    if (rowSel_ < fixedRows_ || rowSel_ >= Rows())
        rowSel_ = row_;
    if (col_ < fixedCols_ || col_ >= cols_) {
        col_ = col_ >= cols_ ? cols_ - 1 : fixedCols_;
        colSel_ = col_;
    }
    if (colSel_ < fixedCols_ || colSel_ >= cols_)
        colSel_ = col_;
}

// The top row is -1 when there are no data rows. Otherwise it stays on a data row, falling back to
// the first one.
void Grid::recomputeTopRow()
{
    if (Rows() <= fixedRows_)
        topRow_ = -1;
    else if (topRow_ < fixedRows_ || topRow_ >= Rows())
        topRow_ = fixedRows_;
}

namespace {
// Rows dropped by the ten thousand are freed on another thread: giving back
// the room of every cell of a large search holds the window for a tenth of
// a second and more, at the moment the next search starts.
constexpr size_t kRowsFreedAside = 10000;

// Drops the rows from `from` on.
template <class Rows> void DropRowsFrom(Rows& rows, size_t from)
{
    // When fewer than kRowsFreedAside rows are dropped, they are released in place. The min keeps
    // a `from` past the end from growing the vector.
    if (rows.size() < from + kRowsFreedAside) {
        rows.resize(std::min(from, rows.size()));
        return;
    }
    // The dropped rows are moved into a shared vector whose last owner is the pool task, so their
    // memory is released on that thread while `rows` keeps only the first `from`.
    auto dropped = std::make_shared<Rows>();
    if (from == 0) {
        dropped->swap(rows);
    } else {
        dropped->assign(std::make_move_iterator(rows.begin() + qsizetype(from)), std::make_move_iterator(rows.end()));
        rows.resize(from);
    }
    QThreadPool::globalInstance()->start([dropped]() mutable { dropped.reset(); });
}
} // namespace

// Negative counts become 0. New rows get cols_ empty cells and removed rows go through
// DropRowsFrom. The model hears of inserted or removed rows only while redraw is on.
void Grid::setRows(int n)
{
    n = std::max(n, 0);
    const int old = Rows();
    if (n == old)
        return;
    if (n > old) {
        if (redraw_)
            beginInsertRows({}, old, n - 1);
        rows_.reserve(size_t(n));
        for (int i = old; i < n; ++i) {
            rows_.push_back(GridRow::empty(cols_));
        }
        if (redraw_)
            endInsertRows();
    } else {
        if (redraw_)
            beginRemoveRows({}, n, old - 1);
        DropRowsFrom(rows_, size_t(n));
        if (redraw_)
            endRemoveRows();
    }
    fixCurrent();
    recomputeTopRow();
    rowsChanged();
}

// The column settings and every row are resized to n. New columns come in empty, and removed
// columns lose their text and settings.
void Grid::setCols(int n)
{
    n = std::max(n, 0);
    if (n == cols_)
        return;
    const int old = cols_;
    if (redraw_) {
        if (n > old)
            beginInsertColumns({}, old, n - 1);
        else
            beginRemoveColumns({}, n, old - 1);
    }
    cols_ = n;
    colInfo_.resize(size_t(n));
    for (GridRow& r : rows_)
        r.resize(n);
    if (redraw_) {
        if (n > old)
            endInsertColumns();
        else
            endRemoveColumns();
    }
    fixCurrent();
    if (redraw_)
        emit layoutOfColumnsChanged();
}

// Changing the fixed rows changes which cells count as data, so the current cell is refitted and
// every cell repainted. On an empty grid the range collapses and cellChanged ignores it.
void Grid::setFixedRows(int n)
{
    fixedRows_ = std::max(n, 0);
    fixCurrent();
    recomputeTopRow();
    rowsChanged();
    cellChanged(0, 0, std::max(Rows() - 1, 0), std::max(cols_ - 1, 0));
}

void Grid::setFixedCols(int n)
{
    fixedCols_ = std::max(n, 0);
    fixCurrent();
    if (redraw_)
        emit layoutOfColumnsChanged();
}

void Grid::setFrozenCols(int n)
{
    frozenCols_ = std::max(n, 0);
    if (redraw_)
        emit layoutOfColumnsChanged();
}

// ------------------------------------------------------------------ cells

QString Grid::TextMatrix(int row, int col) const
{
    if (!validCell(row, col))
        return {};
    return rows_[size_t(row)].cell(col);
}

QStringView Grid::TextView(int row, int col) const
{
    if (!validCell(row, col))
        return {};
    return rows_[size_t(row)].cellView(col);
}

void Grid::setTextMatrix(int row, int col, const QString& text)
{
    if (!validCell(row, col))
        return;
    rows_[size_t(row)].setCell(col, text);
    cellChanged(row, col, row, col);
}

// Formats only data cells that hold text and whose column has a format. Format treats the text as
// a number or a date when it reads as one and otherwise returns it unchanged. Fixed cells and
// empty cells come back as stored.
QString Grid::TextDisplay(int row, int col) const
{
    const QString t = TextMatrix(row, col);
    if (row < fixedRows_ || col < fixedCols_ || !validCell(row, col))
        return t;
    const ColInfo& ci = colInfo_[size_t(col)];
    if (ci.format.isEmpty() || t.isEmpty())
        return t;
    return Format(QVariant(t), ci.format);
}

// Splits tab-separated text into one cell per column. "a\tb" in three columns gives "a", "b" and
// an empty cell, while any text after the last column's tab is dropped.
Grid::GridRow Grid::makeRow(const QString& tabText) const
{
    GridCells cells;
    cells.reserve(tabText.size(), cols_);
    qsizetype start = 0;
    for (int c = 0; c < cols_; ++c) {
        // Start passes the end only after an earlier column has used up the last piece of text, so
        // every remaining column gets an empty cell.
        if (start > tabText.size()) {
            cells << QStringView();
            continue;
        }
        qsizetype tab = tabText.indexOf(u'\t', start);
        if (tab < 0)
            tab = tabText.size();
        cells << QStringView(tabText).mid(start, tab - start);
        start = tab + 1;
    }
    return makeRow(std::move(cells));
}

// An index outside 0..Rows() appends the row. The current row and the selection end shift down
// when the row is inserted at or above them, so they stay on the same row.
void Grid::insertRow(GridRow&& r, int index)
{
    if (index < 0 || index > Rows())
        index = Rows();
    if (redraw_)
        beginInsertRows({}, index, index);
    if (index == Rows())
        rows_.push_back(std::move(r));
    else
        rows_.insert(rows_.begin() + index, std::move(r));
    if (index <= row_ && row_ >= 0)
        ++row_;
    if (index <= rowSel_ && rowSel_ >= 0)
        ++rowSel_;
    if (redraw_)
        endInsertRows();
    fixCurrent();
    recomputeTopRow();
    shownDirty_ = true;
    // Appending at the end leaves every existing row where it was. A new row layout is needed only
    // for an insert above other rows, or for a grid with merges whose spans may change.
    if (redraw_ && (anyMerge_ || index < Rows() - 1))
        emit layoutOfRowsChanged();
}

void Grid::AddItem(const QString& tabText, int index) { insertRow(makeRow(tabText), index); }

// The total length is summed first so the packed buffer is allocated once. Cells past the last
// column are not copied.
void Grid::AddCells(const QStringList& cells, int index)
{
    GridCells row;
    qsizetype length = 0;
    for (int c = 0; c < cols_ && c < cells.size(); ++c)
        length += cells[c].size();
    row.reserve(length, cols_);
    for (int c = 0; c < cols_ && c < cells.size(); ++c)
        row << cells[c];
    AddCells(std::move(row), index);
}

// The GridCells buffer is kept at its full capacity while it fills, so it is cut back to the
// written size_ before it becomes the row's text. A cell count that differs from cols_ is fixed by
// resize. The source is then reset, because its text has been moved out.
Grid::GridRow Grid::makeRow(GridCells&& cells) const
{
    GridRow r;
    cells.text_.truncate(cells.size_);
    r.text = std::move(cells.text_);
    // Cells beyond the last column are dropped, missing ones left empty.
    if (cells.count_ != cols_)
        r.resize(cols_);
    cells = GridCells();
    return r;
}

void Grid::AddCells(GridCells&& cells, int index) { insertRow(makeRow(std::move(cells)), index); }

// Appends every pending row of the page under a single insert notification, so a large load does
// not signal row by row. A pending back colour becomes the row colour, and the page is emptied for
// reuse.
void Grid::AddPage(GridPage& page)
{
    if (page.rows_.empty())
        return;
    const int first = Rows();
    const int last = first + page.count() - 1;
    if (redraw_)
        beginInsertRows({}, first, last);
    for (GridPage::Pending& p : page.rows_) {
        GridRow r = makeRow(std::move(p.cells));
        if (p.back != NoColor && cols_ > 0)
            r.ex().rowBack = p.back;
        rows_.push_back(std::move(r));
    }
    page.rows_.clear();
    if (redraw_)
        endInsertRows();
    fixCurrent();
    recomputeTopRow();
    shownDirty_ = true;
    if (redraw_ && anyMerge_)
        emit layoutOfRowsChanged();
}

void Grid::reserveRows(int count) { rows_.reserve(size_t(std::max(count, 0))); }

// Makes room for `more` units after size_. When the capacity is short, or the buffer is shared, it
// grows by at least half again. The string is then resized to its whole capacity so later writes
// go straight into it. With capacity 100, size_ 90 and more 20, need is 110 and the capacity
// becomes 150.
void GridCells::grow(qsizetype more)
{
    const qsizetype need = size_ + more;
    if (text_.capacity() < need || !text_.isDetached())
        text_.reserve(std::max(need, text_.capacity() + text_.capacity() / 2));
    text_.resize(std::max(need, text_.capacity()));
}

// Values that CStrChars can write (NULL, numbers, whole numbers and dates) are formatted into the
// stack buffer and copied in from there. Text is appended directly, and anything else goes through
// CStr.
GridCells& GridCells::operator<<(const QVariant& value)
{
    char text[48];
    const int n = CStrChars(value, text);
    if (n >= 0) {
        widen(text, n, room(n));
        return *this;
    }
    if (value.typeId() == QMetaType::QString)
        return *this << *static_cast<const QString*>(value.constData());
    return *this << CStr(value);
}

GridCells& GridCells::addNumber(double value)
{
    char text[48];
    const int n = CStrChars(value, text);
    if (n < 0)
        return *this << CStr(value);
    widen(text, n, room(n));
    return *this;
}

GridCells& GridCells::addWhole(qint64 value)
{
    char text[24];
    // 24 bytes hold the longest 64-bit value, which is 20 characters with its sign, so to_chars
    // cannot run out of room.
    const char* end = std::to_chars(text, text + sizeof text, value).ptr;
    widen(text, end - text, room(end - text));
    return *this;
}

namespace {
// Copies ASCII text into `to` widened to UTF-16, eight bytes at a time
// while they last; false at the first byte beyond ASCII.
bool widenAscii(const char* s, qsizetype n, char16_t* to)
{
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 word;
        std::memcpy(&word, s + i, 8);
        // Reading the word as little-endian puts the k-th byte at bits 8k on any platform. The
        // shift in the loop below then takes the bytes back in order, and one mask finds any byte
        // with its top bit set.
        word = qFromLittleEndian(word);  // the first byte lowest
        if (word & 0x8080808080808080ull)
            return false;
        for (int k = 0; k < 8; ++k)
            to[i + k] = char16_t((word >> (8 * k)) & 0xFF);
    }
    // Bytes left after the last full group of eight are checked one at a time.
    for (; i < n; ++i) {
        if (uchar(s[i]) >= 0x80)
            return false;
        to[i] = uchar(s[i]);
    }
    return true;
}
} // namespace

// By the time non-ASCII text is found, room(n) has already counted a cell and taken n units. That
// is why size_, marks_ and count_ are restored before the decoded text is appended as a cell of
// its own.
GridCells& GridCells::addUtf8(QUtf8StringView cell)
{
    // ASCII, as most cells are, is widened as it is written; other text is
    // decoded, the room taken for it given back first.
    const qsizetype n = cell.size();
    const qsizetype size = size_, marks = marks_;
    if (widenAscii(cell.data(), n, room(n)))
        return *this;
    size_ = size;
    marks_ = marks;
    --count_;
    return *this << QString::fromUtf8(cell.data(), n);
}

// Values past the last column are ignored, and makeRow leaves the cells of missing values empty.
void Grid::AddValues(const QVariantList& values, int index)
{
    GridCells row;
    for (int c = 0; c < cols_ && c < values.size(); ++c)
        row << values[c];
    AddCells(std::move(row), index);
}

// Removing a row above the current row or the selection end shifts that index up. Removing the
// current row itself leaves the index on the row that followed, or on the new last row after
// fixCurrent.
void Grid::RemoveItem(int row)
{
    if (row < 0 || row >= Rows())
        return;
    if (redraw_)
        beginRemoveRows({}, row, row);
    rows_.erase(rows_.begin() + row);
    if (row < row_)
        --row_;
    if (row < rowSel_)
        --rowSel_;
    if (redraw_)
        endRemoveRows();
    fixCurrent();
    recomputeTopRow();
    rowsChanged();
}

// Empties the text of every cell but keeps the rows, the columns, the colours, the flags and the
// row data.
void Grid::Clear()
{
    for (GridRow& r : rows_)
        r.clear();
    if (Rows() > 0 && cols_ > 0)
        cellChanged(0, 0, Rows() - 1, cols_ - 1);
}

// The corners may come in either order and may lie outside the grid. Rows are joined by carriage
// returns and cells by tabs, so Clip(2, 1, 1, 0) gives rows 1 to 2 of columns 0 to 1.
QString Grid::Clip(int row1, int col1, int row2, int col2) const
{
    if (row1 > row2)
        std::swap(row1, row2);
    if (col1 > col2)
        std::swap(col1, col2);
    QString out;
    for (int r = std::max(row1, 0); r <= std::min(row2, Rows() - 1); ++r) {
        if (r > std::max(row1, 0))
            out += u'\r';
        for (int c = std::max(col1, 0); c <= std::min(col2, cols_ - 1); ++c) {
            if (c > std::max(col1, 0))
                out += u'\t';
            out += rows_[size_t(r)].cell(c);
        }
    }
    return out;
}

// Pastes text starting at (row1, col1). Line breaks of either kind split rows and tabs split
// cells. Cells that fall past the last row or column are dropped. Positions before the grid are
// skipped but still advance, so a negative start pastes only the part that lands inside.
void Grid::setClip(int row1, int col1, const QString& text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    t.replace(u'\n', u'\r');
    if (t.endsWith(u'\r'))
        t.chop(1);  // the break that ends the last line (copied text has one) starts no row
    const QStringList lines = t.split(u'\r');
    int r = row1;
    for (const QString& line : lines) {
        if (r >= Rows())
            break;
        int c = col1;
        for (const QString& cell : line.split(u'\t')) {
            if (c >= cols_)
                break;
            if (r >= 0 && c >= 0)
                rows_[size_t(r)].setCell(c, cell);
            ++c;
        }
        ++r;
    }
    // Repaints from the first pasted row to the last row reached, across to the last column.
    if (r > row1)
        cellChanged(std::max(row1, 0), std::max(col1, 0), std::min(r - 1, Rows() - 1), std::max(cols_ - 1, 0));
}

// In ListBox mode, gives each selected row's data cells, one line per row. Otherwise, gives the
// block between the current cell and the selection end. Empty when there is no current cell.
QString Grid::SelectedClip() const
{
    if (row_ < 0)
        return {};
    if (selectionMode_ == GridSelectionMode::ListBox) {
        QStringList lines;
        for (int r = fixedRows_; r < Rows(); ++r)
            if (IsSelected(r))
                lines << Clip(r, fixedCols_, r, cols_ - 1);
        return lines.join(u'\r');
    }
    return Clip(row_, col_, rowSel_, colSel_);
}

// Writes only the rows that RowIsShown accepts and the columns that are not hidden, so collapsed
// groups and hidden rows leave no empty lines.
QString Grid::VisibleText(QStringView rowSeparator) const
{
    QString out;
    bool firstLine = true;
    for (int r = 0; r < Rows(); ++r) {
        if (!RowIsShown(r))
            continue;
        if (!firstLine)
            out += rowSeparator;
        firstLine = false;
        bool firstCell = true;
        for (int c = 0; c < cols_; ++c) {
            if (colInfo_[size_t(c)].hidden)
                continue;
            if (!firstCell)
                out += u'\t';
            firstCell = false;
            out += rows_[size_t(r)].cell(c);
        }
    }
    return out;
}

// A row without an Extra block has no data and answers an invalid QVariant without allocating one.
QVariant Grid::RowData(int row) const
{
    if (row < 0 || row >= Rows() || !rows_[size_t(row)].extra)
        return {};
    return rows_[size_t(row)].extra->rowData;
}

void Grid::setRowData(int row, const QVariant& v)
{
    if (row >= 0 && row < Rows())
        rows_[size_t(row)].ex().rowData = v;
}

// ------------------------------------------------------------------ current cell, selection

bool Grid::moveCurrent(int row, int col, int rowSel, int colSel, bool* changed)
{
    *changed = false;
    // Only a data cell can become current. Moving to the cell that is already current changes only
    // the selection end and raises no row or column events. `changed` reports whether anything
    // moved, so callers raise SelChange just once.
    if (row < fixedRows_ || row >= Rows() || col < fixedCols_ || col >= cols_)
        return false;
    if (row == row_ && col == col_) {
        if (rowSel_ != rowSel || colSel_ != colSel) {
            rowSel_ = rowSel;
            colSel_ = colSel;
            cellChanged(fixedRows_, 0, Rows() - 1, cols_ - 1);
            *changed = true;
        }
        return true;
    }
    // inRowCol_ stays set while BeforeRowColChange runs, so a handler that tries to move the cell
    // again is refused.
    if (inRowCol_)
        return false;  // a handler that moves the cell again is ignored
    inRowCol_ = true;
    bool cancel = false;
    const int oldRow = row_, oldCol = col_;
    emit BeforeRowColChange(oldRow, oldCol, row, col, cancel);
    inRowCol_ = false;
    // A handler that cancels leaves the current cell as it was. Sending currentCellChanged again
    // makes the view move back to it.
    if (cancel) {
        emit currentCellChanged(row_, col_);  // the view goes back
        return false;
    }
    // The cell and the selection change before the repaint and the signals, so handlers of
    // currentCellChanged and AfterRowColChange read the new position.
    row_ = row;
    col_ = col;
    rowSel_ = rowSel;
    colSel_ = colSel;
    cellChanged(fixedRows_, 0, Rows() - 1, cols_ - 1);
    *changed = true;
    emit currentCellChanged(row_, col_);
    emit AfterRowColChange(oldRow, oldCol, row_, col_);
    return true;
}

bool Grid::setRowCol(int row, int col)
{
    bool changed = false;
    if (!moveCurrent(row, col, row, col, &changed))
        return false;
    if (changed)
        emit SelChange();
    return true;
}

void Grid::setRowSel(int row)
{
    if (row < fixedRows_ || row >= Rows())
        return;
    rowSel_ = row;
    cellChanged(fixedRows_, 0, Rows() - 1, cols_ - 1);
    emit SelChange();
}

void Grid::setColSel(int col)
{
    if (col < fixedCols_ || col >= cols_)
        return;
    colSel_ = col;
    cellChanged(fixedRows_, 0, Rows() - 1, cols_ - 1);
    emit SelChange();
}

// A negative row2 or col2 means no block in that direction, so the selection ends at row1 or col1.
// Otherwise the end is clamped to the data area: with one fixed row and 10 rows, Select(3, 1, 20,
// -1) ends the selection at row 9, column 1.
void Grid::Select(int row1, int col1, int row2, int col2)
{
    const int lastRow = std::max(Rows() - 1, fixedRows_), lastCol = std::max(cols_ - 1, fixedCols_);
    const int rowSel = row2 >= 0 ? std::clamp(row2, fixedRows_, lastRow) : row1;
    const int colSel = col2 >= 0 ? std::clamp(col2, fixedCols_, lastCol) : col1;
    bool changed = false;
    if (moveCurrent(row1, col1, rowSel, colSel, &changed) && changed)
        emit SelChange();
}

// Selection colouring depends on the mode, so every cell is repainted.
void Grid::setSelectionMode(GridSelectionMode m)
{
    selectionMode_ = m;
    if (Rows() > 0 && cols_ > 0)
        cellChanged(0, 0, Rows() - 1, cols_ - 1);
}

// ListBox mode reads each row's own Selected flag. The other modes select the rows between the
// current row and the selection end, in either order.
bool Grid::IsSelected(int row) const
{
    if (row < fixedRows_ || row >= Rows())
        return false;
    if (selectionMode_ == GridSelectionMode::ListBox)
        return rows_[size_t(row)].flags & Selected;
    if (row_ < 0)
        return false;
    return row >= std::min(row_, rowSel_) && row <= std::max(row_, rowSel_);
}

// The flag is set whatever the mode, but only ListBox mode reads it back in IsSelected.
void Grid::setIsSelected(int row, bool on)
{
    if (row < fixedRows_ || row >= Rows())
        return;
    quint8& f = rows_[size_t(row)].flags;
    f = on ? quint8(f | Selected) : quint8(f & ~Selected);
    cellChanged(row, 0, row, std::max(cols_ - 1, 0));
    emit SelChange();
}

int Grid::SelectedRows() const
{
    int n = 0;
    for (int r = fixedRows_; r < Rows(); ++r)
        n += IsSelected(r) ? 1 : 0;
    return n;
}

// Gives the i-th selected row, counted from the first data row, or -1 when fewer than i + 1 rows
// are selected.
int Grid::SelectedRow(int i) const
{
    for (int r = fixedRows_; r < Rows(); ++r)
        if (IsSelected(r) && i-- == 0)
            return r;
    return -1;
}

// A click on a fixed column lands on the first data column. In ListBox mode, shift extends the
// selection from the current row (keeping other selections when ctrl is also held), ctrl toggles
// the clicked row, and a plain click selects only that row. In the other modes, shift extends the
// block and a plain click moves the current cell.
void Grid::clickCell(int row, int col, bool ctrl, bool shift)
{
    if (row < fixedRows_ || row >= Rows() || col < 0 || col >= cols_)
        return;
    col = std::max(col, fixedCols_);
    if (selectionMode_ == GridSelectionMode::ListBox) {
        const int anchor = row_;
        if (shift && anchor >= fixedRows_) {
            // The block from the current row to the clicked one; the current
            // row stays, the clicked row is the selection's end.
            if (!ctrl)
                for (GridRow& r : rows_)
                    r.flags &= quint8(~Selected);
            for (int r = std::min(anchor, row); r <= std::max(anchor, row); ++r)
                rows_[size_t(r)].flags |= Selected;
            // The current row stays as the anchor; only the selection end moves.
            rowSel_ = row;
            cellChanged(fixedRows_, 0, Rows() - 1, cols_ - 1);
            emit SelChange();
            return;
        }
        bool moved = false;
        // A move that a handler refuses leaves the selection flags untouched.
        if (!moveCurrent(row, col, row, col, &moved))
            return;
        if (ctrl) {
            rows_[size_t(row)].flags ^= Selected;
        } else {
            for (GridRow& r : rows_)
                r.flags &= quint8(~Selected);
            rows_[size_t(row)].flags |= Selected;
        }
        cellChanged(fixedRows_, 0, Rows() - 1, cols_ - 1);
        emit SelChange();
        return;
    }
    if (shift && row_ >= 0)
        Select(row_, col_, row, col);
    else
        setRowCol(row, col);
}

// ------------------------------------------------------------------ hidden rows and columns

bool Grid::RowHidden(int row) const
{
    return row >= 0 && row < Rows() && (rows_[size_t(row)].flags & Hidden);
}

void Grid::setRowHidden(int row, bool hidden)
{
    // An unchanged state returns early, so visibility is not recomputed for nothing.
    if (row < 0 || row >= Rows() || RowHidden(row) == hidden)
        return;
    quint8& f = rows_[size_t(row)].flags;
    f = hidden ? quint8(f | Hidden) : quint8(f & ~Hidden);
    rowsChanged();
}

bool Grid::ColHidden(int col) const { return col >= 0 && col < cols_ && colInfo_[size_t(col)].hidden; }

void Grid::setColHidden(int col, bool hidden)
{
    if (col < 0 || col >= cols_)
        return;
    colInfo_[size_t(col)].hidden = hidden;
    if (redraw_)
        emit layoutOfColumnsChanged();
}

// Decides each row's visibility in one pass from the bottom, because a total row closes the rows
// above it. collapsedAt records, for each outline level, whether the node now open is collapsed. A
// data row is hidden when any open level is collapsed; a total row is hidden only when a level
// with a smaller number is. With one fixed row, the rows x, a collapsed level-1 total, y, an open
// level-1 total and an open level-0 total hide only x.
void Grid::computeShown() const
{
    shown_.assign(rows_.size(), 1);
    // Upwards: a total row opens its node for the rows above it, until a
    // total row of the same or a higher level closes it.
    std::vector<char> collapsedAt;  // per level: the open node is collapsed
    for (int r = Rows() - 1; r >= 0; --r) {
        const GridRow& row = rows_[size_t(r)];
        bool hiddenByNode = false;
        if (r >= fixedRows_ && (row.flags & SubtotalRow)) {
            const int level = std::max<int>(row.level, 0);
            for (int l = 0; l < level && l < int(collapsedAt.size()); ++l)
                hiddenByNode = hiddenByNode || collapsedAt[size_t(l)];
            // A total row starts a node at its own level and ends every deeper one, so a collapsed
            // finer grouping does not reach above the next total of a coarser one.
            if (int(collapsedAt.size()) <= level)
                collapsedAt.resize(size_t(level) + 1, 0);
            collapsedAt[size_t(level)] = (row.flags & Collapsed) ? 1 : 0;
            for (size_t l = size_t(level) + 1; l < collapsedAt.size(); ++l)
                collapsedAt[l] = 0;
        } else if (r >= fixedRows_) {
            for (char c : collapsedAt)
                hiddenByNode = hiddenByNode || c;
        }
        // Fixed rows are hidden only by their own Hidden flag.
        shown_[size_t(r)] = !(row.flags & Hidden) && !hiddenByNode;
    }
    shownDirty_ = false;
}

bool Grid::RowIsShown(int row) const
{
    if (row < 0 || row >= Rows())
        return false;
    // Visibility is rebuilt only when it is asked for after a change, or when the row count has
    // moved since the last build.
    if (shownDirty_ || shown_.size() != rows_.size())
        computeShown();
    return shown_[size_t(row)];
}

void Grid::setTopRow(int row)
{
    if (row < fixedRows_ || row >= Rows())
        return;
    topRow_ = row;
    emit topRowChanged(row);
}

// ------------------------------------------------------------------ columns

int Grid::ColWidth(int col) const { return col >= 0 && col < cols_ ? colInfo_[size_t(col)].width : -1; }

void Grid::setColWidth(int col, int twips)
{
    if (col < 0 || col >= cols_)
        return;
    // Listeners of layoutOfColumnsChanged read the new width. No repaint or layout signal is sent
    // while redraw is off.
    colInfo_[size_t(col)].width = twips;
    if (redraw_)
        emit layoutOfColumnsChanged();
}

// Sets one column setting through a pointer to member and repaints that column. The format, type
// and alignment setters share it.
template <class T> void Grid::setColumnInfo(int col, T ColInfo::*field, const T& value)
{
    if (col < 0 || col >= cols_)
        return;
    colInfo_[size_t(col)].*field = value;
    if (Rows() > 0)
        cellChanged(0, col, Rows() - 1, col);
}

QString Grid::ColFormat(int col) const { return col >= 0 && col < cols_ ? colInfo_[size_t(col)].format : QString(); }

void Grid::setColFormat(int col, const QString& mask) { setColumnInfo(col, &ColInfo::format, mask); }

GridDataType Grid::ColDataType(int col) const
{
    return col >= 0 && col < cols_ ? colInfo_[size_t(col)].type : GridDataType::Text;
}

void Grid::setColDataType(int col, GridDataType t) { setColumnInfo(col, &ColInfo::type, t); }

GridAlign Grid::ColAlignment(int col) const
{
    return col >= 0 && col < cols_ ? colInfo_[size_t(col)].align : GridAlign::General;
}

void Grid::setColAlignment(int col, GridAlign a) { setColumnInfo(col, &ColInfo::align, a); }

GridAlign Grid::FixedAlignment(int col) const
{
    return col >= 0 && col < cols_ ? colInfo_[size_t(col)].fixedAlign : GridAlign::Center;
}

void Grid::setFixedAlignment(int col, GridAlign a) { setColumnInfo(col, &ColInfo::fixedAlign, a); }

// A negative col2 means col1 alone. Widths in range are set to -1 before autoSizeRequested is
// emitted, and the signal carries the range as given, unclamped.
void Grid::AutoSize(int col1, int col2)
{
    if (col2 < 0)
        col2 = col1;
    for (int c = std::max(col1, 0); c <= std::min(col2, cols_ - 1); ++c)
        colInfo_[size_t(c)].width = -1;
    emit autoSizeRequested(col1, col2);
}

void Grid::setEditable(bool on) { editable_ = on; }

// ------------------------------------------------------------------ colours

VbColor Grid::CellBackColor(int row, int col) const
{
    // A cell's own colour wins over the row colour. NoColor when neither is set.
    if (!validCell(row, col) || !rows_[size_t(row)].extra)
        return NoColor;
    const Extra& e = *rows_[size_t(row)].extra;
    const VbColor c = lookup(e.cellBack, col);
    return c != NoColor ? c : e.rowBack;
}

VbColor Grid::CellForeColor(int row, int col) const
{
    if (!validCell(row, col) || !rows_[size_t(row)].extra)
        return NoColor;
    const Extra& e = *rows_[size_t(row)].extra;
    const VbColor c = lookup(e.cellFore, col);
    return c != NoColor ? c : e.rowFore;
}

// A cell is bold when the whole row is bold or its column is in the row's bold list.
bool Grid::CellFontBold(int row, int col) const
{
    if (!validCell(row, col) || !rows_[size_t(row)].extra)
        return false;
    const Extra& e = *rows_[size_t(row)].extra;
    return e.rowBold || std::find(e.boldCells.begin(), e.boldCells.end(), col) != e.boldCells.end();
}

namespace {
void normalise(int& a, int& b)
{
    if (a > b)
        std::swap(a, b);
}

// A colour for a range of one row: the row's own when the range is the
// whole row (cell colours of the row then go), otherwise each cell's.
void setColour(VbColor& rowColour, std::vector<std::pair<int, VbColor>>& cellColours, bool wholeRow, int col1,
               int col2, VbColor c)
{
    if (wholeRow) {
        rowColour = c;
        cellColours.clear();
        return;
    }
    for (int col = col1; col <= col2; ++col)
        store(cellColours, col, c);
}
} // namespace

// Normalises and clamps the range, then applies `set` to each row's Extra block, allocating it
// where needed. A range that covers every column after clamping counts as the whole row: with 5
// columns, columns 0 to 99 set the row value and drop the cell overrides.
template <class Set> void Grid::setForRange(int row1, int col1, int row2, int col2, Set set)
{
    normalise(row1, row2);
    normalise(col1, col2);
    row1 = std::max(row1, 0);
    col1 = std::max(col1, 0);
    row2 = std::min(row2, Rows() - 1);
    col2 = std::min(col2, cols_ - 1);
    if (row1 > row2 || col1 > col2)
        return;
    const bool wholeRow = col1 == 0 && col2 == cols_ - 1;
    for (int r = row1; r <= row2; ++r)
        set(rows_[size_t(r)].ex(), wholeRow, col1, col2);
    cellChanged(row1, col1, row2, col2);
}

void Grid::setCellBackColor(int row1, int col1, int row2, int col2, VbColor c)
{
    setForRange(row1, col1, row2, col2, [c](Extra& e, bool wholeRow, int from, int to) {
        setColour(e.rowBack, e.cellBack, wholeRow, from, to, c);
    });
}

void Grid::setCellForeColor(int row1, int col1, int row2, int col2, VbColor c)
{
    setForRange(row1, col1, row2, col2, [c](Extra& e, bool wholeRow, int from, int to) {
        setColour(e.rowFore, e.cellFore, wholeRow, from, to, c);
    });
}

void Grid::setCellFontBold(int row1, int col1, int row2, int col2, bool bold)
{
    setForRange(row1, col1, row2, col2, [bold](Extra& e, bool wholeRow, int from, int to) {
        // A whole-row setting replaces the cell list. Otherwise columns are added to or removed
        // from the bold list without duplicates.
        if (wholeRow) {
            e.rowBold = bold;
            e.boldCells.clear();
            return;
        }
        for (int col = from; col <= to; ++col) {
            auto it = std::find(e.boldCells.begin(), e.boldCells.end(), col);
            if (bold && it == e.boldCells.end())
                e.boldCells.push_back(col);
            if (!bold && it != e.boldCells.end())
                e.boldCells.erase(it);
        }
    });
}

// ------------------------------------------------------------------ check boxes

bool Grid::IsChecked(int row, int col) const { return truthy(TextView(row, col)); }

void Grid::setChecked(int row, int col, bool on)
{
    // Writes the same text that IsChecked and CheckStateRole read back as checked or unchecked.
    setTextMatrix(row, col, on ? QStringLiteral("True") : QStringLiteral("False"));
}

// ------------------------------------------------------------------ sorting

void Grid::Sort(int col, GridSortOrder order)
{
    // Sorting needs at least two data rows. A BeforeSort handler can cancel before anything
    // changes.
    if (col < 0 || col >= cols_ || Rows() <= fixedRows_ + 1)
        return;
    bool cancel = false;
    emit BeforeSort(col, cancel);
    if (cancel)
        return;
    beginChange();
    // Totals belong to an order of rows that is about to change.
    rows_.erase(std::remove_if(rows_.begin() + fixedRows_, rows_.end(),
                               [](const GridRow& r) { return r.flags & SubtotalRow; }),
                rows_.end());
    // Each data row gets a key from the column. Boolean columns compare as 1 or 0. Date columns
    // compare by time when the text reads as a date and as text otherwise. Other columns compare
    // as numbers when ParseNumber accepts the text. Keys are computed once, so no comparison
    // parses text again.
    const GridDataType type = colInfo_[size_t(col)].type;
    struct Key {
        int kind;  // 0 empty, 1 number, 2 text
        double number;
        QString text;
    };
    const size_t n = rows_.size() - size_t(fixedRows_);
    std::vector<Key> keys(n);
    std::vector<size_t> order_(n);
    for (size_t i = 0; i < n; ++i) {
        order_[i] = i;
        const QString t = rows_[size_t(fixedRows_) + i].cell(col);
        Key& k = keys[i];
        double v = 0;
        if (t.isEmpty()) {
            k.kind = 0;
        } else if (type == GridDataType::Boolean) {
            k.kind = 1;
            k.number = truthy(t) ? 1 : 0;
        } else if (type == GridDataType::Date) {
            const QDateTime dt = ParseDateText(t);
            k.kind = dt.isValid() ? 1 : 2;
            k.number = dt.isValid() ? double(dt.toMSecsSinceEpoch()) : 0;
            k.text = t;
        } else if (ParseNumber(t, &v)) {
            k.kind = 1;
            k.number = v;
        } else {
            k.kind = 2;
            k.text = t;
        }
    }
    const bool desc = order == GridSortOrder::Descending;
    // The stable sort keeps rows with equal keys in their old order. Kinds sort as empty, then
    // numbers, then text, and descending order inverts the whole comparison, so empty cells come
    // last. In ascending order, "abc", "10", "", "9" become "", "9", "10", "abc".
    std::stable_sort(order_.begin(), order_.end(), [&](size_t a, size_t b) {
        const Key& x = keys[a];
        const Key& y = keys[b];
        int cmp;
        if (x.kind != y.kind)
            cmp = x.kind < y.kind ? -1 : 1;  // empty, then numbers, then text
        else if (x.kind == 1)
            cmp = x.number < y.number ? -1 : (x.number > y.number ? 1 : 0);
        else if (x.kind == 2)
            cmp = x.text.compare(y.text, Qt::CaseInsensitive);
        else
            cmp = 0;
        return desc ? cmp > 0 : cmp < 0;
    });
    // The fixed rows go first, unchanged, followed by the data rows in sorted order, moved rather
    // than copied.
    std::vector<GridRow> sorted;
    sorted.reserve(rows_.size());
    for (int r = 0; r < fixedRows_; ++r)
        sorted.push_back(std::move(rows_[size_t(r)]));
    for (size_t i : order_)
        sorted.push_back(std::move(rows_[size_t(fixedRows_) + i]));
    rows_ = std::move(sorted);
    lastSortCol_ = col;
    lastSortOrder_ = order;
    endChange();
    emit AfterSort(col, order);
}

// Clicking the column last sorted ascending sorts it descending; any other click sorts ascending.
void Grid::headerClicked(int col)
{
    if (!sortOnHeaderClick_)
        return;
    const GridSortOrder order = (col == lastSortCol_ && lastSortOrder_ == GridSortOrder::Ascending)
                                    ? GridSortOrder::Descending
                                    : GridSortOrder::Ascending;
    Sort(col, order);
}

// ------------------------------------------------------------------ subtotals

void Grid::Subtotal(SubtotalFunction fn, int groupOn, int totalOn, const QString& format, VbColor backColor,
                    VbColor foreColor, bool bold, const QString& caption)
{
    // A negative groupOn asks for one grand total at level 0. Otherwise the level is groupOn + 1,
    // so groupings on later columns nest deeper. An invalid totalOn returns before anything
    // changes.
    if (totalOn < 0 || totalOn >= cols_ || groupOn >= cols_)
        return;
    const int level = groupOn < 0 ? 0 : groupOn + 1;
    beginChange();

    // Count is the number of data rows. Average, Max and Min over no rows give 0.
    auto compute = [&](const std::vector<double>& v) {
        double result = 0;
        switch (fn) {
        case SubtotalFunction::Sum:
            for (double x : v)
                result += x;
            break;
        case SubtotalFunction::Average:
            for (double x : v)
                result += x;
            result = v.empty() ? 0 : result / double(v.size());
            break;
        case SubtotalFunction::Count:
            result = double(v.size());
            break;
        case SubtotalFunction::Max:
            result = v.empty() ? 0 : *std::max_element(v.begin(), v.end());
            break;
        case SubtotalFunction::Min:
            result = v.empty() ? 0 : *std::min_element(v.begin(), v.end());
            break;
        }
        // Sums of decimal amounts: no binary noise in the total.
        return ToDecimalText(result).toString().toDouble();
    };
    // Marks the row as a total of this level and writes the value, formatted by the mask or by
    // CStr. It writes a caption in the group column (the first data column for a grand total)
    // unless that is the total column. Colours and bold are only set here, never cleared, so
    // refilling an existing total keeps its earlier look unless new values are given.
    auto fill = [&](GridRow& total, double value, const QString& groupValue) {
        total.flags |= SubtotalRow;
        total.level = qint8(level);
        total.setCell(totalOn, format.isEmpty() ? CStr(value) : Format(value, format));
        const int captionCol = groupOn < 0 ? fixedCols_ : groupOn;
        if (captionCol != totalOn && captionCol < cols_)
            total.setCell(captionCol, !caption.isEmpty() ? caption
                                      : groupOn < 0 ? QStringLiteral("Grand Total")
                                                    : QStringLiteral("Total ") + groupValue);
        Extra& e = total.ex();
        if (backColor != NoColor)
            e.rowBack = backColor;
        if (foreColor != NoColor)
            e.rowFore = foreColor;
        if (bold)
            e.rowBold = true;
    };
    // Plain numbers are read by the fast path, amounts such as "($1,234.50)" by ParseNumber, and
    // anything else by its leading number, so "12 kg" counts as 12 and "n/a" as 0.
    auto number = [](QStringView t) {
        double v = 0;
        if (ParsePlainNumber(t, &v))
            return v;
        const QString text = t.toString();
        if (ParseNumber(text, &v))
            return v;
        return Val(text);
    };
    auto newRow = [&] {
        return GridRow::empty(cols_);
    };

    // The rows rebuilt with the total rows added: the fixed rows first.
    std::vector<GridRow> out;
    auto startOut = [&] {
        out.reserve(rows_.size() + 16);
        for (int r = 0; r < fixedRows_ && r < Rows(); ++r)
            out.push_back(std::move(rows_[size_t(r)]));
    };

    // Every data row that is not a total counts, hidden or not. An existing level-0 total (the
    // last one, if there are several) is refilled in place instead of a second being added.
    if (groupOn < 0) {
        startOut();
        std::vector<double> values;
        int existing = -1;
        for (int r = fixedRows_; r < Rows(); ++r) {
            GridRow& row = rows_[size_t(r)];
            if (row.flags & SubtotalRow) {
                if (row.level == 0)
                    existing = int(out.size());
            } else {
                values.push_back(number(row.cellView(totalOn)));
            }
            out.push_back(std::move(row));
        }
        if (existing < 0) {
            out.push_back(newRow());
            existing = int(out.size()) - 1;
        }
        fill(out[size_t(existing)], compute(values), {});
    } else {
        // Rows of one run: equal text in groupOn and every column left of it.
        auto sameRun = [&](const GridRow& x, const GridRow& y) {
            // Comparing every column up to groupOn means that a change in an outer column starts a
            // new run even when the groupOn text repeats, which keeps nested totals inside their
            // outer groups.
            for (int c = 0; c <= groupOn; ++c)
                if (x.cellView(c) != y.cellView(c))
                    return false;
            return true;
        };
        // The runs, read in place: where each ends and whether a total row
        // of this level follows it already (a later total of the same
        // grouping shares it).
        struct Run {
            int end;    // the row after the run's last row
            int total;  // its total row, or -1 when one is to be added at `end`
            double value;
            QString groupValue;
        };
        std::vector<Run> runs;
        bool allHaveTotals = true;
        int r = fixedRows_;
        // Total rows between runs are passed over. Within a run, totals of deeper levels belong to
        // finer groupings and are stepped over without being counted, while a total of this level
        // or a coarser one ends the run.
        while (r < Rows()) {
            if (rows_[size_t(r)].flags & SubtotalRow) {
                ++r;
                continue;
            }
            const int start = r;
            std::vector<double> values;
            while (r < Rows()) {
                const GridRow& row = rows_[size_t(r)];
                if (row.flags & SubtotalRow) {
                    if (row.level > level) {
                        ++r;
                        continue;
                    }
                    break;
                }
                if (r > start && !sameRun(row, rows_[size_t(start)]))
                    break;
                values.push_back(number(row.cellView(totalOn)));
                ++r;
            }
            // With one fixed row and column 1 summed by column 0, the rows A 5, A 7, B 2 give runs
            // ending at rows 3 and 4 with the values 12 and 2, neither with a total yet.
            Run run{r, -1, compute(values), rows_[size_t(start)].cell(groupOn)};
            // A total of this level directly after the run is reused and stepped past.
            if (r < Rows() && (rows_[size_t(r)].flags & SubtotalRow) && rows_[size_t(r)].level == level)
                run.total = r++;
            else
                allHaveTotals = false;
            runs.push_back(std::move(run));
        }
        // When every run already has its total, only the values are refreshed in place, and the
        // row list keeps its shape.
        if (allHaveTotals) {
            for (const Run& run : runs)
                fill(rows_[size_t(run.total)], run.value, run.groupValue);
            endChange();
            return;
        }
        startOut();
        size_t next = 0;
        // Rebuilds the rows. A new total goes in just before the row where its run ended, and an
        // existing total is refilled as it is copied. Totals for runs that reach the last row are
        // appended after the loop. In the example, "Total A" 12 lands between A 7 and B 2, and
        // "Total B" 2 lands at the end.
        for (int i = fixedRows_; i < Rows(); ++i) {
            while (next < runs.size() && runs[next].total < 0 && runs[next].end == i) {
                out.push_back(newRow());
                fill(out.back(), runs[next].value, runs[next].groupValue);
                ++next;
            }
            out.push_back(std::move(rows_[size_t(i)]));
            if (next < runs.size() && runs[next].total == i) {
                fill(out.back(), runs[next].value, runs[next].groupValue);
                ++next;
            }
        }
        for (; next < runs.size(); ++next) {
            out.push_back(newRow());
            fill(out.back(), runs[next].value, runs[next].groupValue);
        }
    }
    rows_ = std::move(out);
    endChange();
}

void Grid::SubtotalClear()
{
    // When there is no total, it returns without a model reset. Totals that lie within the fixed
    // rows stay.
    bool any = false;
    for (const GridRow& r : rows_)
        any = any || (r.flags & SubtotalRow);
    if (!any)
        return;
    beginChange();
    // The min keeps the start valid when fixedRows_ exceeds the number of rows.
    rows_.erase(std::remove_if(rows_.begin() + std::min<size_t>(size_t(fixedRows_), rows_.size()), rows_.end(),
                               [](const GridRow& r) { return r.flags & SubtotalRow; }),
                rows_.end());
    endChange();
}

bool Grid::IsSubtotal(int row) const
{
    return row >= fixedRows_ && row < Rows() && (rows_[size_t(row)].flags & SubtotalRow);
}

// Answers -1 for rows that are not totals.
int Grid::RowOutlineLevel(int row) const { return IsSubtotal(row) ? rows_[size_t(row)].level : -1; }

bool Grid::IsCollapsed(int row) const { return IsSubtotal(row) && (rows_[size_t(row)].flags & Collapsed); }

// Only total rows can collapse. rowsChanged brings a recompute of the rows above, the total row is
// repainted for its outline mark, and AfterCollapse is raised last.
void Grid::setIsCollapsed(int row, bool collapsed)
{
    if (!IsSubtotal(row) || IsCollapsed(row) == collapsed)
        return;
    quint8& f = rows_[size_t(row)].flags;
    f = collapsed ? quint8(f | Collapsed) : quint8(f & ~Collapsed);
    rowsChanged();
    cellChanged(row, 0, row, cols_ - 1);
    emit AfterCollapse(row, collapsed);
}

// Collapses every total at `level` or deeper and expands the rest; a negative level expands all.
// With group totals at level 1 and a grand total at level 0, Outline(1) shows only the group
// totals and the grand total among the data rows, and Outline(0) shows only the grand total.
void Grid::Outline(int level)
{
    for (int r = fixedRows_; r < Rows(); ++r) {
        GridRow& row = rows_[size_t(r)];
        if (!(row.flags & SubtotalRow))
            continue;
        const bool collapse = level >= 0 && row.level >= level;
        row.flags = collapse ? quint8(row.flags | Collapsed) : quint8(row.flags & ~Collapsed);
    }
    rowsChanged();
    if (Rows() > 0 && cols_ > 0)
        cellChanged(0, 0, Rows() - 1, cols_ - 1);
}

void Grid::setOutlineBar(bool on)
{
    outlineBar_ = on;
    if (Rows() > 0 && cols_ > 0)
        cellChanged(0, 0, Rows() - 1, cols_ - 1);
}

// ------------------------------------------------------------------ merging

bool Grid::MergeRow(int row) const { return row >= 0 && row < Rows() && (rows_[size_t(row)].flags & MergeRowFlag); }

void Grid::setMergeRow(int row, bool on)
{
    if (row < 0 || row >= Rows())
        return;
    quint8& f = rows_[size_t(row)].flags;
    f = on ? quint8(f | MergeRowFlag) : quint8(f & ~MergeRowFlag);
    // anyMerge_ only ever turns on, so once any merge has been set, MergedSpans keeps scanning and
    // inserts keep sending layout changes.
    anyMerge_ = anyMerge_ || on;
    rowsChanged();
}

bool Grid::MergeCol(int col) const { return col >= 0 && col < cols_ && colInfo_[size_t(col)].merge; }

void Grid::setMergeCol(int col, bool on)
{
    if (col < 0 || col >= cols_)
        return;
    colInfo_[size_t(col)].merge = on;
    anyMerge_ = anyMerge_ || on;
    rowsChanged();
}

// Works out the merged areas in two passes. Row merges join neighbouring cells of a merging row
// that share the same non-empty text, bridging hidden columns but never ending on one. Column
// merges then join equal non-empty cells down a merging column over shown rows. They never cross
// the boundary between fixed and data rows and never pass through a cell already in a row merge.
// Each span gives its first row and column and how many rows and columns it covers.
std::vector<Grid::Span> Grid::MergedSpans() const
{
    std::vector<Span> out;
    if (!anyMerge_)
        return out;
    std::vector<std::pair<int, int>> taken;  // cells inside a row merge
    for (int r = 0; r < Rows(); ++r) {
        if (!MergeRow(r) || !RowIsShown(r))
            continue;
        int c = 0;
        while (c < cols_) {
            const QString t = rows_[size_t(r)].cell(c);
            int end = c + 1;
            while (end < cols_ && !t.isEmpty() && (colInfo_[size_t(end)].hidden || rows_[size_t(r)].cell(end) == t))
                ++end;
            // Hidden columns bridged at the end of a run are trimmed off, so a span ends on a
            // visible cell.
            while (end - 1 > c && colInfo_[size_t(end - 1)].hidden)
                --end;
            if (end - c > 1) {
                out.push_back({r, c, 1, end - c});
                for (int k = c; k < end; ++k)
                    taken.emplace_back(r, k);
            }
            c = end;
        }
    }
    auto isTaken = [&](int r, int c) { return std::find(taken.begin(), taken.end(), std::make_pair(r, c)) != taken.end(); };
    for (int c = 0; c < cols_; ++c) {
        if (!colInfo_[size_t(c)].merge)
            continue;
        int r = 0;
        while (r < Rows()) {
            const QString t = rows_[size_t(r)].cell(c);
            int end = r + 1;
            // Runs stay inside the header rows or inside the data rows.
            const int limit = r < fixedRows_ ? fixedRows_ : Rows();
            // A hidden row ends a column run instead of being bridged.
            while (end < limit && !t.isEmpty() && RowIsShown(end) && rows_[size_t(end)].cell(c) == t &&
                   !isTaken(end, c))
                ++end;
            // A run whose first cell belongs to a row merge gives no span, but its rows are still
            // passed.
            if (end - r > 1 && !isTaken(r, c) && RowIsShown(r))
                out.push_back({r, c, end - r, 1});
            r = end;
        }
    }
    return out;
}

// ------------------------------------------------------------------ search

int Grid::FindRow(const QString& text, int startRow, int col, bool caseSensitive, bool fullMatch) const
{
    // Scans from startRow onwards, hidden rows included, and matches either the start of the text
    // or the whole text. Answers -1 for a bad column or no match.
    if (col < 0 || col >= cols_)
        return -1;
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (int r = std::max(startRow, 0); r < Rows(); ++r) {
        const QString t = rows_[size_t(r)].cell(col);
        if (fullMatch ? t.compare(text, cs) == 0 : t.startsWith(text, cs))
            return r;
    }
    return -1;
}

// Scrolls to the first shown data row that FindRow matches with its default options; empty text
// scrolls back to the first data row. Matches in hidden rows are skipped.
int Grid::QuickSearch(const QString& text, int col)
{
    if (Rows() <= fixedRows_)
        return -1;
    if (text.isEmpty()) {
        setTopRow(fixedRows_);
        return fixedRows_;
    }
    for (int r = FindRow(text, fixedRows_, col); r >= 0; r = FindRow(text, r + 1, col)) {
        if (RowIsShown(r)) {
            setTopRow(r);
            return r;
        }
    }
    return -1;
}

// ------------------------------------------------------------------ editing

bool Grid::beginEdit(int row, int col)
{
    // Editing needs editable_ and a data cell outside the total rows, and a BeforeEdit handler may
    // still refuse.
    if (!editable_ || row < fixedRows_ || row >= Rows() || col < fixedCols_ || col >= cols_ || IsSubtotal(row))
        return false;
    bool cancel = false;
    emit BeforeEdit(row, col, cancel);
    return !cancel;
}

void Grid::commitEdit(int row, int col, const QString& text)
{
    // The cell is checked by setTextMatrix, not by beginEdit, so each caller decides whether to
    // ask first. AfterEdit fires even when the cell was out of range.
    setTextMatrix(row, col, text);
    emit AfterEdit(row, col);
}

// ------------------------------------------------------------------ moving rows

void Grid::setRowPosition(int row, int position)
{
    // Both positions must be data rows. The row is taken out and put back at `position`, so the
    // rows in between shift by one.
    if (row < fixedRows_ || row >= Rows() || position < fixedRows_ || position >= Rows() || row == position)
        return;
    if (redraw_)
        emit layoutAboutToBeChanged();
    GridRow moved = std::move(rows_[size_t(row)]);
    rows_.erase(rows_.begin() + row);
    rows_.insert(rows_.begin() + position, std::move(moved));
    shownDirty_ = true;
    if (redraw_) {
        emit layoutChanged();
        emit layoutOfRowsChanged();
    }
}

void Grid::dropRow(int fromRow, int dropRow)
{
    if (fromRow < fixedRows_ || fromRow >= Rows() || dropRow < fixedRows_ || dropRow >= Rows())
        return;
    // Only reports the drop; moving any rows is left to handlers of RowDropped.
    emit RowDropped(fromRow, dropRow);
}

// ------------------------------------------------------------------ Qt model

int Grid::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Rows(); }
int Grid::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_; }

QVariant Grid::data(const QModelIndex& idx, int role) const
{
    const int r = idx.row(), c = idx.column();
    if (!validCell(r, c))
        return {};
    const bool fixed = r < fixedRows_ || c < fixedCols_;
    const GridRow& row = rows_[size_t(r)];
    const ColInfo& ci = colInfo_[size_t(c)];
    switch (role) {
    // The display role applies the column format, while the edit role gives the stored text.
    case Qt::DisplayRole:
        // Boolean data cells show a check box and no text, while totals in such a column show
        // their text.
        if (!fixed && ci.type == GridDataType::Boolean && !(row.flags & SubtotalRow))
            return {};
        return TextDisplay(r, c);
    case Qt::EditRole:
        return row.cell(c);
    case Qt::CheckStateRole:
        if (!fixed && ci.type == GridDataType::Boolean && !(row.flags & SubtotalRow))
            return truthy(row.cell(c)) ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::BackgroundRole: {
        const VbColor colour = CellBackColor(r, c);
        return colour == NoColor ? QVariant() : QVariant(ToQColor(colour));
    }
    case Qt::ForegroundRole: {
        const VbColor colour = CellForeColor(r, c);
        return colour == NoColor ? QVariant() : QVariant(ToQColor(colour));
    }
    case Qt::FontRole:
        if (CellFontBold(r, c)) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::TextAlignmentRole: {
        GridAlign a = fixed ? ci.fixedAlign : ci.align;
        // General alignment puts text that reads as a number on the right and other text on the
        // left.
        if (a == GridAlign::General) {
            double v = 0;
            a = ParseNumber(row.cell(c), &v) ? GridAlign::Right : GridAlign::Left;
        }
        const int h = a == GridAlign::Left ? Qt::AlignLeft : a == GridAlign::Center ? Qt::AlignHCenter : Qt::AlignRight;
        return int(h | Qt::AlignVCenter);
    }
    // ListBox and ByRow modes highlight whole selected rows, while the other modes highlight only
    // the columns between the current cell and the selection end. A current cell with no block
    // around it is not highlighted.
    case GridSelectedRole: {
        if (fixed || row_ < 0)
            return false;
        if (!IsSelected(r))
            return false;
        if (selectionMode_ == GridSelectionMode::ListBox || selectionMode_ == GridSelectionMode::ByRow)
            return true;
        if (r == row_ && c == col_ && rowSel_ == row_ && colSel_ == col_)
            return false;  // the current cell alone shows as the focus, not as a selection
        return c >= std::min(col_, colSel_) && c <= std::max(col_, colSel_);
    }
    case GridFixedRole:
        return fixed;
    case GridSubtotalRole:
        return bool(row.flags & SubtotalRow) && r >= fixedRows_;
    case GridOutlineRole:
        // Gives 0 for no outline mark, 1 for an open total and 2 for a collapsed one, and marks
        // appear only while the outline bar is on.
        if (!outlineBar_ || !(row.flags & SubtotalRow) || r < fixedRows_)
            return 0;
        return (row.flags & Collapsed) ? 2 : 1;
    default:
        return {};
    }
}

bool Grid::setData(const QModelIndex& idx, const QVariant& value, int role)
{
    const int r = idx.row(), c = idx.column();
    if (!validCell(r, c))
        return false;
    // A check box change asks beginEdit first and then stores "True" or "False". The edit role
    // stores the text straight away.
    if (role == Qt::CheckStateRole) {
        if (!beginEdit(r, c))
            return false;
        commitEdit(r, c, value.toInt() == Qt::Checked ? QStringLiteral("True") : QStringLiteral("False"));
        return true;
    }
    if (role == Qt::EditRole) {
        commitEdit(r, c, value.toString());
        return true;
    }
    return false;
}

Qt::ItemFlags Grid::flags(const QModelIndex& idx) const
{
    const int r = idx.row(), c = idx.column();
    if (!validCell(r, c))
        return Qt::NoItemFlags;
    // Every valid cell is enabled and selectable. Only data cells outside totals in an editable
    // grid can change: Boolean columns through a check box, other columns through an editor.
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const bool data = r >= fixedRows_ && c >= fixedCols_ && !IsSubtotal(r);
    if (data && editable_) {
        if (colInfo_[size_t(c)].type == GridDataType::Boolean)
            f |= Qt::ItemIsUserCheckable;
        else
            f |= Qt::ItemIsEditable;
    }
    return f;
}

} // namespace oe
