/*
 * Tests the finished-goods transfer grid, count scanning, unit allocation, raw-material transfer
 * between plants and the unit navigator, each against the database from the StockTest fixture.
 * Most tests follow one path: a loader fills a Grid from the database, the test edits cells or
 * scans codes into it, and a save function writes the grid back, after which the stock, log and
 * adjustment rows are read directly. MainMod flags and the user name are process-wide state, so
 * tests that switch a flag set it back once the call is made. Clock::set fixes the time wherever a
 * stored timestamp is compared.
 */
#include "StockFixture.h"

#include "runtime/Clock.h"
#include "stock/Allocation.h"
#include "stock/CountScan.h"
#include "stock/FinishedGoodsNavigator.h"
#include "stock/RawMaterialTransfer.h"
#include "stock/Transfer.h"

#include <atomic>
#include <thread>

using namespace oe;
using namespace oe::test;
using namespace oe::stock;

namespace {

// Adds to the base fixture: a third SKU of the same style, two locations, and stock for sku at the
// From location only.
class TransferTest : public StockTest {
protected:
    void SetUp() override
    {
        // Runs first because db(), style and sku come from the base fixture.
        StockTest::SetUp();
        Db& d = db();
        // Both SKUs are inventory SKUs with a price; a third, without one, is not listed.
        d.exec("UPDATE Item SET NonInventory = 0, Description = 'Three seat'");
        // Must run before the Zinc detail row is inserted: that row keeps its price of 0, and only
        // the rows that exist now get 999.
        d.exec("UPDATE ItemDetail SET RetailPrice = 999");
        const qint64 body3 = d.insert("INSERT INTO ItemSize1 (Name) VALUES ('Zinc')");
        // The new detail row shares style, Size2 and color with sku and differs only in Size1.
        d.insert("INSERT INTO ItemDetail (ItemID, Size1ID, Size2ID, ColorID, RetailPrice) VALUES (:i, :a, :b, :c, 0)",
                 {{":i", style}, {":a", body3}, {":b", sku.Size2ID}, {":c", sku.ColorID}}, "AutoID");
        from = d.insert("INSERT INTO Location (Name) VALUES ('Dock')");
        to = d.insert("INSERT INTO Location (Name) VALUES ('Annex')");
        // The fractional quantity checks that fractions survive, and the nonzero SpokenFor and
        // OnOrder check that a save leaves them alone; sku2 gets no ItemLocation row.
        d.exec("INSERT INTO ItemLocation (ItemID, Size1ID, Size2ID, ColorID, LocationID, Quantity, SpokenFor, OnOrder) "
               "VALUES (:i, :a, :b, :c, :l, 40000.5, 2, 1)",
               {{":i", sku.ItemID}, {":a", sku.Size1ID}, {":b", sku.Size2ID}, {":c", sku.ColorID}, {":l", from}});
    }
    // Builds an item code from a lead letter and the four IDs, e.g. ItemID 5, sizes 6 and 7, color
    // 8 give "I5-6-7-8".
    QString tag(const Sku& s, const QString& lead = "I") const
    {
        return QStringLiteral("%1%2-%3-%4-%5").arg(lead).arg(s.ItemID).arg(s.Size1ID).arg(s.Size2ID).arg(s.ColorID);
    }
    // Skips header row 0 and matches on Size1ID alone; returns -1 when no data row has that size.
    int rowOf(const Grid& g, const Sku& s) const
    {
        // Matching on one column works only while the listed rows have distinct Size1ID values.
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, TransferCol::Size1ID) == QString::number(s.Size1ID))
                return r;
        return -1;
    }
    // The location names and the description end up in the transfer note, and the fixed date is
    // the EnteredDate expected on the adjustments.
    TransferInput input(const QString& desc = "Cycle")
    {
        return {from, to, "Dock", "Annex", desc, QDate(2026, 3, 2)};
    }
    qint64 from = 0, to = 0;
    // Reused across loads within one test; each load refills it, as the changing row counts show.
    Grid grid;
};

