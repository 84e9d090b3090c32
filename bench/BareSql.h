/*
 * Runs a benchmark's statements over a bare sqlite3 or libpq connection. OpenBare copies the layer
 * connection's settings and returns a BareSqlite or BarePg that holds the given statement texts,
 * usually passed through engineTexts first. run(id, values) binds the values to the statement at
 * position id in those texts and returns the first row and the changed-row count. SQLite prepares
 * every statement in its constructor, while PostgreSQL prepares each one on its first run. A busy
 * database, a lock, a serialization failure or a deadlock throws Conflict, and InTransaction
 * catches it, rolls back and runs the body again.
 */
#pragma once
// The bare side of the benchmarks that compare a service with the same
// statements sent straight through sqlite3 or libpq: values bound as the
// layer binds them, each statement prepared once per connection, on a
// connection with the layer's settings.
#include "PgConnect.h"
#include "db/Database.h"

#include "generator/Generator.h"

#include <QFile>
#include <QLocale>
#include <benchmark/benchmark.h>
#include <functional>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <memory>
#include <stdexcept>
#include <vector>

namespace oe::bench::bare {

using oe::Db;
using oe::Engine;

// A value as the layer binds it: whole numbers, doubles, texts (dates as
// the text the engine keeps) and NULL.
struct Value {
    // kind says which of whole, real and text holds the value; the other fields keep their
    // defaults, so a default-built Value is a NULL.
    enum Kind { Null, Whole, Real, Text } kind = Null;
    qint64 whole = 0;
    double real = 0;
    QByteArray text;
    Value() = default;
    // An int argument would be ambiguous between the qint64 and double constructors, so this
    // overload makes a literal such as 5 a Whole.
    Value(int v) : kind(Whole), whole(v) {}
    Value(qint64 v) : kind(Whole), whole(v) {}
    Value(double v) : kind(Real), real(v) {}
    Value(const char* v) : kind(Text), text(v) {}
    Value(QByteArray v) : kind(Text), text(std::move(v)) {}
};
using Values = std::vector<Value>;

// The first row of a result as texts (empty for NULL), and the rows changed.
struct Answer {
    std::vector<QByteArray> row;
    bool hasRow = false;
    // On SQLite this is sqlite3_changes64, which is the count from the connection's last completed
    // insert, update or delete, even after a SELECT.
    qint64 changed = 0;
};

// A busy database or a lock conflict: the scan is run again.
struct Conflict {};

class BareConnection {
public:
    virtual ~BareConnection() = default;
    virtual void plain(const char* sql) = 0;
    // Statement `id` of the texts given at the start, run with the values.
    virtual Answer run(size_t id, const Values& values) = 0;
};

// The texts with the engine's own clock and numbered placeholders ($1 on
// PostgreSQL, ?1 on SQLite) in place of NOW and $.
inline std::vector<QByteArray> engineTexts(const std::vector<QByteArray>& texts, Engine e)
{
    // SQLite's %f gives seconds with three decimals, the same millisecond precision as
    // timestamp(3) on PostgreSQL.
    const QByteArray now = e == Engine::PostgreSQL ? "CAST(clock_timestamp() AS timestamp(3))"
                                                   : "strftime('%Y-%m-%dT%H:%M:%f','now','localtime')";
    std::vector<QByteArray> out;
    // Each text is taken by value, so the replacements change a copy. For example, "VALUES ($1,
    // NOW)" on SQLite becomes "VALUES (?1, strftime(...))".
    for (QByteArray t : texts) {
        if (e == Engine::SQLite)
            t.replace('$', '?');
        out.push_back(t.replace("NOW", now));
    }
    return out;
}

class BareSqlite final : public BareConnection {
public:
    BareSqlite(const QString& path, const std::vector<std::pair<QByteArray, QByteArray>>& pragmas,
               const std::vector<QByteArray>& texts)
    {
        // The flags leave out SQLITE_OPEN_CREATE, so the file must already exist. NOMUTEX means
        // one thread at a time may use the connection.
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                            nullptr)
            != SQLITE_OK)
            throw std::runtime_error("bare sqlite3: cannot open");
        // The layer waits for a busy database up to 3 s in SQLite's own naps.
        sqlite3_busy_timeout(db_, 3000);
        for (const auto& [name, value] : pragmas)
            plain("PRAGMA " + name + "=" + value);
        for (const QByteArray& t : texts) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v3(db_, t.constData(), int(t.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr)
                != SQLITE_OK)
                throw std::runtime_error(std::string("bare sqlite3: ") + sqlite3_errmsg(db_));
            // A statement's index here is its index in texts, which is the id that run takes.
            statements_.push_back(st);
        }
    }
    ~BareSqlite() override
    {
        for (sqlite3_stmt* st : statements_)
            sqlite3_finalize(st);
        sqlite3_close_v2(db_);
    }
    void plain(const char* sql) override { plain(QByteArray(sql)); }
    void plain(const QByteArray& sql)
    {
        char* error = nullptr;
        const int rc = sqlite3_exec(db_, sql.constData(), nullptr, nullptr, &error);
        sqlite3_free(error);
        // Masking with 0xff strips the extended code, so SQLITE_BUSY_SNAPSHOT (517) becomes 5,
        // which is SQLITE_BUSY, and counts as a conflict.
        if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
            throw Conflict{};
        if (rc != SQLITE_OK)
            throw std::runtime_error(std::string("bare sqlite3: ") + sqlite3_errmsg(db_));
    }
    Answer run(size_t id, const Values& values) override
    {
        sqlite3_stmt* st = statements_[id];
        // Values bind from position 1. sqlite3_reset does not clear bindings, so any position
        // beyond values.size() keeps the value from the previous run.
        for (size_t i = 0; i < values.size(); ++i) {
            const Value& v = values[i];
            const int at = int(i) + 1;
            switch (v.kind) {
            case Value::Null: sqlite3_bind_null(st, at); break;
            case Value::Whole: sqlite3_bind_int64(st, at, v.whole); break;
            case Value::Real: sqlite3_bind_double(st, at, v.real); break;
            // SQLITE_TRANSIENT makes sqlite3 copy the bytes, so the Value may be destroyed before
            // the step.
            case Value::Text: sqlite3_bind_text(st, at, v.text.constData(), int(v.text.size()), SQLITE_TRANSIENT); break;
            }
        }
        Answer a;
        int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            a.hasRow = true;
            // A NULL column gives a null pointer and 0 bytes, which become an empty QByteArray.
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                a.row.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
            // The remaining rows are stepped through so the statement runs to completion and rc
            // ends at SQLITE_DONE or an error.
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            }
        }
        a.changed = sqlite3_changes64(db_);
        // The reset comes before any throw, so the statement can be run again after a Conflict.
        sqlite3_reset(st);
        if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
            throw Conflict{};
        if (rc != SQLITE_DONE)
            throw std::runtime_error(std::string("bare sqlite3: ") + sqlite3_errmsg(db_));
        return a;
    }

