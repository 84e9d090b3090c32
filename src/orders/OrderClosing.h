#pragma once
// Ending an order for good: "Close Order - Leave Qty", "Close Order - Zero
// Qty", "Void Order" and "Delete Order". They decide from the order as it is
// stored, read again inside their one transaction, whatever the screen
// showed when it was opened: its status, its lines' ordered and shipped
// quantities, its stock location and plant. What an order holds reserved,
// and so what they give back, follows the rule of OrderReservations.h.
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

enum class VoidOutcome { Voided, AlreadyVoid, Shipped, NoOrder };

// The refusal of a void, as the screen shows it.
inline constexpr const char* VoidShippedText = "One of more items have been shipped. This Order cannot be voided.";
inline constexpr const char* VoidShippedTitle = "Cannot Void Order";

// Voids an order that has shipped nothing: status 'Void', an OrdersLog row
// "Void Order", every stored line's reservation given back at the order's
// stored location and plant (none for an order that held none: 'Closed',
// or still an AmpTab import), a note on each of its schedule rows, and its
// unscanned load units released. An order already 'Void' is left as it is,
// so nothing is given back twice.
VoidOutcome VoidOrder(Db& db, qint64 orderId);

// "Close Order - Zero Qty": the OrdersLog row and the release of the
// order's unscanned load units, in one transaction. The cut of the lines
// stays on the screen until the order is saved.
void CloseOrderZeroQty(Db& db, qint64 orderId);

// Takes every unit allocated to a load line of the order off its load
// (ItemSN.LoadID empty; its LoadItemID stays), unless a scan onto one of
// the order's loads holds it.
void ReleaseUnscannedLoadUnits(Db& db, qint64 orderId);

// Writes one OrdersLog row: the action under the given ID, by the signed-in
// user at the server's time. Sales orders and purchase orders share the log.
void LogOrderAction(Db& db, qint64 orderId, const QString& action);

} // namespace oe::orders
