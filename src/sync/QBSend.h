#pragma once
// Sends to QuickBooks through the accounting controls: new invoices and
// credit memos, updates of invoices already sent, and purchase-order
// receipts. A run works through the ticked rows of its list top to bottom,
// skipping rows whose Result reads "Successful". Each document is claimed
// by a conditional update first (a document another station is sending or
// has sent is left alone, "Already sent."), then sent, then stamped with
// the ID QuickBooks returns. The run stops at the first raised error, whose
// text goes into the row's Result; a shipment or receipt without lines
// gives "Error with invoice." and the run goes on.
#include "db/Database.h"
#include "platform/Accounting.h"
#include "runtime/Grid.h"

#include <exception>
#include <functional>

namespace oe::sync {

// The accounting controls of the QuickBooks sync screen.
struct QBControls {
    explicit QBControls(acct::AccountingLink& link)
        : Invoice1(link, acct::Kind::Invoice), CreditMemo1(link, acct::Kind::CreditMemo),
          Customer1(link, acct::Kind::Customer), PurchaseOrder1(link, acct::Kind::PurchaseOrder),
          Vendor1(link, acct::Kind::Vendor)
    {
    }
    acct::AccountingControl Invoice1, CreditMemo1, Customer1, PurchaseOrder1, Vendor1;
};

// The wait before each new invoice goes to QuickBooks.
constexpr int kInvoiceSendWaitMs = 3000;

inline const QString kErrorWithInvoice = QStringLiteral("Error with invoice.");
inline const QString kAlreadySent = QStringLiteral("Already sent.");

struct SendHooks {
    // Runs before each new invoice is claimed (not before a credit memo):
    // the screen waits here, showing its progress.
    std::function<void()> beforeInvoice;
    // Runs after each row handled: the row and the rows handled so far of
    // those ticked.
    std::function<void(int row, int done, int total)> progress;
};

struct SendOutcome {
    int successful = 0;
    int stoppedAtRow = -1;  // the row whose error ended the run; -1 when none
};

// "Error " + number + ": " + description of a raised error.
QString ErrorText(const std::exception& e);

// Makes sure QuickBooks knows the customer: a lookup, and when it fails
// the customer of that name is read and added (nothing when there is no
// such customer).
void EnsureQBCustomer(Db& db, QBControls& c, const QString& name);

SendOutcome SendNewInvoices(Db& db, QBControls& c, Grid& vsfgNew, const SendHooks& hooks = {});
SendOutcome UpdateExistingInvoices(Db& db, QBControls& c, Grid& vsfgUpdate, const SendHooks& hooks = {});
SendOutcome SendPOReceipts(Db& db, QBControls& c, Grid& vsfgPOReceipt, const SendHooks& hooks = {});

} // namespace oe::sync
