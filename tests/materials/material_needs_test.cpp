/*
 * Tests the materials needs calculations against a fixture database: weekly need and purchase
 * cells over a ten-week window, daily cells with a Current column, month-by-month past usage, and
 * the list of active materials. Most tests run a table of cases through eachCase. eachCase
 * rebuilds the database for each case, with foam at 2 on the SKU's detail bill. filled or
 * filledDays flattens the filled cells into a map of text, which is compared with the case's
 * expected map. Quantities work out as pieces times the bill quantity.
 */
#include "materials/MaterialNeeds.h"
#include "NeedsFixture.h"

#include <functional>
#include <map>

using namespace oe;
using namespace oe::materials;
using namespace oe::test;

namespace {

// Week 1 runs from Monday 12/14/2026 to Sunday 12/20/2026.
const QDate kWed(2026, 12, 16);
// Returns the Monday of week k of the window, moved by dayFromMonday days: wk(1, 6) is week 1's
// Sunday and wk(1, -1) the day before week 1 starts.
QDate wk(int k, int dayFromMonday = 0) { return QDate(2026, 12, 14).addDays(7 * (k - 1) + dayFromMonday); }

// The filled cells of a raw material: "S3" the need of week 3, "P1" the
// purchases of week 1, "U" the unscheduled need.
std::map<std::string, std::string> filled(const WeekCellsByID& all, qint64 id)
{
    std::map<std::string, std::string> out;
    // A material absent from the result gives an empty map, so an expectation of no cells also
    // holds when the material is not listed at all.
    const auto it = all.find(id);
    if (it == all.end())
        return out;
    // Weeks run 1 to kWeeks while the arrays are zero-based, hence k - 1. Only cells marked filled
    // become keys, so an empty cell and a cell holding 0 stay distinct.
    for (int k = 1; k <= kWeeks; ++k) {
        if (it->second.sched[size_t(k - 1)].filled)
            out["S" + std::to_string(k)] = it->second.sched[size_t(k - 1)].text().toStdString();
        if (it->second.po[size_t(k - 1)].filled)
            out["P" + std::to_string(k)] = it->second.po[size_t(k - 1)].text().toStdString();
    }
    if (it->second.unscheduled.filled)
        out["U"] = it->second.unscheduled.text().toStdString();
    return out;
}

using Cells = std::map<std::string, std::string>;

// Runs each case of a table on a fresh database where the raw material
// stands at 2 on the SKU's detail bill.
template <class T, class Cases, class Check> void eachCase(T& t, const Cases& cases, Check check)
{
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp has already run before the first case too; tearing down and setting up again gives
        // each row of the table its own fresh database.
        t.TearDown();
        t.SetUp();
        // This line has to be re-added after every SetUp, since each case's numbers assume foam at
        // 2 per piece.
        t.detail(t.foam, 2);
        // The case's setup runs after the baseline bill line, so its own detail calls or UPDATEs
        // build on that line.
        c.setup(t);
        check(c);
    }
}

class WeeklyNeeds : public NeedsTest {};

