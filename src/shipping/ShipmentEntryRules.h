#pragma once
// Rules of the shipment entry screen that need no screen: a ship quantity
// typed into the lines grid, the order number box's reading of what was
// typed or scanned, and the count of an order's retailer serial labels.
#include "db/Database.h"
#include "runtime/Grid.h"

#include <QString>
#include <optional>

namespace oe::shipping {

// What became of a ship quantity typed into "This Shipment".
enum class TypedQty {
    Ignored,   // another column, or the baseline no longer matches the grid
    Accepted,
    Excess,    // more than ordered (or loaded): the baseline's text is back
    Refused    // not a whole number, or below the units scanned onto the line:
               // the baseline's text is back
};
// Checks the quantity typed into the row's "This Shipment" cell against the
// line's ordered, shipped and scanned counts. Text that is no number
// becomes 0 first. The line's shipped count holds this shipment's baseline,
// so only the change against the baseline counts.
TypedQty CheckTypedShipQty(Grid& items, const Grid& copy, int row, int col);

// The order ID typed or scanned into the order number box: the text as a
// whole number (halves to even), nothing when it is no number or outside
// the range of order IDs.
std::optional<qint64> OrderIdFromBox(const QString& text);

// The order's retailer serial labels that carry a text; only those of the
// load when one is given.
qint64 CustomerSerialLabelCount(Db& db, qint64 orderId, std::optional<qint64> loadId);

} // namespace oe::shipping
