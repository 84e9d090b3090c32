// The commission rules of a style: save, the two copy ways and the delete
// from all styles.
#include "CommissionFixture.h"
#include "receivables/CommissionSetup.h"
#include "runtime/Clock.h"
#include "support/Transactions.h"

namespace oe::test {
namespace {

using namespace receivables;

class CommissionSetupTest : public CommissionTest {
protected:
    // The rules of a style as "rate/inactive/protected", by ID.
    QStringList rulesOf(qint64 style)
    {
        QStringList out;
        for (const Row& r : db().all(QStringLiteral("SELECT Rate, InActive, DoNotOverwrite FROM SalesCommissionSetup "
                                                    "WHERE StyleID = :s ORDER BY ID"),
                                     {{":s", style}}))
            out << QStringLiteral("%1/%2/%3").arg(r.value(0).toDouble()).arg(r.value(1).toInt()).arg(r.value(2).toInt());
        return out;
    }
    qint64 count(qint64 style)
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM SalesCommissionSetup WHERE StyleID = :s"), {{":s", style}})
            .toLongLong();
    }
    // The source rule: rep 9's rule for fabric 7, group "West".
    SetupRule source(double rate = 0.05)
    {
        SetupRule r;
        r.BodyFabric = "Linen";
        r.BodyFabricID = 7;
        r.PillowFabric = r.Misc = r.Customer = AllText;
        r.SalesRep = "Mona";
        r.SalesRepID = 9;
        r.DateStart = r.DateEnd = QDate(2026, 1, 1);
        r.Rate = rate;
        r.CustomerGroup = "West";
        return r;
    }
    RuleSpec like(qint64 style, double rate, bool protect = false)
    {
        return {.style = style, .body = "Linen", .bodyId = 7, .rep = "Mona", .repId = 9, .rate = rate, .group = "West",
                .doNotOverwrite = protect};
    }
};

TEST_F(CommissionSetupTest, SaveReplacesOnlyTheRulesItLoaded)
{
    const qint64 sofa = style("Sofa"), chair = style("Chair");
    RuleSpec hidden = like(sofa, 0.01);
    hidden.inactive = true;
    rule(hidden);
    const qint64 shown = rule(like(sofa, 0.02));
    rule(like(chair, 0.03));

    const auto loaded = LoadStyleRules(db(), sofa, true, QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
    ASSERT_EQ(loaded.size(), 1u);
    std::vector<SetupRule> grid = {RuleOfCells(RuleCells(loaded[0])), source(0.04)};
    grid[0].Rate = 0.025;
    const QList<qint64> ids = SaveStyleRules(db(), sofa, {{shown}, true, QDateTime(QDate(2026, 6, 1), QTime(9, 0))}, grid);
    // The inactive rule the grid never showed stays; the others are new.
    EXPECT_EQ(rulesOf(sofa), (QStringList{"0.01/1/0", "0.025/0/0", "0.04/0/0"}));
    EXPECT_EQ(rulesOf(chair), (QStringList{"0.03/0/0"}));
    // Saving again replaces what the first save wrote: no duplicates.
    SaveStyleRules(db(), sofa, {ids, true, QDateTime(QDate(2026, 6, 1), QTime(9, 0))}, grid);
    EXPECT_EQ(count(sofa), 3);
    // A grid emptied of all rules leaves the style without them.
    SaveStyleRules(db(), chair, {}, {});
    EXPECT_EQ(count(chair), 0);
}

// Two stations load the same rules of a style and save them one after the
// other, or at once: the style ends with one station's rules, never both,
// and a rule the view hid stays.
TEST_F(CommissionSetupTest, StationsSavingOneStyleLeaveOneSetOfRules)
{
    const qint64 sofa = style("Sofa");
    const QDateTime now(QDate(2026, 6, 1), QTime(9, 0));
    for (const bool activeOnly : {false, true}) {
        for (const bool together : {false, true}) {
            SCOPED_TRACE(QStringLiteral("active only %1, together %2").arg(activeOnly).arg(together).toStdString());
            db().exec("DELETE FROM SalesCommissionSetup");
            RuleSpec hidden = like(sofa, 0.01);
            hidden.inactive = true;
            rule(hidden);
            rule(like(sofa, 0.02));

            LoadedRules seen{{}, activeOnly, now};
            std::vector<SetupRule> loaded;
            for (const Row& r : LoadStyleRules(db(), sofa, activeOnly, now)) {
                seen.ids << r.value(0).toLongLong();
                loaded.push_back(RuleOfCells(RuleCells(r)));
            }
            // Each station adds a rule of its own to what both loaded.
            std::vector<SetupRule> grids[2] = {loaded, loaded};
            grids[0].push_back(source(0.03));
            grids[1].push_back(source(0.04));
            if (together) {
                const QStringList failures = RunTogether(*tdb_, 2, 100, [&](Db& conn, int station) {
                    SaveStyleRules(conn, sofa, seen, grids[station]);
                });
                ASSERT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
                const QStringList rules = rulesOf(sofa);
                EXPECT_TRUE(rules == (QStringList{"0.01/1/0", "0.02/0/0", "0.03/0/0"}) ||
                            rules == (QStringList{"0.01/1/0", "0.02/0/0", "0.04/0/0"}))
                    << rules.join(' ').toStdString();
            } else {
                SaveStyleRules(db(), sofa, seen, grids[0]);
                SaveStyleRules(db(), sofa, seen, grids[1]);
                EXPECT_EQ(rulesOf(sofa), (QStringList{"0.01/1/0", "0.02/0/0", "0.04/0/0"}));
            }
        }
    }
}

TEST_F(CommissionSetupTest, ActiveRulesEndAtTheFirstMomentOfTheirLastDay)
{
    const qint64 sofa = style("Sofa");
    RuleSpec endsToday = like(sofa, 0.01), future = like(sofa, 0.02), past = like(sofa, 0.03);
    endsToday.dateRange = future.dateRange = past.dateRange = true;
    endsToday.start = past.start = QDate(2026, 1, 1);
    endsToday.end = QDate(2026, 6, 1);
    future.start = QDate(2026, 7, 1);
    future.end = QDate(2026, 8, 1);
    past.end = QDate(2026, 5, 31);
    for (const RuleSpec& r : {endsToday, future, past})
        rule(r);
    auto rates = [&](const QDateTime& now, bool activeOnly) {
        QStringList out;
        for (const Row& r : LoadStyleRules(db(), sofa, activeOnly, now))
            out << RuleCells(r)[14];
        return out;
    };
    EXPECT_EQ(rates(QDateTime(QDate(2026, 6, 1), QTime(0, 0)), true), (QStringList{"0.01", "0.02"}));
    EXPECT_EQ(rates(QDateTime(QDate(2026, 6, 1), QTime(8, 0)), true), (QStringList{"0.02"}));
    EXPECT_EQ(rates(QDateTime(QDate(2026, 6, 1), QTime(8, 0)), false).size(), 3);
}

// The first way rewrites the first like rule of every active style,
// protected or not, and adds the rule where none is like it.
TEST_F(CommissionSetupTest, CopyToAllStyles)
{
    const qint64 current = style("A Current"), prot = style("B Protected"), plain = style("C Plain"),
                 twice = style("D Twice"), none = style("E None"), inactive = style("F Old", false, true),
                 nullGroup = style("G Null Group");
    rule(like(current, 0.01));
    rule(like(prot, 0.02, true));
    rule(like(plain, 0.03));
    rule(like(twice, 0.04));
    rule(like(twice, 0.045));
    RuleSpec other = like(none, 0.06);
    other.repId = 10;  // not like: another rep
    rule(other);
    rule(like(inactive, 0.07));
    RuleSpec ng = like(nullGroup, 0.08);
    ng.group = QString();
    rule(ng);

    SetupRule src = source(0.05);
    src.InActive = true;
    CopyRuleToAllStyles(db(), src);
    EXPECT_EQ(rulesOf(current), (QStringList{"0.05/1/0"}));
    EXPECT_EQ(rulesOf(prot), (QStringList{"0.05/1/1"}));
    EXPECT_EQ(rulesOf(plain), (QStringList{"0.05/1/0"}));
    EXPECT_EQ(rulesOf(twice), (QStringList{"0.05/1/0", "0.045/0/0"}));
    EXPECT_EQ(rulesOf(none), (QStringList{"0.06/0/0", "0.05/1/0"}));
    EXPECT_EQ(rulesOf(inactive), (QStringList{"0.07/0/0"}));
    EXPECT_EQ(rulesOf(nullGroup), (QStringList{"0.08/0/0", "0.05/1/0"}));
}

// The second way spares the current style, inactive styles and protected
// like rules; unprotected like rules are replaced by the copy.
TEST_F(CommissionSetupTest, CopyToAllStylesNewWay)
{
    const qint64 current = style("A Current"), prot = style("B Protected"), plain = style("C Plain"),
                 none = style("E None"), inactive = style("F Old", false, true), nullGroup = style("G Null Group"),
                 renamed = style("H Renamed");
    rule(like(current, 0.01));
    rule(like(prot, 0.02, true));
    const qint64 old = rule(like(plain, 0.03));
    rule(like(inactive, 0.07));
    RuleSpec ng = like(nullGroup, 0.08);
    ng.group = QString();
    rule(ng);
    RuleSpec rn = like(renamed, 0.09);
    rn.body = "Linen (old name)";  // names are not compared by this way
    rule(rn);

    CopyRuleToAllStylesNewWay(db(), current, source(0.05));
    EXPECT_EQ(rulesOf(current), (QStringList{"0.01/0/0"}));
    EXPECT_EQ(rulesOf(prot), (QStringList{"0.02/0/1"}));
    EXPECT_EQ(rulesOf(plain), (QStringList{"0.05/0/0"}));
    EXPECT_NE(db().scalar("SELECT ID FROM SalesCommissionSetup WHERE StyleID = :s", {{":s", plain}}).toLongLong(), old);
    EXPECT_EQ(rulesOf(none), (QStringList{"0.05/0/0"}));
    EXPECT_EQ(rulesOf(inactive), (QStringList{"0.07/0/0"}));
    EXPECT_EQ(rulesOf(nullGroup), (QStringList{"0.08/0/0", "0.05/0/0"}));
    EXPECT_EQ(rulesOf(renamed), (QStringList{"0.05/0/0"}));
    // A name with an apostrophe is stored as it is.
    SetupRule quoted = source(0.05);
    quoted.Customer = "O'Neil's";
    quoted.CustomerGroup = "Mom's";
    CopyRuleToAllStylesNewWay(db(), current, quoted);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM SalesCommissionSetup WHERE Customer = :c AND CustomerGroup = :g",
                          {{":c", "O'Neil's"}, {":g", "Mom's"}})
                  .toInt(),
              5);
}

