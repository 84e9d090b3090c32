/*
 * Tests PostUnitScan, which checks a scanned unit against a held shipment and its order lines and
 * then posts it in one transaction. It also tests the scan-log helpers, customer-label matching
 * and concurrent stations. SetUp turns on RequireShipperScan and inserts a held shipment of the
 * fixture's order that ships from location 20. input() then builds a UnitScanInput with freshly
 * read order lines and a badge, and addUnit creates free units at location 20. CustomerLabelTest
 * adds loads and labels on top of this fixture, and ScanRaceTest runs a body on several threads,
 * each with its own connection. The checks cover the posted rows, the statement count, the answer
 * codes, and whether posted stock matches RebuildInventoryNumbers.
 */
#include "ShippingFixture.h"

#include "shipping/ShipScanLog.h"
#include "shipping/ShipmentGrid.h"
#include "shipping/UnitRemoval.h"
#include "shipping/UnitScan.h"
#include "support/Transactions.h"

#include <thread>

using namespace oe;
using namespace oe::test;
using namespace oe::shipping;

namespace {

// A held shipment of the fixture's order (lines 1, 2 and 4 of 5, 3 and 2
// units), shipped from location 20, and units of its three SKUs in stock.
class UnitScanTest : public ShippingTest {
protected:
    void SetUp() override
    {
        ShippingTest::SetUp();
        // input() copies this global into BadgeRequired, so badges are required unless a test
        // turns them off.
        MainMod::RequireShipperScan = true;
        shipment = addShipment(order);
    }
    // Inserts a held shipment from location 20. LoadID is null unless a load is given.
    qint64 addShipment(qint64 orderId, std::optional<qint64> load = std::nullopt)
    {
        return db().insert("INSERT INTO Shipment (OrderID, CustomerID, LocationID, LoadID, Held) VALUES (:o, :c, 20, :l, 1)",
                           {{":o", orderId}, {":c", customer}, {":l", load ? QVariant(*load) : QVariant()}});
    }
    // A unit of SKU i at location 20.
    qint64 addUnit(int i, const char* table = "ItemSN")
    {
        const stock::Sku s = sku(i);
        // The unit is free (Shipped 0, no ShipmentID). Its names are stored so that the shipper's
        // scan row can copy them; the body fabric name is "Body i".
        return db().insert(QStringLiteral("INSERT INTO %1 (StyleID, StyleName, BodyFabricID, BodyFabricName, PillowFabricID, "
                                          "PillowFabricName, MiscID, MiscName, LocationID, Shipped) VALUES (:i, 'Aspen Sofa', "
                                          ":b, :bn, :p, 'Ivory', :m, 'Nailhead', 20, 0)")
                               .arg(QLatin1String(table)),
                           {{":i", s.ItemID}, {":b", s.Size1ID}, {":bn", QStringLiteral("Body %1").arg(i)},
                            {":p", s.Size2ID}, {":m", s.ColorID}});
    }
    // The grid's lines as a freshly opened shipment shows them.
    std::vector<ScanLine> lines(qint64 orderId)
    {
        std::vector<ScanLine> out;
        for (const Row& r : db().all("SELECT Row, ItemID, Size1ID, Size2ID, ColorID, Quantity, Shipped, ItemName, Size1, "
                                     "Size2, Color, CostEach FROM OrderItems WHERE OrderID = :o ORDER BY Row",
                                     {{":o", orderId}})) {
            ScanLine l;
            l.Row = r.value(0).toLongLong();
            l.ItemID = r.value(1).toLongLong();
            l.Size1ID = r.value(2).toLongLong();
            l.Size2ID = r.value(3).toLongLong();
            l.ColorID = r.value(4).toLongLong();
            l.Ordered = r.value(5).toDouble();
            l.TotalShipped = r.value(6).toDouble();
            l.ItemName = r.value(7).toString();
            l.Size1 = r.value(8).toString();
            l.Size2 = r.value(9).toString();
            l.Color = r.value(10).toString();
            l.CostEach = r.value(11).toDouble();
            out.push_back(l);
        }
        return out;
    }
    // A shipmentId of 0 means the fixture's shipment. The lines are read again on each call, so
    // TotalShipped reflects OrderItems as it stands.
    UnitScanInput input(qint64 unit, qint64 shipmentId = 0)
    {
        UnitScanInput in;
        in.Code = QStringLiteral("SN%1").arg(unit);
        in.EmployeeID = QStringLiteral("417");
        in.ShipmentID = shipmentId ? shipmentId : shipment;
        in.OrderID = order;
        in.EditMode = true;
        in.ShipFrom = 20;
        in.BadgeRequired = MainMod::RequireShipperScan;
        in.ComputerName = QStringLiteral("DOCK-1");
        in.Lines = lines(order);
        return in;
    }
    int count(const QString& sql, const Params& p = {}) { return db().scalar(sql, p).toInt(); }
    // What a refused scan must leave: nothing but its log rows.
    void expectNothingPosted()
    {
        // Assumes no unit was shipped before the test; only CustomerLabelTest uses it.
        EXPECT_EQ(count("SELECT COUNT(*) FROM ItemSN WHERE Shipped = 1"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM ShipmentItems"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM ScanData_Shipper"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM ProcessPartQty"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Adjustments"), 0);
        EXPECT_EQ(count("SELECT COALESCE(SUM(Shipped), 0) FROM OrderItems"), 0);
    }
    qint64 shipment = 0;
};

TEST_F(UnitScanTest, LogNotesKeepTheTextTheScanHistoryReportParses)
{
    // The notes text must keep exactly this shape: shipment ID, then order ID.
    EXPECT_EQ(ShipScanNotes("812", "40017"), "Shipment ID: 812 Order ID: 40017");
    LogShipScan(db(), kShipmentEntryOrderId, "40'17", "Previous Order: ");
    const auto r = db().one("SELECT ScanFrom, ScanData, ScanNotes, CurrentUser, ScanDate FROM ShipScanLog");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->value(0).toString(), "Shipment Entry - Order ID");
    // The quote in the scanned text must come back unchanged.
    EXPECT_EQ(r->value(1).toString(), "40'17");  // a quote is kept, not spliced into the statement
    EXPECT_EQ(r->value(2).toString(), "Previous Order: ");
    // The log records "shipper", the same user the other tables record.
    EXPECT_EQ(r->value(3).toString(), "shipper");
    EXPECT_FALSE(r->value(4).isNull());
}

