#pragma once
// The frame every report procedure runs on: its arguments become bound
// values of one query, its rows come from one function (the same one its
// definitions check calls), and the run itself (permission, hourglass, new
// report, rows, company header, texts, switches, output) is one function
// driven by settings. The production reports are the same frame with their
// own settings: no permission of their own, date texts, section switches,
// work tables, and print instead of preview.
#include "db/Database.h"
#include "report/Report.h"
#include "report/Runner.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace oe::reports {

using report::Table;
using RowSource = std::function<Table(Db&)>;

// True when a filter argument asks for no filter: the empty text, or one of
// the sentinel texts ("**All Customers**" and the like) the procedure names.
bool NoFilter(const QString& arg, const QStringList& sentinels = {});

// A date argument: a date as the workstation writes it ("3/7/2024", also
// "3/7/24" and ISO). An empty or unreadable text is a failure.
QDate DateArg(const QString& text);
// A date as the dialogs hand it on: month/day/year.
QString DateText(const QDate& d);
// The one text of a range: from, " - ", to, as passed.
QString DateRangeText(const QString& from, const QString& to);
// The SQL of a production schedule's number "week-day" for a date
// expression: the week of the year (weeks begin on Sunday) of the Friday of
// the date's week, a hyphen, and the day, Monday 1 to Saturday 6, Sunday 7:
// Wednesday 10 January 2024 reads "2-3", Sunday 14 January 2024 "3-7". The
// empty text for a null date.
QString ScheduleNumberSql(const Dialect& d, const QString& date);

// One query of a report procedure: fixed text, then the conditions of the
// filters that are filled, then the tail (GROUP BY, ORDER BY). Every
// argument is bound; nothing is put into the SQL text.
class ReportQuery {
public:
    ReportQuery(Db& db, QString select);
    // A condition that always applies, with its values.
    ReportQuery& where(const QString& condition, const Params& params = {});
    // A condition with one placeholder, added when the argument is a filter.
    ReportQuery& filter(const QString& arg, const QString& condition, const QString& placeholder, const QVariant& value,
                        const QStringList& sentinels = {});
    // column = the ID the argument holds; an argument that is not a number
    // is a failure.
    ReportQuery& id(const QString& arg, const QString& column, const QStringList& sentinels = {});
    // column IN the IDs of "12,15,31", bound as one list.
    ReportQuery& idList(const QString& arg, const QString& column);
    // column IN the texts of "'Open','Partially Shipped'", bound as one list.
    ReportQuery& textList(const QString& arg, const QString& column);
    // column LIKE %arg%.
    ReportQuery& contains(const QString& arg, const QString& column, const QStringList& sentinels = {});
    // GROUP BY / ORDER BY, written last.
    ReportQuery& tail(const QString& text);
    // Runs the statement in a read-only transaction of its own (or the one
    // open) whose sorts may use `amount` of memory ("64MB") before they
    // spill to disk, where the engine bounds it.
    ReportQuery& sortMemory(const QString& amount);

    QString sql() const;
    const Params& params() const { return params_; }
    // The rows. Fetched as a report's main rows inside RunReport, they keep
    // only the columns its definition reads (a row source that needs another
    // column for its own ends reads it with Db, not through ReportQuery).
    Table rows() const;

private:
    QString next();
    Db& db_;
    QString select_;
    QStringList conditions_;
    QString tail_;
    Params params_;
    QString sortMemory_;
};

// The IDs of an ID-list argument; an item that is not a number is a failure.
QList<qint64> IdListArg(const QString& arg);
// The texts of a quoted list argument ('a','b').
QStringList TextListArg(const QString& arg);

using Texts = std::vector<std::pair<QString, QString>>;

// What one report procedure does beyond its rows.
struct ReportRun {
    QString definition;
    // Checked by the procedure itself; empty when its caller checks.
    QString permission;
    report::CompanyHeader header = report::CompanyHeader::FourLine;
    // Further texts, after the header, in order.
    Texts texts;
    // Sections or elements left out (true) or shown (false).
    std::vector<std::pair<QString, bool>> suppressed;
    // Sections' second on/off property.
    std::vector<std::pair<QString, bool>> second;
    // Formulas replaced, by number.
    std::vector<std::pair<int, QString>> formulas;
    // Written from the rows before they are bound (a name under ttx/).
    QString fieldDefFile;
    // Fills the procedure's work table before its rows are read; runs in
    // one transaction.
    std::function<void(Db&)> workTable;
    // The subreport and its rows.
    QString subreport;
    RowSource subreportRows;
    // Preview unless told otherwise; the production reports that can print
    // pass PreviewOrPrint(Preview).
    report::Output output;
    QString pdfPath;
};

// Preview, or print one copy without asking.
report::Output PreviewOrPrint(bool preview);

// Runs a report procedure: the permission (refused: the refusal and
// nothing else, answering nullptr), the hourglass, the work table, the
// rows, a new report of the definition with the rows bound, the company
// header, the texts, the switches and the output. The hourglass goes off
// again however the run ends; a failure goes on to the caller.
std::shared_ptr<report::Report> RunReport(Db& db, const ReportRun& run, const RowSource& rows);
// The middle of a run, for procedures that choose their output themselves:
// the work table, the rows, a new report with them bound, the header, the
// texts and the switches; no permission, hourglass or output.
std::shared_ptr<report::Report> BuildReport(Db& db, const ReportRun& run, const RowSource& rows);

// Registers a definition's rows for the definitions check: the same
// function the procedure reads its rows with.
void RegisterSource(const QString& definition, RowSource rows, RowSource subreportRows = {});

} // namespace oe::reports