private:
    sqlite3* db_ = nullptr;
    std::vector<sqlite3_stmt*> statements_;
};

class BarePg final : public BareConnection {
public:
    BarePg(const QString& uri, const std::vector<std::pair<QByteArray, QByteArray>>& settings,
           const std::vector<QByteArray>& texts)
        : texts_(texts), prepared_(texts.size(), false)
    {
        conn_ = oe::bench::ConnectBarePg(uri);
        if (PQstatus(conn_) != CONNECTION_OK)
            throw std::runtime_error(std::string("bare libpq: ") + PQerrorMessage(conn_));
        // With the client encoding set to UTF8, the Text bytes are sent and read as UTF-8.
        PQsetClientEncoding(conn_, "UTF8");
        for (const auto& [name, value] : settings) {
            const char* params[] = {name.constData(), value.constData()};
            // set_config with false applies the setting for the whole session. Its result is
            // cleared without being checked.
            PQclear(PQexecParams(conn_, "SELECT set_config($1, $2, false)", 2, nullptr, params, nullptr, nullptr, 0));
        }
    }
    ~BarePg() override { PQfinish(conn_); }
    void plain(const char* sql) override { check(PQexec(conn_, sql), false); }
    Answer run(size_t id, const Values& values) override
    {
        // texts keeps each parameter's bytes alive until PQexecPrepared has read the pointers in
        // ptrs.
        std::vector<QByteArray> texts(values.size());
        std::vector<const char*> ptrs(values.size());
        for (size_t i = 0; i < values.size(); ++i) {
            const Value& v = values[i];
            switch (v.kind) {
            // continue skips the pointer assignment below, and libpq reads a null parameter
            // pointer as SQL NULL.
            case Value::Null: ptrs[i] = nullptr; continue;
            case Value::Whole: texts[i] = QByteArray::number(v.whole); break;
            // This gives the shortest text that reads back as the same double, so 0.1 becomes
            // "0.1".
            case Value::Real: texts[i] = QByteArray::number(v.real, 'g', QLocale::FloatingPointShortest); break;
            case Value::Text: texts[i] = v.text; break;
            }
            ptrs[i] = texts[i].constData();
        }
        // The name is "bare3" for id 3, and there is one prepared statement per id on this
        // connection.
        const QByteArray name = "bare" + QByteArray::number(qulonglong(id));
        if (!prepared_[id]) {
            // Typed as the layer types its values: integers, numerics for
            // doubles, the rest left to the statement.
            std::vector<Oid> types(values.size(), 0);
            // The types come from the values of the first call only, and later calls reuse them.
            // For example, 5 gives 23 (int4), 3000000000 gives 20 (int8), a double gives 1700
            // (numeric), and 0 leaves the type to the server.
            for (size_t i = 0; i < values.size(); ++i)
                if (values[i].kind == Value::Whole)
                    types[i] = values[i].whole >= INT32_MIN && values[i].whole <= INT32_MAX ? 23 : 20;
                else if (values[i].kind == Value::Real)
                    types[i] = 1700;
            // check throws if the prepare fails, so prepared_ stays false and the next run tries
            // to prepare again.
            check(PQprepare(conn_, name.constData(), texts_[id].constData(), int(values.size()), types.data()), false);
            prepared_[id] = true;
        }
        // Parameters and results are both sent in text form, because formats are null and
        // resultFormat is 0.
        return check(PQexecPrepared(conn_, name.constData(), int(values.size()), ptrs.data(), nullptr, nullptr, 0), true);
    }

private:
    // check takes ownership of r and clears it on every path. With read false, it returns an empty
    // Answer.
    Answer check(PGresult* r, bool read)
    {
        const ExecStatusType s = PQresultStatus(r);
        if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK) {
            const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
            const std::string why = PQresultErrorMessage(r);
            PQclear(r);
            // SQLSTATE 40001 is a serialization failure and 40P01 is a deadlock. Both become a
            // Conflict, so the transaction is retried.
            if (state && (std::string(state) == "40001" || std::string(state) == "40P01"))
                throw Conflict{};
            throw std::runtime_error("bare libpq: " + why);
        }
        Answer a;
        if (read) {
            a.hasRow = PQntuples(r) > 0;
            if (a.hasRow)
                for (int c = 0; c < PQnfields(r); ++c)
                    a.row.emplace_back(PQgetvalue(r, 0, c), PQgetlength(r, 0, c));
            const char* n = PQcmdTuples(r);
            // PQcmdTuples returns an empty string for a command that reports no count, which gives
            // 0 here.
            a.changed = n && *n ? atoll(n) : 0;
        }
        PQclear(r);
        return a;
    }
    PGconn* conn_ = nullptr;
    std::vector<QByteArray> texts_;
    std::vector<bool> prepared_;
};

