/*
 * Checks sign-in, password hashing, permission checks and the command-line creation of an
 * administrator against a test database. SignIn fills globals in MainMod with the signed-in user's
 * name, ID, type and print quantities, and the tests read those globals to tell success from
 * failure. HasPermission is checked against the user's row as it stands at each call, including
 * changes made from a second connection. CreateAdminTest writes a config.txt into a temporary
 * folder that names the test database, and it feeds the typed passwords through a reader that
 * hands out prepared lines in order.
 */
#include "app/AdminCommand.h"
#include "app/MainMod.h"
#include "app/Passwords.h"
#include "app/SignIn.h"
#include "app/Users.h"
#include "support/TestDb.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace oe;
using namespace oe::test;

class SignInTest : public DbTest {};

TEST_F(SignInTest, OutcomesOfTypedNamesAndPasswords)
{
    addUser("Maria", "Secret1", "User");
    // The last argument makes this user inactive.
    addUser("Idle", "pw", "User", /*inactive*/ true);
    const qint64 nullInactive = addUser("Nully", "pw", "User");
    // addUser stores an Inactive value, so NULL is set directly to show that a row with no
    // standing cannot sign in.
    db().exec("UPDATE \"User\" SET Inactive = NULL WHERE ID = :id", {{":id", nullInactive}});

    struct Case {
        const char* name;
        const char* user;
        const char* password;
        SignInResult result;
    } cases[] = {
        {"right", "Maria", "Secret1", SignInResult::Ok},
        {"name in other letter case", "mARIA", "Secret1", SignInResult::Ok},
        {"blanks around both", "  Maria ", " Secret1  ", SignInResult::Ok},
        {"wrong password", "Maria", "secret1", SignInResult::Invalid},
        {"unknown user", "Nobody", "Secret1", SignInResult::Invalid},
        {"inactive user", "Idle", "pw", SignInResult::Invalid},
        {"NULL inactive cannot sign in", "Nully", "pw", SignInResult::Invalid},
        {"empty name", "", "Secret1", SignInResult::EmptyUsername},
        {"empty password", "Maria", "", SignInResult::EmptyPassword},
        {"blank name passes the first check", "   ", "Secret1", SignInResult::Invalid},
        {"SQL text in the name", "Maria' OR '1'='1", "x' OR '1'='1", SignInResult::Invalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before each case, so a refused sign-in is seen to leave the name empty rather
        // than keep the value from an earlier case.
        MainMod::CurrentUserName.clear();
        EXPECT_EQ(SignIn(db(), c.user, c.password), c.result);
        if (c.result == SignInResult::Ok)
            EXPECT_EQ(MainMod::CurrentUserName, "Maria");  // as stored, not as typed
        else
            EXPECT_EQ(MainMod::CurrentUserName, "");
    }
}

TEST_F(SignInTest, FirstMatchingActiveRowWins)
{
    // Two active rows share one username and differ in password and type; each password signs in
    // to its own row, so a row whose password does not match is passed over.
    const qint64 first = addUser("Sam", "one");
    const qint64 second = addUser("Sam", "two", "Admin");
    ASSERT_EQ(SignIn(db(), "Sam", "two"), SignInResult::Ok);
    EXPECT_EQ(MainMod::CurrentUserID, second);
    EXPECT_EQ(MainMod::CurrentUserType, "Admin");
    ASSERT_EQ(SignIn(db(), "Sam", "one"), SignInResult::Ok);
    EXPECT_EQ(MainMod::CurrentUserID, first);
}

TEST_F(SignInTest, PrintQuantitiesReplaceOnlyWhereTheUserHasThem)
{
    // Globals are preset so it can be seen which ones the user's row replaces.
    MainMod::SalesOrderPrintQty = 2;
    MainMod::InvoicePrintQty = 3;
    MainMod::PackingSlipPrintQty = 4;
    MainMod::PickTicketPrintQty = 5;
    const qint64 id = addUser("Quinn", "pw");
    // PickTicketPrintQty is left as addUser stores it, and the expectation below shows that it
    // keeps 5.
    db().exec("UPDATE \"User\" SET SalesOrderPrintQty = 7, InvoicePrintQty = NULL, PackingSlipPrintQty = 0 "
              "WHERE ID = :id",
              {{":id", id}});
    ASSERT_EQ(SignIn(db(), "Quinn", "pw"), SignInResult::Ok);
    EXPECT_EQ(MainMod::SalesOrderPrintQty, 7);
    EXPECT_EQ(MainMod::InvoicePrintQty, 3);      // NULL keeps the value in effect
    EXPECT_EQ(MainMod::PackingSlipPrintQty, 0);  // 0 is a value
    EXPECT_EQ(MainMod::PickTicketPrintQty, 5);
}

TEST_F(SignInTest, PasswordsAreStoredAsHashesOnly)
{
    addUser("Hal", "Plain Text");
    // The column is read directly to see what is actually stored.
    const QString stored = db().scalar("SELECT Password FROM \"User\" WHERE Username = 'Hal'").toString();
    EXPECT_FALSE(stored.contains("Plain Text"));
    EXPECT_TRUE(stored.startsWith("$argon2id$"));
    EXPECT_TRUE(Passwords::Verify("Plain Text", stored));
    EXPECT_FALSE(Passwords::Verify("plain text", stored));
    // A password stored in the clear (never by this program) does not match.
    db().exec("UPDATE \"User\" SET Password = 'Plain Text' WHERE Username = 'Hal'");
    EXPECT_EQ(SignIn(db(), "Hal", "Plain Text"), SignInResult::Invalid);
}

// The program hashes at libsodium's interactive cost (64 MiB, two passes);
// only the test programs lower it, and a hash of either cost checks.
TEST(PasswordCost, ProgramHashesAtInteractiveCostTestsAtMinimal)
{
    // The program's own strength is Interactive, while the default inside the test build is
    // Minimal, which keeps hashing in tests quick.
    EXPECT_EQ(programPasswordStrength(), Passwords::Strength::Interactive);
    EXPECT_EQ(Passwords::DefaultStrength(), Passwords::Strength::Minimal);
    struct Case {
        const char* name;
        QString hash;
        const char* parameters;
    } cases[] = {
        {"the program's", Passwords::Hash("pw", programPasswordStrength()), "$argon2id$v=19$m=65536,t=2,p=1$"},
        {"named interactive", Passwords::Hash("pw", Passwords::Strength::Interactive), "$argon2id$v=19$m=65536,t=2,p=1$"},
        {"the tests' default", Passwords::Hash("pw"), "$argon2id$v=19$m=8,t=1,p=1$"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.hash.startsWith(c.parameters)) << c.hash.toStdString();
        // Blanks around the password are ignored when checking, as they are at sign-in, but letter
        // case is not.
        EXPECT_TRUE(Passwords::Verify(" pw ", c.hash));
        EXPECT_FALSE(Passwords::Verify("pW", c.hash));
    }
}

TEST_F(SignInTest, AnUnknownNameTakesAsLongAsAKnownOne)
{
    // Hashes of the strength the user screen stores: at the tests' lowest
    // cost a check is too quick to hide anything behind it.
    Passwords::SetDefaultStrengthForTests(programPasswordStrength());
    // Kim gets a real hash, while NoPassword gets a NULL password through a typed null QString
    // variant.
    for (const char* name : {"Kim", "NoPassword"})
        db().insert("INSERT INTO \"User\" (Name, Username, Password, Type, Inactive) VALUES (:n, :n, :p, 'User', 0)",
                    {{":n", name}, {":p", name == QLatin1String("Kim") ? QVariant(Passwords::Hash("right one"))
                                                                        : QVariant(QMetaType::fromType<QString>())}});
    // The names are tried in turns, so a burst of load on a busy machine
    // slows all of them alike; the fastest try of each is compared. Without
    // a hash check behind it an unknown name answers a thousand times
    // sooner, so a factor of ten leaves room for noise and still shows it.
    const char* names[] = {"Kim", "Nobody", "NoPassword"};
    qint64 best[3];
    // Each entry starts at the largest value, so the first timing always replaces it.
    std::fill(std::begin(best), std::end(best), std::numeric_limits<qint64>::max());
    // Four rounds, with the three names interleaved within each round.
    for (int round = 0; round < 4; ++round)
        for (int n = 0; n < 3; ++n) {
            QElapsedTimer t;
            t.start();
            EXPECT_EQ(SignIn(db(), names[n], "wrong"), SignInResult::Invalid);
            best[n] = std::min(best[n], t.nsecsElapsed());
        }
    // Each name must be within a factor of ten of Kim both ways: with Kim at 50 ms, another name
    // must take more than 5 ms and less than 500 ms.
    const qint64 known = best[0];
    for (int n = 1; n < 3; ++n) {
        SCOPED_TRACE(names[n]);
        const qint64 other = best[n];
        EXPECT_GT(other * 10, known) << other << " ns against " << known << " ns";
        EXPECT_GT(known * 10, other) << other << " ns against " << known << " ns";
    }
}

TEST_F(SignInTest, SignOutForgetsTheUser)
{
    addUser("Ann", "pw", "Admin");
    ASSERT_EQ(SignIn(db(), "Ann", "pw"), SignInResult::Ok);
    SignOut();
    EXPECT_EQ(MainMod::CurrentUserID, 0);
    EXPECT_EQ(MainMod::CurrentUserName, "");
    EXPECT_EQ(MainMod::CurrentUserType, "");
    // Even an Admin's permission is gone once nobody is signed in.
    EXPECT_FALSE(HasPermission(db(), "Company Info"));
}

class PermissionTest : public DbTest {};

TEST_F(PermissionTest, AdminAndGrantedRowsPass)
{
    // signInAs returns the new user's ID, which the delete below uses.
    const qint64 user = signInAs("User", {"Order Entry"});
    EXPECT_TRUE(HasPermission(db(), "Order Entry"));
    // Matching on the permission name ignores letter case, while the type compare further down
    // does not.
    EXPECT_TRUE(HasPermission(db(), "order entry"));  // the name compares without letter case
    EXPECT_FALSE(HasPermission(db(), "Company Info"));
    EXPECT_FALSE(HasPermission(db(), "No Such Permission"));

    // Withdrawn: the next check fails without a new sign-in.
    db().exec("DELETE FROM UserPermission WHERE UserID = :u", {{":u", user}});
    EXPECT_FALSE(HasPermission(db(), "Order Entry"));
}

// The user's row as another station leaves it decides, not the type
// remembered at sign-in.
TEST_F(PermissionTest, TypeAndStandingAreReadAtEveryCheck)
{
    const qint64 user = signInAs("Admin", {"Order Entry"});
    // A second connection stands for another workstation, so its changes reach this one only
    // through the database.
    auto other = tdb_->connect();
    struct Case {
        const char* type;
        QVariant inactive;
        bool granted, notGranted;
    } cases[] = {
        {"Admin", 0, true, true},
        {"User", 0, true, false},    // demoted: only what is granted
        {"admin", 0, true, false},   // letter case counts for the type
        {"Admin", 1, false, false},  // made inactive: nothing
        {"User", 1, false, false},
        {"Admin", QVariant(), false, false},  // no standing reads as inactive, as at sign-in
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " inactive " + c.inactive.toString().toStdString());
        other->exec("UPDATE \"User\" SET Type = :t, Inactive = :i WHERE ID = :u",
                    {{":t", c.type}, {":i", c.inactive}, {":u", user}});
        EXPECT_EQ(HasPermission(db(), "Order Entry"), c.granted);
        EXPECT_EQ(HasPermission(db(), "No Such Permission"), c.notGranted);
        // The type remembered at sign-in stays "Admin" throughout, so each outcome above comes
        // from the row and not from this global.
        EXPECT_EQ(MainMod::CurrentUserType, "Admin");
    }

    // A user deleted at another station holds nothing either.
    other->exec("UPDATE \"User\" SET Type = 'Admin', Inactive = 0 WHERE ID = :u", {{":u", user}});
    // The row is restored first, so the failure after the delete can come only from the delete.
    ASSERT_TRUE(HasPermission(db(), "Company Info"));
    other->exec("DELETE FROM \"User\" WHERE ID = :u", {{":u", user}});
    EXPECT_FALSE(HasPermission(db(), "Company Info"));
    EXPECT_FALSE(HasPermission(db(), "Order Entry"));
}

