/*
 * Exercises the stock posting functions against the StockTest fixture, which provides sku, the
 * materials fabric, frame and foam, and helpers that read counters back. Finished-goods moves
 * update one ItemLocation row per SKU and location and log to Adjustments. Material reservations
 * and reliefs follow the item's bills and log to BOMAdjustments. Plant postings keep one
 * BOMItemLocation row per plant and material and log to BOMAdjustmentsLocation. The material
 * numbers below fit these per-unit bills: 12.5 fabric, 1 frame and 2 foam on the detail bill, plus
 * 1 foam on the engineering bill, with each material starting at 100 on hand and 10 reserved.
 * Other tests show that a posting rolls back with the caller's transaction and that concurrent
 * postings on separate connections add up exactly.
 */
#include "StockFixture.h"

#include "runtime/Clock.h"

#include <atomic>
#include <thread>

using namespace oe;
using namespace oe::test;
using oe::stock::FinishedGoodsMove;

namespace {

class PostingsTest : public StockTest {};

// A stock row as it stands before the movement: none, or counters (NULL
// where the optional is empty).
struct Start {
    // When false, no row is inserted and the counters are ignored.
    bool exists;
    // An empty optional is written as NULL.
    std::optional<double> quantity, spokenFor, onOrder;
};

TEST_F(PostingsTest, FinishedGoodsMovesAreRelativeCreateTheRowAndLogOneRowPerCounter)
{
    // Each case gives the movement, where an empty optional means that counter is not moved, and
    // the counters expected afterwards. logRows is one per movement given, zero included. For
    // example, in "shipment scan" the start of 5, 2, 7 moved by -1 and -1 gives 4, 1, 7 with two
    // log rows, and OnOrder is never touched.
    const struct {
        const char* name;
        Start start;
        std::optional<double> quantity, spokenFor;
        double wantQuantity, wantSpokenFor, wantOnOrder;
        int logRows;
    } cases[] = {
        {"check-in of a new SKU", {false, {}, {}, {}}, 1, {}, 1, 0, 0, 1},
        {"order line on a new SKU", {false, {}, {}, {}}, {}, 3, 0, 3, 0, 1},
        {"shipment scan", {true, 5, 2, 7}, -1, -1, 4, 1, 7, 2},
        {"NULL counters count as 0", {true, {}, {}, {}}, 2, -4, 2, -4, 0, 2},
        {"a zero movement still logs", {true, 3, 1, 0}, 0, {}, 3, 1, 0, 1},
        {"fractions are kept", {true, 2.5, 0, 0}, -0.25, {}, 2.25, 0, 0, 1},
    };
    // Cases use locations from 21 upward.
    int location = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++location;  // each case on a row of its own
        if (c.start.exists)
            db().exec("INSERT INTO ItemLocation (ItemID, Size1ID, Size2ID, ColorID, LocationID, Quantity, SpokenFor, OnOrder) "
                      "VALUES (:i, :a, :b, :c, :l, :q, :s, :o)",
                      {{":i", sku.ItemID}, {":a", sku.Size1ID}, {":b", sku.Size2ID}, {":c", sku.ColorID}, {":l", location},
                       {":q", c.start.quantity ? QVariant(*c.start.quantity) : QVariant()},
                       {":s", c.start.spokenFor ? QVariant(*c.start.spokenFor) : QVariant()},
                       {":o", c.start.onOrder ? QVariant(*c.start.onOrder) : QVariant()}});
        // EnteredDate is given explicitly, and every log row must carry it rather than the clock's
        // time.
        FinishedGoodsMove m;
        m.sku = sku;
        m.LocationID = location;
        m.Quantity = c.quantity;
        m.SpokenFor = c.spokenFor;
        m.Notes = "Order 7 Entry";
        m.EnteredDate = QDateTime(QDate(2026, 3, 4), QTime(9, 30));
        stock::PostFinishedGoods(db(), m);
        EXPECT_DOUBLE_EQ(stock(sku, location, "Quantity").toDouble(), c.wantQuantity);
        EXPECT_DOUBLE_EQ(stock(sku, location, "SpokenFor").toDouble(), c.wantSpokenFor);
        // Even when only SpokenFor moves on a new SKU, the created row has Quantity 0, not NULL.
        EXPECT_FALSE(stock(sku, location, "Quantity").isNull());
        EXPECT_DOUBLE_EQ(stock(sku, location, "OnOrder").toDouble(), c.wantOnOrder);
        // A move updates the existing row rather than adding another.
        EXPECT_EQ(num("SELECT COUNT(*) FROM ItemLocation WHERE LocationID = :l", {{":l", location}}), 1);
        const auto logs = db().all("SELECT AdjQty, AdjAcFor, AdjOrder, Notes, EnteredBy, EnteredDate FROM Adjustments "
                                   "WHERE LocationID = :l ORDER BY ID",
                                   {{":l", location}});
        ASSERT_EQ(int(logs.size()), c.logRows);
        // One counter per row, the other change left NULL.
        int at = 0;
        if (c.quantity) {
            EXPECT_DOUBLE_EQ(logs[at]["AdjQty"].toDouble(), *c.quantity);
            EXPECT_TRUE(logs[at]["AdjAcFor"].isNull());
            ++at;
        }
        if (c.spokenFor) {
            EXPECT_TRUE(logs[at]["AdjQty"].isNull());
            EXPECT_DOUBLE_EQ(logs[at]["AdjAcFor"].toDouble(), *c.spokenFor);
        }
        for (const Row& r : logs) {
            // A finished-goods move never sets AdjOrder.
            EXPECT_TRUE(r["AdjOrder"].isNull());
            EXPECT_EQ(r["Notes"].toString(), "Order 7 Entry");
            // EnteredBy is not a field of the move, yet each row carries the fixture's user name,
            // tester.
            EXPECT_EQ(r["EnteredBy"].toString(), "tester");
            EXPECT_EQ(toDateTime(r["EnteredDate"]), QDateTime(QDate(2026, 3, 4), QTime(9, 30)));
        }
    }
}

