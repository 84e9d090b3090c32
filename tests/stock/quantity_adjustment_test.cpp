/*
 * Checks the quantity adjustment logic on the grid of a location's finished goods and on the grid
 * of a plant's materials, along with the adjustment reason records. A grid is loaded from the
 * database, then its cells are edited or filled from scans, shipments and production. The save
 * functions turn changed rows into ProcessPartQty rows, Adjustments rows and material postings.
 * The MainMod flags ProcessPartQtyAutoServer, PostBOMInventory and PostBOMLocationInventory gate
 * the posting; tests set them and the fixture clears them on teardown. The clock is fixed at
 * setup, so the times on reason records are known.
 */
#include "StockFixture.h"

#include "runtime/Clock.h"
#include "runtime/Grid.h"
#include "stock/AdjustmentReasons.h"
#include "stock/QuantityAdjustment.h"

using namespace oe;
using namespace oe::test;
namespace LocationCol = stock::LocationCol;
namespace PlantCol = stock::PlantCol;

namespace {

class QuantityAdjustmentTest : public StockTest {
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        // The reason test reads this time back as a reason's EnteredDate.
        Clock::set(QDateTime(QDate(2026, 7, 8), QTime(14, 5, 9)));
        Db& d = db();
        d.exec("UPDATE Item SET NonInventory = 0, Description = 'Three seat'");
        d.exec("UPDATE ItemDetail SET RetailPrice = 500");
        location = d.insert("INSERT INTO Location (Name) VALUES ('Dock')");
    }
    void TearDown() override
    {
        // The flags are MainMod globals, and clearing them keeps one test's settings from reaching
        // the next.
        MainMod::ProcessPartQtyAutoServer = false;
        MainMod::PostBOMInventory = false;
        MainMod::PostBOMLocationInventory = false;
        Clock::reset();
        StockTest::TearDown();
    }
    // Seeds on-hand stock at the fixture location, with the other counters at 0.
    void onHand(const stock::Sku& s, double q)
    {
        db().exec("INSERT INTO ItemLocation (ItemID, Size1ID, Size2ID, ColorID, LocationID, Quantity, SpokenFor, OnOrder) "
                  "VALUES (:i, :a, :b, :c, :l, :q, 0, 0)",
                  {{":i", s.ItemID}, {":a", s.Size1ID}, {":b", s.Size2ID}, {":c", s.ColorID}, {":l", location}, {":q", q}});
    }
    // Rows start at 1 because row 0 is the header. Rows are matched on Size1ID alone, so the SKUs
    // compared must differ there. Returns −1 when no row matches.
    int rowOf(const Grid& g, const stock::Sku& s)
    {
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, LocationCol::Size1ID).toLongLong() == s.Size1ID)
                return r;
        return -1;
    }
    int count(const char* sql) { return db().scalar(QString::fromLatin1(sql)).toInt(); }
    qint64 location = 0;
};

