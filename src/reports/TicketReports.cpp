/*
 * Produces the bundle-ticket and kit reports: a pay summary from scheduled quantities, kit usage,
 * frame and sub-up rates, a style listing of ticket definitions and a definition export. Each
 * *Rows function builds a ReportQuery from a SELECT, where() conditions and an ORDER BY or GROUP
 * BY tail, then returns rows(). Each Show function sets the definition name, and where needed the
 * header, texts or hidden sections, on a ReportRun and hands RunReport a lambda for the rows.
 * RegisterTicketReportSources registers the same row functions with fixed arguments.
 */
#include "reports/PayReports.h"

namespace oe::reports {

using report::CompanyHeader;

namespace {

// Binds :from and :to through DateArg for the date-ranged queries here.
Params range(const QString& from, const QString& to)
{
    return {{QStringLiteral(":from"), DateArg(from)}, {QStringLiteral(":to"), DateArg(to)}};
}

} // namespace

// ItemDetail supplies the pattern (BinLocation) of each schedule row's SKU, and the style plus
// that pattern select the definitions. Schedule rows with no matching definition are dropped by
// the ID IS NOT NULL condition. Totals are per line, style, pattern, type and description: a rate
// of 1.50 on schedule rows of 4 and 6 units gives TicketQty 10 and TotalDollars 15.
Table BundleTicketPaySummaryRows(Db& db, const QString& dateFrom, const QString& dateTo)
{
    // Each definition of the schedule row's style and pattern counts the
    // row's units once, inactive definitions too.
    return ReportQuery(db, QStringLiteral(
                               "SELECT Lines.Name AS LineName, BundleTicketDefinition.TicketType, BundleTicketDefinition.Description,"
                               " Item.Name AS StyleName, ItemDetail.BinLocation AS Pattern, SUM(ScheduleItems.Qty) AS TicketQty,"
                               " SUM(BundleTicketDefinition.Rate * ScheduleItems.Qty) AS TotalDollars"
                               " FROM ScheduleItems LEFT JOIN Item ON ScheduleItems.ItemID = Item.ID"
                               " LEFT JOIN ItemDetail ON ScheduleItems.ItemID = ItemDetail.ItemID"
                               " AND ScheduleItems.Size1ID = ItemDetail.Size1ID AND ScheduleItems.Size2ID = ItemDetail.Size2ID"
                               " AND ScheduleItems.ColorID = ItemDetail.ColorID"
                               " LEFT JOIN BundleTicketDefinition ON ScheduleItems.ItemID = BundleTicketDefinition.StyleID"
                               " AND ItemDetail.BinLocation = BundleTicketDefinition.Pattern"
                               " LEFT JOIN Lines ON ScheduleItems.LineID = Lines.ID"
                               " LEFT JOIN Schedule ON ScheduleItems.SchedID = Schedule.ID"))
        .where(db.dialect().midnightRange(QStringLiteral("Schedule.ScheduleDate"), QStringLiteral(":from"), QStringLiteral(":to")),
               range(dateFrom, dateTo))
        .where(QStringLiteral("BundleTicketDefinition.ID IS NOT NULL"))
        .tail(QStringLiteral("GROUP BY Lines.Name, Item.Name, ItemDetail.BinLocation, BundleTicketDefinition.TicketType,"
                             " BundleTicketDefinition.Description"
                             " ORDER BY BundleTicketDefinition.TicketType NULLS FIRST, BundleTicketDefinition.Description NULLS FIRST,"
                             " Lines.Name NULLS FIRST, Item.Name NULLS FIRST, ItemDetail.BinLocation NULLS FIRST"))
        .rows();
}

// Section10 is hidden when includeDetails is false; no header is set here, so the ReportRun's own
// value is used.
void ShowBundleTicketPaySummaryReport(Db& db, const QString& dateFrom, const QString& dateTo, bool includeDetails)
{
    ReportRun run;
    run.definition = QStringLiteral("crptBundleTicketPaySummaryReport");
    run.texts = {{QStringLiteral("txtDateRange"), DateRangeText(dateFrom, dateTo)}};
    run.suppressed = {{QStringLiteral("Section10"), !includeDetails}};
    RunReport(db, run, [&](Db& d) { return BundleTicketPaySummaryRows(d, dateFrom, dateTo); });
}

// Lists kit quantities of bundle-ticket rows whose master was entered within the day range. A
// master with no rows, or a row with Kits 0, fails R.Kits <> 0 and is left out. A row with no
// linked kit shows KitName ''.
Table ProductionKitUsageRows(Db& db, const QString& dateFrom, const QString& dateTo)
{
    return ReportQuery(db, QStringLiteral(
                               "SELECT R.SIID, R.Schedule, R.Line, Item.Name AS StyleName, ItemSize1.Name AS BodyFabric,"
                               " ItemSize2.Name AS PillowFabric, ItemColor.Name AS Misc, COALESCE(BOMItem.Name, '') AS KitName,"
                               " R.Kits AS KitQty"
                               " FROM BundleTicketMaster M LEFT JOIN BundleTicketSIID R ON M.ID = R.MasterID"
                               " LEFT JOIN Item ON R.StyleID = Item.ID LEFT JOIN ItemSize1 ON R.BodyFabricID = ItemSize1.ID"
                               " LEFT JOIN ItemSize2 ON R.PillowFabricID = ItemSize2.ID LEFT JOIN ItemColor ON R.MiscID = ItemColor.ID"
                               " LEFT JOIN ItemDetailKitLink ON R.ItemDetailAutoID = ItemDetailKitLink.ItemDetailAutoID"
                               " LEFT JOIN BOMItem ON ItemDetailKitLink.KitID = BOMItem.ID"))
        .where(db.dialect().dayRange(QStringLiteral("M.EnteredDate"), QStringLiteral(":from"), QStringLiteral(":to")),
               range(dateFrom, dateTo))
        .where(QStringLiteral("R.Kits <> 0"))
        .tail(QStringLiteral("ORDER BY R.Schedule NULLS FIRST, R.Line NULLS FIRST, StyleName NULLS FIRST"))
        .rows();
}

// The kit usage report runs without a company header.
void ShowProductionKitUsageReport(Db& db, const QString& dateFrom, const QString& dateTo)
{
    ReportRun run;
    run.definition = QStringLiteral("crptProductionKitUsageReport");
    run.header = CompanyHeader::None;
    RunReport(db, run, [&](Db& d) { return ProductionKitUsageRows(d, dateFrom, dateTo); });
}

// Lists BOM items in categories whose name contains FRAME, showing NULL part numbers as '' and
// NULL rates as 0.
Table FrameAndSubUpRateRows(Db& db)
{
    return ReportQuery(db, QStringLiteral(
                               "SELECT BOMItemCategory.Name AS CategoryName, BOMItem.ID, BOMItem.Name,"
                               " COALESCE(BOMItem.VendorPartNumber, '') AS VendorPartNumber, COALESCE(BOMItem.FrameRate, 0) AS FrameRate,"
                               " COALESCE(BOMItem.SubUpRate, 0) AS SubUpRate"
                               " FROM BOMItem LEFT JOIN BOMItemCategory ON BOMItem.CategoryID = BOMItemCategory.ID"))
        .where(QStringLiteral("BOMItemCategory.Name LIKE '%FRAME%'"))
        .tail(QStringLiteral("ORDER BY BOMItemCategory.Name, BOMItem.Name NULLS FIRST"))
        .rows();
}

void ShowFrameAndSubUpRateReport(Db& db)
{
    ReportRun run;
    run.definition = QStringLiteral("crptFrameAndSubUpRateReport");
    RunReport(db, run, [](Db& d) { return FrameAndSubUpRateRows(d); });
}

// The inactive-SKU test sits in the subquery's WHERE, so a style whose SKUs are all inactive is
// not listed at all. DISTINCT folds SKUs that share a pattern into one style/pattern row. A
// style/pattern with no active definition still appears, with empty definition columns.
Table StyleBundleTicketListingRows(Db& db)
{
    // Each active style with the patterns of its active SKUs ('' for a
    // style without SKUs), joined to its active definitions.
    return ReportQuery(db, QStringLiteral(
                               "SELECT StylePattern.CategoryName, StylePattern.Style, StylePattern.Pattern,"
                               " BundleTicketDefinition.TicketType, BundleTicketDefinition.Description AS BTDesc,"
                               " BundleTicketDefinition.Rate AS BTRate, BundleTicketDefinition.OrderBy AS BTOrderBy,"
                               " BundleTicketDefinition.EnteredBy, BundleTicketDefinition.EnteredDate,"
                               " BundleTicketDefinition.EditedBy, BundleTicketDefinition.EditedDate"
                               " FROM (SELECT DISTINCT ItemCategory.Name AS CategoryName, Item.ID AS StyleID, Item.Name AS Style,"
                               " COALESCE(ItemDetail.BinLocation, '') AS Pattern"
                               " FROM Item LEFT JOIN ItemCategory ON Item.CategoryID = ItemCategory.ID"
                               " LEFT JOIN ItemDetail ON Item.ID = ItemDetail.ItemID"
                               " WHERE COALESCE(Item.InActive, 0) = 0 AND COALESCE(ItemDetail.InActive, 0) = 0) StylePattern"
                               " LEFT JOIN BundleTicketDefinition ON StylePattern.StyleID = BundleTicketDefinition.StyleID"
                               " AND StylePattern.Pattern = BundleTicketDefinition.Pattern"
                               " AND COALESCE(BundleTicketDefinition.InActive, 0) = 0"))
        .tail(QStringLiteral("ORDER BY StylePattern.CategoryName NULLS FIRST, StylePattern.Style NULLS FIRST,"
                             " StylePattern.Pattern NULLS FIRST, BundleTicketDefinition.OrderBy NULLS FIRST,"
                             " BundleTicketDefinition.Description NULLS FIRST"))
        .rows();
}

void ShowStyleBundleTicketListingReport(Db& db)
{
    ReportRun run;
    run.definition = QStringLiteral("crptStyleBundleTicketListingReport");
    RunReport(db, run, [](Db& d) { return StyleBundleTicketListingRows(d); });
}

// Maps the three group words, compared exactly and case-sensitively, to their ticket types; any
// other text gives an empty list.
QStringList TicketGroupTypes(const QString& ticketGroup)
{
    if (ticketGroup == QLatin1String("Cutting"))
        return {QStringLiteral("Spread Ticket"), QStringLiteral("Cutter Ticket"), QStringLiteral("Bundler Ticket")};
    if (ticketGroup == QLatin1String("Cushion Fill"))
        return {QStringLiteral("Cushion Ticket"), QStringLiteral("Pillow Turn")};
    if (ticketGroup == QLatin1String("Blow Fill"))
        return {QStringLiteral("Blow/Fill Ticket")};
    return {};
}

Table BundleTicketExportRows(Db& db, bool sewOnly, const QString& ticketGroup)
{
    // Columns A to M of the definition workbook: the import reads the ID in
    // B, the style ID in C, the pattern in E, the type in F, the
    // description in G, the rate in H and the order in I.
    ReportQuery q(db, QStringLiteral(
                          "SELECT ItemCategory.Name AS CategoryName, BundleTicketDefinition.ID AS BTID, Item.ID AS StyleID,"
                          " Item.Name AS StyleName, BundleTicketDefinition.Pattern, BundleTicketDefinition.TicketType,"
                          " BundleTicketDefinition.Description AS BTDesc, BundleTicketDefinition.Rate AS BTRate,"
                          " BundleTicketDefinition.OrderBy AS BTOrderBy, BundleTicketDefinition.EnteredBy,"
                          " BundleTicketDefinition.EnteredDate, BundleTicketDefinition.EditedBy, BundleTicketDefinition.EditedDate"
                          " FROM BundleTicketDefinition LEFT JOIN Item ON BundleTicketDefinition.StyleID = Item.ID"
                          " LEFT JOIN ItemCategory ON Item.CategoryID = ItemCategory.ID"));
    // Only active definitions are exported, and sewOnly further keeps only types containing "Sew".
    q.where(QStringLiteral("COALESCE(BundleTicketDefinition.InActive, 0) = 0"));
    if (sewOnly)
        q.where(QStringLiteral("BundleTicketDefinition.TicketType LIKE '%Sew%'"));
    // A group word names its types (with letter case); any other text is a
    // quoted list of types.
    const QStringList group = TicketGroupTypes(ticketGroup);
    QStringList quoted;
    for (const QString& t : group)
        quoted << QLatin1Char('\'') + t + QLatin1Char('\'');
    // For "Cushion Fill" this passes 'Cushion Ticket','Pillow Turn'. Text that is not a group
    // word, including empty text, goes to textList unchanged.
    q.textList(group.isEmpty() ? ticketGroup : quoted.join(QLatin1Char(',')), QStringLiteral("BundleTicketDefinition.TicketType"));
    return q
        .tail(QStringLiteral("ORDER BY ItemCategory.Name NULLS FIRST, Item.Name NULLS FIRST, BundleTicketDefinition.Pattern NULLS FIRST,"
                             " BundleTicketDefinition.OrderBy NULLS FIRST, BundleTicketDefinition.TicketType NULLS FIRST,"
                             " BundleTicketDefinition.Description NULLS FIRST"))
        .rows();
}

// Runs the export with no company header.
void ShowBundleTicketExportReport(Db& db, bool sewOnly, const QString& ticketGroup)
{
    ReportRun run;
    run.definition = QStringLiteral("crptBundleTicketExportReport");
    run.header = CompanyHeader::None;
    RunReport(db, run, [&](Db& d) { return BundleTicketExportRows(d, sewOnly, ticketGroup); });
}

// Registers the sources with a one-day range on 1/1/2000, with no sew filter and an empty ticket
// group for the export.
void RegisterTicketReportSources()
{
    const QString from = QStringLiteral("1/1/2000"), to = QStringLiteral("1/1/2000");
    RegisterSource(QStringLiteral("crptBundleTicketPaySummaryReport"),
                   [=](Db& db) { return BundleTicketPaySummaryRows(db, from, to); });
    RegisterSource(QStringLiteral("crptProductionKitUsageReport"), [=](Db& db) { return ProductionKitUsageRows(db, from, to); });
    RegisterSource(QStringLiteral("crptFrameAndSubUpRateReport"), [](Db& db) { return FrameAndSubUpRateRows(db); });
    RegisterSource(QStringLiteral("crptStyleBundleTicketListingReport"), [](Db& db) { return StyleBundleTicketListingRows(db); });
    RegisterSource(QStringLiteral("crptBundleTicketExportReport"), [](Db& db) { return BundleTicketExportRows(db, false, {}); });
}

} // namespace oe::reports
