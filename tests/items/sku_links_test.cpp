/*
 * Checks the screens that link a SKU or style to other records: customer base prices, style group
 * membership, hardware kit links, kits, style groups, retained customer prices and style renames.
 * Each test builds rows with the ItemsTest helpers and direct SQL on db(). It then calls a load
 * function to fill a Grid or record, edits cells as a user would, and calls the matching save.
 * Finally it checks both the grid and the stored rows. The SkuLinks fixture adds one style with
 * two SKUs that differ only in body fabric, three customers whose InActive values are 0, NULL and
 * 1, and a fixed time passed to every save.
 */
#include "ItemsFixture.h"

#include "items/Kits.h"
#include "items/PriceHistory.h"
#include "items/SkuLinks.h"
#include "items/StyleRename.h"
#include "runtime/Clock.h"

namespace oe::test {
namespace {

class SkuLinks : public ItemsTest {
protected:
    // skuA and skuB are priced 899 and 799. keyA and keyB hold the same IDs as full SKU keys, so
    // the load and save calls get style and options without another query.
    void SetUp() override
    {
        ItemsTest::SetUp();
        style = addStyle("Carlton", cat);
        skuA = addSku(style, body1, pillow1, misc1, 899);
        skuB = addSku(style, body2, pillow1, misc1, 799);
        keyA = {skuA, style, body1, pillow1, misc1};
        keyB = {skuB, style, body2, pillow1, misc1};
        acme = addCustomer("Acme Home", 0, "Gold");
        best = addCustomer("Best Rooms", QVariant());  // NULL counts as active
        // InActive 1 keeps this customer out of every base price list, even when it has order
        // lines or a stored price.
        gone = addCustomer("Closed Shop", 1);
        // A fixed time lets the tests compare stored EnteredDate and EditedDate values exactly.
        now = QDateTime(QDate(2024, 3, 5), QTime(9, 30));
    }
    // Only the style and option IDs reach the order line, not the SKU's own ID.
    void addLine(qint64 order, int row, const SkuKey& k, double qty)
    {
        addOrderLine(order, row, k.StyleID, k.Size1ID, k.Size2ID, k.ColorID, qty);
    }
    // Load order decides row positions, so tests find a customer's row by the name in its
    // CustomerName cell.
    int rowOf(const Grid& g, const QString& customer)
    {
        return g.FindRow(customer, 1, BasePriceCol::CustomerName, false, true);
    }
    // Writes the cell and marks the row changed, as a screen edit does. After a save, a refused
    // row keeps its "TRUE" mark and a saved row has it cleared.
    void edit(Grid& g, int row, int col, const QString& text)
    {
        g.setTextMatrix(row, col, text);
        MarkBasePriceRow(g, row);
    }

