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

} // namespace
} // namespace oe::test
