/*
 * Tests the style screen's logic: loading the SKU, vendor, location and style-list grids, checking
 * and saving a style with its SKU and vendor grids, pictures, deleting styles and SKUs, and saving
 * single SKUs. Each case writes rows through the ItemsTest helpers and fixture ids (cat, body1,
 * pillow1, misc1, vendorA, warehouse), then calls the functions and checks grid cells or database
 * rows. Save paths take grids built by initSkuGrid/initVendorGrid and addSkuRow/addVendorRow,
 * while load paths fill a Grid from the database. Several cases run in order, and later steps
 * reuse the id and grids of earlier saves.
 */
#include "ItemsFixture.h"

#include "app/MainMod.h"
#include "runtime/SharedProcs.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace oe::test {
namespace {

// Adds nothing to ItemsTest, so every case gets the fixture's fresh database and shared ids.
class Styles : public ItemsTest {};

TEST_F(Styles, SkuGridColumnRules)
{
    const qint64 style = addStyle("Carlton", cat);
    // The last argument is the SKU's InActive value: 0 here, NULL on the next row, 1 for the
    // retired row.
    addSku(style, body1, pillow1, misc1, 899.5, 0);
    addSku(style, body2, pillow1, misc1, 799, QVariant());       // NULL counts as active
    addSku(style, body2 + 1000, pillow1, misc1, 10, 0);          // fabric row missing: empty name, first
    const qint64 retired = addSku(style, body1, pillow1 + 1000, misc1, 5, 1);
    // The update matches on ItemID, so every detail row of the style gets the landed cost, not
    // just one.
    db().exec("UPDATE ItemDetail SET LandedCost=12.25 WHERE ItemID=:i", {{":i", style}});

    Grid g;
    // With false and true the retired row is left out: header plus three active SKUs gives four
    // rows.
    LoadSkuGrid(db(), g, style, false, true);
    ASSERT_EQ(g.Cols(), 34);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.TextMatrix(0, SkuCol::Misc), "Misc.");
    EXPECT_EQ(g.TextMatrix(0, SkuCol::SpreadRate), "Spread rate");
    EXPECT_EQ(g.TextMatrix(0, SkuCol::UPC), "UPC");
    // Rows are ordered by body fabric name with the missing name first, so body2 ("Alpine") comes
    // before body1 ("Blue Denim").
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(1, SkuCol::BodyFabric), "");
    EXPECT_EQ(g.TextMatrix(2, SkuCol::BodyFabric), "Alpine");
    EXPECT_EQ(g.TextMatrix(3, SkuCol::BodyFabric), "Blue Denim");
    EXPECT_EQ(g.TextMatrix(3, SkuCol::Size1ID), QString::number(body1));
    EXPECT_EQ(g.TextMatrix(3, SkuCol::RetailPrice), "899.5");
    // TextMatrix keeps the raw number while TextDisplay applies the column's money format, giving
    // "$899.5" from 899.5.
    EXPECT_EQ(g.TextDisplay(3, SkuCol::RetailPrice), "$899.5");
    EXPECT_EQ(g.TextMatrix(3, SkuCol::LandedCost), "12.25");
    // InActive 0 reads "False" but a NULL flag reads "" (row 2 is the body2 SKU), even though the
    // column is Boolean.
    EXPECT_EQ(g.TextMatrix(3, SkuCol::InActive), "False");
    EXPECT_EQ(g.TextMatrix(2, SkuCol::InActive), "");
    EXPECT_EQ(g.TextMatrix(3, SkuCol::UPC), "");
    EXPECT_EQ(g.ColDataType(SkuCol::InActive), GridDataType::Boolean);
    // Eleven of the 34 columns start hidden, and every column is centred.
    const QList<int> hidden{0, 2, 4, 8, 9, 19, 20, 21, 22, 23, 24};
    for (int c = 0; c < 34; ++c) {
        EXPECT_EQ(g.ColHidden(c), hidden.contains(c)) << c;
        EXPECT_EQ(g.ColAlignment(c), GridAlign::Center) << c;
        // Only these nine columns carry the money format; every other column has an empty format.
        const bool money = QList<int>{6, 7, 8, 9, 10, 26, 27, 30, 31}.contains(c);
        EXPECT_EQ(g.ColFormat(c), money ? "$#,###.##" : "") << c;
    }

    // Reloading the same grid with true and false brings in the retired SKU (five rows), hides
    // both landed cost columns and shows the AutoID column.
    LoadSkuGrid(db(), g, style, true, false);
    ASSERT_EQ(g.Rows(), 5);
    EXPECT_EQ(g.FindRow(QString::number(retired), 1, SkuCol::AutoID, false, true) > 0, true);
    EXPECT_TRUE(g.ColHidden(SkuCol::LandedCost));
    EXPECT_TRUE(g.ColHidden(SkuCol::LandedCostPrev));
    EXPECT_FALSE(g.ColHidden(SkuCol::AutoID));

    // Style 0 leaves only the header row.
    LoadSkuGrid(db(), g, 0, false, true);
    EXPECT_EQ(g.Rows(), 1);
}

