// The PostgreSQL side of the database layer, on libpq's extended protocol:
// each statement is prepared once per connection, values travel as
// parameters, and results arrive one row at a time.
#include "db/Connection.h"
#include "db/ConnectionSettings.h"
#include "db/Database.h"
#include "db/OnDemand.h"
#include "db/PostgresUri.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QTimeZone>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <libpq-fe.h>

namespace oe::detail {

namespace {

// Type OIDs of the built-in types.
enum : Oid {
    kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25, kOid = 26,
    kFloat4 = 700, kFloat8 = 701, kDate = 1082, kTime = 1083, kTimestamp = 1114, kTimestampTz = 1184,
    kNumeric = 1700,
};

ColumnType declaredType(Oid t)
{
    switch (t) {
    case kBool: return ColumnType::Flag;
    case kInt2: case kInt4: case kInt8: case kOid: return ColumnType::Integer;
    case kFloat4: case kFloat8: return ColumnType::Number;
    case kNumeric: return ColumnType::Unknown;  // by the value: whole or not
    case kDate: return ColumnType::Date;
    case kTimestamp: case kTimestampTz: return ColumnType::DateTime;
    case kBytea: return ColumnType::Bytes;
    default: return ColumnType::Text;
    }
}

bool retryable(const QString& state)
{
    return state == QLatin1String("40001") || state == QLatin1String("40P01") || state == QLatin1String("55P03");
}

const char* const kLost =
    "The connection to the database was lost, so the action did not happen. The connection has been opened "
    "again: please try the action again.";
const char* const kLostDown =
    "The connection to the database was lost, so the action did not happen, and the database cannot be "
    "reached at the moment. Please try again when it is back.";
const char* const kLostAtCommit =
    "The connection to the database was lost while the action was being saved, so it is not known whether it "
    "was saved. Please check, and do it again if it is missing.";

void noNotices(void*, const char*) {}

// The functions of libpq the layer uses, loaded with the first connection
// to a PostgreSQL database (a program on SQLite never loads the library).
#define LIBPQ_FUNCTIONS(F) F(PQclear) F(PQcmdTuples) F(PQconnectdbParams) F(PQdescribePrepared) F(PQerrorMessage) \
    F(PQexec) F(PQexecParams) F(PQfinish) F(PQfname) F(PQfreemem) F(PQftable) F(PQftablecol) F(PQftype) \
    F(PQgetResult) F(PQgetisnull) F(PQgetlength) F(PQgetvalue) F(PQnfields) F(PQntuples) F(PQprepare) F(PQreset) \
    F(PQresultErrorField) F(PQresultStatus) F(PQsendQueryParams) F(PQsendQueryPrepared) F(PQsetNoticeProcessor) \
    F(PQsetSingleRowMode) F(PQstatus) F(PQunescapeBytea)
OE_LIBRARY_FUNCTIONS(LibPq, LIBPQ_FUNCTIONS)

class PgStatement;

class PgConnection final : public Connection {
public:
    explicit PgConnection(const LibPq& api) : pq(api) {}

    const LibPq& pq;
    PGconn* conn = nullptr;
    int epoch = 0;       // counts reconnections; a statement prepared in an older one is prepared again
    int serial = 0;      // names of prepared statements
    PgStatement* streaming = nullptr;  // the statement whose rows are still arriving

    ~PgConnection() override;

    std::unique_ptr<Statement> prepare(const Translated& t, bool direct) override;
    void execute(const QByteArray& sql) override;
    void forgetPrepared() override;

