// The sales order navigator's search, readiness colours, line panel and
// the row sets its actions take.
#include "orders/OrderNavigator.h"
#include "support/TestDb.h"
#include "OrderNavigatorFixture.h"

using namespace oe;
using namespace oe::orders;
using namespace oe::test;

namespace {

class OrderNavigatorTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        data = std::make_unique<NavigatorData>(db());
    }
    // Every order, no filter.
    void search(const OrderNavigatorFilters& f = {}) { FillOrderGrid(db(), grid, f); }
    // `plain` customers "Cust 00", "Cust 01", ..., then those named `alike`,
    // each with two orders "PO-000", "PO-001", ... dated over 40 days; every
    // third order "Closed" when `someClosed`, the others "Open".
    std::vector<qint64> customersWithOrders(int plain, std::initializer_list<const char*> alike, bool someClosed = false)
    {
        std::vector<qint64> customers;
        for (int i = 0; i < plain; ++i)
            customers.push_back(data->customer(QStringLiteral("Cust %1").arg(i, 2, 10, QLatin1Char('0'))));
        for (const char* name : alike)
            customers.push_back(data->customer(name));
        int n = 0;
        for (qint64 c : customers)
            for (int k = 0; k < 2; ++k, ++n)
                data->order(c, QStringLiteral("PO-%1").arg(n, 3, 10, QLatin1Char('0')),
                            {{"OrderDate", QDate(2026, 1, 1).addDays((n * 7) % 40)},
                             {"Status", someClosed && n % 3 == 0 ? "Closed" : "Open"}});
        return customers;
    }
    std::unique_ptr<NavigatorData> data;
    Grid grid;
};

