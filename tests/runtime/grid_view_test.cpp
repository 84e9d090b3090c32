#include "runtime/forms/GridView.h"
#include "support/Widgets.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolTip>
#include <QHelpEvent>
#include <functional>
#include <gtest/gtest.h>

using namespace oe;
using namespace oe::test;

namespace {

// An entry grid with a hidden ID row, a caption row, a fixed first column
// and 60 data rows.
class GridViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view_ = std::make_unique<GridView>();
        view_->setObjectName("vsfgCuts");
        Grid& g = *view_->grid();
        g.setRedraw(false);
        g.setCols(6);
        g.setFixedRows(0);
        g.AddItem("\t11\t12\t13\t14\t");
        g.AddItem("Line\tTeam A\tTeam B\tTeam C\tTeam D\tTotal");
        for (int i = 0; i < 60; ++i)
            g.AddItem(QStringLiteral("Row %1\t%2\t%3\t\t\t").arg(i, 2, 10, QChar(u'0')).arg(i).arg(100 - i));
        g.setFixedRows(2);
        g.setFixedCols(1);
        g.setRowHidden(0, true);
        for (int c = 0; c < 6; ++c)
            g.setColWidth(c, 1500);
        g.setRedraw(true);
        view_->resize(420, 300);
        view_->show();
        settle();
    }
    Grid& grid() { return *view_->grid(); }
    // Clicks the centre of a cell in whichever pane shows it.
    void clickCell(int row, int col, Qt::KeyboardModifiers mods = {})
    {
        QTableView* pane = view_->paneOf(row, col);
        QTest::mouseClick(pane->viewport(), Qt::LeftButton, mods, view_->cellRect(row, col).center());
    }
    void doubleClickCell(int row, int col)
    {
        QTableView* pane = view_->paneOf(row, col);
        const QPoint at = view_->cellRect(row, col).center();
        QTest::mouseClick(pane->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(pane->viewport(), Qt::LeftButton, {}, at);
    }
    std::unique_ptr<GridView> view_;
};

} // namespace

TEST_F(GridViewTest, HeaderRowsAndFixedColumnStayInView)
{
    // The hidden ID row takes no room; the caption row is on top.
    QTableView* header = view_->paneOf(1, 2);
    EXPECT_NE(header, view_.get());
    EXPECT_TRUE(header->isRowHidden(0));
    EXPECT_TRUE(view_->isRowHidden(0));
    EXPECT_TRUE(view_->isRowHidden(1));   // shown by the header pane, not the scrolling one
    EXPECT_TRUE(view_->cellRect(1, 2).isValid());
    EXPECT_EQ(view_->cellRect(1, 2).top(), 0);

    // Scrolled down and right, the captions and the line names still show.
    view_->verticalScrollBar()->setValue(view_->verticalScrollBar()->maximum());
    view_->horizontalScrollBar()->setValue(view_->horizontalScrollBar()->maximum());
    settle();
    EXPECT_EQ(view_->cellRect(1, 2).top(), 0);
    QTableView* left = view_->paneOf(59, 0);
    EXPECT_NE(left, view_.get());
    const QRect lastName = view_->cellRect(61, 0);
    EXPECT_TRUE(left->viewport()->rect().intersects(lastName));
    EXPECT_EQ(lastName.top(), view_->visualRect(grid().index(61, 1)).top());  // in step with the data
}

TEST_F(GridViewTest, ClicksMoveTheGridsCurrentCellThroughItsEvents)
{
    int vetoes = 0;
    QObject::connect(&grid(), &Grid::BeforeRowColChange, [&](int, int, int newRow, int, bool& cancel) {
        cancel = newRow == 5;
        vetoes += cancel;
    });
    clickCell(4, 2);
    EXPECT_EQ(grid().Row(), 4);
    EXPECT_EQ(grid().Col(), 2);
    EXPECT_EQ(view_->currentIndex(), grid().index(4, 2));
    clickCell(5, 3);  // refused by the screen
    EXPECT_EQ(vetoes, 1);
    EXPECT_EQ(grid().Row(), 4);
    EXPECT_EQ(view_->currentIndex(), grid().index(4, 2));
    clickCell(6, 0);  // the fixed column is a header: the current cell goes to the first data column
    EXPECT_EQ(grid().Row(), 6);

    // Keys move over shown rows only.
    grid().setRowHidden(7, true);
    QTest::keyClick(view_.get(), Qt::Key_Down);
    EXPECT_EQ(grid().Row(), 8);
    QTest::keyClick(view_.get(), Qt::Key_Up);
    EXPECT_EQ(grid().Row(), 6);
    EXPECT_TRUE(view_->isRowHidden(7));
}

