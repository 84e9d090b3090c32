// A bound value a column cannot hold is refused before the statement runs,
// with the same message on both engines, and nothing is written.
#include "db/ColumnRuleSource.h"
#include "db/Database.h"
#include "support/TestDb.h"

#include <cmath>
#include <limits>

using namespace oe;
using namespace oe::test;

namespace {

// NaN and infinity are bound as values to show that the rules refuse non-finite numbers.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Each test starts from DbTest's database with a RuleProbe table and rules for four of its
// columns; ID has no rule.
class ColumnRulesTest : public DbTest {
protected:
    // Qty is built with rule() and not define() because its bounds must be set before
    // ColumnTypes::define takes it.
    void SetUp() override
    {
        DbTest::SetUp();
        db().exec("CREATE TABLE RuleProbe (ID INTEGER PRIMARY KEY, Name TEXT, Qty NUMERIC, Counter BIGINT, Made DATE)");
        define("Name", ColumnType::Text, "Probe Name", 5);
        ColumnRule qty = rule("Qty", ColumnType::Number, "Probe Qty");
        qty.min = 0;
        qty.max = 999;
        ColumnTypes::define(qty);
        define("Counter", ColumnType::Integer, "Counter");
        define("Made", ColumnType::Date, "Made On");
    }
    // Builds a rule for a RuleProbe column without registering it.
    static ColumnRule rule(const QString& column, ColumnType type, const QString& label, int maxChars = 0)
    {
        ColumnRule r;
        r.table = "RuleProbe";
        r.column = column;
        r.type = type;
        r.label = label;
        r.maxChars = maxChars;
        return r;
    }
    // Builds and registers a rule in one step; a later define for the same column replaces the
    // earlier rule, which the prepared-statement test relies on.
    static void define(const QString& column, ColumnType type, const QString& label, int maxChars = 0)
    {
        ColumnTypes::define(rule(column, type, label, maxChars));
    }
    // The message of the refusal, or empty text when the statement ran.
    QString run(const QString& sql, const Params& p)
    {
        // Only DbError is caught, so any other exception still fails the test.
        try {
            db().exec(sql, p);
        } catch (const DbError& e) {
            return e.text();
        }
        return {};
    }
    // Counts RuleProbe rows so a case can show whether a refused write left anything behind.
    qint64 rows() { return db().scalar("SELECT COUNT(*) FROM RuleProbe").toLongLong(); }
};

// One value bound to one column, with the message the write must give.
struct Case {
    const char* column;
    QVariant value;
    const char* refusal;  // empty: stored
};

// The cases sit on both sides of each limit: 5 against 6 characters for Name, and 999 against
// 999.5 and 1000 for Qty. For Counter, 2^31 and the largest qint64 are accepted, while 2^63 is
// refused whether it is given as a double or as an unsigned value. NaN gives its own message, and
// infinities are reported like any value past a bound.
const Case kCases[] = {
    {"Name", QString("abcde"), ""},
    {"Name", QString("abcdef"), "Probe Name is longer than 5 characters."},
    {"Name", QString(1 << 20, u'x'), "Probe Name is longer than 5 characters."},
    {"Qty", 999.0, ""},
    {"Qty", 0.0, ""},
    {"Qty", 999.5, "Probe Qty is too large."},
    {"Qty", 1e308, "Probe Qty is too large."},
    {"Qty", qint64(1000), "Probe Qty is too large."},
    {"Qty", -1.0, "Probe Qty cannot be negative."},
    {"Qty", kNaN, "Probe Qty is not a number."},
    {"Qty", kInf, "Probe Qty is too large."},
    {"Qty", -kInf, "Probe Qty cannot be negative."},
    {"Counter", std::numeric_limits<qint64>::max(), ""},
    {"Counter", 2147483648.0, ""},
    {"Counter", 9223372036854775808.0, "Counter is too large."},
    {"Counter", -1e19, "Counter is too small."},
    {"Counter", QVariant::fromValue(quint64(1) << 63), "Counter is too large."},
    {"Counter", kNaN, "Counter is not a number."},
    {"Made", QDate(2026, 12, 31), ""},
    {"Made", QDate(10000, 1, 1), "Made On is not a valid date."},
};

// Each case is written four ways: a one-row insert, a two-row insert whose second row carries the
// value, an update, and an update inside a transaction.
TEST_F(ColumnRulesTest, ValuesBeyondTheColumnAreRefusedInEveryFormOfWrite)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(QStringLiteral("%1 <- %2").arg(c.column, c.value.toString().left(20)).toStdString());
        const QString col = QString::fromLatin1(c.column);
        const QString refusal = QString::fromLatin1(c.refusal);