TEST_F(WeeklyNeeds, CellsOfSmallFixtures)
{
    struct Case {
        const char* what;
        std::function<void(WeeklyNeeds&)> setup;
        Cells cells;
    };
    const Case cases[] = {
        {"a line split over two schedule rows needs each row's own pieces",
         [](WeeklyNeeds& t) {
             // With foam at 2 per piece, the rows of 6 and 4 pieces give 12 in week 1 and 8 in
             // week 2; the line's own 10 is not what is counted.
             const qint64 o = t.order();
             const int r = t.line(o, 10);
             t.scheduled(o, r, wk(1, 2), 6);
             t.scheduled(o, r, wk(2), 4);
         },
         {{"S1", "12"}, {"S2", "8"}}},
        {"a partly cut row needs what is left, a row cut in full nothing",
         [](WeeklyNeeds& t) {
             // The third argument is the cut: 10 less 4 leaves 6 pieces, 12 of foam. Cuts of 10
             // and of 12 leave weeks 2 and 3 without a cell.
             t.need(10, wk(1), 4);
             t.need(10, wk(2), 10);
             t.need(10, wk(3), 12);
         },
         {{"S1", "12"}}},
        {"void orders and lines named Stock never count; closed and shipped orders do",
         [](WeeklyNeeds& t) {
             // Only Closed 1 and Fully Shipped 2 count, 3 pieces giving 6. The void order, the
             // t.stock line and the order without a status add nothing.
             t.need(1, wk(1), 0, "Void");
             t.need(1, wk(1), 0, "Open", t.stock);
             t.need(1, wk(1), 0, "Closed");
             t.need(2, wk(1), 0, "Fully Shipped");
             t.need(100, wk(1), 0, QVariant());
         },
         {{"S1", "6"}}},
        {"Sunday ends a week; before the first day and after the tenth week nothing",
         [](WeeklyNeeds& t) {
             // Week 1's Sunday lands in S1 (2), week 2's Monday in S2 (4) and week 10's Sunday in
             // S10 (6). The three 50s fall a week past the tenth, a day before the first and a
             // month earlier, and fill no cell.
             t.need(1, wk(1, 6));
             t.need(2, wk(2));
             t.need(3, wk(10, 6));
             t.need(50, wk(11));
             t.need(50, wk(1, -1));
             t.need(50, QDate(2026, 11, 2));
         },
         {{"S1", "2"}, {"S2", "4"}, {"S10", "6"}}},
        {"detail and engineering bills both count, equal detail lines once",
         [](WeeklyNeeds& t) {
             t.detail(t.foam, 2);  // a second line of the same quantity
             // Equal detail lines count once, so one piece needs 2 + 1.5 = 3.5 and 4 pieces need
             // 14.
             t.engineering(t.foam, 1.5);
             t.need(4, wk(1));
         },
         {{"S1", "14"}}},
        {"each need is rounded to cents, half to even, before it is added",
         [](WeeklyNeeds& t) {
             // The UPDATE sets every bill link to 0.125. One piece needs 0.125, rounded half to
             // even to 0.12, and two such needs add to 0.24. Three pieces need 0.375, which rounds
             // to 0.38.
             t.db().exec("UPDATE BOMItemLink SET Qty = 0.125");
             t.need(1, wk(1));
             t.need(1, wk(1));
             t.need(3, wk(2));
         },
         {{"S1", "0.24"}, {"S2", "0.38"}}},
        {"needs of less than half a cent add up to 0",
         [](WeeklyNeeds& t) {
             // Each need of 4 × 0.001 = 0.004 rounds to 0 before it is added, so the three
             // together still give 0, yet the cell is filled.
             t.db().exec("UPDATE BOMItemLink SET Qty = 0.001");
             for (int i = 0; i < 3; ++i)
                 t.need(4, wk(1));
         },
         {{"S1", "0"}}},
        {"an unscheduled line counts from the floor of its order date; dated rows leave the rest",
         [](WeeklyNeeds& t) {
             // The order dated on the floor day counts 3 pieces (6), and the one a day earlier
             // counts nothing. part keeps 10 less its dated 6, giving 8 of foam. undated keeps 5
             // less its cut of 1, giving 8. With void and closed left out, the total is 6 + 8 + 8
             // = 22.
             const qint64 fresh = t.order("Open", {2014, 6, 1});
             t.line(fresh, 3);
             const qint64 old = t.order("Open", {2014, 5, 31});
             t.line(old, 50);
             const qint64 part = t.order();
             t.scheduled(part, t.line(part, 10), wk(12), 6);
             const qint64 undated = t.order();
             t.scheduled(undated, t.line(undated, 5), {}, 5, 1);
             const qint64 voided = t.order("Void");
             t.line(voided, 50);
             const qint64 closed = t.order("Closed");
             t.line(closed, 50);
         },
         {{"U", "22"}}},
        {"each unscheduled line is met with its own schedule rows, all of them, once",
         [](WeeklyNeeds& t) {
             // The split line keeps 10 less the dated 3 and the undated row's cut of 2, leaving 5
             // pieces. The bare line of 4 counts in full. The line whose dated row has no quantity
             // is held whole. That makes (5 + 4) × 2 = 18.
             const qint64 o = t.order();
             const int split = t.line(o, 10);
             t.scheduled(o, split, wk(12), 3);
             t.scheduled(o, split, {}, 4, 2);
             t.line(o, 4);
             t.scheduled(o, t.line(o, 6), wk(12), QVariant());
         },
         {{"U", "18"}}},
        {"an undated row without a quantity holds only its cut; a dated one the whole line",
         [](WeeklyNeeds& t) {
             // The line of 10 with an undated, quantity-less row cut 1 keeps 9 pieces, 18 of foam.
             // The line of 7 with a dated row of no quantity counts nothing, whatever its undated
             // cut of 2.
             const qint64 o = t.order();
             t.scheduled(o, t.line(o, 10), {}, QVariant(), 1);
             const int whole = t.line(o, 7);
             t.scheduled(o, whole, wk(12), QVariant());
             t.scheduled(o, whole, {}, QVariant(), 2);
         },
         {{"U", "18"}}},
        {"unscheduled lines of every status but void, shipped and closed, in any letter case; none without a status",
         [](WeeklyNeeds& t) {
             // Backorder 1, Open 2 and Waiting 4 count: 7 pieces, 14 of foam. CLOSED, Fully
             // shipped and void are matched whatever their letter case, and the order without a
             // status is left out.
             const std::pair<QVariant, double> orders[] = {{"Backorder", 1}, {"CLOSED", 10}, {"Fully shipped", 20},
                                                           {"Open", 2},      {"void", 40},   {"Waiting", 4},
                                                           {QVariant(), 80}};
             for (const auto& [status, qty] : orders)
                 t.line(t.order(status), qty);
         },
         {{"U", "14"}}},
        {"purchases by planned delivery, else by ship date; received or not open lines nowhere",
         [](WeeklyNeeds& t) {
             // The line of 20 has no deliveries, so it falls in week 2 by the order's ship date.
             // The split line counts only by its deliveries: 7 on week 1's Sunday and 8 in week 3,
             // while the 100 dated before the window lands nowhere. The line of 9, the closed
             // order and the order without a ship date add no cell.
             const qint64 po = t.purchaseOrder("Open", wk(2, 3));
             t.purchaseLine(po, t.foam, 20, 5);
             const int split = t.purchaseLine(po, t.foam, 15);
             t.delivery(po, split, wk(1, 6), 7);
             t.delivery(po, split, wk(3), 8);
             t.delivery(po, split, wk(1, -1), 100);
             t.purchaseLine(po, t.foam, 9, 9);
             t.purchaseLine(t.purchaseOrder("Closed", wk(1)), t.foam, 30);
             t.purchaseLine(t.purchaseOrder("Open", {}), t.foam, 40);
         },
         {{"P1", "7"}, {"P2", "20"}, {"P3", "8"}}},
    };
    // Every case reads foam's cells in the window taken at week 1's Wednesday, so wk(1) is the
    // window's first day.
    eachCase(*this, cases,
             [&](const Case& c) { EXPECT_EQ(filled(WeeklyCells(db(), {foam}, WeekWindow::at(kWed)), foam), c.cells); });
}

