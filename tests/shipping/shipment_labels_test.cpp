/*
 * Tests the unit scan rules, customer serials and unit labels directly against the database, with
 * no forms. MarkScanTest builds a held shipment and a scan input whose three lines match three
 * SKUs. Its apply mirrors what the screen does with an outcome, so later scans see the moved line
 * and the listed units. RetailerSerialTest makes the order an EDI order of a labelled retailer
 * group. Its atOnce runs stations on threads with their own connections to check that serials and
 * RF codes are never shared.
 */
#include "ShippingFixture.h"

#include "shipping/CustomerUnitLabels.h"
#include "shipping/UnitScan.h"
#include "support/SocketPrinter.h"

#include <set>
#include <thread>

using namespace oe;
using namespace oe::test;
using namespace oe::shipping;

namespace {

// A held shipment of the fixture's order (lines 1, 2 and 4 of 5, 3 and 2
// units) and units of its three SKUs; scans mark units on it.
class MarkScanTest : public ShippingTest {
protected:
    // The held shipment made here gives every scan input a real Shipment row of the fixture's
    // order.
    void SetUp() override
    {
        ShippingTest::SetUp();
        MainMod::GS1CompanyPrefix = QStringLiteral("5093817");
        shipment = db().insert("INSERT INTO Shipment (OrderID, CustomerID, LocationID, Held) VALUES (:o, :c, 20, 1)",
                               {{":o", order}, {":c", customer}});
    }
    // The table argument writes the same columns into ItemSNCS for ticket units. The names fill
    // the label tests, and the body name carries the SKU index, for example Body 0.
    qint64 addUnit(int i, const char* table = "ItemSN")
    {
        const stock::Sku s = sku(i);
        return db().insert(QStringLiteral("INSERT INTO %1 (StyleID, StyleName, CategoryName, BodyFabricID, BodyFabricName, "
                                          "PillowFabricID, PillowFabricName, MiscID, MiscName, Shipped) VALUES (:i, "
                                          "'Aspen Sofa', 'Sofas', :b, :bn, :p, 'Ivory', :m, 'Nailhead', 0)")
                               .arg(QLatin1String(table)),
                           {{":i", s.ItemID}, {":b", s.Size1ID}, {":bn", QStringLiteral("Body %1").arg(i)},
                            {":p", s.Size2ID}, {":m", s.ColorID}});
    }
    std::vector<ScanLine> lines() const
    {
        const qint64 rows[3] = {1, 2, 4};
        const double qty[3] = {5, 3, 2};
        std::vector<ScanLine> out;
        for (int i = 0; i < 3; ++i) {
            ScanLine l;
            l.Row = rows[i];
            l.ItemID = style;
            l.Size1ID = body[size_t(i)];
            l.Size2ID = pillow;
            l.ColorID = misc;
            l.Ordered = qty[i];
            out.push_back(l);
        }
        return out;
    }
    UnitScanInput input(const QString& code)
    {
        UnitScanInput in;
        in.Mode = ScanMode::Mark;
        in.Code = code;
        in.EmployeeID = QStringLiteral("417");
        in.ShipmentID = shipment;
        in.OrderID = order;
        in.ComputerName = QStringLiteral("DOCK-1");
        in.Lines = lines();
        return in;
    }
    static QString sn(qint64 unit) { return QStringLiteral("SN%1").arg(unit); }
    // The screen after a scan: the line moved and the unit listed or not.
    static void apply(UnitScanInput& in, const UnitScanOutcome& out)
    {
        if (out.Line >= 0)
            in.Lines[size_t(out.Line)].ThisShipment += out.Change;
        if (out.List)
            in.Listed << out.UnitID;
        if (out.Unlist)
            in.Listed.removeAll(out.UnitID);
    }
    qint64 count(const QString& sql, const Params& p = {}) { return db().scalar(sql, p).toLongLong(); }
    QString unitText(qint64 unit, const char* column)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM ItemSN WHERE ID = :u").arg(QLatin1String(column)), {{":u", unit}})
            .toString();
    }
    // Nothing of the order, the shipment lines or the stock moves at scan.
    void expectNothingPosted()
    {
        EXPECT_EQ(count("SELECT COALESCE(SUM(Shipped), 0) FROM OrderItems"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM ShipmentItems"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM ProcessPartQty"), 0);
        EXPECT_EQ(stockAt(0, 10, "Quantity"), 100);
    }
    qint64 shipment = 0;
};