    // All IDs stay 0 until SetUp fills them.
    qint64 style = 0, skuA = 0, skuB = 0, acme = 0, best = 0, gone = 0;
    SkuKey keyA, keyB;
    QDateTime now;
};

TEST_F(SkuLinks, BasePriceListShowsActiveCustomersAndTheSalesHistoryFilter)
{
    const qint64 order = addOrder(best, "Closed");  // any status counts as history
    addLine(order, 1, keyA, 2);
    addLine(addOrder(gone, "Open"), 1, keyA, 1);    // inactive: never listed
    addLine(addOrder(acme, "Open"), 1, keyB, 1);    // another SKU of the style
    // A stored price for the inactive customer must not bring it into either list.
    db().exec("INSERT INTO ItemBasePrice (ItemDetailAutoID,CustomerID,BasePrice,RetailPrice,SKU,EnteredBy,EnteredDate) "
              "VALUES (:a,:c,10.5,20,'X-1','ann',:d)",
              {{":a", skuA}, {":c", gone}, {":d", now}});

    Grid g;
    // With the filter on, a customer is listed only if an order line of any status matches keyA.
    // Best qualifies. Gone is inactive, and Acme only bought keyB, so the grid has the header plus
    // one row.
    LoadBasePriceGrid(db(), g, keyA, true);
    ASSERT_EQ(g.Cols(), BasePriceCol::Count);
    EXPECT_EQ(g.TextMatrix(0, BasePriceCol::Entered), "Entered");
    EXPECT_EQ(g.TextMatrix(0, BasePriceCol::Changed), "");
    ASSERT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(1, BasePriceCol::CustomerName), "Best Rooms");
    // ID "0" marks a customer with no ItemBasePrice row yet. Its price shows as 0.00 and its dates
    // as " - ".
    EXPECT_EQ(g.TextMatrix(1, BasePriceCol::ID), "0");
    EXPECT_EQ(g.TextDisplay(1, BasePriceCol::BasePrice), "0.00");
    EXPECT_EQ(g.TextMatrix(1, BasePriceCol::SKU), "");
    EXPECT_EQ(g.TextMatrix(1, BasePriceCol::Entered), " - ");
    EXPECT_EQ(g.TextMatrix(1, BasePriceCol::Edited), " - ");
    for (int c : {0, 1, 9})
        EXPECT_TRUE(g.ColHidden(c)) << c;
    EXPECT_EQ(g.ColAlignment(BasePriceCol::Entered), GridAlign::Center);
    EXPECT_EQ(g.ColAlignment(BasePriceCol::Edited), GridAlign::General);

    // Without the filter every active customer is listed, and Acme Home comes before Best Rooms.
    LoadBasePriceGrid(db(), g, keyA, false);
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(1, BasePriceCol::CustomerName), "Acme Home");
    EXPECT_EQ(g.TextMatrix(1, BasePriceCol::CustomerGroup), "Gold");

    // With no SKU key the grid keeps only its header row.
    LoadBasePriceGrid(db(), g, std::nullopt, false);
    EXPECT_EQ(g.Rows(), 1);
}

