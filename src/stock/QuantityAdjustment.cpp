/*
 * Loads, edits and saves the quantity adjustment grids for finished goods at a location and raw
 * materials at a plant. Each grid keeps three linked cells per row (on hand, change, new
 * quantity), which QuantityCellEdited keeps consistent after a hand edit. The location grid can
 * also be driven from records: live count scans, or a day's production and shipments, are matched
 * to rows by a SKU key through SkuRows and applyRecords. Each save walks the data rows, skips
 * changes of 0, and posts the rest inside one transaction.
 */
#include "stock/QuantityAdjustment.h"

#include "app/MainMod.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Money.h"
#include "runtime/SharedProcs.h"
#include "runtime/WaitCursor.h"
#include "stock/GridHeader.h"
#include "stock/Stock.h"
#include "stock/Transfer.h"

#include <QHash>

namespace oe::stock {

void QuantityCellEdited(Grid& grid, int row, int col, const QuantityColumns& c)
{
    double v = 0;
    const bool number = ParseNumber(grid.TextMatrix(row, col), &v);
    // On hand 10 and a change of 3 give a new quantity of 13; a change that is not a number
    // becomes "0".
    if (col == c.adjustment) {
        if (number)
            grid.setTextMatrix(row, c.newOnHand, CStr(ToDouble(grid.TextMatrix(row, c.onHand)) + v));
        else
            grid.setTextMatrix(row, c.adjustment, QStringLiteral("0"));
    } else if (col == c.newOnHand) {
        // On hand 10 and a new quantity of 7 give a change of -3.
        if (number)
            grid.setTextMatrix(row, c.adjustment, CStr(v - ToDouble(grid.TextMatrix(row, c.onHand))));
        else
            grid.setTextMatrix(row, c.newOnHand, QStringLiteral("0"));
    } else {
        // Edits to any other column change nothing and skip the resize.
        return;
    }
    grid.AutoSize(0, grid.Cols() - 1);
}

namespace {

// The end of a grid load: centred, widths fitted, the header fixed, the
// two editable columns grey.
void finishQuantityGrid(Grid& grid, const QuantityColumns& c)
{
    CentreColumns(grid, grid.Cols() - 1);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    // Shading needs at least one data row below the header; it covers the adjustment through
    // new-quantity columns, which are next to each other in both grids.
    if (grid.Rows() > 1)
        grid.setCellBackColor(1, c.adjustment, grid.Rows() - 1, c.newOnHand, RGB(238, 238, 238));
    // Redraw goes back on, ending the pause StartGrid began.
    grid.setRedraw(true);
    grid.AutoSize(0, grid.Cols() - 1);
}

// SKU to its first row in a location grid.
struct SkuRows {
    // The walk goes from the bottom up, so a later insert for a repeated SKU overwrites the
    // earlier one and the topmost row wins.
    explicit SkuRows(const Grid& grid)
    {
        for (int r = grid.Rows() - 1; r >= grid.FixedRows(); --r)
            rows.insert(key(grid.TextMatrix(r, LocationCol::ID).toLongLong(), grid.TextMatrix(r, LocationCol::Size1ID).toLongLong(),
                            grid.TextMatrix(r, LocationCol::Size2ID).toLongLong(), grid.TextMatrix(r, LocationCol::ColorID).toLongLong()),
                        r);
    }
    // A SKU of 12, 40, 7 and 3 keys as "12/40/7/3".
    static QString key(qint64 a, qint64 b, qint64 c, qint64 d) { return QStringLiteral("%1/%2/%3/%4").arg(a).arg(b).arg(c).arg(d); }
    // Answers -1 when the SKU has no row.
    int find(qint64 a, qint64 b, qint64 c, qint64 d) const { return rows.value(key(a, b, c, d), -1); }
    QHash<QString, int> rows;
};

// Builds the message from the record's first four columns joined by "/", and adds the fifth when
// withSerial is set.
QString notInList(const Query& q, bool withSerial)
{
    QString s = QStringLiteral("Item could not be found in the list. Make sure it is active. Style: ");
    for (int i = 0; i < 4; ++i) {
        if (i)
            s += QLatin1Char('/');
        s += CStr(q.value(i));
    }
    if (withSerial)
        s += QLatin1Char('/') + CStr(q.value(4));
    return s;
}

// Moves a row's new quantity by `by` and recomputes its change.
void addToNew(Grid& grid, int row, double by)
{
    // New = new + by, and change = new - on hand; on hand 10, new 10 and by -2 give new 8 and
    // change -2.
    const double n = ToDouble(grid.TextMatrix(row, LocationCol::NewOnHand)) + by;
    grid.setTextMatrix(row, LocationCol::NewOnHand, CStr(n));
    grid.setTextMatrix(row, LocationCol::Adjustment, CStr(n - ToDouble(grid.TextMatrix(row, LocationCol::OnHand))));
}

// Runs the query (style, body, pillow, misc, then the serial number or the
// quantity) and moves each record's row by one or minus the quantity.
void applyRecords(Grid& grid, const SkuRows& rows, Query& q, bool shipments, QStringList& missing)
{
    // Non-shipment records add 1 each; shipment records subtract their quantity rounded half-even
    // to a whole number (2.5 takes off 2).
    while (q.next()) {
        const int r = rows.find(q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong(), q.value(3).toLongLong());
        if (r < 0) {
            // Records with no matching row are collected, not added; shipment texts leave out the
            // fifth column.
            missing << notInList(q, !shipments);
            continue;
        }
        // The grid scrolls to each row as it changes.
        grid.setTopRow(r);
        addToNew(grid, r, shipments ? -RoundHalfEven(q.value(4).toDouble(), 0) : 1.0);
    }
}

} // namespace

// The location grid is the transfer's SKU grid.
static_assert(int(LocationCol::OnHand) == int(TransferCol::QtyOnHand) && int(LocationCol::Adjustment) == int(TransferCol::TxfrQty)
              && int(LocationCol::NewOnHand) == int(TransferCol::NewQtyOnHand) && int(LocationCol::Count) == int(TransferCol::Count));

void LoadLocationGrid(Db& db, Grid& grid, std::optional<qint64> locationID)
{
    // The location grid is filled by the shared SKU stock loader, passing the change column's
    // header text and the new-quantity column.
    LoadSkuStockGrid(db, grid, locationID, "Adjustment", LocationCol::NewOnHand);
}

int SaveLocationAdjustment(Db& db, const Grid& grid, qint64 locationID, const QString& description, QDate date)
{
    int posted = 0;
    db.transact([&] {
        std::vector<PartQtyTransaction> logs;
        std::vector<FinishedGoodsMove> moves;
        // Only rows below the fixed header are posted.
        for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
            const double adj = ToDouble(grid.TextMatrix(r, LocationCol::Adjustment));
            // An unchanged row posts nothing.
            if (adj == 0)
                continue;
            const Sku sku{grid.TextMatrix(r, LocationCol::ID).toLongLong(), grid.TextMatrix(r, LocationCol::Size1ID).toLongLong(),
                          grid.TextMatrix(r, LocationCol::Size2ID).toLongLong(), grid.TextMatrix(r, LocationCol::ColorID).toLongLong()};
            PartQtyTransaction t;
            // Every row posts an "Inv Adj" entry with plant 0, the location and the shared
            // description.
            t.TranType = QStringLiteral("Inv Adj");
            t.LocationID = locationID;
            t.PlantID = 0;
            t.sku = sku;
            t.TranQty = adj;
            t.Notes = description;
            logs.push_back(t);
            FinishedGoodsMove m;
            m.sku = sku;
            m.LocationID = locationID;
            m.Quantity = adj;
            m.Notes = description;
            // The move is dated at midnight of the chosen day.
            m.EnteredDate = QDateTime(date, QTime(0, 0));
            moves.push_back(m);
        }
        // The answer is the number of rows collected, handed to PostPartQty in one call.
        posted = int(logs.size());
        PostPartQty(db, logs, moves);
    });
    return posted;
}

