#pragma once
// The QuickBooks references of invoices, purchase orders and receipts, and
// the claims a send holds on a document while QuickBooks takes it. Every
// write is conditional on the row's state, so a row another station or the
// accounting program's side changed meanwhile is left alone; the answer
// says whether the row was written.
//
// A receipt is the PurchaseOrderReceiptHistory rows of one purchase order,
// one calendar day of ReceiptDate and one PODateCount.
#include "db/Database.h"

#include <QDate>
#include <QString>

namespace oe::sync {

struct ReceiptKey {
    qint64 poId = 0;
    QDate day;
    qint64 dateCount = 0;
};

// "Sending - user - date and time": the reference a document holds while a
// station sends it.
QString SendingMarker();
// "Removed - user - date and time" (the workstation's, general date).
QString RemovedMarker();
bool IsSendingMarker(const QString& text);

// New invoice: takes an invoice that has no reference yet.
bool ClaimInvoice(Db& db, qint64 invoiceId, const QString& marker);
// Gives the claim back (the send failed before QuickBooks took it).
void ReleaseInvoice(Db& db, qint64 invoiceId, const QString& marker);
// Stamps the reference QuickBooks gave and clears NeedsUpdated, while the
// invoice still holds the claim.
bool SetInvoiceQBID(Db& db, qint64 invoiceId, const QString& reference, const QString& marker);

// Update of a sent invoice: takes an invoice that still holds `reference`
// and needs updating (NeedsUpdated then holds the claim).
bool ClaimInvoiceUpdate(Db& db, qint64 invoiceId, const QString& reference, const QString& marker);
void ReleaseInvoiceUpdate(Db& db, qint64 invoiceId, const QString& marker);
// Stamps the new reference over `oldReference`; NeedsUpdated is cleared only
// while it still holds the claim, so a shipment save that rewrote the
// invoice during the send keeps it on the update list.
bool SetUpdatedInvoiceQBID(Db& db, qint64 invoiceId, const QString& reference, const QString& oldReference,
                           const QString& marker);

// The reference of a whole purchase order; clears its NeedsUpdated.
bool SetPurchaseOrderQBID(Db& db, qint64 poId, const QString& reference);

// Receipts: the claim takes the receipt's rows that have no reference;
// the stamp and the release touch only the rows holding the claim.
qint64 ClaimReceipt(Db& db, const ReceiptKey& k, const QString& marker);
void ReleaseReceipt(Db& db, const ReceiptKey& k, const QString& marker);
qint64 SetPOReceiptQBID(Db& db, const ReceiptKey& k, const QString& reference, const QString& marker);

} // namespace oe::sync
