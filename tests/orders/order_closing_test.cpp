/*
 * Runs the close, delete and void operations on orders directly against the stock fixture's
 * database and checks what each one gives back. SetUp fixes the clock and turns on both
 * raw-material postings. With those on, a release of an order's reservations shows as Adjustments
 * rows, a lower SpokenFor at the order's location, and a lower company-wide and per-plant figure
 * for the frame that sku uses. The helpers insert bare Orders, OrderItems and ItemLocation rows,
 * so each test stores only the state the operation decides from and then reads the tables back.
 * SetUp runs the base setup before it changes the clock, and TearDown resets the clock before the
 * base teardown runs.
 */
#include "orders/OrderClosing.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "stock/StockFixture.h"

using namespace oe;
using namespace oe::orders;
using namespace oe::test;

namespace {

class OrderClosingTest : public StockTest {
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        // A fixed time. The adjustment notes below expect this day at midnight, while the
        // schedule-line void note expects the full time of day.
        Clock::set(QDateTime(QDate(2024, 2, 3), QTime(14, 0)));
        // Both flags are on so that close and void also post raw materials, company-wide and per
        // plant. The delete test turns the per-plant flag off again.
        MainMod::PostBOMInventory = true;
        MainMod::PostBOMLocationInventory = true;
    }
    void TearDown() override
    {
        Clock::reset();
        StockTest::TearDown();
    }
    // Inserts a bare order. The location defaults to 20 and the plant to null, and the per-plant
    // release depends on the plant.
    qint64 order(const char* status, qint64 location = 20, QVariant plant = QVariant())
    {
        return db().insert("INSERT INTO Orders (Status, LocationID, PlantID) VALUES (:s, :l, :p)",
                           {{":s", QString::fromLatin1(status)}, {":l", location}, {":p", plant}});
    }
    // Shipped may be null. The void test stores one line that way and still expects its whole
    // quantity back.
    void line(qint64 orderId, int row, const stock::Sku& s, double qty, QVariant shipped)
    {
        db().insert("INSERT INTO OrderItems (OrderID, Row, ItemID, Size1ID, Size2ID, ColorID, Quantity, Shipped) "
                    "VALUES (:o, :r, :i, :a, :b, :c, :q, :sh)",
                    {{":o", orderId}, {":r", row}, {":i", s.ItemID}, {":a", s.Size1ID}, {":b", s.Size2ID},
                     {":c", s.ColorID}, {":q", qty}, {":sh", shipped}});
    }
    // Creates the stock row with nothing on hand and nothing on order, only qty reserved as
    // SpokenFor, which is the figure a release lowers.
    void reserve(const stock::Sku& s, qint64 location, double qty)
    {
        db().insert("INSERT INTO ItemLocation (ItemID, Size1ID, Size2ID, ColorID, LocationID, Quantity, SpokenFor, OnOrder) "
                    "VALUES (:i, :a, :b, :c, :l, 0, :q, 0)",
                    {{":i", s.ItemID}, {":a", s.Size1ID}, {":b", s.Size2ID}, {":c", s.ColorID}, {":l", location}, {":q", qty}});
    }
    // Builds one string per Adjustments row, in insert order: location, amount, then notes,
    // entered-by and entered date. A whole double prints without decimals, so an amount reads as
    // "-3".
    QStringList adjustments()
    {
        QStringList out;
        for (const Row& r : db().all("SELECT LocationID, AdjAcFor, Notes, EnteredBy, EnteredDate FROM Adjustments ORDER BY ID"))
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(r.value(0).toLongLong())
                       .arg(r.value(1).toDouble())
                       .arg(r.value(2).toString(), r.value(3).toString(), toDateTime(r.value(4)).toString(Qt::ISODate));
        return out;
    }
    // Runs a count query that binds :id. Callers whose SQL has no :id pass a dummy value.
    qint64 count(const QString& sql, qint64 id) { return db().scalar(sql, {{":id", id}}).toLongLong(); }
};