TEST_F(UnitScanTest, AnAcceptedUnitIsPostedEverywhereAtOnce)
{
    // SKU 2 is on order line 4 (line 3 was removed): the line's number, not
    // its place in the grid, is what the unit records.
    const qint64 unit = addUnit(2);
    const auto out = PostUnitScan(db(), input(unit));
    EXPECT_EQ(out.Result, ScanAccepted);
    EXPECT_TRUE(out.Posted);
    EXPECT_EQ(out.Line, 2);
    const auto u = db().one("SELECT Shipped, ShipmentID, ShipmentRow FROM ItemSN WHERE ID = :u", {{":u", unit}});
    EXPECT_EQ(u->value(0).toInt(), 1);
    EXPECT_EQ(u->value(1).toLongLong(), shipment);
    EXPECT_EQ(u->value(2).toInt(), 4);
    EXPECT_EQ(count("SELECT Qty FROM ShipmentItems WHERE ShipmentID = :s AND OrderID = :o AND Row = 4",
                    {{":s", shipment}, {":o", order}}),
              1);
    EXPECT_EQ(shipped(4), 1);
    // Posting also marks the shipment header as finished by the scanning user.
    EXPECT_EQ(db().scalar("SELECT FinishedBy FROM Shipment WHERE ID = :s", {{":s", shipment}}).toString(), "shipper");
    const auto log = db().one("SELECT ScanFrom, ScanData, ScanNotes FROM ShipScanLog");
    EXPECT_EQ(log->value(0).toString(), "Shipment Scanner");
    EXPECT_EQ(log->value(1).toString(), QStringLiteral("SN%1").arg(unit));
    EXPECT_EQ(log->value(2).toString(), QStringLiteral("Shipment ID: %1 Order ID: %2").arg(shipment).arg(order));
    const auto scan = db().one("SELECT CheckerUserName, EmployeeID, SN, StyleName, BodyFabricName, OrderID, ShipmentID, "
                               "Removed, ComputerName, ShipmentRow, CustomerSNLabel FROM ScanData_Shipper");
    ASSERT_TRUE(scan);
    EXPECT_EQ(scan->value(0).toString(), "shipper");
    EXPECT_EQ(scan->value(1).toLongLong(), 417);
    EXPECT_EQ(scan->value(2).toLongLong(), unit);
    EXPECT_EQ(scan->value(3).toString(), "Aspen Sofa");
    EXPECT_EQ(scan->value(4).toString(), "Body 2");
    EXPECT_EQ(scan->value(5).toLongLong(), order);
    EXPECT_EQ(scan->value(6).toLongLong(), shipment);
    EXPECT_EQ(scan->value(7).toInt(), 0);
    EXPECT_EQ(scan->value(8).toString(), "DOCK-1");
    EXPECT_EQ(scan->value(9).toInt(), 4);
    // With no customer label scanned, the label column stays empty.
    EXPECT_EQ(scan->value(10).toString(), "");
    const auto tran = db().one("SELECT TranType, LocationID, TranQty, RefNo, Notes, EnteredBy FROM ProcessPartQty");
    ASSERT_TRUE(tran);
    EXPECT_EQ(tran->value(0).toString(), "Shipment Entry");
    EXPECT_EQ(tran->value(1).toLongLong(), 20);
    // The transaction takes 1 out of the stored ship-from location.
    EXPECT_EQ(tran->value(2).toDouble(), -1);
    EXPECT_EQ(tran->value(3).toString(), QString::number(shipment));
    EXPECT_EQ(tran->value(4).toString(), QStringLiteral("Shipment %1 Scan").arg(shipment));
    // On hand leaves the ship-from location; the reservation is released
    // where the order holds it.
    EXPECT_EQ(stockAt(2, 20, "Quantity"), -1);
    EXPECT_EQ(stockAt(2, 10, "Quantity"), 100);
    EXPECT_EQ(stockAt(2, 10, "SpokenFor"), 9);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Adjustments WHERE Notes = :n AND (AdjQty = -1 OR AdjAcFor = -1)",
                    {{":n", QStringLiteral("Shipment %1 Scan").arg(shipment)}}),
              2);

    // A second unit of the line adds to the same shipment line.
    auto in = input(addUnit(2));
    in.Lines[2].ThisShipment = in.Lines[2].Snapshot = 1;
    EXPECT_EQ(PostUnitScan(db(), in).Result, ScanAccepted);
    EXPECT_EQ(count("SELECT Qty FROM ShipmentItems WHERE ShipmentID = :s AND Row = 4", {{":s", shipment}}), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ShipmentItems"), 1);
}

