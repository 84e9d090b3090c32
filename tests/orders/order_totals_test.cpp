/*
 * Tests the totals and payment arithmetic on its own, with no window. fill() builds a Grid shaped
 * like the order lines grid, and charges() builds the customer and tax inputs with freight and
 * fees at 0. Each case compares the strings that ComputeOrderTotals or CheckPayment return.
 */
#include "orders/OrderLines.h"
#include "orders/OrderTotals.h"
#include "runtime/Grid.h"

#include <gtest/gtest.h>

using namespace oe;

namespace {

// A lines grid with a header row and one row per line: price ext, qty,
// cubes ext, weight ext, cost ext, seats ext.
struct Line {
    // Only price ext and qty must be given; the other columns default to "0".
    QString priceExt, qty, cubesExt = "0", weightExt = "0", costExt = "0", seatsExt = "0";
};

void fill(Grid& g, const std::vector<Line>& lines)
{
    // All OrderLineCol::Count columns exist, so every index written below is valid. Row 0 stays
    // the empty header row.
    g.setCols(OrderLineCol::Count);
    g.setRows(1);
    for (const Line& l : lines) {
        const int r = g.Rows();
        g.setRows(r + 1);
        // Line r goes in grid row r and carries r as its Row number.
        g.setTextMatrix(r, OrderLineCol::Row, QString::number(r));
        g.setTextMatrix(r, OrderLineCol::PriceExt, l.priceExt);
        g.setTextMatrix(r, OrderLineCol::Qty, l.qty);
        g.setTextMatrix(r, OrderLineCol::CubesExt, l.cubesExt);
        g.setTextMatrix(r, OrderLineCol::WeightExt, l.weightExt);
        g.setTextMatrix(r, OrderLineCol::CostExt, l.costExt);
        g.setTextMatrix(r, OrderLineCol::SeatsExt, l.seatsExt);
    }
}

OrderTotalsInput charges(const QString& discount, const QString& surcharge, const QString& percent, bool taxable,
                         const QString& taxRate)
{
    OrderTotalsInput in;
    in.discountPercent = discount;
    in.shipSurcharge = surcharge;
    in.shipPercent = percent;
    in.taxable = taxable;
    in.taxPercent = taxRate;
    // Freight given here is ignored unless overrideFreight is set, as the fees test shows.
    in.freight = "0";
    in.ccFee = "0";
    in.minOrderFee = "0";
    return in;
}

} // namespace