TEST_F(TransferTest, GridListsInventorySkusWithStockAtTheFromLocation)
{
    // With no From location only the header row is left.
    LoadTransferGrid(db(), grid, std::nullopt);
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(grid.TextMatrix(0, TransferCol::TxfrQty), "Txfr Qty");

    LoadTransferGrid(db(), grid, from);
    // Header plus two SKUs: the zero-priced Zinc SKU is left out.
    ASSERT_EQ(grid.Rows(), 3);
    const int r = rowOf(grid, sku), r2 = rowOf(grid, sku2);
    EXPECT_EQ(r, 1);  // Linen before Slate
    EXPECT_EQ(grid.TextMatrix(r, TransferCol::Item), "Aspen Sofa");
    // The stored fraction is shown unrounded.
    EXPECT_EQ(grid.TextMatrix(r, TransferCol::QtyOnHand), "40000.5");
    // A SKU with no ItemLocation row at the location shows 0 on hand.
    EXPECT_EQ(grid.TextMatrix(r2, TransferCol::QtyOnHand), "0");
    EXPECT_EQ(grid.TextMatrix(r, TransferCol::TxfrQty), "0");
    EXPECT_EQ(grid.TextMatrix(r, TransferCol::NewQtyOnHand), "0");
    EXPECT_EQ(grid.TextMatrix(r, TransferCol::Description), "Three seat");
    EXPECT_TRUE(grid.ColHidden(TransferCol::ID));
    EXPECT_TRUE(grid.ColHidden(TransferCol::ColorID));
    // An untouched quantity cell keeps the plain colour; a scan changes it to the touched colour.
    EXPECT_EQ(grid.CellBackColor(r2, TransferCol::TxfrQty), QtyCellColor);

    // A location without stock lists the same SKUs at 0.
    LoadTransferGrid(db(), grid, to);
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(1, TransferCol::QtyOnHand), "0");
}

TEST_F(TransferTest, ScansCountOnTheSkuLinesAndEditsRecomputeTheLine)
{
    LoadTransferGrid(db(), grid, from);
    const int r = rowOf(grid, sku);
    // Each case gives the scanned code, the expected result and sku's transfer quantity after that
    // scan; the cases run in order, so the count carries over from one to the next.
    const struct {
        QString code;
        int result;
        const char* qty;
    } cases[] = {
        {tag(sku), TransferScanCounted, "1"},
        {tag(sku, "X") + "-987", TransferScanCounted, "2"},  // any first letter, extra parts ignored
        {tag(Sku{sku.ItemID + 100, sku.Size1ID, sku.Size2ID, sku.ColorID}), TransferScanNotOnList, "2"},
        {"SN123", TransferScanInvalid, "2"},
        {"I1-2-3", TransferScanInvalid, "2"},
        {"-5-6-7-8", TransferScanInvalid, "2"},
    };
    for (const auto& c : cases) {
        // Labels any failure inside the loop with the code being scanned.
        SCOPED_TRACE(c.code.toStdString());
        EXPECT_EQ(TransferBCScan(grid, c.code), c.result);
        EXPECT_EQ(grid.TextMatrix(r, TransferCol::TxfrQty), c.qty);
    }
    EXPECT_EQ(grid.CellBackColor(r, TransferCol::TxfrQty), QtyCellTouchedColor);
    EXPECT_EQ(grid.TextMatrix(r, TransferCol::NewQtyOnHand), "0");  // a scan leaves it

    // A fraction is rounded, half to even, before the count.
    grid.setTextMatrix(r, TransferCol::TxfrQty, "2.5");
    TransferBCScan(grid, tag(sku));
    // 2.5 rounds half to even to 2 and the scan adds 1, giving 3; rounding half up would have
    // given 4.
    EXPECT_EQ(grid.TextMatrix(r, TransferCol::TxfrQty), "3");

    grid.setTextMatrix(r, TransferCol::TxfrQty, "0.5");
    // Recomputes the line: 40000.5 on hand less 0.5 transferred gives 40000.
    TransferQtyEdited(grid, r);
    EXPECT_EQ(grid.TextMatrix(r, TransferCol::NewQtyOnHand), "40000");
    grid.setTextMatrix(r, TransferCol::TxfrQty, "abc");
    TransferQtyEdited(grid, r);
    // Text that is not a number is reset to 0.
    EXPECT_EQ(grid.TextMatrix(r, TransferCol::TxfrQty), "0");
    EXPECT_EQ(grid.TextMatrix(r, TransferCol::NewQtyOnHand), "40000");
}