    // Before anything else is sent: the rows still arriving for a statement
    // are read into that statement's buffer, and a connection lost earlier
    // is opened again.
    void settle();
    void ensureOpen();
    // Throws the error of a failed result (which it clears), or the lost
    // connection's message after opening it again.
    [[noreturn]] void fail(PGresult* r, bool committing = false);
    // Reads results up to the end of the current command.
    void drain()
    {
        while (PGresult* r = pq.PQgetResult(conn))
            pq.PQclear(r);
    }
    // The name of column `attnum` of table `table`, from the catalog.
    void origin(Oid table, int attnum, QString& tableName, QString& columnName);
    void setUp();

private:
    struct TableNames {
        QString table;
        QHash<int, QString> columns;
    };
    QHash<Oid, TableNames> origins_;
};

class PgStatement final : public Statement {
public:
    PgStatement(PgConnection* c, const Translated& t, bool direct)
        : pq(c->pq), c_(c), sql_(t.sql), direct_(direct), n_(int(t.names.size())), types_(size_t(n_), 0),
          want_(size_t(n_), 0), values_(size_t(n_)), null_(size_t(n_), true), formats_(size_t(n_), 0)
    {
    }
    ~PgStatement() override
    {
        finish();
        clearRows();
    }
    void bind(int i, const QVariant& v) override;
    void run() override;
    bool step() override;
    QVariant value(int i, ColumnType type) const override;
    bool text(int i, const char*& s, qsizetype& n) const override
    {
        int len = 0;
        if (!cell(i, s, len))
            return false;
        n = len;
        return true;
    }
    bool isNull(int i) const override
    {
        const char* s = nullptr;
        int len = 0;
        return !cell(i, s, len);
    }
    // A whole number or a number in plain digits reads as value() converts
    // it; anything else goes through value().
    qint64 whole(int i, ColumnType type) const override
    {
        qint64 v = 0;
        return parsed(i, type, v) ? v : Statement::whole(i, type);
    }
    double number(int i, ColumnType type) const override
    {
        double v = 0;
        return parsed(i, type, v) ? v : Statement::number(i, type);
    }
    const std::vector<ColumnInfo>& columns() const override { return cols_; }
    qint64 changes() const override { return changes_; }
    void finish() override
    {
        if (streaming_) {
            c_->drain();
            streaming_ = false;
            c_->streaming = nullptr;
        }
        clearRows();
        pendingError_.reset();
    }
    // Reads the rest of the rows into the buffer (another statement wants
    // the connection).
    void bufferRest();
    // A lost connection forgets every statement and result.
    void forget()
    {
        streaming_ = false;
        clearRows();
    }

private:
    void prepareNow();
    // Reads one result: a row is kept, the end or an error ends the stream.
    // Answers the row's result, or nullptr at the end.
    PGresult* readOne();
    void clearRows()
    {
        if (first_)
            pq.PQclear(first_);
        first_ = nullptr;
        if (cur_)
            pq.PQclear(cur_);
        cur_ = nullptr;
        buffer_ = Buffer{};
        fromBuffer_ = false;
    }
    // Cell i of the current row: false for NULL.
    bool cell(int i, const char*& s, int& len) const;
    // Column i read as the number its whole text is, into v (0 for NULL);
    // false for a column with a conversion of its own (flags, dates, texts,
    // bytes) or text that is not such a number.
    template <class T> bool parsed(int i, ColumnType type, T& v) const
    {
        const char* s = nullptr;
        int len = 0;
        if (!cell(i, s, len)) {
            v = 0;
            return true;
        }
        if (!PlainNumber(type) || (size_t(i) < colTypes_.size() && colTypes_[size_t(i)] == kBytea))
            return false;
        const auto r = std::from_chars(s, s + len, v);
        return r.ec == std::errc() && r.ptr == s + len;
    }

    const LibPq& pq;
    PgConnection* c_;
    QByteArray sql_;
    bool direct_;
    int n_;
    QByteArray name_;
    int epoch_ = -1;             // the connection epoch the statement was prepared in
    std::vector<Oid> types_;     // parameter types it was prepared with
    std::vector<Oid> want_;      // parameter types of the values bound now
    std::vector<QByteArray> values_;
    std::vector<bool> null_;
    std::vector<int> formats_;
    std::vector<const char*> ptrs_;
    std::vector<int> lengths_;
    std::vector<ColumnInfo> cols_;
    bool described_ = false;
    int describedEpoch_ = -1;
    std::vector<Oid> colTypes_;