TEST_F(PostingsTest, ProcessPartQtyRowAlwaysAndTheCountersOnlyWithoutTheAutoServer)
{
    // The clock is fixed, so TranDate must equal Clock::now().
    Clock::set(QDateTime(QDate(2026, 5, 6), QTime(14, 0)));
    stock::PartQtyTransaction t;
    t.TranType = "FG Txfr To";
    t.LocationID = 12;
    t.sku = sku;
    t.TranQty = 4;
    t.Notes = "Transfer From A To B - restock";
    FinishedGoodsMove m;
    m.sku = sku;
    m.LocationID = 12;
    m.Quantity = 4;
    m.Notes = t.Notes;
    // The same transaction and move are posted twice, first with the auto server flag set and then
    // with it cleared.
    for (bool server : {true, false}) {
        SCOPED_TRACE(server ? "auto server" : "screens post");
        // ProcessPartQtyAutoServer is global MainMod state, so it is cleared again after the loop.
        MainMod::ProcessPartQtyAutoServer = server;
        stock::PostPartQty(db(), t, m);
    }
    MainMod::ProcessPartQtyAutoServer = false;
    // Both runs write a ProcessPartQty row.
    const auto rows = db().all("SELECT * FROM ProcessPartQty ORDER BY ID");
    ASSERT_EQ(rows.size(), 2u);
    for (const Row& r : rows) {
        EXPECT_EQ(r["TranType"].toString(), "FG Txfr To");
        // PlantID is 0, BodyFabricID holds the SKU's Size1ID, and SN is stored as an empty string,
        // not NULL.
        EXPECT_EQ(r["PlantID"].toLongLong(), 0);
        EXPECT_EQ(r["BodyFabricID"].toLongLong(), sku.Size1ID);
        EXPECT_DOUBLE_EQ(r["TranQty"].toDouble(), 4);
        EXPECT_EQ(r["SN"].toString(), "");
        EXPECT_FALSE(r["SN"].isNull());
        EXPECT_EQ(toDateTime(r["TranDate"]), Clock::now());
        EXPECT_EQ(r["EnteredBy"].toString(), "tester");
    }
    // Only the second run moved the counters.
    EXPECT_DOUBLE_EQ(stock(sku, 12, "Quantity").toDouble(), 4);
    EXPECT_EQ(num("SELECT COUNT(*) FROM Adjustments"), 1);
}