TEST_F(TransferTest, SaveMovesRelativelyKeepsFractionsAndLogsBothSides)
{
    LoadTransferGrid(db(), grid, from);
    const int r = rowOf(grid, sku), r2 = rowOf(grid, sku2);
    // A fractional line and a negative line check that fractions are kept and that a negative
    // quantity moves stock the other way.
    grid.setTextMatrix(r, TransferCol::TxfrQty, "2.25");
    grid.setTextMatrix(r2, TransferCol::TxfrQty, "-3");
    // Another workstation moves the From stock after the grid was loaded.
    PostFinishedGoods(db(), {sku, from, 10.0, {}, "Inventory Check In", {}});
    // Both nonzero lines are saved.
    EXPECT_EQ(SaveTransfer(db(), grid, input("Bay 'A'")), 2);

    // Nothing read at loading is written back: 40000.5 + 10 - 2.25.
    EXPECT_DOUBLE_EQ(stock(sku, from, "Quantity").toDouble(), 40008.25);
    // SpokenFor stays at the value set up, since only Quantity is moved.
    EXPECT_DOUBLE_EQ(stock(sku, from, "SpokenFor").toDouble(), 2);
    EXPECT_DOUBLE_EQ(stock(sku, to, "Quantity").toDouble(), 2.25);
    EXPECT_DOUBLE_EQ(stock(sku2, from, "Quantity").toDouble(), 3);  // a negative line moves back
    // The To location gets a new stock row even though the quantity goes negative.
    EXPECT_DOUBLE_EQ(stock(sku2, to, "Quantity").toDouble(), -3);

    // The note is "Transfer From <from> To <to> - <description>", and the single quotes in the
    // description are kept as typed.
    const QString note = "Transfer From Dock To Annex - Bay 'A'";
    const auto rows = db().all("SELECT TranType, LocationID, TranQty, Notes, EnteredBy, SN FROM ProcessPartQty ORDER BY ID");
    // Four log rows, two per line; the PostFinishedGoods call earlier in the test adds none to
    // this table.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].value("TranType").toString(), "FG Txfr From");
    EXPECT_EQ(rows[0].value("LocationID").toLongLong(), from);
    EXPECT_DOUBLE_EQ(rows[0].value("TranQty").toDouble(), -2.25);
    EXPECT_EQ(rows[0].value("Notes").toString(), note);
    EXPECT_EQ(rows[0].value("EnteredBy").toString(), "tester");
    // Lines are by SKU, so no serial number is logged.
    EXPECT_EQ(rows[0].value("SN").toString(), "");
    EXPECT_EQ(rows[1].value("TranType").toString(), "FG Txfr From");
    EXPECT_EQ(rows[2].value("TranType").toString(), "FG Txfr To");
    EXPECT_DOUBLE_EQ(rows[2].value("TranQty").toDouble(), 2.25);
    // Filtering on the note leaves out the adjustment made by the Inventory Check In posting.
    const auto adj = db().all("SELECT EnteredDate, AdjQty, LocationID, Notes FROM Adjustments WHERE Notes = :n ORDER BY ID",
                              {{":n", note}});
    ASSERT_EQ(adj.size(), 4u);
    EXPECT_EQ(toDate(adj[0].value("EnteredDate")), QDate(2026, 3, 2));
    EXPECT_DOUBLE_EQ(adj[0].value("AdjQty").toDouble(), -2.25);
    // The last adjustment is sku2's -3 leg.
    EXPECT_DOUBLE_EQ(adj[3].value("AdjQty").toDouble(), -3);
}

