/*
 * Tests the item navigator, lookup and order schedule text functions directly against the test
 * database, without opening any form. The fixture adds one style with two SKUs, a second location,
 * a customer, a sales rep user and a production line. Its helpers add orders, order lines,
 * schedule entries and scanned units for that style. Several tests count the statements sent
 * through db(), checking that a whole grid is filled with a fixed number of queries however many
 * rows it gets. Results are read back from plain Grid objects by column constants.
 */
#include "ItemsFixture.h"

#include "items/ItemNavigator.h"
#include "orders/OrderScheduleText.h"

namespace oe::test {
namespace {

// Fixture whose SetUp data all navigator tests share. The IDs are kept in members for the tests'
// own inserts and filters.
class ItemNavigator : public ItemsTest {
protected:
    void SetUp() override
    {
        ItemsTest::SetUp();
        style = addStyle("Carlton", cat);
        skuA = addSku(style, body1, pillow1, misc1, 899);
        skuB = addSku(style, body2, pillow1, misc1, 799);
        showroom = db().insert("INSERT INTO Location (Name) VALUES ('Showroom')");
        customer = addCustomer("Acme Home");
        // User is quoted because it is a reserved word in SQL.
        rep = db().insert("INSERT INTO \"User\" (Name) VALUES ('Rita Rep')");
        lineA = db().insert("INSERT INTO Lines (Name) VALUES ('Line A')");
    }
    // Every order goes to the fixture customer and rep. The number has a default, so tests that do
    // not care about it can leave it out.
    qint64 addOrder(const QVariant& status, const QString& number = "SO-1")
    {
        return ItemsTest::addOrder(customer, status, number, rep);
    }
    // Lines always use the fixture style and its first pillow and misc IDs; only the body fabric,
    // quantity and shipped amount vary.
    void addLine(qint64 order, int row, qint64 s1, double qty, const QVariant& shipped = QVariant())
    {
        addOrderLine(order, row, style, s1, pillow1, misc1, qty, shipped);
    }
    // Reuses the Schedule row for a date that is already present, so entries on one day share it.
    // A null date leaves SchedID null.
    void schedule(qint64 order, int row, const QVariant& date, const QVariant& line, double qty)
    {
        qint64 sched = 0;
        if (!date.isNull()) {
            const auto existing = db().one("SELECT ID FROM Schedule WHERE ScheduleDate=:d", {{":d", date}});
            sched = existing ? existing->value(0).toLongLong()
                             : db().insert("INSERT INTO Schedule (ScheduleDate) VALUES (:d)", {{":d", date}});
        }
        db().exec("INSERT INTO ScheduleItems (SchedID,LineID,OrderID,OrderRow,Qty) VALUES (:s,:l,:o,:r,:q)",
                  {{":s", sched ? QVariant(sched) : QVariant()}, {":l", line}, {":o", order}, {":r", row}, {":q", qty}});
    }
    // Adds a unit record. Null or 0 scanned, shipped and deleted values let the tests check which
    // units count as finished goods.
    void addUnit(qint64 s1, const QVariant& scanned, const QVariant& shipped, const QVariant& deleted)
    {
        db().exec("INSERT INTO ItemSN (StyleID,BodyFabricID,PillowFabricID,MiscID,StyleName,ScannedDate,ScannedBy,"
                  "Shipped,Deleted,LineName) VALUES (:s,:s1,:p,:m,'Carlton',:sc,'sam',:sh,:d,'Line A')",
                  {{":s", style}, {":s1", s1}, {":p", pillow1}, {":m", misc1}, {":sc", scanned}, {":sh", shipped},
                   {":d", deleted}});
    }
    // The four IDs that name a SKU of the fixture style, with only the body fabric varying.
    SkuIds sku(qint64 s1) const { return {style, s1, pillow1, misc1}; }