TEST_F(Styles, ChecksBeforeTheSave)
{
    struct Case {
        const char* name;
        QString styleName;
        qint64 category;
        QList<bool> preferred;
        QString landed;
        StyleCheck expected;
    };
    // These cases show that the landed cost is checked before the required fields. The last case
    // has an empty name and no vendor yet yields InvalidPrice. Exactly one vendor row must be
    // preferred: none, two or no vendors at all give RequiredFields. Money text such as
    // "$1,200.00" parses.
    const std::vector<Case> cases{
        {"complete", "Carlton", cat, {true, false}, "", StyleCheck::Ok},
        {"empty name", "", cat, {true}, "", StyleCheck::RequiredFields},
        {"no category", "Carlton", 0, {true}, "", StyleCheck::RequiredFields},
        {"no vendor", "Carlton", cat, {}, "", StyleCheck::RequiredFields},
        {"two preferred", "Carlton", cat, {true, true}, "", StyleCheck::RequiredFields},
        {"none preferred", "Carlton", cat, {false}, "", StyleCheck::RequiredFields},
        {"money text passes", "Carlton", cat, {true}, "$1,200.00", StyleCheck::Ok},
        {"bad landed cost first", "", cat, {}, "abc", StyleCheck::InvalidPrice},
    };
    // Each case starts from fresh grids holding one SKU row with retail price "10" and the case's
    // landed cost text.
    for (const Case& c : cases) {
        Grid skus, vendors;
        initSkuGrid(skus);
        initVendorGrid(vendors);
        addSkuRow(skus, body1, pillow1, misc1, "10", c.landed);
        for (bool p : c.preferred)
            addVendorRow(vendors, "V", vendorA, "P", "1", p);
        StyleInput in;
        in.Name = c.styleName;
        in.CategoryID = c.category;
        EXPECT_EQ(CheckStyle(in, skus, vendors), c.expected) << c.name;
    }
}