TEST_F(UnitScanTest, APostedScanIsTwelveStatementsWithItsStockWrittenInOneOfEach)
{
    // Counted without the switch that fails every first commit.
    struct Restore {
        // The destructor puts the switch back even if an ASSERT ends the test early.
        bool was = Db::failFirstCommit();
        ~Restore() { Db::setFailFirstCommit(was); }
    } restore;
    Db::setFailFirstCommit(false);
    // A scan of another SKU first: the statements are then prepared, as
    // at a station that has scanned before.
    ASSERT_EQ(PostUnitScan(db(), input(addUnit(1))).Result, ScanAccepted);
    const UnitScanInput in = input(addUnit(0));
    const qint64 before = db().statementCount();
    EXPECT_EQ(PostUnitScan(db(), in).Result, ScanAccepted);
    // BEGIN, the scan log, the shipment locked with the unit read, the
    // line's room taken, the unit claimed, the shipper log, the shipment
    // line, the shipment header, the part-quantity log, both stock rows,
    // both adjustments, COMMIT.
    EXPECT_EQ(db().statementCount() - before, 12);

    // Every row is stamped with the server's clock as the scan read it
    // with the shipment's lock.
    const auto adjustments =
        db().all("SELECT LocationID, AdjQty, AdjAcFor, EnteredDate, EnteredBy, Notes FROM Adjustments "
                 "WHERE Size1ID = :b ORDER BY ID",
                 {{":b", body[0]}});
    ASSERT_EQ(adjustments.size(), 2u);
    // The first adjustment's timestamp must be valid, and every other row is compared against it.
    const QDateTime at = toDateTime(adjustments[0].value(3));
    EXPECT_TRUE(at.isValid());
    const QString notes = QStringLiteral("Shipment %1 Scan").arg(shipment);
    struct Want {
        qint64 location;
        QVariant qty, acFor;
    };
    // At 20, AdjQty is -1 with no AdjAcFor. At 10, AdjAcFor is -1 with no AdjQty.
    const Want want[2] = {{20, -1.0, QVariant()}, {10, QVariant(), -1.0}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const Row& r = adjustments[i];
        EXPECT_EQ(r.value(0).toLongLong(), want[i].location);
        EXPECT_EQ(r.value(1).isNull(), want[i].qty.isNull());
        EXPECT_EQ(r.value(1).toDouble(), want[i].qty.toDouble());
        EXPECT_EQ(r.value(2).isNull(), want[i].acFor.isNull());
        EXPECT_EQ(r.value(2).toDouble(), want[i].acFor.toDouble());
        EXPECT_EQ(toDateTime(r.value(3)), at);
        EXPECT_EQ(r.value(4).toString(), "shipper");
        EXPECT_EQ(r.value(5).toString(), notes);
    }
    const auto tran = db().one("SELECT TimeStamp, TranDate FROM ProcessPartQty WHERE BodyFabricID = :b", {{":b", body[0]}});
    ASSERT_TRUE(tran);
    EXPECT_EQ(toDateTime(tran->value(0)), at);
    EXPECT_EQ(toDateTime(tran->value(1)), at);
    EXPECT_EQ(stockAt(0, 20, "Quantity"), -1);
    EXPECT_EQ(stockAt(0, 20, "SpokenFor"), 0);
    EXPECT_EQ(stockAt(0, 10, "Quantity"), 100);
    EXPECT_EQ(stockAt(0, 10, "SpokenFor"), 9);
    EXPECT_EQ(shipped(1), 1);
    const auto line = db().one("SELECT Qty, CostExt FROM ShipmentItems WHERE ShipmentID = :s AND Row = 1",
                               {{":s", shipment}});
    ASSERT_TRUE(line);
    EXPECT_EQ(line->value(0).toInt(), 1);
    EXPECT_EQ(line->value(1).toDouble(), 40.0);
}