    qint64 style = 0, skuA = 0, skuB = 0, showroom = 0, customer = 0, rep = 0, lineA = 0;
};

TEST_F(ItemNavigator, ScheduleTextOfOneLineAndOfManyIsTheSame)
{
    // Entries are listed undated first, then by date, each as date, line and quantity joined by
    // dashes and closed by a slash. A missing line leaves its place empty.
    const qint64 o1 = addOrder("Open"), o2 = addOrder("Open");
    schedule(o1, 1, QDate(2024, 4, 2), lineA, 2);
    schedule(o1, 1, QDate(2024, 3, 28), QVariant(), 1);  // no line: its place stays empty
    schedule(o1, 2, QVariant(), lineA, 3);                 // no schedule day: first
    schedule(o1, 2, QDate(2024, 3, 1), lineA, 1);
    schedule(o2, 1, QDate(2024, 5, 6), lineA, 4);
    EXPECT_EQ(GetOrderRowScheduleText(db(), o1, 1), "2024/03/28 -  - 1 / 2024/04/02 - Line A - 2 / ");
    EXPECT_EQ(GetOrderRowScheduleText(db(), o1, 2), " - Line A - 3 / 2024/03/01 - Line A - 1 / ");
    EXPECT_EQ(GetOrderRowScheduleText(db(), o1, 3), "");
    // Row 3 of the first order has no entries; row 2 of the second order is not asked for at all.
    const QList<OrderLineKey> lines{{o1, 1}, {o1, 2}, {o1, 3}, {o2, 1}};
    // The batch call must use one statement for all four keys and give each key the same text as
    // the single-row call.
    const qint64 before = db().statementCount();
    const auto texts = OrderRowScheduleTexts(db(), lines);
    EXPECT_EQ(db().statementCount() - before, 1);
    for (const OrderLineKey& k : lines)
        EXPECT_EQ(texts.value(k), GetOrderRowScheduleText(db(), k.first, k.second)) << k.first << "/" << k.second;
    // Only keys that were asked for are in the map, and an empty key list returns an empty map.
    EXPECT_FALSE(texts.contains({o2, 2}));
    EXPECT_TRUE(OrderRowScheduleTexts(db(), {}).isEmpty());
}

TEST_F(ItemNavigator, FindListsStockPerSkuAndLocationWithATotalPerStyle)
{
    // The numbers after the location are on hand, spoken for and on order. This row gives 5 - 7 =
    // -2 available, and the style total adds on hand 5 + 2 = 7 and available -2 + 2 = 0.
    addStock(style, body1, pillow1, misc1, warehouse, 5, 7, 1);
    addStock(style, body1, pillow1, misc1, showroom, 2, 0, 0);
    addStock(style, body2, pillow1, misc1, warehouse, 0, 0, 0);          // all zero: dropped
    addStock(style, body1, pillow1 + 900, misc1, warehouse, 9, 0, 0);    // no such SKU
    addStock(style, body2, pillow1, misc1, 9999, 4, 0, 0);               // no such location
    // Another style of the same name keeps a total of its own.
    const qint64 twin = addStyle("Carlton", cat);
    addSku(twin, body1, pillow1, misc1, 1);
    addStock(twin, body1, pillow1, misc1, warehouse, 3, 0, 0);
    // A non-inventory style is left out even though it has stock. The row count below leaves no
    // room for it.
    const qint64 noninv = addStyle("Alpha Service", cat);
    db().exec("UPDATE Item SET NonInventory=1 WHERE ID=:i", {{":i", noninv}});
    addSku(noninv, body1, pillow1, misc1, 1);
    addStock(noninv, body1, pillow1, misc1, warehouse, 3, 0, 0);
    // Sets cost, price and bin on the first SKU so their display can be checked.
    db().exec("UPDATE ItemDetail SET LandedCost=100,RetailPrice=250,BinLocation='P-7' WHERE AutoID=:a", {{":a", skuA}});

    Grid g;
    const qint64 before = db().statementCount();
    // An empty filter lists everything; true shows the cost column.
    FillItemNavigatorGrid(db(), g, {}, true);
    EXPECT_EQ(db().statementCount() - before, 2);  // the SKUs and the stock rows
    ASSERT_EQ(g.Cols(), NavCol::Count);
    EXPECT_EQ(g.TextMatrix(0, NavCol::Avail), "Avail");
    // Carlton (first by ID): two location rows and a total; the twin: one row and a total.
    ASSERT_EQ(g.Rows(), 6);
    // Style IDs come from the database, so which of the two is listed first is found at run time.
    // The checks tied to the fixture style run only when it comes first.
    const qint64 first = std::min(style, twin), second = std::max(style, twin);
    EXPECT_EQ(g.TextMatrix(1, NavCol::Item), "Carlton");
    EXPECT_EQ(g.TextMatrix(1, NavCol::ID), QString::number(first));
    int total = -1;
    // Finds the first total row, which closes the first style's group.
    for (int r = 1; r < g.Rows(); ++r)
        if (g.IsSubtotal(r)) {
            total = r;
            break;
        }
    ASSERT_GT(total, 1);
    EXPECT_TRUE(g.TextMatrix(total, NavCol::Item).contains("Total"));
    EXPECT_EQ(g.TextMatrix(total, NavCol::ID), QString::number(first));
    EXPECT_EQ(g.TextMatrix(total, NavCol::Size1ID), "");
    EXPECT_TRUE(g.CellFontBold(total, NavCol::Item));
    EXPECT_EQ(g.CellBackColor(total, NavCol::QtyOnHand), RGB(238, 238, 238));
    EXPECT_FALSE(IsNavigatorSkuRow(g, total));
    // Row 5 is the total that closes the second style's group. Totals start collapsed, with the
    // outline bar shown.
    EXPECT_TRUE(g.IsSubtotal(5));
    EXPECT_EQ(g.TextMatrix(5, NavCol::ID), QString::number(second));
    EXPECT_EQ(g.TextMatrix(5, NavCol::QtyOnHand), "3");
    EXPECT_TRUE(g.IsCollapsed(5));
    EXPECT_TRUE(g.OutlineBar());

    if (first == style) {
        EXPECT_EQ(g.TextMatrix(total, NavCol::QtyOnHand), "7");
        EXPECT_EQ(g.TextMatrix(total, NavCol::Avail), "0");
        // The showroom row sorts before the warehouse row.
        EXPECT_EQ(g.TextMatrix(1, NavCol::Location), "Showroom");
        EXPECT_EQ(g.TextMatrix(2, NavCol::Location), "Warehouse");
        EXPECT_EQ(g.TextMatrix(2, NavCol::Avail), "-2");  // on hand less spoken for; on order not counted
        EXPECT_EQ(g.TextMatrix(2, NavCol::OnOrder), "1");
        EXPECT_EQ(g.TextMatrix(2, NavCol::Size1), "Blue Denim");
        EXPECT_EQ(g.TextMatrix(2, NavCol::Category), "Sofas");
        EXPECT_EQ(g.TextDisplay(2, NavCol::RetailPrice), "$250.");
        EXPECT_EQ(g.TextMatrix(2, NavCol::BinLocation), "P-7");
        const SkuIds ids = NavigatorSkuAt(g, 2);
        EXPECT_EQ(ids.StyleID, style);
        EXPECT_EQ(ids.Size1ID, body1);
        EXPECT_EQ(ids.ColorID, misc1);
    }
    for (int c : {NavCol::Size1ID, NavCol::Size2ID, NavCol::ColorID, NavCol::ID})
        EXPECT_TRUE(g.ColHidden(c)) << c;
    EXPECT_FALSE(g.ColHidden(NavCol::LandedCost));
    EXPECT_EQ(g.ColAlignment(NavCol::Item), GridAlign::Left);
    EXPECT_EQ(g.ColAlignment(NavCol::Location), GridAlign::Center);

    // With false the cost column is hidden, but the cost cells are still filled.
    FillItemNavigatorGrid(db(), g, {}, false);
    EXPECT_TRUE(g.ColHidden(NavCol::LandedCost));
    EXPECT_FALSE(g.TextMatrix(1, NavCol::LandedCost).isEmpty() && g.TextMatrix(2, NavCol::LandedCost).isEmpty());
}

TEST_F(ItemNavigator, FiltersApplyTogether)
{
    addStock(style, body1, pillow1, misc1, warehouse, 5);
    addStock(style, body2, pillow1, misc1, showroom, 1);
    const qint64 other = addStyle("Avery", cat);
    addSku(other, body1, pillow1, misc1, 1);
    addStock(other, body1, pillow1, misc1, warehouse, 1);
    db().exec("UPDATE ItemDetail SET UPC='0123-ARL' WHERE AutoID=:a", {{":a", skuB}});
    // Collects style, fabric and location of each SKU row, skipping totals, so each case compares
    // only the SKU rows in their listed order.
    auto skuRows = [&](const ItemNavigatorFilter& f) {
        Grid g;
        FillItemNavigatorGrid(db(), g, f, true);
        QStringList out;
        for (int r = 1; r < g.Rows(); ++r)
            if (IsNavigatorSkuRow(g, r))
                out << g.TextMatrix(r, NavCol::Item) + "/" + g.TextMatrix(r, NavCol::Size1) + "/" +
                           g.TextMatrix(r, NavCol::Location);
        return out;
    };
    struct Case {
        ItemNavigatorFilter filter;
        QStringList rows;
    };
    // The filter fields are location, style and search text. Zero or empty means no limit, and
    // fields that are set all apply. The search ignores case and matches inside names.
    const Case cases[] = {
        {{}, {"Avery/Blue Denim/Warehouse", "Carlton/Alpine/Showroom", "Carlton/Blue Denim/Warehouse"}},
        {{warehouse, 0, {}}, {"Avery/Blue Denim/Warehouse", "Carlton/Blue Denim/Warehouse"}},
        {{0, style, {}}, {"Carlton/Alpine/Showroom", "Carlton/Blue Denim/Warehouse"}},
        {{0, 0, "carl"}, {"Carlton/Alpine/Showroom", "Carlton/Blue Denim/Warehouse"}},
        {{0, 0, "arl"}, {"Carlton/Alpine/Showroom", "Carlton/Blue Denim/Warehouse"}},
        {{0, 0, "3-AR"}, {"Carlton/Alpine/Showroom"}},   // only the row whose own UPC matches
        {{0, 0, "O'Neil"}, {}},
        {{warehouse, style, "carl"}, {"Carlton/Blue Denim/Warehouse"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(skuRows(c.filter), c.rows) << c.filter.Search.toStdString() << " " << c.filter.LocationID;
}

TEST_F(ItemNavigator, SkuRowDetailsInABoundedNumberOfStatements)
{
    // Open quantity is ordered less shipped: 4 - 1 = 3, 2 with nothing shipped, 2 - 2 = 0 which is
    // left out, and 1 - 3 = -2.
    const qint64 open = addOrder("Open", "SO-1");
    addLine(open, 1, body1, 4, 1);
    addLine(open, 2, body1, 2);             // never shipped: all open
    addLine(open, 3, body1, 2, 2);          // fully shipped: not listed
    addLine(open, 4, body1, 1, 3);          // shipped beyond: negative
    addLine(open, 5, body2, 6);             // another SKU
    // Void, Closed and null-status orders are left out. A Fully Shipped order is still listed
    // while its line has quantity open.
    for (const QVariant& status : {QVariant("Void"), QVariant("Closed"), QVariant()})
        addLine(addOrder(status), 1, body1, 1);
    addLine(addOrder("Fully Shipped", "SO-2"), 1, body1, 1);
    schedule(open, 1, QDate(2024, 3, 4), lineA, 3);
    // Forty more open orders check that the statement count does not grow with the number of rows.
    for (int i = 0; i < 40; ++i)
        addLine(addOrder("Open", QString("SO-%1").arg(100 + i)), 1, body1, 1);
    // Only scanned units that are neither shipped nor deleted are listed, with null counting the
    // same as 0. That gives two rows below the header.
    addUnit(body1, QDateTime(QDate(2024, 3, 1), QTime(8, 0)), 0, 0);
    addUnit(body1, QDateTime(QDate(2024, 3, 1), QTime(8, 0)), QVariant(), QVariant());
    addUnit(body1, QVariant(), 0, 0);                                     // never scanned
    addUnit(body1, QDateTime(QDate(2024, 3, 1), QTime(8, 0)), 1, 0);     // shipped
    addUnit(body1, QDateTime(QDate(2024, 3, 1), QTime(8, 0)), 0, 1);     // deleted
    addUnit(body2, QDateTime(QDate(2024, 3, 1), QTime(8, 0)), 0, 0);

    Grid so, fg;
    const qint64 before = db().statementCount();
    FillNavigatorSalesOrders(db(), so, sku(body1));
    FillNavigatorFinishedGoods(db(), fg, sku(body1));
    // Three statements fill both grids, however many orders there are.
    EXPECT_EQ(db().statementCount() - before, 3);

    ASSERT_EQ(so.Cols(), NavSalesCol::Count);
    EXPECT_EQ(so.TextMatrix(0, NavSalesCol::Sched), "Sched");
    ASSERT_EQ(so.Rows(), 1 + 3 + 1 + 40);
    EXPECT_EQ(so.TextMatrix(1, NavSalesCol::ID), QString::number(open));
    EXPECT_EQ(so.TextMatrix(1, NavSalesCol::QtyOpen), "3");
    EXPECT_EQ(so.TextMatrix(1, NavSalesCol::Sched), "2024/03/04 - Line A - 3 / ");
    EXPECT_EQ(so.TextMatrix(1, NavSalesCol::Customer), "Acme Home");
    EXPECT_EQ(so.TextMatrix(1, NavSalesCol::SalesRep), "Rita Rep");
    EXPECT_EQ(so.TextMatrix(1, NavSalesCol::OrderDate), "3/5/2024");
    EXPECT_EQ(so.TextMatrix(1, NavSalesCol::Memo), "rush");
    EXPECT_EQ(so.TextMatrix(2, NavSalesCol::QtyOpen), "2");
    EXPECT_EQ(so.TextMatrix(2, NavSalesCol::Sched), "");
    EXPECT_EQ(so.TextMatrix(3, NavSalesCol::QtyOpen), "-2");
    EXPECT_EQ(so.TextMatrix(4, NavSalesCol::Status), "Fully Shipped");
    EXPECT_EQ(so.ColDataType(NavSalesCol::ShipDate), GridDataType::Date);

    ASSERT_EQ(fg.Cols(), 16);
    ASSERT_EQ(fg.Rows(), 3);
    // Column 12 joins the scan time and the name of the user who scanned the unit.
    EXPECT_EQ(fg.TextMatrix(1, 12), "3/1/2024 8:00:00 AM - sam");
    EXPECT_EQ(fg.TextMatrix(1, 11), "");
    EXPECT_EQ(fg.TextMatrix(1, 10), "Line A");
    EXPECT_EQ(fg.ColAlignment(10), GridAlign::Left);
    EXPECT_EQ(fg.ColAlignment(11), GridAlign::Center);

    // A SKU that does not exist leaves only the header row.
    FillNavigatorSalesOrders(db(), so, sku(body2 + 77));
    EXPECT_EQ(so.Rows(), 1);
}

TEST_F(ItemNavigator, LookupListsPricedSkusWithActiveOptions)
{
    const qint64 chair = addStyle("Avery", otherCat);
    // Lookup lists a SKU priced 0, but not one with a null price or an inactive body fabric.
    addSku(chair, unmappedBody, pillow1, misc1, 0);          // priced 0: listed
    const qint64 nullPrice = addSku(chair, body1, pillow1, misc1, 5);
    db().exec("UPDATE ItemDetail SET RetailPrice=NULL WHERE AutoID=:a", {{":a", nullPrice}});
    const qint64 oldBody = addOption(OptionKind::Size1, "Old Tweed", {cat}, true);
    addSku(style, oldBody, pillow1, misc1, 10);               // inactive fabric: not listed
    // A style with category 0 is still listed, with an empty category cell.
    const qint64 bare = addStyle("Bare", 0);
    addSku(bare, body2, pillow1, misc1, 3);
    db().exec("UPDATE Item SET Seats=3 WHERE ID=:i", {{":i", style}});

    Grid g;
    FillItemLookupGrid(db(), g, {}, 0);
    ASSERT_EQ(g.Cols(), LookupCol::Count);
    QStringList rows;
    for (int r = 1; r < g.Rows(); ++r)
        rows << g.TextMatrix(r, 0) + "/" + g.TextMatrix(r, 1);
    // Rows sort by style, then by fabric name.
    EXPECT_EQ(rows, QStringList({"Avery/Chair Tweed", "Bare/Alpine", "Carlton/Alpine", "Carlton/Blue Denim"}));
    EXPECT_EQ(g.TextMatrix(2, LookupCol::Category), "");
    EXPECT_EQ(g.TextMatrix(4, LookupCol::Seats), "3");
    EXPECT_EQ(g.TextMatrix(4, LookupCol::ID), QString::number(style));
    EXPECT_EQ(g.TextMatrix(4, LookupCol::Size1ID), QString::number(body1));
    EXPECT_EQ(g.TextDisplay(1, LookupCol::Price), "$.");
    for (int c = 7; c <= 10; ++c)
        EXPECT_TRUE(g.ColHidden(c));

    // The fabric search finds the one active tweed SKU. The category filter keeps only the fixture
    // style's two SKUs.
    FillItemLookupGrid(db(), g, "tweed", 0);  // a fabric name, across styles
    EXPECT_EQ(g.Rows(), 2);
    FillItemLookupGrid(db(), g, {}, cat);
    EXPECT_EQ(g.Rows(), 3);
    FillItemLookupGrid(db(), g, "C_rlton", 0);  // "_" is a wildcard
    EXPECT_EQ(g.Rows(), 3);
    // A quote in the search finds nothing and leaves only the header.
    FillItemLookupGrid(db(), g, "it's", 0);
    EXPECT_EQ(g.Rows(), 1);
}

} // namespace
} // namespace oe::test