TEST_F(SkuLinks, BasePriceSaveAddsThenChangesOneRowPerCustomerAndRefusesACodeOfAnotherSku)
{
    // Best already uses the code TAKEN on the other SKU, which sets up the refusal below.
    db().exec("INSERT INTO ItemBasePrice (ItemDetailAutoID,CustomerID,SKU) VALUES (:b,:c,'TAKEN')",
              {{":b", skuB}, {":c", best}});
    Grid g;
    LoadBasePriceGrid(db(), g, keyA, false);
    const int a = rowOf(g, "Acme Home"), b = rowOf(g, "Best Rooms");
    // The currency sign and thousands separator are dropped, so "$1,250.50" is stored as 1250.5.
    edit(g, a, BasePriceCol::BasePrice, "$1,250.50");
    edit(g, a, BasePriceCol::RetailPrice, "abc");       // no number: stored as 0
    edit(g, a, BasePriceCol::SKU, "AC-1");
    edit(g, b, BasePriceCol::SKU, "taken");             // the database's own comparison
    // The returned list holds the grid rows that were not saved. "taken" matches skuB's "TAKEN",
    // so Best's row is refused while Acme's row is inserted.
    const QList<int> refused = SaveBasePrices(db(), g, keyA, "ann", now);
    EXPECT_EQ(refused, QList<int>{b});
    EXPECT_EQ(g.TextMatrix(b, BasePriceCol::Changed), "TRUE");
    EXPECT_EQ(g.TextMatrix(a, BasePriceCol::Changed), "");
    const auto row = db().one("SELECT * FROM ItemBasePrice WHERE CustomerID=:c", {{":c", acme}});
    ASSERT_TRUE(row);
    // The new row's ID is written back into the grid, so the next save changes that row instead of
    // adding another.
    EXPECT_EQ(g.TextMatrix(a, BasePriceCol::ID), QString::number(row->value("ID").toLongLong()));
    EXPECT_DOUBLE_EQ(row->value("BasePrice").toDouble(), 1250.5);
    EXPECT_DOUBLE_EQ(row->value("RetailPrice").toDouble(), 0);
    EXPECT_EQ(row->value("SKU").toString(), "AC-1");
    EXPECT_EQ(row->value("ItemDetailAutoID").toLongLong(), skuA);
    // The inserted row also takes the style and body fabric IDs from the key, not only the SKU ID.
    EXPECT_EQ(row->value("StyleID").toLongLong(), style);
    EXPECT_EQ(row->value("BodyFabricID").toLongLong(), body1);
    EXPECT_EQ(row->value("EnteredBy").toString(), "ann");
    EXPECT_EQ(row->value("EditedDate").toDateTime(), now);

    // The same code for a second customer of the same SKU; a later save
    // changes the row already there.
    edit(g, b, BasePriceCol::SKU, "AC-1");
    edit(g, a, BasePriceCol::RetailPrice, "5");
    // Best can now save AC-1, because the only other holder of that code is Acme on the same SKU.
    EXPECT_TRUE(SaveBasePrices(db(), g, keyA, "bob", now.addDays(1)).isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemBasePrice WHERE ItemDetailAutoID=:a", {{":a", skuA}}), 2);
    const auto again = db().one("SELECT * FROM ItemBasePrice WHERE CustomerID=:c", {{":c", acme}});
    // The second save changes Acme's row in place: same ID, EnteredBy still "ann", EditedBy now
    // "bob".
    EXPECT_EQ(again->value("ID"), row->value("ID"));
    EXPECT_DOUBLE_EQ(again->value("RetailPrice").toDouble(), 5);
    EXPECT_EQ(again->value("EnteredBy").toString(), "ann");
    EXPECT_EQ(again->value("EditedBy").toString(), "bob");
}

TEST_F(SkuLinks, BasePriceSaveOfAGridLoadedBeforeAnotherStationAddedTheRowChangesThatRow)
{
    Grid g;
    LoadBasePriceGrid(db(), g, keyA, false);
    // A separate connection stands in for another station. Its insert lands after the grid was
    // loaded with ID "0" for Acme.
    auto other = tdb_->connect();
    other->exec("INSERT INTO ItemBasePrice (ItemDetailAutoID,CustomerID,BasePrice) VALUES (:a,:c,1)",
                {{":a", skuA}, {":c", acme}});
    edit(g, rowOf(g, "Acme Home"), BasePriceCol::BasePrice, "7");
    // The save must find the existing row for this SKU and customer and change it, instead of
    // adding a second row.
    SaveBasePrices(db(), g, keyA, "ann", now);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemBasePrice WHERE CustomerID=:c", {{":c", acme}}), 1);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT BasePrice FROM ItemBasePrice WHERE CustomerID=:c", {{":c", acme}}).toDouble(), 7);
}