TEST_F(Styles, NewStyleSavedWithSkusAndVendorsThenReopenedAndCopied)
{
    Grid skus, vendors;
    initSkuGrid(skus);
    initVendorGrid(vendors);
    addSkuRow(skus, body1, pillow1, misc1, "899.50", "$400.00");
    // Only the first row reaches ItemDetail: neither the empty-price row nor the "0" row below is
    // written, as the count of 1 later shows.
    addSkuRow(skus, body2, pillow1, misc1, "", "300");  // no retail price: not written
    addSkuRow(skus, body2, pillow1 + 0, misc1 + 0, "0");
    // Row 1 is the first data row, because row 0 is the header.
    skus.setTextMatrix(1, SkuCol::BinLocation, "PAT-1");
    skus.setTextMatrix(1, SkuCol::InActive, "True");
    addVendorRow(vendors, "Best Foam", vendorB, "B-1", "$12.50", false);
    // A parenthesised amount is read as negative, so "(3.00)" is stored as -3. The apostrophe in
    // the part number must round-trip unchanged.
    addVendorRow(vendors, "Acme Frames", vendorA, "O'Neil #7", "(3.00)", true);

    StyleInput in;
    // Surrounding spaces are trimmed before the name is stored.
    in.Name = "  Carlton  ";
    in.CategoryID = cat;
    in.Description = "Three seat sofa";
    in.Seats = "3";
    // An unparsable seat count is stored as 0, and "$4.25" becomes the frame rate 4.25.
    in.Seats2 = "x";
    in.FrameRate = "$4.25";
    in.RunTime = "600";
    const QDate today(2026, 3, 4);
    // A new style gets a positive id, and the user and date passed here become EnteredBy and
    // EnteredDate.
    const qint64 id = SaveStyle(db(), in, skus, vendors, "maria", today);
    ASSERT_GT(id, 0);

    const auto style = LoadStyle(db(), id);
    ASSERT_TRUE(style);
    EXPECT_EQ(style->Name, "Carlton");
    EXPECT_EQ(style->CategoryID, cat);
    EXPECT_EQ(style->Seats, 3);
    EXPECT_EQ(style->Seats2, 0);
    EXPECT_EQ(style->FrameRate, 4.25);
    const auto audit = db().one("SELECT EnteredBy,EnteredDate FROM Item WHERE ID=:i", {{":i", id}});
    EXPECT_EQ(audit->value("EnteredBy").toString(), "maria");
    EXPECT_EQ(toDate(audit->value("EnteredDate")), today);

    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemDetail WHERE ItemID=:i", {{":i", id}}), 1);
    const auto sku = db().one("SELECT * FROM ItemDetail WHERE ItemID=:i", {{":i", id}});
    EXPECT_EQ(sku->value("Size1ID").toLongLong(), body1);
    EXPECT_DOUBLE_EQ(sku->value("RetailPrice").toDouble(), 899.5);
    EXPECT_DOUBLE_EQ(sku->value("LandedCost").toDouble(), 400);
    // DistributorPrice stays 0 on this path, while SaveSku below copies the price into it.
    EXPECT_DOUBLE_EQ(sku->value("DistributorPrice").toDouble(), 0);
    EXPECT_EQ(sku->value("BinLocation").toString(), "PAT-1");
    EXPECT_TRUE(toFlag(sku->value("InActive")));

    // Reopened: the vendors come back preferred first, the SKU in the grid.
    Grid v2;
    // The preferred vendor comes first, so Acme Frames is row 1 although it was added second.
    LoadVendorGrid(db(), v2, id, true);
    ASSERT_EQ(v2.Rows(), 3);
    EXPECT_EQ(v2.TextMatrix(1, VendorCol::Vendor), "Acme Frames");
    EXPECT_EQ(v2.TextMatrix(1, VendorCol::PartNumber), "O'Neil #7");
    EXPECT_EQ(v2.TextMatrix(1, VendorCol::Cost), "-3");
    EXPECT_EQ(v2.TextMatrix(1, VendorCol::Preferred), "True");
    EXPECT_EQ(v2.TextMatrix(2, VendorCol::Cost), "12.5");
    Grid s2;
    LoadSkuGrid(db(), s2, id, true, true);
    ASSERT_EQ(s2.Rows(), 2);
    // The AutoID is kept so that the resave can be shown to update this row rather than insert a
    // new one.
    const QString autoId = s2.TextMatrix(1, SkuCol::AutoID);

    // Saved again with an emptied description: the description stays, the
    // audit columns stay, no second SKU appears.
    in.ID = id;
    // An emptied description does not overwrite the stored one on an existing style.
    in.Description.clear();
    in.Name = "Carlton";
    // Saving with an ID returns the same id and leaves EnteredBy unchanged, even with another user
    // and date.
    EXPECT_EQ(SaveStyle(db(), in, s2, v2, "someone else", today.addDays(1)), id);
    EXPECT_EQ(db().scalar("SELECT Description FROM Item WHERE ID=:i", {{":i", id}}).toString(), "Three seat sofa");
    EXPECT_EQ(db().scalar("SELECT EnteredBy FROM Item WHERE ID=:i", {{":i", id}}).toString(), "maria");
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemDetail WHERE ItemID=:i", {{":i", id}}), 1);
    EXPECT_EQ(db().scalar("SELECT AutoID FROM ItemDetail WHERE ItemID=:i", {{":i", id}}).toString(), autoId);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemVendor WHERE ItemID=:i", {{":i", id}}), 2);

    // Copy: no ID, a new name; the SKUs are created under the new style.
    in.ID = 0;
    // ID 0 makes SaveStyle insert a new style, and the grid rows, still carrying the old AutoID,
    // are added under it as new SKUs.
    in.Name = "Carlton II";
    const qint64 copy = SaveStyle(db(), in, s2, v2, "maria", today);
    ASSERT_NE(copy, id);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemDetail WHERE ItemID=:i", {{":i", copy}}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemDetail WHERE ItemID=:i", {{":i", id}}), 1);
    // The copy's SKU gets its own AutoID while the original keeps its single row.
    EXPECT_NE(db().scalar("SELECT AutoID FROM ItemDetail WHERE ItemID=:i", {{":i", copy}}).toString(), autoId);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemVendor WHERE ItemID=:i AND Preferred=1", {{":i", copy}}), 1);
    // On insert the cleared description is stored as NULL.
    EXPECT_TRUE(db().scalar("SELECT Description FROM Item WHERE ID=:i", {{":i", copy}}).isNull());
}