// Readiness (green), allocation ("SN Allocated") and holds (red) of small
// orders: one order per case, its lines set up by the case.
TEST_F(OrderNavigatorTest, ReadinessAllocationAndHoldsColourTheRows)
{
    const qint64 cust = data->customer("Acme");
    const qint64 sew = data->productionLine("Sewing 1");
    const qint64 stock = data->productionLine("Stock Line");
    const QDate d1(2026, 3, 2), d2(2026, 3, 9);
    struct Case {
        const char* po;
        std::function<void(qint64)> build;
        const char* appStatus;
        bool green, red;
        const char* allocated;
    } cases[] = {
        {"NoLines", [](qint64) {}, nullptr, false, false, "No"},
        {"ZeroQty", [&](qint64 o) { data->line(o, 1, 0); }, nullptr, true, false, "YES"},
        {"NullQty", [&](qint64 o) { data->line(o, 1, QVariant()); }, nullptr, false, false, "YES"},
        {"Unscheduled", [&](qint64 o) { data->line(o, 1, 2); }, nullptr, false, false, "No"},
        {"Scanned",
         [&](qint64 o) {
             data->line(o, 1, 2);
             data->scheduleRow(o, 1, sew, d1, 2, 2);
         },
         nullptr, true, false, "No"},
        {"HalfScanned",
         [&](qint64 o) {
             data->line(o, 1, 2);
             data->scheduleRow(o, 1, sew, d1, 2, 1);
         },
         nullptr, false, false, "No"},
        // A fully scanned line is ready whatever its pillow-no-cut flag.
        {"ScannedPillowNoCut",
         [&](qint64 o) {
             data->line(o, 1, 2);
             data->scheduleRow(o, 1, sew, d1, 2, 2, true);
         },
         nullptr, true, false, "No"},
        {"OnStockLine",
         [&](qint64 o) {
             data->line(o, 1, 2);
             data->scheduleRow(o, 1, stock, d1, 2, 0);
         },
         nullptr, true, false, "No"},
        {"StockPillowNoCut",
         [&](qint64 o) {
             data->line(o, 1, 2);
             data->scheduleRow(o, 1, stock, d1, 2, 0, true);
         },
         nullptr, false, false, "No"},
        // Every schedule row of a split line must pass.
        {"SplitOneOpen",
         [&](qint64 o) {
             data->line(o, 1, 4);
             data->scheduleRow(o, 1, sew, d1, 2, 2);
             data->scheduleRow(o, 1, sew, d2, 2, 0);
         },
         nullptr, false, false, "No"},
        {"TwoLinesOneOpen",
         [&](qint64 o) {
             data->line(o, 1, 0);
             data->line(o, 2, 1);
         },
         nullptr, false, false, "No"},
        {"Allocated",
         [&](qint64 o) {
             data->line(o, 1, 2);
             data->line(o, 2, 1);
             data->unitsOnLoad(o, 1, 1);
             data->unitsOnLoad(o, 1, 1, 8);
             data->unitsOnLoad(o, 2, 1);
         },
         nullptr, false, false, "YES"},
        {"PartlyAllocated",
         [&](qint64 o) {
             data->line(o, 1, 2);
             data->unitsOnLoad(o, 1, 1);
         },
         nullptr, false, false, "No"},
        // Lines whose schedule rows pass on one line and not on another.
        {"OneLineScannedOneNot",
         [&](qint64 o) {
             data->line(o, 1, 2);
             data->scheduleRow(o, 1, sew, d1, 2, 2);
             data->line(o, 2, 3);
             data->scheduleRow(o, 2, sew, d1, 3, 1);
         },
         nullptr, false, false, "No"},
        {"ScannedAndOnStockLine",
         [&](qint64 o) {
             data->line(o, 1, 2);
             data->scheduleRow(o, 1, sew, d1, 2, 2);
             data->line(o, 2, 3);
             data->scheduleRow(o, 2, stock, d2, 3, 0);
         },
         nullptr, true, false, "No"},
        // A line scheduled and scanned, one allocated: each flag by its own rule.
        {"ReadyNotAllocated",
         [&](qint64 o) {
             data->line(o, 1, 1);
             data->scheduleRow(o, 1, sew, d1, 1, 1);
             data->line(o, 2, 1);
             data->unitsOnLoad(o, 2, 1);
         },
         nullptr, false, false, "No"},
        {"AllocatedNotReady",
         [&](qint64 o) {
             data->line(o, 1, 1);
             data->scheduleRow(o, 1, sew, d1, 1, 0);
             data->unitsOnLoad(o, 1, 1);
         },
         nullptr, false, false, "YES"},
        {"HeldReady", [&](qint64 o) { data->line(o, 1, 0); }, "Held", false, true, "YES"},
        {"ProductionHold", [&](qint64 o) { data->line(o, 1, 2); }, "Production Hold", false, true, "No"},
        {"ShipHoldReady", [&](qint64 o) { data->line(o, 1, 0); }, "Ship Hold", true, false, "YES"},
    };
    // The cases once for a customer listed with the first rows and once for
    // one listed after many others, whose orders come later and by another
    // way.
    for (int i = 0; i < 80; ++i)
        data->customer(QStringLiteral("Birch %1").arg(i, 2, 10, QLatin1Char('0')));
    const qint64 late = data->customer("Zeta");
    for (qint64 who : {cust, late})
        for (const Case& c : cases) {
            const qint64 o = data->order(who, (who == late ? "Z-" : "") + QString::fromLatin1(c.po),
                                         {{"AppStatus", c.appStatus ? QVariant(c.appStatus) : QVariant()}});
            c.build(o);
        }
    OrderNavigatorFilters open;
    open.Statuses = {"Open"};
    for (const OrderNavigatorFilters& f : {OrderNavigatorFilters{}, open}) {
        search(f);
        ASSERT_EQ(grid.Rows(), 2 * int(std::size(cases)) + 1);
        for (const QString prefix : {"", "Z-"})
            for (const Case& c : cases) {
                SCOPED_TRACE((prefix + c.po).toStdString());
                const int r = RowOfOrder(grid, prefix + c.po);
                ASSERT_GT(r, 0);
                const VbColor want = c.red ? kRed : c.green ? kGreen : NoColor;
                EXPECT_EQ(grid.CellBackColor(r, 0), want);
                EXPECT_EQ(grid.CellBackColor(r, NavCol::Count - 1), want);
                EXPECT_EQ(grid.TextMatrix(r, NavCol::SNAllocated), c.allocated);
            }
    }
}

