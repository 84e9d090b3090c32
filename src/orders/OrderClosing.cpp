#include "orders/OrderClosing.h"

#include "app/MainMod.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "stock/Stock.h"

#include <optional>

namespace oe::orders {

namespace {

struct StoredOrder {
    QString status;
    qint64 locationId = stock::DefaultLocationID;
    qint64 plantId = stock::DefaultPlantID;
    // 'Closed' and 'Void' orders gave their reservations back already.
    bool holdsReservations() const
    {
        return status.compare(QLatin1String("Closed"), Qt::CaseInsensitive) != 0 &&
               status.compare(QLatin1String("Void"), Qt::CaseInsensitive) != 0;
    }
};

// The order's row, locked until the transaction ends, so a save or a
// shipment of another workstation waits for this action.
std::optional<StoredOrder> lockOrder(Db& db, qint64 orderId)
{
    const auto r = db.one(QStringLiteral("SELECT Status, LocationID, PlantID FROM Orders WHERE ID = :id%1")
                              .arg(db.dialect().forUpdate()),
                          {{":id", orderId}});
    if (!r)
        return std::nullopt;
    StoredOrder o;
    o.status = r->value(0).toString();
    if (!r->isNull(QStringLiteral("LocationID")))
        o.locationId = r->value(1).toLongLong();
    if (r->value(2).toLongLong() > 0)
        o.plantId = r->value(2).toLongLong();
    return o;
}

// Gives back what each stored line still holds: its unshipped quantity
// (leaveShipped) or its whole ordered quantity.
void giveBack(Db& db, qint64 orderId, const StoredOrder& o, bool leaveShipped)
{
    const auto lines = db.all(QStringLiteral("SELECT ItemID, Size1ID, Size2ID, ColorID, COALESCE(Quantity, 0) AS Quantity, "
                                             "COALESCE(Shipped, 0) AS Shipped FROM OrderItems WHERE OrderID = :id ORDER BY Row"),
                              {{":id", orderId}});
    const QString order = QString::number(orderId);
    const QString bomNote = QStringLiteral("Order Void: ") + order + QStringLiteral(" ") + MainMod::CurrentUserName;
    for (const Row& l : lines) {
        const stock::Sku sku{l["ItemID"].toLongLong(), l["Size1ID"].toLongLong(), l["Size2ID"].toLongLong(),
                             l["ColorID"].toLongLong()};
        const double released =
            leaveShipped ? l["Quantity"].toDouble() - l["Shipped"].toDouble() : l["Quantity"].toDouble();
        stock::FinishedGoodsMove move;
        move.sku = sku;
        move.LocationID = o.locationId;
        move.SpokenFor = 0.0 - released;  // never -0
        move.Notes = QStringLiteral("Order ") + order + QStringLiteral(" Edit");
        move.EnteredDate = QDateTime(Clock::today(), QTime(0, 0));
        stock::PostFinishedGoods(db, move);
        if (MainMod::PostBOMInventory)
            stock::ReserveBOMComponents(db, sku, released, 0, bomNote);
        if (MainMod::PostBOMLocationInventory)
            stock::ReserveBOMComponentsAtLocation(db, sku, released, 0, bomNote, o.plantId);
    }
}

} // namespace

CloseOutcome CloseOrderLeaveQty(Db& db, qint64 orderId)
{
    CloseOutcome outcome = CloseOutcome::NoOrder;
    db.transact([&] {
        outcome = CloseOutcome::NoOrder;
        const auto order = lockOrder(db, orderId);
        if (!order)
            return;
        db.exec(QStringLiteral("UPDATE Orders SET Status = 'Closed' WHERE ID = :id"), {{":id", orderId}});
        db.exec(QStringLiteral("INSERT INTO OrdersLog (OrderID, ActionDate, ActionBy, ActionName) "
                               "VALUES (:id, %1, :by, 'Close Order - Leave Qty')")
                    .arg(db.dialect().now()),
                {{":id", orderId}, {":by", MainMod::CurrentUserName}});
        if (order->holdsReservations())
            giveBack(db, orderId, *order, true);
        outcome = CloseOutcome::Closed;
    });
    return outcome;
}

DeleteOutcome DeleteOrder(Db& db, qint64 orderId)
{
    DeleteOutcome outcome = DeleteOutcome::Deleted;
    db.transact([&] {
        outcome = DeleteOutcome::Deleted;
        const auto order = lockOrder(db, orderId);
        if (!order)
            return;
        // Shipped meanwhile at another workstation: the screen's figures
        // are older than the stored ones.
        const bool shipped =
            db.one(QStringLiteral("SELECT 1 FROM OrderItems WHERE OrderID = :id AND COALESCE(Shipped, 0) <> 0 "
                                  "UNION ALL SELECT 1 FROM ShipmentItems WHERE OrderID = :id AND COALESCE(Qty, 0) <> 0"),
                   {{":id", orderId}})
                .has_value();
        if (shipped) {
            outcome = DeleteOutcome::Shipped;
            return;
        }
        if (order->holdsReservations())
            giveBack(db, orderId, *order, false);
        const Params p{{":id", orderId}};
        db.exec(QStringLiteral("DELETE FROM ScheduleItems WHERE OrderID = :id"), p);
        db.exec(QStringLiteral("DELETE FROM OrderItems WHERE OrderID = :id"), p);
        db.exec(QStringLiteral("DELETE FROM Orders WHERE ID = :id"), p);
    });
    return outcome;
}

} // namespace oe::orders
