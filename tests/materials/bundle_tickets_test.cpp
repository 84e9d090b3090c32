/*
 * Tests the bundle ticket definitions kept per style and pattern: the grid loader, the lists that
 * feed the tab, and the save, remove and copy functions with their result codes, then the Item
 * Entry form's tab that drives them. The BundleTickets fixture adds two styles whose SKUs carry a
 * pattern in ItemDetail.BinLocation. Its helpers insert definitions, mark them printed through a
 * BundleTickets row, and read back the descriptions stored under a style and pattern. Form tests
 * open the form through its action after signing in, then pick a style in the item grid and a
 * pattern in its combo before editing.
 */
#include "items/ItemsFixture.h"

#include "items/forms/frmItemEntry.h"
#include "materials/BundleTicketDefinitions.h"
#include "runtime/Clock.h"
#include "runtime/forms/Form.h"
#include "support/Widgets.h"

#include <QPushButton>
#include <atomic>
#include <thread>

namespace oe::test {
namespace {

// Two styles; "Beta" has the patterns "P1" and "P2" (one SKU of each, the
// P2 SKU inactive), and a SKU without a pattern.
class BundleTickets : public ItemsScreenTest {
protected:
    // IDs of "Beta" and "Alpha", set anew in each SetUp.
    qint64 style = 0, other = 0;
    void SetUp() override
    {
        ItemsScreenTest::SetUp();
        main_->setSignedIn(true);
        style = addStyle("Beta", cat);
        other = addStyle("Alpha", cat);
        // Beta gets an active P1 SKU, an inactive P2 SKU and a SKU left without a pattern; Alpha
        // gets one A1 SKU priced 50.
        pattern(addSku(style, body1, pillow1, misc1, 100), "P1");
        pattern(addSku(style, body2, pillow1, misc1, 100, 1), "P2");
        addSku(style, unmappedBody, pillow1, misc1, 100);
        pattern(addSku(other, body1, pillow1, misc1, 50), "A1");
    }
    void pattern(qint64 sku, const QString& p)
    {
        // A SKU's pattern is kept in the BinLocation column of its ItemDetail row.
        db().exec("UPDATE ItemDetail SET BinLocation = :p WHERE AutoID = :a", {{":p", p}, {":a", sku}});
    }
    qint64 definition(qint64 styleId, const QString& p, const QString& desc, double orderBy = 1, int inactive = 0,
                      double rate = 1.25)
    {
        // Every definition made here has type 'Sew Arm'; the defaults give OrderBy 1, active and
        // rate 1.25. Answers the new row's ID.
        return db().insert("INSERT INTO BundleTicketDefinition (StyleID, Pattern, TicketType, Description, Rate, "
                           "OrderBy, InActive) VALUES (:s, :p, 'Sew Arm', :d, :r, :o, :i)",
                           {{":s", styleId}, {":p", p}, {":d", desc}, {":r", rate}, {":o", orderBy}, {":i", inactive}});
    }
    void printTicket(qint64 definitionId)
    {
        // A ticket row pointing at a definition is what the remove and copy functions treat as
        // "used".
        db().exec("INSERT INTO BundleTickets (MasterID, BundleTicketID) VALUES (1, :d)", {{":d", definitionId}});
    }
    QStringList descriptions(qint64 styleId, const QString& p)
    {
        QStringList out;
        // Sorted by description, not OrderBy, so the expected lists don't depend on display order.
        for (const Row& r : db().all("SELECT Description FROM BundleTicketDefinition WHERE StyleID = :s AND "
                                     "Pattern = :p ORDER BY Description",
                                     {{":s", styleId}, {":p", p}}))
            out << r.value(0).toString();
        return out;
    }
    BundleTicketEdit edit(qint64 id, qint64 styleId, const QString& p, const QString& desc)
    {
        // Type, rate and order are fixed values the save tests check for. An ID of 0 asks for a
        // new row, as the first save shows.
        BundleTicketEdit e;
        e.ID = id;
        e.StyleID = styleId;
        e.Pattern = p;
        e.TicketType = "Sew Back";
        e.Description = desc;
        e.Rate = 2.5;
        e.OrderBy = 3;
        return e;
    }

