// The flat-rate commission list on accrual and cash basis.
#include "CommissionFixture.h"
#include "receivables/CommissionNav.h"

namespace oe::test {
namespace {

using namespace receivables;

class CommissionNavTest : public CommissionTest {
protected:
    // "invoice id:rep" of each listed invoice, in list order.
    QStringList listed(const CommissionNavFilter& f)
    {
        QStringList out;
        for (const Row& r : CommissionNavInvoices(db(), f))
            out << QStringLiteral("%1:%2").arg(name_.value(r.value(QStringLiteral("ID")).toLongLong()),
                                               r.value(QStringLiteral("Name")).toString());
        return out;
    }
    qint64 named(const QString& name, qint64 id)
    {
        name_.insert(id, name);
        return id;
    }
    QHash<qint64, QString> name_;
};

TEST_F(CommissionNavTest, AccrualAndCashBases)
{
    const qint64 mona = rep("Mona"), zed = rep("Zed");
    const qint64 birch = customer("Birch Home"), oak = customer("Oak Hall");
    auto order = [&](qint64 rep) {
        return db().insert("INSERT INTO Orders (CustomerID, SalesRepID) VALUES (:c, :r)", {{":c", birch}, {":r", rep}});
    };
    const QDate jan(2026, 1, 1), feb(2026, 2, 1), mar(2026, 3, 1);
    // A: dated in January, paid in three parts in three months.
    const qint64 a = named("A", invoice(birch, order(mona), QVariant(), jan.addDays(4), 100, 0));
    pay(a, 30, 0, QDateTime(jan.addDays(9), QTime(10, 0)));
    pay(a, 30, 0, QDateTime(feb.addDays(9), QTime(10, 0)));
    pay(a, 40, 0, QDateTime(mar.addDays(9), QTime(10, 0)));
    // B: dated in December, paid in January.
    const qint64 b = named("B", invoice(oak, order(zed), QVariant(), QDate(2025, 12, 20), 50, 0));
    pay(b, 50, 0, QDateTime(jan.addDays(2), QTime(9, 0)));
    // C: no order; a payment and an adjustment in January that cancel out.
    const qint64 c = named("C", invoice(oak, QVariant(), QVariant(), jan.addDays(20), 80, 0));
    pay(c, 10, 0, QDateTime(jan.addDays(21), QTime(9, 0)));
    pay(c, 0, -10, QDateTime(jan.addDays(22), QTime(9, 0)));
    // D: dated on the last day of January, paid on it after midnight.
    const qint64 d = named("D", invoice(birch, order(mona), QVariant(), QDate(2026, 1, 31), 10, 0));
    pay(d, 10, 0, QDateTime(QDate(2026, 1, 31), QTime(8, 0)));

    const QDate janEnd(2026, 1, 31);
    using B = CommissionBasis;
    // Accrual: the invoices dated in the period, however much paid; no
    // rep first, then by rep name.
    EXPECT_EQ(listed({0, jan, janEnd, B::Accrual}), (QStringList{"C:", "A:Mona", "D:Mona"}));
    EXPECT_EQ(listed({mona, jan, janEnd, B::Accrual}), (QStringList{"A:Mona", "D:Mona"}));
    // Cash: the invoices with payments in the period; a payment of the end
    // day after midnight is outside.
    EXPECT_EQ(listed({0, jan, janEnd, B::Cash}), (QStringList{"A:Mona", "B:Zed"}));
    EXPECT_EQ(listed({0, feb, QDate(2026, 2, 28), B::Cash}), (QStringList{"A:Mona"}));
    EXPECT_EQ(listed({0, mar, QDate(2026, 3, 31), B::Cash}), (QStringList{"A:Mona"}));
    EXPECT_EQ(listed({zed, jan, janEnd, B::Cash}), (QStringList{"B:Zed"}));
    EXPECT_EQ(listed({0, QDate(2026, 2, 1), QDate(2026, 2, 1), B::Cash}), QStringList{});
    EXPECT_EQ(listed({0, janEnd, jan, B::Accrual}), QStringList{});
}

TEST(FlatCommission, RoundsTheRateTimesTheNetToCents)
{
    struct Case {
        double rate;
        QVariant subtotal, misc;
        double commission;
    };
    for (const Case& c : std::vector<Case>{{0.05, 120.0, 3.45, 6.17},   // 6.1725
                                           {0.05, -100.0, 0.0, -5.0},   // a credit
                                           {0.05, QVariant(), 10.0, 0.5},  // no subtotal counts 0
                                           {0.1, 0.25, 0.0, 0.02}})    // 0.025 to the even cent
        EXPECT_DOUBLE_EQ(FlatCommission(c.rate, c.subtotal, c.misc), c.commission) << c.rate << " " << c.subtotal.toDouble();
}

// The navigator's grid in pages of one row: the order of one read (rep,
// then customer without regard to letter case, then date), and each row's
// net and commission at the screen's rate.
TEST_F(CommissionNavTest, GridPagesKeepTheOrderAndWorkEachRowsCommission)
{
    const qint64 mona = rep("Mona");
    const qint64 o = db().insert("INSERT INTO Orders (SalesRepID) VALUES (:r)", {{":r", mona}});
    const qint64 lower = customer("oak hall"), title = customer("Oak Hall"), upper = customer("OAK HALL");
    const QDate jan(2026, 1, 1);
    const qint64 a = invoice(title, o, QVariant(), jan.addDays(3), 100, 0);
    const qint64 b = invoice(upper, o, QVariant(), jan.addDays(1), 10, 2.5);
    const qint64 c = invoice(lower, o, QVariant(), jan.addDays(2), 40, 0);
    const qint64 d = invoice(title, QVariant(), QVariant(), jan.addDays(5), 7, 0);  // no rep: first
    Grid g;
    auto feed = CommissionNavFeed(db(), {0, jan, QDate(2026, 1, 31), CommissionBasis::Accrual}, 0.1);
    feed->start(g);
    int pages = 1;
    while (feed->more(g, 1))
        ++pages;
    EXPECT_GE(pages, 4);
    QStringList invoices;
    for (int r = 1; r < g.Rows(); ++r)
        invoices << g.TextMatrix(r, CommissionNavCol::Invoice);
    QStringList want;
    for (qint64 id : {d, b, c, a})
        want << QString::number(id);
    EXPECT_EQ(invoices, want);
    EXPECT_EQ(g.TextMatrix(2, CommissionNavCol::Net), "12.5");
    EXPECT_EQ(g.TextMatrix(2, CommissionNavCol::Commission), "1.25");
    EXPECT_EQ(g.TextMatrix(4, CommissionNavCol::Commission), "10");
    EXPECT_EQ(g.TextMatrix(4, CommissionNavCol::Rate), "0.1");
    EXPECT_EQ(g.TextDisplay(4, CommissionNavCol::Commission), "$10.");
}

} // namespace
} // namespace oe::test
