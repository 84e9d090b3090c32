/*
 * Exercises the database layer through the DbTest fixture: each test reaches its connection
 * through db() and runs SQL with placeholders bound by name through exec, insert, scalar, one, all
 * and prepare. Results are checked on whichever engine the run uses, with db().engine() choosing
 * PostgreSQL-only statements and otherwise SQLite behaviour. Transactions are driven both by
 * transact, which runs a lambda and runs it again on a DbError marked for retry, and by
 * Transaction guards that must be committed explicitly. Concurrency tests open one connection per
 * thread from tdb_'s connection string and share only atomic counters. Clock::set installs a fixed
 * time that Clock::reset must undo before the test ends.
 */
#include "runtime/Clock.h"
#include "db/Database.h"
#include "support/TestDb.h"

#include <QThread>
#include <atomic>
#include <thread>

using namespace oe;
using namespace oe::test;

class DatabaseTest : public DbTest {};

TEST_F(DatabaseTest, ValuesAreStoredAndFoundLiterally)
{
    // Each text contains quotes, wildcard or escape characters, placeholder-like tokens or control
    // characters, and must come back unchanged because it is bound as a value and never spliced
    // into the SQL.
    const QString tricky[] = {
        "O'Brien's \"Sofa\"",
        "x'); DROP TABLE Permission; --",
        "50% off _ and \\ backslash",
        ":name ? $1 placeholders",
        "line\nbreak\ttab",
    };
    for (const QString& t : tricky) {
        SCOPED_TRACE(t.toStdString());
        // insert answers the new row's ID, which both lookups below must match.
        const qint64 id = db().insert("INSERT INTO Permission (Name) VALUES (:n)", {{":n", t}});
        EXPECT_EQ(db().scalar("SELECT Name FROM Permission WHERE ID = :id", {{":id", id}}).toString(), t);
        // Searching by the same text must find exactly that row, so the bound value is compared
        // literally, with no LIKE wildcards or escapes applied.
        EXPECT_EQ(db().scalar("SELECT ID FROM Permission WHERE Name = :n", {{":n", t}}).toLongLong(), id);
    }
    EXPECT_TRUE(db().tableExists("Permission"));
}

TEST_F(DatabaseTest, TextComparesWithoutLetterCaseAndSortsPunctuationFirst)
{
    db().exec("INSERT INTO UserType (Name) VALUES ('zeta'), ('(none)'), ('Alpha')");
    // UserType already holds Admin and User from the fixture (see the expected order below), so
    // 'ADMIN' matching once shows that equality ignores letter case.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM UserType WHERE Name = 'ADMIN'").toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM UserType WHERE Name LIKE '%dmi%'").toInt(), 1);
    QStringList order;
    for (const Row& r : db().all("SELECT Name FROM UserType ORDER BY Name"))
        order << r["Name"].toString();
    // Punctuation sorts before letters, and zeta follows Alpha and User even though it is lower
    // case, so ordering ignores case as well.
    EXPECT_EQ(order, QStringList({"(none)", "Admin", "Alpha", "User", "zeta"}));
}

TEST_F(DatabaseTest, ResultColumnsKeepTheirWrittenCase)
{
    Query q = db().prepare("SELECT ID, Name AS PermissionName, COUNT(*) AS HowMany FROM Permission "
                           "WHERE Name = :n GROUP BY ID, Name");
    q.bind(":n", "Company Info").exec();
    // Aliases and column names come back as written in the SELECT, not folded to lower case as
    // PostgreSQL would fold unquoted names.
    EXPECT_EQ(q.columns(), QStringList({"ID", "PermissionName", "HowMany"}));
    ASSERT_TRUE(q.next());
    // Looking a column up by name ignores case, so "permissionname" finds PermissionName.
    EXPECT_EQ(q.value("permissionname").toString(), "Company Info");
    const auto row = db().one("SELECT * FROM UserPermission");
    // one answers an empty optional when no row matches rather than throwing.
    EXPECT_FALSE(row.has_value());
    const auto user = db().all("SELECT * FROM \"User\"");
    Query star = db().prepare("SELECT * FROM Company");
    star.exec();
    // With SELECT * the names come from the table's own definition, mixed case and underscores
    // included.
    EXPECT_TRUE(star.columns().contains("ProcessPartQty_AutoServer"));
    EXPECT_TRUE(star.columns().contains("CITFTPPW"));
}

