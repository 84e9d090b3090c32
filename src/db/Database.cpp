#include "db/Database.h"

#include "db/IdentifierCase.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QThread>
#include <QTimeZone>
#include <QUrl>
#include <QUrlQuery>
#include <atomic>

namespace oe {

namespace {

std::atomic<int> g_connectionSerial{0};

bool isRetryable(Engine e, const QString& code)
{
    if (e == Engine::PostgreSQL)
        return code == "40001" || code == "40P01" || code == "55P03";
    bool ok = false;
    const int n = code.toInt(&ok);
    if (!ok)
        return false;
    const int primary = n & 0xff;
    return primary == 5 /* SQLITE_BUSY */ || primary == 6 /* SQLITE_LOCKED */;
}

// A moment as the workstation's wall clock, which is how date-times are
// kept, whatever zone the QDateTime was made in.
QString isoDateTime(const QDateTime& dt, Engine e)
{
    return dt.toLocalTime().toString(e == Engine::SQLite ? QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")
                                           : QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

QString pgArrayElement(const QString& s)
{
    QString out = s;
    out.replace('\\', QLatin1String("\\\\"));
    out.replace('"', QLatin1String("\\\""));
    return '"' + out + '"';
}

// Converts a C++ value into what the engine stores for it.
QVariant toStored(const QVariant& v, Engine e)
{
    if (v.isNull())
        return v;
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return isoDateTime(v.toDateTime(), e);
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    default:
        break;
    }
    if (v.canConvert<SqlList>() && v.metaType() == QMetaType::fromType<SqlList>()) {
        const SqlList list = v.value<SqlList>();
        QStringList parts;
        if (e == Engine::SQLite) {
            // A JSON array for json_each; texts are escaped by the JSON
            // writer, control characters included.
            if (list.texts) {
                QJsonArray texts;
                for (const QVariant& x : list.values)
                    texts.append(x.toString());
                return QString::fromUtf8(QJsonDocument(texts).toJson(QJsonDocument::Compact));
            }
            for (const QVariant& x : list.values)
                parts << QString::number(x.toLongLong());
            return '[' + parts.join(',') + ']';
        }
        for (const QVariant& x : list.values)
            parts << (list.texts ? pgArrayElement(x.toString()) : QString::number(x.toLongLong()));
        return '{' + parts.join(',') + '}';
    }
    return v;
}

// An INSERT's table and the identity column it writes itself, on
// PostgreSQL, where the identity must then be moved past the value written.
// Empty for any other statement and on SQLite, whose AUTOINCREMENT moves on
// by itself.
struct ExplicitIdentity {
    QString table;
    QString column;
};

ExplicitIdentity explicitIdentity(Db& db, const QString& sql)
{
    if (db.engine() != Engine::PostgreSQL)
        return {};
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*INSERT\s+INTO\s+("?[A-Za-z_][A-Za-z0-9_]*"?)\s*\(([^)]*)\))"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(sql);
    if (!m.hasMatch())
        return {};
    const QString table = m.captured(1);
    const QString identity =
        db.scalar(QStringLiteral("SELECT CAST(attname AS text) FROM pg_attribute WHERE attrelid = to_regclass(:t) "
                                 "AND attidentity <> '' AND NOT attisdropped"),
                  {{":t", table}})
            .toString();
    if (identity.isEmpty())
        return {};
    for (QString column : m.captured(2).split(','))
        if (column.remove('"').trimmed().compare(identity, Qt::CaseInsensitive) == 0)
            return {table, identity};
    return {};
}

// Date-times are kept as the workstation's wall clock. The PostgreSQL
// session therefore reads its clock in the workstation's time zone, as
// SQLite's 'localtime' does, whatever zone the server itself is set to.
void useWorkstationTimeZone(Db& db)
{
    const QString sql = QStringLiteral("SELECT set_config('TimeZone', :zone, false)");
    const QString name = QString::fromUtf8(QTimeZone::systemTimeZoneId());
    if (!name.isEmpty()) {
        try {
            db.scalar(sql, {{":zone", name}});
            return;
        } catch (const DbError&) {
            // A zone name the server does not know: its present offset below.
        }
    }
    // POSIX form, which counts the offset west of Greenwich.
    const int east = QDateTime::currentDateTime().offsetFromUtc() / 60;
    db.scalar(sql, {{":zone", QStringLiteral("LOCAL%1%2:%3")
                                  .arg(east > 0 ? '-' : '+')
                                  .arg(qAbs(east) / 60, 2, 10, QLatin1Char('0'))
                                  .arg(qAbs(east) % 60, 2, 10, QLatin1Char('0'))}});
}

} // namespace