TEST_F(PostingsTest, BillPostingsMoveEachMaterialByItsBillsAndLogEachLine)
{
    Db& d = db();
    // Reserve 3 more of the first SKU: fabric 37.5, frame 3, foam 2*3 from
    // the detail bill and 1*3 from the engineering bill.
    stock::ReserveBOMComponents(d, sku, 2, 5, "Order Edit: 9 tester");
    // Reserve takes the old and new quantities, 2 and 5, and reserves the difference: fabric 10 +
    // 3 × 12.5 = 47.5.
    EXPECT_DOUBLE_EQ(bom(fabric, "SpokenFor"), 10 + 37.5);
    EXPECT_DOUBLE_EQ(bom(frame, "SpokenFor"), 13);
    EXPECT_DOUBLE_EQ(bom(foam, "SpokenFor"), 10 + 6 + 3);
    EXPECT_DOUBLE_EQ(bom(foam, "Quantity"), 100);
    // Four log rows: fabric, frame, and foam twice, once per bill. Foam's AdjAcFor rows add up to
    // 6 + 3 = 9.
    EXPECT_EQ(num("SELECT COUNT(*) FROM BOMAdjustments WHERE Notes = 'Order Edit: 9 tester'"), 4);
    EXPECT_DOUBLE_EQ(num("SELECT SUM(AdjAcFor) FROM BOMAdjustments WHERE BOMItemID = :m", {{":m", foam}}), 9);
    // Reservation logs only AdjAcFor, and the check reads the AdjQty and AdjOrder sums as 0.
    EXPECT_DOUBLE_EQ(num("SELECT SUM(AdjQty) + SUM(AdjOrder) FROM BOMAdjustments"), 0);

    // Relief of one unit: detail bill only, on hand and reserved both.
    d.exec("DELETE FROM BOMAdjustments");
    // The log is cleared first so the counts below cover only the relief.
    stock::RelieveBOMComponents(d, sku, 1, "Inventory Check In");
    // Relief lowers on hand and reserved alike: fabric goes from 100 to 87.5 and from 47.5 to 35,
    // and foam drops by its detail-bill 2 only.
    EXPECT_DOUBLE_EQ(bom(fabric, "Quantity"), 87.5);
    EXPECT_DOUBLE_EQ(bom(fabric, "SpokenFor"), 35);
    EXPECT_DOUBLE_EQ(bom(foam, "Quantity"), 98);
    // Three rows, one per detail-bill line.
    EXPECT_EQ(num("SELECT COUNT(*) FROM BOMAdjustments"), 3);
    EXPECT_DOUBLE_EQ(num("SELECT AdjQty FROM BOMAdjustments WHERE BOMItemID = :m", {{":m", fabric}}), -12.5);

    // Cut relief: categories holding the word; end-of-line relief: the
    // categories depleted there (a NULL flag is not).
    stock::RelieveCutComponents(d, sku, 2, "Cut Entry: 3/4/2026 | A1", "Fabric");
    // Cutting 2 units with the category word Fabric moves only fabric, 87.5 − 2 × 12.5 = 62.5, and
    // frame stays at 99.
    EXPECT_DOUBLE_EQ(bom(fabric, "Quantity"), 62.5);
    EXPECT_DOUBLE_EQ(bom(frame, "Quantity"), 99);
    // End-of-line relief of 1 takes frame from 99 to 98, while foam stays at 98.
    stock::RelieveEOLComponents(d, sku, 1, "EOL: Line 1 | 0000012345");
    EXPECT_DOUBLE_EQ(bom(frame, "Quantity"), 98);
    EXPECT_DOUBLE_EQ(bom(foam, "Quantity"), 98);

    // A NULL counter counts as 0 and moves.
    d.exec("UPDATE BOMItem SET SpokenFor = NULL, Quantity = NULL WHERE ID = :m", {{":m", frame}});
    // With both frame counters set to NULL, a relief of 1 leaves −1 in each.
    stock::RelieveBOMComponents(d, sku, 1, "Inventory Check In");
    EXPECT_DOUBLE_EQ(bom(frame, "Quantity"), -1);
    EXPECT_DOUBLE_EQ(bom(frame, "SpokenFor"), -1);

    // A SKU without bills posts nothing.
    const qint64 before = qint64(num("SELECT COUNT(*) FROM BOMAdjustments"));
    // Item 999 has no bills, so the log count must not change.
    stock::RelieveBOMComponents(d, {999, 1, 1, 1}, 1, "Inventory Check In");
    EXPECT_EQ(qint64(num("SELECT COUNT(*) FROM BOMAdjustments")), before);
}