TEST_F(WeeklyNeeds, OnlyTheListedMaterialsAndEmptyListRunsNothing)
{
    const qint64 webbing = material("Webbing", 0);
    detail(foam, 1);
    detail(webbing, 3);
    need(2, wk(1));
    // Webbing at 3 per piece with 2 pieces needed gives 6. Foam is on the same bill but is absent,
    // because only webbing was asked for.
    const WeekCellsByID cells = WeeklyCells(db(), {webbing}, WeekWindow::at(kWed));
    EXPECT_EQ(filled(cells, webbing), (Cells{{"S1", "6"}}));
    EXPECT_EQ(cells.count(foam), 0u);
    // The statement count is taken before and after, so an empty id list must return an empty map
    // without running any statement.
    const qint64 before = db().statementCount();
    EXPECT_TRUE(WeeklyCells(db(), {}, WeekWindow::at(kWed)).empty());
    EXPECT_EQ(db().statementCount(), before);
}

TEST(WeekWindowTest, MondayToSundayWeeksAndMonthCounters)
{
    struct Case {
        QDate today, first;
        const char* labels;  // weeks 1, 2, 5 and 10
        int yearOfWeek10;
    };
    // first is the Monday of today's week, or the next Monday when today is a Sunday. The labels
    // count months from today's month, not from first's, so week k shows today's month plus k − 1.
    // With today in April, week 10 is labelled January of the next year, the year monthYear(10)
    // returns.
    const Case cases[] = {
        {{2026, 12, 14}, {2026, 12, 14}, "12-2026 1-2027 4-2027 9-2027", 2027},  // a Monday
        {{2026, 12, 20}, {2026, 12, 21}, "12-2026 1-2027 4-2027 9-2027", 2027},  // a Sunday: the coming Monday
        {{2026, 12, 31}, {2026, 12, 28}, "12-2026 1-2027 4-2027 9-2027", 2027},  // year's end, a Thursday
        {{2027, 1, 1}, {2026, 12, 28}, "1-2027 2-2027 5-2027 10-2027", 2027},
        {{2027, 1, 31}, {2027, 2, 1}, "1-2027 2-2027 5-2027 10-2027", 2027},   // month's end, a Sunday
        {{2027, 4, 30}, {2027, 4, 26}, "4-2027 5-2027 8-2027 1-2028", 2028},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        const WeekWindow w = WeekWindow::at(c.today);
        EXPECT_EQ(w.first, c.first);
        // The window spans ten weeks: week 1 ends six days after first, and the last day is first
        // + 69.
        EXPECT_EQ(w.weekEnd(1), c.first.addDays(6));
        EXPECT_EQ(w.last(), c.first.addDays(69));
        EXPECT_EQ(QStringList({w.monthLabel(1), w.monthLabel(2), w.monthLabel(5), w.monthLabel(10)}).join(' '),
                  QString::fromLatin1(c.labels));
        EXPECT_EQ(w.monthYear(10), c.yearOfWeek10);
        // weekOf gives 0 outside the window, both a day before first and at first + 70. Inside it
        // gives the 1-based week, so first + 13, week 2's Sunday, is 2.
        EXPECT_EQ(w.weekOf(c.first.addDays(-1)), 0);
        EXPECT_EQ(w.weekOf(c.first.addDays(13)), 2);
        EXPECT_EQ(w.weekOf(c.first.addDays(70)), 0);
    }
}

