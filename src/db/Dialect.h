#pragma once
// The SQL that differs between SQLite and PostgreSQL, written once.
#include <QString>

namespace oe {

enum class Engine { SQLite, PostgreSQL };

// The SQL that differs between the engines. Each function returns a
// fragment of SQL text made only of fixed words and the expressions passed
// in by the caller (never values).
class Dialect {
public:
    explicit Dialect(Engine e) : e_(e) {}
    Engine engine() const { return e_; }
    // The server's clock at the moment the statement runs.
    QString now() const;
    // Today's date on the server.
    QString today() const;
    // "x IN (list)" for a list bound with SqlList; the placeholder is ":name".
    QString inList(const QString& expr, const QString& placeholder, bool texts = false) const;
    // Appended to a SELECT that reads rows it will then write.
    QString forUpdate() const;
    // A statement that lets each sort and hash of the rest of the open
    // transaction use the memory bound as :memory ("64MB") before it spills
    // to disk; the empty text where the engine has no such limit (SQLite).
    QString sortMemoryForTransaction() const;
    // Date part of a date-time expression, comparable with a bound QDate.
    QString dateOnly(const QString& expr) const;
    // Day difference end - start, as SQL Server's DATEDIFF(day, ...).
    QString dayDiff(const QString& start, const QString& end) const;
    // Length ignoring trailing blanks, as SQL Server's LEN.
    QString len(const QString& expr) const;
    // Rounds half away from zero, as SQL Server's ROUND.
    QString round(const QString& expr, int digits) const;
    // Compares two expressions without regard to letter case.
    QString equalsNoCase(const QString& a, const QString& b) const;
    // The value to bind for LIKE '%text%' as SQL Server reads it: "%" and
    // "_" typed in the text stay wildcards, and a backslash is a plain
    // character, as it is on SQLite (PostgreSQL reads it as an escape, so it
    // is doubled there). Not a fragment of SQL: the caller binds it.
    QString containsPattern(const QString& text) const;
    // The expression as text that compares as the catalogue's text does,
    // without regard to letter case.
    QString castText(const QString& expr) const;

    // Dates as SQL Server counts them. Each takes a date or date-time
    // expression (a column, or a placeholder bound to a QDate/QDateTime).
    //
    // Week of the year with Sunday as the first day: week 1 holds 1 January
    // and every Sunday starts a new week (DATEPART(WEEK, d)).
    QString weekOfYear(const QString& expr) const;
    // Day of the week, Sunday 1 to Saturday 7 (DATEPART(WEEKDAY, d)).
    QString weekday(const QString& expr) const;
    // Sundays crossed going from start to end (DATEDIFF(WEEK, start, end)):
    // Saturday to the next day is 1, Sunday to Saturday of the same week 0.
    QString weekDiff(const QString& start, const QString& end) const;
    // DATEADD(DAY, n, d) and DATEADD(MONTH, n, d); n is an integer
    // expression. Adding months keeps the day, or takes the month's last
    // day when the month is shorter (31 January + 1 month is 28 or 29
    // February). The time of day is kept.
    QString addDays(const QString& expr, const QString& n) const;
    QString addMonths(const QString& expr, const QString& n) const;
    // DATEPART(DAY/MONTH/YEAR, d) as integers.
    QString day(const QString& expr) const;
    QString month(const QString& expr) const;
    QString year(const QString& expr) const;

    // The day ranges of the reports, for a date or date-time column and two
    // placeholders bound to QDates:
    // whole days: from the first moment of `from` up to, not including, the
    // first moment of the day after `to` (what "CAST(col AS DATE) BETWEEN"
    // means, and what the "12:00:01 AM"/"11:59:59 PM" texts meant to say);
    // it compares the column itself, so an index on it serves.
    QString dayRange(const QString& column, const QString& from, const QString& to) const;
    // bare dates: from midnight of `from` to midnight of `to`, both
    // included, as a column compared with a date text without a time.
    QString midnightRange(const QString& column, const QString& from, const QString& to) const;

    // CHARINDEX(find, text[, start]): the 1-based place of find in text,
    // without regard to letter case, from start on (a start below 1 counts
    // as 1); 0 when it is not there.
    QString charIndex(const QString& find, const QString& text, const QString& start = {}) const;
    // SUBSTRING(text, start, length), LEFT(text, n), RIGHT(text, n).
    QString substring(const QString& text, const QString& start, const QString& length) const;
    QString left(const QString& text, const QString& n) const;
    QString right(const QString& text, const QString& n) const;
    // ISNUMERIC(text): 1 when the text, blanks around it ignored, is a
    // number: an optional sign, digits with at most one decimal point (at
    // least one digit); 0 otherwise and for null. SQL Server's further
    // forms (currency signs, thousands commas, exponents) are not numbers
    // here.
    QString isNumeric(const QString& expr) const;
    // The whole number a text holds: digits only (at most 18, blanks around
    // ignored) give that number, anything else (a sign, a point, letters,
    // the empty text, null) gives NULL. For IDs read out of texts, which a
    // CAST would fail on.
    QString textToId(const QString& expr) const;

private:
    Engine e_;
};

} // namespace oe