TEST_F(DatabaseTest, NestedTransactionRollsBackAsAWhole)
{
    const qint64 before = db().scalar("SELECT COUNT(*) FROM Permission").toLongLong();
    // The outer action inserts, runs an inner transact that returns normally, and then fails on a
    // missing table; the DbError must reach the caller.
    EXPECT_THROW(db().transact([&] {
        db().exec("INSERT INTO Permission (Name) VALUES ('outer')");
        db().transact([&] { db().exec("INSERT INTO Permission (Name) VALUES ('inner')"); });
        // A failure after the inner action committed takes it back too.
        db().exec("INSERT INTO NoSuchTable (X) VALUES (1)");
    }),
                 DbError);
    // No transaction may be left open after the failure, or every later statement would run inside
    // it.
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Permission").toLongLong(), before);

    // An inner guard left without commit dooms the outer one.
    try {
        Transaction outer(db());
        db().exec("INSERT INTO Permission (Name) VALUES ('outer2')");
        {
            Transaction inner(db());
            db().exec("INSERT INTO Permission (Name) VALUES ('inner2')");
        }
        // The inner guard was destroyed without commit, so the outer commit is refused with a
        // DbError instead of committing the outer insert alone.
        EXPECT_THROW(outer.commit(), DbError);
    } catch (...) {
        ADD_FAILURE() << "unexpected failure";
    }
    // Both inserts from the guard block are gone, so the refused commit rolled everything back.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Permission").toLongLong(), before);

    // A normal transact afterwards still commits, so the connection is usable again after both
    // failures.
    db().transact([&] { db().exec("INSERT INTO Permission (Name) VALUES ('kept')"); });
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Permission").toLongLong(), before + 1);
}

TEST_F(DatabaseTest, OnlyTheOutermostTransactionRunsAgainAfterALockConflict)
{
    const qint64 before = db().scalar("SELECT COUNT(*) FROM Permission").toLongLong();
    int outerRuns = 0, innerRuns = 0;
    // The inner action throws a retryable error on its first two runs; the retry must restart the
    // outer lambda, because the outer transaction is already spoiled.
    db().transact([&] {
        ++outerRuns;
        // Each outer run inserts one row, so three runs would leave three rows if the failed tries
        // were not rolled back.
        db().exec("INSERT INTO Permission (Name) VALUES (:n)", {{":n", QString("try %1").arg(outerRuns)}});
        db().transact([&] {
            if (++innerRuns < 3)
                throw DbError("could not serialize access", "40001", true);
        });
    });
    EXPECT_EQ(outerRuns, 3);  // the whole action again, not the inner part alone
    EXPECT_EQ(innerRuns, 3);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Permission").toLongLong(), before + 1);  // the failed tries left nothing

    int runs = 0;
    // The second argument to transact caps the number of runs: four runs, then the last DbError is
    // thrown to the caller.
    EXPECT_THROW(db().transact([&] {
        ++runs;
        throw DbError("deadlock detected", "40P01", true);
    }, 4),
                 DbError);
    EXPECT_EQ(runs, 4);
    runs = 0;
    // A DbError built without the retry flag ends the action after its first run.
    EXPECT_THROW(db().transact([&] {
        ++runs;
        throw DbError("syntax error");
    }),
                 DbError);
    EXPECT_EQ(runs, 1);  // other failures are not tried again
    EXPECT_FALSE(db().inTransaction());
}

