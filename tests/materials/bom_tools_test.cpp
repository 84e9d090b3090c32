/*
 * Tests the BOM maintenance tools: menu permission checks, detail and engineering bulk update,
 * engineering BOM copy, and detail BOM copy between SKUs. BOMTools builds styles, SKUs and three
 * raw materials, and pins the clock so that the bulk-update note stamp can be predicted. Its
 * helpers insert bill lines straight into BOMItemLink or BOMItemLinkEng and read bills back as
 * text through LoadDetailBOM and LoadEngineeringBOM. Most tests drive a form through its menu
 * action and buttons, then check the last message and the table contents. Some also call
 * BulkAddBOMItem, CopyEngineeringLines, SaveEngineeringBOM and CopyDetailBOM directly.
 */
#include "items/ItemsFixture.h"

#include "materials/BOMTools.h"
#include "materials/StyleBOM.h"
#include "materials/forms/frmBOMBulkUpdate.h"
#include "materials/forms/frmCopyDetailBOM.h"
#include "materials/forms/frmEngineeringBOMCopy.h"
#include "runtime/Clock.h"
#include "runtime/forms/Form.h"
#include "support/Widgets.h"

#include <QPushButton>

namespace oe::test {
namespace {

// A small world of bills: styles "Beta" (two SKUs, one of them inactive)
// and "Alpha" of the category "Sofas", a retired style "Zeta" of "Sofas",
// "Chair" of "Chairs", and three raw materials.
class BOMTools : public ItemsScreenTest {
protected:
    qint64 beta = 0, alpha = 0, zeta = 0, chair = 0;
    qint64 betaSku = 0, betaOldSku = 0, alphaSku = 0;
    qint64 bomCat = 0, foam = 0, frame = 0, webbing = 0;
    void SetUp() override
    {
        ItemsScreenTest::SetUp();
        main_->setSignedIn(true);
        // The time is fixed at 12/14/2026 15:05:10 so bulkNote can spell out the stamp as
        // "12/14/2026 3:05:10 PM".
        Clock::set(QDateTime(QDate(2026, 12, 14), QTime(15, 5, 10)));
        beta = addStyle("Beta", cat);
        alpha = addStyle("Alpha", cat);
        zeta = addStyle("Zeta", cat);
        // Zeta stays in the category but is marked inactive. The bulk tools still include it,
        // while the copy screens leave it out.
        db().exec("UPDATE Item SET InActive = 1 WHERE ID = :z", {{":z", zeta}});
        chair = addStyle("Chair", otherCat);
        betaSku = addSku(beta, body1, pillow1, misc1, 100);
        // The extra 1 produces Beta's inactive SKU, which differs from betaSku only in its body
        // option.
        betaOldSku = addSku(beta, body2, pillow1, misc1, 100, 1);
        alphaSku = addSku(alpha, body1, pillow1, misc1, 100);
        bomCat = db().insert("INSERT INTO BOMItemCategory (Name) VALUES ('Parts')");
        foam = rawMaterial("Foam");
        frame = rawMaterial("Oak Frame");
        webbing = rawMaterial("Webbing");
    }
    void TearDown() override
    {
        // Clears the fixed time so later tests see the real clock again.
        Clock::reset();
        ItemsScreenTest::TearDown();
    }
    qint64 rawMaterial(const QString& name)
    {
        return db().insert("INSERT INTO BOMItem (Name, CategoryID, InActive) VALUES (:n, :c, 0)",
                           {{":n", name}, {":c", bomCat}});
    }
    // Inserts a detail line directly. Null OrderBy and IncludeOnTicket read back through
    // LoadDetailBOM as order 999 and ticket 0, as in "Webbing 9 old order 999 ticket 0".
    qint64 detailLine(qint64 sku, qint64 bom, double qty, const QVariant& notes = {}, const QVariant& orderBy = {},
                      const QVariant& ticket = {})
    {
        return db().insert("INSERT INTO BOMItemLink (ItemDetailAutoID, BOMItemID, Qty, Notes, OrderBy, IncludeOnTicket) "
                           "VALUES (:s, :b, :q, :n, :o, :t)",
                           {{":s", sku}, {":b", bom}, {":q", qty}, {":n", notes}, {":o", orderBy}, {":t", ticket}});
    }
    qint64 engLine(qint64 style, qint64 bom, double qty, const QVariant& notes = {})
    {
        return db().insert("INSERT INTO BOMItemLinkEng (ItemID, BOMItemID, Qty, Notes) VALUES (:s, :b, :q, :n)",
                           {{":s", style}, {":b", bom}, {":q", qty}, {":n", notes}});
    }
    // A bill as text, one "name qty notes" per line in the order the tabs
    // show it, to compare whole bills.
    QStringList detail(qint64 sku)
    {
        QStringList out;
        for (const BOMLine& l : LoadDetailBOM(db(), sku))
            out << QString("%1 %2 %3 order %4 ticket %5")
                       .arg(l.Name)
                       .arg(l.Qty)
                       .arg(l.Notes)
                       .arg(l.OrderBy)
                       .arg(l.IncludeOnTicket ? 1 : 0);
        return out;
    }
    // Empty notes leave a trailing space, e.g. "Webbing 3 ".
    QStringList engineering(qint64 style)
    {
        QStringList out;
        for (const BOMLine& l : LoadEngineeringBOM(db(), style))
            out << QString("%1 %2 %3").arg(l.Name).arg(l.Qty).arg(l.Notes);
        return out;
    }
    template <class F> F* open(const char* menu)
    {
        // If the screen refuses to open, find returns null. Callers check this with ASSERT_NE
        // before using the form.
        action(menu)->trigger();
        return FormRegistry::instance().find<F>();
    }
    template <class T> T* c(QObject* f, const char* name) { return control<T>(f, name); }
    static QStringList entries(const ComboBox* box)
    {
        QStringList out;
        for (int i = 0; i < box->ListCount(); ++i)
            out << box->List(i);
        return out;
    }
    // The stamp bulk updates write into the notes: the fixed clock's time and the signed-in user's
    // name.
    QString bulkNote() const { return "BULK UPDATE - 12/14/2026 3:05:10 PM - " + MainMod::CurrentUserName; }
};

TEST_F(BOMTools, MenuItemsOpenTheScreensOnlyWithTheirPermission)
{
    const struct {
        const char* menu;
        const char* permission;
        const char* screen;
        const char* caption;
    } cases[] = {
        {"mnuBOMBulkUpdate", "BOM Entry", "frmBOMBulkUpdate", "BOM Item Bulk Update"},
        {"mnuBOMEngineeringBulkUpdate", "BOM Entry", "frmBOMEngineeringBulkUpdate", "BOM Engineering Bulk Update"},
        {"mnuBOMEngineeringCopy", "BOM Entry", "frmEngineeringBOMCopy", "Engineering BOM Copy"},
        {"mnuStyleDetailBOMCopy", "Item Entry", "frmCopyDetailBOM", "Copy Detail BOM"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.menu);
        // Each case first signs in with only the other permission. The menu item stays enabled,
        // but triggering it shows the refusal and opens nothing.
        signInAs("User", {k.permission == QString("BOM Entry") ? "Item Entry" : "BOM Entry"});
        ASSERT_NE(action(k.menu), nullptr);
        ASSERT_TRUE(action(k.menu)->isEnabled());
        action(k.menu)->trigger();
        EXPECT_EQ(messages_->last().text, "You do not have permission to view this screen.");
        EXPECT_EQ(messages_->last().icon, MsgIcon::Exclamation);
        // Forms are found by their namespaced class name, e.g. "oe::frmCopyDetailBOM".
        EXPECT_EQ(FormRegistry::instance().find(QString("oe::") + k.screen), nullptr);

        signInAs("User", {k.permission});
        action(k.menu)->trigger();
        Form* f = FormRegistry::instance().find(QString("oe::") + k.screen);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), k.caption);
    }
}

