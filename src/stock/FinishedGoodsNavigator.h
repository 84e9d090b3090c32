#pragma once
// The finished-goods navigator's search over the serial-numbered units
// (ItemSN) and its one write, the deletion flag of a unit.
#include "db/Database.h"
#include "runtime/Grid.h"
#include "runtime/GridFeed.h"

#include <QString>
#include <memory>
#include <optional>

namespace oe::stock {

// The filters: an ID filter applies when given; the line by its name when
// not empty. The shipped condition always applies (shipped units, or units
// not shipped); inStock keeps units not deleted, scanned and not shipped.
struct UnitSearch {
    std::optional<qint64> StyleID, CategoryID, Size1ID, Size2ID, ColorID, LocationID;
    QString LineName;
    bool Shipped = false;
    bool InStock = false;
};

constexpr int UnitSearchCols = 13;

// The statement and its values.
QString UnitSearchSql(const UnitSearch& s, Params* params);

// The search filling the grid a page at a time: the header and one row
// per unit found, ordered by the names stored on the units, then the ID.
// It keeps its statement open between pages.
std::unique_ptr<GridFeed> UnitSearchFeed(Db& db, const UnitSearch& s);
// The same search read whole. Answers the number of units.
qint64 SearchUnits(Db& db, Grid& grid, const UnitSearch& s);

// The unit's row (all columns); nothing when it is gone.
std::optional<Row> LoadUnit(Db& db, qint64 id);

// Flags the unit deleted, with the workstation's time and the signed-in user.
void DeleteUnit(Db& db, qint64 id);

} // namespace oe::stock