// A transaction that made a table and read it is rolled back and run again:
// the statements prepared against the table that went with the rollback are
// prepared again against the new one (two first start-ups creating the
// schema meet exactly this).
TEST_F(DatabaseTest, StatementsPreparedInARolledBackSchemaChangeWorkWhenItRunsAgain)
{
    int runs = 0;
    db().transact([&] {
        ++runs;
        // On PostgreSQL the run also creates a domain, so the rollback discards a type as well as
        // a table, and statements prepared against both must be prepared again.
        if (db().engine() == Engine::PostgreSQL)
            db().exec("CREATE DOMAIN ScratchLabel AS text");
        db().exec(db().engine() == Engine::PostgreSQL ? "CREATE TABLE Scratch (Value integer, Label ScratchLabel)"
                                                      : "CREATE TABLE Scratch (Value integer, Label text)");
        db().exec("INSERT INTO Scratch (Value, Label) VALUES (:v, 'x')", {{":v", runs}});
        // These statement texts are prepared in the first run against a table that the thrown
        // error rolls back; in the second run the same texts must work against the new table.
        EXPECT_EQ(db().scalar("SELECT Value FROM Scratch WHERE Label = :l", {{":l", "x"}}).toInt(), runs);
        EXPECT_EQ(db().scalar("SELECT Label FROM Scratch WHERE Value = :v", {{":v", runs}}).toString(), "x");
        // Only the first run fails, so the action runs at least twice, and the value read
        // afterwards is the last run's count.
        if (runs == 1)
            throw DbError("could not serialize access", "40001", true);
    });
    EXPECT_GE(runs, 2);
    EXPECT_EQ(db().scalar("SELECT Value FROM Scratch WHERE Label = :l", {{":l", "x"}}).toInt(), runs);
}

TEST_F(DatabaseTest, ACommitThatFailsLeavesNoTransactionOpen)
{
    // A deferred foreign key is checked only at COMMIT, which then fails
    // (and on SQLite would leave the transaction open).
    db().exec("CREATE TEMPORARY TABLE Parent (ID INTEGER PRIMARY KEY)");
    db().exec("CREATE TEMPORARY TABLE Child (ParentID INTEGER REFERENCES Parent (ID) DEFERRABLE INITIALLY DEFERRED)");
    // The child row names a parent that does not exist; the check is deferred, so the failure
    // comes from COMMIT inside transact.
    EXPECT_THROW(db().transact([&] { db().exec("INSERT INTO Child (ParentID) VALUES (5)"); }), DbError);
    EXPECT_FALSE(db().inTransaction());
    // The failed commit kept nothing: the child table is empty.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Child").toInt(), 0);

    // The connection goes on with the next action.
    db().transact([&] {
        // Inserting the parent first satisfies the deferred key, so this commit succeeds.
        db().exec("INSERT INTO Parent (ID) VALUES (5)");
        db().exec("INSERT INTO Child (ParentID) VALUES (5)");
    });
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Child").toInt(), 1);
}

TEST_F(DatabaseTest, UniqueKeyRefusesADuplicate)
{
    try {
        // 'company info' differs from the fixture's 'Company Info' only in letter case, so the
        // unique key treats it as a duplicate.
        db().exec("INSERT INTO Permission (Name) VALUES ('company info')");
        ADD_FAILURE() << "a duplicate name was stored";
    } catch (const DbError& e) {
        // The error must carry a message, so a refused insert is reported with text.
        EXPECT_FALSE(e.text().isEmpty());
    }
}