        // A new row, alone or among others.
        EXPECT_EQ(run(QStringLiteral("INSERT INTO RuleProbe (ID, %1) VALUES (1, :v)").arg(col), {{":v", c.value}}), refusal);
        // A refused insert must leave no row, and an accepted one leaves exactly one.
        EXPECT_EQ(rows(), refusal.isEmpty() ? 1 : 0);
        db().exec("DELETE FROM RuleProbe");
        // The first row is fine, so a refusal here shows that the whole statement is refused, not
        // only its bad row.
        EXPECT_EQ(run(QStringLiteral("INSERT INTO RuleProbe (ID, %1) VALUES (1, NULL), (2, :v)").arg(col),
                      {{":v", c.value}}),
                  refusal);
        EXPECT_EQ(rows(), refusal.isEmpty() ? 2 : 0);
        db().exec("DELETE FROM RuleProbe");

        // A row changed.
        db().exec("INSERT INTO RuleProbe (ID) VALUES (1)");
        // SET ID = ID puts another assignment before the checked one, so the checked column is not
        // first in the list.
        EXPECT_EQ(run(QStringLiteral("UPDATE RuleProbe SET ID = ID, %1 = :v WHERE ID = :id").arg(col),
                      {{":v", c.value}, {":id", 1}}),
                  refusal);
        // After a refusal, the column keeps the NULL that the plain insert gave it.
        if (!refusal.isEmpty())
            EXPECT_TRUE(db().scalar(QStringLiteral("SELECT %1 FROM RuleProbe").arg(col)).isNull());
        db().exec("DELETE FROM RuleProbe");

        // Inside a transaction the refusal rolls back what came before.
        if (!refusal.isEmpty()) {
            // The insert of row 7 succeeds first, and the refused update must undo it, leaving the
            // table empty.
            EXPECT_THROW(db().transact([&] {
                db().exec("INSERT INTO RuleProbe (ID) VALUES (7)");
                db().exec(QStringLiteral("UPDATE RuleProbe SET %1 = :v").arg(col), {{":v", c.value}});
            }),
                         DbError);
            EXPECT_EQ(rows(), 0);
        }
    }
}

TEST_F(ColumnRulesTest, AnAmountAddedToAColumnMustFitTheColumn)
{
    db().exec("INSERT INTO RuleProbe (ID, Qty, Counter) VALUES (1, 5, 5)");
    // A placeholder added to a column is checked against the column's rule: 1e20 is far beyond
    // Qty's 999.
    EXPECT_EQ(run("UPDATE RuleProbe SET Qty = COALESCE(Qty, 0) + :n WHERE ID = 1", {{":n", 1e20}}),
              "Probe Qty is too large.");
    // Taking 1e19 away gives the too-large message, not the too-small one, so the amount's own
    // size is what is measured.
    EXPECT_EQ(run("UPDATE RuleProbe SET Counter = Counter - :n WHERE ID = 1", {{":n", 1e19}}), "Counter is too large.");
    // 5 + 10 = 15 lies within 0 to 999, so the update runs.
    EXPECT_EQ(run("UPDATE RuleProbe SET Qty = Qty + :n WHERE ID = 1", {{":n", 10.0}}), "");
    EXPECT_EQ(db().scalar("SELECT Qty FROM RuleProbe").toDouble(), 15);
}

TEST_F(ColumnRulesTest, ConditionsAndExpressionsAreNotColumns)
{
    db().exec("INSERT INTO RuleProbe (ID, Name) VALUES (1, 'abc')");
    // Compared, not stored: a long text or a large number finds nothing.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM RuleProbe WHERE Name = :n", {{":n", QString(100, u'a')}}).toInt(), 0);
    // Placeholders in the WHERE clause are only compared, so 100 characters and 5000 pass even
    // though Name and Qty could not hold them.
    EXPECT_EQ(run("UPDATE RuleProbe SET Name = 'x' WHERE Name = :n OR Qty > :q", {{":n", QString(100, u'a')}, {":q", 5000}}),
              "");
    // Only a placeholder standing alone (or added) is checked against the column.
    EXPECT_EQ(run("UPDATE RuleProbe SET Name = SUBSTR(:n, 1, 3) WHERE ID = 1", {{":n", QString("abcdefgh")}}), "");
    // SUBSTR cut the eight letters down to three, which fits the limit of 5.
    EXPECT_EQ(db().scalar("SELECT Name FROM RuleProbe").toString(), "abc");
    // A quoted text that looks like a placeholder is text.
    EXPECT_EQ(run("UPDATE RuleProbe SET Name = ':n', Qty = :n WHERE ID = 1", {{":n", 2000}}), "Probe Qty is too large.");
}

