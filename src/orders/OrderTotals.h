#pragma once
// The recomputation of an order's totals from its line editor, its lines
// grid and its charge boxes, and the check of a payment against the order
// total. Pure computations on the texts the boxes hold: nothing is read from
// or written to the database, so the order screen can run them on every
// keystroke.
#include <QString>

namespace oe {

class Grid;

// What the recomputation reads: the texts of the boxes as they stand.
struct OrderTotalsInput {
    // The line editor.
    QString qty, priceEach, cubesEach, weightEach, costEach, seatsEach;
    // The charge boxes and the customer's freight terms.
    QString discountPercent, taxPercent, freight, ccFee, minOrderFee;
    QString shipSurcharge, shipPercent;
    bool overrideFreight = false;
    bool taxable = false;
};

// What it writes back, each as the plain number text the box then holds.
struct OrderTotals {
    // The line editor's extended values.
    QString priceExt, cubesExt, weightExt, costExt, seatsExt;
    // The sums over the lines.
    QString totalCubes, totalWeight, subTotal, totalCost, totalSeats, totalPieces;
    // The charges: discount (txtMisc), freight, tax, and the order total.
    QString misc, freight, tax, total;
};

// Recomputes every total. The lines are the data rows of the grid (row 1
// on; row 0 is the header) in the order lines grid's columns. The discount
// is minus the subtotal times the discount rate, rounded to cents half to
// even; the freight is kept with overrideFreight, otherwise it is the
// customer's flat surcharge when not 0, else the freight rate times the
// subtotal (not rounded), and "0" before a customer is chosen; the tax is
// the subtotal times the tax rate when taxable, rounded; subtotal and total
// are rounded to cents.
OrderTotals ComputeOrderTotals(const OrderTotalsInput& in, const Grid& lines);

enum class PaymentCheck { Accepted, MoreThanTotal, NotNumeric };

struct PaymentOutcome {
    PaymentCheck result = PaymentCheck::Accepted;
    QString balance;  // the order balance when accepted
};

// The payment typed against the order total: an empty or numeric payment
// of 0, or of no more than the total, is accepted and gives the balance
// (total less payment, not rounded); a larger one or one that is no number
// is refused. Amounts are compared in cents.
PaymentOutcome CheckPayment(const QString& paymentText, const QString& totalText);

} // namespace oe
