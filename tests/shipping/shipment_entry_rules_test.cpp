/*
 * Checks the shipment entry rules, split between bare grids and the database. Typed ship
 * quantities are checked against a baseline copy of the grid, and order-box text is read as an
 * order ID; these cases need only bare Grid objects. The database cases use the ShippingTest
 * fixture's order and sku(i) helpers: they count customer serial labels, list free stocked units
 * by warehouse place for a line's SKU, and find a SKU's picture file. The quantity cases build one
 * line with line(), type into its ThisShipment cell, and compare both the returned TypedQty and
 * what is left in the cell.
 */
#include "ShippingFixture.h"

#include "runtime/Settings.h"
#include "shipping/ShipmentEntryRules.h"
#include "shipping/ShipmentGrid.h"
#include "shipping/UnitLocator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace oe;
using namespace oe::test;
using namespace oe::shipping;

namespace {

// One line: ordered 10, shipped 4 of which this shipment's baseline holds 4,
// 2 of them scanned.
void line(Grid& items, Grid& copy)
{
    // Sizing by ShipCol::Count makes every named column exist; row 0 is left as the header.
    items.setCols(ShipCol::Count);
    items.setRows(2);
    items.setTextMatrix(1, ShipCol::Ordered, "10");
    items.setTextMatrix(1, ShipCol::TotalShipped, "4");
    items.setTextMatrix(1, ShipCol::ThisShipment, "4");
    items.setTextMatrix(1, ShipCol::Scanned, "2");
    // The copy is taken after the cells are filled, so the baseline for ThisShipment is 4.
    CreateCopyGrid(items, copy);
}

// The new total is typed − baseline 4 + shipped 4. It must not pass ordered 10, and the typed
// value must not fall below scanned 2. For example, "11" gives 11 > 10, which is Excess, and the
// cell reverts to 4. "1,000" is read as 1000, so it is Excess as well. " 6 " is trimmed and
// accepted.
TEST(TypedShipQtyTest, TheChangeAgainstTheBaselineMustStayWithinTheOrderedAndAboveTheScanned)
{
    struct Case {
        const char* typed;
        TypedQty answer;
        const char* cell;
    } cases[] = {
        {"10", TypedQty::Accepted, "10"},  // 10 - 4 + 4 = 10
        {"11", TypedQty::Excess, "4"},
        {"3", TypedQty::Accepted, "3"},
        {"2", TypedQty::Accepted, "2"},   // as many as scanned
        {"1", TypedQty::Refused, "4"},    // scanned units are posted already
        {"abc", TypedQty::Refused, "4"},  // read as 0, below the scanned 2
        {"-1", TypedQty::Refused, "4"},
        {"2.5", TypedQty::Refused, "4"},
        {"1,000", TypedQty::Excess, "4"},  // one reading: a thousand
        {" 6 ", TypedQty::Accepted, "6"},
    };
    for (const Case& c : cases) {
        Grid items, copy;
        line(items, copy);
        items.setTextMatrix(1, ShipCol::ThisShipment, QString::fromLatin1(c.typed));
        // After Refused or Excess the cell holds the baseline 4 again.
        EXPECT_EQ(CheckTypedShipQty(items, copy, 1, ShipCol::ThisShipment), c.answer) << c.typed;
        EXPECT_EQ(items.TextMatrix(1, ShipCol::ThisShipment), c.cell) << c.typed;
    }
}

TEST(TypedShipQtyTest, NoScannedUnitsLetsZeroStandAndOtherColumnsOrAStaleBaselineAreLeftAlone)
{
    Grid items, copy;
    line(items, copy);
    items.setTextMatrix(1, ShipCol::Scanned, "");
    // Scanned is blanked and the copy retaken, so scanned counts as 0 and "x", read as 0, is
    // accepted and written back as "0".
    CreateCopyGrid(items, copy);
    items.setTextMatrix(1, ShipCol::ThisShipment, "x");
    EXPECT_EQ(CheckTypedShipQty(items, copy, 1, ShipCol::ThisShipment), TypedQty::Accepted);
    EXPECT_EQ(items.TextMatrix(1, ShipCol::ThisShipment), "0");

    items.setTextMatrix(1, ShipCol::Ordered, "x");
    // Only the ThisShipment column is checked; other columns give Ignored.
    EXPECT_EQ(CheckTypedShipQty(items, copy, 1, ShipCol::Ordered), TypedQty::Ignored);
    // Once the grid has a row the copy lacks, the check is Ignored and the typed 99 is left in
    // place.
    items.setRows(3);
    items.setTextMatrix(1, ShipCol::ThisShipment, "99");
    EXPECT_EQ(CheckTypedShipQty(items, copy, 1, ShipCol::ThisShipment), TypedQty::Ignored);
    EXPECT_EQ(items.TextMatrix(1, ShipCol::ThisShipment), "99");
}

TEST(OrderNumberBoxTest, TheTextIsReadAsAWholeOrderIdOrRefused)
{
    // Halves round to even: 1234.5 gives 1234 and 1235.5 gives 1236. 99999999999 is refused even
    // though it is whole.
    const std::pair<const char*, std::optional<qint64>> cases[] = {
        {"1234", 1234}, {" 1234 ", 1234}, {"1234.4", 1234}, {"1234.5", 1234}, {"1235.5", 1236},
        {"12a", std::nullopt}, {"", std::nullopt}, {"SN12", std::nullopt}, {"99999999999", std::nullopt},
    };
    for (const auto& [text, id] : cases)
        EXPECT_EQ(OrderIdFromBox(QString::fromLatin1(text)), id) << text;
}

class ShipmentEntryRulesDbTest : public ShippingTest {};

TEST_F(ShipmentEntryRulesDbTest, SerialLabelsWithTextCountForTheOrderAndItsLoad)
{
    // Only serials with text for this order count, so A1 and A2 give 2. The empty and NULL serials
    // are skipped, and B1 belongs to another order. Load 5 narrows the count to A1; load 7 has
    // none.
    db().exec("INSERT INTO CustomerSNLabel (CustomerSN, OrderID, LoadID) VALUES ('A1', :o, 5), ('A2', :o, 6), "
              "('', :o, 5), (NULL, :o, 5), ('B1', :x, 5)",
              {{":o", order}, {":x", order + 1}});
    EXPECT_EQ(CustomerSerialLabelCount(db(), order, std::nullopt), 2);
    EXPECT_EQ(CustomerSerialLabelCount(db(), order, 5), 1);
    EXPECT_EQ(CustomerSerialLabelCount(db(), order, 7), 0);
}

TEST_F(ShipmentEntryRulesDbTest, LocatorCountsFreeStockedUnitsPerPlace)
{
    const stock::Sku s = sku(0);
    // Inserts one ItemSN unit for SKU k at a place; a scanned unit gets a ScannedDate, an
    // unscanned one NULL.
    const auto unit = [&](const QVariant& place, int shippedFlag, int deleted, bool scanned, const stock::Sku& k) {
        db().exec("INSERT INTO ItemSN (StyleID, StyleName, BodyFabricID, PillowFabricID, MiscID, WarehouseLocation, "
                  "Shipped, Deleted, ScannedDate) VALUES (:i, 'Aspen Sofa', :b, :p, :m, :w, :sh, :d, :sd)",
                  {{":i", k.ItemID},
                   {":b", k.Size1ID},
                   {":p", k.Size2ID},
                   {":m", k.ColorID},
                   {":w", place},
                   {":sh", shippedFlag},
                   {":d", deleted},
                   {":sd", scanned ? QVariant(QDateTime(QDate(2026, 7, 1), QTime(8, 0))) : QVariant()}});
    };
    unit("A-1", 0, 0, true, s);
    unit("A-1", 0, 0, true, s);
    unit("B-2", 0, 0, true, s);
    unit("", 0, 0, true, s);
    unit(QVariant(), 0, 0, true, s);
    unit("A-1", 1, 0, true, s);   // shipped
    unit("A-1", 0, 1, true, s);   // deleted
    unit("A-1", 0, 0, false, s);  // never scanned in
    unit("A-1", 0, 0, true, sku(1));

    Grid items, locations;
    RefreshGrid(db(), items, QString::number(order));
    // Lists the places holding free units of row 1's SKU, with their counts.
    FillLocations(db(), items, 1, locations);
    // Header plus four places: A-1 with 2, B-2 with 1, and the empty-string and NULL places with 1
    // each. The shipped, deleted, unscanned and other-SKU units are left out.
    ASSERT_EQ(locations.Rows(), 5);
    EXPECT_EQ(locations.TextMatrix(0, 0), "Location");
    EXPECT_EQ(locations.TextMatrix(0, 1), "Qty");
    std::map<QString, QStringList> seen;
    for (int r = 1; r < locations.Rows(); ++r)
        seen[locations.TextMatrix(r, 0)] << locations.TextMatrix(r, 1);
    EXPECT_EQ(seen["A-1"], QStringList{"2"});
    EXPECT_EQ(seen["B-2"], QStringList{"1"});
    EXPECT_EQ(seen[""], (QStringList{"1", "1"}));  // an empty place and none stay apart

    // Row 0 is the header, so only the header row remains.
    FillLocations(db(), items, 0, locations);
    EXPECT_EQ(locations.Rows(), 1);
    FillLocations(db(), items, 3, locations);  // a SKU without free units
    EXPECT_EQ(locations.Rows(), 1);
}

TEST_F(ShipmentEntryRulesDbTest, PictureIsTheDetailsFileUnderTheItemsFolderWhenItExists)
{
    QTemporaryDir dir;
    RuntimeSettings::PictureFolder = dir.path();
    QDir(dir.path()).mkdir("items");
    // The file name keeps a trailing blank, to match the stored name.
    QFile f(QDir(dir.path()).filePath("items/sofa.png "));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const auto detail = [&](int i, const QVariant& photo) {
        const stock::Sku k = sku(i);
        db().exec("INSERT INTO ItemDetail (ItemID, Size1ID, Size2ID, ColorID, PhotoName) VALUES (:i, :b, :p, :m, :n)",
                  {{":i", k.ItemID}, {":b", k.Size1ID}, {":p", k.Size2ID}, {":m", k.ColorID}, {":n", photo}});
    };
    detail(0, "sofa.png ");  // the name as stored, trailing blank included
    detail(1, "  ");
    detail(2, "../../etc/sofa.png ");
    EXPECT_EQ(SkuPictureFile(db(), sku(0)), QDir(dir.path()).filePath("items/sofa.png "));
    // A blank name gives an empty string, while a SKU with no detail row, below, gives nullopt.
    EXPECT_EQ(SkuPictureFile(db(), sku(1)), QString());
    // A name reaching out of the folder is read as its file name alone.
    EXPECT_EQ(SkuPictureFile(db(), sku(2)), QDir(dir.path()).filePath("items/sofa.png "));
    EXPECT_EQ(SkuPictureFile(db(), {0, 0, 0, 0}), std::nullopt);
    // The picture folder is a global setting, so it is cleared for later tests.
    RuntimeSettings::PictureFolder.clear();
}

} // namespace