// Each filter alone, and the combinations whose meaning matters.
TEST_F(OrderNavigatorTest, EachFilterNarrowsTheSearch)
{
    const qint64 acme = data->customer("Acme", {{"CustomerGroupField", "Dealers"}, {"ShipState", "OH"}});
    const qint64 birch = data->customer("Birch", {{"ShipState", "TX"}});
    const qint64 sofa = data->item("Sofa");
    const qint64 kit = data->item("Care Kit", true);
    const qint64 rep = db().insert("INSERT INTO \"User\" (Name, SalesRep) VALUES ('Rita', 1)");
    const qint64 a1 = data->order(acme, "PO-100", {{"SalesRepID", rep}, {"LocationID", 3}, {"TermsID", 5}, {"AppStatus", "Approved"}});
    const qint64 a2 = data->order(acme, "X-2001", {{"Status", "Closed"}, {"OrderDate", QDate(2025, 6, 1)}});
    const qint64 b1 = data->order(birch, "PO-300", {{"Status", "Partially Shipped"}, {"OrderDate", QDate(2026, 3, 10)}});
    data->line(a1, 1, 1, sofa);
    data->line(a2, 1, 1, kit);
    data->line(b1, 1, 1, sofa);
    data->line(b1, 2, 1, kit);
    db().exec("INSERT INTO Shipment (OrderID, ShipDate) VALUES (:o, :d)", {{":o", a2}, {":d", QDate(2026, 3, 5)}});
    db().exec("INSERT INTO LoadItems (LoadID, OrderID, OrderRow) VALUES (44, :o, 1)", {{":o", b1}});

    auto with = [](std::function<void(OrderNavigatorFilters&)> set) {
        OrderNavigatorFilters f;
        set(f);
        return f;
    };
    const struct {
        const char* name;
        OrderNavigatorFilters f;
        QStringList want;
    } cases[] = {
        {"none", {}, {"PO-100", "X-2001", "PO-300"}},  // by customer, then newest first
        {"customer", with([&](auto& f) { f.CustomerID = birch; }), {"PO-300"}},
        {"group", with([](auto& f) { f.Group = "Dealers"; }), {"PO-100", "X-2001"}},
        {"statuses", with([](auto& f) { f.Statuses = {"Closed", "Partially Shipped"}; }), {"X-2001", "PO-300"}},
        // Both ends of the range are included.
        {"order date", with([](auto& f) {
             f.OrderDate = true;
             f.StartDate = QDate(2026, 3, 1);
             f.EndDate = QDate(2026, 3, 10);
         }),
         {"PO-100", "PO-300"}},
        {"order date excludes", with([](auto& f) {
             f.OrderDate = true;
             f.StartDate = QDate(2026, 3, 2);
             f.EndDate = QDate(2026, 3, 9);
         }),
         {}},
        {"prod. date", with([](auto& f) {
             f.ShipDate = true;
             f.StartDateShip = QDate(2026, 3, 5);
             f.EndDateShip = QDate(2026, 3, 5);
         }),
         {"X-2001"}},
        {"prod. date and order date", with([](auto& f) {
             f.ShipDate = true;
             f.StartDateShip = QDate(2026, 3, 1);
             f.EndDateShip = QDate(2026, 3, 31);
             f.OrderDate = true;
             f.StartDate = QDate(2026, 1, 1);
             f.EndDate = QDate(2026, 3, 31);
         }),
         {}},
        {"hide CS", with([](auto& f) { f.HideCS = true; }), {"PO-100"}},
        {"only CS", with([](auto& f) { f.OnlyCS = true; }), {"X-2001", "PO-300"}},
        {"hide and only CS", with([](auto& f) { f.HideCS = f.OnlyCS = true; }), {}},
        {"PO inside", with([](auto& f) { f.OrderNumber = "200"; }), {"X-2001"}},
        {"PO with apostrophe", with([](auto& f) { f.OrderNumber = "O'Neil"; }), {}},
        {"ID", with([&](auto& f) { f.OrderID = QString::number(b1); }), {"PO-300"}},
        {"ID not a number", with([&](auto& f) { f.OrderID = QString::number(b1) + " OR 1=1"; }), {}},
        {"state", with([](auto& f) { f.State = "TX"; }), {"PO-300"}},
        {"rep", with([&](auto& f) { f.SalesRepID = rep; }), {"PO-100"}},
        {"location", with([](auto& f) { f.LocationID = 3; }), {"PO-100"}},
        {"app status", with([](auto& f) { f.AppStatus = "Approved"; }), {"PO-100"}},
        {"terms", with([](auto& f) { f.TermsID = 5; }), {"PO-100"}},
        {"load", with([](auto& f) { f.LoadID = "44"; }), {"PO-300"}},
        {"load not a number", with([](auto& f) { f.LoadID = "44)"; }), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        search(c.f);
        EXPECT_EQ(OrderNumbersOf(grid), c.want);
    }
}

TEST_F(OrderNavigatorTest, GridCellsFollowTheColumnLayout)
{
    const qint64 cust = data->customer("Acme", {{"SalesAckEmail", "ack@acme.test"}, {"ShipLabelFormatID", 3}});
    const qint64 o = data->order(cust, "PO-1",
                                 {{"Total", 1234.5},
                                  {"ShipTo", "Acme Store"},
                                  {"ShipToAddress1", "1 Main St"},
                                  {"ShipToAddress2", ""},
                                  {"ShipToCity", "Akron"},
                                  {"ShipToState", "OH"},
                                  {"ShipToZip", "44301"},
                                  {"ApprovedDate", QDateTime(QDate(2026, 3, 2), QTime(15, 5, 10))},
                                  {"ApprovedBy", "Kim"}});
    const qint64 plain = data->order(data->customer("Birch"), "PO-2", {{"ShipToAddress2", "Suite 4"}});
    // Two dock appointments: the order is listed once for each.
    db().exec("INSERT INTO ShipLoad (OrderID, ShipDate, ShipTime, LoadID) VALUES (:o, :d, '10:00 AM', 12)",
              {{":o", o}, {":d", QDate(2026, 3, 6)}});
    db().exec("INSERT INTO ShipLoad (OrderID, ShipDate, ShipTime, LoadID) VALUES (:o, :d, '2:00 PM', 13)",
              {{":o", o}, {":d", QDate(2026, 3, 7)}});
    search();
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.TextMatrix(0, NavCol::OrderNo), "Order No | ID");
    EXPECT_EQ(grid.TextMatrix(0, NavCol::ShipLabelFormatID), "Ship Label Format ID");
    int r = 1;
    EXPECT_EQ(grid.TextMatrix(r, NavCol::OrderNo), "PO-1 | " + QString::number(o));
    EXPECT_EQ(grid.TextMatrix(r, NavCol::OrderID), QString::number(o));
    EXPECT_EQ(grid.TextMatrix(r, NavCol::OrderDate), "3/1/2026");
    EXPECT_EQ(grid.TextDisplay(r, NavCol::Total), "$1,234.5");
    QStringList sched{grid.TextMatrix(1, NavCol::SchedShip), grid.TextMatrix(2, NavCol::SchedShip)};
    sched.sort();
    EXPECT_EQ(sched, (QStringList{"03/06/26 10:00 AM", "03/07/26 2:00 PM"}));
    EXPECT_EQ(grid.TextMatrix(r, NavCol::ShipTo), "Acme Store, 1 Main St, Akron, OH 44301");
    EXPECT_EQ(grid.TextMatrix(r, NavCol::SalesAckEmail), "ack@acme.test");
    EXPECT_EQ(grid.TextMatrix(r, NavCol::CITNotes), "3/2/2026 3:05:10 PM - Kim");
    EXPECT_EQ(grid.TextMatrix(r, NavCol::ShipLabelFormatID), "3");
    const int p = RowOfOrder(grid, "PO-2");
    EXPECT_EQ(grid.TextMatrix(p, NavCol::OrderNo), "PO-2 | " + QString::number(plain));
    EXPECT_EQ(grid.TextMatrix(p, NavCol::ShipTo), ", , Suite 4, ,  ");
    EXPECT_EQ(grid.TextMatrix(p, NavCol::SchedShip), "");
    EXPECT_EQ(grid.TextMatrix(p, NavCol::LoadID), "0");
    EXPECT_EQ(grid.TextMatrix(p, NavCol::ShipLabelFormatID), "0");
    EXPECT_EQ(grid.TextMatrix(p, NavCol::CITNotes), "");
    EXPECT_EQ(grid.ColAlignment(NavCol::LoadID), GridAlign::Center);
    EXPECT_NE(grid.ColAlignment(NavCol::PlantTicket), GridAlign::Center);
}

