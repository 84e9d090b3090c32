/*
 * Drives the style entry screen and the category and body fabric screens through their widgets as
 * a signed-in user would, checking permission refusals, saves, resets and the rows left in the
 * database. The fixture signs the main window in, opens the style screen through its menu action
 * and finds it in the form registry. Helpers reach controls by object name, add vendors through
 * the vendor controls and write real picture files for the chooser. Message boxes are recorded and
 * answered through messages_, so each step checks the last title or text shown. The static file
 * chooser hook is swapped per step and reset in TearDown.
 */
#include "ItemsFixture.h"

#include "app/forms/MainWindow.h"
#include "app/forms/frmAdminMenu.h"
#include "items/forms/frmCategoryEntry.h"
#include "items/forms/frmItemEntry.h"
#include "items/forms/frmStyleOptionEntry.h"
#include "runtime/forms/Form.h"
#include "support/Widgets.h"

#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QTabWidget>

namespace oe::test {
namespace {

// Fixture for the style screen tests. Each test picks the signed-in user and that user's rights
// with signInAs before opening any form.
class ItemEntryForm : public ItemsScreenTest {
protected:
    void SetUp() override
    {
        ItemsScreenTest::SetUp();
        // The main window must be signed in for its menu actions to run. Whether a screen then
        // opens depends on the rights of the user each test signs in as.
        main_->setSignedIn(true);
    }
    void TearDown() override
    {
        // Clears the static file chooser. A chooser set by a test captures that test's locals by
        // reference, so leaving it in place would let the next test call into values that are
        // gone.
        frmItemEntry::SetFileChooser({});
        ItemsScreenTest::TearDown();
    }
    frmItemEntry* open()
    {
        // Opens through the menu action so the permission check runs. The tests expect null when
        // the user is refused, because no form gets registered.
        action("ItemEntry")->trigger();
        return FormRegistry::instance().find<frmItemEntry>();
    }
    template <class T> T* c(QObject* f, const char* name) { return control<T>(f, name); }
    // Grids on the forms are GridView widgets; the tests assert on the Grid model each one holds.
    Grid* grid(QObject* f, const char* name) { return c<GridView>(f, name)->grid(); }
    // Moves to a row as a click does, so its row change runs even when the
    // row was current already (another column of it).
    static void pick(Grid* g, int row) { g->setRowCol(row, g->Col() == 1 ? 3 : 1); }
    // The combo text must match a listed vendor, hence the assert. Adding a vendor that is already
    // listed is expected to be refused with a Vendor In List message rather than giving a second
    // row.
    void addVendor(frmItemEntry* f, const QString& vendor, const QString& part, const QString& cost, bool preferred)
    {
        ASSERT_TRUE(c<IdCombo>(f, "cmbVendor")->setText(vendor));
        typeInto(c<TextBox>(f, "txtVendorPart"), part);
        typeInto(c<TextBox>(f, "txtVendorCost"), cost);
        c<CheckBox>(f, "chkPreferredVendor")->setValue(preferred);
        click(c<QPushButton>(f, "btnAddVendor"));
    }
    QString writePicture(const QString& name, QSize size)
    {
        // Writes a solid image of the given size into the pictures folder, so the chooser can
        // return a real, loadable file. The returned path is absolute.
        QImage img(size, QImage::Format_RGB32);
        img.fill(Qt::blue);
        const QString path = QDir(pictures->path()).filePath(name);
        img.save(path);
        return path;
    }
};

TEST_F(ItemEntryForm, MenuNeedsItemEntry)
{
    // A user with no granted rights: the menu action shows the refusal message and opens no form.
    signInAs("User");
    EXPECT_EQ(open(), nullptr);
    ASSERT_FALSE(messages_->empty());
    EXPECT_EQ(messages_->last().text, "You do not have permission to view this screen.");
}

TEST_F(ItemEntryForm, NewStyleWithVendorPictureAndSkuThroughTheScreen)
{
    // Item Cost is needed as well. Without it the save and vendor controls stay disabled or
    // hidden, as a later test checks.
    signInAs("User", {"Item Entry", "Item Cost"});
    frmItemEntry* f = open();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Style Entry/Edit");
    // The screen is built with eleven tabs, and the SKU grid starts with only its header row.
    EXPECT_EQ(c<QTabWidget>(f, "SSTab1")->count(), 11);
    EXPECT_EQ(grid(f, "vsfgItemDetail")->Rows(), 1);

    // The trailing blank is typed on purpose; the saved name is checked later without it.
    typeInto(c<TextBox>(f, "txtItem"), "Carlton ");
    ASSERT_TRUE(c<IdCombo>(f, "cmbCategory")->setText("Sofas"));
    EXPECT_EQ(c<IdCombo>(f, "cmbSize1")->ListCount(), 2);  // the category's active body fabrics
    typeInto(c<TextBox>(f, "txtSeats"), "3");

    // Save without a vendor: refused, nothing written.
    click(c<QPushButton>(f, "btnSave"));
    // With no vendor, the save stops at a Required Fields message and no Item row is written.
    EXPECT_EQ(messages_->last().title, "Required Fields");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Item"), 0);

    addVendor(f, "Acme Frames", "A-1", "12.5", true);
    addVendor(f, "Acme Frames", "A-2", "1", false);
    // The second add names the same vendor, so it is refused. The grid keeps its header plus one
    // vendor row.
    EXPECT_EQ(messages_->last().title, "Vendor In List");
    EXPECT_EQ(grid(f, "vsfgVendors")->Rows(), 2);

    // Choose a picture, then cancel a second dialog: the first stays.
    const QString path = writePicture("carlton.png", QSize(520, 260));
    frmItemEntry::SetFileChooser([&](QWidget*) { return path; });
    click(c<QPushButton>(f, "btnSelect"));
    EXPECT_EQ(c<TextBox>(f, "txtImage")->text(), "carlton.png");
    // A 520 by 260 picture gives a 260-wide pixmap, so the picture box does not show the file at
    // its own size.
    EXPECT_EQ(c<QLabel>(f, "ImageBox1")->pixmap().width(), 260);
    // An empty path from the chooser is what a cancelled dialog returns; the file name already
    // shown must stay.
    frmItemEntry::SetFileChooser([](QWidget*) { return QString(); });
    click(c<QPushButton>(f, "btnSelect"));
    EXPECT_EQ(c<TextBox>(f, "txtImage")->text(), "carlton.png");
    // A file that is no picture changes nothing either.
    const QString bad = QDir(pictures->path()).filePath("scan.pcx");
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    // Cleared so that the Select Image message checked below can only come from this attempt.
    messages_->clear();
    frmItemEntry::SetFileChooser([&](QWidget*) { return bad; });
    click(c<QPushButton>(f, "btnSelect"));
    EXPECT_EQ(messages_->last().title, "Select Image");
    EXPECT_EQ(c<TextBox>(f, "txtImage")->text(), "carlton.png");

    messages_->clear();
    // Cleared first, so an empty log proves the save raised no message at all. If one was raised,
    // the streamed text prints it.
    click(c<QPushButton>(f, "btnSave"));
    EXPECT_TRUE(messages_->empty()) << messages_->last().text.toStdString();
    // After a save the screen clears its ID. The picture is copied into the items subfolder of the
    // pictures folder under its own file name.
    EXPECT_EQ(c<QLabel>(f, "lblID")->text(), "");  // the screen is left empty
    const auto row = db().one("SELECT ID,Name,Image,ImageBlob FROM Item");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value("Name").toString(), "Carlton");
    EXPECT_EQ(row->value("Image").toString(), "carlton.png");
    EXPECT_TRUE(QFile::exists(QDir(pictures->path()).filePath("items/carlton.png")));
    const qint64 id = row->value("ID").toLongLong();
    // Only the first vendor was kept, and it was added as preferred.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemVendor WHERE ItemID=:i AND Preferred=1", {{":i", id}}), 1);

