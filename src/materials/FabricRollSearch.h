#pragma once
// The fabric roll search: the rolls a set of filters lists, as the roll
// navigator's grid shows them, with the total of their yards; and the list
// of fabrics (active raw materials of a category named like "Fabric").
#include "db/Database.h"
#include "items/StyleOptions.h"
#include "runtime/Grid.h"

#include <QString>
#include <vector>

namespace oe {

// Active raw materials whose category name holds "Fabric", by name.
std::vector<IdName> ActiveFabrics(Db& db);

struct RollSearch {
    bool onlyWithQty = false;  // yards above 0 and not deleted
    qint64 fabricId = 0;       // 0: every fabric
    QString po;                // purchase order, read with ToDouble
    QString warehouse;         // found anywhere in the warehouse location
    QString sn;                // one roll number, read with ToDouble
    QString checkOutLocation;  // the whole location of a checked-out roll
};

// The roll grid's columns.
namespace RollCol {
enum { SN, Item, Yards, Whse, POLine, Received, CheckOut, CheckOutLocation, CheckIn, Deleted, Count };
}

// Refills the grid: the header row and one row per roll, by fabric name,
// warehouse location and roll number. Answers the total of the rolls'
// unrounded yards (a roll without yards counts 0).
double LoadRollGrid(Db& db, Grid& grid, const RollSearch& f);

} // namespace oe
