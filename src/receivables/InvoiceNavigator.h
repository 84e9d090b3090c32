#pragma once
// The invoice search and what acts on the invoices found: the invoice grid
// with its Select column and the running total of the selected invoices,
// the payments of one invoice, the EDI code and the e-mail queue.
#include "db/Database.h"
#include "runtime/Grid.h"
#include "runtime/GridFeed.h"
#include "runtime/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

namespace oe {

struct InvoiceNavFilter {
    bool customer = false;  // a customer is chosen
    qint64 CustomerID = 0;
    QString Invoice;        // exact; text that is no whole number finds nothing
    bool Date = false;
    QDate StartDate, EndDate;
    bool HideCIT = false;
    bool ShowCIT = false;
    bool HidePrevSentCIT = false;
};

namespace InvNavCol {
enum {
    InvoiceNo, Select, Customer, InvoiceDate, DueDate, Subtotal, Freight, Disc, Tax, Total, Terms, Shipment, Order, Memo, Email,
    FreightBilling, MinOrderFee, CCFee, TariffSurcharge, MaterialSurcharge, EDI, Count
};
}

// The yellow of an invoice of a prepaid order that carries no freight.
constexpr VbColor kPrepaidNoFreight = RGB(255, 255, 0);

class InvoiceSelection;

// The search filling the invoice grid a page at a time, every row
// selected, ordered by the customer's name without regard to letter case
// (invoices of no named customer first), then by number. A selection given
// is emptied and then takes each page's rows as they come in, from the
// totals as they are read.
std::unique_ptr<GridFeed> InvoiceSearchFeed(Db& db, const InvoiceNavFilter& f, InvoiceSelection* selection = nullptr);
// The same search read whole; answers the rows found.
int FillInvoiceNavigatorGrid(Db& db, Grid& g, const InvoiceNavFilter& f, InvoiceSelection* selection = nullptr);
// The payments of one invoice, the header row first.
void FillInvoicePaymentsGrid(Db& db, Grid& g, qint64 invoiceId);

// The sum of the selected invoices' totals, kept as rows are ticked and
// unticked so that a tick costs the same on a grid of any length.
class InvoiceSelection {
public:
    // Reads every data row's total and tick once.
    void reset(const Grid& g);
    // More rows at the end, selected, with these totals.
    void append(const std::vector<Money>& totals);
    // Every row selected, with these totals by data row.
    void assign(std::vector<Money> totals);
    // The row's tick as it now stands in the grid.
    void update(const Grid& g, int row);
    void setAll(bool selected);
    Money total() const { return total_; }
    // "Total Selected: " and the sum.
    QString label() const;

private:
    std::vector<Money> totals_;    // by data row, from row 1
    std::vector<char> selected_;
    Money all_, total_;
};

// The invoice numbers of the ticked rows, in grid order.
QList<qint64> SelectedInvoiceIds(const Grid& g);

// Sets EDI_Invoice_Code 'P' on those of the invoices whose order came by
// EDI; one transaction.
void SetInvoicesEDIFlag(Db& db, const QList<qint64>& invoiceIds);
// Queues one "Invoice" e-mail per ticked row with an address, in grid order;
// one transaction. Answers how many were queued.
int QueueSelectedInvoiceEmails(Db& db, const Grid& g);

} // namespace oe
