// The SQLite side of the database layer, on the sqlite3 C API.
#include "db/Connection.h"
#include "db/ConnectionSettings.h"
#include "db/Database.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <iterator>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace oe::detail {

namespace {

using Clock = std::chrono::steady_clock;

// How long a user action waits in all for a database another connection
// holds, over every retry, before it gives up.
constexpr auto kBusyWait = std::chrono::milliseconds(3000);

const char* const kBusyText =
    "Another workstation holds the database, so the action did not happen. Try it again in a moment.";

ColumnType declaredType(const char* decl)
{
    if (!decl)
        return ColumnType::Unknown;
    const QByteArray d = QByteArray(decl).toUpper();
    if (d.contains("INT"))
        return ColumnType::Integer;
    if (d.contains("CHAR") || d.contains("CLOB") || d.contains("TEXT"))
        return ColumnType::Text;
    if (d.contains("BLOB"))
        return ColumnType::Bytes;
    if (d.contains("REAL") || d.contains("FLOA") || d.contains("DOUB"))
        return ColumnType::Number;
    return ColumnType::Unknown;
}

class SqliteConnection;

class SqliteStatement final : public Statement {
public:
    SqliteStatement(SqliteConnection* c, sqlite3_stmt* st);
    ~SqliteStatement() override { sqlite3_finalize(st_); }
    void bind(int i, const QVariant& v) override;
    void run() override;
    bool step() override;
    QVariant value(int i, ColumnType type) const override;
    bool text(int i, const char*& s, qsizetype& n) const override
    {
        switch (sqlite3_column_type(st_, i)) {
        case SQLITE_NULL:
            return false;
        case SQLITE_INTEGER:
            // Written here rather than by the engine, which would keep the
            // text beside the number in the row it hands out: the same
            // digits for a quarter of the work.
            if (size_t(i) < digits_.size()) {
                char* at = digits_[size_t(i)].data();
                s = at;
                n = std::to_chars(at, at + kDigits, sqlite3_column_int64(st_, i)).ptr - at;
                return true;
            }
            break;
        default:
            break;
        }
        s = reinterpret_cast<const char*>(sqlite3_column_text(st_, i));
        n = sqlite3_column_bytes(st_, i);
        return true;
    }
    bool isNull(int i) const override { return sqlite3_column_type(st_, i) == SQLITE_NULL; }
    // A whole number or a fraction kept as one reads as value() converts
    // it; anything else goes through value().
    qint64 whole(int i, ColumnType type) const override
    {
        const int storage = sqlite3_column_type(st_, i);
        if (storage == SQLITE_NULL)
            return 0;
        if (storage == SQLITE_INTEGER && PlainNumber(type))
            return sqlite3_column_int64(st_, i);
        return Statement::whole(i, type);
    }
    double number(int i, ColumnType type) const override
    {
        const int storage = sqlite3_column_type(st_, i);
        if (storage == SQLITE_NULL)
            return 0;
        if ((storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) && PlainNumber(type))
            return sqlite3_column_double(st_, i);
        return Statement::number(i, type);
    }
    const std::vector<ColumnInfo>& columns() const override { return cols_; }
    qint64 changes() const override { return changes_; }
    void finish() override
    {
        sqlite3_reset(st_);
        pending_ = false;
        done_ = true;
    }

private:
    bool advance();
    SqliteConnection* c_;
    sqlite3_stmt* st_;
    std::vector<ColumnInfo> cols_;
    // The text of each column holding a whole number, as text() wrote it
    // for the current row.
    static constexpr int kDigits = 24;
    mutable std::vector<std::array<char, kDigits>> digits_;
    bool pending_ = false;  // the first row was read by run() and not yet handed out
    bool done_ = true;
    qint64 changes_ = -1;
};

class SqliteConnection final : public Connection {
public:
    sqlite3* db = nullptr;
    Clock::time_point deadline = Clock::now() + kBusyWait;

    ~SqliteConnection() override
    {
        for (sqlite3_stmt* s : std::as_const(plain_))
            sqlite3_finalize(s);
        sqlite3_close_v2(db);
    }

