#pragma once
// The installation tasks run from the command line: creating the first
// administrator, and asking whether the database still needs one.
#include <QString>
#include <functional>

namespace oe {

// Reads one secret line, showing the prompt.
using SecretReader = std::function<QString(const char* prompt)>;

// orderentry --create-admin NAME: opens the database named by config.txt in
// the folder, asks for the password twice and creates an administrator,
// when the database has no active one (a new database, or one whose last
// administrator was deleted or made inactive).
// Answers the exit code and sets message to what to tell the user.
int CreateAdminCommand(const QString& programFolder, const QString& name, const SecretReader& read,
                       QString& message);

// orderentry --needs-admin: 0 when the database has no user, 1 when it has,
// 2 when it could not be opened (message says why).
int NeedsAdminCommand(const QString& programFolder, QString& message);

} // namespace oe