TEST_F(GridViewTest, ACurrentCellInAFrozenColumnIsScrolledIntoView)
{
    grid().setFrozenCols(1);
    grid().setColHidden(2, true);  // the first scrolling column
    clickCell(3, 1);
    grid().setRow(50);
    settle();
    QTableView* left = view_->paneOf(50, 1);
    EXPECT_NE(left, view_.get());
    EXPECT_TRUE(left->viewport()->rect().contains(view_->cellRect(50, 1)));
}

TEST_F(GridViewTest, HiddenRowsFollowInsertsAndRemovals)
{
    grid().setRowHidden(10, true);
    grid().AddItem("New\t1", 5);
    EXPECT_TRUE(view_->isRowHidden(11));
    EXPECT_FALSE(view_->isRowHidden(10));
    EXPECT_FALSE(view_->isRowHidden(5));
    grid().RemoveItem(3);
    grid().RemoveItem(3);
    EXPECT_TRUE(view_->isRowHidden(9));
    EXPECT_FALSE(view_->isRowHidden(10));
    EXPECT_EQ(grid().TextMatrix(9, 0), "Row 08");  // the hidden one
    grid().AddItem("Last\t1");
    EXPECT_FALSE(view_->isRowHidden(grid().Rows() - 1));
}

TEST_F(GridViewTest, ListSelectionWithCtrlAndShift)
{
    grid().setSelectionMode(GridSelectionMode::ListBox);
    clickCell(3, 1);
    clickCell(5, 1, Qt::ControlModifier);
    clickCell(9, 1, Qt::ShiftModifier);
    EXPECT_EQ(grid().Row(), 5);
    EXPECT_EQ(grid().RowSel(), 9);
    EXPECT_EQ(grid().SelectedRows(), 5);  // 5 to 9
    EXPECT_FALSE(grid().IsSelected(3));
    EXPECT_TRUE(grid().data(grid().index(7, 2), GridSelectedRole).toBool());
}

