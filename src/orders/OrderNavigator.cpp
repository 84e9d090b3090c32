#include "orders/OrderNavigator.h"

#include "orders/OrderScheduleText.h"
#include "runtime/Format.h"
#include "runtime/GridRebuild.h"
#include "runtime/SharedProcs.h"

#include <QSet>

namespace oe::orders {

namespace {

// The whole number a box holds; false for anything else.
bool wholeNumber(const QString& text, qint64* value)
{
    bool ok = false;
    *value = text.trimmed().toLongLong(&ok);
    return ok;
}

QString cell(const QVariant& v) { return CStr(v); }

bool blank(const QVariant& v) { return v.isNull() || v.toString().isEmpty(); }

// An order's readiness for production: 0 when it has lines and every
// pairing of a line with one of its schedule rows (a line without one
// pairs with nothing) has its scheduled quantity scanned, or lies on a
// stock line without pillow-no-cut; a NULL comparison counts as not ready.
const char* const kReady =
    "CASE WHEN EXISTS (SELECT 1 FROM OrderItems OI WHERE OI.OrderID = Orders.ID)"
    " AND NOT EXISTS (SELECT 1 FROM OrderItems OI"
    " LEFT JOIN ScheduleItems SI ON OI.OrderID = SI.OrderID AND OI.Row = SI.OrderRow"
    " LEFT JOIN Lines ON SI.LineID = Lines.ID"
    " WHERE OI.OrderID = Orders.ID AND CASE WHEN COALESCE(SI.Qty, OI.Quantity) = COALESCE(SI.QtyScanned, 0)"
    " OR (Lines.Name LIKE '%Stock%' AND COALESCE(SI.PillowNoCut, 0) = 0) THEN 0 ELSE 1 END = 1%1)"
    " THEN 0 ELSE 1 END";

// Its allocation: 0 when it has lines and every line's quantity (0 when
// NULL) equals the serial-numbered units on that line's load lines.
const char* const kReady2 =
    "CASE WHEN EXISTS (SELECT 1 FROM OrderItems OI WHERE OI.OrderID = Orders.ID)"
    " AND NOT EXISTS (SELECT 1 FROM OrderItems OI WHERE OI.OrderID = Orders.ID AND COALESCE(OI.Quantity, 0) <>"
    " (SELECT COUNT(ItemSN.ID) FROM LoadItems LI JOIN ItemSN ON ItemSN.LoadItemID = LI.ID"
    " WHERE LI.OrderID = OI.OrderID AND LI.OrderRow = OI.Row)%1)"
    " THEN 0 ELSE 1 END";

const QStringList kHeaders = {"Order No | ID", "Customer",     "Order Date",    "Ship Date",   "Production Date",
                              "Status",        "App. Status",  "Total",         "Sched Ship",  "Ship To",
                              "Ship To Phone", "Ship To Fax",  "Date Added",    "OrderID",     "Load ID",
                              "Plant Ticket",  "Sales Ack Email", "CIT Notes",  "SN Allocated", "Ship Label Format ID"};

const QStringList kLineHeaders = {"Row",      "Item",     "Description", "Ordered",  "Shipped", "Price Each",
                                  "Price Ext.", "Schedule", "Production",  "Cut Date", "Qty Cut"};

} // namespace

const QStringList& OrderStatusEntries()
{
    static const QStringList s = {"Open", "Partially Shipped", "Fully Shipped", "Partially Paid", "Paid", "Closed", "Void"};
    return s;
}

const QStringList& AppStatusEntries()
{
    static const QStringList s = {"Pending", "Approved", "Ship Hold", "Production Hold", "Held", "Rejected", "AmpTab", "EDI"};
    return s;
}

QString OrderSearchSql(Db& db, const OrderNavigatorFilters& f, Params* params)
{
    const Dialect& d = db.dialect();
    Params& p = *params;
    QStringList where;
    if (f.CustomerID != 0) {
        where << QStringLiteral("Orders.CustomerID = :cust");
        p.push_back({":cust", f.CustomerID});
    }
    if (!f.Group.isEmpty()) {
        where << QStringLiteral("Customer.CustomerGroupField = :grp");
        p.push_back({":grp", f.Group});
    }
    if (!f.Statuses.isEmpty()) {
        where << d.inList(QStringLiteral("Orders.Status"), QStringLiteral(":statuses"), true);
        p.push_back({":statuses", QVariant::fromValue(SqlList::strings(f.Statuses))});
    }
    if (f.OrderDate) {
        where << d.midnightRange(QStringLiteral("Orders.OrderDate"), QStringLiteral(":start"), QStringLiteral(":end"));
        p.push_back({":start", f.StartDate});
        p.push_back({":end", f.EndDate});
    }
    if (f.ShipDate) {
        where << QStringLiteral("EXISTS (SELECT 1 FROM Shipment WHERE Shipment.OrderID = Orders.ID AND ") +
                     d.midnightRange(QStringLiteral("Shipment.ShipDate"), QStringLiteral(":shipStart"),
                                     QStringLiteral(":shipEnd")) +
                     QStringLiteral(")");
        p.push_back({":shipStart", f.StartDateShip});
        p.push_back({":shipEnd", f.EndDateShip});
    }
    const QString csLine = QStringLiteral("EXISTS (SELECT 1 FROM OrderItems CS JOIN Item ON CS.ItemID = Item.ID"
                                          " WHERE CS.OrderID = Orders.ID AND Item.NonInventory = 1)");
    if (f.HideCS)
        where << QStringLiteral("NOT ") + csLine;
    if (f.OnlyCS)
        where << csLine;
    if (!f.OrderNumber.isEmpty()) {
        where << QStringLiteral("Orders.OrderNumber LIKE :num");
        p.push_back({":num", d.containsPattern(f.OrderNumber)});
    }
    if (!f.OrderID.isEmpty()) {
        qint64 id = 0;
        if (wholeNumber(f.OrderID, &id)) {
            where << QStringLiteral("Orders.ID = :oid");
            p.push_back({":oid", id});
        } else {
            where << QStringLiteral("1 = 0");
        }
    }
    if (!f.State.isEmpty()) {
        where << QStringLiteral("Customer.ShipState = :state");
        p.push_back({":state", f.State});
    }
    if (f.SalesRepID != 0) {
        where << QStringLiteral("Orders.SalesRepID = :rep");
        p.push_back({":rep", f.SalesRepID});
    }
    if (f.LocationID != 0) {
        where << QStringLiteral("Orders.LocationID = :loc");
        p.push_back({":loc", f.LocationID});
    }
    if (!f.AppStatus.isEmpty()) {
        where << QStringLiteral("Orders.AppStatus = :app");
        p.push_back({":app", f.AppStatus});
    }
    if (f.TermsID != 0) {
        where << QStringLiteral("Orders.TermsID = :terms");
        p.push_back({":terms", f.TermsID});
    }
    if (!f.LoadID.isEmpty()) {
        qint64 id = 0;
        if (wholeNumber(f.LoadID, &id)) {
            where << QStringLiteral("Orders.ID IN (SELECT OrderID FROM LoadItems WHERE LoadID = :load)");
            p.push_back({":load", id});
        } else {
            where << QStringLiteral("1 = 0");
        }
    }
    QString sql = QStringLiteral(
        "SELECT Orders.ID, Orders.OrderNumber, Orders.OrderDate, Orders.ShipDate, Orders.RequestedShipDate,"
        " Orders.Status, Orders.AppStatus, Orders.Total, Orders.ShipTo, Orders.ShipToAddress1, Orders.ShipToAddress2,"
        " Orders.ShipToCity, Orders.ShipToState, Orders.ShipToZip, Orders.ShipToPhone1, Orders.ShipToFax,"
        " Orders.EnteredDate, Orders.PlantTicket, Orders.ApprovedDate, Orders.ApprovedBy,"
        " COALESCE(Orders.AppStatus, '') AS OrderAppStatus, Customer.Name AS CustomerName, Customer.SalesAckEmail,"
        " ShipLoad.ShipDate AS ShipLoadShipDate, ShipLoad.ShipTime, COALESCE(ShipLoad.LoadID, 0) AS ShipLoadLoadID,"
        " COALESCE(Customer.ShipLabelFormatID, 0) AS ShipLabelFormatID, ");
    // PostgreSQL would otherwise turn each NOT EXISTS into one hashed pass
    // over every order line of the table; OFFSET 0 keeps it a look-up per
    // matched order.
    const QString perOrder = db.engine() == Engine::PostgreSQL ? QStringLiteral(" OFFSET 0") : QString();
    sql += QString::fromLatin1(kReady).arg(perOrder) + QStringLiteral(" AS Ready, ") +
           QString::fromLatin1(kReady2).arg(perOrder) + QStringLiteral(" AS Ready2");
    sql += QStringLiteral(" FROM Orders LEFT JOIN Customer ON Orders.CustomerID = Customer.ID"
                          " LEFT JOIN ShipLoad ON Orders.ID = ShipLoad.OrderID");
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    // Customers without a name first and orders without a date last, as the
    // original server sorted them.
    sql += QStringLiteral(" ORDER BY CASE WHEN Customer.Name IS NULL THEN 0 ELSE 1 END, Customer.Name,"
                          " CASE WHEN Orders.OrderDate IS NULL THEN 1 ELSE 0 END, Orders.OrderDate DESC,"
                          " CASE WHEN Orders.OrderNumber IS NULL THEN 0 ELSE 1 END, Orders.OrderNumber");
    return sql;
}

int FillOrderGrid(Db& db, Grid& g, const OrderNavigatorFilters& f)
{
    Params params;
    const QString sql = OrderSearchSql(db, f, &params);
    Query q = db.prepare(sql);
    q.bind(params).exec();

    StartGridRebuild(g, kHeaders);
    int count = 0;
    QStringList cells;
    cells.reserve(NavCol::Count);
    while (q.next()) {
        cells.clear();
        const QString id = cell(q.value("ID"));
        cells << cell(q.value("OrderNumber")) + QStringLiteral(" | ") + id;
        cells << cell(q.value("CustomerName"));
        cells << cell(q.value("OrderDate"));
        cells << cell(q.value("ShipDate"));
        cells << cell(q.value("RequestedShipDate"));
        cells << cell(q.value("Status"));
        cells << cell(q.value("AppStatus"));
        cells << cell(q.value("Total"));
        const QVariant loadDate = q.value("ShipLoadShipDate");
        cells << (loadDate.isNull() ? QString()
                                    : Format(toDate(loadDate), QStringLiteral("mm/dd/yy")) + u' ' + cell(q.value("ShipTime")));
        QString shipTo = cell(q.value("ShipTo")) + QStringLiteral(", ") + cell(q.value("ShipToAddress1")) + QStringLiteral(", ");
        const QVariant address2 = q.value("ShipToAddress2");
        if (!blank(address2))
            shipTo += cell(address2) + QStringLiteral(", ");
        shipTo += cell(q.value("ShipToCity")) + QStringLiteral(", ") + cell(q.value("ShipToState")) + u' ' +
                  cell(q.value("ShipToZip"));
        cells << shipTo;
        cells << cell(q.value("ShipToPhone1"));
        cells << cell(q.value("ShipToFax"));
        cells << cell(q.value("EnteredDate"));
        cells << id;
        cells << cell(q.value("ShipLoadLoadID"));
        cells << cell(q.value("PlantTicket"));
        cells << cell(q.value("SalesAckEmail"));
        const QVariant approved = q.value("ApprovedDate");
        cells << (approved.isNull() ? QString() : cell(approved) + QStringLiteral(" - ") + cell(q.value("ApprovedBy")));
        cells << (q.value("Ready2").toLongLong() == 0 ? QStringLiteral("YES") : QStringLiteral("No"));
        cells << cell(q.value("ShipLabelFormatID"));
        g.AddCells(cells);
        const int row = g.Rows() - 1;
        if (q.value("Ready").toLongLong() == 0)
            g.setCellBackColor(row, 0, row, NavCol::Count - 1, kGreen);
        const QString app = q.value("OrderAppStatus").toString();
        if (app == QLatin1String("Production Hold") || app == QLatin1String("Held"))
            g.setCellBackColor(row, 0, row, NavCol::Count - 1, kRed);
        ++count;
    }
    for (int c : {int(NavCol::OrderDate), int(NavCol::ShipDate), int(NavCol::ProductionDate)})
        g.setColDataType(c, GridDataType::Date);
    for (int c = 0; c <= NavCol::LoadID; ++c) {
        g.setColAlignment(c, GridAlign::Center);
        g.setFixedAlignment(c, GridAlign::Center);
    }
    g.setColFormat(NavCol::Total, QStringLiteral("$#,###.##"));
    FinishGridRebuild(g);
    return count;
}

void FillOrderLines(Db& db, Grid& g, qint64 orderId)
{
    // Each line with its latest schedule row off the stock lines (an
    // undated row after the dated ones) and that row's latest cut date.
    Query q = db.prepare(QStringLiteral(
        "SELECT OI.Row, OI.ItemName, OI.ItemDescription, OI.Size1, OI.Size2, OI.Color, OI.Quantity, OI.Shipped,"
        " OI.PriceEach, OI.PriceExt, SI.ID AS SIID, COALESCE(SI.QtyScanned, 0) AS QtyScanned, Cut.CutDate, SI.QtyCut,"
        " CASE WHEN SI.Qty IS NULL THEN OI.Quantity ELSE SI.Qty END AS SchedQty,"
        " COALESCE(SI.PillowNoCut, 0) AS PillowNoCut"
        " FROM OrderItems OI LEFT JOIN"
        " (SELECT s.* FROM (SELECT SI.ID, SI.OrderID, SI.OrderRow, SI.Qty, SI.QtyScanned, SI.QtyCut, SI.PillowNoCut,"
        " ROW_NUMBER() OVER (PARTITION BY SI.OrderID, SI.OrderRow ORDER BY"
        " CASE WHEN Schedule.ScheduleDate IS NULL THEN 1 ELSE 0 END, Schedule.ScheduleDate DESC) AS rk"
        " FROM ScheduleItems SI LEFT JOIN Schedule ON SI.SchedID = Schedule.ID LEFT JOIN Lines ON SI.LineID = Lines.ID"
        " WHERE SI.OrderID = :id AND Lines.Name NOT LIKE '%Stock%') s WHERE s.rk = 1) SI"
        " ON OI.OrderID = SI.OrderID AND OI.Row = SI.OrderRow"
        " LEFT JOIN (SELECT SIID, MAX(CutDate) AS CutDate FROM ScheduleCutDetail GROUP BY SIID) Cut ON SI.ID = Cut.SIID"
        " WHERE OI.OrderID = :id ORDER BY OI.Row"));
    q.bind(QStringLiteral(":id"), orderId).exec();
    struct Line {
        QStringList cells;
        qint64 row;
        bool scheduled;
        double schedQty, scanned;
        bool pillowNoCut;
    };
    std::vector<Line> lines;
    QList<OrderLineKey> keys;
    while (q.next()) {
        Line l;
        l.row = q.value("Row").toLongLong();
        l.cells << cell(q.value("Row")) << cell(q.value("ItemName"))
                << cell(q.value("ItemDescription")) + QStringLiteral("  (") + cell(q.value("Size1")) + u'/' +
                       cell(q.value("Size2")) + u'/' + cell(q.value("Color")) + u')'
                << cell(q.value("Quantity")) << cell(q.value("Shipped")) << cell(q.value("PriceEach"))
                << cell(q.value("PriceExt")) << QString() << cell(q.value("QtyScanned")) << cell(q.value("CutDate"))
                << cell(q.value("QtyCut"));
        l.scheduled = !q.value("SIID").isNull();
        l.schedQty = ToDouble(cell(q.value("SchedQty")));
        l.scanned = ToDouble(cell(q.value("QtyScanned")));
        l.pillowNoCut = ToDouble(cell(q.value("PillowNoCut"))) != 0;
        keys << OrderLineKey{orderId, l.row};
        lines.push_back(std::move(l));
    }
    const QHash<OrderLineKey, QString> schedules = OrderRowScheduleTexts(db, keys);

    StartGridRebuild(g, kLineHeaders);
    for (Line& l : lines) {
        const QString schedule = schedules.value({orderId, l.row});
        l.cells[LineCol::Schedule] = schedule;
        g.AddCells(l.cells);
        const int row = g.Rows() - 1;
        VbColor colour = NoColor;
        if ((!l.pillowNoCut && l.scanned == l.schedQty) || (!schedule.isEmpty() && !l.scheduled && l.schedQty > 0))
            colour = kGreen;
        else if (l.pillowNoCut && l.scanned == l.schedQty)
            colour = kLightYellow;
        if (colour != NoColor)
            g.setCellBackColor(row, 0, row, LineCol::Count - 1, colour);
    }
    for (int c = 0; c <= LineCol::Production; ++c) {
        g.setColAlignment(c, GridAlign::Center);
        g.setFixedAlignment(c, GridAlign::Center);
    }
    g.setColFormat(LineCol::PriceEach, QStringLiteral("$#,###.##"));
    g.setColFormat(LineCol::PriceExt, QStringLiteral("$#,###.##"));
    FinishGridRebuild(g);
}

QString LineItemsCaption(const Grid& orders, int row)
{
    return QStringLiteral("Order ") + orders.TextMatrix(row, NavCol::OrderNo) + QStringLiteral(" Line Items");
}

int CurrentOrderRow(const Grid& g)
{
    const int r = g.Row();
    return r >= 1 && r < g.Rows() ? r : 0;
}

QList<int> SelectedOrderRows(const Grid& g)
{
    QList<int> rows;
    for (int r = 1; r < g.Rows(); ++r)
        if (g.IsSelected(r))
            rows << r;
    return rows;
}

QList<int> SelectedOrderBlock(const Grid& g)
{
    QList<int> rows;
    const int from = std::max(1, std::min(g.Row(), g.RowSel()));
    const int to = std::min(g.Rows() - 1, std::max(g.Row(), g.RowSel()));
    for (int r = from; r <= to; ++r)
        rows << r;
    return rows;
}

QList<int> AllOrderRows(const Grid& g)
{
    QList<int> rows;
    for (int r = 1; r < g.Rows(); ++r)
        rows << r;
    return rows;
}

QStringList OrderIDsOf(const Grid& g, const QList<int>& rows)
{
    QStringList ids;
    for (int r : rows)
        ids << g.TextMatrix(r, NavCol::OrderID);
    return ids;
}

ShipLabelSplit SplitShipLabelOrders(const Grid& g, const QList<int>& rows)
{
    QStringList report, raw;
    for (int r : rows) {
        const QString id = g.TextMatrix(r, NavCol::OrderID);
        if (Val(g.TextMatrix(r, NavCol::ShipLabelFormatID)) > 0)
            raw << id;
        else
            report << id;
    }
    return {report.join(u','), raw.join(u',')};
}

QString StatusListText(const QStringList& statuses)
{
    QStringList quoted;
    for (const QString& s : statuses)
        quoted << u'\'' + s + u'\'';
    return quoted.join(u',');
}

QVariantList SearchReportArgs(const SearchReportFilters& f)
{
    return {f.CustomerID, f.OrderNumber,  StatusListText(f.Statuses), f.State,  int(f.OrderDate ? 1 : 0),
            f.StartDate,  f.EndDate,      f.SalesRepID,               f.LocationID, f.HideCS,
            f.OnlyCS,     f.AppStatus,    false,                      f.Group,  f.OrderID};
}

QVariantList ShortReportArgs(const SearchReportFilters& f, bool byRep)
{
    const QVariantList a = SearchReportArgs(f);
    // Arguments 1 to 9, the order ID, the CS flags, by-rep, the approval
    // status, the CIT-only flag and the group.
    QVariantList out = a.mid(0, 9);
    out << a[14] << a[9] << a[10] << byRep << a[11] << a[12] << a[13];
    return out;
}

} // namespace oe::orders
