/*
 * Feeds the shipping schedule screens: the grid of open orders that have no ship appointment yet,
 * the week calendar of appointments (ShipLoad rows), and the actions that create, move and delete
 * appointments and keep the orders' ship notes and cut flag. The orders grid comes from a filtered
 * statement that UnscheduledFeed reads a page at a time and colours by run, ship and hold status.
 * The calendar is drawn into two grids of one shape: one holds the visible text and the other each
 * cell's AppointmentKey. The colouring and AppointmentsInBlock read the keys grid back, so the two
 * grids must gain rows together.
 */
#include "shipping/ShipSchedule.h"

#include "app/MainMod.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/SharedProcs.h"
#include "runtime/StatementFeed.h"

#include <array>

namespace oe::shipping {

namespace {

// Schedules numbered up to this one are left out of the orders grid.
const char* const kFirstScheduleShown = "3340";

// "All Run" when every joined schedule row is scanned in full or made on a
// stock line, and none waits for its pillows.
const char* const kRunStatus =
    "CASE WHEN SUM(CASE WHEN (ScheduleItems.Qty = ScheduleItems.QtyScanned OR Lines.Name LIKE '%Stock%')"
    " AND COALESCE(ScheduleItems.PillowNoCut, 0) = 0 THEN 0 ELSE 1 END) = 0 THEN 'All Run' ELSE '' END AS RunStatus";

// Orders holding a non-inventory line: the customer-service orders.
const char* const kCustServOrders =
    "SELECT OrderItems.OrderID FROM OrderItems LEFT JOIN Item ON OrderItems.ItemID = Item.ID"
    " WHERE Item.NonInventory = 1 AND OrderItems.OrderID IS NOT NULL";

// A NULL date stays an empty cell instead of being formatted.
QString shortDate(const QVariant& v) { return v.isNull() ? QString() : Format(toDate(v), QStringLiteral("m/d/yyyy")); }

// The calendar's day headers and each appointment's day both go through this form, and placement
// compares them as text, so both must keep using it.
QString mmddyy(const QDate& d) { return Format(d, QStringLiteral("mm/dd/yy")); }

} // namespace

// Eleven hourly slots in row order. An appointment is placed only when its ShipTime equals one of
// these texts exactly, so a time written as "07:00" stays off the calendar.
const QStringList& SlotLabels()
{
    static const QStringList labels{"7:00", "8:00", "9:00", "10:00", "11:00", "12:00", "1:00", "2:00", "3:00", "4:00", "5:00"};
    return labels;
}

// dayOfWeek runs from 1 for Monday to 7 for Sunday, so a Wednesday goes back 2 days and a Sunday
// goes back 6 to the Monday before it.
QDate WeekMonday(const QDate& d) { return d.addDays(1 - d.dayOfWeek()); }

namespace {

// The statement of the open orders without an appointment and its values.
BoundStatement unscheduledStatement(Db& db, const UnscheduledFilter& f)
{
    // Renders each schedule row as month/day/year - line - line order (Qty: n), using the
    // dialect's date parts.
    const Dialect& d = db.dialect();
    const QString scheduleText =
        QStringLiteral("CAST(%1 AS TEXT) || '/' || CAST(%2 AS TEXT) || '/' || CAST(%3 AS TEXT) || ' - ' || CAST(Lines.Name AS TEXT)"
                       " || ' - ' || CAST(ScheduleItems.LineOrder AS TEXT) || ' (Qty: ' || CAST(ScheduleItems.Qty AS TEXT) || ')'")
            .arg(d.month("Schedule.ScheduleDate"), d.day("Schedule.ScheduleDate"), d.year("Schedule.ScheduleDate"));
    // Reads only Open or Partially Shipped orders with no ShipLoad row, joined to their lines of
    // positive quantity and only to schedule rows above kFirstScheduleShown. ScheduleDate2 is the
    // greatest of the texts, with "Not Scheduled" for a line that has no schedule row.
    QString sql = QStringLiteral(
        "SELECT Orders.ID, COALESCE(Orders.OrderNumber, '') AS OrderNumber, Customer.Name AS CustomerName,"
        " SUM(OrderItems.Quantity) AS TotalPieces,"
        " SUM(COALESCE(OrderItems.Quantity, 0) - COALESCE(OrderItems.Shipped, 0)) AS TotalPiecesRemaining,"
        " Orders.OrderDate, Orders.ShipDate, Orders.Status, MAX(Schedule.ScheduleDate) AS SchedDate,"
        " Orders.RequestedShipDate, COALESCE(Orders.ShipMethod, '') AS ShipMethod, %1,"
        " COALESCE(Orders.ShipLoadCut, 0) AS ShipLoadCut, COALESCE(Orders.AppStatus, '') AS AppStatus,"
        " Orders.RequestedDeliveryDate, COALESCE(Orders.AppStatus, '') AS OrderAppStatus,"
        " MAX(CASE WHEN ScheduleItems.ID IS NULL THEN 'Not Scheduled' ELSE %2 END) AS ScheduleDate2,"
        " Orders.PlantTicket, LoadItems.LoadID,"
        " COALESCE(Customer.EDIPartnerGroup, '') AS EDIPartnerGroup, COALESCE(EDIPartners.DocsRequired, '') AS DocsRequired"
        " FROM Orders LEFT JOIN OrderItems ON Orders.ID = OrderItems.OrderID AND OrderItems.Quantity > 0"
        " LEFT JOIN Customer ON Orders.CustomerID = Customer.ID"
        " LEFT JOIN ScheduleItems ON OrderItems.OrderID = ScheduleItems.OrderID AND OrderItems.Row = ScheduleItems.OrderRow"
        " AND ScheduleItems.SchedID > %3"
        " LEFT JOIN Schedule ON ScheduleItems.SchedID = Schedule.ID AND Schedule.ID > %3"
        " LEFT JOIN Lines ON ScheduleItems.LineID = Lines.ID"
        " LEFT JOIN (SELECT OrderID, MAX(LoadID) AS LoadID FROM LoadItems GROUP BY OrderID) LoadItems"
        " ON Orders.ID = LoadItems.OrderID"
        " LEFT JOIN EDIPartners ON Customer.EDIPartnerGroup = EDIPartners.PartnerCode"
        " WHERE Orders.Status IN ('Open', 'Partially Shipped')"
        " AND Orders.ID NOT IN (SELECT OrderID FROM ShipLoad WHERE OrderID IS NOT NULL)")
                      .arg(QLatin1String(kRunStatus), scheduleText, QLatin1String(kFirstScheduleShown));
    Params p;
    // The date test sits in WHERE on a left-joined column. An order with no schedule row in the
    // range drops out, and its sums cover only the lines scheduled in the range.
    if (f.schedDate) {
        sql += QStringLiteral(" AND ") + d.dayRange("Schedule.ScheduleDate", ":sfrom", ":sto");
        p.emplace_back(":sfrom", f.start);
        p.emplace_back(":sto", f.end);
    }
    if (!f.poNumber.isEmpty()) {
        sql += QStringLiteral(" AND Orders.OrderNumber LIKE :po");
        p.emplace_back(":po", d.containsPattern(f.poNumber));
    }
    // A typed ID that is not a whole number is bound as -1 instead of dropping the filter.
    if (!f.orderId.isEmpty()) {
        bool ok = false;
        const qint64 id = f.orderId.trimmed().toLongLong(&ok);
        sql += QStringLiteral(" AND Orders.ID = :oid");
        p.emplace_back(":oid", ok ? id : qint64(-1));
    }
    // The choice "All Status" adds no status test; any other text must equal Orders.Status.
    if (f.status != QLatin1String("All Status")) {
        sql += QStringLiteral(" AND Orders.Status = :status");
        p.emplace_back(":status", f.status);
    }
    // The load bounds are read from text as numbers, and both ends are included.
    if (f.loadNo) {
        sql += QStringLiteral(" AND LoadItems.LoadID BETWEEN :lstart AND :lstop");
        p.emplace_back(":lstart", ToDouble(f.loadStart));
        p.emplace_back(":lstop", ToDouble(f.loadStop));
    }
    // Customer-service mode keeps only orders holding a non-inventory line. Otherwise an order
    // needs a ScheduleItems row of any schedule and no non-inventory line.
    if (f.custServ)
        sql += QStringLiteral(" AND Orders.ID IN (%1)").arg(QLatin1String(kCustServOrders));
    else
        sql += QStringLiteral(" AND Orders.ID IN (SELECT ScheduleItems.OrderID FROM ScheduleItems"
                              " LEFT JOIN Schedule ON ScheduleItems.SchedID = Schedule.ID)"
                              " AND Orders.ID NOT IN (%1)")
                   .arg(QLatin1String(kCustServOrders));
    // Every non-aggregated column is grouped, so each order is one row. The sort ends on
    // Orders.ID, so ties come back in one fixed order from page to page.
    sql += QStringLiteral(
        " GROUP BY Orders.ID, Orders.OrderNumber, Customer.Name, Orders.OrderDate, Orders.ShipDate, Orders.Status,"
        " Orders.AppStatus, Orders.RequestedShipDate, Orders.ShipMethod, Orders.ShipLoadCut, Orders.RequestedDeliveryDate,"
        " Orders.PlantTicket, LoadItems.LoadID, Customer.EDIPartnerGroup, EDIPartners.DocsRequired");
    // Empty values first, as the original server sorted them.
    sql += f.custServ ? QStringLiteral(" ORDER BY Orders.RequestedShipDate NULLS FIRST, Customer.Name NULLS FIRST,"
                                       " Orders.OrderNumber NULLS FIRST, Orders.ID")
                      : QStringLiteral(" ORDER BY MAX(Schedule.ScheduleDate) NULLS FIRST, Customer.Name NULLS FIRST,"
                                       " Orders.OrderNumber NULLS FIRST, Orders.ID");
    return {sql, p};
}

// The grid's column count, matching the 16 headers and the 16 cells each row puts.
constexpr int kOrdersCols = 16;

// The orders read a page at a time in the engine's order, those on ship
// hold passed over when the options say so.
class UnscheduledFeed : public StatementFeed {
public:
    // The options are held by value, so the feed keeps its own copy for every page.
    UnscheduledFeed(Db& db, BoundStatement s, const OrdersGridOptions& o) : StatementFeed(db, std::move(s)), o_(o) {}

protected:
    QStringList headers() const override
    {
        return {"OrderID",  "Customer",  "Order Number", "App. Status", "Ord. Date",    "Req. Ship",
                "Req. Delivery", "Sched Date", "Load No.", "Plant Tkt", "Ship Method", "Pieces",
                "Status",   "SN Allocated", "EDI Partner", "EDI Docs"};
    }

