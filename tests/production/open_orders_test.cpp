/*
 * Tests open-order listing and schedule moves without the form. LoadOrdersGrid, and the paging
 * feed from OpenOrdersGridFeed, fill a Grid from Orders, OrderItems and ScheduleItems under an
 * OpenOrderFilter. SelectedOrderLines and SelectedScheduleRows turn a grid selection into what to
 * move, and MoveOrderLines and MoveScheduleRows write the move. The fixture helpers insert orders,
 * lines and schedule rows straight into the database, and each test reads the grid back cell by
 * cell or checks the stored rows. Paged reads are compared with a single read, and concurrent
 * moves run on separate connections through RunTogether.
 */
#include "production/OpenOrderLines.h"
#include "production/ScheduleMoves.h"
#include "runtime/Clock.h"
#include "ScheduleFixture.h"
#include "support/Transactions.h"

#include <gtest/gtest.h>
#include <QSet>
#include <algorithm>

using namespace oe;
using namespace oe::test;

namespace {

// Open orders of the fixture's plant: each test adds its orders and lines.
class OpenOrdersTest : public ScheduleFixture {
protected:
    // Status, ship date and AppStatus are QVariants so a test can store NULL; delivery is always
    // 3/9/2024, which is why ReqShip reads "3/1/2024 - 3/9/2024" by default.
    qint64 newOrder(const QString& number, qint64 cust, const QVariant& status = "Open", const QVariant& app = {},
                    const QDate& ordered = {2024, 2, 1}, const QVariant& ship = QDate(2024, 3, 1))
    {
        return db().insert("INSERT INTO Orders (OrderNumber, CustomerID, Status, AppStatus, OrderDate, RequestedShipDate, "
                           "RequestedDeliveryDate) VALUES (:n, :c, :s, :a, :o, :r, :d)",
                           {{":n", number}, {":c", cust}, {":s", status}, {":a", app}, {":o", ordered}, {":r", ship},
                            {":d", QDate(2024, 3, 9)}});
    }
    // A style of 0 means the fixture's sofa; shipped is a QVariant so a line can have a NULL
    // shipped quantity.
    void orderLine(qint64 ord, int row, double qty, const QVariant& shipped = 0, qint64 style = 0)
    {
        db().insert("INSERT INTO OrderItems (OrderID, Row, ItemName, ItemID, Size1, Size1ID, Size2, Size2ID, Color, "
                    "ColorID, Quantity, Shipped) VALUES (:o, :r, 'Sofa', :i, 'Red', :a, 'Plain', :b, 'None', :c, :q, :s)",
                    {{":o", ord}, {":r", row}, {":i", style ? style : sofa}, {":a", red}, {":b", plain}, {":c", none},
                     {":q", qty}, {":s", shipped}});
    }
    // Places a schedule row for an order line at position pos on a line, with qty pieces, and
    // returns its ID.
    qint64 scheduled(qint64 ord, int row, qint64 sched, qint64 line, int pos, int qty)
    {
        return db().insert("INSERT INTO ScheduleItems (SchedID, LineID, LineOrder, ItemID, Qty, OrderID, OrderRow) "
                           "VALUES (:s, :l, :p, :i, :q, :o, :r)",
                           {{":s", sched}, {":l", line}, {":p", pos}, {":i", sofa}, {":q", qty}, {":o", ord}, {":r", row}});
    }
    // A default filter lists only lines with something unscheduled, ordered by ship date, as the
    // first tests show.
    void loadOrders(OpenOrderFilter f = {}) { LoadOrdersGrid(db(), grid, f); }
    // Each data row as "Status OrderID/Row UnSched Sched Info".
    QStringList rows() const
    {
        QStringList out;
        // Info is empty on Open rows, so trimming drops the trailing space and an Open row reads
        // like "Open <order>/1 5 0".
        for (int r = 1; r < grid.Rows(); ++r)
            out << QString("%1 %2/%3 %4 %5 %6")
                       .arg(grid.TextMatrix(r, OrderCol::Status), grid.TextMatrix(r, OrderCol::OrderID),
                            grid.TextMatrix(r, OrderCol::Row), grid.TextMatrix(r, OrderCol::UnSched),
                            grid.TextMatrix(r, OrderCol::Sched), grid.TextMatrix(r, OrderCol::Info))
                       .trimmed();
        return out;
    }
    // Every cell of every row, the header's included.
    static QStringList text(const Grid& g)
    {
        QStringList out;
        for (int r = 0; r < g.Rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < g.Cols(); ++c)
                cells << g.TextMatrix(r, c);
            out << cells.join(u'|');
        }
        return out;
    }
    QString key(qint64 ord, int row) const { return QString("%1/%2").arg(ord).arg(row); }
    qint64 sumScheduled(qint64 ord, int row)
    {
        // COALESCE turns a line with no schedule rows into 0 rather than NULL.
        return db().scalar("SELECT COALESCE(SUM(Qty), 0) FROM ScheduleItems WHERE OrderID = :o AND OrderRow = :r",
                           {{":o", ord}, {":r", row}})
            .toLongLong();
    }
};