// A bare connection to the layer's database with the settings the layer's
// connection runs with, read from it, and the statements prepared.
inline std::unique_ptr<BareConnection> OpenBare(Db& layer, Engine e, const QString& uri, const std::vector<QByteArray>& texts)
{
    std::vector<std::pair<QByteArray, QByteArray>> settings;
    if (e == Engine::SQLite) {
        for (const char* pragma : {"journal_mode", "synchronous", "foreign_keys", "mmap_size", "cache_size",
                                   "wal_autocheckpoint",
                                   "temp_store", "locking_mode"})
            settings.emplace_back(pragma, layer.scalar(QStringLiteral("PRAGMA %1").arg(QLatin1String(pragma)))
                                              .toString()
                                              .toUtf8());
        // Column 2 of the first database_list row is the file of the main database, so the bare
        // connection opens the same file as the layer.
        const QString file = layer.one(QStringLiteral("PRAGMA database_list"))->value(2).toString();
        return std::make_unique<BareSqlite>(file, settings, texts);
    }
    // These session settings are read from the layer's connection with current_setting and
    // replayed through set_config.
    for (const char* name : {"client_min_messages", "jit", "TimeZone"})
        settings.emplace_back(name, layer.scalar(QStringLiteral("SELECT current_setting(:n)"), {{":n", QString::fromLatin1(name)}})
                                        .toString()
                                        .toUtf8());
    return std::make_unique<BarePg>(uri, settings, texts);
}

