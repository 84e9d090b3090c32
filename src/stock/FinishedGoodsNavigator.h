#pragma once
// The finished-goods navigator's search over the serial-numbered units
// (ItemSN) and its one write, the deletion flag of a unit.
#include "db/Database.h"
#include "runtime/Grid.h"

#include <QString>
#include <functional>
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

// Fills the grid: the header and one row per unit found, ordered by the
// names stored on the units, then the ID. The rows stream in; once the
// first `screenful` rows are in, the grid is shown and firstRows runs (a
// screen paints then), and the rest follows. Answers the number of units.
qint64 SearchUnits(Db& db, Grid& grid, const UnitSearch& s, const std::function<void()>& firstRows = {},
                   int screenful = 60);

// The unit's row (all columns); nothing when it is gone.
std::optional<Row> LoadUnit(Db& db, qint64 id);

// Flags the unit deleted, with the workstation's time and the signed-in user.
void DeleteUnit(Db& db, qint64 id);

} // namespace oe::stock
