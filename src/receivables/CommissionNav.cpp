/*
 * Lists invoices for a commission report. One SQL statement serves both CommissionNavInvoices,
 * which reads every row at once, and CommissionNavFeed, which pages the rows into a grid. Under
 * accrual, invoices dated in the period are chosen; otherwise, invoices with a non-zero payment
 * total in it. Each grid row shows the net, subtotal plus miscellaneous, and the commission as the
 * rate times that net.
 */
#include "receivables/CommissionNav.h"

#include "runtime/GridRebuild.h"
#include "runtime/Money.h"
#include "runtime/StatementFeed.h"

namespace oe::receivables {

namespace {

// The statement of the invoices and its values.
BoundStatement commissionStatement(Db& db, const CommissionNavFilter& f)
{
    // What was paid in the period: amounts plus adjustments, a missing one
    // counting as 0, in cents.
    const QString paid =
        QStringLiteral("COALESCE((SELECT ROUND(COALESCE(SUM(Amount), 0) + COALESCE(SUM(Adjustment), 0), 2) FROM "
                       "Payments WHERE Payments.InvoiceID = Invoice.ID AND %1), 0)")
            .arg(db.dialect().midnightRange(QStringLiteral("Payments.EnteredDate"), QStringLiteral(":s"),
                                            QStringLiteral(":e")));
    // WHERE 1=1 lets each optional filter below be appended as an AND clause.
    QString sql = QStringLiteral(
                      "SELECT \"User\".Name, Customer.Name AS CustomerName, Invoice.ID, InvoiceDate, Invoice.Subtotal, "
                      "Invoice.Freight, Invoice.Miscellaneous, Invoice.Tax, Invoice.Total, OrderID AS \"Order\", "
                      "ShipmentID, Invoice.TotalCost, %1 AS Paid "
                      "FROM Invoice LEFT JOIN Orders ON Invoice.OrderID = Orders.ID "
                      "LEFT JOIN \"User\" ON Orders.SalesRepID = \"User\".ID "
                      "LEFT JOIN Customer ON Invoice.CustomerID = Customer.ID WHERE 1=1")
                      .arg(paid);
    // The same :s and :e values bind both the payment subquery and the invoice-date range.
    Params p{{":s", f.start}, {":e", f.end}};
    // A rep ID of 0 means all reps.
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
    return {sql, p};
}

// The list read a page at a time, each invoice with the rate times its net.
class CommissionFeed : public StatementFeed {
public:
    // The single rate given here appears on every row and is applied to each invoice.
    CommissionFeed(Db& db, BoundStatement s, double rate) : StatementFeed(db, std::move(s)), rate_(rate)
    {
    }

protected:
    QStringList headers() const override
    {
        return {"Rep", "Customer", "Order ID", "Invoice", "Invoice Date", "Subtotal", "Misc", "Net", "Rate", "Commission"};
    }

    void add(const Query& q, GridPage& page) override
    {
        // Query columns 4 and 6 are Subtotal and Miscellaneous; freight and tax stay out of the
        // net.
        const QVariant subtotal = q.value(4), misc = q.value(6);
        const Money net = Money::fromVariant(subtotal) + Money::fromVariant(misc);
        GridCells cells = freshCells(CommissionNavCol::Count);
        // Cells follow the header order, so the order ID (query column 9) comes before the invoice
        // ID (column 2).
        cells << q.value(0) << q.value(1) << q.value(9) << q.value(2) << q.value(3) << subtotal << misc
              << QVariant(net.toDouble()) << QVariant(rate_) << QVariant(FlatCommission(rate_, subtotal, misc));
        put(page, std::move(cells));
    }

    void format(Grid& g) override
    {
        using namespace CommissionNavCol;
        // Money columns get a currency format; the rate column gets a plain number format.
        for (int c : {Subtotal, Misc, Net, Commission})
            g.setColFormat(c, QStringLiteral("$#,###.##"));
        g.setColFormat(Rate, QStringLiteral("#,###.##"));
        CentreGridColumns(g);
    }

private:
    const double rate_;
};

} // namespace

// Returns the same invoices as the feed, all at once rather than a page at a time.
std::vector<Row> CommissionNavInvoices(Db& db, const CommissionNavFilter& f)
{
    const BoundStatement s = commissionStatement(db, f);
    return db.all(s.sql, s.params);
}

std::unique_ptr<GridFeed> CommissionNavFeed(Db& db, const CommissionNavFilter& f, double rate)
{
    return std::make_unique<CommissionFeed>(db, commissionStatement(db, f), rate);
}

double FlatCommission(double rate, const QVariant& subtotal, const QVariant& misc)
{
    const Money net = Money::fromVariant(subtotal) + Money::fromVariant(misc);
    return RoundHalfEven(rate * net.toDouble(), 2);
}

} // namespace oe::receivables
