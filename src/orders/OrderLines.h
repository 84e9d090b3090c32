#pragma once
// The order lines grid of the order screen: one row per order line under
// one fixed header row, 25 columns, each the text of one OrderItems column.
// The column numbers below are the ones every part of the order screen and
// the order save use.
#include "db/Database.h"

#include <QString>

namespace oe {

class Grid;

namespace OrderLineCol {
enum : int {
    Row = 0,          // "#"               OrderItems.Row
    Item = 1,         // "Item"            ItemName
    Description = 2,  // "Description"     ItemDescription
    Size1 = 3,        // "Body Fabric"     Size1
    Size2 = 4,        // "Pillow Fabric"   Size2
    Color = 5,        // "Misc."           Color
    Qty = 6,          // "Qty"             Quantity
    Shipped = 7,      // "Shipped"         Shipped
    PriceEach = 8,    // "Price Each"      PriceEach
    PriceExt = 9,     // "Price Ext."      PriceExt
    CubesEach = 10,   // "Cubes Each"      CubesEach
    CubesExt = 11,    // "Cubes Ext."      CubesExt
    WeightEach = 12,  // "Weight Each"     WeightEach
    WeightExt = 13,   // "Weight Ext."     WeightExt
    CostEach = 14,    // "Cost Each"       CostEach
    CostExt = 15,     // "Cost Ext"        CostExt
    ItemID = 16,      // "ID"              ItemID
    Size1ID = 17,     // "Size1ID"         Size1ID
    Size2ID = 18,     // "Size2ID"         Size2ID
    ColorID = 19,     // "ColorID"         ColorID
    SeatsEach = 20,   // "Seats Each"      SeatsEach
    SeatsExt = 21,    // "Seats Ext"       SeatsExt
    AmpNote = 22,     // "AMP Note"        FontNumber
    EDIAckNotes = 23, // "EDI Ack Notes"   EDIAckNotes
    EDICustomerTag = 24, // "EDI Customer Tag" EDICustomerTag
    Count = 25
};
} // namespace OrderLineCol

// The header text of a column ("#", "Item", ...).
QString OrderLineHeader(int col);
// The OrderItems column a grid column holds ("Row", "ItemName", ...).
QString OrderLineColumn(int col);

// Rebuilds the grid from the saved lines of an order, in Row order: the
// header row, one row per OrderItems row (a NULL shows as an empty cell),
// every cell centred, the two price columns formatted "$#,###.##", the four
// SKU ID columns hidden, the cost columns hidden unless showCost, the widths
// fitted. An empty orderId (a new order) reads nothing and leaves the
// header row only.
void RefreshOrderLinesGrid(Db& db, Grid& grid, const QString& orderId, bool showCost);

} // namespace oe
