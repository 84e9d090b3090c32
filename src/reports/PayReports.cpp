/*
 * Builds the production-pay, cut and frame reports of the floor. Each Rows function assembles one
 * ReportQuery over the production tables, limits it to a date range bound through the same :from
 * and :to names, and sorts with nulls first. Each Show function fills a ReportRun (definition,
 * company header, texts, suppressed sections) and hands RunReport a callback that builds the rows
 * from the Db it is given. RegisterPayTicketReportSources binds every definition name to its Rows
 * function with fixed dates, then registers the ticket report sources.
 */
#include "reports/PayReports.h"

namespace oe::reports {

using report::CompanyHeader;

namespace {

// Binds both placeholders that days and midnightRange write into their conditions, so every date
// condition here must be paired with this call's parameters.
Params range(const QString& from, const QString& to)
{
    return {{QStringLiteral(":from"), DateArg(from)}, {QStringLiteral(":to"), DateArg(to)}};
}

// Whole days: a moment on the end day counts, to its last fraction of a
// second.
QString days(Db& db, const QString& column)
{
    // The dialect writes the condition itself; the column may be any qualified column, and the
    // condition refers only to :from and :to.
    return db.dialect().dayRange(column, QStringLiteral(":from"), QStringLiteral(":to"));
}

// "ORDER BY" with the keys' nulls first on both engines, as the plant's
// reports have always sorted them.
QString orderBy(const QStringList& keys)
{
    // Each key may be a column, an alias or an expression; {"A", "B"} gives "ORDER BY A NULLS
    // FIRST, B NULLS FIRST".
    QStringList out;
    for (const QString& k : keys)
        out << k + QStringLiteral(" NULLS FIRST");
    return QStringLiteral("ORDER BY ") + out.join(QStringLiteral(", "));
}

// The four texts the date-range reports of the floor share: the company
// block and the two dates as passed.
ReportRun dated(const char* definition, const QString& from, const QString& to)
{
    // Only the definition, header and texts are set; callers add suppressed sections afterwards,
    // as the upholstery report does.
    ReportRun run;
    run.definition = QString::fromLatin1(definition);
    run.header = CompanyHeader::FourLine;
    run.texts = {{QStringLiteral("txtDateFrom"), from}, {QStringLiteral("txtDateTo"), to}};
    return run;
}

// A quoted SQL literal, spliced by arg into COALESCE so that a row whose employee matches no
// LineEmployees row still shows a name.
const char* const kNoEmployee = "' NO EMPLOYEE'";

} // namespace

// The left join keeps pay entries whose EmployeeID matches no employee, with a null name and
// department, and orderBy puts those first. Deleted entries are never listed.
Table ProductionPayDataRows(Db& db, const QString& dateFrom, const QString& dateTo, const QString& department,
                            bool detailOrder)
{
    // With detailOrder, EnteredDate sorts between ProductionDate and Schedule, so entries of one
    // employee on one day follow their entry order before the schedule, style, pattern and ticket
    // type.
    QStringList keys = {QStringLiteral("LineEmployees.Department"), QStringLiteral("LineEmployees.Name"),
                        QStringLiteral("ProductionPayData.EmployeeID"), QStringLiteral("ProductionPayData.ProductionDate")};
    if (detailOrder)
        keys << QStringLiteral("ProductionPayData.EnteredDate");
    keys << QStringLiteral("ProductionPayData.Schedule") << QStringLiteral("ProductionPayData.Style")
         << QStringLiteral("ProductionPayData.Pattern") << QStringLiteral("ProductionPayData.TicketType");
    return ReportQuery(db, QStringLiteral(
                               "SELECT ProductionPayData.EmployeeID, LineEmployees.Name AS EmployeeName, ProductionPayData.ID,"
                               " ProductionPayData.BundleTicketID, ProductionPayData.ProductionDate, ProductionPayData.Schedule,"
                               " ProductionPayData.Line, ProductionPayData.Style, ProductionPayData.Pattern,"
                               " ProductionPayData.TicketType, ProductionPayData.Description, ProductionPayData.TotalQty,"
                               " ProductionPayData.Qty, ProductionPayData.Rate, ProductionPayData.RateExt,"
                               " ProductionPayData.EnteredBy, ProductionPayData.EnteredDate, LineEmployees.Department"
                               " FROM ProductionPayData LEFT JOIN LineEmployees ON ProductionPayData.EmployeeID = LineEmployees.ID"))
        .where(QStringLiteral("ProductionPayData.Deleted = 0"))
        .where(days(db, QStringLiteral("ProductionPayData.ProductionDate")), range(dateFrom, dateTo))
        .filter(department, QStringLiteral("LineEmployees.Department = :d"), QStringLiteral(":d"), department)
        .tail(orderBy(keys))
        .rows();
}

// The summary print-out: the same rows as the detailed one, but without EnteredDate among the sort
// keys.
void ShowProductionPayDataReport(Db& db, const QString& dateFrom, const QString& dateTo, const QString& department)
{
    ReportRun run;
    run.definition = QStringLiteral("crptProductionPayDataReport");
    run.texts = {{QStringLiteral("txtDateRange"), DateRangeText(dateFrom, dateTo)}};
    RunReport(db, run, [&](Db& d) { return ProductionPayDataRows(d, dateFrom, dateTo, department, false); });
}

// The detailed print-out sorts by entry time within a production day.
void ShowProductionPayDataReport2(Db& db, const QString& dateFrom, const QString& dateTo, const QString& department)
{
    ReportRun run;
    run.definition = QStringLiteral("crptProductionPayDataReport2");
    run.texts = {{QStringLiteral("txtDateRange"), DateRangeText(dateFrom, dateTo)}};
    RunReport(db, run, [&](Db& d) { return ProductionPayDataRows(d, dateFrom, dateTo, department, true); });
}

// The export takes the detailed order but shows no company header and no date-range text.
void ShowProductionPayDataExportReport(Db& db, const QString& dateFrom, const QString& dateTo, const QString& department)
{
    ReportRun run;
    run.definition = QStringLiteral("crptProductionPayDataReport2Export");
    run.header = CompanyHeader::None;
    RunReport(db, run, [&](Db& d) { return ProductionPayDataRows(d, dateFrom, dateTo, department, true); });
}

// One row per scanned unit and employee credit. A unit with several ItemSNEmployee rows repeats,
// once per credit. Item is reached through ItemDetail, so a unit whose four IDs match no
// ItemDetail row gets a null item name and an upholstery rate of 0.
Table ProductionPayUpholsteryRows(Db& db, const QString& dateFrom, const QString& dateTo, const QString& lineList)
{
    ReportQuery q(db, QStringLiteral(
                          "SELECT LineEmployees.ID, COALESCE(LineEmployees.Name, %1) AS Name, LineEmployees.Line,"
                          " Schedule.ScheduleDate, Schedule.ID AS ScheduleID, ScheduleItems.ID AS SIID, ItemSN.ScannedDate,"
                          " ItemSN.ID AS SerialNumber, ItemSN.ScannedLine, Item.Name AS ItemName, ItemSize1.Name AS BodyFabricName,"
                          " ItemSize2.Name AS PillowFabricName, ItemColor.Name AS MiscName,"
                          " COALESCE(ItemDetail.UpholsteryRate, 0) AS UpholsteryRate"
                          " FROM ItemSN LEFT JOIN ItemSNEmployee ON ItemSN.ID = ItemSNEmployee.SN"
                          " LEFT JOIN LineEmployees ON ItemSNEmployee.EmployeeID = LineEmployees.ID"
                          " LEFT JOIN ScheduleItems ON ItemSN.SIID = ScheduleItems.ID"
                          " LEFT JOIN Schedule ON ScheduleItems.SchedID = Schedule.ID"
                          " LEFT JOIN ItemDetail ON ItemSN.StyleID = ItemDetail.ItemID AND ItemSN.BodyFabricID = ItemDetail.Size1ID"
                          " AND ItemSN.PillowFabricID = ItemDetail.Size2ID AND ItemSN.MiscID = ItemDetail.ColorID"
                          " LEFT JOIN Item ON ItemDetail.ItemID = Item.ID"
                          " LEFT JOIN ItemSize1 ON ItemSN.BodyFabricID = ItemSize1.ID"
                          " LEFT JOIN ItemSize2 ON ItemSN.PillowFabricID = ItemSize2.ID"
                          " LEFT JOIN ItemColor ON ItemSN.MiscID = ItemColor.ID")
                          .arg(QLatin1String(kNoEmployee)));
    // The scan date decides the range, not the schedule date.
    q.where(days(db, QStringLiteral("ItemSN.ScannedDate")), range(dateFrom, dateTo));
    // The line of the credit, not the unit's scan line; no line chosen
    // lists nothing.
    if (TextListArg(lineList).isEmpty())
        q.where(QStringLiteral("1 = 0"));
    else
        q.textList(lineList, QStringLiteral("ItemSNEmployee.Line"));
    // Sorts by the unit's scan line first, then by employee, so credits given to another line
    // still appear under the line where the unit was scanned.
    return q
        .tail(orderBy({"ItemSN.ScannedLine", "LineEmployees.Name", "LineEmployees.ID", "ItemSN.ScannedDate", "ItemName",
                       "BodyFabricName", "PillowFabricName", "MiscName"}))
        .rows();
}

// Section10 holds the serial-number detail; it prints only when showSNDetail is set.
void ShowProductionPayUpholsteryReport(Db& db, const QString& dateFrom, const QString& dateTo, bool showSNDetail,
                                       const QString& lineList)
{
    ReportRun run = dated("crptProductionPayUpholsteryReport", dateFrom, dateTo);
    run.suppressed = {{QStringLiteral("Section10"), !showSNDetail}};
    RunReport(db, run, [&](Db& d) { return ProductionPayUpholsteryRows(d, dateFrom, dateTo, lineList); });
}

// One row per cut entry. The spread, cut and bundle rates are always 0 here. BOMFab sums, for each
// ItemDetail, the quantities of its bill lines whose category name contains "fabric". Its WHERE on
// the left-joined category drops details with no such line, so their FabricYards is null. The
// range uses the dialect's midnightRange on CutDate rather than the whole-day days helper.
Table ProductionCutRows(Db& db, const QString& dateFrom, const QString& dateTo)
{
    return ReportQuery(
               db,
               QStringLiteral(
                   "SELECT Schedule.ScheduleDate, Schedule.ID AS ScheduleID, ScheduleItems.ID AS SIID, SCD.CutDate, SCD.ID,"
                   " LinesCut.Name AS LineName, ItemCategory.Name AS CategoryName, Item.Name AS ItemName,"
                   " ItemSize1.Name AS BodyFabricName, ItemSize2.Name AS PillowFabricName, ItemColor.Name AS MiscName,"
                   " ItemDetail.BinLocation AS Pattern, SCD.Qty, BOMFab.FabricYards, 0 AS SpreadRate, 0 AS CutRate,"
                   " 0 AS BundleRate, SCD.EnteredBy, SCD.EnteredDate"
                   " FROM ScheduleCutDetail SCD LEFT JOIN ScheduleItems ON SCD.SIID = ScheduleItems.ID"
                   " LEFT JOIN Schedule ON ScheduleItems.SchedID = Schedule.ID"
                   " LEFT JOIN ItemDetail ON SCD.ItemID = ItemDetail.ItemID AND SCD.Size1ID = ItemDetail.Size1ID"
                   " AND SCD.Size2ID = ItemDetail.Size2ID AND SCD.ColorID = ItemDetail.ColorID"
                   " LEFT JOIN Item ON ItemDetail.ItemID = Item.ID LEFT JOIN ItemCategory ON Item.CategoryID = ItemCategory.ID"
                   " LEFT JOIN LinesCut ON SCD.CutLineID = LinesCut.ID LEFT JOIN ItemSize1 ON SCD.Size1ID = ItemSize1.ID"
                   " LEFT JOIN ItemSize2 ON SCD.Size2ID = ItemSize2.ID LEFT JOIN ItemColor ON SCD.ColorID = ItemColor.ID"
                   // The SKU's yards: its detail bill's lines of the fabric
                   // categories.
                   " LEFT JOIN (SELECT ItemDetail.AutoID, SUM(BOMItemLink.Qty) AS FabricYards FROM ItemDetail"
                   " LEFT JOIN BOMItemLink ON ItemDetail.AutoID = BOMItemLink.ItemDetailAutoID"
                   " LEFT JOIN BOMItem ON BOMItemLink.BOMItemID = BOMItem.ID"
                   " LEFT JOIN BOMItemCategory ON BOMItem.CategoryID = BOMItemCategory.ID"
                   " WHERE BOMItemCategory.Name LIKE '%fabric%' GROUP BY ItemDetail.AutoID) BOMFab"
                   " ON ItemDetail.AutoID = BOMFab.AutoID"))
        .where(db.dialect().midnightRange(QStringLiteral("SCD.CutDate"), QStringLiteral(":from"), QStringLiteral(":to")),
               range(dateFrom, dateTo))
        .tail(orderBy({"LineName", "ItemName", "BodyFabricName", "PillowFabricName", "MiscName", "CutDate"}))
        .rows();
}

// Uses the definition crptProductionCutReport2 with the shared dated header and range texts.
void ShowProductionCutReport(Db& db, const QString& dateFrom, const QString& dateTo)
{
    RunReport(db, dated("crptProductionCutReport2", dateFrom, dateTo),
              [&](Db& d) { return ProductionCutRows(d, dateFrom, dateTo); });
}

// Ext is the frame rate times Qty, with a missing rate taken as 0; a null Qty still gives a null
// Ext.
Table ProductionPayFrameRows(Db& db, const QString& dateFrom, const QString& dateTo)
{
    // Two IDs: the employee's is ID, the frame entry's own is EntryID.
    return ReportQuery(db, QStringLiteral(
                               "SELECT F.FrameLine AS LineName, LineEmployees.ID, COALESCE(LineEmployees.Name, %1) AS Name,"
                               " LineEmployees.Line, F.ScheduleDate, F.ScheduleID, F.FrameDate, F.ID AS EntryID,"
                               " Item.Name AS ItemName, COALESCE(Item.FrameRate, 0) AS FrameRate, F.Qty, F.EnteredBy,"
                               " F.EnteredDate, COALESCE(Item.FrameRate, 0) * F.Qty AS Ext"
                               " FROM ScheduleFramesDetailEmployee F LEFT JOIN LineEmployees ON F.EmployeeID = LineEmployees.ID"
                               " LEFT JOIN Item ON F.StyleID = Item.ID")
                               .arg(QLatin1String(kNoEmployee)))
        .where(days(db, QStringLiteral("F.FrameDate")), range(dateFrom, dateTo))
        .tail(orderBy({"F.FrameLine", QStringLiteral("COALESCE(LineEmployees.Name, %1)").arg(QLatin1String(kNoEmployee)),
                       "LineEmployees.ID", "Item.Name", "F.FrameDate"}))
        .rows();
}

// Frame pay uses the shared dated header; the range applies to FrameDate with whole days.
void ShowProductionPayFrameReport(Db& db, const QString& dateFrom, const QString& dateTo)
{
    RunReport(db, dated("crptProductionPayFrameReport", dateFrom, dateTo),
              [&](Db& d) { return ProductionPayFrameRows(d, dateFrom, dateTo); });
}

// Must run once before the definitions are opened for design or preview by name; each source
// returns rows of the same columns as the real report.
void RegisterPayTicketReportSources()
{
    // A single whole day serves as the sample range for every source, so each source query runs
    // with both dates bound.
    const QString from = QStringLiteral("1/1/2000"), to = QStringLiteral("1/1/2000");
    RegisterSource(QStringLiteral("crptProductionPayDataReport"),
                   [=](Db& db) { return ProductionPayDataRows(db, from, to, {}, false); });
    RegisterSource(QStringLiteral("crptProductionPayDataReport2"),
                   [=](Db& db) { return ProductionPayDataRows(db, from, to, {}, true); });
    RegisterSource(QStringLiteral("crptProductionPayDataReport2Export"),
                   [=](Db& db) { return ProductionPayDataRows(db, from, to, {}, true); });
    // Passes one quoted line, because an empty list would make the upholstery query return no rows
    // at all.
    RegisterSource(QStringLiteral("crptProductionPayUpholsteryReport"),
                   [=](Db& db) { return ProductionPayUpholsteryRows(db, from, to, QStringLiteral("'Line 1'")); });
    RegisterSource(QStringLiteral("crptProductionCutReport2"), [=](Db& db) { return ProductionCutRows(db, from, to); });
    RegisterSource(QStringLiteral("crptProductionPayFrameReport"), [=](Db& db) { return ProductionPayFrameRows(db, from, to); });
    // A single call here also registers the ticket reports' sources.
    RegisterTicketReportSources();
}

} // namespace oe::reports
