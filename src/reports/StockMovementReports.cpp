/*
 * Builds the row sets for six stock-movement reports over serial-numbered units (ItemSN) and stock
 * adjustments, then runs them or registers them as sources. Each *Rows function builds a
 * ReportQuery from a fixed SELECT, adds where() conditions with their bound parameters and an
 * ORDER BY tail, and returns rows(). Dates are bound through DateArg, and required IDs go through
 * RequiredId, which throws on text that is not a number. Each Show function pairs a definition
 * name, company header and caption texts from Run with a lambda that calls the matching *Rows
 * function, and RunReport takes both. RegisterStockMovementReportSources registers the same row
 * functions under the definition names with fixed arguments.
 */
#include "reports/InventoryReports.h"
#include "reports/StockReportRules.h"

namespace oe::reports {

using namespace stock;

using report::CompanyHeader;

namespace {

// LIKE pattern for the check-in report: an adjustment whose note starts with "EOL:" is counted
// along with one whose note equals kCheckInNote.
const char* const kEolPrefix = "EOL:%";
// LIKE pattern that marks an adjustment note as a manual removal; only notes starting with "SN
// Manual" enter the manual-removals branch of the deleted-goods report.
const char* const kManualRemovalPrefix = "SN Manual%";
// Text that comes just before the unit ID inside a manual-removal note. Its length is bound
// separately as :markerLength so the SQL can skip past it.
const char* const kSnMarker = "SN: ";

// Unit name columns. They are selected by the location report and serve, in this order, as sort
// keys in several queries, so units with equal names sort next to each other.
const char* const kUnitNames = "ItemSN.StyleName, ItemSN.BodyFabricName, ItemSN.PillowFabricName, ItemSN.MiscName";

// The unit's columns the deleted-units report lists, in their order.
const char* const kUnitColumns =
    "ItemSN.ID, ItemSN.StyleID, ItemSN.StyleName, ItemSN.Description, ItemSN.CategoryID, ItemSN.CategoryName,"
    " ItemSN.BodyFabricID, ItemSN.BodyFabricName, ItemSN.PillowFabricID, ItemSN.PillowFabricName, ItemSN.MiscID,"
    " ItemSN.MiscName, ItemSN.ScheduleID, ItemSN.ScheduleDate, ItemSN.SIID, ItemSN.OrderID, ItemSN.OrderRow,"
    " ItemSN.CustomerID, ItemSN.CustomerName, ItemSN.OrderNumber, ItemSN.ShortLabel, ItemSN.LineID, ItemSN.LineName,"
    " ItemSN.PrintedDate, ItemSN.PrintedBy, ItemSN.ScannedDate, ItemSN.ScannedBy, ItemSN.ScannedLine, ItemSN.LocationID,"
    " ItemSN.Shipped, ItemSN.ShipmentID, ItemSN.Deleted, ItemSN.DeletedDate, ItemSN.DeletedBy, ItemSN.SKU,"
    " ItemSN.WarehouseLocation, ItemSN.WarehouseScannedDate, ItemSN.WarehouseScannedBy, ItemSN.WarehouseScanner,"
    " ItemSN.Allocated, ItemSN.AllocatedOrderID, ItemSN.AllocatedDate, ItemSN.AllocatedBy, ItemSN.LoadID,"
    " ItemSN.LoadItemID, ItemSN.LoadWarehouseLocation, ItemSN.LoadWarehouseZoneID";

// Binds :from and :to through DateArg for every dayRange condition in this file that reads those
// two names.
Params range(const QString& from, const QString& to)
{
    return {{QStringLiteral(":from"), DateArg(from)}, {QStringLiteral(":to"), DateArg(to)}};
}

} // namespace

// Lists scanned units that are not deleted, not shipped and have no warehouse location, reading
// NULL flags as 0 and a NULL location as empty. Stock is summed per style/body/pillow/misc
// combination in a subquery before the join, so each unit stays one row; joining ItemLocation
// directly would repeat a unit once per location row. A combination with no ItemLocation rows
// shows QOH 0 through COALESCE.
Table AvailableInventoryWithSNNoLocRows(Db& db)
{
    return ReportQuery(
               db,
               QStringLiteral(
                   "SELECT ItemSN.ID, ItemSN.StyleID, ItemSN.BodyFabricID, ItemSN.PillowFabricID, ItemSN.MiscID, ItemSN.StyleName,"
                   " ItemSN.BodyFabricName, ItemSN.PillowFabricName, ItemSN.MiscName, ItemSN.WarehouseLocation,"
                   " ItemSN.ScannedLine, ItemSN.ScannedDate, ItemDetail.RetailPrice, COALESCE(Stock.QOH, 0) AS QOH"
                   " FROM ItemSN LEFT JOIN ItemDetail ON ItemDetail.ItemID = ItemSN.StyleID"
                   " AND ItemDetail.Size1ID = ItemSN.BodyFabricID AND ItemDetail.Size2ID = ItemSN.PillowFabricID"
                   " AND ItemDetail.ColorID = ItemSN.MiscID"
                   " LEFT JOIN (SELECT ItemID, Size1ID, Size2ID, ColorID, SUM(Quantity) AS QOH FROM ItemLocation"
                   " GROUP BY ItemID, Size1ID, Size2ID, ColorID) Stock ON Stock.ItemID = ItemSN.StyleID"
                   " AND Stock.Size1ID = ItemSN.BodyFabricID AND Stock.Size2ID = ItemSN.PillowFabricID"
                   " AND Stock.ColorID = ItemSN.MiscID"))
        .where(QStringLiteral("COALESCE(ItemSN.Deleted, 0) = 0 AND ItemSN.ScannedDate IS NOT NULL"
                              " AND COALESCE(ItemSN.Shipped, 0) = 0 AND COALESCE(ItemSN.WarehouseLocation, '') = ''"))
        .tail(QStringLiteral("ORDER BY ItemSN.ScannedDate, ") + kUnitNames)
        .rows();
}

// Lists the allocated units of each order that has a line on a schedule dated scheduleDate. The
// inner joins drop orders without allocated units, and a unit is matched to an order line by
// AllocatedOrderID plus the same four style, fabric and misc IDs. A missing customer still yields
// rows, with CreditHold 0. The sort keeps each order's units together by line, then by location
// and unit ID.
Table InventoryAllocationRows(Db& db, const QString& scheduleDate)
{
    return ReportQuery(
               db,
               QStringLiteral(
                   "SELECT Orders.ID, Orders.OrderDate, Orders.OrderNumber, Customer.Name AS CustomerName, Orders.ShipDate,"
                   " Orders.RequestedShipDate AS requestedShipDate, Orders.Status, Orders.PlantTicket,"
                   " COALESCE(Orders.AppStatus, '') AS OrderAppStatus, COALESCE(Customer.ProductionHold, 0) AS CreditHold,"
                   " OrderItems.Row, OrderItems.ItemName, OrderItems.ItemDescription, OrderItems.Size1, OrderItems.Size2,"
                   " OrderItems.Color, OrderItems.Quantity, OrderItems.Shipped, OrderItems.PriceEach, OrderItems.PriceExt,"
                   " OrderItems.ItemID, OrderItems.Size1ID, OrderItems.Size2ID, OrderItems.ColorID, ItemSN.ID AS SN,"
                   " ItemSN.WarehouseLocation, ItemSN.WarehouseScannedDate, ItemSN.WarehouseScannedBy, ItemSN.AllocatedDate,"
                   " ItemSN.AllocatedBy"
                   " FROM Orders LEFT JOIN Customer ON Orders.CustomerID = Customer.ID"
                   " JOIN OrderItems ON OrderItems.OrderID = Orders.ID"
                   " JOIN ItemSN ON ItemSN.AllocatedOrderID = Orders.ID AND ItemSN.StyleID = OrderItems.ItemID"
                   " AND ItemSN.BodyFabricID = OrderItems.Size1ID AND ItemSN.PillowFabricID = OrderItems.Size2ID"
                   " AND ItemSN.MiscID = OrderItems.ColorID"))
        .where(QStringLiteral("ItemSN.Allocated = 1 AND Orders.ID IN (SELECT ScheduleItems.OrderID FROM ScheduleItems"
                              " JOIN Schedule ON ScheduleItems.SchedID = Schedule.ID WHERE Schedule.ScheduleDate = :day)"),
               {{QStringLiteral(":day"), DateArg(scheduleDate)}})
        .tail(QStringLiteral("ORDER BY Customer.Name, Orders.OrderNumber, Orders.ID, OrderItems.Row, ItemSN.WarehouseLocation, ItemSN.ID"))
        .rows();
}

// Lists units warehouse-scanned within the day range whose LocationID is in locationIdList.
// IdListArg parses the text into IDs, which are bound as one list parameter for inList. Rows sort
// by the scanning user, then by unit names.
Table InventoryLocationRows(Db& db, const QString& locationIdList, const QString& dateFrom, const QString& dateTo)
{
    const Dialect& d = db.dialect();
    return ReportQuery(db, QStringLiteral("SELECT ItemSN.ID, ItemSN.WarehouseScannedDate, ItemSN.WarehouseScannedBy,"
                                          " ItemSN.WarehouseLocation, ") + kUnitNames + QStringLiteral(" FROM ItemSN"))
        .where(d.dayRange(QStringLiteral("ItemSN.WarehouseScannedDate"), QStringLiteral(":from"), QStringLiteral(":to")),
               range(dateFrom, dateTo))
        .where(d.inList(QStringLiteral("ItemSN.LocationID"), QStringLiteral(":locs")),
               {{QStringLiteral(":locs"), QVariant::fromValue(SqlList::ids(IdListArg(locationIdList)))}})
        .tail(QStringLiteral("ORDER BY ItemSN.WarehouseScannedBy, ") + kUnitNames)
        .rows();
}

// Returns one of two row sets with the same column layout. Without manualRemovalsOnly, deleted
// units come straight from ItemSN. With it, manual-removal adjustments are read and the unit named
// in each note is joined. The date range reads ItemSN.DeletedDate in both branches, so in the
// manual branch it applies to the matched unit's deletion date, not to the adjustment's date.
Table DeletedFinishedGoodsRows(Db& db, const QString& dateFrom, const QString& dateTo, bool manualRemovalsOnly)
{
    const Dialect& d = db.dialect();
    const QString inRange = d.dayRange(QStringLiteral("ItemSN.DeletedDate"), QStringLiteral(":from"), QStringLiteral(":to"));
    const QString order = QStringLiteral("ORDER BY ") + kUnitNames + QStringLiteral(", ItemSN.ID");
    // The '' AS Notes column keeps the column list equal to the manual branch, so the definition
    // finds a Notes column either way.
    if (!manualRemovalsOnly)
        return ReportQuery(db, QStringLiteral("SELECT ") + kUnitColumns + QStringLiteral(", '' AS Notes FROM ItemSN"))
            .where(QStringLiteral("ItemSN.Deleted = 1 AND ") + inRange, range(dateFrom, dateTo))
            .tail(order)
            .rows();
    // The unit is named after the first "SN: " of the note; a text there
    // that is no whole number names no unit.
    const QString at = d.charIndex(QStringLiteral(":marker"), QStringLiteral("Adjustments.Notes"));
    // Takes the text after the marker up to the end of the note. The substring starts at the
    // marker's position plus :markerLength, and len(Notes) used as the length reaches past the end
    // of any note. For a note ending "SN: 1234", the text after the four marker characters is
    // "1234", which textToId turns into the unit ID.
    const QString unitId = d.textToId(d.substring(QStringLiteral("Adjustments.Notes"), at + QStringLiteral(" + :markerLength"),
                                                  d.len(QStringLiteral("Adjustments.Notes"))));
    // All five parameters travel with the one where() call that carries the LIKE and the day
    // range. :marker and :markerLength are also read by the join expression in the FROM text.
    Params p = range(dateFrom, dateTo);
    p.push_back({QStringLiteral(":marker"), QString::fromLatin1(kSnMarker)});
    p.push_back({QStringLiteral(":markerLength"), int(qstrlen(kSnMarker))});
    p.push_back({QStringLiteral(":manual"), QString::fromLatin1(kManualRemovalPrefix)});
    // The CASE yields NULL when charIndex is not positive, that is, when no marker is found. The
    // LEFT JOIN then keeps the adjustment with empty unit columns instead of joining on arbitrary
    // text.
    return ReportQuery(db, QStringLiteral("SELECT ") + kUnitColumns
                               + QStringLiteral(", Adjustments.Notes FROM Adjustments LEFT JOIN ItemSN ON ItemSN.ID = ")
                               + QStringLiteral("CASE WHEN %1 > 0 THEN %2 END").arg(at, unitId))
        .where(QStringLiteral("Adjustments.Notes LIKE :manual AND ") + inRange, p)
        .tail(order)
        .rows();
}

// Lists adjustments at one location, entered within the day range, whose note is exactly the
// check-in text or starts with "EOL:". RequiredId throws on a location that is not a number,
// before the query runs. GroupName chains item, both sizes and colour, and the sort uses the same
// four names, then the entry date.
Table InventoryCheckInRows(Db& db, const QString& locationId, const QString& dateFrom, const QString& dateTo)
{
    const Dialect& d = db.dialect();
    Params p = range(dateFrom, dateTo);
    p.push_back({QStringLiteral(":checkIn"), QString::fromLatin1(kCheckInNote)});
    p.push_back({QStringLiteral(":eol"), QString::fromLatin1(kEolPrefix)});
    return ReportQuery(
               db,
               QStringLiteral(
                   "SELECT Adjustments.ID, Adjustments.AdjQty, Adjustments.EnteredBy, Adjustments.EnteredDate,"
                   " Item.Name AS ItemName, ItemSize1.Name AS Size1Name, ItemSize2.Name AS Size2Name, ItemColor.Name AS ColorName,"
                   " Item.Name || ' - ' || ItemSize1.Name || ' / ' || ItemSize2.Name || ' / ' || ItemColor.Name AS GroupName,"
                   " ItemCategory.Name AS CategoryName, Item.Seats"
                   " FROM Adjustments LEFT JOIN Item ON Adjustments.ItemID = Item.ID"
                   " LEFT JOIN ItemSize1 ON Adjustments.Size1ID = ItemSize1.ID"
                   " LEFT JOIN ItemSize2 ON Adjustments.Size2ID = ItemSize2.ID"
                   " LEFT JOIN ItemColor ON Adjustments.ColorID = ItemColor.ID"
                   " LEFT JOIN ItemCategory ON Item.CategoryID = ItemCategory.ID"))
        .where(QStringLiteral("(Adjustments.Notes = :checkIn OR Adjustments.Notes LIKE :eol) AND ")
                   + d.dayRange(QStringLiteral("Adjustments.EnteredDate"), QStringLiteral(":from"), QStringLiteral(":to")),
               p)
        .where(QStringLiteral("Adjustments.LocationID = :location"), {{QStringLiteral(":location"), RequiredId(locationId)}})
        .tail(QStringLiteral("ORDER BY Item.Name, ItemSize1.Name, ItemSize2.Name, ItemColor.Name, Adjustments.EnteredDate"))
        .rows();
}

// Lists every adjustment of one item at one location, oldest first, with the ID breaking ties
// between equal entry dates. Both IDs must be numbers, because RequiredId throws otherwise, and
// NULL quantities read as 0.
Table ItemHistoryRows(Db& db, const QString& itemId, const QString& locationId)
{
    return ReportQuery(db, QStringLiteral("SELECT Adjustments.ID, ItemSize1.Name AS Size1, ItemSize2.Name AS Size2,"
                                          " ItemColor.Name AS Color, COALESCE(Adjustments.AdjQty, 0) AS AdjQty,"
                                          " COALESCE(Adjustments.AdjAcFor, 0) AS AdjAcFor,"
                                          " COALESCE(Adjustments.AdjOrder, 0) AS AdjOrder, Adjustments.Notes,"
                                          " Adjustments.EnteredBy, Adjustments.EnteredDate"
                                          " FROM Adjustments LEFT JOIN ItemSize1 ON Adjustments.Size1ID = ItemSize1.ID"
                                          " LEFT JOIN ItemSize2 ON Adjustments.Size2ID = ItemSize2.ID"
                                          " LEFT JOIN ItemColor ON Adjustments.ColorID = ItemColor.ID"))
        .where(QStringLiteral("Adjustments.ItemID = :item AND Adjustments.LocationID = :location"),
               {{QStringLiteral(":item"), RequiredId(itemId)}, {QStringLiteral(":location"), RequiredId(locationId)}})
        .tail(QStringLiteral("ORDER BY Adjustments.EnteredDate, Adjustments.ID"))
        .rows();
}

// Each Show function runs one definition with its header and texts. The row lambdas capture their
// arguments by reference, so RunReport must call them before the Show function returns.
void ShowAvailableInventoryWithSNNoLocReport(Db& db)
{
    RunReport(db, Run("crptAvailableInventoryWithSNNoLocReport", CompanyHeader::FourLine), AvailableInventoryWithSNNoLocRows);
}

void ShowInventoryAllocationReport(Db& db, const QString& scheduleDate)
{
    RunReport(db, Run("crptInventoryAllocationReport", CompanyHeader::None, {{QStringLiteral("txtScheduleDate"), scheduleDate}}),
              [&](Db& d) { return InventoryAllocationRows(d, scheduleDate); });
}

void ShowInventoryLocationReport(Db& db, const QString& locationIdList, const QString& dateFrom, const QString& dateTo)
{
    RunReport(db, Run("crptInventoryLocationReport", CompanyHeader::ThreeLine),
              [&](Db& d) { return InventoryLocationRows(d, locationIdList, dateFrom, dateTo); });
}

void ShowDeletedFinishedGoodsReport(Db& db, const QString& dateFrom, const QString& dateTo, bool manualRemovalsOnly)
{
    RunReport(db, Run("crptDeletedFinishedGoodsReport", CompanyHeader::FourLine),
              [&](Db& d) { return DeletedFinishedGoodsRows(d, dateFrom, dateTo, manualRemovalsOnly); });
}

// The caption reads "<location name> - <date range text>", and the Detail section is hidden when
// includeDetails is false.
void ShowInventoryCheckInReport(Db& db, const QString& locationId, const QString& locationName, const QString& dateFrom,
                                const QString& dateTo, bool includeDetails)
{
    ReportRun r = Run("crptInventoryCheckInReport", CompanyHeader::ThreeLine,
                      {{QStringLiteral("txtLocationDates"), locationName + QStringLiteral(" - ") + DateRangeText(dateFrom, dateTo)}});
    r.suppressed = {{QStringLiteral("Detail"), !includeDetails}};
    RunReport(db, r, [&](Db& d) { return InventoryCheckInRows(d, locationId, dateFrom, dateTo); });
}

void ShowItemHistoryReport(Db& db, const QString& itemId, const QString& itemName, const QString& locationId,
                           const QString& locationName)
{
    RunReport(db,
              Run("crptItemHistoryReport", CompanyHeader::FourLine,
                  {{QStringLiteral("txtItemLocation"), itemName + QStringLiteral(" - ") + locationName}}),
              [&](Db& d) { return ItemHistoryRows(d, itemId, locationId); });
}

// Registers each definition with its row function bound to fixed arguments: the day 1/1/2000 for
// every date and "1" for every ID, which passes RequiredId. The deleted-goods source uses the
// manual-removals branch, whose columns match the other branch.
void RegisterStockMovementReportSources()
{
    const QString day = QStringLiteral("1/1/2000");
    RegisterSource(QStringLiteral("crptAvailableInventoryWithSNNoLocReport"), AvailableInventoryWithSNNoLocRows);
    RegisterSource(QStringLiteral("crptInventoryAllocationReport"), [=](Db& db) { return InventoryAllocationRows(db, day); });
    RegisterSource(QStringLiteral("crptInventoryLocationReport"), [=](Db& db) { return InventoryLocationRows(db, "1", day, day); });
    RegisterSource(QStringLiteral("crptDeletedFinishedGoodsReport"),
                   [=](Db& db) { return DeletedFinishedGoodsRows(db, day, day, true); });
    RegisterSource(QStringLiteral("crptInventoryCheckInReport"), [=](Db& db) { return InventoryCheckInRows(db, "1", day, day); });
    RegisterSource(QStringLiteral("crptItemHistoryReport"), [=](Db& db) { return ItemHistoryRows(db, "1", "1"); });
}

} // namespace oe::reports