TEST_F(CommissionSetupTest, DeleteFromAllStyles)
{
    const qint64 a = style("A"), b = style("B", false, true);
    RuleSpec allGroups = like(a, 0.05);
    allGroups.group = AllText;
    rule(allGroups);
    RuleSpec nullGroup = like(b, 0.05, true);
    nullGroup.group = QString();
    nullGroup.inactive = true;
    nullGroup.dateRange = false;
    rule(nullGroup);
    rule(like(a, 0.05));                // group West: stays
    RuleSpec otherRate = like(b, 0.06);
    otherRate.group = AllText;
    rule(otherRate);                    // another rate: stays

    SetupRule c = source(0.0500);
    c.CustomerGroup = AllText;
    EXPECT_EQ(DeleteRuleFromAllStyles(db(), c), 2);
    EXPECT_EQ(rulesOf(a), (QStringList{"0.05/0/0"}));
    EXPECT_EQ(rulesOf(b), (QStringList{"0.06/0/0"}));
}

TEST(CommissionRuleCells, YesNoCellsAndIds)
{
    QStringList cells(19);
    cells[0] = "";
    cells[2] = "12";
    cells[11] = "True";
    cells[12] = "3/4/2026";
    cells[14] = "0.05";
    cells[15] = "0";
    cells[16] = "-1";
    cells[18] = "False";
    const SetupRule r = RuleOfCells(cells);
    EXPECT_EQ(r.ID, 0);
    EXPECT_EQ(r.BodyFabricID, 12);
    EXPECT_TRUE(r.DateRange);
    EXPECT_EQ(r.DateStart, QDate(2026, 3, 4));
    EXPECT_FALSE(r.DateEnd.isValid());
    EXPECT_DOUBLE_EQ(r.Rate, 0.05);
    EXPECT_FALSE(r.InActive);
    EXPECT_TRUE(r.Royalty);
    EXPECT_FALSE(r.DoNotOverwrite);
}

} // namespace
} // namespace oe::test
