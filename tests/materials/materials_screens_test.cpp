/*
 * Drives the raw-material entry screen and the category screen through their widgets against a
 * test database. The tests check permissions, loading, vendor-price editing and saving, copying,
 * and the item list's filters, colours, quick search and vendor-stock edit. MaterialsScreenTest
 * pins the clock, seeds two categories and two vendors, and gives helpers that create raw
 * materials with price rows, open the screen through ShowBOMItem and pick a vendor row.
 * RawMaterialListTest adds five raw materials with chosen category, InActive, ColorCode and stock
 * values, and sets MainMod's highlight colours for the test's length. Each test signs in with a
 * list of rights before it opens a form, because the forms check them as they open and save.
 */
#include <QTabWidget>
#include "materials/forms/frmBOMCategoryEntry.h"
#include "materials/forms/frmBOMEntry.h"
#include "app/MainMod.h"
#include "runtime/Clock.h"
#include "runtime/Grid.h"
#include "runtime/forms/GridView.h"
#include "MaterialsFixture.h"
#include "support/ScreenTest.h"
#include "support/Widgets.h"

#include <QPushButton>

using namespace oe;
using namespace oe::test;

namespace {

class MaterialsScreenTest : public ScreenTest {
protected:
    // IDs of the seeded categories and vendors, filled in by SetUp and used by every test to
    // select or filter by ID.
    qint64 fabric = 0, frames = 0, acme = 0, best = 0;
    void SetUp() override
    {
        // The base setup runs first so that db() and main_ exist before anything is seeded or
        // signed in.
        ScreenTest::SetUp();
        main_->setSignedIn(true);
        // A fixed clock makes saved stamps predictable: a vendor row added through Update is
        // expected to carry this date, 2026-12-14, as its expiry.
        Clock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
        // Fabric has the unit "YD", which a Fabric raw material shows in txtUOM because its own
        // unit is empty; Frames has none.
        fabric = addCategory(db(), "Fabric", "YD");
        frames = addCategory(db(), "Frames");
        // Acme carries a 0.06 surcharge; Best has none, and its null surcharge shows as "0" in
        // txtSurchargePercent.
        acme = addVendor(db(), "Acme", 0.06);
        best = addVendor(db(), "Best");
    }
    void TearDown() override
    {
        // The clock is reset so later tests see real time again.
        Clock::reset();
        ScreenTest::TearDown();
    }
    // Looks a control up by its object name, as a TextBox unless another widget type is given.
    template <class C = TextBox> C* in(QWidget* f, const char* name) { return control<C>(f, name); }
    // A raw material with one price row per vendor given; no expiry, a null
    // Preferred.
    qint64 rawMaterial(const QString& name, std::initializer_list<qint64> vendors)
    {
        // Every raw material made here is in Fabric; the list test moves some to other categories
        // afterwards.
        const qint64 id = addBOMItem(db(), name, fabric);
        // An empty vendor list gives a raw material with no price row, as Zinc in the list test;
        // each row otherwise costs 2 with part number 'PN'.
        for (qint64 v : vendors)
            db().exec("INSERT INTO BOMItemVendor (BOMItemID, VendorID, VendorPartNumber, Cost) VALUES (:b, :v, 'PN', 2)",
                      {{":b", id}, {":v", v}});
        return id;
    }
    frmBOMEntry* open(qint64 id)
    {
        // ShowBOMItem returns false when the rights refuse the screen, so open fails the test
        // then; the form is then fetched from the registry, or nullptr if none was loaded.
        EXPECT_TRUE(frmBOMEntry::ShowBOMItem(db(), id));
        return FormRegistry::instance().find<frmBOMEntry>();
    }
    // The user turns to the Vendor tab, whose controls are hidden behind
    // the Details tab until then.
    static void toVendorTab(frmBOMEntry* f)
    {
        // Takes the form's first tab widget and assumes Vendor is its last tab; the ASSERT ends
        // only this helper, not the calling test.
        auto* tabs = f->findChild<QTabWidget*>();
        tabs->setCurrentIndex(tabs->count() - 1);
        ASSERT_EQ(tabs->tabText(tabs->currentIndex()), "Vendor");
    }
    void showVendorRow(frmBOMEntry* f, int row)
    {
        // Selects the grid row and then calls the click handler directly, as a mouse click on that
        // row would.
        f->vendorGrid()->setRow(row);
        f->vsfgVendors_Click();
    }
    // Returns the query's single value as an integer, used both for COUNT(*) and for reading a
    // flag column.
    qint64 count(const QString& sql, const Params& p = {}) { return db().scalar(sql, p).toLongLong(); }
};

// A right other than "BOM Entry" is refused with the permission message and leaves no frmBOMEntry
// in the registry.
TEST_F(MaterialsScreenTest, OpeningARawMaterialFromElsewhereAsksTheMenuPermission)
{
    const qint64 id = rawMaterial("Velvet", {acme});
    signInAs("User", {"BOM Navigator"});
    EXPECT_FALSE(frmBOMEntry::ShowBOMItem(db(), id));
    EXPECT_EQ(messages_->last().text, "You do not have permission to view this screen.");
    EXPECT_EQ(messages_->last().title, "Invalid Permission");
    EXPECT_EQ(FormRegistry::instance().find<frmBOMEntry>(), nullptr);

    signInAs("User", {"BOM Entry"});
    frmBOMEntry* f = open(id);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(in(f, "txtItem")->text(), "Velvet");
    EXPECT_EQ(in(f, "txtUOM")->text(), "YD");
    // Two rows: the header plus Velvet's single Acme price row.
    EXPECT_EQ(f->vendorGrid()->Rows(), 2);
    // Without "Item Cost" the cost columns are hidden; without the cost edit
    // right Update and Remove are off.
    for (int c : {2, 5, 6, 7})
        EXPECT_TRUE(f->vendorGrid()->ColHidden(c)) << c;
    // "BOM Entry" alone lacks "BOM Cost/Expire Date Edit", so the Update button is disabled.
    EXPECT_FALSE(in<QPushButton>(f, "btnAddVendor")->isEnabled());
}

// With both vendors' Preferred left null the rows sort by vendor name, so row 2 is Best's.
TEST_F(MaterialsScreenTest, LoadingAnotherRawMaterialDropsTheVendorRowBeingEdited)
{
    const qint64 first = rawMaterial("Velvet", {acme, best});
    const qint64 second = rawMaterial("Linen", {best});
    signInAs("User", {"BOM Entry", "BOM Cost/Expire Date Edit", "Item Cost"});
    frmBOMEntry* f = open(first);
    showVendorRow(f, 2);
    EXPECT_EQ(in(f, "txtItemVendorRow")->text(), "2");

    // Loading the second raw material into the open form clears the remembered vendor row number.
    frmBOMEntry::ShowBOMItem(db(), second);
    EXPECT_EQ(in(f, "txtItemVendorRow")->text(), "");
    // Update now adds a row rather than overwriting a row of the new grid.
    toVendorTab(f);
    in<IdCombo>(f, "cmbVendor")->SelectID(acme);
    typeInto(in(f, "txtVendorPN"), "NEW");
    typeInto(in<MoneyBox>(f, "txtCost"), "4");
    click(in<QPushButton>(f, "btnAddVendor"));
    // Header, Linen's Best row kept in row 1, and the new Acme row appended in row 2 with part
    // number NEW.
    ASSERT_EQ(f->vendorGrid()->Rows(), 3);
    EXPECT_EQ(f->vendorGrid()->TextMatrix(1, 0), "Best");
    EXPECT_EQ(f->vendorGrid()->TextMatrix(2, 1), "NEW");

    // A raw material deleted meanwhile leaves nothing of the previous one
    // on screen, so Save cannot write it under the missing ID.
    db().exec("DELETE FROM BOMItem WHERE ID = :id", {{":id", first}});
    // Showing an ID whose row is gone empties the name, ID label and grid, leaving only the header
    // row.
    frmBOMEntry::ShowBOMItem(db(), first);
    EXPECT_EQ(in(f, "txtItem")->text(), "");
    EXPECT_EQ(in<QLabel>(f, "lblID")->text(), "");
    EXPECT_EQ(f->vendorGrid()->Rows(), 1);
}

TEST_F(MaterialsScreenTest, SaveThroughTheVendorTabKeepsEmptyExpiriesAndRefusesNonNumbers)
{
    const qint64 id = rawMaterial("Velvet", {acme});
    signInAs("User", {"BOM Entry", "BOM Cost/Expire Date Edit", "Item Cost"});
    frmBOMEntry* f = open(id);
    toVendorTab(f);

    // A price box that holds no number is refused at Update.
    in<IdCombo>(f, "cmbVendor")->SelectID(best);
    // Choosing Best fills the surcharge box from the vendor; a null surcharge shows as "0".
    EXPECT_EQ(in<MoneyBox>(f, "txtSurchargePercent")->text(), "0");  // the vendor's null surcharge
    typeInto(in(f, "txtVendorPN"), "B-1");
    typeInto(in<MoneyBox>(f, "txtCost"), "3");
    typeInto(in<MoneyBox>(f, "txtLandedCost"), "3.3x");
    // "3.3x" is not a number, so Update shows the "Information Required" message and the grid
    // keeps its two rows.
    click(in<QPushButton>(f, "btnAddVendor"));
    EXPECT_EQ(messages_->last().title, "Information Required");
    EXPECT_EQ(f->vendorGrid()->Rows(), 2);

    typeInto(in<MoneyBox>(f, "txtLandedCost"), "3.3333");
    typeInto(in<MoneyBox>(f, "txtSurchargePercent"), "0.05");
    // The total is landed cost plus surcharge to four places: 3.3333 × 1.05 = 3.499965, shown as
    // 3.5.
    EXPECT_EQ(in<MoneyBox>(f, "txtTotalCost")->text(), "3.5");
    click(in<QPushButton>(f, "btnAddVendor"));
    ASSERT_EQ(f->vendorGrid()->Rows(), 3);

    // The save button on the Vendor tab writes the record together with its grid rows.
    click(in<QPushButton>(f, "btnSave2"));
    const auto rows = db().all("SELECT VendorID, PriceExpire, Preferred, TotalCost FROM BOMItemVendor "
                               "WHERE BOMItemID = :id ORDER BY VendorID",
                               {{":id", id}});
    // Ordered by VendorID, Acme's original row comes first, then Best's new row.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0].value(1).isNull());  // never set: stays without expiry
    // Acme's null Preferred is written back as 0.
    EXPECT_EQ(rows[0].value(2).toLongLong(), 0);
    // Best's row, added through Update, takes the pinned clock's date as its expiry.
    EXPECT_EQ(rows[1].value(1).toDate(), QDate(2026, 12, 14));
    EXPECT_DOUBLE_EQ(rows[1].value(3).toDouble(), 3.5);
}

TEST_F(MaterialsScreenTest, CopyThenSaveMakesASecondRawMaterialWithTheSamePrices)
{
    const qint64 id = rawMaterial("Velvet", {acme, best});
    signInAs("User", {"BOM Entry"});
    frmBOMEntry* f = open(id);
    // Save is refused with the required-fields message after Copy until a name is typed.
    click(in<QPushButton>(f, "btnCopy"));
    click(in<QPushButton>(f, "btnSave"));
    EXPECT_EQ(messages_->last().text, "Name, Category, and Vendor are required.");
    typeInto(in(f, "txtItem"), "Velvet 2");
    click(in<QPushButton>(f, "btnSave"));
    // The ID label then holds the new raw material's ID, which must differ from the source's.
    const qint64 copy = in<QLabel>(f, "lblID")->text().toLongLong();
    ASSERT_NE(copy, id);
    // Both the copy and the source hold two price rows, so the copy duplicated the rows without
    // moving them.
    EXPECT_EQ(count("SELECT COUNT(*) FROM BOMItemVendor WHERE BOMItemID = :id", {{":id", copy}}), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BOMItemVendor WHERE BOMItemID = :id", {{":id", id}}), 2);
}

TEST_F(MaterialsScreenTest, CategoryScreenSavesWithItsPermissionAndReturnsEmpty)
{
    // Without "Category Entry" the screen still lists and loads categories, but refuses to save.
    signInAs("User", {});
    auto* f = FormRegistry::instance().load<frmBOMCategoryEntry>();
    auto* selector = in<IdCombo>(f, "cmbCategory");
    EXPECT_EQ(selector->ListCount(), 2);
    selector->SelectID(frames);
    EXPECT_EQ(in(f, "txtName")->text(), "Frames");
    click(in<QPushButton>(f, "btnSave"));
    EXPECT_EQ(messages_->last().text, "You do not have permission to save this record.");

    signInAs("User", {"Category Entry"});
    // New after choosing a category adds a row instead of changing it.
    click(in<QPushButton>(f, "btnNew"));
    typeInto(in(f, "txtName"), "  Arms ");
    in<CheckBox>(f, "chkShowOnScheduleReport")->setValue(1);
    click(in<QPushButton>(f, "btnSave"));
    // A third category now exists, and the query by Name = 'Arms' finds it, so the typed blanks
    // were trimmed and the ticked box stored as 1.
    EXPECT_EQ(count("SELECT COUNT(*) FROM BOMItemCategory"), 3);
    EXPECT_EQ(count("SELECT ShowOnSchedReports FROM BOMItemCategory WHERE Name = 'Arms'"), 1);
    // After the save the selector is reloaded in name order with nothing selected, and the name
    // box is empty.
    EXPECT_EQ(selector->List(0), "Arms");
    EXPECT_EQ(selector->ListIndex(), -1);
    EXPECT_EQ(in(f, "txtName")->text(), "");
    EXPECT_EQ(db().scalar("SELECT Name FROM BOMItemCategory WHERE ID = :id", {{":id", frames}}).toString(), "Frames");
}

// The list above the record: filters, colours, the quick search and the
// vendor-stock edit.
class RawMaterialListTest : public MaterialsScreenTest {
protected:
    // IDs of the five list rows, filled in by SetUp.
    qint64 velvet = 0, linen = 0, oak = 0, loose = 0, zinc = 0;
    void SetUp() override
    {
        MaterialsScreenTest::SetUp();
        // The highlight colours are fixed so painted cells can be compared with VbColorFromText of
        // the same texts.
        MainMod::HighlightGreen = "&HC0FFC0";
        MainMod::HighlightYellow = "&HC0FFFF";
        MainMod::HighlightRed = "&HC0C0FF";
        velvet = rawMaterial("Velvet", {acme});
        linen = rawMaterial("Linen", {best});
        oak = rawMaterial("Oak", {acme});
        zinc = rawMaterial("Zinc", {});
        // Loose goes in directly, with no category and no vendor row, so the filters meet a row
        // whose category is null.
        loose = db().insert("INSERT INTO BOMItem (Name, VendorOHQty) VALUES ('Loose', 3)");
        // Sets each row's category, InActive, colour code and stock. Velvet is active Fabric with
        // "Green" and 12; Linen is active Fabric with "green" and null stock. Oak is inactive
        // Frames with "Red" and 0; Zinc is active Frames with "Yellow" and 1.5; Loose has no
        // category, a null InActive, "Red" and 3.
        const auto set = [&](qint64 id, const QVariant& cat, const QVariant& inactive, const QVariant& color,
                             const QVariant& oh) {
            db().exec("UPDATE BOMItem SET CategoryID = :c, InActive = :i, ColorCode = :k, VendorOHQty = :o WHERE ID = :id",
                      {{":c", cat}, {":i", inactive}, {":k", color}, {":o", oh}, {":id", id}});
        };
        set(velvet, fabric, 0, "Green", 12);
        set(linen, fabric, 0, "green", QVariant());
        set(oak, frames, 1, "Red", 0);
        set(zinc, frames, 0, "Yellow", 1.5);
        set(loose, QVariant(), QVariant(), "Red", 3);
    }
    void TearDown() override
    {
        // The highlight settings are cleared so other tests start with them empty.
        MainMod::HighlightGreen.clear();
        MainMod::HighlightYellow.clear();
        MainMod::HighlightRed.clear();
        MaterialsScreenTest::TearDown();
    }
    frmBOMEntry* openList()
    {
        // Opens the screen through its menu action, which shows the list above the record.
        action("mnuBOMEntry")->trigger();
        return FormRegistry::instance().find<frmBOMEntry>();
    }
    static QStringList names(const Grid* g)
    {
        QStringList out;
        // Row 0 is the header; column 1 holds the raw material's name.
        for (int r = 1; r < g->Rows(); ++r)
            out << g->TextMatrix(r, 1);
        return out;
    }
    static int rowOf(const Grid* g, const QString& name) { return g->FindRow(name, 1, 1, true, true); }
    qint64 ohIsNull(qint64 id)
    {
        // Returns 1 when the stored stock is null and 0 otherwise.
        return count("SELECT COUNT(*) FROM BOMItem WHERE ID = :id AND VendorOHQty IS NULL", {{":id", id}});
    }
    double oh(qint64 id)
    {
        // A null stock reads as 0 here, so ohIsNull tells null apart from zero.
        return db().scalar("SELECT VendorOHQty FROM BOMItem WHERE ID = :id", {{":id", id}}).toDouble();
    }
};

TEST_F(RawMaterialListTest, FiltersApplyAtRefreshAndRowsArePaintedByTheirExactColourCode)
{
    signInAs("User", {"BOM Entry"});
    frmBOMEntry* f = openList();
    ASSERT_NE(f, nullptr);
    const Grid* g = f->itemGrid();
    // Active ones by category, then name; a null InActive counts as retired.
    EXPECT_EQ(names(g), QStringList({"Linen", "Velvet", "Zinc"}));
    EXPECT_EQ(g->TextMatrix(0, 13), "Vendor OH Qty");
    EXPECT_EQ(g->TextMatrix(rowOf(g, "Velvet"), 3), "Fabric");
    EXPECT_EQ(g->TextMatrix(rowOf(g, "Linen"), 13), "0");  // null stock shows 0
    // Column 14 is hidden, as checked next, yet holds Zinc's stock value.
    EXPECT_EQ(g->TextMatrix(rowOf(g, "Zinc"), 14), "1.5");
    for (int c : {2, 4, 5, 14})
        EXPECT_TRUE(g->ColHidden(c)) << c;
    // Rows are painted only when ColorCode equals the colour name exactly, so "green" gets no
    // colour.
    EXPECT_EQ(g->CellBackColor(rowOf(g, "Velvet"), 15), VbColorFromText("&HC0FFC0"));
    EXPECT_EQ(g->CellBackColor(rowOf(g, "Zinc"), 0), VbColorFromText("&HC0FFFF"));
    EXPECT_EQ(g->CellBackColor(rowOf(g, "Linen"), 0), NoColor);  // "green" is no colour code

    const struct {
        const char* name;
        bool inactives;
        const char* vendor;
        const char* category;
        QStringList rows;
    } cases[] = {
        {"inactives, no category first", true, "", "", {"Loose", "Linen", "Velvet", "Oak", "Zinc"}},
        {"vendor", true, "Acme", "", {"Velvet", "Oak"}},
        {"vendor and category", true, "Acme", "Frames", {"Oak"}},
        {"category, active only", false, "", "Frames", {"Zinc"}},
        {"nothing matches", false, "Best", "Frames", {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // Clear runs before each case so one case's filters do not carry into the next.
        click(in<QPushButton>(f, "btnClear"));
        in<CheckBox>(f, "chkShowInactives")->setValue(k.inactives);
        // An empty vendor or category leaves that filter unset; setText returns false when no list
        // entry matches the text, which fails the case.
        if (*k.vendor) {
            ASSERT_TRUE(in<IdCombo>(f, "cmbVendorSearch")->setText(k.vendor));
        }
        if (*k.category) {
            ASSERT_TRUE(in<IdCombo>(f, "cmbCategorySearch")->setText(k.category));
        }
        click(in<QPushButton>(f, "btnRefresh"));
        EXPECT_EQ(names(g), k.rows);
    }
    // Clear empties the filters but neither rebuilds the list nor unticks
    // "Show Inactives".
    click(in<QPushButton>(f, "btnClear"));
    EXPECT_EQ(in<IdCombo>(f, "cmbVendorSearch")->Text(), "");
    // After the last case the grid is already empty, and Clear leaves it so.
    EXPECT_TRUE(names(g).isEmpty());
    click(in<QPushButton>(f, "btnRefresh"));
    EXPECT_EQ(names(g), QStringList({"Linen", "Velvet", "Zinc"}));

}

TEST_F(RawMaterialListTest, QuickSearchScrollsToTheFirstNameInListOrder)
{
    // Forty fillers give the grid enough rows to scroll, so TopRow can move; they are named
    // "Filler 00" to "Filler 39".
    for (int i = 0; i < 40; ++i)
        addBOMItem(db(), QString("Filler %1").arg(i, 2, 10, QChar('0')), frames);
    addBOMItem(db(), "Vat", frames);
    // New raw materials have a null InActive and would not be listed, so the Frames ones are set
    // active.
    db().exec("UPDATE BOMItem SET InActive = 0 WHERE InActive IS NULL AND CategoryID = :f", {{":f", frames}});
    signInAs("User", {"BOM Entry"});
    frmBOMEntry* f = openList();
    const Grid* g = f->itemGrid();
    auto* search = in(f, "txtSearch");
    // Velvet (Fabric) comes before Vat (Frames) in the list's order, so it
    // wins though Vat is earlier by name.
    typeInto(search, "v");
    EXPECT_EQ(g->TopRow(), rowOf(g, "Velvet"));
    typeInto(search, "zi");
    EXPECT_EQ(g->TopRow(), rowOf(g, "Zinc"));
    typeInto(search, "zx");  // no match: the grid stays
    EXPECT_EQ(g->TopRow(), rowOf(g, "Zinc"));
    // Emptying the search box scrolls back to the first data row.
    typeInto(search, "");
    EXPECT_EQ(g->TopRow(), 1);
}

TEST_F(RawMaterialListTest, AClickLoadsTheRowsRawMaterialUnlessVendorStockIsBeingEdited)
{
    signInAs("User", {"BOM Entry"});
    frmBOMEntry* f = openList();
    Grid* g = f->itemGrid();
    // Sorted by name descending by two header clicks: the click still
    // loads the raw material of the row's own ID.
    g->headerClicked(1);
    g->headerClicked(1);
    ASSERT_EQ(names(g), QStringList({"Zinc", "Velvet", "Linen"}));
    g->setRow(1);
    f->vsfgItems_Click();
    EXPECT_EQ(in<QLabel>(f, "lblID")->text(), QString::number(zinc));
    EXPECT_EQ(in(f, "txtItem")->text(), "Zinc");

    // With vendor-stock editing ticked, a click on Velvet's row loads nothing, and the record area
    // is empty.
    in<CheckBox>(f, "chkUpdateVendorOHQty")->setValue(1);
    g->setRow(2);
    f->vsfgItems_Click();
    EXPECT_EQ(in<QLabel>(f, "lblID")->text(), "");
    EXPECT_EQ(in(f, "txtItem")->text(), "");
}

TEST_F(RawMaterialListTest, VendorStockSaveWritesTheChangedRowsInOneGo)
{
    signInAs("User", {"BOM Entry"});
    frmBOMEntry* f = openList();
    Grid* g = f->itemGrid();
    auto* mode = in<CheckBox>(f, "chkUpdateVendorOHQty");
    auto* save = in<QPushButton>(f, "btnSaveVendorOHQty");
    EXPECT_TRUE(save->isEnabled());
    // Unticked: no cell takes an edit, and Save finds nothing to write.
    EXPECT_FALSE(g->beginEdit(1, 13));
    click(save);
    EXPECT_EQ(oh(velvet), 12);

    mode->setValue(1);
    EXPECT_TRUE(save->isEnabled());
    EXPECT_TRUE(g->beginEdit(1, 13));
    // Only the stock column is editable in this mode, not the name or the check-box column.
    EXPECT_FALSE(g->beginEdit(1, 1));
    EXPECT_FALSE(g->beginEdit(1, 8));  // nor the check boxes
    mode->setValue(0);
    // Unticking the mode disables its Save button, and ticking it again enables it.
    EXPECT_FALSE(save->isEnabled());
    mode->setValue(1);

    // Sorted by stock first: each row still writes to its own ID.
    g->headerClicked(13);
    g->commitEdit(rowOf(g, "Velvet"), 13, "");     // emptied: 0
    // Linen's null shows as "0"; committing "0" leaves it null, as checked below.
    g->commitEdit(rowOf(g, "Linen"), 13, "0");     // null stays null
    g->commitEdit(rowOf(g, "Zinc"), 13, "seven");  // no number: refused
    click(save);
    // A value that is no number stops the whole save: the message shows, the grid moves to Zinc's
    // row, and Velvet keeps 12.
    EXPECT_EQ(messages_->last().text, "Invalid Qty entered.");
    EXPECT_EQ(g->Row(), rowOf(g, "Zinc"));
    EXPECT_EQ(oh(velvet), 12);

    g->commitEdit(rowOf(g, "Zinc"), 13, "-2.25");
    click(save);
    // The second save writes all changed rows: Velvet's empty cell becomes 0, not null, Linen
    // stays null and Zinc takes −2.25. Oak and Loose, which are not listed, keep their stock.
    EXPECT_EQ(oh(velvet), 0);
    EXPECT_FALSE(ohIsNull(velvet));
    EXPECT_EQ(ohIsNull(linen), 1);
    EXPECT_EQ(oh(zinc), -2.25);
    EXPECT_EQ(oh(oak), 0);
    EXPECT_EQ(oh(loose), 3);
}

} // namespace
