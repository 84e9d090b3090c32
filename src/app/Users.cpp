#include "app/Users.h"

#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "app/MainMod.h"
#include "app/Passwords.h"
#include "app/SignIn.h"

#include <cmath>
#include <limits>

namespace oe {

namespace {

std::vector<NamedId> named(Db& db, const QString& sql, const Params& p = {})
{
    std::vector<NamedId> out;
    Query q = db.prepare(sql);
    q.bind(p).exec();
    while (q.next())
        out.push_back({q.value(0).toLongLong(), q.value(1).toString()});
    return out;
}

// A print quantity box counts only when it holds a number, and one that
// sign-in can hold as a whole number.
std::optional<qint64> quantity(const QString& t)
{
    double d = 0;
    if (!ParseNumber(t, &d))
        return std::nullopt;
    d = std::round(d);
    if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        return std::nullopt;
    return qint64(d);
}

} // namespace

std::optional<UserRecord> LoadUser(Db& db, qint64 id)
{
    const auto row = db.one(QStringLiteral(
                                "SELECT ID, Name, Address1, Address2, City, State, Zip, Phone, Fax, Email, SalesRep, "
                                "Inactive, Type, Username, SalesOrderPrintQty, InvoicePrintQty, PackingSlipPrintQty, "
                                "PickTicketPrintQty, BOLPrintQty, LineEmployeeID FROM \"User\" WHERE ID = :id"),
                            {{":id", id}});
    if (!row)
        return std::nullopt;
    const Row& r = *row;
    UserRecord u;
    u.ID = r["ID"].toLongLong();
    u.Name = CStr(r["Name"]);
    u.Address1 = CStr(r["Address1"]);
    u.Address2 = CStr(r["Address2"]);
    u.City = CStr(r["City"]);
    u.State = CStr(r["State"]);
    u.Zip = CStr(r["Zip"]);
    u.Phone = CStr(r["Phone"]);
    u.Fax = CStr(r["Fax"]);
    u.Email = CStr(r["Email"]);
    u.SalesRep = toFlag(r["SalesRep"]);
    u.Inactive = toFlag(r["Inactive"]);
    u.Type = CStr(r["Type"]);
    u.Username = CStr(r["Username"]);
    u.SalesOrderPrintQty = CStr(r["SalesOrderPrintQty"]);
    u.InvoicePrintQty = CStr(r["InvoicePrintQty"]);
    u.PackingSlipPrintQty = CStr(r["PackingSlipPrintQty"]);
    u.PickTicketPrintQty = CStr(r["PickTicketPrintQty"]);
    u.BOLPrintQty = CStr(r["BOLPrintQty"]);
    if (!r["LineEmployeeID"].isNull())
        u.LineEmployeeID = r["LineEmployeeID"].toLongLong();
    return u;
}

std::vector<NamedId> UserList(Db& db)
{
    return named(db, QStringLiteral("SELECT ID, Name FROM \"User\" ORDER BY Name, ID"));
}

std::vector<NamedId> AllPermissions(Db& db)
{
    return named(db, QStringLiteral("SELECT ID, Name FROM Permission ORDER BY Name"));
}

std::vector<NamedId> PermissionsHeld(Db& db, qint64 userId)
{
    return named(db,
                 QStringLiteral("SELECT p.ID, p.Name FROM UserPermission up JOIN Permission p ON p.ID = up.PermissionID "
                                "WHERE up.UserID = :u ORDER BY p.Name"),
                 {{":u", userId}});
}

std::vector<NamedId> PermissionsNotHeld(Db& db, qint64 userId)
{
    return named(db,
                 QStringLiteral("SELECT ID, Name FROM Permission WHERE NOT EXISTS (SELECT 1 FROM UserPermission up "
                                "WHERE up.UserID = :u AND up.PermissionID = Permission.ID) ORDER BY Name"),
                 {{":u", userId}});
}

namespace {

struct SaveOutcome {
    UserSaveResult result = UserSaveResult::Saved;
    qint64 id = 0;
};

// The writes of one save. Everything it decides is worked out here from
// the input alone, so a run after a rolled-back one starts clean (a new
// user is inserted again, not looked for under the ID of the lost insert).
SaveOutcome writeUser(Db& db, const UserInput& in, const QString& hash)
{
    qint64 id = in.ID;
    if (id == 0) {
        id = db.insert(QStringLiteral("INSERT INTO \"User\" (Name, Type, EnteredDate, EnteredBy) "
                                      "VALUES (:n, :t, :d, :by)"),
                       {{":n", in.Name}, {":t", in.Type}, {":d", Clock::now()}, {":by", MainMod::CurrentUserName}});
    } else if (!db.scalar(QStringLiteral("SELECT ID FROM \"User\" WHERE ID = :id") + db.dialect().forUpdate(),
                          {{":id", id}})
                    .isValid()) {
        return {UserSaveResult::NotFound, id};
    }
    // Always written.
    db.exec(QStringLiteral("UPDATE \"User\" SET Name = :n, SalesRep = :s, Inactive = :i, Type = :t, "
                           "LineEmployeeID = :e WHERE ID = :id"),
            {{":n", in.Name},
             {":s", in.SalesRep},
             {":i", in.Inactive},
             {":t", in.Type},
             {":e", in.LineEmployeeID.value_or(1)},
             {":id", id}});
    // Written only when the box holds something: an emptied box keeps
    // the stored value.
    const std::pair<const char*, const QString*> optional[] = {
        {"Address1", &in.Address1}, {"Address2", &in.Address2}, {"City", &in.City},
        {"State", &in.State},       {"Zip", &in.Zip},           {"Phone", &in.Phone},
        {"Fax", &in.Fax},           {"Email", &in.Email},       {"Username", &in.Username},
        {"Password", &hash},
    };
    for (const auto& [column, value] : optional)
        if (!value->isEmpty())
            db.exec(QStringLiteral("UPDATE \"User\" SET %1 = :v WHERE ID = :id").arg(QLatin1String(column)),
                    {{":v", *value}, {":id", id}});
    const std::pair<const char*, const QString*> quantities[] = {
        {"SalesOrderPrintQty", &in.SalesOrderPrintQty},   {"InvoicePrintQty", &in.InvoicePrintQty},
        {"PackingSlipPrintQty", &in.PackingSlipPrintQty}, {"PickTicketPrintQty", &in.PickTicketPrintQty},
        {"BOLPrintQty", &in.BOLPrintQty},
    };
    for (const auto& [column, value] : quantities)
        if (const auto q = quantity(*value))
            db.exec(QStringLiteral("UPDATE \"User\" SET %1 = :v WHERE ID = :id").arg(QLatin1String(column)),
                    {{":v", *q}, {":id", id}});

    // The permission list is rewritten whole; an administrator keeps none.
    db.exec(QStringLiteral("DELETE FROM UserPermission WHERE UserID = :id"), {{":id", id}});
    if (in.Type != QLatin1String("Admin"))
        for (qint64 p : in.Permissions)
            db.exec(QStringLiteral("INSERT INTO UserPermission (UserID, PermissionID) VALUES (:u, :p) "
                                   "ON CONFLICT (UserID, PermissionID) DO NOTHING"),
                    {{":u", id}, {":p", p}});
    return {UserSaveResult::Saved, id};
}

} // namespace

UserSaveResult SaveUser(Db& db, const UserInput& in, qint64* idOut)
{
    // The right the full screen was opened with may have been taken away
    // while it stood open.
    if (!HasPermission(db, QStringLiteral("User Entry")))
        return UserSaveResult::NoPermission;
    if (in.Name.isEmpty() || in.Type.isEmpty())
        return UserSaveResult::NameAndTypeRequired;
    if (in.Name.size() > kUserNameMaxLength)
        return UserSaveResult::NameTooLong;
    if (in.Username.size() > kUsernameMaxLength)
        return UserSaveResult::UsernameTooLong;
    // Hashing takes a moment: it is done before the transaction starts. A
    // password of blanks counts as an empty box and keeps the stored one.
    const QString hash = PasswordGiven(in.Password) ? Passwords::Hash(in.Password) : QString();
    SaveOutcome out;
    db.transact([&] { out = writeUser(db, in, hash); });
    if (idOut)
        *idOut = out.id;
    return out.result;
}

UserSaveResult SaveOwnPassword(Db& db, const QString& password)
{
    if (!PasswordGiven(password))
        return UserSaveResult::Saved;  // an empty box keeps the password
    const QString hash = Passwords::Hash(password);
    const qint64 n = db.exec(QStringLiteral("UPDATE \"User\" SET Password = :p WHERE ID = :id"),
                             {{":p", hash}, {":id", MainMod::CurrentUserID}});
    return n == 1 ? UserSaveResult::Saved : UserSaveResult::NotFound;
}

UserDeleteResult DeleteUser(Db& db, qint64 id)
{
    UserDeleteResult result = UserDeleteResult::Deleted;
    db.transact([&] {
        // The user row is locked first, so no order can take it as its
        // representative between the check and the delete.
        db.scalar(QStringLiteral("SELECT ID FROM \"User\" WHERE ID = :id") + db.dialect().forUpdate(), {{":id", id}});
        const qint64 uses =
            db.scalar(QStringLiteral("SELECT (SELECT COUNT(ID) FROM Orders WHERE SalesRepID = :id) + "
                                     "(SELECT COUNT(ID) FROM Customer WHERE SalesRepID = :id)"),
                      {{":id", id}})
                .toLongLong();
        // Decided afresh on every run of the body.
        result = uses > 0 ? UserDeleteResult::InUse : UserDeleteResult::Deleted;
        if (result == UserDeleteResult::Deleted)
            db.exec(QStringLiteral("DELETE FROM \"User\" WHERE ID = :id"), {{":id", id}});
    });
    return result;
}

bool PasswordGiven(const QString& typed) { return !typed.trimmed().isEmpty(); }

} // namespace oe
