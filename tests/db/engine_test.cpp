// The layer over the engines' own C APIs: values typed the same on both,
// placeholders, streaming, a lost PostgreSQL connection, a locked SQLite
// database, the SQLite file's rights, strict PostgreSQL URIs and the
// test switch that fails every first commit.
#include "db/ConnectionSettings.h"
#include "db/Database.h"
#include "db/PostgresUri.h"
#include "runtime/Grid.h"
#include "support/TestDb.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sys/stat.h>

using namespace oe;
using namespace oe::test;

namespace {

// The process's peak resident set in MB since the last reset.
double peakMB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

int mode(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return int(st.st_mode & 0777);
}

} // namespace

class EngineTest : public DbTest {};

TEST_F(EngineTest, EveryLogicalTypeComesBackAsTheSameValueOnBothEngines)
{
    const QDateTime at(QDate(2023, 4, 12), QTime(10, 30, 0, 250));
    const QByteArray picture("\x00\x01\xff png", 8);
    const qint64 item = db().insert(
        "INSERT INTO Item (Name, CategoryID, Seats, NonInventory, InActive, FrameRate, ImageBlob, EnteredDate, "
        "Height, WholesalePrice) VALUES (:n, :c, :s, :f, :off, :cost, :pic, :d, :h, :m)",
        {{":n", "Sofa"}, {":c", 7}, {":s", 3.5}, {":f", true}, {":off", false}, {":cost", 12.345678},
         {":pic", picture}, {":d", QDate(2023, 4, 12)}, {":h", 0.25}, {":m", 1200.0}});
    const qint64 user = db().insert("INSERT INTO \"User\" (Name, Password, EnteredDate) VALUES ('u', 'Hash', :at)",
                                    {{":at", at}});
    const auto row = db().one(
        "SELECT i.ID, i.Name, i.CategoryID, i.Seats, i.NonInventory, i.InActive, i.FrameRate, i.ImageBlob, "
        "i.EnteredDate, i.Height, i.WholesalePrice, i.Description, u.Password, u.EnteredDate AS UserEntered, "
        "COUNT(*) OVER () AS HowMany FROM Item i, \"User\" u WHERE i.ID = :i AND u.ID = :u",
        {{":i", item}, {":u", user}});
    ASSERT_TRUE(row.has_value());
    const struct {
        const char* column;
        QMetaType::Type type;
        QVariant value;
    } cases[] = {
        {"ID", QMetaType::LongLong, item},
        {"Name", QMetaType::QString, QString("Sofa")},
        {"CategoryID", QMetaType::LongLong, qint64(7)},
        {"Seats", QMetaType::Double, 3.5},
        {"NonInventory", QMetaType::Bool, true},
        {"InActive", QMetaType::Bool, false},
        {"FrameRate", QMetaType::Double, 12.345678},
        {"ImageBlob", QMetaType::QByteArray, picture},
        {"EnteredDate", QMetaType::QDate, QDate(2023, 4, 12)},
        {"Height", QMetaType::Double, 0.25},
        {"WholesalePrice", QMetaType::Double, 1200.0},
        {"Password", QMetaType::QString, QString("Hash")},
        {"UserEntered", QMetaType::QDateTime, at},
        {"HowMany", QMetaType::LongLong, qint64(1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        const QVariant v = row->value(c.column);
        EXPECT_EQ(v.typeId(), int(c.type)) << v.typeName();
        EXPECT_EQ(v, c.value) << v.toString().toStdString();
    }
    // NULL is a null QVariant of no type.
    EXPECT_FALSE(row->value("Description").isValid());

    // Shown in a grid, the date-time reads the same on both engines.
    Grid g;
    g.setCols(3);
    g.AddValues({row->value("UserEntered"), row->value("NonInventory"), row->value("WholesalePrice")});
    EXPECT_EQ(g.TextMatrix(0, 0), "4/12/2023 10:30:00 AM");
    EXPECT_EQ(g.TextMatrix(0, 1), "True");
    EXPECT_EQ(g.TextMatrix(0, 2), "1200");

    // Expressions over dates and the server's clock are typed as well.
    const Dialect& d = db().dialect();
    EXPECT_EQ(db().scalar("SELECT MAX(EnteredDate) FROM \"User\"").typeId(), int(QMetaType::QDateTime));
    EXPECT_EQ(db().scalar("SELECT " + d.now()).typeId(), int(QMetaType::QDateTime));
    EXPECT_EQ(db().scalar("SELECT " + d.today()).typeId(), int(QMetaType::QDate));
    EXPECT_EQ(db().scalar("SELECT SUM(CategoryID) FROM Item").typeId(), int(QMetaType::LongLong));
}

TEST_F(EngineTest, NamedPlaceholdersAreNumberedOnceAndLeaveTextAlone)
{
    // One name used twice, names inside literals, quoted names and comments
    // untouched, and a PostgreSQL cast beside them.
    const QString sql = db().engine() == Engine::PostgreSQL
        ? "SELECT :a + :a + CAST(:b AS bigint) AS Total, ':a' AS Literal, '1'::int AS Cast -- :c\n"
        : "SELECT :a + :a + CAST(:b AS bigint) AS Total, ':a' AS Literal, 1 AS Cast -- :c\n";
    const auto row = db().one(sql, {{":a", 20}, {":b", 2}, {":c", 99}});
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->value("Total").toLongLong(), 42);
    EXPECT_EQ(row->value("Literal").toString(), ":a");
    EXPECT_EQ(row->value("Cast").toLongLong(), 1);
    // A value of another type than the first run's still binds.
    const QString twice = "SELECT COUNT(*) FROM Permission WHERE ID = :id OR ID = :id";
    EXPECT_EQ(db().scalar(twice, {{":id", 1}}).toInt(), 1);
    EXPECT_EQ(db().scalar(twice, {{":id", QString("1")}}).toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT :x", {{":x", 1.5}}).toDouble(), 1.5);
    EXPECT_EQ(db().scalar("SELECT :x", {{":x", 1}}).toDouble(), 1.0);
}

TEST_F(EngineTest, ATextWithANulIsRefusedOnBothEngines)
{
    const QString withNul = QString("before") + QChar(0) + "after";
    try {
        db().exec("INSERT INTO Permission (Name) VALUES (:n)", {{":n", withNul}});
        ADD_FAILURE() << "a NUL was stored";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.text().contains("NUL")) << e.text().toStdString();
    }
}

TEST_F(EngineTest, ALargeResultIsReadRowByRowWithOtherStatementsBetween)
{
    const int rows = 400000;
    const QString series = db().engine() == Engine::PostgreSQL
        ? "SELECT n, repeat('x', 100) AS Pad FROM generate_series(1, :rows) AS g(n)"
        : "WITH RECURSIVE g(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM g WHERE n < :rows) "
          "SELECT n, printf('%.100c', 'x') AS Pad FROM g";
    // Streamed, the result never sits in memory whole (it would take more
    // than 50 MB).
    resetPeak();
    const double before = peakMB();
    {
        Query q = db().prepare(series);
        q.bind(":rows", rows).exec();
        qint64 count = 0, sum = 0;
        while (q.next()) {
            ++count;
            sum += q.value(0).toLongLong();
        }
        EXPECT_EQ(count, rows);
        EXPECT_EQ(sum, qint64(rows) * (rows + 1) / 2);
    }
    EXPECT_LT(peakMB() - before, 25.0) << "held the result in memory";

    // Other statements in the middle of a stream (and before its first
    // row) run, and the stream goes on where it was.
    Query q = db().prepare(series);
    q.bind(":rows", 5000).exec();
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM UserType").toInt(), 2);
    qint64 count = 0, sum = 0;
    while (q.next()) {
        ++count;
        sum += q.value(0).toLongLong();
        EXPECT_EQ(q.value("Pad").toString().size(), 100);
        if (count == 1000) {
            EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM UserType").toInt(), 2);
        }
    }
    EXPECT_EQ(count, 5000);
    EXPECT_EQ(sum, 5000LL * 5001 / 2);

    // A stream left early frees the connection for the next statement.
    {
        Query early = db().prepare(series);
        early.bind(":rows", 1000).exec();
        ASSERT_TRUE(early.next());
    }
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM UserType").toInt(), 2);
}

TEST_F(EngineTest, ALostPostgreSQLConnectionIsOpenedAgainForTheNextAction)
{
    if (db().engine() != Engine::PostgreSQL)
        GTEST_SKIP() << "PostgreSQL only";
    auto other = tdb_->connect();
    auto kill = [&] {
        const qint64 pid = db().scalar("SELECT pg_backend_pid()").toLongLong();
        ASSERT_TRUE(other->scalar("SELECT pg_terminate_backend(:p)", {{":p", pid}}).toBool());
        // The backend is gone once the server no longer lists it.
        for (int i = 0; i < 200 && other->scalar("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = :p",
                                                 {{":p", pid}}).toInt() > 0; ++i)
            QThread::msleep(10);
    };
    const QString count = "SELECT COUNT(*) FROM Permission WHERE Name LIKE 'lost%'";

    // Between actions: the next action is told, the one after works, the
    // second time as the first.
    for (int round = 0; round < 2; ++round) {
        kill();
        try {
            db().scalar(count);
            ADD_FAILURE() << "the lost connection went unnoticed";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.text().contains("did not happen")) << e.text().toStdString();
            EXPECT_TRUE(e.text().contains("try")) << e.text().toStdString();
        }
        EXPECT_EQ(db().scalar(count).toInt(), round);
        db().exec("INSERT INTO Permission (Name) VALUES (:n)", {{":n", QString("lost %1").arg(round)}});
    }

    // Inside a transaction: nothing of it stays, nothing after the loss runs
    // outside a transaction, and the next action works.
    int runs = 0;
    try {
        db().transact([&] {
            ++runs;
            db().exec("INSERT INTO Permission (Name) VALUES ('lost in transaction')");
            kill();
            try {
                db().exec("INSERT INTO Permission (Name) VALUES ('lost after')");
            } catch (const DbError&) {
            }
            db().exec("INSERT INTO Permission (Name) VALUES ('lost after 2')");
        });
        ADD_FAILURE() << "the lost transaction was reported as saved";
    } catch (const DbError& e) {
        EXPECT_FALSE(e.text().isEmpty());
    }
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(db().scalar(count).toInt(), 2);
    db().transact([&] { db().exec("INSERT INTO Permission (Name) VALUES ('lost 9')"); });
    EXPECT_EQ(other->scalar(count).toInt(), 3);
}

