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

// The schedule number of a schedule date (an SQL expression): the week of
// the year of the Friday of its Sunday-to-Saturday week, "-", and its day
// counted Monday 1 to Sunday 7; Wednesday 10 January 2024 reads "2-3",
// Sunday 14 January 2024 "3-7". The empty text for a null date.
inline QString ScheduleNumberSql(const Dialect& d, const QString& date)
{
    const QString friday = d.addDays(date, QStringLiteral("(6 - ") + d.weekday(date) + QStringLiteral(")"));
    return QStringLiteral("CASE WHEN %1 IS NULL THEN '' ELSE CAST(%2 AS TEXT) || '-' || CAST(((%3 + 5) % 7) + 1 AS TEXT) END")
        .arg(date, d.weekOfYear(friday), d.weekday(date));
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

} // namespace oe::reports
