/*
 * Tests the shipping schedule functions against a fixture that builds customers, production lines,
 * schedules, orders, order lines and appointments. FillUnscheduledOrders and its paged form
 * UnscheduledOrdersFeed fill a Grid whose rows, colours, filters and hidden columns are checked
 * cell by cell. LoadWeekCalendar fills a visible grid and a key grid of the same shape, and the
 * key cells hold AppointmentKey text that AppointmentsInBlock and AppointmentKey::parse read back.
 * The other tests cover scheduling, moving, deleting and searching appointments, order notes with
 * the cut flag, and concurrent scheduling through RunTogether.
 */
#include "ShipScheduleFixture.h"
#include "runtime/Clock.h"
#include "shipping/ShipSchedule.h"
#include "support/Transactions.h"

#include <functional>

using namespace oe;
using namespace oe::test;
using namespace oe::shipping;

namespace {

// Scans data rows from 1, past the header, and returns the first whose cell in col equals text, or
// -1 when none does; tests read -1 as not listed.
int rowOf(const Grid& g, int col, const QString& text)
{
    for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, col) == text)
            return r;
    return -1;
}

// Expected background colours; uncoloured cells compare equal to NoColor.
constexpr VbColor Green = RGB(0, 255, 0), Yellow = RGB(255, 255, 0), Red = RGB(255, 0, 0);

} // namespace

