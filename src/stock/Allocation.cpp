/*
 * Fills two grids for allocating units to orders and saves the allocation. One grid holds the
 * orders scheduled on a day, one row per order line with the line's style, fabric and misc IDs.
 * The other holds the scanned, unshipped units of one Sku. TickedUnits reads the ticked unit IDs
 * back, and SaveAllocation makes them the order's whole allocation for that Sku.
 * UnallocateShippedOrders frees units held by orders that are no longer open.
 */
#include "stock/Allocation.h"

#include "app/MainMod.h"
#include "runtime/Format.h"
#include "runtime/WaitCursor.h"
#include "stock/GridHeader.h"

namespace oe::stock {

void LoadAllocationOrders(Db& db, Grid& grid, const QDate& scheduleDate, std::optional<qint64> customerID)
{
    WaitCursor wait;
    // The headers must follow the SELECT order: each row copies the first AllocOrderCol::Count
    // values by index, and both lists have 19 entries.
    StartGrid(grid, {"Order ID", "Customer", "Order Number", "Order Date", "Req. Ship Date", "Status", "Plant Tkt",
                     "App. Status", "Row", "Style", "Body Fabric", "Pillow Fabric", "Misc", "Order Qty", "Ship Qty", "Style ID",
                     "Body Fabric ID", "Pillow Fabric ID", "Misc ID"});
    // The same parameter bounds both ends of dayRange, so the whole schedule day counts. Because
    // of the LEFT JOINs, an order without lines still gives one row with empty line cells.
    QString sql = QStringLiteral(
        "SELECT Orders.ID, Customer.Name, Orders.OrderNumber, Orders.OrderDate, Orders.RequestedShipDate, Orders.Status, "
        "Orders.PlantTicket, COALESCE(Orders.AppStatus, '') AS AppStatus, OrderItems.Row, OrderItems.ItemName, "
        "OrderItems.Size1, OrderItems.Size2, OrderItems.Color, OrderItems.Quantity, OrderItems.Shipped, OrderItems.ItemID, "
        "OrderItems.Size1ID, OrderItems.Size2ID, OrderItems.ColorID "
        "FROM Orders LEFT JOIN Customer ON Orders.CustomerID = Customer.ID "
        "LEFT JOIN OrderItems ON OrderItems.OrderID = Orders.ID "
        "WHERE Orders.ID IN (SELECT ScheduleItems.OrderID FROM ScheduleItems "
        " INNER JOIN Schedule ON ScheduleItems.SchedID = Schedule.ID WHERE %1)")
                      .arg(db.dialect().dayRange(QStringLiteral("Schedule.ScheduleDate"), QStringLiteral(":d"),
                                                 QStringLiteral(":d")));
    Params p = {{":d", scheduleDate}};
    if (customerID) {
        sql += QStringLiteral(" AND Orders.CustomerID = :c");
        p.push_back({":c", *customerID});
    }
    // This order keeps each order's lines next to each other, which the banding below relies on.
    sql += QStringLiteral(" ORDER BY Customer.Name, Orders.OrderNumber, Orders.ID, OrderItems.Row");
    Query q = db.prepare(sql);
    q.bind(p).exec();
    bool band = false;
    QString previous;
    while (q.next()) {
        QVariantList v;
        for (int i = 0; i < AllocOrderCol::Count; ++i)
            v << q.value(i);
        grid.AddValues(v);
        const int r = grid.Rows() - 1;
        const QString id = grid.TextMatrix(r, AllocOrderCol::OrderID);
        // The band flips at each new order ID from the second data row on. With orders 10, 10, 11,
        // 12 in rows 1 to 4, only row 3 is banded.
        if (r > 1 && id != previous)
            band = !band;
        previous = id;
        const QString app = grid.TextMatrix(r, AllocOrderCol::AppStatus);
        if (app == QStringLiteral("Production Hold") || app == QStringLiteral("Held"))
            grid.setCellBackColor(r, 0, r, AllocOrderCol::Count - 1, HeldOrderColor);
        if (band)
            grid.setCellBackColor(r, 0, r, AllocOrderCol::Count - 1, OrderBandColor);
    }
    grid.setColDataType(AllocOrderCol::OrderDate, GridDataType::Date);
    grid.setColDataType(AllocOrderCol::ReqShipDate, GridDataType::Date);
    CentreColumns(grid, AllocOrderCol::OrderQty);
    grid.setFixedRows(1);
    grid.setRedraw(true);
    grid.AutoSize(0, AllocOrderCol::Count - 1);
}

void LoadAllocationUnits(Db& db, Grid& grid, qint64 orderID, const std::optional<Sku>& sku, bool unallocatedOnly)
{
    WaitCursor wait;
    StartGrid(grid, {"Allocate", "SN", "Scan Date", "Scan Line", "Whse Loc", "Whse Date", "Customer", "Order", "Allocated",
                     "Allocated Order ID", "Allocated Date", "Allocated By"});
    // Without a Sku, the grid keeps only its header.
    if (sku) {
        QString sql = QStringLiteral(
            "SELECT ID, ScannedDate, ScannedLine, WarehouseLocation, WarehouseScannedDate, CustomerName, OrderNumber, "
            "Allocated, AllocatedOrderID, AllocatedDate, AllocatedBy FROM ItemSN "
            "WHERE COALESCE(Deleted, 0) = 0 AND COALESCE(Shipped, 0) = 0 AND ScannedDate IS NOT NULL "
            "AND StyleID = :i AND BodyFabricID = :a AND PillowFabricID = :b AND MiscID = :c");
        // Still shows units already allocated to this order, so its existing ticks stay visible
        // and can be kept or removed.
        if (unallocatedOnly)
            sql += QStringLiteral(" AND (COALESCE(Allocated, 0) = 0 OR (COALESCE(Allocated, 0) = 1 AND "
                                  "COALESCE(AllocatedOrderID, 0) = :o))");
        sql += QStringLiteral(" ORDER BY WarehouseLocation, ID");
        Query q = db.prepare(sql);
        q.bind({{":i", sku->ItemID}, {":a", sku->Size1ID}, {":b", sku->Size2ID}, {":c", sku->ColorID}});
        if (unallocatedOnly)
            q.bind(QStringLiteral(":o"), orderID);
        q.exec();
        while (q.next()) {
            // The empty first cell is the Allocate tick, then 7 values, the Allocated flag as
            // "True" or empty, and 3 more values: 12 cells, one per header.
            QVariantList v{QString()};
            for (int i = 0; i < 7; ++i)
                v << q.value(i);
            v << (toFlag(q.value(7)) ? QStringLiteral("True") : QString());
            for (int i = 8; i < 11; ++i)
                v << q.value(i);
            grid.AddValues(v);
        }
    }
    for (int c : {AllocUnitCol::ScanLine, AllocUnitCol::WhseDate, AllocUnitCol::Order})
        grid.setColHidden(c, true);
    grid.setColDataType(AllocUnitCol::Allocate, GridDataType::Boolean);
    CentreColumns(grid, AllocUnitCol::Count - 1);
    grid.setFixedRows(1);
    grid.setRedraw(true);
    grid.AutoSize(0, AllocUnitCol::Count - 1);
}

// The SN column holds the ItemSN ID, so these are row IDs read from ticked rows below the fixed
// rows.
QList<qint64> TickedUnits(const Grid& grid)
{
    QList<qint64> ids;
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
        if (grid.IsChecked(r, AllocUnitCol::Allocate))
            ids << grid.TextMatrix(r, AllocUnitCol::SN).toLongLong();
    return ids;
}

void SaveAllocation(Db& db, qint64 orderID, const Sku& sku, const QList<qint64>& units)
{
    db.transact([&] {
        // Clears every unit of this Sku allocated to the order, then allocates the given IDs, so
        // the list replaces the whole allocation; an empty list only clears it.
        db.exec(QStringLiteral("UPDATE ItemSN SET Allocated = 0 WHERE Allocated = 1 AND AllocatedOrderID = :o "
                               "AND StyleID = :i AND BodyFabricID = :a AND PillowFabricID = :b AND MiscID = :c"),
                {{":o", orderID}, {":i", sku.ItemID}, {":a", sku.Size1ID}, {":b", sku.Size2ID}, {":c", sku.ColorID}});
        if (units.isEmpty())
            return;
        // The units are matched by ID alone, so a ticked unit that another order holds is moved to
        // this one.
        db.exec(QStringLiteral("UPDATE ItemSN SET Allocated = 1, AllocatedOrderID = :o, AllocatedDate = %1, AllocatedBy = :by "
                               "WHERE %2")
                    .arg(db.dialect().now(), db.dialect().inList(QStringLiteral("ID"), QStringLiteral(":ids"))),
                {{":o", orderID}, {":by", MainMod::CurrentUserName}, {":ids", QVariant::fromValue(SqlList::ids(units))}});
    });
}

void UnallocateShippedOrders(Db& db)
{
    db.transact([&] {
        // Orders with any status other than Open or Partially Shipped lose their units. An order
        // whose Status is NULL does not match NOT IN, so it keeps its units.
        db.exec(QStringLiteral("UPDATE ItemSN SET Allocated = 0 WHERE COALESCE(Allocated, 0) = 1 AND AllocatedOrderID IN "
                               "(SELECT ID FROM Orders WHERE NOT Status IN ('Open', 'Partially Shipped'))"));
    });
}

} // namespace oe::stock