    [[noreturn]] void fail(int rc) const
    {
        const int code = db ? sqlite3_extended_errcode(db) : rc;
        const int primary = code & 0xff;
        const bool busy = primary == SQLITE_BUSY;
        const QString text = busy ? QString::fromLatin1(kBusyText)
                                  : QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)).trimmed();
        throw DbError(text, QString::number(code), busy || primary == SQLITE_LOCKED);
    }

    std::unique_ptr<Statement> prepare(const Translated& t, bool) override
    {
        sqlite3_stmt* st = nullptr;
        const int rc = sqlite3_prepare_v3(db, t.sql.constData(), int(t.sql.size()), SQLITE_PREPARE_PERSISTENT, &st,
                                          nullptr);
        if (rc != SQLITE_OK)
            fail(rc);
        if (!st)
            throw DbError(QStringLiteral("The statement is empty."));
        return std::make_unique<SqliteStatement>(this, st);
    }

    void execute(const QByteArray& sql) override
    {
        sqlite3_stmt*& st = plain_[sql];
        if (!st) {
            const int rc = sqlite3_prepare_v3(db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &st,
                                              nullptr);
            if (rc != SQLITE_OK) {
                plain_.remove(sql);
                fail(rc);
            }
        }
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        }
        sqlite3_reset(st);
        if (rc != SQLITE_DONE)
            fail(rc);
    }

    void startAction() override { deadline = Clock::now() + kBusyWait; }
    bool timeLeft() const override { return Clock::now() < deadline; }

    // Waits for another connection's lock in short naps until the action's
    // time is up.
    static int onBusy(void* self, int count)
    {
        auto* c = static_cast<SqliteConnection*>(self);
        const auto left = c->deadline - Clock::now();
        if (left <= Clock::duration::zero())
            return 0;
        // SQLite's own schedule for a busy timeout.
        static const int kNaps[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
        const auto nap = std::chrono::milliseconds(kNaps[std::min<size_t>(size_t(count), std::size(kNaps) - 1)]);
        std::this_thread::sleep_for(std::min<Clock::duration>(nap, left));
        return 1;
    }

private:
    QHash<QByteArray, sqlite3_stmt*> plain_;
};

SqliteStatement::SqliteStatement(SqliteConnection* c, sqlite3_stmt* st) : c_(c), st_(st)
{
    const int n = sqlite3_column_count(st_);
    cols_.resize(size_t(n));
    digits_.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        ColumnInfo& col = cols_[size_t(i)];
        col.name = QString::fromUtf8(sqlite3_column_name(st_, i));
        if (const char* t = sqlite3_column_table_name(st_, i))
            col.table = QString::fromUtf8(t);
        if (const char* o = sqlite3_column_origin_name(st_, i))
            col.column = QString::fromUtf8(o);
        col.declared = declaredType(sqlite3_column_decltype(st_, i));
    }
}

