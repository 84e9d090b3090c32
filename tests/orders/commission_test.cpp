// The commission rule walk and the commission rows it writes.
#include "app/MainMod.h"
#include "orders/OrderCommission.h"
#include "support/TestDb.h"

namespace oe {
void PrintTo(const CommissionShare& s, std::ostream* os)
{
    *os << "{rep " << s.SalesRepID << ", " << s.Rate << ", " << s.Note.toStdString() << "}";
}
} // namespace oe

namespace oe::test {
namespace {

constexpr qint64 Style = 5, Body = 11, Pillow = 21, Misc = 31, Cust = 41, Rep = 51, OtherRep = 52;

// A rule of the style that limits nothing, in use, always valid.
CommissionRule rule(qint64 id, double rate)
{
    CommissionRule r;
    r.ID = id;
    r.StyleID = Style;
    r.BodyFabricID = r.PillowFabricID = r.MiscID = r.CustomerID = r.SalesRepID = 0;
    r.CustomerGroup = QString::fromLatin1(CommissionAll);
    r.DateRange = 0;
    r.InActive = 0;
    r.Rate = rate;
    r.SalesRep = QStringLiteral("Rep A");
    r.Customer = r.BodyFabric = QString::fromLatin1(CommissionAll);
    return r;
}

CommissionLine lineOf(qint64 rep = Rep)
{
    CommissionLine l;
    l.OrderDate = QDate(2026, 3, 10);
    l.OrderID = 900;
    l.OrderRow = 1;
    l.CustomerID = Cust;
    l.SalesRepID = rep;
    l.StyleID = Style;
    l.BodyFabricID = Body;
    l.PillowFabricID = Pillow;
    l.MiscID = Misc;
    l.Quantity = 2;
    l.PriceEach = 61.7;
    l.PriceExt = 123.40;
    return l;
}

std::vector<CommissionShare> walk(std::vector<CommissionRule> rules, const CommissionLine& l = lineOf())
{
    return MatchCommission(CommissionRules(std::move(rules)), l);
}

TEST(CommissionWalk, DefaultRateAndRepRates)
{
    using S = std::vector<CommissionShare>;
    EXPECT_EQ(walk({}), (S{{Rep, 0, "Default Rate"}}));
    EXPECT_EQ(walk({rule(1, 0.05)}), (S{{Rep, 0.05, "Default Rate"}}));

    // The rep's rule for this customer sorts before the rep's rule for any
    // customer, which then yields nothing.
    CommissionRule forCustomer = rule(2, 0.07), forAll = rule(1, 0.04);
    forCustomer.SalesRepID = forAll.SalesRepID = Rep;
    forCustomer.CustomerID = Cust;
    forCustomer.Customer = QStringLiteral("Birch Home");
    EXPECT_EQ(walk({forAll, forCustomer}), (S{{Rep, 0.07, "Sales Rep/Customer Rate"}}));
    EXPECT_EQ(walk({forAll}), (S{{Rep, 0.04, "Sales Rep Rate"}}));

    // An order without a rep matches no rep's rule and gets the default
    // row under rep 0.
    EXPECT_EQ(walk({forAll, rule(3, 0.02)}, lineOf(0)), (S{{0, 0.02, "Default Rate"}}));
}

TEST(CommissionWalk, RoyaltyAndSpecialRules)
{
    using S = std::vector<CommissionShare>;
    CommissionRule royalty = rule(1, 0.01);
    royalty.SalesRepID = OtherRep;
    royalty.Royalty = true;
    royalty.SalesRep = QStringLiteral("Rep Z");
    CommissionRule own = rule(2, 0.05);
    own.SalesRepID = Rep;
    own.SalesRep = QStringLiteral("Rep A");
    // Royalty whether or not the rep has a rate; after a royalty row as the
    // last yield no default row is written.
    EXPECT_EQ(walk({own, royalty}), (S{{Rep, 0.05, "Sales Rep Rate"}, {OtherRep, 0.01, "Other Sales Rep Rate"}}));
    EXPECT_EQ(walk({royalty}), (S{{OtherRep, 0.01, "Other Sales Rep Rate"}}));

    // After the rep took a rate: a misc-only special rule yields nothing, a
    // body-fabric one still yields (and pays the order's rep).
    CommissionRule miscOnly = rule(3, 0.09), bodyOnly = rule(4, 0.08);
    miscOnly.MiscID = Misc;
    miscOnly.SalesRep = bodyOnly.SalesRep = QStringLiteral("Rep B");
    bodyOnly.BodyFabricID = Body;
    bodyOnly.BodyFabric = QStringLiteral("Linen");
    EXPECT_EQ(walk({own, miscOnly}), (S{{Rep, 0.05, "Sales Rep Rate"}}));
    EXPECT_EQ(walk({own, bodyOnly}), (S{{Rep, 0.08, "Special Fabric Combination Rate"}}));
    // Without a rep rate the misc rule yields, and no default row follows.
    EXPECT_EQ(walk({miscOnly}), (S{{Rep, 0.09, "Special Fabric Combination Rate"}}));

    CommissionRule customer = rule(5, 0.03), group = rule(6, 0.02);
    customer.CustomerID = Cust;
    customer.Customer = QStringLiteral("Birch Home");
    group.CustomerGroup = QString();
    EXPECT_EQ(walk({customer}), (S{{Rep, 0.03, "Special Customer Rate"}}));
    // An empty (not missing) group name passes the group test.
    EXPECT_EQ(walk({group}), (S{{Rep, 0.02, "Special Customer Group Rate"}}));
    // A missing group is read in as empty by the rule query but passes no
    // group test: the rule, limiting nothing, gives the default rate.
    group.CustomerGroup.reset();
    EXPECT_EQ(walk({group}), (S{{Rep, 0.02, "Default Rate"}}));
}

TEST(CommissionWalk, WhichRulesApply)
{
    struct Case {
        const char* name;
        std::function<void(CommissionRule&)> change;
        bool applies;
    };
    const std::vector<Case> cases{
        {"unlimited", [](CommissionRule&) {}, true},
        {"other style", [](CommissionRule& r) { r.StyleID = Style + 1; }, false},
        {"this body fabric", [](CommissionRule& r) { r.BodyFabricID = Body; }, true},
        {"other body fabric", [](CommissionRule& r) { r.BodyFabricID = Body + 1; }, false},
        {"missing pillow limit", [](CommissionRule& r) { r.PillowFabricID.reset(); }, false},
        {"other customer", [](CommissionRule& r) { r.CustomerID = Cust + 1; }, false},
        {"group in other case", [](CommissionRule& r) { r.CustomerGroup = QStringLiteral("*** all ***"); }, true},
        {"other group", [](CommissionRule& r) { r.CustomerGroup = QStringLiteral("Dealers"); }, false},
        {"starts on the order date",
         [](CommissionRule& r) { r.DateRange = 1, r.DateStart = QDate(2026, 3, 10), r.DateEnd = QDate(2026, 4, 1); }, true},
        {"ends on the order date",
         [](CommissionRule& r) { r.DateRange = 1, r.DateStart = QDate(2026, 1, 1), r.DateEnd = QDate(2026, 3, 10); }, true},
        {"ended the day before",
         [](CommissionRule& r) { r.DateRange = 1, r.DateStart = QDate(2026, 1, 1), r.DateEnd = QDate(2026, 3, 9); }, false},
        {"inactive", [](CommissionRule& r) { r.InActive = 1; }, false},
        {"InActive missing", [](CommissionRule& r) { r.InActive.reset(); }, false},
        {"DateRange missing", [](CommissionRule& r) { r.DateRange.reset(); }, false},
        {"other rep", [](CommissionRule& r) { r.SalesRepID = OtherRep; }, false},
        {"other rep's royalty", [](CommissionRule& r) { r.SalesRepID = OtherRep, r.Royalty = true; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommissionRule r = rule(1, 0.05);
        c.change(r);
        const CommissionRules rules({r});
        EXPECT_EQ(rules.Candidates(lineOf()).size(), c.applies ? 1u : 0u);
    }
}

TEST(CommissionWalk, CandidateOrder)
{
    // Rep name, then customer-specific before "*** ALL ***", customer name,
    // body-fabric-specific before "*** ALL ***", body fabric name, then ID;
    // names without regard to letter case, a missing name first.
    auto named = [](qint64 id, std::optional<QString> rep, const char* customer, const char* body) {
        CommissionRule r = rule(id, 0);
        r.SalesRep = std::move(rep);
        r.Customer = QString::fromLatin1(customer);
        r.BodyFabric = QString::fromLatin1(body);
        return r;
    };
    const CommissionRules rules({
        named(1, QStringLiteral("rep b"), "*** ALL ***", "*** ALL ***"),
        named(2, QStringLiteral("Rep B"), "*** ALL ***", "linen"),
        named(3, QStringLiteral("Rep B"), "birch", "*** ALL ***"),
        named(4, QStringLiteral("Rep B"), "Alder", "*** ALL ***"),
        named(5, QStringLiteral("REP A"), "*** ALL ***", "*** ALL ***"),
        named(6, std::nullopt, "*** ALL ***", "*** ALL ***"),
        named(7, QStringLiteral("Rep B"), "*** ALL ***", "Linen"),
    });
    std::vector<qint64> ids;
    for (const CommissionRule* r : rules.Candidates(lineOf()))
        ids.push_back(r->ID);
    EXPECT_EQ(ids, (std::vector<qint64>{6, 5, 4, 3, 2, 7, 1}));
}

class CommissionDbTest : public DbTest {
protected:
    qint64 addRule(double rate, qint64 rep, const char* repName, const char* group = "*** ALL ***")
    {
        return db().insert(
            "INSERT INTO SalesCommissionSetup (StyleID, BodyFabricID, PillowFabricID, MiscID, CustomerID, CustomerGroup, "
            "DateRange, InActive, SalesRepID, Royalty, Rate, SalesRep, Customer, BodyFabric) "
            "VALUES (:s, 0, 0, 0, 0, :g, 0, 0, :rep, 0, :rate, :rn, '*** ALL ***', '*** ALL ***')",
            {{":s", Style}, {":g", QString::fromLatin1(group)}, {":rep", rep}, {":rate", rate},
             {":rn", QString::fromLatin1(repName)}});
    }
};

TEST_F(CommissionDbTest, RowsAreWrittenOncePerRepAndRewrittenOnTheNextSave)
{
    MainMod::CurrentUserName = QStringLiteral("first");
    addRule(0.05, 0, "");
    addRule(0.02, 999, "Other");  // another rep, no royalty: never read in
    CalcOrderRowCommission(db(), lineOf());
    const auto row = db().one("SELECT SalesRepID, CommRate, CommRateExt, Note, EnteredBy, EditedBy, EditedLoc, "
                              "QuantityOrdered, PriceExt FROM SalesCommissionData2");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value(0).toLongLong(), Rep);
    EXPECT_DOUBLE_EQ(row->value(1).toDouble(), 0.05);
    EXPECT_DOUBLE_EQ(row->value(2).toDouble(), 6.17);
    EXPECT_EQ(row->value(3).toString(), "Default Rate");
    EXPECT_EQ(row->value(6).toString(), "OE");

    MainMod::CurrentUserName = QStringLiteral("second");
    CommissionLine l = lineOf();
    l.PriceExt = 200;
    const CommissionRules rules = CommissionRules::Read(db(), {Style});
    CalcOrderRowCommission(db(), rules, l);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM SalesCommissionData2").toLongLong(), 1);
    const auto again = db().one("SELECT EnteredBy, EditedBy, CommRateExt FROM SalesCommissionData2");
    EXPECT_EQ(again->value(0).toString(), "first");
    EXPECT_EQ(again->value(1).toString(), "second");
    EXPECT_DOUBLE_EQ(again->value(2).toDouble(), 10);

    // CommRateExt is rounded half to even: 0.05 x 12.50 = 0.625 -> 0.62.
    l.OrderRow = 2;
    l.PriceExt = 12.50;
    CalcOrderRowCommission(db(), rules, l);
    EXPECT_DOUBLE_EQ(
        db().scalar("SELECT CommRateExt FROM SalesCommissionData2 WHERE OrderRow = 2").toDouble(), 0.62);
}

TEST_F(CommissionDbTest, ManyLinesGoInFewStatements)
{
    addRule(0.05, 0, "");
    const CommissionRules rules = CommissionRules::Read(db(), {Style});
    std::vector<std::pair<CommissionLine, std::vector<CommissionShare>>> lines;
    for (int i = 1; i <= 50; ++i) {
        CommissionLine l = lineOf();
        l.OrderRow = i;
        lines.push_back({l, MatchCommission(rules, l)});
    }
    const qint64 before = db().statementCount();
    WriteCommission(db(), lines);
    // A transaction's own statements count too; a retried one runs twice.
    EXPECT_LE(db().statementCount() - before, 10 * (Db::failFirstCommit() ? 2 : 1));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM SalesCommissionData2").toLongLong(), 50);
}

} // namespace
} // namespace oe::test
