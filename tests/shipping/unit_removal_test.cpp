/*
 * Tests RemoveUnit, which takes a scanned serial-number code off a saved shipment and reverses
 * what shipping the unit posted. SetUp saves a shipment, attaches three units to it by direct
 * inserts and seeds scan rows. It then loads the item, copy and serial-number grids in the same
 * order the screen uses. Each test builds a RemovalInput with screen() and checks the tables, the
 * grids, or the state() snapshot taken before and after. The cases cover a normal removal,
 * refusals, removal without badges, customer-service units, the posting-server switch and several
 * stations removing one unit on their own connections.
 */
#include "ShippingFixture.h"

#include "shipping/ShipmentGrid.h"
#include "shipping/ShipmentSave.h"
#include "shipping/UnitRemoval.h"

#include <thread>

using namespace oe;
using namespace oe::test;
using namespace oe::shipping;

namespace {

// A saved shipment from location 20 carrying two units of the order's
// first line (line 1) and one of its third (line 4, the third row of the
// grid), with the grids as the screen shows them.
class UnitRemovalTest : public ShippingTest {
protected:
    void SetUp() override
    {
        ShippingTest::SetUp();
        // The shipment is saved before any unit is added, so the units can refer to a shipment ID
        // that already exists.
        shipment = SaveShipment(db(), input({2, 0, 1}), ShipmentPolicy::ShipmentEntry()).ShipmentID;
        onLine1 = addUnit(0, shipment, 1);
        second = addUnit(0, shipment, 1);
        onLine4 = addUnit(2, shipment, 4);
        // onLine4 gets two scan rows: one already removed on a different shipment, and one still
        // open on this shipment. A removal must mark only the second.
        db().exec("INSERT INTO ScanData_Shipper (SN, ShipmentID, Removed) VALUES (:u, :other, 1), (:u, :s, 0)",
                  {{":u", onLine4}, {":other", shipment + 100}, {":s", shipment}});
        // The grids are loaded last so that they count the three units just attached.
        loadGrids();
    }
    // Inserts a unit with the fixture's SKU at skuIndex into table, which is ItemSN or ItemSNCS.
    // Shipped is 1 only for a nonzero shipmentId, so addUnit(0, 0, 0) gives a free unit. row is
    // stored as ShipmentRow and is the order line number, not the grid position. CustomerSNLabelID
    // and EDIOrderID are filled so that a removal clearing them can be seen.
    qint64 addUnit(int skuIndex, qint64 shipmentId, int row, const char* table = "ItemSN")
    {
        const stock::Sku s = sku(skuIndex);
        return db().insert(QStringLiteral("INSERT INTO %1 (StyleID, BodyFabricID, PillowFabricID, MiscID, Shipped, "
                                          "ShipmentID, ShipmentRow, CustomerSNLabelID, EDIOrderID) "
                                          "VALUES (:i, :b, :p, :m, :sh, :s, :r, 7, :o)")
                               .arg(QLatin1String(table)),
                           {{":i", s.ItemID},
                            {":b", s.Size1ID},
                            {":p", s.Size2ID},
                            {":m", s.ColorID},
                            {":sh", shipmentId ? 1 : 0},
                            {":s", shipmentId},
                            {":r", row},
                            {":o", order}});
    }
    // The order matters. RefreshGrid fills items from the order lines, UpdateShipQuantities adds
    // this shipment's counts, LoadSNData fills the serial-number grid, and CreateCopyGrid runs
    // last so that copy matches the loaded items. cs is passed to both loaders for
    // customer-service shipments.
    void loadGrids(bool cs = false)
    {
        RefreshGrid(db(), items, QString::number(order));
        UpdateShipQuantities(db(), items, shipment, cs);
        LoadSNData(db(), sn, shipment, cs);
        CreateCopyGrid(items, copy);
    }
    // The default badge "12" is numeric. With BadgeRequired set, an empty badge, a non-numeric
    // badge or "0" is refused, as the refusal test shows.
    RemovalInput screen(const QString& employee = QStringLiteral("12")) const
    {
        RemovalInput in;
        in.ShipmentID = QString::number(shipment);
        in.OrderID = QString::number(order);
        in.EmployeeID = employee;
        in.BadgeRequired = true;
        in.ShipFrom = 30;  // the screen's box; the stored shipment says 20
        return in;
    }
    // RemoveUnit takes the code by non-const reference and may rewrite it, so a local copy is
    // passed.
    RemovalOutcome remove(qint64 unit, const RemovalInput& in)
    {
        QString code = QStringLiteral("SN%1").arg(unit);
        return RemoveUnit(db(), code, in, items, copy, sn);
    }
    // What a removal may change, in one text.
    QString state()
    {
        // The eight aggregates are joined with '|' so that a single string comparison covers them
        // all. The first three fields are units shipped, the shipment line quantity and the order
        // lines' shipped total.
        QStringList parts;
        for (const char* sql :
             {"SELECT COUNT(*) FROM ItemSN WHERE Shipped = 1", "SELECT SUM(Qty) FROM ShipmentItems",
              "SELECT SUM(Shipped) FROM OrderItems", "SELECT SUM(Quantity) FROM ItemLocation",
              "SELECT SUM(SpokenFor) FROM ItemLocation", "SELECT COUNT(*) FROM ProcessPartQty",
              "SELECT COUNT(*) FROM Adjustments", "SELECT COUNT(*) FROM ScanData_Shipper WHERE Removed = 1"})
            parts << db().scalar(QString::fromLatin1(sql)).toString();
        return parts.join(QLatin1Char('|'));
    }
    int count(const QString& sql, const Params& p = {}) { return db().scalar(sql, p).toInt(); }

