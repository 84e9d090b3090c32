/*
 * Builds the rows of the available-inventory, extra-stock and open-order reports from SQL
 * assembled out of shared fragments, and hands them to report definitions. Each row function
 * starts a ReportQuery from a fixed SELECT, adds conditions through chained where calls that bind
 * location lists as one value each through locations, and ends with an ORDER BY tail. The Show
 * functions fill a ReportRun with definition, texts, formulas and subreport hooks before calling
 * RunReport with a lambda over the row function. The registration function publishes the row
 * functions under each definition's name with fixed arguments, then registers the sources of the
 * other stock report modules.
 */
#include "reports/InventoryReports.h"
#include "reports/StockReportRules.h"

#include "reports/RawMaterialReports.h"

namespace oe::reports {

using namespace stock;

namespace {

// Production lines whose names hold this make stock, not orders.
const char* const kStockLinePattern = "%Stock%";
// Schedules before this day are not counted as production to come.
const QDate kFirstCountedSchedule(2013, 9, 23);

// Order lines still open: of an order neither void nor closed, with a
// quantity left to ship (:void, :closed bound to the two statuses).
const char* const kOpenLine = "COALESCE(Orders.Status, '') NOT IN (:void, :closed)"
                              " AND OrderItems.Quantity - COALESCE(OrderItems.Shipped, 0) <> 0";
// Binds the two placeholders kOpenLine names; any query that splices kOpenLine needs this set, and
// ExtraStockRows starts its parameters from it.
Params openLineStatuses()
{
    return {{QStringLiteral(":void"), QString::fromLatin1(kVoidStatus)},
            {QStringLiteral(":closed"), QString::fromLatin1(kClosedStatus)}};
}

// The location list bound as one value under the placeholder.
Param locations(const QString& placeholder, const QString& locationIdList)
{
    // The text is turned into ids by IdListArg and SqlList::ids before binding; each caller pairs
    // it with a d.inList fragment naming the same placeholder.
    return {placeholder, QVariant::fromValue(SqlList::ids(IdListArg(locationIdList)))};
}

// The SKU name joins of the stock reports, from the SKU's own keys; a
// missing name leaves its column empty.
const char* const kNameJoins = " LEFT JOIN ItemCategory ON Item.CategoryID = ItemCategory.ID"
                               " LEFT JOIN ItemSize1 ON ItemDetail.Size1ID = ItemSize1.ID"
                               " LEFT JOIN ItemSize2 ON ItemDetail.Size2ID = ItemSize2.ID"
                               " LEFT JOIN ItemColor ON ItemDetail.ColorID = ItemColor.ID";

// The SKU's four names in sort priority, spliced into ORDER BY clauses before or after the
// category name.
const char* const kSkuNames = "Item.Name, ItemSize1.Name, ItemSize2.Name, ItemColor.Name";

// The columns of the available-inventory report, its stock columns read
// from the stock table `stock`.
QString availableColumns(const QString& stock)
{
    // stock is a table name or alias, ItemLocation or the snapshot H, so both reports share one
    // column list; quantities missing from it read as 0, which is how unmatched snapshot rows show
    // zeros. ReorderPoint falls back to the text '0'.
    return QStringLiteral(
               "SELECT Item.ID, Item.Name, ItemColor.ID AS ItemColorID, ItemColor.Name AS ItemColorName,"
               " ItemSize1.ID AS ItemSize1ID, ItemSize1.Name AS ItemSize1Name, ItemSize2.ID AS ItemSize2ID,"
               " ItemSize2.Name AS ItemSize2Name, ItemCategory.Name AS CategoryName, Item.Description,"
               " ItemDetail.LandedCost, ItemDetail.LandedCostPrev, ItemDetail.DistributorPrice, ItemDetail.WholesalePrice,"
               " ItemDetail.RetailPrice, ItemCategory.Weight, ItemDetail.Cubes, COALESCE(ItemDetail.ReorderPoint, '0') AS ReorderPoint,"
               " Item.InActive AS Inactive, ItemDetail.Height, ItemDetail.Width, ItemDetail.Depth, Item.EnteredBy, Item.EnteredDate,"
               " COALESCE(%1.Quantity, 0) AS Quantity, COALESCE(%1.SpokenFor, 0) AS SpokenFor,"
               " COALESCE(%1.OnOrder, 0) AS OnOrder, COALESCE(ItemDetail.InActive, 0) AS ItemDetailInactive")
        .arg(stock);
}

// Inactive SKUs first, then by name or by category and name.
QString availableOrder(bool orderByName)
{
    // With orderByName false this gives ORDER BY COALESCE(ItemDetail.InActive, 0) DESC,
    // ItemCategory.Name, Item.Name, ItemSize1.Name, ItemSize2.Name, ItemColor.Name; callers append
    // their own location column.
    return QStringLiteral("ORDER BY COALESCE(ItemDetail.InActive, 0) DESC, ")
        + (orderByName ? QString() : QStringLiteral("ItemCategory.Name, ")) + QLatin1String(kSkuNames);
}

// A NULL NonInventory or InActive flag counts as 0, so styles with no flag set pass both filters.
const char* const kInventoryStyle = "COALESCE(Item.NonInventory, 0) = 0";
const char* const kActiveStyle = "COALESCE(Item.InActive, 0) = 0";

// Fills only the definition and the location list text; other ReportRun fields keep their
// defaults.
ReportRun stockRun(const char* definition, const QString& locationIdList)
{
    ReportRun run;
    run.definition = QString::fromLatin1(definition);
    run.texts = {{QStringLiteral("txtLocationList"), locationIdList}};
    return run;
}

} // namespace

// One row per SKU per listed location: the inner join to ItemLocation drops SKUs with no stock row
// there, and the name joins only add names. activeOnly tests the style's flag alone, and
// showZeroQuantity false drops rows whose quantity is zero or missing.
Table AvailableInventoryRows(Db& db, const QString& locationIdList, bool showZeroQuantity, bool orderByName,
                             bool activeOnly)
{
    const Dialect& d = db.dialect();
    ReportQuery q(db, availableColumns(QStringLiteral("ItemLocation"))
                          + QStringLiteral(" FROM ItemDetail JOIN Item ON ItemDetail.ItemID = Item.ID"
                                           " JOIN ItemLocation ON ItemLocation.ItemID = ItemDetail.ItemID"
                                           " AND ItemLocation.Size1ID = ItemDetail.Size1ID AND ItemLocation.Size2ID = ItemDetail.Size2ID"
                                           " AND ItemLocation.ColorID = ItemDetail.ColorID")
                          + kNameJoins);
    // Each where call adds one condition; the location condition carries its own parameter.
    q.where(QLatin1String(kInventoryStyle))
        .where(d.inList(QStringLiteral("ItemLocation.LocationID"), QStringLiteral(":locs")),
               {locations(QStringLiteral(":locs"), locationIdList)});
    if (activeOnly)
        q.where(QLatin1String(kActiveStyle));
    if (!showZeroQuantity)
        q.where(QStringLiteral("COALESCE(ItemLocation.Quantity, 0) <> 0"));
    return q.tail(availableOrder(orderByName) + QStringLiteral(", ItemLocation.LocationID")).rows();
}

Table AvailableInventoryAsOfRows(Db& db, const QString& locationIdList, bool showZeroQuantity, bool orderByName,
                                 bool activeOnly, const QString& asOfDate)
{
    const Dialect& d = db.dialect();
    // The snapshot's filters stay in its join: every SKU of an inventory
    // style is listed, with zeros where no snapshot row matches.
    QString snapshot = QStringLiteral(
                           " LEFT JOIN ItemLocationHistory H ON H.StyleID = ItemDetail.ItemID AND H.MiscID = ItemDetail.ColorID"
                           " AND H.BodyFabricID = ItemDetail.Size1ID AND H.PillowFabricID = ItemDetail.Size2ID"
                           " AND H.TheDate = :asOf AND ")
        + d.inList(QStringLiteral("H.LocationID"), QStringLiteral(":locs"));
    // The zero test sits in the join as well, so a zero snapshot row is treated as no match and
    // its SKU still appears, with zeros from availableColumns.
    if (!showZeroQuantity)
        snapshot += QStringLiteral(" AND COALESCE(H.Quantity, 0) <> 0");
    // Starting from Item with LEFT JOINs keeps styles with no SKU detail or snapshot; the snapshot
    // is matched by its own column names, StyleID to ItemID, BodyFabricID to Size1ID,
    // PillowFabricID to Size2ID and MiscID to ColorID.
    ReportQuery q(db, availableColumns(QStringLiteral("H"))
                          + QStringLiteral(" FROM Item LEFT JOIN ItemDetail ON ItemDetail.ItemID = Item.ID") + snapshot
                          + kNameJoins);
    // :asOf and :locs appear only in the join text, yet are bound through this where call together
    // with the style filter.
    q.where(QLatin1String(kInventoryStyle),
            {{QStringLiteral(":asOf"), DateArg(asOfDate)}, locations(QStringLiteral(":locs"), locationIdList)});
    if (activeOnly)
        q.where(QLatin1String(kActiveStyle));
    // A SKU's snapshot rows from several locations are ordered by H.LocationID; SKUs with no match
    // have NULL there.
    return q.tail(availableOrder(orderByName) + QStringLiteral(", H.LocationID")).rows();
}

// Lists stock per SKU and location with one row per scanned, unshipped and undeleted unit at that
// location, or a single row with empty unit columns when there is none. The unit subquery also
// brings the order's plant name and ticket.
Table AvailableInventoryWithSNRows(Db& db, const QString& locationIdList, bool showZeroQuantity, bool activeOnly,
                                   bool scanDateFilter, const QString& dateFrom, const QString& dateTo, bool lineFilter,
                                   const QString& lineName)
{
    const Dialect& d = db.dialect();
    ReportQuery q(
        db,
        QStringLiteral(
            "SELECT ItemCategory.Name AS CategoryName, Item.ID, Item.Name, ItemSize1.Name AS ItemSize1Name,"
            " ItemSize2.Name AS ItemSize2Name, ItemColor.Name AS ItemColorName, ItemDetail.LandedCost,"
            " COALESCE(ItemLocation.Quantity, 0) AS QuantityOH, SN.ID AS SN, SN.WarehouseLocation, SN.ScannedLine,"
            " SN.ScannedDate, COALESCE(ItemDetail.RetailPrice, 0) AS RetailPrice, SN.PlantName, SN.PlantTicket,"
            " SN.OrderID, SN.CustomerName, COALESCE(ItemDetail.InActive, 0) AS ItemDetailInactive"
            " FROM ItemDetail JOIN Item ON ItemDetail.ItemID = Item.ID"
            " JOIN ItemLocation ON ItemLocation.ItemID = ItemDetail.ItemID AND ItemLocation.Size1ID = ItemDetail.Size1ID"
            " AND ItemLocation.Size2ID = ItemDetail.Size2ID AND ItemLocation.ColorID = ItemDetail.ColorID"
            " LEFT JOIN (SELECT ItemSN.ID, ItemSN.StyleID, ItemSN.BodyFabricID, ItemSN.PillowFabricID, ItemSN.MiscID,"
            " ItemSN.LocationID, ItemSN.WarehouseLocation, ItemSN.ScannedLine, ItemSN.ScannedDate, ItemSN.OrderID,"
            " ItemSN.CustomerName, Orders.PlantTicket, Plants.Name AS PlantName"
            " FROM ItemSN LEFT JOIN Orders ON ItemSN.OrderID = Orders.ID LEFT JOIN Plants ON Orders.PlantID = Plants.ID"
            " WHERE COALESCE(ItemSN.Deleted, 0) = 0 AND ItemSN.ScannedDate IS NOT NULL AND COALESCE(ItemSN.Shipped, 0) = 0) SN"
            " ON SN.StyleID = ItemDetail.ItemID AND SN.BodyFabricID = ItemDetail.Size1ID"
            " AND SN.PillowFabricID = ItemDetail.Size2ID AND SN.MiscID = ItemDetail.ColorID"
            " AND SN.LocationID = ItemLocation.LocationID")
            + kNameJoins);
    q.where(QLatin1String(kInventoryStyle))
        .where(d.inList(QStringLiteral("ItemLocation.LocationID"), QStringLiteral(":locs")),
               {locations(QStringLiteral(":locs"), locationIdList)});
    // Here activeOnly also requires the SKU's own InActive flag to be unset, not only the style's.
    if (activeOnly)
        q.where(QLatin1String(kActiveStyle) + QStringLiteral(" AND COALESCE(ItemDetail.InActive, 0) = 0"));
    if (!showZeroQuantity)
        q.where(QStringLiteral("COALESCE(ItemLocation.Quantity, 0) <> 0"));
    // Both filters test the unit: a stock row without a matching unit drops out.
    if (scanDateFilter)
        q.where(d.dayRange(QStringLiteral("SN.ScannedDate"), QStringLiteral(":scanFrom"), QStringLiteral(":scanTo")),
                {{QStringLiteral(":scanFrom"), DateArg(dateFrom)}, {QStringLiteral(":scanTo"), DateArg(dateTo)}});
    // lineName is compared exactly against the unit's ScannedLine.
    if (lineFilter)
        q.where(QStringLiteral("SN.ScannedLine = :line"), {{QStringLiteral(":line"), lineName}});
    // Within a SKU, units are ordered by warehouse location and then by unit ID.
    return q.tail(QStringLiteral("ORDER BY ItemCategory.Name, ") + kSkuNames + QStringLiteral(", SN.WarehouseLocation, SN.ID"))
        .rows();
}

// Names come from inner joins to the size and color tables, so a stock row whose name row is
// missing is dropped, unlike the kNameJoins reports. Produced and Shipped are per SKU, so a SKU at
// two listed locations with 3 checked in at one and 2 at the other shows Produced 5 on both of its
// rows.
Table AvailableInventoryWithDetailRows(Db& db, const QString& locationIdList, bool orderByName, bool activeOnly,
                                       const QString& dateFrom, const QString& dateTo)
{
    const Dialect& d = db.dialect();
    // The SKU key columns, used as both select list and GROUP BY of the adjustments subquery.
    const QString sku = QStringLiteral("ItemID, Size1ID, Size2ID, ColorID");
    // A stock row is listed when its style's category offers its body
    // fabric, pillow fabric and misc; its names come from the name tables.
    // The check-ins and shipments of the range are summed over every listed
    // location, per SKU.
    const QString sql =
        QStringLiteral(
            "SELECT Item.Name || '-' || ItemSize1.Name || '/' || ItemSize2.Name || '/' || ItemColor.Name AS ItemGroup,"
            " Item.ID, Item.Name, ItemColor.ID AS ItemColorID, ItemColor.Name AS ItemColorName, ItemSize1.ID AS ItemSize1ID,"
            " ItemSize1.Name AS ItemSize1Name, ItemSize2.ID AS ItemSize2ID, ItemSize2.Name AS ItemSize2Name,"
            " ItemCategory.Name AS CategoryName, ItemDetail.LandedCost, ItemDetail.RetailPrice, ItemCategory.Weight,"
            " ItemDetail.Cubes, COALESCE(ItemDetail.ReorderPoint, '0') AS ReorderPoint, Item.InActive AS Inactive,"
            " ItemDetail.Height, ItemDetail.Width, ItemDetail.Depth, Location.Name AS LocationName,"
            " COALESCE(ItemLocation.SpokenFor, 0) AS SpokenFor, COALESCE(ItemLocation.Quantity, 0) AS Quantity,"
            " COALESCE(ItemLocation.OnOrder, 0) AS OnOrder, COALESCE(Produced.Qty, 0) AS Produced,"
            " COALESCE(ShippedQty.Qty, 0) AS Shipped, COALESCE(ItemDetail.InActive, 0) AS ItemDetailInactive"
            " FROM ItemLocation JOIN Item ON ItemLocation.ItemID = Item.ID"
            " JOIN ItemSize1 ON ItemLocation.Size1ID = ItemSize1.ID"
            " JOIN ItemSize2 ON ItemLocation.Size2ID = ItemSize2.ID"
            " JOIN ItemColor ON ItemLocation.ColorID = ItemColor.ID"
            " LEFT JOIN ItemCategory ON Item.CategoryID = ItemCategory.ID"
            " LEFT JOIN Location ON ItemLocation.LocationID = Location.ID"
            " LEFT JOIN ItemDetail ON ItemDetail.ItemID = ItemLocation.ItemID AND ItemDetail.Size1ID = ItemLocation.Size1ID"
            " AND ItemDetail.Size2ID = ItemLocation.Size2ID AND ItemDetail.ColorID = ItemLocation.ColorID"
            " LEFT JOIN (SELECT %1, SUM(AdjQty) AS Qty FROM Adjustments WHERE Notes = :checkIn AND %2 AND %3"
            " GROUP BY %1) Produced ON Produced.ItemID = ItemDetail.ItemID AND Produced.Size1ID = ItemDetail.Size1ID"
            " AND Produced.Size2ID = ItemDetail.Size2ID AND Produced.ColorID = ItemDetail.ColorID"
            " LEFT JOIN (SELECT ShipmentItems.ItemID, ShipmentItems.Size1ID, ShipmentItems.Size2ID, ShipmentItems.ColorID,"
            " SUM(ShipmentItems.Qty) AS Qty FROM ShipmentItems JOIN Shipment ON ShipmentItems.ShipmentID = Shipment.ID"
            " WHERE %4 AND %5 GROUP BY ShipmentItems.ItemID, ShipmentItems.Size1ID, ShipmentItems.Size2ID,"
            " ShipmentItems.ColorID) ShippedQty ON ShippedQty.ItemID = ItemDetail.ItemID"
            " AND ShippedQty.Size1ID = ItemDetail.Size1ID AND ShippedQty.Size2ID = ItemDetail.Size2ID"
            " AND ShippedQty.ColorID = ItemDetail.ColorID")
            .arg(sku, d.dayRange(QStringLiteral("EnteredDate"), QStringLiteral(":adjFrom"), QStringLiteral(":adjTo")),
                 d.inList(QStringLiteral("LocationID"), QStringLiteral(":adjLocs")),
                 d.dayRange(QStringLiteral("Shipment.ShipDate"), QStringLiteral(":shipFrom"), QStringLiteral(":shipTo")),
                 d.inList(QStringLiteral("Shipment.LocationID"), QStringLiteral(":shipLocs")));
    // The range is parsed once and bound under separate names for the adjustment and shipment
    // subqueries, as the location list is under :adjLocs, :shipLocs and :locs.
    const QDate from = DateArg(dateFrom);
    const QDate to = DateArg(dateTo);
    ReportQuery q(db, sql);
    // All the subqueries' placeholders are bound with this first where; an adjustment counts as
    // production only when its Notes equal kCheckInNote.
    q.where(QLatin1String(kInventoryStyle),
            {{QStringLiteral(":checkIn"), QString::fromLatin1(kCheckInNote)},
             {QStringLiteral(":adjFrom"), from},
             {QStringLiteral(":adjTo"), to},
             locations(QStringLiteral(":adjLocs"), locationIdList),
             {QStringLiteral(":shipFrom"), from},
             {QStringLiteral(":shipTo"), to},
             locations(QStringLiteral(":shipLocs"), locationIdList)})
        .where(d.inList(QStringLiteral("ItemLocation.LocationID"), QStringLiteral(":locs")),
               {locations(QStringLiteral(":locs"), locationIdList)})
        .where(QStringLiteral(
            "EXISTS (SELECT 1 FROM ItemSize1CategoryMap M1 WHERE M1.ItemSize1ID = ItemLocation.Size1ID AND M1.CategoryID = Item.CategoryID)"
            " AND EXISTS (SELECT 1 FROM ItemSize2CategoryMap M2 WHERE M2.ItemSize2ID = ItemLocation.Size2ID AND M2.CategoryID = Item.CategoryID)"
            " AND EXISTS (SELECT 1 FROM ItemColorCategoryMap M3 WHERE M3.ItemColorID = ItemLocation.ColorID AND M3.CategoryID = Item.CategoryID)"));
    // As in the serial-number report, activeOnly tests both the style's and the SKU's flags.
    if (activeOnly)
        q.where(QLatin1String(kActiveStyle) + QStringLiteral(" AND COALESCE(ItemDetail.InActive, 0) = 0"));
    const QString names = QLatin1String(kSkuNames);
    // Either order ends with the location name, so one SKU's locations list together; orderByName
    // moves the category after the four names.
    return q.tail((orderByName ? QStringLiteral("ORDER BY ") + names + QStringLiteral(", ItemCategory.Name")
                               : QStringLiteral("ORDER BY ItemCategory.Name, ") + names)
                  + QStringLiteral(", Location.Name"))
        .rows();
}

// Lists open order lines at the listed locations; the LEFT JOINs keep unscheduled lines, and a
// line with several schedule items yields one row per item.
Table OpenOrderLineRows(Db& db, const QString& locationIdList)
{
    const Dialect& d = db.dialect();
    // The schedule label is the schedule's date text, the line name and the line order joined by '
    // - '; lines with no schedule item get kNotScheduled instead.
    const QString scheduled = DateTextSql(d, QStringLiteral("Schedule.ScheduleDate"))
        + QStringLiteral(" || ' - ' || Lines.Name || ' - ' || CAST(ScheduleItems.LineOrder AS TEXT)");
    return ReportQuery(
               db,
               QStringLiteral(
                   "SELECT OrderItems.ItemID, OrderItems.Size1ID, OrderItems.Size2ID, OrderItems.ColorID, Orders.ID,"
                   " Orders.OrderNumber, Customer.Name AS CustomerName, Orders.BillToPhone1,"
                   " OrderItems.Quantity - COALESCE(OrderItems.Shipped, 0) AS QtyOpen, Orders.OrderDate, Orders.ShipDate,"
                   " Orders.RequestedShipDate, Orders.ETA, Orders.Status, Orders.Total, Orders.SalesType, Orders.SubTotal,"
                   " Orders.Freight, Orders.Miscellaneous, Orders.Memo, \"User\".Name AS SalesRep, OrderItems.ItemName,"
                   " OrderItems.Row, CASE WHEN ScheduleItems.ID IS NULL THEN :notScheduled ELSE %1 END AS ScheduleDate"
                   " FROM OrderItems JOIN Orders ON OrderItems.OrderID = Orders.ID"
                   " LEFT JOIN Customer ON Orders.CustomerID = Customer.ID"
                   " LEFT JOIN \"User\" ON Orders.SalesRepID = \"User\".ID"
                   " LEFT JOIN ScheduleItems ON ScheduleItems.OrderID = OrderItems.OrderID AND ScheduleItems.OrderRow = OrderItems.Row"
                   " LEFT JOIN Schedule ON ScheduleItems.SchedID = Schedule.ID"
                   " LEFT JOIN Lines ON ScheduleItems.LineID = Lines.ID")
                   .arg(scheduled))
        .where(QLatin1String(kOpenLine), openLineStatuses())
        .where(d.inList(QStringLiteral("Orders.LocationID"), QStringLiteral(":locs")),
               {locations(QStringLiteral(":locs"), locationIdList),
                {QStringLiteral(":notScheduled"), QString::fromLatin1(kNotScheduled)}})
        .rows();
}

// Computes per SKU how much stock is free after open demand. S sums on-hand over the listed
// locations and Alloc counts allocated units there, while Ship, Prod and Un sum over open lines of
// any location; SKUs with no stock row at a listed location do not appear, since S is the base of
// every join.
Table ExtraStockRows(Db& db, const QString& locationIdList, bool hideNegativeAvailable, bool orderByName)
{
    const Dialect& d = db.dialect();
    const QString sku = QStringLiteral("OrderItems.ItemID, OrderItems.Size1ID, OrderItems.Size2ID, OrderItems.ColorID");
    const QString open = QStringLiteral(" FROM OrderItems JOIN Orders ON OrderItems.OrderID = Orders.ID");
    const QString left = QStringLiteral("OrderItems.Quantity - COALESCE(OrderItems.Shipped, 0)");
    // Builds the four-column SKU match against S for a subquery's alias, so every joined subquery
    // must expose ItemID, Size1ID, Size2ID and ColorID.
    auto joinOn = [](const char* alias) {
        return QStringLiteral(" ON %1.ItemID = S.ItemID AND %1.Size1ID = S.Size1ID AND %1.Size2ID = S.Size2ID"
                              " AND %1.ColorID = S.ColorID")
            .arg(QLatin1String(alias));
    };
    // The allocations are counted per SKU over the listed locations, so each
    // SKU is one row whatever its locations hold.
    const QString sql =
        QStringLiteral("SELECT * FROM (SELECT Item.Name AS Style, ItemSize1.Name AS BodyFabric, ItemSize2.Name AS PillowFabric,"
                       " ItemColor.Name AS Misc, S.ItemID, S.Size1ID, S.Size2ID, S.ColorID, ItemCategory.Name AS CategoryName,"
                       " S.QtyOnHand, COALESCE(Ship.Qty, 0) AS QtyToShip, COALESCE(Prod.Qty, 0) AS QtyToProduce,"
                       " CASE WHEN COALESCE(Ship.Qty, 0) <= COALESCE(Prod.Qty, 0) THEN S.QtyOnHand"
                       " ELSE S.QtyOnHand - COALESCE(Ship.Qty, 0) + COALESCE(Un.Qty, 0) + COALESCE(Prod.Qty, 0)"
                       " - COALESCE(Alloc.StockQty, 0) END AS QtyAvailable,"
                       " COALESCE(Un.Qty, 0) AS UnSched, COALESCE(Alloc.Qty, 0) AS AllocatedQty,"
                       " COALESCE(Alloc.StockQty, 0) AS AllocatedStockQty"
                       " FROM (SELECT ItemID, Size1ID, Size2ID, ColorID, SUM(COALESCE(Quantity, 0)) AS QtyOnHand FROM ItemLocation"
                       " WHERE %1 GROUP BY ItemID, Size1ID, Size2ID, ColorID) S"
                       " LEFT JOIN Item ON S.ItemID = Item.ID LEFT JOIN ItemSize1 ON S.Size1ID = ItemSize1.ID"
                       " LEFT JOIN ItemSize2 ON S.Size2ID = ItemSize2.ID LEFT JOIN ItemColor ON S.ColorID = ItemColor.ID"
                       " LEFT JOIN ItemCategory ON Item.CategoryID = ItemCategory.ID")
            .arg(d.inList(QStringLiteral("LocationID"), QStringLiteral(":locs")))
        + QStringLiteral(" LEFT JOIN (SELECT %1, SUM(%2) AS Qty%3 LEFT JOIN Customer ON Orders.CustomerID = Customer.ID"
                         " WHERE %4 AND COALESCE(Customer.StockCustomer, 0) = 0 GROUP BY %1) Ship")
              .arg(sku, left, open, QLatin1String(kOpenLine))
        + joinOn("Ship")
        + QStringLiteral(" LEFT JOIN (SELECT %1, SUM(COALESCE(ScheduleItems.Qty, 0) - COALESCE(ScheduleItems.QtyScanned, 0)) AS Qty"
                         "%2 JOIN ScheduleItems ON ScheduleItems.OrderID = OrderItems.OrderID AND ScheduleItems.OrderRow = OrderItems.Row"
                         " JOIN Schedule ON ScheduleItems.SchedID = Schedule.ID JOIN Lines ON ScheduleItems.LineID = Lines.ID"
                         " WHERE %3 AND NOT Lines.Name LIKE :stockLine AND Schedule.ScheduleDate >= :firstSchedule GROUP BY %1) Prod")
              .arg(sku, open, QLatin1String(kOpenLine))
        + joinOn("Prod")
        + QStringLiteral(" LEFT JOIN (SELECT %1, SUM(%2) AS Qty%3 WHERE %4 AND NOT EXISTS (SELECT 1 FROM ScheduleItems"
                         " WHERE ScheduleItems.OrderID = OrderItems.OrderID AND ScheduleItems.OrderRow = OrderItems.Row)"
                         " GROUP BY %1) Un")
              .arg(sku, left, open, QLatin1String(kOpenLine))
        + joinOn("Un")
        + QStringLiteral(" LEFT JOIN (SELECT ItemSN.StyleID AS ItemID, ItemSN.BodyFabricID AS Size1ID,"
                         " ItemSN.PillowFabricID AS Size2ID, ItemSN.MiscID AS ColorID,"
                         " SUM(CASE WHEN COALESCE(Customer.StockCustomer, 0) = 0 THEN 1 ELSE 0 END) AS Qty,"
                         " SUM(CASE WHEN Customer.StockCustomer = 1 THEN 1 ELSE 0 END) AS StockQty"
                         " FROM ItemSN JOIN Orders ON ItemSN.AllocatedOrderID = Orders.ID"
                         " LEFT JOIN Customer ON Orders.CustomerID = Customer.ID"
                         " WHERE ItemSN.Allocated = 1 AND COALESCE(ItemSN.Shipped, 0) = 0 AND COALESCE(ItemSN.Deleted, 0) = 0"
                         " AND %1 GROUP BY ItemSN.StyleID, ItemSN.BodyFabricID, ItemSN.PillowFabricID, ItemSN.MiscID) Alloc")
              .arg(d.inList(QStringLiteral("ItemSN.LocationID"), QStringLiteral(":locs")))
        + joinOn("Alloc") + QStringLiteral(") X");
    // Ship, Prod and Un each splice kOpenLine, so its two statuses are bound once here for all
    // three; :locs serves both S and Alloc.
    Params p = openLineStatuses();
    p.push_back(locations(QStringLiteral(":locs"), locationIdList));
    // Prod counts no schedule on a line named like kStockLinePattern and none dated before
    // kFirstCountedSchedule.
    p.push_back({QStringLiteral(":stockLine"), QString::fromLatin1(kStockLinePattern)});
    p.push_back({QStringLiteral(":firstSchedule"), kFirstCountedSchedule});
    const QString names = QStringLiteral("Style, BodyFabric, PillowFabric, Misc");
    // QtyAvailable is the plain on-hand when production covers the quantity to ship; otherwise on
    // hand 10, to ship 8, unscheduled 2, to produce 3 and stock-customer allocations 1 give 10 - 8
    // + 2 + 3 - 1 = 6. The outer SELECT * wraps X so this where can test the alias;
    // hideNegativeAvailable keeps only positive values, otherwise only zero is dropped.
    return ReportQuery(db, sql)
        .where(hideNegativeAvailable ? QStringLiteral("QtyAvailable > 0") : QStringLiteral("QtyAvailable <> 0"), p)
        .tail(orderByName ? QStringLiteral("ORDER BY ") + names : QStringLiteral("ORDER BY CategoryName, ") + names)
        .rows();
}

// Unlike the runs stockRun builds, this one sets no location text.
void ShowExtraStockReport(Db& db, const QString& locationIdList, bool hideNegativeAvailable, bool orderByName)
{
    ReportRun run;
    run.definition = QStringLiteral("crptExtraStockReport");
    RunReport(db, run, [&](Db& d) { return ExtraStockRows(d, locationIdList, hideNegativeAvailable, orderByName); });
}

void ShowAvailableInventoryReport(Db& db, const QString& locationIdList, bool showZeroQuantity, bool orderByName,
                                  bool activeOnly)
{
    RunReport(db, stockRun("crptAvailableInventoryReportNew", locationIdList), [&](Db& d) {
        return AvailableInventoryRows(d, locationIdList, showZeroQuantity, orderByName, activeOnly);
    });
}

// Both available-inventory variants share one definition and the same location text; only the row
// builder differs.
void ShowAvailableInventoryAsOfReport(Db& db, const QString& locationIdList, bool showZeroQuantity, bool orderByName,
                                      bool activeOnly, const QString& asOfDate)
{
    RunReport(db, stockRun("crptAvailableInventoryReportNew", locationIdList), [&](Db& d) {
        return AvailableInventoryAsOfRows(d, locationIdList, showZeroQuantity, orderByName, activeOnly, asOfDate);
    });
}

void ShowAvailableInventoryWithSNReport(Db& db, const QString& locationIdList, bool showZeroQuantity, bool activeOnly,
                                        bool scanDateFilter, const QString& dateFrom, const QString& dateTo,
                                        bool lineFilter, const QString& lineName, const QString& /*lineId*/)
{
    // Uses stockRun, so the location list reaches the report's txtLocationList text exactly as the
    // caller gave it.
    RunReport(db, stockRun("crptAvailableInventoryWithSNReport", locationIdList), [&](Db& d) {
        return AvailableInventoryWithSNRows(d, locationIdList, showZeroQuantity, activeOnly, scanDateFilter, dateFrom,
                                            dateTo, lineFilter, lineName);
    });
}

// Returns indexed report formulas, each true when a row or item group should be hidden;
// hideZeroOnHand takes precedence and tests on-hand alone, showZeroQuantity false tests on-hand,
// spoken-for and on-order together, and otherwise nothing is hidden.
std::vector<std::pair<int, QString>> AvailableInventoryHideFormulas(bool showZeroQuantity, bool hideZeroOnHand)
{
    if (hideZeroOnHand)
        return {{2, QStringLiteral("if ({AvailableInventoryRpt_ttx.Quantity}=0) then true")},
                {3, QStringLiteral("if (Sum ({AvailableInventoryRpt_ttx.Quantity}, {AvailableInventoryRpt_ttx.ItemGroup})=0) "
                                   "then true")}};
    // Reached only without hideZeroOnHand; a row or group stays visible if any of its three
    // quantities is nonzero.
    if (!showZeroQuantity)
        return {{2, QStringLiteral("if ({AvailableInventoryRpt_ttx.Quantity}=0) and ({AvailableInventoryRpt_ttx.SpokenFor}=0) "
                                   "and ({AvailableInventoryRpt_ttx.OnOrder}=0) then true")},
                {3, QStringLiteral("if (Sum ({AvailableInventoryRpt_ttx.Quantity}, {AvailableInventoryRpt_ttx.ItemGroup})=0) "
                                   "and (Sum ({AvailableInventoryRpt_ttx.SpokenFor}, {AvailableInventoryRpt_ttx.ItemGroup})=0) "
                                   "and (Sum ({AvailableInventoryRpt_ttx.OnOrder}, {AvailableInventoryRpt_ttx.ItemGroup})=0) "
                                   "then true")}};
    return {};
}

// showZeroQuantity does not reach the row query here, so zero rows are hidden only by the
// formulas. The open-order subreport gets its rows from OpenOrderLineRows over the same locations,
// and the OrderDetail section is suppressed unless showOrderDetail is set.
void ShowAvailableInventoryWithDetailReport(Db& db, const QString& locationIdList, bool showZeroQuantity,
                                            bool orderByName, bool activeOnly, const QString& dateFrom,
                                            const QString& dateTo, bool showOrderDetail, bool hideZeroOnHand)
{
    ReportRun run;
    run.definition = QStringLiteral("crptAvailableInventoryWithDetailReport");
    // The range text is wrapped in parentheses after a leading space.
    run.texts = {{QStringLiteral("txtDateRange"), QStringLiteral(" (") + DateRangeText(dateFrom, dateTo) + QStringLiteral(")")}};
    run.formulas = AvailableInventoryHideFormulas(showZeroQuantity, hideZeroOnHand);
    run.subreport = QStringLiteral("OpenOrderSubreport");
    // locationIdList is captured by value, so the stored function holds its own copy of the list.
    run.subreportRows = [locationIdList](Db& d) { return OpenOrderLineRows(d, locationIdList); };
    run.suppressed = {{QStringLiteral("OrderDetail"), !showOrderDetail}};
    RunReport(db, run, [&](Db& d) {
        return AvailableInventoryWithDetailRows(d, locationIdList, orderByName, activeOnly, dateFrom, dateTo);
    });
}

// Registers sources with a fixed location list and one fixed day as both ends of any range, then
// chains to the stock movement, count scan and raw material registrations.
void RegisterInventoryReportSources()
{
    const QString all = QStringLiteral("1,2");
    const QString day = QStringLiteral("1/1/2000");
    RegisterSource(QStringLiteral("crptAvailableInventoryReportNew"),
                   [=](Db& db) { return AvailableInventoryRows(db, all, true, true, false); });
    RegisterSource(QStringLiteral("crptAvailableInventoryWithSNReport"), [=](Db& db) {
        return AvailableInventoryWithSNRows(db, all, true, false, false, day, day, false, {});
    });
    // The detail report is registered with a second row function that feeds its open-order
    // subreport.
    RegisterSource(
        QStringLiteral("crptAvailableInventoryWithDetailReport"),
        [=](Db& db) { return AvailableInventoryWithDetailRows(db, all, true, false, day, day); },
        [=](Db& db) { return OpenOrderLineRows(db, all); });
    RegisterSource(QStringLiteral("crptExtraStockReport"), [=](Db& db) { return ExtraStockRows(db, all, false, true); });
    RegisterStockMovementReportSources();
    RegisterCountScanReportSources();
    RegisterRawMaterialReportSources();
}

} // namespace oe::reports
