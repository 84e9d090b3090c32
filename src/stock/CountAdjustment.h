#pragma once
// Counts of serial-numbered finished units: the units in stock listed in a
// grid, ticked from the count scans, and the save that takes units out of
// stock. Two lists share it: the count adjustment (units counted as of a
// run and a ship date; the units left unticked leave stock) and the manual
// removal (every unit in stock; the ticked units leave stock).
#include "db/Database.h"
#include "runtime/Grid.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace oe::stock {

enum class UnitList { Count, Removal };

// The columns of the count list; the removal list has no Location column,
// so every column after SN sits one place further left.
namespace UnitCol {
enum : int {
    Scanned, SN, Location, Item, Size1ID, BodyFabric, Size2ID, PillowFabric, ColorID, Misc, Category, ScanDate,
    ScanLine, CustomerOrder, StyleID, LocationID, Count
};
}
// A column of the count list as it stands in the given list.
int UnitColumn(UnitList list, int countColumn);

// Empties the grid and lists the units: for the count, those not deleted,
// scanned into stock before the run date and not shipped (or shipped after
// the ship date); for the removal, those not deleted, not shipped and
// scanned into stock. Answers the number listed.
qint64 LoadUnitGrid(Db& db, Grid& grid, UnitList list, QDate runDate = {}, QDate shipDate = {});

// What matching scans against a list found: the matches (a serial number
// scanned twice counts twice), the scanned numbers not listed, in the order
// read, the last row matched (-1 when none) and, for rolls, the yards of
// the rows matched.
struct ScanMatch {
    qint64 matched = 0;
    QStringList missing;
    int lastRow = -1;
    double yards = 0;
};
// Ticks the rows of the current count's scans (InventoryScanData, and for
// the count also InventoryCountFinishedGoods), the first row of each serial
// number, and brings the last one matched to the top.
ScanMatch MatchUnitScans(Db& db, Grid& grid, UnitList list);
// The grid side of matching: ticks the first row whose `snCol` holds each
// serial number, in order; `yardsCol` (when not -1) adds up the yards.
ScanMatch TickScannedRows(Grid& grid, const QStringList& serials, int snCol, int yardsCol = -1);

// Counted units missing from the count list: the deleted ones become
// undeleted and those never scanned into stock get the run date, the user
// and the line 'Import'. Numbers that are not whole numbers are left out.
void ReactivateUnits(Db& db, const QStringList& serials, QDate runDate);

// Takes the units of the list out of stock (unticked rows for the count,
// ticked ones for the removal) that are still in stock (not deleted, not
// shipped) as the save runs; a unit another station removed or shipped
// meanwhile is left alone and gets no log row. Each unit removed gets its
// rows: for the count a ProcessPartQty row, and an Adjustments row unless
// ProcessPartQtyAutoServer leaves posting to the server; for the removal an
// Adjustments row. Then the stock numbers are rebuilt (the count skips it
// under ProcessPartQtyAutoServer). One transaction; answers the units
// removed.
qint64 SaveUnitAdjustment(Db& db, const Grid& grid, UnitList list, const QString& description, QDate date);

} // namespace oe::stock
