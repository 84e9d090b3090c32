#include "app/MainMod.h"
#include "app/Passwords.h"
#include "app/SignIn.h"
#include "app/Users.h"
#include "support/TestDb.h"

#include <algorithm>

using namespace oe;
using namespace oe::test;

class UsersTest : public DbTest {
protected:
    qint64 permissionId(const QString& name)
    {
        return db().scalar("SELECT ID FROM Permission WHERE Name = :n", {{":n", name}}).toLongLong();
    }
    QStringList held(qint64 user)
    {
        QStringList out;
        for (const NamedId& p : PermissionsHeld(db(), user))
            out << p.Name;
        return out;
    }
    // A user of type "User" as the screen hands it to the save.
    static UserInput userInput(const QString& username, const QString& password)
    {
        UserInput in;
        in.Name = username;
        in.Type = "User";
        in.Username = username;
        in.Password = password;
        return in;
    }
};

TEST_F(UsersTest, NewUserWithPermissionsAndAudit)
{
    signInAs("Admin");
    UserInput in;
    in.Name = "Pat Jones";
    in.Type = "User";
    in.Username = "pat";
    in.Password = "Secret 1";
    in.SalesOrderPrintQty = "3";
    in.InvoicePrintQty = "abc";
    in.Permissions = {permissionId("Order Entry"), permissionId("Order Navigator"), permissionId("Invoice Navigator")};
    qint64 id = 0;
    ASSERT_EQ(SaveUser(db(), in, &id), UserSaveResult::Saved);
    EXPECT_EQ(held(id), QStringList({"Invoice Navigator", "Order Entry", "Order Navigator"}));
    const auto u = LoadUser(db(), id);
    ASSERT_TRUE(u);
    EXPECT_EQ(u->SalesOrderPrintQty, "3");
    EXPECT_EQ(u->InvoicePrintQty, "");          // "abc" leaves the column as it was
    EXPECT_EQ(u->LineEmployeeID.value_or(0), 1); // no employee chosen
    const auto audit = db().one("SELECT EnteredBy, EnteredDate, Password FROM \"User\" WHERE ID = :id", {{":id", id}});
    EXPECT_EQ((*audit)["EnteredBy"].toString(), MainMod::CurrentUserName);
    EXPECT_FALSE((*audit)["EnteredDate"].isNull());
    EXPECT_TRUE(Passwords::Verify("Secret 1", (*audit)["Password"].toString()));
    EXPECT_EQ(SignIn(db(), "PAT", "Secret 1"), SignInResult::Ok);
}

TEST_F(UsersTest, EmptiedBoxesKeepStoredValuesAndTypeRulesPermissions)
{
    signInAs("Admin");
    UserInput in;
    in.Name = "Lee";
    in.Type = "User";
    in.Email = "lee@example.com";
    in.Username = "lee";
    in.Password = "pw1";
    in.Permissions = {permissionId("Order Entry")};
    qint64 id = 0;
    SaveUser(db(), in, &id);

    UserInput edit;
    edit.ID = id;
    edit.Name = "Lee Smith";
    edit.Type = "User";  // email, user name and password boxes emptied
    ASSERT_EQ(SaveUser(db(), edit), UserSaveResult::Saved);
    const auto u = LoadUser(db(), id);
    EXPECT_EQ(u->Name, "Lee Smith");
    EXPECT_EQ(u->Email, "lee@example.com");
    EXPECT_EQ(u->Username, "lee");
    EXPECT_EQ(SignIn(db(), "lee", "pw1"), SignInResult::Ok);
    EXPECT_TRUE(held(id).isEmpty());  // "<< Rem" then save: nothing held
    signInAs("Admin");                 // back from the sign-in above

    edit.Type = "Admin";
    edit.Permissions = {permissionId("Order Entry")};
    SaveUser(db(), edit);
    EXPECT_TRUE(held(id).isEmpty());  // an administrator keeps no rows

    UserInput missing;
    missing.Name = "Nameless type";
    EXPECT_EQ(SaveUser(db(), missing), UserSaveResult::NameAndTypeRequired);
    UserInput gone;
    gone.ID = 999999;
    gone.Name = "x";
    gone.Type = "User";
    EXPECT_EQ(SaveUser(db(), gone), UserSaveResult::NotFound);
}

