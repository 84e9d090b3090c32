#include "app/SignIn.h"

#include "runtime/Clock.h"
#include "app/MainMod.h"
#include "runtime/Messages.h"
#include "app/Passwords.h"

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
    while (q.next()) {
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
    if (MainMod::CurrentUserType == QLatin1String("Admin"))
        return true;
    const QVariant id = db.scalar(
        QStringLiteral("SELECT ID FROM Permission WHERE Name = :n ORDER BY ID LIMIT 1"), {{":n", permission}});
    const qint64 permissionId = id.isNull() ? 0 : id.toLongLong();
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM UserPermission WHERE UserID = :u AND PermissionID = :p"),
                     {{":u", MainMod::CurrentUserID}, {":p", permissionId}})
               .toLongLong() > 0;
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

qint64 CreateFirstAdmin(Db& db, const QString& name, const QString& password)
{
    const QString n = name.trimmed();
    if (n.isEmpty())
        throw std::runtime_error("The administrator needs a name.");
    if (password.trimmed().isEmpty())
        throw std::runtime_error("The administrator needs a password.");
    const QString hash = Passwords::Hash(password);
    qint64 id = 0;
    db.transact([&] {
        if (UserCount(db) > 0)
            throw std::runtime_error("Users exist already; the first administrator can only be created "
                                     "in an empty database. Use the user screen instead.");
        id = db.insert(QStringLiteral(
                           "INSERT INTO \"User\" (Name, Username, Password, Type, Inactive, SalesRep, "
                           "EnteredDate, EnteredBy) VALUES (:n, :n, :p, 'Admin', 0, 0, :d, :n)"),
                       {{":n", n}, {":p", hash}, {":d", Clock::now()}});
    });
    return id;
}

} // namespace oe
