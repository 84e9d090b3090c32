#pragma once
// The database layer: one connection to SQLite (the sqlite3 C API) or
// PostgreSQL (libpq's extended protocol), statements prepared once per
// connection and reused, every value sent as a parameter and never inside
// the statement text, values typed the same on both engines (see
// ColumnTypes.h), results read row by row, an ambient nestable transaction,
// bounded retry of lock conflicts, and one error type.

#include "db/ColumnTypes.h"
#include "db/Dialect.h"
#include "db/Failure.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace oe {

// Every database failure becomes this one type. Its text never holds the
// connection string or a password.
class DbError : public Failure {
public:
    DbError(const QString& text, QString nativeCode = {}, bool retryable = false);
    QString nativeCode() const { return code_; }
    bool retryable() const { return retryable_; }

private:
    QString code_;
    bool retryable_;
};

// A list of IDs or texts bound as one parameter; the SQL uses
// Dialect::inList(":name") where it would otherwise write IN (...).
struct SqlList {
    QVariantList values;
    bool texts = false;
    static SqlList ids(const QList<qint64>& v);
    static SqlList strings(const QStringList& v);
};

using Param = std::pair<QString, QVariant>;
using Params = std::vector<Param>;

class Db;
namespace detail {
class Connection;
}

// One prepared statement taken from the connection's cache. Values are bound
// by name (":name"; a name may appear more than once in the statement); a
// value of a kind the engines store differently (dates, flags, lists) is
// converted here. A result is read row by row as next() asks for it, so a
// caller that streams a large result never holds the whole of it.
class Query {
public:
    Query(Query&&) noexcept;
    Query& operator=(Query&&) = delete;
    ~Query();

    Query& bind(const QString& name, const QVariant& value);
    Query& bind(const Params& params);
    // Runs the statement; throws DbError.
    Query& exec();
    bool next();
    // Column by position or by name (letter case does not matter).
    QVariant value(int i) const;
    QVariant value(const QString& column) const;
    // Column i's text as the engine holds it, without a copy, for reading
    // many text or whole-number columns fast (a date, a flag or a fraction
    // reads otherwise through value()); it stands until next(). A null view
    // for NULL.
    QUtf8StringView text(int i) const;
    // Column i as value(i) reads it: whether it is NULL, and its
    // toLongLong() and toDouble(), without a QVariant (0 for NULL), for
    // reading many rows fast.
    bool isNull(int i) const;
    qint64 whole(int i) const;
    double number(int i) const;
    // Result column names in the case the statement wrote them.
    QStringList columns() const;
    qint64 rowsAffected() const;

private:
    friend class Db;
    struct Cached;
    Query(Db* db, Cached* c);
    // Throws DbError naming the field when a column the placeholder goes
    // into cannot hold the value.
    void refuseWhatColumnsCannotHold(int placeholder, const QVariant& v);
    Db* db_;
    Cached* c_;
};

// A row copied out of a result.
class Row {
public:
    Row() = default;
    Row(std::shared_ptr<const QStringList> cols, QVariantList vals);
    QVariant value(const QString& column) const;
    QVariant value(int i) const { return vals_.value(i); }
    QVariant operator[](const QString& column) const { return value(column); }
    bool isNull(const QString& column) const { return value(column).isNull(); }
    const QStringList& columns() const;
    int size() const { return int(vals_.size()); }

private:
    std::shared_ptr<const QStringList> cols_;
    QVariantList vals_;
};

class Transaction;

