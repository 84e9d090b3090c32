/*
 * Answers both questions with one statement of three scalar counts (shipped lines, load lines and
 * schedule rows) under a single bound order ID.
 */
#include "orders/LineRemoval.h"

namespace oe::orders {

LineRemovalCheck CheckLineRemoval(Db& db, qint64 orderId)
{
    const auto r = db.one(QStringLiteral(
                              "SELECT (SELECT COUNT(*) FROM OrderItems WHERE OrderID = :o AND COALESCE(Shipped, 0) <> 0) AS Shipped, "
                              "(SELECT COUNT(*) FROM LoadItems WHERE OrderID = :o) AS Loads, "
                              "(SELECT COUNT(*) FROM ScheduleItems WHERE OrderID = :o) AS Scheds"),
                          {{":o", orderId}});
    LineRemovalCheck c;
    // Only shipped lines or load lines block the removal; schedule rows only set the flag and
    // never block it.
    c.allowed = r->value(0).toLongLong() == 0 && r->value(1).toLongLong() == 0;
    c.scheduled = r->value(2).toLongLong() > 0;
    return c;
}

} // namespace oe::orders
