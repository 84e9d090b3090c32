#pragma once
// The sales commission reports: the commission rows the signed-in user
// last built (on this connection), previewed for every rep at once or
// written as one PDF file per rep, and the commission rules tied to
// particular styles.
#include "reports/ReportFrame.h"

namespace oe::reports {

// The user's commission rows, by rep, customer, invoice and line; with
// narrowToRep only the rows of that rep (the null and the empty rep are
// one).
Table SalesCommissionRows(Db& db, const QString& userName, bool narrowToRep = false, const QString& rep = {});
// The style rules in force now, leaving out the rules of style 1763.
Table SalesCommissionOddStyleRulesRows(Db& db);

// The report's settings: the date captions and which sections show.
ReportRun SalesCommissionRun(const QString& dateFrom, const QString& dateTo, bool showLineDetails, bool showOrderDetails);

void ShowSalesCommissionReport(Db& db, const QString& dateFrom, const QString& dateTo, bool showLineDetails,
                               bool showOrderDetails);
// Writes one PDF per rep into the commission export folder; answers the
// paths written, in the reps' order.
QStringList ExportSalesCommissionByRep(Db& db, const QString& dateFrom, const QString& dateTo, bool showLineDetails,
                                       bool showOrderDetails);
void ShowSalesCommissionOddStyleRulesReport(Db& db);

// The file name of a rep's PDF: the rep's name with blanks as "_" (or
// "NoRep"), then the two dates with "/" as "-", each part reduced to
// letters, digits, "-", "_" and "." so that the name stays a file of the
// folder.
QString CommissionFileName(const QString& rep, const QString& dateFrom, const QString& dateTo);
// The folder the PDFs go to: temp under the data folder, unless a test
// moved it (empty undoes that).
QString CommissionExportFolder();
void SetCommissionExportFolder(const QString& folder);

void RegisterCommissionSources();

} // namespace oe::reports
