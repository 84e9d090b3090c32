/*
 * Builds the inventory count reports: logs of finished-goods and fabric count scans, scan errors
 * over a date range, the fabric rolls on hand, the rolls on hand that no count scan found, and
 * materials below their reorder point. Each *Rows function assembles one ReportQuery from shared
 * SQL fragments, filters and an order, then returns its rows. Each Show function pairs a
 * definition and company header with a row source. The two roll reports can either be previewed or
 * only built, through runOrPrepare. RegisterCountScanReportSources binds every definition to a
 * source, fixing any arguments a source needs.
 */
#include "reports/InventoryReports.h"
#include "reports/StockReportRules.h"

namespace oe::reports {

using namespace stock;

using report::CompanyHeader;

namespace {

// The unit's SKU names of a count scan by its SN; a scan of no unit keeps
// its row with empty names.
const char* const kUnitNames = " ItemSN.StyleName AS Style, ItemSN.BodyFabricName AS BodyFabric,"
                               " ItemSN.PillowFabricName AS PillowFabric, ItemSN.MiscName";

// Rolls on hand: received, not deleted, with yards left.
const char* const kRollsOnHand = "COALESCE(RollSN.Received, 0) = 1 AND COALESCE(RollSN.Deleted, 0) = 0 AND RollSN.Yards > 0";

// The roll's check-out: its location and day when checked out, else empty.
QString checkOutText(const Dialect& d)
{
    // Uses SQL's || concatenation, so a checked-out roll shows its location, a space and its
    // formatted date, with null parts as empty text. DateTextSql formats the date for the
    // connection's dialect.
    return QStringLiteral("CASE WHEN RollSN.CheckOut = 1 THEN COALESCE(RollSN.CheckOutLocation, '') || ' ' || "
                          "COALESCE(%1, '') ELSE '' END AS CheckOut")
        .arg(DateTextSql(d, QStringLiteral("RollSN.CheckOutDate")));
}

// Ends in ", " so that checkOutText can follow it directly; both roll reports start with these
// columns.
const char* const kRollColumns = "RollSN.ID, RollSN.ItemName, RollSN.Yards, RollSN.POID, RollSN.PORow, RollSN.ReceivedDate,"
                                 " RollSN.WarehouseLocation, RollSN.WarehouseLocationDate, ";

// Runs the report, or with preview off prepares it and drops it.
void runOrPrepare(Db& db, const ReportRun& r, bool preview, const RowSource& rows)
{
    if (preview)
        RunReport(db, r, rows);
    else
        BuildReport(db, r, rows);
}

} // namespace

Table InventoryScanLogRows(Db& db)
{
    // The LEFT JOINs keep a scan whose location or SKU ids match no row, with null names. Deleted
    // scans are dropped, and the rest are ordered by location and then by time.
    return ReportQuery(db, QStringLiteral(
                               "SELECT Location.Name AS LocationName, Item.Name AS Style, ItemSize1.Name AS BodyFabric,"
                               " ItemSize2.Name AS PillowFabric, ItemColor.Name AS MiscName, InventoryScanData.Note,"
                               " InventoryScanData.SN, InventoryScanData.ScanDate"
                               " FROM InventoryScanData LEFT JOIN Location ON InventoryScanData.LocationID = Location.ID"
                               " LEFT JOIN Item ON InventoryScanData.ItemID = Item.ID"
                               " LEFT JOIN ItemSize1 ON InventoryScanData.Size1ID = ItemSize1.ID"
                               " LEFT JOIN ItemSize2 ON InventoryScanData.Size2ID = ItemSize2.ID"
                               " LEFT JOIN ItemColor ON InventoryScanData.ColorID = ItemColor.ID"))
        .where(QStringLiteral("COALESCE(InventoryScanData.Deleted, 0) = 0"))
        .tail(QStringLiteral("ORDER BY Location.Name, InventoryScanData.ScanDate"))
        .rows();
}

Table WirelessInventoryScanLogRows(Db& db)
{
    // Gives the same column names as InventoryScanLogRows, so both feed crptInventoryScanLog.
    // LocationName is blank and the count's own Location text is shown as Note.
    return ReportQuery(db, QStringLiteral("SELECT '' AS LocationName,") + kUnitNames
                               + QStringLiteral(", C.Location AS Note, C.SN, C.ScanDate FROM InventoryCountFinishedGoods C"
                                                " LEFT JOIN ItemSN ON ItemSN.ID = C.SN"))
        .where(QStringLiteral("COALESCE(C.Deleted, 0) = 0"))
        .tail(QStringLiteral("ORDER BY C.ScanDate"))
        .rows();
}

Table InventoryScanErrorRows(Db& db, const QString& dateFrom, const QString& dateTo)
{
    // kUnitNames begins with a space, so "SELECT" needs none. The error rows have no Deleted
    // filter and are limited only by the dialect's day range on ScanDate.
    return ReportQuery(db, QStringLiteral("SELECT") + kUnitNames
                               + QStringLiteral(", E.Location, E.SN, E.ScanDate, E.ScannerID, E.ScannedBy, E.ShipmentID"
                                                " FROM InventoryCountFinishedGoodsError E LEFT JOIN ItemSN ON ItemSN.ID = E.SN"))
        .where(db.dialect().dayRange(QStringLiteral("E.ScanDate"), QStringLiteral(":from"), QStringLiteral(":to")),
               {{QStringLiteral(":from"), DateArg(dateFrom)}, {QStringLiteral(":to"), DateArg(dateTo)}})
        .tail(QStringLiteral("ORDER BY E.ScanDate"))
        .rows();
}

Table InventoryScanFabricLogRows(Db& db)
{
    // The material name comes through the roll to BOMItem; a scan whose SN matches no roll keeps
    // its row with a null name.
    return ReportQuery(db, QStringLiteral("SELECT '' AS LocationName, BOMItem.Name AS ItemName, C.Location AS Note, C.SN,"
                                          " C.ScanDate FROM InventoryCountFabric C LEFT JOIN RollSN ON RollSN.ID = C.SN"
                                          " LEFT JOIN BOMItem ON RollSN.ItemID = BOMItem.ID"))
        .where(QStringLiteral("COALESCE(C.Deleted, 0) = 0"))
        .tail(QStringLiteral("ORDER BY C.ScanDate"))
        .rows();
}

Table FabricScanLogRows(Db& db)
{
    // Unlike InventoryScanFabricLogRows, this reads the name stored on the roll itself and adds
    // the roll's yards and warehouse location.
    return ReportQuery(db, QStringLiteral("SELECT '' AS LocationName, RollSN.ItemName, C.Location, C.SN, C.ScanDate,"
                                          " RollSN.Yards, RollSN.WarehouseLocation FROM InventoryCountFabric C"
                                          " LEFT JOIN RollSN ON RollSN.ID = C.SN"))
        .where(QStringLiteral("COALESCE(C.Deleted, 0) = 0"))
        .tail(QStringLiteral("ORDER BY C.ScanDate"))
        .rows();
}

Table FabricRollInventoryRows(Db& db, bool byItem, bool checkedOutOnly)
{
    // PlantLocation is the first two characters of WarehouseLocation. TotalCostExt is yards times
    // TotalCost rounded to two places, so 12.5 yards at 3.10 gives 38.75.
    const Dialect& d = db.dialect();
    // No vendor column is shown, so the preferred vendors are not joined:
    // a material with two of them would list each roll twice.
    ReportQuery q(db, QStringLiteral("SELECT ") + kRollColumns + checkOutText(d)
                          + QStringLiteral(", BOMItemCategory.Name AS CategoryName, ")
                          + d.left(QStringLiteral("RollSN.WarehouseLocation"), QStringLiteral("2"))
                          + QStringLiteral(" AS PlantLocation, RollSN.CostPerYard, COALESCE(RollSN.LandedCost, 0) AS LandedCost,"
                                           " COALESCE(RollSN.SurchargePercent, 0) AS SurchargePercent,"
                                           " COALESCE(RollSN.TotalCost, 0) AS TotalCost, ")
                          + d.round(QStringLiteral("RollSN.Yards * RollSN.TotalCost"), 2)
                          + QStringLiteral(" AS TotalCostExt FROM RollSN LEFT JOIN BOMItem ON RollSN.ItemID = BOMItem.ID"
                                           " LEFT JOIN BOMItemCategory ON BOMItem.CategoryID = BOMItemCategory.ID"));
    // The on-hand filter always applies; the checked-out filter narrows it further.
    q.where(QLatin1String(kRollsOnHand));
    if (checkedOutOnly)
        q.where(QStringLiteral("RollSN.CheckOut = 1"));
    // The sort must match the ByItem section that ShowFabricRollInventoryReport suppresses or
    // shows.
    return q.tail(byItem ? QStringLiteral("ORDER BY RollSN.ItemName, RollSN.WarehouseLocation, RollSN.ID")
                         : QStringLiteral("ORDER BY RollSN.WarehouseLocation, RollSN.ItemName, RollSN.ID"))
        .rows();
}

Table FabricRollCountDiscrepancyRows(Db& db)
{
    // Lists on-hand rolls with no undeleted fabric count scan for their ID, so a roll counted only
    // in deleted scans still shows as missing.
    return ReportQuery(db, QStringLiteral("SELECT ") + kRollColumns + checkOutText(db.dialect()) + QStringLiteral(" FROM RollSN"))
        .where(QLatin1String(kRollsOnHand))
        .where(QStringLiteral("NOT EXISTS (SELECT 1 FROM InventoryCountFabric C WHERE C.SN = RollSN.ID"
                              " AND COALESCE(C.Deleted, 0) = 0)"))
        .tail(QStringLiteral("ORDER BY RollSN.WarehouseLocation, RollSN.ItemName, RollSN.ID"))
        .rows();
}

Table ReorderRows(Db& db)
{
    // A null ReorderPoint makes the comparison unknown and drops the row, even though the select
    // shows it as 0. Quantity 4 with ReorderPoint 5 is listed; 5 with 5 is not.
    return ReportQuery(db, QStringLiteral("SELECT BOMItem.ID, BOMItem.Name, BOMItemCategory.Name AS CategoryName,"
                                          " BOMItem.VendorPartNumber, BOMItem.Cost, COALESCE(BOMItem.ReorderPoint, 0) AS ReorderPoint,"
                                          " BOMItem.InActive AS Inactive, BOMItem.EnteredBy, BOMItem.EnteredDate,"
                                          " BOMItem.SpokenFor, BOMItem.Quantity, BOMItem.OnOrder"
                                          " FROM BOMItem LEFT JOIN BOMItemCategory ON BOMItem.CategoryID = BOMItemCategory.ID"))
        .where(QStringLiteral("BOMItem.Quantity < BOMItem.ReorderPoint"))
        .tail(QStringLiteral("ORDER BY BOMItem.Name"))
        .rows();
}

void ShowInventoryScanLogReport(Db& db) { RunReport(db, Run("crptInventoryScanLog", CompanyHeader::None), InventoryScanLogRows); }
// Reuses the same definition as the standard scan log, fed by the wireless count rows.
void ShowWirelessInventoryScanLogReport(Db& db) { RunReport(db, Run("crptInventoryScanLog", CompanyHeader::None), WirelessInventoryScanLogRows); }

void ShowInventoryScanErrorReport(Db& db, const QString& dateFrom, const QString& dateTo)
{
    // The dates are captured by reference, which is valid only while RunReport runs inside this
    // call.
    RunReport(db, Run("crptInventoryScanErrorReport", CompanyHeader::None), [&](Db& d) { return InventoryScanErrorRows(d, dateFrom, dateTo); });
}

void ShowInventoryScanFabricLogReport(Db& db) { RunReport(db, Run("crptInventoryScanFabricLog", CompanyHeader::None), InventoryScanFabricLogRows); }
void ShowFabricScanLogReport(Db& db) { RunReport(db, Run("crptFabricScanLog", CompanyHeader::None), FabricScanLogRows); }

void ShowFabricRollInventoryReport(Db& db, bool byItem, bool checkedOutOnly, bool preview)
{
    // The roll reports use the four-line company header, and the scan logs use none.
    ReportRun r = Run("crptFabricRollInventoryReport", CompanyHeader::FourLine);
    // The ByItem section shows only when the rows are sorted by item.
    r.suppressed = {{QStringLiteral("ByItem"), !byItem}};
    runOrPrepare(db, r, preview, [&](Db& d) { return FabricRollInventoryRows(d, byItem, checkedOutOnly); });
}

void ShowFabricRollCountDiscrepancyReport(Db& db, bool preview)
{
    runOrPrepare(db, Run("crptFabricRollCountDiscrepancyReport", CompanyHeader::FourLine), preview,
                 FabricRollCountDiscrepancyRows);
}

void ShowReorderReport(Db& db) { RunReport(db, Run("crptReorderReport", CompanyHeader::FourLine), ReorderRows); }

void RegisterCountScanReportSources()
{
    // One fixed day serves as both bounds, because the registered error source takes no arguments.
    const QString day = QStringLiteral("1/1/2000");
    RegisterSource(QStringLiteral("crptInventoryScanLog"), InventoryScanLogRows);
    RegisterSource(QStringLiteral("crptInventoryScanErrorReport"), [=](Db& db) { return InventoryScanErrorRows(db, day, day); });
    RegisterSource(QStringLiteral("crptInventoryScanFabricLog"), InventoryScanFabricLogRows);
    RegisterSource(QStringLiteral("crptFabricScanLog"), FabricScanLogRows);
    // The registered source sorts by item and includes every roll on hand, checked out or not.
    RegisterSource(QStringLiteral("crptFabricRollInventoryReport"), [](Db& db) { return FabricRollInventoryRows(db, true, false); });
    RegisterSource(QStringLiteral("crptFabricRollCountDiscrepancyReport"), FabricRollCountDiscrepancyRows);
    RegisterSource(QStringLiteral("crptReorderReport"), ReorderRows);
}

} // namespace oe::reports