QStringList LoadLocationScans(Db& db, Grid& grid, qint64 locationID)
{
    WaitCursor wait;
    QStringList missing;
    // The row index is built before any record is applied; rows added to the grid later would not
    // be found.
    const SkuRows rows(grid);
    Query q = db.prepare(QStringLiteral("SELECT ItemID, Size1ID, Size2ID, ColorID, SN FROM InventoryScanData "
                                        "WHERE Deleted = 0 AND LocationID = :loc ORDER BY ItemID, Size1ID, Size2ID, ColorID, ID"));
    q.bind({{":loc", locationID}}).exec();
    // Each live scan adds one to its SKU's new quantity.
    applyRecords(grid, rows, q, false, missing);
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
        const double onHand = ToDouble(grid.TextMatrix(r, LocationCol::OnHand));
        const double counted = ToDouble(grid.TextMatrix(r, LocationCol::NewOnHand));
        // Rows whose new quantity differs from on hand get the difference as their change, and the
        // whole row is painted yellow.
        if (counted != onHand) {
            grid.setTextMatrix(r, LocationCol::Adjustment, CStr(counted - onHand));
            grid.setCellBackColor(r, 0, r, grid.Cols() - 1, RGB(255, 255, 0));
        }
    }
    return missing;
}

ShipsAndProduction LoadShipsAndProduction(Db& db, Grid& grid, qint64 locationID, QDate day)
{
    WaitCursor wait;
    ShipsAndProduction out;
    const SkuRows rows(grid);
    const Dialect& d = db.dialect();
    Query units = db.prepare(QStringLiteral("SELECT StyleID, BodyFabricID, PillowFabricID, MiscID, ID FROM ItemSN WHERE ")
                             + d.dayRange(QStringLiteral("ScannedDate"), QStringLiteral(":day"), QStringLiteral(":day"))
                             + QStringLiteral(" AND LocationID = :loc ORDER BY StyleID, BodyFabricID, PillowFabricID, MiscID, ID"));
    units.bind({{":day", day}, {":loc", locationID}}).exec();
    // Each unit scanned in that day adds one; the unit's ID fills the fifth column.
    applyRecords(grid, rows, units, false, out.missing);
    Query lines = db.prepare(QStringLiteral("SELECT ShipmentItems.ItemID, ShipmentItems.Size1ID, ShipmentItems.Size2ID, "
                                            "ShipmentItems.ColorID, ShipmentItems.Qty FROM ShipmentItems "
                                            "JOIN Shipment ON ShipmentItems.ShipmentID = Shipment.ID "
                                            "WHERE Shipment.ShipDate = :day AND Shipment.LocationID = :loc "
                                            "ORDER BY ShipmentItems.ItemID, ShipmentItems.Size1ID, ShipmentItems.Size2ID, "
                                            "ShipmentItems.ColorID, ShipmentItems.ID"));
    lines.bind({{":day", day}, {":loc", locationID}}).exec();
    // Shipment lines from the location that day subtract their quantity.
    applyRecords(grid, rows, lines, true, out.missing);
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
        const double onHand = ToDouble(grid.TextMatrix(r, LocationCol::OnHand));
        const double counted = ToDouble(grid.TextMatrix(r, LocationCol::NewOnHand));
        // A row whose new quantity equals on hand keeps whatever change it already showed.
        if (counted != onHand)
            grid.setTextMatrix(r, LocationCol::Adjustment, CStr(counted - onHand));
        // Each running total is rounded half-even to a whole number as each row is added.
        out.onHand = qint64(RoundHalfEven(double(out.onHand) + onHand, 0));
        out.adjustment = qint64(RoundHalfEven(double(out.adjustment) + ToDouble(grid.TextMatrix(r, LocationCol::Adjustment)), 0));
        out.newOnHand = qint64(RoundHalfEven(double(out.newOnHand) + counted, 0));
    }
    return out;
}

