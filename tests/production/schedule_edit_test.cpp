#include "production/Lines.h"
#include "production/ScheduleGrid.h"
#include "ScheduleFixture.h"

#include <gtest/gtest.h>

using namespace oe;
using namespace oe::test;

namespace {

// A day of two lines: A holds three rows (run order 1, 2, 3), B two.
class ScheduleEditTest : public ScheduleFixture {
protected:
    void SetUp() override
    {
        ScheduleFixture::SetUp();
        sched = schedule(mon);
        a = threeOnA(sched);
        for (int i = 1; i <= 2; ++i)
            b.push_back(item(sched, lineB, i, i));
        load(mon, mon);
        InitScheduleSummary(summary, ActiveLines(db()));
        RefreshScheduleSummary(grid, summary, true);
    }
    QStringList column(int col) const
    {
        QStringList out;
        for (int r = 1; r < grid.Rows(); ++r)
            out << grid.TextMatrix(r, col);
        return out;
    }
    QString ids() const { return column(SchedCol::SIID).join(','); }
    QString id(qint64 v) const { return QString::number(v); }
    qint64 sched = 0;
    std::vector<qint64> a, b;
};

TEST_F(ScheduleEditTest, DragMovesTheSelectionAndRenumbersInRunOrder)
{
    // Rows: 1 A, 2-4 a1 a2 a3, 5 B, 6-7 b1 b2, 8 C.
    // The third row of A dragged just under its header.
    MoveDraggedRows(grid, 4, 4, 2);
    RefreshScheduleSummary(grid, summary, true);
    EXPECT_EQ(column(SchedCol::SIID).mid(1, 3), (QStringList{id(a[2]), id(a[0]), id(a[1])}));
    EXPECT_EQ(column(SchedCol::Order).mid(1, 3), (QStringList{"1", "2", "3"}));

    // a1 and a2 dragged down into B's block: both follow, in their order,
    // and take B's line.
    load(mon, mon);
    MoveDraggedRows(grid, 2, 3, 6);
    RefreshScheduleSummary(grid, summary, true);
    EXPECT_EQ(ids(), QString(",%1,,%2,%3,%4,%5,").arg(a[2]).arg(b[0]).arg(a[0]).arg(a[1]).arg(b[1]));
    EXPECT_EQ(grid.TextMatrix(5, SchedCol::LineID), id(lineB));
    EXPECT_EQ(grid.TextMatrix(5, SchedCol::Line), "B Line");
    EXPECT_EQ(grid.TextMatrix(5, SchedCol::Order), "2");

    // A selection whose second row is a header moves only its first row.
    load(mon, mon);
    MoveDraggedRows(grid, 4, 6, 7);
    EXPECT_EQ(ids(), QString(",%1,%2,,%3,%4,%5,").arg(a[0]).arg(a[1]).arg(b[0]).arg(b[1]).arg(a[2]));
}

TEST_F(ScheduleEditTest, SplitAndItsRefusals)
{
    // Row 3 holds a2: quantity 20, run time 20 x 412.5.
    EXPECT_EQ(SplitScheduleRow(grid, 3, "5"), SplitResult::Split);
    EXPECT_EQ(grid.TextMatrix(4, SchedCol::Qty), "5");
    EXPECT_EQ(grid.TextMatrix(4, SchedCol::SIID), "");
    EXPECT_EQ(grid.TextMatrix(4, SchedCol::OrderID), id(order));  // the order link goes with the part
    EXPECT_EQ(grid.TextMatrix(4, SchedCol::RunTime), "2062.5");
    EXPECT_EQ(grid.TextMatrix(4, SchedCol::Frame), "");
    EXPECT_EQ(grid.TextMatrix(3, SchedCol::Qty), "15");
    EXPECT_EQ(grid.TextMatrix(3, SchedCol::RunTime), "6187.5");
    EXPECT_EQ(grid.TextMatrix(3, SchedCol::SIID), id(a[1]));

    struct Case {
        int row;
        const char* qty;
        SplitResult result;
    } cases[] = {
        {3, "0", SplitResult::InvalidQuantity},  {3, "15", SplitResult::InvalidQuantity},
        {3, "abc", SplitResult::InvalidQuantity}, {7, "1", SplitResult::InvalidQuantity},  // b1 holds 1
        {1, "1", SplitResult::Nothing},           {0, "1", SplitResult::Nothing},
    };
    for (const Case& c : cases) {
        const int rows = grid.Rows();
        EXPECT_EQ(SplitScheduleRow(grid, c.row, c.qty), c.result) << c.row << ' ' << c.qty;
        EXPECT_EQ(grid.Rows(), rows);
    }
}

TEST_F(ScheduleEditTest, DeleteDuplicateAndTheStockPanel)
{
    // A selection from a2 to b1 spans B's header: the rows of both blocks go,
    // both headers stay, the saved IDs are listed once.
    QList<qint64> deleted;
    DeleteScheduleRows(grid, 6, 3, deleted);
    EXPECT_EQ(ids(), QString(",%1,,%2,").arg(a[0]).arg(b[1]));
    EXPECT_EQ(deleted, (QList<qint64>{b[0], a[2], a[1]}));

    // A duplicate is a stock copy under its source.
    EXPECT_FALSE(DuplicateScheduleRow(grid, 1));
    ASSERT_TRUE(DuplicateScheduleRow(grid, 2));
    EXPECT_EQ(grid.TextMatrix(3, SchedCol::Qty), "10");
    EXPECT_EQ(grid.TextMatrix(3, SchedCol::Notes), "n");
    for (int c : {SchedCol::OrderID, SchedCol::OrderRow, SchedCol::Info, SchedCol::SIID, SchedCol::ShipDate})
        EXPECT_EQ(grid.TextMatrix(3, c), "") << c;

    StockEntry e = chairEntry(mon, "B Line", lineB);
    e.note = "rush";
    const int header = headerOf(mon, "B Line");
    ASSERT_TRUE(InsertStockRow(grid, e));
    EXPECT_EQ(grid.TextMatrix(header + 1, SchedCol::Style), "Chair");
    EXPECT_EQ(grid.TextMatrix(header + 1, SchedCol::RunTime), "200");
    EXPECT_EQ(grid.TextMatrix(header + 2, SchedCol::SIID), id(b[1]));  // above the rows already there
    e.date = mon.addDays(1);
    EXPECT_FALSE(InsertStockRow(grid, e));  // outside the range shown

    // Editing a row keeps its order link and ID.
    e.qty = "7";
    UpdateScheduleRow(grid, 2, e);
    EXPECT_EQ(grid.TextMatrix(2, SchedCol::Style), "Chair");
    EXPECT_EQ(grid.TextMatrix(2, SchedCol::RunTime), "350");
    EXPECT_EQ(grid.TextMatrix(2, SchedCol::SIID), id(a[0]));
    EXPECT_EQ(grid.TextMatrix(2, SchedCol::OrderID), id(order));
    RefreshScheduleSummary(grid, summary, false);
    EXPECT_EQ(grid.TextMatrix(2, SchedCol::LineID), id(lineA));  // the block decides the line
}

TEST_F(ScheduleEditTest, CollapseAndSelectionTotals)
{
    ToggleScheduleBlock(grid, 1, 1);  // not the mark column
    EXPECT_FALSE(grid.RowHidden(2));
    ToggleScheduleBlock(grid, 1, 0);
    EXPECT_EQ(grid.TextMatrix(1, SchedCol::Mark), "+");
    EXPECT_TRUE(grid.RowHidden(2));
    EXPECT_TRUE(grid.RowHidden(4));
    EXPECT_FALSE(grid.RowHidden(5));
    // The hidden rows count; headers do not.
    const ScheduleTotals t = ScheduleSelectionTotals(grid, 6, 1);
    EXPECT_EQ(t.pieces, 10 + 20 + 30 + 1);
    EXPECT_DOUBLE_EQ(t.time, 61 * 412.5);
    // The clipboard copy leaves the collapsed rows and six columns out.
    const QString copy = ScheduleClipboardText(grid);
    const QStringList lines = copy.split('\r');
    EXPECT_EQ(lines.size(), grid.Rows() - 3);
    EXPECT_TRUE(lines[0].startsWith("Date\tLine\tStyle\tBody Fabric\tPillow Fabric\tQty\tCustomer/Order Info\tRun Time"));
    EXPECT_FALSE(copy.endsWith('\r'));
    EXPECT_FALSE(grid.ColHidden(SchedCol::Notes));  // shown again afterwards
    EXPECT_TRUE(grid.ColHidden(SchedCol::LineID));
    ToggleScheduleBlock(grid, 1, 0);
    EXPECT_FALSE(grid.RowHidden(3));
}

} // namespace