TEST_F(PermissionTest, NobodySignedInHoldsNothing)
{
    EXPECT_FALSE(HasPermission(db(), "Company Info"));
}

TEST_F(PermissionTest, RefusalShowsTheStandardBox)
{
    signInAs("User");
    // Refusal::SaveRecord picks the wording of the box checked below.
    EXPECT_FALSE(CheckPermission(db(), "Company Info", Refusal::SaveRecord));
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->last().text, "You do not have permission to save this record.");
    EXPECT_EQ(messages_->last().title, "Invalid Permission");
    EXPECT_EQ(messages_->last().icon, MsgIcon::Exclamation);
}

class CreateAdminTest : public DbTest {
protected:
    // A program folder whose config.txt names this test's database.
    QString folder()
    {
        // The file is truncated and rewritten on every call, so each call returns the folder with
        // a fresh configuration.
        QFile f(QDir(dir_.path()).filePath("config.txt"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The connection string is quoted in the Connection line; the other keys hold short filler
        // values.
        f.write(QStringLiteral("Config\nConnection,\"%1\"\nPictures,p\nPrinter,z\nLine,l\nShip,No\nAuto,No\nCOM,1\n")
                    .arg(tdb_->connectionString())
                    .toUtf8());
        return dir_.path();
    }
    static SecretReader answers(QStringList lines)
    {
        // The list sits behind a shared_ptr, so every copy of the reader takes from the same
        // queue; once the list runs out, each call returns an empty string, and the prompt
        // argument is ignored.
        auto shared = std::make_shared<QStringList>(std::move(lines));
        return [shared](const char*) { return shared->isEmpty() ? QString() : shared->takeFirst(); };
    }
    QTemporaryDir dir_;
};

TEST_F(CreateAdminTest, EmptyDatabaseGetsTheAdministrator)
{
    QString message;
    // NeedsAdminCommand answers 0 before any user exists, 1 after, and 2 when the configuration
    // cannot be read (see the broken-configuration test).
    EXPECT_EQ(NeedsAdminCommand(folder(), message), 0);
    // The blanks around " Boss " are trimmed, and sign-in with "boss" still matches because the
    // name is compared without letter case.
    EXPECT_EQ(CreateAdminCommand(folder(), " Boss ", answers({"Pa55 word", "Pa55 word"}), message), 0);
    EXPECT_EQ(NeedsAdminCommand(folder(), message), 1);
    ASSERT_EQ(SignIn(db(), "boss", "Pa55 word"), SignInResult::Ok);
    EXPECT_EQ(MainMod::CurrentUserType, "Admin");
    EXPECT_EQ(MainMod::CurrentUserName, "Boss");
}

TEST_F(CreateAdminTest, RefusesWhenAnAdministratorExistsOrPasswordsDiffer)
{
    QString message;
    // Differing passwords are refused with 1, and no row is written.
    EXPECT_EQ(CreateAdminCommand(folder(), "Boss", answers({"one", "two"}), message), 1);
    EXPECT_TRUE(message.contains("differ"));
    EXPECT_EQ(UserCount(db()), 0);
    // Empty passwords are refused the same way.
    EXPECT_EQ(CreateAdminCommand(folder(), "Boss", answers({"", ""}), message), 1);
    EXPECT_EQ(UserCount(db()), 0);

    addUser("Someone", "pw", "Admin");
    EXPECT_EQ(CreateAdminCommand(folder(), "Boss", answers({"pw", "pw"}), message), 1);
    EXPECT_TRUE(message.contains("An active administrator exists already")) << message.toStdString();
    EXPECT_EQ(UserCount(db()), 1);
}

TEST_F(CreateAdminTest, WorksWheneverNoActiveAdministratorIsLeft)
{
    QString message;
    const qint64 boss = addUser("Boss", "pw", "Admin");
    addUser("Clerk", "pw", "User");
    // The only administrator deletes the own account, as the user screen
    // lets them; the command line is the way back in.
    ASSERT_EQ(DeleteUser(db(), boss), UserDeleteResult::Deleted);
    EXPECT_EQ(CreateAdminCommand(folder(), "Boss", answers({"new pw", "new pw"}), message), 0)
        << message.toStdString();
    ASSERT_EQ(SignIn(db(), "Boss", "new pw"), SignInResult::Ok);
    EXPECT_EQ(MainMod::CurrentUserType, "Admin");

    // An administrator who cannot sign in does not count either.
    db().exec("UPDATE \"User\" SET Inactive = 1 WHERE Type = 'Admin'");
    EXPECT_EQ(CreateAdminCommand(folder(), "Chief", answers({"pw", "pw"}), message), 0) << message.toStdString();
    // Chief is now the only active administrator, so Third is refused.
    EXPECT_EQ(ActiveAdminCount(db()), 1);
    EXPECT_EQ(CreateAdminCommand(folder(), "Third", answers({"pw", "pw"}), message), 1);
}

TEST_F(CreateAdminTest, BrokenConfigurationIsReported)
{
    QTemporaryDir empty;
    QString message;
    EXPECT_EQ(NeedsAdminCommand(empty.path(), message), 2);
    EXPECT_TRUE(message.contains("config.txt"));
}

TEST_F(CreateAdminTest, OnlyCreateAdminMakesAMissingDatabaseFileForItsOwnerOnly)
{
    // The rules on file creation and permissions apply only to a file-backed SQLite database.
    if (TestDb::engine() != Engine::SQLite)
        GTEST_SKIP() << "SQLite only";
    QFile f(QDir(dir_.path()).filePath("config.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The relative path data/new.db is resolved against the program folder, which is why the file
    // is looked for under dir_.
    f.write("Config\nConnection,sqlite:data/new.db\nPictures,p\nPrinter,z\nLine,l\nShip,No\nAuto,No\nCOM,1\n");
    f.close();
    const QString file = QDir(dir_.path()).filePath("data/new.db");
    QString message;
    // Only checking whether an administrator is needed answers 0 and must not create the file.
    EXPECT_EQ(NeedsAdminCommand(dir_.path(), message), 0);
    EXPECT_FALSE(QFileInfo::exists(file));

    // A refusal of what was typed makes neither the file nor its folder.
    struct Refused {
        QString name;
        QStringList typed;
        const char* message;
    };
    const Refused refusals[] = {
        {"Boss", {"one", "two"}, "The two passwords differ; no user was created."},
        {"Boss", {"", ""}, "The password is empty; no user was created."},
        {"  ", {"pw", "pw"}, "The administrator needs a name."},
        {QString(51, QLatin1Char('n')), {"pw", "pw"}, "The administrator's name may hold at most 50 characters."},
    };
    for (const Refused& r : refusals) {
        // Each refusal comes before anything is opened, so not even the data folder appears.
        EXPECT_EQ(CreateAdminCommand(dir_.path(), r.name, answers(r.typed), message), 1);
        EXPECT_EQ(message, r.message);
        EXPECT_FALSE(QFileInfo::exists(QDir(dir_.path()).filePath("data"))) << r.message;
    }
    EXPECT_EQ(CreateAdminCommand(dir_.path(), "Boss", answers({"Pa55 word", "Pa55 word"}), message), 0)
        << message.toStdString();
    // Masking off the owner and user read and write bits must leave nothing, so the new file gives
    // no rights to group or others and has no execute bit.
    EXPECT_EQ(QFileInfo(file).permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
              QFileDevice::Permissions());
    // The file made by the command now holds the administrator, so it answers 1.
    EXPECT_EQ(NeedsAdminCommand(dir_.path(), message), 1);
}
