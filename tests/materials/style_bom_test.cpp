/*
 * Tests the bills of materials of styles and SKUs and the run-time tab, first through the load and
 * save functions and then through the item entry screen as a user drives it. The fixture adds two
 * styles, two SKUs of the first style, one material category and two raw materials. Its helpers
 * find the screen's controls by object name, pick grid rows and fill a BOM editor. The screen
 * tests also check when Save, Copy and Update write nothing: before a SKU is chosen, after New,
 * and after a style is loaded from the navigator.
 */
#include "items/ItemsFixture.h"

#include "items/forms/frmItemEntry.h"
#include "materials/RunTimes.h"
#include "materials/StyleBOM.h"
#include "runtime/forms/Form.h"
#include "support/Widgets.h"

#include <QLabel>
#include <QPushButton>

namespace oe::test {
namespace {

class StyleBOM : public ItemsScreenTest {
protected:
    // style is the style under test, other a second style whose bill must stay untouched, and sku
    // and sku2 the two SKUs of style.
    qint64 style = 0, other = 0, sku = 0, sku2 = 0, frame = 0, foam = 0, fabricCat = 0;
    void SetUp() override
    {
        ItemsScreenTest::SetUp();
        // Marks the main window signed in before any screen is opened.
        main_->setSignedIn(true);
        style = addStyle("Beta", cat);
        other = addStyle("Alpha", cat);
        sku = addSku(style, body1, pillow1, misc1, 100);
        sku2 = addSku(style, body2, pillow1, misc1, 100);
        fabricCat = db().insert("INSERT INTO BOMItemCategory (Name, UoM) VALUES ('Frames', 'EA')");
        frame = rawMaterial("Oak Frame");
        foam = rawMaterial("Foam");
    }
    // Every raw material goes into the one Frames category and is active.
    qint64 rawMaterial(const QString& name)
    {
        return db().insert("INSERT INTO BOMItem (Name, CategoryID, InActive) VALUES (:n, :c, 0)",
                           {{":n", name}, {":c", fabricCat}});
    }
    // Builds an unsaved bill line holding only material, quantity and note; every other field
    // keeps its default.
    BOMLine line(qint64 bom, double qty, const QString& note = {})
    {
        BOMLine l;
        l.BOMItemID = bom;
        l.Qty = qty;
        l.Notes = note;
        return l;
    }
    // Opens the screen through its menu action, as a user would, then takes the form instance from
    // the registry.
    frmItemEntry* open()
    {
        action("ItemEntry")->trigger();
        return FormRegistry::instance().find<frmItemEntry>();
    }
    template <class T> T* c(QObject* f, const char* name) { return control<T>(f, name); }
    Grid* grid(QObject* f, const char* name) { return c<GridView>(f, name)->grid(); }
    // Always sets a column other than the current one, 1 or 3, so the cell position changes even
    // when the row is already current.
    static void pick(Grid* g, int row) { g->setRowCol(row, g->Col() == 1 ? 3 : 1); }
    // Scans from row 1, leaving out row 0, for the row whose cell in col is the ID; it gives -1
    // when no row matches.
    int rowOf(Grid* g, qint64 id, int col = 0)
    {
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, col) == QString::number(id))
                return r;
        return -1;
    }
    // sfx "" drives the SKU bill's editor and "Eng" the style's engineering bill; the ASSERT
    // returns from this helper early if the material name is not in the combo.
    void addLine(frmItemEntry* f, const char* sfx, const QString& name, const QString& qty)
    {
        ASSERT_TRUE(c<IdCombo>(f, (QString("cmbBOM") + sfx).toLatin1())->setText(name));
        typeInto(c<TextBox>(f, (QString("txtBOMQty") + sfx).toLatin1()), qty);
        click(c<QPushButton>(f, (QString("btnUpdateBOM") + sfx).toLatin1()));
    }
};

