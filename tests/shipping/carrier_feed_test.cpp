/*
 * Tests the carrier order feed, the horizon date it uses, and the advance ship notice built from
 * units waiting at one warehouse location. The fixture fixes the clock to a Monday and seeds one
 * plant with a sewing line and a stock line, an ItemDetail row for the sofa variant, a location
 * and six orders for one customer. Two orders are due by the horizon and four are not, each for a
 * different reason. Each feed returns a report::Table whose columns and cells are checked by name,
 * with cell reading any value as text. The last test shows both tables through the export report
 * host.
 */
#include "ShipScheduleFixture.h"
#include "report/ReportSupport.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "shipping/CarrierFeed.h"

using namespace oe;
using namespace oe::test;
using namespace oe::shipping;

namespace {

class CarrierFeedTest : public ShipScheduleTest {
protected:
    void SetUp() override
    {
        ShipScheduleTest::SetUp();
        // A Monday: the horizon is the Monday two weeks later, 3/16/2026.
        Clock::set(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
        Db& d = db();
        // The plant's Name '2' is what the sewn line's ShipFromCode is expected to end with; a row
        // without a plant gets the bare prefix.
        const qint64 plant = d.insert("INSERT INTO Plants (Name, Address1, Address2, City, State, Zip) VALUES"
                                      " ('2', 'Plant Two', '100 Mill Rd', 'Tupelo', 'MS', '38801')");
        sewing = productionLine("Sewing 2", plant);
        stockLine = productionLine("Stock A", plant);
        const qint64 cat = d.insert("INSERT INTO ItemCategory (Name) VALUES ('Sofas')");
        d.exec("UPDATE Item SET CategoryID = :c", {{":c", cat}});
        // Its AutoID is the SKU the order feed reports; Depth 40 comes back as Length and
        // ReorderPoint R12 as the ASN's SKU.
        autoId = d.insert("INSERT INTO ItemDetail (ItemID, Size1ID, Size2ID, ColorID, ReorderPoint, Depth, Width, Height)"
                          " VALUES (:i, 1, 2, 3, 'R12', 40, 90, 36)",
                          {{":i", sofa}}, "AutoID");
        location = d.insert("INSERT INTO Location (Name, Address1, Address2, City, State, Zip) VALUES"
                            " ('Main', '1 Dock St', NULL, 'Verona', 'MS', '38879')");
        cust = customer("Birch Home");

        // Due: a sewn line not yet scanned and a non-inventory line never scheduled.
        due = feedOrder("PO-1", "Approved", "601-555-1234 ext 9", "");
        feedLine(due, 1, sofa, 3, 1, "Linen", "Ivory", "Nail");
        // Open quantity is 3 - 1 = 2, which gives Quantity 2, Weight 2 × 100 = 200 and seat points
        // 2 × 3 = 6 in the feed row.
        scheduleItem(schedule(1, QDate(2026, 3, 10)), due, 1, sewing, 3, 1);
        feedLine(due, 2, pillowKit, 2, 0, "Kit", "None", "None");
        // Made on a stock line, first scheduled on the horizon day.
        ready = feedOrder("PO-2", "Approved", "", "Dock Manager");
        feedLine(ready, 1, sofa, 2, 0, "Linen", "Ivory", "Nail");
        // Scheduled exactly on the horizon day, so the horizon is inclusive.
        scheduleItem(schedule(2, QDate(2026, 3, 16)), ready, 1, stockLine, 2, 0);
        // Not due: first scheduled after the horizon, not approved, or
        // only a non-inventory line scheduled.
        const qint64 late = feedOrder("PO-3", "Approved", "", "");
        feedLine(late, 1, sofa, 1, 0, "Linen", "Ivory", "Nail");
        // One day after the horizon, so this order is left out.
        scheduleItem(schedule(3, QDate(2026, 3, 17)), late, 1, sewing, 1, 0);
        const qint64 pending = feedOrder("PO-4", "Pending", "", "");
        feedLine(pending, 1, sofa, 1, 0, "Linen", "Ivory", "Nail");
        scheduleItem(2, pending, 1, sewing, 1, 0);
        const qint64 service = feedOrder("PO-5", "Approved", "", "");
        feedLine(service, 1, pillowKit, 1, 0, "Kit", "None", "None");
        scheduleItem(2, service, 1, sewing, 1, 0);
        // A line with a schedule item that names no schedule: its first
        // schedule date is empty, so the line does not make the order due.
        const qint64 orphan = feedOrder("PO-6", "Approved", "", "");
        feedLine(orphan, 1, sofa, 1, 0, "Linen", "Ivory", "Nail");
        scheduleItem(1, orphan, 1, sewing, 1, 0);
        scheduleItem(999, orphan, 1, sewing, 1, 0);
    }
    void TearDown() override
    {
        Clock::reset();
        ShipScheduleTest::TearDown();
    }

    // Every feed order shares the address, memo, location and requested dates; only the PO,
    // approval state, phone and contact vary.
    qint64 feedOrder(const QString& po, const QString& app, const QString& phone, const QString& contact)
    {
        const qint64 o = order(cust, po, "Open", app);
        db().exec("UPDATE Orders SET LocationID = :l, ShipToAddress1 = '9 Elm St', ShipToCity = 'Dallas', ShipToState = 'TX',"
                  " ShipToZip = '75001', ShipToPhone1 = :p, ShipToContact = :c, ShipToEmail = 'dock@birch.test', Memo = 'Lift gate',"
                  " RequestedShipDate = :rs, RequestedDeliveryDate = :rd WHERE ID = :o",
                  {{":l", location},
                   {":p", phone},
                   {":c", contact},
                   {":rs", QDate(2026, 3, 12)},
                   {":rd", QDate(2026, 3, 20)},
                   {":o", o}});
        return o;
    }
    void feedLine(qint64 o, int row, qint64 itemId, double qty, double shipped, const QString& body, const QString& pillow,
                  const QString& misc)
    {
        // WeightExt is qty × 100, and SeatsEach is 3 only for the sofa; the kit's NULL seats show
        // as DimensionPointQuantity 0 in its row.
        db().exec("INSERT INTO OrderItems (OrderID, Row, ItemID, Size1ID, Size2ID, ColorID, ItemName, Size1, Size2, Color,"
                  " Quantity, Shipped, WeightEach, WeightExt, CubesEach, SeatsEach)"
                  " VALUES (:o, :r, :i, 1, 2, 3, :n, :b, :p, :m, :q, :s, 100, :wx, 50, :seats)",
                  {{":o", o},
                   {":r", row},
                   {":i", itemId},
                   {":n", itemId == sofa ? "Aspen Sofa" : "Care Kit"},
                   {":b", body},
                   {":p", pillow},
                   {":m", misc},
                   {":q", qty},
                   {":s", shipped},
                   {":wx", qty * 100},
                   {":seats", itemId == sofa ? QVariant(3) : QVariant()}});
    }
    // misc defaults to 3 so the unit matches the line's variant (1, 2, 3); any other misc makes it
    // a different variant.
    qint64 unit(qint64 o, int row, const QString& location, bool shipped, qint64 misc = 3)
    {
        return db().insert("INSERT INTO ItemSN (OrderID, OrderRow, StyleID, BodyFabricID, PillowFabricID, MiscID, Shipped,"
                           " WarehouseLocation) VALUES (:o, :r, :s, 1, 2, :m, :sh, :w)",
                           {{":o", o}, {":r", row}, {":s", sofa}, {":m", misc}, {":sh", shipped}, {":w", location}});
    }
    QString cell(const report::Table& t, int row, const char* column) const { return CStr(t.value(row, QString::fromLatin1(column))); }

    qint64 sewing = 0, stockLine = 0, autoId = 0, location = 0, cust = 0, due = 0, ready = 0;
};

} // namespace

// All four days fall in the same Sunday-started week, so each gives the Monday two weeks on: 14
// days from the Monday, 15 from the Sunday, 9 from the Saturday and 12 from the Wednesday.
TEST(CarrierFeedHorizon, IsTheMondayOfTheWeekAfterNext)
{
    const struct {
        QDate today;
        int days;
    } cases[] = {{QDate(2026, 3, 2), 14}, {QDate(2026, 3, 1), 15}, {QDate(2026, 3, 7), 9}, {QDate(2026, 3, 4), 12}};
    for (const auto& c : cases) {
        EXPECT_EQ(OrderFeedHorizon(c.today), c.today.addDays(c.days)) << c.today.toString().toStdString();
        // Each case's result must also be a Monday.
        EXPECT_EQ(OrderFeedHorizon(c.today).dayOfWeek(), 1);
    }
}

TEST_F(CarrierFeedTest, OrderFeedGivesTheDueOrdersLinesInTheCarriersLayout)
{
    const report::Table t = JBHuntOrderFeed(db());
    ASSERT_EQ(t.columns().size(), 99);
    EXPECT_EQ(t.columns().first(), "TradePartner");
    EXPECT_EQ(t.columns()[17], "ShipDate");
    EXPECT_EQ(t.columns()[63], "END-CUSTOMR-PRODUCT-UNIT-COST");
    EXPECT_EQ(t.columns()[96], "Ref25");
    EXPECT_EQ(t.columns().last(), "EOL");
    // Rows run by order and then by line: the due order's two lines first, then the ready order's
    // one line.
    ASSERT_EQ(t.rowCount(), 3);
    EXPECT_EQ(t.value(0, "PrimaryReferenceNumber").toLongLong(), due);
    EXPECT_EQ(t.value(1, "PartNumber").toLongLong(), 2);
    EXPECT_EQ(t.value(2, "PrimaryReferenceNumber").toLongLong(), ready);

    // The sewn line: the plant's block, the open quantity, the latest
    // schedule date as the line's and the order's state.
    const std::pair<const char*, const char*> line1[] = {
        {"TradePartner", "TRELMOKS"}, {"OrderType", "ORDER"}, {"ShipFromCode", "VLSP2"},
        {"ShipFromOrganization", "Plant Two"}, {"ShipFromAddress", "100 Mill Rd"}, {"ShipFromAddress2", ""},
        {"ShipFromCity", "Tupelo"}, {"ShipFromContactName", "Plant Two"}, {"ShipFromPhone", "999-999-9999"},
        {"ShipDate", "03/13/2026"}, {"DeliveryDate", "03/25/2026"}, {"ReceiverOrganization", "Birch Home"},
        {"ReceiverContactName", "Birch Home"}, {"ReceiverPhone", "601-555-1234"}, {"ReceiverPhone2", ""},
        {"OrderComments", "Lift gate"}, {"ProductCategory", "UPHOLSTERY"}, {"ModelNumber", "Aspen Sofa"},
        {"ProductionDescription", "Aspen Sofa Linen/Ivory/Nail"}, {"SerialNumber", ""}, {"Quantity", "2"},
        {"HandlingQuantity", "2"}, {"Weight", "200"}, {"Length", "40"}, {"Volume", "50"},
        {"DimensionPointQuantity", "6"}, {"LTLFreightClass", "50"}, {"END-CUSTOMR-ORD-SALES-COST", "0"},
        {"Ref1", "VELTRA"}, {"Ref2", "6"}, {"Ref4", ""}, {"Ref5", "PO-1"}, {"Ref6", "03/10/2026"},
        {"Ref7", "03/10/2026"}, {"NetworkType", "LDC Direct"},
    };
    // The column name is streamed so a failure says which cell differs; ReceiverPhone drops the '
    // ext 9' that the order's phone carries.
    for (const auto& [column, text] : line1)
        EXPECT_EQ(cell(t, 0, column), text) << column;
    // SKU is the AutoID of the ItemDetail row that matches the line's style and variant 1, 2, 3.
    EXPECT_EQ(t.value(0, "SKU").toLongLong(), autoId);
    // Ref19 is the order's RequestedShipDate set in feedOrder.
    EXPECT_EQ(toDate(t.value(0, "Ref19")), QDate(2026, 3, 12));
    // The non-inventory line, never scheduled: no plant, state NA.
    EXPECT_EQ(cell(t, 1, "ShipFromCode"), "VLSP");
    EXPECT_EQ(cell(t, 1, "ShipFromCity"), "");
    EXPECT_EQ(cell(t, 1, "Ref7"), "NA");
    EXPECT_EQ(cell(t, 1, "Ref6"), "03/10/2026");
    EXPECT_EQ(cell(t, 1, "DimensionPointQuantity"), "0");
    // Made on a stock line: complete, no dates; the contact as given; an
    // empty phone becomes the placeholder.
    EXPECT_EQ(cell(t, 2, "Ref6"), "Complete");
    EXPECT_EQ(cell(t, 2, "ShipDate"), "");
    EXPECT_EQ(cell(t, 2, "DeliveryDate"), "");
    EXPECT_EQ(cell(t, 2, "Ref7"), "NA");
    EXPECT_EQ(cell(t, 2, "ShipFromCode"), "VLSP");
    EXPECT_EQ(cell(t, 2, "ReceiverContactName"), "Dock Manager");
    EXPECT_EQ(cell(t, 2, "ReceiverPhone"), "999-999-9999");

    // On the Sunday before the horizon is the same Monday; on the Saturday
    // before, it is a week earlier and nothing is due.
    Clock::set(QDateTime(QDate(2026, 3, 1), QTime(10, 0)));
    // The horizon is the same Monday, so the same three rows come back.
    EXPECT_EQ(JBHuntOrderFeed(db()).rowCount(), 3);
    Clock::set(QDateTime(QDate(2026, 2, 28), QTime(10, 0)));
    // The horizon moves a week earlier, before every schedule date, so no order is due.
    EXPECT_EQ(JBHuntOrderFeed(db()).rowCount(), 0);
}

TEST_F(CarrierFeedTest, AdvanceShipNoticeListsTheWaitingUnitsOfOneLocation)
{
    // Only unshipped units on the due order's row 1, at the requested location and of the line's
    // variant are listed; the location match ignores case, as u2's 'a-01' shows.
    const qint64 u1 = unit(due, 1, "A-01", false);
    const qint64 u2 = unit(due, 1, "a-01", false);
    unit(due, 1, "A-01", true);           // shipped
    unit(due, 1, "B-02", false);          // elsewhere
    unit(due, 1, "A-01", false, 99);      // not the line's variant
    // The trailer text keeps its apostrophe and comes back unchanged as Ref4.
    const report::Table t = JBHuntASNFeed(db(), "A-01", "TR'9");
    ASSERT_EQ(t.columns().size(), 82);
    EXPECT_EQ(t.columns()[40], "QuantityUOM");
    EXPECT_EQ(t.columns().last(), "EOL");
    ASSERT_EQ(t.rowCount(), 2);
    EXPECT_EQ(t.value(0, "SerialNumber").toLongLong(), u1);
    EXPECT_EQ(t.value(1, "SerialNumber").toLongLong(), u2);
    // Both rows carry the line's values: Quantity 3 and Weight 300 come from the order line, and
    // ShipDate and DeliveryDate both equal the order's requested delivery date.
    const std::pair<const char*, const char*> row[] = {
        {"ShipFromCode", "VLSP1"}, {"ShipFromOrganization", "Veltra Furniture"}, {"ShipFromAddress", "1 Dock St"},
        {"ShipFromAddress2", ""}, {"ShipFromCity", "Verona"}, {"ShipDate", "03/20/2026"}, {"DeliveryDate", "03/20/2026"},
        {"ReceiverContactName", ""}, {"ReceiverPhone", "601-555-1234 ext 9"}, {"ModelNumber", ""},
        {"ProductionDescription", "Aspen Sofa Linen:Ivory:Nail"}, {"SKU", "R12"}, {"PartNumber", ""},
        {"Quantity", "3"}, {"QuantityUOM", "EACH"}, {"Weight", "300"}, {"WeightUOM", "POUNDS"}, {"VolumeUOM", "CUBES"},
        {"Ref2", "6"}, {"Ref3", "ASN"}, {"Ref4", "TR'9"}, {"Ref6", ""}, {"Ref19", ""},
    };
    for (const auto& [column, text] : row) {
        EXPECT_EQ(cell(t, 0, column), text) << column;
        EXPECT_EQ(cell(t, 1, column), text) << column;
    }
    // An empty location lists nothing, even though waiting units exist.
    EXPECT_EQ(JBHuntASNFeed(db(), "", "").rowCount(), 0);
}

TEST_F(CarrierFeedTest, BothListsShowThroughTheExportReport)
{
    // Records each report shown while it lives, in the order they were shown.
    RecordingHost host;
    // Shown before any unit is added, so the order feed has the fixture's three rows.
    ShowJBHuntOrderFeed(db());
    unit(due, 1, "A-01", false);
    // The single unit added above gives the ASN one row.
    ShowJBHuntASNFeed(db(), "A-01", "T1");
    ASSERT_EQ(host.viewed.size(), 2u);
    EXPECT_EQ(host.viewed[0]->name(), "crptJBHuntExportReport");
    EXPECT_EQ(host.viewed[0]->rows().rowCount(), 3);
    // The ASN's rows carry the feed's columns; those it lacks are empty.
    const report::Table& asn = host.viewed[1]->rows();
    ASSERT_EQ(asn.rowCount(), 1);
    EXPECT_TRUE(asn.hasColumn("Ref21"));
    EXPECT_TRUE(asn.value(0, "Ref21").isNull());
    EXPECT_EQ(asn.value(0, "Ref3").toString(), "ASN");
}
