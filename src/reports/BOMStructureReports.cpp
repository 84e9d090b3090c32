/*
 * Row sources and launchers for reports on bills of raw materials: costed bills per style and per
 * SKU, where a material is used, style listings, styles missing a category, engineering details
 * and vendor prices. Each *Rows function builds SQL text for ReportQuery, adds conditions and
 * bound parameters with where and ordering with tail, and returns the rows. Each Show* function
 * picks a report through Run, sets titles, a subreport or suppressed sections, and hands RunReport
 * a row-fetching lambda. RegisterBOMStructureReportSources ties the same queries to the report
 * names.
 */
#include "reports/RawMaterialReports.h"
#include "reports/StockReportRules.h"

#include "materials/CombinedBOM.h"

namespace oe::reports {

using namespace stock;
using report::CompanyHeader;

namespace {

// Bound as :engineering, this fills the Fabric column of engineering lines in the where-used rows,
// which have no SKU fabric.
const char* const kEngineering = "**Engineering**";
// The date compared in place of a missing PriceExpire in BOMItemVendorRows.
const QDate kNoExpiry(2000, 1, 1);

// A bill line's unit of measure: its raw material's, else its category's.
const char* const kUom = "COALESCE(NULLIF(BOMItem.UOM, ''), BOMItemCategory.UoM)";
// The SKU's two sizes and colour, joined by " | ". A missing part is blank, so a SKU with only a
// colour reads " |  | Red".
const char* const kFabricCombo = "COALESCE(ItemSize1.Name, '') || ' | ' || COALESCE(ItemSize2.Name, '') || ' | ' ||"
                                 " COALESCE(ItemColor.Name, '')";
// Left joins, so a SKU without a size or colour keeps its row. Any query that uses kFabricCombo or
// orders by these names needs these joins.
const char* const kFabricJoins = " LEFT JOIN ItemSize1 ON ItemDetail.Size1ID = ItemSize1.ID"
                                 " LEFT JOIN ItemSize2 ON ItemDetail.Size2ID = ItemSize2.ID"
                                 " LEFT JOIN ItemColor ON ItemDetail.ColorID = ItemColor.ID";

// The style filter of the costed bill: the style, or the style category.
std::pair<QString, Param> styleFilter(const QString& styleId, const QString& categoryId)
{
    // A style ID wins, and the category is used only when styleId is empty; either way the value
    // binds to :style.
    if (!styleId.isEmpty())
        return {QStringLiteral("Item.ID = :style"), {QStringLiteral(":style"), RequiredId(styleId)}};
    return {QStringLiteral("Item.CategoryID = :style"), {QStringLiteral(":style"), RequiredId(categoryId)}};
}

// Each active style's cost: its engineering lines' quantity with waste at
// the preferred vendor's total cost.
QString styleCostJoin()
{
    // The cost per style is quantity × (1 + waste percent / 100) × the preferred vendor's
    // TotalCost, summed over its engineering lines, with missing values counted as 0. Example: Qty
    // 2, WasteFactor 10, TotalCost 5 gives 2 × 1.1 × 5 = 11.
    return QStringLiteral(" LEFT JOIN (SELECT E.ItemID, SUM(COALESCE(E.Qty, 0) * (1 + COALESCE(BOMItem.WasteFactor, 0) / 100.0)"
                          " * COALESCE(BOMItemVendor.TotalCost, 0)) AS Cost FROM BOMItemLinkEng E JOIN BOMItem ON E.BOMItemID = BOMItem.ID")
        + materials::PreferredVendorJoin(QStringLiteral("BOMItem.ID"))
        + QStringLiteral(" GROUP BY E.ItemID) StyleCost ON StyleCost.ItemID = Item.ID");
}

} // namespace

// Gives one row per engineering line of each active style in the filter. Left joins keep a style
// with no lines as one row with blank line columns, and Cost is the preferred vendor's TotalCost
// or 0.
Table CostedBOMRows(Db& db, const QString& styleId, const QString& categoryId)
{
    const auto [condition, param] = styleFilter(styleId, categoryId);
    return ReportQuery(db, QStringLiteral("SELECT Item.ID AS StyleID, Item.Name AS StyleName, ItemCategory.Name AS StyleCategory,"
                                          " BOMItemCategory.Name AS BOMCategoryName, BOMItem.Name AS BOMItem, E.Qty, %1 AS UOM,"
                                          " COALESCE(BOMItemVendor.TotalCost, 0) AS Cost, Vendor.Name AS VendorName,"
                                          " COALESCE(BOMItemVendor.VendorPartNumber, '') AS Description, BOMItem.WasteFactor"
                                          " FROM Item LEFT JOIN ItemCategory ON Item.CategoryID = ItemCategory.ID"
                                          " LEFT JOIN BOMItemLinkEng E ON E.ItemID = Item.ID LEFT JOIN BOMItem ON E.BOMItemID = BOMItem.ID"
                                          " LEFT JOIN BOMItemCategory ON BOMItem.CategoryID = BOMItemCategory.ID")
                               .arg(QLatin1String(kUom))
                               + materials::PreferredVendorJoin(QStringLiteral("BOMItem.ID")))
        .where(QStringLiteral("COALESCE(Item.InActive, 0) = 0 AND ") + condition, {param})
        .tail(QStringLiteral("ORDER BY ItemCategory.Name, Item.Name, Item.ID, BOMItemCategory.Name, BOMItem.Name"))
        .rows();
}

// Gives one row per bill line of each active SKU in the filter, for the costed report's SKU
// subreport. Cost falls back from TotalCost to LandedCost to 0. StyleCost is null when the style
// itself is inactive, though its active SKUs are still listed.
Table CostedBOMSkuRows(Db& db, const QString& styleId, const QString& categoryId)
{
    const auto [condition, param] = styleFilter(styleId, categoryId);
    return ReportQuery(db, QStringLiteral("SELECT Item.Name AS StyleName, ItemDetail.ItemID, ItemDetail.AutoID, %1 AS FabricCombo,"
                                          " BOMItemCategory.Name AS BOMCategoryName, BOMItem.Name AS BOMItem, BOMItemLink.Qty, %2 AS UOM,"
                                          " COALESCE(BOMItemVendor.TotalCost, BOMItemVendor.LandedCost, 0) AS Cost, Vendor.Name AS VendorName,"
                                          " CASE WHEN COALESCE(Item.InActive, 0) = 0 THEN COALESCE(StyleCost.Cost, 0) END AS StyleCost,"
                                          " COALESCE(BOMItemVendor.VendorPartNumber, '') AS Description, BOMItem.WasteFactor"
                                          " FROM ItemDetail JOIN Item ON ItemDetail.ItemID = Item.ID")
                               .arg(QLatin1String(kFabricCombo), QLatin1String(kUom))
                               + kFabricJoins
                               + QStringLiteral(" LEFT JOIN BOMItemLink ON BOMItemLink.ItemDetailAutoID = ItemDetail.AutoID"
                                                " LEFT JOIN BOMItem ON BOMItemLink.BOMItemID = BOMItem.ID"
                                                " LEFT JOIN BOMItemCategory ON BOMItem.CategoryID = BOMItemCategory.ID")
                               + materials::PreferredVendorJoin(QStringLiteral("BOMItem.ID")) + styleCostJoin())
        .where(QStringLiteral("COALESCE(ItemDetail.InActive, 0) = 0 AND ") + condition, {param})
        .tail(QStringLiteral("ORDER BY Item.Name, ItemSize1.Name, ItemSize2.Name, ItemColor.Name, ItemDetail.AutoID,"
                             " BOMItemCategory.Name, BOMItem.Name"))
        .rows();
}

// Engineering lines take kEngineering as Fabric and count as active; SKU lines take their fabric
// combination and the SKU's InActive flag. hideInactives drops inactive styles from the first part
// and inactive SKUs from the second. UNION merges rows that are equal in every column.
Table BOMWhereUsedRows(Db& db, const QString& rawMaterialId, bool hideInactives)
{
    const QString eng = QStringLiteral("SELECT Item.Name AS StyleName, CAST(:engineering AS TEXT) AS Fabric, E.Qty, E.Notes, 0 AS ItemDetailInactive"
                                       " FROM BOMItemLinkEng E JOIN Item ON E.ItemID = Item.ID WHERE E.BOMItemID = :mat AND Item.Name IS NOT NULL")
        + (hideInactives ? QStringLiteral(" AND COALESCE(Item.InActive, 0) = 0") : QString());
    const QString det = QStringLiteral("SELECT Item.Name AS StyleName, %1 AS Fabric, L.Qty, L.Notes,"
                                       " COALESCE(ItemDetail.InActive, 0) AS ItemDetailInactive FROM BOMItemLink L"
                                       " JOIN ItemDetail ON L.ItemDetailAutoID = ItemDetail.AutoID JOIN Item ON ItemDetail.ItemID = Item.ID")
                            .arg(QLatin1String(kFabricCombo))
        + kFabricJoins + QStringLiteral(" WHERE L.BOMItemID = :mat AND Item.Name IS NOT NULL")
        + (hideInactives ? QStringLiteral(" AND COALESCE(ItemDetail.InActive, 0) = 0") : QString());
    // where("1 = 1") adds no filter; it carries the values of :mat and :engineering, which are
    // used inside both parts.
    return ReportQuery(db, QStringLiteral("SELECT * FROM (") + eng + QStringLiteral(" UNION ") + det + QStringLiteral(") X"))
        .where(QStringLiteral("1 = 1"),
               {{QStringLiteral(":mat"), RequiredId(rawMaterialId)}, {QStringLiteral(":engineering"), QString::fromLatin1(kEngineering)}})
        .tail(QStringLiteral("ORDER BY StyleName, Fabric, Qty, Notes"))
        .rows();
}

// Inactive SKUs are left out in the join condition, not in the WHERE, so an active style whose
// SKUs are all inactive still appears once with blank SKU columns.
Table StyleBOMListingRows(Db& db, bool missingDetailsOnly)
{
    ReportQuery q(db, QStringLiteral("SELECT ItemCategory.Name AS CategoryName, Item.Name, %1 AS FabricCombo, ItemDetail.RetailPrice,"
                                     " ItemDetail.Weight, ItemDetail.Cubes, ItemDetail.Height, ItemDetail.Width, ItemDetail.Depth,"
                                     " BOMItem.Name AS BOMItem, BOMItemLink.Qty AS BOMQty, BOMItemLink.Notes, ItemDetail.BinLocation,"
                                     " COALESCE(ItemDetail.DetailNotes, '') AS DetailNotes"
                                     " FROM Item LEFT JOIN ItemCategory ON Item.CategoryID = ItemCategory.ID"
                                     " LEFT JOIN ItemDetail ON ItemDetail.ItemID = Item.ID AND COALESCE(ItemDetail.InActive, 0) = 0")
                          .arg(QLatin1String(kFabricCombo))
                          + kFabricJoins
                          + QStringLiteral(" LEFT JOIN BOMItemLink ON BOMItemLink.ItemDetailAutoID = ItemDetail.AutoID"
                                           " LEFT JOIN BOMItem ON BOMItemLink.BOMItemID = BOMItem.ID"));
    q.where(QStringLiteral("COALESCE(Item.InActive, 0) = 0"));
    // Keeps only rows without a bill line: SKUs with no BOMItemLink, and styles with no active
    // SKU.
    if (missingDetailsOnly)
        q.where(QStringLiteral("BOMItem.ID IS NULL"));
    return q.tail(QStringLiteral("ORDER BY Item.Name, ItemSize1.Name, ItemSize2.Name, ItemColor.Name, BOMItem.Name")).rows();
}

// Lists the styles that have no engineering line whose raw material is in the category. Styles are
// not filtered by InActive here.
Table BOMCategoryMissingFromStyleRows(Db& db, const QString& categoryId)
{
    return ReportQuery(db, QStringLiteral("SELECT Item.ID, Item.Name, ItemCategory.Name AS CategoryName FROM Item"
                                          " LEFT JOIN ItemCategory ON Item.CategoryID = ItemCategory.ID"))
        .where(QStringLiteral("NOT EXISTS (SELECT 1 FROM BOMItemLinkEng E JOIN BOMItem ON E.BOMItemID = BOMItem.ID"
                              " WHERE E.ItemID = Item.ID AND BOMItem.CategoryID = :cat)"),
               {{QStringLiteral(":cat"), RequiredId(categoryId)}})
        .tail(QStringLiteral("ORDER BY Item.Name"))
        .rows();
}

// Gives one row per SKU whose sizes and colour all exist (inner joins), with the style's frame,
// poly and leg materials and its rates. Missing rates and prices read 0.
Table ItemEngBOMDetailsRows(Db& db)
{
    // One raw material of each group per style (the lowest ID), so a style
    // with two legs does not list each SKU twice.
    auto group = [](const char* alias, const char* pattern) {
        // Takes the lowest material ID among the style's engineering lines whose category name
        // matches the pattern; with no match the ID reads 0 and the name is blank. Example: leg
        // materials 12 and 15 give LegsID 12.
        return QStringLiteral(" LEFT JOIN BOMItem %1 ON %1.ID = (SELECT MIN(E.BOMItemID) FROM BOMItemLinkEng E"
                              " JOIN BOMItem B ON E.BOMItemID = B.ID JOIN BOMItemCategory C ON B.CategoryID = C.ID"
                              " WHERE E.ItemID = Item.ID AND C.Name LIKE %2)")
            .arg(QLatin1String(alias), QLatin1String(pattern));
    };
    // The patterns are bound as :frame, :poly and :leg, and match anywhere in the category name.
    return ReportQuery(db, QStringLiteral("SELECT Item.ID, Item.Name AS ItemName, ItemCategory.Name AS CategoryName,"
                                          " ItemSize1.Name AS BodyFabric, ItemSize2.Name AS PillowFabric, ItemColor.Name AS Misc,"
                                          " COALESCE(F.ID, 0) AS FrameID, COALESCE(F.Name, '') AS FrameName, COALESCE(P.ID, 0) AS PolyID,"
                                          " COALESCE(P.Name, '') AS PolyName, COALESCE(G.ID, 0) AS LegsID, COALESCE(G.Name, '') AS LegsName,"
                                          " COALESCE(Item.FrameRate, 0) AS FrameRate, COALESCE(ItemDetail.CutRate, 0) AS CutRate,"
                                          " COALESCE(ItemDetail.UpholsteryRate, 0) AS UpholsteryRate,"
                                          " COALESCE(Item.AverageRunTime, 0) AS AverageRunTime, COALESCE(ItemDetail.RetailPrice, 0) AS Price"
                                          " FROM Item JOIN ItemDetail ON ItemDetail.ItemID = Item.ID"
                                          " JOIN ItemSize1 ON ItemDetail.Size1ID = ItemSize1.ID JOIN ItemSize2 ON ItemDetail.Size2ID = ItemSize2.ID"
                                          " JOIN ItemColor ON ItemDetail.ColorID = ItemColor.ID"
                                          " LEFT JOIN ItemCategory ON Item.CategoryID = ItemCategory.ID")
                               + group("F", ":frame") + group("P", ":poly") + group("G", ":leg"))
        .where(QStringLiteral("1 = 1"), {{QStringLiteral(":frame"), QStringLiteral("%frame%")},
                                         {QStringLiteral(":poly"), QStringLiteral("%poly%")},
                                         {QStringLiteral(":leg"), QStringLiteral("%leg%")}})
        .tail(QStringLiteral("ORDER BY Item.Name, ItemSize1.Name, ItemSize2.Name, ItemColor.Name"))
        .rows();
}

// Lists every material the vendor supplies, with its part number, costs and Preferred flag.
Table BOMItemByVendorRows(Db& db, const QString& vendorId)
{
    return ReportQuery(db, QStringLiteral("SELECT BOMItem.ID, BOMItem.Name, Vendor.Name AS VendorName, BOMItemVendor.VendorPartNumber,"
                                          " BOMItemVendor.Cost, BOMItemVendor.LandedCost, BOMItemVendor.Preferred"
                                          " FROM BOMItemVendor JOIN BOMItem ON BOMItemVendor.BOMItemID = BOMItem.ID"
                                          " LEFT JOIN Vendor ON BOMItemVendor.VendorID = Vendor.ID"))
        .where(QStringLiteral("BOMItemVendor.VendorID = :vendor"), {{QStringLiteral(":vendor"), RequiredId(vendorId)}})
        .tail(QStringLiteral("ORDER BY Vendor.Name, BOMItem.Name"))
        .rows();
}

// Lists active materials with all of their vendor rows. A material without vendors appears once
// with blank vendor columns.
Table BOMItemVendorRows(Db& db, const QString& expiringBefore)
{
    ReportQuery q(db, QStringLiteral("SELECT BOMItem.ID, BOMItem.Name, Vendor.Name AS VendorName, BOMItemVendor.VendorPartNumber,"
                                     " BOMItemVendor.Cost, BOMItemVendor.LandedCost, BOMItemVendor.SurchargePercent, BOMItemVendor.TotalCost,"
                                     " BOMItemVendor.Preferred, BOMItemVendor.PriceExpire, BOMItemVendor.PriceExpireChangeDate,"
                                     " BOMItemVendor.PriceExpireChangeBy FROM BOMItem"
                                     " LEFT JOIN BOMItemVendor ON BOMItemVendor.BOMItemID = BOMItem.ID"
                                     " LEFT JOIN Vendor ON BOMItemVendor.VendorID = Vendor.ID"));
    // An empty expiringBefore means no date filter. Otherwise a row is kept when its PriceExpire
    // is before the date, with kNoExpiry used where there is none.
    q.where(QStringLiteral("COALESCE(BOMItem.InActive, 0) = 0"));
    // No expiry reads as the first of 2000.
    if (!expiringBefore.isEmpty())
        q.where(QStringLiteral("COALESCE(BOMItemVendor.PriceExpire, :noExpiry) < :before"),
                {{QStringLiteral(":noExpiry"), kNoExpiry}, {QStringLiteral(":before"), DateArg(expiringBefore)}});
    // Ordering by BOMItem.ID keeps apart two materials that have the same name.
    return q.tail(QStringLiteral("ORDER BY BOMItem.Name, BOMItem.ID, Vendor.Name")).rows();
}

void ShowCostedBOMReport(Db& db, const QString& styleId, const QString& categoryId, bool hideDetails, bool groupByCategory)
{
    ReportRun r = Run("crptCostedBOMReport");
    r.subreport = QStringLiteral("SkuSubreport");
    // Captured by value, so the subreport lambda holds its own copies of the IDs.
    r.subreportRows = [=](Db& d) { return CostedBOMSkuRows(d, styleId, categoryId); };
    // Detail sections show only when neither option is set. Example: groupByCategory true
    // suppresses DetailStyle, DetailLines and DetailSkus and shows ByCategory.
    const bool details = !groupByCategory && !hideDetails;
    r.suppressed = {{QStringLiteral("DetailStyle"), !details},
                    {QStringLiteral("DetailLines"), !details},
                    {QStringLiteral("DetailSkus"), !details},
                    {QStringLiteral("ByCategory"), !groupByCategory}};
    RunReport(db, r, [&](Db& d) { return CostedBOMRows(d, styleId, categoryId); });
}

void ShowBOMWhereUsedReport(Db& db, const QString& rawMaterialId, const QString& rawMaterialName, bool hideInactives)
{
    // The title is the fixed prefix followed by the material's name.
    RunReport(db, Run("crptBOMWhereUsedReport", CompanyHeader::FourLine,
                      {{QStringLiteral("txtTitle"), QStringLiteral("BOM Where Used Report: ") + rawMaterialName}}),
              [&](Db& d) { return BOMWhereUsedRows(d, rawMaterialId, hideInactives); });
}

void ShowStyleBOMListingReport(Db& db, bool missingDetailsOnly, bool showBillLines)
{
    ReportRun r = Run("crptStyleBOMListingReport");
    // BillLines is suppressed unless showBillLines is set.
    r.suppressed = {{QStringLiteral("BillLines"), !showBillLines}};
    RunReport(db, r, [&](Db& d) { return StyleBOMListingRows(d, missingDetailsOnly); });
}

void ShowBOMCategoryMissingFromStyleReport(Db& db, const QString& categoryId, const QString& categoryName, bool show)
{
    // When show is false, no report runs.
    if (!show)
        return;
    RunReport(db, Run("crptBOMCategoryMissingFromStyleReport", CompanyHeader::FourLine, {{QStringLiteral("txtCategory"), categoryName}}),
              [&](Db& d) { return BOMCategoryMissingFromStyleRows(d, categoryId); });
}

// Passes the row function itself, since it takes only the database.
void ShowItemEngBOMDetailsReport(Db& db) { RunReport(db, Run("crptItemEngBOMDetails"), ItemEngBOMDetailsRows); }

void ShowBOMItemByVendorReport(Db& db, const QString& vendorId, const QString& vendorName)
{
    RunReport(db, Run("crptBOMItemByVendorReport", CompanyHeader::FourLine, {{QStringLiteral("txtVendor"), vendorName}}),
              [&](Db& d) { return BOMItemByVendorRows(d, vendorId); });
}

void ShowBOMItemVendorReport(Db& db, const QString& expiringBefore)
{
    RunReport(db, Run("crptBOMItemVendorReport"), [&](Db& d) { return BOMItemVendorRows(d, expiringBefore); });
}

void RegisterBOMStructureReportSources()
{
    // Each report name gets its queries with the ID "1" and empty or false filters; the costed
    // report also gets its SKU query as a second source.
    const QString one = QStringLiteral("1");
    RegisterSource(QStringLiteral("crptCostedBOMReport"), [=](Db& db) { return CostedBOMRows(db, one, {}); },
                   [=](Db& db) { return CostedBOMSkuRows(db, one, {}); });
    RegisterSource(QStringLiteral("crptBOMWhereUsedReport"), [=](Db& db) { return BOMWhereUsedRows(db, one, false); });
    RegisterSource(QStringLiteral("crptStyleBOMListingReport"), [](Db& db) { return StyleBOMListingRows(db, false); });
    RegisterSource(QStringLiteral("crptBOMCategoryMissingFromStyleReport"), [=](Db& db) { return BOMCategoryMissingFromStyleRows(db, one); });
    RegisterSource(QStringLiteral("crptItemEngBOMDetails"), ItemEngBOMDetailsRows);
    RegisterSource(QStringLiteral("crptBOMItemByVendorReport"), [=](Db& db) { return BOMItemByVendorRows(db, one); });
    RegisterSource(QStringLiteral("crptBOMItemVendorReport"), [](Db& db) { return BOMItemVendorRows(db, {}); });
}

} // namespace oe::reports