TEST_F(EngineTest, ALockedSqliteDatabaseGivesUpWithinSecondsNamingAnotherWorkstation)
{
    if (db().engine() != Engine::SQLite)
        GTEST_SKIP() << "SQLite only";
    auto other = tdb_->connect();
    Transaction holding(*other);  // BEGIN IMMEDIATE: the write lock
    other->exec("INSERT INTO Permission (Name) VALUES ('held')");
    QElapsedTimer timer;
    timer.start();
    try {
        db().transact([&] { db().exec("INSERT INTO Permission (Name) VALUES ('waiting')"); });
        ADD_FAILURE() << "wrote through another connection's lock";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.text().contains("Another workstation holds the database")) << e.text().toStdString();
    }
    EXPECT_LT(timer.elapsed(), 6000);
    EXPECT_GE(timer.elapsed(), 2000);
    // Reading still works while the other holds the lock.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Permission WHERE Name = 'held'").toInt(), 0);
}

TEST(SqliteFileTest, AMissingFileIsRefusedAndCreatedOnlyOnRequestForItsOwnerOnly)
{
    QTemporaryDir tmp;
    const QString folder = QDir(tmp.path()).filePath("data/inner");
    const QString file = QDir(folder).filePath("orderentry.db");
    const QString cs = "sqlite:data/inner/orderentry.db";
    try {
        Db::open(cs, tmp.path());
        ADD_FAILURE() << "opened a missing file";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.text().contains("does not exist")) << e.text().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_FALSE(Db::exists(cs, tmp.path()));

    {
        auto db = Db::create(cs, tmp.path());
        db->exec("CREATE TABLE T (X INTEGER)");
        db->exec("INSERT INTO T (X) VALUES (1)");
        EXPECT_EQ(mode(file), 0600);
        EXPECT_EQ(mode(file + "-wal"), 0600);
        EXPECT_EQ(mode(folder), 0700);
        EXPECT_EQ(mode(QDir(tmp.path()).filePath("data")), 0700);
    }
    EXPECT_TRUE(Db::exists(cs, tmp.path()));
    EXPECT_EQ(Db::open(cs, tmp.path())->scalar("SELECT X FROM T").toInt(), 1);
    EXPECT_TRUE(Db::exists("postgresql://localhost/x"));
}