TEST(OrderTotals, ChargesFollowTheSubtotalTheCustomerAndTheTaxRate)
{
    // Worked through for the first case: subtotal 1000 + 234.56 = 1234.56, summing price ext
    // without applying qty. The 10 % discount is -123.456, rounded to -123.46. Freight at 3.3 % is
    // 40.74048, kept unrounded. Tax at 7 % of the subtotal is 86.4192, rounded to 86.42. The total
    // of 1238.26048 is rounded to 1238.26.
    struct Case {
        const char* name;
        std::vector<Line> lines;
        OrderTotalsInput in;
        const char *subTotal, *misc, *freight, *tax, *total;
    } cases[] = {
        // Discount 10 %, freight 3.3 % of the subtotal (not rounded), tax 7 %.
        {"discount, rate and tax", {{"1000", "2"}, {"234.56", "1"}}, charges("0.1", "0", "0.033", true, "0.07"),
         "1234.56", "-123.46", "40.74048", "86.42", "1238.26"},
        // A flat surcharge wins over the rate, even on an empty order.
        {"surcharge on an empty order", {}, charges("0.1", "25", "0.05", true, "0.07"), "0", "0", "25", "0", "25"},
        // No customer yet: no freight whatever the rate holds.
        {"no customer", {{"100", "1"}}, charges("0", "", "0.5", false, "0.07"), "100", "0", "0", "0", "100"},
        // Half to even: 0.5 x 0.25 = 0.125 gives 0.12.
        {"tax half to even", {{"0.5", "1"}}, charges("0", "0", "0", true, "0.25"), "0.5", "0", "0", "0.12", "0.62"},
        {"not taxable", {{"200", "1"}}, charges("0", "0", "0", false, "0.07"), "200", "0", "0", "0", "200"},
        // Sums that a double would not hold exactly still round to cents.
        {"sum of cents", {{"10.1", "1"}, {"20.2", "1"}, {"30.3", "1"}}, charges("0", "0", "0", false, "0"), "60.6",
         "0", "0", "0", "60.6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid g;
        fill(g, c.lines);
        // Each case starts from its own grid.
        const OrderTotals t = ComputeOrderTotals(c.in, g);
        EXPECT_EQ(t.subTotal, c.subTotal);
        EXPECT_EQ(t.misc, c.misc);
        EXPECT_EQ(t.freight, c.freight);
        EXPECT_EQ(t.tax, c.tax);
        EXPECT_EQ(t.total, c.total);
    }
}

TEST(OrderTotals, FeesAndTheOverriddenFreightCountInTheTotal)
{
    Grid g;
    fill(g, {{"100", "1"}});
    // Subtotal 100 and surcharge 15, plus a 3.5 card fee and a minimum order fee written with a
    // dollar sign that still parses as 10.
    OrderTotalsInput in = charges("0", "15", "0", false, "0");
    in.ccFee = "3.5";
    in.minOrderFee = "$10.00";
    in.freight = "99";
    EXPECT_EQ(ComputeOrderTotals(in, g).freight, "15");  // recomputed without the override
    // 100 + 15 + 3.5 + 10 = 128.5.
    EXPECT_EQ(ComputeOrderTotals(in, g).total, "128.5");
    in.overrideFreight = true;
    const OrderTotals t = ComputeOrderTotals(in, g);
    EXPECT_EQ(t.freight, "99");
    // With the override, 99 replaces the 15: 100 + 99 + 3.5 + 10 = 212.5.
    EXPECT_EQ(t.total, "212.5");
}

TEST(OrderTotals, LineSumsAndTheEditorsExtendedValues)
{
    Grid g;
    fill(g, {{"100", "2", "10.5", "80", "60", "6"}, {"50", "3", "1.25", "20.5", "30", ""}});
    OrderTotalsInput in = charges("0", "0", "0", false, "0");
    // In the editor's values, "3 pcs" still reads as 3, and empty or non-numeric each-values count
    // as 0.
    in.qty = "3 pcs";
    in.priceEach = "12.5";
    in.cubesEach = "1.1";
    in.weightEach = "";
    in.costEach = "abc";
    in.seatsEach = "2";
    const OrderTotals t = ComputeOrderTotals(in, g);
    // The editor's extended values are qty x each: 3 x 12.5 = 37.5, 3 x 1.1 = 3.3 and 3 x 2 = 6.
    EXPECT_EQ(t.priceExt, "37.5");
    EXPECT_EQ(t.cubesExt, "3.3");
    EXPECT_EQ(t.weightExt, "0");
    EXPECT_EQ(t.costExt, "0");
    EXPECT_EQ(t.seatsExt, "6");
    // The totals sum only the grid's lines, not the editor: cubes 10.5 + 1.25, weight 80 + 20.5,
    // cost 60 + 30.
    EXPECT_EQ(t.totalCubes, "11.75");
    EXPECT_EQ(t.totalWeight, "100.5");
    EXPECT_EQ(t.totalCost, "90");
    // An empty "Seats Ext" adds nothing; its quantity still counts.
    EXPECT_EQ(t.totalSeats, "6");
    // 2 + 3.
    EXPECT_EQ(t.totalPieces, "5");
}

TEST(OrderTotals, PaymentAgainstTheOrderTotal)
{
    // An empty payment leaves the whole total due, and a comma thousands separator still parses. A
    // refused payment returns an empty balance.
    struct Case {
        const char *payment, *total;
        PaymentCheck result;
        const char* balance;
    } cases[] = {
        {"", "250", PaymentCheck::Accepted, "250"},
        {"100", "250", PaymentCheck::Accepted, "150"},
        {"250", "250", PaymentCheck::Accepted, "0"},
        {"0", "-20", PaymentCheck::Accepted, "-20"},
        {"1,000", "1500", PaymentCheck::Accepted, "500"},
        {"250.01", "250", PaymentCheck::MoreThanTotal, ""},
        {"ten", "250", PaymentCheck::NotNumeric, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.payment);
        const PaymentOutcome out = CheckPayment(c.payment, c.total);
        EXPECT_EQ(out.result, c.result);
        EXPECT_EQ(out.balance, c.balance);
    }
}