TEST_F(TransferTest, SaveToTheSameLocationOrWithThePostingServerOrNothingToMove)
{
    LoadTransferGrid(db(), grid, from);
    const int r = rowOf(grid, sku);
    // Every line is 0, so nothing is saved and nothing is logged.
    EXPECT_EQ(SaveTransfer(db(), grid, input()), 0);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM ProcessPartQty").toInt(), 0);

    grid.setTextMatrix(r, TransferCol::TxfrQty, "5");
    TransferInput same = input();
    same.ToLocationID = from;
    SaveTransfer(db(), grid, same);
    // Moving to the same location leaves the on-hand unchanged, yet the next check expects two
    // adjustment rows.
    EXPECT_DOUBLE_EQ(stock(sku, from, "Quantity").toDouble(), 40000.5);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Adjustments").toInt(), 2);

    // With the posting server flag on, the save adds log rows but no adjustments and no stock row
    // at the To location.
    MainMod::ProcessPartQtyAutoServer = true;
    SaveTransfer(db(), grid, input());
    // Set back at once because the flag is process-wide and later tests expect it off.
    MainMod::ProcessPartQtyAutoServer = false;
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM ProcessPartQty").toInt(), 4);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Adjustments").toInt(), 2);
    EXPECT_TRUE(stock(sku, to, "Quantity").isNull());
}

// ---- count scanning

class CountTest : public StockTest {
protected:
    // Inserts one serial unit of sku; a null location or shipped value is stored as null.
    qint64 unit(const QVariant& location, const QVariant& shipped)
    {
        return db().insert("INSERT INTO ItemSN (StyleID, BodyFabricID, PillowFabricID, MiscID, LocationID, Shipped) "
                           "VALUES (:i, :a, :b, :c, :l, :s)",
                           {{":i", sku.ItemID}, {":a", sku.Size1ID}, {":b", sku.Size2ID}, {":c", sku.ColorID},
                            {":l", location}, {":s", shipped}});
    }
    // Counts the scans that have not been cleared.
    int live() { return db().scalar("SELECT COUNT(*) FROM InventoryScanData WHERE Deleted = 0").toInt(); }
};

TEST_F(CountTest, CodesAreReadAsSerialOrItemCodes)
{
    // Fixes the time so the stored ScanDate can be compared exactly.
    Clock::set(QDateTime(QDate(2026, 5, 4), QTime(9, 30, 0)));
    const qint64 sn = unit(7, QVariant());
    const QString serial = "SN" + QString::number(sn);
    // Leading zeros after SN are accepted; the stored SN is the plain number.
    EXPECT_EQ(RecordCountScan(db(), "SN000" + QString::number(sn), "aisle 3", false, false), CountResult::Accepted);
    // A second scan of a unit already counted is refused.
    EXPECT_EQ(RecordCountScan(db(), serial, "", false, false), CountResult::AlreadyScanned);
    const auto row = db().one("SELECT ItemID, Size1ID, LocationID, SN, Note, ScannedBy, ScanDate FROM InventoryScanData");
    EXPECT_EQ(row->value("ItemID").toLongLong(), sku.ItemID);
    // The scan takes its location from the unit.
    EXPECT_EQ(row->value("LocationID").toLongLong(), 7);
    EXPECT_EQ(row->value("SN").toString(), QString::number(sn));
    EXPECT_EQ(row->value("Note").toString(), "aisle 3");
    EXPECT_EQ(row->value("ScannedBy").toString(), "tester");
    EXPECT_EQ(toDateTime(row->value("ScanDate")), QDateTime(QDate(2026, 5, 4), QTime(9, 30, 0)));

    // Cleared counts let the unit be counted again.
    db().exec("UPDATE InventoryScanData SET Deleted = 1");
    EXPECT_EQ(RecordCountScan(db(), serial, "", false, false), CountResult::Accepted);

    const struct {
        const char* code;
        CountResult result;
    } cases[] = {
        {"I1-2-3-4-9", CountResult::Accepted},  // item codes are not looked up and may repeat
        {"I1-2-3-4-9", CountResult::Accepted},
        {"I1-2-3-4", CountResult::Invalid},
        {"I1-2-x-4-9", CountResult::Invalid},
        {"sn" "1", CountResult::Invalid},
        {"SN", CountResult::Invalid},
        {"X", CountResult::Invalid},
        {"SN1x", CountResult::Invalid},
        {"SN999999", CountResult::Invalid},
        {"Q12345", CountResult::Invalid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(RecordCountScan(db(), c.code, "", false, false), c.result);
    }
    // Both repeated item-code scans were stored.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM InventoryScanData WHERE SN = '' AND LocationID = 9").toInt(), 2);
}

TEST_F(CountTest, UnitsOutOfStockComeBackOnlyWhenTheUserAgrees)
{
    // A unit with no location that is marked shipped, so it raises both questions.
    const qint64 noLoc = unit(QVariant(), 1);
    const CountScanCheck c = CheckCountScan(db(), "SN" + QString::number(noLoc));
    EXPECT_EQ(c.kind, CountScanCheck::Serial);
    EXPECT_TRUE(c.noLocation);
    EXPECT_FALSE(c.asksShipped(false));  // No to the location: refused without the second question
    EXPECT_TRUE(c.asksShipped(true));

    // The last two arguments are the answers to the location and shipped questions; No to the
    // location refuses the scan and leaves the location null.
    EXPECT_EQ(RecordCountScan(db(), "SN" + QString::number(noLoc), "", false, true), CountResult::Invalid);
    EXPECT_TRUE(db().scalar("SELECT LocationID FROM ItemSN WHERE ID = :id", {{":id", noLoc}}).isNull());
    // Yes to the location and No to the shipped question: placed, not counted.
    EXPECT_EQ(RecordCountScan(db(), "SN" + QString::number(noLoc), "", true, false), CountResult::Declined);
    // The Yes to the location question stores a location on the unit even though the scan is
    // declined.
    EXPECT_EQ(db().scalar("SELECT LocationID FROM ItemSN WHERE ID = :id", {{":id", noLoc}}).toLongLong(), 10);
    EXPECT_EQ(live(), 0);
    // The unit now has a location, so only the Yes to shipped matters: the scan is accepted and
    // Shipped is cleared.
    EXPECT_EQ(RecordCountScan(db(), "SN" + QString::number(noLoc), "", false, true), CountResult::Accepted);
    EXPECT_EQ(db().scalar("SELECT Shipped FROM ItemSN WHERE ID = :id", {{":id", noLoc}}).toInt(), 0);
    EXPECT_EQ(db().scalar("SELECT LocationID FROM InventoryScanData").toLongLong(), 10);

    // A counted unit is refused before any question about shipping.
    db().exec("UPDATE ItemSN SET Shipped = 1");
    EXPECT_FALSE(CheckCountScan(db(), "SN" + QString::number(noLoc)).asksShipped(false));
}

TEST_F(CountTest, TwoStationsScanningOneUnitCountItOnce)
{
    const qint64 sn = unit(5, 0);
    const QString code = "SN" + QString::number(sn);
    // Atomic because the four threads increment the counters at the same time.
    std::atomic<int> accepted{0}, refused{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            // Each thread opens its own connection, so the scans compete through the database.
            auto c = tdb_->connect();
            for (int i = 0; i < 5; ++i)
                (RecordCountScan(*c, code, "", false, false) == CountResult::Accepted ? accepted : refused)++;
        });
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(accepted.load(), 1);
    EXPECT_EQ(refused.load(), 19);
    EXPECT_EQ(live(), 1);
}