// The lines as the screen reads them from its grid after opening the
// shipment in edit mode.
std::vector<ScanLine> openedLines(Db& db, qint64 orderId, qint64 shipmentId)
{
    // The same loading steps as the screen, except that no serial-number grid is needed.
    // ScanLinesFromGrid reads both items and copy.
    Grid items, copy;
    RefreshGrid(db, items, QString::number(orderId));
    UpdateShipQuantities(db, items, shipmentId, false);
    CreateCopyGrid(items, copy);
    return ScanLinesFromGrid(items, copy);
}

TEST_F(UnitScanTest, EachScannedUnitRaisesTheLineCostByItsCostEach)
{
    // Order line 4 costs 40 each and is not on the shipment yet; line 1
    // was saved with 2 units typed in.
    db().exec("INSERT INTO ShipmentItems (ShipmentID, OrderID, Row, Qty, CostExt, ItemID, Size1ID, Size2ID, ColorID) "
              "VALUES (:s, :o, 1, 2, 80, :i, :b, :p, :m)",
              {{":s", shipment}, {":o", order}, {":i", style}, {":b", body[0]}, {":p", pillow}, {":m", misc}});
    const auto cost = [&](int row) {
        return num("SELECT CostExt FROM ShipmentItems WHERE ShipmentID = :s AND Row = :r", {{":s", shipment}, {":r", row}});
    };
    struct Step {
        int sku;
        int row;
        double cost;
    } steps[] = {{2, 4, 40}, {2, 4, 80}, {0, 1, 120}};
    for (const Step& s : steps) {
        auto in = input(addUnit(s.sku));
        // The lines are read back from the grid before every scan so they count the units already
        // posted.
        in.Lines = openedLines(db(), order, shipment);
        ASSERT_EQ(PostUnitScan(db(), in).Result, ScanAccepted);
        EXPECT_EQ(cost(s.row), s.cost) << "line " << s.row;
    }
}

// The screen's Ship From may be changed in edit mode and not saved yet:
// scans and removals move stock where the stored shipment took it from,
// and the save then moves the whole shipment to the new location.
TEST_F(UnitScanTest, ScansRemovalsAndTheSaveAgreeOnTheStoredShipFrom)
{
    const qint64 kept = addUnit(2), taken = addUnit(2);
    for (qint64 unit : {kept, taken}) {
        auto in = input(unit);
        in.ShipFrom = 30;  // the screen's box; the stored shipment says 20
        ASSERT_EQ(PostUnitScan(db(), in).Result, ScanAccepted);
    }
    // Both scans took stock from 20, the stored location, and nothing was posted at 30.
    EXPECT_EQ(stockAt(2, 20, "Quantity"), -2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ProcessPartQty WHERE LocationID <> 20"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Adjustments WHERE LocationID = 30"), 0);

    // The grids are loaded as the screen would load them for the removal.
    Grid items, copy, sn;
    RefreshGrid(db(), items, QString::number(order));
    UpdateShipQuantities(db(), items, shipment, false);
    LoadSNData(db(), sn, shipment, false);
    CreateCopyGrid(items, copy);
    RemovalInput off;
    off.ShipmentID = QString::number(shipment);
    off.OrderID = QString::number(order);
    off.EmployeeID = QStringLiteral("417");
    off.BadgeRequired = true;
    // The removal is also sent with the unsaved box value of 30.
    off.ShipFrom = 30;
    QString code = QStringLiteral("SN%1").arg(taken);
    ASSERT_EQ(RemoveUnit(db(), code, off, items, copy, sn).Answer, RemovalAnswer::Removed);
    // The removal puts the unit back at 20: -2 + 1 = -1.
    EXPECT_EQ(stockAt(2, 20, "Quantity"), -1);

    ShipmentInput save = ShippingTest::input({0, 0, 0}, 30);
    save.ShipmentID = shipment;
    save.EditMode = true;
    save.Revision = QStringLiteral("0");
    save.Lines = LinesFromGrid(items);
    SaveShipment(db(), save, ShipmentPolicy::ShipmentEntry());
    // The one unit still on the shipment left the new location; the old
    // one has back all it gave.
    EXPECT_EQ(stockAt(2, 20, "Quantity"), 0);
    EXPECT_EQ(stockAt(2, 30, "Quantity"), -1);
    // The transaction rows at 20 sum to 0 (-1, -1, then +1 from the removal and +1 from the save),
    // and those at 30 sum to -1.
    EXPECT_EQ(num("SELECT SUM(TranQty) FROM ProcessPartQty WHERE LocationID = 20"), 0);
    EXPECT_EQ(num("SELECT SUM(TranQty) FROM ProcessPartQty WHERE LocationID = 30"), -1);
    // The reservation at 10 fell by 2 for the scans and rose by 1 for the removal, giving 9; the
    // save does not change it.
    EXPECT_EQ(stockAt(2, 10, "SpokenFor"), 9);
    EXPECT_EQ(shipped(4), 1);
}