TEST_F(OpenOrdersTest, ListsOnlyLinesThatStillNeedProduction)
{
    // Makes the chair a non-inventory item, so the line at row 3 that uses it is left out.
    db().exec("UPDATE Item SET NonInventory = 1 WHERE ID = :c", {{":c", chair}});
    const qint64 open = newOrder("A-1", customer);
    orderLine(open, 1, 5);         // listed
    orderLine(open, 2, 5, 5);      // fully shipped
    orderLine(open, 3, 5, 0, chair);  // a non-inventory style
    orderLine(open, 4, 5, QVariant());  // nothing shipped yet: listed
    orderLine(open, 5, 5);              // naming no item: passed over while any item makes nothing
    // Row 5 is stored with no item at all.
    db().exec("UPDATE OrderItems SET ItemID = NULL WHERE OrderID = :o AND Row = 5", {{":o", open}});
    const qint64 voided = newOrder("A-2", customer, "Void");
    orderLine(voided, 1, 5);
    const qint64 closed = newOrder("A-3", customer, "closed");
    orderLine(closed, 1, 5);
    orderLine(999999, 1, 5);  // its order is missing
    loadOrders();
    // Only rows 1 and 4 remain; each reads 5 unscheduled and 0 scheduled, with an empty Info
    // because it has no schedule rows.
    EXPECT_EQ(rows(), QStringList({"Open " + key(open, 1) + " 5 0", "Open " + key(open, 4) + " 5 0"}));
    EXPECT_EQ(grid.Cols(), 22);
    EXPECT_EQ(grid.TextMatrix(0, OrderCol::ReqShip), "Req. Ship/Delivery");
    EXPECT_EQ(grid.TextMatrix(1, OrderCol::ReqShip), "3/1/2024 - 3/9/2024");
    EXPECT_EQ(grid.TextMatrix(1, OrderCol::OrderDate), "2/1/2024");
    EXPECT_EQ(grid.TextMatrix(1, OrderCol::Customer), "Acme Furniture");
    EXPECT_EQ(grid.TextMatrix(1, OrderCol::ColorID), QString::number(none));
    // With unscheduled-only on, the ID, status and scheduling columns stay hidden; the next test
    // shows Sched and Info appearing when it is off.
    for (int c : {OrderCol::Status, OrderCol::ItemID, OrderCol::Size1ID, OrderCol::Size2ID, OrderCol::Misc,
                  OrderCol::ColorID, OrderCol::Open, OrderCol::Sched, OrderCol::Info})
        EXPECT_TRUE(grid.ColHidden(c)) << c;
    EXPECT_FALSE(grid.ColHidden(OrderCol::UnSched));
    EXPECT_EQ(grid.ColWidth(OrderCol::Customer), 2600);

    // No item makes nothing: the chair's line and the one naming no item
    // are listed as well.
    db().exec("UPDATE Item SET NonInventory = 0");
    loadOrders();
    EXPECT_EQ(rows(), QStringList({"Open " + key(open, 1) + " 5 0", "Open " + key(open, 3) + " 5 0",
                                   "Open " + key(open, 4) + " 5 0", "Open " + key(open, 5) + " 5 0"}));

    db().exec("DELETE FROM OrderItems");
    loadOrders();
    // With no lines, only the header remains, and it keeps all 22 columns.
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(grid.Cols(), 22);
}

// The quantities of Open and Sched rows, with and without "Unsched. Orders
// Only"; schedule rows come under their line by date, then line name.
TEST_F(OpenOrdersTest, OpenAndScheduledRowsOfEachLine)
{
    const qint64 mar4 = schedule(mon), mar5 = schedule(mon.addDays(1));
    const qint64 o = newOrder("B-1", customer);
    orderLine(o, 1, 5);  // 2 + 3 scheduled: fully
    scheduled(o, 1, mar5, lineA, 1, 3);
    scheduled(o, 1, mar4, lineB, 1, 2);
    orderLine(o, 2, 5);  // 2 scheduled
    scheduled(o, 2, mar4, lineB, 2, 2);
    orderLine(o, 3, 5);  // scheduled above its quantity
    scheduled(o, 3, mar4, lineA, 1, 7);
    orderLine(o, 4, 10, 4);  // shipped 4, nothing scheduled
    const QString s4 = QString::number(mar4), s5 = QString::number(mar5);

    loadOrders();
    // Row 1 (2 + 3 = 5 of 5) and row 3 (7 of 5) have nothing left and drop out; row 2 has 5 - 2 =
    // 3 unscheduled; row 4 shows 10, because its 4 shipped are not subtracted.
    EXPECT_EQ(rows(), QStringList({"Open " + key(o, 2) + " 3 2", "Open " + key(o, 4) + " 10 0"}));

    OpenOrderFilter all;
    all.unscheduledOnly = false;
    loadOrders(all);
    EXPECT_EQ(rows(), QStringList({
                          "Sched " + s4 + "/1 0 2 3/4/2024 - B Line",
                          "Sched " + s5 + "/1 0 3 3/5/2024 - A Line",
                          "Open " + key(o, 2) + " 3 2",
                          "Sched " + s4 + "/2 3 2 3/4/2024 - B Line",
                          "Sched " + s4 + "/3 -2 7 3/4/2024 - A Line",
                          "Open " + key(o, 4) + " 10 0",
                      }));
    EXPECT_FALSE(grid.ColHidden(OrderCol::Sched));
    EXPECT_FALSE(grid.ColHidden(OrderCol::Info));
    // Open is ordered less shipped; the Sched rows carry the line's figures.
    EXPECT_EQ(grid.TextMatrix(6, OrderCol::Open), "6");
    EXPECT_EQ(grid.TextMatrix(6, OrderCol::Shipped), "4");
    EXPECT_EQ(grid.TextMatrix(4, OrderCol::Ordered), "5");
    EXPECT_EQ(grid.TextMatrix(4, OrderCol::AppStatus), "");
}

