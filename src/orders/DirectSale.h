#pragma once
// A direct sale: the order ships, is invoiced and is paid as it is saved.
// The order save calls it inside its transaction, after the lines and
// their reservations are written and every line's Shipped holds what
// leaves with the customer.
#include "db/Database.h"
#include "orders/OrderSave.h"

namespace oe::orders {

// The check box's refusal, as the screen shows it: a direct sale is chosen
// for a new order (no status yet) or an "Open" one only.
inline constexpr const char* DirectSaleRefusalText = "You cannot select Direct Sale if this Order already has a shipment.";
inline constexpr const char* DirectSaleRefusalTitle = "Invalid Selection";
bool DirectSaleAllowed(const QString& status);

struct DirectSaleDocs {
    qint64 ShipmentID = 0;
    qint64 InvoiceID = 0;
};

// Writes the Shipment row (freight 0, invoiced on the order date), one
// ShipmentItems row per line with its Shipped quantity, the Invoice (the
// order's freight and amounts, terms "Direct Sale" due on the order date),
// the Payments row of the payment boxes (entered on the order date), and
// takes each line's Shipped quantity off the on-hand and reserved counts
// at the ship-from location, logged "Shipment <ID> Entry (Direct Sale)".
// Joins the caller's transaction.
DirectSaleDocs CreateDirectSaleShipment(Db& db, const OrderSaveInput& in, qint64 orderId);

} // namespace oe::orders
