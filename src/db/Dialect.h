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
    // The expression as text that compares as the catalogue's text does,
    // without regard to letter case.
    QString castText(const QString& expr) const;

private:
    Engine e_;
};

} // namespace oe
