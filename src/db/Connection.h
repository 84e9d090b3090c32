#pragma once
// Inside the database layer: what Db asks of each engine's C API. Db keeps
// the statement cache, the transaction depth and the retries; a Connection
// runs statements, reads rows and types their values.
#include "db/ColumnTypes.h"
#include "db/Dialect.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace oe::detail {

// A statement with its ":name" placeholders replaced by the engine's
// numbered ones ($1 or ?1); names[i] is the name of parameter i+1, each name
// once however often the statement uses it.
struct Translated {
    QByteArray sql;
    QStringList names;  // without the leading colon
};
Translated translatePlaceholders(const QString& sql, Engine e);
// The characters that start and continue a name or placeholder in SQL.
bool identStart(QChar c);
bool identPart(QChar c);

// A result column: its name as the engine reports it, the table column it
// comes from (empty for an expression) and the type the engine declares.
struct ColumnInfo {
    QString name;
    QString table;
    QString column;
    ColumnType declared = ColumnType::Unknown;
};

// The type a column's values take: the catalogue's where it names the
// column, else the engine's declaration.
ColumnType resolveType(const ColumnInfo& c);

// Values in the engines' text forms, typed as `type` says. Text of a type
// it does not parse as comes back as text.
QVariant fromText(ColumnType type, const char* s, int len);
// A bound value as the text the engine stores ("2026-03-11T15:05:10.250"
// on SQLite, with a blank on PostgreSQL), for the kinds the engines keep
// as text.
QByteArray dateTimeText(const QDateTime& dt, Engine e);

// A column whose number an engine may read as it holds it: one with no
// conversion of its own (flags, dates, texts and bytes have one).
inline bool PlainNumber(ColumnType type)
{
    return type == ColumnType::Integer || type == ColumnType::Number || type == ColumnType::Unknown;
}

class Statement {
public:
    virtual ~Statement() = default;
    // Sets parameter i (0-based) for the next run; a null value binds NULL.
    virtual void bind(int i, const QVariant& v) = 0;
    // Runs the statement with the values bound. Throws DbError.
    virtual void run() = 0;
    // Moves to the next row; false after the last.
    virtual bool step() = 0;
    // Column i of the current row, as `type`.
    virtual QVariant value(int i, ColumnType type) const = 0;
    // The result's columns (known once the statement ran).
    virtual const std::vector<ColumnInfo>& columns() const = 0;
    virtual qint64 changes() const = 0;
    // Drops what is left of the result; the statement stays prepared.
    virtual void finish() = 0;
    // Column i of the current row as the engine's UTF-8 text, without a
    // copy; valid until the next step. False for NULL.
    virtual bool text(int i, const char*& s, qsizetype& n) const = 0;
    // Column i of the current row: whether it is NULL, and as value(i,
    // type) converts it to a whole number or a number, for reading many rows
    // without a QVariant each; an engine that can read them directly does.
    virtual bool isNull(int i) const = 0;
    virtual qint64 whole(int i, ColumnType type) const { return value(i, type).toLongLong(); }
    virtual double number(int i, ColumnType type) const { return value(i, type).toDouble(); }
};

class Connection {
public:
    virtual ~Connection() = default;
    // A statement of translated SQL. A direct one (DDL and the like, which
    // PostgreSQL does not prepare) takes no values and is sent as it stands
    // each time.
    virtual std::unique_ptr<Statement> prepare(const Translated& t, bool direct) = 0;
    // A statement without values whose result is not needed (BEGIN,
    // COMMIT, PRAGMA and the like).
    virtual void execute(const QByteArray& sql) = 0;
    // A user action starts: the time a locked database is waited for is
    // counted from here.
    virtual void startAction() {}
    // Whether a retry of a lock conflict still fits in the action's time.
    virtual bool timeLeft() const { return true; }
    // A transaction that changed the schema was rolled back: statements
    // prepared since may name types or tables that are gone, so each is
    // prepared (and described) again on its next use.
    virtual void forgetPrepared() {}
    // Depth of the transaction Db has open, so a lost connection can tell
    // whether a transaction was lost with it.
    int transactionDepth = 0;
    // Set when the connection was lost inside a transaction: every
    // statement is refused until the outermost guard ends, so nothing of
    // the rest of the action runs outside a transaction.
    bool transactionLost = false;
};

std::unique_ptr<Connection> openSqlite(const QString& path, bool create);
std::unique_ptr<Connection> openPostgres(const QString& uri);

} // namespace oe::detail