TEST_F(SkuLinks, GroupListsAndTheirSave)
{
    const qint64 g1 = db().insert("INSERT INTO StyleGroup (Name) VALUES ('Zen')");
    const qint64 g2 = db().insert("INSERT INTO StyleGroup (Name) VALUES ('Aspen')");
    const qint64 g3 = db().insert("INSERT INTO StyleGroup (Name) VALUES ('Metro')");
    // Before any save all three groups are available, sorted by name, so Aspen comes first.
    GroupLists l = LoadGroupLists(db(), skuA);
    ASSERT_EQ(l.available.size(), 3u);
    EXPECT_EQ(l.available[0].Name, "Aspen");
    EXPECT_TRUE(l.selected.empty());

    // Group choices are kept per SKU. skuB's choice of g2 leaves g2 available for skuA, while g3
    // and g1 move to skuA's selected list.
    SaveStyleGroups(db(), skuA, {g3, g1});
    SaveStyleGroups(db(), skuB, {g2});
    l = LoadGroupLists(db(), skuA);
    ASSERT_EQ(l.selected.size(), 2u);
    EXPECT_EQ(l.selected[0].ID, g3);
    EXPECT_EQ(l.selected[1].ID, g1);
    ASSERT_EQ(l.available.size(), 1u);
    EXPECT_EQ(l.available[0].ID, g2);

    // An empty list removes only this SKU's map rows. skuB keeps its one row.
    SaveStyleGroups(db(), skuA, {});
    EXPECT_EQ(count("SELECT COUNT(*) FROM StyleGroupMap WHERE ItemID=:a", {{":a", skuA}}), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM StyleGroupMap WHERE ItemID=:b", {{":b", skuB}}), 1);
}

TEST_F(SkuLinks, KitLinkKeepsOneRowPerSkuWithItsFirstEntry)
{
    const qint64 kitCat = db().insert("INSERT INTO BOMItemCategory (Name) VALUES ('Hardware Kits')");
    const qint64 foamCat = db().insert("INSERT INTO BOMItemCategory (Name) VALUES ('Foam')");
    const qint64 kit1 = db().insert("INSERT INTO BOMItem (Name,CategoryID,InActive) VALUES ('Leg kit',:c,0)", {{":c", kitCat}});
    const qint64 kit2 = db().insert("INSERT INTO BOMItem (Name,CategoryID,InActive) VALUES ('Arm kit',:c,0)", {{":c", kitCat}});
    db().insert("INSERT INTO BOMItem (Name,CategoryID,InActive) VALUES ('Old kit',:c,1)", {{":c", kitCat}});
    db().insert("INSERT INTO BOMItem (Name,CategoryID,InActive) VALUES ('Foam block',:c,0)", {{":c", foamCat}});
    // Only active items of the kit category are offered. The inactive kit and the foam item are
    // left out, and "Arm kit" comes before "Leg kit".
    const auto choices = KitChoices(db());
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0].ID, kit2);

    EXPECT_FALSE(LoadKitLink(db(), skuA));
    // The return value is the link row's ID. A second save for the same SKU returns that ID and
    // changes KitID and EditedBy, while EnteredDate and EnteredBy keep the first entry's values.
    const qint64 id = SaveKitLink(db(), skuA, kit1, "ann", now);
    EXPECT_EQ(SaveKitLink(db(), skuA, kit2, "bob", now.addDays(2)), id);
    const auto row = db().one("SELECT * FROM ItemDetailKitLink");
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemDetailKitLink"), 1);
    EXPECT_EQ(row->value("KitID").toLongLong(), kit2);
    EXPECT_EQ(row->value("EnteredDate").toDateTime(), now);
    EXPECT_EQ(row->value("EnteredBy").toString(), "ann");
    EXPECT_EQ(row->value("EditedBy").toString(), "bob");
    EXPECT_EQ(LoadKitLink(db(), skuA)->KitID, kit2);
    // The link is removed by its row ID, not by SKU.
    RemoveKitLink(db(), id);
    EXPECT_FALSE(LoadKitLink(db(), skuA));
}

// ---- kits and style groups

