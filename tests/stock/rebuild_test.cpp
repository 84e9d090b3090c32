/*
 * Tests the stock rebuild routines against rows written straight into the tables. Finished-goods
 * location counters are recomputed from ItemSN units and open order lines. Raw-material
 * reservations and on-order figures come from open lines less schedule cuts and from purchase
 * orders, and fabric quantities come from rolls. Each test seeds facts through the fixture's
 * insert helpers, sometimes posts movements through the normal posting calls, then runs a rebuild
 * and checks the counters, often against what the postings had already accumulated. One test
 * overlaps a rebuild and a posting on two extra connections to check that each movement is counted
 * once.
 */
#include "StockFixture.h"

#include "runtime/Clock.h"

#include <QThread>
#include <atomic>
#include <thread>

using namespace oe;
using namespace oe::test;
using oe::stock::FinishedGoodsMove;

namespace {

// Adds raw-row helpers on top of StockTest. They skip the posting code, so a test controls exactly
// which facts a rebuild sees, including NULLs and zeroes.
class RebuildTest : public StockTest {
protected:
    // A unit; a NULL in a QVariant stays NULL.
    void unit(const stock::Sku& s, const QVariant& location, const QVariant& scanned, const QVariant& shipped,
              const QVariant& deleted, Db* on = nullptr)
    {
        (on ? *on : db()).insert(
            "INSERT INTO ItemSN (StyleID, BodyFabricID, PillowFabricID, MiscID, LocationID, ScannedDate, Shipped, Deleted) "
            "VALUES (:i, :a, :b, :c, :l, :d, :s, :x)",
            {{":i", s.ItemID}, {":a", s.Size1ID}, {":b", s.Size2ID}, {":c", s.ColorID}, {":l", location}, {":d", scanned},
             {":s", shipped}, {":x", deleted}});
    }
    // Inserts an order with the given status and location and returns its new ID, so lines can be
    // attached to it.
    qint64 order(const QVariant& status, qint64 location)
    {
        return db().insert("INSERT INTO Orders (Status, LocationID) VALUES (:s, :l)", {{":s", status}, {":l", location}});
    }
    // Inserts one order line for a SKU. Quantity and shipped are QVariants so a test can store
    // NULL in either.
    void line(qint64 orderId, int row, const stock::Sku& s, const QVariant& qty, const QVariant& shipped)
    {
        db().insert("INSERT INTO OrderItems (OrderID, Row, ItemID, Size1ID, Size2ID, ColorID, Quantity, Shipped) "
                    "VALUES (:o, :r, :i, :a, :b, :c, :q, :s)",
                    {{":o", orderId}, {":r", row}, {":i", s.ItemID}, {":a", s.Size1ID}, {":b", s.Size2ID},
                     {":c", s.ColorID}, {":q", qty}, {":s", shipped}});
    }
    // A default QVariant, which the helpers bind as SQL NULL.
    const QVariant null;
    // Written as ScannedDate. A non-NULL value here is what marks a unit as scanned in; the exact
    // time is never checked.
    const QDateTime scanned{QDate(2026, 1, 5), QTime(10, 0)};
};

TEST_F(RebuildTest, FinishedGoodsAreRecomputedFromUnitsAndOpenOrderLines)
{
    Db& d = db();
    // Units of sku at location 12: counted when scanned, not shipped (0 or
    // NULL) and not deleted (0 or NULL).
    unit(sku, 12, scanned, 0, 0);
    // NULL Shipped and Deleted count like 0, so this unit and the previous one make the Quantity
    // of 2 expected at location 12.
    unit(sku, 12, scanned, null, null);
    unit(sku, 12, scanned, 1, 0);     // shipped
    unit(sku, 12, scanned, 0, 1);     // deleted
    unit(sku, 12, null, 0, 0);        // printed, never scanned
    unit(sku, null, scanned, 0, 0);   // no location: location 10
    unit({style, sku.Size1ID, sku.Size2ID, 0}, 12, scanned, 0, 0);  // misc 0 is a value
    // Uses exec rather than unit() so BodyFabricID is NULL and Deleted is left out of the insert.
    // The total of 4 ItemLocation rows below confirms this unit yields no row.
    d.exec("INSERT INTO ItemSN (StyleID, BodyFabricID, PillowFabricID, MiscID, LocationID, ScannedDate, Shipped) "
           "VALUES (:i, NULL, :b, :c, 12, :d, 0)",
           {{":i", style}, {":b", sku.Size2ID}, {":c", sku.ColorID}, {":d", scanned}});  // a NULL key: nowhere

    // Open lines reserve ordered - shipped at their order's location.
    const qint64 open = order("Open", 12);
    // Reserves 5 - 2 = 3. The next line's NULL shipped counts as 0 and reserves 1, so with the
    // over-shipped -1 the total is 3 + 1 - 1.
    line(open, 1, sku, 5, 2);
    line(open, 2, sku, 1, null);
    line(order("Fully Shipped", 12), 1, sku, 2, 3);  // over-shipped: -1
    // Void, Closed and NULL-status orders reserve nothing even with unshipped quantity, while the
    // Fully Shipped order above still counts.
    line(order("Void", 12), 1, sku, 9, 0);
    line(order("Closed", 12), 1, sku, 9, 0);
    line(order(null, 12), 1, sku, 9, 0);
    line(order("Open", 14), 1, sku2, 4, 0);  // a SKU without a stock row gets none

    // Drifted rows: wrong numbers, NULL counters, an OnOrder to keep.
    d.exec("INSERT INTO ItemLocation (ItemID, Size1ID, Size2ID, ColorID, LocationID, Quantity, SpokenFor, OnOrder) "
           "VALUES (:i, :a, :b, :c, 12, 40, 40, 6)",
           {{":i", sku.ItemID}, {":a", sku.Size1ID}, {":b", sku.Size2ID}, {":c", sku.ColorID}});
    // A stock row with no units and no lines. The rebuild keeps the row and turns its NULL
    // counters into 0 rather than deleting it.
    d.exec("INSERT INTO ItemLocation (ItemID, Size1ID, Size2ID, ColorID, LocationID, Quantity, SpokenFor, OnOrder) "
           "VALUES (:i, :a, :b, :c, 15, 3, NULL, NULL)",
           {{":i", sku.ItemID}, {":a", sku.Size1ID}, {":b", sku.Size2ID}, {":c", sku.ColorID}});

    stock::RebuildInventoryNumbers(d);
    stock::RebuildInventoryNumbers(d);  // a second run changes nothing

    EXPECT_DOUBLE_EQ(stock(sku, 12, "Quantity").toDouble(), 2);
    EXPECT_DOUBLE_EQ(stock(sku, 12, "SpokenFor").toDouble(), 3 + 1 - 1);
    // OnOrder keeps its seeded 6 instead of being recomputed from these facts.
    EXPECT_DOUBLE_EQ(stock(sku, 12, "OnOrder").toDouble(), 6);
    // The unit without a location lands in a location-10 row, which the rebuild creates because
    // none was seeded.
    EXPECT_DOUBLE_EQ(stock(sku, 10, "Quantity").toDouble(), 1);
    EXPECT_DOUBLE_EQ(stock(sku, 10, "SpokenFor").toDouble(), 0);
    EXPECT_DOUBLE_EQ(stock(sku, 10, "OnOrder").toDouble(), 0);
    EXPECT_DOUBLE_EQ(stock({style, sku.Size1ID, sku.Size2ID, 0}, 12, "Quantity").toDouble(), 1);
    for (const char* c : {"Quantity", "SpokenFor", "OnOrder"}) {
        EXPECT_FALSE(stock(sku, 15, c).isNull()) << c;
        EXPECT_DOUBLE_EQ(stock(sku, 15, c).toDouble(), 0) << c;
    }
    EXPECT_TRUE(stock(sku2, 14, "Quantity").isNull());
    // The four rows are sku at locations 12, 15 and 10 and the misc-0 SKU at 12. No Adjustments
    // rows means the rebuild sets counters without logging movements.
    EXPECT_EQ(num("SELECT COUNT(*) FROM ItemLocation"), 4);
    EXPECT_EQ(num("SELECT COUNT(*) FROM Adjustments"), 0);
}

// What the postings did adds up to what the rebuild derives from the facts.
TEST_F(RebuildTest, RebuildEqualsTheSumOfThePostings)
{
    Db& d = db();
    const stock::Sku skus[] = {sku, sku2};
    // Units scanned in, moved by the same action's posting; some shipped
    // later, an order saved and partly shipped.
    for (int i = 0; i < 12; ++i) {
        // Alternating SKUs over locations 11 to 13 give six combinations, each hit twice. For
        // example, sku at location 11 comes from i = 0 and i = 6, so two units.
        const stock::Sku& s = skus[i % 2];
        const qint64 location = 11 + i % 3;
        // The unit insert and its posting share one transaction, so facts and counters commit
        // together.
        d.transact([&] {
            unit(s, location, scanned, 0, 0);
            FinishedGoodsMove m;
            m.sku = s;
            m.LocationID = location;
            m.Quantity = 1;
            m.Notes = "EOL: Line 1 | x";
            stock::PostFinishedGoods(d, m);
        });
    }
    const qint64 o = order("Open", 11);
    // The order line and its SpokenFor posting of 6 are written in one transaction.
    d.transact([&] {
        line(o, 1, sku, 6, 0);
        FinishedGoodsMove m;
        m.sku = sku;
        m.LocationID = 11;
        m.SpokenFor = 6;
        m.Notes = "Order 1 Entry";
        stock::PostFinishedGoods(d, m);
    });
    d.transact([&] {
        // Ship two units of the line.
        d.exec("UPDATE ItemSN SET Shipped = 1 WHERE ID IN (SELECT ID FROM ItemSN WHERE StyleID = :i AND BodyFabricID = :a "
               "AND LocationID = 11 ORDER BY ID LIMIT 2)",
               {{":i", sku.ItemID}, {":a", sku.Size1ID}});
        // The line's Shipped becomes 2, so its open reservation is 6 - 2 = 4. This matches the -2
        // SpokenFor posted below.
        d.exec("UPDATE OrderItems SET Shipped = 2 WHERE OrderID = :o", {{":o", o}});
        FinishedGoodsMove m;
        m.sku = sku;
        m.LocationID = 11;
        m.Quantity = -2;
        m.SpokenFor = -2;
        m.Notes = "Shipment 1 Scan";
        stock::PostFinishedGoods(d, m);
    });
    // Counters as the postings left them, ordered by ID so they pair up row by row with the read
    // after the rebuild.
    const auto before = d.all("SELECT ID, Quantity, SpokenFor, OnOrder FROM ItemLocation ORDER BY ID");
    // The log sums to the counters too.
    for (const Row& r : d.all("SELECT il.Quantity, il.SpokenFor, SUM(COALESCE(a.AdjQty, 0)) AS Q, "
                              "SUM(COALESCE(a.AdjAcFor, 0)) AS S FROM ItemLocation il JOIN Adjustments a ON "
                              "a.ItemID = il.ItemID AND a.Size1ID = il.Size1ID AND a.LocationID = il.LocationID "
                              "GROUP BY il.ID, il.Quantity, il.SpokenFor")) {
        // Each stock row's counters must equal the sum of its logged AdjQty and AdjAcFor.
        EXPECT_DOUBLE_EQ(r["Quantity"].toDouble(), r["Q"].toDouble());
        EXPECT_DOUBLE_EQ(r["SpokenFor"].toDouble(), r["S"].toDouble());
    }
    stock::RebuildInventoryNumbers(d);
    const auto after = d.all("SELECT ID, Quantity, SpokenFor, OnOrder FROM ItemLocation ORDER BY ID");
    // The rebuild must neither add nor drop rows, and every counter must keep its posted value.
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); ++i)
        for (const char* c : {"Quantity", "SpokenFor", "OnOrder"})
            EXPECT_DOUBLE_EQ(before[i][c].toDouble(), after[i][c].toDouble()) << c << " of row " << i;
    // Both sku units at 11 were shipped, leaving 0 on hand and 4 still reserved by the order line.
    EXPECT_DOUBLE_EQ(stock(sku, 11, "Quantity").toDouble(), 0);
    EXPECT_DOUBLE_EQ(stock(sku, 11, "SpokenFor").toDouble(), 4);
}