TEST_F(UsersTest, RestrictedModeChangesOnlyTheOwnPassword)
{
    const qint64 other = addUser("Other", "theirs");
    const qint64 me = signInAs("User");
    ASSERT_EQ(SaveOwnPassword(db(), "mine now"), UserSaveResult::Saved);
    EXPECT_EQ(SignIn(db(), MainMod::CurrentUserName, "mine now"), SignInResult::Ok);
    EXPECT_EQ(MainMod::CurrentUserID, me);
    EXPECT_EQ(SignIn(db(), "Other", "theirs"), SignInResult::Ok);
    EXPECT_EQ(MainMod::CurrentUserID, other);
}

TEST_F(UsersTest, APasswordSavedWithBlanksAroundItSignsIn)
{
    // Sign-in reads the password without the blanks around it; so does the
    // save, or such a user could never sign in.
    signInAs("Admin");
    qint64 id = 0;
    ASSERT_EQ(SaveUser(db(), userInput("blank", " pass word "), &id), UserSaveResult::Saved);
    EXPECT_EQ(SignIn(db(), "blank", " pass word "), SignInResult::Ok);
    EXPECT_EQ(SignIn(db(), "blank", "pass word"), SignInResult::Ok);

    ASSERT_EQ(SaveOwnPassword(db(), "own one "), UserSaveResult::Saved);
    EXPECT_EQ(SignIn(db(), "blank", "own one "), SignInResult::Ok);
    EXPECT_EQ(MainMod::CurrentUserID, id);
}

TEST_F(UsersTest, APrintQuantityIsStoredOnlyWhenItIsANumberSignInCanHold)
{
    signInAs("Admin");
    UserInput in = userInput("quant", "pw");
    in.SalesOrderPrintQty = "2";
    qint64 id = 0;
    ASSERT_EQ(SaveUser(db(), in, &id), UserSaveResult::Saved);
    in.ID = id;
    const struct {
        const char* box;
        const char* stored;
    } cases[] = {{"3", "3"}, {" 4 ", "4"}, {"abc", "2"}, {"inf", "2"}, {"1e30", "2"}, {"99999999999", "2"}, {"", "2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        db().exec("UPDATE \"User\" SET SalesOrderPrintQty = 2 WHERE ID = :id", {{":id", id}});
        in.SalesOrderPrintQty = c.box;
        ASSERT_EQ(SaveUser(db(), in), UserSaveResult::Saved);
        EXPECT_EQ(LoadUser(db(), id)->SalesOrderPrintQty, c.stored);
    }
    in.SalesOrderPrintQty = "7";
    SaveUser(db(), in);
    ASSERT_EQ(SignIn(db(), "quant", "pw"), SignInResult::Ok);
    EXPECT_EQ(MainMod::SalesOrderPrintQty, 7);
}

TEST_F(UsersTest, PermissionListsSplitEveryPermission)
{
    const qint64 id = signInAs("User", {"Company Info", "User Entry"});
    const auto held = PermissionsHeld(db(), id);
    const auto notHeld = PermissionsNotHeld(db(), id);
    EXPECT_EQ(held.size(), 2u);
    EXPECT_EQ(held.size() + notHeld.size(), AllPermissions(db()).size());
    for (const NamedId& p : notHeld)
        EXPECT_NE(p.Name, "Company Info");

    // A held permission whose row has gone still shows, without a name, and
    // keeps its ID so a save keeps it as it was.
    db().exec("INSERT INTO UserPermission (UserID, PermissionID) VALUES (:u, 99999)", {{":u", id}});
    const auto withGone = PermissionsHeld(db(), id);
    ASSERT_EQ(withGone.size(), 3u);
    EXPECT_TRUE(std::any_of(withGone.begin(), withGone.end(),
                            [](const NamedId& p) { return p.ID == 99999 && p.Name.isEmpty(); }));
}

