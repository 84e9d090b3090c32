#include "db/Database.h"
#include "db/ReadTogether.h"

#include "db/Connection.h"
#include "db/IdentifierCase.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QThread>
#include <atomic>
#include <charconv>
#include <cmath>

namespace oe {

namespace {

std::atomic<bool> g_failFirstCommit{false};

const char* const kSimulatedConflict =
    "The action could not be saved because of a lock conflict with another workstation (simulated for a test).";

QString pgArrayElement(const QString& s)
{
    QString out = s;
    out.replace('\\', QLatin1String("\\\\"));
    out.replace('"', QLatin1String("\\\""));
    return '"' + out + '"';
}

void refuseNul(const QString& s)
{
    if (s.contains(QChar(0)))
        throw DbError(QStringLiteral("A text holds the character NUL (code 0), which the database does not store."));
}

// Whole numbers separated by commas, written into one buffer: a list of
// tens of thousands of IDs costs no string per number.
QString joinedWholeNumbers(const QVariantList& values)
{
    QByteArray out;
    out.reserve(values.size() * 8);
    char digits[24];
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            out += ',';
        const auto written = std::to_chars(digits, digits + sizeof digits, values[i].toLongLong());
        out.append(digits, written.ptr - digits);
    }
    return QString::fromLatin1(out);
}

// A bound value as the engines take it: a list becomes the one text the
// SQL of Dialect::inList reads; everything else goes as it is.
QVariant toBound(const QVariant& v, Engine e)
{
    if (v.isNull())
        return QVariant();
    if (v.typeId() == QMetaType::QString) {
        refuseNul(v.toString());
        return v;
    }
    if ((v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) && !std::isfinite(v.toDouble()))
        throw DbError(QStringLiteral("A number is too large or not a number at all, so it cannot be stored."));
    if (v.metaType() != QMetaType::fromType<SqlList>())
        return v;
    const SqlList list = v.value<SqlList>();
    if (e == Engine::SQLite) {
        // A JSON array for json_each; texts are escaped by the JSON
        // writer, control characters included.
        if (list.texts) {
            QJsonArray texts;
            for (const QVariant& x : list.values) {
                refuseNul(x.toString());
                texts.append(x.toString());
            }
            return QString::fromUtf8(QJsonDocument(texts).toJson(QJsonDocument::Compact));
        }
        return '[' + joinedWholeNumbers(list.values) + ']';
    }
    if (!list.texts)
        return '{' + joinedWholeNumbers(list.values) + '}';
    QStringList parts;
    for (const QVariant& x : list.values) {
        refuseNul(x.toString());
        parts << pgArrayElement(x.toString());
    }
    return '{' + parts.join(',') + '}';
}

// A placeholder that goes into a stored column, and the column's rule
// (looked up again when the rules change).
struct BindTarget {
    int placeholder;
    QString table;
    QString column;
    std::shared_ptr<const ColumnRule> rule;
    int next = -1;  // the placeholder's next target
};

// An invalid date or date-time is bound as NULL on both engines.
QVariant withoutInvalidDate(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate && !v.toDate().isValid())
        return QVariant();
    if (v.typeId() == QMetaType::QDateTime && !v.toDateTime().isValid())
        return QVariant();
    return v;
}

using detail::identPart;
using detail::identStart;

// The pieces of a list in SQL text from `pos` on, split at the commas
// outside parentheses and quotes. The list ends at the parenthesis that
// closes it (inParens; pos is then just past it) or, outside parentheses,
// at WHERE, FROM or RETURNING (pos then stands on the word) or the end.
QStringList listItems(const QString& sql, qsizetype& pos, bool inParens)
{
    QStringList items;
    qsizetype start = pos;
    int depth = 0;
    const qsizetype n = sql.size();
    auto endsAt = [&](qsizetype at) {
        items << sql.mid(start, at - start).trimmed();
    };
    while (pos < n) {
        const QChar c = sql[pos];
        if (c == u'\'' || c == u'"') {
            const qsizetype close = sql.indexOf(c, pos + 1);
            pos = close < 0 ? n : close + 1;
            continue;
        }
        if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            if (depth == 0 && inParens) {
                endsAt(pos);
                ++pos;
                return items;
            }
            --depth;
        } else if (c == u',' && depth == 0) {
            endsAt(pos);
            start = pos + 1;
        } else if (!inParens && depth == 0 && identStart(c) && (pos == 0 || !identPart(sql[pos - 1]))) {
            qsizetype end = pos;
            while (end < n && identPart(sql[end]))
                ++end;
            const QStringView word = QStringView(sql).mid(pos, end - pos);
            if (word.compare(u"WHERE", Qt::CaseInsensitive) == 0 || word.compare(u"FROM", Qt::CaseInsensitive) == 0 ||
                word.compare(u"RETURNING", Qt::CaseInsensitive) == 0)
                break;
            pos = end;
            continue;
        }
        ++pos;
    }
    endsAt(pos);
    return items;
}