// The search comes a page at a time, a group of customers each: the pages
// must follow one another as one statement sorting every order gives them,
// with customers named alike but for case kept together (their orders
// interleave by date), and orders without a named customer first.
TEST_F(OrderNavigatorTest, PagesFollowOneAnotherAsOneSortedStatement)
{
    // Named alike, placed where the first group of customers ends.
    const std::vector<qint64> customers = customersWithOrders(30, {"Cust 18", "CUST 18", "cust 18"});
    const qint64 nameless = db().insert("INSERT INTO Customer (Name) VALUES (NULL)");
    data->order(nameless, "PO-nameless");
    data->order(0, "PO-no customer", {{"CustomerID", QVariant()}});
    data->order(0, "PO-no date", {{"CustomerID", customers[3]}, {"OrderDate", QVariant()}});

    QStringList want;
    for (const Row& r : db().all("SELECT Orders.OrderNumber FROM Orders LEFT JOIN Customer ON Orders.CustomerID = Customer.ID"
                                 " ORDER BY CASE WHEN Customer.Name IS NULL THEN 0 ELSE 1 END, Customer.Name,"
                                 " CASE WHEN Orders.OrderDate IS NULL THEN 1 ELSE 0 END, Orders.OrderDate DESC,"
                                 " Orders.OrderNumber"))
        want << r.value(0).toString();
    ASSERT_EQ(want.size(), 69);

    // One row at a time asked.
    auto feed = OrderSearchFeed(db(), {});
    feed->start(grid);
    while (feed->more(grid, 1)) {
    }
    EXPECT_EQ(feed->added(), 69);
    EXPECT_EQ(OrderNumbersOf(grid), want);
    // Read whole, the same.
    EXPECT_EQ(FillOrderGrid(db(), grid, {}), 69);
    EXPECT_EQ(OrderNumbersOf(grid), want);
}