// The second scan finds the unit listed and on this shipment, so it takes the unit off. The unit's
// shipment columns go back to zero, and its shipper record is flagged removed rather than deleted.
// Both scans are logged.
TEST_F(MarkScanTest, AUnitScannedTwiceIsMarkedThenTakenOffAndNothingIsPosted)
{
    const qint64 unit = addUnit(1);
    auto in = input(sn(unit));
    const auto first = PostUnitScan(db(), in);
    EXPECT_EQ(first.Result, ScanAccepted);
    EXPECT_EQ(first.Line, 1);
    EXPECT_EQ(first.Change, 1);
    EXPECT_TRUE(first.List);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemSN WHERE ID = :u AND Shipped = 1 AND ShipmentID = :s AND ShipmentRow = 2",
                    {{":u", unit}, {":s", shipment}}),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ScanData_Shipper WHERE SN = :u AND EmployeeID = 417 AND ShipmentRow = 2 AND "
                    "ComputerName = 'DOCK-1' AND COALESCE(Removed, 0) = 0",
                    {{":u", unit}}),
              1);
    apply(in, first);
    const auto second = PostUnitScan(db(), in);
    EXPECT_EQ(second.Result, ScanAlreadyOnShipment);
    EXPECT_EQ(second.Change, -1);
    EXPECT_TRUE(second.Unlist);
    apply(in, second);
    EXPECT_EQ(in.Lines[1].ThisShipment, 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemSN WHERE ID = :u AND Shipped = 0 AND ShipmentID = 0 AND ShipmentRow = 0",
                    {{":u", unit}}),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ScanData_Shipper WHERE SN = :u AND Removed = 1 AND RemovedChecker = 'shipper'",
                    {{":u", unit}}),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ShipScanLog"), 2);
    expectNothingPosted();
}

// An empty badge skips only the shipper record; the unit is still marked.
TEST_F(MarkScanTest, WithoutABadgeTheUnitIsStillMarkedButNoShipperRecordIsWritten)
{
    const qint64 unit = addUnit(0);
    auto in = input(sn(unit));
    in.EmployeeID.clear();
    EXPECT_EQ(PostUnitScan(db(), in).Result, ScanAccepted);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemSN WHERE ID = :u AND Shipped = 1 AND ShipmentID = :s",
                    {{":u", unit}, {":s", shipment}}),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ScanData_Shipper"), 0);
}

