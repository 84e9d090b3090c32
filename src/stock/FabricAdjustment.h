#pragma once
// The fabric roll count adjustment: the rolls in stock listed in a grid,
// ticked from the fabric count scans, and the save that takes the rolls
// left unticked out of stock.
#include "db/Database.h"
#include "runtime/Grid.h"
#include "stock/CountAdjustment.h"

#include <QDate>
#include <QString>

namespace oe::stock {

namespace RollCol {
enum : int { Scanned, SN, ALU, SKU, Yards, PORow, ReceivedDate, ScannedDate, SKUID, WarehouseLocation, Count };
}

// Received, not deleted rolls with yards, by material name, ALU and number;
// `sku` filters on a part of the material's name, `whseLocation` on the
// beginning of the warehouse location. Answers the number listed.
qint64 LoadRollGrid(Db& db, Grid& grid, const QString& sku, const QString& whseLocation);

// Ticks the rows of the live fabric count scans and adds up their yards.
ScanMatch MatchRollScans(Db& db, Grid& grid);

// Marks deleted the unticked rolls still in stock as the save runs (a roll
// another station removed meanwhile is left alone), logs each one's listed
// yards as a negative BOMAdjustments row, then rebuilds the fabric stock.
// One transaction; answers the rolls removed.
qint64 SaveRollAdjustment(Db& db, const Grid& grid, const QString& description, QDate date);

} // namespace oe::stock
