#pragma once
// The order status and the small questions other screens ask about orders
// and shipments. None of them shows anything; each runs on the connection
// it is given and joins the caller's transaction.
#include "db/Database.h"

#include <QList>
#include <QString>

namespace oe {

// The statuses UpdateOrderStatus writes.
namespace OrderStatusText {
inline const char* const Open = "Open";
inline const char* const PartiallyShipped = "Partially Shipped";
inline const char* const FullyShipped = "Fully Shipped";
inline const char* const PartiallyPaid = "Partially Paid";
inline const char* const Paid = "Paid";
// Set by the closing actions, never by UpdateOrderStatus.
inline const char* const Closed = "Closed";
inline const char* const Void = "Void";
} // namespace OrderStatusText

// Statuses compare without letter case, as the database compares them.
bool IsVoidStatus(const QString& status);
// An order ended for good: 'Closed' or 'Void'. It holds no reservations,
// and only a save that re-opens it takes it back into work.
bool IsEndedStatus(const QString& status);

// Recomputes each line's Shipped from every shipment of the order (writing
// only the lines whose stored value differs) and then the order's Status
// from the lines and the payments on its invoices; an ended order ('Closed'
// or 'Void') keeps its status, so a payment or a shipment never takes it
// back into work. With orderId 0 the order is the one of the invoice.
// Answers the order worked on (0 when there is none). Money is summed
// exactly and compared in cents.
qint64 UpdateOrderStatus(Db& db, qint64 orderId, qint64 invoiceId = 0);

// The order's CustomerID; 0 when the order is not there.
qint64 GetOrderCustomerID(Db& db, qint64 orderId);
// The ID of a held shipment of the order (the lowest when there are
// several); 0 when it has none.
qint64 GetHeldShipmentID(Db& db, qint64 orderId);
// True when no listed shipment is on a load that is not complete.
bool AllShipmentLoadsComplete(Db& db, const QList<qint64>& shipmentIds);
// True when no listed shipment is on a load.
bool ShipmentsHaveNoLoad(Db& db, const QList<qint64>& shipmentIds);

} // namespace oe