    frmItemEntry* open()
    {
        // The form is looked up in the registry after the action runs; null if it did not open.
        signInAs("User", {"Item Entry", "Item Cost"});
        action("ItemEntry")->trigger();
        return FormRegistry::instance().find<frmItemEntry>();
    }
    template <class T> T* c(QObject* f, const char* name) { return control<T>(f, name); }
    Grid* grid(QObject* f, const char* name = "vsfgBT") { return c<GridView>(f, name)->grid(); }
    void chooseStyle(frmItemEntry* f, qint64 id)
    {
        Grid* g = grid(f, "vsfgItems");
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 0) == QString::number(id)) {
                // Moves to column 2 when the current column is 1, else to column 1, so the current
                // cell changes even if the row was already chosen.
                g->setRowCol(r, g->Col() == 1 ? 2 : 1);
                return;
            }
        ADD_FAILURE() << "style not listed";
    }
    void selectRow(frmItemEntry* f, int row)
    {
        grid(f)->setRowCol(row, 1);
        // Moves to the row, then raises the view's Click as a user's click would.
        emit c<GridView>(f, "vsfgBT")->Click();
    }
    void fillEditor(frmItemEntry* f, const QString& type, const QString& desc, const QString& rate,
                    const QString& orderBy)
    {
        // An empty type leaves the type combo as it is; otherwise setText must succeed.
        if (!type.isEmpty())
            EXPECT_TRUE(c<ComboBox>(f, "cmbBTTicketType")->setText(type));
        c<ComboBox>(f, "cmbBTDesc")->setText(desc);
        c<TextBox>(f, "txtBTRate")->setText(rate);
        c<TextBox>(f, "txtBTOrderBy")->setText(orderBy);
    }
    void press(frmItemEntry* f, const char* button) { click(c<QPushButton>(f, button)); }
};

TEST_F(BundleTickets, GridListsTheStyleAndPatternByOrderThenDescription)
{
    // Under Beta/P1: Zip and the inactive Arm have order 2 and Back has order 1; the other two
    // rows sit under another pattern or style and must not show.
    definition(style, "P1", "Zip", 2);
    definition(style, "P1", "Arm", 2, 1, 1234.5);
    definition(style, "P1", "Back", 1);
    definition(style, "P2", "Other pattern", 0);
    definition(other, "P1", "Other style", 0);
    const qint64 unordered = db().insert("INSERT INTO BundleTicketDefinition (StyleID, Pattern, TicketType, "
                                         "Description) VALUES (:s, 'P1', 'Sew Zip', 'Unordered')",
                                         {{":s", style}});
    Grid g;
    LoadBundleTicketGrid(db(), g, style, "P1");
    // The caption row plus Beta/P1's four definitions.
    ASSERT_EQ(g.Rows(), 5);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_TRUE(g.ColHidden(0));
    EXPECT_EQ(g.TextMatrix(0, 1), "Ticket Type");
    EXPECT_EQ(g.FixedAlignment(1), GridAlign::Left);
    EXPECT_EQ(g.FixedAlignment(2), GridAlign::Center);
    // A definition without OrderBy sorts ahead of order 1.
    EXPECT_EQ(g.TextMatrix(1, 0), QString::number(unordered));
    QStringList order;
    for (int r = 1; r < g.Rows(); ++r)
        order << g.TextMatrix(r, 2);
    // Back (1), then Arm and Zip, which share order 2 and so go by description.
    EXPECT_EQ(order, QStringList({"Unordered", "Back", "Arm", "Zip"}));
    // Row 3 is Arm; its rate is stored unrounded, and the column format applies on display.
    EXPECT_EQ(g.TextMatrix(3, 3), "1234.5");
    EXPECT_EQ(g.ColFormat(3), "#,##0.00");
    EXPECT_EQ(g.TextMatrix(3, 5), "True");  // inactive ones are listed too
    EXPECT_EQ(g.TextMatrix(2, 5), "False");

    // No pattern or no style: the caption row only.
    for (const auto& [s, p] : std::vector<std::pair<qint64, QString>>{{style, ""}, {0, "P1"}}) {
        LoadBundleTicketGrid(db(), g, s, p);
        EXPECT_EQ(g.Rows(), 1);
        EXPECT_EQ(g.Cols(), 8);
    }
}