    // Open it from the list and add a SKU with the editor.
    Grid* list = grid(f, "vsfgItems");
    // The list holds its header and the one saved style.
    ASSERT_EQ(list->Rows(), 2);
    // pick also changes column, so the row change runs even if row 1 was already current.
    pick(list, 1);
    EXPECT_EQ(c<QLabel>(f, "lblID")->text(), QString::number(id));
    EXPECT_EQ(c<TextBox>(f, "txtItem")->text(), "Carlton");
    EXPECT_EQ(c<TextBox>(f, "txtImage")->text(), "carlton.png");
    ASSERT_TRUE(c<IdCombo>(f, "cmbSize1")->setText("Blue Denim"));
    ASSERT_TRUE(c<IdCombo>(f, "cmbSize2")->setText("Plain Pillow"));
    ASSERT_TRUE(c<IdCombo>(f, "cmbColor")->setText("Nailheads"));
    typeInto(c<TextBox>(f, "txtPrice"), "899.50");
    typeInto(c<TextBox>(f, "txtWeight"), "40");
    // Saving the SKU editor adds a row to the SKU grid. The typed 899.50 shows as 899.5 there.
    click(c<QPushButton>(f, "btnSaveItemDetail"));
    EXPECT_TRUE(messages_->empty()) << messages_->last().text.toStdString();
    Grid* skus = grid(f, "vsfgItemDetail");
    ASSERT_EQ(skus->Rows(), 2);
    EXPECT_EQ(skus->TextMatrix(1, SkuCol::BodyFabric), "Blue Denim");
    EXPECT_EQ(skus->TextMatrix(1, SkuCol::RetailPrice), "899.5");

