/*
 * Binds each report definition name to a row source, so a definition can be opened with real
 * columns without anyone picking dates, lines or orders. Every dated source runs with both ends of
 * the range set to "1/1/2000", and the entry report reads schedule "0". RegisterSource takes the
 * definition name, a function from Db to rows and, for one definition, a second function for extra
 * rows.
 */
#include "reports/ScheduleReports.h"

namespace oe::reports {

void RegisterScheduleReportSources()
{
    // Both strings are captured by value ([=]) in the lambdas below, so they are still held once
    // this function returns and the registry calls the sources later.
    const QString from = QStringLiteral("1/1/2000"), to = QStringLiteral("1/1/2000");
    RegisterSource(QStringLiteral("crptScheduleReport2"), [=](Db& db) { return ScheduleReportRows(db, from, to, {}); });
    RegisterSource(QStringLiteral("crptScheduleReportBOM"), [=](Db& db) { return ScheduleBOMReportRows(db, from, to); });
    RegisterSource(QStringLiteral("crptOrderProductionScheduleReport2"),
                   [=](Db& db) { return OrderProductionScheduleRows(db, from, to); });
    // This lambda captures nothing, because the schedule entry rows take a schedule id instead of
    // a date range.
    RegisterSource(QStringLiteral("crptScheduleReport"), [](Db& db) { return ScheduleEntryReportRows(db, QStringLiteral("0")); });
    RegisterSource(QStringLiteral("crptSalesOrdersInProductionReport"),
                   [=](Db& db) { return SalesOrdersInProductionRows(db, from, to); });
    RegisterSource(QStringLiteral("crptCutScheduleReport2"), [=](Db& db) { return CutScheduleRows(db, from, to, {}); });
    // The by-line cut schedule also gets the roll location rows, the same function
    // PrintCutScheduleByLine gives its RollLocations subreport.
    RegisterSource(
        QStringLiteral("crptCutScheduleReport2a"), [=](Db& db) { return CutScheduleByLineRows(db, from, to); },
        [](Db& db) { return RollLocationRows(db); });
    RegisterSource(QStringLiteral("crptOrderScheduleReport2"), [=](Db& db) { return OrderScheduleRows(db, from, to); });
    // The four label definitions share one row source that takes no range, so each name gets its
    // own copy of the same lambda.
    for (const char* def : {"crptStyleTicketSmall", "crptStyleTicketSmallBig", "crptStyleTicketSmallVC", "crptStyleTicketSmallBigBC"})
        RegisterSource(QString::fromLatin1(def), [](Db& db) { return ScheduleLabelRows(db); });
    RegisterSource(QStringLiteral("crptUnrunItemsReport"), [=](Db& db) { return UnrunItemsRows(db, from, to); });
    RegisterSource(QStringLiteral("crptUncutItemsReport"), [=](Db& db) { return UncutItemsRows(db, from, to, false); });
    RegisterSource(QStringLiteral("crptUncutPillowsReport"), [=](Db& db) { return UncutPillowsRows(db, from, to); });
    RegisterSource(QStringLiteral("crptUnrunFramesReport"), [=](Db& db) { return UnrunFramesRows(db, from, to); });
    RegisterSource(QStringLiteral("crptFrameWIPReport"), [=](Db& db) { return FrameWIPRows(db, from); });
    RegisterSource(QStringLiteral("crptWIPFabricReport"), [](Db& db) { return WIPFabricRows(db); });
    RegisterSource(QStringLiteral("crptFramePolyLegUsedReport"), [=](Db& db) { return FramePolyLegUsedRows(db, from, to); });
}

} // namespace oe::reports
