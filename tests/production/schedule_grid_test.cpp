#include "production/Lines.h"
#include "production/ScheduleGrid.h"
#include "ScheduleFixture.h"

#include <gtest/gtest.h>

using namespace oe;
using namespace oe::test;

namespace {

using ScheduleLoadTest = ScheduleFixture;

// One header per date and active line, one grid row per schedule row, what
// each cell shows, and inactive lines left out.
TEST_F(ScheduleLoadTest, BlocksCellsAndRunTimes)
{
    const qint64 s = schedule(mon, 1);
    const qint64 onA = item(s, lineA, 2, 3, 1);
    const qint64 stock = item(s, lineB, 1, 3);
    const qint64 zero = item(s, lineZero, 1, 3);
    item(s, lineOff, 1, 9);
    const qint64 chairRow = item(s, lineB, 2, 2, 0, chair);
    EXPECT_EQ(load(mon, mon.addDays(1)), true);

    // Title, then 2 dates x 3 active lines of headers and 4 schedule rows.
    EXPECT_EQ(grid.Rows(), 1 + 6 + 4);
    EXPECT_EQ(grid.TextMatrix(0, SchedCol::Info), "Customer/Order Info");
    const int a = headerOf(mon, "A Line");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(grid.TextMatrix(a, SchedCol::Mark), "-");
    EXPECT_EQ(grid.TextMatrix(a, SchedCol::Qty), "3");
    EXPECT_EQ(grid.CellBackColor(a, SchedCol::Frame), RGB(255, 255, 192));
    EXPECT_EQ(headerOf(mon.addDays(1), "C Zero"), grid.Rows() - 1);
    EXPECT_EQ(grid.TextMatrix(grid.Rows() - 1, SchedCol::Qty), "0");

    // The sofa has two frames on its bill: its row shows once, with the first.
    const int r = rowOf(onA);
    ASSERT_EQ(r, a + 1);
    EXPECT_EQ(grid.TextMatrix(r, SchedCol::Mark), "");
    EXPECT_EQ(grid.TextMatrix(r, SchedCol::Date), "3/4/2024");
    EXPECT_EQ(grid.TextMatrix(r, SchedCol::Order), "2");
    EXPECT_EQ(grid.TextMatrix(r, SchedCol::Style), "Sofa");
    EXPECT_EQ(grid.TextMatrix(r, SchedCol::Info), QString("Acme Furniture - SO-77(%1-1)").arg(order));
    EXPECT_EQ(grid.TextMatrix(r, SchedCol::Pattern), "P-12");
    EXPECT_EQ(grid.TextMatrix(r, SchedCol::ShipDate), "3/12/2024");
    EXPECT_EQ(grid.TextMatrix(r, SchedCol::Frame), "Frame B");
    // 3 x 412.5 s, divided by the line's efficiency 0.9 and rounded.
    EXPECT_EQ(grid.TextMatrix(r, SchedCol::RunTime), "1237.5");
    EXPECT_EQ(grid.TextMatrix(r, SchedCol::RunTimeEff), "1375");
    EXPECT_TRUE(grid.ColHidden(SchedCol::LineID));
    EXPECT_FALSE(grid.ColHidden(SchedCol::SIID));

    const int st = rowOf(stock);
    EXPECT_EQ(grid.TextMatrix(st, SchedCol::Info), "Stock");
    EXPECT_EQ(grid.TextMatrix(st, SchedCol::ShipDate), "");
    EXPECT_EQ(grid.TextMatrix(st, SchedCol::RunTimeEff), "1238");  // no efficiency stored: 1, rounded half to even
    EXPECT_EQ(grid.TextMatrix(rowOf(zero), SchedCol::RunTimeEff), "1237.5");  // efficiency 0: undivided
    EXPECT_EQ(grid.TextMatrix(rowOf(chairRow), SchedCol::RunTime), "0");     // no run time on that line
    EXPECT_EQ(grid.TextMatrix(rowOf(chairRow), SchedCol::Frame), "");
    EXPECT_LT(st, rowOf(chairRow));  // run order within the block
}

TEST_F(ScheduleLoadTest, SortsWithinEachBlock)
{
    const qint64 s = schedule(mon);
    const qint64 sofaFirst = item(s, lineB, 1, 1);
    const qint64 chairSecond = item(s, lineB, 2, 1, 0, chair);
    load(mon, mon, ScheduleSort::RunOrder);
    EXPECT_LT(rowOf(sofaFirst), rowOf(chairSecond));
    load(mon, mon, ScheduleSort::Style);
    EXPECT_GT(rowOf(sofaFirst), rowOf(chairSecond));
    EXPECT_EQ(grid.TextMatrix(rowOf(sofaFirst), SchedCol::Order), "1");  // the stored run order stays
    load(mon, mon, ScheduleSort::Frame);  // the chair has no frame: first
    EXPECT_GT(rowOf(sofaFirst), rowOf(chairSecond));
}

TEST_F(ScheduleLoadTest, EmptyRangesAndTheReleasedFlag)
{
    schedule(mon, QVariant());
    EXPECT_EQ(load(mon.addDays(1), mon), std::nullopt);  // start after end
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(load(mon, mon), std::nullopt);  // a schedule without rows
    EXPECT_EQ(grid.Rows(), 4);
    item(db().scalar("SELECT ID FROM Schedule").toLongLong(), lineA, 1, 1);
    EXPECT_EQ(load(mon, mon), false);  // no value counts as not released
}

// Refresh runs the same few statements for one week and for four.
TEST_F(ScheduleLoadTest, StatementsDoNotGrowWithTheRange)
{
    for (int d = 0; d < 28; ++d) {
        const qint64 s = schedule(mon.addDays(d));
        for (qint64 line : {lineA, lineB, lineZero})
            item(s, line, 1, 2, d % 2);
    }
    auto statements = [&](int days) {
        const qint64 before = db().statementCount();
        load(mon, mon.addDays(days - 1));
        return db().statementCount() - before;
    };
    const qint64 week = statements(7);
    EXPECT_EQ(grid.Rows(), 1 + 7 * 3 * 2);
    const qint64 month = statements(28);
    EXPECT_EQ(grid.Rows(), 1 + 28 * 3 * 2);
    EXPECT_EQ(week, month);
    EXPECT_LE(month, 3);
}

TEST_F(ScheduleLoadTest, SummaryTotalsBlocksAndLines)
{
    const qint64 s1 = schedule(mon), s2 = schedule(mon.addDays(1));
    item(s1, lineA, 1, 3);
    item(s2, lineA, 1, 3);
    item(s2, lineB, 1, 4, 0, chair);
    load(mon, mon.addDays(1));
    InitScheduleSummary(summary, ActiveLines(db()));
    RefreshScheduleSummary(grid, summary, false);
    const int a = headerOf(mon, "A Line");
    EXPECT_EQ(grid.TextMatrix(a, SchedCol::RunTime), "0.34h");     // 1237.5 s
    EXPECT_EQ(grid.TextMatrix(a, SchedCol::RunTimeEff), "0.38h");  // 1375 s
    const int emptyBlock = headerOf(mon, "B Line");
    EXPECT_EQ(grid.TextMatrix(emptyBlock, SchedCol::Qty), "0");
    EXPECT_EQ(grid.TextMatrix(emptyBlock, SchedCol::RunTime), "0.00h");
    // Line A over both dates; the last block (C Zero, day 2) is counted too.
    ASSERT_EQ(summary.Rows(), 5);
    EXPECT_EQ(summary.TextMatrix(1, SumCol::Line), "A Line");
    EXPECT_EQ(summary.TextMatrix(1, SumCol::Pieces), "6");
    EXPECT_EQ(summary.TextMatrix(1, SumCol::TimeSeconds), "2475");
    EXPECT_EQ(summary.TextMatrix(1, SumCol::Time), "0.69h");
    EXPECT_EQ(summary.TextMatrix(2, SumCol::Pieces), "4");
    EXPECT_EQ(summary.TextMatrix(4, SumCol::Line), "Total");
    EXPECT_EQ(summary.TextMatrix(4, SumCol::Pieces), "10");
    EXPECT_EQ(summary.TextMatrix(4, SumCol::TimeEff), "0.76h");
    EXPECT_TRUE(summary.ColHidden(SumCol::TimeSeconds));
}

TEST(ScheduleTexts, HoursAndOrderTexts)
{
    EXPECT_EQ(HoursText(5400), "1.50h");
    EXPECT_EQ(HoursText(0), "0.00h");
    EXPECT_EQ(HoursText(1237.5), "0.34h");
    EXPECT_EQ(ScheduleOrderText("Acme", "SO-1", "12", "3"), "Acme - SO-1(12-3)");
    EXPECT_EQ(ScheduleOrderText("", "", "", ""), "Stock");
    EXPECT_EQ(WholeQty(u"2.5"), 2);
    EXPECT_EQ(WholeQty(u"x"), 0);
}

} // namespace