    // A row whose fabric the category no longer offers appends it to the list.
    db().exec("DELETE FROM ItemSize1CategoryMap WHERE ItemSize1ID=:b", {{":b", body1}});
    pick(list, 1);
    EXPECT_EQ(c<IdCombo>(f, "cmbSize1")->ListCount(), 1);
    pick(skus, 1);
    auto* size1 = c<IdCombo>(f, "cmbSize1");
    EXPECT_EQ(size1->ListCount(), 2);
    EXPECT_EQ(size1->Text(), "Blue Denim");
    EXPECT_EQ(size1->SelectedID(), body1);
    EXPECT_EQ(c<TextBox>(f, "txtWeight")->text(), "40");

    // Copy and save under a new name: the copy gets SKUs of its own.
    click(c<QPushButton>(f, "btnCopy"));
    typeInto(c<TextBox>(f, "txtItem"), "Carlton II");
    click(c<QPushButton>(f, "btnSave"));
    EXPECT_TRUE(messages_->empty()) << messages_->last().text.toStdString();
    const qint64 copy = db().scalar("SELECT ID FROM Item WHERE Name='Carlton II'").toLongLong();
    ASSERT_GT(copy, 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemDetail WHERE ItemID=:i", {{":i", copy}}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemDetail WHERE ItemID=:i", {{":i", id}}), 1);
    EXPECT_TRUE(db().one("SELECT ImageBlob FROM Item WHERE ID=:i", {{":i", copy}})->isNull("ImageBlob"));
}

