#pragma once
// Derived tables the order-line and invoice-line reports join.
#include "db/Dialect.h"

#include <QString>

namespace oe::reports {

// The IDs of the orders holding a line of a non-inventory style: the
// customer-service orders.
inline QString CustomerServiceOrders()
{
    return QStringLiteral("SELECT OrderItems.OrderID FROM OrderItems LEFT JOIN Item ON OrderItems.ItemID = Item.ID"
                          " WHERE Item.NonInventory = 1");
}

// Collection: per SKU (StyleGroupMap.ItemID holds ItemDetail.AutoID), the
// greatest style-group name; joined on Collection.ItemID.
inline QString CollectionOfSku()
{
    return QStringLiteral("(SELECT StyleGroupMap.ItemID, MAX(StyleGroup.Name) AS Name FROM StyleGroupMap"
                          " JOIN StyleGroup ON StyleGroupMap.GroupID = StyleGroup.ID GROUP BY StyleGroupMap.ItemID) Collection"
                          " ON Collection.ItemID = ItemDetail.AutoID");
}

// LastSched: per order line, the latest date of the schedules holding it,
// for the lines `scope` (a condition on ScheduleItems) lets through; joined
// to OrderItems.
inline QString LatestScheduleDate(const QString& scope)
{
    return QStringLiteral("(SELECT ScheduleItems.OrderID, ScheduleItems.OrderRow, MAX(Schedule.ScheduleDate) AS ScheduleDate"
                          " FROM ScheduleItems JOIN Schedule ON ScheduleItems.SchedID = Schedule.ID WHERE ")
           + scope
           + QStringLiteral(" GROUP BY ScheduleItems.OrderID, ScheduleItems.OrderRow) LastSched"
                            " ON LastSched.OrderID = OrderItems.OrderID AND LastSched.OrderRow = OrderItems.Row");
}

// Paid: what was paid on the row's invoice (Invoice.ID) by payments entered
// between the dates bound as `from` and `to`, whole days; an amount or
// adjustment that is null counts as 0, an invoice without payments as 0.
// Looked up per row rather than joined as an aggregate: for rows of
// shipped lines PostgreSQL takes an invoice's shipment and order for
// independent, expects one line where there are thousands, and then
// compares every line with every paying invoice (minutes for a year).
inline QString PaidSum() { return QStringLiteral("SUM(COALESCE(Amount, 0) + COALESCE(Adjustment, 0))"); }

inline QString InvoicePaid(const Dialect& d, const QString& from, const QString& to)
{
    return QStringLiteral("COALESCE((SELECT ") + PaidSum()
           + QStringLiteral(" FROM Payments WHERE Payments.InvoiceID = Invoice.ID AND ")
           + d.dayRange(QStringLiteral("Payments.EnteredDate"), from, to) + QStringLiteral("), 0)");
}

} // namespace oe::reports
