// The sales order ship schedule (summary and detail) and the monthly report
// whose month columns come from the range when it runs.
#include "app/MainMod.h"
#include "report/ReportSupport.h"
#include "reports/ItemSalesReports.h"

using namespace oe;
using namespace oe::report;
using namespace oe::reports;
using namespace oe::test;

namespace {

class OrderSummary : public DbTest {
protected:
    // Every order and line below belongs to the customer inserted here, after the sample company
    // is set, so each report in this suite sees only these six orders.
    void SetUp() override
    {
        DbTest::SetUp();
        SetSampleCompany();
        acme = db().insert("INSERT INTO Customer (Name) VALUES ('Acme Home')");
        // The orders straddle the 3/1–3/5/2024 range used by the tests: two live in-range orders,
        // a Closed and a Void one inside the range, one with a typed null date, and one dated
        // after the range.
        const struct {
            const char* status;
            QVariant requested;
        } orders[] = {
            {"Open", QDate(2024, 3, 1)},
            {"Partially Shipped", QDate(2024, 3, 5)},
            {"Closed", QDate(2024, 3, 5)},
            {"Void", QDate(2024, 3, 2)},
            {"Open", QVariant(QMetaType(QMetaType::QDate))},  // no requested date
            {"Open", QDate(2024, 3, 6)},                        // after the range
        };
        // ids keeps the order IDs in the table's order, so ids[3] is always the Void order and
        // ids[4] the undated one.
        for (const auto& o : orders)
            ids << db().insert("INSERT INTO Orders (CustomerID, Status, RequestedShipDate, Total) VALUES (:c, :s, :r, 10)",
                               {{":c", acme}, {":s", QString(o.status)}, {":r", o.requested}});
        // Only the first order gets lines, rows 1 and 2, so the detail run lists it twice while
        // the other orders show at most once.
        for (int row : {1, 2})
            db().exec("INSERT INTO OrderItems (OrderID, Row, ItemName, Size1, Size2, Color, Quantity) VALUES (:o, :r, 'Harbor Sofa', 'Navy', 'Knife', 'Trim', 1)",
                      {{":o", ids[0]}, {":r", row}});
    }
    // Reads the ID column top to bottom, so a report's row order can be compared with a list of
    // order IDs in one expectation.
    static QList<qint64> orderIds(const Table& t)
    {
        QList<qint64> out;
        for (int r = 0; r < t.rowCount(); ++r)
            out << t.value(r, "ID").toLongLong();
        return out;
    }
    // Customer ID shared by every order row.
    qint64 acme = 0;
    QList<qint64> ids;
};

TEST_F(OrderSummary, ShipScheduleListsTheRequestedRange)
{
    // With -1 only the Open and Partially Shipped orders inside the range come back. With 0 the
    // Void (3/2) and Closed (3/5) orders join, in requested-date order: 3/1, 3/2, then the two 3/5
    // orders by ID. The undated and later orders never show.
    EXPECT_EQ(orderIds(SalesOrderSummaryRows(db(), -1, "3/1/2024", "3/5/2024", false)), QList<qint64>({ids[0], ids[1]}));
    EXPECT_EQ(orderIds(SalesOrderSummaryRows(db(), 0, "3/1/2024", "3/5/2024", false)),
              QList<qint64>({ids[0], ids[3], ids[1], ids[2]}));
    // One row per line; an order without lines once.
    const Table detail = SalesOrderSummaryRows(db(), -1, "3/1/2024", "3/5/2024", true);
    // ids[0] appears once per line; ids[1] has no lines and still shows once, with a null Row.
    EXPECT_EQ(orderIds(detail), QList<qint64>({ids[0], ids[0], ids[1]}));
    // The description joins the line's Size1, Size2 and Color with '|': Navy, Knife, Trim.
    EXPECT_EQ(detail.value(0, "Description").toString(), "Navy|Knife|Trim");
    EXPECT_TRUE(detail.value(2, "Row").isNull());
}

// Each case gives the expected "yyyy-MM" keys of every calendar month from the from date through
// the to date; the day of the month never matters.
TEST_F(OrderSummary, MonthsOfARangeAtYearEdges)
{
    const struct {
        QDate from, to;
        QStringList months;
    } cases[] = {
        {QDate(2024, 1, 31), QDate(2024, 1, 1), {}},
        {QDate(2024, 1, 31), QDate(2024, 3, 1), {"2024-01", "2024-02", "2024-03"}},
        {QDate(2023, 12, 15), QDate(2024, 1, 2), {"2023-12", "2024-01"}},
        {QDate(2023, 1, 20), QDate(2024, 1, 5), {"2023-01", "2023-02", "2023-03", "2023-04", "2023-05", "2023-06", "2023-07",
                                                  "2023-08", "2023-09", "2023-10", "2023-11", "2023-12", "2024-01"}},
    };
    // The from date in the failure message tells which case failed.
    for (const auto& c : cases)
        EXPECT_EQ(MonthsOf(c.from, c.to), c.months) << c.from.toString().toStdString();
}

TEST_F(OrderSummary, MonthColumnsComeFromTheRange)
{
    const qint64 sofa = db().insert("INSERT INTO Item (Name) VALUES ('Harbor Sofa')");
    const qint64 chair = db().insert("INSERT INTO Item (Name) VALUES ('Alder Chair')");
    const qint64 other = db().insert("INSERT INTO Item (Name) VALUES ('Birch Bench')");
    const qint64 main = db().insert("INSERT INTO Location (Name) VALUES ('Main Warehouse')");
    const qint64 north = db().insert("INSERT INTO Location (Name) VALUES ('North Dock')");
    // Each shipment gets one item line; OrderID and Row are fixed at 1, so only location, date,
    // item and quantity vary between calls.
    auto ship = [&](qint64 location, QDate d, qint64 item, int qty) {
        const qint64 s = db().insert("INSERT INTO Shipment (LocationID, ShipDate) VALUES (:l, :d)", {{":l", location}, {":d", d}});
        db().exec("INSERT INTO ShipmentItems (ShipmentID, OrderID, Row, ItemID, Qty) VALUES (:s, 1, 1, :i, :q)",
                  {{":s", s}, {":i", item}, {":q", qty}});
    };
    // The sofa's January quantity is 1; its two February shipments, 2 and 3, add up to the 5
    // expected in Month02.
    ship(main, QDate(2024, 1, 1), sofa, 1);
    ship(main, QDate(2024, 2, 29), sofa, 2);
    ship(main, QDate(2024, 2, 1), sofa, 3);
    // Counting January 2024 as month one, January 2025 is column Month13 for the chair.
    ship(main, QDate(2025, 1, 1), chair, 4);  // the thirteenth month
    ship(north, QDate(2024, 1, 2), chair, 50);  // another location
    ship(main, QDate(2024, 1, 2), other, 7);    // a style not chosen
    ship(main, QDate(2025, 1, 2), chair, 9);    // after the range

    // Comma-separated item IDs choose the styles; the bench's ID is left out, so its quantity of 7
    // never shows.
    const QString list = QString::number(sofa) + "," + QString::number(chair);
    // The chair comes first with 4 in Month13 and 0, not null, in Month02, since that month is
    // inside the range; the North Dock 50 and the 1/2/2025 shipment of 9 are left out.
    const Table t = SalesByItemMonthRows(db(), list, "Main Warehouse", QDate(2024, 1, 1), QDate(2025, 1, 1));
    ASSERT_EQ(t.rowCount(), 2);
    EXPECT_EQ(t.value(0, "Name").toString(), "Alder Chair");
    EXPECT_DOUBLE_EQ(t.value(0, "Month13").toDouble(), 4);
    EXPECT_DOUBLE_EQ(t.value(0, "Month02").toDouble(), 0);
    EXPECT_DOUBLE_EQ(t.value(1, "Month01").toDouble(), 1);
    EXPECT_DOUBLE_EQ(t.value(1, "Month02").toDouble(), 5);
    // In a three-month range the chair has no shipment at Main Warehouse, so only the sofa row
    // remains, and the columns past March are null.
    const Table three = SalesByItemMonthRows(db(), list, "Main Warehouse", QDate(2024, 1, 1), QDate(2024, 3, 31));
    ASSERT_EQ(three.rowCount(), 1);
    EXPECT_DOUBLE_EQ(three.value(0, "Month01").toDouble(), 1);
    EXPECT_TRUE(three.value(0, "Month04").isNull());
    // December 2023 through January 2025 spans fourteen months, one more than the thirteen month
    // columns, so the call throws Failure.
    EXPECT_THROW(SalesByItemMonthRows(db(), list, "Main Warehouse", QDate(2023, 12, 1), QDate(2025, 1, 1)), Failure);

    // The captions name the months; the columns past the range are hidden,
    // and a thirteenth month shows.
    RecordingHost host;
    QTemporaryDir dir;
    const struct {
        QDate from, to;
        QStringList shown, hidden;
    } runs[] = {
        {QDate(2024, 1, 1), QDate(2024, 3, 31), {"2024-01", "2024-02", "2024-03", "Harbor Sofa"}, {"2024-04", "Alder Chair"}},
        {QDate(2024, 1, 1), QDate(2025, 1, 1), {"2024-01", "2024-06", "2025-01", "Alder Chair"}, {}},
    };
    // Each run must add exactly one viewer; the list is cleared after export so the next run's
    // count starts again from zero.
    for (const auto& r : runs) {
        SCOPED_TRACE(r.to.toString().toStdString());
        ShowSalesByItemMonthReport(db(), list, "Main Warehouse", r.from, r.to);
        ASSERT_EQ(host.viewed.size(), 1u);
        const QString pdf = dir.filePath("months.pdf");
        host.viewed.front()->exportPdf(pdf);
        host.viewed.clear();
        const QString text = PdfText(pdf);
        for (const QString& s : r.shown)
            EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
        for (const QString& s : r.hidden)
            EXPECT_FALSE(text.contains(s)) << s.toStdString();
        // The from date appears in the PDF in the form DateText gives it.
        EXPECT_TRUE(text.contains(DateText(r.from)));
    }
}

TEST_F(OrderSummary, ShipSchedulesRenderThroughTheirPdf)
{
    RecordingHost host;
    QTemporaryDir dir;
    ShowSalesOrderSummaryReport(db(), -1, "3/1/2024", "3/5/2024");
    ShowSalesOrderSummaryDetailReport(db(), 0, "3/1/2024", "3/5/2024");
    ASSERT_EQ(host.viewed.size(), 2u);
    // The names follow the order of the two calls: summary first, then detail.
    const QStringList names = {"crptSalesOrderSummaryReport", "crptSalesOrderSummaryReportDetail"};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(host.viewed[i]->name(), names[i]);
        const QString pdf = dir.filePath(names[i] + ".pdf");
        host.viewed[i]->exportPdf(pdf);
        const QString text = PdfText(pdf);
        EXPECT_TRUE(text.contains("Acme Home"));
        EXPECT_TRUE(text.contains("3/5/2024"));
        EXPECT_TRUE(text.contains(MainMod::CompanyName));
        // Only the detail report (i == 1) prints the joined line description.
        EXPECT_EQ(text.contains("Navy|Knife|Trim"), i == 1);
    }
}

} // namespace
