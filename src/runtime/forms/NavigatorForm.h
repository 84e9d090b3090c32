#pragma once
// The base of the navigators: a search screen of filters over one or more
// grids. Find runs UpdateGrids; Clip Board puts the whole of the main grid,
// header rows included, on the clipboard as tab-separated text; a double-
// click on a grid opens the row's record through the hook the screen gives
// for that grid. The screen builds its own filters and grids.
//
// A search that lists many rows fills its grid through fill(): the first
// page shows at once and the rest comes a page at a time between the
// window's events, so the window answers while it fills. A new Find stops
// the fill still running; closing the window stops it too. What works on
// every row (Clip Board, the actions on selected rows, totals read from the
// grid) calls finishFill() first.
#include "runtime/GridFeed.h"
#include "runtime/forms/GridFill.h"
#include "runtime/forms/Form.h"
#include "runtime/forms/GridView.h"

#include <QPointer>
#include <functional>
#include <memory>

namespace oe {

class NavigatorForm : public Form {
    Q_OBJECT
public:
    // The search: runs the query with the filters as they stand and refills
    // the grids.
    virtual void UpdateGrids() = 0;

    // Find.
    void btnFind_Click() { UpdateGrids(); }
    // Clip Board: when the main grid has a row, puts GridText on the
    // clipboard, replacing what was there, and selects every data cell
    // (the header rows are copied but cannot be selected); an empty grid
    // copies nothing.
    void btnClipBoard_Click();
    // What Clip Board does, for any grid: the whole grid on the clipboard
    // and every data cell selected; an empty grid copies nothing.
    static void CopyWholeGrid(Grid& g);

    // Every cell of a grid, hidden ones included, from the top row down:
    // cells by tabs, rows by CR LF.
    static QString GridText(const Grid& g);
    // The record ID in column `col` of the grid's current row: 0 when the
    // current row is no data row or the cell holds no number.
    static qint64 CurrentRowID(const Grid& g, int col);

    // Whether a fill is still bringing rows in.
    bool filling() const { return fill_->filling(); }
    // Brings in every row still to come, at once.
    void finishFill() { fill_->finish(); }
    // Stops a running fill; the rows in stay, `done` does not run.
    void stopFill() { fill_->stop(); }

    // How long the window gives a fill between its events.
    static constexpr int kFillSliceMs = GridFill::kSliceMs;

    // What a double-click opens when no data row is current.
    enum class WithoutRow {
        Ignore,       // nothing
        OpenWithZero  // the record screen, with ID 0 (it shows no record)
    };

protected:
    explicit NavigatorForm(QWidget* parent = nullptr);
    ~NavigatorForm() override;

    // Fills the view's grid from the feed (see above); `done` runs once
    // every row is in. A fill still running is stopped first. A failure of
    // the first page is thrown here; one of a later page stops the fill and
    // is shown as the program shows a failed action.
    void fill(GridView* view, std::unique_ptr<GridFeed> feed, std::function<void()> done = {})
    {
        fill_->fill(view, std::move(feed), std::move(done));
    }

    // The grid Clip Board copies.
    void setMainGrid(GridView* view) { main_ = view; }
    GridView* mainGrid() const { return main_; }
    // A double-click on the view hands the ID in idColumn of the current
    // row to `open`; without a data row (or an ID in it) as `without` says.
    void onOpenRow(GridView* view, int idColumn, std::function<void(qint64 id)> open,
                   WithoutRow without = WithoutRow::Ignore);
    // Hands `show` each row the view's grid moves onto, and the current row
    // when it is clicked while `shown` (the row last shown) is another: after
    // a Find the first row is current without a move onto it.
    void onRowShown(GridView* view, const int& shown, std::function<void(int row)> show);
    // Places the window at the top left of the main window's client area,
    // widthTwips wide and heightShare of the area's height high.
    void placeNavigator(int widthTwips, double heightShare = 0.9);
    // Empties a grid completely: no rows, no header.
    static void clearGrid(Grid& g) { g.setRows(0); }

private:
    QPointer<GridView> main_;
    GridFill* fill_;
};

} // namespace oe