TEST_F(PostingsTest, OnOrderAndReceiptMoveOneMaterialAndZeroDoesNothing)
{
    Db& d = db();
    // An on-order change of zero and a receipt of zero write no log rows.
    stock::AddBOMOnOrder(d, foam, 0, "PO Edit: 5 tester");
    stock::ReceiveBOMOnOrder(d, foam, 0, "PO Receipt: 5 tester");
    EXPECT_EQ(num("SELECT COUNT(*) FROM BOMAdjustments"), 0);
    stock::AddBOMOnOrder(d, foam, 40, "PO Edit: 5 tester");
    // A receipt moves on hand up and on order down by the same amount. Ordering 40 and then
    // receiving 15 gives 25 on order and 115 on hand, and receiving −5 then gives 30 and 110.
    stock::ReceiveBOMOnOrder(d, foam, 15, "PO Receipt: 5 tester");
    stock::ReceiveBOMOnOrder(d, foam, -5, "PO Receipt: 5 tester");
    EXPECT_DOUBLE_EQ(bom(foam, "OnOrder"), 30);
    EXPECT_DOUBLE_EQ(bom(foam, "Quantity"), 110);
    const auto logs = d.all("SELECT AdjQty, AdjAcFor, AdjOrder FROM BOMAdjustments ORDER BY ID");
    ASSERT_EQ(logs.size(), 3u);
    // The −5 receipt logs AdjQty −5 and AdjOrder +5.
    EXPECT_DOUBLE_EQ(logs[2]["AdjQty"].toDouble(), -5);
    EXPECT_DOUBLE_EQ(logs[2]["AdjOrder"].toDouble(), 5);
    // A material that is not there moves nothing and logs nothing.
    stock::AddBOMOnOrder(d, 987654, 3, "PO Edit: 5 tester");
    // ID 987654 names no material.
    EXPECT_EQ(num("SELECT COUNT(*) FROM BOMAdjustments"), 3);
}