    // With hideShipHold, an order on Ship Hold takes no grid row. The Pieces column shows the
    // pieces still to ship, not the total, and SN Allocated is always "NO".
    void add(const Query& q, GridPage& page) override
    {
        const QString appStatus = CStr(q.value(OrderAppStatus));
        if (o_.hideShipHold && appStatus == QLatin1String("Ship Hold"))
            return;
        const QString status = CStr(q.value(Status));
        GridCells cells = freshCells(kOrdersCols);
        cells << CStr(q.value(ID)) << CStr(q.value(CustomerName)) << CStr(q.value(OrderNumber))
              << CStr(q.value(AppStatus)) << shortDate(q.value(OrderDate)) << shortDate(q.value(RequestedShipDate))
              << shortDate(q.value(RequestedDeliveryDate)) << CStr(q.value(ScheduleDate2)) << CStr(q.value(LoadID))
              << CStr(q.value(PlantTicket)) << CStr(q.value(ShipMethod)) << CStr(q.value(TotalPiecesRemaining)) << status
              << QLatin1StringView("NO") << CStr(q.value(EDIPartnerGroup)) << CStr(q.value(DocsRequired));
        // Colours are set in rising priority, and the last match wins. Green marks a fully run
        // order, or in customer-service mode one marked cut. Yellow overrides it for Partially
        // Shipped, and red overrides both for any hold. For example, a Partially Shipped order on
        // Held is red.
        VbColor colour = NoColor;
        if ((CStr(q.value(RunStatus)) == QLatin1String("All Run") && !o_.custServ) ||
            (toFlag(q.value(ShipLoadCut)) && o_.custServ))
            colour = RGB(0, 255, 0);
        if (status == QLatin1String("Partially Shipped"))
            colour = RGB(255, 255, 0);
        if (appStatus == QLatin1String("Production Hold") || appStatus == QLatin1String("Held")
            || appStatus == QLatin1String("Ship Hold"))
            colour = RGB(255, 0, 0);
        put(page, std::move(cells), colour);
    }

