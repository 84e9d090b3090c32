/*
 * Provides the shared plumbing for the reports: parsing of argument texts (dates, ID lists, quoted
 * text lists), ReportQuery to build and run a filtered SELECT, and the run sequence that builds,
 * fills and delivers a report. A caller builds a ReportQuery from a SELECT, adds conditions with
 * where and the filter helpers, sets tail, then calls rows. rows trims the columns it reads to the
 * set ReadColumnsScope publishes in a thread-local while BuildReport fetches the main rows.
 * BuildReport fills any work table first, then reads the main and subreport rows, binds them and
 * sets the texts. RunReport adds the permission check and delivery on top of it.
 */
#include "reports/ReportFrame.h"

#include "db/ReadTogether.h"
#include "report/FieldDefFile.h"

#include <QLocale>
#include <optional>

namespace oe::reports {

using namespace report;

// An empty argument, or one equal to any sentinel, means no condition is added.
bool NoFilter(const QString& arg, const QStringList& sentinels)
{
    return arg.isEmpty() || sentinels.contains(arg);
}

// Tries M/d/yyyy, then M/d/yy, then an ISO date in the first ten characters, so a date followed by
// a time still parses. Any other text throws Failure.
QDate DateArg(const QString& text)
{
    const QString t = text.trimmed();
    for (const char* f : {"M/d/yyyy", "M/d/yy"}) {
        QDate d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid()) {
            // With a two-digit year, 30 and above stay in the 1900s and anything below 30 moves to
            // the 2000s.
            if (QString::fromLatin1(f).endsWith("/yy") && d.year() < 1930)
                d = d.addYears(100);
            return d;
        }
    }
    const QDate iso = QDate::fromString(t.left(10), Qt::ISODate);
    if (iso.isValid())
        return iso;
    throw Failure(QStringLiteral("\"%1\" is not a date.").arg(text));
}

QString DateText(const QDate& d) { return d.toString(QStringLiteral("M/d/yyyy")); }

QString DateRangeText(const QString& from, const QString& to) { return from + QStringLiteral(" - ") + to; }

// Returns an SQL expression giving "week-day" for the date column, or an empty text when the date
// is null. With the dialect's weekday w, the day part is 7 when w is 1 and w − 1 otherwise, and
// the week is taken after moving the date 6 − w days; for w = 3, the date moves 3 days ahead and
// the text ends in "-2".
QString ScheduleNumberSql(const Dialect& d, const QString& date)
{
    const QString weekday = d.weekday(date);
    const QString friday = d.addDays(date, QStringLiteral("(6 - ") + weekday + QStringLiteral(")"));
    return QStringLiteral("CASE WHEN %1 IS NULL THEN '' ELSE CAST(%2 AS TEXT) || '-' || CAST(CASE WHEN %3 = 1 THEN 7 ELSE %3 - 1 END AS TEXT) END")
        .arg(date, d.weekOfYear(friday), weekday);
}