    bool streaming_ = false;
    PGresult* first_ = nullptr;   // the first row, read by run() and not yet handed out
    PGresult* cur_ = nullptr;     // the current row, unless it comes from the buffer
    // Rows read ahead because another statement needed the connection,
    // kept compactly: the cells' bytes one after another, each cell's
    // start and length (-1 for NULL).
    struct Buffer {
        std::vector<char> bytes;
        std::vector<qint64> starts;
        std::vector<int> lengths;
        size_t rows = 0;
        size_t next = 0;  // the next row to hand out
        int fields = 0;
    } buffer_;
    bool fromBuffer_ = false;
    size_t bufferRow_ = 0;
    qint64 changes_ = -1;
    std::optional<DbError> pendingError_;
};

PgConnection::~PgConnection()
{
    if (streaming)
        streaming->forget();
    pq.PQfinish(conn);
}

void PgConnection::setUp()
{
    for (const QByteArray& setting : PgSessionSettings())
        pq.PQclear(pq.PQexec(conn, setting.constData()));
    // Date-times are kept as the workstation's wall clock, so the session
    // reads its clock in the workstation's time zone, as SQLite's
    // 'localtime' does, whatever zone the server itself is set to.
    auto setZone = [&](const QByteArray& zone) {
        const char* values[] = {zone.constData()};
        PGresult* z = pq.PQexecParams(conn, "SELECT set_config('TimeZone', $1, false)", 1, nullptr, values, nullptr,
                                      nullptr, 0);
        const bool ok = pq.PQresultStatus(z) == PGRES_TUPLES_OK;
        pq.PQclear(z);
        return ok;
    };
    const QByteArray name = QTimeZone::systemTimeZoneId();
    if (!name.isEmpty() && setZone(name))
        return;
    // POSIX form, which counts the offset west of Greenwich.
    const int east = QDateTime::currentDateTime().offsetFromUtc() / 60;
    setZone(QStringLiteral("LOCAL%1%2:%3")
                .arg(east > 0 ? '-' : '+')
                .arg(qAbs(east) / 60, 2, 10, QLatin1Char('0'))
                .arg(qAbs(east) % 60, 2, 10, QLatin1Char('0'))
                .toLatin1());
}

void PgConnection::settle()
{
    if (streaming)
        streaming->bufferRest();
}

void PgConnection::ensureOpen()
{
    if (transactionLost)
        throw DbError(QString::fromLatin1(kLost), QStringLiteral("08006"));
    if (pq.PQstatus(conn) == CONNECTION_OK)
        return;
    pq.PQreset(conn);
    if (pq.PQstatus(conn) != CONNECTION_OK)
        throw DbError(QString::fromLatin1(kLostDown), QStringLiteral("08006"));
    ++epoch;
    setUp();
}

void PgConnection::forgetPrepared()
{
    if (pq.PQstatus(conn) == CONNECTION_OK && !streaming)
        pq.PQclear(pq.PQexec(conn, "DEALLOCATE ALL"));
    ++epoch;
}

void PgConnection::fail(PGresult* r, bool committing)
{
    const char* stateRaw = r ? pq.PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    const char* primary = r ? pq.PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    const QString state = stateRaw ? QString::fromLatin1(stateRaw) : QString();
    QString text = QString::fromUtf8(primary ? primary : pq.PQerrorMessage(conn)).trimmed();
    pq.PQclear(r);
    if (pq.PQstatus(conn) == CONNECTION_BAD) {
        // The server went away (restarted, or the session was ended): open
        // the connection again for the next action. What this action did in
        // its transaction is gone with the old connection.
        if (streaming)
            streaming->forget();
        streaming = nullptr;
        ++epoch;
        if (transactionDepth > 0)
            transactionLost = true;
        pq.PQreset(conn);
        const bool back = pq.PQstatus(conn) == CONNECTION_OK;
        if (back)
            setUp();
        throw DbError(QString::fromLatin1(!back ? kLostDown : committing ? kLostAtCommit : kLost),
                      QStringLiteral("08006"));
    }
    if (text.isEmpty())
        text = QStringLiteral("The database reported an error without a description (SQLSTATE %1).").arg(state);
    throw DbError(text, state, retryable(state));
}

void PgConnection::origin(Oid table, int attnum, QString& tableName, QString& columnName)
{
    auto it = origins_.find(table);
    if (it == origins_.end()) {
        TableNames names;
        const QByteArray oid = QByteArray::number(table);
        const char* values[] = {oid.constData()};
        PGresult* r = pq.PQexecParams(conn,
                                      "SELECT c.relname::text, a.attnum, a.attname::text FROM pg_catalog.pg_class c "
                                      "JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid "
                                      "WHERE c.oid = $1::oid AND a.attnum > 0 AND NOT a.attisdropped",
                                      1, nullptr, values, nullptr, nullptr, 0);
        if (pq.PQresultStatus(r) != PGRES_TUPLES_OK)
            fail(r);
        for (int i = 0; i < pq.PQntuples(r); ++i) {
            names.table = QString::fromUtf8(pq.PQgetvalue(r, i, 0));
            names.columns.insert(atoi(pq.PQgetvalue(r, i, 1)), QString::fromUtf8(pq.PQgetvalue(r, i, 2)));
        }
        pq.PQclear(r);
        it = origins_.insert(table, names);
    }
    tableName = it->table;
    columnName = it->columns.value(attnum);
}

std::unique_ptr<Statement> PgConnection::prepare(const Translated& t, bool direct)
{
    if (direct && !t.names.isEmpty())
        throw DbError(QStringLiteral("A statement of this kind takes no values."));
    return std::make_unique<PgStatement>(this, t, direct);
}

void PgConnection::execute(const QByteArray& sql)
{
    settle();
    ensureOpen();
    // Only the layer's own fixed statements come here (BEGIN, COMMIT,
    // ROLLBACK): the simple protocol, one message.
    PGresult* r = pq.PQexec(conn, sql.constData());
    const ExecStatusType s = pq.PQresultStatus(r);
    if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK)
        fail(r, sql == "COMMIT");
    pq.PQclear(r);
}

void PgStatement::bind(int i, const QVariant& v)
{
    const size_t k = size_t(i);
    formats_[k] = 0;
    if (v.isNull()) {
        null_[k] = true;
        want_[k] = types_[k];
        return;
    }
    null_[k] = false;
    Oid type = 0;  // unknown: the server takes the type the statement gives it
    switch (v.typeId()) {
    case QMetaType::Bool:
        values_[k] = v.toBool() ? "1" : "0";
        type = kInt4;
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: {
        // Typed as the same number written in SQL would be: integer when it
        // fits (functions such as repeat() take one), bigint otherwise.
        const qint64 n = v.toLongLong();
        values_[k] = QByteArray::number(n);
        type = n >= INT32_MIN && n <= INT32_MAX ? kInt4 : kInt8;
        break;
    }
    case QMetaType::ULongLong:
        values_[k] = QByteArray::number(v.toULongLong());
        type = kNumeric;
        break;
    case QMetaType::Double:
    case QMetaType::Float: {
        // As written in SQL text: an exact decimal, so ROUND and
        // comparisons see the number the program had.
        const double d = v.toDouble();
        values_[k] = std::isnan(d) ? QByteArray("NaN")
                     : std::isinf(d) ? QByteArray(d > 0 ? "Infinity" : "-Infinity")
                                     : QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
        type = kNumeric;
        break;
    }
    case QMetaType::QDate:
        values_[k] = v.toDate().toString(Qt::ISODate).toLatin1();
        type = kDate;
        break;
    case QMetaType::QDateTime:
        if (!v.toDateTime().isValid()) {
            null_[k] = true;
            want_[k] = types_[k];
            return;
        }
        values_[k] = dateTimeText(v.toDateTime(), Engine::PostgreSQL);
        type = kTimestamp;
        break;
    case QMetaType::QTime:
        values_[k] = v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
        type = kTime;
        break;
    case QMetaType::QByteArray:
        values_[k] = v.toByteArray();
        formats_[k] = 1;  // sent as the bytes themselves
        type = kBytea;
        break;
    default:
        values_[k] = v.toString().toUtf8();
        break;
    }
    want_[k] = type;
}

void PgStatement::prepareNow()
{
    if (!name_.isEmpty() && epoch_ == c_->epoch) {
        // Prepared before with other parameter types: that one goes.
        pq.PQclear(pq.PQexec(c_->conn, ("DEALLOCATE " + name_).constData()));
    }
    name_ = "oe" + QByteArray::number(++c_->serial);
    PGresult* r = pq.PQprepare(c_->conn, name_.constData(), sql_.constData(), n_, want_.data());
    if (pq.PQresultStatus(r) != PGRES_COMMAND_OK)
        c_->fail(r);
    pq.PQclear(r);
    types_ = want_;
    epoch_ = c_->epoch;
    // Described once; again after the schema may have changed under it
    // (the type of a column can be a new one then).
    if (described_ && describedEpoch_ == c_->epoch)
        return;
    describedEpoch_ = c_->epoch;
    PGresult* d = pq.PQdescribePrepared(c_->conn, name_.constData());
    if (pq.PQresultStatus(d) != PGRES_COMMAND_OK)
        c_->fail(d);
    const int n = pq.PQnfields(d);
    cols_.assign(size_t(n), ColumnInfo{});
    colTypes_.assign(size_t(n), 0);
    std::vector<std::pair<Oid, int>> origins(size_t(n), {InvalidOid, 0});
    for (int i = 0; i < n; ++i) {
        ColumnInfo& col = cols_[size_t(i)];
        col.name = QString::fromUtf8(pq.PQfname(d, i));
        colTypes_[size_t(i)] = pq.PQftype(d, i);
        col.declared = declaredType(pq.PQftype(d, i));
        if (col.declared == ColumnType::Integer)
            origins[size_t(i)] = {pq.PQftable(d, i), pq.PQftablecol(d, i)};
    }
    pq.PQclear(d);
    // Flags are integers on the server; which integer columns are flags the
    // catalogue says, by table and column.
    for (int i = 0; i < n; ++i)
        if (origins[size_t(i)].first != InvalidOid && origins[size_t(i)].second > 0)
            c_->origin(origins[size_t(i)].first, origins[size_t(i)].second, cols_[size_t(i)].table,
                       cols_[size_t(i)].column);
    described_ = true;
}

void PgStatement::run()
{
    finish();
    c_->settle();
    c_->ensureOpen();
    changes_ = -1;
    int ok;
    if (direct_) {
        ok = pq.PQsendQueryParams(c_->conn, sql_.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0);
    } else {
        bool again = epoch_ != c_->epoch;
        for (int i = 0; i < n_ && !again; ++i)
            again = !null_[size_t(i)] && want_[size_t(i)] != types_[size_t(i)];
        if (again)
            prepareNow();
        ptrs_.resize(values_.size());
        lengths_.resize(values_.size());
        for (size_t i = 0; i < values_.size(); ++i) {
            ptrs_[i] = null_[i] ? nullptr : values_[i].constData();
            lengths_[i] = int(values_[i].size());
        }
        ok = pq.PQsendQueryPrepared(c_->conn, name_.constData(), n_, ptrs_.data(), lengths_.data(), formats_.data(), 0);
    }
    if (!ok)
        c_->fail(nullptr);
    pq.PQsetSingleRowMode(c_->conn);
    streaming_ = true;
    c_->streaming = this;
    // The first result now, so a failing statement fails in exec().
    first_ = readOne();
    if (pendingError_) {
        const DbError e = *pendingError_;
        pendingError_.reset();
        throw e;
    }
}

PGresult* PgStatement::readOne()
{
    PGresult* r = pq.PQgetResult(c_->conn);
    const ExecStatusType s = r ? pq.PQresultStatus(r) : PGRES_COMMAND_OK;
    if (r && s == PGRES_SINGLE_TUPLE) {
        if (direct_ && cols_.empty()) {
            // A direct statement learns its columns from its first row.
            for (int i = 0; i < pq.PQnfields(r); ++i)
                cols_.push_back({QString::fromUtf8(pq.PQfname(r, i)), {}, {}, declaredType(pq.PQftype(r, i))});
            colTypes_.resize(cols_.size());
            for (int i = 0; i < pq.PQnfields(r); ++i)
                colTypes_[size_t(i)] = pq.PQftype(r, i);
        }
        return r;
    }
    // The end of the rows, or an error: the rest of the command is read so
    // the connection is free.
    streaming_ = false;
    c_->streaming = nullptr;
    if (r && (s == PGRES_TUPLES_OK || s == PGRES_COMMAND_OK)) {
        const char* n = pq.PQcmdTuples(r);
        if (n && *n && s == PGRES_COMMAND_OK)
            changes_ = QByteArray(n).toLongLong();
        if (direct_ && cols_.empty())
            for (int i = 0; i < pq.PQnfields(r); ++i)
                cols_.push_back({QString::fromUtf8(pq.PQfname(r, i)), {}, {}, declaredType(pq.PQftype(r, i))});
        pq.PQclear(r);
        c_->drain();
        return nullptr;
    }
    if (r && pq.PQstatus(c_->conn) == CONNECTION_OK)
        c_->drain();
    try {
        c_->fail(r);
    } catch (const DbError& e) {
        pendingError_ = e;
    }
    return nullptr;
}

void PgStatement::bufferRest()
{
    while (streaming_) {
        PGresult* r = readOne();
        if (!r)
            break;
        Buffer& b = buffer_;
        b.fields = pq.PQnfields(r);
        for (int i = 0; i < b.fields; ++i) {
            b.starts.push_back(qint64(b.bytes.size()));
            if (pq.PQgetisnull(r, 0, i)) {
                b.lengths.push_back(-1);
                continue;
            }
            const int len = pq.PQgetlength(r, 0, i);
            const char* v = pq.PQgetvalue(r, 0, i);
            b.bytes.insert(b.bytes.end(), v, v + len);
            b.lengths.push_back(len);
        }
        ++b.rows;
        pq.PQclear(r);
    }
}

bool PgStatement::step()
{
    if (cur_) {
        pq.PQclear(cur_);
        cur_ = nullptr;
    }
    fromBuffer_ = false;
    if (first_) {
        cur_ = first_;
        first_ = nullptr;
        return true;
    }
    if (buffer_.next < buffer_.rows) {
        fromBuffer_ = true;
        bufferRow_ = buffer_.next++;
        return true;
    }
    if (buffer_.rows > 0)
        buffer_ = Buffer{};
    if (streaming_)
        cur_ = readOne();
    if (pendingError_) {
        const DbError e = *pendingError_;
        pendingError_.reset();
        throw e;
    }
    return cur_ != nullptr;
}

bool PgStatement::cell(int i, const char*& s, int& len) const
{
    if (fromBuffer_) {
        if (i < 0 || i >= buffer_.fields)
            return false;
        const size_t at = bufferRow_ * size_t(buffer_.fields) + size_t(i);
        len = buffer_.lengths[at];
        s = buffer_.bytes.data() + buffer_.starts[at];
        return len >= 0;
    }
    if (!cur_ || i < 0 || i >= pq.PQnfields(cur_) || pq.PQgetisnull(cur_, 0, i))
        return false;
    s = pq.PQgetvalue(cur_, 0, i);
    len = pq.PQgetlength(cur_, 0, i);
    return true;
}

QVariant PgStatement::value(int i, ColumnType type) const
{
    const char* s = nullptr;
    int len = 0;
    if (!cell(i, s, len))
        return {};
    const Oid t = size_t(i) < colTypes_.size() ? colTypes_[size_t(i)] : 0;
    if (t == kBytea) {
        size_t n = 0;
        const QByteArray text(s, len);  // the buffer's cells are not NUL-terminated
        unsigned char* bytes = pq.PQunescapeBytea(reinterpret_cast<const unsigned char*>(text.constData()), &n);
        QByteArray out(reinterpret_cast<const char*>(bytes), qsizetype(n));
        pq.PQfreemem(bytes);
        return out;
    }
    if (type == ColumnType::Unknown && t == kNumeric) {
        // A numeric without a fraction (a SUM of integers) is whole, as
        // SQLite answers it; any other is a double.
        qint64 whole = 0;
        const auto r = std::from_chars(s, s + len, whole);
        if (r.ec == std::errc() && r.ptr == s + len)
            return whole;
        return fromText(ColumnType::Number, s, len);
    }
    return fromText(type, s, len);
}

} // namespace