TEST(RunningAvailabilityTest, CarriesNeedsAndPurchasesOnButNotTheUnscheduled)
{
    WeekCells c;
    // Week 1's need of 30 takes 100 down to 70, and week 2's purchase of 50 lifts it to 120, which
    // carries through week 10. The unscheduled 1000 never enters.
    c.sched[0].add(30);
    c.po[1].add(50);
    c.unscheduled.add(1000);
    const auto a = RunningAvailability(100, c);
    EXPECT_EQ(a[0], 70);
    EXPECT_EQ(a[1], 120);
    for (int k = 2; k < kWeeks; ++k)
        EXPECT_EQ(a[size_t(k)], 120);
    // With no cells the start, even a negative one, carries unchanged into the tenth week.
    EXPECT_EQ(RunningAvailability(-5, WeekCells{})[9], -5);
}

// ---- by day

class DailyNeeds : public NeedsTest {};

std::map<std::string, std::string> filledDays(const DayCellsByID& all, qint64 id, const DayWindow& w)
{
    std::map<std::string, std::string> out;
    // Keys are Current plus each day column's month and day, counted from w.start. w.days() bounds
    // the loop, so a window whose end precedes its start yields only Current.
    const auto it = all.find(id);
    if (it == all.end())
        return out;
    if (it->second.current.filled)
        out["Current"] = it->second.current.text().toStdString();
    for (int k = 0; k < w.days(); ++k)
        if (it->second.days[size_t(k)].filled)
            out[w.start.addDays(k).toString("MM-dd").toStdString()] = it->second.days[size_t(k)].text().toStdString();
    return out;
}

