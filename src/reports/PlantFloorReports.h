#pragma once
// The plant-floor reports: run time and upholstery rates, daily production
// by hour of the day, the end-of-line issues, production days, the shipper
// and stager scans, the upholstery line pull sheet and the cut history.
// Each Show... procedure previews its report; each ...Rows function gives
// the rows it binds. Dates are the texts the screens pass ("3/7/2024").
#include "reports/ReportFrame.h"

namespace oe::reports {

// The SQL of the hour of the day, 0 to 23, of a date-time expression
// (DATEPART(HOUR, d)).
QString HourSql(const Dialect& d, const QString& expr);
// The SQL of DATEDIFF(SECOND, start, end): the second boundaries crossed
// from start to end (fractions of a second dropped from both), negative
// when end is earlier; null when either is null.
QString SecondDiffSql(const Dialect& d, const QString& start, const QString& end);

// ---- Run time and upholstery rates

// An average run time in whole seconds as the plant writes it: minutes,
// ".", the remaining seconds, without leading zeros (125 s is "2.5", 170 s
// "2.50").
QString RunTimeText(qint64 seconds);

// Per scheduled line and style: the gaps between consecutive end-of-line
// scans of the units scheduled in the range, measured on the line that
// scanned them from the scan before in time (of any unit), the gaps over
// `maxSeconds` left out; their count and average. Gaps come out of C++,
// so they read the same on both engines.
Table StyleRunTimeRows(Db& db, const QString& dateFrom, const QString& dateTo, const QString& maxSeconds);
Table SKURunTimeLogRows(Db& db, const QString& dateFrom, const QString& dateTo);
Table ItemDetailUpholsteryRows(Db& db);

void ShowStyleRunTimeReport(Db& db, const QString& dateFrom, const QString& dateTo, const QString& maxSeconds);
void ShowSKURunTimeLogReport(Db& db, const QString& dateFrom, const QString& dateTo);
void ShowItemDetailUpholsteryReport(Db& db);

// ---- Daily production

enum class ProductionDetail { Line, Style, StyleFabric };
// One row per day and line (or style and line, or SKU names and line) of
// the units scanned at the end of the line in the range, counted in eleven
// hour buckets, with what the schedule planned for that day and line.
Table DailyProductionRows(Db& db, const QString& dateFrom, const QString& dateTo, ProductionDetail detail);

void ShowDailyProductionReport(Db& db, const QString& dateFrom, const QString& dateTo);
void ShowDailyProductionByStyleReport(Db& db, const QString& dateFrom, const QString& dateTo);
void ShowDailyProductionByStyleFabricReport(Db& db, const QString& dateFrom, const QString& dateTo);

// ---- Plant-floor scans and issues

Table EOLIssueRows(Db& db, const QString& dateFrom, const QString& dateTo);
// One row per order entered in the range (not void, without non-inventory
// styles), with its last schedule and ship dates; customerId empty for all.
Table ProductionDaysRows(Db& db, const QString& customerId, const QString& dateFrom, const QString& dateTo);
Table ProductionShipperRows(Db& db, const QString& dateFrom, const QString& dateTo, bool excludeRemoved);
Table StagerProductionRows(Db& db, const QString& dateFrom, const QString& dateTo);

void ShowEOLIssueReport(Db& db, const QString& dateFrom, const QString& dateTo);
void ShowProductionDaysReport(Db& db, const QString& customerId, const QString& dateFrom, const QString& dateTo);
void ShowProductionShipperReport(Db& db, const QString& dateFrom, const QString& dateTo, bool showDetails, bool excludeRemoved);
void ShowStagerProductionReport(Db& db, const QString& dateFrom, const QString& dateTo, bool showDetails);

// ---- Upholstery line pull sheet and cut history

// Per schedule date, line and raw material of the chosen categories (less
// the excluded raw materials): the quantity the scheduled units need.
Table UpholsteryLinePullSheetRows(Db& db, const QString& dateFrom, const QString& dateTo);
Table StyleCoverPatternCutHistoryRows(Db& db, const QString& dateFrom, const QString& dateTo);

void ShowUpholsteryLinePullSheetReport(Db& db, const QString& dateFrom, const QString& dateTo);
void ShowStyleCoverPatternCutHistoryReport(Db& db, const QString& dateFrom, const QString& dateTo);

// The pull sheet's lasting choices, as its dialog lists them: every
// raw-material category, and every raw material of the saved categories,
// by name, each marked when it is saved as chosen (or excluded).
struct PullSheetChoice {
    qint64 id;
    QString name;
    bool checked;
};
std::vector<PullSheetChoice> PullSheetCategoryChoices(Db& db);
std::vector<PullSheetChoice> PullSheetMaterialChoices(Db& db);
// Each save is one transaction, so a pull sheet run meanwhile sees the old
// choices or the new ones, never an empty or half-written table. The
// categories are replaced whole; the exclusions of the listed raw
// materials are replaced, and those of raw materials not listed (their
// category is not chosen now) are kept for when it is chosen again.
void SavePullSheetCategories(Db& db, const QList<qint64>& categoryIds);
void SavePullSheetExclusions(Db& db, const QList<qint64>& listedIds, const QList<qint64>& excludedIds);

// Registers these reports' rows for the definitions check.
void RegisterPlantFloorReportSources();

} // namespace oe::reports