TEST_F(ColumnRulesTest, WritesAreCheckedHoweverTheirKeywordsAreSpelled)
{
    // Blanks and line breaks before the statement, and its words in any case.
    db().exec("INSERT INTO RuleProbe (ID) VALUES (7)");
    // Each spelling must refuse six characters and store five.
    const char* const statements[] = {
        "INSERT INTO RuleProbe (ID, Name) VALUES (1, :v)",
        "\n    insert into RuleProbe (ID, Name) values (1, :v)",
        "\tInsert Into RuleProbe (ID, Name) Values (1, :v)",
        "UPDATE RuleProbe SET Name = :v",
        "\n  update RuleProbe set Name = :v WHERE ID = 7",
        " uPdAtE RuleProbe SET Qty = Qty, Name = :v",
    };
    for (const char* sql : statements) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(run(sql, {{":v", QString("abcdef")}}), "Probe Name is longer than 5 characters.");
        EXPECT_EQ(run(sql, {{":v", QString("abcde")}}), "");
        // The inserts add row 1, which is removed so the next insert can reuse its ID; row 7 stays
        // for the updates.
        db().exec("DELETE FROM RuleProbe WHERE ID = 1");
    }
    // A statement that writes no column takes any value.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM RuleProbe WHERE Name <> :v", {{":v", QString("abcdef")}}).toInt(), 1);
}

// A rule lookup ignores the letter case of table and column names, including non-ASCII letters
// such as Ä.
TEST_F(ColumnRulesTest, RulesAreFoundWhateverTheLetterCaseOfTheNames)
{
    define(QString::fromUtf8("Ärger"), ColumnType::Text, "Trouble", 3);
    const struct {
        const char* table;
        const char* column;
        const char* label;
    } cases[] = {
        {"RuleProbe", "Name", "Probe Name"}, {"ruleprobe", "NAME", "Probe Name"}, {"RULEPROBE", "name", "Probe Name"},
        {"ruleprobe", "Ärger", "Trouble"},   {"RuleProbe", "ÄRGER", "Trouble"},   {"RULEPROBE", "ärger", "Trouble"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        const auto found = ColumnTypes::rule(QString::fromUtf8(c.table), QString::fromUtf8(c.column));
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->label, QString::fromUtf8(c.label));
    }
    // A name that only begins with a known column's name finds no rule.
    EXPECT_EQ(ColumnTypes::rule("RuleProbe", "Names"), nullptr);
}

TEST_F(ColumnRulesTest, AStatementPreparedBeforeARuleChangedFollowsTheNewRule)
{
    const QString sql = "INSERT INTO RuleProbe (ID, Name) VALUES (:id, :n)";
    EXPECT_EQ(run(sql, {{":id", 1}, {":n", QString("abcd")}}), "");
    // Redefining the rule for Name between two runs of the same text shortens its limit from 5 to
    // 3.
    define("Name", ColumnType::Text, "Probe Name", 3);
    EXPECT_EQ(run(sql, {{":id", 2}, {":n", QString("abcd")}}), "Probe Name is longer than 3 characters.");
    // Only the first insert, made under the old limit, was stored.
    EXPECT_EQ(rows(), 1);
}

TEST_F(ColumnRulesTest, InvalidDatesAreStoredAsNullAndNonFiniteNumbersNeverBound)
{
    // Both an empty QDate and an impossible day, February 30, are written as NULL rather than
    // refused.
    db().exec("INSERT INTO RuleProbe (ID, Made) VALUES (1, :d)", {{":d", QDate()}});
    db().exec("INSERT INTO RuleProbe (ID, Made) VALUES (2, :d)", {{":d", QDate(2000, 2, 30)}});
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM RuleProbe WHERE Made IS NULL").toInt(), 2);
    // A column the rules do not know, or an expression: still never NaN or infinite.
    for (double v : {kNaN, kInf, -kInf}) {
        // Even with no column involved, a non-finite bound value throws.
        EXPECT_THROW(db().scalar("SELECT :x", {{":x", v}}), DbError);
        EXPECT_THROW(db().exec("UPDATE RuleProbe SET Qty = :x * 2", {{":x", v}}), DbError);
    }
    // Neither update wrote anything to Qty.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM RuleProbe WHERE Qty IS NOT NULL").toInt(), 0);
}

