/*
 * Tests the unit count and manual removal lists: which ItemSN units LoadUnitGrid lists for given
 * run and ship dates, how MatchUnitScans ticks scanned units, how SaveUnitAdjustment removes, logs
 * and rebuilds stock, and how ReactivateUnits restores units. Each test loads a Grid, changes its
 * ticks and saves from it, so the grid rows are the save's input. The fixture fixes the clock and
 * clears the posting-server flag after each test. Retried and concurrent saves are checked to log
 * each removal once.
 */
#include "StockFixture.h"

#include "runtime/Clock.h"
#include "runtime/Grid.h"
#include "stock/CountAdjustment.h"
#include "support/Transactions.h"

#include <atomic>
#include <map>
#include <set>

using namespace oe;
using namespace oe::test;
namespace UnitCol = stock::UnitCol;
using stock::UnitList;

namespace {

class CountAdjustmentTest : public StockTest {
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        Clock::set(QDateTime(QDate(2026, 7, 8), QTime(14, 5, 9)));
    }
    // ProcessPartQtyAutoServer and the clock are process-wide, so they are put back here or a case
    // that sets them would leak into later tests.
    void TearDown() override
    {
        MainMod::ProcessPartQtyAutoServer = false;
        Clock::reset();
        StockTest::TearDown();
    }
    // A unit of `s` scanned into stock on the day at the location.
    qint64 unit(const stock::Sku& s, qint64 location, QDateTime scanned = QDateTime(QDate(2026, 7, 1), QTime(9, 0)),
                const char* style = "Aspen Sofa")
    {
        // An invalid `scanned` is stored as NULL, giving a unit never scanned in; Shipped and
        // Deleted start at 0, so the unit is in stock.
        return db().insert("INSERT INTO ItemSN (StyleID, BodyFabricID, PillowFabricID, MiscID, StyleName, LocationID, "
                           "ScannedDate, Shipped, Deleted) VALUES (:i, :a, :b, :c, :n, :l, :at, 0, 0)",
                           {{":i", s.ItemID}, {":a", s.Size1ID}, {":b", s.Size2ID}, {":c", s.ColorID},
                            {":n", QString::fromLatin1(style)}, {":l", location},
                            {":at", scanned.isValid() ? QVariant(scanned) : QVariant()}});
    }
    // Row 0 is the header, so the search starts at 1; −1 means the serial is not listed.
    int rowOf(const Grid& g, qint64 sn)
    {
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, UnitCol::SN) == QString::number(sn))
                return r;
        return -1;
    }
    int count(const char* sql, const Params& p = {}) { return db().scalar(QString::fromLatin1(sql), p).toInt(); }
    // Adds a scan of serial `sn`, written as text, to the named table; `deleted` = 1 marks a
    // cleared scan.
    void scan(const char* table, qint64 sn, int deleted = 0)
    {
        db().exec(QStringLiteral("INSERT INTO %1 (SN, Deleted) VALUES (:sn, :d)").arg(QLatin1String(table)),
                  {{":sn", QString::number(sn)}, {":d", deleted}});
    }
};

// What another station did to the unit between the load and the save.
enum class Meanwhile { Nothing, Shipped, Removed };

