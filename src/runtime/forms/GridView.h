#pragma once
// Shows a Grid. The header rows stay on top and the fixed and frozen
// columns stay at the left while the rest scrolls: four panes over the one
// model, the main one (this view) scrolling, the others kept in step.
// Clicks, keys and edits go through the Grid, so its events and its
// current cell and selection are the same whether a user or code acts.
#include "runtime/Grid.h"

#include <QPointer>
#include <QTableView>
#include <vector>

class QPrinter;

namespace oe {

class GridView;

// One of the panes; forwards what the user does to the GridView.
class GridPane : public QTableView {
    Q_OBJECT
public:
    GridPane(GridView* owner, QWidget* parent);
    // The widest cell of column `col` among the rows first..last this pane
    // shows, measured as QTableView::sizeHintForColumn measures a column.
    int hintForRows(int col, int first, int last) const;
    bool editing() const { return state() == EditingState; }
    bool startEdit(const QModelIndex& i, QEvent* e) { return edit(i, DoubleClicked, e); }

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool viewportEvent(QEvent* e) override;

private:
    friend class GridView;
    GridView* owner_;
};

class GridView : public QTableView {
    Q_OBJECT
public:
    // Shows `grid`, or a grid of its own when none is given.
    explicit GridView(QWidget* parent = nullptr, Grid* grid = nullptr);
    ~GridView() override;
    Grid* grid() const { return grid_; }

    // Puts the visible cells (hidden rows and columns left out, from the
    // visible header row down) on the clipboard as tab-separated text, rows
    // separated by rowSeparator.
    void CopyVisible(QStringView rowSeparator = u"\r\n");

    // With cell tooltips on, the tooltip is the text of the data cell under
    // the pointer (a row below the header rows, from column firstCol on);
    // elsewhere there is none.
    void setCellToolTips(bool on, int firstCol = 0);
    // The tooltip text the pointer last asked for.
    QString ToolTipText() const { return toolTip_; }
    // How a print of the grid looks.
    struct PrintSetup {
        // Printed at the top of every page; none when empty.
        QString title;
        // The print job's name (and the print dialog's title); the title
        // when empty.
        QString docName;
        bool landscape = false;
        bool showDialog = true;
        // Page margins in twips; the printer's own when negative.
        int marginTwips = -1;
    };
    // Prints the visible rows and columns. With showDialog the print dialog
    // comes first (cancel prints nothing). Answers the number of pages
    // printed.
    int PrintGrid(const PrintSetup& setup, QPrinter* printer = nullptr);
    // The same with a title on every page that also names the job.
    int PrintGrid(const QString& title, bool landscape, bool showDialog = true, QPrinter* printer = nullptr);

    // The pane that shows a cell (the header, the left columns, the corner
    // or this view) and the cell's rectangle in that pane's viewport.
    QTableView* paneOf(int row, int col) const;
    QRect cellRect(int row, int col) const;

signals:
    void Click();
    // A double-click on a cell that is not a header cell (nor an outline
    // button).
    void DblClick();
    // A double-click on a header row's cell; the current cell stays.
    void HeaderDblClick();

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void updateGeometries() override;
    bool viewportEvent(QEvent* e) override;

private:
    friend class GridPane;
    bool paneEdit(QTableView* pane, const QModelIndex& index, EditTrigger trigger, QEvent* event, bool* handled);
    // After a pane's editor is closed: the text it committed goes to the grid.
    void editorClosed(QTableView* pane);
    void panePress(QTableView* pane, QMouseEvent* e);
    void paneMove(QTableView* pane, QMouseEvent* e);
    void paneRelease(QTableView* pane, QMouseEvent* e);
    void paneDoubleClick(QTableView* pane, QMouseEvent* e);
    bool paneKey(QTableView* pane, QKeyEvent* e);
    // A tooltip event over a pane; false leaves it to Qt.
    bool paneToolTip(QTableView* pane, QEvent* e);
    void applyRows();
    void applyColumns();
    void applySpans();
    void autoSize(int col1, int col2);
    // Widens each shown column whose header cells need more than its
    // width, so no title is cut short.
    void fitHeaders();
    void placePanes();
    void keepPanesInStep();
    void syncCurrent(int row, int col);
    void scrollToTop(int row);
    int leftCount() const;
    // The first shown column of this (the scrolling) view; -1 when none.
    int firstScrollingCol() const;
    std::vector<QTableView*> panes() const;

    Grid* grid_;
    bool ownGrid_;
    GridPane* top_;
    GridPane* left_;
    GridPane* corner_;
    std::vector<std::vector<char>> rowState_;  // per pane: rows hidden as applied
    bool syncing_ = false;
    int dragFrom_ = -1;
    bool dragging_ = false;
    QPoint pressPos_;
    bool spansApplied_ = false;
    bool cellTips_ = false;
    int cellTipsFirstCol_ = 0;
    QString toolTip_;
};

} // namespace oe