TEST_F(SkuLinks, KitsAreSavedWholeAndFoundByName)
{
    const qint64 other = addStyle("Avery", cat);
    db().exec("UPDATE Item SET Description='Loveseat' WHERE ID=:i", {{":i", other}});
    const qint64 retired = addStyle("Zulu", cat);
    db().exec("UPDATE Item SET InActive=1 WHERE ID=:i", {{":i", retired}});
    // Choices are active styles shown as "Name -- Description", with nothing after the dashes when
    // there is no description. The retired style is left out.
    const auto choices = KitStyleChoices(db());
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0].Name, "Avery -- Loveseat");
    EXPECT_EQ(choices[1].Name, "Carlton -- ");

    // An empty name or an empty style list returns Required.
    EXPECT_EQ(SaveKit(db(), "", {style}, "ann", now), KitSaveResult::Required);
    EXPECT_EQ(SaveKit(db(), "Den's Set", {}, "ann", now), KitSaveResult::Required);
    // The style list is stored as given: repeats stay and inactive styles are accepted.
    EXPECT_EQ(SaveKit(db(), "Den's Set", {style, other, style, retired}, "ann", now), KitSaveResult::Saved);
    auto kit = db().one("SELECT * FROM Kit");
    EXPECT_EQ(kit->value("Status").toString(), "Active");
    EXPECT_EQ(kit->value("EnteredBy").toString(), "ann");
    EXPECT_EQ(toDate(kit->value("DateAdded")), now.date());
    // Kits are looked up by name regardless of letter case.
    auto styles = KitStyles(db(), "den's set");
    ASSERT_EQ(styles.size(), 4u);  // by style name; inactive ones too; twice is twice
    EXPECT_EQ(styles[0].ID, other);
    EXPECT_EQ(styles[1].ID, style);
    EXPECT_EQ(styles[2].ID, style);
    EXPECT_EQ(styles[3].ID, retired);

    // A second save keeps the kit row and replaces its styles.
    db().exec("DELETE FROM Item WHERE ID=:i", {{":i", retired}});
    // The retired style is already deleted from Item, but its ID is still saved into the kit. The
    // kit row stays and keeps "ann" as EnteredBy.
    EXPECT_EQ(SaveKit(db(), "Den's Set", {retired, other}, "bob", now.addDays(1)), KitSaveResult::Saved);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Kit"), 1);
    EXPECT_EQ(db().scalar("SELECT EnteredBy FROM Kit").toString(), "ann");
    styles = KitStyles(db(), "Den's Set");
    ASSERT_EQ(styles.size(), 2u);
    EXPECT_EQ(styles[0].Name, " -- ");  // the style is gone
    EXPECT_EQ(KitNames(db()), QStringList{"Den's Set"});
    EXPECT_TRUE(KitStyles(db(), "No Such Kit").empty());

    // Deleting a kit removes its KitItems rows as well as the Kit row.
    DeleteKit(db(), "Den's Set");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Kit"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM KitItems"), 0);
}

TEST_F(SkuLinks, StyleGroupsKeepNameAndPrefixAsTyped)
{
    qint64 id = 0;
    // An empty name returns NameRequired and writes no row.
    EXPECT_EQ(SaveStyleGroup(db(), {0, "", "X"}), StyleGroupSaveResult::NameRequired);
    EXPECT_EQ(count("SELECT COUNT(*) FROM StyleGroup"), 0);
    ASSERT_EQ(SaveStyleGroup(db(), {0, " Lodge ", "LD-"}, &id), StyleGroupSaveResult::Saved);
    // A second group with the same name is saved too, so the list has two.
    SaveStyleGroup(db(), {0, " Lodge ", ""});  // a shared name is allowed
    EXPECT_EQ(StyleGroupList(db()).size(), 2u);
    // Saving with an existing ID changes that group. A null prefix is stored as an empty string,
    // not NULL.
    ASSERT_EQ(SaveStyleGroup(db(), {id, "Lodge", QString()}), StyleGroupSaveResult::Saved);
    const auto g = LoadStyleGroup(db(), id);
    EXPECT_EQ(g->Name, "Lodge");
    EXPECT_EQ(db().scalar("SELECT SKUPrefix FROM StyleGroup WHERE ID=:i", {{":i", id}}).toString(), "");
    EXPECT_FALSE(db().scalar("SELECT SKUPrefix FROM StyleGroup WHERE ID=:i", {{":i", id}}).isNull());
    // An unknown ID gives an empty result.
    EXPECT_FALSE(LoadStyleGroup(db(), id + 100));
}

// ---- retained customer prices

