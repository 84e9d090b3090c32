// The plant-floor reports on a small plant: two sewing lines, two styles
// with a SKU each, units scanned at the end of the line at known moments,
// a schedule, shipper and stager scans, end-of-line issues and material
// bills. Rows first, then each report through its PDF text, then the
// dialogs and the registered procedures.
#include "app/MainMod.h"
#include "report/ReportSupport.h"
#include "reports/PlantFloorReports.h"
#include "reports/forms/PlantFloorReportDialogs.h"
#include "runtime/Actions.h"
#include "runtime/Clock.h"
#include "support/TestDb.h"

#include <QAbstractButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <atomic>
#include <thread>

using namespace oe;
using namespace oe::report;
using namespace oe::reports;
using namespace oe::test;

namespace {

// Builds a moment in March 2024 from a day of the month and "HH:mm:ss" text; for example, at(5,
// "08:02:05") is 5 March 2024 at 8:02:05.
QDateTime at(int day, const char* time) { return QDateTime(QDate(2024, 3, day), QTime::fromString(QString::fromLatin1(time), "HH:mm:ss")); }

// Every test starts from a sample company with the clock fixed at 20 March 2024 9:00. There is one
// category with a shipper rate of 2.5 and two styles in it. Each style has one SKU built from the
// same size, fabric and color rows. There are two active lines.
class PlantFloor : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        SetSampleCompany();
        // The dialogs take their default dates from this fixed clock, which is why the dialog
        // tests expect "3/20/2024".
        Clock::set(QDateTime(QDate(2024, 3, 20), QTime(9, 0)));
        const qint64 sofas = id("INSERT INTO ItemCategory (Name, ShipperRate) VALUES ('Sofa', 2.5)");
        harbor = id("INSERT INTO Item (Name, CategoryID, Seats3) VALUES ('Harbor Sofa', :c, 3)", {{":c", sofas}});
        alder = id("INSERT INTO Item (Name, CategoryID, Seats3) VALUES ('Alder Chair', :c, 1)", {{":c", sofas}});
        velvet = id("INSERT INTO ItemSize1 (Name) VALUES ('Velvet Navy')");
        knife = id("INSERT INTO ItemSize2 (Name) VALUES ('Knife Edge')");
        nail = id("INSERT INTO ItemColor (Name) VALUES ('Nailhead')");
        // The SKU run times are in seconds: 600 for the sofa and 300 for the chair. The pattern
        // text goes into BinLocation, which the cut history shows as Pattern.
        harborSku = sku(harbor, 600, "P-1");
        alderSku = sku(alder, 300, "P-2");
        // Only Sewing 1 has an efficiency. The daily report shows 1 for Sewing 2, whose efficiency
        // is null, and for line names not found in Lines.
        sew1 = line("Sewing 1", 0, 1, 0.9);
        sew2 = line("Sewing 2", 0, 1, QVariant());
    }
    void TearDown() override
    {
        // Undoes the fixed time set in SetUp.
        Clock::reset();
        DbTest::TearDown();
    }

    // Inserts a row and returns its generated key, read from the column named by key. SKUs pass
    // "AutoID" because that is their key column.
    qint64 id(const QString& sql, const Params& p = {}, const QString& key = "ID") { return db().insert(sql, p, key); }
    qint64 sku(qint64 style, double runTime, const QString& pattern)
    {
        // Every SKU gets an upholstery rate of 7.5, which is why the rates test expects 7.5 for
        // both styles.
        return id("INSERT INTO ItemDetail (ItemID, Size1ID, Size2ID, ColorID, AverageRunTimeDetail, UpholsteryRate, BinLocation)"
                  " VALUES (:i, :a, :b, :c, :r, 7.5, :p)",
                  {{":i", style}, {":a", velvet}, {":b", knife}, {":c", nail}, {":r", runTime}, {":p", pattern}}, "AutoID");
    }
    qint64 line(const QString& name, int inactive, const QVariant& orderSchedule, const QVariant& efficiency)
    {
        return id("INSERT INTO Lines (Name, InActive, PrintOrderSchedule, ProductionEfficiency) VALUES (:n, :i, :o, :e)",
                  {{":n", name}, {":i", inactive}, {":o", orderSchedule}, {":e", efficiency}});
    }
    // A unit of the style with its serial number, scanned (or not) on a
    // line, made for the schedule of a day on a line.
    void unit(qint64 serial, qint64 style, const QString& scannedLine, const QVariant& scanned, const QDate& scheduleDate,
              const QString& lineName = "Sewing 1")
    {
        // Every unit gets load 77, which the shipper and stager rows show when their serial number
        // matches a unit. The style name is derived from the id: anything other than the sofa is
        // named as the chair.
        db().exec("INSERT INTO ItemSN (ID, StyleID, BodyFabricID, PillowFabricID, MiscID, StyleName, BodyFabricName, PillowFabricName,"
                  " MiscName, ScannedLine, ScannedDate, ScheduleDate, LineName, LoadID)"
                  " VALUES (:id, :s, :a, :b, :c, :n, 'Velvet Navy', 'Knife Edge', 'Nailhead', :l, :d, :sd, :ln, 77)",
                  {{":id", serial}, {":s", style}, {":a", velvet}, {":b", knife}, {":c", nail},
                   {":n", style == harbor ? "Harbor Sofa" : "Alder Chair"}, {":l", scannedLine}, {":d", scanned}, {":sd", scheduleDate},
                   {":ln", lineName}});
    }

    // Reads one column as text, row by row, so a count of 3 compares as "3".
    static QStringList column(const Table& t, const QString& name)
    {
        QStringList out;
        for (int r = 0; r < t.rowCount(); ++r)
            out << t.value(r, name).toString();
        return out;
    }

    // Reads one column as doubles, for values such as run times and rates that compare as numbers.
    static QList<double> numbers(const Table& t, const QString& name)
    {
        QList<double> out;
        for (int r = 0; r < t.rowCount(); ++r)
            out << t.value(r, name).toDouble();
        return out;
    }

    // These ids stay 0 until SetUp fills them.
    qint64 harbor = 0, alder = 0, velvet = 0, knife = 0, nail = 0, harborSku = 0, alderSku = 0, sew1 = 0, sew2 = 0;
    // Collects the reports the Show functions open. Tests read them back through viewed to check
    // the report name, text and rows.
    RecordingHost host_;
    // The directory where the PDFs of the rendering test are written.
    QTemporaryDir dir_;
};

} // namespace

// ---- Run time