TEST_F(BOMTools, DetailBulkUpdateAddsTheRawMaterialToEverySkuOfTheStyle)
{
    detailLine(betaSku, foam, 1, "seat");
    signInAs("User", {"BOM Entry", "Item Entry"});
    auto* f = open<frmBOMBulkUpdate>("mnuBOMBulkUpdate");
    ASSERT_NE(f, nullptr);
    // Every style and every raw material, inactive ones included.
    EXPECT_EQ(entries(c<IdCombo>(f, "cmbStyle")), QStringList({"Alpha", "Beta", "Chair", "Zeta"}));
    EXPECT_EQ(entries(c<IdCombo>(f, "cmbBOMItem")), QStringList({"Foam", "Oak Frame", "Webbing"}));

    ASSERT_TRUE(c<IdCombo>(f, "cmbStyle")->setText("Beta"));
    ASSERT_TRUE(c<IdCombo>(f, "cmbBOMItem")->setText("Foam"));
    // A negative quantity with two decimals is accepted and reads back as -2.5.
    typeInto(c<TextBox>(f, "txtQty"), "-2.50");
    click(c<QPushButton>(f, "btnUpdate"));
    EXPECT_EQ(messages_->last().title, "Update Complete");
    EXPECT_EQ(messages_->last().text, "BOM Items added to the selected style.");

    // A SKU that already lists it gets a second line; the inactive SKU
    // gets one too; the lines read back with order 999 and no ticket.
    EXPECT_EQ(detail(betaSku), QStringList({"Foam 1 seat order 999 ticket 0",
                                            "Foam -2.5 " + bulkNote() + " order 999 ticket 0"}));
    EXPECT_EQ(detail(betaOldSku), QStringList({"Foam -2.5 " + bulkNote() + " order 999 ticket 0"}));
    EXPECT_TRUE(detail(alphaSku).isEmpty());
    // The bulk lines are stored with null OrderBy and IncludeOnTicket. The 999 and 0 seen above
    // come from the loader.
    EXPECT_EQ(count("SELECT COUNT(*) FROM BOMItemLink WHERE Notes LIKE 'BULK%' AND OrderBy IS NULL "
                    "AND IncludeOnTicket IS NULL"),
              2);
    // The choices stay for another run, which adds the lines again.
    EXPECT_EQ(c<IdCombo>(f, "cmbStyle")->Text(), "Beta");
    click(c<QPushButton>(f, "btnUpdate"));
    // The second run adds another line, so the inactive SKU now holds two.
    EXPECT_EQ(count("SELECT COUNT(*) FROM BOMItemLink WHERE ItemDetailAutoID = :s", {{":s", betaOldSku}}), 2);

    // A style without SKUs: nothing written, the same message.
    messages_->clear();
    ASSERT_TRUE(c<IdCombo>(f, "cmbStyle")->setText("Chair"));
    click(c<QPushButton>(f, "btnUpdate"));
    EXPECT_EQ(messages_->last().title, "Update Complete");
    // 1 seeded line plus 2 per run over two runs gives 5. The Chair run adds nothing.
    EXPECT_EQ(count("SELECT COUNT(*) FROM BOMItemLink"), 5);
}

