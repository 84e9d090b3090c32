#include "orders/OrderTotals.h"

#include "orders/OrderLines.h"
#include "runtime/Format.h"
#include "runtime/Grid.h"
#include "runtime/Money.h"
#include "runtime/SharedProcs.h"

namespace oe {

namespace {

// A box the form itself writes read as the number it holds (as CDbl reads
// it). Such a box never holds anything else; should it, it counts as 0
// rather than stopping the recomputation.
double strictValue(const QString& text)
{
    double v = 0;
    return ParseNumber(text, &v) ? v : 0.0;
}

// A running total as its box keeps it: written back as text after every
// addition and read again for the next, so it carries the text's 15
// significant digits, no more.
struct Running {
    QString text = QStringLiteral("0");
    void add(double v) { text = CStr(strictValue(text) + v); }
};

} // namespace

OrderTotals ComputeOrderTotals(const OrderTotalsInput& in, const Grid& lines)
{
    OrderTotals out;
    const double q = Val(in.qty);
    out.priceExt = CStr(Val(in.priceEach) * q);
    out.cubesExt = CStr(Val(in.cubesEach) * q);
    out.weightExt = CStr(Val(in.weightEach) * q);
    out.costExt = CStr(Val(in.costEach) * q);
    out.seatsExt = CStr(Val(in.seatsEach) * q);

    Running cubes, weight, sub, cost, seats;
    QString pieces = QStringLiteral("0");
    for (int r = 1; r < lines.Rows(); ++r) {
        cubes.add(Val(lines.TextMatrix(r, OrderLineCol::CubesExt)));
        weight.add(Val(lines.TextMatrix(r, OrderLineCol::WeightExt)));
        sub.add(Val(lines.TextMatrix(r, OrderLineCol::PriceExt)));
        cost.add(Val(lines.TextMatrix(r, OrderLineCol::CostExt)));
        const QString seatsExt = lines.TextMatrix(r, OrderLineCol::SeatsExt);
        if (!seatsExt.isEmpty())
            seats.add(strictValue(seatsExt));
        pieces = CStr(ToDouble(lines.TextMatrix(r, OrderLineCol::Qty)) + ToDouble(pieces));
    }
    out.totalCubes = cubes.text;
    out.totalWeight = weight.text;
    out.totalCost = cost.text;
    out.totalSeats = seats.text;
    out.totalPieces = pieces;

    const double s = strictValue(sub.text);
    out.misc = CStr(-RoundHalfEven(s * ToDouble(in.discountPercent)));

    if (in.overrideFreight) {
        out.freight = in.freight;
    } else if (in.shipSurcharge.isEmpty()) {
        out.freight = QStringLiteral("0");
    } else if (strictValue(in.shipSurcharge) != 0) {
        out.freight = in.shipSurcharge;
    } else {
        const double p = strictValue(in.shipPercent);
        out.freight = p != 0 ? CStr(p * s) : QStringLiteral("0");
    }

    out.tax = in.taxable ? CStr(RoundHalfEven(s * strictValue(in.taxPercent))) : QStringLiteral("0");

    // Added left to right in this order, as doubles.
    const double total = ToDouble(out.tax) + ToDouble(out.freight) + ToDouble(out.misc) + ToDouble(in.ccFee) +
                         ToDouble(in.minOrderFee) + ToDouble(sub.text);
    out.subTotal = CStr(RoundHalfEven(s));
    out.total = CStr(RoundHalfEven(strictValue(CStr(total))));
    return out;
}

PaymentOutcome CheckPayment(const QString& paymentText, const QString& totalText)
{
    PaymentOutcome out;
    if (!paymentText.isEmpty() && !IsNumeric(paymentText)) {
        out.result = PaymentCheck::NotNumeric;
        return out;
    }
    // The payment is a number here (or empty): read whole, so "1,000" is a
    // thousand and not its leading 1.
    const double p = ToDouble(paymentText);
    const double t = Val(totalText);
    const Money paid = Money::fromDouble(p);
    const Money total = Money::fromDouble(t);
    if (SameCents(paid, Money()) || SameCents(total, paid) || total > paid) {
        out.balance = CStr(t - p);
        return out;
    }
    out.result = PaymentCheck::MoreThanTotal;
    return out;
}

} // namespace oe