// A rebuild that starts while a station's check-in is still open, and a
// check-in that starts while a rebuild is still open: each unit is counted
// once, whichever comes first.
TEST_F(RebuildTest, RebuildWhilePostingNeitherLosesNorDoublesAMovement)
{
    if (TestDb::engine() != Engine::PostgreSQL)
        GTEST_SKIP() << "concurrent connections are tested on PostgreSQL";
    // Two connections besides db(): station posts as a workstation would, and office runs the
    // rebuild.
    auto station = tdb_->connect();
    auto office = tdb_->connect();
    // Posts the +1, then inserts the unit, both on the given connection. Inside an open
    // transaction, neither is committed until that transaction commits.
    auto checkIn = [&](Db& on) {
        FinishedGoodsMove m;
        m.sku = sku;
        m.LocationID = 12;
        m.Quantity = 1;
        m.Notes = "EOL: Line 2 | y";
        stock::PostFinishedGoods(on, m);
        unit(sku, 12, scanned, 0, 0, &on);
    };
    auto units = [&] {
        return num("SELECT COUNT(*) FROM ItemSN WHERE StyleID = :i AND BodyFabricID = :a",
                   {{":i", sku.ItemID}, {":a", sku.Size1ID}});
    };
    // The first check-in runs with no overlap and is the baseline unit.
    checkIn(db());
    // The station's transaction is open when the rebuild starts: an order
    // line saved with its reservation.
    const qint64 o = order("Open", 14);
    auto saveLine = [&](Db& on, int row) {
        on.insert("INSERT INTO OrderItems (OrderID, Row, ItemID, Size1ID, Size2ID, ColorID, Quantity, Shipped) "
                  "VALUES (:o, :r, :i, :a, :b, :c, 2, 0)",
                  {{":o", o}, {":r", row}, {":i", sku2.ItemID}, {":a", sku2.Size1ID}, {":b", sku2.Size2ID},
                   {":c", sku2.ColorID}});
        FinishedGoodsMove m;
        m.sku = sku2;
        m.LocationID = 14;
        m.SpokenFor = 2;
        m.Notes = "Order 1 Edit";
        stock::PostFinishedGoods(on, m);
    };
    saveLine(db(), 1);
    // With SpokenFor zeroed, the expected 4 can come only from the rebuild recounting both lines
    // at 2 each.
    db().exec("UPDATE ItemLocation SET SpokenFor = 0");  // drifted: the rebuild has work to do
    {
        Transaction tx(*station);
        saveLine(*station, 2);
        std::thread rebuild([&] { stock::RebuildInventoryNumbers(*office); });
        QThread::msleep(300);
        tx.commit();
        rebuild.join();
    }
    EXPECT_DOUBLE_EQ(stock(sku2, 14, "SpokenFor").toDouble(), 4);
    // The rebuild's transaction is open when the station posts.
    {
        // This time the rebuild runs first inside an open office transaction, and the station's
        // check-in begins before that transaction commits.
        Transaction tx(*office);
        stock::RebuildInventoryNumbers(*office);
        std::thread station2([&] { station->transact([&] { checkIn(*station); }); });
        QThread::msleep(300);
        tx.commit();
        station2.join();
    }
    // Quantity must equal the units actually stored: the first check-in plus the overlapped one.
    EXPECT_DOUBLE_EQ(stock(sku, 12, "Quantity").toDouble(), units());
    EXPECT_DOUBLE_EQ(units(), 2);
}

