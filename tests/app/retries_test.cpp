// Actions whose transaction is run again after a retryable failure, and
// actions that two workstations start at the same moment.
#include "app/CompanyInfo.h"
#include "app/MainMod.h"
#include "app/Passwords.h"
#include "app/SignIn.h"
#include "app/Users.h"
#include "support/TestDb.h"
#include "support/Transactions.h"

using namespace oe;
using namespace oe::test;

class RetryTest : public DbTest {
protected:
    qint64 count(const QString& sql, const Params& p = {}) { return db().scalar(sql, p).toLongLong(); }
};

TEST_F(RetryTest, SavesRunAgainAfterAFailedCommitWriteOnce)
{
    signInAs("Admin");
    const qint64 orderEntry = count("SELECT ID FROM Permission WHERE Name = 'Order Entry'");
    FailFirstAttempts fail(db());

    // A new user: the second run inserts again instead of looking for the
    // row of the rolled-back insert.
    UserInput in;
    in.Name = "Pat Jones";
    in.Type = "User";
    in.Username = "pat";
    in.Password = "Secret 1";
    in.Permissions = {orderEntry};
    qint64 id = 0;
    ASSERT_EQ(SaveUser(db(), in, &id), UserSaveResult::Saved);
    EXPECT_EQ(fail.failures(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM \"User\" WHERE Username = 'pat'"), 1);
    EXPECT_EQ(count("SELECT ID FROM \"User\" WHERE Username = 'pat'"), id);
    EXPECT_EQ(count("SELECT COUNT(*) FROM UserPermission WHERE UserID = :u AND PermissionID = :p",
                    {{":u", id}, {":p", orderEntry}}),
              1);

    // The same user edited.
    in.ID = id;
    in.City = "Tupelo";
    ASSERT_EQ(SaveUser(db(), in), UserSaveResult::Saved);
    EXPECT_EQ(fail.failures(), 2);
    EXPECT_EQ(LoadUser(db(), id)->City, "Tupelo");

    // The first company save adds one row, the next updates it.
    CompanyInput c = LoadCompanyInput(db());
    c.Name = "Acme Seating";
    ASSERT_EQ(SaveCompanyInput(db(), c).result, CompanySaveResult::Saved);
    c.Name = "Acme Seating Co";
    ASSERT_EQ(SaveCompanyInput(db(), c).result, CompanySaveResult::Saved);
    EXPECT_EQ(fail.failures(), 4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Company"), 1);
    EXPECT_EQ(MainMod::CompanyName, "Acme Seating Co");

    ASSERT_EQ(DeleteUser(db(), id), UserDeleteResult::Deleted);
    EXPECT_EQ(fail.failures(), 5);
    EXPECT_EQ(count("SELECT COUNT(*) FROM \"User\" WHERE ID = :id", {{":id", id}}), 0);
}

TEST_F(RetryTest, TheAdministratorMadeFromTheCommandLineSurvivesARetry)
{
    FailFirstAttempts fail(db());
    const qint64 id = CreateAdmin(db(), "Boss", "Pa55 word");
    EXPECT_EQ(fail.failures(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM \"User\""), 1);
    EXPECT_EQ(count("SELECT ID FROM \"User\" WHERE Username = 'Boss'"), id);
}

// Two workstations at the same moment, on real connections of their own,
// each holding its transaction open a while before the commit.
class RaceTest : public RetryTest {};

TEST_F(RaceTest, TwoCommandLinesMakeOneAdministrator)
{
    const QStringList failures = RunTogether(*tdb_, 2, 400, [](Db& c, int i) {
        CreateAdmin(c, QStringLiteral("Boss%1").arg(i), QStringLiteral("pw"));
    });
    EXPECT_EQ(count("SELECT COUNT(*) FROM \"User\" WHERE Type = 'Admin'"), 1);
    ASSERT_EQ(failures.size(), 1) << failures.join('\n').toStdString();
    EXPECT_TRUE(failures[0].startsWith("An active administrator exists already")) << failures[0].toStdString();
}

TEST_F(RaceTest, TwoFirstCompanySavesMakeOneRow)
{
    signInAs("Admin");
    const QStringList failures = RunTogether(*tdb_, 2, 400, [](Db& c, int i) {
        CompanyInput in = LoadCompanyInput(c);
        in.Name = QStringLiteral("Workstation %1").arg(i);
        if (StoreCompanyInput(c, in).result != CompanySaveResult::Saved)
            throw std::runtime_error("not saved");
    });
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM Company"), 1);
}