    // Columns 2, 4 and 5 are Order Number, Ord. Date and Req. Ship. Only Customer, column 1, is
    // left-aligned.
    void format(Grid& g) override
    {
        g.setColHidden(2, o_.hideOrderNo);
        g.setColHidden(4, o_.hideOrderDate);
        g.setColHidden(5, o_.hideReqShipDate);
        for (int c = 0; c < kOrdersCols; ++c) {
            g.setColAlignment(c, c == 1 ? GridAlign::Left : GridAlign::Center);
            g.setFixedAlignment(c, c == 1 ? GridAlign::Left : GridAlign::Center);
        }
    }

    void finished(Grid& g) override { g.setColWidth(1, 2600); }

private:
    // The statement's columns, in its order.
    enum {
        // Each name is the index of a column in unscheduledStatement's SELECT, so a column added
        // there must be added here at the same place. No cell reads TotalPieces, ShipDate or
        // SchedDate.
        ID, OrderNumber, CustomerName, TotalPieces, TotalPiecesRemaining, OrderDate, ShipDate, Status, SchedDate,
        RequestedShipDate, ShipMethod, RunStatus, ShipLoadCut, AppStatus, RequestedDeliveryDate, OrderAppStatus,
        ScheduleDate2, PlantTicket, LoadID, EDIPartnerGroup, DocsRequired
    };
    const OrdersGridOptions o_;
};

} // namespace

std::unique_ptr<GridFeed> UnscheduledOrdersFeed(Db& db, const UnscheduledFilter& f, const OrdersGridOptions& o)
{
    return std::make_unique<UnscheduledFeed>(db, unscheduledStatement(db, f), o);
}

// The feed lives only for this fill.
void FillUnscheduledOrders(Db& db, Grid& g, const UnscheduledFilter& f, const OrdersGridOptions& o)
{
    FillGrid(g, *UnscheduledOrdersFeed(db, f, o));
}

// ---- calendar

QString AppointmentKey::text() const
{
    // Five fields joined by commas, such as "12,Open,All Run,345,False". parse splits on commas,
    // so the key reads back only while status and runStatus hold no comma.
    return QStringList{QString::number(shipLoadId), status, runStatus, QString::number(orderId),
                       cut ? QStringLiteral("True") : QStringLiteral("False")}
        .join(QLatin1Char(','));
}

// An empty text gives the default key. Missing fields read as empty or 0, and only the exact text
// "True" sets cut.
AppointmentKey AppointmentKey::parse(const QString& text)
{
    AppointmentKey k;
    if (text.isEmpty())
        return k;
    const QStringList v = text.split(QLatin1Char(','));
    k.shipLoadId = CInt(ToDouble(v.value(0)));
    k.status = v.value(1);
    k.runStatus = v.value(2);
    k.orderId = CInt(ToDouble(v.value(3)));
    k.cut = v.value(4) == QLatin1String("True");
    return k;
}

void LoadWeekCalendar(Db& db, Grid& sched, Grid& keys, const QDate& weekOf, bool hideShipped, bool custServ)
{
    // The selection and top row are kept before the grids are cleared, and are given back at the
    // end if they still fit.
    const int keepRow = sched.RowSel();
    const int keepCol = sched.ColSel();
    const int keepTop = sched.TopRow();

    // The header holds six days starting at weekOf, Monday to Saturday when weekOf is a Monday.
    QStringList header{QStringLiteral("Time")};
    for (int i = 0; i < 6; ++i)
        header << mmddyy(weekOf.addDays(i));
    // Both grids get the same shape, one header row and the eleven slot rows, so a cell of sched
    // and the same cell of keys describe one appointment. Merging of the time column stays off
    // while rows are added.
    for (Grid* g : {&sched, &keys}) {
        g->setRedraw(false);
        g->setRows(0);
        g->setCols(7);
        g->setFixedRows(0);
        g->setFixedCols(0);
        g->setMergeCol(0, false);
        g->AddCells(header);
        for (const QString& slot : SlotLabels())
            g->AddCells({slot});
    }

    // Reads one row per ShipLoad with its order's summed pieces and run status. The Loads subquery
    // groups only loads of orders with an appointment in the week. The column named Status is
    // Orders.Status and is read back by that name.
    QString sql = QStringLiteral(
        "SELECT ShipLoad.ID AS ShipLoadID, ShipLoad.ShipDate AS ShipLoadDate, ShipLoad.ShipTime AS ShipLoadShipTime,"
        " ShipLoad.Status AS ShipLoadStatus, COALESCE(ShipLoad.Cut, 0) AS Cut, Orders.ID AS OrderID,"
        " COALESCE(Orders.OrderNumber, '') AS OrderNumber, Customer.Name AS CustomerName,"
        " SUM(OrderItems.Quantity) AS TotalPieces, Orders.Status, %1, COALESCE(Orders.ShipLoadCut, 0) AS ShipLoadCut,"
        " COALESCE(Loads.LoadID, 0) AS LoadID, COALESCE(Loads.PlantName, '') AS PlantName"
        " FROM ShipLoad LEFT JOIN Orders ON ShipLoad.OrderID = Orders.ID"
        " LEFT JOIN OrderItems ON Orders.ID = OrderItems.OrderID AND OrderItems.Quantity > 0"
        " LEFT JOIN Customer ON Orders.CustomerID = Customer.ID"
        " LEFT JOIN ScheduleItems ON OrderItems.OrderID = ScheduleItems.OrderID AND OrderItems.Row = ScheduleItems.OrderRow"
        " LEFT JOIN Schedule ON ScheduleItems.SchedID = Schedule.ID"
        " LEFT JOIN Lines ON ScheduleItems.LineID = Lines.ID"
        // The loads of the week's orders only.
        " LEFT JOIN (SELECT LoadItems.OrderID, MAX(Loads.ID) AS LoadID, MAX(Plants.Name) AS PlantName"
        " FROM Loads LEFT JOIN LoadItems ON Loads.ID = LoadItems.LoadID LEFT JOIN Plants ON Loads.PlantID = Plants.ID"
        " WHERE LoadItems.OrderID IN (SELECT OrderID FROM ShipLoad WHERE ShipDate >= :from AND ShipDate <= :to)"
        " GROUP BY LoadItems.OrderID) Loads ON Orders.ID = Loads.OrderID"
        " WHERE ")
                      .arg(QLatin1String(kRunStatus));
    if (hideShipped)
        sql += QStringLiteral("Orders.Status IN ('Open', 'Partially Shipped') AND ");
    // :to is seven days after weekOf and both ends are included, so eight days are read. Rows for
    // the last two of them find no header column and are skipped below.
    sql += QStringLiteral("ShipLoad.ShipDate >= :from AND ShipLoad.ShipDate <= :to AND Orders.ID %1 (%2)")
               .arg(custServ ? QStringLiteral("IN") : QStringLiteral("NOT IN"), QLatin1String(kCustServOrders));
    sql += QStringLiteral(
        " GROUP BY ShipLoad.ID, ShipLoad.ShipDate, ShipLoad.ShipTime, ShipLoad.Status, ShipLoad.Cut, Orders.ID,"
        " Orders.OrderNumber, Customer.Name, Orders.Status, Orders.ShipLoadCut, Loads.LoadID, Loads.PlantName"
        " ORDER BY ShipLoad.ShipDate, ShipLoad.ShipTime, Customer.Name NULLS FIRST, Orders.OrderNumber NULLS FIRST, Orders.ID");
    const std::vector<Row> rows = db.all(sql, {{":from", weekOf}, {":to", weekOf.addDays(7)}});

    // Indexed by grid column 1 to 6; index 0 stays unused.
    std::array<double, 7> totals{};
    for (const Row& r : rows) {
        const QString slot = CStr(r["ShipLoadShipTime"]);
        const QString day = mmddyy(toDate(r["ShipLoadDate"]));
        int row = -1;
        // Finds the first row labelled with the slot; a time not in SlotLabels leaves row at -1.
        for (int i = 1; i < sched.Rows(); ++i)
            if (sched.TextMatrix(i, 0) == slot) {
                row = i;
                break;
            }
        int col = -1;
        // The day is matched on the keys header, which never gets the totals that are appended to
        // sched's header.
        for (int c = 1; c <= 6; ++c)
            if (keys.TextMatrix(0, c) == day) {
                col = c;
                break;
            }
        if (row < 0 || col < 0)
            continue;
        // A taken cell sends the appointment down the slot's rows to the first free cell in its
        // column. Reaching a row of another slot adds a row with this slot's label at that place
        // in both grids. Example: with two 9:00 loads on one day, the second finds 9:00 taken,
        // meets the 10:00 row, and gets a new 9:00 row above it.
        int target = row;
        if (!sched.TextMatrix(row, col).isEmpty()) {
            target = -1;
            for (int r2 = row; r2 < sched.Rows(); ++r2) {
                if (sched.TextMatrix(r2, 0) != slot) {
                    for (Grid* g : {&sched, &keys})
                        g->AddCells({slot}, r2);
                    target = r2;
                    break;
                }
                if (sched.TextMatrix(r2, col).isEmpty()) {
                    target = r2;
                    break;
                }
            }
            // Reached only past the last row, which is the 5:00 slot or a row added for it.
            // Another row with that label is added at the end of both grids.
            if (target < 0) {
                for (Grid* g : {&sched, &keys})
                    g->AddCells({g->TextMatrix(g->Rows() - 1, 0)});
                target = sched.Rows() - 1;
            }
        }
        // cut comes from Orders.ShipLoadCut, not from ShipLoad.Cut.
        AppointmentKey k;
        k.shipLoadId = r["ShipLoadID"].toLongLong();
        k.status = CStr(r["Status"]);
        k.runStatus = CStr(r["RunStatus"]);
        k.orderId = r["OrderID"].toLongLong();
        k.cut = toFlag(r["ShipLoadCut"]);
        sched.setTextMatrix(target, col,
                            CStr(r["CustomerName"]) + QStringLiteral(" - ") + CStr(r["OrderNumber"]) + QStringLiteral(" (")
                                + CStr(r["OrderID"]) + QStringLiteral(") (Load:") + CStr(r["LoadID"]) + QStringLiteral(" - ")
                                + CStr(r["PlantName"]) + QStringLiteral(")"));
        keys.setTextMatrix(target, col, k.text());
        // Each appointment adds its order's summed TotalPieces to its day's column.
        totals[size_t(col)] += r["TotalPieces"].toDouble();
    }

    // The colouring reads the keys back: grey for Fully Shipped, light yellow for Partially
    // Shipped, otherwise green when the order is run in full or cut. Any other case stays
    // uncoloured.
    for (int row = 1; row < keys.Rows(); ++row)
        for (int col = 1; col <= 6; ++col) {
            const QString key = keys.TextMatrix(row, col);
            if (key.isEmpty())
                continue;
            const AppointmentKey k = AppointmentKey::parse(key);
            VbColor colour = NoColor;
            if (k.status == QLatin1String("Fully Shipped"))
                colour = RGB(128, 128, 128);
            else if (k.status == QLatin1String("Partially Shipped"))
                colour = RGB(255, 255, 128);
            else if (k.runStatus == QLatin1String("All Run") || k.cut)
                colour = RGB(0, 255, 0);
            if (colour != NoColor)
                sched.setCellBackColor(row, col, row, col, colour);
        }
    // Each day header then shows its total in brackets after the date.
    for (int col = 1; col <= 6; ++col)
        sched.setTextMatrix(0, col, sched.TextMatrix(0, col) + QStringLiteral(" (") + CStr(totals[size_t(col)]) + QStringLiteral(")"));

    // Merging is turned back on so repeated slot labels of added rows merge into one cell. The
    // header row and time column become fixed only after the fill.
    for (Grid* g : {&sched, &keys}) {
        for (int c = 0; c < 7; ++c) {
            g->setColAlignment(c, GridAlign::Center);
            g->setFixedAlignment(c, GridAlign::Center);
        }
        g->setMergeCol(0, true);
        g->setFixedRows(1);
        g->setFixedCols(1);
    }
    sched.AutoSize(0, 6);
    for (Grid* g : {&sched, &keys})
        g->setRedraw(true);
    // The kept cell is selected again only when it still exists and is not in the time column.
    if (keepRow >= 0 && keepRow < sched.Rows() && keepCol > 0 && keepCol < sched.Cols())
        sched.Select(keepRow, keepCol);
    if (keepTop >= 0 && keepTop < sched.Rows())
        sched.setTopRow(keepTop);
}

// Corners may come in any order and are swapped into place. The header row and time column are
// skipped, and the block is clipped to the grid. Example: (3,4) to (1,2) covers rows 1 to 3 and
// columns 2 to 4, and each filled cell gives its ShipLoad ID.
QList<qint64> AppointmentsInBlock(const Grid& keys, int r1, int c1, int r2, int c2)
{
    QList<qint64> ids;
    if (r1 > r2)
        std::swap(r1, r2);
    if (c1 > c2)
        std::swap(c1, c2);
    for (int r = std::max(r1, 1); r <= r2 && r < keys.Rows(); ++r)
        for (int c = std::max(c1, 1); c <= c2 && c < keys.Cols(); ++c)
            if (const QString key = keys.TextMatrix(r, c); !key.isEmpty())
                ids << AppointmentKey::parse(key).shipLoadId;
    return ids;
}

// ---- actions

QList<qint64> ScheduleOrders(Db& db, const QList<qint64>& orderIds, const QDate& shipDate, const QString& shipTime)
{
    // Returns only the orders that got a new appointment. An empty list returns at once, and
    // orders that already had an appointment are left out.
    QList<qint64> scheduled;
    if (orderIds.isEmpty())
        return scheduled;
    db.transact([&] {
        // Cleared at the start of the body, so each run of it starts from an empty list.
        scheduled.clear();
        // One timestamp for every row this call writes.
        const QDateTime now = Clock::now();
        // The orders' rows are locked first, so a second station scheduling
        // one of them waits here and then finds the appointment.
        db.all(QStringLiteral("SELECT ID FROM Orders WHERE %1 ORDER BY ID%2")
                   .arg(db.dialect().inList("ID", ":ids"), db.dialect().forUpdate()),
               {{":ids", QVariant::fromValue(SqlList::ids(orderIds))}});
        for (qint64 id : orderIds) {
            // The NOT EXISTS guard means an order that already has a ShipLoad row gets none here,
            // and a count of 1 marks it scheduled. A new appointment's Status starts as empty
            // text.
            const qint64 n = db.exec(
                QStringLiteral("INSERT INTO ShipLoad (OrderID, ShipDate, ShipTime, Status, EnteredBy, EnteredDate, EditedBy, EditedDate)"
                               " SELECT :order, :date, :time, '', :user, :now, :user, :now"
                               " WHERE NOT EXISTS (SELECT 1 FROM ShipLoad WHERE OrderID = :order)"),
                {{":order", id}, {":date", shipDate}, {":time", shipTime}, {":user", MainMod::CurrentUserName}, {":now", now}});
            if (n > 0)
                scheduled << id;
        }
    });
    return scheduled;
}

// Moves every listed appointment in one statement. An ID with no row changes nothing, and an empty
// list writes nothing.
void MoveAppointments(Db& db, const QList<qint64>& shipLoadIds, const QDate& shipDate, const QString& shipTime)
{
    if (shipLoadIds.isEmpty())
        return;
    db.transact([&] {
        db.exec(QStringLiteral("UPDATE ShipLoad SET ShipDate = :date, ShipTime = :time, EditedBy = :user, EditedDate = :now"
                               " WHERE %1")
                    .arg(db.dialect().inList("ID", ":ids")),
                {{":date", shipDate},
                 {":time", shipTime},
                 {":user", MainMod::CurrentUserName},
                 {":now", Clock::now()},
                 {":ids", QVariant::fromValue(SqlList::ids(shipLoadIds))}});
    });
}

// Deletes only the ShipLoad row; an unknown ID deletes nothing.
void DeleteAppointment(Db& db, qint64 shipLoadId)
{
    db.exec(QStringLiteral("DELETE FROM ShipLoad WHERE ID = :id"), {{":id", shipLoadId}});
}

// Answers the message text and its caption. Each appointment becomes a line "Customer (order
// number) - date time" ended by CR LF, and the WHERE on Orders.ID keeps only appointments of an
// existing order with that ID.
std::pair<QString, QString> SearchAppointments(Db& db, qint64 orderId)
{
    QString lines;
    for (const Row& r : db.all(QStringLiteral("SELECT Customer.Name, Orders.ID, Orders.OrderNumber, ShipLoad.ShipDate, ShipLoad.ShipTime"
                                              " FROM ShipLoad LEFT JOIN Orders ON ShipLoad.OrderID = Orders.ID"
                                              " LEFT JOIN Customer ON Orders.CustomerID = Customer.ID WHERE Orders.ID = :id"
                                              " ORDER BY Customer.Name, Orders.OrderNumber NULLS FIRST, ShipLoad.ShipDate,"
                                              " ShipLoad.ShipTime"),
                               {{":id", orderId}}))
        lines += CStr(r.value(0)) + QStringLiteral(" (") + CStr(r.value(2)) + QStringLiteral(") - ") + mmddyy(toDate(r.value(3)))
                 + QStringLiteral(" ") + CStr(r.value(4)) + QStringLiteral("\r\n");
    if (lines.isEmpty())
        return {QStringLiteral("No Shipments scheduled for that Order Number."), QStringLiteral("None Found")};
    return {QStringLiteral("The following Shipments were found: \r\n") + lines, QStringLiteral("Results")};
}

// Notes come in the order they were entered, with ID breaking ties. The third field joins who
// entered the note and when.
std::vector<ShipNote> OrderNotes(Db& db, qint64 orderId)
{
    std::vector<ShipNote> out;
    for (const Row& r : db.all(QStringLiteral("SELECT ID, Notes, EnteredBy, EnteredDate FROM ShipLoadNotes WHERE OrderID = :id"
                                              " ORDER BY EnteredDate, ID"),
                               {{":id", orderId}}))
        out.push_back({r.value(0).toLongLong(), CStr(r.value(1)), CStr(r.value(2)) + QStringLiteral(" - ") + CStr(r.value(3))});
    return out;
}

// Nothing when the order does not exist; a NULL cut flag reads as false.
std::optional<bool> OrderCut(Db& db, qint64 orderId)
{
    const auto r = db.one(QStringLiteral("SELECT COALESCE(ShipLoadCut, 0) AS ShipLoadCut FROM Orders WHERE ID = :id"), {{":id", orderId}});
    if (!r)
        return std::nullopt;
    return toFlag(r->value(0));
}

// Empty text writes no note, but the cut flag is still saved. Note ID 0 adds a note, and any other
// ID updates that note; an ID that no longer exists changes nothing.
void SaveOrderNote(Db& db, qint64 orderId, qint64 noteId, const QString& text, bool cut)
{
    db.transact([&] {
        const QDateTime now = Clock::now();
        if (!text.isEmpty()) {
            if (noteId != 0)
                db.exec(QStringLiteral("UPDATE ShipLoadNotes SET Notes = :notes, EditedBy = :user, EditedDate = :now WHERE ID = :id"),
                        {{":notes", text}, {":user", MainMod::CurrentUserName}, {":now", now}, {":id", noteId}});
            else
                db.exec(QStringLiteral("INSERT INTO ShipLoadNotes (Notes, EnteredBy, EnteredDate, EditedBy, EditedDate, OrderID)"
                                       " VALUES (:notes, :user, :now, :user, :now, :order)"),
                        {{":notes", text}, {":user", MainMod::CurrentUserName}, {":now", now}, {":order", orderId}});
        }
        // Written on every save, so the flag follows the screen even when only the flag changed.
        db.exec(QStringLiteral("UPDATE Orders SET ShipLoadCut = :cut WHERE ID = :id"), {{":cut", cut}, {":id", orderId}});
    });
}

} // namespace oe::shipping
