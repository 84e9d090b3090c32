#pragma once
// The grid: rows and columns numbered as the screens number them, with the
// fixed header rows (hidden or not) counted in, so "the text of cell r, c"
// is the same cell everywhere. The model lives here, without widgets, so
// services fill and read it; runtime/forms/GridView shows it.
//
//   row 0 .. FixedRows-1        header rows (some may be hidden)
//   row FixedRows .. Rows-1     data rows, subtotal rows among them
//   col 0 .. FixedCols-1        header columns; FrozenCols more stay in view
//
// Cells hold text. Rows are stored compactly (one text per row and the end
// of each cell in it), so 100,000 rows of 15 columns take a few tens of MB.
//
// Events (Qt signals, connect directly): BeforeRowColChange and BeforeEdit
// can be cancelled through their `cancel` argument; the After events follow
// a change that happened. Setting Row or Col by code raises the same events
// a click does.
#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <memory>
#include <vector>

namespace oe {

// Colours as the screens write them: &HBBGGRR.
using VbColor = qint64;
constexpr VbColor RGB(int r, int g, int b) { return VbColor(r) | (VbColor(g) << 8) | (VbColor(b) << 16); }
QColor ToQColor(VbColor c);
// A colour as settings write it ("&HC0FFFF"); NoColor when the text is not one.
VbColor VbColorFromText(const QString& text);
// No colour set.
constexpr VbColor NoColor = -1;

enum class GridSelectionMode { Free, ByRow, ByColumn, ListBox };
enum class GridDataType { Text, Number, Date, Boolean };
enum class GridAlign { General, Left, Center, Right };
enum class SubtotalFunction { Sum, Average, Count, Max, Min };
enum class GridSortOrder { Ascending, Descending };

// One row's cells written one after the other before the row is added, for
// searches that add many rows: no list and no string per cell. A cell may
// hold a tab or a line break. The grid keeps the row as written, so a row
// costs one allocation from its first cell to the grid.
class GridCells {
public:
    GridCells& operator<<(QStringView cell)
    {
        std::copy_n(cell.utf16(), cell.size(), room(cell.size()));
        return *this;
    }
    GridCells& operator<<(QLatin1StringView cell)
    {
        widen(cell.data(), cell.size(), room(cell.size()));
        return *this;
    }
    GridCells& operator<<(const QString& cell) { return *this << QStringView(cell); }
    // A value as AddValues shows it.
    GridCells& operator<<(const QVariant& value);
    // Every cell of another row, after the ones written.
    GridCells& operator<<(const GridCells& more)
    {
        if (&more == this)
            return *this << GridCells(more);
        const qsizetype n = more.size_;
        if (n > 0)
            std::copy_n(reinterpret_cast<const char16_t*>(more.text_.constData()), n, take(n));
        count_ += more.count_;
        marks_ += more.marks_;
        return *this;
    }
    // A cell from UTF-8 text (as a statement reads it).
    GridCells& addUtf8(QUtf8StringView cell);
    // A number and a whole number as AddValues shows them, without a
    // QVariant.
    GridCells& addNumber(double value);
    GridCells& addWhole(qint64 value);
    int count() const { return count_; }
    // Forgets the cells written and keeps the room.
    void clear()
    {
        size_ = 0;
        count_ = 0;
        marks_ = 0;
    }
    // Room for this many characters and cells, so writing them allocates once.
    void reserve(qsizetype chars, int cells) { text_.reserve(chars + std::max(cells, 0)); }
    // Gives back the room not written.
    void squeeze()
    {
        text_.truncate(size_);
        text_.squeeze();
    }
    // The characters of the cells written.
    qsizetype length() const { return size_ - marks_; }

private:
    friend class Grid;
    // Each cell is its length followed by its characters: one character
    // for a length below kLong, otherwise kLong and two more.
    static constexpr char16_t kLong = 0xFFFF;
    // Counts a cell of n characters, writes its length and answers where
    // its characters go: the text grows by the length and the characters,
    // which the caller writes.
    char16_t* room(qsizetype n)
    {
        ++count_;
        const qsizetype mark = n < kLong ? 1 : 3;
        marks_ += mark;
        char16_t* p = take(mark + n);
        if (mark == 1) {
            *p = char16_t(n);
        } else {
            p[0] = kLong;
            p[1] = char16_t(n & 0xFFFF);
            p[2] = char16_t(quint64(n) >> 16);
        }
        return p + mark;
    }
    // Makes the text n characters longer and answers where they go. The
    // string is kept longer than the text written (size_), up to its
    // capacity, so writing a cell changes no size but ours; the grid takes
    // the text cut to size.
    char16_t* take(qsizetype n)
    {
        const qsizetype at = size_;
        if (text_.size() - at < n || !text_.isDetached())
            grow(n);
        size_ = at + n;
        return reinterpret_cast<char16_t*>(text_.data()) + at;
    }
    // Room for `more` characters after the text, growing it by half again
    // at least, so a row written cell by cell reallocates a few times.
    void grow(qsizetype more);
    static void widen(const char* from, qsizetype n, char16_t* to)
    {
        for (qsizetype i = 0; i < n; ++i)
            to[i] = uchar(from[i]);
    }
    QString text_;         // the cells from its start to size_, then room
    qsizetype size_ = 0;
    int count_ = 0;
    qsizetype marks_ = 0;  // characters of the text holding lengths
};

// Rows gathered for the end of a grid and added in one go (Grid::AddPage):
// the view hears of the page once, however many rows it holds.
class GridPage {
public:
    // A row's cells; a colour given is the whole row's background.
    void add(GridCells&& cells, VbColor back = NoColor) { rows_.push_back({std::move(cells), back}); }
    int count() const { return int(rows_.size()); }
    bool empty() const { return rows_.empty(); }

private:
    friend class Grid;
    struct Pending {
        GridCells cells;
        VbColor back;
    };
    std::vector<Pending> rows_;
};

// The roles the view reads beyond Qt's own.
enum GridRole {
    GridSelectedRole = Qt::UserRole + 1,  // bool: the cell is in the selection
    GridFixedRole,                        // bool: a header cell
    GridSubtotalRole,                     // bool: a subtotal row
    GridOutlineRole,                      // int: 0 none, 1 expanded node, 2 collapsed node
};

class Grid : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit Grid(QObject* parent = nullptr);
    ~Grid() override;