// ---- allocation

class AllocationTest : public StockTest {
protected:
    // One customer with two orders, both scheduled on 2026-06-01, and three unallocated units of
    // sku.
    void SetUp() override
    {
        StockTest::SetUp();
        Db& d = db();
        const qint64 cust = d.insert("INSERT INTO Customer (Name) VALUES ('Hollis')");
        order = newOrder(cust, "Open", "A-1", "");
        // The second order is marked Shipped and Held, which the listing and unallocation tests
        // rely on.
        other = newOrder(cust, "Shipped", "A-2", "Held");
        const qint64 sched = d.insert("INSERT INTO Schedule (ScheduleDate) VALUES (:d)", {{":d", QDate(2026, 6, 1)}});
        for (qint64 o : {order, other})
            d.insert("INSERT INTO ScheduleItems (SchedID, OrderID, OrderRow) VALUES (:s, :o, 1)", {{":s", sched}, {":o", o}});
        for (int i = 0; i < 3; ++i)
            units << unit("B" + QString::number(3 - i));
    }
    // Each order gets two lines of sku, quantity 2 each.
    qint64 newOrder(qint64 cust, const char* status, const char* number, const char* app)
    {
        const qint64 id = db().insert("INSERT INTO Orders (CustomerID, Status, OrderNumber, AppStatus) VALUES (:c, :s, :n, :a)",
                                      {{":c", cust}, {":s", QString(status)}, {":n", QString(number)}, {":a", QString(app)}});
        for (int row = 1; row <= 2; ++row)
            db().insert("INSERT INTO OrderItems (OrderID, Row, ItemID, Size1ID, Size2ID, ColorID, Quantity) "
                        "VALUES (:o, :r, :i, :a, :b, :c, 2)",
                        {{":o", id}, {":r", row}, {":i", sku.ItemID}, {":a", sku.Size1ID}, {":b", sku.Size2ID}, {":c", sku.ColorID}});
        return id;
    }
    qint64 unit(const QString& whse)
    {
        return db().insert("INSERT INTO ItemSN (StyleID, BodyFabricID, PillowFabricID, MiscID, ScannedDate, WarehouseLocation) "
                           "VALUES (:i, :a, :b, :c, :t, :w)",
                           {{":i", sku.ItemID}, {":a", sku.Size1ID}, {":b", sku.Size2ID}, {":c", sku.ColorID},
                            {":t", QDateTime(QDate(2026, 5, 1), QTime(8, 0))}, {":w", whse}});
    }
    // IDs of the units allocated to order o, in ascending ID order.
    QList<qint64> allocatedTo(qint64 o)
    {
        QList<qint64> ids;
        for (const Row& r : db().all("SELECT ID FROM ItemSN WHERE Allocated = 1 AND AllocatedOrderID = :o ORDER BY ID", {{":o", o}}))
            ids << r.value(0).toLongLong();
        return ids;
    }
    qint64 order = 0, other = 0;
    QList<qint64> units;
};