TEST_F(OpenOrdersTest, OrdersOnHoldArePaintedRed)
{
    // Of these cases only "Production Hold" and "Held" paint red; lowercase "held" does not, so
    // the match heeds letter case.
    const struct {
        const char* status;
        bool red;
    } cases[] = {{"Production Hold", true}, {"Held", true}, {"held", false}, {"Approved", false}, {nullptr, false}};
    const qint64 sched = schedule(mon);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status ? c.status : "null");
        // Clearing lines and schedule rows leaves the earlier cases' orders with nothing to list.
        db().exec("DELETE FROM OrderItems");
        db().exec("DELETE FROM ScheduleItems");
        const qint64 o = newOrder("H", customer, "Open", c.status ? QVariant(c.status) : QVariant());
        orderLine(o, 1, 5);
        scheduled(o, 1, sched, lineA, 1, 2);
        OpenOrderFilter all;
        all.unscheduledOnly = false;
        loadOrders(all);
        // Header, the Open row and its Sched row.
        ASSERT_EQ(grid.Rows(), 3);
        // Both rows are painted alike in columns 0, 2 and 21.
        for (int r : {1, 2})
            for (int col : {0, 2, 21})
                EXPECT_EQ(grid.CellBackColor(r, col), c.red ? RGB(255, 0, 0) : NoColor) << r << "," << col;
        // AppStatus shows on the Open row only; the Sched row's is blank.
        EXPECT_EQ(grid.TextMatrix(1, OrderCol::AppStatus), c.status ? c.status : "");
        EXPECT_EQ(grid.TextMatrix(2, OrderCol::AppStatus), "");
    }
}

TEST_F(OpenOrdersTest, FiltersAndSortOrders)
{
    const qint64 zed = db().insert("INSERT INTO Customer (Name) VALUES ('Zed Homes')");
    // Order dates 2/1, 2/2, 2/3; ship dates 3/3, none, 3/1.
    const qint64 a = newOrder("N-2", zed, "Open", {}, {2024, 2, 1}, QDate(2024, 3, 3));
    const qint64 b = newOrder("N-1", customer, "Open", {}, {2024, 2, 2}, QVariant());
    const qint64 c = newOrder("N-3", customer, "Open", {}, {2024, 2, 3}, QDate(2024, 3, 1));
    for (qint64 o : {a, b, c})
        orderLine(o, 1, 1);
    auto order = [&](OpenOrderFilter f) {
        loadOrders(f);
        QList<qint64> ids;
        for (int r = 1; r < grid.Rows(); ++r)
            ids << grid.TextMatrix(r, OrderCol::OrderID).toLongLong();
        return ids;
    };
    using Sort = OpenOrderFilter::Sort;
    OpenOrderFilter f;
    EXPECT_EQ(order(f), QList<qint64>({b, c, a}));  // no ship date first
    f.sort = Sort::OrderDate;
    EXPECT_EQ(order(f), QList<qint64>({a, b, c}));
    f.sort = Sort::Customer;
    EXPECT_EQ(order(f), QList<qint64>({b, c, a}));  // Acme N-1, Acme N-3, Zed
    f.customerId = zed;
    EXPECT_EQ(order(f), QList<qint64>({a}));
    // Resetting drops the customer filter and puts the sort back to ship date.
    f = {};
    // Ranges include both ends: 2/2 to 2/3 keeps b and c.
    f.orderDates = OpenOrderFilter::Range{{2024, 2, 2}, {2024, 2, 3}};
    EXPECT_EQ(order(f), QList<qint64>({b, c}));
    // Ranges combine: b has no ship date, so the ship range drops it and leaves only c.
    f.shipDates = OpenOrderFilter::Range{{2024, 3, 1}, {2024, 3, 3}};
    EXPECT_EQ(order(f), QList<qint64>({c}));
}