TEST_F(RebuildTest, RawMaterialReservationsFromOpenLinesLessCutAndOnOrderFromOpenPurchaseOrders)
{
    Db& d = db();
    const qint64 open = order("Open", 12);
    line(open, 1, sku, 4, 1);   // 3 open
    line(open, 2, sku2, 10, 0); // 10 open, split over two schedule rows cutting 3 and 2: 5
    line(open, 3, sku, 1, 0);   // cut more than open: 0
    line(order("Closed", 12), 1, sku, 50, 0);
    d.exec("INSERT INTO ScheduleItems (OrderID, OrderRow, QtyCut) VALUES (:o, 2, 3), (:o, 2, 2), (:o, 3, 4)", {{":o", open}});
    // A drifted fabric and a material without category keep their numbers.
    d.exec("UPDATE BOMItem SET SpokenFor = 77, OnOrder = 8 WHERE ID = :m", {{":m", fabric}});
    // Glue has no category. Its SpokenFor of 5 survives, but the check below shows its NULL
    // Quantity does not stay NULL.
    const qint64 loose = d.insert("INSERT INTO BOMItem (Name, SpokenFor, Quantity) VALUES ('Glue', 5, NULL)");
    // Frame's NULL SpokenFor is recomputed to 3, and its OnOrder of 99 drops to 0.
    d.exec("UPDATE BOMItem SET SpokenFor = NULL, OnOrder = 99 WHERE ID = :m", {{":m", frame}});
    // Purchase orders: open lines count received off; other statuses not.
    const qint64 po = d.insert("INSERT INTO PurchaseOrder (Status) VALUES ('Open')");
    const qint64 done = d.insert("INSERT INTO PurchaseOrder (Status) VALUES ('Closed')");
    // The open PO's foam lines give 20 - 5 = 15 and 3 - NULL = 3. The closed PO's 100 is ignored.
    d.exec("INSERT INTO PurchaseOrderItems (POID, ItemID, Quantity, Received) VALUES (:p, :m, 20, 5), (:p, :m, 3, NULL), "
           "(:q, :m, 100, 0), (:p, :f, 40, 0)",
           {{":p", po}, {":q", done}, {":m", foam}, {":f", fabric}});

    stock::RebuildBOMInventoryNumbers(d);
    // Foam: sku 3 open x (2 detail + 1 engineering), sku2 5 x (3 + 1).
    EXPECT_DOUBLE_EQ(bom(foam, "SpokenFor"), 3 * 3 + 5 * 4);
    EXPECT_DOUBLE_EQ(bom(foam, "OnOrder"), 15 + 3);
    // Frame: 3 open of sku; its NULL on-order had no open lines: 0.
    EXPECT_DOUBLE_EQ(bom(frame, "SpokenFor"), 3);
    EXPECT_DOUBLE_EQ(bom(frame, "OnOrder"), 0);
    EXPECT_DOUBLE_EQ(bom(fabric, "SpokenFor"), 77);
    EXPECT_DOUBLE_EQ(bom(fabric, "OnOrder"), 8);
    EXPECT_DOUBLE_EQ(bom(loose, "SpokenFor"), 5);
    EXPECT_FALSE(db().scalar("SELECT Quantity FROM BOMItem WHERE ID = :m", {{":m", loose}}).isNull());
    EXPECT_EQ(num("SELECT COUNT(*) FROM BOMAdjustments"), 0);

    // Reserved quantities are rounded to cents, half away from zero.
    d.exec("UPDATE BOMItemLinkEng SET Qty = 0.0015");
    // With foam's BOMItemLink rows removed, only row 2 left and no cuts, foam is reserved only
    // through the engineering quantity for sku2's 10 open units.
    d.exec("DELETE FROM BOMItemLink WHERE BOMItemID = :m", {{":m", foam}});
    d.exec("DELETE FROM OrderItems WHERE Row <> 2");
    d.exec("DELETE FROM ScheduleItems");
    stock::RebuildBOMInventoryNumbers(d);
    EXPECT_DOUBLE_EQ(bom(foam, "SpokenFor"), 0.02);  // 10 x 0.0015 = 0.015
}