// RefuseWhatColumnCannotHold applies the same rule a bound write would, without running a
// statement; a table with no rules takes any value.
TEST_F(ColumnRulesTest, EntryChecksGiveTheMessageASaveWould)
{
    EXPECT_NO_THROW(RefuseWhatColumnCannotHold("RuleProbe", "Qty", 12.0));
    EXPECT_NO_THROW(RefuseWhatColumnCannotHold("NoSuchTable", "Qty", 1e300));
    try {
        RefuseWhatColumnCannotHold("ruleprobe", "QTY", 1e20);
        ADD_FAILURE() << "not refused";
    } catch (const DbError& e) {
        // The refusal's what() carries the same message that a save would show.
        EXPECT_STREQ(e.what(), "Probe Qty is too large.");
    }
}

} // namespace

// The rules of a table are made from the source the first time one of its
// columns is wanted (here by a bound value), once; a rule defined before
// that is kept.
TEST_F(ColumnRulesTest, ATablesRulesComeFromTheSourceWhenFirstWanted)
{
    db().exec("CREATE TABLE LazyProbe (Code TEXT, Note TEXT)");
    QStringList asked;
    const auto lazy = [](const QString& column, const QString& label, int maxChars) {
        ColumnRule r;
        r.table = "LazyProbe";
        r.column = column;
        r.type = ColumnType::Text;
        r.label = label;
        r.maxChars = maxChars;
        return r;
    };
    // setSource replaces the function that supplies a table's rules and returns the one it
    // replaced; every table the source is asked about is recorded.
    ColumnTypes::TableRules previous = ColumnTypes::setSource([&](const QString& table) {
        asked << table;
        return table.compare("lazyprobe", Qt::CaseInsensitive) == 0
                   ? std::vector<ColumnRule>{lazy("Code", "Probe Code", 3), lazy("Note", "Note", 2)}
                   : std::vector<ColumnRule>{};
    });
    // The deleter puts the previous source back when the test ends, even if an assertion returns
    // early.
    const std::shared_ptr<void> restore(nullptr, [&](void*) { ColumnTypes::setSource(std::move(previous)); });
    // This rule is defined by hand before the source is ever asked. It must outlast the source's
    // rule for Note, whose limit is 2.
    ColumnTypes::define(lazy("Note", "Own Note", 4));
    // Defining a rule does not consult the source.
    EXPECT_TRUE(asked.isEmpty());

    // The first bound value makes the rules ask the source for LazyProbe, and its Code limit of 3
    // refuses ABCD.
    EXPECT_EQ(run("INSERT INTO LazyProbe (Code, Note) VALUES (:c, :n)", {{":c", "ABCD"}, {":n", "x"}}),
              "Probe Code is longer than 3 characters.");
    // WXYZ has 4 characters: over the source's limit of 2 but within the defined 4, so the
    // hand-defined rule was kept.
    EXPECT_EQ(run("INSERT INTO LazyProbe (Code, Note) VALUES (:c, :n)", {{":c", "ABC"}, {":n", "WXYZ"}}), "");
    EXPECT_EQ(run("INSERT INTO LazyProbe (Code, Note) VALUES (:c, :n)", {{":c", "ABC"}, {":n", "VWXYZ"}}),
              "Own Note is longer than 4 characters.");
    // Unknown columns and unknown tables find no rule.
    EXPECT_EQ(ColumnTypes::rule("lazyprobe", "Missing"), nullptr);
    EXPECT_EQ(ColumnTypes::rule("NoSuchTable", "Code"), nullptr);
    EXPECT_EQ(ColumnTypes::rule("NoSuchTable", "Note"), nullptr);
    // LazyProbe was asked for once across three inserts and a lookup, and NoSuchTable once across
    // two lookups, so an empty answer is remembered as well.
    EXPECT_EQ(asked.filter("LazyProbe", Qt::CaseInsensitive).size(), 1);
    EXPECT_EQ(asked.filter("NoSuchTable", Qt::CaseInsensitive).size(), 1);
}
