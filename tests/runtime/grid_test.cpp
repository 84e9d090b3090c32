#include "runtime/Grid.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace oe;

namespace {

// An entry grid as the cut and frame screens build it: row 0 hidden with
// the IDs, row 1 the names, data from row 2, a blank column 0.
void fillTwoHeaderGrid(Grid& g)
{
    g.setCols(4);
    g.setFixedRows(0);
    g.AddItem("\t11\t12\t13");
    g.AddItem("\tCut A\tCut B\tTotal");
    g.AddItem("\t1\t2\t3");
    g.AddItem("\t4\t5\t9");
    g.setFixedRows(2);
    g.setRowHidden(0, true);
}

// A navigator grid: header row, one row per record.
void fillStyles(Grid& g)
{
    g.setCols(4);
    g.setFixedRows(1);
    g.AddItem("Style\tFabric\tQty\tID");
    g.AddItem("Sofa\tRed\t2\t7");
    g.AddItem("Sofa\tBlue\t3\t7");
    g.AddItem("Chair\tRed\t5\t9");
    g.AddItem("Bench\tGrey\t1\t4");
    g.AddItem("Bench\tRed\t10\t4");
}

QStringList column(const Grid& g, int col)
{
    QStringList out;
    for (int r = 0; r < g.Rows(); ++r)
        out << g.TextMatrix(r, col);
    return out;
}

} // namespace

TEST(GridModel, CoordinatesCountTheHeaderRowsHiddenOrNot)
{
    Grid g;
    QAbstractItemModelTester tester(&g, QAbstractItemModelTester::FailureReportingMode::Fatal);
    fillTwoHeaderGrid(g);
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(0, 2), "12");       // the hidden ID row is still row 0
    EXPECT_EQ(g.TextMatrix(1, 1), "Cut A");
    EXPECT_EQ(g.TextMatrix(2, 3), "3");        // data begin at row 2
    EXPECT_FALSE(g.RowIsShown(0));
    EXPECT_TRUE(g.RowIsShown(1));
    EXPECT_EQ(g.Row(), 2);                     // the first data row is current
    EXPECT_EQ(g.TopRow(), 2);
    EXPECT_EQ(g.TextMatrix(9, 0), "");         // outside the grid: empty, no failure
    EXPECT_EQ(g.TextMatrix(2, 9), "");
    g.setTextMatrix(9, 9, "ignored");
    EXPECT_EQ(g.Rows(), 4);
}

TEST(GridModel, RowsFromTextAndCellByCell)
{
    Grid g;
    QAbstractItemModelTester tester(&g, QAbstractItemModelTester::FailureReportingMode::Fatal);
    g.setCols(3);
    g.AddItem("a\tb\tc\td");   // a field beyond the last column is dropped
    g.AddItem("x");            // missing fields are empty
    g.AddItem("first", 0);     // before row 0
    EXPECT_EQ(column(g, 0), QStringList({"first", "a", "x"}));
    EXPECT_EQ(g.TextMatrix(1, 2), "c");
    EXPECT_EQ(g.TextMatrix(2, 1), "");

    // A cell may hold tabs and line breaks when set on its own.
    g.setTextMatrix(2, 1, "note\twith\ttabs\r\nand lines");
    EXPECT_EQ(g.TextMatrix(2, 1), "note\twith\ttabs\r\nand lines");
    EXPECT_EQ(g.TextMatrix(2, 0), "x");
    EXPECT_EQ(g.TextMatrix(2, 2), "");
    g.setTextMatrix(1, 0, "");
    g.setTextMatrix(1, 1, "longer text in the middle");
    EXPECT_EQ(g.Clip(1, 0, 1, 2), "\tlonger text in the middle\tc");

    g.AddValues({QVariant(), true, QDateTime(QDate(2023, 10, 12), QTime(15, 5, 10))});
    EXPECT_EQ(g.Clip(3, 0, 3, 2), "\tTrue\t10/12/2023 3:05:10 PM");

    // Cells written one after the other: values as AddValues shows them, a
    // tab kept inside its cell, cells beyond the last column dropped and
    // missing ones empty.
    GridCells full;
    full << QVariant(12.5) << QStringLiteral("tab\there") << QLatin1StringView("extra") << QVariant(QDate(2024, 2, 9));
    g.AddCells(std::move(full));
    EXPECT_EQ(g.TextMatrix(4, 0), "12.5");
    EXPECT_EQ(g.TextMatrix(4, 1), "tab\there");
    EXPECT_EQ(g.TextView(4, 2), u"extra");
    EXPECT_EQ(g.Rows(), 5);
    GridCells shortRow;
    shortRow << QVariant(qlonglong(7));
    g.AddCells(std::move(shortRow), 0);
    EXPECT_EQ(g.Clip(0, 0, 0, 2), "7\t\t");
    EXPECT_TRUE(g.TextView(99, 0).isEmpty());
    g.RemoveItem(0);
    g.RemoveItem(4);

    g.setCols(2);  // narrower: the last column goes
    EXPECT_EQ(g.Clip(1, 0, 1, 1), "\tlonger text in the middle");
    g.setCols(4);
    EXPECT_EQ(g.TextMatrix(1, 3), "");
    g.RemoveItem(0);
    EXPECT_EQ(g.TextMatrix(0, 1), "longer text in the middle");
    g.setRows(0);
    EXPECT_EQ(g.Rows(), 0);
    EXPECT_EQ(g.Row(), -1);
}