TEST_F(SkuLinks, PriceHistoryListsAndSaveReplacesTheCustomersRows)
{
    // Offered fabrics: active, on a SKU priced other than 0, mapped to the category.
    const qint64 zeroBody = addOption(OptionKind::Size1, "Zero Priced", {cat});
    addSku(style, zeroBody, pillow1, misc1, 0);
    addSku(style, unmappedBody, pillow1, misc1, 50);
    // zeroBody is left out by its 0 price and unmappedBody by its missing category map, which
    // leaves Alpine and Blue Denim.
    const auto bodies = PricedStyleOptions(db(), OptionKind::Size1, style);
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0].Name, "Alpine");
    EXPECT_EQ(bodies[1].Name, "Blue Denim");
    EXPECT_EQ(RetainPriceCustomers(db()).size(), 1u);  // InActive must be 0, not NULL

    // No SKU has Size1ID 9999. The row still lists its style name but shows no fabric names.
    db().exec("INSERT INTO CustomerPriceHistory (CustomerID,ItemID,Size1ID,Size2ID,ColorID,RetailPrice,EditedBy) "
              "VALUES (:c,:s,9999,:p,:m,12,'old')",
              {{":c", acme}, {":s", style}, {":p", pillow1}, {":m", misc1}});
    // This row belongs to another customer and must survive both of Acme's saves.
    db().exec("INSERT INTO CustomerPriceHistory (CustomerID,ItemID,Size1ID,Size2ID,ColorID,RetailPrice) "
              "VALUES (:c,:s,:b,:p,:m,99)",
              {{":c", best}, {":s", style}, {":b", body1}, {":p", pillow1}, {":m", misc1}});
    Grid g;
    LoadPriceHistoryGrid(db(), g, acme);
    ASSERT_EQ(g.Cols(), PriceHistoryCol::Count);
    ASSERT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(1, PriceHistoryCol::Style), "Carlton");  // its SKU is gone: no fabric names
    EXPECT_EQ(g.TextMatrix(1, PriceHistoryCol::BodyFabric), "");
    // The price is shown with a currency sign, and its cell is shaded grey.
    EXPECT_EQ(g.TextDisplay(1, PriceHistoryCol::Price), "$12.");
    EXPECT_EQ(g.CellBackColor(1, PriceHistoryCol::Price), RGB(238, 238, 238));

    PriceHistorySku sku{style, body1, pillow1, misc1, "Carlton", "Blue Denim", "Plain Pillow", "Nailheads"};
    // The SKU exists in the database but is not yet in the grid. A different color ID makes
    // SkuExists fail.
    EXPECT_FALSE(PriceHistoryHasSku(g, sku));
    EXPECT_TRUE(SkuExists(db(), sku));
    EXPECT_FALSE(SkuExists(db(), {style, body1, pillow1, misc1 + 500, {}, {}, {}, {}}));
    // The new row becomes row 2, and its price is stored as plain number text: "$1,234.50" becomes
    // "1234.5".
    AddPriceHistoryRow(g, sku, "$1,234.50", "ann", now);
    EXPECT_TRUE(PriceHistoryHasSku(g, sku));
    EXPECT_EQ(g.TextMatrix(2, PriceHistoryCol::Price), "1234.5");
    EXPECT_EQ(g.CellBackColor(2, PriceHistoryCol::Price), RGB(238, 238, 238));
    g.setTextMatrix(2, PriceHistoryCol::Price, "lots");
    // Text that is not a number is replaced with "0".
    CheckPriceHistoryPrice(g, 2);
    EXPECT_EQ(g.TextMatrix(2, PriceHistoryCol::Price), "0");
    g.setTextMatrix(2, PriceHistoryCol::Price, "45.25");

    // The save replaces all of Acme's rows with the grid's two rows, both edited by "bob". The
    // 9999 row keeps its price of 12.
    SavePriceHistory(db(), acme, g, "bob", now);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CustomerPriceHistory WHERE CustomerID=:c", {{":c", acme}}), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CustomerPriceHistory WHERE EditedBy='bob'"), 2);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT RetailPrice FROM CustomerPriceHistory WHERE Size1ID=9999").toDouble(), 12);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT RetailPrice FROM CustomerPriceHistory WHERE CustomerID=:c AND Size1ID=:b",
                                 {{":c", acme}, {":b", body1}}).toDouble(), 45.25);

    // A list emptied of its data rows removes the customer's rows only.
    g.setRows(1);
    // With only the header left, the save deletes Acme's rows and leaves Best's row alone.
    SavePriceHistory(db(), acme, g, "bob", now);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CustomerPriceHistory WHERE CustomerID=:c", {{":c", acme}}), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CustomerPriceHistory"), 1);
}

