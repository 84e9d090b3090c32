// The commission run: rule sets and shipped invoice lines to the rows of
// SalesCommissionData.
#include "CommissionFixture.h"
#include "receivables/CommissionRun.h"
#include "runtime/Money.h"

#include <algorithm>

namespace oe::test {
namespace {

using receivables::BuildSalesCommissionData;

class CommissionRunTest : public CommissionTest {
protected:
    // The user's rows as "note|rep|rate|cents", sorted.
    QStringList rowsOf(const QString& user)
    {
        QStringList out;
        // A NULL SalesRep prints as "-". The rate prints through arg(double), so 0.05 reads "0.05"
        // and 0 reads "0". RateExt becomes whole cents through Money.
        for (const Row& r : db().all(QStringLiteral("SELECT Note, SalesRep, SalesRepID, Rate, RateExt FROM "
                                                    "SalesCommissionData WHERE UserName = :u"),
                                     {{":u", user}}))
            out << QStringLiteral("%1|%2|%3|%4")
                       .arg(r.value(0).toString(), r.value(1).isNull() ? QStringLiteral("-") : r.value(1).toString())
                       .arg(r.value(3).toDouble())
                       .arg(Money::fromVariant(r.value(4)).cents());
        // Sorting makes the comparison independent of the order in which the run writes its rows.
        out.sort();
        return out;
    }
};

// Each case: the rules of its own style, one shipped line of rep "Mona" to
// "Birch Home" (group "West") dated on its own day, and the rows the run
// writes for that day.
TEST_F(CommissionRunTest, RulesAndLinesGiveTheirRows)
{
    // Byte-wise, "(House)" sorts before "*** ALL ***" because '(' comes before '*', and "Aaron"
    // sorts after it. The royalty cases below depend on this.
    const qint64 mona = rep(QStringLiteral("Mona")), aaron = rep(QStringLiteral("Aaron")),
                 house = rep(QStringLiteral("(House)")), zed = rep(QStringLiteral("Zed"));
    // The group "West" lets the West group rule match while the East rule does not.
    const qint64 birch = customer(QStringLiteral("Birch Home"), QStringLiteral("West"));
    // A bare fabric ID. It is inserted nowhere; every line carries it and the fabric rule narrows
    // on it.
    const qint64 body = 7;

    // One case of the table below, run on its own day against its own style.
    struct Case {
        const char* name;
        std::vector<RuleSpec> rules;  // style filled in per case
        ShipSpec line;                // style, customer, rep and date filled in unless set
        QStringList rows;
        // When set, the line ships with rep 0, so its order has a NULL SalesRepID.
        bool noRep = false;
    };
    // Builds a rule that narrows nothing and sets only the rate: the default rule of the style.
    auto r = [](double rate) { RuleSpec s; s.rate = rate; return s; };
    // Narrows a rule to one rep by both ID and name. Royalty lets it apply to lines of other reps.
    auto repRule = [&](qint64 id, const QString& name, double rate, bool royalty = false) {
        RuleSpec s = r(rate);
        s.repId = id;
        s.rep = name;
        s.royalty = royalty;
        return s;
    };
    RuleSpec monaForBirch = repRule(mona, "Mona", 0.07);
    monaForBirch.customerId = birch;
    monaForBirch.customer = "Birch Home";
    // Narrows on the body fabric that every line carries, so it matches.
    RuleSpec fabric = r(0.03);
    fabric.bodyId = body;
    fabric.body = "Linen";
    RuleSpec forBirch = r(0.06);
    forBirch.customerId = birch;
    forBirch.customer = "Birch Home";
    RuleSpec west = r(0.02);
    west.group = "West";
    RuleSpec east = r(0.09);
    east.group = "East";
    // Ends on 2026-02-01, while every case day falls in March, so the rule is out of range.
    RuleSpec expired = r(0.08);
    expired.dateRange = true;
    expired.start = QDate(2026, 1, 1);
    expired.end = QDate(2026, 2, 1);
    RuleSpec inactive = r(0.08);
    inactive.inactive = true;

    // The expected rows are already sorted, since rowsOf sorts. For example, 0.25 × 0.5 = 0.125
    // rounds to 12 cents, and 0.05 × 2 × 61.7 = 6.17 gives 617.
    const std::vector<Case> cases = {
        {"no rule", {}, {}, {"Default Rate|Mona|0|0"}},
        {"the default rule only", {r(0.05)}, {}, {"Default Rate|Mona|0.05|500"}},
        {"the rep's rule for the customer and for any customer",
         {repRule(mona, "Mona", 0.04), monaForBirch, r(0.05)},
         {},
         {"Sales Rep Rate|Mona|0.04|400", "Sales Rep/Customer Rate|Mona|0.07|700"}},
        {"a fabric rule before the default rule", {r(0.05), fabric}, {}, {"Default Rate|Mona|0.05|500", "Special Fabric Combination Rate|Mona|0.03|300"}},
        // "Aaron" sorts after "*** ALL ***" byte-wise: the royalty rule is
        // the last candidate and gave a row, so no default row.
        {"a royalty of a rep sorting after the default rule",
         {r(0.05), repRule(aaron, "Aaron", 0.01, true)},
         {},
         {"Other Sales Rep Rate|Aaron|0.01|100"}},
        {"a royalty of a rep sorting before the default rule",
         {r(0.05), repRule(house, "(House)", 0.01, true)},
         {},
         {"Default Rate|Mona|0.05|500", "Other Sales Rep Rate|(House)|0.01|100"}},
        {"another rep's rule without royalty is no candidate", {repRule(zed, "Zed", 0.2)}, {}, {"Default Rate|Mona|0|0"}},
        {"a customer rule", {r(0.05), forBirch}, {}, {"Special Customer Rate|Mona|0.06|600"}},
        {"the customer's group", {r(0.05), west, east}, {}, {"Special Customer Group Rate|Mona|0.02|200"}},
        {"expired and inactive rules are no candidates", {r(0.05), expired, inactive}, {}, {"Default Rate|Mona|0.05|500"}},
        {"a line without a rep",
         {r(0.05), fabric, repRule(mona, "Mona", 0.04), repRule(aaron, "Aaron", 0.01, true)},
         {},
         {"Other Sales Rep Rate|Aaron|0.01|100", "Special Fabric Combination Rate|-|0.03|300"},
         true},
        {"half a cent goes to the even cent", {r(0.25)}, {.qty = 1, .price = 0.5}, {"Default Rate|Mona|0.25|12"}},
        {"two shipped of a price with cents", {r(0.05)}, {.qty = 2, .price = 61.7}, {"Default Rate|Mona|0.05|617"}},
    };

    // Each case moves one day ahead, starting at March 2. The run covers only that day, and each
    // run of "ann" replaces her rows, so earlier cases' rules and lines never reach later ones.
    QDate day(2026, 3, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        day = day.addDays(1);
        // The day number makes the style name unique across the cases.
        const qint64 s = style(QStringLiteral("Style %1").arg(day.day()));
        // Taken by value, so setting the style leaves the case table unchanged.
        for (RuleSpec rs : c.rules) {
            rs.style = s;
            rule(rs);
        }
        ShipSpec line = c.line;
        line.style = s;
        line.customer = birch;
        line.rep = c.noRep ? 0 : mona;
        line.body = body;
        line.invoiceDate = day;
        ship(line);
        // The run selects invoices dated from day to day, inclusive.
        BuildSalesCommissionData(db(), day, day, QStringLiteral("ann"));
        EXPECT_EQ(rowsOf(QStringLiteral("ann")), c.rows);
    }
}

// Only lines invoiced inside the period, on orders without a service line, give rows.
TEST_F(CommissionRunTest, TheLinesOfTheRun)
{
    const qint64 mona = rep(QStringLiteral("Mona"));
    const qint64 birch = customer(QStringLiteral("Birch Home"));
    const qint64 sofa = style(QStringLiteral("Sofa")), service = style(QStringLiteral("Repair"), true);
    // A default rule of 0.1, so the 10 and 20 lines give 100 and 200 cents.
    rule({.style = sofa, .rate = 0.1});
    const QDate begin(2026, 4, 1), end(2026, 4, 30);
    // Inside: the first and the last day.
    ship({.customer = birch, .rep = mona, .style = sofa, .qty = 1, .price = 10, .invoiceDate = begin});
    ship({.customer = birch, .rep = mona, .style = sofa, .qty = 1, .price = 20, .invoiceDate = end});
    // Outside: the day after, and an order that also holds a service line.
    ship({.customer = birch, .rep = mona, .style = sofa, .qty = 1, .price = 40, .invoiceDate = end.addDays(1)});
    // Dated inside the period, but the service line added to its order below keeps its 80 line out
    // of the expected rows.
    const qint64 inv = ship({.customer = birch, .rep = mona, .style = sofa, .qty = 1, .price = 80, .invoiceDate = begin});
    // ship() answers the invoice ID, so the order is read back from the invoice.
    const qint64 order = db().scalar(QStringLiteral("SELECT OrderID FROM Invoice WHERE ID = :i"), {{":i", inv}}).toLongLong();
    db().exec(QStringLiteral("INSERT INTO OrderItems (OrderID, Row, ItemID, Quantity, PriceEach) VALUES (:o, 2, :s, 1, 5)"),
              {{":o", order}, {":s", service}});
    // An invoice with no shipment lines gives no line.
    invoice(birch, QVariant(), QVariant(), begin, 99, 0);

    // The return value counts the rows written: here the 10 and the 20 lines.
    EXPECT_EQ(BuildSalesCommissionData(db(), begin, end, QStringLiteral("ann")), 2);
    EXPECT_EQ(rowsOf(QStringLiteral("ann")), (QStringList{"Default Rate|Mona|0.1|100", "Default Rate|Mona|0.1|200"}));

    // The next run of the user replaces the rows; another user's stay.
    BuildSalesCommissionData(db(), begin, begin, QStringLiteral("bob"));
    // Ann's run for the end day alone replaces her two rows with the single 200 row, while Bob's
    // run for the begin day keeps his 100 row.
    EXPECT_EQ(BuildSalesCommissionData(db(), end, end, QStringLiteral("ann")), 1);
    EXPECT_EQ(rowsOf(QStringLiteral("ann")), (QStringList{"Default Rate|Mona|0.1|200"}));
    EXPECT_EQ(rowsOf(QStringLiteral("bob")), (QStringList{"Default Rate|Mona|0.1|100"}));

    // An end before the begin selects nothing and leaves the user no rows.
    EXPECT_EQ(BuildSalesCommissionData(db(), end, begin, QStringLiteral("ann")), 0);
    // An empty range still clears the user's earlier rows.
    EXPECT_TRUE(rowsOf(QStringLiteral("ann")).isEmpty());
}

TEST_F(CommissionRunTest, TheCustomersBasePrice)
{
    const qint64 mona = rep(QStringLiteral("Mona"));
    const qint64 birch = customer(QStringLiteral("Birch Home")), oak = customer(QStringLiteral("Oak Hall")),
                 elm = customer(QStringLiteral("Elm"));
    const qint64 sofa = style(QStringLiteral("Sofa"));
    rule({.style = sofa, .rate = 0.1});
    // The fabric IDs are 0 and the ship lines carry no fabrics. The detail ID tells Elm's two base
    // prices apart.
    auto basePrice = [&](qint64 cust, double price, qint64 detail) {
        db().exec(QStringLiteral("INSERT INTO ItemBasePrice (StyleID, BodyFabricID, PillowFabricID, MiscID, "
                                 "ItemDetailAutoID, CustomerID, BasePrice) VALUES (:s, 0, 0, 0, :d, :c, :p)"),
                  {{":s", sofa}, {":d", detail}, {":c", cust}, {":p", price}});
    };
    basePrice(birch, 50, 1);  // below the price: used
    basePrice(oak, 70, 1);    // above the price: the price is used
    basePrice(elm, 50, 1);    // two base prices: the line counts twice
    basePrice(elm, 40, 2);
    const QDate d(2026, 5, 4);
    for (qint64 c : {birch, oak, elm})
        ship({.customer = c, .rep = mona, .style = sofa, .qty = 2, .price = 60, .invoiceDate = d});
    BuildSalesCommissionData(db(), d, d, QStringLiteral("ann"));
    QStringList got;
    // Reads every user's rows. Oak's row still reports BasePrice 70 even though its RateExt is
    // worked on the price of 60.
    for (const Row& r : db().all(QStringLiteral("SELECT CustomerName, BasePrice, RateExt FROM SalesCommissionData "
                                                "ORDER BY CustomerName, BasePrice")))
        got << QStringLiteral("%1 %2 %3").arg(r.value(0).toString()).arg(r.value(1).toDouble()).arg(
                   Money::fromVariant(r.value(2)).cents());
    EXPECT_EQ(got, (QStringList{"Birch Home 50 1000", "Elm 40 800", "Elm 50 1000", "Oak Hall 70 1200"}));
}

// The columns of a row come from the line, the rep from the outcome.
TEST_F(CommissionRunTest, RowColumns)
{
    const qint64 mona = rep(QStringLiteral("Mona")), aaron = rep(QStringLiteral("Aaron"));
    const qint64 birch = customer(QStringLiteral("Birch Home"));
    const qint64 sofa = style(QStringLiteral("Sofa"));
    // The only rule is Aaron's royalty, so the line Mona shipped gives one row credited to Aaron.
    rule({.style = sofa, .rep = "Aaron", .repId = aaron, .rate = 0.01, .royalty = true});
    const QDate d(2026, 5, 4);
    // A body of 3 and 3 × 10 give a RateExt of 0.01 × 30 = 0.30.
    const qint64 inv = ship({.customer = birch, .rep = mona, .style = sofa, .body = 3, .qty = 3, .price = 10, .invoiceDate = d});
    BuildSalesCommissionData(db(), d, d, QStringLiteral("ann"));
    const auto row = db().one(QStringLiteral("SELECT * FROM SalesCommissionData"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value("InvoiceID").toLongLong(), inv);
    EXPECT_EQ(row->value("CustomerName").toString(), "Birch Home");
    EXPECT_EQ(toDate(row->value("InvoiceDate")), d);
    EXPECT_EQ(row->value("SalesRepID").toLongLong(), aaron);
    EXPECT_EQ(row->value("SalesRep").toString(), "Aaron");
    EXPECT_EQ(row->value("OrderRow").toLongLong(), 1);
    EXPECT_EQ(row->value("ItemID").toLongLong(), sofa);
    EXPECT_EQ(row->value("BodyFabricID").toLongLong(), 3);
    EXPECT_EQ(row->value("QuantityShipped").toDouble(), 3);
    EXPECT_EQ(row->value("PriceEach").toDouble(), 10);
    EXPECT_EQ(row->value("UserName").toString(), "ann");
    // RateExt is compared to the cent and not as an exact double.
    EXPECT_TRUE(SameCents(row->value("RateExt").toDouble(), 0.30));
}

// Each connection has its own rows: two stations of one user never mix.
TEST_F(CommissionRunTest, EachConnectionKeepsItsOwnRows)
{
    const qint64 mona = rep(QStringLiteral("Mona"));
    const qint64 birch = customer(QStringLiteral("Birch Home"));
    const qint64 sofa = style(QStringLiteral("Sofa"));
    const QDate d(2026, 5, 4);
    ship({.customer = birch, .rep = mona, .style = sofa, .invoiceDate = d});
    ship({.customer = birch, .rep = mona, .style = sofa, .invoiceDate = d.addDays(1)});
    // A second connection to the same test database, run under the same user name.
    auto other = tdb_->connect();
    // This run covers day d only and gives one row; the run on the other connection covers both
    // days and gives two.
    BuildSalesCommissionData(db(), d, d, QStringLiteral("ann"));
    BuildSalesCommissionData(*other, d, d.addDays(1), QStringLiteral("ann"));
    // Each connection counts only its own rows, so neither run cleared or saw the other's rows.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM SalesCommissionData")).toInt(), 1);
    EXPECT_EQ(other->scalar(QStringLiteral("SELECT COUNT(*) FROM SalesCommissionData")).toInt(), 2);
}

} // namespace
} // namespace oe::test