TEST(GridModel, ClipAndVisibleText)
{
    Grid g;
    fillStyles(g);
    EXPECT_EQ(g.Clip(1, 0, 2, 1), "Sofa\tRed\rSofa\tBlue");
    EXPECT_EQ(g.Clip(2, 1, 1, 0), "Sofa\tRed\rSofa\tBlue");  // corners in any order
    g.setClip(1, 2, "20\t70\r\n30");
    EXPECT_EQ(g.TextMatrix(1, 2), "20");
    EXPECT_EQ(g.TextMatrix(1, 3), "70");
    EXPECT_EQ(g.TextMatrix(2, 2), "30");
    g.setClip(3, 2, "50\r\n");  // text copied elsewhere ends with a line break
    EXPECT_EQ(g.TextMatrix(3, 2), "50");
    EXPECT_EQ(g.TextMatrix(4, 2), "1");  // the row below keeps its cell

    g.setColHidden(3, true);
    g.setRowHidden(3, true);
    EXPECT_EQ(g.VisibleText(),
              "Style\tFabric\tQty\r\nSofa\tRed\t20\r\nSofa\tBlue\t30\r\nBench\tGrey\t1\r\nBench\tRed\t10");
    // Rows separated by a carriage return alone, nothing after the last.
    EXPECT_EQ(g.VisibleText(u"\r"), "Style\tFabric\tQty\rSofa\tRed\t20\rSofa\tBlue\t30\rBench\tGrey\t1\rBench\tRed\t10");
    g.setRowHidden(3, false);
    g.setRowHidden(2, true);
    EXPECT_EQ(g.VisibleText(u"\r"), "Style\tFabric\tQty\rSofa\tRed\t20\rChair\tRed\t50\rBench\tGrey\t1\rBench\tRed\t10");

    Grid two;
    fillTwoHeaderGrid(two);
    EXPECT_EQ(two.VisibleText(), "\tCut A\tCut B\tTotal\r\n\t1\t2\t3\r\n\t4\t5\t9");  // from the visible header down
}

TEST(GridModel, CurrentCellEventsCanBeCancelled)
{
    Grid g;
    fillStyles(g);
    std::vector<QString> log;
    bool refuse = false;
    QObject::connect(&g, &Grid::BeforeRowColChange, [&](int oldRow, int oldCol, int newRow, int newCol, bool& cancel) {
        log.push_back(QStringLiteral("before %1,%2->%3,%4").arg(oldRow).arg(oldCol).arg(newRow).arg(newCol));
        cancel = refuse;
    });
    QObject::connect(&g, &Grid::AfterRowColChange, [&](int oldRow, int oldCol, int newRow, int newCol) {
        log.push_back(QStringLiteral("after %1,%2->%3,%4").arg(oldRow).arg(oldCol).arg(newRow).arg(newCol));
    });
    EXPECT_EQ(g.Row(), 1);
    EXPECT_TRUE(g.setRow(3));  // by code: the same events as a click
    EXPECT_EQ(log, (std::vector<QString>{"before 1,0->3,0", "after 1,0->3,0"}));
    log.clear();
    g.clickCell(4, 2, false, false);
    EXPECT_EQ(log, (std::vector<QString>{"before 3,0->4,2", "after 3,0->4,2"}));
    log.clear();
    refuse = true;
    EXPECT_FALSE(g.setRow(2));
    g.clickCell(5, 1, false, false);
    EXPECT_EQ(g.Row(), 4);
    EXPECT_EQ(g.Col(), 2);
    EXPECT_EQ(log, (std::vector<QString>{"before 4,2->2,2", "before 4,2->5,1"}));
    log.clear();
    EXPECT_TRUE(g.setRow(4));  // no move, no event
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(g.setRow(0));  // a header row cannot be current
    EXPECT_FALSE(g.setRow(99));
}