// A vendor cost that cannot be parsed makes SaveStyle throw a Failure, and none of its writes
// remain.
TEST_F(Styles, ABadVendorCostKeepsTheOldRowsAndWritesNothing)
{
    const qint64 style = addStyle("Carlton", cat);
    db().exec("INSERT INTO ItemVendor (ItemID,VendorID,VendorPartNumber,Cost,Preferred) VALUES (:i,:v,'OLD',5,1)",
              {{":i", style}, {":v", vendorA}});
    Grid skus, vendors;
    initSkuGrid(skus);
    initVendorGrid(vendors);
    addSkuRow(skus, body1, pillow1, misc1, "10");
    addVendorRow(vendors, "Acme Frames", vendorA, "NEW", "1.00", true);
    // "twelve" is the bad amount. The first vendor row is valid, yet its NEW part number is not
    // kept.
    addVendorRow(vendors, "Best Foam", vendorB, "NEW2", "twelve", false);
    StyleInput in;
    in.ID = style;
    in.Name = "Renamed";
    in.CategoryID = cat;
    try {
        SaveStyle(db(), in, skus, vendors, "maria", QDate(2026, 1, 1));
        FAIL() << "the save went through";
    } catch (const Failure& f) {
        EXPECT_EQ(f.text(), InvalidAmountText);
    }
    // The old vendor row, the old name and the empty SKU list all survive the failed save.
    EXPECT_EQ(db().scalar("SELECT VendorPartNumber FROM ItemVendor WHERE ItemID=:i", {{":i", style}}).toString(), "OLD");
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemVendor WHERE ItemID=:i", {{":i", style}}), 1);
    EXPECT_EQ(db().scalar("SELECT Name FROM Item WHERE ID=:i", {{":i", style}}).toString(), "Carlton");
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemDetail WHERE ItemID=:i", {{":i", style}}), 0);
}