TEST_F(CountAdjustmentTest, SavesRemoveOnlyUnitsStillInStockLogThemAndRebuild)
{
    // ItemLocation is seeded with a stale 5 for the SKU at location 30, so stockAfter shows
    // whether the save rebuilt it: 1 when one unit is left, 2 when both are. It stays 5 only for
    // the count saved under the posting server. The count writes a ProcessPartQty row with or
    // without the server, the removal never does. On the count list an unticked unit is removed;
    // on the removal list a ticked one is.
    const struct {
        const char* name;
        UnitList list;
        bool ticked;  // the target unit's box
        bool autoServer;
        Meanwhile meanwhile;
        bool removed;
        int partQtyRows, adjustmentRows;
        double stockAfter;  // the SKU's quantity at the location; 5 was stale
    } cases[] = {
        {"count: unticked leaves", UnitList::Count, false, false, Meanwhile::Nothing, true, 1, 1, 1},
        {"count: ticked stays", UnitList::Count, true, false, Meanwhile::Nothing, false, 0, 0, 2},
        {"count under the posting server", UnitList::Count, false, true, Meanwhile::Nothing, true, 1, 0, 5},
        {"count: shipped meanwhile", UnitList::Count, false, false, Meanwhile::Shipped, false, 0, 0, 1},
        {"count: removed meanwhile", UnitList::Count, false, false, Meanwhile::Removed, false, 0, 0, 1},
        {"removal: ticked leaves", UnitList::Removal, true, false, Meanwhile::Nothing, true, 0, 1, 1},
        {"removal under the posting server", UnitList::Removal, true, true, Meanwhile::Nothing, true, 0, 1, 1},
        {"removal: unticked stays", UnitList::Removal, false, false, Meanwhile::Nothing, false, 0, 0, 2},
        {"removal: shipped meanwhile", UnitList::Removal, true, false, Meanwhile::Shipped, false, 0, 0, 1},
    };
    const qint64 location = 30;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from empty unit, log and stock tables so its counts stand alone.
        for (const char* t : {"ItemSN", "ProcessPartQty", "Adjustments", "ItemLocation"})
            db().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        MainMod::ProcessPartQtyAutoServer = c.autoServer;
        const qint64 target = unit(sku, location);
        const qint64 kept = unit(sku, location);
        db().exec("INSERT INTO ItemLocation (ItemID, Size1ID, Size2ID, ColorID, LocationID, Quantity, SpokenFor, OnOrder) "
                  "VALUES (:i, :a, :b, :c, :l, 5, 0, 0)",
                  {{":i", sku.ItemID}, {":a", sku.Size1ID}, {":b", sku.Size2ID}, {":c", sku.ColorID}, {":l", location}});
        Grid g;
        // Both units were scanned in on 2026-07-01, before the dates passed, so both are listed.
        ASSERT_EQ(stock::LoadUnitGrid(db(), g, c.list, QDate(2026, 7, 8), QDate(2026, 7, 8)), 2);
        g.setChecked(rowOf(g, target), UnitCol::Scanned, c.ticked);
        // The other unit is kept: ticked on the count, unticked on the removal.
        g.setChecked(rowOf(g, kept), UnitCol::Scanned, c.list == UnitList::Count);
        // These updates come after the load, so the save must recheck each unit: one shipped or
        // removed since then is neither removed again nor logged.
        if (c.meanwhile == Meanwhile::Shipped)
            db().exec("UPDATE ItemSN SET Shipped = 1 WHERE ID = :id", {{":id", target}});
        if (c.meanwhile == Meanwhile::Removed)
            db().exec("UPDATE ItemSN SET Deleted = 1, DeletedBy = 'annex' WHERE ID = :id", {{":id", target}});

        // The return is the number of units removed. The date argument becomes the Adjustments
        // EnteredDate at midnight, while DeletedDate takes the clock.
        EXPECT_EQ(stock::SaveUnitAdjustment(db(), g, c.list, "Recount", QDate(2026, 7, 6)), c.removed ? 1 : 0);
        const auto row = db().one("SELECT Deleted, DeletedBy, DeletedDate FROM ItemSN WHERE ID = :id", {{":id", target}});
        // Deleted may come from this save or from the earlier removal; DeletedBy and DeletedDate
        // are checked only when this save set it.
        EXPECT_EQ(toFlag(row->value(0)), c.removed || c.meanwhile == Meanwhile::Removed);
        if (c.removed) {
            EXPECT_EQ(row->value(1).toString(), "tester");
            EXPECT_EQ(toDateTime(row->value(2)), QDateTime(QDate(2026, 7, 8), QTime(14, 5, 9)));
        }
        EXPECT_FALSE(toFlag(db().scalar("SELECT Deleted FROM ItemSN WHERE ID = :id", {{":id", kept}})));
        EXPECT_EQ(count("SELECT COUNT(*) FROM ProcessPartQty"), c.partQtyRows);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Adjustments"), c.adjustmentRows);
        // Stock is rebuilt even when nothing was removed: in the shipped-meanwhile cases the kept
        // unit alone gives 1.
        EXPECT_DOUBLE_EQ(stock(sku, location, "Quantity").toDouble(), c.stockAfter);
        const QString note = QStringLiteral("Recount SN: ") + QString::number(target);
        if (c.partQtyRows) {
            const auto p = db().one("SELECT TranType, TranQty, SN, Notes, LocationID, PlantID, ItemID, BodyFabricID, "
                                    "PillowFabricID, MiscID, EnteredBy FROM ProcessPartQty");
            EXPECT_EQ(p->value(0).toString(), "Inv Adj");
            EXPECT_DOUBLE_EQ(p->value(1).toDouble(), -1);
            EXPECT_EQ(p->value(2).toString(), QString::number(target));
            EXPECT_EQ(p->value(3).toString(), note);
            EXPECT_EQ(p->value(4).toLongLong(), location);
            // PlantID is written as 0 and the SKU's four IDs are copied from the unit row.
            EXPECT_EQ(p->value(5).toLongLong(), 0);
            EXPECT_EQ(stock::Sku({p->value(6).toLongLong(), p->value(7).toLongLong(), p->value(8).toLongLong(),
                                  p->value(9).toLongLong()}),
                      sku);
            EXPECT_EQ(p->value(10).toString(), "tester");
        }
        if (c.adjustmentRows) {
            const auto a = db().one("SELECT AdjQty, Notes, EnteredDate, LocationID, ItemID FROM Adjustments");
            EXPECT_DOUBLE_EQ(a->value(0).toDouble(), -1);
            // Both notes give the reason and the serial; the removal list prefixes "SN Manual
            // Removal: ".
            EXPECT_EQ(a->value(1).toString(), c.list == UnitList::Removal ? "SN Manual Removal: " + note : note);
            EXPECT_EQ(toDateTime(a->value(2)), QDateTime(QDate(2026, 7, 6), QTime(0, 0)));
            EXPECT_EQ(a->value(3).toLongLong(), location);
            EXPECT_EQ(a->value(4).toLongLong(), sku.ItemID);
        }
    }
}

