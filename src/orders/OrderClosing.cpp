/*
 * Each public action except ReleaseUnscannedLoadUnits and LogOrderAction runs inside one
 * db.transact. The ones that decide something first lock and re-read the stored order with
 * LockStoredOrder and return early when it is missing or refused. Then they update the status or
 * delete rows, log the action, return reservations through giveBack when the order still reserves
 * stock, and release load units. Each lambda resets its outcome on entry, so the returned value
 * reflects only the last run of the lambda, however often transact calls it.
 */
#include "orders/OrderClosing.h"

#include "app/MainMod.h"
#include "orders/OrderReservations.h"
#include "orders/OrderStatus.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "stock/Stock.h"

#include <optional>

namespace oe::orders {

namespace {

// Gives back what each stored line still holds: its unshipped quantity
// (leaveShipped) or its whole ordered quantity; finished goods only where
// the order has a location.
void giveBack(Db& db, qint64 orderId, const StoredOrder& o, bool leaveShipped)
{
    const QString order = QString::number(orderId);
    const QString bomNote = QStringLiteral("Order Void: ") + order + QStringLiteral(" ") + MainMod::CurrentUserName;
    std::vector<stock::FinishedGoodsMove> moves;
    for (const StoredLine& l : ReadStoredLines(db, orderId)) {
        // Leave Qty releases only the open quantity, so ordered 10 with 4 shipped releases 6; void
        // and delete release all 10.
        const double released = leaveShipped ? l.open() : l.quantity;
        // A finished-goods move needs the order's location, but the BOM component postings below
        // happen for every line regardless.
        if (o.holdsFinishedGoods()) {
            stock::FinishedGoodsMove move;
            move.sku = l.sku;
            move.LocationID = o.location;
            // Subtracting from 0.0 gives +0.0 for a zero release, where unary minus would give
            // -0.0.
            move.SpokenFor = 0.0 - released;  // never -0
            move.Notes = QStringLiteral("Order ") + order + QStringLiteral(" Edit");
            // The entry is dated today at midnight, not at the current time.
            move.EnteredDate = QDateTime(Clock::today(), QTime(0, 0));
            moves.push_back(move);
        }
        // BOM components are posted line by line inside the loop, and the finished-goods moves are
        // only collected here.
        if (MainMod::PostBOMInventory)
            stock::ReserveBOMComponents(db, l.sku, released, 0, bomNote);
        if (MainMod::PostBOMLocationInventory)
            stock::ReserveBOMComponentsAtLocation(db, l.sku, released, 0, bomNote, o.plant);
    }
    // All collected moves are posted in one call after the loop, even when no line produced one.
    stock::PostFinishedGoods(db, moves);
}

// A stored line with a shipped quantity, or a shipment line of the order.
bool anythingShipped(Db& db, qint64 orderId)
{
    // One row from either side is enough: UNION ALL stops nowhere, but has_value only asks whether
    // any row came back, and a shipment line counts only with a non-zero Qty.
    return db.one(QStringLiteral("SELECT 1 FROM OrderItems WHERE OrderID = :id AND COALESCE(Shipped, 0) <> 0 "
                                 "UNION ALL SELECT 1 FROM ShipmentItems WHERE OrderID = :id AND COALESCE(Qty, 0) <> 0"),
                  {{":id", orderId}})
        .has_value();
}

} // namespace

CloseOutcome CloseOrderLeaveQty(Db& db, qint64 orderId)
{
    // Stays NoOrder unless the lambda runs to its end.
    CloseOutcome outcome = CloseOutcome::NoOrder;
    db.transact([&] {
        outcome = CloseOutcome::NoOrder;
        const auto order = LockStoredOrder(db, orderId);
        if (!order)
            return;
        // There is no status check, so an order already 'Closed' or 'Void' is marked 'Closed'
        // again; the reserves flag alone decides whether anything is given back.
        db.exec(QStringLiteral("UPDATE Orders SET Status = 'Closed' WHERE ID = :id"), {{":id", orderId}});
        LogOrderAction(db, orderId, QStringLiteral("Close Order - Leave Qty"));
        if (order->reserves)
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
        const auto order = LockStoredOrder(db, orderId);
        if (!order)
            return;
        // Shipped meanwhile at another workstation: the screen's figures
        // are older than the stored ones.
        if (anythingShipped(db, orderId)) {
            outcome = DeleteOutcome::Shipped;
            return;
        }
        // Nothing has shipped by this point, so the whole ordered quantity is returned.
        if (order->reserves)
            giveBack(db, orderId, *order, false);
        const Params p{{":id", orderId}};
        // Child rows go first (schedule rows, then lines), and the header is deleted last.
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
        const auto order = LockStoredOrder(db, orderId);
        if (!order)
            return;
        // The void check comes before the shipped check, so an already void order that has shipped
        // reports AlreadyVoid.
        if (IsVoidStatus(order->status)) {
            outcome = VoidOutcome::AlreadyVoid;
            return;
        }
        if (anythingShipped(db, orderId)) {
            outcome = VoidOutcome::Shipped;
            return;
        }
        db.exec(QStringLiteral("UPDATE Orders SET Status = 'Void' WHERE ID = :id"), {{":id", orderId}});
        LogOrderAction(db, orderId, QStringLiteral("Void Order"));
        if (order->reserves)
            giveBack(db, orderId, *order, false);
        // The note is appended straight onto the existing text without a separator; COALESCE makes
        // a NULL note take the text alone.
        const QString note = QStringLiteral("(Order Voided by ") + MainMod::CurrentUserName + QLatin1Char(' ') +
                             Format(Clock::now(), QStringLiteral("General Date")) + QLatin1Char(')');
        db.exec(QStringLiteral("UPDATE ScheduleItems SET Notes = COALESCE(Notes, '') || :n WHERE OrderID = :id"),
                {{":n", note}, {":id", orderId}});
        // Runs inside the same transaction, so the release fails or succeeds together with the
        // status change.
        ReleaseUnscannedLoadUnits(db, orderId);
        outcome = VoidOutcome::Voided;
    });
    return outcome;
}

void CloseOrderZeroQty(Db& db, qint64 orderId)
{
    // Unlike the other actions, this one neither locks nor reads the order and leaves its status
    // as it is.
    db.transact([&] {
        LogOrderAction(db, orderId, QStringLiteral("Close Order - Zero Qty"));
        ReleaseUnscannedLoadUnits(db, orderId);
    });
}

void ReleaseUnscannedLoadUnits(Db& db, qint64 orderId)
{
    // "SN IS NOT NULL" matters because, in SQL, NOT IN against a list that holds a NULL matches no
    // row, which would keep every unit on its load.
    db.exec(QStringLiteral("UPDATE ItemSN SET LoadID = NULL WHERE LoadID IS NOT NULL "
                           "AND LoadItemID IN (SELECT ID FROM LoadItems WHERE OrderID = :o) "
                           "AND ID NOT IN (SELECT SN FROM LoadScans WHERE SN IS NOT NULL "
                           "AND LoadID IN (SELECT LoadID FROM LoadItems WHERE OrderID = :o))"),
            {{":o", orderId}});
}

void LogOrderAction(Db& db, qint64 orderId, const QString& action)
{
    // %1 is the dialect's current-time expression spliced into the SQL, so the timestamp is the
    // server's own and is not bound as a value.
    db.exec(QStringLiteral("INSERT INTO OrdersLog (OrderID, ActionDate, ActionBy, ActionName) VALUES (:id, %1, :by, :a)")
                .arg(db.dialect().now()),
            {{":id", orderId}, {":by", MainMod::CurrentUserName}, {":a", action}});
}

} // namespace oe::orders
