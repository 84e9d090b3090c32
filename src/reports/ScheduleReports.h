#pragma once
// The production schedule reports: the production, supply and BOM
// schedules, open order lines by ship date, one schedule as entered, the
// orders in production, the cut schedules, the order schedule of materials,
// the style tickets and quick labels, and the work-in-progress, uncut and
// unrun reports. Each Print.../Show... procedure runs its report; each
// ...Rows function gives the rows it binds. Dates are the texts the screens
// pass ("3/7/2024"); ID texts and ID lists are bound, never put into SQL.
#include "reports/ReportFrame.h"

namespace oe::reports {

// Production and supply schedule: schedule items of active lines marked
// for the schedule print-out, optionally of one line.
Table ScheduleReportRows(Db& db, const QString& dateFrom, const QString& dateTo, const QString& lineId);
// One row per schedule date, line, SKU and material line shown on the
// schedule reports.
Table ScheduleBOMReportRows(Db& db, const QString& dateFrom, const QString& dateTo);
// Every line of the open orders whose requested ship date is in the range.
Table OrderProductionScheduleRows(Db& db, const QString& dateFrom, const QString& dateTo);
// One schedule's items, every line.
Table ScheduleEntryReportRows(Db& db, const QString& scheduleId);
// The scheduled order lines of the range, once per load that carries them.
Table SalesOrdersInProductionRows(Db& db, const QString& dateFrom, const QString& dateTo);

void PrintScheduleReport(Db& db, const QString& dateFrom, const QString& dateTo, bool preview, bool supplySchedule,
                         const QString& lineId);
void PrintScheduleBOMReport(Db& db, const QString& dateFrom, const QString& dateTo, bool preview);
void ShowOrderProductionScheduleReport(Db& db, const QString& dateFrom, const QString& dateTo);
void ShowScheduleEntryReport(Db& db, const QString& scheduleId);
void PrintSalesOrdersInProductionReport(Db& db, const QString& dateFrom, const QString& dateTo, bool summaryOnly,
                                        bool preview);

// Cut schedules: every material line of the scheduled SKUs on the lines
// marked for the cut schedule, with the fabric's bin.
Table CutScheduleRows(Db& db, const QString& dateFrom, const QString& dateTo, const QString& lineId);
Table CutScheduleByLineRows(Db& db, const QString& dateFrom, const QString& dateTo);
// The warehouse locations of received, not deleted fabric rolls with yards.
Table RollLocationRows(Db& db);
Table OrderCutScheduleRows(Db& db, const QString& orderIdList);

void PrintCutSchedule(Db& db, const QString& dateFrom, const QString& dateTo, bool preview, const QString& lineId);
void PrintCutScheduleByLine(Db& db, const QString& dateFrom, const QString& dateTo, bool preview, bool withRollLocations);
void PrintOrderCutSchedule(Db& db, const QString& orderIdList, bool preview);

// Order schedule of materials: by schedule date range, with the plant of
// the line; or for listed orders, through the connection's
// tmpOrderScheduleReport2.
Table OrderScheduleRows(Db& db, const QString& dateFrom, const QString& dateTo);
void FillOrderScheduleForOrders(Db& db, const QString& orderIdList);
Table OrderScheduleWorkRows(Db& db);
void PrintOrderSchedule(Db& db, const QString& dateFrom, const QString& dateTo, bool preview);
void PrintOrderScheduleForOrders(Db& db, const QString& orderIdList, bool preview);

// Style tickets: one row per unit in the connection's
// tmpScheduleLabelReport, written by one statement.
enum class TicketKind { Small, Big, Variant, Badcock };
// Empties the work table and writes one schedule's ticket rows; answers
// the rows written.
qint64 FillStyleTickets(Db& db, const QString& scheduleId, TicketKind kind);
// The work table in print order.
Table ScheduleLabelRows(Db& db);
void PrintStyleTickets(Db& db, const QString& scheduleId, bool preview);
void PrintStyleTicketsBig(Db& db, const QString& scheduleId, bool preview);
void PrintStyleTicketsVariant(Db& db, const QString& scheduleId, bool preview);
void PrintStyleTicketsBadcock(Db& db, const QString& scheduleId, bool preview);
void PrintQuickLabels(Db& db, bool preview);
void PrintQuickLabelsBig(Db& db, bool preview);

// Work in progress, uncut and unrun.
inline const char* const kFrameTrackingStartDate = "7/21/15";
inline const char* const kUnitScanStartDate = "7/15/15";
inline const char* const kWipFabricStartDate = "1/1/2015";
Table UnrunItemsRows(Db& db, const QString& dateFrom, const QString& dateTo);
Table UncutItemsRows(Db& db, const QString& dateFrom, const QString& dateTo, bool pillowsOnly);
Table UncutPillowsRows(Db& db, const QString& dateFrom, const QString& dateTo);
// The from-date the unrun frames report uses: never before the unit scan start.
QString UnrunFramesFrom(const QString& dateFrom);
Table UnrunFramesRows(Db& db, const QString& dateFrom, const QString& dateTo);
Table FrameWIPRows(Db& db, const QString& asOfDate);
Table WIPFabricRows(Db& db);
Table FramePolyLegUsedRows(Db& db, const QString& dateFrom, const QString& dateTo);

void ShowUnrunItemsReport(Db& db, const QString& dateFrom, const QString& dateTo);
void ShowUncutItemsReport(Db& db, const QString& dateFrom, const QString& dateTo, bool showBOMSection, bool pillowsOnly);
void ShowUncutPillowsReport(Db& db, const QString& dateFrom, const QString& dateTo);
void ShowUnrunFramesReport(Db& db, const QString& dateFrom, const QString& dateTo);
void ShowFrameWIPReport(Db& db, const QString& asOfDate);
void ShowWIPFabricReport(Db& db);
void ShowFramePolyLegUsedReport(Db& db, const QString& dateFrom, const QString& dateTo);

// Registers the schedule reports' rows for the definitions check.
void RegisterScheduleReportSources();

} // namespace oe::reports