TEST_F(Styles, PictureStoredUnderItsFileNameAndClearedOrKept)
{
    Grid skus, vendors;
    initSkuGrid(skus);
    initVendorGrid(vendors);
    addVendorRow(vendors, "Acme Frames", vendorA, "P", "1", true);
    QImage tall(400, 800, QImage::Format_RGB32);
    tall.fill(Qt::red);
    // Both scalings fit a 260 box with the aspect kept: 400x800 becomes 130x260 and 500x500
    // becomes 260x260.
    const QImage shown = ScaleChosenPicture(tall);
    EXPECT_EQ(shown.size(), QSize(130, 260));
    QImage square(500, 500, QImage::Format_RGB32);
    EXPECT_EQ(ScaleChosenPicture(square).size(), QSize(260, 260));

    StyleInput in;
    in.Name = "Carlton";
    in.CategoryID = cat;
    in.ImageName = "../../elsewhere/carlton.png";  // only the file name counts
    in.NewPicture = true;
    in.Picture = shown;
    const qint64 id = SaveStyle(db(), in, skus, vendors, "maria", QDate(2026, 1, 1));
    // Only the file name of ImageName is used; the picture is written under the items folder of
    // MainMod::PictureFolder.
    const QString file = QDir(MainMod::PictureFolder).filePath("items/carlton.png");
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_FALSE(QFile::exists(QDir(MainMod::PictureFolder).filePath("../elsewhere/carlton.png")));
    const auto row = db().one("SELECT Image,ImageBlob FROM Item WHERE ID=:i", {{":i", id}});
    EXPECT_EQ(row->value("Image").toString(), "carlton.png");
    QImage blob;
    ASSERT_TRUE(blob.loadFromData(row->value("ImageBlob").toByteArray()));
    // The stored blob decodes as 150x300, although the picture passed in was 130x260.
    EXPECT_EQ(blob.width(), 150);
    EXPECT_EQ(blob.height(), 300);

    // Saved again without a new picture: both columns stay.
    in.ID = id;
    // With NewPicture false and the same name, neither the Image name nor the blob is touched.
    in.ImageName = "carlton.png";
    in.NewPicture = false;
    in.Picture = {};
    SaveStyle(db(), in, skus, vendors, "maria", QDate(2026, 1, 1));
    EXPECT_TRUE(LoadStyle(db(), id)->HasImageBlob);
    // An empty picture name clears both.
    in.ImageName.clear();
    SaveStyle(db(), in, skus, vendors, "maria", QDate(2026, 1, 1));
    const auto cleared = LoadStyle(db(), id);
    EXPECT_FALSE(cleared->HasImageBlob);
    EXPECT_TRUE(cleared->Image.isEmpty());

    // pictures is the fixture's picture directory. The file gets bytes that are not a readable
    // image under a .pcx name.
    QFile bad(QDir(pictures->path()).filePath("not-a-picture.pcx"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("\x0a\x05\x01\x08 this is no picture");
    bad.close();
    QImage img;
    // ReadPicture returns false for the unreadable file and true for the png that was saved above.
    EXPECT_FALSE(ReadPicture(bad.fileName(), &img));
    EXPECT_TRUE(ReadPicture(file, &img));
}

TEST_F(Styles, DeleteRefusedWhileAnythingNamesTheStyle)
{
    const qint64 free = addStyle("Free", cat);
    // A SKU alone does not block deleting a style; its ItemDetail rows are removed with it.
    addSku(free, body1, pillow1, misc1, 5);
    EXPECT_EQ(DeleteStyle(db(), free), StyleDeleteResult::Deleted);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Item WHERE ID=:i", {{":i", free}}), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemDetail WHERE ItemID=:i", {{":i", free}}), 0);

    const qint64 stocked = addStyle("Stocked", cat);
    addStock(stocked, body1, pillow1, misc1, 10, 0);  // a zero quantity still blocks
    EXPECT_EQ(DeleteStyle(db(), stocked), StyleDeleteResult::InUse);
    const qint64 ordered = addStyle("Ordered", cat);
    // The order's status does not matter: an order line naming the style blocks deletion even when
    // the order is Closed.
    const qint64 order = db().insert("INSERT INTO Orders (Status) VALUES ('Closed')");
    db().exec("INSERT INTO OrderItems (OrderID,Row,ItemID) VALUES (:o,1,:i)", {{":o", order}, {":i", ordered}});
    EXPECT_EQ(DeleteStyle(db(), ordered), StyleDeleteResult::InUse);
    // Both refused styles are still present.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Item WHERE ID IN (:a,:b)", {{":a", stocked}, {":b", ordered}}), 2);
}

