// Values bound by name or by position land in their own placeholders, in
// time that does not grow with the statement's other placeholders, and
// InsertRows writes every row, NULLs and a ragged last statement included.
#include "db/Database.h"
#include "db/RowBatch.h"
#include "support/TestDb.h"

#include <algorithm>
#include <chrono>

using namespace oe;
using namespace oe::test;

namespace {

class BindingTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db().exec("CREATE TABLE BatchProbe (N INTEGER NOT NULL UNIQUE, Label TEXT, Amount NUMERIC)");
        ColumnRule label;
        label.table = "BatchProbe";
        label.column = "Label";
        label.type = ColumnType::Text;
        label.label = "Probe Label";
        label.maxChars = 8;
        ColumnTypes::define(label);
    }
};

TEST_F(BindingTest, EachNameBindsOnlyItsOwnPlaceholders)
{
    struct Case {
        const char* name;
        const char* sql;
        Params values;  // bound one by one, in this order
        qint64 expected;
    };
    const Case cases[] = {
        {"names that are prefixes of each other, bound longest first", "SELECT :a * 100 + :ab * 10 + :abc",
         {{":abc", 3}, {":ab", 2}, {":a", 1}}, 123},
        {"names that are prefixes of each other, bound shortest first", "SELECT :abc * 100 + :ab * 10 + :a",
         {{":a", 3}, {":ab", 2}, {":abc", 1}}, 123},
        {"one name used three times", "SELECT :x * 100 + :y * 10 + :x + :x", {{":x", 2}, {":y", 5}}, 254},
        {"a name given without its colon", "SELECT :a * 10 + :b", {{"a", 4}, {":b", 2}}, 42},
        {"a name the statement lacks is passed over", "SELECT :a", {{":zz", 9}, {":a", 7}}, 7},
        {"the last value bound to a name counts", "SELECT :a + :b", {{":a", 1}, {":b", 1}, {":a", 40}}, 41},
        {"NULL binds NULL", "SELECT COALESCE(:a, 5) + COALESCE(:b, 0)", {{":a", QVariant()}, {":b", 2}}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Query q = db().prepare(c.sql);
        for (const auto& [name, value] : c.values)
            q.bind(name, value);
        q.exec();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toLongLong(), c.expected);
    }
}

TEST_F(BindingTest, ANameBindsInTheSameTimeInALargeStatementAsInASmallOne)
{
    // Names found by going through the statement's list would take ten
    // times as long each in the statement ten times the size.
    using Clock = std::chrono::steady_clock;
    const qint64 permissions = db().scalar("SELECT COUNT(*) FROM Permission").toLongLong();
    const qint64 lastId = db().scalar("SELECT MAX(ID) FROM Permission").toLongLong();
    auto perName = [&](int n) {
        QString sql = "SELECT COUNT(*) FROM Permission WHERE ID IN (";
        QStringList names;
        for (int i = 0; i < n; ++i) {
            names << QStringLiteral(":v%1").arg(i);
            sql += (i ? ", " : "") + names.last();
        }
        sql += ")";
        Clock::duration best = Clock::duration::max();
        for (int round = 0; round < 5; ++round) {
            Query q = db().prepare(sql);
            const auto start = Clock::now();
            for (int i = 0; i < n; ++i)
                q.bind(names[i], i + 1);
            best = std::min(best, Clock::now() - start);
            q.exec();
            EXPECT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toLongLong(), permissions);
        }
        return std::chrono::duration<double>(best).count() / n;
    };
    ASSERT_LT(lastId, 600);
    const double small = perName(600), large = perName(6000);
    EXPECT_LT(large, 4 * small) << "per name: " << small * 1e9 << " ns and " << large * 1e9 << " ns";
}

TEST_F(BindingTest, InsertRowsWritesEveryRowInFullStatementsAndOneForTheRest)
{
    struct Case {
        int rows;
        int statements;
    };
    const Case cases[] = {{1, 1}, {2, 1}, {63, 1}, {64, 1}, {65, 2}, {130, 3}, {200, 4}};
    int first = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        // Every value its own, and NULLs in both value columns now and then.
        std::vector<QVariantList> rows;
        for (int i = first; i < first + c.rows; ++i)
            rows.push_back({i, i % 7 == 3 ? QVariant() : QVariant(QStringLiteral("r%1").arg(i)),
                            i % 5 == 1 ? QVariant() : QVariant(i * 1.5)});
        EXPECT_EQ(InsertRows(db(), "INSERT INTO BatchProbe (N, Label, Amount)", rows), c.statements);
        const auto stored = db().all("SELECT N, Label, Amount FROM BatchProbe WHERE N >= :a AND N < :b ORDER BY N",
                                     {{":a", first}, {":b", first + c.rows}});
        ASSERT_EQ(int(stored.size()), c.rows);
        for (int k = 0; k < c.rows; ++k) {
            SCOPED_TRACE(first + k);
            const QVariantList& want = rows[size_t(k)];
            EXPECT_EQ(stored[size_t(k)].value(0).toLongLong(), want[0].toLongLong());
            EXPECT_EQ(stored[size_t(k)].value(1).isNull(), want[1].isNull());
            EXPECT_EQ(stored[size_t(k)].value(1).toString(), want[1].toString());
            EXPECT_EQ(stored[size_t(k)].value(2).isNull(), want[2].isNull());
            EXPECT_EQ(stored[size_t(k)].value(2).toDouble(), want[2].toDouble());
        }
        first += c.rows;
    }
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM BatchProbe").toInt(), first);
}

TEST_F(BindingTest, InsertRowsAppliesItsTailToEveryStatement)
{
    std::vector<QVariantList> rows;
    for (int i = 0; i < 70; ++i)
        rows.push_back({i, QStringLiteral("old"), 1});
    InsertRows(db(), "INSERT INTO BatchProbe (N, Label, Amount)", rows);
    // Rows 70 to 129 and then 60 to 69: the full statement and the ragged
    // rest both meet stored rows, and each adds to the row it meets.
    rows.clear();
    for (int i = 70; i < 130; ++i)
        rows.push_back({i, QStringLiteral("new"), 2});
    for (int i = 60; i < 70; ++i)
        rows.push_back({i, QStringLiteral("new"), 2});
    InsertRows(db(), "INSERT INTO BatchProbe (N, Label, Amount)", rows,
               "ON CONFLICT (N) DO UPDATE SET Amount = BatchProbe.Amount + excluded.Amount");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM BatchProbe").toInt(), 130);
    EXPECT_EQ(db().scalar("SELECT SUM(Amount) FROM BatchProbe WHERE N BETWEEN 60 AND 69").toDouble(), 30.0);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM BatchProbe WHERE Label = 'new'").toInt(), 60);
}

TEST_F(BindingTest, ColumnRulesHoldForEveryRowOfABatch)
{
    // The 66th row, in the ragged statement, is too long for its column:
    // nothing of the call is written and the message names the field.
    std::vector<QVariantList> rows;
    for (int i = 0; i < 66; ++i)
        rows.push_back({i, i == 65 ? QStringLiteral("far too long") : QStringLiteral("ok"), 0});
    try {
        db().transact([&] { InsertRows(db(), "INSERT INTO BatchProbe (N, Label, Amount)", rows); });
        ADD_FAILURE() << "the long text was taken";
    } catch (const DbError& e) {
        EXPECT_EQ(e.text(), "Probe Label is longer than 8 characters.");
    }
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM BatchProbe").toInt(), 0);
}

} // namespace