void SqliteStatement::bind(int index, const QVariant& v)
{
    const int i = index + 1;
    int rc = SQLITE_OK;
    if (v.isNull()) {
        rc = sqlite3_bind_null(st_, i);
    } else {
        switch (v.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int64(st_, i, v.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            rc = sqlite3_bind_int64(st_, i, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(st_, i, v.toDouble());
            break;
        case QMetaType::QDate: {
            const QByteArray t = v.toDate().toString(Qt::ISODate).toLatin1();
            rc = sqlite3_bind_text(st_, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDateTime: {
            if (!v.toDateTime().isValid()) {
                rc = sqlite3_bind_null(st_, i);
                break;
            }
            const QByteArray t = dateTimeText(v.toDateTime(), Engine::SQLite);
            rc = sqlite3_bind_text(st_, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            rc = sqlite3_bind_blob64(st_, i, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray t = v.toString().toUtf8();
            rc = sqlite3_bind_text64(st_, i, t.constData(), sqlite3_uint64(t.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        c_->fail(rc);
}

// One step of the statement: true on a row; at the end the rows changed
// are noted and the statement reset, so it holds no lock.
bool SqliteStatement::advance()
{
    const int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW)
        return true;
    done_ = true;
    if (rc != SQLITE_DONE) {
        sqlite3_reset(st_);
        c_->fail(rc);
    }
    changes_ = sqlite3_stmt_readonly(st_) ? -1 : sqlite3_changes64(c_->db);
    sqlite3_reset(st_);
    return false;
}

void SqliteStatement::run()
{
    sqlite3_reset(st_);
    done_ = false;
    changes_ = -1;
    pending_ = false;
    pending_ = advance();
}

bool SqliteStatement::step()
{
    if (pending_) {
        pending_ = false;
        return true;
    }
    return !done_ && advance();
}

QVariant SqliteStatement::value(int i, ColumnType type) const
{
    const int storage = sqlite3_column_type(st_, i);
    switch (storage) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER: {
        const qint64 v = sqlite3_column_int64(st_, i);
        switch (type) {
        case ColumnType::Flag: return v != 0;
        case ColumnType::Number: return double(v);
        case ColumnType::Text: return QString::number(v);
        default: return v;
        }
    }
    case SQLITE_FLOAT: {
        const double v = sqlite3_column_double(st_, i);
        switch (type) {
        case ColumnType::Flag: return v != 0;
        case ColumnType::Text:
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st_, i)),
                                     sqlite3_column_bytes(st_, i));
        default: return v;
        }
    }
    case SQLITE_BLOB:
        if (type != ColumnType::Text)
            return QByteArray(static_cast<const char*>(sqlite3_column_blob(st_, i)), sqlite3_column_bytes(st_, i));
        [[fallthrough]];
    default: {
        const char* s = reinterpret_cast<const char*>(sqlite3_column_text(st_, i));
        return fromText(type, s, sqlite3_column_bytes(st_, i));
    }
    }
}

// Makes the missing folders of `dir` for the owner only.
void makeFolders(const QString& dir)
{
    if (dir.isEmpty() || QFileInfo(dir).isDir())
        return;
    makeFolders(QFileInfo(dir).absolutePath() == dir ? QString() : QFileInfo(dir).absolutePath());
    if (::mkdir(QFile::encodeName(dir).constData(), 0700) != 0 && !QFileInfo(dir).isDir())
        throw DbError(QStringLiteral("The folder %1 could not be made for the database.").arg(QDir::toNativeSeparators(dir)));
}

} // namespace

std::unique_ptr<Connection> openSqlite(const QString& path, bool create)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        if (!create)
            throw DbError(QStringLiteral("The database file %1 does not exist. Check the connection string in "
                                         "config.txt; a new database is made only when the first administrator "
                                         "is created (./run or --create-admin).")
                              .arg(QDir::toNativeSeparators(info.absoluteFilePath())));
        makeFolders(info.absolutePath());
        // The file is made readable by its owner only before SQLite writes
        // to it; its journal files take the same rights.
        const int fd = ::open(QFile::encodeName(info.absoluteFilePath()).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC,
                              0600);
        if (fd < 0 && errno != EEXIST)
            throw DbError(QStringLiteral("The database file %1 could not be made.")
                              .arg(QDir::toNativeSeparators(info.absoluteFilePath())));
        if (fd >= 0)
            ::close(fd);
    }
    auto c = std::make_unique<SqliteConnection>();
    const int rc = sqlite3_open_v2(QFile::encodeName(info.absoluteFilePath()).constData(), &c->db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString why = QString::fromUtf8(c->db ? sqlite3_errmsg(c->db) : sqlite3_errstr(rc));
        throw DbError(QStringLiteral("The database could not be opened: %1").arg(why));
    }
    sqlite3_extended_result_codes(c->db, 1);
    sqlite3_busy_handler(c->db, &SqliteConnection::onBusy, c.get());
    for (const QByteArray& pragma : SqliteConnectionSettings())
        c->execute(pragma);
    return c;
}

} // namespace oe::detail

namespace oe {

const std::vector<QByteArray>& SqliteConnectionSettings()
{
    static const std::vector<QByteArray> pragmas = {
        "PRAGMA journal_mode=WAL",
        "PRAGMA synchronous=NORMAL",
        "PRAGMA foreign_keys=ON",
        // Pages are read through the system's file cache, not through a map
        // of the file. Measured on the 1.8 GB benchmark database (invoice
        // navigator Find, 297k rows, 4 alternating runs each, load average
        // 13-18): no map 2.1-3.5 s, peak resident 237-246 MB; a 256 MB map
        // 2.3-3.7 s, 446-457 MB; a 2 GB map 2.3-3.4 s, 632-642 MB. A map
        // reads no faster and keeps what it touched resident. Eight
        // connections writing (bench_database, the same settings on both
        // sides, 2 x 3 rounds): 0.61 and 0.97 of the bare API without a map,
        // 0.56 and 0.97 with the 2 GB one: no gain from the map there
        // either.
        "PRAGMA mmap_size=0",
        // A save of an order of 200 lines changes about a thousand pages
        // (the lines, the stock rows and their logs, the commission, with
        // their indexes). With the default cache of 2 MB it spills pages to
        // the log before the commit and reads them back; and with the
        // default checkpoint every 1,000 log pages nearly every such save
        // copied the log into the database and synced it twice. Measured on
        // the benchmark database (bench_order_save, 3 alternating rounds,
        // load average 23): 41-61 ms a save as it was, 39-47 ms with a
        // 16 MB cache, 29-34 ms with the checkpoint every 10,000 pages
        // (about 40 MB of log) as well. The cache is the most each
        // connection keeps; it fills only as pages are read.
        "PRAGMA cache_size=-16384",
        "PRAGMA wal_autocheckpoint=10000",
    };
    return pragmas;
}

} // namespace oe