// ---------------------------------------------------------------- DbError

DbError::DbError(const QString& text, QString nativeCode, bool retryable)
    : Failure(text), code_(std::move(nativeCode)), retryable_(retryable)
{
}

SqlList SqlList::ids(const QList<qint64>& v)
{
    SqlList l;
    for (qint64 x : v)
        l.values << x;
    return l;
}

SqlList SqlList::strings(const QStringList& v)
{
    SqlList l;
    l.texts = true;
    for (const QString& x : v)
        l.values << x;
    return l;
}

// ---------------------------------------------------------------- Query

struct Query::Cached {
    QSqlQuery q;
    QString sql;
    bool inUse = false;
    bool owned = false;  // not in the cache: deleted with its Query
    bool haveColumns = false;
    QStringList columns;
    QStringList bound;      // placeholders given a value since the statement was taken
    QString identityTable;   // set when the INSERT writes the identity column
    QString identityColumn;
    bool direct = false;    // a statement the server cannot prepare (DDL and the like)
};

Query::Query(Db* db, Cached* c) : db_(db), c_(c)
{
    c_->inUse = true;
    // A statement taken again from the cache starts without values: a
    // placeholder its new user leaves unbound is NULL, as on first use, and
    // never the value of the run before.
    for (const QString& name : std::as_const(c_->bound))
        c_->q.bindValue(name, QVariant());
    c_->bound.clear();
}

Query::Query(Query&& o) noexcept : db_(o.db_), c_(o.c_) { o.c_ = nullptr; }

Query::~Query()
{
    if (!c_)
        return;
    c_->q.finish();
    c_->inUse = false;
    if (c_->owned)
        delete c_;
}

Query& Query::bind(const QString& name, const QVariant& value)
{
    c_->q.bindValue(name, toStored(value, db_->engine_));
    if (!c_->bound.contains(name))
        c_->bound << name;
    return *this;
}

Query& Query::bind(const Params& params)
{
    for (const auto& [k, v] : params)
        bind(k, v);
    return *this;
}

Query& Query::exec()
{
    for (int attempt = 1;; ++attempt) {
        ++db_->statements_;
        if (c_->direct ? c_->q.exec(c_->sql) : c_->q.exec())
            break;
        const QSqlError err = c_->q.lastError();
        const bool retry = isRetryable(db_->engine_, err.nativeErrorCode());
        if (retry && !db_->inTransaction() && attempt < 5) {
            QThread::msleep(20 * attempt);
            continue;
        }
        db_->fail(err);
    }
    if (!c_->haveColumns && c_->q.isSelect()) {
        const QSqlRecord rec = c_->q.record();
        c_->columns.clear();
        for (int i = 0; i < rec.count(); ++i)
            c_->columns << IdentifierCase::written(rec.fieldName(i), c_->sql);
        c_->haveColumns = true;
    }
    if (!c_->identityColumn.isEmpty()) {
        // Move the identity past an ID written explicitly, so the next
        // generated ID cannot collide with it.
        const QString column = '"' + QString(c_->identityColumn).replace('"', QLatin1String("\"\"")) + '"';
        db_->scalar(QStringLiteral("SELECT CASE WHEN x.m >= x.n THEN setval(CAST(x.s AS regclass), x.m) END FROM "
                                   "(SELECT s, nextval(CAST(s AS regclass)) AS n, (SELECT MAX(%1) FROM %2) AS m "
                                   "FROM (SELECT pg_get_serial_sequence(:t, :c) AS s) q) x")
                        .arg(column, c_->identityTable),
                    {{":t", c_->identityTable}, {":c", c_->identityColumn}});
    }
    return *this;
}

