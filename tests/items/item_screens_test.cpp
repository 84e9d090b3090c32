/*
 * Opens the other item screens and checks how they load, refuse and save. The fixture signs in,
 * adds one style with two SKUs and a customer, then opens forms by menu action, by class name
 * through Actions::run, or from the admin panel. pick moves the grid cursor as a click does, so
 * row-change handlers run. openStyle loads the fixture style through the style list before a test
 * works on its tabs. Several tests press a button first without the needed right, then grant it
 * and press the same button again.
 */
#include "ItemsFixture.h"

#include "app/forms/frmAdminMenu.h"
#include "items/ItemNavigator.h"
#include "items/PriceHistory.h"
#include "items/SkuLinks.h"
#include "items/forms/frmCustomerPriceHistory.h"
#include "items/forms/frmItemEntry.h"
#include "items/forms/frmItemLookup.h"
#include "items/forms/frmItemNameChange.h"
#include "items/forms/frmItemNavigator.h"
#include "items/forms/frmKitEntry.h"
#include "items/forms/frmProductCategoryForContainerEntry.h"
#include "items/forms/frmStyleGroupEntry.h"
#include "runtime/Actions.h"
#include "runtime/forms/Form.h"
#include "support/Widgets.h"

#include <QLabel>
#include <QMenuBar>

namespace oe::test {
namespace {

// Fixture shared by the item screen tests; its IDs serve the tests' own inserts and row lookups.
class ItemScreens : public ItemsScreenTest {
protected:
    void SetUp() override
    {
        ItemsScreenTest::SetUp();
        main_->setSignedIn(true);
        style = addStyle("Carlton", cat);
        skuA = addSku(style, body1, pillow1, misc1, 899);
        skuB = addSku(style, body2, pillow1, misc1, 799);
        customer = addCustomer("Acme Home");
    }
    template <class T> T* c(QObject* f, const char* name) { return control<T>(f, name); }
    Grid* grid(QObject* f, const char* name) { return c<GridView>(f, name)->grid(); }
    // Runs the action registered under the form's class name and returns the form that is then
    // registered.
    template <class F> F* openByName()
    {
        EXPECT_TRUE(Actions::run(FormName(F::staticMetaObject)));
        return FormRegistry::instance().find<F>();
    }
    // A row chosen as a click chooses it.
    static void pick(Grid* g, int row) { g->setRowCol(row, g->Col() == 1 ? 3 : 1); }
    // Picks the fixture style's row in the style list, found by its ID; the row change loads the
    // style.
    frmItemEntry* openStyle()
    {
        auto* f = openByName<frmItemEntry>();
        Grid* list = grid(f, "vsfgItems");
        pick(list, list->FindRow(QString::number(style), 1, 0, false, true));
        return f;
    }
    // The row of a SKU in the style screen's SKU grid, found by its AutoID.
    int skuRow(frmItemEntry* f, qint64 autoId)
    {
        return grid(f, "vsfgItemDetail")->FindRow(QString::number(autoId), 1, SkuCol::AutoID, false, true);
    }