TEST_F(DatabaseTest, ListsAreBoundAsOneParameter)
{
    const QList<qint64> ids = {1, 3};
    // inList writes a fragment that takes the whole list through one placeholder, so the statement
    // text is the same for any list length.
    const QString sql = "SELECT COUNT(*) FROM UserType WHERE " + db().dialect().inList("ID", ":ids");
    // Only one of IDs 1 and 3 is in UserType, so the count is 1.
    EXPECT_EQ(db().scalar(sql, {{":ids", QVariant::fromValue(SqlList::ids(ids))}}).toInt(), 1);

    const QString byName = "SELECT COUNT(*) FROM Permission WHERE " + db().dialect().inList("Name", ":names", true);
    // The true argument makes inList compare as text. 'company info' and 'User Entry' match
    // regardless of case, giving 2, while the element containing a quote and a comma must stay a
    // single value and not split into two.
    EXPECT_EQ(db().scalar(byName, {{":names", QVariant::fromValue(SqlList::strings(
                                                 {"company info", "User Entry", "x\",\"y", "O'Neil"}))}})
                  .toInt(),
              2);
    // Control characters in a text do not break the list.
    const QString odd = QString::fromUtf8("bell\x07 form\x0c" " end\x1f");
    const qint64 oddId = db().insert("INSERT INTO Permission (Name) VALUES (:n)", {{":n", odd}});
    // The list holds the odd text and a lone control character; only the odd text's row comes
    // back.
    EXPECT_EQ(db().scalar("SELECT ID FROM Permission WHERE " + db().dialect().inList("Name", ":names", true),
                          {{":names", QVariant::fromValue(SqlList::strings({odd, "\x01"}))}})
                  .toLongLong(),
              oddId);
}

TEST_F(DatabaseTest, ListsOfIdsOfAnyLengthAndSizeMatchEachIdListed)
{
    QList<qint64> many;
    // Three thousand IDs check that a long list still fits in one bound parameter.
    for (qint64 id = 1; id <= 3000; ++id)
        many << id;
    const struct {
        const char* what;
        QList<qint64> ids;
    } cases[] = {
        {"none", {}},
        {"one", {1}},
        {"negative and zero beside real ones", {-7, 0, 1, 2}},
        {"beyond 32 bits", {qint64(1) << 40, 1}},
        {"thousands", many},
    };
    const QString sql = "SELECT COUNT(*) FROM UserType WHERE " + db().dialect().inList("ID", ":ids");
    for (const auto& c : cases) {
        qint64 listed = 0;
        // The expected count is built from one lookup per ID, so IDs that do not exist, such as
        // -7, 0 or 2^40, add nothing, and the empty list expects 0.
        for (qint64 id : c.ids)
            listed += db().scalar("SELECT COUNT(*) FROM UserType WHERE ID = :id", {{":id", id}}).toLongLong();
        EXPECT_EQ(db().scalar(sql, {{":ids", QVariant::fromValue(SqlList::ids(c.ids))}}).toLongLong(), listed)
            << c.what;
    }
}

TEST_F(DatabaseTest, AReusedStatementKeepsNoValueOfItsLastRun)
{
    // The same statement text comes from the cache; a placeholder the second
    // caller leaves unbound is NULL, not the first caller's value.
    const QString sql = "INSERT INTO \"User\" (Name, City) VALUES (:n, :c)";
    const qint64 first = db().insert(sql, {{":n", "first"}, {":c", "Tupelo"}});
    // The second insert binds only :n, so :c must be NULL even though the cached statement last
    // ran with a city bound.
    const qint64 second = db().insert(sql, {{":n", "second"}});
    const QString city = "SELECT City FROM \"User\" WHERE ID = :id";
    EXPECT_EQ(db().scalar(city, {{":id", first}}).toString(), "Tupelo");
    EXPECT_TRUE(db().scalar(city, {{":id", second}}).isNull());
}

TEST_F(DatabaseTest, ExplicitIdsMoveTheIdentityOn)
{
    db().exec("INSERT INTO UserType (ID, Name) VALUES (500, 'Explicit')");
    const qint64 next = db().insert("INSERT INTO UserType (Name) VALUES ('Generated')");
    // After an explicit ID of 500, the next generated ID must be above 500, so the generator never
    // hands out a number that is already taken.
    EXPECT_GT(next, 500);
    // An explicit ID below the identity does not move it back.
    db().exec("INSERT INTO UserType (ID, Name) VALUES (100, 'Low')");
    const qint64 next2 = db().insert("INSERT INTO UserType (Name) VALUES ('Generated2')");
    EXPECT_GT(next2, next);
    // The ID column need not come first in the column list.
    db().exec("INSERT INTO UserType (Name, ID) VALUES ('Second column', :id)", {{":id", next2 + 100}});
    EXPECT_GT(db().insert("INSERT INTO UserType (Name) VALUES ('Generated3')"), next2 + 100);
    // Nor be called ID.
    db().exec("INSERT INTO Kit (KitName, KitID) VALUES ('Explicit', 900)");
    db().exec("INSERT INTO Kit (KitName) VALUES ('Generated')");
    EXPECT_GT(db().scalar("SELECT KitID FROM Kit WHERE KitName = 'Generated'").toLongLong(), 900);
}