TEST_F(DailyNeeds, CellsOfSmallFixtures)
{
    struct Case {
        const char* what;
        QDate today, start, end;
        std::function<void(DailyNeeds&)> setup;
        Cells cells;
    };
    // Every case but the last uses week 1's Wednesday as today.
    const QDate t0 = kWed, endDay = kWed.addDays(2);
    const Case cases[] = {
        {"a day column per day, Current back to 365 days before today",
         t0, t0, endDay,
         [](DailyNeeds& t) {
             // Today's 1 fills the first column (2), and the 2 two days on fills the third (4).
             // The day after the end is left out. The day before (8) and the day 365 back (16)
             // make Current 24, while 366 days back is dropped.
             t.need(1, kWed);
             t.need(2, kWed.addDays(2));
             t.need(50, kWed.addDays(3));
             t.need(4, kWed.addDays(-1));
             t.need(8, kWed.addDays(-365));
             t.need(50, kWed.addDays(-366));
         },
         {{"12-16", "2"}, {"12-18", "4"}, {"Current", "24"}}},
        {"a start after today puts today and the days before the start into Current",
         t0, kWed.addDays(3), kWed.addDays(3),
         [](DailyNeeds& t) {
             // With the start three days after today, today's need (2) and the need two days on
             // (4) make Current 6, and the start day's 4 gets its own column, 8.
             t.need(1, kWed);
             t.need(2, kWed.addDays(2));
             t.need(4, kWed.addDays(3));
         },
         {{"Current", "6"}, {"12-19", "8"}}},
        {"the end before the start: no day column, Current still filled",
         t0, t0, kWed.addDays(-1),
         [](DailyNeeds& t) { t.need(3, kWed.addDays(-2)); },
         {{"Current", "6"}}},
        {"only orders neither void, fully shipped nor closed; no Stock lines",
         t0, t0, endDay,
         [](DailyNeeds& t) {
             // Unlike the weekly cells, closed and fully shipped orders are left out here, along
             // with void, statusless and Stock lines. Only the Partially Shipped 3 counts, giving
             // 6.
             t.need(1, kWed, 0, "Void");
             t.need(1, kWed, 0, "Fully Shipped");
             t.need(1, kWed, 0, "Closed");
             t.need(1, kWed, 0, QVariant());
             t.need(1, kWed, 0, "Open", t.stock);
             t.need(3, kWed, 0, "Partially Shipped");
         },
         {{"12-16", "6"}}},
        {"a split line needs each row's pieces; a line cut in full nothing",
         t0, t0, endDay,
         [](DailyNeeds& t) {
             // Each row counts its pieces less its own cut: 6 − 2 = 4 and then 4, so 8 of foam on
             // each day. The done line's two rows of 5, each cut in full, fill no column.
             const qint64 o = t.order();
             const int r = t.line(o, 10);
             t.scheduled(o, r, kWed, 6, 2);
             t.scheduled(o, r, kWed.addDays(1), 4);
             const qint64 done = t.order();
             const int d = t.line(done, 10);
             t.scheduled(done, d, kWed.addDays(2), 5, 5);
             t.scheduled(done, d, kWed.addDays(2), 5, 5);
         },
         {{"12-16", "8"}, {"12-17", "8"}}},
        {"a line shipped in full of an open order counts its row's pieces, here none",
         t0, t0, endDay,
         [](DailyNeeds& t) {
             const qint64 o = t.order();
             // The line of 10 is shipped 10, and its row of 10 is cut 10, yet it still fills
             // today's column, with 0.
             t.scheduled(o, t.line(o, 10, 10), kWed, 10, 10);
         },
         {{"12-16", "0"}}},
        {"nothing before 1/1/2014",
         {2014, 1, 1}, {2013, 12, 30}, {2014, 1, 2},
         [](DailyNeeds& t) {
             // The window starts two days before the floor day. The need a day before the floor is
             // dropped, and only the floor day's column is filled.
             t.need(1, {2013, 12, 31});
             t.need(2, {2014, 1, 1});
         },
         {{"01-01", "4"}}},
    };
    eachCase(*this, cases, [&](const Case& c) {
        // The same window builds the cells and names the columns in filledDays, so the keys line
        // up with the days queried.
        const DayWindow w = DayWindow::at(c.today, c.start, c.end);
        EXPECT_EQ(filledDays(DailyCells(db(), {foam}, w), foam, w), c.cells);
    });
}

// ---- past usage

class PastUsageTest : public NeedsTest {
protected:
    std::string usage(qint64 id, const QDate& on)
    {
        // Gathers every row of id from the unfiltered result as one "vendor:months" entry per row,
        // joined by " | "; when id has no row the string is empty.
        QStringList out;
        for (const PastUsageRow& r : PastUsage(db(), {}, MonthWindow::at(on)))
            if (r.id == id) {
                QStringList months;
                // used runs from month 0, today's month, back to month 6, each value formatted by
                // QtyText.
                for (double u : r.used)
                    months << QtyText(u);
                out << r.vendor + ":" + months.join(' ');
            }
        return out.join(" | ").toStdString();
    }
};

