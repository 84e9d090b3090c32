/*
 * Reads invoice totals and payments to work out what an invoice still owes and what early-payment
 * discount its terms allow, and writes and deletes payment rows. The discount and new-balance
 * arithmetic rounds each step to the cent with RoundHalfAway. Saving and deleting both go through
 * changePayments. It runs the row change and the order-status update inside one db.transact, and
 * the update happens only when the change hands back an invoice ID.
 */
#include "receivables/PaymentReceipt.h"

#include "orders/OrderStatus.h"

#include <functional>

namespace oe {

// Ascending by ID; a customer with no invoices gives an empty list.
QList<qint64> CustomerInvoiceIds(Db& db, qint64 customerId)
{
    QList<qint64> ids;
    for (const Row& r : db.all(QStringLiteral("SELECT ID FROM Invoice WHERE CustomerID = :c ORDER BY ID"), {{":c", customerId}}))
        ids << r.value(0).toLongLong();
    return ids;
}

Money InvoiceBalance(Db& db, qint64 invoiceId)
{
    const Money total = Money::fromVariant(db.scalar(QStringLiteral("SELECT Total FROM Invoice WHERE ID = :i"), {{":i", invoiceId}}));
    Money paid;
    for (const Row& r : db.all(QStringLiteral("SELECT Amount, Adjustment FROM Payments WHERE InvoiceID = :i"), {{":i", invoiceId}}))
        paid += Money::fromVariant(r.value(0)) + Money::fromVariant(r.value(1));
    return total - paid;
}

// A balance of 500 at 2 percent gives 10.00.
double TermDiscountOn(double balance, double discountPercent)
{
    return RoundHalfAway(balance * discountPercent / 100.0, 2);
}

std::optional<double> ProposeTermDiscount(Db& db, qint64 invoiceId, const QDate& paymentDate, double balance)
{
    const auto row = db.one(QStringLiteral("SELECT InvoiceDate, TermDiscountDays, TermDiscount FROM Invoice WHERE ID = :i"),
                            {{":i", invoiceId}});
    // A missing invoice and a null in any one of the three columns each mean the terms give no
    // discount.
    if (!row || row->isNull("TermDiscountDays") || row->isNull("TermDiscount") || row->isNull("InvoiceDate"))
        return std::nullopt;
    const QDate invoiced = row->value("InvoiceDate").toDate();
    // daysTo counts whole days from the invoice date. With TermDiscountDays 10, a payment 10 days
    // after the invoice qualifies and one 11 days after does not. A payment dated before the
    // invoice gives a negative count and qualifies.
    if (invoiced.daysTo(paymentDate) > row->value("TermDiscountDays").toLongLong())
        return std::nullopt;
    return TermDiscountOn(balance, row->value("TermDiscount").toDouble());
}

// The sum is rounded before it is subtracted: balance 100, payment 60.25, adjustment 4.75 gives
// 65.00 and then 35.00.
double NewPaymentBalance(double balance, double payment, double adjustment)
{
    return RoundHalfAway(balance - RoundHalfAway(payment + adjustment, 2), 2);
}

namespace {
// Every change to an invoice's payments goes through here: the change and
// the status of the invoice's order it moves, in one transaction.
void changePayments(Db& db, const std::function<qint64()>& change)
{
    db.transact([&] {
        // The change answers the invoice it touched, or 0 when it touched nothing; 0 skips the
        // status update.
        if (const qint64 invoiceId = change())
            UpdateOrderStatus(db, 0, invoiceId);
    });
}
} // namespace

qint64 SavePayment(Db& db, const PaymentEntry& p)
{
    // The screen's date picker always holds a date; a payment without one
    // would be stored without its date.
    if (!p.date.isValid())
        throw DbError(QStringLiteral("Payment Date is not a valid date."));
    // Checked before the amounts are rounded as money, so a value money
    // cannot hold gets the same message as one the column cannot.
    RefuseWhatColumnCannotHold(QStringLiteral("Payments"), QStringLiteral("Amount"), p.amount);
    RefuseWhatColumnCannotHold(QStringLiteral("Payments"), QStringLiteral("Adjustment"), p.adjustment);
    // Set inside the transaction through the lambda's reference and answered once changePayments
    // returns.
    qint64 id = 0;
    changePayments(db, [&] {
        // Amounts are stored as Money rounds them. The date is stored as midnight of that day, and
        // an empty check number is bound as a null QVariant.
        id = db.insert(QStringLiteral("INSERT INTO Payments (InvoiceID, EnteredDate, Amount, Adjustment, Method, CheckNum, CustomerID, "
                                      "EnteredBy) VALUES (:inv, :d, :amt, :adj, :m, :chk, :c, :by)"),
                       {{":inv", p.invoiceId},
                        {":d", QDateTime(p.date, QTime(0, 0))},
                        {":amt", Money::fromDouble(p.amount).toDouble()},
                        {":adj", Money::fromDouble(p.adjustment).toDouble()},
                        {":m", p.method},
                        {":chk", p.checkNumber.isEmpty() ? QVariant() : QVariant(p.checkNumber)},
                        {":c", p.customerId},
                        {":by", p.enteredBy}});
        // Handing back the invoice ID makes changePayments recompute that invoice's order status.
        return p.invoiceId;
    });
    return id;
}

bool DeletePayment(Db& db, qint64 paymentId)
{
    bool deleted = false;
    changePayments(db, [&]() -> qint64 {
        // Cleared at the start of the change, so the answer reflects only the delete made by this
        // run of it.
        deleted = false;
        // The invoice ID is read before the delete because the row is gone afterwards and the
        // status update needs it.
        const std::optional<Row> payment =
            db.one(QStringLiteral("SELECT InvoiceID FROM Payments WHERE ID = :id"), {{":id", paymentId}});
        // An unknown payment ID deletes nothing, moves no status and answers false.
        if (!payment)
            return 0;
        // exec answers the count of rows affected; the status update runs only when that count is
        // above zero.
        deleted = db.exec(QStringLiteral("DELETE FROM Payments WHERE ID = :id"), {{":id", paymentId}}) > 0;
        return deleted ? payment->value(0).toLongLong() : 0;
    });
    return deleted;
}

} // namespace oe
