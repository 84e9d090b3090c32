#include "app/AdminCommand.h"

#include "app/Config.h"
#include "db/Database.h"
#include "app/SignIn.h"
#include "app/Users.h"
#include "schema/Catalogue.h"

namespace oe {

namespace {

// Only the creation of the first administrator makes a missing SQLite file.
std::unique_ptr<Db> openDatabase(const QString& folder, bool create = false)
{
    const Config c = ReadConfig(folder);
    auto db = create ? Db::create(c.ConnectionString, folder) : Db::open(c.ConnectionString, folder);
    schema::PrepareDatabase(*db);
    return db;
}

template <class F> int reportingFailures(QString& message, F&& f)
{
    try {
        return f();
    } catch (const Failure& e) {
        message = e.text();
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    }
    return 2;
}

} // namespace

int CreateAdminCommand(const QString& programFolder, const QString& name, const SecretReader& read,
                       QString& message)
{
    return reportingFailures(message, [&] {
        if (const QString problem = AdminNameProblem(name); !problem.isEmpty()) {
            message = problem;
            return 1;
        }
        // A database already there is asked before the passwords are typed
        // (and again, under a lock, when the administrator is written); a
        // missing SQLite file is made only once everything typed is good,
        // so a refusal leaves no empty database behind.
        std::unique_ptr<Db> db;
        if (Db::exists(ReadConfig(programFolder).ConnectionString, programFolder)) {
            db = openDatabase(programFolder);
            if (ActiveAdminCount(*db) > 0) {
                message = QStringLiteral("An active administrator exists already; more users are added with the "
                                         "user screen.");
                return 1;
            }
        }
        const QString first = read("Password: ");
        const QString second = read("Password again: ");
        if (first != second) {
            message = QStringLiteral("The two passwords differ; no user was created.");
            return 1;
        }
        if (!PasswordGiven(first)) {
            message = QStringLiteral("The password is empty; no user was created.");
            return 1;
        }
        if (!db)
            db = openDatabase(programFolder, true);
        CreateAdmin(*db, name, first);
        message = QStringLiteral("Administrator %1 created.").arg(name.trimmed());
        return 0;
    });
}

int NeedsAdminCommand(const QString& programFolder, QString& message)
{
    return reportingFailures(message, [&] {
        // A database file not made yet has no user; --create-admin makes it.
        if (!Db::exists(ReadConfig(programFolder).ConnectionString, programFolder))
            return 0;
        auto db = openDatabase(programFolder);
        return UserCount(*db) == 0 ? 0 : 1;
    });
}

} // namespace oe
