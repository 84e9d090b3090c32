/*
 * Builds the finished-goods transfer grid and saves it. LoadTransferGrid fills one row per SKU
 * through LoadSkuStockGrid, keeping the SKU's four IDs in hidden columns. TransferBCScan raises
 * the "Txfr Qty" cell of every row whose hidden IDs match a scanned barcode, and TransferQtyEdited
 * recomputes "New Qty On Hand" after a hand edit. SaveTransfer then reads each row's "Txfr Qty"
 * cell and hidden IDs and posts the row at both locations inside one database transaction.
 */
#include "stock/Transfer.h"

#include "runtime/Format.h"
#include "runtime/SharedProcs.h"
#include "runtime/WaitCursor.h"
#include "stock/GridHeader.h"
#include "stock/ItemBarcode.h"

#include <QStringList>

namespace oe::stock {

namespace {

// The SKU is rebuilt from the hidden ID columns, so the order of these four fields must match
// Sku's. A cell that is not a number reads as 0.
Sku lineSku(const Grid& grid, int row)
{
    return {grid.TextMatrix(row, TransferCol::ID).toLongLong(), grid.TextMatrix(row, TransferCol::Size1ID).toLongLong(),
            grid.TextMatrix(row, TransferCol::Size2ID).toLongLong(), grid.TextMatrix(row, TransferCol::ColorID).toLongLong()};
}

} // namespace

double CellQuantity(const Grid& grid, int row, int col)
{
    return ToDouble(grid.TextMatrix(row, col));
}

void LoadSkuStockGrid(Db& db, Grid& grid, std::optional<qint64> locationID, const char* changeHeader, int lastGreyCol)
{
    WaitCursor wait;
    // The thirteen captions follow the TransferCol order (Count is 13), so caption i heads column
    // i. Column 9 takes the caller's caption for the change column.
    StartGrid(grid, {"ID", "Item", "Size1ID", "Body Fabric", "Size2ID", "Pillow Fabric", "ColorID", "Misc.", "Qty On Hand",
                     changeHeader, "New Qty On Hand", "Description", "Category"});
    // Without a location, the grid keeps only its header row.
    if (locationID) {
        // The location filter sits in the ON clause of the ItemLocation join, so a SKU with no
        // stock row there still appears with quantity 0 through COALESCE. The WHERE test on
        // Item.NonInventory drops details whose Item join found no row, because NULL = 0 is not
        // true.
        Query q = db.prepare(QStringLiteral(
            "SELECT Item.ID, Item.Name, ItemDetail.Size1ID, ItemSize1.Name AS Size1Name, ItemDetail.Size2ID, "
            "ItemSize2.Name AS Size2Name, ItemDetail.ColorID, ItemColor.Name AS ColorName, "
            "COALESCE(ItemLocation.Quantity, 0) AS Quantity, Item.Description, ItemCategory.Name AS CategoryName "
            "FROM ItemDetail LEFT JOIN Item ON ItemDetail.ItemID = Item.ID "
            "LEFT JOIN ItemCategory ON Item.CategoryID = ItemCategory.ID "
            "LEFT JOIN ItemColor ON ItemDetail.ColorID = ItemColor.ID "
            "LEFT JOIN ItemSize1 ON ItemDetail.Size1ID = ItemSize1.ID "
            "LEFT JOIN ItemSize2 ON ItemDetail.Size2ID = ItemSize2.ID "
            "LEFT JOIN ItemLocation ON ItemLocation.ItemID = Item.ID AND ItemLocation.Size1ID = ItemDetail.Size1ID "
            " AND ItemLocation.Size2ID = ItemDetail.Size2ID AND ItemLocation.ColorID = ItemDetail.ColorID "
            " AND ItemLocation.LocationID = :loc "
            "WHERE Item.NonInventory = 0 AND ItemDetail.RetailPrice <> 0 "
            "ORDER BY Item.Name, ItemSize1.Name, ItemSize2.Name, ItemColor.Name, ItemDetail.AutoID"));
        q.bind(QStringLiteral(":loc"), *locationID).exec();
        while (q.next()) {
            QVariantList v;
            // The first eight values fill the columns ID through Misc in order: each ID is
            // followed by its name.
            for (int i = 0; i < 8; ++i)
                v << q.value(i);
            // On hand is formatted through CStr, and the change and new-quantity cells both start
            // at "0".
            v << CStr(q.value(8).toDouble()) << QStringLiteral("0") << QStringLiteral("0") << q.value(9) << q.value(10);
            grid.AddValues(v);
        }
    }
    // The ID columns are hidden but keep their text, which scans compare and saves read.
    for (int c : {TransferCol::ID, TransferCol::Size1ID, TransferCol::Size2ID, TransferCol::ColorID})
        grid.setColHidden(c, true);
    CentreColumns(grid, TransferCol::Count - 1);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    // Rows 1 to the last data row, columns TxfrQty through lastGreyCol, are greyed. With only the
    // header row nothing is coloured.
    if (grid.Rows() > 1)
        grid.setCellBackColor(1, TransferCol::TxfrQty, grid.Rows() - 1, lastGreyCol, QtyCellColor);
    grid.setRedraw(true);
    grid.AutoSize(0, TransferCol::Count - 1);
}

void LoadTransferGrid(Db& db, Grid& grid, std::optional<qint64> fromLocationID)
{
    // lastGreyCol equals TxfrQty, so only the transfer column is greyed.
    LoadSkuStockGrid(db, grid, fromLocationID, "Txfr Qty", TransferCol::TxfrQty);
}

int TransferBCScan(Grid& grid, const QString& code)
{
    const ItemBarcode b = ParseItemBarcode(code, BarcodeReader::Transfer);
    // An unreadable barcode returns before any cell is touched.
    if (!b.valid)
        return TransferScanInvalid;
    bool matched = false;
    // The barcode fields are compared as text against the hidden ID cells. The loop does not stop
    // at the first match, so every row with the same SKU is counted.
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
        if (grid.TextMatrix(r, TransferCol::ID) != b.style || grid.TextMatrix(r, TransferCol::Size1ID) != b.size1
            || grid.TextMatrix(r, TransferCol::Size2ID) != b.size2 || grid.TextMatrix(r, TransferCol::ColorID) != b.color)
            continue;
        // The cell's current value plus one: "4" becomes "5", and text that reads as 0 becomes
        // "1".
        grid.setTextMatrix(r, TransferCol::TxfrQty,
                           QString::number(CInt(CellQuantity(grid, r, TransferCol::TxfrQty)) + 1));
        grid.setCellBackColor(r, TransferCol::TxfrQty, r, TransferCol::TxfrQty, QtyCellTouchedColor);
        matched = true;
    }
    return matched ? TransferScanCounted : TransferScanNotOnList;
}

