/*
 * Fabric rolls are counted here, following the pattern of the unit count. LoadRollGrid lists the
 * received rolls that have yards. MatchRollScans ticks the rolls scanned in InventoryCountFabric
 * through TickScannedRows, which also adds up their yards. SaveRollAdjustment marks the unticked
 * rolls deleted and logs each one's yards as a negative BOMAdjustments row. The fabric stock
 * figures are rebuilt in the same transaction.
 */
#include "stock/FabricAdjustment.h"

#include "app/MainMod.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Money.h"
#include "runtime/SharedProcs.h"
#include "runtime/WaitCursor.h"
#include "stock/GridHeader.h"
#include "stock/Stock.h"

#include <QSet>

namespace oe::stock {

qint64 LoadRollGrid(Db& db, Grid& grid, const QString& sku, const QString& whseLocation)
{
    WaitCursor wait;
    // These headers must keep the order of RollCol, and the cells added below must follow the same
    // order.
    StartGrid(grid, {"Scanned", "SN", "ALU", "SKU", "Yards", "PO-Row", "Received Date", "Scanned Date", "SKUID",
                     "Warehouse Location"});
    QString sql = QStringLiteral("SELECT ID, ALU, ItemName, Yards, POID, PORow, ReceivedDate, WarehouseLocationDate, ItemID, "
                                 "WarehouseLocation FROM RollSN WHERE (Deleted IS NULL OR Deleted = 0) AND Received = 1 "
                                 "AND Yards <> 0");
    Params p;
    if (!sku.isEmpty()) {
        sql += QStringLiteral(" AND ItemName LIKE :sku");
        p.push_back({":sku", db.dialect().containsPattern(sku)});
    }
    if (!whseLocation.isEmpty()) {
        // Only the beginning of the location: the text's own wildcards stay.
        sql += QStringLiteral(" AND WarehouseLocation LIKE :whse");
        // The dialect's pattern is used for both filters, so any wildcard characters it escapes
        // are escaped in both.
        QString pattern = db.dialect().containsPattern(whseLocation);
        pattern.remove(0, 1);  // the leading "%"
        p.push_back({":whse", pattern});
    }
    sql += QStringLiteral(" ORDER BY ItemName, ALU, ID");
    Query q = db.prepare(sql);
    q.bind(p).exec();
    qint64 n = 0;
    while (q.next()) {
        // Yards are rounded half-even to two places, so 2.125 shows as 2.12. The PO cell joins the
        // two values, so 501 and row 3 become "501-3".
        grid.AddValues({QString(), q.value(0), q.value(1), q.value(2), CStr(RoundHalfEven(q.value(3).toDouble(), 2)),
                        CStr(q.value(4)) + QLatin1Char('-') + CStr(q.value(5)), q.value(6), q.value(7), q.value(8), q.value(9)});
        ++n;
    }
    grid.setColDataType(RollCol::Scanned, GridDataType::Boolean);
    CentreColumns(grid, RollCol::Count - 1);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    grid.setRedraw(true);
    grid.AutoSize(0, RollCol::Count - 1);
    return n;
}

ScanMatch MatchRollScans(Db& db, Grid& grid)
{
    WaitCursor wait;
    QStringList serials;
    Query q = db.prepare(QStringLiteral("SELECT SN FROM InventoryCountFabric WHERE Deleted = 0 ORDER BY SN"));
    q.exec();
    while (q.next())
        serials << q.value(0).toString();
    // The yards that are added up are the rounded values shown in the grid.
    return TickScannedRows(grid, serials, RollCol::SN, RollCol::Yards);
}

qint64 SaveRollAdjustment(Db& db, const Grid& grid, const QString& description, QDate date)
{
    QList<qint64> ids;
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
        if (!grid.IsChecked(r, RollCol::Scanned))
            ids << grid.TextMatrix(r, RollCol::SN).toLongLong();
    qint64 removed = 0;
    db.transact([&] {
        removed = 0;
        // One time stamp for the whole save: the deletion date and every note carry the same
        // moment.
        const QDateTime now = Clock::now();
        QSet<qint64> gone;
        if (!ids.isEmpty()) {
            // RETURNING yields only the rolls this update really marked deleted. A roll that was
            // removed elsewhere meanwhile is not logged.
            Query q = db.prepare(QStringLiteral("UPDATE RollSN SET Deleted = 1, DeletedDate = :at, DeletedBy = :by "
                                                "WHERE (Deleted IS NULL OR Deleted = 0) AND ")
                                 + db.dialect().inList("ID", ":ids") + QStringLiteral(" RETURNING ID"));
            q.bind({{":at", now}, {":by", MainMod::CurrentUserName}, {":ids", QVariant::fromValue(SqlList::ids(ids))}}).exec();
            while (q.next())
                gone.insert(q.value(0).toLongLong());
        }
        // Prepared once and bound again for each roll removed.
        Query log = db.prepare(QStringLiteral("INSERT INTO BOMAdjustments (EnteredDate, BOMItemID, AdjOrder, AdjAcFor, AdjQty, "
                                              "Notes, EnteredBy) VALUES (:date, :id, 0, 0, :q, :note, :by)"));
        for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
            const QString sn = grid.TextMatrix(r, RollCol::SN);
            // Removing an ID from `gone` succeeds once, so a roll listed twice is logged a single
            // time.
            if (grid.IsChecked(r, RollCol::Scanned) || !gone.remove(sn.toLongLong()))
                continue;
            // The quantity is the negated yards shown in the grid. A roll showing 12.5 yards is
            // logged as -12.5.
            log.bind({{":date", QDateTime(date, QTime(0, 0))},
                      {":id", grid.TextMatrix(r, RollCol::SKUID).toLongLong()},
                      {":q", -ToDouble(grid.TextMatrix(r, RollCol::Yards))},
                      {":note", description + QStringLiteral(" SN: ") + sn + QStringLiteral(" Date: ") + CStr(now)},
                      {":by", MainMod::CurrentUserName}})
                .exec();
            ++removed;
        }
        // Runs on every save, including a save that removes nothing.
        RebuildInventoryNumbersFabric(db);
    });
    return removed;
}

} // namespace oe::stock
