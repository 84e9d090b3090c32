/*
 * Tests the per-material tabs: sales order needs by schedule row with their age buckets, open
 * purchase lines and their deliveries, receipts, stock movements, and related materials across
 * style groups. The MaterialTabs fixture builds on NeedsTest by adding two plants and putting foam
 * at 2 on the detail bill. Its helpers add named orders and lines. soRows and cells flatten
 * results into pipe-joined strings, so each expectation is one literal list.
 */
#include "materials/MaterialTabs.h"
#include "NeedsFixture.h"

namespace oe::test {
namespace {

using namespace materials;

class MaterialTabs : public NeedsTest {
protected:
    qint64 plantA = 0, plantB = 0, lineB = 0;
    void SetUp() override
    {
        NeedsTest::SetUp();
        plantA = db().insert("INSERT INTO Plants (Name) VALUES ('Plant A')");
        plantB = db().insert("INSERT INTO Plants (Name) VALUES ('Plant B')");
        // Every line the fixture already has moves to plant A, so a schedule row goes to plant A
        // unless it is given lineB.
        db().exec("UPDATE Lines SET PlantID = :p", {{":p", plantA}});
        lineB = db().insert("INSERT INTO Lines (Name, InActive, PlantID) VALUES ('Sewing B', 0, :p)", {{":p", plantB}});
        detail(foam, 2);
    }
    qint64 salesOrder(const QString& customer, const QVariant& status, const QDate& date)
    {
        // Each call adds a new customer, and the order number is that name plus -1.
        const qint64 c = db().insert("INSERT INTO Customer (Name) VALUES (:n)", {{":n", customer}});
        return db().insert("INSERT INTO Orders (Status, OrderDate, CustomerID, OrderNumber) VALUES (:s, :d, :c, :n)",
                           {{":s", status}, {":d", date}, {":c", c}, {":n", customer + "-1"}});
    }
    int namedLine(qint64 orderId, double qty, double shipped = 0)
    {
        const int r = line(orderId, qty, shipped);
        // The UPDATE names every line of the order, not only the one just added; each order here
        // has one line.
        db().exec("UPDATE OrderItems SET ItemName = 'Sofa', Size1 = 'B1', Size2 = 'P', Color = 'M' WHERE OrderID = :o",
                  {{":o", orderId}});
        return r;
    }
    static QString soRow(const SalesOrderNeed& n)
    {
        // Fields, in order: customer, row, schedule date text, scheduled pieces, foam needed and
        // pieces cut.
        return QStringList{n.customer.toString(), QString::number(n.row), n.scheduleDate, QString::number(n.schedQty),
                           QString::number(n.qtyNeeded), QString::number(n.qtyCut)}
            .join('|');
    }
    static QStringList soRows(const SalesOrderNeeds& s)
    {
        QStringList out;
        for (const SalesOrderNeed& n : s.rows)
            out << soRow(n);
        return out;
    }
    static QStringList cells(const std::vector<Row>& rows)
    {
        QStringList out;
        for (const Row& r : rows) {
            QStringList c;
            // Nulls become empty and dates or date-times their ISO date, so the expectations need
            // no time part.
            for (int i = 0; i < r.size(); ++i)
                c << (r.value(i).isNull() ? QString() : r.value(i).typeId() == QMetaType::QDateTime || r.value(i).typeId() == QMetaType::QDate ? r.value(i).toDate().toString(Qt::ISODate) : r.value(i).toString());
            out << c.join('|');
        }
        return out;
    }
};

TEST(OrderAge, WeeksByWholeDaysFromTheOrderDate)
{
    const QDate today(2026, 12, 16);
    const struct {
        int daysAgo;
        int week;
    } cases[] = {{-1, 0}, {0, 0}, {7, 0}, {8, 1}, {14, 1}, {15, 2}, {42, 5}, {43, 6}, {400, 6}};
    for (const auto& c : cases)
        EXPECT_EQ(OrderAgeWeek(today.addDays(-c.daysAgo), today), c.week) << c.daysAgo;
    EXPECT_EQ(OrderAgeWeek(QDate(), today), 6);
}

TEST_F(MaterialTabs, SalesOrderLinesBySchedulePartWithBothRulesAndAgeWeeks)
{
    detail(foam, 2);  // equal to the fixture's line: counts once
    // Zed: 10 open, scheduled in two parts, 2 cut on the first; 8 days old.
    const qint64 zed = salesOrder("Zed", "Open", QDate(2026, 12, 8));
    const int zl = namedLine(zed, 10);
    // Zed is 8 days old, so age week 1. Under SchedulePieces each row needs its own pieces, 6 × 2
    // = 12 and 4 × 2 = 8, so week 1 totals 20.
    scheduled(zed, zl, QDate(2026, 12, 21), 6, 2);
    scheduled(zed, zl, QDate(2027, 1, 4), 4, 0);
    // Abe: 5 ordered, 2 shipped, not scheduled; no order date.
    const qint64 abe = salesOrder("Abe", "Hold", QDate());
    // Abe has 5 less 2 shipped, 3 pieces or 6 of foam. It is listed as Not Scheduled and, having
    // no date, falls in age week 6.
    namedLine(abe, 5, 2);
    // Fully cut, void, closed and without status: none listed.
    const qint64 cutOut = salesOrder("Cut", "Open", QDate(2026, 12, 1));
    // The row of 4 cut 4 is done, and the void, closed and statusless orders are left out, so none
    // of these orders is listed.
    scheduled(cutOut, namedLine(cutOut, 4), QDate(2026, 12, 20), 4, 4);
    for (const QVariant& s : {QVariant("Void"), QVariant("Closed"), QVariant()}) {
        const qint64 o = salesOrder("Gone", s, QDate(2026, 12, 1));
        namedLine(o, 3);
    }

    const SalesOrderNeeds n = OpenSalesOrderNeeds(db(), foam, SalesNeed::SchedulePieces, std::nullopt, QDate(2026, 12, 16));
    EXPECT_EQ(soRows(n), (QStringList{"Abe|1|Not Scheduled|3|6|0", "Zed|1|12/21/2026|6|12|2", "Zed|1|1/4/2027|4|8|0"}));
    EXPECT_EQ(n.rows[1].itemDesc, "Sofa | B1 | P | M");
    EXPECT_EQ(n.rows[1].orderId, zed);
    EXPECT_EQ(n.byAge, (std::array<double, 7>{0, 20, 0, 0, 0, 0, 6}));

    // OpenLessCut charges each row the line's quantity less that row's cut: 10 − 2 = 8 pieces (16)
    // and 10 − 0 (20), so week 1 holds 36.
    const SalesOrderNeeds old = OpenSalesOrderNeeds(db(), foam, SalesNeed::OpenLessCut, std::nullopt, QDate(2026, 12, 16));
    EXPECT_EQ(soRows(old), (QStringList{"Abe|1|Not Scheduled|3|6|0", "Zed|1|12/21/2026|6|16|2", "Zed|1|1/4/2027|4|20|0"}));
    EXPECT_EQ(old.byAge, (std::array<double, 7>{0, 36, 0, 0, 0, 0, 6}));
}

TEST_F(MaterialTabs, SalesOrderLinesOfBothBillsCountTwiceAndOneCutShortStaysListed)
{
    // With an engineering line of 1 beside the detail 2, each schedule row appears once per bill.
    // The order is one day old, so age week 0.
    engineering(foam, 1);
    const qint64 o = salesOrder("Kim", "Open", QDate(2026, 12, 15));
    const int l = namedLine(o, 10);
    // Only 9 of the line's 10 are cut, so even the row cut 5 of 5 stays listed.
    scheduled(o, l, QDate(2026, 12, 21), 5, 5);
    scheduled(o, l, QDate(2026, 12, 22), 5, 4);  // 9 of 10 cut
    const SalesOrderNeeds n = OpenSalesOrderNeeds(db(), foam, SalesNeed::SchedulePieces, std::nullopt, QDate(2026, 12, 16));
    EXPECT_EQ(n.rows.size(), 4u);
    // Each detail row gives 2 × 5 and each engineering row 1 × 5, 30 in all.
    EXPECT_DOUBLE_EQ(n.byAge[0], 2 * 5 + 2 * 5 + 5 + 5);
    // A material no open line uses: nothing, all weeks 0.
    const SalesOrderNeeds none = OpenSalesOrderNeeds(db(), material("Unused", 1), SalesNeed::SchedulePieces, std::nullopt,
                                                     QDate(2026, 12, 16));
    EXPECT_TRUE(none.rows.empty());
    EXPECT_EQ(none.byAge, (std::array<double, 7>{}));
}

TEST_F(MaterialTabs, SalesOrderLinesOfAPlantKeepItsScheduleRowsAndCountEveryCut)
{
    const qint64 o = salesOrder("Kim", "Open", QDate(2026, 12, 15));
    const int l = namedLine(o, 10);
    scheduled(o, l, QDate(2026, 12, 21), 5, 0);          // plant A
    scheduled(o, l, QDate(2026, 12, 22), 5, 5, lineB);   // plant B, cut
    const qint64 un = salesOrder("Ann", "Open", QDate(2026, 12, 15));
    namedLine(un, 2);
    // With a plant given, only Kim's schedule row in that plant is listed, 5 × 2 = 10. Ann's
    // unscheduled line appears only when no plant is given, giving the three rows.
    EXPECT_EQ(soRows(OpenSalesOrderNeeds(db(), foam, SalesNeed::SchedulePieces, plantA, QDate(2026, 12, 16))),
              QStringList{"Kim|1|12/21/2026|5|10|0"});
    EXPECT_EQ(soRows(OpenSalesOrderNeeds(db(), foam, SalesNeed::SchedulePieces, plantB, QDate(2026, 12, 16))),
              QStringList{"Kim|1|12/22/2026|5|10|5"});
    EXPECT_EQ(OpenSalesOrderNeeds(db(), foam, SalesNeed::SchedulePieces, std::nullopt, QDate(2026, 12, 16)).rows.size(), 3u);
    // Ten cut over both plants: the line is done for either plant.
    db().exec("UPDATE ScheduleItems SET QtyCut = 5");
    // Plant A's own row is still uncut, yet it drops out once the cuts of both plants together
    // reach the line's 10.
    EXPECT_TRUE(OpenSalesOrderNeeds(db(), foam, SalesNeed::SchedulePieces, plantA, QDate(2026, 12, 16)).rows.empty());
}

TEST_F(MaterialTabs, OpenPurchaseLinesOfOpenOrdersAndTheirPlant)
{
    const qint64 vendor = addVendor(db(), "Acme");
    const qint64 po = purchaseOrder("Open", QDate(2026, 12, 20));
    // The first order gets a vendor, plant A and an order date; its row 1 goes in directly with 10
    // and nothing received.
    db().exec("UPDATE PurchaseOrder SET VendorID = :v, PlantID = :p, PODate = :d WHERE ID = :id",
              {{":v", vendor}, {":p", plantA}, {":d", QDate(2026, 12, 1)}, {":id", po}});
    db().exec("INSERT INTO PurchaseOrderItems (POID, Row, ItemID, Quantity) VALUES (:p, 1, :i, 10)", {{":p", po}, {":i", foam}});
    purchaseLine(po, foam, 5, 5);   // received in full: not listed
    purchaseLine(po, foam, 3, 4);   // over-received: -1
    const qint64 noPlant = purchaseOrder("Open", QDate(2026, 12, 24));
    purchaseLine(noPlant, foam, 7);
    purchaseLine(purchaseOrder("Closed", QDate(2026, 12, 24)), foam, 7);
    // Lines of a closed order or of another material are never listed.
    purchaseLine(noPlant, material("Other", 0), 7);

    const QString a = QString::number(po), n = QString::number(noPlant);
    // The third field is quantity less received, so row 3 shows 3 − 4 = −1. The order without a
    // plant has empty vendor and order-date fields.
    EXPECT_EQ(cells(OpenPurchaseLines(db(), foam, std::nullopt)),
              (QStringList{a + "|Acme|10|2026-12-01|2026-12-20||Open|1", a + "|Acme|-1|2026-12-01|2026-12-20||Open|3",
                           n + "||7||2026-12-24||Open|1"}));
    // A plant filter keeps only that plant's order, so the order without a plant drops out.
    EXPECT_EQ(OpenPurchaseLines(db(), foam, plantA).size(), 2u);
    EXPECT_TRUE(OpenPurchaseLines(db(), foam, plantB).empty());

    delivery(po, 1, QDate(2026, 12, 30), 4);
    delivery(po, 1, QDate(2026, 12, 23), 6);
    delivery(po, 1, QDate(2026, 12, 23), 2);
    delivery(po, 3, QDate(2026, 12, 22), 3);
    // Deliveries list by date. Of the two on the same day, the 2 comes before the 6, though it was
    // entered after it. Row 2 has none, and row 3's delivery stays apart from row 1's.
    EXPECT_EQ(cells(PurchaseLineDeliveries(db(), po, 1)), (QStringList{"2026-12-23|2", "2026-12-23|6", "2026-12-30|4"}));
    EXPECT_TRUE(PurchaseLineDeliveries(db(), po, 2).empty());
}

TEST_F(MaterialTabs, ReceiptsOfEveryStatusOldestFirstAndMissingOrdersOnlyWithoutPlant)
{
    // The order is closed, yet its receipts are all listed.
    const qint64 po = purchaseOrder("Closed", QDate(2026, 11, 20));
    db().exec("UPDATE PurchaseOrder SET PlantID = :p WHERE ID = :id", {{":p", plantA}, {":id", po}});
    const auto receipt = [&](qint64 poId, int row, const QVariant& day, double qty) {
        db().exec("INSERT INTO PurchaseOrderReceiptHistory (POID, Row, ItemID, Received, ReceiptDate) VALUES (:p, :r, :i, :q, :d)",
                  {{":p", poId}, {":r", row}, {":i", foam}, {":q", qty}, {":d", day}});
    };
    receipt(po, 2, QDate(2026, 12, 2), 4);
    receipt(po, 1, QDate(2026, 12, 2), 3);
    receipt(po, 1, QDate(2026, 11, 30), 1);
    receipt(po, 3, QVariant(QMetaType(QMetaType::QDate)), 9);
    receipt(99999, 1, QDate(2026, 12, 1), 2);  // its order is gone
    const QString a = QString::number(po);
    // The null receipt date comes first, then the rest follow by date, with row 1 before row 2 on
    // the same date. The receipt whose order is missing sits at its date with empty order fields.
    EXPECT_EQ(cells(MaterialReceipts(db(), foam, std::nullopt)),
              (QStringList{a + "||9||2026-11-20||Closed|3", a + "||1||2026-11-20|2026-11-30|Closed|1",
                           "99999||2|||2026-12-01||1", a + "||3||2026-11-20|2026-12-02|Closed|1",
                           a + "||4||2026-11-20|2026-12-02|Closed|2"}));
    // With a plant given, the receipt without an order drops out, leaving the order's four; plant
    // B has none.
    EXPECT_EQ(MaterialReceipts(db(), foam, plantA).size(), 4u);
    EXPECT_TRUE(MaterialReceipts(db(), foam, plantB).empty());
}

TEST_F(MaterialTabs, MovementsThatChangedStockNewestFirstByLogAndPlant)
{
    const auto move = [&](const char* table, const QVariant& plant, const QDateTime& at, double qty, const char* note) {
        // Only the location table gets a LocationID column and parameter; the company table's
        // insert leaves both out.
        const bool byPlant = QString(table) == "BOMAdjustmentsLocation";
        db().exec(QString("INSERT INTO %1 (BOMItemID, AdjQty, Notes, EnteredBy, EnteredDate%2) VALUES (:b, :q, :n, 'ann', :d%3)")
                      .arg(table, byPlant ? ", LocationID" : "", byPlant ? ", :l" : ""),
                  byPlant ? Params{{":b", foam}, {":q", qty}, {":n", note}, {":d", at}, {":l", plant}}
                          : Params{{":b", foam}, {":q", qty}, {":n", note}, {":d", at}});
    };
    const QDateTime t(QDate(2026, 12, 10), QTime(8, 0));
    move("BOMAdjustmentsLocation", plantA, t, 5, "in A");
    move("BOMAdjustmentsLocation", plantB, t.addDays(1), -2, "out B");
    // A zero quantity changes no stock, so this movement is never listed.
    move("BOMAdjustmentsLocation", plantA, t.addDays(2), 0, "reserved only");
    move("BOMAdjustments", QVariant(), t.addDays(3), 7, "company");
    const auto notes = [](const std::vector<Row>& rows) {
        QStringList out;
        for (const Row& r : rows)
            out << r.value(HistoryCol::Notes).toString() + ":" + r.value(HistoryCol::Qty).toString();
        return out;
    };
    // Without a plant, ByPlant lists newest first across both plants. The company log returns its
    // row even when a plant is given.
    EXPECT_EQ(notes(MaterialMovements(db(), foam, MovementLog::ByPlant, std::nullopt)), (QStringList{"out B:-2", "in A:5"}));
    EXPECT_EQ(notes(MaterialMovements(db(), foam, MovementLog::ByPlant, plantA)), QStringList{"in A:5"});
    EXPECT_EQ(notes(MaterialMovements(db(), foam, MovementLog::Company, plantA)), QStringList{"company:7"});
}

TEST_F(MaterialTabs, RelatedMaterialsListEverySkuOfTheGroupsUsingTheMaterial)
{
    const qint64 webbing = material("Webbing", 0), frame = material("Frame", 0);
    const qint64 chair = addSku(db(), "Chair", "B2"), bare = addSku(db(), "Bench", "B3"), other = addSku(db(), "Lamp", "B4");
    // Chair carries webbing at 1.5, Lamp frame at 9, and Bench carries nothing.
    detail(webbing, 1.5, chair);
    detail(frame, 9, other);
    const auto group = [&](const char* name, std::initializer_list<qint64> skus) {
        const qint64 g = db().insert("INSERT INTO StyleGroup (Name) VALUES (:n)", {{":n", name}});
        for (qint64 s : skus)
            db().exec("INSERT INTO StyleGroupMap (GroupID, ItemID) VALUES (:g, :s)", {{":g", g}, {":s", s}});
        return QString::number(g);
    };
    // Living holds the fixture SKU, Chair, Bench and one more id; Other holds only Lamp.
    const QString g1 = group("Living", {sku, chair, bare, 987654});
    group("Other", {other});
    const QString sofaStyle = QString::number(style);
    const QString chairStyle = db().scalar("SELECT ItemID FROM ItemDetail WHERE AutoID = :a", {{":a", chair}}).toString();
    const QString benchStyle = db().scalar("SELECT ItemID FROM ItemDetail WHERE AutoID = :a", {{":a", bare}}).toString();
    // Foam sits on the fixture SKU, so every SKU of Living is listed with its materials, Bench
    // with none, and one row carries only the group.
    EXPECT_EQ(cells(RelatedMaterials(db(), foam)),
              (QStringList{g1 + "|Living|||||", g1 + "|Living|" + benchStyle + "|Bench|||",
                           g1 + "|Living|" + chairStyle + "|Chair|" + QString::number(webbing) + "|Webbing|1.5",
                           g1 + "|Living|" + sofaStyle + "|Sofa|" + QString::number(foam) + "|Foam|2"}));
    // Frame lists only Lamp's group, and a material on no bill lists nothing.
    EXPECT_TRUE(RelatedMaterials(db(), frame).size() == 1u);
    EXPECT_TRUE(RelatedMaterials(db(), material("Loose", 0)).empty());
}

} // namespace
} // namespace oe::test
