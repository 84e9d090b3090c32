// The 365-day standing and the point navigator's grid built from it.
#include "hr/Attendance.h"
#include "HrFixture.h"
#include "runtime/Format.h"

#include <gtest/gtest.h>

using namespace oe;
using namespace oe::hr;
using namespace oe::test;

namespace {

// Every date in these cases is counted back from this day. The default load range runs from six
// days before it through it, which gives seven day columns.
const QDate End(2024, 6, 30);  // the end date of the cases

class StandingTest : public DbTest {
protected:
    // Creates four items. PD passes true as the third flag, and the tests treat it as the
    // personal-day item that stays out of totals. PA has zero points and is used as the credit.
    void SetUp() override
    {
        // The base setup has to run first, so db() is ready before the items are inserted.
        DbTest::SetUp();
        tardy = hr.item("T", 1);
        personal = hr.item("PD", 1, true, false);
        credit = hr.item("PA", 0, false, false);
        late = hr.item("L", 0.5);
    }
    // Loads the grid as of End over the range start..End.
    void load(const QDate& start = End.addDays(-6), PointSort sort = PointSort::Department, bool inactives = false)
    {
        // Each call rebuilds both grids from scratch. That is why ListingAndOrder can reload with
        // another sort and read only the new rows. The options struct goes start, end, sort,
        // inactives.
        LoadPointGrid(db(), {start, End, sort, inactives}, grid, dates);
    }
    // Rows 0 to 2 are the fixed header rows, and hidden column 0 holds the employee ID as text. An
    // employee who is not listed gives -1.
    int rowOf(qint64 id) const
    {
        for (int r = 3; r < grid.Rows(); ++r)
            if (grid.TextMatrix(r, 0) == QString::number(id))
                return r;
        return -1;
    }
    // Summary columns are counted from the right because the number of day columns changes with
    // the range. For example, seven days give 17 columns, so kTotalFromRight picks column 17 minus
    // it.
    QString summary(qint64 id, int fromRight) const { return grid.TextMatrix(rowOf(id), grid.Cols() - fromRight); }

