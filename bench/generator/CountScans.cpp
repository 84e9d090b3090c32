// A physical count of the finished units: nine in ten units in stock
// scanned once into InventoryScanData (the desktop count scanner's table),
// one in fifty of those scanned again by an outside count scanner
// (InventoryCountFinishedGoods), and a few scans that match no unit in
// stock (shipped units scanned by mistake) or were cleared before.
#include "generator/Generator.h"

#include <QDateTime>

namespace oe::bench {

void GenerateCountScans(Db& db)
{
    const QString inStock = QStringLiteral(
        "(Deleted IS NULL OR Deleted = 0) AND ScannedDate IS NOT NULL AND (Shipped = 0 OR Shipped IS NULL)");
    const QDateTime at(QDate(2026, 1, 2), QTime(8, 0));
    db.transact([&] {
        db.exec(QStringLiteral("INSERT INTO InventoryScanData (ItemID, Size1ID, Size2ID, ColorID, LocationID, ScanDate, Note, "
                               "ScannedBy, Deleted, SN) SELECT StyleID, BodyFabricID, PillowFabricID, MiscID, "
                               "COALESCE(LocationID, 10), :at, '', 'counter', 0, CAST(ID AS TEXT) FROM ItemSN WHERE ")
                    + inStock + QStringLiteral(" AND ID % 10 <> 0 ORDER BY ID"),
                {{":at", at}});
        db.exec(QStringLiteral("INSERT INTO InventoryCountFinishedGoods (Deleted, SN, Location, ScanDate) "
                               "SELECT 0, ID, 'Aisle', :at FROM ItemSN WHERE ")
                    + inStock + QStringLiteral(" AND ID % 50 = 1 ORDER BY ID"),
                {{":at", at}});
        // Shipped units scanned by mistake, and a cleared earlier count.
        db.exec(QStringLiteral("INSERT INTO InventoryScanData (ItemID, Size1ID, Size2ID, ColorID, LocationID, ScanDate, Note, "
                               "ScannedBy, Deleted, SN) SELECT StyleID, BodyFabricID, PillowFabricID, MiscID, "
                               "COALESCE(LocationID, 10), :at, '', 'counter', CASE WHEN ID % 2 = 0 THEN 1 ELSE 0 END, "
                               "CAST(ID AS TEXT) FROM ItemSN WHERE Shipped = 1 AND ID % 997 = 0 ORDER BY ID"),
                {{":at", at}});
    });
}

} // namespace oe::bench
