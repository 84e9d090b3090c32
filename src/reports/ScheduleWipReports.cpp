// Work in progress, uncut and unrun: scheduled units not yet cut or run,
// frames not yet made or used, fabric held in cut units, and the frame,
// poly and leg parts of shipped styles.
#include "reports/ScheduleReports.h"

#include <QDateTime>

namespace oe::reports {

using report::CompanyHeader;

namespace {

// The shared select head ends in ", " so a count list can follow it directly. The SKU's size 1,
// size 2 and color names are shown as body fabric, pillow fabric and misc.
const char* const kRowColumns =
    "SELECT Schedule.ScheduleDate, Schedule.ID AS ScheduleID, ScheduleItems.ID AS SIID, Lines.Name AS LineName,"
    " Item.Name AS ItemName, ItemSize1.Name AS BodyFabricName, ItemSize2.Name AS PillowFabricName, ItemColor.Name AS MiscName, ";
// Every join is a LEFT JOIN, so a schedule row with no schedule, line or SKU detail is still
// returned. Item is reached through ItemDetail, so a row whose SKU has no ItemDetail shows no item
// name.
const char* const kRowJoins =
    " FROM ScheduleItems LEFT JOIN Schedule ON ScheduleItems.SchedID = Schedule.ID"
    " LEFT JOIN Lines ON ScheduleItems.LineID = Lines.ID"
    " LEFT JOIN ItemDetail ON ScheduleItems.ItemID = ItemDetail.ItemID AND ScheduleItems.Size1ID = ItemDetail.Size1ID"
    " AND ScheduleItems.Size2ID = ItemDetail.Size2ID AND ScheduleItems.ColorID = ItemDetail.ColorID"
    " LEFT JOIN Item ON ItemDetail.ItemID = Item.ID LEFT JOIN ItemSize1 ON ScheduleItems.Size1ID = ItemSize1.ID"
    " LEFT JOIN ItemSize2 ON ScheduleItems.Size2ID = ItemSize2.ID LEFT JOIN ItemColor ON ScheduleItems.ColorID = ItemColor.ID";
// The row's own counts, with NULL read as 0. kUncut and kUnrun compare the same COALESCE forms.
const char* const kOwnCounts =
    "COALESCE(ScheduleItems.Qty, 0) AS ScheduleQty, COALESCE(ScheduleItems.QtyCut, 0) AS QtyCut,"
    " COALESCE(ScheduleItems.QtyFrames, 0) AS QtyFrames, COALESCE(ScheduleItems.QtyScanned, 0) AS QtyScanned";
// Example: Qty 5 with QtyCut 5 is dropped, while Qty 5 with a NULL QtyCut counts as 0 cut and is
// kept.
const char* const kUncut = "COALESCE(ScheduleItems.Qty, 0) > COALESCE(ScheduleItems.QtyCut, 0)";
const char* const kUnrun = "COALESCE(ScheduleItems.Qty, 0) > COALESCE(ScheduleItems.QtyScanned, 0)";
// Pillow rows are chosen by their PillowNoCut flag alone, with no uncut test.
const char* const kPillows = "COALESCE(ScheduleItems.PillowNoCut, 0) = 1";
// Lines is LEFT JOINed, so a row with no line has a NULL name; NULL <> 'Stock' is not true, so
// such rows are dropped along with the Stock line.
const char* const kReleased = "Schedule.Released = 1 AND Lines.Name <> 'Stock'";
// The sort uses the select's aliases, and each caller appends ScheduleItems.ID or material names
// to break ties.
const char* const kRowOrder = "ORDER BY Schedule.ScheduleDate, ItemName, BodyFabricName, PillowFabricName, MiscName, Lines.Name";

// Both screen date texts go through DateArg and are bound under the names :from and :to that the
// range fragments use.
Params range(const QString& from, const QString& to)
{
    return {{QStringLiteral(":from"), DateArg(from)}, {QStringLiteral(":to"), DateArg(to)}};
}

// Builds the schedule-date test in the connection's dialect on the :from and :to names. The values
// are bound separately, by range().
QString scheduleRange(Db& db)
{
    return db.dialect().midnightRange(QStringLiteral("Schedule.ScheduleDate"), QStringLiteral(":from"), QStringLiteral(":to"));
}

// The order's ship load as "date @ time", '' without one. An order booked
// on several loads shows its first load, so that its schedule rows (and
// their hours) count once.
QString shipLoadJoin()
{
    // ROW_NUMBER ranks each order's loads by date, time and ID, and rk = 1 keeps only the first.
    // An order with no load joins nothing, which leaves ShipLoad.ID NULL.
    return QStringLiteral(" LEFT JOIN (SELECT L.ID, L.OrderID, L.ShipDate, L.ShipTime, ROW_NUMBER() OVER (PARTITION BY L.OrderID"
                          " ORDER BY L.ShipDate, L.ShipTime, L.ID) AS rk FROM ShipLoad L) ShipLoad"
                          " ON ScheduleItems.OrderID = ShipLoad.OrderID AND ShipLoad.rk = 1");
}

// Only meaningful together with shipLoadJoin, whose alias ShipLoad it reads, so every query that
// selects this must also append that join. With no load the text is ''. A load with a NULL time
// gives the date followed by " @ ".
QString shipText(Db& db)
{
    return QStringLiteral("CASE WHEN ShipLoad.ID IS NOT NULL THEN COALESCE(CAST(%1 AS TEXT), '') || ' @ ' ||"
                          " COALESCE(ShipLoad.ShipTime, '') ELSE '' END AS ShipSchedDate")
        .arg(db.dialect().dateOnly(QStringLiteral("ShipLoad.ShipDate")));
}

// The header defaults to four lines; only the frame WIP report asks for three.
ReportRun wip(const char* definition, CompanyHeader header = CompanyHeader::FourLine)
{
    ReportRun r;
    r.definition = QString::fromLatin1(definition);
    r.header = header;
    return r;
}

// The header's date texts are shown as the screen passed them, not as the parsed dates.
Texts dates(const QString& from, const QString& to)
{
    return {{QStringLiteral("txtDateFrom"), from}, {QStringLiteral("txtDateTo"), to}};
}

// A fixed start date of the frame reports, as a date.
QDate fixedDate(const char* text) { return DateArg(QString::fromLatin1(text)); }

} // namespace

// RunTime is the average run time of the units not yet scanned, divided by 3600.0 so the division
// is not integer, then rounded to 2 places. Example: 1800 × (10 − 4) / 3600 = 3.00.
Table UnrunItemsRows(Db& db, const QString& dateFrom, const QString& dateTo)
{
    const QString runTime = db.dialect().round(
        QStringLiteral("Item.AverageRunTime * (COALESCE(ScheduleItems.Qty, 0) - COALESCE(ScheduleItems.QtyScanned, 0)) / 3600.0"), 2);
    // The columns are followed by the row joins and then the ship-load join, because shipText
    // reads that join's alias.
    return ReportQuery(db, kRowColumns + QString::fromLatin1(kOwnCounts) + QStringLiteral(", ") + runTime
                               + QStringLiteral(" AS RunTime, ScheduleItems.OrderID, ") + shipText(db) + kRowJoins + shipLoadJoin())
        .where(scheduleRange(db), range(dateFrom, dateTo))
        .where(QString::fromLatin1(kUnrun))
        .where(QString::fromLatin1(kReleased))
        .tail(QString::fromLatin1(kRowOrder) + QStringLiteral(", ScheduleItems.ID"))
        .rows();
}

// One row per released schedule row in the range and per material line whose category matches
// '%Fabric%'. That test sits on a LEFT JOINed table, so a schedule row with no fabric line is
// dropped. BOMItemQtyNeeded is the uncut units times the quantity each: Qty 10, cut 4 and 2.5 each
// gives 15.
Table UncutItemsRows(Db& db, const QString& dateFrom, const QString& dateTo, bool pillowsOnly)
{
    // Every row shows the totals of the uncut rows of its schedule, line and
    // SKU, unless only pillows are asked for.
    const QString totals = QStringLiteral(
        "COALESCE(SIQty.ScheduleQty, 0) AS ScheduleQty, COALESCE(SIQty.QtyCut, 0) AS QtyCut,"
        " COALESCE(SIQty.QtyFrames, 0) AS QtyFrames, COALESCE(SIQty.QtyScanned, 0) AS QtyScanned");
    // The totals subquery groups the uncut, released rows of the range by schedule, line and SKU.
    // It writes :from and :to but has no binding of its own; the first where call binds them for
    // the whole statement. Example: two uncut rows of the same SKU and line with Qty 3 and 5 both
    // show ScheduleQty 8.
    const QString siQty =
        QStringLiteral(" LEFT JOIN (SELECT Schedule.ID AS SchedID, ScheduleItems.LineID, ScheduleItems.ItemID, ScheduleItems.Size1ID,"
                       " ScheduleItems.Size2ID, ScheduleItems.ColorID, SUM(COALESCE(ScheduleItems.Qty, 0)) AS ScheduleQty,"
                       " SUM(COALESCE(ScheduleItems.QtyCut, 0)) AS QtyCut, SUM(COALESCE(ScheduleItems.QtyFrames, 0)) AS QtyFrames,"
                       " SUM(COALESCE(ScheduleItems.QtyScanned, 0)) AS QtyScanned FROM ScheduleItems"
                       " LEFT JOIN Schedule ON ScheduleItems.SchedID = Schedule.ID LEFT JOIN Lines ON ScheduleItems.LineID = Lines.ID"
                       " WHERE %1 AND %2 AND %3 GROUP BY Schedule.ID, ScheduleItems.LineID, ScheduleItems.ItemID,"
                       " ScheduleItems.Size1ID, ScheduleItems.Size2ID, ScheduleItems.ColorID) SIQty"
                       " ON ScheduleItems.SchedID = SIQty.SchedID AND ScheduleItems.LineID = SIQty.LineID"
                       " AND ScheduleItems.ItemID = SIQty.ItemID AND ScheduleItems.Size1ID = SIQty.Size1ID"
                       " AND ScheduleItems.Size2ID = SIQty.Size2ID AND ScheduleItems.ColorID = SIQty.ColorID")
            .arg(scheduleRange(db), QString::fromLatin1(kUncut), QString::fromLatin1(kReleased));
    // With pillowsOnly set, kPillows replaces kUncut, the totals join is left out and each row
    // shows its own counts, so pillow rows that are already fully cut still appear.
    return ReportQuery(db, kRowColumns + (pillowsOnly ? QString::fromLatin1(kOwnCounts) : totals)
                               + QStringLiteral(", ItemDetail.AutoID, BOMItemCategory.Name AS BOMItemCategory, BOMItem.Name AS BOMItemName,"
                                                " BOMItemLink.Qty AS BOMItemQtyEach,"
                                                " (COALESCE(ScheduleItems.Qty, 0) - COALESCE(ScheduleItems.QtyCut, 0)) * BOMItemLink.Qty"
                                                " AS BOMItemQtyNeeded, ScheduleItems.OrderID, ")
                               + shipText(db) + kRowJoins
                               + QStringLiteral(" LEFT JOIN BOMItemLink ON ItemDetail.AutoID = BOMItemLink.ItemDetailAutoID"
                                                " LEFT JOIN BOMItem ON BOMItemLink.BOMItemID = BOMItem.ID"
                                                " LEFT JOIN BOMItemCategory ON BOMItem.CategoryID = BOMItemCategory.ID")
                               + (pillowsOnly ? QString() : siQty) + shipLoadJoin())
        .where(scheduleRange(db), range(dateFrom, dateTo))
        .where(QString::fromLatin1(pillowsOnly ? kPillows : kUncut))
        .where(QString::fromLatin1(kReleased))
        .where(QStringLiteral("BOMItemCategory.Name LIKE '%Fabric%'"))
        // A schedule row's material lines stay together under it.
        .tail(QString::fromLatin1(kRowOrder) + QStringLiteral(", ScheduleItems.ID, BOMItemCategory.Name, BOMItem.Name"))
        .rows();
}

// One row per released pillow-flagged schedule row in the range, with its own counts. There is no
// uncut test and no material lines.
Table UncutPillowsRows(Db& db, const QString& dateFrom, const QString& dateTo)
{
    return ReportQuery(db, kRowColumns + QString::fromLatin1(kOwnCounts)
                               + QStringLiteral(", ItemDetail.AutoID, ScheduleItems.OrderID, ") + shipText(db) + kRowJoins
                               + shipLoadJoin())
        .where(scheduleRange(db), range(dateFrom, dateTo))
        .where(QString::fromLatin1(kPillows))
        .where(QString::fromLatin1(kReleased))
        .tail(QString::fromLatin1(kRowOrder) + QStringLiteral(", ScheduleItems.ID"))
        .rows();
}

// Compares parsed dates, but answers a text. A from-date on or before the unit scan start gives
// that start's text; any later date gives the caller's text unchanged.
QString UnrunFramesFrom(const QString& dateFrom)
{
    return DateArg(dateFrom) <= fixedDate(kUnitScanStartDate) ? QString::fromLatin1(kUnitScanStartDate) : dateFrom;
}

// Groups per schedule date, schedule, style and frame part, and keeps a group only when its summed
// schedule Qty exceeds the ScheduleFrames Qty. Example: rows of 4 and 6 against 8 frames give 10 >
// 8, so the group is kept. A style with several frame parts gets one group per part. A style with
// none shows FrameID 0 and an empty name. This report uses dayRange and has no Stock test.
Table UnrunFramesRows(Db& db, const QString& dateFrom, const QString& dateTo)
{
    return ReportQuery(db, QStringLiteral(
                               "SELECT Schedule.ScheduleDate, SI.SchedID, SI.ItemID, Item.Name AS ItemName, SUM(SI.Qty) AS SchedQty,"
                               " COALESCE(ScheduleFrames.Qty, 0) AS FrameQty, COALESCE(Frames.QtyOnHand, 0) AS FrameQtyOnHand,"
                               " COALESCE(Frames.Name, '') AS FrameName, COALESCE(Frames.ID, 0) AS FrameID"
                               " FROM ScheduleItems SI LEFT JOIN Item ON SI.ItemID = Item.ID"
                               " LEFT JOIN Schedule ON SI.SchedID = Schedule.ID"
                               " LEFT JOIN ScheduleFrames ON SI.SchedID = ScheduleFrames.ScheduleID AND SI.ItemID = ScheduleFrames.ItemID"
                               " LEFT JOIN (SELECT BOMItem.ID, BOMItem.Name, COALESCE(BOMItem.Quantity, 0) AS QtyOnHand,"
                               " BOMItemLinkEng.ItemID FROM BOMItem LEFT JOIN BOMItemCategory ON BOMItem.CategoryID = BOMItemCategory.ID"
                               " LEFT JOIN BOMItemLinkEng ON BOMItemLinkEng.BOMItemID = BOMItem.ID"
                               " WHERE BOMItemCategory.Name LIKE 'frame%') Frames ON SI.ItemID = Frames.ItemID"))
        .where(db.dialect().dayRange(QStringLiteral("Schedule.ScheduleDate"), QStringLiteral(":from"), QStringLiteral(":to")),
               range(UnrunFramesFrom(dateFrom), dateTo))
        .where(QStringLiteral("Schedule.Released = 1"))
        .tail(QStringLiteral("GROUP BY Schedule.ScheduleDate, SI.SchedID, SI.ItemID, Item.Name, ScheduleFrames.Qty, Frames.QtyOnHand,"
                             " Frames.Name, Frames.ID HAVING SUM(SI.Qty) > COALESCE(ScheduleFrames.Qty, 0)"
                             " ORDER BY Schedule.ScheduleDate, Item.Name, SI.SchedID, Frames.Name"))
        .rows();
}

Table FrameWIPRows(Db& db, const QString& asOfDate)
{
    const Dialect& d = db.dialect();
    // The starts are moments (midnight), so that a count at midnight of the
    // start day is not after it, on both engines.
    const Params p = {{QStringLiteral(":frameStart"), QDateTime(fixedDate(kFrameTrackingStartDate), QTime(0, 0))},
                      {QStringLiteral(":unitStart"), QDateTime(fixedDate(kUnitScanStartDate), QTime(0, 0))},
                      {QStringLiteral(":asOf"), DateArg(asOfDate)}};
    // Both counts run from just after their fixed start to the end of the
    // as-of day.
    const QString frames = QStringLiteral("ScheduleFramesDetail.FrameDate > :frameStart AND ")
        + d.dayRange(QStringLiteral("ScheduleFramesDetail.FrameDate"), QStringLiteral(":frameStart"), QStringLiteral(":asOf"));
    // The fragments are filled into the subqueries, but :frameStart, :unitStart and :asOf are
    // bound only through the outer where call that carries p.
    const QString units = QStringLiteral("ItemSN.ScannedDate > :unitStart AND ")
        + d.dayRange(QStringLiteral("ItemSN.ScannedDate"), QStringLiteral(":unitStart"), QStringLiteral(":asOf"));
    // Sums the frame quantities per style and frame part, counts the scanned serials per style,
    // and keeps only styles whose frames exceed their scans. Example: 12 frames and 9 scans is
    // kept; 9 and 9 is dropped. A style with no scans counts 0. With no preferred vendor, Cost
    // reads 0 and VendorName is NULL.
    return ReportQuery(
               db,
               QStringLiteral(
                   "SELECT Frames.StyleID, Frames.StyleName, Frames.BOMItemID, Frames.BOMItemName, Frames.FrameQty,"
                   " COALESCE(Run.LineQty, 0) AS LineQty, COALESCE(Frames.FrameRate, 0) AS FrameRate, Frames.VendorName,"
                   " COALESCE(Frames.Cost, 0) AS Cost"
                   " FROM (SELECT ScheduleFramesDetail.ItemID AS StyleID, Item.Name AS StyleName, BOMItem.ID AS BOMItemID,"
                   " BOMItem.Name AS BOMItemName, SUM(ScheduleFramesDetail.Qty) AS FrameQty, Item.FrameRate, BOMItemVendor.Cost,"
                   " Vendor.Name AS VendorName FROM ScheduleFramesDetail"
                   " LEFT JOIN BOMItemLinkEng ON ScheduleFramesDetail.ItemID = BOMItemLinkEng.ItemID"
                   " LEFT JOIN BOMItem ON BOMItemLinkEng.BOMItemID = BOMItem.ID"
                   " LEFT JOIN BOMItemCategory ON BOMItem.CategoryID = BOMItemCategory.ID"
                   " LEFT JOIN Item ON ScheduleFramesDetail.ItemID = Item.ID"
                   " LEFT JOIN BOMItemVendor ON BOMItem.ID = BOMItemVendor.BOMItemID AND BOMItemVendor.Preferred = 1"
                   " LEFT JOIN Vendor ON BOMItemVendor.VendorID = Vendor.ID"
                   " WHERE %1 AND BOMItemCategory.Name LIKE '%frame%'"
                   " GROUP BY ScheduleFramesDetail.ItemID, Item.Name, BOMItem.ID, BOMItem.Name, Item.FrameRate, BOMItemVendor.Cost,"
                   " Vendor.Name) Frames"
                   " LEFT JOIN (SELECT ItemSN.StyleID, COUNT(ItemSN.ID) AS LineQty FROM ItemSN WHERE %2 GROUP BY ItemSN.StyleID) Run"
                   " ON Frames.StyleID = Run.StyleID")
                   .arg(frames, units))
        .where(QStringLiteral("Frames.FrameQty > COALESCE(Run.LineQty, 0)"), p)
        .tail(QStringLiteral("ORDER BY Frames.BOMItemName, Frames.BOMItemID, Frames.StyleName, Frames.StyleID"))
        .rows();
}

Table WIPFabricRows(Db& db)
{
    // The units cut but not scanned are summed per SKU first (the fixed
    // start and the cut test are the schedule rows' own), then spread over
    // each SKU's fabric lines: the same sums, over far fewer joined rows.
    const QString w = QStringLiteral("W.Units * BOMItemLink.Qty");
    // Per fabric line, QtyWIP is units times quantity each, and CostExt multiplies that by the
    // landed cost. Example: 6 units × 1.5 = 9, and at 4 that costs 36. The inner joins drop SKUs
    // that have no detail or material lines. Only rows with more cut than scanned add units, so a
    // row scanned past its cut cannot subtract.
    return ReportQuery(db, QStringLiteral("SELECT BOMItemCategory.Name AS CategoryName, BOMItem.Name AS FabricName, Item.Name AS StyleName,"
                                          " SUM(%1) AS QtyWIP, BOMItemVendor.LandedCost, SUM(%1 * BOMItemVendor.LandedCost) AS CostExt,"
                                          " BOMItemVendor.SurchargePercent, BOMItemVendor.TotalCost,"
                                          " SUM(%1 * BOMItemVendor.TotalCost) AS TotalCostExt"
                                          " FROM (SELECT ScheduleItems.ItemID, ScheduleItems.Size1ID, ScheduleItems.Size2ID,"
                                          " ScheduleItems.ColorID, SUM(COALESCE(ScheduleItems.QtyCut, 0) - COALESCE(ScheduleItems.QtyScanned, 0))"
                                          " AS Units FROM ScheduleItems JOIN Schedule ON ScheduleItems.SchedID = Schedule.ID"
                                          " WHERE Schedule.ScheduleDate >= :start"
                                          " AND COALESCE(ScheduleItems.QtyCut, 0) > COALESCE(ScheduleItems.QtyScanned, 0)"
                                          " GROUP BY ScheduleItems.ItemID, ScheduleItems.Size1ID, ScheduleItems.Size2ID, ScheduleItems.ColorID) W"
                                          " JOIN ItemDetail ON W.ItemID = ItemDetail.ItemID AND W.Size1ID = ItemDetail.Size1ID"
                                          " AND W.Size2ID = ItemDetail.Size2ID AND W.ColorID = ItemDetail.ColorID"
                                          " JOIN BOMItemLink ON ItemDetail.AutoID = BOMItemLink.ItemDetailAutoID"
                                          " JOIN BOMItem ON BOMItemLink.BOMItemID = BOMItem.ID LEFT JOIN Item ON ItemDetail.ItemID = Item.ID"
                                          " JOIN BOMItemCategory ON BOMItem.CategoryID = BOMItemCategory.ID"
                                          " LEFT JOIN BOMItemVendor ON BOMItem.ID = BOMItemVendor.BOMItemID AND BOMItemVendor.Preferred = 1")
                               .arg(w))
        .where(QStringLiteral("BOMItemCategory.Name LIKE '%Fabric%'"), {{QStringLiteral(":start"), fixedDate(kWipFabricStartDate)}})
        .tail(QStringLiteral("GROUP BY BOMItemCategory.Name, BOMItem.Name, Item.Name, BOMItemVendor.LandedCost,"
                             " BOMItemVendor.SurchargePercent, BOMItemVendor.TotalCost"
                             " ORDER BY BOMItemCategory.Name, BOMItem.Name, Item.Name"))
        .rows();
}

// Shipped quantity per style and per combination of frame, poly and leg part names, over the
// invoices dated in the range.
Table FramePolyLegUsedRows(Db& db, const QString& dateFrom, const QString& dateTo)
{
    const Dialect& d = db.dialect();
    // The text after the style name's last hyphen: rtrim strips every
    // character but the hyphen from the right.
    const QString customer = QStringLiteral(
        "CASE WHEN %1 = 0 OR %2 IN ('-KP', '-CW') THEN 'ALL CUSTOMERS'"
        " ELSE substr(Item.Name, length(rtrim(Item.Name, replace(Item.Name, '-', ''))) + 1) END AS Customer")
        .arg(d.charIndex(QStringLiteral("'-'"), QStringLiteral("Item.Name")),
             d.substring(QStringLiteral("Item.Name"), d.len(QStringLiteral("Item.Name")) + QStringLiteral(" - 2"), QStringLiteral("3")));
    // One LEFT JOIN of distinct part names per style for the category pattern. A style with two
    // frame parts doubles its shipment rows, and because part names are grouped, each part
    // combination shows the full shipped quantity.
    auto part = [](const char* alias, const char* pattern) {
        return QStringLiteral(" LEFT JOIN (SELECT DISTINCT BOMItemLinkEng.ItemID, BOMItem.Name FROM BOMItemLinkEng"
                              " LEFT JOIN BOMItem ON BOMItemLinkEng.BOMItemID = BOMItem.ID"
                              " LEFT JOIN BOMItemCategory ON BOMItem.CategoryID = BOMItemCategory.ID"
                              " WHERE BOMItemCategory.Name LIKE '%1') %2 ON Item.ID = %2.ItemID")
            .arg(QString::fromLatin1(pattern), QString::fromLatin1(alias));
    };
    // The ShipmentID test sits in the WHERE, so only shipment lines of the invoice's own shipment
    // count, and lines with zero quantity are dropped.
    return ReportQuery(db, QStringLiteral("SELECT Item.ID AS ItemID, Item.Name, ") + customer
                               + QStringLiteral(", Frames.Name AS Frame, Poly.Name AS Poly, Leg.Name AS Leg,"
                                                " ItemCategory.Name AS CategoryName, SUM(ShipmentItems.Qty) AS QtyShipped"
                                                " FROM Invoice LEFT JOIN Orders ON Invoice.OrderID = Orders.ID"
                                                " LEFT JOIN OrderItems ON Orders.ID = OrderItems.OrderID"
                                                " LEFT JOIN ShipmentItems ON OrderItems.OrderID = ShipmentItems.OrderID"
                                                " AND OrderItems.Row = ShipmentItems.Row"
                                                " LEFT JOIN Item ON ShipmentItems.ItemID = Item.ID"
                                                " LEFT JOIN ItemCategory ON Item.CategoryID = ItemCategory.ID")
                               + part("Frames", "%FRAME%") + part("Poly", "%POLY%") + part("Leg", "%LEG%"))
        .where(d.midnightRange(QStringLiteral("Invoice.InvoiceDate"), QStringLiteral(":from"), QStringLiteral(":to")),
               range(dateFrom, dateTo))
        .where(QStringLiteral("Invoice.ShipmentID = ShipmentItems.ShipmentID AND COALESCE(ShipmentItems.Qty, 0) <> 0"))
        // An order with any non-inventory line is left out whole.
        .where(QStringLiteral("NOT EXISTS (SELECT 1 FROM OrderItems X JOIN Item XI ON X.ItemID = XI.ID"
                              " WHERE X.OrderID = Orders.ID AND XI.NonInventory = 1)"))
        .tail(QStringLiteral("GROUP BY Item.ID, Item.Name, Frames.Name, Poly.Name, Leg.Name, ItemCategory.Name"
                             " ORDER BY Item.Name, Item.ID, Frames.Name, Poly.Name, Leg.Name"))
        .rows();
}

// Each Show procedure passes the screen's date texts as header texts and gives RunReport a row
// source that captures the arguments by reference, so it has to be used before the procedure
// returns.
void ShowUnrunItemsReport(Db& db, const QString& dateFrom, const QString& dateTo)
{
    ReportRun run = wip("crptUnrunItemsReport");
    run.texts = dates(dateFrom, dateTo);
    RunReport(db, run, [&](Db& d) { return UnrunItemsRows(d, dateFrom, dateTo); });
}

// One definition serves both uncut reports. BOMSection is hidden unless asked for, and the title
// text follows pillowsOnly.
void ShowUncutItemsReport(Db& db, const QString& dateFrom, const QString& dateTo, bool showBOMSection, bool pillowsOnly)
{
    ReportRun run = wip("crptUncutItemsReport");
    run.texts = dates(dateFrom, dateTo);
    run.suppressed = {{QStringLiteral("BOMSection"), !showBOMSection}};
    run.texts.push_back({QStringLiteral("txtTitle"), pillowsOnly ? QStringLiteral("Uncut Pillows Report")
                                                                 : QStringLiteral("Uncut Items Report")});
    RunReport(db, run, [&](Db& d) { return UncutItemsRows(d, dateFrom, dateTo, pillowsOnly); });
}

void ShowUncutPillowsReport(Db& db, const QString& dateFrom, const QString& dateTo)
{
    ReportRun run = wip("crptUncutPillowsReport");
    run.texts = dates(dateFrom, dateTo);
    RunReport(db, run, [&](Db& d) { return UncutPillowsRows(d, dateFrom, dateTo); });
}

// The adjusted from-date is worked out once and used both for the header text and for the rows, so
// the printed range matches the rows. UnrunFramesRows adjusts it again, and that gives the same
// date.
void ShowUnrunFramesReport(Db& db, const QString& dateFrom, const QString& dateTo)
{
    const QString from = UnrunFramesFrom(dateFrom);
    ReportRun run = wip("crptUnrunFramesReport");
    run.texts = dates(from, dateTo);
    RunReport(db, run, [&](Db& d) { return UnrunFramesRows(d, from, dateTo); });
}

// The as-of text is shown as passed, and only this report uses the three-line header.
void ShowFrameWIPReport(Db& db, const QString& asOfDate)
{
    ReportRun run = wip("crptFrameWIPReport", CompanyHeader::ThreeLine);
    run.texts = {{QStringLiteral("txtAsOfDate"), asOfDate}};
    RunReport(db, run, [&](Db& d) { return FrameWIPRows(d, asOfDate); });
}

// No texts are set; the fabric report's only date is its fixed start.
void ShowWIPFabricReport(Db& db)
{
    RunReport(db, wip("crptWIPFabricReport"), [](Db& d) { return WIPFabricRows(d); });
}

// The invoice range texts are shown as passed, under the default four-line header.
void ShowFramePolyLegUsedReport(Db& db, const QString& dateFrom, const QString& dateTo)
{
    ReportRun run = wip("crptFramePolyLegUsedReport");
    run.texts = dates(dateFrom, dateTo);
    RunReport(db, run, [&](Db& d) { return FramePolyLegUsedRows(d, dateFrom, dateTo); });
}

} // namespace oe::reports