TEST_F(EngineTest, EveryConnectionRunsTheSettingsItsEngineIsGiven)
{
    // What the connection reports, not what the list says: the file is read
    // through the system's cache, never mapped into the process.
    const struct {
        Engine engine;
        const char* statement;
        QVariant value;
    } cases[] = {
        {Engine::SQLite, "PRAGMA mmap_size", 0},
        {Engine::SQLite, "PRAGMA journal_mode", "wal"},
        {Engine::SQLite, "PRAGMA synchronous", 1},
        {Engine::SQLite, "PRAGMA foreign_keys", 1},
        // Room for the pages a large save changes, and a checkpoint only
        // every few such saves.
        {Engine::SQLite, "PRAGMA cache_size", -16384},
        {Engine::SQLite, "PRAGMA wal_autocheckpoint", 10000},
        {Engine::PostgreSQL, "SHOW jit", "off"},
        {Engine::PostgreSQL, "SHOW client_min_messages", "warning"},
        {Engine::PostgreSQL, "SHOW client_encoding", "UTF8"},
    };
    for (const auto& c : cases)
        if (c.engine == db().engine())
            EXPECT_EQ(db().scalar(QString::fromLatin1(c.statement)).toString(), c.value.toString()) << c.statement;

    if (db().engine() == Engine::SQLite) {
        // The list baselines open their bare connections with holds the same.
        QStringList pragmas;
        for (const QByteArray& p : SqliteConnectionSettings())
            pragmas << QString::fromLatin1(p);
        EXPECT_TRUE(pragmas.contains("PRAGMA mmap_size=0")) << pragmas.join("; ").toStdString();
        EXPECT_TRUE(pragmas.contains("PRAGMA foreign_keys=ON"));
    } else {
        const PgConnectParams params = PgConnectionParams("postgresql://h:5/d?user=u&connect_timeout=3");
        const auto value = [&](const char* key) {
            for (const auto& [k, v] : params)
                if (k == key)
                    return v;
            return QByteArray();
        };
        EXPECT_EQ(value("client_encoding"), "UTF8");
        EXPECT_EQ(value("connect_timeout"), "3");  // the URI's own, not the default
        EXPECT_EQ(value("user"), "u");
    }
}

