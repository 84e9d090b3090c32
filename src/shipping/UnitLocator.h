#pragma once
// The unit locator of the shipment screen: where in the warehouse the free
// units of a line's SKU stand (scanned into stock, not shipped, not
// deleted), how many at each place, and the SKU's picture.
#include "db/Database.h"
#include "runtime/Grid.h"
#include "stock/Stock.h"

#include <QString>
#include <optional>
#include <vector>

namespace oe::shipping {

struct UnitPlace {
    QString Location;  // empty when the units have none
    qint64 Units = 0;
};
// The places of the SKU's free units. Units with an empty location text and
// units with none are two places, both shown empty.
std::vector<UnitPlace> FreeUnitPlaces(Db& db, const stock::Sku& sku);

// The SKU of a line of the lines grid (its ID, Size1ID, Size2ID and Color
// columns); all 0 for the header row.
stock::Sku SkuOfLine(const Grid& items, int row);

// Fills the locations grid: the header "Location", "Qty" and, for a data
// row of the lines grid, one row per place of its SKU's free units.
void FillLocations(Db& db, const Grid& items, int row, Grid& locations);

// The SKU's picture: nothing when the SKU has no detail row (the screen then
// keeps the picture it shows); an empty path when the detail names no
// picture, or no file exists under the name; otherwise the file.
std::optional<QString> SkuPictureFile(Db& db, const stock::Sku& sku);

} // namespace oe::shipping