bool Query::next() { return c_->q.next(); }

QVariant Query::value(int i) const { return c_->q.value(i); }

namespace {
// The position of a result column, found without regard to letter case.
int columnAt(const QStringList& columns, const QString& column)
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(column, Qt::CaseInsensitive) == 0)
            return i;
    throw DbError(QStringLiteral("The result has no column %1.").arg(column));
}
} // namespace

QVariant Query::value(const QString& column) const { return c_->q.value(columnAt(c_->columns, column)); }

QStringList Query::columns() const { return c_->columns; }

qint64 Query::rowsAffected() const { return c_->q.numRowsAffected(); }

// ---------------------------------------------------------------- Row

Row::Row(std::shared_ptr<const QStringList> cols, QVariantList vals)
    : cols_(std::move(cols)), vals_(std::move(vals))
{
}

QVariant Row::value(const QString& column) const { return vals_.value(columnAt(columns(), column)); }

const QStringList& Row::columns() const
{
    static const QStringList none;
    return cols_ ? *cols_ : none;
}

// ---------------------------------------------------------------- Db

Db::Db(Engine e, QString name) : engine_(e), dialect_(e), name_(std::move(name)) {}

Db::~Db()
{
    for (Query::Cached* c : std::as_const(cache_))
        delete c;
    cache_.clear();
    if (qdb_.isOpen())
        qdb_.close();
    qdb_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
}

std::unique_ptr<Db> Db::open(const QString& connectionString, const QString& baseDir)
{
    const QString cs = connectionString.trimmed();
    const QString name = QStringLiteral("oe-%1").arg(++g_connectionSerial);
    std::unique_ptr<Db> db;
    if (cs.startsWith(QLatin1String("sqlite:"), Qt::CaseInsensitive)) {
        QString path = cs.mid(7);
        if (path.isEmpty())
            throw DbError(QStringLiteral("The connection string names no database file."));
        if (QDir::isRelativePath(path) && !baseDir.isEmpty())
            path = QDir(baseDir).filePath(path);
        QDir().mkpath(QFileInfo(path).absolutePath());
        db.reset(new Db(Engine::SQLite, name));
        db->qdb_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db->qdb_.setDatabaseName(path);
        db->qdb_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    } else if (cs.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
               cs.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive)) {
        const QUrl url(cs);
        if (!url.isValid())
            throw DbError(QStringLiteral("The PostgreSQL connection string is not a valid URI."));
        db.reset(new Db(Engine::PostgreSQL, name));
        db->qdb_ = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db->qdb_.setHostName(url.host().isEmpty() ? QStringLiteral("localhost") : url.host());
        db->qdb_.setPort(url.port(5432));
        db->qdb_.setDatabaseName(url.path().mid(1));
        if (!url.userName().isEmpty())
            db->qdb_.setUserName(url.userName());
        if (!url.password().isEmpty())
            db->qdb_.setPassword(url.password());
        QStringList options;
        const QUrlQuery query(url);
        static const QRegularExpression key(QStringLiteral("^[a-z_]+$"));
        for (const auto& [k, v] : query.queryItems(QUrl::FullyDecoded)) {
            if (k == QLatin1String("user"))
                db->qdb_.setUserName(v);
            else if (k == QLatin1String("password"))
                db->qdb_.setPassword(v);
            else if (key.match(k).hasMatch() && !v.contains(';'))
                options << k + '=' + v;
        }
        db->qdb_.setConnectOptions(options.join(';'));
    } else {
        throw DbError(QStringLiteral(
            "The connection string must start with \"sqlite:\" or \"postgresql://\"."));
    }

    if (!db->qdb_.open()) {
        const QString why = db->qdb_.lastError().text().trimmed();
        throw DbError(QStringLiteral("The database could not be opened: %1").arg(why));
    }
    if (db->engine_ == Engine::SQLite) {
        db->raw(QStringLiteral("PRAGMA journal_mode=WAL"));
        db->raw(QStringLiteral("PRAGMA synchronous=NORMAL"));
        db->raw(QStringLiteral("PRAGMA foreign_keys=ON"));
    } else {
        db->raw(QStringLiteral("SET client_min_messages TO WARNING"));
        useWorkstationTimeZone(*db);
    }
    return db;
}