TEST_F(ShipScheduleTest, UnscheduledOrdersFollowRunStateHoldsLoadsAndPartners)
{
    const qint64 cust = customer("Birch Home");
    // The second argument gives this customer the partner code ACME, which the EDIPartners row
    // matches, so its order shows ACME and 810,856 in columns 14 and 15.
    const qint64 edi = customer("Acme Stores", "ACME");
    db().insert("INSERT INTO EDIPartners (PartnerCode, DocsRequired) VALUES ('ACME', '810,856')");
    const qint64 sewing = productionLine("Sewing 1");
    const qint64 stockLine = productionLine("Stock Line");
    const qint64 sched = schedule(3400, QDate(2026, 3, 3));
    const qint64 old = schedule(3300, QDate(2026, 2, 20));

    // Each case builds one order: listed says whether it appears, colour is expected in columns 0
    // and 15, and sched, when not null, is the expected column 7 text.
    struct Case {
        const char* po;
        const char* status;
        const char* app;
        std::function<void(qint64)> build;
        bool listed;
        VbColor colour;
        const char* sched;
    };
    // The usual build: one line of two sofas on the newer schedule's Sewing 1, with the last count
    // equal to the quantity.
    const auto run = [&](qint64 o) { orderLine(o, 1, sofa, 2); scheduleItem(sched, o, 1, sewing, 2, 2); };
    // A fully counted run is green, yellow when Partially Shipped and red on Production Hold; a
    // short count, the flagged stock item, an old schedule or a second unscheduled line give no
    // colour; a stock line is green even at zero; no schedule, a booked appointment, a pillowKit
    // line or Closed keep the order off the list.
    const std::vector<Case> cases = {
        {"RUN", "Open", "", run, true, Green, "3/3/2026 - Sewing 1 - 1 (Qty: 2)"},
        {"PART", "Partially Shipped", "", run, true, Yellow, nullptr},
        {"HOLD", "Partially Shipped", "Production Hold", run, true, Red, nullptr},
        {"NOTRUN", "Open", "", [&](qint64 o) { orderLine(o, 1, sofa, 2); scheduleItem(sched, o, 1, sewing, 2, 1); }, true, NoColor, nullptr},
        {"STOCK", "Open", "", [&](qint64 o) { orderLine(o, 1, sofa, 2); scheduleItem(sched, o, 1, stockLine, 2, 0); }, true, Green, nullptr},
        {"PILLOW", "Open", "", [&](qint64 o) { orderLine(o, 1, sofa, 2); scheduleItem(sched, o, 1, stockLine, 2, 0, true); }, true,
         NoColor, nullptr},
        // Schedules up to 3340 are not joined: the line counts as unscheduled.
        {"OLD", "Open", "", [&](qint64 o) { orderLine(o, 1, sofa, 2); scheduleItem(old, o, 1, sewing, 2, 2); }, true, NoColor,
         "Not Scheduled"},
        {"HALF", "Open", "", [&](qint64 o) { run(o); orderLine(o, 2, sofa, 1); }, true, NoColor, "Not Scheduled"},
        {"NOSCHED", "Open", "", [&](qint64 o) { orderLine(o, 1, sofa, 2); }, false, NoColor, nullptr},
        {"BOOKED", "Open", "", [&](qint64 o) { run(o); appointment(o, QDate(2026, 3, 4), "9:00"); }, false, NoColor, nullptr},
        {"CS", "Open", "", [&](qint64 o) { run(o); orderLine(o, 2, pillowKit, 1); }, false, NoColor, nullptr},
        {"CLOSED", "Closed", "", run, false, NoColor, nullptr},
    };
    for (const Case& c : cases) {
        const qint64 o = order(cust, c.po, c.status, c.app);
        c.build(o);
    }
    const qint64 ediOrder = order(edi, "EDI");
    run(ediOrder);
    // The order sits on loads 7 and 5; column 8 shows 7, and the load range filter below finds it.
    db().insert("INSERT INTO LoadItems (LoadID, OrderID) VALUES (7, :o)", {{":o", ediOrder}});
    db().insert("INSERT INTO LoadItems (LoadID, OrderID) VALUES (5, :o)", {{":o", ediOrder}});

    Grid g;
    FillUnscheduledOrders(db(), g, {}, {});
    ASSERT_EQ(g.Cols(), 16);
    EXPECT_EQ(g.TextMatrix(0, 14), "EDI Partner");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.po);
        const int r = rowOf(g, 2, c.po);
        ASSERT_EQ(r > 0, c.listed);
        if (!c.listed)
            continue;
        EXPECT_EQ(g.CellBackColor(r, 0), c.colour);
        EXPECT_EQ(g.CellBackColor(r, 15), c.colour);
        if (c.sched) {
            EXPECT_EQ(g.TextMatrix(r, 7), c.sched);
        }
        // Column 13 reads NO on every listed row in this data.
        EXPECT_EQ(g.TextMatrix(r, 13), "NO");
    }
    const int e = rowOf(g, 2, "EDI");
    ASSERT_GT(e, 0);
    EXPECT_EQ(g.TextMatrix(e, 14), "ACME");
    EXPECT_EQ(g.TextMatrix(e, 15), "810,856");
    EXPECT_EQ(g.TextMatrix(e, 8), "7");
    EXPECT_EQ(g.TextMatrix(e, 1), "Acme Stores");
    // Without a schedule date shown, the unscheduled orders come first.
    EXPECT_LT(rowOf(g, 2, "OLD"), rowOf(g, 2, "RUN"));

    // Filters: status, PO text, ID (a text that is no number finds nothing), load range.
    UnscheduledFilter f;
    // Only PART and HOLD are Partially Shipped, so the header plus two rows makes 3.
    f.status = "Partially Shipped";
    FillUnscheduledOrders(db(), g, f, {});
    EXPECT_EQ(g.Rows(), 3);
    f = {};
    // The PO filter matches part of the number: HOL finds HOLD alone.
    f.poNumber = "HOL";
    FillUnscheduledOrders(db(), g, f, {});
    ASSERT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(1, 2), "HOLD");
    f = {};
    f.orderId = "1 OR 1=1";
    FillUnscheduledOrders(db(), g, f, {});
    // One row is the header alone.
    EXPECT_EQ(g.Rows(), 1);
    f = {};
    f.loadNo = true;
    f.loadStart = "6";
    f.loadStop = "8";
    FillUnscheduledOrders(db(), g, f, {});
    // EDI is listed once though it sits on two loads, load 7 falling within 6 to 8.
    ASSERT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(1, 2), "EDI");

    // Hide Ship Hold and the hidden columns.
    db().exec("UPDATE Orders SET AppStatus = 'Ship Hold' WHERE OrderNumber = 'RUN'");
    OrdersGridOptions o;
    o.hideShipHold = true;
    o.hideOrderNo = true;
    FillUnscheduledOrders(db(), g, {}, o);
    // Column 2 is hidden yet keeps its text, so rowOf still finds NOTRUN by order number while
    // RUN, now on Ship Hold, is dropped.
    EXPECT_TRUE(g.ColHidden(2));
    EXPECT_FALSE(g.ColHidden(4));
    EXPECT_EQ(rowOf(g, 2, "RUN"), -1);
    EXPECT_GT(rowOf(g, 2, "NOTRUN"), 0);
}