// Empty parts are skipped, so "3,,7" gives 3 and 7. A blank part such as " " is not empty, fails
// to parse and throws Failure.
QList<qint64> IdListArg(const QString& arg)
{
    QList<qint64> ids;
    for (const QString& part : arg.split(',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 id = part.trimmed().toLongLong(&ok);
        if (!ok)
            throw Failure(QStringLiteral("\"%1\" is not a list of IDs.").arg(arg));
        ids << id;
    }
    return ids;
}

// Removes one pair of enclosing single quotes from each trimmed part; "'a', b" gives a and b, and
// a lone quote is kept as it stands.
QStringList TextListArg(const QString& arg)
{
    QStringList texts;
    for (QString part : arg.split(',', Qt::SkipEmptyParts)) {
        part = part.trimmed();
        if (part.size() >= 2 && part.startsWith('\'') && part.endsWith('\''))
            part = part.mid(1, part.size() - 2);
        texts << part;
    }
    return texts;
}

ReportQuery::ReportQuery(Db& db, QString select) : db_(db), select_(std::move(select)) {}

// Named from the number of parameters already held, so two bound values make the next one ":f3".
// Names passed to where must not follow this pattern, or they could collide.
QString ReportQuery::next() { return QStringLiteral(":f%1").arg(params_.size() + 1); }

ReportQuery& ReportQuery::where(const QString& condition, const Params& params)
{
    conditions_ << condition;
    params_.insert(params_.end(), params.begin(), params.end());
    return *this;
}

// Every occurrence of placeholder in the condition is renamed to the fresh parameter, so the same
// value can be used more than once.
ReportQuery& ReportQuery::filter(const QString& arg, const QString& condition, const QString& placeholder,
                                 const QVariant& value, const QStringList& sentinels)
{
    if (NoFilter(arg, sentinels))
        return *this;
    const QString p = next();
    conditions_ << QString(condition).replace(placeholder, p);
    params_.push_back({p, value});
    return *this;
}

// The argument must parse as a whole number; otherwise Failure is thrown before any condition is
// added.
ReportQuery& ReportQuery::id(const QString& arg, const QString& column, const QStringList& sentinels)
{
    if (NoFilter(arg, sentinels))
        return *this;
    bool ok = false;
    const qint64 v = arg.trimmed().toLongLong(&ok);
    if (!ok)
        throw Failure(QStringLiteral("\"%1\" is not an ID.").arg(arg));
    return filter(arg, column + QStringLiteral(" = :v"), QStringLiteral(":v"), v);
}

// Only an empty argument is skipped here; there are no sentinels.
ReportQuery& ReportQuery::idList(const QString& arg, const QString& column)
{
    if (arg.isEmpty())
        return *this;
    const QString p = next();
    conditions_ << db_.dialect().inList(column, p);
    params_.push_back({p, QVariant::fromValue(SqlList::ids(IdListArg(arg)))});
    return *this;
}

ReportQuery& ReportQuery::textList(const QString& arg, const QString& column)
{
    if (arg.isEmpty())
        return *this;
    const QString p = next();
    conditions_ << db_.dialect().inList(column, p, true);
    params_.push_back({p, QVariant::fromValue(SqlList::strings(TextListArg(arg)))});
    return *this;
}

// The argument is wrapped in % on both sides, so it matches anywhere in the column.
ReportQuery& ReportQuery::contains(const QString& arg, const QString& column, const QStringList& sentinels)
{
    return filter(arg, column + QStringLiteral(" LIKE :v"), QStringLiteral(":v"), QStringLiteral("%") + arg + QStringLiteral("%"),
                  sentinels);
}

// Replaces any earlier tail rather than appending to it.
ReportQuery& ReportQuery::tail(const QString& text)
{
    tail_ = text;
    return *this;
}

ReportQuery& ReportQuery::sortMemory(const QString& amount)
{
    sortMemory_ = amount;
    return *this;
}

// The conditions are appended as one WHERE clause, so the SELECT must not have a top-level WHERE
// of its own.
QString ReportQuery::sql() const
{
    QString s = select_;
    if (!conditions_.isEmpty())
        s += QStringLiteral(" WHERE ") + conditions_.join(QStringLiteral(" AND "));
    if (!tail_.isEmpty())
        s += QLatin1Char(' ') + tail_;
    return s;
}

namespace {
// The columns the running report reads, while its main rows are fetched.
thread_local const std::set<QString>* tReadColumns = nullptr;

// Restores the previous pointer on exit, so nested scopes unwind correctly and an exception cannot
// leave a stale set behind.
class ReadColumnsScope {
public:
    explicit ReadColumnsScope(const std::set<QString>* columns) : before_(tReadColumns) { tReadColumns = columns; }
    ~ReadColumnsScope() { tReadColumns = before_; }
    ReadColumnsScope(const ReadColumnsScope&) = delete;
    ReadColumnsScope& operator=(const ReadColumnsScope&) = delete;

private:
    const std::set<QString>* before_;
};
} // namespace

// The column set is captured when rows is called, so only a call made inside a ReadColumnsScope is
// trimmed.
Table ReportQuery::rows() const
{
    const std::set<QString>* keep = tReadColumns;
    auto read = [&] {
        Query q = db_.prepare(sql());
        q.bind(params_).exec();
        return Table::fromQuery(q, keep);
    };
    // When the dialect has no per-transaction sort-memory statement, the request is ignored and
    // the query runs plainly.
    const QString memory = sortMemory_.isEmpty() ? QString() : db_.dialect().sortMemoryForTransaction();
    if (memory.isEmpty())
        return read();
    Table t;
    // The memory setting and the query run in the same transaction, which is where the setting
    // applies.
    ReadTogether(db_, [&] {
        db_.scalar(memory, {{QStringLiteral(":memory"), sortMemory_}});
        t = read();
    });
    return t;
}

Output PreviewOrPrint(bool preview)
{
    Output o;
    o.preview = preview;
    o.copies = 1;
    return o;
}

// A work table is filled and committed in its own transaction before any rows are read, so the row
// query can see it.
std::shared_ptr<Report> BuildReport(Db& db, const ReportRun& run, const RowSource& rows)
{
    if (run.workTable)
        db.transact([&] { run.workTable(db); });
    auto report = Report::create(run.definition);
    for (const auto& [n, text] : run.formulas)
        report->setFormula(n, text);
    // A wide query's columns that the report never reads are left out of its
    // rows; the field definition file describes them all.
    Table main;
    std::optional<Table> sub;
    const std::set<QString> read = ReadMainColumns(report->definition());
    auto readRows = [&] {
        {
            // Trimming is skipped when a field definition file is written, because that file must
            // list every column; subreport rows are never trimmed.
            ReadColumnsScope scope(run.fieldDefFile.isEmpty() ? &read : nullptr);
            main = rows(db);
        }
        if (run.subreportRows)
            sub = run.subreportRows(db);
    };
    // A subreport's rows are read in the main rows' transaction, so that
    // both show the same moment.
    if (run.subreportRows)
        ReadTogether(db, readRows);
    else
        readRows();
    // Written from the untrimmed rows, before they are moved into the report.
    if (!run.fieldDefFile.isEmpty())
        WriteFieldDefFile(main, FieldDefPath(run.fieldDefFile), true);
    report->bind(std::move(main));
    if (sub)
        report->bindSubreport(run.subreport, std::move(*sub));
    // Every text is set before the output: the viewer draws at once.
    SetCompanyHeader(*report, run.header);
    for (const auto& [element, text] : run.texts)
        report->setText(element, text);
    for (const auto& [name, on] : run.suppressed)
        report->setSuppressed(name, on);
    for (const auto& [name, on] : run.second)
        report->setSecond(name, on);
    return report;
}

std::shared_ptr<Report> RunReport(Db& db, const ReportRun& run, const RowSource& rows)
{
    // Returns null without building anything when a permission is named and the check fails.
    if (!run.permission.isEmpty() && !ReportPermission(db, run.permission))
        return nullptr;
    Busy busy;
    auto report = BuildReport(db, run, rows);
    Deliver(report, run.output, run.pdfPath);
    return report;
}

// The subreport table is filled only when a subreport source is given; otherwise it stays empty.
void RegisterSource(const QString& definition, RowSource rows, RowSource subreportRows)
{
    RegisterReportSource(definition, [rows = std::move(rows), sub = std::move(subreportRows)](Db& db) {
        BoundTables t{rows(db), std::nullopt};
        if (sub)
            t.subreport = sub(db);
        return t;
    });
}

} // namespace oe::reports
