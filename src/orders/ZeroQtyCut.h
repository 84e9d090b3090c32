#pragma once
// The cut of "Close Order - Zero Qty" on the order screen's lines: each
// line's ordered quantity becomes what has shipped of it, with its
// extended price, cubes, weight and cost recomputed, unless a truck load
// still holds more of the line unshipped than the line would keep open.
#include "db/Database.h"

#include <QStringList>

namespace oe {
class Grid;
}

namespace oe::orders {

// The message of a refused line, as the screen shows it.
QString ZeroQtyRefusalText(const QString& lineNumber);
inline constexpr const char* ZeroQtyRefusalTitle = "Invalid Quantity";

// Cuts rows 1 on of the lines grid in place and answers the "#" of each
// refused line, in grid order. A line is checked against the loads only
// when the order is saved (orderId not empty) and its "Qty" and "Shipped"
// texts differ; the loads of every line are read in one statement.
QStringList CutLinesToShipped(Db& db, const QString& orderId, Grid& lines);

} // namespace oe::orders