class Db {
public:
    // Opens a connection from a connection string: "sqlite:PATH" (a relative
    // PATH is taken from baseDir) or "postgresql://host:port/db?user=...".
    // An SQLite file that does not exist is refused, never created. Throws
    // DbError with the engine's reason (without the string itself).
    static std::unique_ptr<Db> open(const QString& connectionString, const QString& baseDir = {});
    // As open(), but creates a missing SQLite file (readable by its owner
    // only, in folders made for the owner only). A PostgreSQL database is
    // created on its server, so this opens it as open() does.
    static std::unique_ptr<Db> create(const QString& connectionString, const QString& baseDir = {});
    // False when the connection string names an SQLite file that is not
    // there; a PostgreSQL database counts as there.
    static bool exists(const QString& connectionString, const QString& baseDir = {});
    ~Db();
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    Engine engine() const { return engine_; }
    const Dialect& dialect() const { return dialect_; }

    // A prepared statement from the cache (prepared on first use).
    Query prepare(const QString& sql);

    // Conveniences over prepare/bind/exec.
    qint64 exec(const QString& sql, const Params& params = {});
    QVariant scalar(const QString& sql, const Params& params = {});
    std::optional<Row> one(const QString& sql, const Params& params = {});
    std::vector<Row> all(const QString& sql, const Params& params = {});
    // Runs an INSERT and answers the new row's key ("RETURNING <key>" is
    // added; the key is ID except on the few tables keyed otherwise).
    qint64 insert(const QString& sql, const Params& params = {}, const QString& keyColumn = QStringLiteral("ID"));

    // Runs fn in a transaction. Inside another transaction it joins it;
    // outermost, a lock conflict (deadlock, serialization failure, busy
    // database) rolls back and runs fn again, up to maxAttempts times.
    void transact(const std::function<void()>& fn, int maxAttempts = 5);
    bool inTransaction() const { return depth_ > 0; }
    // For tests: runs after each run of an outermost transact() body, before
    // the commit, with the attempt's number (1 for the first). What it
    // throws ends that attempt as a failure of the body would.
    void setBeforeCommitHook(std::function<void(int attempt)> hook) { beforeCommit_ = std::move(hook); }

    // True when the table exists (any letter case).
    bool tableExists(const QString& table);
    QStringList tables();

    // Statements executed since the connection opened (for tests and bench).
    qint64 statementCount() const { return statements_; }

    // For tests only: when on, the first attempt of every outermost
    // transact() fails at its commit with a retryable error, so every
    // transaction body is run twice and a value it keeps from a rolled-back
    // attempt shows.
    static void setFailFirstCommit(bool on);
    static bool failFirstCommit();

private:
    friend class Query;
    friend class Transaction;
    Db(Engine e, std::unique_ptr<detail::Connection> conn);
    static std::unique_ptr<Db> openWith(const QString& connectionString, const QString& baseDir, bool create);
    void begin();
    void commit();
    void rollback();
    // After a rollback of a transaction that ran DDL: statements prepared
    // meanwhile are prepared again on their next use.
    void forgetSchemaIfChanged();
    void raw(const QString& sql);

    Engine engine_;
    Dialect dialect_;
    std::unique_ptr<detail::Connection> conn_;
    QHash<QString, Query::Cached*> cache_;
    int depth_ = 0;
    bool inTransact_ = false;
    bool schemaChanged_ = false;  // the open transaction ran DDL  // inside transact(), which times the whole action
    bool rollbackOnly_ = false;
    qint64 statements_ = 0;
    std::function<void(int)> beforeCommit_;
};

// RAII guard for the ambient transaction. The outermost guard begins and,
// on commit(), commits; an inner guard joins. A guard destroyed without
// commit() rolls back (the outermost at once, an inner one by marking the
// whole transaction for rollback).
class Transaction {
public:
    explicit Transaction(Db& db);
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Db& db_;
    bool done_ = false;
};

// Throws DbError with the message a save would give ("Quantity is too
// large.") when table.column cannot hold the value; for a check at entry,
// before anything is computed from the value.
void RefuseWhatColumnCannotHold(const QString& table, const QString& column, const QVariant& value);

// Value helpers that read what either engine returns.
QDateTime toDateTime(const QVariant& v);
QDate toDate(const QVariant& v);
bool toFlag(const QVariant& v);

} // namespace oe