TEST_F(BOMTools, EngineeringBulkUpdateAddsTheRawMaterialToEveryStyleOfTheCategory)
{
    engLine(alpha, webbing, 3);
    signInAs("User", {"BOM Entry", "Item Entry"});
    auto* f = open<frmBOMEngineeringBulkUpdate>("mnuBOMEngineeringBulkUpdate");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(entries(c<IdCombo>(f, "cmbCategory")), QStringList({"Chairs", "Sofas"}));
    ASSERT_TRUE(c<IdCombo>(f, "cmbCategory")->setText("Sofas"));
    ASSERT_TRUE(c<IdCombo>(f, "cmbBOMItem")->setText("Webbing"));
    // Zero counts as a valid quantity.
    typeInto(c<TextBox>(f, "txtQty"), "0");
    click(c<QPushButton>(f, "btnUpdate"));
    EXPECT_EQ(messages_->last().text, "BOM Items added to the selected style category.");
    EXPECT_EQ(engineering(alpha), QStringList({"Webbing 3 ", "Webbing 0 " + bulkNote()}));
    EXPECT_EQ(engineering(beta), QStringList({"Webbing 0 " + bulkNote()}));
    EXPECT_EQ(engineering(zeta), QStringList({"Webbing 0 " + bulkNote()}));  // retired styles too
    EXPECT_TRUE(engineering(chair).isEmpty());
    // The style form's note lists leave the stamp out.
    EXPECT_TRUE(BOMNotes(db(), true).isEmpty());
}