    qint64 shipment = 0, onLine1 = 0, second = 0, onLine4 = 0;
    Grid items, copy, sn;
};

TEST_F(UnitRemovalTest, RemovedUnitLeavesTheShipmentLineOrderLineAndComesBackIntoStock)
{
    ASSERT_EQ(items.TextMatrix(3, ShipCol::Row), "4");
    ASSERT_EQ(sn.Rows(), 3);
    // Baselines: on hand at 20, where the stored shipment ships from, and the reservation at 10,
    // where the order holds it.
    const double before20 = stockAt(2, 20, "Quantity"), spoken10 = stockAt(2, 10, "SpokenFor");
    const RemovalOutcome out = remove(onLine4, screen());
    EXPECT_EQ(out.Answer, RemovalAnswer::Removed);
    EXPECT_EQ(out.GridRow, 3);

    auto u = db().one("SELECT Shipped, ShipmentID, ShipmentRow, CustomerSNLabelID, EDIOrderID, BCScannedOrderID FROM "
                      "ItemSN WHERE ID = :u",
                      {{":u", onLine4}});
    // The first five columns (Shipped, ShipmentID, ShipmentRow, CustomerSNLabelID, EDIOrderID)
    // must all read 0, and BCScannedOrderID must be empty, so the unit is fully detached.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(u->value(i).toInt(), 0) << i;
    EXPECT_EQ(u->value(5).toString(), "");
    // The unit's scan row on this shipment; the one of another shipment
    // keeps what it had.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ScanData_Shipper WHERE Removed = 1 AND RemovedChecker = 'shipper' AND "
                    "RemovedDate IS NOT NULL AND ShipmentID = :s",
                    {{":s", shipment}}),
              1);
    // The row seeded for shipment + 100 was removed with no checker, and it must still have none.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ScanData_Shipper WHERE ShipmentID <> :s AND RemovedChecker IS NULL",
                    {{":s", shipment}}),
              1);
    EXPECT_EQ(num("SELECT Qty FROM ShipmentItems WHERE ShipmentID = :s AND Row = 4", {{":s", shipment}}), 0);
    EXPECT_EQ(shipped(4), 0);
    EXPECT_EQ(shipped(1), 2);
    // Back where the stored shipment took it from; the reservation at the
    // order's location.
    EXPECT_EQ(stockAt(2, 20, "Quantity"), before20 + 1);
    EXPECT_EQ(stockAt(2, 10, "SpokenFor"), spoken10 + 1);
    // No stock row is even created at 30, so the screen's Ship From plays no part.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemLocation WHERE LocationID = 30"), 0);
    // The transaction row is found by its " Scan" notes. It must carry +1 at location 20 and
    // reference this shipment.
    auto t = db().one("SELECT TranType, LocationID, TranQty, RefNo, Notes, EnteredBy FROM ProcessPartQty WHERE "
                      "Notes LIKE '% Scan'");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->value(0).toString(), "Shipment Entry");
    EXPECT_EQ(t->value(1).toInt(), 20);
    EXPECT_EQ(t->value(2).toDouble(), 1);
    EXPECT_EQ(t->value(3).toString(), QString::number(shipment));
    EXPECT_EQ(t->value(4).toString(), QStringLiteral("Shipment %1 Scan").arg(shipment));
    // There are two adjustments: +1 on hand and +1 reserved.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Adjustments WHERE Notes LIKE '% Scan' AND (AdjQty = 1 OR AdjAcFor = 1)"), 2);
    auto log = db().one("SELECT ScanFrom, ScanData, ScanNotes FROM ShipScanLog");
    EXPECT_EQ(log->value(0).toString(), "Shipment Scanner Remove");
    EXPECT_EQ(log->value(1).toString(), QStringLiteral("SN%1").arg(onLine4));
    EXPECT_EQ(log->value(2).toString(), QStringLiteral("Shipment ID: %1 Order ID: %2").arg(shipment).arg(order));

    // The grids follow the one unit.
    EXPECT_EQ(sn.Rows(), 2);
    // FindRow answers -1 when no row of the serial-number grid holds the unit.
    EXPECT_EQ(sn.FindRow(QString::number(onLine4), 0, 0, false, true), -1);
    // The current row of items moves to the line the unit left.
    EXPECT_EQ(items.Row(), 3);
    EXPECT_EQ(items.TextMatrix(3, ShipCol::ThisShipment), "0");
    EXPECT_EQ(items.TextMatrix(3, ShipCol::Scanned), "0");
    EXPECT_EQ(items.TextMatrix(3, ShipCol::TotalShipped), "0");
    EXPECT_EQ(copy.TextMatrix(3, ShipCol::ThisShipment), "0");
    EXPECT_EQ(items.TextMatrix(1, ShipCol::ThisShipment), "2");

    // Saving the shipment afterwards posts nothing a second time.
    const QString after = state();
    // The save uses the quantities the grid now shows, {2, 0, 0}, in edit mode, with the lines
    // read back from the grid.
    ShipmentInput in = input({2, 0, 0});
    in.ShipmentID = shipment;
    in.EditMode = true;
    in.Revision = "0";
    in.Lines = LinesFromGrid(items);
    SaveShipment(db(), in, ShipmentPolicy::ShipmentEntry());
    EXPECT_EQ(stockAt(2, 20, "Quantity"), before20 + 1);
    EXPECT_EQ(shipped(4), 0);
    EXPECT_EQ(shipped(1), 2);
    // Units shipped, the shipment line total and the order shipped total compare equal before and
    // after the save, so the removal is neither undone nor counted twice.
    EXPECT_EQ(after.section('|', 0, 2), state().section('|', 0, 2));
}

