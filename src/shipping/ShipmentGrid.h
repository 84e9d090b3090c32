#pragma once
// The lines grid of the shipment screens: one row per order line with what
// was ordered (or loaded on the truck), what has shipped so far, what this
// shipment carries and how many units were scanned onto it, and the hidden
// baseline copy the save compares the ship quantities with.
#include "db/Database.h"
#include "runtime/Grid.h"

#include <QString>

namespace oe::shipping {

// The columns of the lines grid.
namespace ShipCol {
enum : int {
    Row = 0,            // "#": the order line's Row
    Item = 1,
    BodyFabric = 2,
    PillowFabric = 3,
    Misc = 4,
    Ordered = 5,        // "Ordered/Load"
    TotalShipped = 6,
    ThisShipment = 7,
    Scanned = 8,
    PriceEach = 9,
    PriceExt = 10,
    CubesEach = 11,
    CubesExt = 12,
    WeightEach = 13,
    WeightExt = 14,
    ItemID = 15,        // "ID": the style of the SKU
    Description = 16,
    CostEach = 17,
    CostExt = 18,
    Size1ID = 19,
    Size2ID = 20,
    ColorID = 21,       // headed "Color"
    SeatsEach = 22,
    AltSeatsEach = 23,
    Count = 24
};
}

// A cell read by its leading number (12 pcs reads 12, 1,000 reads 1, an
// empty cell 0).
double CellNumber(const Grid& g, int row, int col);
// The grid row (1 on) whose "#" column holds the order line; -1 when none.
int FindLineRow(const Grid& g, qint64 orderRow);

// Rebuilds the grid from the order's lines, in Row order. Answers whether
// any line's style is non-inventory; an empty order ID leaves the grid with
// its header row and answers nothing (the CS box stays as it was).
std::optional<bool> RefreshGrid(Db& db, Grid& g, const QString& orderId);
// Copies every row of the grid, header included, into the baseline copy.
void CreateCopyGrid(const Grid& from, Grid& copy);
// True while the copy has as many rows as the grid.
bool CopyIsValid(const Grid& g, const Grid& copy);
// "Ship All": every line's "This Shipment" becomes what the line has left
// to ship, counting what the baseline copy already held of this shipment
// in "Total Shipped", and never below 0; pressed again it changes nothing.
void ShipAllOpen(Grid& g, const Grid& copy);
// Puts a saved shipment's quantities (matched by line number) and its scan
// counts (matched by line number and SKU; from ItemSNCS when cs) into the
// grid. Answers the number of counted units.
double UpdateShipQuantities(Db& db, Grid& g, qint64 shipmentId, bool cs);
// Lists the units on the shipment, one ID per row.
void LoadSNData(Db& db, Grid& sn, qint64 shipmentId, bool cs);

// Shows the chosen load in the grid: per line its load quantity, what all
// shipments of the load shipped of it and what this shipment (0 when not
// saved) carries of it on that load; lines not on the load show 0 in all
// three. Answers the load's ship method ("" when it has none).
QString FillLoad(Db& db, Grid& g, qint64 loadId, qint64 orderId, qint64 shipmentId);

} // namespace oe::shipping