// Past the first customers the orders of many customers come by one
// statement and are put in order in memory: that order must be the one
// the engine sorting everything gives, for customers named alike but for
// case (one of them the last of the first customers, others deeper),
// order numbers that differ by case or are missing, orders without a date,
// orders listed twice, and orders of no customer or of a customer without
// a name; filtered or not, a row at a time or whole.
TEST_F(OrderNavigatorTest, OrdersPastTheFirstCustomersFollowTheEnginesOrder)
{
    // "Cust 63" is the 64th name: its twins must come with it.
    const std::vector<qint64> customers =
        customersWithOrders(90, {"CUST 63", "cust 63", "Cust 70", "CUST 70", "cust 89"}, true);
    const qint64 nameless = db().insert("INSERT INTO Customer (Name) VALUES (NULL)");
    const qint64 c70 = customers[70];
    // One customer, one date: numbers by letters A to Z without regard to
    // case, others by their code points (those beyond U+FFFF last), a
    // missing number first.
    for (const char* number : {"b2", "\xF0\x9D\x94\xB8-1", "A10", "\xC3\xA9-1", "a3", "\xEF\xAC\x81-1", "B1", "\xC3\x89-1"})
        data->order(c70, QString::fromUtf8(number), {{"OrderDate", QDate(2026, 5, 5)}});
    data->order(c70, "", {{"OrderDate", QDate(2026, 5, 5)}, {"OrderNumber", QVariant()}});
    data->order(c70, "PO-undated", {{"OrderDate", QVariant()}});
    const qint64 twice = data->order(customers[80], "PO-twice", {{"OrderDate", QDate(2026, 6, 1)}});
    for (int load : {12, 13})
        db().exec("INSERT INTO ShipLoad (OrderID, ShipDate, ShipTime, LoadID) VALUES (:o, :d, '10:00 AM', :l)",
                  {{":o", twice}, {":d", QDate(2026, 6, 2)}, {":l", load}});
    data->order(nameless, "PO-nameless");
    data->order(0, "PO-no customer", {{"CustomerID", QVariant()}});
    data->order(0, "PO-gone customer", {{"CustomerID", 999999}});

    OrderNavigatorFilters open;
    open.Statuses = {"Open"};
    for (const OrderNavigatorFilters& f : {OrderNavigatorFilters{}, open}) {
        SCOPED_TRACE(f.Statuses.join(",").toStdString());
        QStringList want;
        for (const Row& r :
             db().all(QStringLiteral(
                          "SELECT Orders.OrderNumber FROM Orders LEFT JOIN Customer ON Orders.CustomerID = Customer.ID"
                          " LEFT JOIN ShipLoad ON Orders.ID = ShipLoad.OrderID %1"
                          " ORDER BY CASE WHEN Customer.Name IS NULL THEN 0 ELSE 1 END, Customer.Name,"
                          " CASE WHEN Orders.OrderDate IS NULL THEN 1 ELSE 0 END, Orders.OrderDate DESC,"
                          " CASE WHEN Orders.OrderNumber IS NULL THEN 0 ELSE 1 END, Orders.OrderNumber")
                          .arg(f.Statuses.isEmpty() ? QString() : QStringLiteral("WHERE Orders.Status = 'Open'"))))
            want << r.value(0).toString();
        ASSERT_GT(want.size(), 100);
        // One row at a time asked: the first customers at once, the rest
        // over many calls.
        auto feed = OrderSearchFeed(db(), f);
        feed->start(grid);
        int pages = 0;
        for (bool more = true; more; ++pages)
            more = feed->more(grid, 1);
        EXPECT_GT(pages, 100);
        EXPECT_EQ(feed->added(), want.size());
        EXPECT_EQ(OrderNumbersOf(grid), want);
        EXPECT_EQ(FillOrderGrid(db(), grid, f), want.size());
        EXPECT_EQ(OrderNumbersOf(grid), want);
        // Each order's cells stay with it.
        const int r = RowOfOrder(grid, "PO-twice");
        ASSERT_GT(r, 0);
        EXPECT_EQ(grid.TextMatrix(r, NavCol::OrderID), QString::number(twice));
        EXPECT_EQ(grid.TextMatrix(r + 1, NavCol::OrderNo), "PO-twice | " + QString::number(twice));
        QStringList loads{grid.TextMatrix(r, NavCol::LoadID), grid.TextMatrix(r + 1, NavCol::LoadID)};
        loads.sort();
        EXPECT_EQ(loads, (QStringList{"12", "13"}));
    }
}

