#pragma once
// The RFI rule: on an EDI order whose trading partner puts its own serial
// label on every unit, every open order line must have exactly as many
// usable retailer serial codes (EDI_RFI rows) as it has units still to ship.
#include "db/Database.h"

#include <QString>

namespace oe {

class Grid;

// The condition that makes an EDI_RFI row, aliased `alias`, a usable code:
// not marked Do Not Use, and no finished unit carries the retailer label
// that holds the code for the code's order line.
QString UsableRFICodeCondition(const QString& alias);

// The "#" texts of the lines of the grid (order lines grid columns) that
// break the RFI rule, in grid order, joined by ", "; empty when every line
// meets it or the rule does not apply: an order that is not from EDI
// (orderSource not exactly "EDI"), no order ID, or a customer whose partner
// does not use customer serials. A line's open quantity is its Qty less its
// Shipped as the grid shows them; a line not stored yet is skipped, and a
// line with nothing left to ship is never listed. Reads only.
QString CheckRFIData(Db& db, const QString& orderId, const QString& orderSource, const Grid& lines);

} // namespace oe