TEST_F(AllocationTest, OrdersOfTheDateAreListedWithBandsAndHeldColours)
{
    Grid g;
    LoadAllocationOrders(db(), g, QDate(2026, 6, 1), std::nullopt);
    // Header plus two orders times two lines.
    ASSERT_EQ(g.Rows(), 5);  // both orders, both lines each
    EXPECT_EQ(g.TextMatrix(1, AllocOrderCol::OrderID), QString::number(order));
    EXPECT_EQ(g.CellBackColor(1, 0), NoColor);
    EXPECT_EQ(g.CellBackColor(3, 0), OrderBandColor);  // the second order is banded, held or not
    // No order is scheduled on the next day, so only the header is left.
    LoadAllocationOrders(db(), g, QDate(2026, 6, 2), std::nullopt);
    EXPECT_EQ(g.Rows(), 1);
}

TEST_F(AllocationTest, SaveMakesTheTickedUnitsTheOrdersUnitsAndUnallocateReleasesClosedOrders)
{
    Grid g;
    // With the last argument true, units held by another order are left out.
    LoadAllocationUnits(db(), g, order, sku, true);
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(1, AllocUnitCol::SN), QString::number(units[2]));  // by warehouse location
    SaveAllocation(db(), other, sku, {units[0], units[1]});
    LoadAllocationUnits(db(), g, order, sku, true);
    // Only units[2] is still free after units[0] and units[1] went to the other order.
    EXPECT_EQ(g.Rows(), 2);  // the other order's units are left out
    LoadAllocationUnits(db(), g, order, sku, false);
    ASSERT_EQ(g.Rows(), 4);
    // Row 3 is units[0], location B3, held by the other order.
    EXPECT_EQ(g.TextMatrix(3, AllocUnitCol::Allocated), "True");
    EXPECT_EQ(g.TextMatrix(3, AllocUnitCol::AllocatedOrderID), QString::number(other));
    EXPECT_EQ(g.TextMatrix(1, AllocUnitCol::Allocated), "");

    // Ticking a unit held by another order moves it; unticked ones are released.
    g.setChecked(2, AllocUnitCol::Allocate, true);
    SaveAllocation(db(), order, sku, TickedUnits(g));
    EXPECT_EQ(allocatedTo(order), QList<qint64>{units[1]});
    EXPECT_EQ(allocatedTo(other), QList<qint64>{units[0]});
    EXPECT_EQ(db().scalar("SELECT AllocatedBy FROM ItemSN WHERE ID = :id", {{":id", units[1]}}).toString(), "tester");
    // An empty list releases every unit the order holds for this SKU.
    SaveAllocation(db(), order, sku, {});
    EXPECT_TRUE(allocatedTo(order).isEmpty());

    // The "Shipped" order's unit is released; an open order's and a deleted order's stay.
    SaveAllocation(db(), order, sku, {units[2]});
    // Points units[1] at an order ID that has no Orders row.
    db().exec("UPDATE ItemSN SET Allocated = 1, AllocatedOrderID = 999999 WHERE ID = :id", {{":id", units[1]}});
    UnallocateShippedOrders(db());
    EXPECT_TRUE(allocatedTo(other).isEmpty());
    EXPECT_EQ(allocatedTo(order), QList<qint64>{units[2]});
    EXPECT_EQ(allocatedTo(999999), QList<qint64>{units[1]});
}