// Partially shipped. Row 1 gives back 5 - 2 = 3, taking SpokenFor from 5 to 2. Row 2 is fully
// shipped and gives back 0, yet it still writes a zero adjustment, so two rows are expected.
TEST_F(OrderClosingTest, CloseLeavesTheQuantitiesAndGivesBackWhatIsUnshipped)
{
    const qint64 o = order("Partially Shipped", 20, 2);
    line(o, 1, sku, 5, 2);
    line(o, 2, sku2, 4, 4);  // fully shipped: gives back 0
    reserve(sku, 20, 5);
    reserve(sku2, 20, 1);

    EXPECT_EQ(CloseOrderLeaveQty(db(), o), CloseOutcome::Closed);

    EXPECT_EQ(db().scalar("SELECT Status FROM Orders WHERE ID = :id", {{":id", o}}).toString(), "Closed");
    EXPECT_DOUBLE_EQ(stock(sku, 20, "SpokenFor").toDouble(), 2);
    EXPECT_DOUBLE_EQ(stock(sku2, 20, "SpokenFor").toDouble(), 1);
    const QString note = QStringLiteral("Order %1 Edit tester 2024-02-03T00:00:00").arg(o);
    EXPECT_EQ(adjustments(), (QStringList{"20 -3 " + note, "20 0 " + note}));
    // The lines keep their quantities.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Quantity FROM OrderItems WHERE OrderID = :id AND Row = 1", {{":id", o}}).toDouble(), 5);
    const auto log = db().one("SELECT ActionBy, ActionName FROM OrdersLog WHERE OrderID = :id", {{":id", o}});
    ASSERT_TRUE(log);
    EXPECT_EQ(log->value(0).toString(), "tester");
    EXPECT_EQ(log->value(1).toString(), "Close Order - Leave Qty");
    // Raw materials of three units: the frame (one per unit) goes back
    // company-wide and at the order's plant.
    EXPECT_DOUBLE_EQ(bom(frame, "SpokenFor"), 7);
    // Company-wide the frame goes from 10 to 7, and at plant 2 the figure ends three below zero.
    EXPECT_DOUBLE_EQ(num("SELECT SpokenFor FROM BOMItemLocation WHERE BOMItemID = :m AND LocationID = 2", {{":m", frame}}), -3);
    // The BOM adjustment is expected to carry the "Order Void" note even for a close. The query
    // has no :id, so 0 is passed.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BOMAdjustments WHERE Notes = 'Order Void: %1 tester'").arg(o), 0) > 0, true);
}

// An order stored as Closed or Void still reports Closed and is relabelled Closed, but gives back
// neither stock nor frames. An unknown ID reports NoOrder. The two closes log one entry each and
// the unknown ID logs none, so the log ends at 2.
TEST_F(OrderClosingTest, CloseGivesNothingBackForAnOrderStoredClosedOrVoid)
{
    for (const char* status : {"Closed", "Void"}) {
        SCOPED_TRACE(status);
        const qint64 o = order(status);
        line(o, 1, sku, 5, 0);
        EXPECT_EQ(CloseOrderLeaveQty(db(), o), CloseOutcome::Closed);
        EXPECT_EQ(db().scalar("SELECT Status FROM Orders WHERE ID = :id", {{":id", o}}).toString(), "Closed");
    }
    EXPECT_TRUE(adjustments().isEmpty());
    EXPECT_DOUBLE_EQ(bom(frame, "SpokenFor"), 10);
    EXPECT_EQ(CloseOrderLeaveQty(db(), 999999), CloseOutcome::NoOrder);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM OrdersLog").toLongLong(), 2);
}