TEST_F(DatabaseTest, DatesRoundTripOnBothEngines)
{
    const QDateTime at(QDate(2026, 3, 11), QTime(15, 5, 10, 250));
    const qint64 id = db().insert("INSERT INTO \"User\" (Name, EnteredDate) VALUES ('d', :d)", {{":d", at}});
    // toDateTime turns whatever the engine answers, text on SQLite or a timestamp on PostgreSQL,
    // into a QDateTime with the milliseconds kept.
    EXPECT_EQ(toDateTime(db().scalar("SELECT EnteredDate FROM \"User\" WHERE ID = :id", {{":id", id}})), at);
    // The window of one second either side must find the stored moment, so comparisons work on the
    // stored form too.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM \"User\" WHERE EnteredDate > :a AND EnteredDate < :b",
                          {{":a", at.addSecs(-1)}, {":b", at.addSecs(1)}})
                  .toInt(),
              1);
    // The same moment given in another zone is kept as the local wall clock.
    const QDateTime elsewhere = at.toOffsetFromUtc(at.offsetFromUtc() + 5 * 3600);
    const qint64 id2 = db().insert("INSERT INTO \"User\" (Name, EnteredDate) VALUES ('e', :d)", {{":d", elsewhere}});
    EXPECT_EQ(toDateTime(db().scalar("SELECT EnteredDate FROM \"User\" WHERE ID = :id", {{":id", id2}})), at);
    const QDateTime server = Clock::serverNow(db());
    // Without an override the server's time must be within two minutes of the workstation's time.
    EXPECT_LT(qAbs(server.secsTo(QDateTime::currentDateTime())), 120);
    // Clock::set fixes the answer of serverNow until Clock::reset; the reset must run before the
    // test ends, or later tests would see the fixed time.
    Clock::set(at);
    EXPECT_EQ(Clock::serverNow(db()), at);
    Clock::reset();
}

TEST_F(DatabaseTest, ServerClockReadsInTheWorkstationsTimeZone)
{
    // A PostgreSQL server set to a zone far from the workstation's still
    // gives the workstation's wall clock, as SQLite's localtime does.
    if (db().engine() == Engine::PostgreSQL) {
        const QString name = db().scalar("SELECT current_database()").toString();
        // The server zone is chosen on the far side of UTC from the workstation, so any leak of
        // the server zone would shift readings by many hours.
        const bool east = QDateTime::currentDateTime().offsetFromUtc() > 0;
        db().exec(QString("ALTER DATABASE %1 SET timezone TO %2")
                      .arg(name, east ? "'Pacific/Pago_Pago'" : "'Pacific/Kiritimati'"));
    }
    // The database-level timezone applies only to sessions opened afterwards, so a new connection
    // is opened for the checks.
    auto other = tdb_->connect();
    EXPECT_LT(qAbs(Clock::serverNow(*other).secsTo(QDateTime::currentDateTime())), 120);
    // A time late in the evening is where a wrong zone would also change the date.
    const QDateTime at(QDate(2026, 3, 11), QTime(23, 30));
    const qint64 id = other->insert("INSERT INTO \"User\" (Name, EnteredDate) VALUES ('z', :d)", {{":d", at}});
    EXPECT_EQ(toDateTime(other->scalar("SELECT EnteredDate FROM \"User\" WHERE ID = :id", {{":id", id}})), at);
}