// ---- raw-material transfer

TEST_F(StockTest, RawMaterialTransferPostsBothPlantsRelativelyWhilePerPlantPostingIsOn)
{
    Db& d = db();
    // Two plants; material stock is kept per plant in BOMItemLocation.
    const qint64 p1 = d.insert("INSERT INTO Plants (Name) VALUES ('North')");
    const qint64 p2 = d.insert("INSERT INTO Plants (Name) VALUES ('South')");
    d.exec("UPDATE BOMItem SET Inactive = 0");
    // Every material is made active, then only the foam is made inactive.
    d.exec("UPDATE BOMItem SET Inactive = 1 WHERE ID = :id", {{":id", foam}});
    // Only the fabric has stock, and only at the first plant.
    d.exec("INSERT INTO BOMItemLocation (LocationID, BOMItemID, Quantity, OnOrder, SpokenFor) VALUES (:p, :m, 5.555, 0, 0)",
           {{":p", p1}, {":m", fabric}});
    Grid g;
    // With no To plant only the header is left.
    LoadRawMaterialGrid(d, g, p1, std::nullopt);
    EXPECT_EQ(g.Rows(), 1);
    LoadRawMaterialGrid(d, g, p1, p2);
    ASSERT_EQ(g.Rows(), 3);  // the inactive foam is left out; Body Fabric before Frame
    EXPECT_EQ(g.TextMatrix(1, RawTransferCol::Item), "Linen Yardage");
    // 5.555 is shown to two decimals.
    EXPECT_EQ(g.TextMatrix(1, RawTransferCol::FromQty), "5.56");
    EXPECT_EQ(g.TextMatrix(1, RawTransferCol::ToQty), "0");
    g.setTextMatrix(1, RawTransferCol::TransferQty, "2");
    RawTransferQtyEdited(g, 1);
    // 5.555 - 2 = 3.555, shown as 3.56.
    EXPECT_EQ(g.TextMatrix(1, RawTransferCol::NewFromQty), "3.56");
    EXPECT_EQ(g.TextMatrix(1, RawTransferCol::NewToQty), "2");
    g.setTextMatrix(2, RawTransferCol::TransferQty, "abc");
    RawTransferQtyEdited(g, 2);
    EXPECT_EQ(g.TextMatrix(2, RawTransferCol::TransferQty), "0");

    MainMod::PostBOMLocationInventory = false;
    // With per-plant posting off, nothing is saved.
    EXPECT_EQ(SaveRawMaterialTransfer(d, g, p1, p2, "x"), 0);
    MainMod::PostBOMLocationInventory = true;
    // Only row 1 has a nonzero quantity, so one line is saved.
    EXPECT_EQ(SaveRawMaterialTransfer(d, g, p1, p2, "Mike's run"), 1);
    MainMod::PostBOMLocationInventory = false;
    const auto qty = [&](qint64 p) {
        return d.scalar("SELECT Quantity FROM BOMItemLocation WHERE LocationID = :p AND BOMItemID = :m", {{":p", p}, {":m", fabric}})
            .toDouble();
    };
    // The stored value is 5.555 - 2, not the 3.56 that was shown.
    EXPECT_NEAR(qty(p1), 3.555, 1e-9);
    EXPECT_DOUBLE_EQ(qty(p2), 2);
    // One adjustment per plant; the note is "Inventory Transfer: " plus the description with its
    // apostrophe kept, doubled here only for the SQL literal.
    EXPECT_EQ(d.scalar("SELECT COUNT(*) FROM BOMAdjustmentsLocation WHERE Notes = 'Inventory Transfer: Mike''s run'").toInt(), 2);
    EXPECT_DOUBLE_EQ(bom(fabric, "Quantity"), 100);  // company-wide stock unchanged
}

