#include "support/TestDb.h"

#include "runtime/Clock.h"
#include "app/MainMod.h"
#include "app/Passwords.h"
#include "schema/Catalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QUuid>
#include <atomic>

namespace oe::test {

namespace {

std::atomic<int> g_serial{0};

QString runDir()
{
    static QString dir = [] {
        QString d = qEnvironmentVariable("OE_TEST_DIR");
        if (d.isEmpty()) {
            static QTemporaryDir tmp;
            d = tmp.path();
        }
        QDir().mkpath(d);
        return d;
    }();
    return dir;
}

QString pgAdminUri()
{
    const QString uri = qEnvironmentVariable("OE_TEST_PG_URI");
    if (uri.isEmpty())
        throw std::runtime_error("OE_TEST_ENGINE=postgresql needs OE_TEST_PG_URI");
    return uri;
}

// The URI of another database on the same server.
QString pgUri(const QString& dbName)
{
    QUrl u(pgAdminUri());
    u.setPath('/' + dbName);
    return u.toString();
}

QString hashTag() { return schema::Catalogue::builtIn().hash().left(12); }

QString sqliteTemplate()
{
    const QString path = QDir(runDir()).filePath(QStringLiteral("template-%1.db").arg(hashTag()));
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.lock();
    if (!QFile::exists(path)) {
        const QString building = path + QStringLiteral(".building");
        QFile::remove(building);
        {
            auto db = Db::create(QStringLiteral("sqlite:") + building);
            schema::PrepareDatabase(*db);
            db->exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
            db->exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
        }
        QFile::remove(building + "-wal");
        QFile::remove(building + "-shm");
        QFile::rename(building, path);
    }
    return path;
}

QString pgTemplate()
{
    static QString name;
    if (!name.isEmpty())
        return name;
    const QString tpl = QStringLiteral("oe_tpl_%1").arg(hashTag());
    auto admin = Db::open(pgAdminUri());
    admin->exec(QStringLiteral("SELECT pg_advisory_lock(4711)"));
    const bool exists = admin->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = :n"),
                                      {{":n", tpl}}).toInt() > 0;
    if (!exists) {
        admin->exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' "
                                   "LC_COLLATE 'C' LC_CTYPE 'C'").arg(tpl + "_b"));
        {
            auto db = Db::open(pgUri(tpl + "_b"));
            schema::PrepareDatabase(*db);
        }
        admin->exec(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(tpl + "_b", tpl));
    }
    admin->exec(QStringLiteral("SELECT pg_advisory_unlock(4711)"));
    name = tpl;
    return name;
}

} // namespace

Engine TestDb::engine()
{
    return qEnvironmentVariable("OE_TEST_ENGINE") == QLatin1String("postgresql") ? Engine::PostgreSQL
                                                                                  : Engine::SQLite;
}

QString TestDb::engineName() { return engine() == Engine::PostgreSQL ? "PostgreSQL" : "SQLite"; }

TestDb::TestDb(Content content)
{
    const QString tag = QStringLiteral("%1_%2_%3")
                            .arg(QCoreApplication::applicationPid())
                            .arg(++g_serial)
                            .arg(QUuid::createUuid().toString(QUuid::Id128).left(8));
    if (engine() == Engine::SQLite) {
        file_ = QDir(runDir()).filePath(QStringLiteral("t_%1.db").arg(tag));
        QFile::remove(file_);
        if (content == Content::Nothing) {
            QFile empty(file_);  // an empty file is an empty database
            if (!empty.open(QIODevice::WriteOnly))
                throw std::runtime_error("could not make an empty database file");
        } else if (!QFile::copy(sqliteTemplate(), file_)) {
            throw std::runtime_error("could not copy the template database");
        }
        QFile(file_).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        cs_ = QStringLiteral("sqlite:") + file_;
    } else {
        pgName_ = QStringLiteral("t_%1").arg(tag).toLower();
        auto admin = Db::open(pgAdminUri());
        if (content == Content::Nothing)
            admin->exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' "
                                       "LC_COLLATE 'C' LC_CTYPE 'C'").arg(pgName_));
        else
            // A file copy of the small template is much quicker than the
            // server's default, which writes the copy through its log.
            admin->exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 STRATEGY FILE_COPY").arg(pgName_, pgTemplate()));
        cs_ = pgUri(pgName_);
    }
    db_ = Db::open(cs_);
}

TestDb::~TestDb()
{
    db_.reset();
    if (!file_.isEmpty()) {
        QFile::remove(file_);
        QFile::remove(file_ + "-wal");
        QFile::remove(file_ + "-shm");
    }
    if (!pgName_.isEmpty()) {
        try {
            auto admin = Db::open(pgAdminUri());
            admin->exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(pgName_));
        } catch (...) {
        }
    }
}

std::unique_ptr<Db> TestDb::connect() const { return Db::open(cs_); }

void DbTest::SetUp()
{
    MainMod::ResetAll();
    Clock::reset();
    tdb_ = std::make_unique<TestDb>();
    MainMod::DbConnection = &tdb_->db();
    messages_ = std::make_unique<MessageRecorder>();
}

void DbTest::TearDown()
{
    messages_.reset();
    MainMod::DbConnection = nullptr;
    tdb_.reset();
    Clock::reset();
    MainMod::ResetAll();
}

qint64 DbTest::addUser(const QString& username, const QString& password, const QString& type, bool inactive)
{
    return db().insert(QStringLiteral("INSERT INTO \"User\" (Name, Username, Password, Type, Inactive, SalesRep) "
                                      "VALUES (:n, :u, :p, :t, :i, 0)"),
                       {{":n", username},
                        {":u", username},
                        {":p", Passwords::Hash(password, Passwords::Strength::Minimal)},
                        {":t", type},
                        {":i", inactive}});
}

void DbTest::grant(qint64 userId, const QString& permission)
{
    db().exec(QStringLiteral("INSERT INTO UserPermission (UserID, PermissionID) "
                             "SELECT :u, ID FROM Permission WHERE Name = :n"),
              {{":u", userId}, {":n", permission}});
}

qint64 DbTest::signInAs(const QString& type, const QStringList& permissions)
{
    const QString name = QStringLiteral("tester%1").arg(++g_serial);
    const qint64 id = addUser(name, QStringLiteral("pw"), type);
    for (const QString& p : permissions)
        grant(id, p);
    MainMod::CurrentUserID = id;
    MainMod::CurrentUserName = name;
    MainMod::CurrentUserType = type;
    return id;
}

} // namespace oe::test