    // The lambda defers the db() call to each use, instead of handing HrData a database while the
    // fixture is still being built.
    HrData hr{[this]() -> Db& { return db(); }};
    qint64 tardy = 0, personal = 0, credit = 0, late = 0;
    // dates is filled alongside grid with the same width. Row 0 holds each day column's date as
    // M/d/yyyy.
    Grid grid, dates;
};

// Entries around the window's ends, hires and rehires, personal days,
// deletions and items that are gone, each on an employee of its own: the
// one-employee total and the navigator's column agree.
TEST_F(StandingTest, TotalCountsTheWindowSinceTheLatestHire)
{
    // Missing stands for an entry that points at item 9999, which none of this fixture's items
    // uses.
    enum Kind { Tardy, Personal, Credit, Missing };
    struct Entry {
        int daysBefore;  // days before End (negative: after End)
        Kind kind;
        double points;
        // This is a QVariant so that a case can store a null flag as well as 0 or 1.
        QVariant deleted = 0;
    };
    const struct Case {
        const char* label;
        std::vector<QDate> hires;
        std::vector<Entry> entries;
        // The expected value is checked both through TotalPoints and through the navigator's total
        // column.
        double total;
    } cases[] = {
        {"first day of the window counts", {QDate(2020, 1, 1)}, {{365, Tardy, 1}}, 1},
        {"the day before it does not", {QDate(2020, 1, 1)}, {{366, Tardy, 1}}, 0},
        {"the end day counts, the day after not", {QDate(2020, 1, 1)}, {{0, Tardy, 1}, {-1, Tardy, 2}}, 1},
        {"no hire, no total", {}, {{3, Tardy, 1}}, 0},
        {"an action other than a hire is no hire", {}, {{3, Tardy, 1}}, 0},
        {"points before the latest hire are ignored",
         {QDate(2020, 1, 1), QDate(2024, 3, 1)},
         {{End.daysTo(QDate(2024, 3, 1)) * -1, Tardy, 1}, {-End.daysTo(QDate(2024, 2, 29)), Tardy, 4}},
         1},
        {"the older hire does not win by order", {QDate(2024, 3, 1), QDate(2020, 1, 1)},
         {{-End.daysTo(QDate(2024, 2, 29)), Tardy, 4}}, 0},
        {"personal days stay out", {QDate(2020, 1, 1)}, {{5, Personal, 1}, {6, Tardy, 1}}, 1},
        {"deleted stay out, an empty flag counts", {QDate(2020, 1, 1)},
         {{5, Tardy, 1, 1}, {6, Tardy, 1, QVariant()}}, 1},
        {"an entry whose item is gone stays out", {QDate(2020, 1, 1)}, {{5, Missing, 3}}, 0},
        {"a credit lowers the total", {QDate(2020, 1, 1)}, {{5, Tardy, 3}, {4, Credit, -1}}, 2},
        {"fractions add", {QDate(2020, 1, 1)}, {{5, Tardy, 0.5}, {4, Tardy, 0.25}}, 0.75},
    };
    // Ids are paired with their cases so that one load after all inserts can check every employee.
    std::vector<std::pair<qint64, const Case*>> made;
    int n = 0;
    for (const Case& c : cases) {
        // The number is padded to two digits, so the twelve cases become Emp 00 to Emp 11.
        const qint64 id = hr.employee(QString("Emp %1").arg(n++, 2, 10, QChar('0')));
        for (const QDate& h : c.hires)
            hr.hire(id, h);
        // Each case without a hire gets a Terminated action instead. The zero total then shows
        // that only a hire opens the window.
        if (c.hires.empty())
            hr.action(id, "Terminated", QDate(2020, 1, 1));
        for (const Entry& e : c.entries) {
            // Any kind other than the three real items maps to item 9999.
            const qint64 item = e.kind == Tardy ? tardy : e.kind == Personal ? personal : e.kind == Credit ? credit : 9999;
            // Turns the day offset back into a date. 365 gives 7/1/2023, 121 gives 3/1/2024, and
            // -1 gives 7/1/2024.
            hr.entry(id, item, End.addDays(-e.daysBefore), e.points, e.deleted);
        }
        made.push_back({id, &c});
    }
    load();
    for (const auto& [id, c] : made) {
        SCOPED_TRACE(c->label);
        // TotalPoints is asked as of End. The grid cell holds the same number as CStr text, for
        // example "0.75".
        EXPECT_DOUBLE_EQ(TotalPoints(db(), id, End), c->total);
        EXPECT_EQ(summary(id, kTotalFromRight), CStr(c->total));
    }
}

// The write-up's window ends now, on the server's clock: an entry dated
// at midnight exactly 365 days back lies outside it unless now is itself
// midnight; today always lies inside.
TEST(StandingWindow, YearToMomentTakesDatesAsMidnight)
{
    // The window starts on the first whole date whose midnight is not earlier than now minus 365
    // days. At 8:30 on 6/30/2024 the start is 7/1/2023 8:30, so 7/1 is out and 7/2 is the first
    // date. In the 2024 leap year, 3/1/2024 23:59:59 minus 365 days is 3/2/2023 23:59:59, giving
    // 3/3.
    const struct {
        QDateTime now;
        QDate from, to;
    } cases[] = {
        {QDateTime(End, QTime(8, 30)), QDate(2023, 7, 2), End},
        {QDateTime(End, QTime(0, 0)), QDate(2023, 7, 1), End},
        {QDateTime(End, QTime(0, 0, 1)), QDate(2023, 7, 2), End},
        {QDateTime(QDate(2024, 3, 1), QTime(23, 59, 59)), QDate(2023, 3, 3), QDate(2024, 3, 1)},
    };
    for (const auto& c : cases) {
        const DayWindow w = YearToMoment(c.now);
        EXPECT_EQ(w.from, c.from) << c.now.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(w.to, c.to);
    }
    // The date-based window used by the standing keeps the day exactly 365 back, unlike the window
    // that ends at a moment.
    EXPECT_EQ(YearTo(End).from, QDate(2023, 7, 1));
}

// The 90-day mark, the personal days and perfect attendance of the year.
TEST_F(StandingTest, MarksOfTheSummaryColumns)
{
    // This is a zero-point item with the fourth flag true. A zero entry on it clears both the
    // 90-day mark and the perfect-attendance mark, whereas a zero on PA keeps them.
    const qint64 zeroCounts = hr.item("Z", 0, false, true);
    struct Entry {
        int daysBefore;
        qint64 item;
        double points;
    };
    // Offsets count back from End. 90 is 4/1/2024, 91 is 3/31/2024, and 200 is 12/13/2023, which
    // is last year. -30 and -40 fall in July and August 2024, after End but in its year.
    const struct Case {
        const char* label;
        std::vector<Entry> entries;
        const char* noPoints90;
        const char* personalDays;
        const char* perfect;
    } cases[] = {
        {"no entries", {}, "X", "", "X"},
        {"a point on day 90 removes the mark", {{90, tardy, 1}}, "", "", ""},
        {"a point on day 91 keeps it", {{91, tardy, 1}}, "X", "", ""},
        {"a credit restarts the 90 days", {{10, credit, -1}}, "", "", "X"},
        {"a zero on an item that does not count keeps it", {{10, credit, 0}}, "X", "", "X"},
        {"a zero on an item that counts removes both", {{10, zeroCounts, 0}}, "", "", ""},
        {"after the end date but in its year", {{-30, tardy, 1}, {-40, personal, 1}}, "X", "1", ""},
        {"personal days of last year do not count", {{200, personal, 1}, {20, personal, 0.5}}, "X", "0.5", "X"},
        {"last year's points keep perfect attendance", {{200, tardy, 1}}, "X", "", "X"},
    };
    std::vector<std::pair<qint64, const Case*>> made;
    int n = 0;
    for (const Case& c : cases) {
        const qint64 id = hr.employee(QString("Emp %1").arg(n++, 2, 10, QChar('0')));
        for (const Entry& e : c.entries)
            hr.entry(id, e.item, End.addDays(-e.daysBefore), e.points);
        made.push_back({id, &c});
    }
    load();
    for (const auto& [id, c] : made) {
        SCOPED_TRACE(c->label);
        const int r = rowOf(id);
        // Guards against a missing row (-1) before the summary cells are read.
        ASSERT_GT(r, 2);
        EXPECT_EQ(summary(id, kNoPointsFromRight), c->noPoints90);
        EXPECT_EQ(summary(id, kPersonalFromRight), c->personalDays);
        EXPECT_EQ(summary(id, kPerfectFromRight), c->perfect);
        // A mark's cell is green exactly when it holds "X".
        EXPECT_EQ(grid.CellBackColor(r, grid.Cols() - kNoPointsFromRight) == kGreen, *c->noPoints90 == 'X');
        EXPECT_EQ(grid.CellBackColor(r, grid.Cols() - kPerfectFromRight) == kGreen, *c->perfect == 'X');
        EXPECT_EQ(summary(id, kTotalFromRight), "0");  // nobody here was hired
    }
}

// The layout: N + 10 columns, the header rows, the hidden dates, the day
// cells with their item names and colours, the write-up cells.
TEST_F(StandingTest, GridLaysOutDaysAndSummaries)
{
    const qint64 a = hr.employee("Ann", "Cut");
    const qint64 zeroCounts = hr.item("Z", 0, false, true);
    hr.entry(a, tardy, QDate(2024, 6, 29), 1);       // red
    hr.entry(a, personal, QDate(2024, 6, 28), 1);    // yellow
    hr.entry(a, credit, QDate(2024, 6, 27), 0);      // green
    hr.entry(a, zeroCounts, QDate(2024, 7, 1), 0);   // outside the range
    hr.entry(a, zeroCounts, QDate(2024, 6, 26), 0);  // not coloured
    hr.entry(a, tardy, QDate(2024, 6, 25), 1, 1);    // deleted
    hr.entry(a, tardy, QDate(2024, 6, 30), 1);
    hr.entry(a, credit, QDate(2024, 6, 30), -1);     // the later one wins the day
    hr.entry(a, 9999, QDate(2024, 6, 24), 1);        // item gone: empty cell
    // Only the fourth write-up slot is set. The row shows it as "05/02/24 - boss", and the unset
    // slot beside it shows " - ".
    db().exec("UPDATE LineEmployees SET WriteUpDate4 = :d, WriteUpBy4 = 'boss' WHERE ID = :id",
              {{":d", QDate(2024, 5, 2)}, {":id", a}});
    // The range 5/30 to 6/30/2024 inclusive is 32 days: May 30 and 31 plus the thirty days of
    // June.
    load(QDate(2024, 5, 30));
    const int days = 32;
    // The ten non-day columns are three fixed ones on the left and seven summary columns on the
    // right.
    ASSERT_EQ(grid.Cols(), days + 10);
    EXPECT_EQ(grid.FixedRows(), 3);
    EXPECT_EQ(grid.FixedCols(), 3);
    EXPECT_TRUE(grid.ColHidden(0));
    EXPECT_TRUE(grid.MergeRow(0));
    // Row 0 is merged by month. May covers columns 3 and 4, and June starts at column 5.
    EXPECT_EQ(grid.TextMatrix(0, 3), "May 2024");
    EXPECT_EQ(grid.TextMatrix(0, 5), "June 2024");
    // 5/30/2024 is a Thursday, so 6/2 at column 6 is a Sunday.
    EXPECT_EQ(grid.TextMatrix(1, 3), "Th");
    EXPECT_EQ(grid.TextMatrix(1, 6), "Su");
    EXPECT_EQ(grid.TextMatrix(2, 3), "30");
    EXPECT_EQ(grid.TextMatrix(2, 5), "1");
    EXPECT_EQ(grid.TextMatrix(2, 2), "Employee");
    EXPECT_EQ(grid.TextMatrix(2, grid.Cols() - 4), "Pefect Attendance");
    EXPECT_EQ(grid.TextMatrix(2, grid.Cols() - 1), "10 Pt Writeup");
    // The last day sits at column days + 2 = 34. The first summary column, 35, has no date.
    ASSERT_EQ(dates.Cols(), grid.Cols());
    EXPECT_EQ(dates.TextMatrix(0, 3), "5/30/2024");
    EXPECT_EQ(dates.TextMatrix(0, days + 2), "6/30/2024");
    EXPECT_EQ(dates.TextMatrix(0, days + 3), "");

    const int r = rowOf(a);
    // Maps a June day to its column. For example, June 29 is 30 days after 5/30 and so lands in
    // column 33.
    auto day = [&](int d) { return 3 + int(QDate(2024, 5, 30).daysTo(QDate(2024, 6, d))); };
    const struct {
        int d;
        const char* text;
        VbColor back;
    } cells[] = {
        {29, "T", kRed}, {28, "PD", kYellow}, {27, "PA", kGreen}, {26, "Z", NoColor},
        {25, "", NoColor}, {30, "PA", kGreen}, {24, "", NoColor},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(c.d);
        EXPECT_EQ(grid.TextMatrix(r, day(c.d)), c.text);
        EXPECT_EQ(grid.CellBackColor(r, day(c.d)), c.back);
    }
    EXPECT_EQ(grid.TextMatrix(r, grid.Cols() - 3), "05/02/24 - boss");
    EXPECT_EQ(grid.TextMatrix(r, grid.Cols() - 2), " - ");
}

// One day gives eleven columns; a reversed range gives a grid without day
// columns and does not fail.
TEST_F(StandingTest, OneDayAndReversedRanges)
{
    const qint64 a = hr.employee("Ann");
    hr.entry(a, tardy, End, 1);
    // Start equal to end gives exactly one day column, column 3.
    load(End);
    EXPECT_EQ(grid.Cols(), 11);
    EXPECT_EQ(grid.TextMatrix(rowOf(a), 3), "T");
    // With the start after the end there are no day columns, so column 3 becomes the first summary
    // header.
    load(End.addDays(5));
    EXPECT_EQ(grid.Cols(), 10);
    EXPECT_EQ(grid.TextMatrix(2, 3), "No Points Last Ninety Days");
    EXPECT_EQ(summary(a, kTotalFromRight), "0");
}

// Who is listed, with which suffix, in which order.
TEST_F(StandingTest, ListingAndOrder)
{
    const qint64 bob = hr.employee("Bob", "Sew");
    const qint64 amy = hr.employee("Amy", "Wrap");
    const qint64 cal = hr.employee("Cal", "Cut");
    const qint64 gone = hr.employee("Gus", "Cut", 1, 1);
    const qint64 blank = hr.employee("Eve", "Cut", 1, QVariant());
    // An employee whose third argument is 0 or null is never listed, active or not.
    hr.employee("Untracked", "Cut", 0);
    hr.employee("Empty tracking", "Cut", QVariant());
    for (qint64 id : {bob, amy, cal})
        hr.hire(id, QDate(2020, 1, 1));
    hr.entry(bob, tardy, End, 1);
    hr.entry(cal, tardy, End, 1);
    hr.entry(cal, tardy, End.addDays(-1), 1);
    // Column 2 holds the employee name.
    auto ids = [&] {
        QStringList out;
        for (int r = 3; r < grid.Rows(); ++r)
            out << grid.TextMatrix(r, 2);
        return out.join(",");
    };
    load(End, PointSort::Department);
    // The department sort orders Cut, Sew, Wrap. The points sort puts Cal's 2 ahead of Bob's 1 and
    // Amy's 0.
    EXPECT_EQ(ids(), "Cal,Bob,Amy");
    load(End, PointSort::Name);
    EXPECT_EQ(ids(), "Amy,Bob,Cal");
    load(End, PointSort::Points);
    EXPECT_EQ(ids(), "Cal,Bob,Amy");
    // With inactives shown, Gus (InActive 1) gets the suffix. Eve, whose InActive is null, is
    // listed only here and without a suffix.
    load(End, PointSort::Name, true);
    EXPECT_EQ(ids(), "Amy,Bob,Cal,Eve,Gus (InActive)");
    (void)gone;
    (void)blank;
}

// "PA" proposes a credit that never takes the total below zero.
TEST(PaCreditTest, FromTheShownTotal)
{
    const struct {
        const char* total;
        const char* credit;
    } cases[] = {{"3", "-1.0"}, {"1.5", "-1.0"}, {"1", "-1"}, {"0.5", "-0.5"}, {"0", "0"}, {"-2", "0"}, {"", "0"}};
    for (const auto& c : cases)
        EXPECT_EQ(PaCredit(c.total), c.credit) << c.total;
}

} // namespace