TEST_F(BOMTools, BulkUpdateRefusesBeforeWritingAnything)
{
    const struct {
        const char* name;
        QStringList permissions;
        const char* style;
        const char* bomItem;
        const char* qty;
        const char* title;
        const char* text;
    } cases[] = {
        // The permission comes first, even with empty fields.
        {"no Item Entry", {"BOM Entry"}, "", "", "", "Invalid Permission",
         "You do not have permission to save this record."},
        {"no style", {"BOM Entry", "Item Entry"}, "", "Foam", "1", "Required Fields", "Style & BOM Items are Required."},
        {"no raw material", {"BOM Entry", "Item Entry"}, "Beta", "", "1", "Required Fields",
         "Style & BOM Items are Required."},
        // An empty quantity is a missing field, before the number test.
        {"no quantity", {"BOM Entry", "Item Entry"}, "Beta", "Foam", "", "Required Fields",
         "Style & BOM Items are Required."},
        {"letters", {"BOM Entry", "Item Entry"}, "Beta", "Foam", "two", "Invalid Qty", "Invalid Qty entered."},
        {"number then letters", {"BOM Entry", "Item Entry"}, "Beta", "Foam", "2x", "Invalid Qty",
         "Invalid Qty entered."},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        signInAs("User", k.permissions);
        // The form is loaded directly rather than through the menu, so the save-time check on Item
        // Entry is what gets tested.
        auto* f = FormRegistry::instance().load<frmBOMBulkUpdate>();
        auto* style = c<IdCombo>(f, "cmbStyle");
        auto* bom = c<IdCombo>(f, "cmbBOMItem");
        *k.style ? (void)style->setText(k.style) : (void)style->setListIndex(-1);
        *k.bomItem ? (void)bom->setText(k.bomItem) : (void)bom->setListIndex(-1);
        typeInto(c<TextBox>(f, "txtQty"), k.qty);
        messages_->clear();
        click(c<QPushButton>(f, "btnUpdate"));
        ASSERT_EQ(messages_->messages().size(), 1u);
        EXPECT_EQ(messages_->last().title, k.title);
        EXPECT_EQ(messages_->last().text, k.text);
        // Every refusal happens before any line is written.
        EXPECT_EQ(count("SELECT COUNT(*) FROM BOMItemLink"), 0);
    }
    // The engineering tool names its own target in the same refusal.
    auto* f = FormRegistry::instance().load<frmBOMEngineeringBulkUpdate>();
    click(c<QPushButton>(f, "btnUpdate"));
    EXPECT_EQ(messages_->last().text, "Style Category & BOM Items are Required.");
}