QStringList BarcodeCountDates(Db& db)
{
    QStringList out;
    // Each distinct count date, in ascending order, as CStr text.
    for (const Row& r : db.all(QStringLiteral("SELECT DISTINCT CountDate FROM InventoryCountBC ORDER BY CountDate")))
        out << CStr(r.value(0));
    return out;
}

void LoadPlantGrid(Db& db, Grid& grid, std::optional<qint64> plantID)
{
    WaitCursor wait;
    StartGrid(grid, {"ID", "Item", "Qty On Hand", "Adjustment", "New Qty On Hand", "Category"});
    // With no plant, the grid keeps only its header row.
    if (plantID) {
        Query q = db.prepare(QStringLiteral("SELECT BOMItem.ID, BOMItem.Name, %1, BOMItemCategory.Name FROM BOMItem "
                                            "LEFT JOIN BOMItemLocation ON BOMItem.ID = BOMItemLocation.BOMItemID "
                                            " AND BOMItemLocation.LocationID = :plant "
                                            "LEFT JOIN BOMItemCategory ON BOMItem.CategoryID = BOMItemCategory.ID "
                                            "WHERE BOMItem.Inactive = 0 ORDER BY BOMItemCategory.Name, BOMItem.Name, BOMItem.ID")
                                 .arg(db.dialect().round(QStringLiteral("COALESCE(BOMItemLocation.Quantity, 0)"), 2)));
        q.bind({{":plant", *plantID}}).exec();
        while (q.next())
            grid.AddValues({q.value(0), q.value(1), CStr(q.value(2).toDouble()), QStringLiteral("0"), QStringLiteral("0"),
                            q.value(3)});
    }
    // The ID column stays in the grid for saving but is hidden.
    grid.setColHidden(PlantCol::ID, true);
    finishQuantityGrid(grid, PlantQuantities);
}

