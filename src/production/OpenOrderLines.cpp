#include "production/OpenOrderLines.h"

#include "production/ScheduleGrid.h"
#include "runtime/Format.h"
#include "runtime/GridRebuild.h"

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

// The conditions on the order itself, as the filter asks.
QString orderConditions(const OpenOrderFilter& f)
{
    QString sql = QStringLiteral("o.Status <> 'Void' AND o.Status <> 'Closed'");
    if (f.customerId != 0)
        sql += QStringLiteral(" AND o.CustomerID = :customer");
    if (f.orderDates)
        sql += QStringLiteral(" AND o.OrderDate BETWEEN :orderFrom AND :orderTo");
    if (f.shipDates)
        sql += QStringLiteral(" AND o.RequestedShipDate BETWEEN :shipFrom AND :shipTo");
    return sql;
}

// A line still needs production: an inventory item not all shipped.
const char* const kLineOpen = "oi.ItemID NOT IN (SELECT ID FROM Item WHERE NonInventory = 1) "
                              "AND COALESCE(oi.Shipped, 0) < COALESCE(oi.Quantity, 0)";

// The order of the orders, with `p` the prefix of their columns: by the
// sort asked for, then customer, order number and ID.
QString orderSort(const OpenOrderFilter& f, const QString& p)
{
    const QString customer = nullsFirst(p + QStringLiteral("CustomerName"));
    const QString tail = QStringLiteral(", ") + nullsFirst(p + QStringLiteral("OrderNumber")) + QStringLiteral(", ") +
                         p + QStringLiteral("OrderID");
    switch (f.sort) {
    case OpenOrderFilter::Sort::ShipDate:
        return nullsFirst(p + QStringLiteral("RequestedShipDate")) + QStringLiteral(", ") + customer + tail;
    case OpenOrderFilter::Sort::OrderDate:
        return nullsFirst(p + QStringLiteral("OrderDate")) + QStringLiteral(", ") + customer + tail;
    case OpenOrderFilter::Sort::Customer: break;
    }
    return customer + tail;
}

// The orders the filter lets through, in the grid's order. Whether an
// order still has a line to make is left to the pages: asked here, of
// every order, it would cost most of the time to the first rows.
QString ordersText(const OpenOrderFilter& f)
{
    return QStringLiteral("SELECT k.OrderID FROM (SELECT o.ID AS OrderID, c.Name AS CustomerName, o.OrderDate, "
                          "o.OrderNumber, o.RequestedShipDate FROM Orders o LEFT JOIN Customer c ON c.ID = o.CustomerID "
                          "WHERE ") +
           orderConditions(f) + QStringLiteral(") k ORDER BY ") + orderSort(f, QStringLiteral("k."));
}

// The lines of the orders `which` picks, in the grid's order.
QString linesText(const OpenOrderFilter& f, const QString& which)
{
    const QString lines =
        QStringLiteral(
            "SELECT o.ID AS OrderID, o.AppStatus, c.Name AS CustomerName, o.OrderDate, o.OrderNumber, "
            "o.RequestedShipDate, o.RequestedDeliveryDate, oi.Row, oi.ItemName, oi.ItemID, oi.Size1, oi.Size1ID, "
            "oi.Size2, oi.Size2ID, oi.Color, oi.ColorID, oi.Quantity AS QuantityOrdered, "
            "COALESCE(oi.Shipped, 0) AS QuantityShipped, "
            "COALESCE((SELECT SUM(s.Qty) FROM ScheduleItems s WHERE s.OrderID = oi.OrderID AND s.OrderRow = oi.Row), 0) "
            "AS QuantityScheduled "
            "FROM OrderItems oi JOIN Orders o ON o.ID = oi.OrderID LEFT JOIN Customer c ON c.ID = o.CustomerID "
            "WHERE ") +
        QLatin1String(kLineOpen) + QStringLiteral(" AND ") + orderConditions(f) + QStringLiteral(" AND ") + which;

    QString sql = QStringLiteral("WITH l AS (") + lines + QStringLiteral(") SELECT l.*");
    // Lines with nothing left to schedule are passed over as they are read:
    // a condition on the scheduled quantity would add it up once more.
    if (f.unscheduledOnly) {
        sql += QStringLiteral(" FROM l");
    } else {
        // Each scheduled line once more per schedule row, by date and line.
        sql += QStringLiteral(
            ", si.ID AS ItemRowID, si.Qty AS SchedQty, sc.ID AS ScheduleID, sc.ScheduleDate, ln.Name AS LineName "
            "FROM l LEFT JOIN ScheduleItems si ON l.QuantityScheduled > 0 AND si.OrderID = l.OrderID "
            "AND si.OrderRow = l.Row LEFT JOIN Schedule sc ON sc.ID = si.SchedID LEFT JOIN Lines ln ON ln.ID = si.LineID");
    }
    sql += QStringLiteral(" ORDER BY ") + orderSort(f, QStringLiteral("l.")) + QStringLiteral(", l.Row");
    if (!f.unscheduledOnly)
        sql += QStringLiteral(", ") + nullsFirst(QStringLiteral("sc.ScheduleDate")) + QStringLiteral(", ") +
               nullsFirst(QStringLiteral("ln.Name")) + QStringLiteral(", si.ID");
    return sql;
}