TEST_F(OrderNavigatorTest, AnEmptySearchLeavesTheHeaderRowOnly)
{
    OrderNavigatorFilters f;
    f.OrderID = "999";
    search(f);
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(grid.Cols(), NavCol::Count);
}

// The line panel: schedules, the latest schedule row off the stock lines,
// and the line colours.
TEST_F(OrderNavigatorTest, LinePanelShowsSchedulesAndColoursProducedLines)
{
    const qint64 o = data->order(data->customer("Acme"), "PO-1");
    const qint64 sew = data->productionLine("Sewing 1");
    const qint64 stock = data->productionLine("Stock Line");
    const QDate d1(2026, 3, 2), d2(2026, 3, 9);
    data->line(o, 1, 4);  // split over two dates, the later one scanned
    const qint64 early = data->scheduleRow(o, 1, sew, d1, 2, 0);
    const qint64 late = data->scheduleRow(o, 1, sew, d2, 2, 2, false, 2);
    db().exec("INSERT INTO ScheduleCutDetail (SIID, CutDate) VALUES (:s, :d)", {{":s", late}, {":d", QDate(2026, 3, 8)}});
    db().exec("INSERT INTO ScheduleCutDetail (SIID, CutDate) VALUES (:s, :d)", {{":s", early}, {":d", QDate(2026, 3, 1)}});
    data->line(o, 2, 3);  // only on a stock line
    data->scheduleRow(o, 2, stock, d1, 3, 0);
    data->line(o, 3, 0);  // not scheduled, nothing ordered
    data->line(o, 4, 2);  // not scheduled
    data->line(o, 5, 2);  // scanned, pillows still owed
    data->scheduleRow(o, 5, sew, d1, 2, 2, true);
    data->line(o, 6, 2);  // scanned on its latest date only partly
    data->scheduleRow(o, 6, sew, d2, 2, 1);

    FillOrderLines(db(), grid, o);
    ASSERT_EQ(grid.Rows(), 7);
    EXPECT_EQ(grid.TextMatrix(0, LineCol::QtyCut), "Qty Cut");
    const struct {
        int row;
        const char* schedule;
        const char* production;
        const char* cutDate;
        const char* qtyCut;
        VbColor colour;
    } want[] = {
        {1, "2026/03/02 - Sewing 1 - 2 / 2026/03/09 - Sewing 1 - 2 / ", "2", "3/8/2026", "2", kGreen},
        {2, "2026/03/02 - Stock Line - 3 / ", "0", "", "", kGreen},
        {3, "", "0", "", "", kGreen},
        {4, "", "0", "", "", NoColor},
        {5, "2026/03/02 - Sewing 1 - 2 / ", "2", "", "0", kLightYellow},
        {6, "2026/03/09 - Sewing 1 - 2 / ", "1", "", "0", NoColor},
    };
    for (const auto& w : want) {
        SCOPED_TRACE(w.row);
        EXPECT_EQ(grid.TextMatrix(w.row, LineCol::Row), QString::number(w.row));
        EXPECT_EQ(grid.TextMatrix(w.row, LineCol::Schedule), w.schedule);
        EXPECT_EQ(grid.TextMatrix(w.row, LineCol::Production), w.production);
        EXPECT_EQ(grid.TextMatrix(w.row, LineCol::CutDate), w.cutDate);
        EXPECT_EQ(grid.TextMatrix(w.row, LineCol::QtyCut), w.qtyCut);
        EXPECT_EQ(grid.CellBackColor(w.row, LineCol::QtyCut), w.colour);
    }
    EXPECT_EQ(grid.TextMatrix(1, LineCol::Description), "  (//)");
}

