/*
 * Tests the fabric roll count. LoadRollGrid lists RollSN rolls in stock through name and warehouse
 * filters. MatchRollScans ticks rolls from InventoryCountFabric scans. SaveRollAdjustment removes
 * the unticked rolls still in stock, logs each in BOMAdjustments and rebuilds the fabric's
 * quantity. The fixture fixes the clock, which appears in log notes, and resets the live
 * roll-inventory flag afterwards.
 */
#include "StockFixture.h"

#include "runtime/Clock.h"
#include "runtime/Grid.h"
#include "stock/FabricAdjustment.h"

using namespace oe;
using namespace oe::test;
namespace RollCol = stock::RollCol;

namespace {

class FabricAdjustmentTest : public StockTest {
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        Clock::set(QDateTime(QDate(2026, 7, 8), QTime(14, 5, 9)));
    }
    void TearDown() override
    {
        MainMod::FabricRollInventoryLive = false;
        Clock::reset();
        StockTest::TearDown();
    }
    // Every roll is for the fixture's fabric on PO 77 row 2, shown in the grid as "77-2"; received
    // = 0 or deleted = 1 keeps a roll off the list.
    qint64 roll(const char* name, double yards, const char* whse, int received = 1, int deleted = 0, const char* alu = "A")
    {
        return db().insert("INSERT INTO RollSN (ItemID, ItemName, Yards, WarehouseLocation, Received, Deleted, ALU, POID, PORow) "
                           "VALUES (:m, :n, :y, :w, :r, :d, :alu, 77, 2)",
                           {{":m", fabric}, {":n", QString::fromLatin1(name)}, {":y", yards}, {":w", QString::fromLatin1(whse)},
                            {":r", received}, {":d", deleted}, {":alu", QString::fromLatin1(alu)}});
    }
    static std::vector<qint64> listed(const Grid& g)
    {
        std::vector<qint64> out;
        for (int r = 1; r < g.Rows(); ++r)
            out.push_back(g.TextMatrix(r, RollCol::SN).toLongLong());
        return out;
    }
    void countScan(qint64 sn, int deleted = 0)
    {
        db().exec("INSERT INTO InventoryCountFabric (SN, Deleted, ScannerID) VALUES (:sn, :d, 'Gun 2')", {{":sn", sn}, {":d", deleted}});
    }
};

TEST_F(FabricAdjustmentTest, TheListTakesRollsInStockThroughItsFilters)
{
    const qint64 a = roll("Linen Natural", 40.125, "A-01");
    const qint64 b = roll("Blue Linen", 12, "B-01/A");
    const qint64 c = roll("Velvet", 8, "A-02");
    roll("Linen Natural", 0, "A-01");       // empty
    roll("Linen Natural", 5, "A-01", 0);    // not received
    roll("Linen Natural", 5, "A-01", 1, 1); // deleted
    // Expected rows follow roll names alphabetically. The name filter matches anywhere, ignoring
    // case; the warehouse filter matches only at the start, so "A" skips "B-01/A". A quote is
    // taken as text and finds nothing.
    const struct {
        const char* name;
        const char* sku;
        const char* whse;
        std::vector<qint64> want;
    } cases[] = {
        {"no filter", "", "", {b, a, c}},
        {"name anywhere", "linen", "", {b, a}},
        {"location at the start only", "", "A-", {a, c}},
        {"both", "Linen", "A", {a}},
        {"a quote in a filter", "O'Neil", "", {}},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        Grid g;
        EXPECT_EQ(stock::LoadRollGrid(db(), g, t.sku, t.whse), qint64(t.want.size()));
        EXPECT_EQ(listed(g), t.want);
    }
    Grid g;
    stock::LoadRollGrid(db(), g, "", "");
    // Row 2 is roll a, 40.125 yards.
    EXPECT_EQ(g.TextMatrix(2, RollCol::Yards), "40.12");  // 2 decimals, half to even
    EXPECT_EQ(g.TextMatrix(2, RollCol::PORow), "77-2");
}

TEST_F(FabricAdjustmentTest, ScansTickRollsAndSaveRemovesTheRestStillInStock)
{
    MainMod::FabricRollInventoryLive = true;
    const qint64 a = roll("Linen", 40.5, "A-01");
    const qint64 b = roll("Linen", 12, "A-02");
    const qint64 c = roll("Linen", 8, "A-03");
    const qint64 d = roll("Linen", 3, "A-04");
    // Roll a is scanned twice and both scans count: matched is 2 and yards 2 × 40.5 = 81. c's scan
    // is cleared, so c stays unticked, and 9999 names no roll.
    countScan(a);
    countScan(a);
    countScan(c, 1);  // cleared
    countScan(9999);
    Grid g;
    stock::LoadRollGrid(db(), g, "", "");
    const stock::ScanMatch m = stock::MatchRollScans(db(), g);
    EXPECT_EQ(m.matched, 2);
    EXPECT_DOUBLE_EQ(m.yards, 81);
    EXPECT_EQ(m.missing, QStringList({"9999"}));
    // Another station removes d before the save.
    db().exec("UPDATE RollSN SET Deleted = 1 WHERE ID = :id", {{":id", d}});
    // b and c are unticked and removed; d, removed since the load, is skipped, so the save returns
    // 2. Each log row holds minus the roll's yards, a note of reason, serial and clock time, and
    // the save's date at midnight.
    EXPECT_EQ(stock::SaveRollAdjustment(db(), g, "July count", QDate(2026, 7, 1)), 2);
    EXPECT_FALSE(toFlag(db().scalar("SELECT Deleted FROM RollSN WHERE ID = :id", {{":id", a}})));
    for (qint64 gone : {b, c}) {
        const auto r = db().one("SELECT Deleted, DeletedBy, DeletedDate FROM RollSN WHERE ID = :id", {{":id", gone}});
        EXPECT_TRUE(toFlag(r->value(0)));
        EXPECT_EQ(r->value(1).toString(), "tester");
    }
    const auto logs = db().all("SELECT AdjQty, Notes, EnteredDate, BOMItemID, ReasonID FROM BOMAdjustments ORDER BY ID");
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_DOUBLE_EQ(logs[0].value(0).toDouble(), -12);
    EXPECT_EQ(logs[0].value(1).toString(), QString("July count SN: %1 Date: 7/8/2026 2:05:09 PM").arg(b));
    EXPECT_EQ(toDateTime(logs[0].value(2)), QDateTime(QDate(2026, 7, 1), QTime(0, 0)));
    EXPECT_EQ(logs[0].value(3).toLongLong(), fabric);
    EXPECT_TRUE(logs[0].value(4).isNull());
    EXPECT_DOUBLE_EQ(logs[1].value(0).toDouble(), -8);
    // The fabric's stock is rebuilt from the rolls left: 40.5 yards.
    EXPECT_DOUBLE_EQ(bom(fabric, "Quantity"), 40.5);
}

} // namespace