// ---- navigator

TEST_F(StockTest, NavigatorSearchFiltersOrdersAndDeletes)
{
    Db& d = db();
    // Styles starting with A get sku.ItemID and others the next ID; a deleted date is stored only
    // when the deleted value is not null.
    const auto add = [&](const char* style, const char* body, QVariant shipped, QVariant deleted, QVariant scanned,
                         const char* line) {
        return d.insert("INSERT INTO ItemSN (StyleID, StyleName, BodyFabricName, PillowFabricName, MiscName, Shipped, Deleted, "
                        "DeletedDate, DeletedBy, ScannedDate, ScannedBy, LineName) VALUES (:s, :n, :b, 'P', 'M', :sh, :del, :dd, 'kim', :sc, 'lee', :l)",
                        {{":s", style[0] == 'A' ? sku.ItemID : sku.ItemID + 1}, {":n", QString(style)}, {":b", QString(body)},
                         {":sh", shipped}, {":del", deleted}, {":dd", deleted.isNull() ? QVariant() : QVariant(QDateTime(QDate(2026, 1, 2), QTime(15, 4, 5)))},
                         {":sc", scanned}, {":l", QString(line)}});
    };
    const QDateTime t(QDate(2026, 1, 1), QTime(8, 0));
    // a2 is unshipped and not deleted, a1 is deleted, b1 is shipped, and b2 was never scanned.
    const qint64 a2 = add("Aspen", "Slate", 0, QVariant(), t, "Line 1");
    const qint64 a1 = add("Aspen", "Linen", QVariant(), 1, t, "Line 2");
    const qint64 b1 = add("Birch", "Linen", 1, 0, t, "Line 1");
    const qint64 b2 = add("Birch", "Linen", 0, 0, QVariant(), "Line 1");
    Grid g;
    const auto ids = [&] {
        QList<qint64> out;
        for (int r = 1; r < g.Rows(); ++r)
            out << g.TextMatrix(r, 0).toLongLong();
        return out;
    };
    // With no filter the shipped unit is left out, and the rest come in the order Aspen Linen,
    // Aspen Slate, Birch Linen.
    EXPECT_EQ(SearchUnits(d, g, {}), 3);
    EXPECT_EQ(ids(), (QList<qint64>{a1, a2, b2}));
    // Column 11 joins the deleted time and user, and column 12 the scanned time and user; an
    // unscanned unit shows empty text.
    EXPECT_EQ(g.TextMatrix(1, 11), "1/2/2026 3:04:05 PM - kim");
    EXPECT_EQ(g.TextMatrix(1, 12), "1/1/2026 8:00:00 AM - lee");
    EXPECT_EQ(g.TextMatrix(3, 12), "");
    UnitSearch s;
    s.Shipped = true;
    EXPECT_EQ(SearchUnits(d, g, s), 1);
    EXPECT_EQ(ids(), QList<qint64>{b1});
    s.InStock = true;
    // Shipped and InStock together match no unit, leaving only the header.
    EXPECT_EQ(SearchUnits(d, g, s), 0);
    EXPECT_EQ(g.Rows(), 1);
    s = {};
    s.InStock = true;
    EXPECT_EQ(SearchUnits(d, g, s), 1);
    s = {};
    // Style and line filters together leave only a1.
    s.StyleID = sku.ItemID;
    s.LineName = "Line 2";
    EXPECT_EQ(SearchUnits(d, g, s), 1);
    EXPECT_EQ(ids(), QList<qint64>{a1});

    MainMod::CurrentUserName = "ops";
    // User and time are set so the delete stamp can be compared.
    Clock::set(QDateTime(QDate(2026, 2, 3), QTime(10, 0)));
    DeleteUnit(d, b2);
    const auto u = LoadUnit(d, b2);
    EXPECT_TRUE(toFlag(u->value("Deleted")));
    EXPECT_EQ(u->value("DeletedBy").toString(), "ops");
    EXPECT_EQ(toDateTime(u->value("DeletedDate")), QDateTime(QDate(2026, 2, 3), QTime(10, 0)));
    // An ID with no unit gives an empty optional.
    EXPECT_FALSE(LoadUnit(d, 999999).has_value());
}

} // namespace