// Every refusal comes back with no change, no listing and no label, yet each one is logged.
// ShipScanLog therefore ends with nine rows, one per case.
TEST_F(MarkScanTest, CodesAndUnitsThatDoNotFitAreAnsweredAndChangeNothing)
{
    const qint64 other = db().insert("INSERT INTO Shipment (OrderID, CustomerID, Held) VALUES (:o, :c, 1)",
                                     {{":o", order}, {":c", customer}});
    const qint64 elsewhere = addUnit(0);
    db().exec("UPDATE ItemSN SET Shipped = 1, ShipmentID = :s WHERE ID = :u", {{":s", other}, {":u", elsewhere}});
    const qint64 ticket = addUnit(0, "ItemSNCS");
    const qint64 noFabric = addUnit(0);
    db().exec("UPDATE ItemSN SET BodyFabricID = NULL WHERE ID = :u", {{":u", noFabric}});
    const qint64 foreign = db().insert("INSERT INTO ItemSN (StyleID, BodyFabricID, PillowFabricID, MiscID, Shipped) "
                                       "VALUES (999, 1, 1, 1, 0)");
    struct Case {
        const char* name;
        QString code;
        qint16 answer;
    };
    const Case cases[] = {
        {"two characters", QStringLiteral("SN"), ScanInvalidItem},
        {"item code of three parts", QStringLiteral("I%1-%2-%3").arg(style).arg(body[0]).arg(pillow), ScanInvalidItem},
        {"item code with an empty part", QStringLiteral("I%1--%2-%3").arg(style).arg(pillow).arg(misc), ScanInvalidItem},
        {"unit number that is not a number", QStringLiteral("SN12A"), ScanInvalidItem},
        {"no such unit", QStringLiteral("SN99999"), ScanInvalidItem},
        {"a ticket's number while CS is clear names a finished unit", QStringLiteral("CS%1").arg(ticket + 5000),
         ScanInvalidItem},
        {"a unit without its body fabric", sn(noFabric), ScanInvalidItem},
        {"a unit of a SKU not on the order", sn(foreign), ScanNotOnOrder},
        {"a unit marked on another shipment", sn(elsewhere), ScanShippedElsewhere},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto out = PostUnitScan(db(), input(c.code));
        EXPECT_EQ(out.Result, c.answer);
        EXPECT_EQ(out.Change, 0);
        EXPECT_FALSE(out.List);
        EXPECT_EQ(out.Label, UnitLabelDue::None);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemSN WHERE ShipmentID = :s", {{":s", shipment}}), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ScanData_Shipper"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ShipScanLog"), qint64(std::size(cases)));
    expectNothingPosted();
}

// The CS box sends even an SN code to ItemSNCS.
TEST_F(MarkScanTest, TheCSBoxAloneChoosesTheUnitTable)
{
    const qint64 ticket = addUnit(2, "ItemSNCS");
    auto in = input(QStringLiteral("SN%1").arg(ticket));
    in.CustomerService = true;
    const auto out = PostUnitScan(db(), in);
    EXPECT_EQ(out.Result, ScanAccepted);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemSNCS WHERE ID = :u AND Shipped = 1 AND ShipmentID = :s",
                    {{":u", ticket}, {":s", shipment}}),
              1);
    // A ticket unit leaves finished units, their records and labels alone.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemSN WHERE ShipmentID = :s", {{":s", shipment}}), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ScanData_Shipper"), 0);
    EXPECT_EQ(out.Label, UnitLabelDue::None);
    // The other way round: "CS" and a finished unit's number while CS is
    // clear marks the finished unit.
    const qint64 finished = addUnit(2);
    EXPECT_EQ(PostUnitScan(db(), input(QStringLiteral("CS%1").arg(finished))).Result, ScanAccepted);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemSN WHERE ID = :u AND ShipmentID = :s", {{":u", finished}, {":s", shipment}}), 1);
}

TEST_F(MarkScanTest, ItemCodesCountPiecesAndNeverTakeOneOff)
{
    auto in = input(QStringLiteral("i%1-%2-%3-%4-x").arg(style).arg(body[2]).arg(pillow).arg(misc));
    const auto first = PostUnitScan(db(), in);
    EXPECT_EQ(first.Result, ScanAccepted);
    apply(in, first);
    const auto second = PostUnitScan(db(), in);
    // Line 4 holds 2: the second piece completes it, not the order.
    EXPECT_EQ(second.Result, ScanAccepted);
    EXPECT_EQ(second.Change, 1);
    apply(in, second);
    EXPECT_EQ(in.Lines[2].ThisShipment, 2);
    EXPECT_EQ(PostUnitScan(db(), in).Result, ScanQtyExceeded);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ScanData_Shipper"), 0);
}

TEST_F(MarkScanTest, TheLastPieceCompletesTheOrderAndATakeOffIsNeverComplete)
{
    auto in = input(QString());
    in.Lines[0].TotalShipped = 5;
    in.Lines[2].TotalShipped = 2;
    in.Lines[1].TotalShipped = 1;
    in.Lines[1].ThisShipment = 1;
    const qint64 unit = addUnit(1);
    in.Code = sn(unit);
    const auto last = PostUnitScan(db(), in);
    EXPECT_EQ(last.Result, ScanOrderComplete);
    apply(in, last);
    // Taken off with another unit of the line still there: answered 7.
    const auto off = PostUnitScan(db(), in);
    EXPECT_EQ(off.Result, ScanAlreadyOnShipment);
}

// The unit records row 0, which no line has, so the scan is refused as not on the order. Unlist
// still asks the screen to drop the unit from its list, while the count stays unchanged.
TEST_F(MarkScanTest, AListedUnitIsTakenOffOnlyTheLineItsRowRecords)
{
    const qint64 unit = addUnit(0);
    db().exec("UPDATE ItemSN SET Shipped = 1, ShipmentID = :s, ShipmentRow = 0 WHERE ID = :u",
              {{":s", shipment}, {":u", unit}});
    auto in = input(sn(unit));
    in.Listed << unit;
    in.Lines[0].ThisShipment = 1;
    const auto out = PostUnitScan(db(), in);
    EXPECT_EQ(out.Result, ScanNotOnOrder);
    EXPECT_TRUE(out.Unlist);
    EXPECT_EQ(out.Change, 0);
    // Refused: the unit's row is left as it was.
    EXPECT_EQ(unitText(unit, "ShipmentID").toLongLong(), shipment);
}