TEST_F(UnitRemovalTest, RefusedRemovalsChangeNothingButTheirLogRow)
{
    // With shipmentId 0 the unit is not shipped at all.
    const qint64 notShipped = addUnit(0, 0, 0);
    const qint64 elsewhere = addUnit(0, shipment + 100, 1);
    const qint64 wrongLine = addUnit(1, shipment, 1);  // line 1 carries another SKU
    // This unit has only a StyleID and no fabric or misc IDs, so it has no complete SKU.
    const qint64 noSku = db().insert("INSERT INTO ItemSN (StyleID, Shipped, ShipmentID, ShipmentRow) VALUES (:i, 1, :s, 1)",
                                     {{":i", style}, {":s", shipment}});
    // Expected answers: a code without the "SN" prefix, or a bare prefix, is Unknown. A
    // non-integer or missing ID, or a unit without a full SKU, is InvalidItem. A unit that is
    // unshipped or on another shipment is NotOnShipment. A SKU the line does not carry is
    // NotOnOrder. An empty, non-numeric or zero badge is BadgeRequired.
    struct Case {
        QString code;
        QString employee;
        int answer;
    } cases[] = {
        {"XX" + QString::number(onLine1), "12", RemovalAnswer::Unknown},
        {"SN", "12", RemovalAnswer::Unknown},
        {"SN12A", "12", RemovalAnswer::InvalidItem},
        {"SN1.5", "12", RemovalAnswer::InvalidItem},
        {"SN999999", "12", RemovalAnswer::InvalidItem},
        {"SN" + QString::number(noSku), "12", RemovalAnswer::InvalidItem},
        {"SN" + QString::number(notShipped), "12", RemovalAnswer::NotOnShipment},
        {"SN" + QString::number(elsewhere), "12", RemovalAnswer::NotOnShipment},
        {"SN" + QString::number(wrongLine), "12", RemovalAnswer::NotOnOrder},
        {"SN" + QString::number(onLine1), "", RemovalAnswer::BadgeRequired},
        {"SN" + QString::number(onLine1), "ABC", RemovalAnswer::BadgeRequired},
        {"SN" + QString::number(onLine1), "0", RemovalAnswer::BadgeRequired},
    };
    const QString before = state();
    int logged = 0;
    for (const Case& c : cases) {
        QString code = c.code;
        EXPECT_EQ(RemoveUnit(db(), code, screen(c.employee), items, copy, sn).Answer, c.answer) << c.code.toStdString();
        // Every refusal still adds exactly one log row, counted cumulatively across the cases.
        EXPECT_EQ(count("SELECT COUNT(*) FROM ShipScanLog"), ++logged);
    }
    // The state snapshot and both grids show no change after all the refusals.
    EXPECT_EQ(state(), before);
    EXPECT_EQ(sn.Rows(), 3);
    EXPECT_EQ(items.TextMatrix(1, ShipCol::ThisShipment), "2");

    // An unsaved shipment is not even logged.
    RemovalInput unsaved = screen();
    // An empty ShipmentID answers NotSaved before anything is logged, so the log count stays where
    // the loop left it.
    unsaved.ShipmentID.clear();
    QString code = "SN" + QString::number(onLine1);
    EXPECT_EQ(RemoveUnit(db(), code, unsaved, items, copy, sn).Answer, RemovalAnswer::NotSaved);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ShipScanLog"), logged);
}

