#pragma once
// The quantity adjustment grids: one row per SKU (finished goods at a
// location) or per raw material (at a plant) with its quantity on hand and
// two linked editable cells, the change and the new quantity. Saving posts
// every row whose change is not 0.
#include "db/Database.h"
#include "runtime/Grid.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace oe::stock {

// Where a grid keeps its three linked quantities.
struct QuantityColumns {
    int onHand, adjustment, newOnHand;
};

// The end of a hand edit of the change or the new quantity: a number sets
// the other cell (new = on hand + change, change = new - on hand); other
// text becomes "0" and the other cell keeps its value.
void QuantityCellEdited(Grid& grid, int row, int col, const QuantityColumns& c);

// ---- Finished goods at a location

namespace LocationCol {
enum : int {
    ID, Item, Size1ID, BodyFabric, Size2ID, PillowFabric, ColorID, Misc, OnHand, Adjustment, NewOnHand, Description,
    Category, Count
};
}
constexpr QuantityColumns LocationQuantities{LocationCol::OnHand, LocationCol::Adjustment, LocationCol::NewOnHand};

// Every SKU of an inventory style with a retail price, with its quantity at
// the location (none: the header only).
void LoadLocationGrid(Db& db, Grid& grid, std::optional<qint64> locationID);

// Posts each row with a change other than 0: its ProcessPartQty row always,
// and its stock move with the Adjustments row unless
// ProcessPartQtyAutoServer leaves them to the server. One transaction;
// answers the rows posted.
int SaveLocationAdjustment(Db& db, const Grid& grid, qint64 locationID, const QString& description, QDate date);

// "Item Not In List" texts of the records whose SKU has no row.
// Adds one to the new quantity of a SKU per live count scan at the
// location, then sets the change of every row whose count differs from its
// quantity on hand and paints it yellow.
QStringList LoadLocationScans(Db& db, Grid& grid, qint64 locationID);

struct ShipsAndProduction {
    QStringList missing;
    qint64 onHand = 0, adjustment = 0, newOnHand = 0;
};
// Adds the units scanned into stock at the location on the day and takes
// off the quantities shipped from it that day, then totals the three
// quantity columns.
ShipsAndProduction LoadShipsAndProduction(Db& db, Grid& grid, qint64 locationID, QDate day);

// The count dates of the barcode counts, in order.
QStringList BarcodeCountDates(Db& db);

// ---- Raw materials at a plant

namespace PlantCol {
enum : int { ID, Item, OnHand, Adjustment, NewOnHand, Category, Count };
}
constexpr QuantityColumns PlantQuantities{PlantCol::OnHand, PlantCol::Adjustment, PlantCol::NewOnHand};

// Every active raw material with its quantity at the plant rounded to 2
// decimals (no plant: the header only).
void LoadPlantGrid(Db& db, Grid& grid, std::optional<qint64> plantID);

// Posts each row with a change other than 0: company-wide (the quantity
// and a BOMAdjustments row) while PostBOMInventory is on, and at the plant
// (AdjustBOMItemLocation with the reason) while PostBOMLocationInventory is
// on. One transaction; answers the rows posted.
int SavePlantAdjustment(Db& db, const Grid& grid, qint64 plantID, qint64 reasonID, const QString& description, QDate date);

} // namespace oe::stock