TEST_F(ItemEntryForm, NameQuestionAndDeleteOfAStyleInUse)
{
    // Admin is used here so that no rights need granting.
    signInAs("Admin");
    const qint64 other = addStyle("Alpha", cat);
    const qint64 style = addStyle("Beta", cat);
    db().exec("INSERT INTO ItemVendor (ItemID,VendorID,VendorPartNumber,Cost,Preferred) VALUES (:i,:v,'P',1,1)",
              {{":i", style}, {":v", vendorA}});
    frmItemEntry* f = open();
    ASSERT_NE(f, nullptr);
    // Loads the style directly, by setting the ID label and calling FillForm, rather than through
    // the list.
    f->idLabel()->setText(QString::number(style));
    f->FillForm();
    EXPECT_EQ(grid(f, "vsfgVendors")->Rows(), 2);

    // The name of another style, typed with a blank: asked, and "No" keeps everything.
    c<TextBox>(f, "txtItem")->setText("Alpha ");
    messages_->answer(MsgResult::No);
    click(c<QPushButton>(f, "btnSave"));
    EXPECT_EQ(messages_->last().title, "Item Name Exists");
    EXPECT_EQ(db().scalar("SELECT Name FROM Item WHERE ID=:i", {{":i", style}}).toString(), "Beta");
    EXPECT_EQ(c<QLabel>(f, "lblID")->text(), QString::number(style));

    // A stock row, even of quantity 0, keeps the style.
    addStock(style, body1, pillow1, misc1, 10, 0);
    messages_->answer(MsgResult::Yes);
    click(c<QPushButton>(f, "btnDelete"));
    EXPECT_EQ(messages_->last().text, "This Item has been used in a previous transaction. It cannot be deleted.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Item WHERE ID=:i", {{":i", style}}), 1);
    // With every ItemLocation row gone, the same Yes answer deletes the style. The ID is cleared
    // and the list keeps its header plus the other style.
    db().exec("DELETE FROM ItemLocation");
    messages_->answer(MsgResult::Yes);
    click(c<QPushButton>(f, "btnDelete"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Item WHERE ID=:i", {{":i", style}}), 0);
    EXPECT_EQ(c<QLabel>(f, "lblID")->text(), "");
    EXPECT_EQ(grid(f, "vsfgItems")->Rows(), 2);
    EXPECT_EQ(grid(f, "vsfgItems")->TextMatrix(1, 0), QString::number(other));
}

TEST_F(ItemEntryForm, WithoutItemCostTheStyleCannotBeChanged)
{
    // Item Entry without Item Cost: every button that changes the style is disabled, and the cost
    // fields and cost columns are hidden.
    signInAs("User", {"Item Entry"});
    frmItemEntry* f = open();
    ASSERT_NE(f, nullptr);
    for (const char* b : {"btnSave", "btnNew", "btnDelete", "btnCopy", "btnSaveItemDetail", "btnDeleteItemDetail",
                          "btnCopyUpholsterRate"})
        EXPECT_FALSE(c<QPushButton>(f, b)->isEnabled()) << b;
    EXPECT_TRUE(c<IdCombo>(f, "cmbVendor")->isHidden());
    EXPECT_TRUE(c<TextBox>(f, "txtVendorCost")->isHidden());
    EXPECT_TRUE(grid(f, "vsfgItemDetail")->ColHidden(SkuCol::LandedCost));
    EXPECT_TRUE(grid(f, "vsfgVendors")->ColHidden(VendorCol::Cost));
}

TEST_F(ItemEntryForm, ClosingEndsTheOrderEntryOpening)
{
    signInAs("Admin");
    // The flag marks the screen as opened from order entry. Closing with Exit must reset it.
    MainMod::ItemEntryFromOrder = true;
    frmItemEntry* f = open();
    ASSERT_NE(f, nullptr);
    click(c<QPushButton>(f, "btnExit"));
    // Pending events are processed before the flag is read, so the close has run its course.
    settle();
    EXPECT_FALSE(MainMod::ItemEntryFromOrder);
}

TEST_F(ItemEntryForm, BodyFabricScreenFromTheAdministrativePanel)
{
    signInAs("User", {"Item Size 1 Entry"});
    // The admin panel opens from the Administrative menu action, and one of its buttons opens the
    // body fabric screen.
    main_->menuBar()->findChild<QAction*>("Administrative")->trigger();
    auto* panel = FormRegistry::instance().find<frmAdminMenu>();
    ASSERT_NE(panel, nullptr);
    click(control<QPushButton>(panel, "Command20"));
    auto* f = FormRegistry::instance().find<frmItemSize1Entry>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Style Body Fabric Entry/Edit");
    auto* selector = c<IdCombo>(f, "cmbItem");
    EXPECT_EQ(selector->ListCount(), 3);

    // Blanks around the name are trimmed before the duplicate check, so an existing fabric name
    // typed with spaces is refused.
    typeInto(c<TextBox>(f, "txtName"), " Alpine ");
    click(c<QPushButton>(f, "btnSave"));
    EXPECT_EQ(messages_->last().text, "This name is already in use.");

    c<TextBox>(f, "txtName")->clear();
    typeInto(c<TextBox>(f, "txtName"), " Velvet ");
    auto* categories = c<IdList>(f, "lstCategory");
    ASSERT_EQ(categories->ListCount(), 2);
    categories->item(1)->setCheckState(Qt::Checked);  // "Sofas"
    messages_->clear();
    click(c<QPushButton>(f, "btnSave"));
    // After a save the form clears its ID and the selector refills, going from three entries to
    // four.
    EXPECT_TRUE(messages_->empty());
    EXPECT_EQ(c<QLabel>(f, "lblID")->text(), "");
    EXPECT_EQ(selector->ListCount(), 4);
    const qint64 velvet = db().scalar("SELECT ID FROM ItemSize1 WHERE Name='Velvet'").toLongLong();
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemSize1CategoryMap WHERE ItemSize1ID=:i AND CategoryID=:c",
                    {{":i", velvet}, {":c", cat}}),
              1);

    // Shown, then retired while "Show Inactives" refills the selector: the
    // save still changes the row shown, not another one.
    ASSERT_TRUE(selector->SelectID(velvet));
    EXPECT_EQ(c<QLabel>(f, "lblID")->text(), QString::number(velvet));
    EXPECT_TRUE(categories->item(1)->checkState() == Qt::Checked);
    c<CheckBox>(f, "chkShowInactives")->setValue(1);
    c<CheckBox>(f, "chkInactive")->setValue(1);
    click(c<QPushButton>(f, "btnSave"));
    // Still four rows, so the save updated the fabric that was shown instead of inserting a new
    // one.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemSize1"), 4);
    EXPECT_TRUE(toFlag(db().scalar("SELECT InActive FROM ItemSize1 WHERE ID=:i", {{":i", velvet}})));

    // A fabric a SKU uses cannot be deleted.
    const qint64 style = addStyle("Carlton", cat);
    // A SKU using the first body fabric blocks its delete. The message lists each style that uses
    // it, with that SKU's fabric, pillow and misc names.
    addSku(style, body1, pillow1, misc1, 5);
    ASSERT_TRUE(selector->SelectID(body1));
    messages_->answer(MsgResult::Yes);
    click(c<QPushButton>(f, "btnDelete"));
    EXPECT_EQ(messages_->last().title, "Cannot Delete");
    EXPECT_EQ(messages_->last().text, "Cannot Delete the selected Body Fabric because it is used on the following "
                                      "styles: \nCarlton - Blue Denim / Plain Pillow / Nailheads\n");
}

