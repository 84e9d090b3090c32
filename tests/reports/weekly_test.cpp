// The weekly sales and order reports: Sunday-first week numbers at week and
// year edges, the fiscal year from 1 July, and what is never counted.
#include "app/MainMod.h"
#include "report/ReportSupport.h"
#include "reports/ItemSalesReports.h"

#include <map>

using namespace oe;
using namespace oe::report;
using namespace oe::reports;
using namespace oe::test;

namespace {

class WeeklyReports : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        SetSampleCompany();
        gallery = db().insert("INSERT INTO Customer (Name, CustomerGroupField) VALUES ('Acme Home', 'Gallery')");
        plain = db().insert("INSERT INTO Customer (Name) VALUES ('Zed Furniture')");
        sofa = db().insert("INSERT INTO Item (Name, NonInventory) VALUES ('Harbor Sofa', 0)");
        part = db().insert("INSERT INTO Item (Name, NonInventory) VALUES ('Service Part', 1)");
    }

    // An order of one line (two pieces at 50 each), and with serviceLine a
    // second line of a non-inventory style.
    qint64 order(QDate date, qint64 customer = 0, const QString& status = "Open", bool serviceLine = false)
    {
        const qint64 o = db().insert("INSERT INTO Orders (CustomerID, OrderDate, Status) VALUES (:c, :d, :s)",
                                     {{":c", customer ? customer : plain}, {":d", date}, {":s", status}});
        db().exec("INSERT INTO OrderItems (OrderID, Row, ItemID, Quantity, PriceEach, PriceExt) VALUES (:o, 1, :i, 2, 50, 100)",
                  {{":o", o}, {":i", sofa}});
        if (serviceLine)
            db().exec("INSERT INTO OrderItems (OrderID, Row, ItemID, Quantity, PriceEach, PriceExt) VALUES (:o, 2, :i, 1, 5, 5)",
                      {{":o", o}, {":i", part}});
        return o;
    }
    // A shipment of one piece of the order's first line.
    void ship(qint64 o, QDate date, qint64 customer = 0)
    {
        const qint64 s = db().insert("INSERT INTO Shipment (OrderID, CustomerID, ShipDate) VALUES (:o, :c, :d)",
                                     {{":o", o ? QVariant(o) : QVariant()}, {":c", customer ? customer : plain}, {":d", date}});
        db().exec("INSERT INTO ShipmentItems (ShipmentID, OrderID, Row, Qty) VALUES (:s, :o, 1, 1)",
                  {{":s", s}, {":o", o ? o : 999999}});
    }
    // week -> pieces.
    static std::map<int, double> weeks(const Table& t)
    {
        std::map<int, double> out;
        int last = 0;
        for (int r = 0; r < t.rowCount(); ++r) {
            const int w = t.value(r, "TheWeek").toInt();
            EXPECT_GT(w, last) << "weeks out of order";
            last = w;
            out[w] = t.value(r, "TotalPieces").toDouble();
        }
        return out;
    }

    qint64 gallery = 0, plain = 0, sofa = 0, part = 0;
};

TEST_F(WeeklyReports, OrderWeeksAtWeekAndYearEdges)
{
    const struct {
        QDate date;
        int week;  // 0: not counted
    } cases[] = {
        {QDate(2021, 1, 1), 1},    // a Friday: 1 January is always week 1
        {QDate(2021, 1, 2), 1},    // Saturday
        {QDate(2021, 1, 3), 0},    // Sunday: orders of a Sunday are not counted
        {QDate(2021, 1, 4), 2},    // Monday after the first Sunday
        {QDate(2021, 12, 27), 53}, // from the last Sunday of December on
        {QDate(2021, 12, 31), 53},
        {QDate(2022, 1, 1), 0},    // the next year
        {QDate(2020, 12, 31), 0},  // the year before
    };
    std::map<int, double> expected;
    for (const auto& c : cases) {
        order(c.date);
        if (c.week)
            expected[c.week] += 2;
    }
    order(QDate(2021, 1, 4), 0, "Void");                        // void
    order(QDate(2021, 1, 4), 0, "Open", true);                  // customer service, whole
    const Table t = OrdersByWeekRows(db(), "2021", "**All Groups**", false);
    EXPECT_EQ(weeks(t), expected);
    EXPECT_DOUBLE_EQ(t.value(0, "TotalDollars").toDouble(), 200);
}