TEST_F(PastUsageTest, MonthsOfSmallFixtures)
{
    const QDate jan15(2027, 1, 15);
    struct Case {
        const char* what;
        QDate today;
        std::function<void(PastUsageTest&)> setup;
        const char* row;  // "vendor:month0 ... month6", "" when not listed
    };
    const Case cases[] = {
        {"the first day six months back counts, the day before and today do not", jan15,
         [](PastUsageTest& t) {
             // With today the 15th, month 0 runs from its first day up to yesterday: the 14th's 2
             // pieces give 4 and today's 100 nothing. The last day of the month before gives 8 in
             // month 1. The first day six months back gives 2 in month 6, and the day before it
             // nothing.
             t.cut({2026, 7, 1}, 1);
             t.cut({2026, 6, 30}, 100);
             t.cut({2027, 1, 14}, 2);
             t.cut({2027, 1, 15}, 100);
             t.cut({2026, 12, 31}, 4);
         },
         ":4 8 0 0 0 0 2"},
        {"on the first day of a month the current month is 0", {2027, 2, 1},
         [](PastUsageTest& t) { t.cut({2027, 1, 31}, 1); },
         ":0 2 0 0 0 0 0"},
        {"detail and engineering bills both count, equal detail lines once", jan15,
         [](PastUsageTest& t) {
             // One piece needs 2 + 1.5, since the equal detail line counts once, so 4 pieces cut
             // give 14.
             t.detail(t.foam, 2);
             t.engineering(t.foam, 1.5);
             t.cut({2027, 1, 3}, 4);
         },
         ":14 0 0 0 0 0 0"},
        {"sums are rounded half to even", jan15,
         [](PastUsageTest& t) {
             // One piece at 0.125 sums to 0.125, shown as 0.12 under half-to-even rounding.
             t.db().exec("UPDATE BOMItemLink SET Qty = 0.125");
             t.cut({2027, 1, 3}, 1);
         },
         ":0.12 0 0 0 0 0 0"},
        {"cut only outside the window: listed with zeros", jan15,
         [](PastUsageTest& t) { t.cut({2026, 5, 3}, 1); },
         ":0 0 0 0 0 0 0"},
        {"a SKU never cut keeps the raw material listed with zeros", jan15,
         [](PastUsageTest& t) {
             // The added SKU carries foam at 1 and has never been cut, yet foam still yields a
             // single row of zeros.
             t.cut({2026, 5, 3}, 1);
             t.detail(t.foam, 1, addSku(t.db(), "Sofa", "B2"));
         },
         ":0 0 0 0 0 0 0"},
        {"one row per preferred vendor, each with the full sums", jan15,
         [](PastUsageTest& t) {
             // Two preferred vendors give foam two rows, and each row carries the whole sums (1
             // piece, 2 of foam) rather than a share.
             for (const char* v : {"Acme", "Best"})
                 t.db().exec("INSERT INTO BOMItemVendor (BOMItemID, VendorID, Preferred) VALUES (:b, :v, 1)",
                             {{":b", t.foam}, {":v", addVendor(t.db(), v)}});
             t.cut({2027, 1, 3}, 1);
         },
         "Acme:2 0 0 0 0 0 0 | Best:2 0 0 0 0 0 0"},
    };
    eachCase(*this, cases, [&](const Case& c) { EXPECT_EQ(usage(foam, c.today), c.row); });
}

TEST_F(PastUsageTest, InactiveOrUnlistedMaterialsAndFilters)
{
    // The materials made with a null or a 1 as fourth argument are left out, as is the one on no
    // bill. The rest come foam first, then webbing.
    const qint64 inactiveNull = material("Glue", 0, 0, QVariant());
    const qint64 retired = material("Tacks", 0, 0, 1);
    const qint64 unused = material("Thread", 0);
    const qint64 webbing = material("Web'bing", 0.125, 0.0);
    for (qint64 m : {foam, inactiveNull, retired, webbing})
        detail(m, 1);
    const auto ids = [&](const MaterialFilter& f) {
        QList<qint64> out;
        for (const PastUsageRow& r : PastUsage(db(), f, MonthWindow::at({2027, 1, 15})))
            out << r.id;
        return out;
    };
    EXPECT_EQ(ids({}), (QList<qint64>{foam, webbing}));
    EXPECT_FALSE(ids({}).contains(unused));
    // The apostrophe in the filter matches the one in Web'bing as a plain character.
    MaterialFilter apostrophe;
    apostrophe.partName = "b'b";
    EXPECT_EQ(ids(apostrophe), QList<qint64>{webbing});
    // The underscore of F_am matches any single character, so it picks Foam.
    MaterialFilter wildcard;
    wildcard.partName = "F_am";
    EXPECT_EQ(ids(wildcard), QList<qint64>{foam});
    // The filtered row's quantity, from the 0.125 given to material(), shows as 0.12.
    EXPECT_EQ(QtyText(PastUsage(db(), apostrophe, MonthWindow::at({2027, 1, 15}))[0].quantity), "0.12");
}