TEST_F(UnitRemovalTest, WithoutBadgesTheRemovalPostsAndALowerCaseCodeIsLoggedAsTyped)
{
    // With BadgeRequired off, an empty badge is accepted.
    RemovalInput in = screen(QString());
    in.BadgeRequired = false;
    QString code = QStringLiteral("sn%1").arg(onLine1);
    EXPECT_EQ(RemoveUnit(db(), code, in, items, copy, sn).Answer, RemovalAnswer::Removed);
    // The code is rewritten in place to upper case, while the log at 209 keeps it exactly as
    // typed.
    EXPECT_EQ(code, QStringLiteral("SN%1").arg(onLine1));
    EXPECT_EQ(db().scalar("SELECT ScanData FROM ShipScanLog").toString(), QStringLiteral("sn%1").arg(onLine1));
    EXPECT_EQ(shipped(1), 1);
    EXPECT_EQ(items.TextMatrix(1, ShipCol::ThisShipment), "1");
}

TEST_F(UnitRemovalTest, OnlyTheScanRowOfThisShipmentStillOpenIsMarkedRemoved)
{
    // The unit's history: onto shipment A and off again by another
    // checker, onto shipment B (never marked off there), onto this
    // shipment and off once already, and onto it again; and another unit
    // of this shipment.
    const qint64 a = shipment + 100, b = shipment + 200;
    // A fixed earlier timestamp, so the test can see that prior removals keep their own date.
    const QDateTime earlier(QDate(2026, 6, 1), QTime(9, 0));
    // The seeded scan rows are cleared so that ascending IDs line up with scans[].
    db().exec("DELETE FROM ScanData_Shipper");
    struct Scan {
        qint64 unit, shipment;
        int removed;
        bool changes;
    };
    // Only the fourth row, still open for onLine1 on this shipment, may change. The rows of
    // shipments a and b, the earlier closed row on this shipment, and the row of another unit all
    // keep their values.
    const Scan scans[] = {{onLine1, a, 1, false},        {onLine1, b, 0, false}, {onLine1, shipment, 1, false},
                          {onLine1, shipment, 0, true}, {second, shipment, 0, false}};
    for (const Scan& s : scans)
        db().exec("INSERT INTO ScanData_Shipper (SN, ShipmentID, Removed, RemovedDate, RemovedChecker) VALUES "
                  "(:u, :s, :r, :d, :c)",
                  {{":u", s.unit},
                   {":s", s.shipment},
                   {":r", s.removed},
                   {":d", s.removed ? QVariant(earlier) : QVariant()},
                   {":c", s.removed ? QVariant(QStringLiteral("packer")) : QVariant()}});
    EXPECT_EQ(remove(onLine1, screen()).Answer, RemovalAnswer::Removed);
    const std::vector<Row> rows =
        db().all("SELECT Removed, RemovedDate, RemovedChecker FROM ScanData_Shipper ORDER BY ID");
    ASSERT_EQ(rows.size(), std::size(scans));
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const Scan& s = scans[i];
        // The expected Removed value is 1 for the changed row and the seeded value for every other
        // row.
        EXPECT_EQ(rows[i].value(0).toInt(), s.changes ? 1 : s.removed);
        if (s.changes) {
            EXPECT_EQ(rows[i].value(2).toString(), "shipper");
            EXPECT_FALSE(rows[i].value(1).isNull());
        } else if (s.removed) {
            EXPECT_EQ(rows[i].value(2).toString(), "packer");
            // Rows that were already removed keep their checker and their original date.
            EXPECT_EQ(toDateTime(rows[i].value(1)), earlier);
        } else {
            EXPECT_TRUE(rows[i].value(1).isNull());
            EXPECT_TRUE(rows[i].value(2).isNull());
        }
    }
}

