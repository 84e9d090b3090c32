#pragma once
// Payments received against invoices: what is still owed on an invoice,
// the early-payment discount its terms propose, the balance left after a
// payment, and the payment's row written with the order status it changes.
// Amounts on the payment screen round halves away from zero.
#include "db/Database.h"
#include "runtime/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace oe {

// The IDs of the customer's invoices, paid or not.
QList<qint64> CustomerInvoiceIds(Db& db, qint64 customerId);

// Invoice total less every payment and adjustment recorded against it; the
// total is 0 when the invoice is not there.
Money InvoiceBalance(Db& db, qint64 invoiceId);

// The discount of the invoice's terms on `balance` for a payment dated
// `paymentDate`: balance x TermDiscount / 100, to the cent with halves away
// from zero, while the payment date is no more than TermDiscountDays after
// the invoice date. Nothing when the invoice is not there, has no discount
// terms, or the period is over.
std::optional<double> ProposeTermDiscount(Db& db, qint64 invoiceId, const QDate& paymentDate, double balance);
double TermDiscountOn(double balance, double discountPercent);

// balance - (payment + adjustment), both steps to the cent with halves away
// from zero.
double NewPaymentBalance(double balance, double payment, double adjustment);

struct PaymentEntry {
    qint64 invoiceId = 0;
    qint64 customerId = 0;
    QDate date;
    double amount = 0;
    double adjustment = 0;
    QString method;
    QString checkNumber;  // empty leaves CheckNum NULL
    QString enteredBy;
};
// Writes the payment's row and recomputes the status of the invoice's order
// in one transaction. Answers the payment's ID.
qint64 SavePayment(Db& db, const PaymentEntry& p);

// Deletes one payment by its ID and, as a save does, recomputes the status
// of its invoice's order, in one transaction; answers whether a row went.
bool DeletePayment(Db& db, qint64 paymentId);

} // namespace oe
