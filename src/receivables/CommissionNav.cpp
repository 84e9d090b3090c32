#include "receivables/CommissionNav.h"

#include "runtime/Money.h"

namespace oe::receivables {

std::vector<Row> CommissionNavInvoices(Db& db, const CommissionNavFilter& f)
{
    // What was paid in the period: amounts plus adjustments, a missing one
    // counting as 0, in cents.
    const QString paid =
        QStringLiteral("COALESCE((SELECT ROUND(COALESCE(SUM(Amount), 0) + COALESCE(SUM(Adjustment), 0), 2) FROM "
                       "Payments WHERE Payments.InvoiceID = Invoice.ID AND %1), 0)")
            .arg(db.dialect().midnightRange(QStringLiteral("Payments.EnteredDate"), QStringLiteral(":s"),
                                            QStringLiteral(":e")));
    QString sql = QStringLiteral(
                      "SELECT \"User\".Name, Customer.Name AS CustomerName, Invoice.ID, InvoiceDate, Invoice.Subtotal, "
                      "Invoice.Freight, Invoice.Miscellaneous, Invoice.Tax, Invoice.Total, OrderID AS \"Order\", "
                      "ShipmentID, Invoice.TotalCost, %1 AS Paid "
                      "FROM Invoice LEFT JOIN Orders ON Invoice.OrderID = Orders.ID "
                      "LEFT JOIN \"User\" ON Orders.SalesRepID = \"User\".ID "
                      "LEFT JOIN Customer ON Invoice.CustomerID = Customer.ID WHERE 1=1")
                      .arg(paid);
    Params p{{":s", f.start}, {":e", f.end}};
    if (f.salesRepId != 0) {
        sql += QStringLiteral(" AND Orders.SalesRepID = :rep");
        p.push_back({":rep", f.salesRepId});
    }
    if (f.basis == CommissionBasis::Accrual)
        sql += QStringLiteral(" AND ") + db.dialect().midnightRange(QStringLiteral("InvoiceDate"), QStringLiteral(":s"),
                                                                     QStringLiteral(":e"));
    else
        sql += QStringLiteral(" AND ") + paid + QStringLiteral(" <> 0");
    // Invoices without a rep (or customer) come first, as NULLs sort first.
    sql += QStringLiteral(" ORDER BY \"User\".Name IS NOT NULL, \"User\".Name, Customer.Name IS NOT NULL, "
                          "Customer.Name, InvoiceDate, Invoice.ID");
    return db.all(sql, p);
}

double FlatCommission(double rate, const QVariant& subtotal, const QVariant& misc)
{
    const Money net = Money::fromVariant(subtotal) + Money::fromVariant(misc);
    return RoundHalfEven(rate * net.toDouble(), 2);
}

} // namespace oe::receivables