TEST_F(Styles, StyleListSortsUncategorisedFirstAndHidesInactives)
{
    addStyle("Zeta", cat);
    addStyle("Alpha", 0);
    const qint64 retired = addStyle("Beta", cat);
    db().exec("UPDATE Item SET InActive=1 WHERE ID=:i", {{":i", retired}});
    // This row is inserted without an InActive value.
    db().insert("INSERT INTO Item (Name,CategoryID) VALUES ('NullFlag',:c)", {{":c", cat}});
    Grid g;
    // With false only Alpha and Zeta show: header plus two rows. Alpha has no category and comes
    // first, with an empty category cell.
    LoadStyleList(db(), g, false);
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(0, 3), "Category");
    EXPECT_EQ(g.TextMatrix(1, 1), "Alpha");
    EXPECT_EQ(g.TextMatrix(1, 3), "");
    EXPECT_EQ(g.TextMatrix(2, 1), "Zeta");
    EXPECT_EQ(g.ColWidth(2), 2500);
    LoadStyleList(db(), g, true);
    // With true all four styles show. Alpha comes first, then the categorised names in order
    // (Beta, NullFlag, Zeta), so the case-insensitive QuickSearch for "zE" in column 1 lands on
    // row 4.
    EXPECT_EQ(g.Rows(), 5);
    EXPECT_EQ(g.QuickSearch("zE", 1), 4);
}

TEST_F(Styles, StockByLocationKeepsMappedChoicesAndTotals)
{
    const qint64 style = addStyle("Carlton", cat);
    addSku(style, body1, pillow1, misc1, 5);
    // Stock rows need no matching SKU. Location 10 shows as "Default Location".
    addStock(style, body1, pillow1, misc1, 10, 5, 7, 1);         // no SKU needed for the others
    addStock(style, body2, pillow1, misc1, warehouse, 3, 0, 2);
    addStock(style, unmappedBody, pillow1, misc1, 10, 50);       // fabric not mapped: left out
    addStock(style, body1, pillow1, misc1, 999, 40);            // location missing: left out
    Grid g;
    LoadLocationGrid(db(), g, style);
    ASSERT_EQ(g.Cols(), 8);
    EXPECT_EQ(g.TextMatrix(0, 6), "Avail.");
    // The unmapped fabric and the unknown location 999 are dropped, leaving two stock rows between
    // the header and the total.
    ASSERT_EQ(g.Rows(), 4);  // header, two stock rows, the total
    EXPECT_EQ(g.TextMatrix(1, 1), "Alpine");
    EXPECT_EQ(g.TextMatrix(1, 0), "Warehouse");
    EXPECT_EQ(g.TextMatrix(2, 0), "Default Location");
    // The totals add column by column. Column 4 is 5 + 3 = 8, column 6 is (5 - 7) + (3 - 0) = -2 +
    // 3 = 1, and column 7 is 1 + 2 = 3.
    EXPECT_EQ(g.TextMatrix(2, 6), "-2");
    EXPECT_TRUE(g.IsSubtotal(3));
    EXPECT_EQ(g.TextMatrix(3, 4), "8");
    EXPECT_EQ(g.TextMatrix(3, 6), "1");
    EXPECT_EQ(g.TextMatrix(3, 7), "3");
    // The total row is marked as a subtotal and coloured light green.
    EXPECT_EQ(g.CellBackColor(3, 0), RGB(230, 250, 230));

    // No style: the grid is left as it is; a style without a category shows none.
    LoadLocationGrid(db(), g, 0);
    EXPECT_EQ(g.Rows(), 4);
    db().exec("UPDATE Item SET CategoryID=NULL WHERE ID=:i", {{":i", style}});
    LoadLocationGrid(db(), g, style);
    // With no category no stock row shows, and at most a total row follows the header.
    ASSERT_LE(g.Rows(), 2);
    if (g.Rows() == 2) {
        EXPECT_TRUE(g.IsSubtotal(1));
    }
}

