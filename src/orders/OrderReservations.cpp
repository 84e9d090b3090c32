/*
 * Reads an order's stored state for reservation work. LockStoredOrder reads the order row with the
 * dialect's row-lock suffix and works out whether it reserves. ReadStoredLines reads the saved
 * lines in Row order.
 */
#include "orders/OrderReservations.h"

#include "orders/OrderStatus.h"

namespace oe::orders {

bool OrderReserves(const QString& status, const QString& appStatus)
{
    // An ended status, or the approval status kAmpTabAppStatus compared ignoring case, means no
    // reservations.
    return !IsEndedStatus(status) && appStatus.compare(kAmpTabAppStatus, Qt::CaseInsensitive) != 0;
}

std::optional<StoredOrder> LockStoredOrder(Db& db, qint64 orderId)
{
    const std::optional<Row> r = db.one(
        QStringLiteral("SELECT Status, AppStatus, LocationID, PlantID, DirectSale FROM Orders WHERE ID = :o") +
            db.dialect().forUpdate(),
        {{":o", orderId}});
    if (!r)
        return std::nullopt;
    StoredOrder o;
    o.status = r->value(0).toString();
    o.appStatus = r->value(1).toString();
    o.reserves = OrderReserves(o.status, o.appStatus);
    // A null LocationID reads as 0.
    o.location = r->isNull(QStringLiteral("LocationID")) ? 0 : r->value(2).toLongLong();
    // The plant is set only for an ID above 0; otherwise it keeps StoredOrder's default.
    if (r->value(3).toLongLong() > 0)
        o.plant = r->value(3).toLongLong();
    o.directSale = toFlag(r->value(4));
    return o;
}

std::vector<StoredLine> ReadStoredLines(Db& db, qint64 orderId)
{
    std::vector<StoredLine> out;
    // COALESCE turns a null quantity or shipped count into 0.
    for (const Row& r : db.all(QStringLiteral("SELECT Row, ItemID, Size1ID, Size2ID, ColorID, COALESCE(Quantity, 0), "
                                              "COALESCE(Shipped, 0) FROM OrderItems WHERE OrderID = :o ORDER BY Row, ID"),
                               {{":o", orderId}})) {
        StoredLine l;
        l.row = r.value(0).toLongLong();
        l.sku = {r.value(1).toLongLong(), r.value(2).toLongLong(), r.value(3).toLongLong(), r.value(4).toLongLong()};
        l.quantity = r.value(5).toDouble();
        l.shipped = r.value(6).toDouble();
        out.push_back(l);
    }
    return out;
}

} // namespace oe::orders