TEST_F(BundleTickets, ListsOfTheTab)
{
    // Copy targets: active styles, patterns of SKUs with a retail price.
    const qint64 retired = addStyle("Gamma", cat);
    // Retired style: its priced G1 SKU must not become a copy target.
    db().exec("UPDATE Item SET InActive = 1 WHERE ID = :s", {{":s", retired}});
    pattern(addSku(retired, body1, pillow1, misc1, 10), "G1");
    pattern(addSku(other, body2, pillow1, misc1, 0), "A0");  // no price
    QStringList targets;
    for (const BundleTicketTarget& t : BundleTicketTargets(db()))
        targets << QString("%1 %2 - %3").arg(t.StyleID).arg(t.Style, t.Pattern);
    // Sorted by style name, then pattern, so Alpha comes before Beta. The retired Gamma, the
    // unpriced A0 and the SKU without a pattern are absent, while the inactive P2 SKU is present.
    EXPECT_EQ(targets, QStringList({QString("%1 Alpha - A1").arg(other), QString("%1 Beta - P1").arg(style),
                                    QString("%1 Beta - P2").arg(style)}));

    definition(style, "P1", "Sew arms");
    definition(other, "A1", "Attach back");
    definition(other, "A1", "Sew arms");
    // Each description once, sorted, across all styles and patterns.
    EXPECT_EQ(BundleTicketDescriptions(db()), QStringList({"Attach back", "Sew arms"}));
    // A fixed list of 17 types, independent of the database.
    EXPECT_EQ(BundleTicketTypes().size(), 17);
    EXPECT_EQ(BundleTicketTypes().first(), "Blow/Fill Ticket");
    EXPECT_EQ(BundleTicketTypes().last(), "Spread Ticket");
}

TEST_F(BundleTickets, SaveWritesOnlyUnderItsOwnStyleAndPattern)
{
    // A fixed clock lets the stamps be compared exactly.
    Clock::set(QDateTime(QDate(2024, 3, 5), QTime(9, 30)));
    qint64 id = 0;
    // ID 0 inserts; the new ID comes back through the last argument.
    ASSERT_EQ(SaveBundleTicketDefinition(db(), edit(0, style, "P1", "Sew arms"), "ann", &id),
              BundleTicketSaveResult::Saved);
    // The ID answered is the row written, also when the commit was retried.
    EXPECT_EQ(db().scalar("SELECT ID FROM BundleTicketDefinition").toLongLong(), id);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BundleTicketDefinition"), 1);
    auto row = db().one("SELECT * FROM BundleTicketDefinition WHERE ID = :id", {{":id", id}});
    EXPECT_EQ(row->value("EnteredBy").toString(), "ann");
    EXPECT_EQ(row->value("EnteredDate").toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(9, 30)));
    EXPECT_EQ(row->value("TicketType").toString(), "Sew Back");
    EXPECT_DOUBLE_EQ(row->value("Rate").toDouble(), 2.5);

    Clock::set(QDateTime(QDate(2024, 3, 6), QTime(8, 0)));
    BundleTicketEdit e = edit(id, style, "P1", "Sew arms twice");
    e.InActive = true;
    // The same ID rewrites the row: EnteredBy stays "ann", and EditedBy and EditedDate take the
    // new save.
    ASSERT_EQ(SaveBundleTicketDefinition(db(), e, "bob"), BundleTicketSaveResult::Saved);
    row = db().one("SELECT * FROM BundleTicketDefinition WHERE ID = :id", {{":id", id}});
    EXPECT_EQ(row->value("Description").toString(), "Sew arms twice");
    EXPECT_EQ(row->value("InActive").toInt(), 1);
    EXPECT_EQ(row->value("EnteredBy").toString(), "ann");
    EXPECT_EQ(row->value("EditedBy").toString(), "bob");
    EXPECT_EQ(row->value("EditedDate").toDateTime(), QDateTime(QDate(2024, 3, 6), QTime(8, 0)));
    Clock::reset();

    // Made and then deleted, so its ID names no row.
    const qint64 removed = definition(style, "P1", "Gone");
    db().exec("DELETE FROM BundleTicketDefinition WHERE ID = :id", {{":id", removed}});
    const struct {
        const char* name;
        BundleTicketEdit edit;
        BundleTicketSaveResult result;
    } refused[] = {
        {"style 0", edit(0, 0, "P1", "x"), BundleTicketSaveResult::NoStyle},
        {"style gone", edit(0, style + other + 100, "P1", "x"), BundleTicketSaveResult::NoStyle},
        {"no pattern", edit(0, style, "", "x"), BundleTicketSaveResult::NoStyle},
        {"definition of another pattern", edit(id, style, "P2", "x"), BundleTicketSaveResult::Gone},
        {"definition of another style", edit(id, other, "P1", "x"), BundleTicketSaveResult::Gone},
        {"definition removed", edit(removed, style, "P1", "x"), BundleTicketSaveResult::Gone},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(SaveBundleTicketDefinition(db(), r.edit, "eve"), r.result);
    }
    // The refused edits neither added rows nor changed the one saved above.
    EXPECT_EQ(count("SELECT COUNT(*) FROM BundleTicketDefinition"), 1);
    EXPECT_EQ(descriptions(style, "P1"), QStringList({"Sew arms twice"}));
}

