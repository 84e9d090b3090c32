/*
 * Checks how material needs and purchases fall into the weekly buckets of the usage grid.
 * BucketWindow::at fixes a window from a given day, and bucketOf maps a date to bucket 0 (Past
 * Due), 1 to 10 (weeks) or -1 (outside the window). FillBucketUsageGrid then reads schedules,
 * purchase lines, deliveries, open order lines and plant stock from the database that the
 * NeedsTest fixture fills, and writes one row per item under heading rows 0 to 4. Each test adds
 * rows through the fixture's helpers, fills a fresh grid for a fixed day and compares cell texts.
 */
#include "materials/BucketNeeds.h"
#include "materials/MaterialGrids.h"
#include "NeedsFixture.h"

namespace oe::test {
namespace {

using namespace materials;

TEST(BucketWindow, DatesAroundEveryBucketEdge)
{
    const QDate wed(2026, 12, 16), sun(2026, 12, 20);
    // Reading the Wednesday cases: bucket 0 runs from 1/1/2020 to Monday 12/14, and bucket 1 from
    // Tuesday 12/15 to Sunday 12/20. Each later bucket is one Monday-to-Sunday week, up to bucket
    // 10, which ends 2/21/2027; a day before 2020, a day after that Sunday, or a null date gives
    // -1.
    const struct {
        QDate today, day;
        int bucket;
    } cases[] = {
        {wed, {2019, 12, 31}, -1}, {wed, {2020, 1, 1}, 0},  {wed, {2026, 12, 13}, 0},  {wed, {2026, 12, 14}, 0},
        {wed, {2026, 12, 15}, 1},  {wed, {2026, 12, 20}, 1}, {wed, {2026, 12, 21}, 2},  {wed, {2027, 2, 14}, 9},
        {wed, {2027, 2, 15}, 10},  {wed, {2027, 2, 21}, 10}, {wed, {2027, 2, 22}, -1},  {wed, QDate(), -1},
        // On a Sunday this week's Monday is tomorrow.
        {sun, {2026, 12, 20}, 0},  {sun, {2026, 12, 21}, 0}, {sun, {2026, 12, 22}, 1},  {sun, {2026, 12, 27}, 1},
        {sun, {2026, 12, 28}, 2},
    };
    // Streaming both dates after the check names the failing case in the test output.
    for (const auto& c : cases)
        EXPECT_EQ(BucketWindow::at(c.today).bucketOf(c.day), c.bucket) << c.today.toString(Qt::ISODate).toStdString() << " "
                                                                       << c.day.toString(Qt::ISODate).toStdString();
}

class BucketGrid : public NeedsTest {
protected:
    Grid g;
    // Joins one kind of column across every bucket with '|'; each bucket takes three adjacent
    // columns, so col + 3 * b reaches the same column of bucket b.
    QString cells(int row, int col)
    {
        QStringList out;
        for (int b = 0; b < kBuckets; ++b)
            out << g.TextMatrix(row, col + 3 * b);
        return out.join('|');
    }
};

TEST_F(BucketGrid, NeedsAndPurchasesLandInTheirBucketsCellByCell)
{
    // Two of foam per unit, so every counted quantity below appears doubled.
    detail(foam, 2);
    // Wednesday 12/16/2026: Past Due to Monday 12/14, week 10 ends 2/21/2027.
    need(1, QDate(2022, 12, 31));  // before the counted schedules
    // One of two already cut: (2 - 1) x 2 = 2 in Past Due.
    need(2, QDate(2026, 12, 14), 1);  // Past Due; a fabric counts what is left to cut
    // The first day of week 1: 3 x 2 = 6.
    need(3, QDate(2026, 12, 15));
    // The last day of week 10: 4 x 2 = 8.
    need(4, QDate(2027, 2, 21));
    need(5, QDate(2027, 2, 22));   // after week 10
    // Void and stock-line schedules add nothing to the cells checked below.
    need(6, QDate(2026, 12, 16), 0, "Void");
    need(7, QDate(2026, 12, 16), 0, "Open", stock);
    const qint64 po = purchaseOrder("Open", QDate(2026, 12, 20));
    // Ordered 100, received 30. The deliveries of 10 (bucket 0), 20 (before 2020, dropped) and 40
    // (week 10) each count at full size.
    const int l = purchaseLine(po, foam, 100, 30);  // in part: the deliveries count whole
    delivery(po, l, QDate(2020, 1, 1), 10);
    delivery(po, l, QDate(2019, 12, 31), 20);
    delivery(po, l, QDate(2027, 2, 21), 40);
    purchaseLine(po, foam, 8);  // no delivery: the order's ship date
    purchaseLine(po, foam, 9, 9);  // received in full
    purchaseLine(purchaseOrder("Closed", QDate(2026, 12, 20)), foam, 11);

    // One item row is filled; with heading rows 0 to 4 that gives six rows.
    ASSERT_EQ(FillBucketUsageGrid(db(), g, {}, QDate(2026, 12, 16)), 1);
    ASSERT_EQ(g.Rows(), 6);
    EXPECT_EQ(g.Cols(), 43);
    EXPECT_EQ(g.TextMatrix(2, BucketCol::PastDue), "Past Due");
    EXPECT_EQ(g.TextMatrix(3, BucketCol::PastDue), "12/14/2026");
    EXPECT_EQ(g.TextMatrix(2, BucketCol::sched(1)), "12/14/2026");
    EXPECT_EQ(g.TextMatrix(3, BucketCol::sched(10)), "2/21/2027");
    EXPECT_EQ(g.TextMatrix(4, BucketCol::PastDue), "12-2026");
    EXPECT_EQ(g.TextMatrix(4, BucketCol::sched(2)), "1-2027");
    EXPECT_EQ(g.TextMatrix(0, BucketCol::UnScheduled), "UnScheduled");
    EXPECT_EQ(cells(5, BucketCol::sched(0)), "2|6|||||||||8");
    EXPECT_EQ(cells(5, BucketCol::po(0)), "10|8|||||||||40");
    // Avail carries forward bucket by bucket: 108 - 6 + 8 = 110 in week 1, flat to week 9, then
    // 110 - 8 + 40 = 142. The first 108 implies a start of 100 before 2 of need and 10 of
    // delivery.
    EXPECT_EQ(cells(5, BucketCol::avail(0)), "108|110|110|110|110|110|110|110|110|110|142");
    EXPECT_EQ(g.TextMatrix(5, BucketCol::UnScheduled), "");
}

TEST_F(BucketGrid, OnlyFabricsCountTheCutAndUnscheduledLinesCountWhatIsNeitherShippedNorCut)
{
    const qint64 trim = db().insert("INSERT INTO BOMItem (Name, CategoryID, Quantity, SpokenFor, InActive) VALUES "
                                    "('Trim', :c, 0, 0, 0)",
                                    {{":c", addCategory(db(), "Hardware")}});
    detail(foam, 1);
    detail(trim, 1);
    need(10, QDate(2026, 12, 15), 4);
    const qint64 o = order("Open", QDate(2026, 11, 2));
    line(o, 9, 2);                                   // 7 open
    scheduled(o, line(o, 5), QDate(), 5, 1);         // its schedule is missing: 4 left
    line(order("Closed"), 3);
    line(order("Open", QDate(2014, 5, 31)), 3);      // too old
    ASSERT_EQ(FillBucketUsageGrid(db(), g, {}, QDate(2026, 12, 16)), 2);
    // The two items' row order isn't fixed, so foam's row is found by name; rows 5 and 6 sum to
    // 11.
    const int foamRow = g.TextMatrix(5, 1) == "Foam" ? 5 : 6, trimRow = 11 - foamRow;
    // Foam is a fabric and counts 10 - 4 cut = 6; trim counts all 10.
    EXPECT_EQ(g.TextMatrix(foamRow, BucketCol::sched(1)), "6");
    EXPECT_EQ(g.TextMatrix(trimRow, BucketCol::sched(1)), "10");
    // Open lines give 9 - 2 = 7, plus 5 - 1 = 4 from the undated schedule: 11 for both items,
    // fabric or not.
    EXPECT_EQ(g.TextMatrix(foamRow, BucketCol::UnScheduled), "11");
    EXPECT_EQ(g.TextMatrix(trimRow, BucketCol::UnScheduled), "11");
}

TEST_F(BucketGrid, UnscheduledLinesOfEveryStatusButVoidAndClosedInAnyLetterCase)
{
    detail(foam, 1);
    // Each status on its own power of two, so the sum tells which counted.
    const std::pair<QVariant, double> orders[] = {{"Backorder", 1},     {"CLOSED", 2}, {"Clos", 4},   {"Fully Shipped", 8},
                                                  {"Open", 16},         {"void", 32},  {"Voided", 64}, {QVariant(), 128},
                                                  {"closed", 256},      {"Void", 512}, {"Zebra", 1024}};
    for (const auto& [status, qty] : orders)
        line(order(status), qty);
    FillBucketUsageGrid(db(), g, {}, QDate(2026, 12, 16));
    // 1117 = 1 + 4 + 8 + 16 + 64 + 1024, that is Backorder, Clos, Fully Shipped, Open, Voided and
    // Zebra; CLOSED, closed, void, Void and the null status drop out.
    EXPECT_EQ(g.TextMatrix(5, BucketCol::UnScheduled), "1117");
}

TEST_F(BucketGrid, APlantNarrowsStockNeedsAndPurchasesToItsOwn)
{
    detail(foam, 1);
    const qint64 north = db().insert("INSERT INTO Plants (Name) VALUES ('North')");
    const qint64 south = db().insert("INSERT INTO Plants (Name) VALUES ('South')");
    // Every existing line goes to North, so need 3 belongs to North and need 4 to South's own
    // line.
    db().exec("UPDATE Lines SET PlantID = :p", {{":p", north}});
    const qint64 southLine = db().insert("INSERT INTO Lines (Name, InActive, PlantID) VALUES ('S', 0, :p)", {{":p", south}});
    db().exec("INSERT INTO BOMItemLocation (BOMItemID, LocationID, Quantity, SpokenFor, OnOrder) VALUES "
              "(:f, :n, 50, 10, 1), (:f, :s, 20, 0, 2)",
              {{":f", foam}, {":n", north}, {":s", south}});
    need(3, QDate(2026, 12, 15));
    need(4, QDate(2026, 12, 15), 0, "Open", southLine);
    line(order("Open"), 6);  // never scheduled: no plant's
    for (const auto& [plant, qty] : {std::pair{north, 5.0}, std::pair{south, 7.0}}) {
        const qint64 po = purchaseOrder("Open", QDate(2026, 12, 15));
        db().exec("UPDATE PurchaseOrder SET PlantID = :p WHERE ID = :id", {{":p", plant}, {":id", po}});
        purchaseLine(po, foam, qty);
    }
    // Without a plant, both plants add up: on hand 50 + 20, spoken for 10, on order 1 + 2, avail
    // 70 - 10 = 60, week 1's Sched 3 + 4 and PO 5 + 7, and the unscheduled 6, which no plant
    // claims.
    const struct {
        std::optional<qint64> plant;
        const char* counters;  // On Hand to Avail, week 1's Sched and PO, UnScheduled
    } cases[] = {
        {std::nullopt, "70|10|3|60|7|12|6"},
        {north, "50|10|1|40|3|5|"},
        {south, "20|0|2|20|4|7|"},
    };
    for (const auto& c : cases) {
        MaterialFilter f;
        f.plantStock = true;
        f.plantId = c.plant;
        FillBucketUsageGrid(db(), g, f, QDate(2026, 12, 16));
        QStringList got;
        // Four counters, from OnHand through Avail.
        for (int col = WeekCol::OnHand; col <= WeekCol::Avail; ++col)
            got << g.TextMatrix(5, col);
        got << g.TextMatrix(5, BucketCol::sched(1)) << g.TextMatrix(5, BucketCol::po(1)) << g.TextMatrix(5, BucketCol::UnScheduled);
        EXPECT_EQ(got.join('|'), c.counters) << (c.plant ? *c.plant : 0);
    }
}

TEST_F(BucketGrid, EqualScheduleRowsAndBothBillsEachCount)
{
    detail(foam, 2);
    engineering(foam, 0.5);
    need(3, QDate(2026, 12, 15));
    // Two bills count together (2 + 0.5 = 2.5 per unit), and an equal row counts twice: 2 x 3 x
    // 2.5 = 15.
    need(3, QDate(2026, 12, 15));  // the same row again: 2 x 3 x (2 + 0.5)
    const qint64 o = order();
    const int r = line(o, 4);
    scheduled(o, r, QDate(), 4, 1);  // two undated rows of one line: 2 x (4 - 1) x (2 + 0.5)
    scheduled(o, r, QDate(), 4, 1);
    const qint64 plant = db().insert("INSERT INTO Plants (Name) VALUES ('East')");
    const qint64 east = db().insert("INSERT INTO Lines (Name, InActive, PlantID) VALUES ('E', 0, :p)", {{":p", plant}});
    const qint64 o2 = order();
    scheduled(o2, line(o2, 2), QDate(), 2, 0, east);  // undated on the plant's line: 2 x 2.5
    const struct {
        std::optional<qint64> plant;
        const char* cells;  // week 1's Sched, UnScheduled
    } cases[] = {{std::nullopt, "15|20"}, {plant, "|5"}};
    for (const auto& c : cases) {
        MaterialFilter f;
        f.plantId = c.plant;
        f.plantStock = bool(c.plant);
        FillBucketUsageGrid(db(), g, f, QDate(2026, 12, 16));
        EXPECT_EQ(g.TextMatrix(5, BucketCol::sched(1)) + "|" + g.TextMatrix(5, BucketCol::UnScheduled), c.cells);
    }
}

} // namespace
} // namespace oe::test