int SavePlantAdjustment(Db& db, const Grid& grid, qint64 plantID, qint64 reasonID, const QString& description, QDate date)
{
    int posted = 0;
    const QString plantNote = QStringLiteral("Inventory Adjustment: ") + description;
    db.transact([&] {
        // The count is reset at the start of the transaction body.
        posted = 0;
        for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
            const double adj = ToDouble(grid.TextMatrix(r, PlantCol::Adjustment));
            if (adj == 0)
                continue;
            const qint64 id = grid.TextMatrix(r, PlantCol::ID).toLongLong();
            // A row counts as posted once its change is not 0, whichever of the two posting
            // settings are on.
            ++posted;
            if (MainMod::PostBOMInventory) {
                // The company-wide quantity treats NULL as 0 and is rounded to 4 decimals in SQL;
                // the result is the number of rows changed.
                const qint64 n = db.exec(QStringLiteral("UPDATE BOMItem SET Quantity = %1 WHERE ID = :id")
                                             .arg(db.dialect().round(QStringLiteral("COALESCE(Quantity, 0) + :q"), 4)),
                                         {{":q", adj}, {":id", id}});
                // The BOMAdjustments entry is written only when the BOMItem row was updated, with
                // its quantity rounded half-even to 4 decimals and dated at midnight.
                if (n > 0)
                    db.exec(QStringLiteral("INSERT INTO BOMAdjustments (EnteredDate, BOMItemID, AdjOrder, AdjAcFor, AdjQty, Notes, "
                                           "EnteredBy, ReasonID) VALUES (:at, :id, 0, 0, :q, :note, :by, :reason)"),
                            {{":at", QDateTime(date, QTime(0, 0))},
                             {":id", id},
                             {":q", RoundHalfEven(adj, 4)},
                             {":note", description},
                             {":by", MainMod::CurrentUserName},
                             {":reason", reasonID}});
            }
            // The plant posting carries the "Inventory Adjustment: " note and the reason.
            if (MainMod::PostBOMLocationInventory)
                AdjustBOMItemLocation(db, id, adj, 0, plantNote, plantID, reasonID);
        }
    });
    return posted;
}

} // namespace oe::stock
