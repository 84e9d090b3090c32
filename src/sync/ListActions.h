#pragma once
// What the buttons of the sync lists do to the ticked rows: flag invoices
// and receipt rows ready for Tavrin's exporter, take documents off a list,
// queue invoice e-mails and print invoices. Each is one transaction over
// the ticked rows, top to bottom; every flag write is conditional on the
// row's state, so a row that Tavrin's exporter or another station changed
// since the list was loaded is left alone and counted as skipped.
#include "db/Database.h"
#include "runtime/Grid.h"
#include "sync/SyncLists.h"

#include <functional>
#include <vector>

namespace oe::sync {

struct BatchOutcome {
    int written = 0;
    int skipped = 0;  // ticked and qualifying, but changed since the load
    std::vector<int> rows;  // the grid rows written
};

// Send New Invoices To Tavrin: ticked rows whose status is not "Pending",
// with a ZORL customer code and (on the Tavrin sync screen) a shipment not
// held; writes "Pending" into the status cell of each row flagged.
BatchOutcome MarkInvoicesForTavrin(Db& db, Grid& g, TavrinScreen screen);
// Send PO Receipts to Tavrin: ticked rows not "Pending" with a ZORL ID.
BatchOutcome MarkReceiptsForTavrin(Db& db, Grid& g);

// Remove From Sync List. Rows whose Result reads "Successful" are left.
BatchOutcome RemoveTavrinInvoices(Db& db, const Grid& g);
BatchOutcome RemoveTavrinReceipts(Db& db, const Grid& g);
BatchOutcome RemoveQBNewInvoices(Db& db, const Grid& g);
BatchOutcome RemoveQBUpdateInvoices(Db& db, const Grid& g);
BatchOutcome RemoveQBReceipts(Db& db, const Grid& g);

// Email Invoices: one queued "Invoice" e-mail per ticked row with an
// address in emailCol; answers the count.
int QueueInvoiceEmails(Db& db, const Grid& g, int invoiceCol, int emailCol);
// Print Invoices: one printed copy per ticked row whose Send By Mail reads
// true; answers the count. The printer is PrintInvoice unless one is given.
using InvoicePrinter = std::function<void(Db&, const QString& invoiceId)>;
int PrintMailedInvoices(Db& db, const Grid& g, int invoiceCol, int sendByMailCol, const InvoicePrinter& print = {});

// The completion texts of Email and Print.
QString EmailedText(int count);
QString PrintedText(int count);

} // namespace oe::sync
