// The payment screen's arithmetic: the proposed discount and the new
// balance round halves away from zero, each step to the cent.
#include "receivables/PaymentReceipt.h"

#include <gtest/gtest.h>

namespace oe {
namespace {

TEST(PaymentArithmetic, NewBalanceRoundsEachStepHalfAway)
{
    struct Case {
        double balance, payment, adjustment, expected;
    } cases[] = {
        {1234.5, 1209.81, 24.69, 0.00},    // the discount taken in full
        {100.00, 0.005, 0, 99.99},          // 0.005 paid counts as a cent
        {100.00, 0.004, 0, 100.00},
        {100.00, -0.005, 0, 100.01},        // a negative half goes away from zero too
        {10.00, 12.50, 0, -2.50},           // overpaid: a negative balance
        {0.30, 0.10, 0.20, 0.00},           // no binary remainder left over
        {1000.125, 0, 0, 1000.13},          // the balance itself rounds half away
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.balance << " - (" << c.payment << " + " << c.adjustment << ")");
        EXPECT_TRUE(SameCents(NewPaymentBalance(c.balance, c.payment, c.adjustment), c.expected));
    }
}

TEST(PaymentArithmetic, DiscountRoundsHalfAwayNotToEven)
{
    struct Case {
        double balance, percent, expected;
    } cases[] = {
        {1234.5, 2, 24.69},
        {1.25, 2, 0.03},       // 0.025: half to even gives 0.02
        {-1.25, 2, -0.03},
        {61728.5, 2, 1234.57},
        {0, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.balance << " x " << c.percent << "%");
        EXPECT_TRUE(SameCents(TermDiscountOn(c.balance, c.percent), c.expected)) << TermDiscountOn(c.balance, c.percent);
    }
}

} // namespace
} // namespace oe
