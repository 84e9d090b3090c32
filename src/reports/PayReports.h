#pragma once
// The piece-rate pay and ticket reports of the plant floor: the pay lines
// of pay scanning in three layouts, the upholstery units credited to their
// employees, the cut entries with the SKU's fabric yards, the frames built
// per employee; the bundle-ticket pay the schedule carries, the kits the
// ticket runs called for, the frame and sub-up rates, the styles and
// patterns with their ticket definitions, and the ticket definitions in the
// column order the ticket import reads back. Every argument is bound; date
// texts are "m/d/yyyy" as the dialogs pass them; quoted lists ("'a','b'")
// are bound as one list.
#include "reports/ReportFrame.h"

namespace oe::reports {

// Pay lines of pay scanning (both bundle and frame tickets), not deleted,
// whose production day is in the range; of one department unless the text
// is empty. detailOrder sorts by scan time within a day.
Table ProductionPayDataRows(Db& db, const QString& dateFrom, const QString& dateTo, const QString& department,
                            bool detailOrder);
void ShowProductionPayDataReport(Db& db, const QString& dateFrom, const QString& dateTo, const QString& department);
void ShowProductionPayDataReport2(Db& db, const QString& dateFrom, const QString& dateTo, const QString& department);
void ShowProductionPayDataExportReport(Db& db, const QString& dateFrom, const QString& dateTo, const QString& department);

// Units scanned into stock in the range, once per employee credited with
// them at one of the lines of lineList ("'Line 1','Line 2'"; empty lists
// nothing), with the SKU's upholstery rate.
Table ProductionPayUpholsteryRows(Db& db, const QString& dateFrom, const QString& dateTo, const QString& lineList);
void ShowProductionPayUpholsteryReport(Db& db, const QString& dateFrom, const QString& dateTo, bool showSNDetail,
                                       const QString& lineList);

// Cut entries of the range per cut team, with the SKU's fabric yards.
Table ProductionCutRows(Db& db, const QString& dateFrom, const QString& dateTo);
void ShowProductionCutReport(Db& db, const QString& dateFrom, const QString& dateTo);

// Frames credited to employees in the range at the style's frame rate. The
// entry's own ID is the column EntryID (the employee's is ID).
Table ProductionPayFrameRows(Db& db, const QString& dateFrom, const QString& dateTo);
void ShowProductionPayFrameReport(Db& db, const QString& dateFrom, const QString& dateTo);

// Scheduled units of the range times each bundle-ticket definition of the
// style and pattern, per line, style, pattern, ticket type and description.
Table BundleTicketPaySummaryRows(Db& db, const QString& dateFrom, const QString& dateTo);
void ShowBundleTicketPaySummaryReport(Db& db, const QString& dateFrom, const QString& dateTo, bool includeDetails);

// The kits of the ticket runs entered in the range, one row per run row
// with kits and per kit of its SKU.
Table ProductionKitUsageRows(Db& db, const QString& dateFrom, const QString& dateTo);
void ShowProductionKitUsageReport(Db& db, const QString& dateFrom, const QString& dateTo);

// Raw materials of the frame categories with their frame and sub-up rates.
Table FrameAndSubUpRateRows(Db& db);
void ShowFrameAndSubUpRateReport(Db& db);

// Every active style and pattern of its active SKUs with its active ticket
// definitions; a pattern without definitions shows once, without them.
Table StyleBundleTicketListingRows(Db& db);
void ShowStyleBundleTicketListingReport(Db& db);

// The ticket types a group word stands for (with letter case); empty for
// any other text.
QStringList TicketGroupTypes(const QString& ticketGroup);
// Active ticket definitions, of the sewing types when sewOnly, of the
// ticket types of ticketGroup (a group word or a quoted list of types;
// empty: every type), in the workbook's columns A to M.
Table BundleTicketExportRows(Db& db, bool sewOnly, const QString& ticketGroup);
void ShowBundleTicketExportReport(Db& db, bool sewOnly, const QString& ticketGroup);

// Registers the pay and ticket reports' rows for the definitions check.
void RegisterPayTicketReportSources();
void RegisterTicketReportSources();

} // namespace oe::reports
