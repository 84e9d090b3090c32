#pragma once
// Users and their permissions, as the user screen reads and writes them.
#include "db/Database.h"

#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace oe {

struct UserRecord {
    qint64 ID = 0;
    QString Name, Address1, Address2, City, State, Zip, Phone, Fax, Email;
    bool SalesRep = false;
    bool Inactive = false;
    QString Type, Username;
    // Print quantities as text: empty when the column is empty.
    QString SalesOrderPrintQty, InvoicePrintQty, PackingSlipPrintQty, PickTicketPrintQty, BOLPrintQty;
    std::optional<qint64> LineEmployeeID;
};

// What the screen hands to a save. Optional columns are written only when
// their box is not empty; the password box writes a new hash when it holds
// more than blanks and otherwise keeps the stored one.
struct UserInput {
    qint64 ID = 0;  // 0: a new user
    QString Name, Address1, Address2, City, State, Zip, Phone, Fax, Email;
    bool SalesRep = false;
    bool Inactive = false;
    QString Type, Username, Password;
    QString SalesOrderPrintQty, InvoicePrintQty, PackingSlipPrintQty, PickTicketPrintQty, BOLPrintQty;
    std::optional<qint64> LineEmployeeID;  // none chosen: 1 is stored
    QList<qint64> Permissions;             // the "User Permissions" side
};

struct NamedId {
    qint64 ID;
    QString Name;
};

std::optional<UserRecord> LoadUser(Db& db, qint64 id);
std::vector<NamedId> UserList(Db& db);
// Permissions the user holds, and those the user does not, by name.
std::vector<NamedId> PermissionsHeld(Db& db, qint64 userId);
std::vector<NamedId> PermissionsNotHeld(Db& db, qint64 userId);
std::vector<NamedId> AllPermissions(Db& db);

enum class UserSaveResult { Saved, NoPermission, NameAndTypeRequired, NameTooLong, UsernameTooLong, NotFound };

// The longest name and user name a save takes (both are indexed, and an
// index entry has a size limit on PostgreSQL); the user name as its box.
inline constexpr int kUserNameMaxLength = 255;
inline constexpr int kUsernameMaxLength = 50;

// Saves a user and rewrites its permissions in one transaction; answers the
// user's ID in id. Refused unless the signed-in user holds "User Entry" (or
// is an administrator).
UserSaveResult SaveUser(Db& db, const UserInput& in, qint64* id = nullptr);

// True when a typed password is to be stored: a box that is empty or holds
// only blanks keeps the stored password.
bool PasswordGiven(const QString& typed);

// The restricted mode: the signed-in user changes the own password only.
UserSaveResult SaveOwnPassword(Db& db, const QString& password);

enum class UserDeleteResult { Deleted, InUse };

// Deletes a user that no order or customer names as its sales
// representative.
UserDeleteResult DeleteUser(Db& db, qint64 id);

} // namespace oe