// The checks on status and AppStatus ignore letter case, so each of the first three cases leaves
// the frame at 10. An order with no location still releases its 5 frames (10 to 5), but nothing at
// any location, not even the units held here at the default one.
TEST_F(OrderClosingTest, WhatAnOrderHoldsFollowsTheSaveRuleForLetterCaseAndAMissingLocation)
{
    // Held at the default location by no order.
    reserve(sku, stock::DefaultLocationID, 4);
    struct Case {
        const char* name;
        const char* status;
        const char* appStatus;
        QVariant location;
        double materialAfter;  // the frame, one per unit, 10 reserved before
    };
    const Case cases[] = {
        {"closed in lower case holds nothing", "closed", "Approved", 20, 10},
        {"void in capitals holds nothing", "VOID", "Approved", 20, 10},
        {"an AmpTab import in another case holds nothing", "Open", "amptab", 20, 10},
        {"no location: raw materials only", "Open", "Approved", QVariant(), 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset on each pass so every case starts from 10 frames reserved.
        db().exec("UPDATE BOMItem SET SpokenFor = 10 WHERE ID = :m", {{":m", frame}});
        const qint64 o = db().insert("INSERT INTO Orders (Status, AppStatus, LocationID) VALUES (:s, :a, :l)",
                                     {{":s", QString::fromLatin1(c.status)},
                                      {":a", QString::fromLatin1(c.appStatus)},
                                      {":l", c.location}});
        line(o, 1, sku, 5, 0);
        EXPECT_EQ(CloseOrderLeaveQty(db(), o), CloseOutcome::Closed);
        EXPECT_DOUBLE_EQ(bom(frame, "SpokenFor"), c.materialAfter);
    }
    EXPECT_TRUE(adjustments().isEmpty());
    EXPECT_DOUBLE_EQ(stock(sku, stock::DefaultLocationID, "SpokenFor").toDouble(), 4);
}

// Delete gives back the ordered quantity, 3, and removes the order's lines, schedule lines and
// header. It writes no log entry and leaves the other order's line in place.
TEST_F(OrderClosingTest, DeleteGivesBackTheOrderedQuantityAndRemovesScheduleLinesAndHeader)
{
    // Off here, so only the company-wide frame figure moves, from 10 to 7.
    MainMod::PostBOMLocationInventory = false;
    const qint64 o = order("Open");  // no plant: the per-plant release would go to plant 1
    line(o, 1, sku, 3, 0);
    reserve(sku, 20, 3);
    db().insert("INSERT INTO ScheduleItems (OrderID, OrderRow) VALUES (:o, 1)", {{":o", o}});
    const qint64 other = order("Open");
    line(other, 1, sku, 1, 0);

    EXPECT_EQ(DeleteOrder(db(), o), DeleteOutcome::Deleted);

    EXPECT_DOUBLE_EQ(stock(sku, 20, "SpokenFor").toDouble(), 0);
    EXPECT_EQ(adjustments(), QStringList{QStringLiteral("20 -3 Order %1 Edit tester 2024-02-03T00:00:00").arg(o)});
    EXPECT_DOUBLE_EQ(bom(frame, "SpokenFor"), 7);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Orders WHERE ID = :id", o), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM OrderItems WHERE OrderID = :id", o), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ScheduleItems WHERE OrderID = :id", o), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM OrderItems WHERE OrderID = :id", other), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM OrdersLog WHERE OrderID = :id", o), 0);
}

// Either a nonzero Shipped on the line or a ShipmentItems row for it makes delete refuse with
// Shipped, and the line stays. A Void order is deleted without any give-back, and deleting it a
// second time still reports Deleted.
TEST_F(OrderClosingTest, DeleteDecidesFromTheStoredShipmentsAndSkipsTheGiveBackOfAVoidOrder)
{
    const qint64 shippedLine = order("Open");
    line(shippedLine, 1, sku, 3, 1);
    const qint64 onShipment = order("Open");
    line(onShipment, 1, sku, 3, 0);
    const qint64 s = db().insert("INSERT INTO Shipment (OrderID) VALUES (:o)", {{":o", onShipment}});
    db().insert("INSERT INTO ShipmentItems (ShipmentID, OrderID, Row, Qty) VALUES (:s, :o, 1, 1)",
                {{":s", s}, {":o", onShipment}});
    for (qint64 o : {shippedLine, onShipment}) {
        EXPECT_EQ(DeleteOrder(db(), o), DeleteOutcome::Shipped);
        EXPECT_EQ(count("SELECT COUNT(*) FROM OrderItems WHERE OrderID = :id", o), 1);
    }

    const qint64 voided = order("Void");
    line(voided, 1, sku, 3, 0);
    EXPECT_EQ(DeleteOrder(db(), voided), DeleteOutcome::Deleted);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Orders WHERE ID = :id", voided), 0);
    EXPECT_TRUE(adjustments().isEmpty());
    EXPECT_DOUBLE_EQ(bom(frame, "SpokenFor"), 10);
    EXPECT_EQ(DeleteOrder(db(), voided), DeleteOutcome::Deleted);
}

// ---- Void Order

