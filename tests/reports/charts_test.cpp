// Order dollars in 52 weeks from a start date, and the two monthly charts
// with their subreports.
#include "app/MainMod.h"
#include "report/ReportSupport.h"
#include "reports/ItemSalesReports.h"

using namespace oe;
using namespace oe::report;
using namespace oe::reports;
using namespace oe::test;

namespace {

// SetUp gives two customers the group Gallery, one an empty group and one a null group; it adds
// one item, one body size, two SKUs that differ only in Size2 (1 and 2, color 1), and the groups
// Modern and Classic, with SKU A in both and SKU B in Classic only.
class ChartReports : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The last test checks that no chart PDF contains MainMod::CompanyName.
        SetSampleCompany();
        acme = customer("Acme Home", "Gallery");
        bolt = customer("Bolt Sofas", "Gallery");
        cole = customer("Cole Living", "");
        dune = customer("Dune Decor", QVariant());
        sofa = db().insert("INSERT INTO Item (Name) VALUES ('Harbor Sofa')");
        body = db().insert("INSERT INTO ItemSize1 (Name) VALUES ('Navy')");
        skuA = sku(1);
        skuB = sku(2);
        for (const char* g : {"Modern", "Classic"})
            groups << db().insert("INSERT INTO StyleGroup (Name) VALUES (:n)", {{":n", QString(g)}});
        // SKU A in both groups, SKU B in Classic only.
        for (auto [s, g] : {std::pair{skuA, groups[0]}, {skuA, groups[1]}, {skuB, groups[1]}})
            db().exec("INSERT INTO StyleGroupMap (ItemID, GroupID) VALUES (:s, :g)", {{":s", s}, {":g", g}});
    }
    qint64 customer(const QString& name, const QVariant& group)
    {
        return db().insert("INSERT INTO Customer (Name, CustomerGroupField) VALUES (:n, :g)", {{":n", name}, {":g", group}});
    }
    qint64 sku(int pillow)
    {
        // Returns the new detail's AutoID; order lines match it through the same ItemID, Size1ID,
        // Size2ID and ColorID.
        return db().insert("INSERT INTO ItemDetail (ItemID, Size1ID, Size2ID, ColorID) VALUES (:i, :b, :p, 1)",
                           {{":i", sofa}, {":b", body}, {":p", pillow}}, "AutoID");
    }
    // An order of the customer on the date, for the total, with one line of
    // the SKU's keys (pillow 1 or 2; 9 matches no SKU).
    qint64 order(qint64 c, QDate d, double total, int pillow = 1, double qty = 1, const QString& status = "Open")
    {
        const qint64 o = db().insert("INSERT INTO Orders (CustomerID, OrderDate, Status, Total) VALUES (:c, :d, :s, :t)",
                                     {{":c", c}, {":d", d}, {":s", status}, {":t", total}});
        // The line's Size2 text is "P" plus the pillow number, so SKU A is described as "Harbor
        // Sofa Navy|P1|Trim".
        db().exec("INSERT INTO OrderItems (OrderID, Row, ItemID, Size1ID, Size2ID, ColorID, ItemName, Size1, Size2, Color, Quantity)"
                  " VALUES (:o, 1, :i, :b, :p, 1, 'Harbor Sofa', 'Navy', :pn, 'Trim', :q)",
                  {{":o", o}, {":i", sofa}, {":b", body}, {":p", pillow}, {":pn", QString("P%1").arg(pillow)}, {":q", qty}});
        return o;
    }
    // Returns the first row whose column equals value, or -1 when none does.
    static int rowOf(const Table& t, const QString& column, const QVariant& value)
    {
        for (int r = 0; r < t.rowCount(); ++r)
            if (t.value(r, column) == value)
                return r;
        return -1;
    }

    qint64 acme = 0, bolt = 0, cole = 0, dune = 0, sofa = 0, body = 0, skuA = 0, skuB = 0;
    QList<qint64> groups;
};