TEST_F(PlantFloor, HoursAndSecondDifferencesAsTheReportsCountThem)
{
    // The seconds column counts whole-second boundaries crossed, not elapsed time. From
    // 08:00:00.900 to 08:00:01.100 is 0.2 s but counts as 1, and 16:59:59.999 back to 16:59:59.000
    // counts as 0. An end before the start goes negative (-120). Crossing midnight from the leap
    // day gives 125, and crossing the new year gives 3 hours, 10800.
    const struct {
        const char* start;
        const char* end;
        int hourOfEnd;
        qint64 seconds;
    } cases[] = {
        {"2024-03-01T07:59:59.000", "2024-03-01T08:00:00.000", 8, 1},
        {"2024-03-01T08:00:00.900", "2024-03-01T08:00:01.100", 8, 1},  // boundaries, not elapsed time
        {"2024-03-01T16:59:59.999", "2024-03-01T16:59:59.000", 16, 0},
        {"2024-03-01T17:00:00.000", "2024-03-01T16:58:00.000", 16, -120},
        {"2024-02-29T23:59:00.000", "2024-03-01T00:01:05.000", 0, 125},
        {"2023-12-31T23:00:00.000", "2024-01-01T02:00:00.000", 2, 10800},
    };
    // HourSql and SecondDiffSql produce SQL text for the running engine's dialect, so the same
    // cases hold on every engine.
    const Dialect& d = db().dialect();
    // ISODateWithMs keeps the milliseconds, which the boundary cases depend on.
    auto moment = [](const char* iso) { return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs); };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " to " + c.end);
        const Params p = {{":a", moment(c.start)}, {":b", moment(c.end)}};
        EXPECT_EQ(db().scalar("SELECT " + HourSql(d, ":b"), p).toInt(), c.hourOfEnd);
        EXPECT_EQ(db().scalar("SELECT " + SecondDiffSql(d, ":a", ":b"), p).toLongLong(), c.seconds);
    }
    // A null start gives a null difference, not an error or 0.
    EXPECT_TRUE(db().scalar("SELECT " + SecondDiffSql(d, ":a", ":b"), {{":a", QVariant()}, {":b", moment("2024-03-01T08:00:00.000")}}).isNull());
}

// The text is the minutes, a dot, then the seconds unpadded, not a decimal. 125 s is 2 min 5 s, so
// "2.5", while 170 s is "2.50". 61 s is "1.1", and 3725 s is 62 min 5 s, "62.5".
TEST_F(PlantFloor, RunTimeTextIsMinutesDotSeconds)
{
    const struct {
        qint64 seconds;
        const char* text;
    } cases[] = {{125, "2.5"}, {170, "2.50"}, {59, "0.59"}, {61, "1.1"}, {0, "0.0"}, {600, "10.0"}, {3725, "62.5"}};
    for (const auto& c : cases)
        EXPECT_EQ(RunTimeText(c.seconds), c.text) << c.seconds;
}

// A morning on Sewing 1: each unit's gap is the time since the scan before
// it on its line, whichever unit that was, even one made for another day or
// scanned ahead of its serial number; never negative.
TEST_F(PlantFloor, StyleRunTimeMeasuresEachGapFromTheLinesScanBefore)
{
    const QDate day(2024, 3, 5), before(2024, 3, 4);
    unit(9, harbor, "Sewing 1", at(4, "16:00:00"), before);    // the day before: out of the range
    unit(10, harbor, "Sewing 1", at(5, "08:00:00"), day);      // after the night: over the limit
    unit(11, harbor, "Sewing 1", at(5, "08:02:05"), day);      // 125
    unit(20, alder, "Sewing 1", at(5, "08:03:00"), before);    // another day's unit in between
    unit(12, harbor, "Sewing 1", at(5, "08:04:55"), day);      // 115, from unit 20
    unit(14, alder, "Sewing 1", at(5, "08:10:00"), day);       // 305: scanned before unit 13
    unit(13, alder, "Sewing 1", at(5, "08:11:00"), day);       // 60
    unit(15, alder, "Sewing 1", at(5, "08:11:00"), day);       // 0: the same second
    unit(16, harbor, "Sewing 1", at(5, "09:00:00"), day);      // 2940: over the limit
    unit(17, harbor, "Sewing 1", QVariant(), day);             // not scanned
    unit(18, harbor, "Sewing 2", at(5, "08:05:00"), day, "Sewing 2");  // first ever on its line
    unit(19, harbor, "Sewing 2", at(5, "08:20:00"), day, "Sewing 2");  // 900

    // The limit is in seconds, and gaps up to it count. Rows come by line and then by style. The
    // sofa's units 10 and 16 exceed the limit and unit 17 has no scan, leaving units 11 and 12.
    // Unit 18 has no earlier scan on Sewing 2, so that row rests on unit 19 alone.
    const Table t = StyleRunTimeRows(db(), "3/5/2024", "3/5/2024", "1000");
    EXPECT_EQ(column(t, "LineName"), (QStringList{"Sewing 1", "Sewing 1", "Sewing 2"}));
    EXPECT_EQ(column(t, "StyleName"), (QStringList{"Alder Chair", "Harbor Sofa", "Harbor Sofa"}));
    EXPECT_EQ(column(t, "RunQty"), (QStringList{"3", "2", "1"}));
    // (305 + 60 + 0) / 3 = 121; (125 + 115) / 2 = 120.
    EXPECT_EQ(column(t, "AverageRunTime"), (QStringList{"2.1", "2.0", "15.0"}));

    // The limit: a number typed with separators; empty or not a number is
    // 0, which keeps only the gaps of no time.
    const struct {
        const char* limit;
        QStringList averages;
    } limits[] = {{"3,000", {"2.1", "17.40", "15.0"}}, {"", {"0.0"}}, {"abc", {"0.0"}}, {"300", {"0.30", "2.0"}}};
    // With "3,000", unit 16's 2940 s counts, so the sofa on Sewing 1 averages (125 + 115 + 2940) /
    // 3 = 1060 s, "17.40". With "300", the 305 s and 900 s gaps drop, so the chair averages (60 +
    // 0) / 2 = 30 s, "0.30", and Sewing 2 has no row. Empty or non-numeric text leaves only unit
    // 15's zero gap, one row of "0.0".
    for (const auto& l : limits) {
        SCOPED_TRACE(l.limit);
        EXPECT_EQ(column(StyleRunTimeRows(db(), "3/5/2024", "3/5/2024", l.limit), "AverageRunTime"), l.averages);
    }
    // Units are chosen by the day they were made for, not the day scanned.
    EXPECT_EQ(StyleRunTimeRows(db(), "3/6/2024", "3/6/2024", "1000").rowCount(), 0);
}