    qint64 style = 0, skuA = 0, skuB = 0, customer = 0;
};

TEST_F(ItemScreens, NavigatorFindRowChangeClearAndTheStyleItOpens)
{
    // One stock row, one open order line and one scanned unit give the SKU something to show in
    // each detail grid.
    addStock(style, body1, pillow1, misc1, warehouse, 4, 1);
    const qint64 order = addOrder(customer, "Open");
    addOrderLine(order, 1, style, body1, pillow1, misc1, 3);
    db().exec("INSERT INTO ItemSN (StyleID,BodyFabricID,PillowFabricID,MiscID,ScannedDate) VALUES (:s,:b,:p,:m,:d)",
              {{":s", style}, {":b", body1}, {":p", pillow1}, {":m", misc1}, {":d", QDateTime(QDate(2024, 1, 2), {})}});

    // Without Item Navigator the action refuses and opens nothing.
    signInAs("User");
    action("ItemNavigator")->trigger();
    EXPECT_EQ(FormRegistry::instance().find<frmItemNavigator>(), nullptr);
    EXPECT_EQ(messages_->last().text, "You do not have permission to view this screen.");

    const qint64 user = signInAs("User", {"Item Navigator"});
    action("ItemNavigator")->trigger();
    auto* f = FormRegistry::instance().find<frmItemNavigator>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Item Navigator");
    Grid* items = grid(f, "vsfgItems");
    // The list stays empty until Find is pressed.
    EXPECT_EQ(items->Rows(), 0);
    EXPECT_EQ(c<IdCombo>(f, "cmbPartNumber")->ListCount(), 1);
    click(c<QPushButton>(f, "btnFind"));
    // The header, one SKU row and the style total.
    ASSERT_EQ(items->Rows(), 3);
    EXPECT_TRUE(items->ColHidden(NavCol::LandedCost));  // no "Item Cost"
    EXPECT_TRUE(items->IsSubtotal(2));
    // The first row is current after Find; a click on it shows its details.
    ASSERT_EQ(items->Row(), 1);
    // Find makes row 1 current without a row change, so the click is what fills the detail grids.
    emit c<GridView>(f, "vsfgItems")->Click();
    EXPECT_EQ(grid(f, "vsfgSalesOrders")->Rows(), 2);

    // Picking a total row leaves the details as they are. After Find has cleared them, a total row
    // still shows nothing until a SKU row is picked.
    pick(items, 2);  // the total row: the details keep what they show
    EXPECT_EQ(grid(f, "vsfgSalesOrders")->Rows(), 2);
    click(c<QPushButton>(f, "btnFind"));
    EXPECT_EQ(grid(f, "vsfgSalesOrders")->Rows(), 0);
    pick(items, 2);
    EXPECT_EQ(grid(f, "vsfgSalesOrders")->Rows(), 0);
    pick(items, 1);
    EXPECT_EQ(grid(f, "vsfgSalesOrders")->Rows(), 2);
    EXPECT_EQ(grid(f, "vsfgFG")->Rows(), 2);

    // A double-click opens the style only with the permission the menu asks.
    items->setRowCol(2, 0);
    emit c<GridView>(f, "vsfgItems")->DblClick();
    EXPECT_EQ(messages_->last().text, "You do not have permission to view this screen.");
    EXPECT_EQ(FormRegistry::instance().find<frmItemEntry>(), nullptr);
    grant(user, "Item Entry");
    emit c<GridView>(f, "vsfgItems")->DblClick();
    auto* entry = FormRegistry::instance().find<frmItemEntry>();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->idLabel()->text(), QString::number(style));
    EXPECT_EQ(c<TextBox>(entry, "txtItem")->text(), "Carlton");