void TransferQtyEdited(Grid& grid, int row)
{
    double qty = 0;
    // For a number, the new quantity is on hand less the transfer: on hand 10 with 3 typed gives
    // 7. Otherwise the cell is reset to "0" and the new quantity is left as it was.
    if (ParseNumber(grid.TextMatrix(row, TransferCol::TxfrQty), &qty))
        grid.setTextMatrix(row, TransferCol::NewQtyOnHand,
                           CStr(CellQuantity(grid, row, TransferCol::QtyOnHand) - qty));
    else
        grid.setTextMatrix(row, TransferCol::TxfrQty, QStringLiteral("0"));
    grid.setCellBackColor(row, TransferCol::TxfrQty, row, TransferCol::TxfrQty, QtyCellTouchedColor);
    grid.AutoSize(0, TransferCol::Count - 1);
}

QString TransferNote(const QString& fromName, const QString& toName, const QString& description)
{
    return QStringLiteral("Transfer From ") + fromName + QStringLiteral(" To ") + toName + QStringLiteral(" - ") + description;
}

int SaveTransfer(Db& db, const Grid& grid, const TransferInput& in)
{
    const QString note = TransferNote(in.FromName, in.ToName, in.Description);
    int moved = 0;
    // All postings run inside the transaction body. moved is set to 0 at the start of the body.
    db.transact([&] {
        moved = 0;
        // Two passes over the grid: every From posting is made first, then every To posting. With
        // lines A and B, the order is A from, B from, A to, B to.
        for (int side = 0; side < 2; ++side) {
            const bool from = side == 0;
            for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
                const double q = CellQuantity(grid, r, TransferCol::TxfrQty);
                // Lines with a zero or non-numeric quantity are skipped on both passes.
                if (q == 0)
                    continue;
                // The count grows only on the From pass, so three moved lines return 3, not 6.
                if (from)
                    ++moved;
                PartQtyTransaction t;
                t.TranType = from ? QStringLiteral("FG Txfr From") : QStringLiteral("FG Txfr To");
                t.LocationID = from ? in.FromLocationID : in.ToLocationID;
                t.sku = lineSku(grid, r);
                // A line of 5 posts −5 at From and +5 at To. A negative entry reverses the
                // direction.
                t.TranQty = from ? -q : q;
                t.Notes = note;
                FinishedGoodsMove m;
                m.sku = t.sku;
                m.LocationID = t.LocationID;
                m.Quantity = t.TranQty;
                m.Notes = note;
                // The entered date is midnight of the chosen date.
                m.EnteredDate = QDateTime(in.Date, QTime(0, 0));
                PostPartQty(db, t, m);
            }
        }
    });
    return moved;
}

} // namespace oe::stock
