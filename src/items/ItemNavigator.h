#pragma once
// The item navigator's grids and the item lookup's grid. The item grid
// lists stock per SKU and location with a total row per style; a SKU row's
// detail grids show its open sales-order lines (with their production
// schedule) and its finished units in stock.
#include "db/Database.h"
#include "runtime/Grid.h"

#include <QString>

namespace oe {

// ---- the item grid: 18 columns, read by number

namespace NavCol {
enum : int {
    Item = 0, Description = 1, Category = 2, Size1ID = 3, Size1 = 4, Size2ID = 5, Size2 = 6, ColorID = 7, Color = 8,
    Location = 9, QtyOnHand = 10, SpokenFor = 11, OnOrder = 12, Avail = 13, LandedCost = 14, RetailPrice = 15,
    BinLocation = 16, ID = 17, Count = 18
};
}

// The filters of a search; 0 and empty text filter nothing.
struct ItemNavigatorFilter {
    qint64 LocationID = 0;
    qint64 StyleID = 0;
    QString Search;  // part of a style name or of a SKU's UPC
};

// Rebuilds the item grid with one query: every SKU and location of an
// inventory style that holds a quantity, ordered by style, fabrics, misc
// and location, with one total row per style (grouped by the style's ID,
// so two styles of one name keep totals of their own), collapsed.
void FillItemNavigatorGrid(Db& db, Grid& grid, const ItemNavigatorFilter& filter, bool canSeeCost);

// A SKU row of the item grid (not a total row, not the header).
bool IsNavigatorSkuRow(const Grid& grid, int row);

// The four IDs of a SKU.
struct SkuIds {
    qint64 StyleID = 0, Size1ID = 0, Size2ID = 0, ColorID = 0;
};
SkuIds NavigatorSkuAt(const Grid& grid, int row);

namespace NavSalesCol {
enum : int {
    ID = 0, Order = 1, Customer = 2, Phone = 3, OrderDate = 4, ShipDate = 5, QtyOpen = 6, Sched = 7, Status = 8,
    SalesType = 9, SalesRep = 10, Memo = 11, Count = 12
};
}
// The SKU's open order lines of orders neither void nor closed, with each
// line's schedule text; two statements however many lines there are.
void FillNavigatorSalesOrders(Db& db, Grid& grid, const SkuIds& sku);
// The SKU's units scanned into stock, not shipped and not deleted.
void FillNavigatorFinishedGoods(Db& db, Grid& grid, const SkuIds& sku);
// The open purchase orders with a line of the given item.
void FillNavigatorPurchaseOrders(Db& db, Grid& grid, qint64 itemId);

// ---- the item lookup: 11 columns

namespace LookupCol {
enum : int {
    Style = 0, BodyFabric = 1, PillowFabric = 2, Misc = 3, Category = 4, Price = 5, Seats = 6, ID = 7, Size1ID = 8,
    Size2ID = 9, ColorID = 10, Count = 11
};
}
// Rebuilds the lookup grid: the priced SKUs whose fabrics and misc choice
// are active and whose style, fabric or misc name contains the search text
// ("%" and "_" act as wildcards), within one category when one is given.
void FillItemLookupGrid(Db& db, Grid& grid, const QString& search, qint64 categoryId);

} // namespace oe
