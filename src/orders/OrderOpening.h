#pragma once
// What the order screen reads when it opens a saved order, each in one
// statement whatever the number of lines: the header with its sales rep's
// name, the down payment, whether the order is on a load, the snapshot of
// the saved lines, and the loads and ship-load notes panels.
#include "db/Database.h"

#include <optional>

namespace oe {
class Grid;
}

namespace oe::orders {

// The order's row (Orders.*) with SalesRepName; empty for an unknown ID.
std::optional<Row> ReadOrderHeader(Db& db, qint64 orderId);
// The order's first SODownPayment row.
std::optional<Row> ReadDownPayment(Db& db, qint64 orderId);
// True when a LoadItems row carries the order's ID.
bool OrderIsOnLoad(Db& db, qint64 orderId);

// "Approved DATE by USER NOTE" of an order row; empty without ApprovedDate.
QString ApprovedInfoText(const Row& order);
// The running sum of the lines' Shipped cells, each read as its leading
// number and the sum rounded to a whole number after each addition.
qint64 ShippedSum(const Grid& lines);
// True when a line's Shipped cell, read as its leading number, is not 0.
bool AnyLineShipped(const Grid& lines);
// -Miscellaneous / SubTotal as the discount fraction; empty when the
// subtotal is 0.
std::optional<double> DiscountFraction(const QString& misc, const QString& subTotal);

// The snapshot the save compares the lines with: no header row, 22
// columns, one row per saved line by Row. An empty order ID empties it.
void FillLineSnapshot(Db& db, Grid& snapshot, const QString& orderIdText);
// Empties a snapshot grid to 0 rows of 22 columns.
void ResetSnapshot(Grid& snapshot);

// The "Load Information" grid: a header row and one row per distinct load
// and stop of the order (with its delivery appointment).
void FillLoadGrid(Db& db, Grid& grid, const QString& orderIdText);
// The "Shipment Schedule Notes" grid: the order's notes, oldest first.
void FillNotesGrid(Db& db, Grid& grid, const QString& orderIdText);

} // namespace oe::orders