TEST_F(PlantFloor, RunTimeLogAndUpholsteryRates)
{
    // Four changes. One falls on the last minute of the range and one on the first moment. One
    // names SKU 9999, which matches no SKU. One lands at midnight after the range ends and must
    // not show.
    db().exec("INSERT INTO SKURunTimeLog (EnteredDate, SKUID, OldRunTime, NewRunTime) VALUES (:a, :h, 10, 12), (:b, 9999, 5, 6),"
              " (:c, :h, 12, 11), (:d, :h, 1, 2)",
              {{":a", at(5, "23:59:00")}, {":b", at(5, "10:00:00")}, {":c", at(4, "00:00:00")}, {":d", at(6, "00:00:00")}, {":h", harbor}});
    const Table log = SKURunTimeLogRows(db(), "3/4/2024", "3/5/2024");
    // A change of a style that is gone still shows, first; whole days.
    EXPECT_EQ(column(log, "SKU"), (QStringList{"", "Harbor Sofa", "Harbor Sofa"}));
    // The unmatched change comes first with an empty SKU name, then the sofa's changes from 4
    // March (11) and 5 March (12).
    EXPECT_EQ(numbers(log, "NewRunTime"), (QList<double>{6, 11, 12}));
    EXPECT_EQ(column(log, "CategoryName").value(1), "Sofa");

    // An inactive style, a style with no SKU, and, below, an inactive sofa SKU with its own size.
    // The rates list must leave all three out.
    id("INSERT INTO Item (Name, InActive) VALUES ('Retired Sofa', 1)");
    id("INSERT INTO Item (Name) VALUES ('No SKU Sofa')");
    const qint64 plain = id("INSERT INTO ItemSize2 (Name) VALUES ('Plain')");
    db().exec("INSERT INTO ItemDetail (ItemID, Size1ID, Size2ID, ColorID, InActive) VALUES (:i, :a, :b, :c, 1)",
              {{":i", harbor}, {":a", velvet}, {":b", plain}, {":c", nail}});
    const Table rates = ItemDetailUpholsteryRows(db());
    // Only the two active SKUs are listed, by style name, each with its run time and rate.
    EXPECT_EQ(column(rates, "StyleName"), (QStringList{"Alder Chair", "Harbor Sofa"}));
    EXPECT_EQ(numbers(rates, "AverageRunTimeDetail"), (QList<double>{300, 600}));
    EXPECT_EQ(numbers(rates, "UpholsteryRate"), (QList<double>{7.5, 7.5}));
}

// ---- Daily production

namespace {

// Eleven hourly columns of the shift, named on a 12-hour clock, so ProdHour01 is 13:00. The first
// also takes every scan before 08:00, and the last takes every scan from 17:00 to midnight.
const char* const kBuckets[] = {"ProdHour07", "ProdHour08", "ProdHour09", "ProdHour10", "ProdHour11", "ProdHour12",
                                "ProdHour01", "ProdHour02", "ProdHour03", "ProdHour04", "ProdHour05"};

// On 5 March, Sewing 1 scans four sofas at 02:00, 07:59, 08:00 and 12:30, and three chairs at
// 13:00, 16:59 and 17:00. Sewing 2 scans one sofa, a line name missing from Lines scans another,
// and Sewing 1 scans one more on 6 March.
class DailyProduction : public PlantFloor {
protected:
    void SetUp() override
    {
        PlantFloor::SetUp();
        qint64 serial = 1000;
        for (const char* t : {"02:00:00", "07:59:00", "08:00:00", "12:30:00"})
            unit(++serial, harbor, "Sewing 1", at(5, t), QDate(2024, 3, 5));
        for (const char* t : {"13:00:00", "16:59:00", "17:00:00"})
            unit(++serial, alder, "Sewing 1", at(5, t), QDate(2024, 3, 5));
        unit(++serial, harbor, "Sewing 2", at(5, "10:15:00"), QDate(2024, 3, 5));
        unit(++serial, harbor, "Ghost Line", at(5, "09:00:00"), QDate(2024, 3, 5));
        unit(++serial, harbor, "Sewing 1", at(6, "09:00:00"), QDate(2024, 3, 6));
        // A line-specific standard time of 500 s for the sofa's SKU, on Sewing 1 only.
        db().exec("INSERT INTO ItemDetailRunTime (AutoID, LineID, StyleID, AverageRunTimeDetail) VALUES (:s, :l, :i, 500)",
                  {{":s", harborSku}, {":l", sew1}, {":i", harbor}});
        // Three rows of the day on Sewing 1 (two of one style), and one of
        // the next day on Sewing 2, which scanned nothing then.
        const qint64 first = schedule(QDate(2024, 3, 5)), next = schedule(QDate(2024, 3, 6));
        // Sewing 1's day sums to 8 scheduled and 7 scanned. Its seats are 5 × 3 + 2 × 1 + 1 × 3 =
        // 20, since the sofa has three seats and the chair one.
        scheduleItem(first, sew1, harbor, 5, 4);
        scheduleItem(first, sew1, alder, 2, 3);
        scheduleItem(first, sew1, harbor, 1, 0);
        scheduleItem(next, sew2, harbor, 9, 0);
    }
    // Schedules are created released.
    qint64 schedule(const QDate& d) { return id("INSERT INTO Schedule (ScheduleDate, Released) VALUES (:d, 1)", {{":d", d}}); }
    void scheduleItem(qint64 sched, qint64 lineId, qint64 style, int qty, int scanned)
    {
        db().exec("INSERT INTO ScheduleItems (SchedID, LineID, ItemID, Size1ID, Size2ID, ColorID, Qty, QtyScanned)"
                  " VALUES (:s, :l, :i, :a, :b, :c, :q, :n)",
                  {{":s", sched}, {":l", lineId}, {":i", style}, {":a", velvet}, {":b", knife}, {":c", nail}, {":q", qty}, {":n", scanned}});
    }
    // Reads a row's eleven hourly counts in shift order.
    static QList<int> buckets(const Table& t, int row)
    {
        QList<int> out;
        for (const char* b : kBuckets)
            out << t.value(row, b).toInt();
        return out;
    }
};

} // namespace

