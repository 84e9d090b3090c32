/*
 * Tests the old and new BOM navigators over one seeded world: Find lists raw materials, a row is
 * made current, and each tab's grid or boxes are compared as text. NavigatorTabs extends
 * NavigatorWorld with two plants, a sales order scheduled in two parts, plant stock, a plant-B
 * purchase order with two deliveries and a receipt, adjustments in both logs and a style group.
 * showFirst always presses Find, then picks the tab, then clicks row 1, because tab contents load
 * on that click. column and weeks flatten a grid column or the seven week boxes into '|'-joined
 * strings, header included. Later tests cover the new navigator's plant filter, double-click
 * navigation, the confirmation before large usage loads and the report button's arguments.
 */
#include "app/MainMod.h"
#include "materials/MaterialGrids.h"
#include "materials/forms/frmBomNavigator.h"
#include "materials/forms/frmBomNavigatorNew.h"
#include "NavigatorFixture.h"
#include "orders/forms/OrderEntryForm.h"
#include "purchasing/forms/frmPurchaseOrderEntry.h"
#include "runtime/Actions.h"
#include "runtime/Grid.h"
#include "runtime/forms/Form.h"
#include "runtime/forms/GridView.h"
#include "support/ActionCapture.h"
#include "support/ScreenTest.h"
#include "support/Widgets.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace oe::test {
namespace {

using namespace materials;

// One world both navigators look at: foam on the bill of the SKU, an order
// line of 10 scheduled in two parts at two plants, an open purchase-order
// line with two deliveries, a receipt, movements in both logs and a style
// group.
class NavigatorTabs : public NavigatorWorld {
protected:
    // Ids created in SetUp that the tests compare against or select by.
    qint64 plantA = 0, plantB = 0, orderId = 0, po = 0, group = 0;
    void SetUp() override
    {
        NavigatorWorld::SetUp();
        material("Zip", 0);  // a second row to move from
        plantA = db().insert("INSERT INTO Plants (Name) VALUES ('North')");
        plantB = db().insert("INSERT INTO Plants (Name) VALUES ('South')");
        // Every line that exists so far moves to plant A, so only the 'Sewing S' row below belongs
        // to plant B. The plant-B filter later keeps only the 12/22 schedule row.
        db().exec("UPDATE Lines SET PlantID = :p", {{":p", plantA}});
        const qint64 southLine = db().insert("INSERT INTO Lines (Name, InActive, PlantID) VALUES ('Sewing S', 0, :p)", {{":p", plantB}});
        orderId = order("Open", QDate(2026, 12, 1));  // 15 days old: week 3
        const int l = line(orderId, 10);
        scheduled(orderId, l, QDate(2026, 12, 21), 6, 2);
        scheduled(orderId, l, QDate(2026, 12, 22), 4, 0, southLine);
        // Plant stock: A holds 30 with 5 spoken for, B holds 12. Under "All" the items grid shows
        // 30 + 12 = 42 on hand, and under plant B it shows 12.
        db().exec("INSERT INTO BOMItemLocation (BOMItemID, LocationID, Quantity, SpokenFor, OnOrder) VALUES "
                  "(:f, :a, 30, 5, 0), (:f, :b, 12, 0, 0)",
                  {{":f", foam}, {":a", plantA}, {":b", plantB}});
        po = purchaseOrder("Open", QDate(2026, 12, 28));
        // Putting the purchase order at plant B makes the plant-A filter leave the PO and receipt
        // grids with the header row alone.
        db().exec("UPDATE PurchaseOrder SET PlantID = :p WHERE ID = :id", {{":p", plantB}, {":id", po}});
        const int pl = purchaseLine(po, foam, 40, 10);
        // The two deliveries are inserted out of date order. The PO item grid is still expected to
        // list 12/29/2026 before 1/4/2027.
        delivery(po, pl, QDate(2027, 1, 4), 20);
        delivery(po, pl, QDate(2026, 12, 29), 20);
        db().exec("INSERT INTO PurchaseOrderReceiptHistory (POID, Row, ItemID, Received, ReceiptDate) VALUES (:p, 1, :f, 10, :d)",
                  {{":p", po}, {":f", foam}, {":d", QDate(2026, 12, 10)}});
        // Plant-level adjustments feed the new navigator's history, newest first ('south out',
        // then 'north in'). The company-wide row inserted next is the only one the old navigator
        // shows.
        db().exec("INSERT INTO BOMAdjustmentsLocation (BOMItemID, LocationID, AdjQty, Notes, EnteredDate) VALUES "
                  "(:f, :a, 5, 'north in', :d), (:f, :b, -3, 'south out', :e)",
                  {{":f", foam}, {":a", plantA}, {":b", plantB}, {":d", QDateTime(QDate(2026, 12, 2), QTime(9, 0))},
                   {":e", QDateTime(QDate(2026, 12, 3), QTime(9, 0))}});
        db().exec("INSERT INTO BOMAdjustments (BOMItemID, AdjQty, Notes, EnteredDate) VALUES (:f, 7, 'company', :d)",
                  {{":f", foam}, {":d", QDateTime(QDate(2026, 12, 4), QTime(9, 0))}});
        group = db().insert("INSERT INTO StyleGroup (Name) VALUES ('Living')");
        db().exec("INSERT INTO StyleGroupMap (GroupID, ItemID) VALUES (:g, :s)", {{":g", group}, {":s", sku}});
    }
    // Find, then the first raw material's row current with `tab` showing.
    void showFirst(QObject* f, int tab)
    {
        // Find must run before a row is set, because vsfgItems is empty until then. Choosing the
        // tab before the Click makes that tab fill for row 1.
        press(f, "btnFind");
        c<QTabWidget>(f, "SSTab1")->setCurrentIndex(tab);
        // Row 0 is the header, so row 1 is the first raw material.
        grid(f, "vsfgItems")->setRow(1);
        emit c<GridView>(f, "vsfgItems")->Click();
    }
    static QString column(const Grid& g, int col)
    {
        // Row 0 is included, so each result starts with the caption. A grid holding only its
        // header yields just the caption, e.g. "Qty Open".
        QStringList cells;
        for (int r = 0; r < g.Rows(); ++r)
            cells << g.TextMatrix(r, col);
        return cells.join('|');
    }
    QString weeks(QObject* f)
    {
        QStringList out;
        // Reads txtWk1 to txtWk7 in order. Both navigators put the whole order into the third box,
        // since the order is 15 days old.
        for (int i = 1; i <= 7; ++i)
            out << c<TextBox>(f, QString("txtWk%1").arg(i).toLatin1().constData())->text();
        return out.join('|');
    }
};

// The tabs both navigators show, with the differences of the two.
TEST_F(NavigatorTabs, BothNavigatorsShowTheSharedTabsOfOneRawMaterial)
{
    struct Case {
        bool newer;
        const char* bomPcs;    // column 9 of the sales-order grid
        const char* weeks;
        const char* history;   // the notes column
        const char* selected;  // both rows selected
    };
    // Selecting both sales rows sums BOM Pcs: 16 + 20 = 36 for the old navigator and 12 + 8 = 20
    // for the new one, the same as their week-3 figures.
    const Case cases[] = {
        {false, "BOM Pcs|16|20", "0.00|0.00|36.00|0.00|0.00|0.00|0.00", "Notes|company", "36"},
        {true, "BOM Pcs|12|8", "0.00|0.00|20.00|0.00|0.00|0.00|0.00", "Notes|south out|north in", "20"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.newer ? "new" : "old");
        // Both forms are cast to BomNavigatorBase so one set of tab indexes and control names
        // serves both cases.
        BomNavigatorBase* f = k.newer ? static_cast<BomNavigatorBase*>(open<frmBomNavigatorNew>())
                                      : static_cast<BomNavigatorBase*>(open<frmBomNavigator>());
        ASSERT_TRUE(f);
        showFirst(f, BomNavigatorBase::TabSalesOrders);
        const Grid& so = *grid(f, "vsfgSalesOrders");
        EXPECT_EQ(column(so, SOCol::BomPcs), k.bomPcs);
        EXPECT_EQ(column(so, SOCol::ID), QString("ID|%1|%1").arg(orderId));
        EXPECT_EQ(column(so, SOCol::SchedDate), "Sched. Date|12/21/2026|12/22/2026");
        EXPECT_EQ(weeks(f), k.weeks);
        // The selection's total, the header never counted.
        grid(f, "vsfgSalesOrders")->Select(1, 0, 2, 0);
        EXPECT_EQ(c<TextBox>(f, "txtQty")->text(), k.selected);

        c<QTabWidget>(f, "SSTab1")->setCurrentIndex(BomNavigatorBase::TabPurchaseOrders);
        const Grid& pos = *grid(f, "vsfgPurchaseOrders");
        EXPECT_EQ(column(pos, POCol::QtyOpen), "Qty Open|30");
        // The delivery grid shows on the PO tab but stays empty until a PO row is clicked.
        EXPECT_TRUE(c<GridView>(f, "vsfgPOItem")->isVisibleTo(f));
        EXPECT_EQ(grid(f, "vsfgPOItem")->Rows(), 0);
        grid(f, "vsfgPurchaseOrders")->Select(1, 0);
        emit c<GridView>(f, "vsfgPurchaseOrders")->Click();
        EXPECT_EQ(column(*grid(f, "vsfgPOItem"), 1), "Qty|20|20");
        EXPECT_EQ(column(*grid(f, "vsfgPOItem"), 0), "Date|12/29/2026|1/4/2027");

        c<QTabWidget>(f, "SSTab1")->setCurrentIndex(BomNavigatorBase::TabReceiptHistory);
        // Leaving the PO tab hides the delivery grid again.
        EXPECT_FALSE(c<GridView>(f, "vsfgPOItem")->isVisibleTo(f));
        EXPECT_EQ(column(*grid(f, "vsfgReceiptHistory"), ReceiptCol::Received), "Qty Received|10");
        c<QTabWidget>(f, "SSTab1")->setCurrentIndex(BomNavigatorBase::TabHistory);
        EXPECT_EQ(column(*grid(f, "vsfgBOMHistory"), HistoryCol::Notes), k.history);
        // Related fabrics fill on a row change while the tab shows, not on
        // the tab's click.
        c<QTabWidget>(f, "SSTab1")->setCurrentIndex(BomNavigatorBase::TabRelatedFabrics);
        EXPECT_EQ(grid(f, "vsfgRelatedFabrics")->Rows(), 0);
        // Moving away and back produces a real row change even though row 1 was already current.
        grid(f, "vsfgItems")->setRow(2);
        grid(f, "vsfgItems")->setRow(1);
        emit c<GridView>(f, "vsfgItems")->Click();
        EXPECT_EQ(column(*grid(f, "vsfgRelatedFabrics"), RelatedCol::BOMItem), "BOM Item|Foam");
        EXPECT_TRUE(grid(f, "vsfgRelatedFabrics")->ColHidden(RelatedCol::BOMItemID));
        // Unloading lets the next case open a fresh form rather than reuse this one.
        f->unload();
    }
}

TEST_F(NavigatorTabs, NewNavigatorNarrowsStockAndTabsToThePlant)
{
    auto* f = open<frmBomNavigatorNew>();
    ASSERT_TRUE(f);
    auto* plants = c<IdCombo>(f, "cmbPlant");
    // The plant combo starts at "All", which is why stock and sales rows cover both plants here.
    EXPECT_EQ(plants->Text(), "All");
    showFirst(f, BomNavigatorBase::TabSalesOrders);
    EXPECT_EQ(grid(f, "vsfgItems")->TextMatrix(1, ItemCol::OnHand), "42");
    // Three rows: the header plus the two schedule rows.
    EXPECT_EQ(grid(f, "vsfgSalesOrders")->Rows(), 3);

    plants->SelectID(plantB);
    // Changing the plant does not refresh by itself, so Find runs again.
    showFirst(f, BomNavigatorBase::TabSalesOrders);
    EXPECT_EQ(grid(f, "vsfgItems")->TextMatrix(1, ItemCol::OnHand), "12");
    EXPECT_EQ(column(*grid(f, "vsfgSalesOrders"), SOCol::SchedDate), "Sched. Date|12/22/2026");
    EXPECT_EQ(weeks(f), "0.00|0.00|8.00|0.00|0.00|0.00|0.00");
    c<QTabWidget>(f, "SSTab1")->setCurrentIndex(BomNavigatorBase::TabHistory);
    EXPECT_EQ(column(*grid(f, "vsfgBOMHistory"), HistoryCol::Notes), "Notes|south out");
    c<QTabWidget>(f, "SSTab1")->setCurrentIndex(BomNavigatorBase::TabPurchaseOrders);
    // The header plus the one plant-B purchase order.
    EXPECT_EQ(grid(f, "vsfgPurchaseOrders")->Rows(), 2);

    plants->SelectID(plantA);
    showFirst(f, BomNavigatorBase::TabPurchaseOrders);
    EXPECT_EQ(grid(f, "vsfgPurchaseOrders")->Rows(), 1);  // the header alone
    c<QTabWidget>(f, "SSTab1")->setCurrentIndex(BomNavigatorBase::TabReceiptHistory);
    EXPECT_EQ(grid(f, "vsfgReceiptHistory")->Rows(), 1);
    // The weekly grid: plant A's stock (30 - 5) less its schedule row on
    // Monday 12/21 (week 2): a fabric, so 6 less the 2 cut, twice.
    c<QTabWidget>(f, "SSTab1")->setCurrentIndex(BomNavigatorBase::TabFutureUsage);
    const Grid& usage = *grid(f, "vsfgItemsUsage");
    // The usage grid is expected to be 7 rows by 43 columns, with the bucket captions placed in
    // row 2.
    ASSERT_EQ(usage.Rows(), 7);
    EXPECT_EQ(usage.Cols(), 43);
    EXPECT_EQ(usage.TextMatrix(2, BucketCol::PastDue), "Past Due");
    EXPECT_EQ(usage.TextMatrix(5, BucketCol::sched(2)), "8");
    EXPECT_EQ(usage.TextMatrix(5, BucketCol::avail(10)), "17");
    c<QTabWidget>(f, "SSTab1")->setCurrentIndex(BomNavigatorBase::TabPastUsage);
    // Past usage reports plant A's stock as 30, without the 5 spoken for taken off.
    EXPECT_EQ(grid(f, "vsfgItemsUsagePast")->TextMatrix(1, PastCol::OnHand), "30");
}

TEST_F(NavigatorTabs, DoubleClicksOpenTheOrderThePurchaseOrderAndSearchTheRelatedMaterial)
{
    auto* f = open<frmBomNavigatorNew>();
    ASSERT_TRUE(f);
    showFirst(f, BomNavigatorBase::TabSalesOrders);
    grid(f, "vsfgSalesOrders")->setRow(1);
    // Double-clicking a sales row opens order entry.
    emit c<GridView>(f, "vsfgSalesOrders")->DblClick();
    EXPECT_NE(FormRegistry::instance().find<frmOrderEntry>(), nullptr);

    c<QTabWidget>(f, "SSTab1")->setCurrentIndex(BomNavigatorBase::TabPurchaseOrders);
    grid(f, "vsfgPurchaseOrders")->setRow(1);
    emit c<GridView>(f, "vsfgPurchaseOrders")->DblClick();
    auto* entry = FormRegistry::instance().find<frmPurchaseOrderEntry>();
    ASSERT_TRUE(entry);
    // The purchase order form opens on the PO of the double-clicked row.
    EXPECT_EQ(entry->PONumber(), po);

    // This material is created after Find has already run, so it only appears if the
    // related-fabric double-click runs a new search.
    const qint64 foamLite = material("Foam Lite", 1);
    c<QTabWidget>(f, "SSTab1")->setCurrentIndex(BomNavigatorBase::TabRelatedFabrics);
    grid(f, "vsfgItems")->setRow(2);
    grid(f, "vsfgItems")->setRow(1);
    emit c<GridView>(f, "vsfgItems")->Click();
    // A category is chosen first so the test can show that the double-click clears it.
    c<IdCombo>(f, "cmbCategory")->SelectID(cat);
    grid(f, "vsfgRelatedFabrics")->setRow(1);
    emit c<GridView>(f, "vsfgRelatedFabrics")->DblClick();
    EXPECT_EQ(c<TextBox>(f, "txtPartNumber")->text(), "Foam");
    EXPECT_EQ(c<IdCombo>(f, "cmbCategory")->ListIndex(), -1);
    // Part number "Foam" matches both Foam and Foam Lite, but not Zip.
    EXPECT_EQ(column(*grid(f, "vsfgItems"), ItemCol::ID), QString("ID|%1|%2").arg(foam).arg(foamLite));
}

TEST_F(NavigatorTabs, UsageGridsAskBeforeLoadingTenMaterialsAndReportButtonsPassTheFilters)
{
    for (int i = 0; i < 10; ++i)
        material(QString("Extra %1").arg(i), 1);
    auto* f = open<frmBomNavigatorNew>();
    ASSERT_TRUE(f);
    c<QTabWidget>(f, "SSTab1")->setCurrentIndex(BomNavigatorBase::TabFutureUsage);
    // Answering No to the confirmation leaves the usage grid without even a header row.
    messages_->answer(MsgResult::No);
    press(f, "btnFind");
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->messages()[0].title, "Refresh Confirmation");
    EXPECT_EQ(grid(f, "vsfgItemsUsage")->Rows(), 0);
    messages_->answer(MsgResult::Yes);
    press(f, "btnFind");
    EXPECT_EQ(grid(f, "vsfgItemsUsage")->Rows(), 5 + 12);

    // Records calls to the report action, with their arguments, in calls.calls.
    ActionCapture calls;
    calls("ShowRawMaterialRequirementsReport");
    messages_->clear();
    press(f, "btnRqmtReport");
    ASSERT_EQ(messages_->messages().size(), 1u);
    // With neither a category nor a part number, the button refuses with this message and reports
    // nothing.
    EXPECT_EQ(messages_->messages()[0].text, "You must select a category or part number before pulling report.");
    c<TextBox>(f, "txtPartNumber")->setText("Fo");
    c<IdCombo>(f, "cmbPlant")->SelectID(plantB);
    press(f, "btnRqmtReport");
    ASSERT_EQ(calls.calls.size(), 1u);
    // Argument order is: an empty value, the part number, another empty value, the plant id as
    // text, and the plant name.
    EXPECT_EQ(calls.calls[0].second, (QVariantList{QString(), "Fo", QString(), QString::number(plantB), "South"}));
}

} // namespace
} // namespace oe::test