void Db::raw(const QString& sql)
{
    QSqlQuery q(qdb_);
    ++statements_;
    if (!q.exec(sql))
        fail(q.lastError());
}

void Db::fail(const QSqlError& err) const
{
    const QString code = err.nativeErrorCode();
    QString text = err.databaseText().trimmed();
    if (text.isEmpty())
        text = err.text().trimmed();
    throw DbError(text, code, isRetryable(engine_, code));
}

Query Db::prepare(const QString& sql)
{
    Query::Cached* c = cache_.value(sql, nullptr);
    if (c && !c->inUse)
        return Query(this, c);
    auto* fresh = new Query::Cached;
    fresh->sql = sql;
    fresh->q = QSqlQuery(qdb_);
    // On PostgreSQL a forward-only result streams row by row and blocks the
    // connection for any other statement until it is read to the end; the
    // buffered result lets a loop over rows run other statements.
    fresh->q.setForwardOnly(engine_ == Engine::SQLite);
    if (c) {
        fresh->identityTable = c->identityTable;
        fresh->identityColumn = c->identityColumn;
    } else {
        const ExplicitIdentity identity = explicitIdentity(*this, sql);
        fresh->identityTable = identity.table;
        fresh->identityColumn = identity.column;
    }
    static const QRegularExpression preparable(
        QStringLiteral(R"(^\s*(SELECT|INSERT|UPDATE|DELETE|WITH|VALUES)\b)"), QRegularExpression::CaseInsensitiveOption);
    fresh->direct = !preparable.match(sql).hasMatch();
    if (fresh->direct) {
        // Run as it stands each time; such statements take no values.
        if (c) {
            fresh->owned = true;
        } else {
            cache_.insert(sql, fresh);
        }
        return Query(this, fresh);
    }
    if (!fresh->q.prepare(sql)) {
        const QSqlError err = fresh->q.lastError();
        delete fresh;
        fail(err);
    }
    if (c) {
        fresh->owned = true;  // the cached one is busy (a nested use)
    } else {
        cache_.insert(sql, fresh);
    }
    return Query(this, fresh);
}

qint64 Db::exec(const QString& sql, const Params& params)
{
    Query q = prepare(sql);
    q.bind(params).exec();
    return q.rowsAffected();
}

QVariant Db::scalar(const QString& sql, const Params& params)
{
    Query q = prepare(sql);
    q.bind(params).exec();
    return q.next() ? q.value(0) : QVariant();
}

namespace {
// The row a result stands on, copied out.
Row copyRow(const Query& q, const std::shared_ptr<const QStringList>& cols)
{
    QVariantList vals;
    vals.reserve(cols->size());
    for (int i = 0; i < cols->size(); ++i)
        vals << q.value(i);
    return Row(cols, std::move(vals));
}
} // namespace

std::optional<Row> Db::one(const QString& sql, const Params& params)
{
    Query q = prepare(sql);
    q.bind(params).exec();
    if (!q.next())
        return std::nullopt;
    return copyRow(q, std::make_shared<const QStringList>(q.columns()));
}