TEST_F(ShipScheduleTest, CustomerServiceModeListsOnlyThoseOrdersAndHonoursCut)
{
    const qint64 cust = customer("Birch Home");
    const qint64 sewing = productionLine("Sewing 1");
    const qint64 sched = schedule(3400, QDate(2026, 3, 3));
    // CUT and PLAIN have only a pillowKit line and differ in the cut flag and requested date; RUN
    // has only a sofa line.
    const qint64 cut = order(cust, "CUT");
    orderLine(cut, 1, pillowKit, 1);
    db().exec("UPDATE Orders SET ShipLoadCut = 1, RequestedShipDate = :d WHERE ID = :o", {{":d", QDate(2026, 3, 9)}, {":o", cut}});
    const qint64 plain = order(cust, "PLAIN");
    orderLine(plain, 1, pillowKit, 1);
    db().exec("UPDATE Orders SET RequestedShipDate = :d WHERE ID = :o", {{":d", QDate(2026, 3, 5)}, {":o", plain}});
    const qint64 runOnly = order(cust, "RUN");
    orderLine(runOnly, 1, sofa, 1);
    scheduleItem(sched, runOnly, 1, sewing, 1, 1);

    UnscheduledFilter f;
    f.custServ = true;
    OrdersGridOptions o;
    o.custServ = true;
    Grid g;
    FillUnscheduledOrders(db(), g, f, o);
    // Header plus the two pillowKit orders: in this mode RUN drops out, while the normal mode left
    // out CS for its pillowKit line.
    ASSERT_EQ(g.Rows(), 3);
    // Sorted by requested ship date; no schedule row needed.
    EXPECT_EQ(g.TextMatrix(1, 2), "PLAIN");
    EXPECT_EQ(g.TextMatrix(2, 2), "CUT");
    // The cut order is green, the other uncoloured.
    EXPECT_EQ(g.CellBackColor(2, 0), Green);
    EXPECT_EQ(g.CellBackColor(1, 0), NoColor);
}