// The order as an EDI order of a retailer group with a label template.
class RetailerSerialTest : public MarkScanTest {
protected:
    void SetUp() override
    {
        MarkScanTest::SetUp();
        group = db().insert("INSERT INTO CustomerGroupField (Name, LabelData, SNStart, SNEnd, SNNext) VALUES ('Crestline', "
                            "'^XA^FD#PIECENUMBER#^FS^XZ', 100, 102, 0)");
        db().exec("UPDATE Customer SET CustomerGroupField = 'Crestline' WHERE ID = :c", {{":c", customer}});
        db().exec("UPDATE Orders SET OrderSource = 'EDI' WHERE ID = :o", {{":o", order}});
        const qint64 hdr = db().insert("INSERT INTO EDI_HDR (OrderID, VendorNumber) VALUES (:o, 'V-77')", {{":o", order}});
        for (int row : {1, 2})
            db().exec("INSERT INTO EDI_DET (HDRID, OrderID, Row, PONumber, POLineNumber) VALUES (:h, :o, :r, 'PO-5', :r)",
                      {{":h", hdr}, {":o", order}, {":r", row}});
    }
    CustomerLabelSetup setup() { return ReadCustomerLabels(db(), customer, QStringLiteral("EDI"), order); }
    // Passing in a setup read once lets several scans share it. Each call scans a fresh unit of
    // the SKU.
    UnitScanOutcome scanNew(int sku, std::optional<CustomerLabelSetup> s = std::nullopt)
    {
        auto in = input(sn(addUnit(sku)));
        in.Retailer = (s ? *s : setup()).Retailer();
        return PostUnitScan(db(), in);
    }
    void addCode(int row, const QString& code, bool doNotUse = false)
    {
        db().exec("INSERT INTO EDI_RFI (OrderID, Row, RFCode, DoNotUse) VALUES (:o, :r, :c, :d)",
                  {{":o", order}, {":r", row}, {":c", code}, {":d", doNotUse ? 1 : 0}});
    }
    // Stations scanning units of line 1 at once, each on its own connection
    // and shipment; answers each station's outcomes.
    std::vector<std::vector<UnitScanOutcome>> atOnce(int stations, int perStation)
    {
        db().exec("UPDATE OrderItems SET Quantity = 1000 WHERE OrderID = :o AND Row = 1", {{":o", order}});
        std::vector<UnitScanInput> inputs;
        std::vector<std::vector<qint64>> units(static_cast<size_t>(stations));
        const RetailerLabels retailer = setup().Retailer();
        std::vector<std::unique_ptr<Db>> dbs;
        for (int s = 0; s < stations; ++s) {
            auto in = input(QString());
            in.Lines[0].Ordered = 1000;
            in.ShipmentID = db().insert("INSERT INTO Shipment (OrderID, CustomerID, Held) VALUES (:o, :c, 1)",
                                        {{":o", order}, {":c", customer}});
            in.Retailer = retailer;
            inputs.push_back(in);
            for (int i = 0; i < perStation; ++i)
                units[size_t(s)].push_back(addUnit(0));
            dbs.push_back(tdb_->connect());
        }
        std::vector<std::vector<UnitScanOutcome>> out(static_cast<size_t>(stations));
        std::vector<std::thread> threads;
        for (int s = 0; s < stations; ++s)
            threads.emplace_back([&, s] {
                UnitScanInput in = inputs[size_t(s)];
                for (qint64 u : units[size_t(s)]) {
                    in.Code = sn(u);
                    out[size_t(s)].push_back(PostUnitScan(*dbs[size_t(s)], in));
                }
            });
        for (std::thread& t : threads)
            t.join();
        return out;
    }
    qint64 group = 0;
};