TEST_F(DatabaseTest, ConditionalUpdateRaceHasOneWinner)
{
    const qint64 id = addUser("Claimed", "pw");
    const int workers = 6;
    std::atomic<int> wins{0}, failures{0};
    std::vector<std::thread> threads;
    const QString cs = tdb_->connectionString();
    for (int i = 0; i < workers; ++i) {
        // Each thread opens its own connection from the connection string, so no connection is
        // shared across threads.
        threads.emplace_back([&, i] {
            try {
                auto conn = Db::open(cs);
                qint64 n = 0;
                conn->transact([&] {
                    // exec answers the number of rows changed; the Inactive = 0 condition lets
                    // only the first committed update change the row, so the others get 0.
                    n = conn->exec("UPDATE \"User\" SET Inactive = 1, Name = :who WHERE ID = :id AND Inactive = 0",
                                   {{":who", QString("worker %1").arg(i)}, {":id", id}});
                });
                if (n == 1)
                    ++wins;
            } catch (const DbError& e) {
                ++failures;
            }
        });
    }
    for (auto& t : threads)
        t.join();
    // No thread may see a DbError, so lock conflicts between the six must be resolved inside
    // transact and not escape to the caller.
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(wins.load(), 1);
    // The winner's name is on the row; which worker wins is not fixed.
    EXPECT_TRUE(db().scalar("SELECT Name FROM \"User\" WHERE ID = :id", {{":id", id}}).toString().startsWith("worker"));
}