TEST(MonthWindowTest, LabelsRunBackFromTheCurrentMonth)
{
    const MonthWindow jan = MonthWindow::at({2027, 1, 15});
    QStringList labels;
    for (int k = 0; k < kMonths; ++k)
        labels << jan.label(k);
    EXPECT_EQ(labels.join(' '), "1-2027 12-2026 11-2026 10-2026 9-2026 8-2026 7-2026");
    // Labels run from the given day's month back six months. month[k] holds the first day of the
    // k-th month back, so on a month's last day month 0 still starts on that month's first.
    const MonthWindow endOfMonth = MonthWindow::at({2026, 8, 31});
    EXPECT_EQ(endOfMonth.month[0], QDate(2026, 8, 1));
    EXPECT_EQ(endOfMonth.month[6], QDate(2026, 2, 1));
    EXPECT_EQ(endOfMonth.label(6), "2-2026");
}

// ---- the list

TEST_F(NeedsTest, ListOfActiveMaterialsByCategoryAndNameWithFilters)
{
    const qint64 other = addCategory(db(), "Cushions");
    // Zip goes in with no category, quantity 10 and spoken-for 12.5, so it sorts first and its
    // avail() is 10 − 12.5 = −2.5.
    const qint64 loose = db().insert("INSERT INTO BOMItem (Name, Quantity, SpokenFor, InActive) VALUES ('Zip', 10, 12.5, 0)");
    const qint64 batting = material("Batting", 1);
    db().exec("UPDATE BOMItem SET CategoryID = :c WHERE ID = :b", {{":c", other}, {":b", batting}});
    material("Retired", 1, 0, 1);
    material("Null Flag", 1, 0, QVariant());
    const qint64 acme = addVendor(db(), "Acme"), best = addVendor(db(), "Best");
    // Foam gets Acme as a non-preferred vendor and Best as its preferred one. The list shows Best,
    // yet the Acme filter still finds Foam.
    db().exec("INSERT INTO BOMItemVendor (BOMItemID, VendorID, Preferred) VALUES (:b, :v, 0)", {{":b", foam}, {":v", acme}});
    db().exec("INSERT INTO BOMItemVendor (BOMItemID, VendorID, Preferred, LandedCost) VALUES (:b, :v, 1, 2.5)",
              {{":b", foam}, {":v", best}});
    const auto list = [&](const MaterialFilter& f) {
        QStringList out;
        for (const MaterialRow& m : ListActiveMaterials(db(), f))
            out << QString("%1/%2/%3").arg(m.name, m.category, m.vendor);
        return out.join(", ").toStdString();
    };
    // Rows sort by category, with the uncategorised Zip first, then by name. Retired and Null Flag
    // are not listed.
    EXPECT_EQ(list({}), "Zip//, Batting/Cushions/, Foam/Fabric/Best");
    MaterialFilter byVendor;
    byVendor.vendorId = acme;
    EXPECT_EQ(list(byVendor), "Foam/Fabric/Best");
    MaterialFilter byCategory;
    byCategory.categoryId = other;
    EXPECT_EQ(list(byCategory), "Batting/Cushions/");
    MaterialFilter byCategoryText;
    // The category text matches Fabric by part of its name, whatever the letter case.
    byCategoryText.categoryText = "ABR";
    EXPECT_EQ(list(byCategoryText), "Foam/Fabric/Best");
    const auto rows = ListActiveMaterials(db(), {});
    EXPECT_EQ(rows[0].id, loose);
    EXPECT_EQ(rows[0].avail(), -2.5);
    // Zip has no vendor link, so landedCost is null while surcharge still reads 0.
    EXPECT_TRUE(rows[0].landedCost.isNull());
    EXPECT_EQ(rows[0].surcharge.toDouble(), 0);
}

} // namespace