TEST_F(ShipScheduleTest, CalendarPlacesAppointmentsInSlotRowsAndTotalsTheDays)
{
    const QDate monday(2026, 3, 2);
    const qint64 plant = db().insert("INSERT INTO Plants (Name) VALUES ('North')");
    const qint64 load = db().insert("INSERT INTO Loads (PlantID) VALUES (:p)", {{":p", plant}});
    // Day 5 is Saturday, so the week shown runs Monday to Saturday in columns 1 to 6.
    struct Appt {
        const char* customer;
        const char* status;
        int pieces;
        int day;  // 0 = Monday
        const char* time;
        int row, col;  // where it lands; row 0 = not shown
    };
    // Slot rows: 7:00 = 1, 8:00 = 2, 9:00 = 3..5 (grown), 10:00 = 6 ... 5:00 = 13..14.
    const Appt appts[] = {
        {"Cedar", "Open", 2, 1, "9:00", 5, 2},
        {"Acme", "Open", 3, 1, "9:00", 3, 2},
        {"Birch", "Partially Shipped", 4, 1, "9:00", 4, 2},
        {"Dune", "Open", 5, 2, "9:00", 3, 3},
        {"Elm", "Fully Shipped", 6, 5, "5:00", 13, 6},
        {"Fir", "Open", 7, 5, "5:00", 14, 6},
        {"Gale", "Open", 8, 1, "6:00", 0, 0},   // not a slot
        {"Hazel", "Open", 9, 6, "9:00", 0, 0},  // Sunday
        {"Iris", "Open", 1, 7, "9:00", 0, 0},   // the next Monday
        {"Juniper", "Open", 1, 8, "9:00", 0, 0}, // outside the week
    };
    std::map<QString, qint64> orders;
    for (const Appt& a : appts) {
        // The order number is the customer's first letter plus 1, so Acme gives A1, as the cell
        // texts below show.
        const qint64 o = order(customer(a.customer), QString::fromLatin1(a.customer).left(1) + "1", a.status);
        orderLine(o, 1, sofa, a.pieces);
        appointment(o, monday.addDays(a.day), a.time);
        orders[a.customer] = o;
    }
    // Acme goes on a load in plant North, which its cell text names.
    db().exec("INSERT INTO LoadItems (LoadID, OrderID) VALUES (:l, :o)", {{":l", load}, {":o", orders["Acme"]}});
    // Dune and Elm are cut; Dune shows green, while Elm stays grey because it is fully shipped.
    db().exec("UPDATE Orders SET ShipLoadCut = 1 WHERE ID IN (:a, :b)", {{":a", orders["Elm"]}, {":b", orders["Dune"]}});

    Grid sched, keys;
    LoadWeekCalendar(db(), sched, keys, monday, false, false);
    // 15 rows: the header, 11 slots from 7:00 to 5:00, two extra 9:00 rows for Tuesday's three
    // appointments and one extra 5:00 row for Saturday's two.
    ASSERT_EQ(sched.Rows(), 15);
    ASSERT_EQ(keys.Rows(), 15);
    EXPECT_EQ(sched.TextMatrix(0, 0), "Time");
    // Within a slot, appointments go by customer name: Acme, Birch, Cedar fill rows 3 to 5 though
    // Cedar was added first.
    const QStringList labels{"Time", "7:00", "8:00", "9:00", "9:00", "9:00", "10:00", "11:00", "12:00", "1:00", "2:00",
                             "3:00", "4:00", "5:00", "5:00"};
    for (int r = 0; r < 15; ++r)
        EXPECT_EQ(sched.TextMatrix(r, 0), labels[r]) << r;
    // Each header is the date with that day's piece total: Tuesday 3+4+2=9 (Gale at 6:00 adds
    // nothing), Wednesday 5, Saturday 6+7=13; the key grid header holds the eight-character date
    // alone.
    const QStringList headers{"03/02/26 (0)", "03/03/26 (9)", "03/04/26 (5)", "03/05/26 (0)", "03/06/26 (0)", "03/07/26 (13)"};
    for (int c = 1; c <= 6; ++c) {
        EXPECT_EQ(sched.TextMatrix(0, c), headers[c - 1]);
        EXPECT_EQ(keys.TextMatrix(0, c), headers[c - 1].left(8));
    }
    for (const Appt& a : appts) {
        SCOPED_TRACE(a.customer);
        const QString id = QString::number(orders[a.customer]);
        int found = 0;
        for (int r = 1; r < sched.Rows(); ++r)
            for (int c = 1; c <= 6; ++c)
                if (sched.TextMatrix(r, c).contains("(" + id + ")")) {
                    EXPECT_EQ(r, a.row);
                    EXPECT_EQ(c, a.col);
                    ++found;
                }
        // Each shown order appears in exactly one cell, the rest in none.
        EXPECT_EQ(found, a.row ? 1 : 0);
        if (a.row) {
            // The key grid cell at the same place parses back to that order.
            EXPECT_EQ(AppointmentKey::parse(keys.TextMatrix(a.row, a.col)).orderId, orders[a.customer]);
        }
    }
    // Cell text is customer - order number (order ID) then load ID and plant; an order on no load
    // shows Load:0 and an empty plant.
    EXPECT_EQ(sched.TextMatrix(3, 2), "Acme - A1 (" + QString::number(orders["Acme"]) + ") (Load:" + QString::number(load) + " - North)");
    EXPECT_EQ(sched.TextMatrix(5, 2), "Cedar - C1 (" + QString::number(orders["Cedar"]) + ") (Load:0 - )");
    // Colours: fully shipped grey even when cut; partially shipped yellow;
    // cut green; otherwise none.
    EXPECT_EQ(sched.CellBackColor(13, 6), RGB(128, 128, 128));
    EXPECT_EQ(sched.CellBackColor(4, 2), RGB(255, 255, 128));
    EXPECT_EQ(sched.CellBackColor(3, 3), Green);
    EXPECT_EQ(sched.CellBackColor(3, 2), NoColor);
    // Column 0 merges, joining the repeated time labels.
    EXPECT_TRUE(sched.MergeCol(0));

    // Hide Shipped leaves the fully shipped one out; an empty week shows
    // eleven slot rows and zero totals.
    LoadWeekCalendar(db(), sched, keys, monday, true, false);
    // Without Elm, Saturday's 5:00 slot needs one row, giving 14, and its total falls to Fir's 7.
    EXPECT_EQ(sched.Rows(), 14);
    EXPECT_EQ(sched.TextMatrix(0, 6), "03/07/26 (7)");
    LoadWeekCalendar(db(), sched, keys, monday.addDays(-7), true, false);
    // The week before has no appointments: the header plus 11 slots gives 12.
    EXPECT_EQ(sched.Rows(), 12);
    for (int c = 1; c <= 6; ++c)
        EXPECT_TRUE(sched.TextMatrix(0, c).endsWith(" (0)"));
}