TEST_F(QuantityAdjustmentTest, EditingEitherCellSetsTheOther)
{
    // Every row starts at 10 on hand, 5 change and 4 new. These values disagree, so the recomputed
    // cell is visible. Typing 12 as the new quantity gives a change of 12 − 10 = 2, and typing −3
    // as the change gives 10 − 3 = 7. A word typed in either cell becomes 0 there, and the other
    // cell keeps its old value.
    const struct {
        const char* name;
        int col;
        const char* typed;
        const char* adjustment;
        const char* newOnHand;
    } cases[] = {
        {"new quantity 12 over 10", LocationCol::NewOnHand, "12", "2", "12"},
        {"change -3", LocationCol::Adjustment, "-3", "-3", "7"},
        {"fractions stay unrounded", LocationCol::Adjustment, "0.25", "0.25", "10.25"},
        {"a word in the change", LocationCol::Adjustment, "many", "0", "4"},
        {"a word in the new quantity", LocationCol::NewOnHand, "many", "5", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Grid g;
        g.setCols(LocationCol::Count);
        g.AddItem("h");
        g.AddItem("");
        g.setTextMatrix(1, LocationCol::OnHand, "10");
        g.setTextMatrix(1, LocationCol::Adjustment, "5");
        g.setTextMatrix(1, LocationCol::NewOnHand, "4");
        g.setTextMatrix(1, c.col, c.typed);
        stock::QuantityCellEdited(g, 1, c.col, stock::LocationQuantities);
        EXPECT_EQ(g.TextMatrix(1, LocationCol::Adjustment), c.adjustment);
        EXPECT_EQ(g.TextMatrix(1, LocationCol::NewOnHand), c.newOnHand);
    }
}

TEST_F(QuantityAdjustmentTest, SaveLogsEveryChangeAndPostsStockUnlessTheServerDoes)
{
    // Two passes: first the screen posts, then the server flag is set. The tables are emptied at
    // the start of each pass.
    for (bool server : {false, true}) {
        SCOPED_TRACE(server ? "server posts" : "screen posts");
        for (const char* t : {"ProcessPartQty", "Adjustments", "ItemLocation"})
            db().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        MainMod::ProcessPartQtyAutoServer = server;
        onHand(sku, 40000);  // beyond 16 bits
        Grid g;
        stock::LoadLocationGrid(db(), g, location);
        // The header plus one row per SKU. sku2 shows 0 on hand although it has no stock row.
        ASSERT_EQ(g.Rows(), 3);
        EXPECT_EQ(g.TextMatrix(rowOf(g, sku), LocationCol::OnHand), "40000");
        EXPECT_EQ(g.TextMatrix(rowOf(g, sku2), LocationCol::OnHand), "0");
        g.setTextMatrix(rowOf(g, sku), LocationCol::Adjustment, "-40005");
        g.setTextMatrix(rowOf(g, sku2), LocationCol::Adjustment, "3");
        // Returns the number of changed rows saved. The note with an apostrophe is stored as
        // typed.
        EXPECT_EQ(stock::SaveLocationAdjustment(db(), g, location, "O'Brien count", QDate(2026, 7, 1)), 2);
        EXPECT_EQ(count("SELECT COUNT(*) FROM ProcessPartQty WHERE TranType = 'Inv Adj' AND Notes = 'O''Brien count'"), 2);
        EXPECT_DOUBLE_EQ(db().scalar("SELECT TranQty FROM ProcessPartQty WHERE BodyFabricID = :a", {{":a", sku.Size1ID}})
                             .toDouble(),
                         -40005);
        // With the server flag set, only ProcessPartQty rows are written, and stock and
        // Adjustments are left untouched.
        EXPECT_EQ(count("SELECT COUNT(*) FROM Adjustments"), server ? 0 : 2);
        // Without the flag, 40000 − 40005 = −5.
        EXPECT_DOUBLE_EQ(stock(sku, location, "Quantity").toDouble(), server ? 40000 : -5);
        if (!server) {
            EXPECT_DOUBLE_EQ(stock(sku2, location, "Quantity").toDouble(), 3);
            // EnteredDate comes from the date passed in, at midnight, not from the clock.
            EXPECT_EQ(toDateTime(db().scalar("SELECT MIN(EnteredDate) FROM Adjustments")), QDateTime(QDate(2026, 7, 1), QTime(0, 0)));
        } else {
            // sku2 had no row, and with the server flag set none is made.
            EXPECT_TRUE(stock(sku2, location, "Quantity").isNull());
        }
    }
}

TEST_F(QuantityAdjustmentTest, LoadScansCountsEachScanOnceAndMarksTheDifferences)
{
    // sku: 3 on hand, scanned twice here (a third scan is cleared, a fourth
    // elsewhere); sku2: 2 on hand, scanned twice; a scan of an unknown SKU.
    onHand(sku, 3);
    onHand(sku2, 2);
    // Inserts a scan with the given deleted flag and serial.
    const auto scan = [&](const stock::Sku& s, qint64 loc, int deleted, const char* sn) {
        db().exec("INSERT INTO InventoryScanData (ItemID, Size1ID, Size2ID, ColorID, LocationID, Deleted, SN, ScanDate) "
                  "VALUES (:i, :a, :b, :c, :l, :d, :sn, :at)",
                  {{":i", s.ItemID}, {":a", s.Size1ID}, {":b", s.Size2ID}, {":c", s.ColorID}, {":l", loc}, {":d", deleted},
                   {":sn", QString::fromLatin1(sn)}, {":at", QDateTime(QDate(2025, 1, 1), QTime(8, 0))}});
    };
    scan(sku, location, 0, "11");
    scan(sku, location, 0, "12");
    scan(sku, location, 1, "13");
    scan(sku, location + 1, 0, "14");
    scan(sku2, location, 0, "21");
    scan(sku2, location, 0, "22");
    scan({sku.ItemID, 999, sku.Size2ID, sku.ColorID}, location, 0, "31");
    Grid g;
    stock::LoadLocationGrid(db(), g, location);
    // Returns one message for each scan that matches no grid row, naming the style IDs and the
    // serial.
    const QStringList missing = stock::LoadLocationScans(db(), g, location);
    EXPECT_EQ(missing, QStringList({QString("Item could not be found in the list. Make sure it is active. Style: %1/999/%2/%3/31")
                                        .arg(sku.ItemID)
                                        .arg(sku.Size2ID)
                                        .arg(sku.ColorID)}));
    const int a = rowOf(g, sku), b = rowOf(g, sku2);
    // Two live scans here give a new quantity of 2 and a change of 2 − 3 = −1, and the item cell
    // turns yellow. The deleted scan and the scan at another location are not counted.
    EXPECT_EQ(g.TextMatrix(a, LocationCol::NewOnHand), "2");
    EXPECT_EQ(g.TextMatrix(a, LocationCol::Adjustment), "-1");
    EXPECT_EQ(g.CellBackColor(a, LocationCol::Item), RGB(255, 255, 0));
    // sku2 has 2 scans against 2 on hand, which gives 0 and no highlight.
    EXPECT_EQ(g.TextMatrix(b, LocationCol::Adjustment), "0");
    EXPECT_NE(g.CellBackColor(b, LocationCol::Item), RGB(255, 255, 0));
    // A second press counts every scan again.
    stock::LoadLocationScans(db(), g, location);
    // The counts are added on top of the earlier ones: 2 + 2 = 4, and sku2's change becomes 4 − 2
    // = 2.
    EXPECT_EQ(g.TextMatrix(a, LocationCol::NewOnHand), "4");
    EXPECT_EQ(g.TextMatrix(b, LocationCol::Adjustment), "2");
}

TEST_F(QuantityAdjustmentTest, ShipsAndProductionMoveTheDayAndTotal)
{
    onHand(sku, 3);
    const QDate day(2026, 7, 8);
    // Inserts a serial-number row on the given scan date and location, with Shipped and Deleted
    // both set to 1.
    const auto made = [&](const stock::Sku& s, QDateTime at, qint64 loc) {
        db().exec("INSERT INTO ItemSN (StyleID, BodyFabricID, PillowFabricID, MiscID, ScannedDate, LocationID, Shipped, Deleted) "
                  "VALUES (:i, :a, :b, :c, :at, :l, 1, 1)",
                  {{":i", s.ItemID}, {":a", s.Size1ID}, {":b", s.Size2ID}, {":c", s.ColorID}, {":at", at}, {":l", loc}});
    };
    made(sku2, QDateTime(day, QTime(0, 0)), location);
    made(sku2, QDateTime(day, QTime(23, 59, 59)), location);
    made(sku2, QDateTime(day.addDays(1), QTime(0, 0)), location);  // the next day
    made(sku2, QDateTime(day, QTime(12, 0)), location + 1);         // elsewhere
    const auto shipped = [&](QDate on, qint64 loc, double qty) {
        const qint64 s = db().insert("INSERT INTO Shipment (ShipDate, LocationID) VALUES (:d, :l)", {{":d", on}, {":l", loc}});
        db().exec("INSERT INTO ShipmentItems (ShipmentID, OrderID, Row, ItemID, Size1ID, Size2ID, ColorID, Qty) "
                  "VALUES (:s, 1, 1, :i, :a, :b, :c, :q)",
                  {{":s", s}, {":i", sku.ItemID}, {":a", sku.Size1ID}, {":b", sku.Size2ID}, {":c", sku.ColorID}, {":q", qty}});
    };
    shipped(day, location, 2.5);  // halves to even: 2
    shipped(day.addDays(-1), location, 1);
    shipped(day, location + 1, 1);
    Grid g;
    stock::LoadLocationGrid(db(), g, location);
    // Only rows on the given day at the given location count. sku2 gets the two made at 00:00 and
    // 23:59:59, and sku gets the 2 shipped.
    const stock::ShipsAndProduction r = stock::LoadShipsAndProduction(db(), g, location, day);
    EXPECT_TRUE(r.missing.isEmpty()) << r.missing.join('\n').toStdString();
    EXPECT_EQ(g.TextMatrix(rowOf(g, sku2), LocationCol::NewOnHand), "2");
    // The numbers fit a new quantity built up from 0: sku2 is 0 + 2 = 2 and sku is 0 − 2 = −2,
    // whose change against 3 on hand is −5.
    EXPECT_EQ(g.TextMatrix(rowOf(g, sku), LocationCol::NewOnHand), "-2");
    EXPECT_EQ(g.TextMatrix(rowOf(g, sku), LocationCol::Adjustment), "-5");
    // Totals over the rows: on hand 3 + 0, change −5 + 2 = −3, and new −2 + 2 = 0.
    EXPECT_EQ(r.onHand, 3);
    EXPECT_EQ(r.adjustment, -3);
    EXPECT_EQ(r.newOnHand, 0);
}

TEST_F(QuantityAdjustmentTest, PlantAdjustmentsMoveBothStocksWithTheReason)
{
    const qint64 plant = db().insert("INSERT INTO Plants (Name) VALUES ('North')");
    db().exec("UPDATE BOMItem SET Inactive = 0");
    // The name is saved trimmed, as the final check for Damaged shows.
    const qint64 reason = stock::SaveAdjustmentReason(db(), 0, "  Damaged  ");
    db().exec("INSERT INTO BOMItemLocation (LocationID, BOMItemID, Quantity, OnOrder, SpokenFor) VALUES (:p, :m, 10.004, 0, 0)",
              {{":p", plant}, {":m", foam}});
    // The cases run in order on the same data, so each builds on the last. Every save takes 2.5
    // from foam. The company stock and its log move only with PostBOMInventory, and the plant's
    // only with PostBOMLocationInventory. From 100 and 10.004, both switches give 97.5 and 7.504,
    // company only gives 95, plant only gives 5.004, and neither leaves all as they were.
    const struct {
        const char* name;
        bool company, perPlant;
        double foamCompany, foamPlant;
        int logs, plantLogs;
    } cases[] = {
        {"both switches", true, true, 97.5, 7.504, 1, 1},
        {"company only", true, false, 95, 7.504, 2, 1},
        {"plant only", false, true, 95, 5.004, 2, 2},
        {"neither", false, false, 95, 5.004, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MainMod::PostBOMInventory = c.company;
        MainMod::PostBOMLocationInventory = c.perPlant;
        Grid g;
        stock::LoadPlantGrid(db(), g, plant);
        int foamRow = -1;
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, PlantCol::ID).toLongLong() == foam)
                foamRow = r;
        ASSERT_GT(foamRow, 0);
        g.setTextMatrix(foamRow, PlantCol::Adjustment, "-2.5");
        // Returns 1 for the one changed row.
        EXPECT_EQ(stock::SavePlantAdjustment(db(), g, plant, reason, "Water's edge", QDate(2026, 7, 1)), 1);
        EXPECT_DOUBLE_EQ(bom(foam, "Quantity"), c.foamCompany);
        // EXPECT_NEAR is used because 10.004 minus multiples of 2.5 may not be exact in doubles.
        EXPECT_NEAR(num("SELECT Quantity FROM BOMItemLocation WHERE BOMItemID = :m AND LocationID = :p", {{":m", foam}, {":p", plant}}),
                    c.foamPlant, 1e-9);
        EXPECT_EQ(int(num("SELECT COUNT(*) FROM BOMAdjustments WHERE BOMItemID = :m AND ReasonID = :r", {{":m", foam}, {":r", reason}})),
                  c.logs);
        // Plant log notes carry the prefix "Inventory Adjustment: " before the typed note.
        EXPECT_EQ(int(num("SELECT COUNT(*) FROM BOMAdjustmentsLocation WHERE ReasonID = :r AND Notes = :n",
                          {{":r", reason}, {":n", "Inventory Adjustment: Water's edge"}})),
                  c.plantLogs);
    }
    // A material the plant never held gets its row.
    MainMod::PostBOMLocationInventory = true;
    Grid g;
    stock::LoadPlantGrid(db(), g, plant);
    for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, PlantCol::ID).toLongLong() == frame) {
            // Frame has no plant row yet and shows 0 on hand.
            EXPECT_EQ(g.TextMatrix(r, PlantCol::OnHand), "0");
            g.setTextMatrix(r, PlantCol::Adjustment, "4");
        }
    stock::SavePlantAdjustment(db(), g, plant, reason, "Found", QDate(2026, 7, 1));
    EXPECT_DOUBLE_EQ(num("SELECT Quantity FROM BOMItemLocation WHERE BOMItemID = :m AND LocationID = :p", {{":m", frame}, {":p", plant}}),
                     4);
    EXPECT_EQ(db().scalar("SELECT Name FROM AdjustmentReason WHERE ID = :r", {{":r", reason}}).toString(), "Damaged");
}