TEST(GridModel, ListStyleMultiSelect)
{
    Grid g;
    fillStyles(g);
    g.setSelectionMode(GridSelectionMode::ListBox);
    g.clickCell(2, 0, false, false);
    g.clickCell(4, 0, true, false);   // Ctrl adds a row
    EXPECT_EQ(g.SelectedRows(), 2);
    EXPECT_EQ(g.SelectedRow(0), 2);
    EXPECT_EQ(g.SelectedRow(1), 4);
    EXPECT_EQ(g.Row(), 4);
    g.clickCell(2, 0, true, false);   // Ctrl again takes it away
    EXPECT_FALSE(g.IsSelected(2));
    EXPECT_EQ(g.SelectedRows(), 1);

    g.clickCell(2, 0, false, false);  // a plain click selects that row alone
    g.clickCell(5, 0, false, true);   // Shift: the block from the current row
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.RowSel(), 5);
    EXPECT_EQ(g.SelectedRows(), 4);
    EXPECT_FALSE(g.IsSelected(1));
    EXPECT_EQ(g.SelectedClip(), "Sofa\tBlue\t3\t7\rChair\tRed\t5\t9\rBench\tGrey\t1\t4\rBench\tRed\t10\t4");
    g.setIsSelected(1, true);
    EXPECT_EQ(g.SelectedRow(0), 1);
    EXPECT_FALSE(g.IsSelected(0));    // the header is never selected
    g.setIsSelected(0, true);
    EXPECT_FALSE(g.IsSelected(0));

    // Outside the list mode the selection is the block from Row to RowSel.
    g.setSelectionMode(GridSelectionMode::ByRow);
    g.Select(3, 0, 2, 3);
    EXPECT_EQ(g.SelectedRows(), 2);
    EXPECT_EQ(g.SelectedRow(0), 2);
    EXPECT_EQ(g.SelectedClip(), "Sofa\tBlue\t3\t7\rChair\tRed\t5\t9");
}

TEST(GridModel, SelChangeOnceTheSelectionIsSet)
{
    Grid g;
    fillStyles(g);
    // What a SelChange handler sees: current row, selection's end, rows selected.
    std::vector<QString> seen;
    QObject::connect(&g, &Grid::SelChange, [&] {
        seen.push_back(QStringLiteral("%1-%2:%3").arg(g.Row()).arg(g.RowSel()).arg(g.SelectedRows()));
    });
    g.Select(2, 0, 4, 3);
    g.Select(2, 0, 4, 3);               // nothing changes: no event
    g.clickCell(5, 1, false, true);     // Shift extends the block
    EXPECT_EQ(seen, (std::vector<QString>{"2-4:3", "2-5:4"}));

    seen.clear();
    g.setSelectionMode(GridSelectionMode::ListBox);
    g.clickCell(3, 0, false, false);
    g.clickCell(5, 0, true, false);     // Ctrl adds a row
    g.clickCell(5, 0, true, false);     // and takes it away again
    EXPECT_EQ(seen, (std::vector<QString>{"3-3:1", "5-5:2", "5-5:1"}));
}

TEST(GridModel, SortReordersTheRealRows)
{
    Grid g;
    QAbstractItemModelTester tester(&g, QAbstractItemModelTester::FailureReportingMode::Fatal);
    fillStyles(g);
    g.AddItem("Ottoman\tTan\t\t12");
    g.setRowData(1, 100);  // row data travel with their rows
    g.Sort(2);             // numbers as numbers, empty first
    EXPECT_EQ(column(g, 2), QStringList({"Qty", "", "1", "2", "3", "5", "10"}));
    EXPECT_EQ(g.TextMatrix(3, 0), "Sofa");
    EXPECT_EQ(g.RowData(3), QVariant(100));
    g.Sort(0, GridSortOrder::Descending);
    EXPECT_EQ(column(g, 0), QStringList({"Style", "Sofa", "Sofa", "Ottoman", "Chair", "Bench", "Bench"}));
    EXPECT_EQ(g.TextMatrix(1, 1), "Red");  // equal rows keep their order
    EXPECT_EQ(g.TextMatrix(2, 1), "Blue");

    g.setSortOnHeaderClick(true);
    g.headerClicked(0);
    EXPECT_EQ(g.TextMatrix(1, 0), "Bench");
    g.headerClicked(0);  // the same header again turns the order round
    EXPECT_EQ(g.TextMatrix(1, 0), "Sofa");

    bool refuse = true;
    QObject::connect(&g, &Grid::BeforeSort, [&](int, bool& cancel) { cancel = refuse; });
    g.Sort(2);
    EXPECT_EQ(g.TextMatrix(1, 0), "Sofa");

    Grid dates;
    dates.setCols(1);
    for (const char* d : {"Date", "10/2/2023", "9/30/2023", "1/1/2024"})
        dates.AddItem(d);
    dates.setColDataType(0, GridDataType::Date);
    dates.Sort(0);
    EXPECT_EQ(column(dates, 0), QStringList({"Date", "9/30/2023", "10/2/2023", "1/1/2024"}));
}