TEST_F(ShipScheduleTest, BlockGivesItsAppointmentsWhicheverWayItWasDragged)
{
    Grid keys;
    keys.setCols(7);
    keys.setRows(4);
    keys.setTextMatrix(1, 1, AppointmentKey{11, "Open", "", 101, false}.text());
    keys.setTextMatrix(2, 2, AppointmentKey{12, "Open", "All Run", 102, true}.text());
    keys.setTextMatrix(3, 3, AppointmentKey{13, "Open", "", 103, false}.text());
    // AppointmentsInBlock returns the ship load IDs inside the rectangle between two corners in
    // row order, whichever corner comes first; 3,3 to 1,1 covers all three.
    EXPECT_EQ(AppointmentsInBlock(keys, 1, 1, 2, 2), (QList<qint64>{11, 12}));
    EXPECT_EQ(AppointmentsInBlock(keys, 2, 2, 1, 1), (QList<qint64>{11, 12}));
    EXPECT_EQ(AppointmentsInBlock(keys, 3, 3, 1, 1), (QList<qint64>{11, 12, 13}));
    const AppointmentKey k = AppointmentKey::parse(keys.TextMatrix(2, 2));
    EXPECT_EQ(k.shipLoadId, 12);
    EXPECT_EQ(k.runStatus, "All Run");
    EXPECT_EQ(k.orderId, 102);
    EXPECT_TRUE(k.cut);
    EXPECT_EQ(AppointmentKey::parse({}).shipLoadId, 0);
}

TEST_F(ShipScheduleTest, ScheduleMoveDeleteAndSearch)
{
    // A fixed clock makes EditedDate exactly 9:30 on 1 March.
    Clock::set(QDateTime(QDate(2026, 3, 1), QTime(9, 30)));
    const qint64 cust = customer("Birch Home");
    const qint64 a = order(cust, "PO-A");
    const qint64 b = order(cust, "PO-B");
    // The returned list holds the orders that got a new appointment, here both.
    EXPECT_EQ(ScheduleOrders(db(), {a, b}, QDate(2026, 3, 3), "9:00"), (QList<qint64>{a, b}));
    // Scheduling again gives no second appointment.
    EXPECT_EQ(ScheduleOrders(db(), {a}, QDate(2026, 3, 4), "10:00"), QList<qint64>{});
    EXPECT_EQ(count("SELECT COUNT(*) FROM ShipLoad"), 2);
    const auto r = db().one("SELECT ID, ShipDate, ShipTime, Status, EnteredBy, EditedDate FROM ShipLoad WHERE OrderID = :o", {{":o", a}});
    ASSERT_TRUE(r);
    EXPECT_EQ(toDate(r->value(1)), QDate(2026, 3, 3));
    EXPECT_EQ(r->value(2).toString(), "9:00");
    EXPECT_EQ(r->value(3).toString(), "");
    EXPECT_EQ(r->value(4).toString(), "shipper");
    EXPECT_EQ(toDateTime(r->value(5)), QDateTime(QDate(2026, 3, 1), QTime(9, 30)));
    const qint64 idA = r->value(0).toLongLong();

    // MoveAppointments takes ShipLoad IDs, not order IDs.
    MoveAppointments(db(), {idA}, QDate(2026, 3, 6), "2:00");
    EXPECT_EQ(db().scalar("SELECT ShipTime FROM ShipLoad WHERE ID = :id", {{":id", idA}}).toString(), "2:00");
    EXPECT_EQ(db().scalar("SELECT ShipTime FROM ShipLoad WHERE OrderID = :o", {{":o", b}}).toString(), "9:00");

    auto [text, title] = SearchAppointments(db(), a);
    EXPECT_EQ(title, "Results");
    // The text is a header line then one line per shipment, customer (PO) - MM/DD/YY time, each
    // ending in CRLF, here with the moved date and time.
    EXPECT_EQ(text, "The following Shipments were found: \r\nBirch Home (PO-A) - 03/06/26 2:00\r\n");
    DeleteAppointment(db(), idA);
    std::tie(text, title) = SearchAppointments(db(), a);
    EXPECT_EQ(text, "No Shipments scheduled for that Order Number.");
    EXPECT_EQ(title, "None Found");
    Clock::reset();
}

