// Daily production: the units each upholstery line finished, day by day,
// counted in the hour of the day they were scanned at the end of the line,
// with their seats, standard and actual run time and the day's schedule.
#include "reports/PlantFloorReports.h"

namespace oe::reports {

namespace {

// The eleven hour buckets: before 8, each hour from 8 to 16 (named by the
// 12-hour clock), and after 16. Each unit counts in exactly one.
QString hourBuckets(const Dialect& d)
{
    // h is the hour of the end-of-line scan, repeated inside each bucket's CASE.
    const QString h = HourSql(d, QStringLiteral("ItemSN.ScannedDate"));
    auto bucket = [&](const QString& test, const char* name) {
        // Every bucket ends in ", " because the select puts COUNT right after the buckets.
        return QStringLiteral("SUM(CASE WHEN %1 %2 THEN 1 ELSE 0 END) AS %3, ").arg(h, test, QString::fromLatin1(name));
    };
    QString sql = bucket(QStringLiteral("< 8"), "ProdHour07");
    const char* const names[] = {"ProdHour08", "ProdHour09", "ProdHour10", "ProdHour11", "ProdHour12",
                                 "ProdHour01", "ProdHour02", "ProdHour03", "ProdHour04"};
    // i=0 gives "= 8" as ProdHour08, i=4 gives 12 as ProdHour12, i=5 gives 13 as ProdHour01 and
    // i=8 gives 16 as ProdHour04.
    for (int i = 0; i < 9; ++i)
        sql += bucket(QStringLiteral("= %1").arg(8 + i), names[i]);
    return sql + bucket(QStringLiteral("> 16"), "ProdHour05");
}

} // namespace

Table DailyProductionRows(Db& db, const QString& dateFrom, const QString& dateTo, ProductionDetail detail)
{
    const Dialect& d = db.dialect();
    // The scan's date part is the grouping key and also the value joined against
    // Sched.ScheduleDate.
    const QString day = d.dateOnly(QStringLiteral("ItemSN.ScannedDate"));
    // The seconds from a group's first scan to its last.
    const QString actual = SecondDiffSql(d, QStringLiteral("MIN(ItemSN.ScannedDate)"), QStringLiteral("MAX(ItemSN.ScannedDate)"));
    const bool byLine = detail == ProductionDetail::Line;
    const bool bySku = detail == ProductionDetail::StyleFabric;

    // The schedule of each day and line in the range (per style, or per
    // SKU, for the detailed reports), summed per day and line name.
    QString schedKeys, schedJoin;
    // At line level the schedule carries no item keys and joins on day and line only. By style it
    // adds ItemID, and by SKU it adds all four ids, each matched against the unit's ids.
    if (!byLine) {
        schedKeys = bySku ? QStringLiteral("ScheduleItems.ItemID, ScheduleItems.Size1ID, ScheduleItems.Size2ID, ScheduleItems.ColorID, ")
                          : QStringLiteral("ScheduleItems.ItemID, ");
        schedJoin = bySku ? QStringLiteral(" AND ItemSN.StyleID = Sched.ItemID AND ItemSN.BodyFabricID = Sched.Size1ID"
                                           " AND ItemSN.PillowFabricID = Sched.Size2ID AND ItemSN.MiscID = Sched.ColorID")
                          : QStringLiteral(" AND ItemSN.StyleID = Sched.ItemID");
    }
    const QString schedDay = d.dateOnly(QStringLiteral("Schedule.ScheduleDate"));
    // The subquery groups by the same keys it joins on, so each unit matches at most one Sched row
    // and the unit counts are not multiplied. Only the line level sums scheduled seats, Qty times
    // Seats3. Its day range uses the same :from and :to names as the outer filter.
    const QString sched =
        QStringLiteral("(SELECT %1%2 AS ScheduleDate, Lines.Name AS LineName, SUM(COALESCE(ScheduleItems.Qty, 0)) AS Qty,"
                       " SUM(COALESCE(ScheduleItems.QtyScanned, 0)) AS QtyScanned%3"
                       " FROM Schedule LEFT JOIN ScheduleItems ON Schedule.ID = ScheduleItems.SchedID"
                       " LEFT JOIN Lines ON ScheduleItems.LineID = Lines.ID%4 WHERE %5 GROUP BY %1%2, Lines.Name) Sched")
            .arg(schedKeys, schedDay,
                 byLine ? QStringLiteral(", SUM(COALESCE(ScheduleItems.Qty, 0) * COALESCE(Item.Seats3, 0)) AS SchedSeatsQty") : QString(),
                 byLine ? QStringLiteral(" LEFT JOIN Item ON ScheduleItems.ItemID = Item.ID") : QString(),
                 d.dayRange(QStringLiteral("Schedule.ScheduleDate"), QStringLiteral(":from"), QStringLiteral(":to")));

    // Empty at line level, so the SKU names are neither selected nor grouped.
    const QString names = detail == ProductionDetail::Line ? QString()
        : bySku ? QStringLiteral("ItemSN.StyleName, ItemSN.BodyFabricName, ItemSN.PillowFabricName, ItemSN.MiscName, ")
                : QStringLiteral("ItemSN.StyleName, ");
    // The column order differs by level: line level puts date before line, and the others put
    // names, then line, then date.
    const QString lead = byLine ? QStringLiteral("%1 AS ProdDate, ItemSN.ScannedLine AS ProdLine, ").arg(day)
                                : QStringLiteral("%1ItemSN.ScannedLine AS ProdLine, %2 AS ProdDate, ").arg(names, day);
    // At line level a day and line with no schedule keeps null quantities, while the other levels
    // show 0.
    const QString schedQty = byLine ? QStringLiteral("Sched.Qty AS SchedQty, Sched.QtyScanned AS SchedQtyScanned, ")
                                    : QStringLiteral("COALESCE(Sched.Qty, 0) AS SchedQty, COALESCE(Sched.QtyScanned, 0) AS SchedQtyScanned, ");
    // The item's own run time is the divisor of RunTimeEff. ActualTime 3600 against 4800 gives 75,
    // and a zero divisor gives 0 instead of dividing.
    const QString ownRunTime = QStringLiteral("SUM(COALESCE(ItemDetail.AverageRunTimeDetail, 0))");
    // ItemDetail is matched on all four SKU ids. Lines, found by the scanned line's name, supplies
    // the ID that picks the per-line ItemDetailRunTime.
    const QString select =
        QStringLiteral("SELECT %1%2COUNT(ItemSN.ID) AS ProdTotal, SUM(COALESCE(Item.Seats3, 0)) AS MfgSeats,"
                       " SUM(COALESCE(ItemDetailRunTime.AverageRunTimeDetail, 0)) AS RunTime, %3%4 AS ActualTime,"
                       " CASE WHEN %5 <> 0 THEN %4 * 100.0 / %5 ELSE 0 END AS RunTimeEff%6"
                       " FROM ItemSN LEFT JOIN ItemDetail ON ItemSN.StyleID = ItemDetail.ItemID AND ItemSN.BodyFabricID = ItemDetail.Size1ID"
                       " AND ItemSN.PillowFabricID = ItemDetail.Size2ID AND ItemSN.MiscID = ItemDetail.ColorID"
                       " LEFT JOIN Item ON ItemSN.StyleID = Item.ID"
                       " LEFT JOIN %7 ON %8 = Sched.ScheduleDate AND ItemSN.ScannedLine = Sched.LineName%9"
                       " LEFT JOIN Lines ON ItemSN.ScannedLine = Lines.Name"
                       " LEFT JOIN ItemDetailRunTime ON ItemDetail.AutoID = ItemDetailRunTime.AutoID AND Lines.ID = ItemDetailRunTime.LineID")
            .arg(lead, hourBuckets(d), schedQty, actual, ownRunTime,
                 byLine ? QStringLiteral(", COALESCE(Lines.ProductionEfficiency, 1) AS LineEfficiency, Sched.SchedSeatsQty") : QString(),
                 sched, day, schedJoin);

    QString tail;
    // The schedule columns are grouped because they are selected and there is one value per group.
    // NULLS FIRST puts units with no scanned line first.
    if (byLine)
        tail = QStringLiteral("GROUP BY %1, ItemSN.ScannedLine, Sched.Qty, Sched.QtyScanned, COALESCE(Lines.ProductionEfficiency, 1),"
                              " Sched.SchedSeatsQty ORDER BY ProdDate, ProdLine NULLS FIRST")
                   .arg(day);
    else
        tail = QStringLiteral("GROUP BY %1%2, ItemSN.ScannedLine, Sched.Qty, Sched.QtyScanned ORDER BY %3ProdLine NULLS FIRST, ProdDate")
                   .arg(names, day,
                        bySku ? QStringLiteral("ItemSN.StyleName NULLS FIRST, ItemSN.BodyFabricName NULLS FIRST,"
                                               " ItemSN.PillowFabricName NULLS FIRST, ItemSN.MiscName NULLS FIRST, ")
                              : QStringLiteral("ItemSN.StyleName NULLS FIRST, "));
    // The scan-day filter binds :from and :to, the same names the schedule subquery uses.
    return ReportQuery(db, select)
        .where(d.dayRange(QStringLiteral("ItemSN.ScannedDate"), QStringLiteral(":from"), QStringLiteral(":to")),
               {{QStringLiteral(":from"), DateArg(dateFrom)}, {QStringLiteral(":to"), DateArg(dateTo)}})
        .tail(tail)
        .rows();
}

namespace {

// Shared by the three daily reports: the definition picks the layout and detail picks the query
// shape.
void showDaily(Db& db, const char* definition, const QString& dateFrom, const QString& dateTo, ProductionDetail detail)
{
    ReportRun run;
    run.definition = QString::fromLatin1(definition);
    run.header = report::CompanyHeader::None;
    // The single caption is the date range text built from both dates.
    run.texts = {{QStringLiteral("txtDateRange"), DateRangeText(dateFrom, dateTo)}};
    // The dates and detail are captured by reference, which is valid only while RunReport runs.
    RunReport(db, run, [&](Db& d) { return DailyProductionRows(d, dateFrom, dateTo, detail); });
}

} // namespace

void ShowDailyProductionReport(Db& db, const QString& dateFrom, const QString& dateTo)
{
    // Line level: one row per day and line, with scheduled seats and line efficiency.
    showDaily(db, "crptDailyProductionReport", dateFrom, dateTo, ProductionDetail::Line);
}

void ShowDailyProductionByStyleReport(Db& db, const QString& dateFrom, const QString& dateTo)
{
    // One row per style, line and day, matched to that style's schedule.
    showDaily(db, "crptDailyProductionReportStyle", dateFrom, dateTo, ProductionDetail::Style);
}

void ShowDailyProductionByStyleFabricReport(Db& db, const QString& dateFrom, const QString& dateTo)
{
    // One row per full SKU, line and day, matched to the schedule on all four ids.
    showDaily(db, "crptDailyProductionReportStyleFabric", dateFrom, dateTo, ProductionDetail::StyleFabric);
}

} // namespace oe::reports