TEST(GridModel, SubtotalsShareARowAndCollapse)
{
    Grid g;
    QAbstractItemModelTester tester(&g, QAbstractItemModelTester::FailureReportingMode::Fatal);
    fillStyles(g);
    g.setOutlineBar(true);
    g.Subtotal(SubtotalFunction::Sum, 0, 2, "0", RGB(192, 192, 192), NoColor, true);
    g.Subtotal(SubtotalFunction::Average, 0, 3);
    // Sofa, Sofa, total, Chair, total, Bench, Bench, total
    EXPECT_EQ(g.Rows(), 9);
    EXPECT_EQ(column(g, 2), QStringList({"Qty", "2", "3", "5", "5", "5", "1", "10", "11"}));
    EXPECT_EQ(column(g, 3), QStringList({"ID", "7", "7", "7", "9", "9", "4", "4", "4"}));
    EXPECT_TRUE(g.IsSubtotal(3));
    EXPECT_FALSE(g.IsSubtotal(2));
    EXPECT_TRUE(g.TextMatrix(3, 0).contains("Total"));
    EXPECT_TRUE(g.TextMatrix(3, 0).contains("Sofa"));
    EXPECT_EQ(g.TextMatrix(3, 1), "");
    EXPECT_EQ(g.CellBackColor(3, 1), RGB(192, 192, 192));
    EXPECT_TRUE(g.CellFontBold(3, 0));
    EXPECT_EQ(g.RowOutlineLevel(3), 1);
    EXPECT_EQ(g.RowOutlineLevel(2), -1);

    g.Subtotal(SubtotalFunction::Sum, -1, 2, "0");  // the grand total below all data
    EXPECT_EQ(g.Rows(), 10);
    EXPECT_EQ(g.TextMatrix(9, 2), "21");             // data rows only, not the group totals
    EXPECT_EQ(g.TextMatrix(9, 0), "Grand Total");
    EXPECT_EQ(g.RowOutlineLevel(9), 0);

    g.Outline(1);  // each style shows as its total row
    std::vector<int> shown;
    for (int r = 0; r < g.Rows(); ++r)
        if (g.RowIsShown(r))
            shown.push_back(r);
    EXPECT_EQ(shown, (std::vector<int>{0, 3, 5, 8, 9}));
    g.setIsCollapsed(3, false);  // the user opens one style
    EXPECT_TRUE(g.RowIsShown(1));
    EXPECT_FALSE(g.RowIsShown(4));
    g.setIsCollapsed(9, true);   // the grand total hides everything under it
    for (int r = 1; r < 9; ++r)
        EXPECT_FALSE(g.RowIsShown(r)) << r;
    g.Outline(-1);
    for (int r = 0; r < g.Rows(); ++r)
        EXPECT_TRUE(g.RowIsShown(r)) << r;

    g.SubtotalClear();
    EXPECT_EQ(g.Rows(), 6);
    EXPECT_FALSE(g.IsSubtotal(3));
}

TEST(GridModel, SubtotalsOnTwoLevels)
{
    Grid g;
    fillStyles(g);
    g.Sort(1);
    g.Sort(0);  // styles, then fabrics within them
    g.Subtotal(SubtotalFunction::Sum, 0, 2, "0");
    g.Subtotal(SubtotalFunction::Count, 1, 2, "0");  // inner groups: style and fabric
    // Bench Grey, count, Bench Red, count, Bench total, Chair Red, count, Chair total, Sofa Blue, count, Sofa Red, count, Sofa total
    EXPECT_EQ(column(g, 2), QStringList({"Qty", "1", "1", "10", "1", "11", "5", "1", "5", "3", "1", "2", "1", "5"}));
    EXPECT_EQ(g.RowOutlineLevel(2), 2);
    EXPECT_EQ(g.RowOutlineLevel(5), 1);
    g.Outline(2);
    EXPECT_FALSE(g.RowIsShown(1));
    EXPECT_TRUE(g.RowIsShown(2));
    EXPECT_TRUE(g.RowIsShown(5));
}