TEST_F(UnitScanTest, RefusedScansPostNothingButTheirLogRow)
{
    const qint64 other = addShipment(order);
    // free stays unshipped, for the quantity cases.
    const qint64 free = addUnit(0);
    const qint64 here = addUnit(0);
    const qint64 elsewhere = addUnit(0);
    // here is put on this shipment and elsewhere on the other one, directly and without posting.
    db().exec("UPDATE ItemSN SET Shipped = 1, ShipmentID = :s WHERE ID = :u", {{":s", shipment}, {":u", here}});
    db().exec("UPDATE ItemSN SET Shipped = 1, ShipmentID = :s WHERE ID = :u", {{":s", other}, {":u", elsewhere}});
    const qint64 noMisc = addUnit(1);
    // A null MiscID leaves the unit with an incomplete SKU.
    db().exec("UPDATE ItemSN SET MiscID = NULL WHERE ID = :u", {{":u", noMisc}});
    // MiscID 999 matches no order line, so the unit's SKU is on no line.
    const qint64 offOrder = db().insert("INSERT INTO ItemSN (StyleID, BodyFabricID, PillowFabricID, MiscID, Shipped) "
                                        "VALUES (:i, :b, :p, 999, 0)",
                                        {{":i", style}, {":b", body[0]}, {":p", pillow}});
    struct Case {
        const char* name;
        QString code;
        std::function<void(UnitScanInput&)> change;
        qint16 answer;
    };
    const Case cases[] = {
        {"not numeric", "SNABC", {}, ScanInvalidItem},
        {"no such unit", "SN99999", {}, ScanInvalidItem},
        {"incomplete SKU", QStringLiteral("SN%1").arg(noMisc), {}, ScanInvalidItem},
        {"on this shipment", QStringLiteral("SN%1").arg(here), {}, ScanAlreadyOnShipment},
        {"on another shipment", QStringLiteral("SN%1").arg(elsewhere), {}, ScanShippedElsewhere},
        {"SKU on no line", QStringLiteral("SN%1").arg(offOrder), {}, ScanNotOnOrder},
        {"line full in the grid", QStringLiteral("SN%1").arg(free),
         [](UnitScanInput& in) { in.Lines[0].ThisShipment = 5; }, ScanQtyExceeded},
        {"line typed over its quantity", QStringLiteral("SN%1").arg(free),
         [](UnitScanInput& in) { in.Lines[0].ThisShipment = 7; }, ScanQtyExceeded},
        {"CS prefix reads the regular units", QStringLiteral("CS%1").arg(here), {}, ScanAlreadyOnShipment},
    };
    int logged = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // input(0) is only a base; each case sets its own code.
        UnitScanInput in = input(0);
        in.Code = c.code;
        if (c.change)
            c.change(in);
        const auto out = PostUnitScan(db(), in);
        EXPECT_EQ(out.Result, c.answer);
        EXPECT_FALSE(out.Posted);
        EXPECT_EQ(count("SELECT COUNT(*) FROM ShipScanLog"), ++logged);
        // The two units marked at the start stay the only shipped ones.
        EXPECT_EQ(count("SELECT COUNT(*) FROM ItemSN WHERE Shipped = 1"), 2);
        EXPECT_EQ(count("SELECT COUNT(*) FROM ShipmentItems"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM ProcessPartQty"), 0);
    }
}

TEST_F(UnitScanTest, TheRoomOnTheLineIsCheckedInTheDatabase)
{
    // Another station shipped line 1 full since this screen read it: the
    // grid still shows room, the database does not.
    db().exec("UPDATE OrderItems SET Shipped = 5 WHERE OrderID = :o AND Row = 1", {{":o", order}});
    auto in = input(addUnit(0));
    in.Lines[0].TotalShipped = 0;
    EXPECT_EQ(PostUnitScan(db(), in).Result, ScanQtyExceeded);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemSN WHERE Shipped = 1"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ShipmentItems"), 0);
    EXPECT_EQ(shipped(1), 5);
}

TEST_F(UnitScanTest, TheSecondLineOfTheSkuTakesTheUnitWhenTheFirstIsFull)
{
    db().exec("INSERT INTO OrderItems (OrderID, Row, ItemID, Size1ID, Size2ID, ColorID, ItemName, Quantity, Shipped) "
              "VALUES (:o, 7, :i, :b, :p, :m, 'Aspen Sofa', 1, 0)",
              {{":o", order}, {":i", style}, {":b", body[0]}, {":p", pillow}, {":m", misc}});
    db().exec("UPDATE OrderItems SET Shipped = 5 WHERE OrderID = :o AND Row = 1", {{":o", order}});
    const qint64 unit = addUnit(0);
    const auto out = PostUnitScan(db(), input(unit));
    EXPECT_EQ(out.Result, ScanAccepted);
    EXPECT_EQ(out.Line, 3);
    EXPECT_EQ(count("SELECT ShipmentRow FROM ItemSN WHERE ID = :u", {{":u", unit}}), 7);
    EXPECT_EQ(shipped(7), 1);
}