std::unique_ptr<Connection> openPostgres(const QString& uri)
{
    const PgConnectParams params = PgConnectionParams(uri);
    std::vector<const char*> keys, values;
    for (const auto& [k, v] : params) {
        keys.push_back(k.constData());
        values.push_back(v.constData());
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    const LibPq* api = nullptr;
    try {
        api = &LoadFunctions<LibPq>(QStringLiteral("libpq.so.5"), QStringLiteral("A PostgreSQL database"));
    } catch (const Failure& e) {
        throw DbError(QStringLiteral("The database could not be opened: %1").arg(e.text()));
    }
    const LibPq& pq = *api;
    auto c = std::make_unique<PgConnection>(pq);
    c->conn = pq.PQconnectdbParams(keys.data(), values.data(), 0);
    if (!c->conn)
        throw DbError(QStringLiteral("The database could not be opened: out of memory."));
    if (pq.PQstatus(c->conn) != CONNECTION_OK) {
        const QString why = QString::fromUtf8(pq.PQerrorMessage(c->conn)).trimmed();
        throw DbError(QStringLiteral("The database could not be opened: %1").arg(why));
    }
    pq.PQsetNoticeProcessor(c->conn, &noNotices, nullptr);
    c->setUp();
    return c;
}

} // namespace oe::detail

namespace oe {

PgConnectParams PgConnectionParams(const QString& uri)
{
    PgConnectParams params = parsePostgresUri(uri);
    // A server that does not answer is given up on after a while, so a
    // lost connection's reopening cannot hang the program for minutes.
    if (std::none_of(params.begin(), params.end(), [](const auto& p) { return p.first == "connect_timeout"; }))
        params.emplace_back("connect_timeout", "10");
    params.emplace_back("client_encoding", "UTF8");
    params.emplace_back("fallback_application_name", "orderentry");
    return params;
}

const std::vector<QByteArray>& PgSessionSettings()
{
    static const std::vector<QByteArray> settings = {
        "SET client_min_messages TO WARNING",
        // The program's statements are short look-ups over indexes; compiling
        // one to machine code (JIT, on for statements the planner prices
        // high) costs more than it can save, up to seconds for a navigator
        // search.
        "SET jit = off",
    };
    return settings;
}

} // namespace oe
