/*
 * Builds the raw-material stock reports: current and dated raw-material stock, the raw-material
 * content of finished stock by location, stock movements and open purchase-order lines. Each Rows
 * function assembles its SQL through ReportQuery and returns a Table. The matching Show function
 * hands that function to RunReport with a report definition and its header texts. The inventory
 * reports share one SELECT from inventorySql, which the dated variant rewrites to read its stock
 * columns from a snapshot table. RegisterRawMaterialStockReportSources binds each definition to a
 * Rows call with fixed arguments.
 */
#include "reports/RawMaterialReports.h"
#include "reports/StockReportRules.h"

#include "materials/CombinedBOM.h"

namespace oe::reports {

using namespace stock;

using report::CompanyHeader;

namespace {

// Shown in place of a location name when a unit's location joins to no Location row.
const char* const kNoLocation = "NO LOCATION";
// Raw-material movements that other records already show.
const char* const kEolNote = "EOL:%";
// LIKE patterns: the % matches whatever follows the prefix in the movement's notes.
const char* const kCutEntryNote = "Cut Entry:%";
const char* const kReceiptNote = "PO Receipt:%";

// "'3','7'": the category IDs, each quoted, bound as one list.
Param categories(const QString& categoryIdList)
{
    // Strips each ID's quotes, rejoins them with commas and parses them as numbers, so "'3','7'"
    // becomes 3 and 7; a non-numeric entry makes IdListArg throw Failure.
    return {QStringLiteral(":cats"), QVariant::fromValue(SqlList::ids(IdListArg(TextListArg(categoryIdList).join(u','))))};
}

// The stock argument names the table or alias that supplies Quantity, SpokenFor and OnOrder. The
// Vendor and BOMItemVendor columns only resolve because the preferred-vendor join is appended
// after the FROM clause, so anything added after this text lands behind that join.
QString inventorySql(const QString& stock)
{
    return QStringLiteral("SELECT BOMItem.ID AS ItemID, %1.Quantity, %1.SpokenFor, %1.OnOrder, BOMItem.Name AS ItemName,"
                          " BOMItem.VendorPartNumber AS ItemDesc, BOMItem.Cost, BOMItem.ReorderPoint, BOMItem.BinLocation,"
                          " BOMItem.InActive AS Inactive, BOMItem.CategoryID, BOMItem.EnteredDate AS ItemEnteredDate,"
                          " BOMItem.EnteredBy AS ItemEnteredBy, BOMItemCategory.Name AS CategoryName, Vendor.Name AS VendorName,"
                          " BOMItemVendor.Cost AS VendorCost, BOMItemVendor.LandedCost AS VendorLandedCost,"
                          " Vendor.Name AS PrefVendorName"
                          " FROM BOMItem LEFT JOIN BOMItemCategory ON BOMItem.CategoryID = BOMItemCategory.ID")
               .arg(stock)
        + materials::PreferredVendorJoin(QStringLiteral("BOMItem.ID"));
}

} // namespace

Table BOMInventoryRows(Db& db, const QString& categoryIdList)
{
    const Dialect& d = db.dialect();
    // The plain report reads the counters straight from BOMItem, so they are the current ones.
    return ReportQuery(db, inventorySql(QStringLiteral("BOMItem")))
        .where(QStringLiteral("COALESCE(BOMItem.InActive, 0) = 0 AND ") + d.inList(QStringLiteral("BOMItem.CategoryID"), QStringLiteral(":cats")),
               {categories(categoryIdList)})
        .tail(QStringLiteral("ORDER BY BOMItemCategory.Name, BOMItem.Name"))
        .rows();
}

// The location filter sits in the join's ON clause rather than in WHERE, so an item with no
// snapshot of that day at a listed plant keeps one row, with zero counters and a null LocationID.
Table BOMInventoryAsOfRows(Db& db, const QString& categoryIdList, const QString& locationIdList, const QString& asOfDate)
{
    const Dialect& d = db.dialect();
    // Zeros where no snapshot of the day matches; one row per plant that has one.
    const QString stock = QStringLiteral(
        "(SELECT BOMItem.ID AS BOMItemID, COALESCE(H.Quantity, 0) AS Quantity, COALESCE(H.SpokenFor, 0) AS SpokenFor,"
        " COALESCE(H.OnOrder, 0) AS OnOrder, H.LocationID FROM BOMItem LEFT JOIN BOMItemLocationHistory H"
        " ON H.BOMItemID = BOMItem.ID AND H.TheDate = :day AND %1)")
                              .arg(d.inList(QStringLiteral("H.LocationID"), QStringLiteral(":locs")));
    // The replace only takes effect while inventorySql still contains the exact text " FROM
    // BOMItem LEFT JOIN"; if that wording changes, the stock table is not joined and the S columns
    // cannot resolve.
    QString sql = inventorySql(QStringLiteral("S"));
    sql.replace(QStringLiteral(" FROM BOMItem LEFT JOIN"), QStringLiteral(" FROM BOMItem JOIN ") + stock
                                                               + QStringLiteral(" S ON S.BOMItemID = BOMItem.ID LEFT JOIN"));
    // The ":locs" list goes through IdListArg, so the location list must be plain numbers
    // separated by commas, unlike the quoted category list.
    return ReportQuery(db, sql)
        .where(QStringLiteral("COALESCE(BOMItem.InActive, 0) = 0 AND ") + d.inList(QStringLiteral("BOMItem.CategoryID"), QStringLiteral(":cats")),
               {categories(categoryIdList),
                {QStringLiteral(":day"), DateArg(asOfDate)},
                {QStringLiteral(":locs"), QVariant::fromValue(SqlList::ids(IdListArg(locationIdList)))}})
        .tail(QStringLiteral("ORDER BY BOMItemCategory.Name, BOMItem.Name, S.LocationID"))
        .rows();
}

// Each half groups by location and raw-material category. A unit's raw-material quantity is summed
// once per bill line, and the extended cost is that quantity times the preferred vendor's cost,
// counted as 0 when there is none.
Table BOMInventoryByLocationAndDepartmentRows(Db& db, const QString& asOfDate)
{
    // In stock at the start of the day: scanned before it, and neither
    // deleted nor shipped before it.
    const QString counted = QStringLiteral(
        "ItemSN.ScannedDate < :day"
        " AND (COALESCE(ItemSN.Deleted, 0) = 0 OR (ItemSN.Deleted = 1 AND ItemSN.DeletedDate >= :day))"
        " AND (COALESCE(ItemSN.Shipped, 0) = 0 OR (ItemSN.Shipped = 1 AND ItemSN.ShipmentID IN"
        " (SELECT Shipment.ID FROM Shipment WHERE Shipment.ShipDate >= :day)))");
    // The bill text must join a table aliased B that has Qty and BOMItemID; the rest of the query
    // reads B through those names.
    auto half = [&](const QString& bill) {
        return QStringLiteral("SELECT COALESCE(Location.Name, :noLocation) AS LocationName, BOMItemCategory.Name AS BOMItemCategory,"
                              " SUM(COALESCE(B.Qty, 0)) AS BOMItemQty, AVG(BOMItemVendor.Cost) AS BomItemCostAvg,"
                              " SUM(COALESCE(B.Qty, 0) * COALESCE(BOMItemVendor.Cost, 0)) AS BOMItemCostExt FROM ItemSN ")
            + bill
            + QStringLiteral(" JOIN BOMItem ON B.BOMItemID = BOMItem.ID LEFT JOIN BOMItemCategory ON BOMItem.CategoryID = BOMItemCategory.ID"
                             " LEFT JOIN Location ON ItemSN.LocationID = Location.ID")
            + materials::PreferredVendorJoin(QStringLiteral("BOMItem.ID")) + QStringLiteral(" WHERE ") + counted
            + QStringLiteral(" GROUP BY Location.Name, BOMItemCategory.Name");
    };
    // The first half reads the style's engineering bill. The second half finds the SKU's detail
    // row by the unit's style, body fabric, pillow fabric and misc IDs, then reads that detail's
    // bill.
    const QString sql =
        QStringLiteral("SELECT * FROM (") + half(QStringLiteral("JOIN BOMItemLinkEng B ON B.ItemID = ItemSN.StyleID"))
        + QStringLiteral(" UNION ")
        + half(QStringLiteral("JOIN ItemDetail ON ItemDetail.ItemID = ItemSN.StyleID AND ItemDetail.Size1ID = ItemSN.BodyFabricID"
                              " AND ItemDetail.Size2ID = ItemSN.PillowFabricID AND ItemDetail.ColorID = ItemSN.MiscID"
                              " JOIN BOMItemLink B ON B.ItemDetailAutoID = ItemDetail.AutoID"))
        + QStringLiteral(") X");
    // Every condition lives inside the two halves, so the always-true condition exists only to
    // attach the :day and :noLocation values to the query.
    return ReportQuery(db, sql)
        .where(QStringLiteral("1 = 1"), {{QStringLiteral(":day"), DateArg(asOfDate)}, {QStringLiteral(":noLocation"), QString::fromLatin1(kNoLocation)}})
        .tail(QStringLiteral("ORDER BY LocationName, BOMItemCategory"))
        .rows();
}

// Movements with a zero or null quantity are left out, whatever their notes say.
Table BOMAdjustmentsRows(Db& db, const QString& dateFrom, const QString& dateTo)
{
    // A movement without notes is none of the three kinds, so it is listed.
    return ReportQuery(db, QStringLiteral("SELECT BOMItem.Name, BOMAdjustments.AdjQty, BOMAdjustments.AdjAcFor, BOMAdjustments.AdjOrder,"
                                          " BOMAdjustments.Notes, BOMAdjustments.EnteredBy, BOMAdjustments.EnteredDate"
                                          " FROM BOMAdjustments JOIN BOMItem ON BOMAdjustments.BOMItemID = BOMItem.ID"))
        .where(db.dialect().dayRange(QStringLiteral("BOMAdjustments.EnteredDate"), QStringLiteral(":from"), QStringLiteral(":to"))
                   + QStringLiteral(" AND COALESCE(BOMAdjustments.AdjQty, 0) <> 0 AND COALESCE(BOMAdjustments.Notes, '') NOT LIKE :eol"
                                    " AND COALESCE(BOMAdjustments.Notes, '') NOT LIKE :cut AND COALESCE(BOMAdjustments.Notes, '') NOT LIKE :receipt"),
               {{QStringLiteral(":from"), DateArg(dateFrom)},
                {QStringLiteral(":to"), DateArg(dateTo)},
                {QStringLiteral(":eol"), QString::fromLatin1(kEolNote)},
                {QStringLiteral(":cut"), QString::fromLatin1(kCutEntryNote)},
                {QStringLiteral(":receipt"), QString::fromLatin1(kReceiptNote)}})
        .tail(QStringLiteral("ORDER BY BOMAdjustments.EnteredDate, BOMItem.Name"))
        .rows();
}

// An order with no status is kept, because COALESCE turns it into an empty text that never equals
// the void status.
Table PurchasingOpenOrderRows(Db& db)
{
    // Nothing received yet counts as 0 received.
    return ReportQuery(db, QStringLiteral("SELECT Vendor.Name AS VendorName, PurchaseOrder.ID, PurchaseOrder.PODate, PurchaseOrder.ShipDate,"
                                          " PurchaseOrder.ETA, PurchaseOrder.TrackNumber, PurchaseOrder.Status, PurchaseOrder.Total,"
                                          " PurchaseOrderItems.Row, PurchaseOrderItems.ItemName, PurchaseOrderItems.VendorPartNumber,"
                                          " PurchaseOrderItems.Quantity, PurchaseOrderItems.Received, PurchaseOrderItems.PriceEach,"
                                          " PurchaseOrderItems.PriceExt, PurchaseOrder.Memo"
                                          " FROM PurchaseOrderItems JOIN PurchaseOrder ON PurchaseOrderItems.POID = PurchaseOrder.ID"
                                          " LEFT JOIN Vendor ON PurchaseOrder.VendorID = Vendor.ID"))
        .where(QStringLiteral("PurchaseOrderItems.Quantity > COALESCE(PurchaseOrderItems.Received, 0)"
                              " AND COALESCE(PurchaseOrder.Status, '') <> :void"),
               {{QStringLiteral(":void"), QString::fromLatin1(kVoidStatus)}})
        .tail(QStringLiteral("ORDER BY Vendor.Name, PurchaseOrder.ID, PurchaseOrderItems.Row"))
        .rows();
}

void ShowBOMInventoryReport(Db& db, const QString& categoryIdList)
{
    // The row function runs inside RunReport before it returns, so capturing the arguments by
    // reference is enough.
    RunReport(db, Run("crptBOMInventoryReport", CompanyHeader::FourLine), [&](Db& d) { return BOMInventoryRows(d, categoryIdList); });
}

void ShowBOMInventoryAsOfReport(Db& db, const QString& categoryIdList, const QString& locationIdList, const QString& asOfDate)
{
    // The title repeats the location list and the day exactly as the caller passed them. The dated
    // rows keep the same columns as the plain ones, which is why both reports can share one
    // definition.
    RunReport(db,
              Run("crptBOMInventoryReport", CompanyHeader::FourLine,
                  {{QStringLiteral("txtTitle"), QStringLiteral("BOM Inventory Report: ") + locationIdList + QStringLiteral(" - ") + asOfDate}}),
              [&](Db& d) { return BOMInventoryAsOfRows(d, categoryIdList, locationIdList, asOfDate); });
}

void ShowBOMInventoryByLocationAndDepartmentReport(Db& db, const QString& asOfDate)
{
    RunReport(db,
              Run("crptBOMInventoryByLocationAndDepartmentReport", CompanyHeader::ThreeLine,
                  {{QStringLiteral("txtAsOf"), QStringLiteral("As Of: ") + asOfDate}}),
              [&](Db& d) { return BOMInventoryByLocationAndDepartmentRows(d, asOfDate); });
}

void ShowBOMAdjustmentsReport(Db& db, const QString& dateFrom, const QString& dateTo)
{
    RunReport(db, Run("crptBOMAdjustmentsReport", CompanyHeader::FourLine, {{QStringLiteral("txtDateRange"), DateRangeText(dateFrom, dateTo)}}),
              [&](Db& d) { return BOMAdjustmentsRows(d, dateFrom, dateTo); });
}

void ShowPurchasingOpenOrderReport(Db& db)
{
    // PurchasingOpenOrderRows takes only the database, so it can serve as the row source directly.
    RunReport(db, Run("crptPurchasingOpenOrderReport", CompanyHeader::FourLine), PurchasingOpenOrderRows);
}

// The arguments here are fixed: category 1, and one day used for the as-of day and as both ends of
// the adjustments range. The dated inventory report has no source of its own because it shares the
// plain report's definition.
void RegisterRawMaterialStockReportSources()
{
    const QString day = QStringLiteral("1/1/2000");
    RegisterSource(QStringLiteral("crptBOMInventoryReport"), [](Db& db) { return BOMInventoryRows(db, QStringLiteral("'1'")); });
    RegisterSource(QStringLiteral("crptBOMInventoryByLocationAndDepartmentReport"),
                   [=](Db& db) { return BOMInventoryByLocationAndDepartmentRows(db, day); });
    RegisterSource(QStringLiteral("crptBOMAdjustmentsReport"), [=](Db& db) { return BOMAdjustmentsRows(db, day, day); });
    RegisterSource(QStringLiteral("crptPurchasingOpenOrderReport"), PurchasingOpenOrderRows);
}

} // namespace oe::reports