// The open order lines: the orders are listed first, in the grid's order,
// by one small statement; each page then reads the lines of the next run of
// them, so the first rows show after a few dozen orders' lines are read
// rather than after the engine has sorted every line, and an order's rows
// never straddle two pages.
class OpenOrdersFeed : public GridFeed {
public:
    OpenOrdersFeed(Db& db, const OpenOrderFilter& f) : db_(db), f_(f)
    {
        if (f.customerId != 0)
            p_.emplace_back(":customer", f.customerId);
        if (f.orderDates) {
            p_.emplace_back(":orderFrom", f.orderDates->from);
            p_.emplace_back(":orderTo", f.orderDates->to);
        }
        if (f.shipDates) {
            p_.emplace_back(":shipFrom", f.shipDates->from);
            p_.emplace_back(":shipTo", f.shipDates->to);
        }
    }

protected:
    QStringList headers() const override
    {
        QStringList out;
        for (const char* h : kHeaders)
            out << QLatin1String(h);
        return out;
    }

    bool next(GridPage& page, int rows) override
    {
        if (!listed_) {
            listed_ = true;
            Query q = db_.prepare(ordersText(f_));
            q.bind(p_).exec();
            while (q.next())
                orders_.push_back(q.value(0).toLongLong());
        }
        // Runs of orders until the page has its rows: some orders have
        // nothing left to make.
        while (at_ < orders_.size() && page.count() < rows) {
            // Order IDs are unique: no run needs to take the next order along.
            const size_t end = NextKeyRun(at_, orders_.size(), rows - int(page.count()), added() + page.count(),
                                          [](size_t) { return false; });
            const QList<qint64> ids(orders_.begin() + qsizetype(at_), orders_.begin() + qsizetype(end));
            at_ = end;
            Params p = p_;
            p.emplace_back(":orders", QVariant::fromValue(SqlList::ids(ids)));
            Query q = db_.prepare(linesText(f_, db_.dialect().inList(QStringLiteral("o.ID"), QStringLiteral(":orders"))));
            q.bind(p).exec();
            read(q, page);
        }
        return at_ < orders_.size();
    }

    void format(Grid& g) override
    {
        CentreGridColumns(g);
        g.setColAlignment(OrderCol::Customer, GridAlign::Left);
        g.setFixedAlignment(OrderCol::Customer, GridAlign::Left);
        for (int c : {OrderCol::Status, OrderCol::ItemID, OrderCol::Size1ID, OrderCol::Size2ID, OrderCol::Misc,
                      OrderCol::ColorID, OrderCol::Open})
            g.setColHidden(c, true);
        g.setColHidden(OrderCol::Sched, f_.unscheduledOnly);
        g.setColHidden(OrderCol::Info, f_.unscheduledOnly);
    }

    void finished(Grid& g) override
    {
        g.setColWidth(OrderCol::Customer, 2600);
    }

private:
    // The rows of the lines q reads.
    void read(Query& q, GridPage& page)
    {
        // The columns after the line's (l.*) when schedule rows are joined.
        enum { ItemRowID = 19, SchedQty, ScheduleID, ScheduleDate, LineName };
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
                cells << q.value(2) << q.value(4) << orderDate << reqShip << q.value(7) << q.value(8) << q.value(9)
                      << q.value(10) << q.value(11) << q.value(12) << q.value(13) << q.value(14) << q.value(15)
                      << CStr(ordered) << CStr(shipped) << CStr(ordered - shipped) << CStr(ordered - scheduled);
            };
            // Rows are much alike: room for the last row's text and some
            // more, so a row's cells are allocated once.
            auto fresh = [&] {
                GridCells cells;
                cells.reserve(lastLength_ + lastLength_ / 4 + 16, OrderCol::Count);
                return cells;
            };
            const bool firstOfLine = orderId != lastOrder || row != lastRow;
            lastOrder = orderId;
            lastRow = row;
            if (firstOfLine && ordered - scheduled > 0) {
                GridCells cells = fresh();
                cells << QLatin1StringView("Open") << q.value(0);
                common(cells);
                cells << CStr(scheduled) << QString() << appStatus;
                lastLength_ = cells.length();
                page.add(std::move(cells), back);
            }
            if (!f_.unscheduledOnly && !q.value(ItemRowID).isNull()) {
                GridCells cells = fresh();
                cells << QLatin1StringView("Sched") << q.value(ScheduleID);
                common(cells);
                const QVariant line = q.value(LineName);
                cells << q.value(SchedQty)
                      << dateText(q.value(ScheduleDate)) + QStringLiteral(" - ") +
                             (line.isNull() ? QString() : line.toString())
                      << QString();
                lastLength_ = cells.length();
                page.add(std::move(cells), back);
            }
        }
    }

    Db& db_;
    const OpenOrderFilter f_;
    Params p_;
    bool listed_ = false;
    std::vector<qint64> orders_;  // the orders, in the grid's order
    size_t at_ = 0;               // the first of orders_ not read yet
    qsizetype lastLength_ = 0;
};

} // namespace

std::unique_ptr<GridFeed> OpenOrdersGridFeed(Db& db, const OpenOrderFilter& filter)
{
    return std::make_unique<OpenOrdersFeed>(db, filter);
}

void LoadOrdersGrid(Db& db, Grid& g, const OpenOrderFilter& filter)
{
    OpenOrdersFeed feed(db, filter);
    FillGrid(g, feed);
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
