#pragma once
// Raw-material transfer between plants: every active raw material with its
// stock at the two plants; each typed quantity leaves the From plant and
// reaches the To plant through the per-plant posting, with its log rows.
#include "db/Database.h"
#include "runtime/Grid.h"

#include <QString>
#include <optional>

namespace oe::stock {

namespace RawTransferCol {
enum : int { ID, Item, FromQty, TransferQty, NewFromQty, ToQty, NewToQty, Category, Count };
}

// Rebuilds the grid: the header and, with both plants, one row per active
// raw material by category and name, the quantities rounded to 2 decimals.
void LoadRawMaterialGrid(Db& db, Grid& grid, std::optional<qint64> fromPlantID, std::optional<qint64> toPlantID);

// The end of a hand edit of a "Transfer Qty": a number gives both "New"
// columns; other text becomes "0".
void RawTransferQtyEdited(Grid& grid, int row);

// The note of both postings of a line.
QString RawTransferNote(const QString& description);

// Posts every line with a non-zero "Transfer Qty" (taken off the From
// plant, then added to the To plant) while per-plant posting is on. One
// transaction. Answers the number of lines posted.
int SaveRawMaterialTransfer(Db& db, const Grid& grid, qint64 fromPlantID, qint64 toPlantID, const QString& description);

} // namespace oe::stock