std::vector<Row> Db::all(const QString& sql, const Params& params)
{
    Query q = prepare(sql);
    q.bind(params).exec();
    std::vector<Row> rows;
    const auto cols = std::make_shared<const QStringList>(q.columns());
    while (q.next())
        rows.push_back(copyRow(q, cols));
    return rows;
}

qint64 Db::insert(const QString& sql, const Params& params, const QString& keyColumn)
{
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!name.match(keyColumn).hasMatch())
        throw DbError(QStringLiteral("%1 is not a column name.").arg(keyColumn));
    Query q = prepare(sql + QStringLiteral(" RETURNING ") + keyColumn);
    q.bind(params).exec();
    if (!q.next())
        throw DbError(QStringLiteral("The new row's ID was not returned."));
    return q.value(0).toLongLong();
}

void Db::begin()
{
    if (depth_++ > 0)
        return;
    rollbackOnly_ = false;
    try {
        raw(engine_ == Engine::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
    } catch (...) {
        depth_ = 0;
        throw;
    }
}

void Db::commit()
{
    if (depth_ <= 0)
        return;
    if (--depth_ > 0)
        return;
    if (rollbackOnly_) {
        raw(QStringLiteral("ROLLBACK"));
        rollbackOnly_ = false;
        throw DbError(QStringLiteral("The action was rolled back because a part of it failed."));
    }
    try {
        raw(QStringLiteral("COMMIT"));
    } catch (...) {
        try { raw(QStringLiteral("ROLLBACK")); } catch (...) {}
        throw;
    }
}

void Db::rollback()
{
    if (depth_ <= 0)
        return;
    if (--depth_ > 0) {
        rollbackOnly_ = true;
        return;
    }
    rollbackOnly_ = false;
    try {
        raw(QStringLiteral("ROLLBACK"));
    } catch (...) {
        // A connection that lost its transaction has nothing to roll back.
    }
}

void Db::transact(const std::function<void()>& fn, int maxAttempts)
{
    if (depth_ > 0) {
        Transaction t(*this);
        fn();
        t.commit();
        return;
    }
    for (int attempt = 1;; ++attempt) {
        try {
            Transaction t(*this);
            fn();
            if (beforeCommit_)
                beforeCommit_(attempt);
            t.commit();
            return;
        } catch (const DbError& e) {
            if (!e.retryable() || attempt >= maxAttempts)
                throw;
            QThread::msleep(10 * attempt * attempt);
        }
    }
}

bool Db::tableExists(const QString& table)
{
    if (engine_ == Engine::SQLite)
        return scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(:t)"),
                      {{":t", table}}).toInt() > 0;
    return scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = current_schema() "
                                 "AND lower(table_name) = lower(:t)"),
                  {{":t", table}}).toInt() > 0;
}

QStringList Db::tables()
{
    QStringList out;
    const auto rows = engine_ == Engine::SQLite
        ? all(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name"))
        : all(QStringLiteral("SELECT CAST(table_name AS text) FROM information_schema.tables "
                             "WHERE table_schema = current_schema() AND table_type = 'BASE TABLE' ORDER BY 1"));
    for (const Row& r : rows)
        out << r.value(0).toString();
    return out;
}

// ---------------------------------------------------------------- Transaction

Transaction::Transaction(Db& db) : db_(db) { db_.begin(); }

Transaction::~Transaction()
{
    if (!done_)
        db_.rollback();
}

void Transaction::commit()
{
    done_ = true;
    db_.commit();
}

// ---------------------------------------------------------------- values

QDateTime toDateTime(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    const QString s = v.toString();
    QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(QString(s).replace(' ', 'T'), Qt::ISODateWithMs);
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(s.left(10), Qt::ISODate);
        if (d.isValid())
            dt = d.startOfDay();
    }
    return dt;
}

QDate toDate(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return toDateTime(v).date();
}

bool toFlag(const QVariant& v)
{
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    const QString s = v.toString().trimmed();
    if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    return s.toDouble() != 0.0;
}

} // namespace oe