TEST_F(PostingsTest, PlantPostingsUpsertOneRowPerPlantAndMaterial)
{
    Db& d = db();
    // Returns the plant row, or an empty result when there is none.
    auto plantRow = [&](qint64 plant, qint64 mat) {
        return d.one("SELECT Quantity, OnOrder, SpokenFor FROM BOMItemLocation WHERE LocationID = :p AND BOMItemID = :m",
                     {{":p", plant}, {":m", mat}});
    };
    // First postings create the row with the moved counters, the others 0.
    stock::ReserveBOMComponentsAtLocation(d, sku, 0, 3, "Order Entry: 4 tester", 2);
    // Reserving from 0 to 3 at plant 2 creates rows with fabric at 3 × 12.5 = 37.5 reserved and
    // foam at 3 × (2 + 1) = 9. The untouched counters start at 0.
    auto r = plantRow(2, fabric);
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ((*r)["SpokenFor"].toDouble(), 37.5);
    EXPECT_DOUBLE_EQ((*r)["Quantity"].toDouble(), 0);
    EXPECT_DOUBLE_EQ((*r)["OnOrder"].toDouble(), 0);
    EXPECT_DOUBLE_EQ((*plantRow(2, foam))["SpokenFor"].toDouble(), 9);
    // End-of-line relief of 2 at plant 3 puts frame at −2 on hand and −2 reserved, and creates no
    // foam row.
    stock::RelieveEOLComponentsAtLocation(d, sku, 2, "EOL: Line 1 | 0000000001", 3);
    r = plantRow(3, frame);
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ((*r)["Quantity"].toDouble(), -2);
    EXPECT_DOUBLE_EQ((*r)["SpokenFor"].toDouble(), -2);
    EXPECT_FALSE(plantRow(3, foam));
    // Putting 5 on order creates foam's plant-3 row, and the 0 call leaves it at 5.
    stock::AddBOMLocationOnOrder(d, foam, 5, "PO Edit: 8 tester", 3);
    stock::AddBOMLocationOnOrder(d, foam, 0, "PO Edit: 8 tester", 3);
    EXPECT_DOUBLE_EQ((*plantRow(3, foam))["OnOrder"].toDouble(), 5);

    // NULL counters count as 0; both changes 0 write nothing.
    d.exec("UPDATE BOMItemLocation SET Quantity = NULL, OnOrder = NULL WHERE LocationID = 3 AND BOMItemID = :m", {{":m", foam}});
    const double logs = num("SELECT COUNT(*) FROM BOMAdjustmentsLocation");
    // The arguments are material, on-hand change, on-order change, notes, plant and reason ID.
    // With both changes 0, no log row is added.
    stock::AdjustBOMItemLocation(d, foam, 0, 0, "Inventory Adjustment: none", 3, 4);
    EXPECT_DOUBLE_EQ(num("SELECT COUNT(*) FROM BOMAdjustmentsLocation"), logs);
    // Starting from NULL, +7 leaves Quantity at 7 and OnOrder reads as 0.
    stock::AdjustBOMItemLocation(d, foam, 7, 0, "Inventory Adjustment: found", 3, 4);
    r = plantRow(3, foam);
    EXPECT_DOUBLE_EQ((*r)["Quantity"].toDouble(), 7);
    EXPECT_DOUBLE_EQ((*r)["OnOrder"].toDouble(), 0);

    // A transfer between plants: two postings, each logged with reason 0.
    stock::AdjustBOMItemLocation(d, foam, -4, 0, "Inventory Transfer: move", 3, 0);
    // 7 − 4 = 3 remains at plant 3, and plant 1 gets a new row with 4.
    stock::AdjustBOMItemLocation(d, foam, 4, 0, "Inventory Transfer: move", 1, 0);
    EXPECT_DOUBLE_EQ((*plantRow(3, foam))["Quantity"].toDouble(), 3);
    EXPECT_DOUBLE_EQ((*plantRow(1, foam))["Quantity"].toDouble(), 4);
    const auto moves = d.all("SELECT LocationID, AdjQty, ReasonID FROM BOMAdjustmentsLocation "
                             "WHERE Notes = 'Inventory Transfer: move' ORDER BY ID");
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_DOUBLE_EQ(moves[0]["AdjQty"].toDouble(), -4);
    // Reason 0 is stored as 0, not NULL.
    EXPECT_EQ(moves[1]["ReasonID"].toLongLong(), 0);
    EXPECT_FALSE(moves[1]["ReasonID"].isNull());
    // Postings update plant 3's foam row and never add a second one.
    EXPECT_EQ(num("SELECT COUNT(*) FROM BOMItemLocation WHERE LocationID = 3 AND BOMItemID = :m", {{":m", foam}}), 1);
}

