#pragma once
// Finished-goods transfer between locations: the lines of the transfer
// grid (one per inventory SKU with its stock at the From location), the
// count of a scanned item barcode on them, and the save, which moves each
// line's quantity off the From location and onto the To location as
// relative postings in one transaction.
#include "db/Database.h"
#include "runtime/Grid.h"
#include "stock/Stock.h"

#include <QDate>
#include <QString>
#include <optional>

namespace oe::stock {

// The columns of the transfer grid.
namespace TransferCol {
enum : int {
    ID, Item, Size1ID, BodyFabric, Size2ID, PillowFabric, ColorID, Misc,
    QtyOnHand, TxfrQty, NewQtyOnHand, Description, Category, Count
};
}

// Scan answers of the transfer's scan window.
constexpr int TransferScanCounted = 1;
constexpr int TransferScanNotOnList = 3;
constexpr int TransferScanInvalid = 5;

// The colours of the quantity cells: grey when loaded, cyan once edited or
// counted on.
constexpr VbColor QtyCellColor = RGB(238, 238, 238);
constexpr VbColor QtyCellTouchedColor = RGB(170, 255, 255);

// The SKU grid the transfer and the quantity adjustment share: the header
// row (the change column captioned `changeHeader`) and, with a location, one
// row per inventory SKU with its quantity there; the change column up to
// `lastGreyCol` grey.
void LoadSkuStockGrid(Db& db, Grid& grid, std::optional<qint64> locationID, const char* changeHeader, int lastGreyCol);
// Rebuilds the grid: the header row and, with a From location, one row per
// inventory SKU (a style not marked non-inventory, with a retail price),
// ordered by the style, fabric and misc names.
void LoadTransferGrid(Db& db, Grid& grid, std::optional<qint64> fromLocationID);

// Counts one scanned item barcode on every line of its SKU (IDs compared
// as text): TransferScanCounted, TransferScanNotOnList or
// TransferScanInvalid. Nothing is read from the database.
int TransferBCScan(Grid& grid, const QString& code);

// The end of a hand edit of a line's "Txfr Qty": a number gives "New Qty
// On Hand" as on hand less the transfer; other text becomes "0". The cell
// turns cyan either way.
void TransferQtyEdited(Grid& grid, int row);

// "Transfer From A To B - description": the note of every row a save writes.
QString TransferNote(const QString& fromName, const QString& toName, const QString& description);

struct TransferInput {
    qint64 FromLocationID = 0;
    qint64 ToLocationID = 0;
    QString FromName, ToName, Description;
    QDate Date;  // Adjustments.EnteredDate
};
// Posts every line with a non-zero "Txfr Qty": the "FG Txfr From" rows at
// the From location (quantity negative), then the "FG Txfr To" rows at the
// To location, each a ProcessPartQty row and, unless the posting server
// does it, a relative stock move with its Adjustments row. One
// transaction. Answers the number of lines moved.
int SaveTransfer(Db& db, const Grid& grid, const TransferInput& in);

// The quantity a cell holds, as the transfer reads it (0 for other text).
double CellQuantity(const Grid& grid, int row, int col);

} // namespace oe::stock
