// Customer statements and open invoices.
#include "documents/BusinessDocuments.h"
#include "documents/DocumentRun.h"
#include "report/Runner.h"
#include "schema/Catalogue.h"

namespace oe::documents {

using namespace report;
using reports::ReportRun;

namespace {

// The name that means no customer filter. CustomerStatementRows compares the requested name
// against it, and any other value, empty included, filters on Customer = name.
const char* const kAllCustomers = "**All Customers**";

// The suppression condition of a statement whose ending balance is zero.
const char* const kZeroBalanceHidden = "if ({@EndingBalance} >= -0.001) and ({@EndingBalance} <= 0.001) then true";

// The shared start of the statement INSERT. Each caller appends the rest of its column list with a
// closing parenthesis, then kCustomerColumns and its own values. The ten columns named here pair
// in order with the ten values of kCustomerColumns.
const char* const kStatementHead =
    "INSERT INTO tmpCustomerStatement (BeginInvoiced, BeginPaid, Customer, Address1, Address2, City, State, Zip, Phone,"
    " Contact, ";

// Reads from tmpCustomerInvoices, tmpCustomerPayments and Customer, so every query using it must
// join all three. The trailing comma leaves room for the caller's own values.
const char* const kCustomerColumns =
    "SELECT tmpCustomerInvoices.Invoiced, tmpCustomerPayments.Payments, Customer.Name, Customer.Address1,"
    " Customer.Address2, Customer.City, Customer.State, Customer.Zip, Customer.Phone1, Customer.Contact, ";

// Attaches the opening totals by the invoice's customer. LEFT JOIN keeps a customer who has no
// earlier invoices or payments, with null opening values. Each opening table as filled here has
// one row per customer, so the join does not repeat rows.
const char* const kOpening =
    " LEFT JOIN tmpCustomerInvoices ON Invoice.CustomerID = tmpCustomerInvoices.Customer"
    " LEFT JOIN tmpCustomerPayments ON Invoice.CustomerID = tmpCustomerPayments.Customer";

// A payment's amount and adjustment together; a payment without an
// adjustment (or an amount) still counts with what it has.
const char* const kPaidSum = "COALESCE(SUM(Amount), 0) + COALESCE(SUM(Adjustment), 0)";

} // namespace

// Rebuilds the statement rows for one date range. The opening tables must be filled before the
// statement inserts, because those inserts join them through kOpening. The statement rows are one
// per invoice in the range, plus one or two per payment.
void FillCustomerStatement(Db& db, const QString& dateFrom, const QString& dateTo)
{
    const QDate from = reports::DateArg(dateFrom);
    const QDate to = reports::DateArg(dateTo);
    // Each work table is made sure to exist and then emptied, so rows from an earlier run never
    // mix with this one.
    for (const char* t : {"tmpCustomerInvoices", "tmpCustomerPayments", "tmpCustomerStatement"}) {
        schema::EnsureWorkTable(db, QString::fromLatin1(t));
        db.exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
    }
    // :next is the day after dateTo and every range test is "< :next". For example, to = 31 March
    // gives :next = 1 April, so a row at 31 March 17:00 still falls inside.
    const Params range = {{":from", from}, {":next", to.addDays(1)}};
    // Opening invoiced amount is the sum of each customer's invoices dated before :from, one row
    // per customer. A customer with no earlier invoice gets no row and reads as null through the
    // LEFT JOIN.
    db.exec(QStringLiteral("INSERT INTO tmpCustomerInvoices (Customer, Invoiced) SELECT CustomerID, SUM(Total) FROM Invoice"
                           " WHERE Invoice.InvoiceDate < :from GROUP BY CustomerID"),
            {{":from", from}});
    // Opening paid amount is each customer's payments entered before :from, amount plus adjustment
    // through kPaidSum.
    db.exec(QStringLiteral("INSERT INTO tmpCustomerPayments (Customer, Payments) SELECT Payments.CustomerID, %1 FROM Payments"
                           " WHERE Payments.EnteredDate < :from GROUP BY Payments.CustomerID")
                .arg(QString::fromLatin1(kPaidSum)),
            {{":from", from}});
    // Invoices by their invoice date; payments by the day they were entered,
    // the whole last day included.
    db.exec(QString::fromLatin1(kStatementHead)
                + QStringLiteral("ID, OrderNumber, Date, Due, Term, Total, Memo) ") + kCustomerColumns
                + QStringLiteral("Invoice.ID, Orders.OrderNumber, Invoice.InvoiceDate, Invoice.DueDate, Invoice.TermsName,"
                                 " Invoice.Total, Invoice.MemoField"
                                 " FROM Invoice LEFT JOIN Orders ON Invoice.OrderID = Orders.ID"
                                 " LEFT JOIN Customer ON Invoice.CustomerID = Customer.ID")
                + kOpening + QStringLiteral(" WHERE Invoice.InvoiceDate >= :from AND Invoice.InvoiceDate < :next"),
            range);
    // Inserts one statement row per payment entered in the range, using the given column as the
    // value and negating it so payments lower the balance. ID and OrderNumber are not in the
    // column list. The inner join on Invoice drops a payment whose invoice row is not found. The
    // extra condition is appended after the date test, so it must start with " AND".
    auto payments = [&](const QString& amount, const QString& memo, const QString& extra) {
        // The .arg call fills %1 and %2 in the middle literal only. For example, a payment of 250
        // against invoice 1042 yields Total -250 and Memo "Pmt. Invoice: 1042".
        db.exec(QString::fromLatin1(kStatementHead) + QStringLiteral("Date, Term, Total, Memo) ") + kCustomerColumns
                    + QStringLiteral("Payments.EnteredDate, Payments.Method || ' ' || Payments.CheckNum, %1 * -1,"
                                     " '%2' || CAST(Payments.InvoiceID AS TEXT)"
                                     " FROM Payments JOIN Invoice ON Invoice.ID = Payments.InvoiceID"
                                     " LEFT JOIN Customer ON Invoice.CustomerID = Customer.ID")
                          .arg(amount, memo)
                    + kOpening + QStringLiteral(" WHERE Payments.EnteredDate >= :from AND Payments.EnteredDate < :next") + extra,
                range);
    };
    // The first pass gives every payment in the range a row, whatever its amount.
    payments(QStringLiteral("Payments.Amount"), QStringLiteral("Pmt. Invoice: "), {});
    // The second pass adds a separate row only for a nonzero adjustment, with a null adjustment
    // counted as 0. For example, a payment of 250 with adjustment 10 gives two rows, -250 and -10.
    payments(QStringLiteral("Payments.Adjustment"), QStringLiteral("Adj. Invoice: "),
             QStringLiteral(" AND COALESCE(Payments.Adjustment, 0) <> 0"));
}

// Only reads tmpCustomerStatement as last filled, so its rows come from the preceding
// FillCustomerStatement call.
Table CustomerStatementRows(Db& db, const QString& customerName)
{
    schema::EnsureWorkTable(db, QStringLiteral("tmpCustomerStatement"));
    reports::ReportQuery q(db, QStringLiteral("SELECT * FROM tmpCustomerStatement"));
    if (customerName != QLatin1String(kAllCustomers))
        q.where(QStringLiteral("Customer = :name"), {{":name", customerName}});
    // Rows group by customer, then by date. Within one date the larger Total comes first, so an
    // invoice of 500 sorts ahead of a payment of -200. ID breaks remaining ties.
    return q.tail(QStringLiteral("ORDER BY Customer NULLS FIRST, Date NULLS FIRST, Total DESC NULLS LAST, ID NULLS FIRST"))
        .rows();
}

// The report gets its work table from FillCustomerStatement and its rows from
// CustomerStatementRows. The lambdas capture the parameters by reference.
void ShowCustomerStatementsReport(Db& db, const QString& CustomerName, const QString& DateFrom, const QString& DateTo,
                                  bool PrintZeroBalance)
{
    ReportRun run;
    run.definition = QStringLiteral("crptCustomerStatements");
    run.header = CompanyHeader::None;
    run.workTable = [&](Db& d) { FillCustomerStatement(d, DateFrom, DateTo); };
    run.texts = {{"txtPeriod", reports::DateRangeText(DateFrom, DateTo)},
                 {"CompanyLine1", CompanyText(Composition::Street)},
                 {"CompanyLine2", CompanyText(Composition::CityLine)},
                 {"CompanyLine3", CompanyText(Composition::PhoneAndFaxStatement)},
                 {"CompanyLine4", CompanyText(Composition::Website)},
                 {"CompanyLine5", CompanyText(Composition::Email)}};
    // Formula 5 gets the zero-balance suppression only when zero balances should not print.
    // Otherwise no formula is set.
    if (!PrintZeroBalance)
        run.formulas = {{5, QString::fromLatin1(kZeroBalanceHidden)}};
    RunDocument(db, run, [&](Db& d) { return CustomerStatementRows(d, CustomerName); });
}

// Returns every invoice dated on or before asOf, with Paid as the sum of its payments entered
// before :next. No balance filter is applied here. For example, with asOf = 30 June, :next is 1
// July and a payment entered 30 June 15:00 counts. Paid is 0 when the invoice has no payments.
Table OpenInvoicesRows(Db& db, const QString& asOfDate)
{
    const QDate asOf = reports::DateArg(asOfDate);
    return reports::ReportQuery(
               db, QStringLiteral(
                       "SELECT Customer.Name AS CustomerName, Invoice.CustomerID, Invoice.ID, Orders.OrderNumber,"
                       " Invoice.InvoiceDate, Invoice.DueDate, Invoice.TermsName, Invoice.Total, Invoice.MemoField,"
                       " COALESCE((SELECT %1 FROM Payments WHERE InvoiceID = Invoice.ID AND Payments.EnteredDate < :next), 0) AS Paid"
                       " FROM Invoice LEFT JOIN Orders ON Invoice.OrderID = Orders.ID"
                       " LEFT JOIN Customer ON Invoice.CustomerID = Customer.ID")
                       .arg(QString::fromLatin1(kPaidSum)))
        .where(QStringLiteral("Invoice.InvoiceDate <= :asOf"), {{":asOf", asOf}, {":next", asOf.addDays(1)}})
        .tail(QStringLiteral("ORDER BY Customer.Name NULLS FIRST, Invoice.InvoiceDate, Invoice.ID"))
        .rows();
}

// There is no work table here; rows come straight from the query, and AsOfDate is shown in the
// report as typed.
void ShowOpenInvoicesReport(Db& db, const QString& AsOfDate)
{
    ReportRun run;
    run.definition = QStringLiteral("crptOpenInvoices");
    run.header = CompanyHeader::ThreeLine;
    run.texts = {{"txtAsOfDate", AsOfDate}};
    RunDocument(db, run, [&](Db& d) { return OpenInvoicesRows(d, AsOfDate); });
}

} // namespace oe::documents