TEST_F(ItemEntryForm, CategoryScreenSavesAndResets)
{
    signInAs("User", {"Category Entry"});
    main_->menuBar()->findChild<QAction*>("Administrative")->trigger();
    click(control<QPushButton>(FormRegistry::instance().find<frmAdminMenu>(), "Command19"));
    auto* f = FormRegistry::instance().find<frmCategoryEntry>();
    ASSERT_NE(f, nullptr);
    // Choosing a category fills the fields from its row.
    ASSERT_TRUE(c<IdCombo>(f, "cmbCategory")->setText("Sofas"));
    EXPECT_EQ(c<TextBox>(f, "txtName")->text(), "Sofas");
    EXPECT_EQ(c<TextBox>(f, "txtWeight")->text(), "0");
    EXPECT_EQ(c<TextBox>(f, "txtShipperRate")->text(), "");
    c<TextBox>(f, "txtWeight")->setText("85");
    click(c<QPushButton>(f, "btnSave"));
    EXPECT_TRUE(messages_->empty());
    EXPECT_EQ(db().scalar("SELECT Weight FROM ItemCategory WHERE ID=:i", {{":i", cat}}).toDouble(), 85);
    // After the save the form resets its weight field and selection, while the database keeps 85.
    EXPECT_EQ(c<TextBox>(f, "txtWeight")->text(), "0");
    EXPECT_EQ(c<IdCombo>(f, "cmbCategory")->ListIndex(), -1);
}

} // namespace
} // namespace oe::test