    // Clear empties the list and the sales orders but leaves the finished goods grid as it was.
    click(c<QPushButton>(f, "btnClear"));
    EXPECT_EQ(items->Rows(), 0);
    EXPECT_EQ(grid(f, "vsfgSalesOrders")->Rows(), 0);
    EXPECT_EQ(grid(f, "vsfgFG")->Rows(), 2);  // the units stay
}

TEST_F(ItemScreens, BasePricingTabBelongsToTheChosenSkuRow)
{
    signInAs("Admin");
    frmItemEntry* f = openStyle();
    Grid* prices = grid(f, "vsfgBasePrice");
    EXPECT_EQ(prices->Rows(), 1);  // key "0": the header alone
    EXPECT_EQ(c<TextBox>(f, "txtBasePriceAutoID")->text(), "0");
    auto* history = c<CheckBox>(f, "chkBasePriceCustomerWithActivity");
    EXPECT_TRUE(history->isChecked());
    // Changing the activity filter with no SKU chosen still leaves only the header.
    history->setValue(0);
    EXPECT_EQ(prices->Rows(), 1);

    // Picking a SKU loads its price rows. Only the price column can be edited, and an edit marks
    // the row as changed.
    pick(grid(f, "vsfgItemDetail"), skuRow(f, skuB));
    ASSERT_EQ(prices->Rows(), 2);
    EXPECT_EQ(c<TextBox>(f, "txtBasePriceStyleFabric")->text(), "Carlton Alpine Plain Pillow Nailheads");
    EXPECT_FALSE(prices->beginEdit(1, BasePriceCol::CustomerName));
    ASSERT_TRUE(prices->beginEdit(1, BasePriceCol::RetailPrice));
    prices->commitEdit(1, BasePriceCol::RetailPrice, "650");
    EXPECT_EQ(prices->TextMatrix(1, BasePriceCol::Changed), "TRUE");
    // The editor's choices changed after the load: the save still writes
    // under the SKU row the list was loaded for.
    c<IdCombo>(f, "cmbSize1")->SelectID(body1);
    click(c<QPushButton>(f, "btnBasePriceSave"));
    const auto row = db().one("SELECT * FROM ItemBasePrice");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value("ItemDetailAutoID").toLongLong(), skuB);
    EXPECT_EQ(row->value("BodyFabricID").toLongLong(), body2);
    EXPECT_DOUBLE_EQ(row->value("RetailPrice").toDouble(), 650);
    // The save wrote the row and cleared its changed mark. New empties the grid completely.
    EXPECT_EQ(prices->TextMatrix(1, BasePriceCol::Changed), "");

    click(c<QPushButton>(f, "btnNew"));
    EXPECT_EQ(prices->Rows(), 0);
}