TEST_F(UnitScanTest, ABadgeIsNeededWhereBadgesAreRequiredAndNoUnitIsAnsweredOkUnposted)
{
    struct Case {
        const char* name;
        bool required;
        bool cs;
        QString badge;
        qint16 answer;
        // A customer-service scan writes no shipper row. A scan made without a required badge
        // records EmployeeID 0.
        qint64 employee;  // ScanData_Shipper.EmployeeID; -1: no row
    };
    const Case cases[] = {
        {"required, none", true, false, "", ScanBadgeRequired, -1},
        {"required, not a number", true, false, "ABC", ScanBadgeRequired, -1},
        {"required, given", true, false, "417", ScanAccepted, 417},
        {"not required", false, false, "", ScanAccepted, 0},
        {"customer service", true, true, "", ScanAccepted, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scan rows are cleared so that each case reads only its own row.
        db().exec("DELETE FROM ScanData_Shipper");
        const qint64 unit = addUnit(0, c.cs ? "ItemSNCS" : "ItemSN");
        auto in = input(unit);
        in.BadgeRequired = c.required;
        in.CustomerService = c.cs;
        in.EmployeeID = c.badge;
        const auto out = PostUnitScan(db(), in);
        EXPECT_EQ(out.Result, c.answer);
        EXPECT_EQ(out.Posted, c.answer == ScanAccepted);
        const QString table = c.cs ? "ItemSNCS" : "ItemSN";
        EXPECT_EQ(count(QStringLiteral("SELECT COALESCE(Shipped, 0) FROM %1 WHERE ID = :u").arg(table), {{":u", unit}}),
                  c.answer == ScanAccepted ? 1 : 0);
        const auto row = db().one("SELECT EmployeeID FROM ScanData_Shipper");
        EXPECT_EQ(row ? row->value(0).toLongLong() : -1, c.employee);
    }
}

TEST_F(UnitScanTest, AScannedOffUnitIsTakenAgainAndTheLastUnitCompletesTheOrder)
{
    // A unit scanned off an earlier shipment keeps that shipment's ID.
    const qint64 old = addShipment(order);
    db().exec("UPDATE OrderItems SET Shipped = Quantity WHERE OrderID = :o AND Row <> 4", {{":o", order}});
    db().exec("UPDATE OrderItems SET Shipped = 1 WHERE OrderID = :o AND Row = 4", {{":o", order}});
    const qint64 unit = addUnit(2);
    // The unit points at the old shipment but is not shipped, so it is taken and its ShipmentID is
    // replaced.
    db().exec("UPDATE ItemSN SET ShipmentID = :s, Shipped = 0 WHERE ID = :u", {{":s", old}, {":u", unit}});
    const auto out = PostUnitScan(db(), input(unit));
    EXPECT_EQ(out.Result, ScanOrderComplete);
    EXPECT_TRUE(out.Posted);
    EXPECT_EQ(count("SELECT ShipmentID FROM ItemSN WHERE ID = :u", {{":u", unit}}), shipment);
}

TEST_F(UnitScanTest, WithThePostingServerTheStockIsLeftToIt)
{
    MainMod::ProcessPartQtyAutoServer = true;
    EXPECT_EQ(PostUnitScan(db(), input(addUnit(0))).Result, ScanAccepted);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ProcessPartQty"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Adjustments"), 0);
    // The reservation stays at 10, and no stock row at 20 is created.
    EXPECT_EQ(stockAt(0, 10, "SpokenFor"), 10);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemLocation WHERE LocationID = 20"), 0);
}

class CustomerLabelTest : public UnitScanTest {
protected:
    void SetUp() override
    {
        UnitScanTest::SetUp();
        // Two open loads: load for the cases that name one, otherLoad for a label that must not
        // match.
        load = db().insert("INSERT INTO Loads (Complete) VALUES (0)");
        otherLoad = db().insert("INSERT INTO Loads (Complete) VALUES (0)");
    }
    qint64 label(const QString& text, qint64 row, std::optional<qint64> loadId = std::nullopt)
    {
        // The label belongs to the fixture's order and to order line row, with an optional load.
        return db().insert("INSERT INTO CustomerSNLabel (CustomerSN, OrderID, OrderRow, LoadID) VALUES (:t, :o, :r, :l)",
                           {{":t", text}, {":o", order}, {":r", row}, {":l", loadId ? QVariant(*loadId) : QVariant()}});
    }
    UnitScanInput labelled(qint64 unit, const QString& text)
    {
        auto in = input(unit);
        // LabelRequired makes CustomerSNCode count; labelled() sets both.
        in.LabelRequired = true;
        in.CustomerSNCode = text;
        return in;
    }
    qint64 load = 0, otherLoad = 0;
};