TEST_F(QuantityAdjustmentTest, ReasonsAreAddedAndRenamedNeverMerged)
{
    MainMod::CurrentUserName = "clerk";
    // Saving the same name twice gives two records.
    const qint64 a = stock::SaveAdjustmentReason(db(), 0, "Damaged");
    const qint64 b = stock::SaveAdjustmentReason(db(), 0, "Damaged");
    const qint64 blank = stock::SaveAdjustmentReason(db(), 0, "   ");
    EXPECT_NE(a, b);
    // A blank name is trimmed to empty and still saved.
    EXPECT_EQ(stock::LoadAdjustmentReason(db(), blank)->Name, "");
    Clock::set(QDateTime(QDate(2026, 8, 1), QTime(10, 0)));
    MainMod::CurrentUserName = "lead";
    // Renaming returns the same ID. It keeps the entry fields and sets EditedBy and EditedDate
    // from the current user and clock.
    EXPECT_EQ(stock::SaveAdjustmentReason(db(), b, "Cycle count"), b);
    const auto r = db().one("SELECT Name, EnteredBy, EnteredDate, EditedBy, EditedDate FROM AdjustmentReason WHERE ID = :id",
                            {{":id", b}});
    EXPECT_EQ(r->value(0).toString(), "Cycle count");
    EXPECT_EQ(r->value(1).toString(), "clerk");
    // EnteredDate is the fixture's clock at the time the reason was first saved.
    EXPECT_EQ(toDateTime(r->value(2)), QDateTime(QDate(2026, 7, 8), QTime(14, 5, 9)));
    EXPECT_EQ(r->value(3).toString(), "lead");
    EXPECT_EQ(toDateTime(r->value(4)), QDateTime(QDate(2026, 8, 1), QTime(10, 0)));
    // An ID with no record returns 0.
    EXPECT_EQ(stock::SaveAdjustmentReason(db(), 424242, "Gone"), 0);
    QStringList names;
    for (const IdName& n : stock::AdjustmentReasonList(db()))
        names << n.Name;
    // The list comes in name order, so the blank name, added last, comes first.
    EXPECT_EQ(names, QStringList({"", "Cycle count", "Damaged"}));
}

} // namespace
