#pragma once
// The one-off repair and housekeeping actions of the database maintenance
// screen. Each runs in one transaction.
#include "db/Database.h"

#include <QDate>
#include <QString>

namespace oe::orders {

// A full copy of the database into `folder` (made when missing), named by
// the moment it was taken: SQLite's online backup of the database file
// into "orderentry-<stamp>.db", or pg_dump's custom format into
// "orderentry-<stamp>.dump". Answers the file written; throws Failure.
QString BackupDatabase(Db& db, const QString& connectionString, const QString& folder);
// The folder backups go to: "backup" under the data folder.
QString BackupFolder(const QString& dataFolder);

// Copies each style's name into the order and shipment lines of that style
// (a line whose style no longer exists gets no name).
void FixItemNames(Db& db);

// Moves the invoice or packing-slip number on by one: a blank row is added
// and that same row removed again.
void AddOneToInvoiceNumber(Db& db);
void AddOneToPackingSlipNumber(Db& db);

// Re-costs the lines of orders dated from `start` to `end`: "Container"
// orders at the style's factory cost, "Regular" orders at its landed cost.
void UpdateOrderItemCosts(Db& db, const QDate& start, const QDate& end);

// The order whose status the "Update Order Status" button recomputes.
inline constexpr qint64 StatusRepairOrderID = 3971;
// Recomputes that order's shipped quantities and status unless it is void;
// false when there was nothing to recompute.
bool RepairOrderStatus(Db& db);

// Finished-goods on-order numbers from purchase-order lines (by the style
// and ship-to location names the purchasing tools keep on them), and
// spoken-for numbers from open order lines (by SKU and location). Each
// first sets its column to 0 on every stock row.
void RebuildOnOrderNumbers(Db& db);
void RebuildSpokenForNumbers(Db& db);

} // namespace oe::orders
