/*
 * Case-blind status tests, an order's status recomputed from its shipments and payments, and small
 * lookups of an order's customer, held shipment and shipment loads. UpdateOrderStatus does all its
 * work inside one db.transact call: it locks the order row, rewrites each line's Shipped from the
 * shipment sums, and only then decides the status, so an ended order still gets its lines
 * refreshed. The two load checks share one counting query and differ only in which count they
 * test.
 */
#include "orders/OrderStatus.h"

#include "runtime/Money.h"

namespace oe {

bool IsVoidStatus(const QString& status)
{
    return status.compare(QLatin1String(OrderStatusText::Void), Qt::CaseInsensitive) == 0;
}

bool IsEndedStatus(const QString& status)
{
    return IsVoidStatus(status) || status.compare(QLatin1String(OrderStatusText::Closed), Qt::CaseInsensitive) == 0;
}

qint64 UpdateOrderStatus(Db& db, qint64 orderId, qint64 invoiceId)
{
    // Set inside the transaction, so the caller gets 0 when neither the order ID nor the invoice
    // leads to an order.
    qint64 worked = 0;
    db.transact([&] {
        worked = orderId;
        if (worked == 0) {
            // An invoice that is missing, or whose OrderID is null, gives 0, and the lambda
            // returns before touching anything.
            const QVariant o = db.scalar(QStringLiteral("SELECT OrderID FROM Invoice WHERE ID = :i"), {{":i", invoiceId}});
            worked = o.isNull() ? 0 : o.toLongLong();
        }
        if (worked == 0)
            return;
        const Params order{{":o", worked}};
        // The order row is locked first, so two workstations recomputing the
        // same order (a shipment and a payment at once) write one after the
        // other, each from what the other committed.
        const std::optional<Row> head =
            db.one(QStringLiteral("SELECT Total, Status FROM Orders WHERE ID = :o") + db.dialect().forUpdate(), order);
        // A missing order reads as a zero total and no status; the status UPDATE at the end then
        // matches no row.
        const Money total = head ? Money::fromVariant(head->value(0)) : Money();

        Money paid;
        // Payments of every invoice of the order count, each as Amount plus Adjustment.
        for (const Row& r : db.all(QStringLiteral("SELECT p.Amount, p.Adjustment FROM Payments p "
                                                  "JOIN Invoice i ON p.InvoiceID = i.ID WHERE i.OrderID = :o"),
                                   order))
            paid += Money::fromVariant(r.value(0)) + Money::fromVariant(r.value(1));

        bool allShipped = true;
        bool someShipped = false;
        // Shipped quantities are summed per Row over all shipments; the LEFT JOIN keeps lines
        // never shipped, whose null sum reads as 0 below.
        const std::vector<Row> lines = db.all(
            QStringLiteral("SELECT l.Row, l.Quantity, l.Shipped, s.Qty FROM OrderItems l "
                           "LEFT JOIN (SELECT Row, SUM(Qty) AS Qty FROM ShipmentItems WHERE OrderID = :o GROUP BY Row) s "
                           "ON s.Row = l.Row WHERE l.OrderID = :o ORDER BY l.Row"),
            order);
        // An order with no lines leaves allShipped true, so its status then comes from the
        // payments alone.
        for (const Row& r : lines) {
            const double shipped = r.value(3).isNull() ? 0 : r.value(3).toDouble();
            const double quantity = r.value(1).toDouble();
            // For example, Quantity 5 with 2 shipped clears allShipped and sets someShipped,
            // giving "Partially Shipped"; the values are compared as exact doubles.
            if (quantity != shipped)
                allShipped = false;
            if (shipped != 0)
                someShipped = true;
            if (r.value(2).isNull() || r.value(2).toDouble() != shipped)
                db.exec(QStringLiteral("UPDATE OrderItems SET Shipped = :s WHERE OrderID = :o AND Row = :r"),
                        {{":s", shipped}, {":o", worked}, {":r", r.value(0)}});
        }

        // The check comes after the line updates on purpose, so a Closed or Void order keeps its
        // status while its Shipped values still follow the shipments.
        if (head && IsEndedStatus(head->value(1).toString()))
            return;
        QString status;
        // Decided in order: any line short → Open or Partially Shipped; all shipped and nothing
        // paid → Fully Shipped; paid equal to the total in cents → Paid; otherwise Partially Paid,
        // which also covers a payment above the total.
        if (!allShipped)
            status = QString::fromLatin1(someShipped ? OrderStatusText::PartiallyShipped : OrderStatusText::Open);
        else if (paid.cents() == 0)
            status = QString::fromLatin1(OrderStatusText::FullyShipped);
        else if (SameCents(total, paid))
            status = QString::fromLatin1(OrderStatusText::Paid);
        else
            status = QString::fromLatin1(OrderStatusText::PartiallyPaid);
        db.exec(QStringLiteral("UPDATE Orders SET Status = :s WHERE ID = :o"), {{":s", status}, {":o", worked}});
    });
    return worked;
}

qint64 GetOrderCustomerID(Db& db, qint64 orderId)
{
    const std::optional<Row> r =
        db.one(QStringLiteral("SELECT CustomerID FROM Orders WHERE ID = :o"), {{":o", orderId}});
    // A missing order or a null CustomerID both give 0.
    return r ? r->value(0).toLongLong() : 0;
}

qint64 GetHeldShipmentID(Db& db, qint64 orderId)
{
    // MIN gives NULL when no held shipment matches, which becomes 0.
    const QVariant v = db.scalar(QStringLiteral("SELECT MIN(ID) FROM Shipment WHERE Held = 1 AND OrderID = :o"),
                                 {{":o", orderId}});
    return v.isNull() ? 0 : v.toLongLong();
}

namespace {

// Counts the listed shipments on a load, and on a load not complete. A
// shipment whose LoadID names no load is on none.
std::pair<qint64, qint64> shipmentLoads(Db& db, const QList<qint64>& ids)
{
    // With no IDs both counts are 0, so AllShipmentLoadsComplete and ShipmentsHaveNoLoad both
    // answer true without a query.
    if (ids.isEmpty())
        return {0, 0};
    // The inner JOIN and l.ID > 0 drop shipments on no load; a null Complete counts as not
    // complete. For example, three shipments, two on loads and one of those loads not complete,
    // give {2, 1}.
    const std::optional<Row> r = db.one(
        QStringLiteral("SELECT COUNT(l.ID), SUM(CASE WHEN COALESCE(l.Complete, 0) = 0 THEN 1 ELSE 0 END) "
                       "FROM Shipment s JOIN Loads l ON s.LoadID = l.ID WHERE l.ID > 0 AND ") +
            db.dialect().inList(QStringLiteral("s.ID"), QStringLiteral(":ids")),
        {{":ids", QVariant::fromValue(SqlList::ids(ids))}});
    // When nothing matches, SUM's null reads as 0 through toLongLong.
    if (!r)
        return {0, 0};
    return {r->value(0).toLongLong(), r->value(1).toLongLong()};
}

} // namespace

bool AllShipmentLoadsComplete(Db& db, const QList<qint64>& shipmentIds)
{
    // Tests only the count of loads not complete, so shipments on no load do not stop a true
    // answer.
    return shipmentLoads(db, shipmentIds).second == 0;
}

bool ShipmentsHaveNoLoad(Db& db, const QList<qint64>& shipmentIds)
{
    return shipmentLoads(db, shipmentIds).first == 0;
}

} // namespace oe