    // ---- size
    int Rows() const { return int(rows_.size()); }
    // Fewer rows drop the last ones; more add empty ones; 0 empties the grid.
    void setRows(int n);
    int Cols() const { return cols_; }
    void setCols(int n);
    int FixedRows() const { return fixedRows_; }
    void setFixedRows(int n);
    int FixedCols() const { return fixedCols_; }
    void setFixedCols(int n);
    // Data columns after the fixed ones that stay in view when scrolling.
    int FrozenCols() const { return frozenCols_; }
    void setFrozenCols(int n);

    // ---- cells
    QString TextMatrix(int row, int col) const;
    // The same text without a copy, for reading many cells; it stands until
    // the grid next changes.
    QStringView TextView(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // The cell as shown: the column's format applied to data cells.
    QString TextDisplay(int row, int col) const;
    // The current cell.
    QString Text() const { return TextMatrix(row_, col_); }
    void setText(const QString& text) { setTextMatrix(row_, col_, text); }
    // Adds a row from tab-separated text (one cell per field; fields beyond
    // the last column are dropped), at the end or before row `index`.
    void AddItem(const QString& tabText, int index = -1);
    // Adds a row of cells as they are (a tab or a line break stays inside
    // its cell); cells beyond the last column are dropped.
    void AddCells(const QStringList& cells, int index = -1);
    void AddCells(GridCells&& cells, int index = -1);
    // Adds the page's rows at the end and empties the page.
    void AddPage(GridPage& page);
    // Room for this many rows in all, for a search about to add many.
    void reserveRows(int count);
    // Adds a row of values as text (NULL empty, flags "True"/"False", dates
    // m/d/yyyy with the time when there is one, numbers as CStr).
    void AddValues(const QVariantList& values, int index = -1);
    void RemoveItem(int row);
    // Empties every cell, fixed ones included; sizes and formats stay.
    void Clear();
    // The text of a range: cells by tabs, rows by carriage returns.
    QString Clip(int row1, int col1, int row2, int col2) const;
    // Sets a range from such text (line feeds count as carriage returns; a
    // break at the very end starts no row), starting at row1, col1.
    void setClip(int row1, int col1, const QString& text);
    // The text of the selection.
    QString SelectedClip() const;
    // Every visible row and column (hidden ones left out) from the first
    // visible header row down, cells by tabs, rows by rowSeparator (CR LF
    // unless another is given), nothing after the last row.
    QString VisibleText(QStringView rowSeparator = u"\r\n") const;
    QVariant RowData(int row) const;
    void setRowData(int row, const QVariant& v);

    // ---- stopping the display while filling: between false and true the
    // view is not told of each change.
    bool Redraw() const { return redraw_; }
    void setRedraw(bool on);

    // ---- current cell and selection
    int Row() const { return row_; }
    int Col() const { return col_; }
    // Raise BeforeRowColChange (which may cancel) and AfterRowColChange;
    // answer false when cancelled.
    bool setRow(int row) { return setRowCol(row, col_); }
    bool setCol(int col) { return setRowCol(row_, col); }
    bool setRowCol(int row, int col);
    int RowSel() const { return rowSel_; }
    int ColSel() const { return colSel_; }
    void setRowSel(int row);
    void setColSel(int col);
    // Current cell at row1/col1 and the selection's end at row2/col2.
    void Select(int row1, int col1, int row2 = -1, int col2 = -1);
    GridSelectionMode SelectionMode() const { return selectionMode_; }
    void setSelectionMode(GridSelectionMode m);
    // Whether a data row is selected: in ListBox mode its own mark,
    // otherwise whether it lies between Row and RowSel.
    bool IsSelected(int row) const;
    void setIsSelected(int row, bool on);
    int SelectedRows() const;
    // The i-th selected row, top down.
    int SelectedRow(int i) const;
    // A click on a cell as the view reports it: moves the current cell and,
    // with Ctrl or Shift, extends or toggles the selection as a list does.
    void clickCell(int row, int col, bool ctrl, bool shift);

    // ---- hidden rows and columns
    bool RowHidden(int row) const;
    void setRowHidden(int row, bool hidden);
    bool ColHidden(int col) const;
    void setColHidden(int col, bool hidden);
    // Hidden or inside a collapsed outline node.
    bool RowIsShown(int row) const;
    // The first shown data row from the top; -1 when none.
    int TopRow() const { return topRow_; }
    void setTopRow(int row);
    // The view reports the row now at the top after the user scrolled.
    void viewScrolledTo(int row) { topRow_ = row; }

    // ---- columns: widths in twips (-1 fits the contents), formats, types
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    QString ColFormat(int col) const;
    void setColFormat(int col, const QString& mask);
    GridDataType ColDataType(int col) const;
    void setColDataType(int col, GridDataType t);
    GridAlign ColAlignment(int col) const;
    void setColAlignment(int col, GridAlign a);
    GridAlign FixedAlignment(int col) const;
    void setFixedAlignment(int col, GridAlign a);
    // Asks the view to fit the widths of columns col1..col2 to their text.
    void AutoSize(int col1, int col2 = -1);
    bool Editable() const { return editable_; }
    void setEditable(bool on);

    // ---- colours
    VbColor CellBackColor(int row, int col) const;
    void setCellBackColor(int row1, int col1, int row2, int col2, VbColor c);
    VbColor CellForeColor(int row, int col) const;
    void setCellForeColor(int row1, int col1, int row2, int col2, VbColor c);
    bool CellFontBold(int row, int col) const;
    void setCellFontBold(int row1, int col1, int row2, int col2, bool bold);

    // ---- check boxes: a Boolean column shows its cells as check boxes,
    // checked for "True", "-1" or "1" (any letter case).
    bool IsChecked(int row, int col) const;
    void setChecked(int row, int col, bool on);

    // ---- sorting: the data rows themselves are reordered (subtotal rows
    // are removed first). Numbers compare as numbers, dates as dates,
    // other text without regard to case; equal rows keep their order.
    void Sort(int col, GridSortOrder order = GridSortOrder::Ascending);
    // Sort by a header click (the view asks): toggles the order per column.
    bool SortOnHeaderClick() const { return sortOnHeaderClick_; }
    void setSortOnHeaderClick(bool on) { sortOnHeaderClick_ = on; }
    void headerClicked(int col);

    // ---- subtotals and the outline
    // Adds total rows below each run of equal text in groupOn (and in every
    // column left of it), or one grand-total row below all data when groupOn
    // is -1. Totals of other columns asked with the same groupOn share the
    // row. Caption: in groupOn (or the first data column for the grand total);
    // empty gives "Total <value>" / "Grand Total".
    void Subtotal(SubtotalFunction fn, int groupOn, int totalOn, const QString& format = {},
                  VbColor backColor = NoColor, VbColor foreColor = NoColor, bool bold = false,
                  const QString& caption = {});
    // Removes every subtotal row.
    void SubtotalClear();
    bool IsSubtotal(int row) const;
    // 0 for the grand total, groupOn + 1 for a group's total, -1 for data.
    int RowOutlineLevel(int row) const;
    bool IsCollapsed(int row) const;
    void setIsCollapsed(int row, bool collapsed);
    // Collapses every total row of that level or deeper so only its total
    // shows; -1 expands everything.
    void Outline(int level);
    bool OutlineBar() const { return outlineBar_; }
    void setOutlineBar(bool on);

    // ---- merged cells: equal neighbouring text joins into one cell in the
    // rows and columns marked for it.
    bool MergeRow(int row) const;
    void setMergeRow(int row, bool on);
    bool MergeCol(int col) const;
    void setMergeCol(int col, bool on);
    struct Span {
        int row, col, rows, cols;
    };
    // The merged blocks (more than one cell) of the marked rows and columns.
    std::vector<Span> MergedSpans() const;

    // ---- search
    // The first row from startRow whose cell in col matches (begins with,
    // or equals when fullMatch); -1 when none.
    int FindRow(const QString& text, int startRow, int col, bool caseSensitive = false, bool fullMatch = false) const;
    // Quick search: empty text scrolls back to the first data row; otherwise
    // the first data row whose cell begins with the text becomes the top
    // row; no match leaves the grid where it is. Answers the row or -1.
    int QuickSearch(const QString& text, int col);

    // ---- editing, as the view asks for it
    // Raises BeforeEdit; false when cancelled or the cell may not be edited.
    bool beginEdit(int row, int col);
    // Stores the edited text and raises AfterEdit.
    void commitEdit(int row, int col, const QString& text);

    // ---- rows moved by the user
    // Moves a row to a new position (the row then has that number).
    void setRowPosition(int row, int position);
    bool DragRows() const { return dragRows_; }
    void setDragRows(bool on) { dragRows_ = on; }
    // The button that drags rows. The left one (the default) drags the row
    // pressed; the right one leaves the current cell and the selection as
    // they are and drags the first row of the selection, wherever the
    // pointer is, after BeforeRowDrag (which may cancel it).
    Qt::MouseButton DragButton() const { return dragButton_; }
    void setDragButton(Qt::MouseButton button) { dragButton_ = button; }
    // The view reports a dragged row dropped on `dropRow`: raises
    // RowDropped with both; the screen decides what moves.
    void dropRow(int fromRow, int dropRow);

    // ---- Qt model
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void BeforeRowColChange(int oldRow, int oldCol, int newRow, int newCol, bool& cancel);
    void AfterRowColChange(int oldRow, int oldCol, int newRow, int newCol);
    void SelChange();
    void BeforeEdit(int row, int col, bool& cancel);
    void AfterEdit(int row, int col);
    void BeforeSort(int col, bool& cancel);
    void AfterSort(int col, GridSortOrder order);
    void RowDropped(int fromRow, int dropRow);
    void BeforeRowDrag(int row, bool& cancel);
    void AfterCollapse(int row, bool collapsed);
    // For the view.
    void layoutOfRowsChanged();      // hidden rows, fixed rows, outline
    void layoutOfColumnsChanged();   // hidden columns, widths, fixed columns
    void autoSizeRequested(int col1, int col2);
    void topRowChanged(int row);
    void currentCellChanged(int row, int col);

private:
    struct Extra;
    struct GridRow {
        QString text;                 // the cells as GridCells writes them
        quint8 flags = 0;             // Hidden, Selected, Subtotal, Collapsed
        qint8 level = -1;             // outline level of a subtotal row
        std::unique_ptr<Extra> extra; // colours, bold, row data
        // A row of `cols` empty cells.
        static GridRow empty(int cols);
        QString cell(int c) const;
        QStringView cellView(int c) const;
        void setCell(int c, QStringView t);
        void resize(int cols);
        // Empties every cell.
        void clear();
        Extra& ex();

    private:
        // Where cell c's length starts in text, and its characters; false
        // past the last cell.
        bool find(int c, qsizetype& markAt, qsizetype& at, qsizetype& length) const;
    };
    struct ColInfo {
        int width = -1;
        QString format;
        GridDataType type = GridDataType::Text;
        GridAlign align = GridAlign::General;
        GridAlign fixedAlign = GridAlign::Center;
        bool hidden = false;
        bool merge = false;
    };
    // Sets one property of a column and shows its cells again.
    template <class T> void setColumnInfo(int col, T ColInfo::*field, const T& value);
    enum : quint8 { Hidden = 1, Selected = 2, SubtotalRow = 4, Collapsed = 8, MergeRowFlag = 16 };

    bool validCell(int row, int col) const;
    // Clips a range of cells to the grid and hands each of its rows' extras
    // to set(extra, wholeRow, col1, col2).
    template <class Set> void setForRange(int row1, int col1, int row2, int col2, Set set);
    // Moves the current cell to row, col (BeforeRowColChange may refuse;
    // AfterRowColChange follows a move) and the selection's end to rowSel,
    // colSel. False when refused; *changed when anything moved. SelChange
    // is the caller's, once the whole selection is set.
    bool moveCurrent(int row, int col, int rowSel, int colSel, bool* changed);
    GridRow makeRow(const QString& tabText) const;
    GridRow makeRow(GridCells&& cells) const;
    void insertRow(GridRow&& r, int index);
    void cellChanged(int row1, int col1, int row2, int col2);
    void rowsChanged();
    void fixCurrent();
    bool collapsedAbove(int row) const;
    int nodeStart(int totalRow) const;
    void recomputeTopRow();
    void computeShown() const;
    void beginChange();
    void endChange();

    std::vector<GridRow> rows_;
    std::vector<ColInfo> colInfo_;
    int cols_ = 0;
    int fixedRows_ = 1;
    int fixedCols_ = 0;
    int frozenCols_ = 0;
    int row_ = -1, col_ = -1, rowSel_ = -1, colSel_ = -1;
    int topRow_ = -1;
    GridSelectionMode selectionMode_ = GridSelectionMode::Free;
    bool redraw_ = true;
    bool editable_ = false;
    bool sortOnHeaderClick_ = false;
    bool outlineBar_ = false;
    bool dragRows_ = false;
    Qt::MouseButton dragButton_ = Qt::LeftButton;
    int lastSortCol_ = -1;
    GridSortOrder lastSortOrder_ = GridSortOrder::Ascending;
    bool inRowCol_ = false;
    mutable std::vector<char> shown_;
    mutable bool shownDirty_ = true;
    bool anyMerge_ = false;
};

} // namespace oe
