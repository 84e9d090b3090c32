#pragma once
// Serial-number allocation: in-stock units set aside for orders by hand.
// An allocation is the mark on the unit's ItemSN row (Allocated, the order,
// when and by whom), keyed by the order and the SKU.
#include "db/Database.h"
#include "runtime/Grid.h"
#include "stock/Stock.h"

#include <QDate>
#include <QList>
#include <optional>

namespace oe::stock {

namespace AllocOrderCol {
enum : int {
    OrderID, Customer, OrderNumber, OrderDate, ReqShipDate, Status, PlantTkt, AppStatus, Row, Style, BodyFabric,
    PillowFabric, Misc, OrderQty, ShipQty, StyleID, BodyFabricID, PillowFabricID, MiscID, Count
};
}
namespace AllocUnitCol {
enum : int {
    Allocate, SN, ScanDate, ScanLine, WhseLoc, WhseDate, Customer, Order, Allocated, AllocatedOrderID, AllocatedDate,
    AllocatedBy, Count
};
}

constexpr VbColor HeldOrderColor = RGB(255, 0, 0);
constexpr VbColor OrderBandColor = RGB(0, 255, 0);

// The lines of every order with a schedule row on the date (of one
// customer when given), held orders red, every second order green.
void LoadAllocationOrders(Db& db, Grid& grid, const QDate& scheduleDate, std::optional<qint64> customerID);

// The in-stock units of the SKU (header only without one), every
// "Allocate" unticked; with unallocatedOnly only free units and those of
// the order.
void LoadAllocationUnits(Db& db, Grid& grid, qint64 orderID, const std::optional<Sku>& sku, bool unallocatedOnly);

// The units of the grid whose "Allocate" is ticked.
QList<qint64> TickedUnits(const Grid& grid);

// Makes the ticked units exactly the order's units of this SKU: the others
// of the order and SKU are released, the ticked ones (wherever they were)
// allocated to the order. One transaction.
void SaveAllocation(Db& db, qint64 orderID, const Sku& sku, const QList<qint64>& units);

// Releases every allocated unit whose order exists with a status other
// than "Open" and "Partially Shipped".
void UnallocateShippedOrders(Db& db);

} // namespace oe::stock
