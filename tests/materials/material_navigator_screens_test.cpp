/*
 * Drives the material navigator screens and the weekly usage grid against the NavigatorWorld
 * fixture. The fixture supplies the foam material and helpers for adding materials, needs and
 * purchase lines. The grid tests call FillWeeklyUsageGrid directly and read cells, hidden rows and
 * colours. The screen tests open forms, press buttons by name, and read the grids, the clipboard
 * and the recorded messages. Grid rows are compared as cells joined with '|', and clipboard copies
 * as tab-separated cells with "\r\n" between rows.
 */
#include "app/MainMod.h"
#include "materials/MaterialGrids.h"
#include "materials/forms/frmBOMEntry.h"
#include "materials/forms/frmBomNavigator.h"
#include "materials/forms/frmBomUsageNavigator.h"
#include "NavigatorFixture.h"
#include "runtime/Actions.h"
#include "runtime/Grid.h"
#include "runtime/forms/Form.h"
#include "runtime/forms/GridView.h"
#include "support/ScreenTest.h"
#include "support/Widgets.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QTabWidget>

namespace oe::test {
namespace {

using namespace materials;

class NavigatorScreens : public NavigatorWorld {
protected:
    static QString clipboard() { return QGuiApplication::clipboard()->text(); }
    static void setClipboard(const QString& t) { QGuiApplication::clipboard()->setText(t); }
    // Joins every cell of row r with '|', so a whole row or a section of it can be compared as one
    // string.
    static QString row(const Grid& g, int r)
    {
        QStringList cells;
        for (int col = 0; col < g.Cols(); ++col)
            cells << g.TextMatrix(r, col);
        return cells.join('|');
    }
};

// ---- the weekly grid

TEST_F(NavigatorScreens, WeeklyGridPlacesCellsByIdAndWeekUnderItsHeaders)
{
    // Wednesday 12/16/2026: week 1 from Monday 12/14, week 10 to 2/21/2027.
    const qint64 webbing = material("Webbing", 10, 2.5);
    // ColorCode 'Red' is expected to colour the row's ID cell, and the two preferred vendors give
    // Webbing two rows.
    db().exec("UPDATE BOMItem SET ColorCode = 'Red', VendorOHQty = 3 WHERE ID = :w", {{":w", webbing}});
    for (const char* v : {"Acme", "Best"})
        db().exec("INSERT INTO BOMItemVendor (BOMItemID, VendorID, Preferred) VALUES (:b, :v, 1)",
                  {{":b", webbing}, {":v", addVendor(db(), v)}});
    detail(webbing, 1);
    need(30, QDate(2026, 12, 20));
    need(4, QDate(2026, 12, 21));
    purchaseLine(purchaseOrder("Open", QDate(2026, 12, 22)), webbing, 50);

    Grid g;
    // Returns the number of material rows: Foam once and Webbing once per preferred vendor, so 3.
    ASSERT_EQ(FillWeeklyUsageGrid(db(), g, {}, QDate(2026, 12, 16)), 3);
    ASSERT_EQ(g.Rows(), 8);
    EXPECT_EQ(g.FixedRows(), 5);
    // Forty columns: nine item columns, ten weeks of Sched, PO and Avail (30), and a final
    // UnScheduled column.
    EXPECT_EQ(g.Cols(), 40);
    EXPECT_EQ(row(g, 0).section('|', 8, 12), "|Sched|PO|Avail|Sched");
    EXPECT_EQ(g.TextMatrix(0, 39), "UnScheduled");
    EXPECT_EQ(row(g, 2).section('|', 0, 11), "ID|Name|Category|Vendor|On Hand|Spoken For|On Order|Avail|Vendor OH|"
                                             "12/14/2026|12/14/2026|12/14/2026");
    EXPECT_EQ(g.TextMatrix(3, 38), "2/21/2027");
    EXPECT_EQ(g.TextMatrix(4, WeekCol::sched(2)), "1-2027");
    EXPECT_EQ(g.TextMatrix(1, WeekCol::sched(2)), "2027");
    // Of the five header rows only rows 0 and 2 show.
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(g.RowHidden(r), r == 1 || r == 3 || r == 4) << r;
    // Foam (100 on hand) needs 60 in week 1 and 8 in week 2.
    EXPECT_EQ(row(g, 5).section('|', 0, 14),
              QString("%1|Foam|Fabric||100|0|0|100|0|60||40|8||32").arg(foam));
    // Weeks with no need carry the running available amount forward to week 10.
    EXPECT_EQ(g.TextMatrix(5, WeekCol::avail(10)), "32");
    // Webbing (1 a piece) and its purchases go to its first row; the second
    // keeps its own start.
    EXPECT_EQ(row(g, 6).section('|', 0, 14),
              QString("%1|Webbing|Fabric|Acme|10|2.5|0|7.5|3|30||-22.5|4|50|23.5").arg(webbing));
    // The first Webbing row runs 7.5 - 30 = -22.5 in week 1 and -22.5 - 4 + 50 = 23.5 in week 2.
    // The second vendor row shows no schedule or purchase, and its available amount stays at 10 -
    // 2.5 = 7.5.
    EXPECT_EQ(row(g, 7).section('|', 3, 14), "Best|10|2.5|0|7.5|3|||7.5|||7.5");
    // On the coloured row, the week columns are tinted by kind; Foam has no colour code and stays
    // NoColor.
    EXPECT_EQ(g.CellBackColor(6, 0), RGB(255, 0, 0));
    EXPECT_EQ(g.CellBackColor(6, WeekCol::sched(1)), VbColorFromText("&HC0C0FF"));
    EXPECT_EQ(g.CellBackColor(6, WeekCol::po(1)), VbColorFromText("&HC0FFC0"));
    EXPECT_EQ(g.CellBackColor(6, WeekCol::avail(1)), VbColorFromText("&HC0FFFF"));
    EXPECT_EQ(g.CellBackColor(5, 0), NoColor);
}

TEST_F(NavigatorScreens, WeeklyGridWithoutMaterialsKeepsItsHeadersAndRunsNoNeedQuery)
{
    Grid g;
    MaterialFilter none;
    none.partName = "no such";
    const qint64 before = db().statementCount();
    EXPECT_EQ(FillWeeklyUsageGrid(db(), g, none, QDate(2026, 12, 16)), 0);
    // With no matching material the fill stops after the material query, so exactly one statement
    // runs.
    EXPECT_EQ(db().statementCount() - before, 1);
    EXPECT_EQ(g.Rows(), 5);
}

// ---- the usage navigator

TEST_F(NavigatorScreens, UsageNavigatorFillsDaysAndCurrentAndCopiesFromTheVisibleHeader)
{
    need(5, QDate(2026, 12, 10));  // in Current: 100 - 10
    need(2, QDate(2026, 12, 17));
    auto* f = open<frmBomUsageNavigator>();
    ASSERT_TRUE(f);
    // The date pickers open on defaults set by the screen; the test only reads them here.
    EXPECT_EQ(c<DatePicker>(f, "dtStartDate")->Value(), QDate(2026, 12, 16));
    EXPECT_EQ(c<DatePicker>(f, "dtEndDate")->Value(), QDate(2026, 12, 30));
    setClipboard("before");
    press(f, "btnClipboard");
    EXPECT_EQ(clipboard(), "before");  // nothing before the first Find

    c<DatePicker>(f, "dtEndDate")->setValue(QDate(2026, 12, 17));
    press(f, "btnFind");
    Grid* g = grid(f, "vsfgItems");
    // Six rows, five headers plus Foam. Eleven columns: eight item columns, Current, and one
    // column per day in the range.
    ASSERT_EQ(g->Rows(), 6);
    EXPECT_EQ(g->Cols(), 11);
    EXPECT_EQ(row(*g, 2).section('|', 8), "12/16/2025|12/16/2026|12/17/2026");
    EXPECT_EQ(row(*g, 3).section('|', 8), "12/15/2026|12/16/2026|12/17/2026");
    EXPECT_EQ(row(*g, 5), QString("%1|Foam|Fabric||100|0|0|100|90||4").arg(foam));
    press(f, "btnClipboard");
    // The copy takes the visible day header and the data rows.
    EXPECT_EQ(clipboard(), QString("ID\tName\tCategory\tVendor\tOn Hand\tSpoken For\tOn Order\tAvail\tCurrent\t"
                                   "12/16/2026\t12/17/2026\r\n%1\tFoam\tFabric\t\t100\t0\t0\t100\t90\t\t4")
                               .arg(foam));

    c<TextBox>(f, "txtPartNumber")->setText("x");
    // Clear empties the grid and the filter text but leaves the dates.
    press(f, "btnClear");
    EXPECT_EQ(g->Rows(), 0);
    EXPECT_EQ(c<TextBox>(f, "txtPartNumber")->text(), "");
    EXPECT_EQ(c<DatePicker>(f, "dtEndDate")->Value(), QDate(2026, 12, 17));
}

TEST_F(NavigatorScreens, DoubleClickOpensTheRawMaterialOnlyWithBomEntry)
{
    // This user can open the usage navigator but lacks "BOM Entry".
    signInAs("User", {"BOM Navigator"});
    auto* f = open<frmBomUsageNavigator>();
    ASSERT_TRUE(f);
    // Double-clicking an empty grid shows no message.
    emit c<GridView>(f, "vsfgItems")->DblClick();  // an empty grid: nothing
    EXPECT_TRUE(messages_->empty());
    press(f, "btnFind");
    grid(f, "vsfgItems")->setRow(5);
    emit c<GridView>(f, "vsfgItems")->DblClick();
    EXPECT_EQ(messages_->last().text, "You do not have permission to view this screen.");
    // Without the permission no entry form is opened.
    EXPECT_FALSE(FormRegistry::instance().find<frmBOMEntry>());
    signInAs("User", {"BOM Navigator", "BOM Entry"});
    emit c<GridView>(f, "vsfgItems")->DblClick();
    frmBOMEntry* entry = FormRegistry::instance().find<frmBOMEntry>();
    ASSERT_TRUE(entry);
    // The entry form opens on the ID of the double-clicked row.
    EXPECT_EQ(entry->RecordID(), foam);
}

// ---- the raw-material navigator

TEST_F(NavigatorScreens, ClipBoardButtonsCopyOnlyAboveTheirRowCounts)
{
    auto* f = open<frmBomNavigator>();
    ASSERT_TRUE(f);
    c<TextBox>(f, "txtPartNumber")->setText("nothing matches");
    press(f, "btnFind");
    auto* tabs = c<QTabWidget>(f, "SSTab1");
    tabs->setCurrentIndex(frmBomNavigator::TabFutureUsage);
    tabs->setCurrentIndex(frmBomNavigator::TabPastUsage);
    // Only header rows: the item list copies its header, the past usage
    // (one header row) nothing, the weekly grid (five) its shown headers.
    struct Case {
        const char* button;
        const char* starts;  // empty: the clipboard keeps what it had
    };
    const Case cases[] = {
        {"btnClipBoard", "ID\tName\tDescription\tCategory"},
        {"btnClipBoardUsagePast", ""},
        {"btnClipBoardUsage", "\t\t\t\t\t\t\t\t\tSched\tPO\tAvail"},
        {"btnClipboardSO", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.button);
        setClipboard("kept");
        press(f, k.button);
        // An empty starts string means the clipboard must still read "kept".
        EXPECT_TRUE(clipboard().startsWith(*k.starts ? k.starts : "kept")) << clipboard().toStdString();
    }
    // The weekly grid's copy leaves out its hidden header rows.
    press(f, "btnClipBoardUsage");
    // Leaving out the hidden header rows makes the copy two lines, joined by one "\r\n".
    EXPECT_EQ(clipboard().count("\r\n"), 1);
    EXPECT_TRUE(clipboard().section("\r\n", 1).startsWith("ID\tName\tCategory\tVendor\tOn Hand\tSpoken For\tOn Order\tAvail\t"
                                                          "Vendor OH\t12/14/2026"));
    // With a raw material the past usage copies its two rows.
    c<TextBox>(f, "txtPartNumber")->setText("");
    press(f, "btnFind");
    press(f, "btnClipBoardUsagePast");
    // Past usage has eight item columns and then one column per month for seven months, newest
    // first.
    EXPECT_EQ(clipboard(), QString("ID\tName\tCategory\tVendor\tOn Hand\tSpoken For\tOn Order\tAvail\t12-2026\t11-2026\t"
                                   "10-2026\t9-2026\t8-2026\t7-2026\t6-2026\r\n%1\tFoam\tFabric\t\t100\t0\t0\t100\t0\t0\t0\t0\t0\t0\t0")
                               .arg(foam));
}

TEST_F(NavigatorScreens, UsageTabsRefreshOnFindAndTabClickButNotOnRowChange)
{
    auto* f = open<frmBomNavigator>();
    ASSERT_TRUE(f);
    auto* tabs = c<QTabWidget>(f, "SSTab1");
    Grid* usage = grid(f, "vsfgItemsUsage");
    Grid* past = grid(f, "vsfgItemsUsagePast");
    tabs->setCurrentIndex(frmBomNavigator::TabFutureUsage);
    EXPECT_EQ(usage->Rows(), 0);  // no item list yet: the click refreshes nothing
    press(f, "btnFind");
    EXPECT_EQ(usage->Rows(), 6);
    // Find refreshes only the tab that is showing; past usage stays empty until its tab is chosen.
    EXPECT_EQ(past->Rows(), 0);  // not showing

    // Batting is added after Find, so only a later refresh can show it.
    material("Batting", 1);
    grid(f, "vsfgItems")->setRow(1);
    // Clicking a row sets SelectedItemID from that row's ID cell.
    emit c<GridView>(f, "vsfgItems")->Click();
    EXPECT_EQ(f->SelectedItemID(), QString::number(foam));
    EXPECT_EQ(usage->Rows(), 6);  // a row change leaves it
    tabs->setCurrentIndex(frmBomNavigator::TabPastUsage);
    EXPECT_EQ(past->Rows(), 2);  // Batting is on no bill
    tabs->setCurrentIndex(frmBomNavigator::TabFutureUsage);
    EXPECT_EQ(usage->Rows(), 7);  // the whole filtered list, whatever row is current

    press(f, "btnClear");
    for (const char* g : {"vsfgItems", "vsfgItemsUsage", "vsfgItemsUsagePast"})
        EXPECT_EQ(grid(f, g)->Rows(), 0) << g;
    tabs->setCurrentIndex(frmBomNavigator::TabPastUsage);
    // After Clear, switching tabs does not refill the grid.
    EXPECT_EQ(past->Rows(), 0);
    EXPECT_EQ(f->SelectedItemID(), QString::number(foam));  // kept through Clear
}

TEST_F(NavigatorScreens, ItemListShowsCountersAndPreferredVendor)
{
    const qint64 acme = addVendor(db(), "Acme");
    // Zip has no vendor row, and its ColorCode is 'Red'; Foam's code is then set to lower-case
    // 'red'.
    const qint64 zip = db().insert("INSERT INTO BOMItem (Name, Quantity, SpokenFor, OnOrder, InActive, ColorCode) "
                                   "VALUES ('Zip', 10, 12.5, 100, 0, 'Red')");
    db().exec("INSERT INTO BOMItemVendor (BOMItemID, VendorID, Preferred, VendorPartNumber, LandedCost, SurchargePercent, "
              "TotalCost) VALUES (:b, :v, 1, 'Z-1', 2, 0.06, 2.12)",
              {{":b", foam}, {":v", acme}});
    db().exec("UPDATE BOMItem SET ColorCode = 'red' WHERE ID = :f", {{":f", foam}});
    auto* f = open<frmBomNavigator>();
    ASSERT_TRUE(f);
    press(f, "btnFind");
    Grid* g = grid(f, "vsfgItems");
    ASSERT_EQ(g->Rows(), 3);
    // Avail is on hand minus spoken for, 10 - 12.5 = -2.5, shown to two places; with no vendor the
    // cost columns read 0.
    EXPECT_EQ(row(*g, 1), QString("%1|Zip||||10|12.5|100|-2.5||0|0").arg(zip));
    EXPECT_EQ(g->TextDisplay(1, ItemCol::Avail), "-2.50");
    EXPECT_EQ(g->TextDisplay(1, ItemCol::TotalCost), "0.00");
    // Foam takes its part number and costs from its preferred vendor row.
    EXPECT_EQ(row(*g, 2), QString("%1|Foam|Z-1|Fabric|Acme|100|0|0|100|2|0.06|2.12").arg(foam));
    EXPECT_EQ(g->CellBackColor(1, 11), VbColorFromText("&HC0C0FF"));
    EXPECT_EQ(g->CellBackColor(2, 0), NoColor);  // "red" is no colour code
}

TEST_F(NavigatorScreens, PrintButtonsCallTheSalesOrderNeedReport)
{
    const qint64 acme = addVendor(db(), "Acme");
    QList<QVariantList> calls;
    // Records the arguments of each call so the test can check the item and vendor IDs passed.
    Actions::define("ShowBOMSODetailReport", [&](const QVariantList& a) { calls << a; });
    auto* f = open<frmBomNavigator>();
    ASSERT_TRUE(f);
    press(f, "btnPrintSODetailReportItem");
    press(f, "btnPrintSODetailReportVendor");
    // With no item and no vendor chosen, both buttons show the same OK/Cancel message and call
    // nothing.
    ASSERT_EQ(messages_->messages().size(), 2u);
    for (const Message& m : messages_->messages()) {
        EXPECT_EQ(m.buttons, MsgButtons::OKCancel);
        EXPECT_EQ(m.text, "No Item Selected");
        EXPECT_EQ(m.title, "Invalid Selection");
    }
    EXPECT_TRUE(calls.isEmpty());
    press(f, "btnFind");
    grid(f, "vsfgItems")->setRow(1);
    emit c<GridView>(f, "vsfgItems")->Click();
    press(f, "btnClear");
    press(f, "btnPrintSODetailReportItem");  // the row chosen before Clear
    c<IdCombo>(f, "cmbVendor")->SelectID(acme);
    press(f, "btnPrintSODetailReportVendor");
    // The item report gets the item ID and an empty vendor; the vendor report gets an empty item
    // and the vendor ID.
    EXPECT_EQ(calls, (QList<QVariantList>{{QString::number(foam), QString()}, {QString(), QString::number(acme)}}));
    // Actions are global, so the definition is removed before the test ends.
    Actions::remove("ShowBOMSODetailReport");
}

} // namespace
} // namespace oe::test