TEST_F(ShipScheduleTest, TwoStationsSchedulingOneOrderAtOnceGiveItOneAppointment)
{
    const qint64 cust = customer("Birch Home");
    const qint64 o = order(cust, "RACE");
    MainMod::CurrentUserName = "shipper";
    // Each worker schedules the same order; a count of 1 shows that racing stations still give it
    // a single appointment.
    const QStringList failures = RunTogether(*tdb_, 4, 150, [&](Db& d, int) {
        ScheduleOrders(d, {o}, QDate(2026, 3, 3), "9:00");
    });
    EXPECT_TRUE(failures.isEmpty()) << failures.join("\n").toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM ShipLoad WHERE OrderID = :o", {{":o", o}}), 1);
}

TEST_F(ShipScheduleTest, NotesAndTheCutFlag)
{
    Clock::set(QDateTime(QDate(2026, 3, 1), QTime(8, 0)));
    const qint64 o = order(customer("Birch Home"), "PO-N");
    // OrderCut gives nullopt for an order ID that does not exist, and false for one never cut.
    EXPECT_EQ(OrderCut(db(), o), false);
    EXPECT_EQ(OrderCut(db(), 999999), std::nullopt);
    // ID 0 adds a note; the last argument sets the order's cut flag, so after the second note the
    // order is cut.
    SaveOrderNote(db(), o, 0, "Call before delivery", false);
    Clock::advance(60000);
    SaveOrderNote(db(), o, 0, "Dock 4", true);
    auto notes = OrderNotes(db(), o);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].Notes, "Call before delivery");
    EXPECT_TRUE(notes[0].EnteredBy.startsWith("shipper - 3/1/2026"));
    EXPECT_EQ(OrderCut(db(), o), true);
    // A note is changed in place; an empty note changes only the flag.
    SaveOrderNote(db(), o, notes[0].ID, "Call 30 minutes before", true);
    SaveOrderNote(db(), o, 0, "", false);
    notes = OrderNotes(db(), o);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].Notes, "Call 30 minutes before");
    EXPECT_EQ(OrderCut(db(), o), false);
    Clock::reset();
}

// The orders grid in pages of one row: the order of one read (schedule
// date, then customer without regard to letter case, then order number),
// orders on ship hold passed over without leaving a page short, and each
// row's colour whichever page brought it.
TEST_F(ShipScheduleTest, UnscheduledOrdersPagesKeepTheOrderAndPassOverShipHolds)
{
    const qint64 sewing = productionLine("Sewing 1");
    const qint64 sched = schedule(3400, QDate(2026, 3, 3));
    // Three customers differ only in letter case, so sorting ignores case and falls through to the
    // order number.
    const qint64 lower = customer("birch home"), title = customer("Birch Home"), upper = customer("BIRCH HOME");
    const struct {
        qint64 cust;
        const char* po;
        const char* app;
        int scanned;
    } orders[] = {
        {lower, "PO-3", "", 2}, {title, "PO-1", "", 1}, {upper, "PO-2", "Ship Hold", 2},
        {upper, "PO-4", "", 2}, {title, "PO-5", "Held", 1},
    };
    for (const auto& o : orders) {
        const qint64 id = order(o.cust, o.po, "Open", o.app);
        orderLine(id, 1, sofa, 2);
        scheduleItem(sched, id, 1, sewing, 2, o.scanned);
    }
    OrdersGridOptions shown;
    shown.hideShipHold = true;
    Grid g;
    // start prepares the grid; each more call adds up to the given count, here 1, and returns
    // whether rows may remain.
    auto feed = UnscheduledOrdersFeed(db(), {}, shown);
    feed->start(g);
    QList<int> pages;
    for (bool more = true; more;) {
        const int before = g.Rows();
        more = feed->more(g, 1);
        pages << g.Rows() - before;
    }
    // Four orders are shown, so at least four calls; every call but the last adds exactly one row,
    // even the one that passes over PO-2.
    ASSERT_GE(pages.size(), 4);
    for (int i = 0; i + 1 < pages.size(); ++i)
        EXPECT_EQ(pages[i], 1) << i;
    QStringList numbers;
    for (int r = 1; r < g.Rows(); ++r)
        numbers << g.TextMatrix(r, 2);
    EXPECT_EQ(numbers, (QStringList{"PO-1", "PO-3", "PO-4", "PO-5"}));
    // Colours match a single fill: none for PO-1's short count, green for the two full ones, red
    // for PO-5's hold.
    const VbColor colours[] = {NoColor, Green, Green, Red};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(g.CellBackColor(i + 1, 15), colours[i]) << i;
    // Column 1 is 2600 wide after paging.
    EXPECT_EQ(g.ColWidth(1), 2600);
}
