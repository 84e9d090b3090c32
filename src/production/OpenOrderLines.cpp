#include "production/OpenOrderLines.h"

#include "production/ScheduleGrid.h"
#include "runtime/Format.h"

#include <algorithm>

namespace oe {

namespace {

const char* const kHeaders[OrderCol::Count] = {
    "Status",  "OrderID",       "Customer", "Order Number", "Ord. Date", "Req. Ship/Delivery", "Row",     "Item",
    "ItemID",  "Body Fabric",   "Size1ID",  "Pillow Fabric", "Size2ID",  "Misc",               "ColorID", "Ordered",
    "Shipped", "Open",          "UnSched",  "Sched",         "Info",     "App. Status"};

// Red: the order is held from production.
constexpr VbColor kHeldRed = RGB(255, 0, 0);

QString dateText(const QVariant& v)
{
    const QDate d = toDate(v);
    return d.isValid() ? ScheduleDateText(d) : QString();
}

double number(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// NULLs sort first on both engines, as they did on the original server.
QString nullsFirst(const QString& expr) { return expr + QStringLiteral(" IS NOT NULL, ") + expr; }

QString queryText(const OpenOrderFilter& f)
{
    QString lines = QStringLiteral(
        "SELECT o.ID AS OrderID, o.AppStatus, c.Name AS CustomerName, o.OrderDate, o.OrderNumber, "
        "o.RequestedShipDate, o.RequestedDeliveryDate, oi.Row, oi.ItemName, oi.ItemID, oi.Size1, oi.Size1ID, "
        "oi.Size2, oi.Size2ID, oi.Color, oi.ColorID, oi.Quantity AS QuantityOrdered, "
        "COALESCE(oi.Shipped, 0) AS QuantityShipped, "
        "COALESCE((SELECT SUM(s.Qty) FROM ScheduleItems s WHERE s.OrderID = oi.OrderID AND s.OrderRow = oi.Row), 0) "
        "AS QuantityScheduled "
        "FROM OrderItems oi JOIN Orders o ON o.ID = oi.OrderID LEFT JOIN Customer c ON c.ID = o.CustomerID "
        "WHERE oi.ItemID NOT IN (SELECT ID FROM Item WHERE NonInventory = 1) "
        "AND COALESCE(oi.Shipped, 0) < COALESCE(oi.Quantity, 0) AND o.Status <> 'Void' AND o.Status <> 'Closed'");
    if (f.customerId != 0)
        lines += QStringLiteral(" AND o.CustomerID = :customer");
    if (f.orderDates)
        lines += QStringLiteral(" AND o.OrderDate BETWEEN :orderFrom AND :orderTo");
    if (f.shipDates)
        lines += QStringLiteral(" AND o.RequestedShipDate BETWEEN :shipFrom AND :shipTo");

    QString sql = QStringLiteral("WITH l AS (") + lines + QStringLiteral(") SELECT l.*");
    if (f.unscheduledOnly) {
        sql += QStringLiteral(" FROM l WHERE COALESCE(l.QuantityOrdered, 0) - l.QuantityScheduled > 0");
    } else {
        // Each scheduled line once more per schedule row, by date and line.
        sql += QStringLiteral(
            ", si.ID AS ItemRowID, si.Qty AS SchedQty, sc.ID AS ScheduleID, sc.ScheduleDate, ln.Name AS LineName "
            "FROM l LEFT JOIN ScheduleItems si ON l.QuantityScheduled > 0 AND si.OrderID = l.OrderID "
            "AND si.OrderRow = l.Row LEFT JOIN Schedule sc ON sc.ID = si.SchedID LEFT JOIN Lines ln ON ln.ID = si.LineID");
    }
    const QString customer = nullsFirst(QStringLiteral("l.CustomerName"));
    const QString tail = QStringLiteral(", ") + nullsFirst(QStringLiteral("l.OrderNumber")) +
                         QStringLiteral(", l.OrderID, l.Row");
    switch (f.sort) {
    case OpenOrderFilter::Sort::ShipDate:
        sql += QStringLiteral(" ORDER BY ") + nullsFirst(QStringLiteral("l.RequestedShipDate")) + QStringLiteral(", ") +
               customer + tail;
        break;
    case OpenOrderFilter::Sort::OrderDate:
        sql += QStringLiteral(" ORDER BY ") + nullsFirst(QStringLiteral("l.OrderDate")) + QStringLiteral(", ") +
               customer + tail;
        break;
    case OpenOrderFilter::Sort::Customer: sql += QStringLiteral(" ORDER BY ") + customer + tail; break;
    }
    if (!f.unscheduledOnly)
        sql += QStringLiteral(", ") + nullsFirst(QStringLiteral("sc.ScheduleDate")) + QStringLiteral(", ") +
               nullsFirst(QStringLiteral("ln.Name")) + QStringLiteral(", si.ID");
    return sql;
}

} // namespace

void LoadOrdersGrid(Db& db, Grid& g, const OpenOrderFilter& f)
{
    const bool redraw = g.Redraw();
    g.setRedraw(false);
    g.setRows(0);
    g.setCols(OrderCol::Count);
    {
        GridCells header;
        for (const char* h : kHeaders)
            header << QLatin1StringView(h);
        g.AddCells(std::move(header));
    }

    Params p;
    if (f.customerId != 0)
        p.push_back({":customer", f.customerId});
    if (f.orderDates) {
        p.push_back({":orderFrom", f.orderDates->from});
        p.push_back({":orderTo", f.orderDates->to});
    }
    if (f.shipDates) {
        p.push_back({":shipFrom", f.shipDates->from});
        p.push_back({":shipTo", f.shipDates->to});
    }
    Query q = db.prepare(queryText(f));
    q.bind(p).exec();

    // The columns after the line's (l.*) when schedule rows are joined.
    enum { ItemRowID = 19, SchedQty, ScheduleID, ScheduleDate, LineName };
    GridPage page;
    qint64 lastOrder = -1, lastRow = -1;
    // What the lines of one order share, worked out once per order.
    QString appStatus, orderDate, reqShip;
    VbColor back = NoColor;
    while (q.next()) {
        const qint64 orderId = q.value(0).toLongLong();
        const qint64 row = q.value(7).toLongLong();
        if (orderId != lastOrder) {
            appStatus = q.value(1).isNull() ? QString() : q.value(1).toString();
            back = appStatus == QLatin1String("Production Hold") || appStatus == QLatin1String("Held") ? kHeldRed
                                                                                                         : NoColor;
            orderDate = dateText(q.value(3));
            reqShip = dateText(q.value(5)) + QStringLiteral(" - ") + dateText(q.value(6));
        }
        const double ordered = number(q.value(16));
        const double shipped = number(q.value(17));
        const double scheduled = number(q.value(18));
        // The cells an order line's rows share, from the customer on.
        auto common = [&](GridCells& cells) {
            cells << q.value(2) << q.value(4) << orderDate << reqShip << q.value(7) << q.value(8)
                  << q.value(9) << q.value(10) << q.value(11) << q.value(12) << q.value(13) << q.value(14)
                  << q.value(15) << CStr(ordered) << CStr(shipped) << CStr(ordered - shipped)
                  << CStr(ordered - scheduled);
        };
        const bool firstOfLine = orderId != lastOrder || row != lastRow;
        lastOrder = orderId;
        lastRow = row;
        if (firstOfLine && ordered - scheduled > 0) {
            GridCells cells;
            cells << QLatin1StringView("Open") << q.value(0);
            common(cells);
            cells << CStr(scheduled) << QString() << appStatus;
            page.add(std::move(cells), back);
        }
        if (!f.unscheduledOnly && !q.value(ItemRowID).isNull()) {
            GridCells cells;
            cells << QLatin1StringView("Sched") << q.value(ScheduleID);
            common(cells);
            const QVariant line = q.value(LineName);
            cells << q.value(SchedQty)
                  << dateText(q.value(ScheduleDate)) + QStringLiteral(" - ") + (line.isNull() ? QString() : line.toString())
                  << QString();
            page.add(std::move(cells), back);
        }
    }
    g.AddPage(page);

    for (int c = 0; c < OrderCol::Count; ++c) {
        g.setColAlignment(c, GridAlign::Center);
        g.setFixedAlignment(c, GridAlign::Center);
    }
    g.setColAlignment(OrderCol::Customer, GridAlign::Left);
    g.setFixedAlignment(OrderCol::Customer, GridAlign::Left);
    for (int c : {OrderCol::Status, OrderCol::ItemID, OrderCol::Size1ID, OrderCol::Size2ID, OrderCol::Misc,
                  OrderCol::ColorID, OrderCol::Open})
        g.setColHidden(c, true);
    g.setColHidden(OrderCol::Sched, f.unscheduledOnly);
    g.setColHidden(OrderCol::Info, f.unscheduledOnly);
    g.AutoSize(0, OrderCol::Count - 1);
    g.setColWidth(OrderCol::Customer, 2600);
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.setRedraw(redraw);
}

std::vector<OrderLineToMove> SelectedOrderLines(const Grid& g, int rowA, int rowB)
{
    std::vector<OrderLineToMove> out;
    const int from = std::max(std::min(rowA, rowB), g.FixedRows());
    const int to = std::min(std::max(rowA, rowB), g.Rows() - 1);
    auto id = [&](int r, int c) { return g.TextMatrix(r, c).trimmed().toLongLong(); };
    for (int r = from; r <= to; ++r) {
        if (g.TextView(r, OrderCol::Status) != u"Open")
            continue;
        const qint64 qty = WholeQty(g.TextView(r, OrderCol::UnSched));
        if (qty == 0)
            continue;
        out.push_back({id(r, OrderCol::OrderID), id(r, OrderCol::Row), id(r, OrderCol::ItemID),
                       id(r, OrderCol::Size1ID), id(r, OrderCol::Size2ID), id(r, OrderCol::ColorID), qty});
    }
    return out;
}

} // namespace oe