// Each time is scanned on a line of its own, so each row holds exactly one unit and is found by
// its line name, not its position.
TEST_F(DailyProduction, EveryUnitCountsInExactlyOneHourBucket)
{
    const struct {
        const char* time;
        int bucket;  // index into kBuckets
    } cases[] = {{"00:00:00", 0}, {"02:00:00", 0}, {"07:59:59", 0}, {"08:00:00", 1}, {"11:59:59", 4}, {"12:00:00", 5},
                 {"13:00:00", 6}, {"16:59:59", 9}, {"17:00:00", 10}, {"23:59:59", 10}};
    int serial = 5000;
    for (const auto& c : cases)
        unit(++serial, alder, QStringLiteral("Bucket %1").arg(c.time), at(12, c.time), QDate(2024, 3, 12));
    const Table t = DailyProductionRows(db(), "3/12/2024", "3/12/2024", ProductionDetail::Line);
    ASSERT_EQ(t.rowCount(), int(std::size(cases)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        const int row = int(column(t, "ProdLine").indexOf(QStringLiteral("Bucket %1").arg(c.time)));
        ASSERT_GE(row, 0);
        QList<int> expected(11, 0);
        expected[c.bucket] = 1;
        EXPECT_EQ(buckets(t, row), expected);
        EXPECT_EQ(t.value(row, "ProdTotal").toInt(), 1);
        // With one unit, the first and last scans coincide, so no actual time accrues.
        EXPECT_EQ(t.value(row, "ActualTime").toInt(), 0);
    }
}

TEST_F(DailyProduction, ByDayAndLineWithTheDaysSchedule)
{
    const Table t = DailyProductionRows(db(), "3/5/2024", "3/5/2024", ProductionDetail::Line);
    // Within a day, lines come in name order, including the name missing from Lines.
    ASSERT_EQ(column(t, "ProdLine"), (QStringList{"Ghost Line", "Sewing 1", "Sewing 2"}));
    EXPECT_EQ(toDateTime(t.value(1, "ProdDate")).date(), QDate(2024, 3, 5));
    // Sewing 1's 02:00 and 07:59 scans both fall in the first bucket. 08:00, 12:30, 13:00, 16:59
    // and 17:00 each fill their own hour, for 7 in all.
    EXPECT_EQ(buckets(t, 1), (QList<int>{2, 1, 0, 0, 0, 1, 1, 0, 0, 1, 1}));
    EXPECT_EQ(column(t, "ProdTotal"), (QStringList{"1", "7", "1"}));
    // Seats made: Sewing 1 has 4 sofas × 3 + 3 chairs × 1 = 15.
    EXPECT_EQ(numbers(t, "MfgSeats"), (QList<double>{3, 15, 3}));
    // Standard time on the line: only the harbor SKU has one on Sewing 1.
    EXPECT_EQ(numbers(t, "RunTime"), (QList<double>{0, 2000, 0}));
    // 2:00 to 17:00; the efficiency divides by the SKUs' own run times.
    EXPECT_EQ(numbers(t, "ActualTime"), (QList<double>{0, 54000, 0}));
    // The actual time, 02:00 to 17:00 = 54000 s, is divided by the SKUs' own run times: 4 × 600 +
    // 3 × 300 = 3300.
    EXPECT_NEAR(t.value(1, "RunTimeEff").toDouble(), 54000.0 / 3300 * 100, 1e-6);
    EXPECT_EQ(numbers(t, "LineEfficiency"), (QList<double>{1, 0.9, 1}));
    // The day's schedule rows add up, and every unit counts once.
    EXPECT_EQ(t.value(1, "SchedQty").toInt(), 8);
    EXPECT_EQ(t.value(1, "SchedQtyScanned").toInt(), 7);
    EXPECT_EQ(t.value(1, "SchedSeatsQty").toInt(), 20);
    // Lines with no schedule row that day show null schedule totals, not 0.
    EXPECT_TRUE(t.value(2, "SchedQty").isNull());
    EXPECT_TRUE(t.value(0, "SchedQtyScanned").isNull());

    // The next day: Sewing 1 scanned one unit; Sewing 2's schedule alone
    // makes no row.
    const Table two = DailyProductionRows(db(), "3/5/2024", "3/6/2024", ProductionDetail::Line);
    EXPECT_EQ(column(two, "ProdLine"), (QStringList{"Ghost Line", "Sewing 1", "Sewing 2", "Sewing 1"}));
}

TEST_F(DailyProduction, ByStyleAndBySkuTakeTheStylesSchedule)
{
    for (ProductionDetail detail : {ProductionDetail::Style, ProductionDetail::StyleFabric}) {
        SCOPED_TRACE(int(detail));
        const Table t = DailyProductionRows(db(), "3/5/2024", "3/5/2024", detail);
        // Rows go by style name and then by line, with one row per style and line.
        EXPECT_EQ(column(t, "StyleName"), (QStringList{"Alder Chair", "Harbor Sofa", "Harbor Sofa", "Harbor Sofa"}));
        EXPECT_EQ(column(t, "ProdLine"), (QStringList{"Sewing 1", "Ghost Line", "Sewing 1", "Sewing 2"}));
        EXPECT_EQ(column(t, "ProdTotal"), (QStringList{"3", "1", "4", "1"}));
        // No schedule of the style gives 0 here.
        EXPECT_EQ(numbers(t, "SchedQty"), (QList<double>{2, 0, 6, 0}));
        EXPECT_EQ(numbers(t, "SchedQtyScanned"), (QList<double>{3, 0, 4, 0}));
        // Each row's actual time spans its own first to last scan. The chair runs 13:00 to 17:00,
        // four hours. The sofa on Sewing 1 runs 02:00 to 12:30, 37800 s.
        EXPECT_EQ(numbers(t, "ActualTime"), (QList<double>{4 * 3600, 0, 37800, 0}));
        // The per-style forms drop the line efficiency, and only the fabric form adds the fabric
        // columns.
        EXPECT_FALSE(t.hasColumn("LineEfficiency"));
        EXPECT_EQ(t.hasColumn("MiscName"), detail == ProductionDetail::StyleFabric);
    }
}

// ---- Plant-floor scans and issues

TEST_F(PlantFloor, EndOfLineIssuesOfWholeDaysByLine)
{
    const qint64 sewing = id("INSERT INTO EOLIssueCategory (Name) VALUES ('Sewing')");
    // Issues at the last minute and the first moment of the range count, and the one at midnight
    // after the range does not. One issue names category 999, which does not exist.
    db().exec("INSERT INTO EOLIssue (Line, EnteredDate, EnteredBy, CategoryID, Minutes, Description) VALUES"
              " ('Sewing 2', :a, 'ann', :c, 15, 'Needle broke'), ('Sewing 1', :b, 'bob', :c, 5, 'Late frames'),"
              " ('Sewing 1', :a, 'bob', 999, 10, 'No category'), ('Sewing 1', :out, 'bob', :c, 1, 'Next day')",
              {{":a", at(5, "23:59:00")}, {":b", at(4, "00:00:00")}, {":out", at(6, "00:00:00")}, {":c", sewing}});
    const Table t = EOLIssueRows(db(), "3/4/2024", "3/5/2024");
    // The order is by line and then by time. The issue with the missing category still shows, with
    // an empty category name.
    EXPECT_EQ(column(t, "Description"), (QStringList{"Late frames", "No category", "Needle broke"}));
    EXPECT_EQ(column(t, "CategoryName"), (QStringList{"Sewing", "", "Sewing"}));
}

TEST_F(PlantFloor, ProductionDaysFromOrderToTheLastSchedule)
{
    const qint64 acme = id("INSERT INTO Customer (Name) VALUES ('Acme Home')"), best = id("INSERT INTO Customer (Name) VALUES ('Best Rooms')");
    const qint64 swatch = id("INSERT INTO Item (Name, NonInventory) VALUES ('Swatch', 1)");
    // Makes an order with one line of the given style and a requested ship date 20 days after the
    // order.
    auto order = [&](const QString& number, qint64 customer, const QDate& date, const QString& status, qint64 style) {
        const qint64 o = id("INSERT INTO Orders (CustomerID, OrderNumber, OrderDate, RequestedShipDate, Status) VALUES (:c, :n, :d, :r, :s)",
                            {{":c", customer}, {":n", number}, {":d", date}, {":r", date.addDays(20)}, {":s", status}});
        db().exec("INSERT INTO OrderItems (OrderID, Row, ItemID) VALUES (:o, 1, :i)", {{":o", o}, {":i", style}});
        return o;
    };
    // Reuses the schedule of the date if there is one, so both orders scheduled on 4 March share
    // it.
    auto scheduled = [&](qint64 orderId, const QDate& d) {
        QVariant s = db().scalar("SELECT ID FROM Schedule WHERE ScheduleDate = :d", {{":d", d}});
        if (s.isNull())
            s = id("INSERT INTO Schedule (ScheduleDate) VALUES (:d)", {{":d", d}});
        db().exec("INSERT INTO ScheduleItems (SchedID, OrderID, LineID, ItemID, Qty) VALUES (:s, :o, :l, :i, 1)",
                  {{":s", s}, {":o", orderId}, {":l", sew1}, {":i", harbor}});
    };
    const QDate friday(2024, 3, 1);
    const qint64 friOrder = order("PO-1", acme, friday, "Open", harbor);
    scheduled(friOrder, QDate(2024, 3, 3));
    scheduled(friOrder, QDate(2024, 3, 4));  // the Monday after: 3 days less 2
    // The later shipment is inserted first. The report must still show 9 March, the latest.
    db().exec("INSERT INTO Shipment (OrderID, ShipDate) VALUES (:o, :a), (:o, :b)",
              {{":o", friOrder}, {":a", QDate(2024, 3, 9)}, {":b", QDate(2024, 3, 8)}});
    order("PO-2", acme, friday.addDays(1), "Open", harbor);  // never scheduled
    // A void order, and below, an order with a non-inventory line. Neither must show.
    order("PO-3", acme, friday, "Void", harbor);
    const qint64 mixed = order("PO-4", acme, friday, "Open", harbor);
    db().exec("INSERT INTO OrderItems (OrderID, Row, ItemID) VALUES (:o, 2, :i)", {{":o", mixed}, {":i", swatch}});
    const qint64 other = order("PO-5", best, QDate(2024, 2, 19), "Open", alder);
    scheduled(other, QDate(2024, 3, 4));  // two weeks: 14 days less 4
    order("PO-6", best, QDate(2024, 3, 2), "Open", alder);

    // PO-5, ordered Monday 19 February, waits 14 days less four weekend days, 10. PO-6, ordered 2
    // March, falls after the range.
    const Table all = ProductionDaysRows(db(), "", "2/1/2024", "3/1/2024");
    EXPECT_EQ(column(all, "OrderNumber"), (QStringList{"PO-1", "PO-5"}));
    EXPECT_EQ(column(all, "TotalBusinessDays"), (QStringList{"1", "10"}));
    EXPECT_EQ(toDateTime(all.value(0, "ScheduleDate")).date(), QDate(2024, 3, 4));
    EXPECT_EQ(toDateTime(all.value(0, "ShipDate")).date(), QDate(2024, 3, 9));

    const Table acmes = ProductionDaysRows(db(), QString::number(acme), "3/1/2024", "3/2/2024");
    EXPECT_EQ(column(acmes, "OrderNumber"), (QStringList{"PO-1", "PO-2"}));
    // An order never scheduled shows 999 days and a null schedule date.
    EXPECT_EQ(column(acmes, "TotalBusinessDays"), (QStringList{"1", "999"}));
    EXPECT_TRUE(acmes.value(1, "ScheduleDate").isNull());
    // Text that is not a plain customer id makes the call throw Failure.
    EXPECT_THROW(ProductionDaysRows(db(), "1 OR 1=1", "3/1/2024", "3/2/2024"), Failure);
}

TEST_F(PlantFloor, ShipperAndStagerScansPerEmployee)
{
    const qint64 sam = id("INSERT INTO LineEmployees (Name) VALUES ('Sam Loader')");
    // The report names a checker and a stager by the Name of the user whose login matches the
    // scan.
    const qint64 checker = addUser("chuck", "pw");
    db().exec("UPDATE \"User\" SET Name = 'Chuck Checker' WHERE ID = :u", {{":u", checker}});
    const qint64 stager = addUser("stan", "pw");
    db().exec("UPDATE \"User\" SET Name = 'Stan Stager' WHERE ID = :u", {{":u", stager}});
    unit(1000001, harbor, "Sewing 1", at(4, "10:00:00"), QDate(2024, 3, 4));
    db().exec("INSERT INTO ScanData_Shipper (ScanDate, CheckerUserName, EmployeeID, SN, StyleID, StyleName, Removed, ComputerName) VALUES"
              " (:a, 'chuck', :e, 1000000, :s, 'Harbor Sofa', 0, 'DOCK1'), (:a, 'chuck', :e, 1000001, :s, 'Harbor Sofa', 0, NULL),"
              " (:b, 'chuck', :e, 1000002, :s, 'Harbor Sofa', 1, 'DOCK1'), (:out, 'chuck', :e, 1000003, :s, 'Harbor Sofa', 0, 'DOCK1')",
              {{":a", at(5, "08:00:00")}, {":b", at(5, "23:00:00")}, {":out", at(6, "00:00:00")}, {":e", sam}, {":s", harbor}});
    // A scan whose serial number has no unit shows an empty load, and a null computer name shows
    // as empty text. The rate comes from the style's category, 2.5.
    const Table shipped = ProductionShipperRows(db(), "3/5/2024", "3/5/2024", false);
    EXPECT_EQ(column(shipped, "SN"), (QStringList{"1000001", "1000002"}));
    EXPECT_EQ(column(shipped, "CheckerName"), (QStringList{"Chuck Checker", "Chuck Checker"}));
    EXPECT_EQ(column(shipped, "EmployeeName").value(0), "Sam Loader");
    EXPECT_EQ(column(shipped, "LoadID"), (QStringList{"77", ""}));
    EXPECT_EQ(column(shipped, "ComputerName").value(0), "");
    EXPECT_EQ(numbers(shipped, "ShipperRate"), (QList<double>{2.5, 2.5}));
    // Passing true leaves out the removed scan.
    EXPECT_EQ(column(ProductionShipperRows(db(), "3/5/2024", "3/5/2024", true), "SN"), (QStringList{"1000001"}));

    db().exec("INSERT INTO ScanData_Stager (ScanDate, ScannedBy, SN, Rate, StyleName) VALUES (:a, 'stan', 1000001, 0.75, 'Harbor Sofa'),"
              " (:b, 'ghost', 1000002, 0.5, 'Harbor Sofa'), (:out, 'stan', 1000003, 0.5, 'Harbor Sofa')",
              {{":a", at(5, "08:00:00")}, {":b", at(5, "09:00:00")}, {":out", at(7, "09:00:00")}});
    // A scan by a login with no user gets an empty name and sorts first. The scan two days later
    // falls outside the range.
    const Table staged = StagerProductionRows(db(), "3/5/2024", "3/5/2024");
    EXPECT_EQ(column(staged, "EmployeeName"), (QStringList{"", "Stan Stager"}));
    EXPECT_EQ(column(staged, "LoadID"), (QStringList{"", "77"}));
}

// ---- Upholstery line pull sheet and cut history

namespace {

// Three material categories. Hardware has glides, legs with a unit of measure of their own, and a
// material with an empty name. The glides have two preferred vendors, and the legs have one
// preferred and one not. A schedule on 5 March puts the sofa on Sewing 1 (3), on an inactive line
// (5) and on a line set not to print its schedule (7).
class PullSheet : public PlantFloor {
protected:
    void SetUp() override
    {
        PlantFloor::SetUp();
        frames = category("Frame", "EA");
        hardware = category("Hardware", "EA");
        foams = category("Foam", "PC");
        frame = material("Harbor Frame", frames, "");
        glides = material("Glides", hardware, "");
        legs = material("Legs", hardware, "SET");
        foam = material("Seat Foam", foams, "");
        unnamed = material("", hardware, "");
        const qint64 mill = id("INSERT INTO Vendor (Name) VALUES ('Mill')"), shop = id("INSERT INTO Vendor (Name) VALUES ('Shop')");
        db().exec("INSERT INTO BOMItemVendor (BOMItemID, VendorID, Preferred, VendorPartNumber) VALUES (:g, :m, 1, 'G-1'),"
                  " (:g, :s, 1, 'G-2'), (:l, :m, 1, 'L-1'), (:l, :s, 0, 'L-9')",
                  {{":g", glides}, {":l", legs}, {":m", mill}, {":s", shop}});
        // The SKU's bill lists the glides twice alike; the style's bill
        // lists them too.
        for (auto [m, qty] : std::initializer_list<std::pair<qint64, double>>{{glides, 4}, {glides, 4}, {legs, 1}, {foam, 2}, {unnamed, 1}})
            db().exec("INSERT INTO BOMItemLink (ItemDetailAutoID, BOMItemID, Qty) VALUES (:s, :m, :q)",
                      {{":s", harborSku}, {":m", m}, {":q", qty}});
        db().exec("INSERT INTO BOMItemLinkEng (ItemID, BOMItemID, Qty) VALUES (:i, :f, 1), (:i, :g, 2)",
                  {{":i", harbor}, {":f", frame}, {":g", glides}});
        const qint64 idle = line("Idle Line", 1, 1, QVariant()), unlisted = line("Unlisted", 0, 0, QVariant());
        const qint64 tuesday = id("INSERT INTO Schedule (ScheduleDate) VALUES (:d)", {{":d", QDate(2024, 3, 5)}});
        for (auto [l, qty] : std::initializer_list<std::pair<qint64, int>>{{sew1, 3}, {idle, 5}, {unlisted, 7}})
            db().exec("INSERT INTO ScheduleItems (SchedID, LineID, ItemID, Size1ID, Size2ID, ColorID, Qty) VALUES (:s, :l, :i, :a, :b, :c, :q)",
                      {{":s", tuesday}, {":l", l}, {":i", harbor}, {":a", velvet}, {":b", knife}, {":c", nail}, {":q", qty}});
    }
    qint64 category(const QString& name, const QString& uom)
    {
        return id("INSERT INTO BOMItemCategory (Name, UOM) VALUES (:n, :u)", {{":n", name}, {":u", uom}});
    }
    qint64 material(const QString& name, qint64 cat, const QString& uom)
    {
        return id("INSERT INTO BOMItem (Name, CategoryID, UOM) VALUES (:n, :c, :u)", {{":n", name}, {":c", cat}, {":u", uom}});
    }
    Table sheet() { return UpholsteryLinePullSheetRows(db(), "3/5/2024", "3/5/2024"); }
    qint64 frames = 0, hardware = 0, foams = 0, frame = 0, glides = 0, legs = 0, foam = 0, unnamed = 0;
};

} // namespace

TEST_F(PullSheet, NeedsOfTheChosenCategoriesLessTheExcludedMaterials)
{
    // Nothing shows until a category is saved.
    EXPECT_EQ(sheet().rowCount(), 0);  // no category chosen
    SavePullSheetCategories(db(), {frames, hardware});
    Table t = sheet();
    EXPECT_EQ(column(t, "BOMItemName"), (QStringList{"Harbor Frame", "Glides", "Legs"}));
    EXPECT_EQ(column(t, "LineName"), (QStringList{"Sewing 1", "Sewing 1", "Sewing 1"}));
    // Every bill line counts, both alike lines and both bills; one
    // preferred vendor's part number, none without one.
    EXPECT_EQ(numbers(t, "QtyNeeded"), (QList<double>{3, 30, 3}));
    EXPECT_EQ(column(t, "Description"), (QStringList{"", "G-1", "L-1"}));
    // A material's own unit of measure wins over its category's.
    EXPECT_EQ(column(t, "UOM"), (QStringList{"EA", "EA", "SET"}));

    // The first list holds the materials the dialog listed and the second the ones excluded from
    // the sheet, here the legs.
    SavePullSheetExclusions(db(), {glides, legs, unnamed}, {legs});
    EXPECT_EQ(column(sheet(), "BOMItemName"), (QStringList{"Harbor Frame", "Glides"}));
}

TEST_F(PullSheet, SavedChoicesAsTheDialogListsThem)
{
    SavePullSheetCategories(db(), {hardware});
    SavePullSheetExclusions(db(), {glides, legs, unnamed}, {legs});
    auto names = [](const std::vector<PullSheetChoice>& c, bool checkedOnly) {
        QStringList out;
        for (const PullSheetChoice& x : c)
            if (!checkedOnly || x.checked)
                out << x.name;
        return out;
    };
    // Categories are listed by name, with the saved ones checked.
    EXPECT_EQ(names(PullSheetCategoryChoices(db()), false), (QStringList{"Foam", "Frame", "Hardware"}));
    EXPECT_EQ(names(PullSheetCategoryChoices(db()), true), (QStringList{"Hardware"}));
    // Only the materials of the saved categories are listed, by name, with the excluded ones
    // checked.
    EXPECT_EQ(names(PullSheetMaterialChoices(db()), false), (QStringList{"", "Glides", "Legs"}));
    EXPECT_EQ(names(PullSheetMaterialChoices(db()), true), (QStringList{"Legs"}));

    // Dropping the category keeps its exclusions for when it comes back;
    // saving the items of another category leaves them alone.
    SavePullSheetCategories(db(), {foams});
    EXPECT_EQ(names(PullSheetMaterialChoices(db()), false), (QStringList{"Seat Foam"}));
    SavePullSheetExclusions(db(), {foam}, {foam});
    SavePullSheetCategories(db(), {hardware, foams});
    EXPECT_EQ(names(PullSheetMaterialChoices(db()), true), (QStringList{"Legs", "Seat Foam"}));
    // With no category saved, no material is listed.
    SavePullSheetCategories(db(), {});
    EXPECT_TRUE(PullSheetMaterialChoices(db()).empty());
}

// Two workstations saving at once leave one of their lists whole, and a
// pull sheet read meanwhile sees a whole list too.
TEST_F(PullSheet, ChoicesSavedFromTwoWorkstationsAtOnceStayWhole)
{
    // The other engines are skipped here.
    if (TestDb::engine() != Engine::PostgreSQL)
        GTEST_SKIP() << "concurrent connections are tested on PostgreSQL";
    const QList<qint64> mine = {frames, hardware}, theirs = {foams};
    SavePullSheetCategories(db(), mine);
    std::atomic<int> failures{0}, torn{0};
    std::atomic<bool> done{false};
    std::vector<std::thread> threads;
    // Two writers each save their own list 40 times, each on its own connection.
    for (const QList<qint64>* list : {&mine, &theirs})
        threads.emplace_back([&, list] {
            try {
                auto c = tdb_->connect();
                for (int i = 0; i < 40; ++i)
                    SavePullSheetCategories(*c, *list);
            } catch (...) {
                ++failures;
            }
        });
    // The reader counts rows until both writers finish. A count other than 2 or 1, the sizes of
    // the two lists, means it saw a partly saved list.
    std::thread reader([&] {
        auto c = tdb_->connect();
        while (!done) {
            const qint64 n = c->scalar("SELECT COUNT(*) FROM UpholsteryLinePullSheetReportCategories").toLongLong();
            if (n != 2 && n != 1)
                ++torn;
        }
    });
    for (auto& t : threads)
        t.join();
    // Set only after both writers join, so the reader polls for as long as they run.
    done = true;
    reader.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(torn.load(), 0);
    QList<qint64> saved;
    for (const Row& r : db().all("SELECT BOMCategoryID FROM UpholsteryLinePullSheetReportCategories ORDER BY BOMCategoryID"))
        saved << r.value(0).toLongLong();
    // The saved rows must match one list exactly, not a mix of both.
    EXPECT_TRUE(saved == mine || saved == theirs) << saved.size();
}

TEST_F(PlantFloor, CutHistorySumsEntriesPerStyleFabricsAndPattern)
{
    const qint64 si = 1;
    // Each cut uses its quantity as its cut line, so every entry comes from a different team.
    auto cut = [&](qint64 style, int qty, const QDateTime& when) {
        db().exec("INSERT INTO ScheduleCutDetail (SIID, Qty, CutDate, ItemID, Size1ID, Size2ID, ColorID, CutLineID)"
                  " VALUES (:si, :q, :d, :i, :a, :b, :c, :t)",
                  {{":si", si}, {":q", qty}, {":d", when.date()}, {":i", style}, {":a", velvet}, {":b", knife}, {":c", nail},
                   {":t", qty}});
    };
    cut(harbor, 2, at(4, "00:00:00"));
    cut(harbor, 3, at(5, "00:00:00"));  // another day and team
    cut(alder, 1, at(5, "00:00:00"));
    cut(alder, 9, at(6, "00:00:00"));  // after the range
    const Table t = StyleCoverPatternCutHistoryRows(db(), "3/4/2024", "3/5/2024");
    // The sofa's cuts of 2 and 3 on two days and teams sum to 5. The chair's cut of 9 on 6 March
    // falls outside the range. Rows come by style name, and the pattern is the SKU's.
    EXPECT_EQ(column(t, "Style"), (QStringList{"Alder Chair", "Harbor Sofa"}));
    EXPECT_EQ(column(t, "Pattern"), (QStringList{"P-2", "P-1"}));
    EXPECT_EQ(numbers(t, "QtyCut"), (QList<double>{1, 5}));
}

// ---- Each report through its PDF text

TEST_F(PullSheet, EveryReportRendersItsRows)
{
    SavePullSheetCategories(db(), {hardware});
    unit(1000001, harbor, "Sewing 1", at(5, "08:00:00"), QDate(2024, 3, 5));
    unit(1000002, harbor, "Sewing 1", at(5, "08:02:05"), QDate(2024, 3, 5));
    db().exec("INSERT INTO SKURunTimeLog (EnteredDate, SKUID, OldRunTime, NewRunTime) VALUES (:a, :h, 10, 12)",
              {{":a", at(5, "10:00:00")}, {":h", harbor}});
    db().exec("INSERT INTO EOLIssue (Line, EnteredDate, Minutes, Description) VALUES ('Sewing 1', :a, 5, 'Late frames')", {{":a", at(5, "10:00:00")}});
    const qint64 acme = id("INSERT INTO Customer (Name) VALUES ('Acme Home')");
    db().exec("INSERT INTO Orders (CustomerID, OrderNumber, OrderDate, Status) VALUES (:c, 'PO-77', :d, 'Open')",
              {{":c", acme}, {":d", QDate(2024, 3, 5)}});
    const qint64 sam = id("INSERT INTO LineEmployees (Name) VALUES ('Sam Loader')");
    db().exec("INSERT INTO ScanData_Shipper (ScanDate, EmployeeID, SN, StyleName) VALUES (:a, :e, 1000001, 'Harbor Sofa')",
              {{":a", at(5, "11:00:00")}, {":e", sam}});
    db().exec("INSERT INTO ScanData_Stager (ScanDate, ScannedBy, SN, StyleName, WarehouseLocation) VALUES (:a, 'stan', 1000002, 'Harbor Sofa', 'R-12')",
              {{":a", at(5, "11:00:00")}});
    db().exec("INSERT INTO ScheduleCutDetail (SIID, Qty, CutDate, ItemID, Size1ID, Size2ID, ColorID) VALUES (1, 4, :d, :i, :a, :b, :c)",
              {{":d", QDate(2024, 3, 5)}, {":i", harbor}, {":a", velvet}, {":b", knife}, {":c", nail}});
    const QString d = "3/5/2024";
    // Each case names the report definition, the call that shows it, and texts its PDF must
    // contain.
    const struct {
        const char* definition;
        std::function<void()> run;
        QStringList shows;
    } cases[] = {
        {"crptStyleRunTimeReport", [&] { ShowStyleRunTimeReport(db(), d, d, "1000"); }, {"Harbor Sofa", "2.5", "3/5/2024 - 3/5/2024"}},
        {"crptSKURunTimeLogReport", [&] { ShowSKURunTimeLogReport(db(), d, d); }, {"Harbor Sofa", "Sofa"}},
        {"crptItemDetailUpholsteryReport", [&] { ShowItemDetailUpholsteryReport(db()); }, {"Alder Chair", "Velvet Navy", "7.50"}},
        {"crptDailyProductionReport", [&] { ShowDailyProductionReport(db(), d, d); }, {"Sewing 1", "Daily Production Report"}},
        {"crptDailyProductionReportStyle", [&] { ShowDailyProductionByStyleReport(db(), d, d); }, {"Harbor Sofa", "Sewing 1"}},
        {"crptDailyProductionReportStyleFabric", [&] { ShowDailyProductionByStyleFabricReport(db(), d, d); }, {"Knife Edge", "Sewing 1"}},
        {"crptEOLIssueReport", [&] { ShowEOLIssueReport(db(), d, d); }, {"Late frames", "Sewing 1"}},
        {"crptProductionDaysReport", [&] { ShowProductionDaysReport(db(), "", d, d); }, {"PO-77", "999", "Acme Home"}},
        {"crptProductionShipperReport", [&] { ShowProductionShipperReport(db(), d, d, true, true); }, {"Sam Loader", "1000001"}},
        {"crptProductionStagerProductionReport", [&] { ShowStagerProductionReport(db(), d, d, true); }, {"R-12", "1000002"}},
        {"crptUpholsteryLinePullSheetReport", [&] { ShowUpholsteryLinePullSheetReport(db(), d, d); }, {"Glides", "G-1", "30.00"}},
        {"crptStyleCoverPatternCutHistoryReport", [&] { ShowStyleCoverPatternCutHistoryReport(db(), d, d); }, {"Harbor Sofa", "P-1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.definition);
        ShownReportText(host_, c.definition, c.run, dir_.filePath(QString(c.definition) + ".pdf"), c.shows);
    }
    // Without details the shipper and stager reports show their totals only.
    ShowProductionShipperReport(db(), d, d, false, false);
    for (const char* s : {"DetailHeader", "DetailLine", "DetailFooter"})
        EXPECT_TRUE(host_.viewed.back()->isSuppressed(s)) << s;
    ShowStagerProductionReport(db(), d, d, true);
    EXPECT_FALSE(host_.viewed.back()->isSuppressed("DetailLine"));
    EXPECT_EQ(host_.depth, 0);
}

// ---- Dialogs and the registered procedures

TEST_F(PullSheet, DialogsCallTheirProceduresWithTheirArguments)
{
    // Registers the procedures that the dialogs' calls and Actions::run look up by name.
    RegisterPlantFloorReportActions();
    frmDailyProductionReport daily;
    daily.Form_Load();
    EXPECT_EQ(daily.call()->procedure, "ShowDailyProductionReport");
    // Style Detail switches the procedure to the by-style report, and Style Fabric Detail replaces
    // it. Clearing Style Fabric Detail falls back to the plain report.
    daily.check("chkStyle")->click();
    EXPECT_EQ(daily.call()->procedure, "ShowDailyProductionByStyleReport");
    daily.check("chkStyleFabric")->click();  // clears Style Detail
    EXPECT_FALSE(daily.checked("chkStyle"));
    EXPECT_EQ(daily.call()->procedure, "ShowDailyProductionByStyleFabricReport");
    daily.check("chkStyleFabric")->click();
    EXPECT_EQ(daily.call()->procedure, "ShowDailyProductionReport");

    frmStyleRunTimeReport runTime;
    runTime.Form_Load();
    // The dates default to the fixed clock's day, and the limit defaults to "1000".
    EXPECT_EQ(runTime.arguments(*runTime.call()), (QVariantList{"3/20/2024", "3/20/2024", "1000"}));

    const qint64 acme = id("INSERT INTO Customer (Name) VALUES ('Acme Home')");
    frmProductionDaysReport days;
    days.Form_Load();
    // The first entry stands for all customers and passes empty text. Entry 1 is the one customer,
    // passed as its id.
    EXPECT_EQ(days.comboText("cmbCustomer"), "**All Customers**");
    EXPECT_EQ(days.arguments(*days.call()).value(0).toString(), "");
    days.combo("cmbCustomer")->setListIndex(1);
    EXPECT_EQ(days.arguments(*days.call()).value(0).toString(), QString::number(acme));

    // Ok runs the report and leaves the dialog open.
    daily.btnOK_Click();
    ASSERT_EQ(host_.viewed.size(), 1u);
    EXPECT_EQ(host_.viewed.back()->name(), "crptDailyProductionReport");
    EXPECT_EQ(host_.viewed.back()->text("txtDateRange"), "3/20/2024 - 3/20/2024");
    for (const char* target : {"ShowItemDetailUpholsteryReport", "ShowProductionShipperReport"})
        EXPECT_TRUE(Actions::has(target)) << target;
    // The registered shipper procedure takes dates and two flags, returns true, and opens its
    // report.
    ASSERT_TRUE(Actions::run("ShowProductionShipperReport", {QDate(2024, 3, 5), QDate(2024, 3, 5), false, true}));
    EXPECT_EQ(host_.viewed.back()->name(), "crptProductionShipperReport");
}

TEST_F(PullSheet, PullSheetDialogSavesEachListWithItsOwnButton)
{
    RegisterPlantFloorReportActions();
    SavePullSheetCategories(db(), {frames});
    frmUpholsteryLinePullSheetReport f;
    f.Form_Load();
    EXPECT_EQ(f.dtStart->Value(), QDate(2024, 3, 20));
    f.dtStart->setValue(QDate(2024, 3, 5));
    f.dtEnd->setValue(QDate(2024, 3, 5));
    // The third tab holds the material list.
    ASSERT_EQ(f.SSTab1->count(), 3);
    EXPECT_EQ(f.SSTab1->tabText(2), "BOM Items");
    // Lists each entry, with a trailing "*" when it is ticked.
    auto entries = [](const ListBox& l) {
        QStringList out;
        for (int i = 0; i < l.ListCount(); ++i)
            out << l.List(i) + (Ticked(l, i) ? "*" : "");
        return out;
    };
    // The saved Frame is ticked, and the material list holds only its materials.
    EXPECT_EQ(entries(*f.lstBOMCategory), (QStringList{"Foam", "Frame*", "Hardware"}));
    EXPECT_EQ(entries(*f.lstBOMItem), (QStringList{"Harbor Frame"}));

    // A category checked but not saved changes neither the items nor the
    // report.
    SetTicked(*f.lstBOMCategory, 2, true);
    EXPECT_EQ(entries(*f.lstBOMItem), (QStringList{"Harbor Frame"}));
    f.btnOK_Click();
    EXPECT_EQ(column(host_.viewed.back()->rows(), "BOMItemName"), (QStringList{"Harbor Frame"}));

    f.btnSaveBOMCategory->click();
    // Saving the categories reloads the materials of both Frame and Hardware by name, with the
    // empty name first.
    EXPECT_EQ(entries(*f.lstBOMItem), (QStringList{"", "Glides", "Harbor Frame", "Legs"}));
    // Ticks the legs.
    SetTicked(*f.lstBOMItem, 3, true);
    f.btnOK_Click();  // the exclusion is not saved yet
    EXPECT_EQ(column(host_.viewed.back()->rows(), "BOMItemName"), (QStringList{"Harbor Frame", "Glides", "Legs"}));
    f.btnSaveBOMItem->click();
    f.btnOK_Click();
    EXPECT_EQ(column(host_.viewed.back()->rows(), "BOMItemName"), (QStringList{"Harbor Frame", "Glides"}));
}