TEST_F(ChartReports, OrderTotalsFallIntoTheirWeek)
{
    const QDate start(2024, 1, 7);  // a Sunday
    order(acme, start, 100);
    // Worked: the start is day 0, so Week1 covers days 0 to 6 and Week52 covers days 357 to 363;
    // day 364 falls outside all 52 weeks.
    order(acme, start.addDays(6), 10);     // the week's seventh day
    order(acme, start.addDays(7), 20);     // the next week's first
    order(acme, start.addDays(363), 5);    // week 52's last day
    order(acme, start.addDays(2), 1000, 1, 1, "Void");
    order(acme, start.addDays(-1), 3000);  // before the start
    order(bolt, start.addDays(364), 7);    // after the 52 weeks
    // false asks for one row per customer, not per customer group.
    const Table t = OrderCountByCustomerRows(db(), "1/7/2024", false);
    ASSERT_EQ(t.rowCount(), 2);
    EXPECT_EQ(t.value(0, "CustomerName").toString(), "Acme Home");
    // 100 on day 0 plus 10 on day 6; the Void order on day 2 adds nothing.
    EXPECT_DOUBLE_EQ(t.value(0, "Week1").toDouble(), 110);
    EXPECT_DOUBLE_EQ(t.value(0, "Week2").toDouble(), 20);
    EXPECT_DOUBLE_EQ(t.value(0, "Week52").toDouble(), 5);
    // Bolt's only order is on day 364, yet Bolt still gets a row, with zero in all 52 weeks.
    EXPECT_EQ(t.value(1, "CustomerName").toString(), "Bolt Sofas");  // listed with nothing in any week
    double bolts = 0;
    for (int k = 1; k <= 52; ++k)
        bolts += t.value(1, QString("Week%1").arg(k)).toDouble();
    EXPECT_DOUBLE_EQ(bolts, 0);
    // A start on a Wednesday gives weeks from Wednesday.
    const Table wed = OrderCountByCustomerRows(db(), "1/10/2024", false);
    EXPECT_DOUBLE_EQ(wed.value(0, "Week1").toDouble(), 30);
}

TEST_F(ChartReports, OrderTotalsByGroupKeepUngroupedCustomersByName)
{
    for (qint64 c : {acme, bolt, cole, dune})
        order(c, QDate(2024, 1, 8), 10);
    // true groups customers by CustomerGroupField: Acme and Bolt merge into Gallery (10 + 10 =
    // 20), while Cole's empty group and Dune's null group keep their own names.
    const Table t = OrderCountByCustomerRows(db(), "1/7/2024", true);
    QStringList keys;
    for (int r = 0; r < t.rowCount(); ++r)
        keys << t.value(r, "CustomerName").toString();
    // Keys come in alphabetical order, with group names and customer names sorted together.
    EXPECT_EQ(keys, QStringList({"Cole Living", "Dune Decor", "Gallery"}));
    EXPECT_DOUBLE_EQ(t.value(2, "Week1").toDouble(), 20);
}

TEST_F(ChartReports, SkuChartCountsTheYearsOrderedQuantities)
{
    // Arguments after the total are pillow (the SKU) and quantity, so this is 2 of SKU A in
    // January.
    order(acme, QDate(2024, 1, 31), 0, 1, 2);
    order(bolt, QDate(2024, 3, 1), 0, 1, 5);
    order(cole, QDate(2024, 3, 2), 0, 2, 1);
    order(acme, QDate(2024, 4, 1), 0, 2, 9, "Void");
    order(acme, QDate(2024, 5, 1), 0, 9, 4);   // matches no SKU
    order(acme, QDate(2025, 1, 1), 0, 1, 8);   // another year
    const QString both = QString::number(skuA) + "," + QString::number(skuB);
    const Table t = SalesByItemChartRows(db(), "2024", both, "**All Groups**");
    ASSERT_EQ(t.rowCount(), 2);
    // Rows follow the ID list: SKU A first, with the description joining item, sizes and color.
    EXPECT_EQ(t.value(0, "StyleFabDesc").toString(), "Harbor Sofa Navy|P1|Trim");
    EXPECT_EQ(t.value(0, "AutoID").toLongLong(), skuA);
    EXPECT_DOUBLE_EQ(t.value(0, "Month01").toDouble(), 2);
    EXPECT_DOUBLE_EQ(t.value(0, "Month03").toDouble(), 5);
    EXPECT_DOUBLE_EQ(t.value(1, "Month03").toDouble(), 1);
    // The Void April order of 9 of SKU B is left out of its month.
    EXPECT_DOUBLE_EQ(t.value(1, "Month04").toDouble(), 0);  // the void order
    // The customers of a SKU, the largest first.
    const Table c = SalesByItemChartCustomerRows(db(), "2024", both, "**All Groups**");
    ASSERT_EQ(c.rowCount(), 3);
    EXPECT_EQ(c.value(0, "CustomerName").toString(), "Bolt Sofas");
    EXPECT_DOUBLE_EQ(c.value(0, "Total").toDouble(), 5);
    EXPECT_EQ(c.value(1, "CustomerName").toString(), "Acme Home");
    // A group keeps its customers only.
    EXPECT_EQ(SalesByItemChartRows(db(), "2024", both, "Gallery").rowCount(), 1);
    // The SKU list must be numeric IDs; other text is refused with a Failure rather than run.
    EXPECT_THROW(SalesByItemChartRows(db(), "2024", "1 OR 1=1", "**All Groups**"), Failure);
}