TEST_F(UsersTest, DeleteRefusesARepresentativeInUse)
{
    const qint64 rep = addUser("Rep", "pw");
    const qint64 idle = addUser("Idle", "pw");
    db().exec("INSERT INTO Orders (SalesRepID) VALUES (:r)", {{":r", rep}});
    EXPECT_EQ(DeleteUser(db(), rep), UserDeleteResult::InUse);
    EXPECT_TRUE(LoadUser(db(), rep).has_value());
    db().exec("DELETE FROM Orders");
    db().exec("INSERT INTO Customer (Name, SalesRepID) VALUES ('Shop', :r)", {{":r", rep}});
    EXPECT_EQ(DeleteUser(db(), rep), UserDeleteResult::InUse);
    EXPECT_EQ(DeleteUser(db(), idle), UserDeleteResult::Deleted);
    EXPECT_FALSE(LoadUser(db(), idle).has_value());
}

TEST_F(UsersTest, APasswordOfBlanksIsNeverStored)
{
    const qint64 admin = signInAs("Admin");
    qint64 id = 0;
    // A new user with a blank password gets none, so no blank signs in.
    ASSERT_EQ(SaveUser(db(), userInput("newbie", "   "), &id), UserSaveResult::Saved);
    EXPECT_TRUE(db().scalar("SELECT Password FROM \"User\" WHERE ID = :id", {{":id", id}}).isNull());
    EXPECT_EQ(SignIn(db(), "newbie", " "), SignInResult::Invalid);

    // An existing user keeps the stored password, from either mode.
    UserInput edit = userInput("newbie", "kept one");
    edit.ID = id;
    ASSERT_EQ(SaveUser(db(), edit), UserSaveResult::Saved);
    for (const char* blanks : {" ", "\t  "}) {
        SCOPED_TRACE(blanks);
        MainMod::CurrentUserID = admin;  // sign-in below changes the signed-in user
        edit.Password = blanks;
        ASSERT_EQ(SaveUser(db(), edit), UserSaveResult::Saved);
        MainMod::CurrentUserID = id;
        ASSERT_EQ(SaveOwnPassword(db(), blanks), UserSaveResult::Saved);
        EXPECT_EQ(SignIn(db(), "newbie", blanks), SignInResult::Invalid);
        EXPECT_EQ(SignIn(db(), "newbie", "kept one"), SignInResult::Ok);
    }
}

TEST_F(UsersTest, ASaveIsRefusedOnceUserEntryIsTakenAway)
{
    const qint64 me = signInAs("User", {"User Entry"});
    const qint64 other = addUser("Other", "pw");
    UserInput in = userInput("Other", "");
    in.ID = other;
    in.Type = "Admin";
    db().exec("DELETE FROM UserPermission WHERE UserID = :u", {{":u", me}});
    EXPECT_EQ(SaveUser(db(), in), UserSaveResult::NoPermission);
    in.ID = me;
    EXPECT_EQ(SaveUser(db(), in), UserSaveResult::NoPermission);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM \"User\" WHERE Type = 'Admin'").toInt(), 0);
}

TEST_F(UsersTest, NamesLongerThanTheirLimitAreRefusedOnEveryEngine)
{
    signInAs("Admin");
    // The longest accepted values are saved (and indexed) on both engines,
    // in letters of the widest encoding too.
    const QString wide = QString(QChar(0x4E2D)).repeated(kUserNameMaxLength);
    UserInput in = userInput(QString(QChar(0x00E9)).repeated(kUsernameMaxLength), "pw");
    in.Name = wide;
    qint64 id = 0;
    ASSERT_EQ(SaveUser(db(), in, &id), UserSaveResult::Saved);
    EXPECT_EQ(LoadUser(db(), id)->Name, wide);

    in.ID = 0;
    // Letters that do not compress, so the index entry would be as long.
    QString noise;
    for (quint32 x = 1; noise.size() < 3000;) {
        x = x * 1103515245u + 12345u;
        noise += QChar('a' + (x >> 16) % 26);
    }
    in.Name = noise;
    EXPECT_EQ(SaveUser(db(), in), UserSaveResult::NameTooLong);
    in.Name = "Short";
    in.Username = QString(kUsernameMaxLength + 1, 'u');
    EXPECT_EQ(SaveUser(db(), in), UserSaveResult::UsernameTooLong);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM \"User\"").toInt(), 2);
}