TEST_F(CustomerLabelTest, AFreeLabelOfTheLineIsLinkedToTheUnit)
{
    const qint64 id = label("RS-1001", 4);
    const qint64 unit = addUnit(2);
    const auto out = PostUnitScan(db(), labelled(unit, "RS-1001"));
    EXPECT_EQ(out.Result, ScanAccepted);
    EXPECT_EQ(out.LabelID, id);
    const auto u = db().one("SELECT CustomerSNLabelID, BCScannedOrderID, BCScannedOrderRow, EDIOrderID, EDIOrderRow "
                            "FROM ItemSN WHERE ID = :u",
                            {{":u", unit}});
    EXPECT_EQ(u->value(0).toLongLong(), id);
    EXPECT_EQ(u->value(1).toString(), QString::number(order));
    EXPECT_EQ(u->value(2).toString(), "4");
    EXPECT_EQ(u->value(3).toLongLong(), order);
    EXPECT_EQ(u->value(4).toLongLong(), 4);
    EXPECT_EQ(db().scalar("SELECT CustomerSNLabel FROM ScanData_Shipper").toString(), "RS-1001");

    // The label is taken now: the next unit of the line with it is refused.
    EXPECT_EQ(PostUnitScan(db(), labelled(addUnit(2), "RS-1001")).Result, ScanLabelInvalid);
}

TEST_F(CustomerLabelTest, ALabelThatDoesNotFitIsRefused)
{
    label("RS-2", 1, otherLoad);
    label("RS-9", 2);  // a line of another SKU
    struct Case {
        const char* name;
        QString text;
        std::optional<qint64> load;
        qint16 answer;
    };
    const Case cases[] = {
        {"no label scanned", "", std::nullopt, ScanLabelInvalid},
        {"no label with the text", "RS-404", std::nullopt, ScanLabelInvalid},
        {"a label of another load", "RS-2", load, ScanLabelInvalid},
        {"a label of a line of another SKU", "RS-9", std::nullopt, ScanNotOnOrder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 unit = addUnit(0);
        auto in = labelled(unit, c.text);
        in.LoadID = c.load;
        if (c.load)
            db().exec("INSERT INTO LoadItems (LoadID, OrderID, OrderRow, LoadQty) VALUES (:l, :o, 1, 5)",
                      {{":l", *c.load}, {":o", order}});
        EXPECT_EQ(PostUnitScan(db(), in).Result, c.answer);
    }
    // None of the four cases posted anything.
    expectNothingPosted();
}

// Stations scanning at once, each on its own connection.
class ScanRaceTest : public UnitScanTest {
protected:
    template <class F> void atOnce(int stations, F body)
    {
        // All connections are opened before any thread starts. The threads are joined before the
        // function returns, which lets body and the locals be captured by reference.
        std::vector<std::unique_ptr<Db>> dbs;
        for (int i = 0; i < stations; ++i)
            dbs.push_back(tdb_->connect());
        std::vector<std::thread> threads;
        for (int i = 0; i < stations; ++i)
            threads.emplace_back([&, i] { body(i, *dbs[size_t(i)]); });
        for (std::thread& t : threads)
            t.join();
    }
};

TEST_F(ScanRaceTest, TheSameUnitScannedAtTwoStationsShipsOnce)
{
    const qint64 second = addShipment(order);
    db().exec("UPDATE OrderItems SET Quantity = 1000 WHERE OrderID = :o AND Row = 1", {{":o", order}});
    const int units = 60;
    std::vector<qint64> ids;
    for (int i = 0; i < units; ++i)
        ids.push_back(addUnit(0));
    const qint64 shipments[2] = {shipment, second};
    std::vector<std::vector<qint16>> answers(2);
    auto base = input(0);
    // Both stations scan the same 60 units in the same order, each onto its own shipment of the
    // same order.
    atOnce(2, [&](int station, Db& d) {
        for (qint64 id : ids) {
            auto in = base;
            in.Code = QStringLiteral("SN%1").arg(id);
            in.ShipmentID = shipments[station];
            answers[size_t(station)].push_back(PostUnitScan(d, in).Result);
        }
    });
    for (int i = 0; i < units; ++i) {
        SCOPED_TRACE(i);
        const qint16 a = answers[0][size_t(i)], b = answers[1][size_t(i)];
        // One station took the unit, the other was told it shipped elsewhere.
        EXPECT_TRUE((a == ScanAccepted && b == ScanShippedElsewhere) || (b == ScanAccepted && a == ScanShippedElsewhere))
            << a << " " << b;
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemSN WHERE Shipped = 1"), units);
    EXPECT_EQ(count("SELECT SUM(Qty) FROM ShipmentItems"), units);
    EXPECT_EQ(shipped(1), units);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ScanData_Shipper"), units);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ProcessPartQty"), units);
    // Each station logs all 60 of its attempts, giving 120 log rows.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ShipScanLog"), 2 * units);
    EXPECT_EQ(stockAt(0, 20, "Quantity"), -units);
}