// SNNext 0 starts the count at SNStart. Three scans get 100, 101 and 102; the fourth finds the
// range spent and gets the plain label, and SNNext is left at 103.
TEST_F(RetailerSerialTest, TheRangeHandsOutItsNumbersToTheEndThenUnitsGetThePlainLabel)
{
    const CustomerLabelSetup s = setup();
    EXPECT_EQ(s.SNNext, 100);
    std::vector<QString> serials;
    for (int i = 0; i < 3; ++i) {
        const auto out = scanNew(0, s);
        EXPECT_EQ(out.Label, UnitLabelDue::Retailer);
        serials.push_back(out.CustomerSN);
        EXPECT_EQ(unitText(out.UnitID, "CustomerSN"), out.CustomerSN);
        EXPECT_EQ(unitText(out.UnitID, "EDIOrderRow"), QStringLiteral("1"));
        EXPECT_EQ(unitText(out.UnitID, "BCScannedOrderID"), QString::number(order));
    }
    EXPECT_EQ(serials, (std::vector<QString>{"100", "101", "102"}));
    const auto after = scanNew(0, s);
    EXPECT_EQ(after.Label, UnitLabelDue::Plain);
    EXPECT_EQ(unitText(after.UnitID, "CustomerSN"), QString());
    EXPECT_EQ(count("SELECT SNNext FROM CustomerGroupField WHERE ID = :g", {{":g", group}}), 103);
}

// Only the first case takes a serial, 100, so SNNext stands at 101 after the group is removed. The
// unit without a group gets no label but still records order row 2.
TEST_F(RetailerSerialTest, TheSerialRuleDependsOnTheOrderAndTheLine)
{
    struct Case {
        const char* name;
        QString source;  // the order's source as loaded
        int sku;         // line 4 has no EDI line
        UnitLabelDue label;
    };
    const Case cases[] = {
        {"an EDI line", QStringLiteral("EDI"), 1, UnitLabelDue::Retailer},
        {"a line without its EDI line", QStringLiteral("EDI"), 2, UnitLabelDue::Plain},
        {"an order not from EDI", QStringLiteral("Phone"), 1, UnitLabelDue::Plain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(scanNew(c.sku, ReadCustomerLabels(db(), customer, c.source, order)).Label, c.label);
    }
    db().exec("UPDATE Customer SET CustomerGroupField = NULL");
    const auto plain = scanNew(1);
    EXPECT_EQ(plain.Label, UnitLabelDue::None);
    EXPECT_EQ(unitText(plain.UnitID, "BCScannedOrderRow"), QStringLiteral("2"));
    EXPECT_EQ(count("SELECT SNNext FROM CustomerGroupField"), 101);
}

// A zero range turns number serials off, leaving only RF codes. Of 107, 103 (marked DoNotUse), ABC
// and 105, code 105 is claimed first and shown without its leading zeros. Two codes end up
// claimed.
TEST_F(RetailerSerialTest, RFCodesAreClaimedOncePerUnitAndFoundAgainAfterATakeOff)
{
    db().exec("UPDATE CustomerGroupField SET SNStart = 0, SNEnd = 0");
    addCode(1, QStringLiteral("0000000107"));
    addCode(1, QStringLiteral("0000000103"), true);
    addCode(1, QStringLiteral("ABC"));
    addCode(1, QStringLiteral("0000000105"));
    const CustomerLabelSetup s = setup();
    EXPECT_TRUE(s.OrderHasRFICodes);
    const qint64 unit = addUnit(0);
    auto in = input(sn(unit));
    in.Retailer = s.Retailer();
    const auto first = PostUnitScan(db(), in);
    EXPECT_EQ(first.CustomerSN, QStringLiteral("105"));
    EXPECT_EQ(count("SELECT ItemSNID FROM EDI_RFI WHERE RFCode = '0000000105'"), unit);
    apply(in, first);
    // The second scan of the listed unit takes it off. The third scan marks it again and finds its
    // own 105 rather than a new code.
    apply(in, PostUnitScan(db(), in));
    const auto again = PostUnitScan(db(), in);
    EXPECT_EQ(again.CustomerSN, QStringLiteral("105"));
    const auto next = scanNew(0, s);
    EXPECT_EQ(next.CustomerSN, QStringLiteral("107"));
    // The unusable and the non-numeric codes are left; the next unit gets
    // the plain label.
    EXPECT_EQ(scanNew(0, s).Label, UnitLabelDue::Plain);
    EXPECT_EQ(count("SELECT COUNT(*) FROM EDI_RFI WHERE ItemSNID IS NOT NULL"), 2);
}

// 96 scans across eight stations must yield 96 different serials, starting at 5000 and leaving
// SNNext at 5096.
TEST_F(RetailerSerialTest, EightStationsScanningOneGroupGetDistinctSerials)
{
    const int stations = 8, perStation = 12;
    db().exec("UPDATE CustomerGroupField SET SNStart = 5000, SNEnd = 5999, SNNext = 0");
    std::set<QString> distinct;
    for (const auto& station : atOnce(stations, perStation))
        for (const UnitScanOutcome& out : station) {
            EXPECT_EQ(out.Label, UnitLabelDue::Retailer);
            distinct.insert(out.CustomerSN);
        }
    EXPECT_EQ(distinct.size(), size_t(stations * perStation));
    EXPECT_EQ(*distinct.begin(), QStringLiteral("5000"));
    EXPECT_EQ(count("SELECT SNNext FROM CustomerGroupField"), 5000 + stations * perStation);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT CustomerSN) FROM ItemSN WHERE CustomerSN <> ''"), stations * perStation);
}

