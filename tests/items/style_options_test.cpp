/*
 * Checks how the three option kinds (Size1, Size2, Color) are listed per category, how they are
 * saved with trimmed names and category maps, and how they are deleted only when no SKU uses them.
 * It also checks how categories turn typed number text into stored values. The tests rely on the
 * options, categories and vendor that the ItemsTest fixture creates.
 */
#include "ItemsFixture.h"

namespace oe::test {
namespace {

class StyleOptions : public ItemsTest {};

TEST_F(StyleOptions, ListsOfferActiveOptionsMappedToTheCategory)
{
    // This inactive option is mapped to cat but must not be listed.
    addOption(OptionKind::Size1, "Retired Linen", {cat}, true);
    const auto offered = CategoryOptions(db(), OptionKind::Size1, cat);
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0].Name, "Alpine");
    EXPECT_EQ(offered[1].Name, "Blue Denim");
    EXPECT_EQ(CategoryOptions(db(), OptionKind::Size1, otherCat).size(), 1u);
    EXPECT_TRUE(CategoryOptions(db(), OptionKind::Size2, otherCat).empty());
    EXPECT_EQ(CategoryOptions(db(), OptionKind::Color, cat).size(), 1u);

    // The flag adds inactive options: 3 active fabrics, 4 with the retired one.
    EXPECT_EQ(OptionList(db(), OptionKind::Size1, false).size(), 3u);
    EXPECT_EQ(OptionList(db(), OptionKind::Size1, true).size(), 4u);
}

TEST_F(StyleOptions, SaveTrimsTheNameRewritesTheMapAndRefusesTakenNames)
{
    // The same checks run for each kind. Traits(kind).hasCleanCode decides whether the clean code
    // is stored.
    for (OptionKind kind : {OptionKind::Size1, OptionKind::Size2, OptionKind::Color}) {
        SCOPED_TRACE(Traits(kind).table);
        OptionRecord in;
        in.Name = "  Velvet  ";
        in.Description = "soft";
        in.CleanCode = "W";
        in.VendorID = vendorA;
        in.Categories = {cat, otherCat};
        qint64 id = 0;
        ASSERT_EQ(SaveOption(db(), kind, in, &id), OptionSaveResult::Saved);
        auto o = LoadOption(db(), kind, id);
        ASSERT_TRUE(o);
        // The stored name is trimmed: "  Velvet  " becomes "Velvet".
        EXPECT_EQ(o->Name, "Velvet");
        EXPECT_EQ(o->CleanCode, Traits(kind).hasCleanCode ? "W" : "");
        EXPECT_EQ(o->VendorID, vendorA);
        EXPECT_EQ(o->Categories, (QList<qint64>{cat, otherCat}));

        // A new row under a taken name, in any letter case, is refused.
        OptionRecord dup;
        dup.Name = "VELVET";
        EXPECT_EQ(SaveOption(db(), kind, dup), OptionSaveResult::NameInUse);
        dup.Name.clear();
        EXPECT_EQ(SaveOption(db(), kind, dup), OptionSaveResult::NameRequired);

        // Its own name is fine; no category and no vendor clear both.
        in.ID = id;
        in.Name = "Velvet";
        in.VendorID.reset();
        in.Categories.clear();
        in.InActive = true;
        ASSERT_EQ(SaveOption(db(), kind, in, &id), OptionSaveResult::Saved);
        EXPECT_EQ(in.ID, id);
        o = LoadOption(db(), kind, id);
        EXPECT_FALSE(o->VendorID);
        EXPECT_TRUE(o->Categories.isEmpty());
        EXPECT_TRUE(o->InActive);
    }
}

TEST_F(StyleOptions, DeleteListsEverySkuUsingTheOption)
{
    const qint64 style = addStyle("Carlton", cat);
    addSku(style, body1, pillow1, misc1, 5, 1);  // a retired SKU still counts
    // Each SKU using the option is listed as "Style - body / pillow / color", and a retired SKU
    // counts too. A non-empty list means nothing was deleted.
    const auto usage = DeleteOption(db(), OptionKind::Size1, body1);
    EXPECT_EQ(usage, QStringList{"Carlton - Blue Denim / Plain Pillow / Nailheads"});
    EXPECT_TRUE(LoadOption(db(), OptionKind::Size1, body1));

    // Only stock rows name the fabric: it goes, with its map rows.
    addStock(style, body2, pillow1, misc1, 10, 3);
    // Stock rows alone do not block the delete, and the option's category map rows go with it.
    EXPECT_TRUE(DeleteOption(db(), OptionKind::Size1, body2).isEmpty());
    EXPECT_FALSE(LoadOption(db(), OptionKind::Size1, body2));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemSize1CategoryMap WHERE ItemSize1ID=:i", {{":i", body2}}), 0);
}

TEST_F(StyleOptions, CategorySaveReadsNumbersAsTyped)
{
    CategoryInput in;
    in.Name = " Recliners ";
    in.Weight = "heavy";
    in.ShipperRate = "";
    in.CheckerRate = "$1.25";
    in.LoadUnits = "2";
    qint64 id = 0;
    // Text that is not a number and empty text are both stored as 0, and "$1.25" is stored as
    // 1.25. The name is trimmed.
    ASSERT_EQ(SaveCategory(db(), in, &id), CategorySaveResult::Saved);
    auto c = LoadCategory(db(), id);
    EXPECT_EQ(c->Name, "Recliners");
    EXPECT_EQ(c->Weight, 0.0);
    EXPECT_EQ(c->ShipperRate, 0.0);
    EXPECT_EQ(c->CheckerRate, 1.25);
    in.ID = id;
    in.Weight = "120";
    ASSERT_EQ(SaveCategory(db(), in, &id), CategorySaveResult::Saved);
    EXPECT_EQ(LoadCategory(db(), id)->Weight, 120.0);
    in.Name.clear();
    // An empty name returns NameRequired.
    EXPECT_EQ(SaveCategory(db(), in), CategorySaveResult::NameRequired);
    // Two categories may share a name.
    in.ID = 0;
    in.Name = "Recliners";
    SaveCategory(db(), in);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemCategory WHERE Name='Recliners'"), 2);
}

} // namespace
} // namespace oe::test