TEST_F(ScanRaceTest, TwoStationsFillingOneLineNeverShipMoreThanItHolds)
{
    // Line 1 holds 5; each station scans 8 units of its SKU onto its own
    // shipment, each screen still showing the room it read at the start.
    const qint64 second = addShipment(order);
    const qint64 shipments[2] = {shipment, second};
    std::vector<std::vector<qint64>> ids(2);
    for (auto& list : ids)
        for (int i = 0; i < 8; ++i)
            list.push_back(addUnit(0));
    auto base = input(0);
    // EditMode is off for these scans.
    base.EditMode = false;
    std::vector<int> accepted(2, 0);
    atOnce(2, [&](int station, Db& d) {
        auto in = base;
        in.ShipmentID = shipments[station];
        for (qint64 id : ids[size_t(station)]) {
            in.Code = QStringLiteral("SN%1").arg(id);
            const auto out = PostUnitScan(d, in);
            if (out.Posted) {
                ++accepted[size_t(station)];
                // Only this screen's own count grows, so each screen never sees the other
                // station's units, and only the database check can hold the line at 5.
                in.Lines[0].ThisShipment += 1;
            } else {
                EXPECT_EQ(out.Result, ScanQtyExceeded);
            }
        }
    });
    // The accepted scans of the two stations add up to exactly the line's 5.
    EXPECT_EQ(accepted[0] + accepted[1], 5);
    EXPECT_EQ(shipped(1), 5);
    EXPECT_EQ(count("SELECT SUM(Qty) FROM ShipmentItems"), 5);
}

TEST_F(ScanRaceTest, EightStationsLoseNothingAndStockMatchesTheRebuild)
{
    // PostgreSQL runs 40 units per station; other engines run 25.
    const int stations = 8, perStation = TestDb::engine() == Engine::PostgreSQL ? 40 : 25;
    // Each station ships its own order of one line of perStation units.
    std::vector<qint64> orders, shipments;
    std::vector<std::vector<qint64>> units(stations);
    for (int s = 0; s < stations; ++s) {
        // Each station has its own order, so stations contend only on shared stock rows. The SKU
        // is chosen by s % 3, so several stations share one SKU.
        const qint64 o = addOrder(QStringLiteral("SO-8%1").arg(s));
        db().exec("INSERT INTO OrderItems (OrderID, Row, ItemID, Size1ID, Size2ID, ColorID, ItemName, Quantity, Shipped) "
                  "VALUES (:o, 1, :i, :b, :p, :m, 'Aspen Sofa', :q, 0)",
                  {{":o", o}, {":i", style}, {":b", body[size_t(s % 3)]}, {":p", pillow}, {":m", misc}, {":q", perStation}});
        orders.push_back(o);
        shipments.push_back(addShipment(o));
        for (int i = 0; i < perStation; ++i)
            units[size_t(s)].push_back(addUnit(s % 3));
    }
    // Every unit gets a scanned date before the first rebuild.
    db().exec("UPDATE ItemSN SET ScannedDate = :d", {{":d", QDateTime(QDate(2026, 7, 1), QTime(8, 0))}});
    // Stock is rebuilt first so that posting starts from the numbers the rebuild would give.
    stock::RebuildInventoryNumbers(db());
    std::vector<UnitScanInput> bases;
    for (int s = 0; s < stations; ++s) {
        auto in = input(0);
        in.OrderID = orders[size_t(s)];
        in.ShipmentID = shipments[size_t(s)];
        in.Lines = lines(orders[size_t(s)]);
        bases.push_back(in);
    }
    std::vector<int> answered(stations, 0);
    atOnce(stations, [&](int s, Db& d) {
        auto in = bases[size_t(s)];
        for (qint64 id : units[size_t(s)]) {
            in.Code = QStringLiteral("SN%1").arg(id);
            const auto out = PostUnitScan(d, in);
            if (out.Posted) {
                ++answered[size_t(s)];
                // Each accepted scan raises the screen's counts for the line, as the screen's own
                // grid would.
                in.Lines[0].ThisShipment += 1;
                in.Lines[0].TotalShipped += 1;
                in.Lines[0].Snapshot += 1;
            }
        }
    });
    for (int s = 0; s < stations; ++s)
        EXPECT_EQ(answered[size_t(s)], perStation) << s;
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemSN WHERE Shipped = 1"), stations * perStation);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ScanData_Shipper"), stations * perStation);
    EXPECT_EQ(count("SELECT SUM(Qty) FROM ShipmentItems"), stations * perStation);
    // Stock as posted equals stock recomputed from the units and the orders.
    const QString stockRows = "SELECT ItemID, Size1ID, LocationID, Quantity, SpokenFor FROM ItemLocation "
                              "ORDER BY ItemID, Size1ID, Size2ID, ColorID, LocationID";
    std::vector<QStringList> posted;
    for (const Row& r : db().all(stockRows))
        posted.push_back({r.value(0).toString(), r.value(1).toString(), r.value(2).toString(),
                          QString::number(r.value(3).toDouble()), QString::number(r.value(4).toDouble())});
    // Rows are read in a fixed order and formatted with QString::number, so posted and rebuilt
    // stock compare as plain lists.
    stock::RebuildInventoryNumbers(db());
    std::vector<QStringList> rebuilt;
    for (const Row& r : db().all(stockRows))
        rebuilt.push_back({r.value(0).toString(), r.value(1).toString(), r.value(2).toString(),
                           QString::number(r.value(3).toDouble()), QString::number(r.value(4).toDouble())});
    EXPECT_EQ(posted, rebuilt);
}

} // namespace