// 44 codes for 48 scans must give exactly four plain labels and 44 different units holding a code.
TEST_F(RetailerSerialTest, EightStationsClaimingRFCodesNeverShareOne)
{
    const int stations = 8, perStation = 6, codes = stations * perStation - 4;
    db().exec("UPDATE CustomerGroupField SET SNStart = 0, SNEnd = 0");
    for (int i = 0; i < codes; ++i)
        addCode(1, QString::number(7000 + i));
    int plain = 0;
    for (const auto& station : atOnce(stations, perStation))
        for (const UnitScanOutcome& out : station)
            plain += out.Label == UnitLabelDue::Plain ? 1 : 0;
    EXPECT_EQ(plain, stations * perStation - codes);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT ItemSNID) FROM EDI_RFI WHERE ItemSNID IS NOT NULL"), codes);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT CustomerSN) FROM ItemSN WHERE CustomerSN <> ''"), codes);
}

// ---- the label itself

TEST(PieceNumberTest, SsccOrShortSerialByThePartnersDocuments)
{
    // Unless the documents hold AsnSer, matched case-sensitively, the piece is 00 followed by an
    // SSCC ending in a GS1 mod-10 check digit. For 1234 the digits are 0, then 5093817, then
    // 000001234. Weighted 3 and 1 from the right they sum to 63, which gives check digit 7. With
    // AsnSer, both cases read as 00 before the ID, zero-padded to eight digits.
    MainMod::GS1CompanyPrefix = QStringLiteral("5093817");
    struct Case {
        const char* id;
        const char* docs;
        const char* piece;
    };
    const Case cases[] = {
        {"1234", "", "00050938170000012347"},
        {"1234", "810,856", "00050938170000012347"},
        {"1234", "810,AsnSer", "0000001234"},
        {"1234", "asnser", "00050938170000012347"},
        {"1234567890", "", "00509381712345678904"},
        {"123456789", "AsnSer", "00123456789"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SCOPED_TRACE(c.docs);
        EXPECT_EQ(PieceNumber(QString::fromLatin1(c.id), QString::fromLatin1(c.docs)), QString::fromLatin1(c.piece));
    }
}

// Marks units as a scan would and adds EDI description rows, so label values can be checked token
// by token.
class UnitLabelBytesTest : public RetailerSerialTest {
protected:
    // A unit marked with the order line and retailer serial as a scan
    // leaves it.
    qint64 markedUnit(const QString& customerSN, int row)
    {
        const qint64 u = addUnit(0);
        db().exec("UPDATE ItemSN SET CustomerSN = :sn, BCScannedOrderID = :ot, BCScannedOrderRow = :rt, EDIOrderID = :o, "
                  "EDIOrderRow = :r WHERE ID = :u",
                  {{":sn", customerSN}, {":ot", QString::number(order)}, {":rt", QString::number(row)}, {":o", order},
                   {":r", row}, {":u", u}});
        return u;
    }
    // Adds one row per text, under the fixture's single EDI header, in the given table and column.
    void describe(int row, std::initializer_list<const char*> lines, const char* table = "EDI_DES",
                  const char* column = "ProductDesc")
    {
        const qint64 hdr = count("SELECT ID FROM EDI_HDR");
        for (const char* l : lines)
            db().exec(QStringLiteral("INSERT INTO %1 (HDRID, OrderID, Row, %2) VALUES (:h, :o, :r, :l)")
                          .arg(QLatin1String(table), QLatin1String(column)),
                      {{":h", hdr}, {":o", order}, {":r", row}, {":l", QString::fromUtf8(l)}});
    }
};

// In data, ^ and ~ start ZPL commands and come out as spaces: VP^XZ~1 gives VP XZ 1, and SO^100
// gives SO 100. The template's own commands stay. The plain label's piece number is its SSCC from
// PieceNumber, while the retailer label uses the stored CustomerSN 4711. #PIECENUMBERBC# wraps the
// piece number in a ZPL Code 39 barcode command. A null pillow fabric name gives an empty field.
TEST_F(UnitLabelBytesTest, PlainAndRetailerLabelsFillTheTemplateWithSafeValues)
{
    db().exec("INSERT INTO EDIPartners (PartnerCode, DocsRequired) VALUES ('CRL', '856')");
    db().exec("UPDATE Customer SET EDIPartnerGroup = 'CRL'");
    db().exec("UPDATE EDI_DET SET VendorPartNumber = 'VP^XZ~1', ConsumerPartNumber = 'CP-9' WHERE Row = 1");
    db().exec("UPDATE EDI_HDR SET VendorNumber = 'V~JA'");
    describe(1, {"SOFA 3 SEAT", "COLOR: STONE^FS", "HEIGHT: 34 WIDTH: 88", "LENGTH: 40", "HEADREST x2", "COLOR: SAND"});
    describe(1, {"FI ;OAK", "BD ;LINEN"}, "EDI_SLN", "ProductAttributes");
    db().exec("UPDATE Orders SET OrderNumber = 'SO^100' WHERE ID = :o", {{":o", order}});
    const qint64 plain = markedUnit(QString(), 2);
    db().exec("UPDATE ItemSN SET StyleName = 'Aspen~Sofa', PillowFabricName = NULL WHERE ID = :u", {{":u", plain}});
    const qint64 retailer = markedUnit(QStringLiteral("4711"), 1);
    const qint64 bare = markedUnit(QStringLiteral("4712"), 2);
    const QString piece = PieceNumber(QString::number(plain), QString());
    struct Case {
        const char* name;
        QString labelTemplate;
        qint64 unit;
        bool retailer;
        QString bytes;
    };
    const QString all = QStringLiteral("#SKUMODEL#|#SKUDESC#|#SKUFINISH#|#SKUFABRIC#|#SKUCOLOR#|#POANDLINE#|#SKUNUMBER#|"
                                       "#VENDORCODE#|#PIECENUMBER#|#PIECENUMBERBC#|#SKUDIM#|#TABLELEAVES#|#SHELVES#|"
                                       "#HEADREST#|#ARMCAPS#|#ORDERPRINT#|#ORDERID#|#ORDERLINE#|#VELTRASERIAL#");
    const QString o = QString::number(order);
    const Case cases[] = {
        {"plain label", all, plain, false,
         QStringLiteral("Aspen Sofa|Sofas||Body 0||SO 100|||%1|^BY4^B3N,N,150,N,N^FD%1|||||||%2|2|%3")
             .arg(piece, o, QString::number(plain))},
        {"retailer label", all, retailer, true,
         QStringLiteral("VP XZ 1|SOFA 3 SEAT|OAK|LINEN| SAND|PO-5 * 1|CP-9|V JA|4711|^BY4^B3N,N,150,N,N^FD4711|HEIGHT:  34 "
                        "WIDTH: 88 WIDTH: HEIGHT: 34  88 DPTH/LTH:  40|||HEADREST x2|||%1|1|%2")
             .arg(o, QString::number(retailer))},
        {"an EDI line without description lines", QStringLiteral("[#SKUDESC#][#SKUCOLOR#][#SKUDIM#]"), bare, true,
         QStringLiteral("[][][HEIGHT:  WIDTH:  DPTH/LTH: ]")},
        {"template commands, repeated and unknown tokens stay", QStringLiteral("^XA~SD25#ORDERID##SSCC##ORDERID#^XZ\r\n"),
         plain, false, QStringLiteral("^XA~SD25%1#SSCC#%1^XZ\r\n").arg(o)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto values = c.retailer ? RetailerUnitLabelValues(db(), c.unit) : PlainUnitLabelValues(db(), c.unit);
        ASSERT_TRUE(values.has_value());
        EXPECT_EQ(FillUnitLabel(c.labelTemplate, *values).toStdString(), c.bytes.toStdString());
    }
    // A retailer serial whose line has no EDI header gives no label.
    db().exec("DELETE FROM EDI_HDR");
    EXPECT_FALSE(RetailerUnitLabelValues(db(), retailer).has_value());
}

// Only a job that the printer took is answered ScanLabelPrinted. With no printer the scan is still
// accepted and the Invalid Printer box is shown; a refused job is accepted with no message
// checked. The first serial, 100, fills #PIECENUMBER#.
TEST_F(RetailerSerialTest, ALabelIsReportedPrintedOnlyWhenThePrinterTookIt)
{
    SocketPrinter printer;
    const QString labelTemplate = setup().LabelData;
    struct Case {
        const char* name;
        QString printer;
        qint16 answer;
        const char* message;
    };
    const Case cases[] = {
        {"the printer takes it", printer.name(), ScanLabelPrinted, nullptr},
        {"no printer chosen", QString(), ScanAccepted, "You must select a Printer."},
        {"the printer refuses the job", SocketPrinter::refusing(), ScanAccepted, nullptr},
    };
    int sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages_->clear();
        auto in = input(sn(addUnit(0)));
        in.Retailer = setup().Retailer();
        const auto out = ScanUnitWithLabel(db(), in, labelTemplate, c.printer);
        EXPECT_EQ(out.Result, c.answer);
        if (c.message) {
            ASSERT_FALSE(messages_->empty());
            EXPECT_EQ(messages_->last().text, QString::fromLatin1(c.message));
            EXPECT_EQ(messages_->last().title, QStringLiteral("Invalid Printer"));
        }
        if (c.answer == ScanLabelPrinted)
            ++sent;
    }
    // Waits only for the jobs actually sent, here one.
    const auto jobs = printer.jobs(sent);
    ASSERT_EQ(jobs.size(), sent);
    EXPECT_EQ(jobs[0], QByteArray("^XA^FD100^FS^XZ"));
}

// The reprint needs only the serial: the stored order mark and CustomerSN decide which label is
// built. Row 4 has no EDI line, so that serial gets no label. A unit never scanned to an order
// gives Nothing, and a missing or non-numeric serial gives NotFound.
TEST_F(UnitLabelBytesTest, TheReprintFindsTheLabelFromTheUnitAlone)
{
    const qint64 retailer = markedUnit(QStringLiteral("4711"), 1);
    const qint64 noEdi = markedUnit(QStringLiteral("4712"), 4);
    const qint64 plain = markedUnit(QString(), 2);
    const qint64 unmarked = addUnit(0);
    // Both tokens in one template show which piece number and which unit each case fills in.
    db().exec("UPDATE CustomerGroupField SET LabelData = '^XA#PIECENUMBER#/#VELTRASERIAL#^XZ'");
    struct Case {
        const char* name;
        QString serial;
        ReprintLabel::Kind kind;
        QString text;
    };
    const Case cases[] = {
        {"retailer serial, scanned", sn(retailer), ReprintLabel::Label, QStringLiteral("^XA4711/%1^XZ").arg(retailer)},
        {"plain label, typed", QString::number(plain), ReprintLabel::Label,
         QStringLiteral("^XA%1/%2^XZ").arg(PieceNumber(QString::number(plain), QString())).arg(plain)},
        {"retailer serial without its EDI line", sn(noEdi), ReprintLabel::NoCustomerSN, QString()},
        {"no order mark", sn(unmarked), ReprintLabel::Nothing, QString()},
        {"no such unit", QStringLiteral("SN999999"), ReprintLabel::NotFound, QString()},
        {"not a number", QStringLiteral("SNX1"), ReprintLabel::NotFound, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReprintLabel r = ReprintLabelText(db(), c.serial);
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.text, c.text);
    }
}

} // namespace