// Opening a style runs the same statements whatever its size.
TEST_F(Styles, OpeningAStyleRunsABoundedNumberOfStatements)
{
    // The lambda counts the database statements that the usual calls for opening a style run, from
    // LoadStyle through StylePatterns.
    auto open = [&](qint64 style) {
        const qint64 before = db().statementCount();
        Grid skus, vendors, stock;
        LoadStyle(db(), style);
        for (OptionKind k : {OptionKind::Size1, OptionKind::Size2, OptionKind::Color})
            CategoryOptions(db(), k, cat);
        LoadSkuGrid(db(), skus, style, false, true);
        LoadLocationGrid(db(), stock, style);
        LoadVendorGrid(db(), vendors, style, true);
        StylePatterns(db(), style);
        return db().statementCount() - before;
    };
    const qint64 small = addStyle("Small", cat);
    addSku(small, body1, pillow1, misc1, 5);
    const qint64 large = addStyle("Large", cat);
    QList<qint64> bodies;
    // Thirty extra fabrics in the category give the large style 30 SKUs and 60 stock rows.
    for (int i = 0; i < 30; ++i)
        bodies << addOption(OptionKind::Size1, QString("Fabric %1").arg(i), {cat});
    for (qint64 b : bodies) {
        addSku(large, b, pillow1, misc1, 5);
        addStock(large, b, pillow1, misc1, 10, 1);
        addStock(large, b, pillow1, misc1, warehouse, 2);
    }
    const qint64 smallCount = open(small);
    EXPECT_LE(smallCount, 9);
    // The large style must take exactly as many statements as the small one, so none of these
    // loads may query once per row.
    EXPECT_EQ(open(large), smallCount);
}