TEST_F(CountAdjustmentTest, ARetriedSaveWritesEachLogRowOnce)
{
    const qint64 a = unit(sku, 30), b = unit(sku2, 31);
    Grid g;
    // Nothing is ticked, so on the count list both units, at locations 30 and 31, are due for
    // removal.
    stock::LoadUnitGrid(db(), g, UnitList::Count, QDate(2026, 7, 8), QDate(2026, 7, 8));
    // One attempt of the save fails (failures() reads 1); the retry must still remove both units
    // with one ProcessPartQty and one Adjustments row each.
    FailFirstAttempts fail(db());
    EXPECT_EQ(stock::SaveUnitAdjustment(db(), g, UnitList::Count, "Recount", QDate(2026, 7, 8)), 2);
    EXPECT_EQ(fail.failures(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ProcessPartQty"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Adjustments"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemSN WHERE Deleted = 1 AND ID IN (:a, :b)", {{":a", a}, {":b", b}}), 2);
}

// A unit's place in the count list by its dates; the removal list takes
// every unit in stock.
TEST_F(CountAdjustmentTest, TheListsHoldTheUnitsInStockAsOfTheirDates)
{
    // Two shipments, dated on and after the ship date 2026-07-08 passed below.
    const qint64 early = db().insert("INSERT INTO Shipment (ShipDate) VALUES (:d)", {{":d", QDate(2026, 7, 8)}});
    const qint64 late = db().insert("INSERT INTO Shipment (ShipDate) VALUES (:d)", {{":d", QDate(2026, 7, 9)}});
    const QDateTime dayBefore(QDate(2026, 7, 9), QTime(23, 0));
    // Run date 2026-07-10, ship date 2026-07-08. The count list takes undeleted units scanned in
    // by midnight starting the run date, unshipped or shipped on a shipment dated after the ship
    // date, at any location or none. The removal list also takes units scanned later on the run
    // date, but drops every shipped unit.
    const struct {
        const char* name;
        QDateTime scanned;
        int shipped;
        qint64 shipment;
        int deleted;
        qint64 location;
        bool inCount, inRemoval;
    } cases[] = {
        {"in stock", dayBefore, 0, 0, 0, 10, true, true},
        {"another location", dayBefore, 0, 0, 0, 40, true, true},
        {"no location", dayBefore, 0, 0, 0, -1, true, true},
        {"midnight of the run date", QDateTime(QDate(2026, 7, 10), QTime(0, 0)), 0, 0, 0, 10, true, true},
        {"scanned on the run date", QDateTime(QDate(2026, 7, 10), QTime(0, 0, 1)), 0, 0, 0, 10, false, true},
        {"never scanned in", QDateTime(), 0, 0, 0, 10, false, false},
        {"shipped after the ship date", dayBefore, 1, late, 0, 10, true, false},
        {"shipped on the ship date", dayBefore, 1, early, 0, 10, false, false},
        {"shipped without a shipment", dayBefore, 1, 0, 0, 10, false, false},
        {"deleted", dayBefore, 0, 0, 1, 10, false, false},
    };
    std::map<qint64, const char*> names;
    std::set<qint64> inCount, inRemoval;
    for (const auto& c : cases) {
        // A location of −1 and a shipment of 0 are stored as NULL.
        const qint64 id = db().insert(
            "INSERT INTO ItemSN (StyleID, BodyFabricID, PillowFabricID, MiscID, StyleName, ScannedDate, Shipped, ShipmentID, "
            "Deleted, LocationID) VALUES (:i, :a, :b, :c, :n, :at, :s, :sh, :d, :l)",
            {{":i", sku.ItemID}, {":a", sku.Size1ID}, {":b", sku.Size2ID}, {":c", sku.ColorID}, {":n", QString::fromLatin1(c.name)},
             {":at", c.scanned.isValid() ? QVariant(c.scanned) : QVariant()}, {":s", c.shipped},
             {":sh", c.shipment ? QVariant(c.shipment) : QVariant()}, {":d", c.deleted},
             {":l", c.location > 0 ? QVariant(c.location) : QVariant()}});
        names[id] = c.name;
        if (c.inCount)
            inCount.insert(id);
        if (c.inRemoval)
            inRemoval.insert(id);
    }
    for (UnitList list : {UnitList::Count, UnitList::Removal}) {
        Grid g;
        const qint64 n = stock::LoadUnitGrid(db(), g, list, QDate(2026, 7, 10), QDate(2026, 7, 8));
        std::set<qint64> listed;
        for (int r = 1; r < g.Rows(); ++r)
            listed.insert(g.TextMatrix(r, UnitCol::SN).toLongLong());
        const auto& want = list == UnitList::Count ? inCount : inRemoval;
        EXPECT_EQ(n, qint64(want.size()));
        for (const auto& [id, name] : names)
            EXPECT_EQ(listed.count(id) == 1, want.count(id) == 1) << name << (list == UnitList::Count ? " (count)" : " (removal)");
        // The count grid has one column more than the removal grid; UnitColumn gives a column's
        // index in the given list. The size column is loaded but hidden.
        EXPECT_EQ(g.Cols(), list == UnitList::Count ? 16 : 15);
        EXPECT_EQ(g.TextMatrix(0, stock::UnitColumn(list, UnitCol::CustomerOrder)), "Customer | Order");
        EXPECT_TRUE(g.ColHidden(stock::UnitColumn(list, UnitCol::Size1ID)));
    }
}

TEST_F(CountAdjustmentTest, ScansTickTheFirstRowOfEachSerialAndReportTheRest)
{
    const qint64 a = unit(sku, 10, QDateTime(QDate(2026, 7, 1), QTime(9, 0)), "Aspen");
    const qint64 b = unit(sku, 10, QDateTime(QDate(2026, 7, 1), QTime(9, 0)), "Birch");
    const qint64 c = unit(sku, 10, QDateTime(QDate(2026, 7, 1), QTime(9, 0)), "Cedar");
    // b is scanned in both tables, a only by a cleared scan, and 999999, 888888 and "12x" name no
    // unit.
    scan("InventoryScanData", b);
    scan("InventoryScanData", 999999);
    scan("InventoryScanData", a, 1);  // cleared: not counted
    scan("InventoryCountFinishedGoods", b);
    scan("InventoryCountFinishedGoods", 888888);
    db().exec("INSERT INTO InventoryScanData (SN, Deleted) VALUES ('12x', 0)");
    for (UnitList list : {UnitList::Count, UnitList::Removal}) {
        SCOPED_TRACE(list == UnitList::Count ? "count" : "removal");
        Grid g;
        stock::LoadUnitGrid(db(), g, list, QDate(2026, 7, 8), QDate(2026, 7, 8));
        // The count list reads both scan tables and the removal list only InventoryScanData, so b
        // matches twice on the count and once on removal. Serials with no unit come back in
        // `missing`; a's cleared scan is neither matched nor reported. The grid scrolls to b's
        // row.
        const stock::ScanMatch m = stock::MatchUnitScans(db(), g, list);
        EXPECT_FALSE(g.IsChecked(rowOf(g, a), 0));
        EXPECT_TRUE(g.IsChecked(rowOf(g, b), 0));
        EXPECT_FALSE(g.IsChecked(rowOf(g, c), 0));
        EXPECT_EQ(g.TopRow(), rowOf(g, b));
        if (list == UnitList::Count) {
            EXPECT_EQ(m.matched, 2);  // in both tables: counted twice
            EXPECT_EQ(m.missing, QStringList({"12x", "999999", "888888"}));
        } else {
            EXPECT_EQ(m.matched, 1);
            EXPECT_EQ(m.missing, QStringList({"12x", "999999"}));
        }
    }
}

TEST_F(CountAdjustmentTest, ReactivationUndeletesAndDatesOnlyTheUnitsItNames)
{
    const qint64 removed = unit(sku, 10);
    db().exec("UPDATE ItemSN SET Deleted = 1, DeletedBy = 'annex' WHERE ID = :id", {{":id", removed}});
    const qint64 neverIn = unit(sku, 10, QDateTime());
    const qint64 untouched = unit(sku, 10, QDateTime());
    MainMod::CurrentUserName = "counter";
    // Only the first two entries name units; the text with an operator and the empty string must
    // change no row, which `untouched` confirms.
    stock::ReactivateUnits(db(), {QString::number(removed), QString::number(neverIn), "7 OR 1=1", ""}, QDate(2026, 7, 10));
    // A removed unit is undeleted but keeps its DeletedBy and original ScannedDate.
    EXPECT_FALSE(toFlag(db().scalar("SELECT Deleted FROM ItemSN WHERE ID = :id", {{":id", removed}})));
    EXPECT_EQ(db().scalar("SELECT DeletedBy FROM ItemSN WHERE ID = :id", {{":id", removed}}).toString(), "annex");
    EXPECT_EQ(toDateTime(db().scalar("SELECT ScannedDate FROM ItemSN WHERE ID = :id", {{":id", removed}})),
              QDateTime(QDate(2026, 7, 1), QTime(9, 0)));
    // A unit never scanned in gets midnight of the run date, the current user and "Import" as its
    // scan line.
    const auto r = db().one("SELECT ScannedDate, ScannedBy, ScannedLine FROM ItemSN WHERE ID = :id", {{":id", neverIn}});
    EXPECT_EQ(toDateTime(r->value(0)), QDateTime(QDate(2026, 7, 10), QTime(0, 0)));
    EXPECT_EQ(r->value(1).toString(), "counter");
    EXPECT_EQ(r->value(2).toString(), "Import");
    EXPECT_TRUE(db().scalar("SELECT ScannedDate FROM ItemSN WHERE ID = :id", {{":id", untouched}}).isNull());
    // After the reload the units are listed (midnight of the run date).
    Grid g;
    stock::LoadUnitGrid(db(), g, UnitList::Count, QDate(2026, 7, 10), QDate(2026, 7, 10));
    EXPECT_GE(rowOf(g, removed), 1);
    EXPECT_GE(rowOf(g, neverIn), 1);
}

// Two stations saving counts that both remove one unit: it is removed and
// logged once.
TEST_F(CountAdjustmentTest, TwoStationsRemovingOneUnitLogItOnce)
{
    const qint64 target = unit(sku, 30);
    Grid g;
    // Loaded with the default dates; the tick marks the unit for removal.
    stock::LoadUnitGrid(db(), g, UnitList::Removal);
    g.setChecked(rowOf(g, target), UnitCol::Scanned, true);
    std::atomic<int> removed{0};
    // The same save runs on separate connections at once, with errors collected; across all runs
    // exactly one save may report the removal.
    const QStringList failures = RunTogether(*tdb_, 4, 50, [&](Db& conn, int) {
        removed += int(stock::SaveUnitAdjustment(conn, g, UnitList::Removal, "Recount", QDate(2026, 7, 8)));
    });
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    EXPECT_EQ(removed.load(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Adjustments"), 1);
    // The only unit at location 30 is gone, so the rebuilt quantity is 0.
    EXPECT_DOUBLE_EQ(stock(sku, 30, "Quantity").toDouble(), 0);
}

} // namespace
