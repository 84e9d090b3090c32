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
    QString appStatus;
    qint64 locationId = stock::DefaultLocationID;
    qint64 plantId = stock::DefaultPlantID;
    bool isVoid() const { return status.compare(QLatin1String("Void"), Qt::CaseInsensitive) == 0; }
    // 'Closed' and 'Void' orders gave their reservations back already; an
    // order still an AmpTab import never reserved anything (as the save
    // decides).
    bool holdsReservations() const
    {
        return status.compare(QLatin1String("Closed"), Qt::CaseInsensitive) != 0 && !isVoid() &&
               appStatus != QLatin1String("AmpTab");
    }
};

// The order's row, locked until the transaction ends, so a save or a
// shipment of another workstation waits for this action.
std::optional<StoredOrder> lockOrder(Db& db, qint64 orderId)
{
    const auto r = db.one(QStringLiteral("SELECT Status, LocationID, PlantID, AppStatus FROM Orders WHERE ID = :id%1")
                              .arg(db.dialect().forUpdate()),
                          {{":id", orderId}});
    if (!r)
        return std::nullopt;
    StoredOrder o;
    o.status = r->value(0).toString();
    o.appStatus = r->value(3).toString();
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
    std::vector<stock::FinishedGoodsMove> moves;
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
        moves.push_back(move);
        if (MainMod::PostBOMInventory)
            stock::ReserveBOMComponents(db, sku, released, 0, bomNote);
        if (MainMod::PostBOMLocationInventory)
            stock::ReserveBOMComponentsAtLocation(db, sku, released, 0, bomNote, o.plantId);
    }
    stock::PostFinishedGoods(db, moves);
}

void logAction(Db& db, qint64 orderId, const QString& action)
{
    db.exec(QStringLiteral("INSERT INTO OrdersLog (OrderID, ActionDate, ActionBy, ActionName) VALUES (:id, %1, :by, :a)")
                .arg(db.dialect().now()),
            {{":id", orderId}, {":by", MainMod::CurrentUserName}, {":a", action}});
}

// A stored line with a shipped quantity, or a shipment line of the order.
bool anythingShipped(Db& db, qint64 orderId)
{
    return db.one(QStringLiteral("SELECT 1 FROM OrderItems WHERE OrderID = :id AND COALESCE(Shipped, 0) <> 0 "
                                 "UNION ALL SELECT 1 FROM ShipmentItems WHERE OrderID = :id AND COALESCE(Qty, 0) <> 0"),
                  {{":id", orderId}})
        .has_value();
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
        logAction(db, orderId, QStringLiteral("Close Order - Leave Qty"));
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
        if (anythingShipped(db, orderId)) {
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

VoidOutcome VoidOrder(Db& db, qint64 orderId)
{
    VoidOutcome outcome = VoidOutcome::NoOrder;
    db.transact([&] {
        outcome = VoidOutcome::NoOrder;
        const auto order = lockOrder(db, orderId);
        if (!order)
            return;
        if (order->isVoid()) {
            outcome = VoidOutcome::AlreadyVoid;
            return;
        }
        if (anythingShipped(db, orderId)) {
            outcome = VoidOutcome::Shipped;
            return;
        }
        db.exec(QStringLiteral("UPDATE Orders SET Status = 'Void' WHERE ID = :id"), {{":id", orderId}});
        logAction(db, orderId, QStringLiteral("Void Order"));
        if (order->holdsReservations())
            giveBack(db, orderId, *order, false);
        const QString note = QStringLiteral("(Order Voided by ") + MainMod::CurrentUserName + QLatin1Char(' ') +
                             Format(Clock::now(), QStringLiteral("General Date")) + QLatin1Char(')');
        db.exec(QStringLiteral("UPDATE ScheduleItems SET Notes = COALESCE(Notes, '') || :n WHERE OrderID = :id"),
                {{":n", note}, {":id", orderId}});
        ReleaseUnscannedLoadUnits(db, orderId);
        outcome = VoidOutcome::Voided;
    });
    return outcome;
}

void CloseOrderZeroQty(Db& db, qint64 orderId)
{
    db.transact([&] {
        logAction(db, orderId, QStringLiteral("Close Order - Zero Qty"));
        ReleaseUnscannedLoadUnits(db, orderId);
    });
}

void ReleaseUnscannedLoadUnits(Db& db, qint64 orderId)
{
    db.exec(QStringLiteral("UPDATE ItemSN SET LoadID = NULL WHERE LoadID IS NOT NULL "
                           "AND LoadItemID IN (SELECT ID FROM LoadItems WHERE OrderID = :o) "
                           "AND ID NOT IN (SELECT SN FROM LoadScans WHERE SN IS NOT NULL "
                           "AND LoadID IN (SELECT LoadID FROM LoadItems WHERE OrderID = :o))"),
            {{":o", orderId}});
}

} // namespace oe::orders
