#pragma once
// What the order screen reads when a customer is chosen: the customer's row
// with its effective holds and price-level amount, and the rules the header
// applies to it.
#include "db/Database.h"

#include <QString>
#include <optional>

namespace oe {

// The customer's row (every Customer column) with ShipHold2 and
// ProductionHold2, its effective holds (its group's flags when it names a
// group, a group that does not exist giving 0, else its own; NULL counts
// as 0), and PriceLevelAmount (0 without a price level). None when the
// customer does not exist.
std::optional<Row> ReadOrderCustomer(Db& db, qint64 customerId);

// The application status the holds give: "Production Hold", else "Ship
// Hold", else "Approved".
QString AppStatusFromHolds(bool productionHold, bool shipHold);

// True when an order carries this purchase-order number (any order, the one
// being edited included).
bool OrderNumberExists(Db& db, const QString& orderNumber);

} // namespace oe