TEST_F(StyleBOM, SavesReplaceTheBillAndNeverWriteWithoutALoadedOwner)
{
    db().exec("INSERT INTO BOMItemLink (ItemDetailAutoID, BOMItemID, Qty) VALUES (:s, :b, 2)",
              {{":s", sku}, {":b", foam}});
    // A line written without order number or ticket flag (the bulk tools).
    auto shown = LoadDetailBOM(db(), sku);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].OrderBy, 999);
    EXPECT_FALSE(shown[0].IncludeOnTicket);
    // Saving what was loaded writes 999 and 0 back, so that load and save round trip.
    EXPECT_TRUE(SaveDetailBOM(db(), sku, shown));
    EXPECT_EQ(db().scalar("SELECT OrderBy FROM BOMItemLink").toLongLong(), 999);
    EXPECT_EQ(db().scalar("SELECT IncludeOnTicket FROM BOMItemLink").toLongLong(), 0);

    // Duplicates are kept; the bill is replaced whole.
    ASSERT_TRUE(SaveEngineeringBOM(db(), style, {line(frame, 1), line(frame, 0.333335, "left arm")}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM BOMItemLinkEng WHERE ItemID = :s", {{":s", style}}), 2);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT MAX(Qty) FROM BOMItemLinkEng WHERE Notes = 'left arm'").toDouble(), 0.333335);

    // No owner: nothing deleted, nothing written.
    const struct {
        const char* name;
        bool detail;
        qint64 key;
    } refused[] = {{"SKU key 0", true, 0}, {"SKU gone", true, sku + 1000}, {"style 0", false, 0},
                   {"style gone", false, style + 1000}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        EXPECT_FALSE(r.detail ? SaveDetailBOM(db(), r.key, {line(foam, 5)})
                              : SaveEngineeringBOM(db(), r.key, {line(foam, 5)}));
    }
    // Still only the line inserted at the top and the two engineering lines, so the refused saves
    // deleted nothing either.
    EXPECT_EQ(count("SELECT COUNT(*) FROM BOMItemLink"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BOMItemLinkEng"), 2);
}

TEST_F(StyleBOM, TabsLoadAndSaveThroughTheStyleForm)
{
    // An engineering line on the other style, which must never appear as the loaded style's bill.
    db().exec("INSERT INTO BOMItemLinkEng (ItemID, BOMItemID, Qty) VALUES (:s, :b, 1)", {{":s", other}, {":b", foam}});
    signInAs("User", {"Item Entry", "Item Cost"});
    frmItemEntry* f = open();
    ASSERT_NE(f, nullptr);
    // Two entries, one per raw material added by SetUp.
    EXPECT_EQ(c<IdCombo>(f, "cmbBOMEng")->ListCount(), 2);

    // Before any SKU is chosen a detail Save writes nothing.
    addLine(f, "", "Foam", "3");
    // A caption row plus the added line: the grid takes the line even with no SKU chosen.
    EXPECT_EQ(grid(f, "vsfgBOM")->Rows(), 2);
    click(c<QPushButton>(f, "btnSaveBOM"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM BOMItemLink"), 0);

    // Choosing a style shows its engineering bill; a line added and saved.
    Grid* styles = grid(f, "vsfgItems");
    pick(styles, rowOf(styles, style));
    // Only the caption row, since the loaded style has no engineering lines yet.
    EXPECT_EQ(grid(f, "vsfgBOMEng")->Rows(), 1);
    addLine(f, "Eng", "Oak Frame", "1.5");
    EXPECT_EQ(c<TextBox>(f, "txtBOMUOMEng")->text(), "");  // the editor emptied after Update
    // A material already in the bill is refused with a message box, which the test reads from the
    // recorded messages.
    addLine(f, "Eng", "Oak Frame", "2");  // a second line of it is refused
    EXPECT_EQ(messages_->last().title, "BOM Item In List");
    click(c<QPushButton>(f, "btnSaveBOMEng"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM BOMItemLinkEng WHERE ItemID = :s AND BOMItemID = :b", {{":s", style}, {":b", frame}}),
              1);

    // A SKU chosen: its bill, saved under its AutoID.
    Grid* skus = grid(f, "vsfgItemDetail");
    pick(skus, 1);
    // Column 25 of the SKU grid holds the AutoID; either SKU may be row 1, so both are accepted.
    const qint64 chosen = skus->TextMatrix(1, 25).toLongLong();
    ASSERT_TRUE(chosen == sku || chosen == sku2);
    addLine(f, "", "Foam", "4");
    pick(grid(f, "vsfgBOM"), 1);
    // Clicking the bill grid loads that row into the editor, and txtBOMRow shows the grid row it
    // points at.
    emit c<GridView>(f, "vsfgBOM")->Click();
    EXPECT_EQ(c<TextBox>(f, "txtBOMRow")->text(), "1");
    click(c<QPushButton>(f, "btnSaveBOM"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM BOMItemLink WHERE ItemDetailAutoID = :s", {{":s", chosen}}), 1);
    // The first saved line gets OrderBy 0, not the 999 that an unordered line loads as.
    EXPECT_EQ(db().scalar("SELECT OrderBy FROM BOMItemLink").toLongLong(), 0);

    // Another SKU: the editor no longer points into the grid shown before.
    pick(skus, 2);
    EXPECT_EQ(c<TextBox>(f, "txtBOMRow")->text(), "");
    EXPECT_EQ(grid(f, "vsfgBOM")->Rows(), 1);
}

// Loading another style by the navigator's route must change the target of the engineering Save,
// not only the grid.
TEST_F(StyleBOM, AStyleOpenedFromTheNavigatorShowsItsOwnEngineeringBill)
{
    db().exec("INSERT INTO BOMItemLinkEng (ItemID, BOMItemID, Qty) VALUES (:s, :b, 1)", {{":s", other}, {":b", foam}});
    signInAs("User", {"Item Entry", "Item Cost"});
    frmItemEntry* f = open();
    Grid* styles = grid(f, "vsfgItems");
    pick(styles, rowOf(styles, other));
    // The caption row plus the other style's single line.
    ASSERT_EQ(grid(f, "vsfgBOMEng")->Rows(), 2);

    // The navigator's road: the ID put into the label, then FillForm.
    f->idLabel()->setText(QString::number(style));
    f->FillForm();
    EXPECT_EQ(grid(f, "vsfgBOMEng")->Rows(), 1);
    click(c<QPushButton>(f, "btnSaveBOMEng"));
    // The save after FillForm writes the newly loaded style's empty bill and leaves the other
    // style's line as it was.
    EXPECT_EQ(count("SELECT COUNT(*) FROM BOMItemLinkEng WHERE ItemID = :s", {{":s", style}}), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BOMItemLinkEng WHERE ItemID = :s", {{":s", other}}), 1);
}

TEST_F(StyleBOM, RunTimesTabSavesAndCopiesForTheLoadedStyle)
{
    const qint64 sewing = db().insert("INSERT INTO Lines (Name, PrintSchedule, InActive) VALUES ('Sewing', 1, 0)");
    const qint64 cutting = db().insert("INSERT INTO Lines (Name, PrintSchedule, InActive) VALUES ('Cutting', 1, 0)");
    signInAs("User", {"Item Entry", "Item Cost"});
    frmItemEntry* f = open();
    // Both active lines are offered as copy targets.
    EXPECT_EQ(c<IdCombo>(f, "cmbRTLine")->ListCount(), 2);
    Grid* styles = grid(f, "vsfgItems");
    pick(styles, rowOf(styles, style));
    Grid* g = grid(f, "vsfgRunTimes");
    ASSERT_EQ(g->Rows(), 4);  // two caption rows, two SKUs
    ASSERT_EQ(g->Cols(), 6);
    // Row 0 holds line IDs over columns 4 and 5; the line order is not assumed, so the sewing
    // column is found from its ID.
    const int sewCol = g->TextMatrix(0, 4) == QString::number(sewing) ? 4 : 5;
    g->setTextMatrix(2, sewCol, "120");
    // Text that is not a number is saved as 0, so both SKUs still get a sewing row.
    g->setTextMatrix(3, sewCol, "abc");  // no number: 0
    click(c<QPushButton>(f, "btnSaveRunTimes"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemDetailRunTime WHERE StyleID = :s AND LineID = :l",
                    {{":s", style}, {":l", sewing}}),
              2);

    // Copy onto the line it comes from: refused, the times stay.
    g->setRowCol(2, sewCol);
    // Moving to a cell shows that cell's line as the copy source.
    EXPECT_EQ(c<TextBox>(f, "txtRTSelectedLine")->text(), "Sewing");
    c<IdCombo>(f, "cmbRTLine")->SelectID(sewing);
    click(c<QPushButton>(f, "btnRTCopy"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemDetailRunTime WHERE LineID = :l", {{":l", sewing}}), 2);
    c<IdCombo>(f, "cmbRTLine")->SelectID(cutting);
    click(c<QPushButton>(f, "btnRTCopy"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemDetailRunTime WHERE LineID = :l", {{":l", cutting}}), 2);
    // The grid is reloaded after the copy, and row 2 shows 120 under the cutting column too.
    EXPECT_EQ(g->TextMatrix(2, sewCol == 4 ? 5 : 4), "120");
}

TEST_F(StyleBOM, UpdateAllLinesWritesTheTypedRunTimeForTheLoadedStyleOnly)
{
    const qint64 sewing = db().insert("INSERT INTO Lines (Name, PrintSchedule, InActive) VALUES ('Sewing', 1, 0)");
    db().insert("INSERT INTO Lines (Name, PrintSchedule, InActive) VALUES ('Cutting', 1, 0)");
    // One stored time, SKU sku on sewing at 120, before the screen opens.
    ASSERT_TRUE(SaveRunTimes(db(), style, {{sku, sewing, 120}}, "pat"));
    signInAs("User", {"Item Entry", "Item Cost"});
    frmItemEntry* f = open();
    Grid* styles = grid(f, "vsfgItems");
    pick(styles, rowOf(styles, style));
    const auto times = [&] {
        QStringList out;
        for (const Row& r : db().all("SELECT AutoID, LineID, AverageRunTimeDetail FROM ItemDetailRunTime "
                                     "ORDER BY AutoID, LineID"))
            out << QString("%1/%2=%3").arg(r.value(0).toLongLong()).arg(r.value(1).toLongLong()).arg(r.value(2).toDouble());
        return out;
    };

    // An empty box: the one stored time becomes 0; empty cells get no row.
    auto* update = c<QPushButton>(f, "btnUpdateAllLinesFab");
    ASSERT_EQ(update->text(), "Update All Lines/Fab");
    click(update);
    // With the box empty the stored 120 becomes 0, and no row is added for the three empty cells.
    EXPECT_EQ(times(), QStringList({QString("%1/%2=0").arg(sku).arg(sewing)}));

    typeInto(c<MoneyBox>(f, "txtRunTime"), "90");
    click(update);
    // Four rows at 90: two SKUs times two lines, so every cell is now written.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemDetailRunTime WHERE StyleID = :s AND AverageRunTimeDetail = 90",
                    {{":s", style}}),
              4);
    EXPECT_EQ(grid(f, "vsfgRunTimes")->TextMatrix(2, 4), "90");

    // After New no style is loaded: the tab is emptied and neither the button
    // nor the tab's own Save and Copy write to the previous style.
    const QStringList before = times();
    click(c<QPushButton>(f, "btnNew"));
    // New leaves no style loaded, so the grid keeps no rows, not even its caption rows.
    EXPECT_EQ(grid(f, "vsfgRunTimes")->Rows(), 0);
    typeInto(c<MoneyBox>(f, "txtRunTime"), "45");
    click(update);
    click(c<QPushButton>(f, "btnSaveRunTimes"));
    EXPECT_EQ(times(), before);
}

} // namespace
} // namespace oe::test
