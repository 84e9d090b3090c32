/*
 * Tests barcode parsing for the check-in, count, shipment and transfer readers, the check-in that
 * turns a code into stock, adjustment and bill rows, the quick-scan timing rule and location
 * saving. ParseItemBarcode is checked alone from a case table. CheckInTest drives CheckInItem and
 * InventoryBCScan against the fixture's SKU and database. LocationsTest works through
 * SaveLocation, LoadLocation and LocationList on a plain database.
 */
#include "StockFixture.h"

#include "runtime/Clock.h"
#include "stock/CheckIn.h"
#include "stock/ItemBarcode.h"
#include "stock/Locations.h"

using namespace oe;
using namespace oe::test;
using namespace oe::stock;

namespace {

TEST(ItemBarcodeTest, EachReaderParsesAndRefusesAsItsVariantSays)
{
    using R = BarcodeReader;
    // One row per code: the reader, whether it is taken as an item code, whether it parses, and
    // the parts and location expected if it does. Under CheckIn a four- or six-part code gets
    // location 10 and a fifth part sets it. Under Count the fifth part is required and a sixth
    // ignored. A lower-case "i" is refused only by Count, a leading "X" only by Shipment.
    const struct {
        const char* code;
        R reader;
        bool item, valid;
        const char *style, *size1, *size2, *color;
        qint64 location;
    } cases[] = {
        {"I12-40-7-3", R::CheckIn, true, true, "12", "40", "7", "3", 10},
        {"I12-40-7-3-7", R::CheckIn, true, true, "12", "40", "7", "3", 7},
        {"I12-40-7-3-7-9", R::CheckIn, true, true, "12", "40", "7", "3", 10},
        {"X012-40-7-3", R::CheckIn, true, true, "012", "40", "7", "3", 10},  // letter untested, number compared
        {"i12-40-7-3", R::CheckIn, true, true, "12", "40", "7", "3", 10},
        {"I12-40-7", R::CheckIn, true, false, "", "", "", "", 0},
        {"SN0000012345", R::CheckIn, true, false, "", "", "", "", 0},
        {"I12-40-x-3", R::CheckIn, true, false, "", "", "", "", 0},
        {"I12-40--3", R::CheckIn, true, false, "", "", "", "", 0},
        {"I12-40-7-3-", R::CheckIn, true, false, "", "", "", "", 0},  // empty fifth part
        {"I-40-7-3", R::CheckIn, true, false, "", "", "", "", 0},
        {"-12-40-7-3", R::CheckIn, true, false, "", "", "", "", 0},
        {"I12-40-7-3 ; DROP TABLE Item", R::CheckIn, true, false, "", "", "", "", 0},
        {"I1-2-3-4-5", R::Count, true, true, "1", "2", "3", "4", 5},
        {"I1-2-3-4-5-6", R::Count, true, true, "1", "2", "3", "4", 5},
        {"I1-2-3-4", R::Count, true, false, "", "", "", "", 0},
        {"I1-2-3--5", R::Count, true, false, "", "", "", "", 0},
        {"i1-2-3-4-5", R::Count, false, false, "", "", "", "", 0},
        {"SN12", R::Count, false, false, "", "", "", "", 0},
        {"i12-40-7-3", R::Shipment, true, true, "12", "40", "7", "3", 0},
        {"X12-40-7-3", R::Shipment, false, false, "", "", "", "", 0},
        {"I12-40-7", R::Shipment, true, false, "", "", "", "", 0},
        {"X012-40-7-3-5-6", R::Transfer, true, true, "012", "40", "7", "3", 0},
        {"I12-40", R::Transfer, true, false, "", "", "", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const ItemBarcode b = ParseItemBarcode(QString::fromLatin1(c.code), c.reader);
        EXPECT_EQ(b.isItemBarcode, c.item);
        EXPECT_EQ(b.valid, c.valid);
        // Parts are compared only for codes that parse.
        if (!c.valid)
            continue;
        EXPECT_EQ(b.style, c.style);
        EXPECT_EQ(b.size1, c.size1);
        EXPECT_EQ(b.size2, c.size2);
        EXPECT_EQ(b.color, c.color);
        // ItemID and LocationID are checked only for CheckIn and Count; ItemID is the style part
        // read as a number, so "012" gives 12.
        if (c.reader == R::CheckIn || c.reader == R::Count) {
            EXPECT_EQ(b.ItemID, QString(c.style).toLongLong());
            EXPECT_EQ(b.LocationID, c.location);
        }
    }
}

class CheckInTest : public StockTest {
protected:
    // Builds a check-in code from the SKU's four IDs plus `tail`, e.g. "-7" to name location 7.
    QString code(const stock::Sku& s, const QString& tail = {}) const
    {
        return QStringLiteral("I%1-%2-%3-%4").arg(s.ItemID).arg(s.Size1ID).arg(s.Size2ID).arg(s.ColorID) + tail;
    }
};

TEST_F(CheckInTest, AScanPutsOneUnitIntoStockLogsItAndRelievesOneUnitsMaterials)
{
    // A fixed clock lets the first Adjustments row's EnteredDate be compared exactly.
    Clock::set(QDateTime(QDate(2026, 2, 3), QTime(7, 45, 12)));
    CheckInOutcome out = CheckInItem(db(), code(sku, "-7"));
    EXPECT_EQ(out.result, ScanFound);
    EXPECT_EQ(out.logText, "7\tAspen Sofa - Linen - Ivory - Nailhead");
    out = CheckInItem(db(), code(sku, "-7"));
    EXPECT_EQ(out.result, ScanFound);
    // Without a location part the unit goes to location 10, so stock ends as 2 at location 7 and 1
    // at location 10.
    out = CheckInItem(db(), code(sku));
    EXPECT_EQ(out.logText.left(3), "10\t");
    EXPECT_DOUBLE_EQ(stock(sku, 7, "Quantity").toDouble(), 2);
    EXPECT_DOUBLE_EQ(stock(sku, 7, "SpokenFor").toDouble(), 0);
    EXPECT_DOUBLE_EQ(stock(sku, 7, "OnOrder").toDouble(), 0);
    EXPECT_DOUBLE_EQ(stock(sku, 10, "Quantity").toDouble(), 1);
    const auto logs = db().all("SELECT * FROM Adjustments ORDER BY ID");
    ASSERT_EQ(logs.size(), 3u);
    EXPECT_EQ(logs[0]["Notes"].toString(), "Inventory Check In");
    EXPECT_DOUBLE_EQ(logs[0]["AdjQty"].toDouble(), 1);
    EXPECT_TRUE(logs[0]["AdjAcFor"].isNull());
    EXPECT_EQ(logs[0]["EnteredBy"].toString(), "tester");
    EXPECT_EQ(toDateTime(logs[0]["EnteredDate"]), QDateTime(QDate(2026, 2, 3), QTime(7, 45, 12)));
    // Three units' detail bills relieved, the engineering bill not.
    EXPECT_DOUBLE_EQ(bom(fabric, "Quantity"), 100 - 3 * 12.5);
    EXPECT_DOUBLE_EQ(bom(foam, "Quantity"), 100 - 3 * 2);
    // Three scans of one SKU give nine rows, three per scan, and none go to ProcessPartQty.
    EXPECT_EQ(num("SELECT COUNT(*) FROM BOMAdjustments WHERE Notes = 'Inventory Check In'"), 9);
    EXPECT_EQ(num("SELECT COUNT(*) FROM ProcessPartQty"), 0);
}

TEST_F(CheckInTest, AnUnknownOrMalformedCodeWritesNothingAndAMalformedOneRunsNoStatement)
{
    // Colour 999 matches no SKU, so the code parses but is unknown; the same SKU with a location
    // part is found.
    const QString unknown = QStringLiteral("I%1-%2-%3-999").arg(sku.ItemID).arg(sku.Size1ID).arg(sku.Size2ID);
    EXPECT_EQ(InventoryBCScan(db(), unknown), ScanInvalid);
    EXPECT_EQ(CheckInItem(db(), unknown).logText, "ERROR - Item Not Found: " + unknown);
    EXPECT_EQ(InventoryBCScan(db(), code(sku, "-12")), ScanFound);
    for (const char* bad : {"SN0000012345", "I1-2-3", "I1-2-x-4", "-1-2-3-4", "I1-2-3-4-", "I1-2-3-4-5 OR 1=1"}) {
        SCOPED_TRACE(bad);
        // The statement counter must not move: a code that fails to parse, including one with text
        // after its parts, is refused before any query runs.
        const qint64 before = db().statementCount();
        const CheckInOutcome out = CheckInItem(db(), QString::fromLatin1(bad));
        EXPECT_EQ(out.result, ScanInvalid);
        EXPECT_EQ(out.logText, "ERROR - Item Not Found: " + QString::fromLatin1(bad));
        EXPECT_EQ(db().statementCount(), before);
    }
    // Neither the unknown nor the malformed codes leave stock, adjustment or bill rows.
    EXPECT_EQ(num("SELECT COUNT(*) FROM ItemLocation"), 0);
    EXPECT_EQ(num("SELECT COUNT(*) FROM Adjustments"), 0);
    EXPECT_EQ(num("SELECT COUNT(*) FROM BOMAdjustments"), 0);
}

TEST(QuickScanTest, CountsWholeSecondBoundaries)
{
    // The last scan is at 7:00:00.900. Adding 2200 or 3099 ms stays in second 3 and is quick; 3100
    // ms lands on 7:00:04.000 and 4000 ms on 7:00:04.900, both in second 4, so neither is.
    const QDateTime last(QDate(2026, 2, 3), QTime(7, 0, 0, 900));
    const struct {
        int msecs;
        bool quick;
    } cases[] = {{0, true}, {2200, true}, {3099, true}, {3100, false}, {2999 + 1001, false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsQuickScan(last, last.addMSecs(c.msecs)), c.quick) << c.msecs;
}

class LocationsTest : public DbTest {};

TEST_F(LocationsTest, SaveWritesNameAlwaysAndOtherColumnsOnlyFromBoxesNotEmpty)
{
    // An input without a name is refused with NameRequired.
    EXPECT_EQ(SaveLocation(db(), {}), LocationSaveResult::NameRequired);
    LocationInput in;
    in.Name = "Dock East";
    in.City = "Tupelo";
    qint64 id = 0;
    ASSERT_EQ(SaveLocation(db(), in, &id), LocationSaveResult::Saved);
    // An empty box is stored as NULL, yet LoadLocation hands it back as an empty string.
    EXPECT_TRUE(db().scalar("SELECT Address1 FROM Location WHERE ID = :id", {{":id", id}}).isNull());
    auto shown = LoadLocation(db(), id);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->City, "Tupelo");
    EXPECT_EQ(shown->Address1, "");
    // Cleared City keeps the stored "Tupelo"; the new Name and non-empty State are written.
    shown->City.clear();
    shown->Name = "Dock West";
    shown->State = "MS";
    ASSERT_EQ(SaveLocation(db(), *shown), LocationSaveResult::Saved);
    shown = LoadLocation(db(), id);
    EXPECT_EQ(shown->Name, "Dock West");
    EXPECT_EQ(shown->City, "Tupelo");
    EXPECT_EQ(shown->State, "MS");
    // The default location comes with the database; names may repeat.
    in.City.clear();
    in.Name = "Dock West";
    ASSERT_EQ(SaveLocation(db(), in), LocationSaveResult::Saved);
    const auto list = LocationList(db());
    EXPECT_TRUE(std::any_of(list.begin(), list.end(), [](const LocationListEntry& l) { return l.ID == 10; }));
    EXPECT_EQ(std::count_if(list.begin(), list.end(), [](const LocationListEntry& l) { return l.Name == "Dock West"; }), 2);
    // An ID with no row loads as empty.
    EXPECT_FALSE(LoadLocation(db(), 987654));
}

} // namespace
