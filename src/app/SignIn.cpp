#include "app/SignIn.h"

#include "runtime/Clock.h"
#include "app/MainMod.h"
#include "runtime/Messages.h"
#include "app/Passwords.h"
#include "app/Users.h"
#include "schema/Locks.h"

#include <stdexcept>

namespace oe {

SignInResult SignIn(Db& db, const QString& typedUsername, const QString& typedPassword)
{
    if (typedUsername.isEmpty())
        return SignInResult::EmptyUsername;
    if (typedPassword.isEmpty())
        return SignInResult::EmptyPassword;
    const QString username = typedUsername.trimmed();

    // The name compares without letter case (the column's collation); the
    // first active row, in ID order, whose hash matches the password wins.
    Query q = db.prepare(QStringLiteral(
        "SELECT ID, Type, Username, Password, SalesOrderPrintQty, InvoicePrintQty, "
        "PackingSlipPrintQty, PickTicketPrintQty FROM \"User\" "
        "WHERE Username = :u AND Inactive <> 1 ORDER BY ID"));
    q.bind(QStringLiteral(":u"), username).exec();
    bool anyRow = false;
    while (q.next()) {
        anyRow = true;
        if (!Passwords::Verify(typedPassword, q.value(3).toString()))
            continue;
        MainMod::CurrentUserID = q.value(0).toLongLong();
        MainMod::CurrentUserType = q.value(1).toString();
        MainMod::CurrentUserName = q.value(2).toString();
        int* quantities[] = {&MainMod::SalesOrderPrintQty, &MainMod::InvoicePrintQty,
                             &MainMod::PackingSlipPrintQty, &MainMod::PickTicketPrintQty};
        for (int i = 0; i < 4; ++i) {
            const QVariant v = q.value(4 + i);
            if (!v.isNull() && !v.toString().isEmpty())
                *quantities[i] = int(v.toLongLong());
        }
        return SignInResult::Ok;
    }
    // An unknown name costs the same check as a known one, so the time of
    // the answer does not tell whether the name exists.
    if (!anyRow)
        Passwords::Verify(typedPassword, QString());
    return SignInResult::Invalid;
}

void SignOut()
{
    MainMod::CurrentUserID = 0;
    MainMod::CurrentUserName.clear();
    MainMod::CurrentUserType.clear();
}

bool HasPermission(Db& db, const QString& permission)
{
    // The user's type and standing are read with the grant, in one statement,
    // so a change made at another station counts at the next check: an
    // administrator demoted since sign-in holds only what is granted, and a
    // user made inactive (or deleted) holds nothing. Inactive is read as
    // sign-in reads it: 1 and NULL keep the user out.
    const std::optional<Row> user = db.one(
        QStringLiteral("SELECT u.Type, (SELECT COUNT(*) FROM UserPermission up WHERE up.UserID = u.ID AND "
                       "up.PermissionID = COALESCE((SELECT p.ID FROM Permission p WHERE p.Name = :n "
                       "ORDER BY p.ID LIMIT 1), 0)) FROM \"User\" u WHERE u.ID = :u AND u.Inactive <> 1"),
        {{":n", permission}, {":u", MainMod::CurrentUserID}});
    if (!user)
        return false;
    // The type counts letter case: "admin" is no administrator.
    if (user->value(0).toString() == QLatin1String("Admin"))
        return true;
    return user->value(1).toLongLong() > 0;
}

bool CheckPermission(Db& db, const QString& permission, const char* refusalText)
{
    if (HasPermission(db, permission))
        return true;
    MsgExclamation(QString::fromUtf8(refusalText), QString::fromUtf8(Refusal::Title));
    return false;
}

qint64 UserCount(Db& db)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"User\"")).toLongLong();
}

qint64 ActiveAdminCount(Db& db)
{
    // Inactive read as sign-in reads it: 1 and NULL keep the user out.
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"User\" WHERE Type = 'Admin' AND Inactive <> 1"))
        .toLongLong();
}

QString AdminNameProblem(const QString& name)
{
    const QString n = name.trimmed();
    if (n.isEmpty())
        return QStringLiteral("The administrator needs a name.");
    if (n.size() > kUsernameMaxLength)
        return QStringLiteral("The administrator's name may hold at most %1 characters.").arg(kUsernameMaxLength);
    return {};
}

qint64 CreateAdmin(Db& db, const QString& name, const QString& password)
{
    const QString n = name.trimmed();
    if (const QString problem = AdminNameProblem(name); !problem.isEmpty())
        throw std::runtime_error(problem.toStdString());
    if (!PasswordGiven(password))
        throw std::runtime_error("The administrator needs a password.");
    const QString hash = Passwords::Hash(password);
    qint64 id = 0;
    db.transact([&] {
        // Two of these run at once must not both find no administrator: the
        // second waits for the first and then sees its row.
        schema::HoldTransactionLock(db, schema::TransactionLock::Administrators);
        if (ActiveAdminCount(db) > 0)
            throw std::runtime_error("An active administrator exists already; more users are added with the "
                                     "user screen.");
        id = db.insert(QStringLiteral(
                           "INSERT INTO \"User\" (Name, Username, Password, Type, Inactive, SalesRep, "
                           "EnteredDate, EnteredBy) VALUES (:n, :n, :p, 'Admin', 0, 0, :d, :n)"),
                       {{":n", n}, {":p", hash}, {":d", Clock::now()}});
    });
    return id;
}

} // namespace oe