TEST_F(OrderClosingTest, VoidGivesEveryStoredLineBackAtTheStoredLocationAndPlantOnce)
{
    // Plant 2 is set so the per-plant release gets checked. Rows 1 and 3 share sku, so its 3
    // reserved units go back in two separate adjustments.
    const qint64 o = order("Open", 20, 2);
    line(o, 1, sku, 2, 0);
    line(o, 2, sku2, 1, QVariant());
    line(o, 3, sku, 1, 0);
    reserve(sku, 20, 3);
    reserve(sku2, 20, 1);
    reserve(sku, 30, 5);  // another location: not this order's
    // One schedule line has a note and one has none. This shows the void text is appended to an
    // existing note with no separator and stands alone on an empty one.
    const qint64 schedule = db().insert("INSERT INTO ScheduleItems (OrderID, OrderRow, Notes) VALUES (:o, 1, 'rush')",
                                        {{":o", o}});
    db().insert("INSERT INTO ScheduleItems (OrderID, OrderRow) VALUES (:o, 2)", {{":o", o}});

    EXPECT_EQ(VoidOrder(db(), o), VoidOutcome::Voided);

    EXPECT_EQ(db().scalar("SELECT Status FROM Orders WHERE ID = :id", {{":id", o}}).toString(), "Void");
    EXPECT_DOUBLE_EQ(stock(sku, 20, "SpokenFor").toDouble(), 0);
    EXPECT_DOUBLE_EQ(stock(sku2, 20, "SpokenFor").toDouble(), 0);
    EXPECT_DOUBLE_EQ(stock(sku, 30, "SpokenFor").toDouble(), 5);
    const QString note = QStringLiteral("Order %1 Edit tester 2024-02-03T00:00:00").arg(o);
    // One adjustment per line, in row order: -2 for row 1, -1 for sku2, -1 for row 3.
    EXPECT_EQ(adjustments(), (QStringList{"20 -2 " + note, "20 -1 " + note, "20 -1 " + note}));
    // The frames of the three units of the first SKU, company-wide and at plant 2.
    EXPECT_DOUBLE_EQ(bom(frame, "SpokenFor"), 7);
    // sku2 adds no frames. Only the three units of sku move the frame figures: 10 to 7
    // company-wide, and -3 at plant 2.
    EXPECT_DOUBLE_EQ(num("SELECT SpokenFor FROM BOMItemLocation WHERE BOMItemID = :m AND LocationID = 2", {{":m", frame}}), -3);
    const auto log = db().one("SELECT ActionBy, ActionName FROM OrdersLog WHERE OrderID = :id", {{":id", o}});
    ASSERT_TRUE(log);
    EXPECT_EQ(log->value(0).toString(), "tester");
    EXPECT_EQ(log->value(1).toString(), "Void Order");
    // The schedule note uses a US-style date and 12-hour time from the fixed clock, unlike the ISO
    // date in the adjustments.
    const QString voided = QStringLiteral("(Order Voided by tester 2/3/2024 2:00:00 PM)");
    EXPECT_EQ(db().scalar("SELECT Notes FROM ScheduleItems WHERE ID = :id", {{":id", schedule}}).toString(), "rush" + voided);
    EXPECT_EQ(db().scalar("SELECT Notes FROM ScheduleItems WHERE OrderRow = 2").toString(), voided);
    // The lines stay as they were.
    EXPECT_EQ(count("SELECT COUNT(*) FROM OrderItems WHERE OrderID = :id", o), 3);

    // A second void (another window still showing the order) gives nothing
    // back again and logs nothing.
    EXPECT_EQ(VoidOrder(db(), o), VoidOutcome::AlreadyVoid);
    EXPECT_DOUBLE_EQ(stock(sku, 20, "SpokenFor").toDouble(), 0);
    EXPECT_EQ(adjustments().size(), 3);
    EXPECT_DOUBLE_EQ(bom(frame, "SpokenFor"), 7);
    EXPECT_EQ(count("SELECT COUNT(*) FROM OrdersLog WHERE OrderID = :id", o), 1);
    EXPECT_EQ(VoidOrder(db(), 999999), VoidOutcome::NoOrder);
}

// Void still marks and logs an order that holds nothing, but it gives nothing back: the reserved 7
// stays, no adjustment is written, and the frames stay at 10.
TEST_F(OrderClosingTest, VoidOfAnOrderThatReservedNothingOnlyMarksIt)
{
    // Closed gave its reservations back; an AmpTab import never reserved.
    const qint64 closed = order("Closed");
    line(closed, 1, sku, 2, 0);
    const qint64 ampTab = order("Open");
    // AmpTab is set on AppStatus, not on Status, so the status stays Open.
    db().exec("UPDATE Orders SET AppStatus = 'AmpTab' WHERE ID = :id", {{":id", ampTab}});
    line(ampTab, 1, sku, 4, 0);
    reserve(sku, 20, 7);
    for (qint64 o : {closed, ampTab}) {
        EXPECT_EQ(VoidOrder(db(), o), VoidOutcome::Voided);
        EXPECT_EQ(db().scalar("SELECT Status FROM Orders WHERE ID = :id", {{":id", o}}).toString(), "Void");
        EXPECT_EQ(count("SELECT COUNT(*) FROM OrdersLog WHERE OrderID = :id", o), 1);
    }
    EXPECT_DOUBLE_EQ(stock(sku, 20, "SpokenFor").toDouble(), 7);
    EXPECT_TRUE(adjustments().isEmpty());
    EXPECT_DOUBLE_EQ(bom(frame, "SpokenFor"), 10);
}