TEST_F(BOMTools, BulkUpdateOfARawMaterialDeletedMeanwhileWritesNothing)
{
    // An id 1000 past the last raw material names a missing one. Both targets return 0 lines
    // written and insert nothing.
    EXPECT_EQ(BulkAddBOMItem(db(), BulkTarget::StyleSkus, beta, foam + 1000, 1, "me"), 0);
    EXPECT_EQ(BulkAddBOMItem(db(), BulkTarget::CategoryStyles, cat, foam + 1000, 1, "me"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BOMItemLink") + count("SELECT COUNT(*) FROM BOMItemLinkEng"), 0);
}

TEST_F(BOMTools, EngineeringCopyAppendsTheTickedLinesToTheTargetStyle)
{
    engLine(beta, frame, 1, "left arm");
    // Keeps the id of this stamped line to check it against the list's item ids. Its stamp is
    // copied unchanged later.
    const qint64 stamped = engLine(beta, foam, 2.5, "BULK UPDATE - 1/2/2026 9:00:00 AM - kim");
    engLine(beta, webbing, 4);
    engLine(alpha, frame, 1);
    signInAs("User", {"BOM Entry"});
    auto* f = open<frmEngineeringBOMCopy>("mnuBOMEngineeringCopy");
    ASSERT_NE(f, nullptr);
    auto* lines = c<IdList>(f, "cmbItem");
    // Active styles only, in both lists.
    EXPECT_EQ(entries(c<IdCombo>(f, "cmbStyle")), QStringList({"Alpha", "Beta", "Chair"}));
    EXPECT_EQ(entries(c<IdCombo>(f, "cmbCopyToStyle")), QStringList({"Alpha", "Beta", "Chair"}));

    ASSERT_TRUE(c<IdCombo>(f, "cmbStyle")->setText("Beta"));
    // Lines are listed by raw-material name as "name - qty - notes", so Foam comes first whatever
    // the insert order. ItemID holds the line's row id.
    ASSERT_EQ(lines->ListCount(), 3);
    EXPECT_EQ(lines->List(0), "Foam - 2.5 - BULK UPDATE - 1/2/2026 9:00:00 AM - kim");
    EXPECT_EQ(lines->List(1), "Oak Frame - 1 - left arm");
    EXPECT_EQ(lines->List(2), "Webbing - 4 - ");
    EXPECT_EQ(lines->ItemID(0), stamped);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(f->Ticked(i));

    // Select All then None; then the first two ticked by hand.
    click(c<QPushButton>(f, "btnSelectAll"));
    EXPECT_TRUE(f->Ticked(0) && f->Ticked(1) && f->Ticked(2));
    click(c<QPushButton>(f, "btnSelectNone"));
    EXPECT_FALSE(f->Ticked(0) || f->Ticked(1) || f->Ticked(2));
    f->setTicked(0, true);
    f->setTicked(1, true);

    // Without a target: refused with the screen's own title.
    click(c<QPushButton>(f, "btnOK"));
    EXPECT_EQ(messages_->last().title, "Invalid Permission");
    EXPECT_EQ(messages_->last().text, "You must select a copy to Style.");
    EXPECT_EQ(messages_->last().icon, MsgIcon::Exclamation);

    messages_->clear();
    ASSERT_TRUE(c<IdCombo>(f, "cmbCopyToStyle")->setText("Alpha"));
    click(c<QPushButton>(f, "btnOK"));
    EXPECT_TRUE(messages_->empty());
    // The raw material already on the target is there twice; the notes
    // travel as they were.
    EXPECT_EQ(engineering(alpha), QStringList({"Foam 2.5 BULK UPDATE - 1/2/2026 9:00:00 AM - kim", "Oak Frame 1 ",
                                               "Oak Frame 1 left arm"}));
    EXPECT_EQ(engineering(beta).size(), 3);
    // The list and its ticks stay as they were.
    EXPECT_TRUE(f->Ticked(0) && f->Ticked(1) && !f->Ticked(2));
    EXPECT_EQ(lines->ListCount(), 3);
}

TEST_F(BOMTools, EngineeringCopyOntoItsSourceOrWithNothingTickedWritesNothing)
{
    engLine(beta, frame, 1);
    signInAs("User", {"BOM Entry"});
    auto* f = open<frmEngineeringBOMCopy>("mnuBOMEngineeringCopy");
    ASSERT_NE(f, nullptr);
    // No source chosen, a target chosen: nothing, no message.
    ASSERT_TRUE(c<IdCombo>(f, "cmbCopyToStyle")->setText("Alpha"));
    // With no source style chosen, OK does nothing and shows no message.
    click(c<QPushButton>(f, "btnOK"));
    ASSERT_TRUE(c<IdCombo>(f, "cmbStyle")->setText("Beta"));
    click(c<QPushButton>(f, "btnOK"));  // nothing ticked
    EXPECT_TRUE(messages_->empty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM BOMItemLinkEng"), 1);

    click(c<QPushButton>(f, "btnSelectAll"));
    ASSERT_TRUE(c<IdCombo>(f, "cmbCopyToStyle")->setText("Beta"));
    click(c<QPushButton>(f, "btnOK"));
    EXPECT_EQ(messages_->last().text, "You cannot copy a BOM onto itself.");
    EXPECT_EQ(engineering(beta), QStringList({"Oak Frame 1 "}));

    // Lines listed before another workstation replaced the source's bill
    // are no longer copied; nor are lines of another style.
    const qint64 listed = c<IdList>(f, "cmbItem")->ItemID(0);
    // Saving the loaded bill back gives its lines new ids, so the id read from the form's list
    // before the save is stale.
    ASSERT_TRUE(SaveEngineeringBOM(db(), beta, LoadEngineeringBOM(db(), beta)));
    ASSERT_TRUE(c<IdCombo>(f, "cmbCopyToStyle")->setText("Alpha"));
    click(c<QPushButton>(f, "btnOK"));
    EXPECT_TRUE(engineering(alpha).isEmpty());
    const qint64 current = db().scalar("SELECT ID FROM BOMItemLinkEng WHERE ItemID = :s", {{":s", beta}}).toLongLong();
    EXPECT_NE(current, listed);
    // The arguments are source style, target style and line ids. A line id that belongs to another
    // style copies nothing.
    EXPECT_EQ(CopyEngineeringLines(db(), alpha, chair, {current}), 0);
    EXPECT_EQ(CopyEngineeringLines(db(), beta, chair, {current}), 1);
    // A style deleted meanwhile receives nothing.
    EXPECT_EQ(CopyEngineeringLines(db(), beta, chair + 1000, {current}), 0);
}

TEST_F(BOMTools, DetailCopyOffersTheFabricsOfTheStylesActiveSkus)
{
    // "Chair Tweed" is not offered in the style's category, "Retired" is
    // inactive, and "Alpine" is used only by the inactive SKU.
    const qint64 retired = addOption(OptionKind::Size1, "Retired", {cat}, true);
    // These two SKUs use options that the size-1 list is expected to leave out.
    addSku(beta, unmappedBody, pillow1, misc1, 100);
    addSku(beta, retired, pillow1, misc1, 100);
    // A SKU whose inactive flag is null counts as active.
    const qint64 velvet = addOption(OptionKind::Size1, "Velvet", {cat});
    // A null QVariant as the inactive flag.
    addSku(beta, velvet, pillow1, misc1, 100, QVariant());
    signInAs("User", {"Item Entry"});
    auto* f = open<frmCopyDetailBOM>("mnuStyleDetailBOMCopy");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(entries(c<IdCombo>(f, "cmbItem")), QStringList({"Alpha", "Beta", "Chair"}));
    EXPECT_EQ(entries(c<IdCombo>(f, "cmbItemTo")), QStringList({"Alpha", "Beta", "Chair"}));

    ASSERT_TRUE(c<IdCombo>(f, "cmbItem")->setText("Beta"));
    // Only fabrics of Beta's active SKUs appear: Blue Denim from betaSku and Velvet from the
    // null-flag SKU.
    EXPECT_EQ(entries(c<IdCombo>(f, "cmbSize1")), QStringList({"Blue Denim", "Velvet"}));
    EXPECT_EQ(entries(c<IdCombo>(f, "cmbSize2")), QStringList({"Plain Pillow"}));
    EXPECT_EQ(entries(c<IdCombo>(f, "cmbColor")), QStringList({"Nailheads"}));
    // Picking a style fills the option lists but selects nothing in them.
    EXPECT_EQ(c<IdCombo>(f, "cmbSize1")->ListIndex(), -1);

    // A new style in one row clears that row's picks only.
    ASSERT_TRUE(c<IdCombo>(f, "cmbSize1")->setText("Velvet"));
    ASSERT_TRUE(c<IdCombo>(f, "cmbItemTo")->setText("Alpha"));
    ASSERT_TRUE(c<IdCombo>(f, "cmbSize1To")->setText("Blue Denim"));
    ASSERT_TRUE(c<IdCombo>(f, "cmbItem")->setText("Alpha"));
    // Changing the From style clears only the From size; the To size keeps "Blue Denim".
    EXPECT_EQ(c<IdCombo>(f, "cmbSize1")->ListIndex(), -1);
    EXPECT_EQ(c<IdCombo>(f, "cmbSize1To")->Text(), "Blue Denim");
}

TEST_F(BOMTools, DetailCopyReplacesTheTargetBill)
{
    detailLine(betaSku, foam, 2, "seat", 1, 1);
    detailLine(betaSku, foam, 2, "seat", 1, 1);  // a duplicate travels as well
    detailLine(betaSku, frame, 1, {}, {}, 0);
    detailLine(alphaSku, webbing, 9, "old");
    signInAs("User", {"Item Entry"});
    auto* f = open<frmCopyDetailBOM>("mnuStyleDetailBOMCopy");
    ASSERT_NE(f, nullptr);
    // Fills the From row (suffix "") or the To row (suffix "To"). An empty body leaves size 1
    // unpicked.
    const auto choose = [&](const char* suffix, const char* style, const char* body) {
        const auto box = [&](const char* name) { return c<IdCombo>(f, (QString(name) + suffix).toLatin1()); };
        ASSERT_TRUE(box("cmbItem")->setText(style));
        if (*body) {
            ASSERT_TRUE(box("cmbSize1")->setText(body));
        }
        ASSERT_TRUE(box("cmbSize2")->setText("Plain Pillow"));
        ASSERT_TRUE(box("cmbColor")->setText("Nailheads"));
    };

    // A chooser left empty.
    choose("", "Beta", "Blue Denim");
    choose("To", "Alpha", "");
    // With the To size missing, the copy is refused and Alpha's bill is unchanged.
    click(c<QPushButton>(f, "btnCopy"));
    EXPECT_EQ(messages_->last().title, "Required Information");
    EXPECT_EQ(messages_->last().text, "You must select all parts of the From and the To before copying.");
    EXPECT_EQ(detail(alphaSku), QStringList({"Webbing 9 old order 999 ticket 0"}));

    choose("To", "Alpha", "Blue Denim");
    click(c<QPushButton>(f, "btnCopy"));
    EXPECT_EQ(messages_->last().title, "Complete");
    EXPECT_EQ(messages_->last().text, "Detail BOM Copied!");
    // Order numbers travel; the ticket flag does not.
    EXPECT_EQ(detail(alphaSku), QStringList({"Foam 2 seat order 1 ticket 0", "Foam 2 seat order 1 ticket 0",
                                             "Oak Frame 1  order 999 ticket 0"}));
    // The source bill keeps all three lines.
    EXPECT_EQ(detail(betaSku).size(), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BOMItemLink WHERE ItemDetailAutoID = :s AND IncludeOnTicket IS NULL",
                    {{":s", alphaSku}}),
              3);
    EXPECT_EQ(c<IdCombo>(f, "cmbSize1To")->Text(), "Blue Denim");  // the choices stay

    // Onto itself: refused, the bill as it was.
    choose("To", "Beta", "Blue Denim");
    click(c<QPushButton>(f, "btnCopy"));
    EXPECT_EQ(messages_->last().text, "You cannot copy a BOM onto itself.");
    EXPECT_EQ(detail(betaSku).size(), 3);

    // Picks that form no SKU: nothing written.
    const qint64 plain = addOption(OptionKind::Size2, "Bare", {cat});
    addSku(alpha, body2, plain, misc1, 100);
    choose("To", "Alpha", "Blue Denim");
    ASSERT_TRUE(c<IdCombo>(f, "cmbSize2To")->setText("Bare"));
    click(c<QPushButton>(f, "btnCopy"));
    EXPECT_EQ(messages_->last().title, "Error");
    EXPECT_EQ(messages_->last().text, "Error finding style details.");
    EXPECT_EQ(detail(alphaSku).size(), 3);

    // From a SKU without lines: the target is left with none. The source
    // may be an inactive SKU.
    EXPECT_EQ(CopyDetailBOM(db(), {beta, body2, pillow1, misc1}, {alpha, body1, pillow1, misc1}),
              DetailCopyResult::Copied);
    EXPECT_TRUE(detail(alphaSku).isEmpty());
}

} // namespace
} // namespace oe::test