// The row sets: the selected rows, the block between the current row and
// the selection's end, all rows; the header never counts.
TEST_F(OrderNavigatorTest, RowSetsOfTheOrderGrid)
{
    grid.setCols(NavCol::Count);
    grid.setSelectionMode(GridSelectionMode::ListBox);
    grid.AddItem("h");
    for (int i = 1; i <= 5; ++i) {
        grid.AddItem({});
        grid.setTextMatrix(i, NavCol::OrderID, QString::number(100 + i));
        grid.setTextMatrix(i, NavCol::ShipLabelFormatID, i == 2 ? "4" : "0");
    }
    grid.setFixedRows(1);
    EXPECT_TRUE(SelectedOrderRows(grid).isEmpty());

    grid.clickCell(4, 0, false, false);
    grid.clickCell(2, 0, false, true);   // shift: rows 2 to 4
    grid.clickCell(5, 0, true, false);   // ctrl: row 5 too, and current
    EXPECT_EQ(SelectedOrderRows(grid), (QList<int>{2, 3, 4, 5}));
    EXPECT_EQ(CurrentOrderRow(grid), 5);
    EXPECT_EQ(OrderIDsOf(grid, AllOrderRows(grid)).join(','), "101,102,103,104,105");

    grid.Select(4, 0, 2, 0);  // current row below the selection's end
    EXPECT_EQ(SelectedOrderBlock(grid), (QList<int>{2, 3, 4}));

    const ShipLabelSplit split = SplitShipLabelOrders(grid, {1, 2, 3});
    EXPECT_EQ(split.reportList, "101,103");
    EXPECT_EQ(split.rawList, "102");
}

TEST_F(OrderNavigatorTest, SearchReportArgumentsFollowTheReportsOrder)
{
    SearchReportFilters f;
    f.CustomerID = "12";
    f.OrderNumber = "PO";
    f.Statuses = {"Open", "Partially Shipped"};
    f.State = "OH";
    f.OrderDate = true;
    f.StartDate = "9/1/2026";
    f.EndDate = "2/28/2027";
    f.SalesRepID = "3";
    f.LocationID = "4";
    f.HideCS = true;
    f.AppStatus = "Held";
    f.Group = "Dealers";
    f.OrderID = "77";
    EXPECT_EQ(SearchReportArgs(f), (QVariantList{"12", "PO", "'Open','Partially Shipped'", "OH", 1, "9/1/2026", "2/28/2027",
                                                 "3", "4", true, false, "Held", false, "Dealers", "77"}));
    EXPECT_EQ(ShortReportArgs(f, true), (QVariantList{"12", "PO", "'Open','Partially Shipped'", "OH", 1, "9/1/2026", "2/28/2027",
                                                      "3", "4", "77", true, false, true, "Held", false, "Dealers"}));
    EXPECT_EQ(StatusListText({}), "");
}

} // namespace
