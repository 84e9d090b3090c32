/*
 * Moves raw materials between two plants. LoadRawMaterialGrid lists every active material with its
 * rounded quantity at each plant. RawTransferQtyEdited recomputes both new quantities from an
 * edited transfer quantity. SaveRawMaterialTransfer posts, for every row whose transfer quantity
 * is not 0, a subtraction at the source plant and an addition at the destination in one
 * transaction, and only while PostBOMLocationInventory is on.
 */
#include "stock/RawMaterialTransfer.h"

#include "app/MainMod.h"
#include "runtime/Format.h"
#include "runtime/SharedProcs.h"
#include "runtime/WaitCursor.h"
#include "stock/GridHeader.h"
#include "stock/Stock.h"

namespace oe::stock {

void LoadRawMaterialGrid(Db& db, Grid& grid, std::optional<qint64> fromPlantID, std::optional<qint64> toPlantID)
{
    WaitCursor wait;
    StartGrid(grid, {"ID", "Item", "From Qty On Hand", "Transfer Qty", "New Qty On Hand From", "To Qty On Hand",
                     "New Qty On Hand To", "Category"});
    // Both plants are needed; otherwise only the header row is shown.
    if (fromPlantID && toPlantID) {
        const Dialect& d = db.dialect();
        // The second join on BOMItemLocation, under another alias, reads the destination plant.
        // Missing rows show 0, and both quantities are rounded to 2 decimals.
        Query q = db.prepare(
            QStringLiteral("SELECT BOMItem.ID, BOMItem.Name, %1 AS Quantity, %2 AS Quantity2, BOMItemCategory.Name AS CategoryName "
                           "FROM BOMItem "
                           "LEFT JOIN BOMItemLocation ON BOMItem.ID = BOMItemLocation.BOMItemID AND BOMItemLocation.LocationID = :from "
                           "LEFT JOIN BOMItemLocation BOMItemLocation2 ON BOMItem.ID = BOMItemLocation2.BOMItemID "
                           " AND BOMItemLocation2.LocationID = :to "
                           "LEFT JOIN BOMItemCategory ON BOMItem.CategoryID = BOMItemCategory.ID "
                           "WHERE BOMItem.Inactive = 0 ORDER BY BOMItemCategory.Name, BOMItem.Name")
                .arg(d.round(QStringLiteral("COALESCE(BOMItemLocation.Quantity, 0)"), 2),
                     d.round(QStringLiteral("COALESCE(BOMItemLocation2.Quantity, 0)"), 2)));
        q.bind({{":from", *fromPlantID}, {":to", *toPlantID}}).exec();
        while (q.next())
            grid.AddValues({q.value(0), q.value(1), CStr(q.value(2).toDouble()), QStringLiteral("0"), QStringLiteral("0"),
                            CStr(q.value(3).toDouble()), QStringLiteral("0"), q.value(4)});
    }
    grid.setColHidden(RawTransferCol::ID, true);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    // Only the transfer-quantity column is shaded as the editable one.
    if (grid.Rows() > 1)
        grid.setCellBackColor(1, RawTransferCol::TransferQty, grid.Rows() - 1, RawTransferCol::TransferQty, RGB(238, 238, 238));
    grid.setRedraw(true);
    grid.AutoSize(0, RawTransferCol::Count - 1);
}

void RawTransferQtyEdited(Grid& grid, int row)
{
    double qty = 0;
    // From 10, to 4 and a transfer of 3 give new quantities of 7 and 7.
    if (ParseNumber(grid.TextMatrix(row, RawTransferCol::TransferQty), &qty)) {
        grid.setTextMatrix(row, RawTransferCol::NewFromQty, CStr(ToDouble(grid.TextMatrix(row, RawTransferCol::FromQty)) - qty));
        grid.setTextMatrix(row, RawTransferCol::NewToQty, CStr(ToDouble(grid.TextMatrix(row, RawTransferCol::ToQty)) + qty));
    } else {
        // Text that is not a number becomes "0", and the new quantities keep their previous
        // values.
        grid.setTextMatrix(row, RawTransferCol::TransferQty, QStringLiteral("0"));
    }
    grid.AutoSize(0, RawTransferCol::Count - 1);
}

QString RawTransferNote(const QString& description)
{
    return QStringLiteral("Inventory Transfer: ") + description;
}

int SaveRawMaterialTransfer(Db& db, const Grid& grid, qint64 fromPlantID, qint64 toPlantID, const QString& description)
{
    int posted = 0;
    // With plant posting off, nothing is written and 0 is answered.
    if (!MainMod::PostBOMLocationInventory)
        return 0;
    const QString note = RawTransferNote(description);
    db.transact([&] {
        // The count is reset at the start of the transaction body.
        posted = 0;
        for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
            const double q = ToDouble(grid.TextMatrix(r, RawTransferCol::TransferQty));
            if (q == 0)
                continue;
            const qint64 id = grid.TextMatrix(r, RawTransferCol::ID).toLongLong();
            // The source plant loses the quantity and the destination gains it, both with the same
            // note and reason 0.
            AdjustBOMItemLocation(db, id, -q, 0, note, fromPlantID, 0);
            AdjustBOMItemLocation(db, id, q, 0, note, toPlantID, 0);
            ++posted;
        }
    });
    return posted;
}

} // namespace oe::stock