// Every status but "Closed" and "Void", in any letter case, is open,
// those sorting before "Closed", between the two and after "Void" alike; a
// NULL status is not. The customer and date filters hold for each of them.
TEST_F(OpenOrdersTest, EveryStatusButClosedAndVoidIsOpenUnderEachFilter)
{
    const qint64 zed = db().insert("INSERT INTO Customer (Name) VALUES ('Zed Homes')");
    const struct {
        QVariant status;
        bool open;
    } statuses[] = {
        {"", true},         {"Approved", true}, {"CLOSED", false}, {"Closed", false}, {"closed", false},
        {"Open", true},     {"VOID", false},    {"void", false},   {"Voided", true},  {"Waiting", true},
        {QVariant(), false},
    };
    QList<qint64> acmeOpen, zedOpen, zedLateOpen;
    for (const auto& s : statuses) {
        // Each status gets three orders: Acme's and Zed's, ordered 2/1 and shipping 3/1, and a
        // late Zed order of 5/1 shipping 6/1 that only the date filters single out.
        const qint64 a = newOrder("A", customer, s.status, {}, {2024, 2, 1});
        const qint64 z = newOrder("Z", zed, s.status, {}, {2024, 2, 1});
        const qint64 late = newOrder("Z", zed, s.status, {}, {2024, 5, 1}, QDate(2024, 6, 1));
        for (qint64 o : {a, z, late})
            orderLine(o, 1, 1);
        if (s.open) {
            acmeOpen << a;
            zedOpen << z << late;
            zedLateOpen << late;
        }
    }
    // IDs are sorted so that only which orders are listed counts, not their order.
    auto listed = [&](const OpenOrderFilter& f) {
        loadOrders(f);
        QList<qint64> ids;
        for (int r = 1; r < grid.Rows(); ++r)
            ids << grid.TextMatrix(r, OrderCol::OrderID).toLongLong();
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    auto sorted = [](QList<qint64> ids) {
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    OpenOrderFilter f;
    EXPECT_EQ(listed(f), sorted(acmeOpen + zedOpen));
    f.customerId = zed;
    EXPECT_EQ(listed(f), sorted(zedOpen));
    f = {};
    f.orderDates = OpenOrderFilter::Range{{2024, 4, 1}, {2024, 5, 31}};
    EXPECT_EQ(listed(f), sorted(zedLateOpen));
    f = {};
    // A one-day range, 6/1 to 6/1, still matches the late orders.
    f.shipDates = OpenOrderFilter::Range{{2024, 6, 1}, {2024, 6, 1}};
    EXPECT_EQ(listed(f), sorted(zedLateOpen));
}

// The grid a page at a time, as the screen fills it, against the same
// search read by one statement: every page starts with an order's first
// line, and orders of customers named alike but for letter case, sharing a
// ship date, come in the same order either way.
TEST_F(OpenOrdersTest, PagesEndBetweenOrdersAndKeepTheOrderOfOneRead)
{
    QList<qint64> customers;
    for (const char* name : {"bond", "Bond", "BOND"})
        customers << db().insert("INSERT INTO Customer (Name) VALUES (:n)", {{":n", QString(name)}});
    const qint64 sched = schedule(mon);
    // 40 orders, fewer than the first page reads at once, more than small
    // pages take; line 1 of every fifth order two thirds scheduled.
    for (int i = 0; i < 40; ++i) {
        // Numbers repeat every 6, customers cycle every 3 and ship dates alternate between 3/1 and
        // 3/2, so many orders tie under each sort.
        const qint64 o = newOrder(QString("K-%1").arg(i % 6), customers[i % 3], "Open", {}, {2024, 2, 1},
                                  QDate(2024, 3, 1 + i % 2));
        // Order i has 1 + i % 3 lines of 3 pieces: 14 orders with one line, 13 with two and 13
        // with three, 79 lines in all.
        for (int row = 1; row <= 1 + i % 3; ++row)
            orderLine(o, row, 3);
        if (i % 5 == 0) {
            scheduled(o, 1, sched, lineA, i, 1);
            scheduled(o, 1, sched, lineB, i, 1);
        }
    }
    using Sort = OpenOrderFilter::Sort;
    for (Sort sort : {Sort::ShipDate, Sort::Customer}) {
        for (bool unscheduledOnly : {true, false}) {
            SCOPED_TRACE(QString("sort %1, unscheduled only %2").arg(int(sort)).arg(unscheduledOnly).toStdString());
            OpenOrderFilter f;
            f.sort = sort;
            f.unscheduledOnly = unscheduledOnly;
            Grid whole;
            const std::unique_ptr<GridFeed> one = OpenOrdersGridFeed(db(), f);
            one->start(whole);
            EXPECT_FALSE(one->more(whole, kWholeFillPage));  // one page, one statement
            // Every line keeps something unscheduled, so there are 79 Open rows either way; with
            // Sched rows shown, 8 × 2 = 16 more make 95.
            ASSERT_EQ(whole.Rows(), 1 + (unscheduledOnly ? 79 : 95));

            Grid paged;
            const std::unique_ptr<GridFeed> feed = OpenOrdersGridFeed(db(), f);
            feed->start(paged);
            QList<int> starts;
            // A page size of 1 is below any order's line count, so each row count recorded here is
            // where the next page begins, and every such row must be an order's first line.
            for (bool more = true; more;) {
                starts << paged.Rows();
                more = feed->more(paged, 1);
            }
            EXPECT_GE(starts.size(), 3);
            for (int r : starts) {
                EXPECT_EQ(paged.TextMatrix(r, OrderCol::Status), "Open") << "row " << r;
                EXPECT_EQ(paged.TextMatrix(r, OrderCol::Row), "1") << "row " << r;
            }
            // Paging must give the same cells, in the same order, as the single read.
            EXPECT_EQ(text(paged), text(whole));
        }
    }
}

// Orders without a customer's name, an order number or a date come first
// under each sort; customers named alike but for letter case share a place,
// their orders going by number, letter case aside; the order ID decides last.
TEST_F(OpenOrdersTest, EmptyValuesFirstAndNamesAlikeShareAPlace)
{
    const qint64 shouting = db().insert("INSERT INTO Customer (Name) VALUES ('ACME FURNITURE')");
    const qint64 nameless = db().insert("INSERT INTO Customer (Name) VALUES (NULL)");
    const qint64 zed = db().insert("INSERT INTO Customer (Name) VALUES ('Zed Homes')");
    // missing names a customer ID that has no customer row.
    const QVariant noCustomer, missing = 999999, noNumber, noDate;
    struct Listed {
        const char* name;
        QVariant number, customer;
        QDate ordered;
        QVariant ship;
    };
    const QDate feb1(2024, 2, 1), feb2(2024, 2, 2);
    const QVariant mar1 = QDate(2024, 3, 1), mar2 = QDate(2024, 3, 2);
    const Listed listed[] = {
        {"zed", "A-1", zed, feb1, mar1},
        {"acme n-2", "n-2", customer, feb2, mar1},
        {"ACME N-1", "N-1", shouting, feb1, mar2},
        {"acme unnumbered", noNumber, customer, feb2, mar2},
        {"nameless", "X-1", nameless, feb2, mar1},
        {"missing", "X-2", missing, feb1, noDate},
        {"none", "X-1", noCustomer, feb1, mar1},
        {"none again", "X-1", noCustomer, feb1, mar1},
    };
    QHash<qint64, QString> names;
    for (const Listed& l : listed) {
        const qint64 o = db().insert("INSERT INTO Orders (OrderNumber, CustomerID, Status, OrderDate, RequestedShipDate) "
                                     "VALUES (:n, :c, 'Open', :o, :r)",
                                     {{":n", l.number}, {":c", l.customer}, {":o", l.ordered}, {":r", l.ship}});
        orderLine(o, 1, 1);
        names.insert(o, l.name);
    }
    using Sort = OpenOrderFilter::Sort;
    // Under Customer, an empty name ties with no customer and with a missing customer, so the
    // number decides: the three X-1 orders by ID, then X-2. The two Acme spellings share a place,
    // the unnumbered order first, then N-1 before n-2. Under ShipDate the undated order leads, and
    // ties on a date follow that same customer order. Under OrderDate the 2/1 orders start with
    // the two customerless X-1s, then the missing customer's X-2.
    const struct {
        Sort sort;
        QStringList names;
    } cases[] = {
        {Sort::Customer,
         {"nameless", "none", "none again", "missing", "acme unnumbered", "ACME N-1", "acme n-2", "zed"}},
        {Sort::ShipDate,
         {"missing", "nameless", "none", "none again", "acme n-2", "zed", "acme unnumbered", "ACME N-1"}},
        {Sort::OrderDate,
         {"none", "none again", "missing", "ACME N-1", "zed", "nameless", "acme unnumbered", "acme n-2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.sort));
        OpenOrderFilter f;
        f.sort = c.sort;
        loadOrders(f);
        QStringList got;
        for (int r = 1; r < grid.Rows(); ++r)
            got << names.value(grid.TextMatrix(r, OrderCol::OrderID).toLongLong());
        EXPECT_EQ(got, c.names);
    }
}

// Schedule rows under their line by date, then production line, a row
// without either first, then as they were made.
TEST_F(OpenOrdersTest, ScheduleRowsByDateThenLineEmptyFirst)
{
    const qint64 mar4 = schedule(mon), mar5 = schedule(mon.addDays(1));
    const qint64 o = newOrder("D-1", customer);
    orderLine(o, 1, 30);
    // Each row's quantity is its place under the line.
    scheduled(o, 1, mar4, lineB, 1, 5);
    scheduled(o, 1, mar5, lineA, 1, 6);
    scheduled(o, 1, mar4, lineA, 1, 3);
    // A row with no line, on Monday.
    db().insert("INSERT INTO ScheduleItems (SchedID, Qty, OrderID, OrderRow) VALUES (:s, 2, :o, 1)",
                {{":s", mar4}, {":o", o}});
    scheduled(o, 1, 999999, lineA, 1, 1);  // its schedule is missing
    scheduled(o, 1, mar4, lineA, 2, 4);
    OpenOrderFilter all;
    all.unscheduledOnly = false;
    loadOrders(all);
    const QString s4 = QString::number(mar4), s5 = QString::number(mar5);
    // Scheduled 5 + 6 + 3 + 2 + 1 + 4 = 21 of 30 leaves 9. The row whose schedule is missing comes
    // first, with no SchedID and no date. On Monday the lineless row leads, then A's two rows (3,
    // then 4), then B; Tuesday comes last.
    EXPECT_EQ(rows(), QStringList({"Open " + key(o, 1) + " 9 21", "Sched /1 9 1  - A Line", "Sched " + s4 + "/1 9 2 3/4/2024 -",
                                   "Sched " + s4 + "/1 9 3 3/4/2024 - A Line", "Sched " + s4 + "/1 9 4 3/4/2024 - A Line",
                                   "Sched " + s4 + "/1 9 5 3/4/2024 - B Line", "Sched " + s5 + "/1 9 6 3/5/2024 - A Line"}));
}

// However small the pages, the rest of a long list is read in one pass:
// no more statements than reading it at once. An order saved while the list
// fills waits for the next Refresh.
TEST_F(OpenOrdersTest, SmallPagesReadTheRestInOnePass)
{
    const qint64 sched = schedule(mon);
    for (int i = 0; i < 200; ++i) {
        const qint64 o = newOrder(QString("P-%1").arg(i), customer, "Open", {}, {2024, 2, 1}, QDate(2024, 3, 1 + i % 7));
        orderLine(o, 1, 4);
        orderLine(o, 2, 4);
        // Orders 0, 3, ..., 198, 67 in all, get one Sched row: 1 header + 400 Open rows + 67 =
        // 468.
        if (i % 3 == 0)
            scheduled(o, 2, sched, lineA, i, 1);
    }
    OpenOrderFilter all;
    all.unscheduledOnly = false;
    // Counts the statements one whole read takes, which is the budget for the paged read below.
    qint64 before = db().statementCount();
    Grid whole;
    LoadOrdersGrid(db(), whole, all);
    const qint64 atOnce = db().statementCount() - before;
    ASSERT_EQ(whole.Rows(), 1 + 400 + 67);

    before = db().statementCount();
    Grid paged;
    const std::unique_ptr<GridFeed> feed = OpenOrdersGridFeed(db(), all);
    feed->start(paged);
    ASSERT_TRUE(feed->more(paged, 20));
    // The late order's own statements are counted so they can be left out of the paged read's
    // total.
    const qint64 saving = db().statementCount();
    // Its 2/1 ship date would sort it first, so its absence from the paged grid shows that the
    // running fill does not pick it up.
    const qint64 late = newOrder("P-late", customer, "Open", {}, {2024, 1, 1}, QDate(2024, 2, 1));
    orderLine(late, 1, 4);
    const qint64 saves = db().statementCount() - saving;
    int pages = 1;
    while (feed->more(paged, 20))
        ++pages;
    // Pages of 20 rows over 468 need more than ten calls, yet the statements stay within the whole
    // read's count.
    EXPECT_GT(pages, 10);
    EXPECT_LE(db().statementCount() - before - saves, atOnce);
    EXPECT_EQ(text(paged), text(whole));
}

// Open orders far apart among closed ones, and open orders next to each
// other with a closed one among them: each read whole and a page at a time,
// a closed order's lines and schedule rows never show and no line shows
// twice.
TEST_F(OpenOrdersTest, OpenOrdersAmongClosedOnesShowOnlyTheirOwnRows)
{
    const qint64 sched = schedule(mon);
    for (int spread : {40, 0}) {
        SCOPED_TRACE(QString("closed orders between %1").arg(spread).toStdString());
        db().exec("DELETE FROM ScheduleItems");
        db().exec("DELETE FROM OrderItems");
        db().exec("DELETE FROM Orders");
        QSet<QString> expected;
        for (int i = 0; i < 12; ++i) {
            const qint64 o = newOrder(QString("S-%1").arg(i), customer, "Open", {}, {2024, 2, 1}, QDate(2024, 3, 1 + i % 3));
            orderLine(o, 1, 4);
            expected << "Open " + key(o, 1);
            // Even orders, six in all, get a schedule row on A.
            if (i % 2 == 0) {
                scheduled(o, 1, sched, lineA, i, 1);
                expected << "Sched " + QString::number(sched) + "/1";
            }
            // A spread of 40 puts forty closed orders after each open one; a spread of 0 puts one
            // closed order after each odd-numbered open order.
            for (int c = 0; c < (spread ? spread : i % 2); ++c) {
                const qint64 closed = newOrder(QString("C-%1-%2").arg(i).arg(c), customer, "Closed");
                orderLine(closed, 1, 4);
                // Closed orders' schedule rows go on B, so any B Info in the grid would be theirs.
                scheduled(closed, 1, sched, lineB, c, 1);
            }
        }
        OpenOrderFilter all;
        all.unscheduledOnly = false;
        Grid whole;
        LoadOrdersGrid(db(), whole, all);
        // 1 header + 12 Open rows + 6 Sched rows.
        ASSERT_EQ(whole.Rows(), 1 + 12 + 6);
        QSet<QString> shown;
        for (int r = 1; r < whole.Rows(); ++r) {
            EXPECT_NE(whole.TextMatrix(r, OrderCol::Info), "3/4/2024 - B Line") << "row " << r;
            shown << QString("%1 %2/%3").arg(whole.TextMatrix(r, OrderCol::Status), whole.TextMatrix(r, OrderCol::OrderID),
                                             whole.TextMatrix(r, OrderCol::Row));
        }
        EXPECT_EQ(shown, expected);

        Grid paged;
        const std::unique_ptr<GridFeed> feed = OpenOrdersGridFeed(db(), all);
        feed->start(paged);
        // Pages of 2 rows, drained to the end.
        while (feed->more(paged, 2)) {
        }
        EXPECT_EQ(text(paged), text(whole));
    }
}

// The rows a move takes: "Open" rows with something unscheduled, top down,
// whichever way the selection was made.
TEST_F(OpenOrdersTest, SelectionTakesOpenRowsTopDown)
{
    const qint64 sched = schedule(mon);
    const qint64 o = newOrder("S", customer);
    orderLine(o, 1, 5);
    scheduled(o, 1, sched, lineA, 1, 2);
    orderLine(o, 2, 4);
    OpenOrderFilter all;
    all.unscheduledOnly = false;
    loadOrders(all);
    ASSERT_EQ(grid.Rows(), 4);  // Open 1, Sched 1, Open 2
    for (auto [from, to] : {std::pair{1, 3}, std::pair{3, 1}}) {
        const std::vector<OrderLineToMove> lines = SelectedOrderLines(grid, from, to);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].orderRow, 1);
        EXPECT_EQ(lines[0].unscheduled, 3);
        EXPECT_EQ(lines[1].orderRow, 2);
        EXPECT_EQ(lines[1].orderId, o);
        EXPECT_EQ(lines[1].colorId, none);
    }
    EXPECT_TRUE(SelectedOrderLines(grid, 2, 2).empty());  // a Sched row
    grid.setTextMatrix(3, OrderCol::UnSched, "0.4");
    EXPECT_EQ(SelectedOrderLines(grid, 1, 3).size(), 1u);
}

TEST_F(OpenOrdersTest, MovedLinesContinueTheDatesRunPositions)
{
    // The clock fixes the EnteredDate of any schedule the move creates.
    Clock::set(QDateTime(mon, QTime(9, 30)));
    const qint64 o = newOrder("M", customer);
    for (int row = 1; row <= 3; ++row)
        orderLine(o, row, 10);
    const QDate tue = mon.addDays(1), wed = mon.addDays(2), thu = mon.addDays(3);
    // Tuesday: rows on other lines up to position 7; Wednesday: a schedule
    // without rows; Monday and Thursday: none.
    const qint64 tueSched = schedule(tue);
    item(tueSched, lineB, 7, 1);
    item(tueSched, lineA, 3, 1);
    const qint64 wedSched = schedule(wed);
    // Builds the line as the grid would hand it over, with qty as the grid's unscheduled figure.
    auto lineOf = [&](int row, qint64 qty) {
        return OrderLineToMove{o, row, sofa, red, plain, none, qty};
    };
    auto positions = [&](qint64 sched) {
        QList<int> out;
        // Only rows that belong to an order count, so the item() rows at 7 and 3 on Tuesday are
        // left out.
        for (const Row& r : db().all("SELECT LineOrder FROM ScheduleItems WHERE SchedID = :s AND OrderID IS NOT NULL "
                                     "ORDER BY LineOrder",
                                     {{":s", sched}}))
            out << r.value(0).toInt();
        return out;
    };

    // Thursday has no schedule, so the move creates one stamped by the planner at the fixed clock,
    // with empty Notes, and places the line at 1.
    MoveResult r = MoveOrderLines(db(), {thu, lineA, "planner"}, {lineOf(1, 4)});
    const auto created = db().one("SELECT Notes, EnteredBy, EditedBy, EnteredDate FROM Schedule WHERE ID = :s",
                                  {{":s", r.scheduleId}});
    ASSERT_TRUE(created);
    EXPECT_EQ(created->value(0).toString(), "");
    EXPECT_EQ(created->value(1).toString(), "planner");
    EXPECT_EQ(created->value(2).toString(), "planner");
    EXPECT_EQ(toDateTime(created->value(3)), QDateTime(mon, QTime(9, 30)));
    EXPECT_EQ(positions(r.scheduleId), QList<int>({1}));
    // The grid said 4; the database knows 10 are left.
    EXPECT_EQ(sumScheduled(o, 1), 10);

    // Tuesday's schedule is reused; its highest position is 7, on B, so the new rows take 8 and 9
    // even though they go on another line.
    r = MoveOrderLines(db(), {tue, lineZero, "planner"}, {lineOf(2, 10), lineOf(3, 10)});
    EXPECT_EQ(r.scheduleId, tueSched);
    EXPECT_EQ(positions(tueSched), QList<int>({8, 9}));

    r = MoveOrderLines(db(), {wed, lineA, "planner"}, {lineOf(1, 10), lineOf(2, 10)});
    EXPECT_EQ(r.scheduleId, wedSched);
    EXPECT_EQ(r.moved, 0);  // both scheduled in full meanwhile
    EXPECT_EQ(r.skipped, 2);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Schedule").toInt(), 3);

    const auto row = db().one("SELECT ItemID, Size1ID, Size2ID, ColorID, Qty, Notes, LineID, OrderRow "
                              "FROM ScheduleItems WHERE SchedID = :s AND LineOrder = 9",
                              {{":s", tueSched}});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value(0).toLongLong(), sofa);
    EXPECT_EQ(row->value(3).toLongLong(), none);
    EXPECT_EQ(row->value(4).toInt(), 10);
    EXPECT_EQ(row->value(5).toString(), "");
    EXPECT_EQ(row->value(6).toLongLong(), lineZero);
    EXPECT_EQ(row->value(7).toInt(), 3);
}

TEST_F(OpenOrdersTest, MovedScheduleRowsKeepTheirIdsAndCounters)
{
    const qint64 monSched = schedule(mon);
    const std::vector<qint64> ids = threeOnA(monSched);
    const QDate fri = mon.addDays(4);
    const qint64 friSched = schedule(fri);
    item(friSched, lineB, 4, 1);
    // The unknown ID 999999 is skipped; the others keep the order given, ids[2] then ids[0].
    const MoveResult r = MoveScheduleRows(db(), {fri, lineZero, "planner"}, {ids[2], 999999, ids[0]});
    EXPECT_EQ(r.moved, 2);
    EXPECT_EQ(r.skipped, 1);
    // Friday's last position is 4, so they take 5 and 6, keeping their ID, their order and their
    // cut, printed and scanned counts of 5, 4 and 3.
    for (auto [id, pos] : {std::pair{ids[2], 5}, std::pair{ids[0], 6}}) {
        const auto s = db().one("SELECT SchedID, LineID, LineOrder, Qty, OrderID, QtyCut, QtyPrinted, QtyScanned "
                                "FROM ScheduleItems WHERE ID = :id",
                                {{":id", id}});
        ASSERT_TRUE(s);
        EXPECT_EQ(s->value(0).toLongLong(), friSched);
        EXPECT_EQ(s->value(1).toLongLong(), lineZero);
        EXPECT_EQ(s->value(2).toInt(), pos);
        EXPECT_EQ(s->value(4).toLongLong(), order);
        EXPECT_EQ(QString("%1/%2/%3").arg(s->value(5).toInt()).arg(s->value(6).toInt()).arg(s->value(7).toInt()),
                  "5/4/3");
    }

    // The grid's saved item rows, not its headers nor rows not saved yet.
    load(mon, mon);
    const int first = rowOf(ids[1]);
    ASSERT_GT(first, 1);
    // Adds a copy of ids[1]'s row that has no ID yet.
    ASSERT_TRUE(DuplicateScheduleRow(grid, first));  // not saved: no ID
    // Selecting upward from the last row to A's header returns only ids[1]: headers and the
    // unsaved copy are passed over.
    EXPECT_EQ(SelectedScheduleRows(grid, grid.Rows() - 1, first - 1), QList<qint64>({ids[1]}));
}

// Two planners at once, on separate connections.
TEST_F(OpenOrdersTest, PlannersMovingTheSameLineNeverScheduleMoreThanOrdered)
{
    const qint64 o = newOrder("R", customer);
    orderLine(o, 1, 6);
    orderLine(o, 2, 6);
    const QDate tue = mon.addDays(1);
    // RunTogether runs the body on separate connections and gathers failures; both planners move
    // the same two lines of 6.
    const QStringList failures = RunTogether(*tdb_, 2, 200, [&](Db& conn, int n) {
        // Each saw both lines unscheduled; one moves them to Monday, the
        // other to Tuesday, in the opposite order.
        std::vector<OrderLineToMove> lines = {{o, 1, sofa, red, plain, none, 6}, {o, 2, sofa, red, plain, none, 6}};
        if (n == 1)
            std::swap(lines[0], lines[1]);
        MoveOrderLines(conn, {n == 0 ? mon : tue, lineA, "planner"}, lines);
    });
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    // Whichever planner moves first, each line ends with exactly 6 scheduled, in two rows in all,
    // so the second move finds nothing left.
    EXPECT_EQ(sumScheduled(o, 1), 6);
    EXPECT_EQ(sumScheduled(o, 2), 6);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM ScheduleItems").toInt(), 2);
}

TEST_F(OpenOrdersTest, MovesOntoOneNewDateShareItsScheduleAndNumberApart)
{
    const qint64 o = newOrder("R", customer);
    for (int row = 1; row <= 8; ++row)
        orderLine(o, row, 2);
    const QStringList failures = RunTogether(*tdb_, 4, 100, [&](Db& conn, int n) {
        // Two lines each, one planner moving rows already on the date.
        MoveOrderLines(conn, {mon, n % 2 ? lineA : lineB, "planner"},
                       {{o, 2 * n + 1, sofa, red, plain, none, 2}, {o, 2 * n + 2, sofa, red, plain, none, 2}});
    });
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    // They share one new Schedule row and positions 1 to 8, with no gaps or repeats.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Schedule").toInt(), 1);
    QList<int> positions;
    for (const Row& r : db().all("SELECT LineOrder FROM ScheduleItems ORDER BY LineOrder"))
        positions << r.value(0).toInt();
    EXPECT_EQ(positions, QList<int>({1, 2, 3, 4, 5, 6, 7, 8}));
}

} // namespace