TEST_F(ChartReports, GroupChartCountsASkuInEachOfItsGroups)
{
    order(acme, QDate(2024, 2, 1), 0, 1, 2);
    order(bolt, QDate(2024, 2, 2), 0, 2, 3);
    const QString ids = QString::number(groups[0]) + "," + QString::number(groups[1]);
    // Acme's 2 of SKU A count in Modern and Classic, and Bolt's 3 of SKU B only in Classic, so
    // Classic has 5 and Modern 2.
    const Table t = SalesByGroupChartRows(db(), "2024", ids);
    ASSERT_EQ(t.rowCount(), 2);
    EXPECT_EQ(t.value(0, "GroupName").toString(), "Classic");
    EXPECT_DOUBLE_EQ(t.value(0, "Month02").toDouble(), 5);
    EXPECT_DOUBLE_EQ(t.value(1, "Month02").toDouble(), 2);
    const Table skus = SalesByGroupChartSkuRows(db(), "2024", ids);
    // Three SKU rows: A under Modern, A under Classic and B under Classic.
    EXPECT_EQ(skus.rowCount(), 3);
}

TEST_F(ChartReports, ChartsDrawWithTheirSubreportRows)
{
    order(acme, QDate(2024, 2, 1), 0, 1, 2);
    order(bolt, QDate(2024, 2, 2), 0, 2, 3);
    RecordingHost host;
    QTemporaryDir dir;
    ShowSalesByItemChart(db(), "2024", QString::number(skuA) + "," + QString::number(skuB), "**All Groups**");
    ShowSalesByGroupChart(db(), "2024", QString::number(groups[0]));
    ShowOrderCountByCustomerReport(db(), "1/7/2024", false);
    ASSERT_EQ(host.viewed.size(), 3u);
    // For each report, its name and the texts its PDF must show, including subreport texts such as
    // the customer Bolt Sofas.
    const struct {
        const char* name;
        QStringList shows;
    } expected[] = {
        {"crptSalesByItemChart", {"**All Groups**", "Harbor Sofa Navy|P2|Trim", "Bolt Sofas"}},
        {"crptSalesByGroupChart", {"Modern", "Harbor Sofa Navy|P1|Trim"}},
        {"crptOrderCountByCustomerReport", {"Acme Home", "Wk 52"}},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(host.viewed[i]->name(), QString(expected[i].name));
        // The two charts draw one chart of their rows.
        int charts = 0;
        // Counts Chart primitives across all pages: one for each of the two charts, none for the
        // customer week report.
        for (const Page& p : host.viewed[i]->document().pages)
            for (const Prim& prim : p.prims)
                charts += prim.type == Prim::Type::Chart ? 1 : 0;
        EXPECT_EQ(charts, i < 2 ? 1 : 0);
        const QString pdf = dir.filePath(QString("c%1.pdf").arg(i));
        host.viewed[i]->exportPdf(pdf);
        const QString text = PdfText(pdf);
        for (const QString& s : expected[i].shows)
            EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
        EXPECT_FALSE(text.contains(MainMod::CompanyName));
    }
}

} // namespace