TEST_F(BundleTickets, RemoveKeepsDefinitionsThatPrintedTicketsUse)
{
    const qint64 used = definition(style, "P1", "Used");
    const qint64 unused = definition(style, "P1", "Unused");
    printTicket(used);
    // Printed once, so it is kept and the call reports Used.
    EXPECT_EQ(RemoveBundleTicketDefinition(db(), used), BundleTicketRemoveResult::Used);
    EXPECT_EQ(RemoveBundleTicketDefinition(db(), unused), BundleTicketRemoveResult::Removed);
    // Already removed: a second call reports Gone.
    EXPECT_EQ(RemoveBundleTicketDefinition(db(), unused), BundleTicketRemoveResult::Gone);
    EXPECT_EQ(descriptions(style, "P1"), QStringList({"Used"}));
}

TEST_F(BundleTickets, CopyReplacesTheTargetAndRetiresWhatTicketsUse)
{
    definition(style, "P1", "Sew arms", 1, 0, 3);
    definition(style, "P1", "Retired", 2, 1, 4);
    // Target Alpha/A1 holds one printed active definition, one printed retired one, and one never
    // printed.
    const qint64 usedActive = definition(other, "A1", "Printed", 1);
    const qint64 usedRetired = definition(other, "A1", "Printed long ago", 1, 1);
    definition(other, "A1", "Never printed", 1);
    printTicket(usedActive);
    printTicket(usedRetired);
    Clock::set(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));

    ASSERT_EQ(CopyBundleTicketDefinitions(db(), style, "P1", other, "A1", "ann"), BundleTicketCopyResult::Copied);
    // "Never printed" is gone, both printed ones stay, and both source rows are copied, the
    // inactive one included.
    EXPECT_EQ(descriptions(other, "A1"), QStringList({"Printed", "Printed long ago", "Retired", "Sew arms"}));
    // The used ones stay, retired, under their IDs.
    EXPECT_EQ(db().scalar("SELECT InActive FROM BundleTicketDefinition WHERE ID = :i", {{":i", usedActive}}).toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT EditedBy FROM BundleTicketDefinition WHERE ID = :i", {{":i", usedActive}}).toString(),
              "ann");
    // The one already retired is not rewritten, so EditedBy stays null.
    EXPECT_TRUE(db().scalar("SELECT EditedBy FROM BundleTicketDefinition WHERE ID = :i", {{":i", usedRetired}}).isNull());
    // Copies keep type, rate, order and flag, with new stamps.
    auto copy = db().one("SELECT * FROM BundleTicketDefinition WHERE StyleID = :s AND Description = 'Retired'",
                         {{":s", other}});
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->value("Pattern").toString(), "A1");
    EXPECT_EQ(copy->value("InActive").toInt(), 1);
    EXPECT_DOUBLE_EQ(copy->value("Rate").toDouble(), 4);
    EXPECT_EQ(copy->value("OrderBy").toInt(), 2);
    EXPECT_EQ(copy->value("EnteredBy").toString(), "ann");
    EXPECT_EQ(copy->value("EnteredDate").toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    Clock::reset();
    // The source keeps its two definitions.
    EXPECT_EQ(descriptions(style, "P1"), QStringList({"Retired", "Sew arms"}));

    // From a pattern without definitions: the target keeps only what tickets use.
    ASSERT_EQ(CopyBundleTicketDefinitions(db(), style, "P2", other, "A1", "ann"), BundleTicketCopyResult::Copied);
    EXPECT_EQ(descriptions(other, "A1"), QStringList({"Printed", "Printed long ago"}));

    // Nothing is written onto the source itself, or without a source or target.
    const qint64 before = count("SELECT COUNT(*) FROM BundleTicketDefinition");
    const qint64 firstId = count("SELECT MIN(ID) FROM BundleTicketDefinition WHERE StyleID = :s", {{":s", style}});
    const struct {
        const char* name;
        qint64 fromStyle;
        QString fromPattern;
        qint64 toStyle;
        QString toPattern;
        BundleTicketCopyResult result;
    } refused[] = {
        {"onto itself", style, "P1", style, "P1", BundleTicketCopyResult::SameStylePattern},
        {"onto itself, other letter case", style, "P1", style, "p1", BundleTicketCopyResult::SameStylePattern},
        {"no source style", 0, "P1", other, "A1", BundleTicketCopyResult::NoSource},
        {"no source pattern", style, "", other, "A1", BundleTicketCopyResult::NoSource},
        {"target style gone", style, "P1", style + other + 100, "A1", BundleTicketCopyResult::NoTarget},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(CopyBundleTicketDefinitions(db(), r.fromStyle, r.fromPattern, r.toStyle, r.toPattern, "eve"),
                  r.result);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM BundleTicketDefinition"), before);
    EXPECT_EQ(count("SELECT MIN(ID) FROM BundleTicketDefinition WHERE StyleID = :s", {{":s", style}}), firstId);
    EXPECT_EQ(descriptions(other, "A1"), QStringList({"Printed", "Printed long ago"}));
}

// Two workstations copying onto one style and pattern at once: the second
// waits for the first, so the target ends with one set of copies.
TEST_F(BundleTickets, CopiesOntoOneTargetAtOnceDoNotInterleave)
{
    // Needs two connections truly open at once, which only PostgreSQL provides here.
    if (TestDb::engine() != Engine::PostgreSQL)
        GTEST_SKIP() << "real concurrent connections run on PostgreSQL";
    definition(style, "P1", "Sew arms", 1);
    definition(style, "P1", "Sew backs", 2);
    std::atomic<bool> copied{false};
    // The other station copies inside its own transaction on a second connection, raises the flag,
    // then keeps the transaction open 300 ms before committing.
    std::thread otherStation([&] {
        auto conn = tdb_->connect();
        Transaction t(*conn);
        CopyBundleTicketDefinitions(*conn, style, "P1", other, "A1", "ann");
        copied = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        t.commit();
    });
    // Spins until the first copy has run, so the second one starts while the first is still
    // uncommitted.
    while (!copied) {
    }
    EXPECT_EQ(CopyBundleTicketDefinitions(db(), style, "P1", other, "A1", "bob"), BundleTicketCopyResult::Copied);
    otherStation.join();
    // Each source description once: the target holds exactly one set of copies.
    EXPECT_EQ(descriptions(other, "A1"), QStringList({"Sew arms", "Sew backs"}));
}

TEST_F(BundleTickets, TabEditsTheDefinitionsOfTheChosenStyleAndPattern)
{
    const qint64 existing = definition(style, "P1", "Attach back", 1);
    frmItemEntry* f = open();
    ASSERT_NE(f, nullptr);
    // Types come from the fixed list, descriptions from the one definition present, and copy
    // targets start with Alpha - A1.
    EXPECT_EQ(c<ComboBox>(f, "cmbBTTicketType")->ListCount(), 17);
    EXPECT_EQ(c<ComboBox>(f, "cmbBTDesc")->ListCount(), 1);
    EXPECT_EQ(c<ComboBox>(f, "cmbBTStylePatternCopyTo")->List(0), "Alpha - A1");

    // Before any style: Save refuses.
    fillEditor(f, "Sew Arm", "Sew arms", "1", "1");
    press(f, "btnUpdateBT");
    EXPECT_EQ(messages_->last().title, "Required Information");
    EXPECT_EQ(count("SELECT COUNT(*) FROM BundleTicketDefinition"), 1);

    chooseStyle(f, style);
    EXPECT_EQ(c<TextBox>(f, "txtBTStyle")->text(), "Beta");
    ComboBox* patterns = c<ComboBox>(f, "cmbBTPattern");
    ASSERT_EQ(patterns->ListCount(), 2);  // the inactive SKU's pattern too, none for the empty one
    // Caption row only until a pattern is chosen.
    EXPECT_EQ(grid(f)->Rows(), 1);
    EXPECT_EQ(c<ComboBox>(f, "cmbBTDesc")->Text(), "");  // the editor cleared

    ASSERT_TRUE(patterns->setText("P1"));
    ASSERT_EQ(grid(f)->Rows(), 2);

    // A new definition: the rate as shown, the order number empty.
    const int msgs = int(messages_->messages().size());
    // The rate typed as currency is read as 1234.5, and the empty order as 0.
    fillEditor(f, "Sew Seat", "Sew seats", "$1,234.50", "");
    press(f, "btnUpdateBT");
    // No new message: the save went through silently.
    EXPECT_EQ(int(messages_->messages().size()), msgs);
    auto saved = db().one("SELECT * FROM BundleTicketDefinition WHERE Description = 'Sew seats'");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->value("StyleID").toLongLong(), style);
    EXPECT_EQ(saved->value("Pattern").toString(), "P1");
    EXPECT_DOUBLE_EQ(saved->value("Rate").toDouble(), 1234.5);
    EXPECT_EQ(saved->value("OrderBy").toInt(), 0);
    EXPECT_EQ(grid(f)->Rows(), 3);
    EXPECT_EQ(c<ComboBox>(f, "cmbBTDesc")->Text(), "");
    // The description list is the one read when the form opened.
    EXPECT_EQ(c<ComboBox>(f, "cmbBTDesc")->ListCount(), 1);

    // Numbers are checked before anything is written.
    for (const auto& [rate, orderBy] : std::vector<std::pair<QString, QString>>{{"abc", "1"}, {"1", "x"}, {"1", "2.5"}}) {
        SCOPED_TRACE((rate + "/" + orderBy).toStdString());
        fillEditor(f, "Sew Seat", "Bad numbers", rate, orderBy);
        press(f, "btnUpdateBT");
        EXPECT_EQ(messages_->last().text, "Rate must be a number and Order By a whole number.");
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM BundleTicketDefinition WHERE Description = 'Bad numbers'"), 0);

    // A row selected loads the editor; Save rewrites that definition.
    Grid* g = grid(f);
    // The existing definition's row is found by its hidden ID rather than assumed.
    const int row = g->TextMatrix(1, 0) == QString::number(existing) ? 1 : 2;
    selectRow(f, row);
    EXPECT_EQ(c<TextBox>(f, "txtBTID")->text(), QString::number(existing));
    EXPECT_EQ(c<ComboBox>(f, "cmbBTTicketType")->Text(), "Sew Arm");
    EXPECT_EQ(c<ComboBox>(f, "cmbBTDesc")->Text(), "Attach back");
    // The rate loads back as a value of 1.25.
    EXPECT_EQ(c<MoneyBox>(f, "txtBTRate")->value(), 1.25);
    c<CheckBox>(f, "chkBTInActive")->setValue(1);
    c<TextBox>(f, "txtBTOrderBy")->setText("7");
    press(f, "btnUpdateBT");
    auto rewritten = db().one("SELECT * FROM BundleTicketDefinition WHERE ID = :i", {{":i", existing}});
    EXPECT_EQ(rewritten->value("InActive").toInt(), 1);
    EXPECT_EQ(rewritten->value("OrderBy").toInt(), 7);
    // Still two under Beta: the definition was rewritten, not added.
    EXPECT_EQ(count("SELECT COUNT(*) FROM BundleTicketDefinition WHERE StyleID = :s", {{":s", style}}), 2);

    // A definition selected, then another pattern: the editor no longer
    // names it, so Save cannot move it to P2.
    selectRow(f, row == 1 ? 2 : 1);
    ASSERT_FALSE(c<TextBox>(f, "txtBTID")->text().isEmpty());
    // Changing the pattern clears the editor's ID and reloads the grid for P2, which has no rows.
    ASSERT_TRUE(patterns->setText("P2"));
    EXPECT_EQ(c<TextBox>(f, "txtBTID")->text(), "");
    EXPECT_EQ(grid(f)->Rows(), 1);
    press(f, "btnUpdateBT");
    EXPECT_EQ(messages_->last().title, "Required Information");
    EXPECT_EQ(count("SELECT COUNT(*) FROM BundleTicketDefinition WHERE Pattern = 'P2'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BundleTicketDefinition WHERE StyleID = :s AND Pattern = 'P1'",
                    {{":s", style}}),
              2);
}

TEST_F(BundleTickets, TabRemovesAndCopies)
{
    const qint64 used = definition(style, "P1", "Printed", 1);
    definition(style, "P1", "Unprinted", 2);
    const qint64 target = definition(other, "A1", "Old", 1);
    printTicket(used);
    frmItemEntry* f = open();
    chooseStyle(f, style);
    c<ComboBox>(f, "cmbBTPattern")->setText("P1");
    // Printed (order 1) comes before Unprinted (order 2), so row 1 is the used one.
    ASSERT_EQ(grid(f)->Rows(), 3);

    // Remove with no row selected, answered Yes, only clears the editor.
    fillEditor(f, "Sew Arm", "Typed", "1", "1");
    // The answer is queued before the press, since Remove asks for confirmation first.
    messages_->answer(MsgResult::Yes);
    press(f, "btnRemoveBT");
    EXPECT_EQ(messages_->last().title, "Delete Comfirmation");
    EXPECT_EQ(c<ComboBox>(f, "cmbBTDesc")->Text(), "");
    // With no ID in the editor, Yes only clears the typed fields; all three rows remain.
    EXPECT_EQ(count("SELECT COUNT(*) FROM BundleTicketDefinition"), 3);

    // A used definition stays; answered No, nothing happens.
    selectRow(f, 1);
    // Answered No, the selected definition stays loaded.
    messages_->answer(MsgResult::No);
    press(f, "btnRemoveBT");
    EXPECT_EQ(c<TextBox>(f, "txtBTID")->text(), QString::number(used));
    messages_->answer(MsgResult::Yes);
    press(f, "btnRemoveBT");
    EXPECT_EQ(messages_->last().text, "This Bundle Ticket has been used. It cannot be deleted.");
    EXPECT_EQ(grid(f)->Rows(), 3);
    selectRow(f, 2);
    messages_->answer(MsgResult::Yes);
    press(f, "btnRemoveBT");
    // Unprinted is deleted and the grid reloads without it.
    EXPECT_EQ(grid(f)->Rows(), 2);
    EXPECT_EQ(descriptions(style, "P1"), QStringList({"Printed"}));

    // Copy without a target is refused; onto the shown style and pattern it
    // leaves the definitions as they were; onto another it replaces them.
    press(f, "btnCopyBT");
    EXPECT_EQ(messages_->last().title, "Invalid Info");
    ComboBox* to = c<ComboBox>(f, "cmbBTStylePatternCopyTo");
    // Onto the style and pattern shown, the copy is refused, so Printed stays under its own ID.
    ASSERT_TRUE(to->setText("Beta - P1"));
    press(f, "btnCopyBT");
    EXPECT_EQ(count("SELECT COUNT(*) FROM BundleTicketDefinition WHERE ID = :i", {{":i", used}}), 1);
    EXPECT_EQ(descriptions(style, "P1"), QStringList({"Printed"}));
    ASSERT_TRUE(to->setText("Alpha - A1"));
    press(f, "btnCopyBT");
    EXPECT_EQ(descriptions(other, "A1"), QStringList({"Printed"}));
    // The target's unused "Old" is deleted and replaced by the copy of Printed.
    EXPECT_EQ(count("SELECT COUNT(*) FROM BundleTicketDefinition WHERE ID = :i", {{":i", target}}), 0);
    // The shown source grid is unchanged.
    EXPECT_EQ(grid(f)->Rows(), 2);
}

TEST_F(BundleTickets, AnotherStyleClearsTheTabWhateverRoadLoadsIt)
{
    const qint64 beta = definition(style, "P1", "Beta's", 1);
    definition(other, "A1", "Alpha's", 1);
    frmItemEntry* f = open();
    chooseStyle(f, style);
    c<ComboBox>(f, "cmbBTPattern")->setText("P1");
    selectRow(f, 1);
    ASSERT_EQ(c<TextBox>(f, "txtBTID")->text(), QString::number(beta));

    // Through the style list.
    chooseStyle(f, other);
    EXPECT_EQ(c<TextBox>(f, "txtBTStyle")->text(), "Alpha");
    EXPECT_EQ(c<TextBox>(f, "txtBTID")->text(), "");
    EXPECT_EQ(c<ComboBox>(f, "cmbBTDesc")->Text(), "");
    EXPECT_EQ(c<ComboBox>(f, "cmbBTPattern")->ListCount(), 1);
    EXPECT_EQ(grid(f)->Rows(), 1);

    // Through the navigator's road: the ID put into the label, then
    // FillForm. The tab follows, so a Save writes under the new style.
    c<ComboBox>(f, "cmbBTPattern")->setText("A1");
    selectRow(f, 1);
    ASSERT_FALSE(c<TextBox>(f, "txtBTID")->text().isEmpty());
    // The navigator's route: the style ID is written into the label, then FillForm reloads the
    // form from it.
    f->idLabel()->setText(QString::number(style));
    f->FillForm();
    EXPECT_EQ(c<TextBox>(f, "txtBTStyle")->text(), "Beta");
    EXPECT_EQ(c<TextBox>(f, "txtBTID")->text(), "");
    c<ComboBox>(f, "cmbBTPattern")->setText("P2");
    fillEditor(f, "Sew Arm", "Sew arms", "2", "1");
    // Save lands under Beta/P2, and Alpha's definition, selected earlier, is left as it was.
    press(f, "btnUpdateBT");
    EXPECT_EQ(descriptions(style, "P2"), QStringList({"Sew arms"}));
    EXPECT_EQ(descriptions(other, "A1"), QStringList({"Alpha's"}));

    // New clears the whole tab: nothing is saved under the style shown before.
    press(f, "btnNew");
    EXPECT_EQ(c<TextBox>(f, "txtBTStyle")->text(), "");
    fillEditor(f, "Sew Arm", "After New", "2", "1");
    press(f, "btnUpdateBT");
    EXPECT_EQ(messages_->last().title, "Required Information");
    EXPECT_EQ(count("SELECT COUNT(*) FROM BundleTicketDefinition WHERE Description = 'After New'"), 0);
}

} // namespace
} // namespace oe::test