// The stock postings' statements, as the layer sends them for one row.
inline const char* const kLogPartQtySql =
    "INSERT INTO ProcessPartQty (TimeStamp, TranDate, TranType, LocationID, PlantID, ItemID, BodyFabricID, "
    "PillowFabricID, MiscID, TranQty, SN, RefNo, Line, Notes, EnteredBy) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, "
    "$9, $10, $11, $12, $13, $14, $15)";
inline const char* const kMoveStockSql =
    "INSERT INTO ItemLocation (ItemID, Size1ID, Size2ID, ColorID, LocationID, Quantity, SpokenFor, OnOrder) "
    "VALUES ($1, $2, $3, $4, $5, $6, $7, $8) ON CONFLICT (ItemID, Size1ID, Size2ID, ColorID, LocationID) DO "
    "UPDATE SET Quantity = COALESCE(ItemLocation.Quantity, 0) + excluded.Quantity, SpokenFor = "
    "COALESCE(ItemLocation.SpokenFor, 0) + excluded.SpokenFor";

// Runs the body between BEGIN and COMMIT, again after a lock conflict.
inline void InTransaction(BareConnection& c, Engine e, const std::function<void()>& body)
{
    // The loop has no limit: the body runs again until it commits without a Conflict, so it must
    // be safe to repeat. Any other exception propagates with the transaction still open.
    for (;;) {
        try {
            // BEGIN IMMEDIATE takes SQLite's write lock at the start, so a busy database shows up
            // here rather than partway through the body.
            c.plain(e == Engine::SQLite ? "BEGIN IMMEDIATE" : "BEGIN");
            body();
            c.plain("COMMIT");
            return;
        } catch (const Conflict&) {
            c.plain("ROLLBACK");
        }
    }
}

// A PostgreSQL run without OE_BENCH_PG is skipped.
inline bool SkipWithoutPg(benchmark::State& state, Engine e)
{
    // SQLite runs are never skipped here; only PostgreSQL needs a named connection.
    if (e == Engine::PostgreSQL && oe::bench::BenchConnection(e).isEmpty()) {
        state.SkipWithError("OE_BENCH_PG is not set");
        return true;
    }
    return false;
}

} // namespace oe::bench::bare