// ---- style rename

TEST_F(SkuLinks, RenameRewritesTheStylesLinesOnlyInOneTransaction)
{
    const qint64 other = addStyle("Avery", cat);
    const qint64 order = addOrder(acme, "Open");
    addLine(order, 1, keyA, 1);
    // Every order line so far belongs to Carlton, so setting all their names is safe.
    db().exec("UPDATE OrderItems SET ItemName='Carlton'");
    // Avery's line shares the order and must keep its name.
    db().exec("INSERT INTO OrderItems (OrderID,Row,ItemID,ItemName) VALUES (:o,2,:s,'Avery')", {{":o", order}, {":s", other}});
    db().exec("INSERT INTO OrderItemBC (ItemID,ItemName) VALUES (:s,'Carlton')", {{":s", style}});
    db().exec("INSERT INTO ShipmentItems (ShipmentID,OrderID,Row,ItemID,ItemName) VALUES (1,:o,1,:s,'Carlton')",
              {{":o", order}, {":s", style}});
    // A purchase-order line holds a raw material whose ID happens to equal the style's.
    db().exec("INSERT INTO PurchaseOrderItems (POID,ItemID,ItemName) VALUES (1,:s,'Foam')", {{":s", style}});
    // This line names the style through the Item column and is rewritten. The line above, with a
    // matching ItemID, keeps "Foam".
    db().exec("INSERT INTO PurchaseOrderItems (POID,Item,ItemName) VALUES (1,:s,'Carlton')", {{":s", style}});
    // OrderReqItems holds the style ID as text in its Item column.
    db().exec("INSERT INTO OrderReqItems (ReqID,Item,ItemName) VALUES (1,:s,'Carlton')", {{":s", QString::number(style)}});

    // A name of only spaces counts as empty.
    EXPECT_EQ(RenameStyle(db(), style, "   "), StyleRenameResult::NameRequired);
    EXPECT_EQ(RenameStyle(db(), style, "carlton"), StyleRenameResult::NameExists);  // itself, any case
    // The new name is trimmed before the comparison, so "Avery " clashes with Avery.
    EXPECT_EQ(RenameStyle(db(), style, "Avery "), StyleRenameResult::NameExists);
    // The stored name is trimmed, and each line that names the style changes with it.
    EXPECT_EQ(RenameStyle(db(), style, "  Carlton II "), StyleRenameResult::Renamed);
    EXPECT_EQ(db().scalar("SELECT Name FROM Item WHERE ID=:s", {{":s", style}}).toString(), "Carlton II");
    EXPECT_EQ(count("SELECT COUNT(*) FROM OrderItems WHERE ItemName='Carlton II'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM OrderItems WHERE ItemName='Avery'"), 1);
    EXPECT_EQ(db().scalar("SELECT ItemName FROM OrderItemBC").toString(), "Carlton II");
    EXPECT_EQ(db().scalar("SELECT ItemName FROM ShipmentItems").toString(), "Carlton II");
    EXPECT_EQ(db().scalar("SELECT ItemName FROM OrderReqItems").toString(), "Carlton II");
    EXPECT_EQ(db().scalar("SELECT ItemName FROM PurchaseOrderItems WHERE ItemID=:s", {{":s", style}}).toString(), "Foam");
    EXPECT_EQ(db().scalar("SELECT ItemName FROM PurchaseOrderItems WHERE Item=:s", {{":s", style}}).toString(),
              "Carlton II");
}

} // namespace
} // namespace oe::test