TEST_F(ItemScreens, GroupAndKitTabsSaveOnlyForALoadedSku)
{
    // One group linked to the first SKU, and one active kit.
    const qint64 lodge = db().insert("INSERT INTO StyleGroup (Name) VALUES ('Lodge')");
    db().exec("INSERT INTO StyleGroupMap (ItemID,GroupID) VALUES (:a,:g)", {{":a", skuA}, {":g", lodge}});
    const qint64 kitCat = db().insert("INSERT INTO BOMItemCategory (Name) VALUES ('Kits')");
    const qint64 kit = db().insert("INSERT INTO BOMItem (Name,CategoryID,InActive) VALUES ('Leg kit',:c,0)", {{":c", kitCat}});
    signInAs("Admin");
    frmItemEntry* f = openStyle();
    auto* all = c<IdList>(f, "lstAllGroups");
    auto* mine = c<IdList>(f, "lstItemGroups");

    // A style chosen, no SKU yet: the kit save refuses, the group save writes nothing.
    ASSERT_TRUE(c<IdCombo>(f, "cmbKit")->SelectID(kit));
    click(c<QPushButton>(f, "btnSaveKit"));
    EXPECT_EQ(messages_->last().title, "Required Information");
    click(c<QPushButton>(f, "btnSaveGroupDetail"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM StyleGroupMap"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemDetailKitLink"), 0);

    pick(grid(f, "vsfgItemDetail"), skuRow(f, skuA));
    // The SKU's one group shows in its own list and not in the list of all groups. Add with
    // nothing chosen is refused, Remove moves the group back, and the save then deletes the link.
    ASSERT_EQ(mine->ListCount(), 1);
    EXPECT_EQ(all->ListCount(), 0);
    messages_->clear();
    click(c<QPushButton>(f, "btnAdd"));
    EXPECT_EQ(messages_->last().text, "No Item selected.");
    mine->setListIndex(0);
    click(c<QPushButton>(f, "btnRemove"));
    EXPECT_EQ(all->ListCount(), 1);
    click(c<QPushButton>(f, "btnSaveGroupDetail"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM StyleGroupMap"), 0);

    ASSERT_TRUE(c<IdCombo>(f, "cmbKit")->SelectID(kit));
    click(c<QPushButton>(f, "btnSaveKit"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemDetailKitLink WHERE ItemDetailAutoID=:a", {{":a", skuA}}), 1);
    // A kit no longer offered shows as "NOT IN LIST".
    db().exec("UPDATE BOMItem SET InActive=1");
    // Picking another SKU and then the first one again reloads its kit, which still shows by name
    // after turning inactive.
    pick(grid(f, "vsfgItemDetail"), skuRow(f, skuB));
    pick(grid(f, "vsfgItemDetail"), skuRow(f, skuA));
    EXPECT_EQ(c<IdCombo>(f, "cmbKit")->Text(), "Leg kit");
    // Remove asks first, and Yes deletes the link. A later save with no kit chosen is refused
    // again.
    messages_->answer(MsgResult::Yes);
    click(c<QPushButton>(f, "btnRemoveKit"));
    EXPECT_EQ(messages_->last().title, "Delete Comfirmation");
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemDetailKitLink"), 0);
    click(c<QPushButton>(f, "btnSaveKit"));
    EXPECT_EQ(messages_->last().title, "Required Information");
}

TEST_F(ItemScreens, KitEntryTypesAddsSavesAndDeletes)
{
    signInAs("User", {"Item Entry"});
    auto* f = openByName<frmKitEntry>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Kit Entry/Edit");
    auto* name = c<ComboBox>(f, "cmbKitName");
    auto* all = c<IdList>(f, "lstAllItems");
    auto* kit = c<IdList>(f, "lstKitItems");
    // The list holds the fixture style, and Add with nothing chosen is refused.
    ASSERT_EQ(all->ListCount(), 1);
    click(c<QPushButton>(f, "btnAdd"));
    EXPECT_EQ(messages_->last().title, "No Item Selected");
    name->setText("Den");
    all->setListIndex(0);
    // The same style added twice gives two kit rows, and both are saved.
    click(c<QPushButton>(f, "btnAdd"));
    click(c<QPushButton>(f, "btnAdd"));
    EXPECT_EQ(kit->ListCount(), 2);
    messages_->clear();
    click(c<QPushButton>(f, "btnSave"));
    EXPECT_TRUE(messages_->empty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM KitItems WHERE KitName='Den'"), 2);
    // A save clears the kit list and adds the name to the name combo.
    EXPECT_EQ(name->ListCount(), 1);
    EXPECT_EQ(kit->ListCount(), 0);

    name->setText("Den");  // the kit's styles come back as the name is typed
    EXPECT_EQ(kit->ListCount(), 2);
    messages_->answer(MsgResult::Yes);
    // Delete asks by name and removes the kit. A save on the emptied form is then refused.
    click(c<QPushButton>(f, "btnDelete"));
    EXPECT_EQ(messages_->last().text, "Are you sure you want to delete the 'Den' Kit?");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Kit"), 0);
    click(c<QPushButton>(f, "btnSave"));
    EXPECT_EQ(messages_->last().text, "Kit Name and one or more items are required.");
}

TEST_F(ItemScreens, PriceHistoryFromTheAdministrativePanel)
{
    const qint64 user = signInAs("User");
    main_->menuBar()->findChild<QAction*>("Administrative")->trigger();
    click(control<QPushButton>(FormRegistry::instance().find<frmAdminMenu>(), "Command3"));
    auto* f = FormRegistry::instance().find<frmCustomerPriceHistory>();
    ASSERT_NE(f, nullptr);
    Grid* g = grid(f, "vsfgItems");
    // The grid has no columns until a customer is chosen, and then only a header.
    EXPECT_EQ(g->Cols(), 0);
    ASSERT_TRUE(c<IdCombo>(f, "cmbCustomer")->setText("Acme Home"));
    EXPECT_EQ(g->Rows(), 1);
    ASSERT_TRUE(c<IdCombo>(f, "cmbItem")->setText("Carlton"));
    ASSERT_TRUE(c<IdCombo>(f, "cmbSize1")->setText("Alpine"));
    ASSERT_TRUE(c<IdCombo>(f, "cmbSize2")->setText("Plain Pillow"));
    ASSERT_TRUE(c<IdCombo>(f, "cmbColor")->setText("Nailheads"));
    typeInto(c<TextBox>(f, "txtPriceEach"), "75");
    click(c<QPushButton>(f, "btnAdd"));
    ASSERT_EQ(g->Rows(), 2);
    // Adding the same SKU twice is refused, and the style cell cannot be edited.
    click(c<QPushButton>(f, "btnAdd"));
    EXPECT_EQ(messages_->last().title, "Item Already Exists");
    EXPECT_FALSE(g->beginEdit(1, PriceHistoryCol::Style));

    // Without Item Entry the save is refused and nothing is written. With it, the row is saved for
    // the chosen fabric and the form resets.
    click(c<QPushButton>(f, "btnSave"));
    EXPECT_EQ(messages_->last().title, "Invalid Permission");
    EXPECT_EQ(count("SELECT COUNT(*) FROM CustomerPriceHistory"), 0);
    grant(user, "Item Entry");
    click(c<QPushButton>(f, "btnSave"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM CustomerPriceHistory WHERE CustomerID=:c AND Size1ID=:b AND RetailPrice=75",
                    {{":c", customer}, {":b", body2}}),
              1);
    EXPECT_EQ(g->Cols(), 0);
    EXPECT_EQ(c<IdCombo>(f, "cmbCustomer")->ListIndex(), -1);
    messages_->clear();
    // A second save on the reset form is refused for missing fields.
    click(c<QPushButton>(f, "btnSave"));
    EXPECT_EQ(messages_->last().text, "Customr Name and one or more items are required.");
}

TEST_F(ItemScreens, StyleGroupEntrySavesAndResets)
{
    const qint64 user = signInAs("User");
    auto* f = openByName<frmStyleGroupEntry>();
    ASSERT_NE(f, nullptr);
    typeInto(c<TextBox>(f, "txtName"), "Lodge");
    // Saving needs the Style Group Entry/Edit right. Once granted, the group is saved and the name
    // field is cleared.
    click(c<QPushButton>(f, "btnSave"));
    EXPECT_EQ(messages_->last().title, "Invalid Permission");
    grant(user, "Style Group Entry/Edit");
    click(c<QPushButton>(f, "btnSave"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM StyleGroup WHERE Name='Lodge'"), 1);
    EXPECT_EQ(c<TextBox>(f, "txtName")->text(), "");
    // Choosing the group loads its ID, so the next save updates it in place and the table keeps
    // one row.
    ASSERT_TRUE(c<IdCombo>(f, "cmbCategory")->setText("Lodge"));
    EXPECT_FALSE(c<QLabel>(f, "lblID")->text().isEmpty());
    typeInto(c<TextBox>(f, "txtSKUPrefix"), "LD-");
    click(c<QPushButton>(f, "btnSave"));
    EXPECT_EQ(db().scalar("SELECT SKUPrefix FROM StyleGroup").toString(), "LD-");
    EXPECT_EQ(count("SELECT COUNT(*) FROM StyleGroup"), 1);
    // An empty name is refused.
    c<TextBox>(f, "txtName")->clear();
    click(c<QPushButton>(f, "btnSave"));
    EXPECT_EQ(messages_->last().text, "Name is Required.");
}

TEST_F(ItemScreens, RenameAsksThenRenamesAndEmptiesTheStyleScreen)
{
    signInAs("User", {"Item Name Change", "Item Entry", "Item Cost"});
    frmItemEntry* entry = openStyle();
    // The rename screen opens with the style's ID and current name as its arguments.
    ASSERT_TRUE(Actions::run("frmItemNameChange", {style, "Carlton"}));
    auto* f = FormRegistry::instance().find<frmItemNameChange>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(c<TextBox>(f, "txtOldName")->text(), "Carlton");
    // A name differing only in case from an existing one is refused.
    typeInto(c<TextBox>(f, "txtNewName"), "carlton");
    click(c<QPushButton>(f, "btnChange"));
    EXPECT_EQ(messages_->last().title, "Item Exists");
    c<TextBox>(f, "txtNewName")->clear();
    // The question quotes the name as typed, leading blank included, while the stored name is
    // trimmed.
    typeInto(c<TextBox>(f, "txtNewName"), " Carlton II");
    messages_->answer(MsgResult::No);
    click(c<QPushButton>(f, "btnChange"));
    EXPECT_EQ(messages_->last().text, "Are you sure you want to change this item's name to  Carlton II?");
    EXPECT_EQ(db().scalar("SELECT Name FROM Item WHERE ID=:s", {{":s", style}}).toString(), "Carlton");
    // After Yes the name changes and the open style screen is emptied. The rename form is gone
    // once pending events are processed.
    messages_->answer(MsgResult::Yes);
    click(c<QPushButton>(f, "btnChange"));
    EXPECT_EQ(messages_->last().text, "The item's name has been changed");
    EXPECT_EQ(db().scalar("SELECT Name FROM Item WHERE ID=:s", {{":s", style}}).toString(), "Carlton II");
    EXPECT_EQ(entry->idLabel()->text(), "");
    settle();
    EXPECT_EQ(FormRegistry::instance().find<frmItemNameChange>(), nullptr);
}

TEST_F(ItemScreens, ProductCategoriesAreAListOfNames)
{
    const qint64 user = signInAs("User");
    auto* f = openByName<frmProductCategoryForContainerEntry>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Product Category for Container  Entry");
    auto* name = c<ComboBox>(f, "cmbName");
    // Blanks are trimmed. A later name differing only in case is saved onto the same row, which
    // keeps the first spelling.
    name->setText(" Sofas ");
    click(c<QPushButton>(f, "btnSave"));
    EXPECT_EQ(messages_->last().text, "You do not have permission to save this record.");
    grant(user, "ProductCategoryForContainer Entry");
    click(c<QPushButton>(f, "btnSave"));
    name->setText("sofas");
    click(c<QPushButton>(f, "btnSave"));
    EXPECT_EQ(db().scalar("SELECT ProductCategory FROM ProductCategoryForContainer").toString(), "Sofas");
    EXPECT_EQ(count("SELECT COUNT(*) FROM ProductCategoryForContainer"), 1);
}

TEST_F(ItemScreens, LookupHandsThePickBackOnlyToOrderEntry)
{
    signInAs("Admin");
    auto* f = openByName<frmItemLookup>();
    ASSERT_NE(f, nullptr);
    // An empty search loads nothing; a search fills the grid and the search box.
    f->LoadItem({});
    EXPECT_EQ(grid(f, "vsfgItems")->Rows(), 0);
    f->LoadItem("Carl");
    ASSERT_EQ(grid(f, "vsfgItems")->Rows(), 3);
    EXPECT_EQ(c<TextBox>(f, "txtSearch")->text(), "Carl");
    QWidget opener;
    QStringList picked;
    // With the order-entry flag set, setHandBack disables the opener until an item is picked.
    // Select then enables it and passes back the style, body, pillow and misc IDs of the picked
    // row, here the fabric that sorts first.
    MainMod::ItemLookupFromOrder = true;
    f->setHandBack(&opener, [&](const QStringList& keys) { picked = keys; });
    EXPECT_FALSE(opener.isEnabled());
    pick(grid(f, "vsfgItems"), 1);
    click(c<QPushButton>(f, "btnSelectItem"));
    EXPECT_TRUE(opener.isEnabled());
    EXPECT_EQ(picked, QStringList({QString::number(style), QString::number(body2), QString::number(pillow1),
                                   QString::number(misc1)}));
}

} // namespace
} // namespace oe::test
