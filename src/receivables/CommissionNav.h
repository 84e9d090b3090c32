#pragma once
// The flat-rate commission list: the invoices of a period, dated in it
// (accrual basis) or paid in it (cash basis), each with one rate times its
// net (subtotal plus misc charges).
#include "db/Database.h"
#include "runtime/GridFeed.h"

#include <QDate>
#include <memory>
#include <vector>

namespace oe::receivables {

enum class CommissionBasis { Accrual, Cash };

struct CommissionNavFilter {
    qint64 salesRepId = 0;  // 0: every rep
    QDate start, end;       // the period, from midnight to midnight
    CommissionBasis basis = CommissionBasis::Accrual;
};

// The invoices in the order rep name, customer name, invoice date, invoice
// ID (invoices without a rep first). Columns: Name (the rep), CustomerName,
// ID, InvoiceDate, Subtotal, Freight, Miscellaneous, Tax, Total, Order,
// ShipmentID, TotalCost, Paid (what was paid in the period).
std::vector<Row> CommissionNavInvoices(Db& db, const CommissionNavFilter& f);

// The navigator's grid columns.
namespace CommissionNavCol {
enum { Rep, Customer, Order, Invoice, Date, Subtotal, Misc, Net, Rate, Commission, Count };
}

// The same invoices filling the navigator's grid a page at a time: rep,
// customer, order, invoice, date, subtotal, misc, net, the rate and the
// commission of each.
std::unique_ptr<GridFeed> CommissionNavFeed(Db& db, const CommissionNavFilter& f, double rate);

// Rate times Subtotal + Miscellaneous, rounded to cents, a half to even.
double FlatCommission(double rate, const QVariant& subtotal, const QVariant& misc);

} // namespace oe::receivables