TEST(PostgresUriTest, OnlyAStrictUriWithoutPasswordIsAccepted)
{
    const auto params = parsePostgresUri(
        "postgresql://clerk@db.example.com:5433/orders?connect_timeout=5&application_name=a%20host%3Devil&sslmode=require");
    const PgConnectParams want = {{"user", "clerk"},          {"host", "db.example.com"}, {"port", "5433"},
                                  {"dbname", "orders"},       {"connect_timeout", "5"},
                                  {"application_name", "a host=evil"}, {"sslmode", "require"}};
    EXPECT_EQ(params, want);  // the blank stays inside its own value
    EXPECT_EQ(parsePostgresUri("postgres://127.0.0.1/x?user=postgres").size(), 3u);
    EXPECT_EQ(parsePostgresUri("postgresql://%2Fvar%2Frun%2Fpostgresql/x").front().second, "/var/run/postgresql");

    const char* refused[] = {
        "postgresql://clerk:secret@host/db",
        "postgresql://host/db?password=secret",
        "postgresql://host/db?user=a b",
        "postgresql://host/db?options=-c%20search_path%3Devil",
        "postgresql://host/db?service=other",
        "postgresql://host/db?passfile=/tmp/p",
        "postgresql://host/db?sslmode=whatever",
        "postgresql://host/db?connect_timeout=5%20host%3Devil",
        "postgresql://host/db?user=a&user=b",
        "postgresql://h1,h2/db",
        "postgresql://host:99999/db",
        "postgresql://ho st/db",
        "postgresql://host/db?application_name=a%0Ab",
        "postgresql://host/db#frag",
        "mysql://host/db",
    };
    for (const char* uri : refused) {
        SCOPED_TRACE(uri);
        try {
            parsePostgresUri(uri);
            ADD_FAILURE() << "accepted";
        } catch (const DbError& e) {
            EXPECT_FALSE(e.text().contains("secret"));
        }
    }
}

TEST_F(EngineTest, TheTestSwitchFailsTheFirstCommitOfEachOutermostTransaction)
{
    const bool was = Db::failFirstCommit();
    Db::setFailFirstCommit(true);
    int runs = 0, inner = 0;
    db().transact([&] {
        ++runs;
        db().exec("INSERT INTO Permission (Name) VALUES ('switch')");
        db().transact([&] { ++inner; });
    });
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(inner, 2);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Permission WHERE Name = 'switch'").toInt(), 1);
    // A transaction allowed one attempt only is left alone.
    runs = 0;
    db().transact([&] { ++runs; }, 1);
    EXPECT_EQ(runs, 1);
    Db::setFailFirstCommit(was);
}