TEST_F(RebuildTest, RawMaterialRebuildEqualsTheReservationPostings)
{
    Db& d = db();
    const qint64 o = order("Open", 12);
    line(o, 1, sku, 3, 0);
    line(o, 2, sku2, 2, 0);
    // Zeroed first, so the snapshot holds only what the two reservation calls post: 3 of sku and 2
    // of sku2, matching the open lines.
    d.exec("UPDATE BOMItem SET SpokenFor = 0");
    stock::ReserveBOMComponents(d, sku, 0, 3, "Order Entry: 1 tester");
    stock::ReserveBOMComponents(d, sku2, 0, 2, "Order Entry: 1 tester");
    const auto posted = d.all("SELECT ID, SpokenFor FROM BOMItem ORDER BY ID");
    stock::RebuildBOMInventoryNumbers(d);
    for (const Row& r : posted) {
        // Fabric is skipped because the BOM rebuild leaves fabric numbers as they were.
        if (r["ID"].toLongLong() != fabric) {
            EXPECT_DOUBLE_EQ(bom(r["ID"].toLongLong(), "SpokenFor"), r["SpokenFor"].toDouble()) << r["ID"].toLongLong();
        }
    }
}

TEST_F(RebuildTest, FabricStockComesFromTheRollsInStockOnlyWhileRollInventoryIsLive)
{
    Db& d = db();
    // A second fabric material in a 'Pillow Fabric' category that has no rolls.
    const qint64 pillowFabric = material("Ivory Yardage", d.insert("INSERT INTO BOMItemCategory (Name) VALUES ('Pillow Fabric')"));
    // Fabric rolls: 40 and 12.5 received and not deleted (NULL counts as not deleted), 30 not
    // received, 25 deleted and 0 yards. There is also a 60-yard roll on frame.
    d.exec("INSERT INTO RollSN (ItemID, Yards, Received, Deleted) VALUES "
           "(:f, 40, 1, 0), (:f, 12.5, 1, NULL), (:f, 30, 0, 0), (:f, 25, 1, 1), (:f, 0, 1, 0), (:m, 60, 1, 0)",
           {{":f", fabric}, {":m", frame}});
    // With the flag off, the rebuild leaves fabric at its seeded 100.
    MainMod::FabricRollInventoryLive = false;
    stock::RebuildFabricInventoryNumbers(d);
    EXPECT_DOUBLE_EQ(bom(fabric, "Quantity"), 100);
    MainMod::FabricRollInventoryLive = true;
    // With the flag on, fabric becomes 40 + 12.5 + 0 = 52.5.
    stock::RebuildFabricInventoryNumbers(d);
    // Reset at once so the global does not leak into later tests.
    MainMod::FabricRollInventoryLive = false;
    EXPECT_DOUBLE_EQ(bom(fabric, "Quantity"), 52.5);
    EXPECT_DOUBLE_EQ(bom(pillowFabric, "Quantity"), 0);
    // Frame keeps 100 despite its 60-yard roll, and fabric's SpokenFor is untouched by this
    // rebuild.
    EXPECT_DOUBLE_EQ(bom(frame, "Quantity"), 100);
    EXPECT_DOUBLE_EQ(bom(fabric, "SpokenFor"), 10);
}

} // namespace