// A line stored with Shipped = 1, or one that appears on a shipment, makes void refuse with
// Shipped. The status stays Open, nothing is logged and the reserved 6 is untouched.
TEST_F(OrderClosingTest, VoidDecidesFromWhatIsStoredAsShipped)
{
    const qint64 shippedLine = order("Open");
    line(shippedLine, 1, sku, 3, 1);
    const qint64 onShipment = order("Open");
    line(onShipment, 1, sku, 3, 0);
    const qint64 s = db().insert("INSERT INTO Shipment (OrderID) VALUES (:o)", {{":o", onShipment}});
    db().insert("INSERT INTO ShipmentItems (ShipmentID, OrderID, Row, Qty) VALUES (:s, :o, 1, 2)",
                {{":s", s}, {":o", onShipment}});
    reserve(sku, 20, 6);
    for (qint64 o : {shippedLine, onShipment}) {
        EXPECT_EQ(VoidOrder(db(), o), VoidOutcome::Shipped);
        EXPECT_EQ(db().scalar("SELECT Status FROM Orders WHERE ID = :id", {{":id", o}}).toString(), "Open");
    }
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM OrdersLog").toLongLong(), 0);
    EXPECT_DOUBLE_EQ(stock(sku, 20, "SpokenFor").toDouble(), 6);
}

// ---- units set aside for the order's loads

TEST_F(OrderClosingTest, UnscannedLoadUnitsOfTheOrderAreReleasedWithTheCloseAndTheVoid)
{
    // Each case builds its own orders, load and units, so the two operations are checked apart.
    struct Case {
        const char* name;
        std::function<void(qint64)> act;
        const char* logged;
    };
    const std::vector<Case> cases{
        {"close with zero quantities", [this](qint64 o) { CloseOrderZeroQty(db(), o); }, "Close Order - Zero Qty"},
        {"void", [this](qint64 o) { EXPECT_EQ(VoidOrder(db(), o), VoidOutcome::Voided); }, "Void Order"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order("Open");
        const qint64 other = order("Open");
        // An open load (Complete 0) that holds units of both orders.
        const qint64 load = db().insert("INSERT INTO Loads (Complete) VALUES (0)");
        const qint64 lineItem = db().insert("INSERT INTO LoadItems (LoadID, OrderID, OrderRow, LoadQty) VALUES (:l, :o, 1, 3)",
                                            {{":l", load}, {":o", o}});
        const qint64 otherItem = db().insert(
            "INSERT INTO LoadItems (LoadID, OrderID, OrderRow, LoadQty) VALUES (:l, :o, 1, 1)", {{":l", load}, {":o", other}});
        auto unit = [&](qint64 item) {
            return db().insert("INSERT INTO ItemSN (LoadID, LoadItemID) VALUES (:l, :i)", {{":l", load}, {":i", item}});
        };
        // Two units of this order's row, one of them scanned, plus one unit of the other order.
        const qint64 scanned = unit(lineItem), unscanned = unit(lineItem), othersUnit = unit(otherItem);
        db().insert("INSERT INTO LoadScans (LoadID, SN) VALUES (:l, :sn)", {{":l", load}, {":sn", scanned}});
        // A scan with a null serial sits beside the real scan, and the scanned unit is still
        // expected to keep its load.
        db().insert("INSERT INTO LoadScans (LoadID, SN) VALUES (:l, NULL)", {{":l", load}});

        c.act(o);

        auto loadOf = [&](qint64 sn) { return db().scalar("SELECT LoadID FROM ItemSN WHERE ID = :id", {{":id", sn}}); };
        // Only the unscanned unit of this order leaves the load: its LoadID goes null while its
        // LoadItemID stays. The scanned unit and the other order's unit both keep the load.
        EXPECT_EQ(loadOf(scanned).toLongLong(), load);
        EXPECT_TRUE(loadOf(unscanned).isNull());
        EXPECT_EQ(db().scalar("SELECT LoadItemID FROM ItemSN WHERE ID = :id", {{":id", unscanned}}).toLongLong(), lineItem);
        EXPECT_EQ(loadOf(othersUnit).toLongLong(), load);
        EXPECT_EQ(db().scalar("SELECT ActionName FROM OrdersLog WHERE OrderID = :id", {{":id", o}}).toString(), c.logged);
    }
}

} // namespace
