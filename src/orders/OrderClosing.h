#pragma once
// Ending an order for good: "Close Order - Leave Qty" and "Delete Order".
// Both decide from the order as it is stored, read again inside their one
// transaction, whatever the screen showed when it was opened: its status,
// its lines' ordered and shipped quantities, its stock location and plant.
#include "db/Database.h"

#include <QString>

namespace oe::orders {

enum class CloseOutcome { Closed, NoOrder };

// Marks the order 'Closed', logs 'Close Order - Leave Qty' in OrdersLog and
// gives back the reservations still held for each stored line's unshipped
// quantity (ordered less shipped): ItemLocation.SpokenFor with its
// Adjustments row, and the raw materials while PostBOMInventory or
// PostBOMLocationInventory is on. An order stored 'Closed' or 'Void' holds
// no reservations any more, so nothing is given back for it.
CloseOutcome CloseOrderLeaveQty(Db& db, qint64 orderId);

enum class DeleteOutcome { Deleted, Shipped };

// The refusal of a delete, as the screen shows it.
inline constexpr const char* DeleteShippedText = "One of more items have been shipped. This Order cannot be deleted.";
inline constexpr const char* DeleteShippedTitle = "Cannot Delete Order";

// Deletes an order that has shipped nothing (no stored line with a shipped
// quantity, no shipment line): gives back its reservations (none for an
// order stored 'Void' or 'Closed'), then deletes its schedule rows, lines
// and header. An order that is no longer there counts as deleted.
DeleteOutcome DeleteOrder(Db& db, qint64 orderId);

} // namespace oe::orders