TEST_F(UnitRemovalTest, TheSameUnitRemovedTwiceComesBackOnce)
{
    const double before = stockAt(0, 20, "Quantity");
    EXPECT_EQ(remove(onLine1, screen()).Answer, RemovalAnswer::Removed);
    // After the first removal the unit is no longer on the shipment, so the second attempt is
    // refused with NotOnShipment.
    EXPECT_EQ(remove(onLine1, screen()).Answer, RemovalAnswer::NotOnShipment);
    EXPECT_EQ(stockAt(0, 20, "Quantity"), before + 1);
    EXPECT_EQ(shipped(1), 1);
    // Stock comes back by exactly 1 and only one +1 transaction row exists.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ProcessPartQty WHERE TranQty = 1"), 1);
}

TEST_F(UnitRemovalTest, CustomerServiceShipmentsTakeTheirUnitsFromItemSNCSAndLeaveTheScanRowsAlone)
{
    // The customer-service unit reuses onLine4's ID, so both tables hold a unit with that ID. Only
    // the CS flag decides which of them is taken off.
    const qint64 csUnit = db().insert("INSERT INTO ItemSNCS (ID, StyleID, BodyFabricID, PillowFabricID, MiscID, Shipped, "
                                      "ShipmentID, ShipmentRow) VALUES (:id, :i, :b, :p, :m, 1, :s, 4)",
                                      {{":id", onLine4},
                                       {":i", style},
                                       {":b", body[2]},
                                       {":p", pillow},
                                       {":m", misc},
                                       {":s", shipment}});
    // The grids are reloaded in customer-service mode so they count the ItemSNCS unit.
    loadGrids(true);
    RemovalInput in = screen(QString());  // no badge needed
    in.CS = true;
    QString code = QStringLiteral("SN%1").arg(csUnit);
    EXPECT_EQ(RemoveUnit(db(), code, in, items, copy, sn).Answer, RemovalAnswer::Removed);
    EXPECT_EQ(db().scalar("SELECT Shipped FROM ItemSNCS WHERE ID = :u", {{":u", csUnit}}).toInt(), 0);
    // The ItemSN unit with the same ID stays shipped.
    EXPECT_EQ(db().scalar("SELECT Shipped FROM ItemSN WHERE ID = :u", {{":u", onLine4}}).toInt(), 1);
    // The only removed scan row is still the one seeded for the other shipment; this shipment's
    // open row is left alone.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ScanData_Shipper WHERE Removed = 1"), 1);  // the row it had
    EXPECT_EQ(shipped(4), 0);
}