TEST_F(WeeklyReports, ShipmentWeeksCountSundaysAndALeapYearsWeek54)
{
    const qint64 o = order(QDate(1999, 12, 1));
    const struct {
        QDate date;
        int week;
    } cases[] = {
        {QDate(2000, 1, 1), 1},    // a Saturday: week 1 is one day long
        {QDate(2000, 1, 2), 2},    // Sunday starts week 2 and is counted
        {QDate(2000, 12, 30), 53},
        {QDate(2000, 12, 31), 54}, // a leap year that begins on a Saturday
    };
    for (const auto& c : cases)
        ship(o, c.date);
    ship(0, QDate(2000, 1, 1));  // without an order: not counted
    const qint64 service = order(QDate(1999, 12, 1), 0, "Open", true);
    ship(service, QDate(2000, 1, 1));
    const Table t = SalesByWeekRows(db(), "2000", "**All Groups**", false);
    EXPECT_EQ(weeks(t), (std::map<int, double>{{1, 1}, {2, 1}, {53, 1}, {54, 1}}));
    EXPECT_DOUBLE_EQ(t.value(0, "TotalDollars").toDouble(), 50);
}

TEST_F(WeeklyReports, FiscalYearRunsFromJulyAndMergesItsEdgeWeeks)
{
    const qint64 o = order(QDate(2021, 6, 1));
    for (QDate d : {QDate(2021, 6, 30), QDate(2021, 7, 1), QDate(2021, 7, 2), QDate(2021, 7, 3), QDate(2022, 1, 1),
                    QDate(2022, 6, 26), QDate(2022, 6, 30), QDate(2022, 7, 1)})
        ship(o, d);
    // 1-3 July 2021 and 26-30 June 2022 are all week 27; January's week 1
    // sorts first.
    EXPECT_EQ(weeks(SalesByWeekRows(db(), "2021", "**All Groups**", true)), (std::map<int, double>{{1, 1}, {27, 5}}));
    // The calendar year: 30 June to 3 July 2021 are one week.
    EXPECT_EQ(weeks(SalesByWeekRows(db(), " 2021", "**All Groups**", false)), (std::map<int, double>{{27, 4}}));
    EXPECT_EQ(ReportYear("2021", true), std::make_pair(QDate(2021, 7, 1), QDate(2022, 6, 30)));
    for (const char* bad : {"", "abc", "20x1"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(SalesByWeekRows(db(), bad, "**All Groups**", false), Failure);
        EXPECT_THROW(OrdersByWeekRows(db(), bad, "**All Groups**", true), Failure);
    }
}

TEST_F(WeeklyReports, GroupFiltersByTheCustomersGroup)
{
    const qint64 a = order(QDate(2021, 3, 2), gallery);
    const qint64 b = order(QDate(2021, 3, 2), plain);
    ship(a, QDate(2021, 3, 3), gallery);
    ship(b, QDate(2021, 3, 3), plain);
    EXPECT_EQ(weeks(OrdersByWeekRows(db(), "2021", "Gallery", false)), (std::map<int, double>{{10, 2}}));
    EXPECT_EQ(weeks(OrdersByWeekRows(db(), "2021", "**All Groups**", false)), (std::map<int, double>{{10, 4}}));
    EXPECT_EQ(weeks(SalesByWeekRows(db(), "2021", "Gallery", false)), (std::map<int, double>{{10, 1}}));
    EXPECT_EQ(SalesByWeekRows(db(), "2021", "Nobody's Group", false).rowCount(), 0);

    RecordingHost host;
    QTemporaryDir dir;
    for (const char* definition : {"crptSalesByWeekReport", "crptOrdersByWeekReport"}) {
        SCOPED_TRACE(definition);
        if (QString(definition).startsWith("crptSales"))
            ShowSalesByWeekReport(db(), "2021", "**All Groups**", true);
        else
            ShowOrdersByWeekReport(db(), "2021", "**All Groups**", false);
        ASSERT_EQ(host.viewed.size(), 1u);
        EXPECT_EQ(host.viewed.front()->name(), QString(definition));
        const QString pdf = dir.filePath("week.pdf");
        host.viewed.front()->exportPdf(pdf);
        host.viewed.clear();
        const QString text = PdfText(pdf);
        EXPECT_TRUE(text.contains("2021"));
        EXPECT_TRUE(text.contains(MainMod::CompanyName));
    }
}

} // namespace
