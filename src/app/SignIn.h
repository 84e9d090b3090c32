#pragma once
// Signing in and out, the permission check and the first administrator.
#include "db/Database.h"

#include <QString>

namespace oe {

enum class SignInResult { Ok, EmptyUsername, EmptyPassword, Invalid };

// Checks a user name and password as typed. On success fills the signed-in
// user's module variables and the print quantities the user has.
SignInResult SignIn(Db& db, const QString& typedUsername, const QString& typedPassword);

// Ends the signed-in user's access: clears the user's module variables.
void SignOut();

// True when the signed-in user holds the named permission: an active user
// of type "Admin" holds every one, any other active user those granted. The
// user's row is read afresh on every call.
bool HasPermission(Db& db, const QString& permission);

// The standard refusal texts.
namespace Refusal {
inline const char* const Title = "Invalid Permission";
inline const char* const ViewScreen = "You do not have permission to view this screen.";
inline const char* const ViewReport = "You do not have permission to view this report.";
inline const char* const RunReport = "You do not have permission to run this report.";
inline const char* const SaveRecord = "You do not have permission to save this record.";
inline const char* const Operation = "You do not have permission to perform this operation.";
inline const char* const ViewRecord = "You do not have permission to view this record.";
} // namespace Refusal

// Asks HasPermission and, on a refusal, shows the refusal text with the
// exclamation icon and the title "Invalid Permission".
bool CheckPermission(Db& db, const QString& permission, const char* refusalText);

// Number of users in the database.
qint64 UserCount(Db& db);

// Number of users of type "Admin" that can sign in.
qint64 ActiveAdminCount(Db& db);

// Why the name cannot be an administrator's (empty, too long); empty when
// it can.
QString AdminNameProblem(const QString& name);

// Creates an administrator when no active one exists: the first one of a
// new database, or a way back in after the last one was deleted or made
// inactive. Throws std::runtime_error with a message for the user when an
// active administrator exists or the name or password is empty.
qint64 CreateAdmin(Db& db, const QString& name, const QString& password);

} // namespace oe