TEST(GridModel, EditingAsksBeforeAndReportsAfter)
{
    Grid g;
    fillStyles(g);
    g.setColDataType(3, GridDataType::Boolean);
    g.setEditable(true);
    // The screen lets only the quantity column be edited.
    QObject::connect(&g, &Grid::BeforeEdit, [](int, int col, bool& cancel) { cancel = col != 2 && col != 3; });
    std::vector<std::pair<int, int>> after;
    QObject::connect(&g, &Grid::AfterEdit, [&](int row, int col) { after.emplace_back(row, col); });

    EXPECT_FALSE(g.beginEdit(1, 0));
    EXPECT_TRUE(g.beginEdit(1, 2));
    g.commitEdit(1, 2, "4");
    EXPECT_EQ(g.TextMatrix(1, 2), "4");
    EXPECT_FALSE(g.beginEdit(0, 2));  // never a header cell
    // A check-box cell through the model, as the view toggles it.
    EXPECT_TRUE(g.setData(g.index(2, 3), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(g.TextMatrix(2, 3), "True");
    EXPECT_TRUE(g.IsChecked(2, 3));
    EXPECT_FALSE(g.setData(g.index(2, 1), Qt::Checked, Qt::CheckStateRole));  // refused by BeforeEdit
    EXPECT_EQ(after, (std::vector<std::pair<int, int>>{{1, 2}, {2, 3}}));
    EXPECT_EQ(g.data(g.index(2, 3), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(g.data(g.index(2, 3), Qt::DisplayRole).toString(), "");

    g.setEditable(false);
    EXPECT_FALSE(g.beginEdit(1, 2));
    EXPECT_FALSE(g.flags(g.index(1, 2)).testFlag(Qt::ItemIsEditable));

    for (const char* t : {"True", "true", "-1", "1"}) {
        g.setTextMatrix(1, 3, t);
        EXPECT_TRUE(g.IsChecked(1, 3)) << t;
    }
    for (const char* t : {"False", "0", "", "yes"}) {
        g.setTextMatrix(1, 3, t);
        EXPECT_FALSE(g.IsChecked(1, 3)) << t;
    }
}

TEST(GridModel, FormatsColoursAndAlignment)
{
    Grid g;
    g.setCols(3);
    g.AddItem("Amount\tRate\tName");
    g.AddItem("1234.5\t0.06\tSofa");
    g.AddItem("\tabc\t");
    g.setColFormat(0, "$#,##0.00");
    g.setColFormat(1, "0.00%");
    EXPECT_EQ(g.TextDisplay(1, 0), "$1,234.50");
    EXPECT_EQ(g.TextMatrix(1, 0), "1234.5");  // the stored text stays
    EXPECT_EQ(g.TextDisplay(1, 1), "6.00%");
    EXPECT_EQ(g.TextDisplay(0, 0), "Amount");  // headers are not formatted
    EXPECT_EQ(g.TextDisplay(2, 0), "");
    EXPECT_EQ(g.TextDisplay(2, 1), "abc");

    // &HBBGGRR: light green &HC0FFC0, light yellow &HC0FFFF.
    EXPECT_EQ(RGB(192, 255, 192), 0xC0FFC0);
    EXPECT_EQ(RGB(255, 255, 192), 0xC0FFFF);
    EXPECT_EQ(ToQColor(0xC0FFFF), QColor(255, 255, 192));
    EXPECT_EQ(ToQColor(RGB(255, 0, 0)), QColor(255, 0, 0));
    g.setCellBackColor(1, 0, 2, 2, RGB(0, 255, 0));    // whole rows
    g.setCellBackColor(2, 1, 2, 1, RGB(255, 0, 0));    // one cell over its row's colour
    EXPECT_EQ(g.CellBackColor(1, 2), RGB(0, 255, 0));
    EXPECT_EQ(g.CellBackColor(2, 1), RGB(255, 0, 0));
    EXPECT_EQ(g.CellBackColor(2, 0), RGB(0, 255, 0));
    EXPECT_EQ(g.data(g.index(2, 1), Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_EQ(g.CellBackColor(0, 0), NoColor);

    const auto align = [&](int r, int c) { return g.data(g.index(r, c), Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask; };
    EXPECT_EQ(align(1, 0), Qt::AlignRight);   // general: numbers right
    EXPECT_EQ(align(1, 2), Qt::AlignLeft);    // text left
    EXPECT_EQ(align(0, 2), Qt::AlignHCenter); // headers centred
    g.setColAlignment(2, GridAlign::Center);
    EXPECT_EQ(align(1, 2), Qt::AlignHCenter);
}

TEST(GridModel, QuickSearchAndFindRow)
{
    Grid g;
    fillStyles(g);
    QSignalSpy top(&g, &Grid::topRowChanged);
    EXPECT_EQ(g.FindRow("ch", 1, 0), 3);
    EXPECT_EQ(g.FindRow("ch", 1, 0, true), -1);
    EXPECT_EQ(g.FindRow("Bench", 5, 0, false, true), 5);
    EXPECT_EQ(g.FindRow("Ben", 1, 0, false, true), -1);
    EXPECT_EQ(g.FindRow("Style", 0, 0), 0);

    EXPECT_EQ(g.QuickSearch("be", 0), 4);
    EXPECT_EQ(g.TopRow(), 4);
    EXPECT_EQ(g.QuickSearch("zz", 0), -1);   // no match: stays
    EXPECT_EQ(g.TopRow(), 4);
    g.setRowHidden(1, true);
    EXPECT_EQ(g.QuickSearch("so", 0), 2);    // hidden rows are passed over
    EXPECT_EQ(g.QuickSearch("", 0), 1);      // empty: back to the first data row
    EXPECT_EQ(g.TopRow(), 1);
    EXPECT_EQ(g.QuickSearch("style", 0), -1); // never the header
    EXPECT_EQ(top.count(), 3);
}

TEST(GridModel, MergedEqualCells)
{
    Grid g;
    g.setCols(5);
    g.setFixedRows(0);
    g.AddItem("\tWeek 1\tWeek 1\tWeek 2\tWeek 2");
    g.AddItem("\tMon\tTue\tMon\tTue");
    g.AddItem("A\tx\tx\tx\ty");
    g.AddItem("A\t1\t2\t3\t4");
    g.AddItem("B\t1\t2\t3\t4");
    g.setFixedRows(2);
    g.setMergeRow(0, true);
    g.setMergeCol(0, true);
    std::vector<std::tuple<int, int, int, int>> spans;
    for (const Grid::Span& s : g.MergedSpans())
        spans.emplace_back(s.row, s.col, s.rows, s.cols);
    EXPECT_EQ(spans, (std::vector<std::tuple<int, int, int, int>>{{0, 1, 1, 2}, {0, 3, 1, 2}, {2, 0, 2, 1}}));
    g.setColHidden(2, true);  // a hidden column inside a run does not break it
    g.setTextMatrix(0, 3, "Week 1");
    spans.clear();
    for (const Grid::Span& s : g.MergedSpans())
        if (s.row == 0)
            spans.emplace_back(s.row, s.col, s.rows, s.cols);
    EXPECT_EQ(spans, (std::vector<std::tuple<int, int, int, int>>{{0, 1, 1, 3}}));
}

TEST(GridModel, RowsMovedByDragAndByPosition)
{
    Grid g;
    fillStyles(g);
    std::vector<std::pair<int, int>> drops;
    QObject::connect(&g, &Grid::RowDropped, [&](int from, int to) { drops.emplace_back(from, to); });
    g.dropRow(1, 4);
    g.dropRow(1, 0);  // onto the header: nothing
    EXPECT_EQ(drops, (std::vector<std::pair<int, int>>{{1, 4}}));
    g.setRowPosition(1, 4);
    EXPECT_EQ(column(g, 1), QStringList({"Fabric", "Blue", "Red", "Grey", "Red", "Red"}));
    EXPECT_EQ(g.TextMatrix(4, 0), "Sofa");
}

TEST(GridModel, RedrawOffBatchesTheChanges)
{
    Grid g;
    QAbstractItemModelTester tester(&g, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy inserted(&g, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(&g, &QAbstractItemModel::modelReset);
    g.setRedraw(false);
    fillStyles(g);
    g.Subtotal(SubtotalFunction::Sum, 0, 2);
    g.Sort(1);
    g.setRedraw(true);
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(g.rowCount(), 6);
    EXPECT_EQ(g.Row(), 1);
}