TEST_F(GridViewTest, ShiftWithKeysAndMouseExtendsTheSelectionWithOneEvent)
{
    clickCell(4, 2);
    int changes = 0;
    QObject::connect(&grid(), &Grid::SelChange, [&] { ++changes; });
    QTest::keyClick(view_.get(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(grid().Row(), 4);
    EXPECT_EQ(grid().RowSel(), 5);
    // Each further key moves the selection's end on from where it is.
    QTest::keyClick(view_.get(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(view_.get(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(grid().Row(), 4);
    EXPECT_EQ(grid().Col(), 2);
    EXPECT_EQ(grid().RowSel(), 6);
    EXPECT_EQ(grid().ColSel(), 3);

    // Dragging the mouse over another cell: one event for it.
    QWidget* vp = view_->viewport();
    const QPoint to = view_->cellRect(7, 4).center();
    QMouseEvent move(QEvent::MouseMove, to, vp->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &move);
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(grid().RowSel(), 7);
    EXPECT_EQ(grid().ColSel(), 4);
}

TEST_F(GridViewTest, HeaderClickSortsTheRows)
{
    grid().setSortOnHeaderClick(true);
    clickCell(1, 2);
    EXPECT_EQ(grid().TextMatrix(2, 2), "41");
    EXPECT_EQ(grid().TextMatrix(2, 0), "Row 59");
    clickCell(1, 2);
    EXPECT_EQ(grid().TextMatrix(2, 2), "100");
    EXPECT_EQ(grid().TextMatrix(0, 1), "11");  // the header rows stay
}

TEST_F(GridViewTest, EditingOnlyWhereTheScreenAllows)
{
    grid().setEditable(true);
    QObject::connect(&grid(), &Grid::BeforeEdit, [](int, int col, bool& cancel) { cancel = col != 3; });
    std::vector<std::pair<int, int>> edited;
    QObject::connect(&grid(), &Grid::AfterEdit, [&](int r, int c) { edited.emplace_back(r, c); });

    doubleClickCell(4, 2);
    EXPECT_EQ(view_->findChild<QLineEdit*>(), nullptr);  // refused: no editor
    doubleClickCell(4, 3);
    auto* editor = view_->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText("17");
    QTest::keyClick(editor, Qt::Key_Return);
    settle();
    EXPECT_EQ(grid().TextMatrix(4, 3), "17");
    EXPECT_EQ(edited, (std::vector<std::pair<int, int>>{{4, 3}}));
}

// A screen that refills its grid after an edit (its totals redrawn with
// redraw off and on) has the typed text stored and the editor closed by the
// view that owns it, whichever way the edit ends.
TEST_F(GridViewTest, AnEditEndsCleanlyWhenTheScreenRedrawsTheGridAfterIt)
{
    grid().setEditable(true);
    QObject::connect(&grid(), &Grid::AfterEdit, [&](int r, int) {
        grid().setRedraw(false);
        grid().setTextMatrix(r, 5, QStringLiteral("total"));
        grid().setRedraw(true);
    });
    struct Case {
        const char* how;
        int row;
        std::function<void(QLineEdit*)> end;
    };
    const std::vector<Case> cases = {
        {"Return", 4, [](QLineEdit* e) { QTest::keyClick(e, Qt::Key_Return); }},
        {"Tab", 5, [](QLineEdit* e) { QTest::keyClick(e, Qt::Key_Tab); }},
        {"a click on another cell", 6, [this](QLineEdit*) { clickCell(8, 2); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.how);
        QtWarnings warnings;
        doubleClickCell(k.row, 3);
        auto* editor = view_->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->setText("17");
        k.end(editor);
        settle();
        EXPECT_EQ(grid().TextMatrix(k.row, 3), "17");
        EXPECT_EQ(grid().TextMatrix(k.row, 5), "total");
        EXPECT_TRUE(warnings.seen().isEmpty()) << warnings.seen().join('\n').toStdString();
        QTest::keyClick(view_.get(), Qt::Key_Escape);
        settle();
    }
}

TEST_F(GridViewTest, DoubleClickOnAHeaderIsToldApart)
{
    int data = 0, header = 0;
    QObject::connect(view_.get(), &GridView::DblClick, [&] { ++data; });
    QObject::connect(view_.get(), &GridView::HeaderDblClick, [&] { ++header; });
    doubleClickCell(4, 2);
    const int row = grid().Row();
    doubleClickCell(1, 2);  // the caption row
    EXPECT_EQ(data, 1);
    EXPECT_EQ(header, 1);
    EXPECT_EQ(grid().Row(), row);
}

TEST_F(GridViewTest, OutlineBoxOpensAndClosesATotal)
{
    for (int r = 2; r < grid().Rows(); ++r)
        grid().setTextMatrix(r, 0, r < 30 ? "A" : "B");
    grid().setOutlineBar(true);
    grid().Subtotal(SubtotalFunction::Sum, 0, 2, "0");
    grid().Outline(1);
    settle();
    const int firstTotal = 30;
    ASSERT_TRUE(grid().IsSubtotal(firstTotal));
    EXPECT_TRUE(view_->isRowHidden(2));
    view_->scrollTo(grid().index(firstTotal, 1));
    const QRect cell = view_->cellRect(firstTotal, 1);
    QTest::mouseClick(view_->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 6, cell.center().y()));
    EXPECT_FALSE(grid().IsCollapsed(firstTotal));
    EXPECT_FALSE(view_->isRowHidden(2));
}

TEST_F(GridViewTest, RowDragReturnsTheDropRow)
{
    grid().setDragRows(true);
    std::vector<std::pair<int, int>> drops;
    QObject::connect(&grid(), &Grid::RowDropped, [&](int from, int to) { drops.emplace_back(from, to); });
    QWidget* vp = view_->viewport();
    const QPoint from = view_->cellRect(3, 2).center();
    const QPoint to = view_->cellRect(7, 2).center();
    QTest::mousePress(vp, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, to, vp->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &move);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, to);
    EXPECT_EQ(drops, (std::vector<std::pair<int, int>>{{3, 7}}));
}

// The right button drags the selection's first row wherever it is pressed,
// leaves the current cell and the selection alone, and may be refused; the
// left button then selects as usual and drags nothing.
TEST_F(GridViewTest, RightButtonDragsTheSelectionsFirstRow)
{
    grid().setDragRows(true);
    grid().setDragButton(Qt::RightButton);
    std::vector<std::pair<int, int>> drops;
    QObject::connect(&grid(), &Grid::RowDropped, [&](int from, int to) { drops.emplace_back(from, to); });
    bool refuse = false;
    std::vector<int> asked;
    QObject::connect(&grid(), &Grid::BeforeRowDrag, [&](int row, bool& cancel) {
        asked.push_back(row);
        cancel = refuse;
    });
    QWidget* vp = view_->viewport();
    auto drag = [&](Qt::MouseButton button, int fromRow, int toRow) {
        const QPoint from = view_->cellRect(fromRow, 2).center();
        const QPoint to = view_->cellRect(toRow, 2).center();
        QTest::mousePress(vp, button, {}, from);
        QMouseEvent move(QEvent::MouseMove, to, vp->mapToGlobal(to), Qt::NoButton, button, Qt::NoModifier);
        QApplication::sendEvent(vp, &move);
        QTest::mouseRelease(vp, button, {}, to);
    };
    grid().Select(6, 1, 4, 3);  // current row below the selection's end
    drag(Qt::RightButton, 9, 11);
    EXPECT_EQ(drops, (std::vector<std::pair<int, int>>{{4, 11}}));
    EXPECT_EQ(asked, std::vector<int>{4});
    EXPECT_EQ(grid().Row(), 6);
    EXPECT_EQ(grid().RowSel(), 4);

    refuse = true;
    drag(Qt::RightButton, 9, 12);
    EXPECT_EQ(drops.size(), 1u);
    EXPECT_EQ(grid().Row(), 6);

    refuse = false;
    drag(Qt::LeftButton, 3, 8);  // a left drag extends the selection
    EXPECT_EQ(drops.size(), 1u);
    EXPECT_EQ(grid().Row(), 3);
    EXPECT_EQ(grid().RowSel(), 8);
}

// The tooltip is the text of the data cell under the pointer, from the
// column asked for on; header rows and the columns left of it have none.
TEST_F(GridViewTest, CellToolTipShowsTheCellUnderThePointer)
{
    auto tipAt = [&](int row, int col) {
        QTableView* pane = view_->paneOf(row, col);
        const QPoint at = view_->cellRect(row, col).center();
        QHelpEvent e(QEvent::ToolTip, at, pane->viewport()->mapToGlobal(at));
        QApplication::sendEvent(pane->viewport(), &e);
        return view_->ToolTipText();
    };
    EXPECT_EQ(tipAt(5, 2), "");  // off until asked for
    view_->setCellToolTips(true, 1);
    EXPECT_EQ(tipAt(5, 2), "97");
    EXPECT_EQ(QToolTip::text(), "97");
    EXPECT_EQ(tipAt(5, 1), "3");
    EXPECT_EQ(tipAt(1, 2), "");  // the caption row
    EXPECT_EQ(tipAt(5, 0), "");  // left of column 1
    EXPECT_EQ(tipAt(5, 4), "");  // an empty cell shows no tooltip
}

TEST_F(GridViewTest, QuickSearchScrollsTheRowToTheTop)
{
    EXPECT_EQ(grid().QuickSearch("row 4", 0), 42);
    settle();
    EXPECT_EQ(view_->rowAt(0), 42);
    grid().QuickSearch("", 0);
    settle();
    EXPECT_EQ(view_->rowAt(0), 2);
}

TEST_F(GridViewTest, CopyAndPrintTheVisibleCells)
{
    grid().setColHidden(5, true);
    view_->CopyVisible();
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith("Line\tTeam A\tTeam B\tTeam C\tTeam D\r\nRow 00\t0\t100\t\t\r\n"));
    EXPECT_FALSE(copied.contains("Total"));
    EXPECT_FALSE(copied.contains("11\t12"));
    view_->CopyVisible(u"\r");
    const QString byCr = QApplication::clipboard()->text();
    EXPECT_TRUE(byCr.startsWith("Line\tTeam A\tTeam B\tTeam C\tTeam D\rRow 00\t0\t100\t\t\rRow 01"));
    EXPECT_FALSE(byCr.contains(u'\n'));
    EXPECT_TRUE(byCr.endsWith("Row 59\t59\t41\t\t"));

    for (int i = 0; i < 300; ++i)
        grid().AddItem("More\t1\t2\t3\t4\t5");
    QTemporaryDir dir;
    auto print = [&](bool landscape) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(landscape ? "l.pdf" : "p.pdf"));
        return view_->PrintGrid("Cut Entry - 3/4/2024", landscape, false, &printer);
    };
    const int portrait = print(false);
    const int landscape = print(true);
    EXPECT_GE(portrait, 1);
    EXPECT_GT(landscape, portrait);  // fewer rows to a page
    EXPECT_GT(QFileInfo(dir.filePath("p.pdf")).size(), 0);

    // A job name apart from the title, no title printed, narrow margins.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("m.pdf"));
    GridView::PrintSetup setup;
    setup.docName = "Schedule Navigator - 3/4/2024 3:05:10 PM";
    setup.landscape = true;
    setup.showDialog = false;
    setup.marginTwips = 250;
    EXPECT_GE(view_->PrintGrid(setup, &printer), 1);
    EXPECT_EQ(printer.docName(), setup.docName);
    EXPECT_EQ(printer.pageLayout().margins(QPageLayout::Point), QMarginsF(12.5, 12.5, 12.5, 12.5));
}

TEST_F(GridViewTest, ManyHiddenRowsAreAppliedInTimeLinearInTheRows)
{
    // 100,000 rows of which nine in ten are hidden, filled with redraw off
    // as the navigators fill: hiding row by row through the row header's
    // screen positions took many seconds here; now it is a fraction of one.
    Grid& g = grid();
    g.setRedraw(false);
    g.setRows(1);
    for (int r = 1; r <= 100000; ++r)
        g.AddItem(QStringLiteral("Row %1\t%2").arg(r).arg(r % 7));
    for (int r = 1; r < g.Rows(); ++r)
        if (r % 10 != 0)
            g.setRowHidden(r, true);
    QElapsedTimer t;
    t.start();
    g.setRedraw(true);
    settle();
    EXPECT_LT(t.elapsed(), 4000);
    EXPECT_TRUE(view_->isRowHidden(1));
    EXPECT_FALSE(view_->isRowHidden(10));
    EXPECT_TRUE(view_->isRowHidden(99999));
    EXPECT_FALSE(view_->isRowHidden(100000));
}

TEST_F(GridViewTest, AutoSizeFitsTheWidestShownCellOfEachPane)
{
    // Long texts in a caption cell, in a line name of the fixed column and
    // in a data cell; the longest of all sits in the hidden ID row.
    grid().setTextMatrix(1, 3, QStringLiteral("A caption far wider than its column"));
    grid().setTextMatrix(40, 0, QStringLiteral("A line name wider than the rest"));
    grid().setTextMatrix(50, 2, QStringLiteral("A data cell wider than 1500 twips"));
    grid().setTextMatrix(0, 4, QStringLiteral("An ID row text that is never shown, so it must not count"));
    grid().AutoSize(0, 5);
    settle();
    const QFontMetrics fm(view_->font());
    for (const auto& [row, col] : {std::pair{1, 3}, {40, 0}, {50, 2}}) {
        SCOPED_TRACE(col);
        const QTableView* pane = view_->paneOf(row, col);
        EXPECT_GE(pane->columnWidth(col), fm.horizontalAdvance(grid().TextMatrix(row, col)));
    }
    EXPECT_LT(view_->columnWidth(4), fm.horizontalAdvance(grid().TextMatrix(0, 4)));
}

// A header wider than what its column holds is never cut short: columns
// sized to their contents before the header row became fixed (and drawn
// bold), and columns given a width narrower than their title.
TEST(GridViewHeaders, EveryTitleShowsWhole)
{
    GridView view;
    Grid& g = *view.grid();
    g.setRedraw(false);
    g.setFixedRows(0);
    g.setCols(4);
    g.AddItem("Held\tStatus\tShipment Date\tID");
    for (int i = 0; i < 5; ++i)
        g.AddItem(QStringLiteral("0\tOpen\t1/2/2026\t%1").arg(i));
    g.AutoSize(0, 3);
    g.setFixedRows(1);
    g.setColWidth(3, 150);
    g.setRedraw(true);
    view.resize(600, 200);
    view.show();
    settle();
    QTableView* header = view.paneOf(0, 0);
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(g.TextMatrix(0, c).toStdString());
        const QVariant drawn = g.index(0, c).data(Qt::FontRole);
        const QFont font = drawn.isValid() ? drawn.value<QFont>() : header->font();
        const int title = QFontMetrics(font).horizontalAdvance(g.TextMatrix(0, c));
        EXPECT_GE(header->columnWidth(c), title);
        EXPECT_EQ(view.columnWidth(c), header->columnWidth(c));  // the data stays under its title
    }
}