TEST_F(Styles, SkuSaveFindsOrAddsAndCopiesDimensions)
{
    const qint64 style = addStyle("Carlton", cat);
    const qint64 other = addSku(style, body2, pillow1, misc1, 5, 1);  // retired, still reached by the copy
    db().exec("UPDATE ItemDetail SET WholesalePrice=77, UPC='U-OTHER' WHERE AutoID=:a", {{":a", other}});
    SkuInput in;
    in.StyleID = style;
    in.Size1ID = body1;
    in.Size2ID = pillow1;
    in.ColorID = misc1;
    // "$12.50" goes into both RetailPrice and DistributorPrice, and "(1.00)" becomes a landed cost
    // of -1. The prices not given are stored as 0.
    in.Price = "$12.50";
    in.Cost = "(1.00)";
    in.Weight = "40";
    in.Height = "30";
    in.ShipHeight = "32";
    in.UpholsteryRate = "7.5";
    in.UPC = "U-1";
    qint64 key = 0;
    ASSERT_EQ(SaveSku(db(), in, &key), SkuSaveResult::Saved);
    ASSERT_GT(key, 0);
    auto row = db().one("SELECT * FROM ItemDetail WHERE AutoID=:a", {{":a", key}});
    EXPECT_DOUBLE_EQ(row->value("RetailPrice").toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(row->value("DistributorPrice").toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(row->value("LandedCost").toDouble(), -1);
    EXPECT_DOUBLE_EQ(row->value("LandedCostPrev").toDouble(), 0);
    EXPECT_DOUBLE_EQ(row->value("WholesalePrice").toDouble(), 0);
    EXPECT_DOUBLE_EQ(row->value("CutRate").toDouble(), 0);
    // Weight and ship height are copied onto the style's other SKU, even though it is retired,
    // while that SKU's wholesale price of 77 stays.
    const auto copied = db().one("SELECT * FROM ItemDetail WHERE AutoID=:a", {{":a", other}});
    EXPECT_DOUBLE_EQ(copied->value("Weight").toDouble(), 40);
    EXPECT_DOUBLE_EQ(copied->value("ShipHeight").toDouble(), 32);
    EXPECT_DOUBLE_EQ(copied->value("WholesalePrice").toDouble(), 77);

    // The same combination again: the same row, its own UPC passes.
    db().exec("UPDATE ItemDetail SET LandedCostPrev=3, CutRate=9 WHERE AutoID=:a", {{":a", key}});
    in.Price = "20";
    qint64 again = 0;
    ASSERT_EQ(SaveSku(db(), in, &again), SkuSaveResult::Saved);
    EXPECT_EQ(again, key);
    // The same size and colour ids find the existing row, so the style still has two SKUs.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemDetail WHERE ItemID=:i", {{":i", style}}), 2);
    row = db().one("SELECT * FROM ItemDetail WHERE AutoID=:a", {{":a", key}});
    EXPECT_DOUBLE_EQ(row->value("LandedCostPrev").toDouble(), 3);
    EXPECT_DOUBLE_EQ(row->value("CutRate").toDouble(), 0);

    in.UPC = "U-OTHER";
    // A UPC held by another SKU is refused. The key pointer can be left out.
    EXPECT_EQ(SaveSku(db(), in), SkuSaveResult::UpcTaken);
    in.UPC.clear();
    // A zero colour id makes the combination incomplete, which gives Required.
    in.ColorID = 0;
    EXPECT_EQ(SaveSku(db(), in), SkuSaveResult::Required);

    // An empty rate sets UpholsteryRate to 0 on every SKU of the style.
    CopyUpholsteryRate(db(), style, "");
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemDetail WHERE ItemID=:i AND UpholsteryRate=0", {{":i", style}}), 2);
}

TEST_F(Styles, SkuDeleteChecksStockThenOrdersThenSchedule)
{
    const qint64 style = addStyle("Carlton", cat);
    const QDate today(2026, 5, 10);
    // Each call checks the same combination on the same day, so each step below clears one blocker
    // and the next check decides.
    auto del = [&] { return DeleteSku(db(), style, body1, pillow1, misc1, today); };
    addSku(style, body1, pillow1, misc1, 5);
    addStock(style, body1, pillow1, misc1, 10, 0);
    // Any stock quantity blocks deletion; only after every ItemLocation quantity is zeroed does
    // the order check run.
    addStock(style, body1, pillow1, misc1, warehouse, 2);
    const qint64 order = db().insert("INSERT INTO Orders (Status) VALUES ('Open')");
    for (int row : {1, 2})
        db().exec("INSERT INTO OrderItems (OrderID,Row,ItemID,Size1ID,Size2ID,ColorID) VALUES (:o,:r,:i,:s1,:s2,:c)",
                  {{":o", order}, {":r", row}, {":i", style}, {":s1", body1}, {":s2", pillow1}, {":c", misc1}});
    const qint64 sched = db().insert("INSERT INTO Schedule (ScheduleDate) VALUES (:d)", {{":d", today}});
    const qint64 past = db().insert("INSERT INTO Schedule (ScheduleDate) VALUES (:d)", {{":d", today.addDays(-1)}});
    for (qint64 s : {sched, past})
        db().exec("INSERT INTO ScheduleItems (SchedID,ItemID,Size1ID,Size2ID,ColorID) VALUES (:s,:i,:s1,:s2,:c)",
                  {{":s", s}, {":i", style}, {":s1", body1}, {":s2", pillow1}, {":c", misc1}});

    EXPECT_EQ(del().result, SkuDeleteOutcome::HasStock);
    db().exec("UPDATE ItemLocation SET Quantity=0");
    auto out = del();
    EXPECT_EQ(out.result, SkuDeleteOutcome::OpenOrders);
    // The message repeats the order id once per matching line: two lines give "%1 %1".
    EXPECT_EQ(out.message, QString("Style Combination cannot be deleted because Open Orders exist for this item:  %1 %1")
                               .arg(order));
    // Closed orders do not block, so the schedule check comes next.
    db().exec("UPDATE Orders SET Status='Closed'");
    out = del();
    EXPECT_EQ(out.result, SkuDeleteOutcome::Scheduled);
    // Only today's schedule blocks, shown as 5/10/2026; the schedule dated yesterday does not.
    EXPECT_EQ(out.message, "Style Combination cannot be deleted because Schedule Dates exists for this item: 5/10/2026");
    db().exec("DELETE FROM ScheduleItems WHERE SchedID=:s", {{":s", sched}});
    EXPECT_EQ(del().result, SkuDeleteOutcome::Deleted);
    // A successful delete removes the SKU's ItemDetail row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemDetail WHERE ItemID=:i", {{":i", style}}), 0);
}

} // namespace
} // namespace oe::test