// A posting is all or nothing inside the caller's transaction.
TEST_F(PostingsTest, APostingJoinsTheCallersTransaction)
{
    Db& d = db();
    // The throw after both postings must undo them: no stock row, no logs, and fabric still at
    // 100.
    EXPECT_THROW(d.transact([&] {
        FinishedGoodsMove m;
        m.sku = sku;
        m.Quantity = 1;
        m.Notes = "Inventory Check In";
        stock::PostFinishedGoods(d, m);
        stock::RelieveBOMComponents(d, sku, 1, "Inventory Check In");
        throw DbError("the caller's next step failed");
    }),
                 DbError);
    EXPECT_EQ(num("SELECT COUNT(*) FROM ItemLocation"), 0);
    EXPECT_EQ(num("SELECT COUNT(*) FROM Adjustments"), 0);
    EXPECT_EQ(num("SELECT COUNT(*) FROM BOMAdjustments"), 0);
    EXPECT_DOUBLE_EQ(bom(fabric, "Quantity"), 100);
}

// Eight workstations posting the same new SKU and plant row at once lose
// nothing and make one row each.
TEST_F(PostingsTest, ConcurrentPostingsToOneSkuLoseNothing)
{
    // Skipped on engines other than PostgreSQL.
    if (TestDb::engine() != Engine::PostgreSQL)
        GTEST_SKIP() << "concurrent connections are tested on PostgreSQL";
    constexpr int kThreads = 8, kEach = 25;
    // An exception cannot leave a thread, so each thread counts its failure in an atomic shared by
    // all the threads.
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            try {
                // Each thread opens its own connection, so the transactions run on separate
                // sessions at the same time.
                auto c = tdb_->connect();
                for (int i = 0; i < kEach; ++i) {
                    c->transact([&] {
                        FinishedGoodsMove m;
                        m.sku = sku;
                        m.LocationID = 30;
                        m.Quantity = 1;
                        // Odd threads reserve +1 and even threads −1. With four of each, SpokenFor
                        // nets to 0.
                        m.SpokenFor = t % 2 ? 1.0 : -1.0;
                        m.Notes = "Inventory Check In";
                        stock::PostFinishedGoods(*c, m);
                        stock::AdjustBOMItemLocation(*c, foam, 1, 0.5, "Inventory Adjustment: count", 4, 0);
                        stock::RelieveBOMComponents(*c, sku, 1, "Inventory Check In");
                    });
                }
            } catch (...) {
                ++failures;
            }
        });
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(failures.load(), 0);
    // n = 8 × 25 = 200 transactions.
    const int n = kThreads * kEach;
    EXPECT_DOUBLE_EQ(stock(sku, 30, "Quantity").toDouble(), n);
    EXPECT_DOUBLE_EQ(stock(sku, 30, "SpokenFor").toDouble(), 0);
    EXPECT_EQ(num("SELECT COUNT(*) FROM ItemLocation"), 1);
    // Each finished-goods move changes two counters, so there are two Adjustments rows per
    // transaction: 400.
    EXPECT_EQ(num("SELECT COUNT(*) FROM Adjustments"), 2 * n);
    EXPECT_DOUBLE_EQ(num("SELECT Quantity FROM BOMItemLocation WHERE LocationID = 4"), n);
    // 200 × 0.5 = 100 on order at plant 4.
    EXPECT_DOUBLE_EQ(num("SELECT OnOrder FROM BOMItemLocation WHERE LocationID = 4"), n * 0.5);
    EXPECT_EQ(num("SELECT COUNT(*) FROM BOMItemLocation"), 1);
    // Fabric: 100 − 12.5 × 200 = −2400, while the logged AdjQty sums to −2500.
    EXPECT_DOUBLE_EQ(bom(fabric, "Quantity"), 100 - 12.5 * n);
    EXPECT_DOUBLE_EQ(num("SELECT SUM(AdjQty) FROM BOMAdjustments WHERE BOMItemID = :m", {{":m", fabric}}), -12.5 * n);
}

} // namespace