TEST_F(UnitRemovalTest, WithTheAutoServerOnlyTheTransactionRowIsWritten)
{
    // The flag is global; it is cleared right after the call so that later tests start with it
    // off.
    MainMod::ProcessPartQtyAutoServer = true;
    const double before = stockAt(0, 20, "Quantity");
    const int adjustments = count("SELECT COUNT(*) FROM Adjustments");
    EXPECT_EQ(remove(onLine1, screen()).Answer, RemovalAnswer::Removed);
    MainMod::ProcessPartQtyAutoServer = false;
    EXPECT_EQ(count("SELECT COUNT(*) FROM ProcessPartQty WHERE TranQty = 1"), 1);
    // With the flag set, neither the stock nor the adjustments change; only the transaction row is
    // written.
    EXPECT_EQ(stockAt(0, 20, "Quantity"), before);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Adjustments"), adjustments);
}

TEST_F(UnitRemovalTest, StationsRemovingTheSameUnitAtOnceTakeItOffOnce)
{
    const double before = stockAt(0, 20, "Quantity");
    constexpr int stations = 6;
    // Each station gets its own database connection.
    std::vector<std::unique_ptr<Db>> dbs;
    for (int i = 0; i < stations; ++i)
        dbs.push_back(tdb_->connect());
    // Each station works on its own copies of the three grids, at indexes i*3 (items), i*3+1
    // (copy) and i*3+2 (serial numbers), because RemoveUnit edits the grids it is given.
    std::vector<Grid> grids(stations * 3);
    for (int i = 0; i < stations; ++i) {
        CreateCopyGrid(items, grids[size_t(i * 3)]);
        CreateCopyGrid(copy, grids[size_t(i * 3 + 1)]);
        CreateCopyGrid(sn, grids[size_t(i * 3 + 2)]);
    }
    std::vector<int> answers(stations);
    std::vector<std::thread> threads;
    const RemovalInput in = screen();
    for (int i = 0; i < stations; ++i)
        threads.emplace_back([&, i] {
            // The code is a local in each thread because RemoveUnit may rewrite it.
            QString code = QStringLiteral("SN%1").arg(second);
            answers[size_t(i)] = RemoveUnit(*dbs[size_t(i)], code, in, grids[size_t(i * 3)], grids[size_t(i * 3 + 1)],
                                            grids[size_t(i * 3 + 2)])
                                     .Answer;
        });
    for (std::thread& t : threads)
        t.join();
    // Exactly one station removes the unit; the other five are told it is not on the shipment.
    EXPECT_EQ(std::count(answers.begin(), answers.end(), int(RemovalAnswer::Removed)), 1);
    EXPECT_EQ(std::count(answers.begin(), answers.end(), int(RemovalAnswer::NotOnShipment)), stations - 1);
    EXPECT_EQ(stockAt(0, 20, "Quantity"), before + 1);
    EXPECT_EQ(shipped(1), 1);
    EXPECT_EQ(num("SELECT Qty FROM ShipmentItems WHERE ShipmentID = :s AND Row = 1", {{":s", shipment}}), 1);
    // Every one of the six attempts is logged, whatever its answer.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ShipScanLog"), stations);
}

} // namespace