TEST_F(DatabaseTest, ConcurrentIncrementsAreNotLost)
{
    const qint64 id = db().insert("INSERT INTO Company (Name, SalesOrderPrintQty) VALUES ('c', 0)");
    const QString cs = tdb_->connectionString();
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&] {
            try {
                auto conn = Db::open(cs);
                // Four threads each add 1 twenty-five times, so a total of 100 means no increment
                // was lost to a concurrent update.
                for (int k = 0; k < 25; ++k)
                    conn->transact([&] {
                        conn->exec("UPDATE Company SET SalesOrderPrintQty = SalesOrderPrintQty + 1 WHERE ID = :id",
                                   {{":id", id}});
                    });
            } catch (const DbError&) {
                ++failures;
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(db().scalar("SELECT SalesOrderPrintQty FROM Company WHERE ID = :id", {{":id", id}}).toInt(), 100);
}

TEST_F(DatabaseTest, ErrorsNameNoConnectionSecret)
{
    try {
        // Port 1 with a two-second connect timeout makes the open fail quickly; the error text
        // must contain neither the password nor the connection string's scheme.
        Db::open("postgresql://127.0.0.1:1/nowhere?user=someone&password=TopSecret42&connect_timeout=2");
        ADD_FAILURE() << "opened a database that does not exist";
    } catch (const DbError& e) {
        EXPECT_FALSE(e.text().contains("TopSecret42"));
        EXPECT_FALSE(e.text().contains("postgresql://"));
    }
    // A scheme the layer does not handle is refused with DbError as well.
    EXPECT_THROW(Db::open("odbc:whatever"), DbError);
}

TEST_F(DatabaseTest, StatementsArePreparedOnce)
{
    const QString sql = "SELECT Name FROM Permission WHERE ID = :id";
    // This first run happens before the counter is read, so any one-time preparation falls outside
    // the ten measured runs.
    db().scalar(sql, {{":id", 1}});
    const qint64 before = db().statementCount();
    for (int i = 0; i < 10; ++i)
        db().scalar(sql, {{":id", i}});
    // statementCount rises by exactly one per run: ten runs of the same text add ten.
    EXPECT_EQ(db().statementCount() - before, 10);
    // Nested use of the same statement gets a second one.
    Query outer = db().prepare("SELECT ID FROM UserType ORDER BY ID");
    outer.exec();
    int n = 0;
    while (outer.next()) {
        // outer is still stepping through its results when the same text runs again, so the inner
        // run needs a statement of its own; it still answers the first UserType ID, 1.
        EXPECT_EQ(db().scalar("SELECT ID FROM UserType ORDER BY ID").toLongLong(), 1);
        ++n;
    }
    // Two iterations match the fixture's two UserType rows.
    EXPECT_EQ(n, 2);
}


TEST_F(DatabaseTest, DialectFragmentsAgreeOnBothEngines)
{
    const Dialect& d = db().dialect();
    // eval wraps a dialect fragment in a bare SELECT so its value can be checked directly.
    auto eval = [&](const QString& expr, const Params& p = {}) { return db().scalar("SELECT " + expr, p); };
    const QDateTime lateAt(QDate(2026, 3, 11), QTime(23, 59, 59, 500));
    const QDateTime earlyAt(QDate(2026, 3, 14), QTime(0, 0, 1));
    const Params both = {{":a", lateAt}, {":b", earlyAt}};
    // From 23:59:59.5 on the 11th to 00:00:01 on the 14th is just over two 24-hour days, but three
    // midnights are crossed, so the answer is 3.
    EXPECT_EQ(eval(d.dayDiff(":a", ":b"), both).toLongLong(), 3);  // by calendar day, not by 24 hours
    EXPECT_EQ(eval(d.dayDiff(":b", ":a"), both).toLongLong(), -3);
    EXPECT_EQ(eval(d.dateOnly(":a") + " = :day", {{":a", lateAt}, {":day", QDate(2026, 3, 11)}}).toInt(), 1);

    // The workstation date is taken before the server query and again after it, so a run that
    // crosses midnight accepts either date.
    const QDate before = QDate::currentDate();
    const QDate serverToday = toDate(eval(d.today()));
    EXPECT_TRUE(serverToday == before || serverToday == QDate::currentDate());
    EXPECT_EQ(toDateTime(eval(d.now())).date(), serverToday);

    const struct {
        const char* text;
        int length;  // trailing blanks do not count
    } lengths[] = {{"ab  ", 2}, {"  ab", 4}, {"", 0}};
    for (const auto& c : lengths)
        EXPECT_EQ(eval(d.len(":t"), {{":t", c.text}}).toInt(), c.length) << c.text;
    EXPECT_TRUE(eval(d.len(":t"), {{":t", QVariant()}}).isNull());

    const struct {
        QVariant value;
        int digits;
        double rounded;  // half away from zero
    } rounds[] = {{2.675, 2, 2.68}, {-0.285, 2, -0.29}, {2.5, 0, 3}, {-2.5, 0, -3}, {QString("1.005"), 2, 1.01}};
    for (const auto& c : rounds)
        EXPECT_DOUBLE_EQ(eval(d.round(":x", c.digits), {{":x", c.value}}).toDouble(), c.rounded) << c.value.toString().toStdString();

    EXPECT_EQ(eval(d.equalsNoCase(":a", ":b"), {{":a", "Hello"}, {":b", "hELLO"}}).toInt(), 1);
    // Text made by a cast compares as the catalogue's text does: without letter case.
    EXPECT_EQ(eval(d.castText(":x") + " = :y", {{":x", "Abc"}, {":y", "aBC"}}).toInt(), 1);
    // A cast of the whole number 42 equals the text '42'.
    EXPECT_EQ(eval(d.castText(":n") + " = :y", {{":n", 42}, {":y", "42"}}).toInt(), 1);
}

TEST_F(DatabaseTest, InsertAnswersKeysOtherThanId)
{
    // The third argument names the key column whose generated value insert answers, here AutoID
    // for ItemDetail.
    const qint64 sku = db().insert("INSERT INTO ItemDetail (ItemID, Size1ID, Size2ID, ColorID) VALUES (1, 2, 3, 4)", {},
                                   "AutoID");
    EXPECT_GT(sku, 0);
    EXPECT_EQ(db().scalar("SELECT ItemID FROM ItemDetail WHERE AutoID = :a", {{":a", sku}}).toInt(), 1);
    const qint64 kit = db().insert("INSERT INTO Kit (KitName) VALUES ('Sectional kit')", {}, "KitID");
    EXPECT_GT(kit, 0);
    // A key name that is not a single identifier is refused with DbError instead of being written
    // into the statement.
    EXPECT_THROW(db().insert("INSERT INTO Kit (KitName) VALUES ('x')", {}, "KitID; DROP TABLE Kit"), DbError);
}

// Reading a column's text as the engine holds it, without a copy: texts
// (punctuation and letters beyond ASCII included), whole numbers and NULL
// read as value() shows them, from a result read past its first row.
TEST_F(DatabaseTest, ColumnTextReadsAsValueShowsIt)
{
    const QString names[] = {
        "Plain",
        "O'Brien's \"Sofa\" 50%",
        QString::fromUtf8("Caf\xc3\xa9 cr\xc3\xa8me \xe2\x82\xac"),
        "",
    };
    for (const QString& n : names)
        db().insert("INSERT INTO Permission (Name) VALUES (:n)", {{":n", n}});
    // Column 3 multiplies the ID by ten billion, so its value needs more than 32 bits.
    Query q = db().prepare(
        "SELECT ID, Name, CASE WHEN Name = '' THEN NULL ELSE Name END, -ID * 10000000000 FROM Permission "
        "WHERE Name IN (:a, :b, :c, :d) ORDER BY ID");
    q.bind(":a", names[0]).bind(":b", names[1]).bind(":c", names[2]).bind(":d", names[3]).exec();
    int rows = 0;
    while (q.next()) {
        SCOPED_TRACE(rows);
        // For the ID, the name and the large negative number, the raw text view must hold the same
        // UTF-8 bytes that value() turns into a string.
        for (int c : {0, 1, 3})
            EXPECT_EQ(QString::fromUtf8(q.text(c).data(), q.text(c).size()), q.value(c).toString()) << c;
        EXPECT_EQ(QString::fromUtf8(q.text(1).data(), q.text(1).size()), names[rows]);
        // NULL reads as a null view, the empty text as an empty one.
        EXPECT_EQ(q.text(2).isNull(), names[rows].isEmpty());
        EXPECT_FALSE(q.text(1).isNull());
        // Column 9 is beyond the four result columns and reads as a null view instead of failing.
        EXPECT_TRUE(q.text(9).isNull());
        ++rows;
    }
    EXPECT_EQ(rows, 4);
}

// Whole numbers, numbers and NULL read without a QVariant as value()
// converts them: columns of the catalogue's kinds and expressions, on both
// engines.
TEST_F(DatabaseTest, WholesAndNumbersReadAsValueConvertsThem)
{
    db().insert("INSERT INTO Permission (Name) VALUES ('12')");
    db().insert("INSERT INTO Permission (Name) VALUES ('Plain')");
    // The columns mix integer, text, NULL, decimal, 64-bit, fractional, aggregate, typed NULL,
    // computed zero and a text that only starts with a digit.
    Query q = db().prepare(
        "SELECT ID, Name, NULL, 2.5, -ID * 10000000000, ID + 0.25, SUM(ID), CAST(NULL AS INTEGER), 3 - 3, "
        "'7x' FROM Permission WHERE Name IN ('12', 'Plain') GROUP BY ID, Name ORDER BY ID");
    q.exec();
    int rows = 0;
    while (q.next()) {
        SCOPED_TRACE(rows);
        for (int c = 0; c < 10; ++c) {
            const QVariant v = q.value(c);
            EXPECT_EQ(q.isNull(c), v.isNull()) << c;
            // whole and number must agree with QVariant's conversions, so a text that is not
            // entirely a number, such as 'Plain' or '7x', reads as 0, while '12' reads as 12.
            EXPECT_EQ(q.whole(c), v.toLongLong()) << c;
            EXPECT_EQ(q.number(c), v.toDouble()) << c;
        }
        EXPECT_TRUE(q.isNull(2));
        EXPECT_EQ(q.number(3), 2.5);
        ++rows;
    }
    EXPECT_EQ(rows, 2);
    // Columns beyond the result read as NULL.
    EXPECT_TRUE(q.isNull(10));
    EXPECT_EQ(q.whole(10), 0);
}