// The placeholder an item is exactly (":name" gives "name"), or empty.
QString placeholderOnly(const QString& item)
{
    static const QRegularExpression re(QStringLiteral(R"(^:([A-Za-z_][A-Za-z0-9_]*)$)"));
    const auto m = re.match(item);
    return m.hasMatch() ? m.captured(1) : QString();
}

// The stored columns that placeholders are written into, in the forms the
// saves use: "INSERT INTO T (a, b) VALUES (:a, :b)[, (...)]" and
// "UPDATE T SET a = :a, b = b + :n WHERE ...". A value added to or taken
// from a column must fit the column itself. A placeholder written inside
// another expression, or read in a condition, goes into no column.
std::vector<BindTarget> bindTargets(const QString& sql, const QHash<QString, int>& positions)
{
    std::vector<BindTarget> out;
    // Only an INSERT or an UPDATE writes placeholders into columns: any
    // other statement (every one that start-up prepares) is passed over
    // before an expression is compiled for it.
    const QStringView lead = QStringView(sql).trimmed();
    const bool inserts = lead.startsWith(u"INSERT", Qt::CaseInsensitive);
    if (!inserts && !lead.startsWith(u"UPDATE", Qt::CaseInsensitive))
        return out;
    auto add = [&](const QString& table, const QString& column, const QString& placeholder) {
        const int at = positions.value(u':' + placeholder, -1);
        if (at >= 0)
            out.push_back({at, table, QString(column).remove(u'"').trimmed(), nullptr, -1});
    };
    static const QRegularExpression insert(
        QStringLiteral(R"re(^\s*INSERT\s+INTO\s+"?([A-Za-z_][A-Za-z0-9_]*)"?\s*\(([^)]*)\)\s*VALUES\s*)re"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression update(
        QStringLiteral(R"re(^\s*UPDATE\s+"?([A-Za-z_][A-Za-z0-9_]*)"?\s+SET\s+)re"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression assignment(
        QStringLiteral(R"re(^"?([A-Za-z_][A-Za-z0-9_]*)"?\s*=\s*(?:[^:']*[-+]\s*)?:([A-Za-z_][A-Za-z0-9_]*)$)re"));
    if (const auto m = inserts ? insert.match(sql) : QRegularExpressionMatch(); m.hasMatch()) {
        const QStringList columns = m.captured(2).split(u',');
        qsizetype pos = m.capturedEnd(0);
        while (pos < sql.size() && sql[pos] == u'(') {
            ++pos;
            const QStringList values = listItems(sql, pos, true);
            for (qsizetype i = 0; i < values.size() && i < columns.size(); ++i) {
                const QString p = placeholderOnly(values[i]);
                if (!p.isEmpty())
                    add(m.captured(1), columns[i], p);
            }
            while (pos < sql.size() && sql[pos].isSpace())
                ++pos;
            if (pos >= sql.size() || sql[pos] != u',')
                break;
            ++pos;
            while (pos < sql.size() && sql[pos].isSpace())
                ++pos;
        }
    } else if (const auto u = inserts ? QRegularExpressionMatch() : update.match(sql); u.hasMatch()) {
        qsizetype pos = u.capturedEnd(0);
        for (const QString& item : listItems(sql, pos, false))
            if (const auto a = assignment.match(item); a.hasMatch())
                add(u.captured(1), a.captured(1), a.captured(2));
    }
    return out;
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
    std::unique_ptr<detail::Statement> st;
    QString sql;
    QHash<QString, int> positions;  // ":name" -> the index of its value
    QStringList names;       // ":name" by index
    int nextBind = 0;        // the index after the one bound last
    QVariantList values;     // bound for the next run; NULL unless bound
    bool inUse = false;
    bool owned = false;      // not in the cache: deleted with its Query
    bool haveColumns = false;
    bool direct = false;     // DDL and the like: may change the schema
    QStringList columns;
    std::vector<ColumnType> types;
    int typesGeneration = -1;
    QString identityTable;   // set when the INSERT writes the identity column
    QString identityColumn;
    std::vector<BindTarget> targets;  // the stored columns placeholders go into
    std::vector<int> firstTarget;     // per placeholder, into targets; -1 for none
    int targetsGeneration = -1;
};

Query::Query(Db* db, Cached* c) : db_(db), c_(c)
{
    c_->inUse = true;
    c_->nextBind = 0;
    // A statement taken again from the cache starts without values: a
    // placeholder its new user leaves unbound is NULL, as on first use, and
    // never the value of the run before.
    for (QVariant& v : c_->values)
        v = QVariant();
}

Query::Query(Query&& o) noexcept : db_(o.db_), c_(o.c_) { o.c_ = nullptr; }

Query::~Query()
{
    if (!c_)
        return;
    c_->st->finish();
    c_->inUse = false;
    if (c_->owned)
        delete c_;
}

Query& Query::bind(const QString& name, const QVariant& value)
{
    // Found through the statement's map, in the same time however many
    // placeholders it has. Values mostly come in the order of their
    // placeholders (a batch of rows always does), so the one after the
    // last bound is tried first, without the map.
    int at = c_->nextBind;
    if (at >= c_->names.size() || c_->names.at(at) != name) {
        const auto& positions = c_->positions;
        const auto found = name.startsWith(u':') ? positions.constFind(name) : positions.constFind(u':' + name);
        if (found == positions.constEnd())
            return *this;
        at = *found;
    }
    c_->nextBind = at + 1;
    const QVariant v = withoutInvalidDate(value);
    if (!c_->targets.empty())
        refuseWhatColumnsCannotHold(at, v);
    c_->values[at] = toBound(v, db_->engine_);
    return *this;
}

void Query::refuseWhatColumnsCannotHold(int placeholder, const QVariant& v)
{
    if (c_->targetsGeneration != ColumnTypes::generation()) {
        c_->targetsGeneration = ColumnTypes::generation();
        for (BindTarget& t : c_->targets)
            t.rule = ColumnTypes::rule(t.table, t.column);
    }
    for (int at = c_->firstTarget[size_t(placeholder)]; at >= 0; at = c_->targets[size_t(at)].next) {
        const BindTarget& t = c_->targets[size_t(at)];
        if (!t.rule)
            continue;
        const QString why = ColumnTypes::refusal(*t.rule, v);
        if (!why.isEmpty())
            throw DbError(why);
    }
}

Query& Query::bind(const Params& params)
{
    for (const auto& [k, v] : params)
        bind(k, v);
    return *this;
}

Query& Query::exec()
{
    detail::Connection& conn = *db_->conn_;
    if (!db_->inTransaction())
        conn.startAction();
    for (int attempt = 1;; ++attempt) {
        ++db_->statements_;
        try {
            for (int i = 0; i < c_->values.size(); ++i)
                c_->st->bind(i, c_->values[i]);
            if (c_->direct && db_->inTransaction())
                db_->schemaChanged_ = true;
            c_->st->run();
            break;
        } catch (const DbError& e) {
            if (e.retryable() && !db_->inTransaction() && attempt < 5 && conn.timeLeft()) {
                QThread::msleep(20 * attempt);
                continue;
            }
            throw;
        }
    }
    if (!c_->haveColumns) {
        c_->columns.clear();
        for (const detail::ColumnInfo& col : c_->st->columns())
            c_->columns << IdentifierCase::written(col.name, c_->sql);
        c_->haveColumns = true;
    }
    if (c_->typesGeneration != ColumnTypes::generation() || c_->types.size() != c_->st->columns().size()) {
        c_->types.clear();
        for (const detail::ColumnInfo& col : c_->st->columns())
            c_->types.push_back(detail::resolveType(col));
        c_->typesGeneration = ColumnTypes::generation();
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

bool Query::next() { return c_->st->step(); }

QVariant Query::value(int i) const
{
    if (i < 0 || size_t(i) >= c_->types.size())
        return {};
    return c_->st->value(i, c_->types[size_t(i)]);
}

QUtf8StringView Query::text(int i) const
{
    const char* s = nullptr;
    qsizetype n = 0;
    if (i < 0 || size_t(i) >= c_->types.size() || !c_->st->text(i, s, n))
        return {};
    return QUtf8StringView(s ? s : "", n);
}

bool Query::isNull(int i) const { return i < 0 || size_t(i) >= c_->types.size() || c_->st->isNull(i); }

qint64 Query::whole(int i) const
{
    return i < 0 || size_t(i) >= c_->types.size() ? 0 : c_->st->whole(i, c_->types[size_t(i)]);
}

double Query::number(int i) const
{
    return i < 0 || size_t(i) >= c_->types.size() ? 0 : c_->st->number(i, c_->types[size_t(i)]);
}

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

QVariant Query::value(const QString& column) const { return value(columnAt(c_->columns, column)); }

QStringList Query::columns() const { return c_->columns; }

qint64 Query::rowsAffected() const { return c_->st->changes(); }

// ---------------------------------------------------------------- Row

Row::Row(std::shared_ptr<const QStringList> cols, QVariantList vals) : cols_(std::move(cols)), vals_(std::move(vals)) {}

QVariant Row::value(const QString& column) const { return vals_.value(columnAt(columns(), column)); }

const QStringList& Row::columns() const
{
    static const QStringList none;
    return cols_ ? *cols_ : none;
}

// ---------------------------------------------------------------- Db

Db::Db(Engine e, std::unique_ptr<detail::Connection> conn) : engine_(e), dialect_(e), conn_(std::move(conn)) {}

Db::~Db()
{
    for (Query::Cached* c : std::as_const(cache_))
        delete c;
    cache_.clear();
}

void Db::setFailFirstCommit(bool on) { g_failFirstCommit = on; }
bool Db::failFirstCommit() { return g_failFirstCommit; }

namespace {
// The file an "sqlite:" connection string names, or empty for another.
QString sqlitePath(const QString& cs, const QString& baseDir)
{
    if (!cs.startsWith(QLatin1String("sqlite:"), Qt::CaseInsensitive))
        return {};
    QString path = cs.mid(7);
    if (path.isEmpty())
        throw DbError(QStringLiteral("The connection string names no database file."));
    if (QDir::isRelativePath(path) && !baseDir.isEmpty())
        path = QDir(baseDir).filePath(path);
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}
} // namespace

std::unique_ptr<Db> Db::openWith(const QString& connectionString, const QString& baseDir, bool create)
{
    const QString cs = connectionString.trimmed();
    if (cs.startsWith(QLatin1String("sqlite:"), Qt::CaseInsensitive))
        return std::unique_ptr<Db>(new Db(Engine::SQLite, detail::openSqlite(sqlitePath(cs, baseDir), create)));
    if (cs.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
        cs.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive))
        return std::unique_ptr<Db>(new Db(Engine::PostgreSQL, detail::openPostgres(cs)));
    throw DbError(QStringLiteral("The connection string must start with \"sqlite:\" or \"postgresql://\"."));
}

std::unique_ptr<Db> Db::open(const QString& connectionString, const QString& baseDir)
{
    return openWith(connectionString, baseDir, false);
}

std::unique_ptr<Db> Db::create(const QString& connectionString, const QString& baseDir)
{
    return openWith(connectionString, baseDir, true);
}

bool Db::exists(const QString& connectionString, const QString& baseDir)
{
    const QString path = sqlitePath(connectionString.trimmed(), baseDir);
    return path.isEmpty() || QFileInfo::exists(path);
}

void Db::raw(const QString& sql)
{
    ++statements_;
    conn_->execute(sql.toUtf8());
}

Query Db::prepare(const QString& sql)
{
    Query::Cached* c = cache_.value(sql, nullptr);
    if (c && !c->inUse)
        return Query(this, c);
    auto fresh = std::make_unique<Query::Cached>();
    fresh->sql = sql;
    if (c) {
        fresh->identityTable = c->identityTable;
        fresh->identityColumn = c->identityColumn;
    } else {
        const ExplicitIdentity identity = explicitIdentity(*this, sql);
        fresh->identityTable = identity.table;
        fresh->identityColumn = identity.column;
    }
    // PostgreSQL prepares only these; DDL and the like run as they stand
    // each time and take no values.
    static const QRegularExpression preparable(
        QStringLiteral(R"(^\s*(SELECT|INSERT|UPDATE|DELETE|WITH|VALUES)\b)"), QRegularExpression::CaseInsensitiveOption);
    const bool direct = engine_ == Engine::PostgreSQL && !preparable.match(sql).hasMatch();
    const detail::Translated t = detail::translatePlaceholders(sql, engine_);
    fresh->positions.reserve(t.names.size());
    fresh->names.reserve(t.names.size());
    for (int i = 0; i < t.names.size(); ++i) {
        fresh->names << u':' + t.names.at(i);
        fresh->positions.insert(fresh->names.last(), i);
    }
    fresh->values.resize(t.names.size());
    fresh->targets = c ? c->targets : bindTargets(sql, fresh->positions);
    fresh->firstTarget.assign(size_t(t.names.size()), -1);
    for (int i = int(fresh->targets.size()) - 1; i >= 0; --i) {
        BindTarget& target = fresh->targets[size_t(i)];
        target.next = fresh->firstTarget[size_t(target.placeholder)];
        fresh->firstTarget[size_t(target.placeholder)] = i;
    }
    fresh->st = conn_->prepare(t, direct);
    fresh->direct = direct;
    Query::Cached* made = fresh.release();
    if (c)
        made->owned = true;  // the cached one is busy (a nested use)
    else
        cache_.insert(sql, made);
    return Query(this, made);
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

namespace {
// The connection whose next outermost transaction only reads (ReadTogether).
thread_local const Db* tReadTogether = nullptr;
} // namespace

void ReadTogether(Db& db, const std::function<void()>& fn)
{
    if (db.inTransaction()) {
        fn();
        return;
    }
    struct Scope {
        const Db* before;
        ~Scope() { tReadTogether = before; }
    } scope{tReadTogether};
    tReadTogether = &db;
    // Reads alone meet no conflict to retry.
    db.transact(fn, 1);
}

void Db::begin()
{
    if (depth_++ > 0)
        return;
    rollbackOnly_ = false;
    schemaChanged_ = false;
    conn_->transactionLost = false;
    if (!inTransact_)
        conn_->startAction();
    try {
        if (tReadTogether == this)
            raw(engine_ == Engine::SQLite ? QStringLiteral("BEGIN")
                                          : QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"));
        else
            raw(engine_ == Engine::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
    } catch (...) {
        depth_ = 0;
        throw;
    }
    conn_->transactionDepth = depth_;
}

void Db::commit()
{
    if (depth_ <= 0)
        return;
    if (--depth_ > 0)
        return;
    if (conn_->transactionLost) {
        // The connection was lost inside the action; the server rolled it back.
        conn_->transactionLost = false;
        conn_->transactionDepth = 0;
        throw DbError(QStringLiteral("The connection to the database was lost, so the action did not happen. "
                                     "Please try it again."),
                      QStringLiteral("08006"));
    }
    if (rollbackOnly_) {
        rollbackOnly_ = false;
        conn_->transactionDepth = 0;
        raw(QStringLiteral("ROLLBACK"));
        forgetSchemaIfChanged();
        throw DbError(QStringLiteral("The action was rolled back because a part of it failed."));
    }
    try {
        raw(QStringLiteral("COMMIT"));
    } catch (...) {
        if (conn_->transactionLost) {
            conn_->transactionLost = false;
        } else {
            try { raw(QStringLiteral("ROLLBACK")); } catch (...) {}
        }
        conn_->transactionDepth = 0;
        forgetSchemaIfChanged();
        throw;
    }
    conn_->transactionDepth = 0;
    schemaChanged_ = false;
}

void Db::forgetSchemaIfChanged()
{
    if (!schemaChanged_)
        return;
    schemaChanged_ = false;
    conn_->forgetPrepared();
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
    if (conn_->transactionLost) {
        // Nothing to roll back: the server did so when the connection went.
        conn_->transactionLost = false;
    } else {
        try {
            raw(QStringLiteral("ROLLBACK"));
        } catch (...) {
            // A connection that lost its transaction has nothing to roll back.
        }
    }
    conn_->transactionDepth = 0;
    forgetSchemaIfChanged();
}

void Db::transact(const std::function<void()>& fn, int maxAttempts)
{
    if (depth_ > 0) {
        Transaction t(*this);
        fn();
        t.commit();
        return;
    }
    // A locked database is waited for over all attempts together.
    conn_->startAction();
    inTransact_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{inTransact_};
    for (int attempt = 1;; ++attempt) {
        try {
            Transaction t(*this);
            fn();
            if (beforeCommit_)
                beforeCommit_(attempt);
            if (attempt == 1 && maxAttempts > 1 && g_failFirstCommit)
                throw DbError(QString::fromLatin1(kSimulatedConflict), QStringLiteral("40001"), true);
            t.commit();
            return;
        } catch (const DbError& e) {
            if (!e.retryable() || attempt >= maxAttempts || !conn_->timeLeft())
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

void RefuseWhatColumnCannotHold(const QString& table, const QString& column, const QVariant& value)
{
    const auto rule = ColumnTypes::rule(table, column);
    if (!rule)
        return;
    const QString why = ColumnTypes::refusal(*rule, withoutInvalidDate(value));
    if (!why.isEmpty())
        throw DbError(why);
}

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
