/*
 * Builds the conditional UPDATE statements that claim, release and stamp accounting references on
 * Invoice, PurchaseOrder and PurchaseOrderReceiptHistory rows. A send first writes a marker into
 * QBID, or into NeedsUpdated for an update, and only where that column is empty or in the expected
 * state. It then either replaces the marker with the real reference or gives the claim back. The
 * release and stamp steps match on the marker, so a row someone else changed in between is not
 * touched. The receipt statements share one WHERE clause and one parameter set built from a
 * ReceiptKey.
 */
#include "sync/AccountingStamps.h"

#include "app/MainMod.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"

namespace oe::sync {

namespace {

// IsSendingMarker and ClaimInvoiceUpdate test for this prefix, and RemoveQBUpdateInvoices repeats
// it as a literal, so every Sending marker must keep starting with exactly this text.
const QString kSending = QStringLiteral("Sending - ");

QString marker(const QString& what)
{
    // The user name and the current time go into the marker, so the marker shows who holds the row
    // and since when.
    return what + MainMod::CurrentUserName + QStringLiteral(" - ") + Format(Clock::now(), QStringLiteral("General Date"));
}

QString receiptWhere(Db& db)
{
    // dateOnly makes the dialect compare only the calendar day of ReceiptDate, so rows stamped
    // 09:00 and 15:30 on the same day both match one :day.
    return QStringLiteral(" WHERE POID = :po AND ") + db.dialect().dateOnly(QStringLiteral("ReceiptDate")) +
           QStringLiteral(" = :day AND PODateCount = :count");
}

Params receiptParams(const ReceiptKey& k)
{
    return {{":po", k.poId}, {":day", k.day}, {":count", k.dateCount}};
}

} // namespace

QString SendingMarker() { return marker(kSending); }
QString RemovedMarker() { return marker(QStringLiteral("Removed - ")); }
bool IsSendingMarker(const QString& text) { return text.startsWith(kSending); }

bool ClaimInvoice(Db& db, qint64 invoiceId, const QString& m)
{
    // COALESCE treats NULL and '' alike. A zero row count means QBID already holds a reference, a
    // Removed marker or another station's claim.
    return db.exec(QStringLiteral("UPDATE Invoice SET QBID = :m WHERE ID = :id AND COALESCE(QBID, '') = ''"),
                   {{":m", m}, {":id", invoiceId}}) > 0;
}

void ReleaseInvoice(Db& db, qint64 invoiceId, const QString& m)
{
    // Matching on :m leaves the row alone if its marker was already replaced by a reference or by
    // someone else's claim.
    db.exec(QStringLiteral("UPDATE Invoice SET QBID = NULL WHERE ID = :id AND QBID = :m"), {{":m", m}, {":id", invoiceId}});
}

bool SetInvoiceQBID(Db& db, qint64 invoiceId, const QString& reference, const QString& m)
{
    return db.exec(QStringLiteral("UPDATE Invoice SET QBID = :ref, NeedsUpdated = NULL WHERE ID = :id AND QBID = :m"),
                   {{":ref", reference}, {":m", m}, {":id", invoiceId}}) > 0;
}

bool ClaimInvoiceUpdate(Db& db, qint64 invoiceId, const QString& reference, const QString& m)
{
    // NOT LIKE on the Sending prefix stops a second station from claiming while a send is in
    // progress. Other non-null values, such as 'YES', can be claimed.
    return db.exec(QStringLiteral("UPDATE Invoice SET NeedsUpdated = :m WHERE ID = :id AND QBID = :ref AND "
                                  "NeedsUpdated IS NOT NULL AND NeedsUpdated NOT LIKE :sending"),
                   {{":m", m}, {":id", invoiceId}, {":ref", reference}, {":sending", kSending + QLatin1Char('%')}}) > 0;
}

void ReleaseInvoiceUpdate(Db& db, qint64 invoiceId, const QString& m)
{
    // Writes 'YES' rather than the value held before the claim, so the invoice goes back on the
    // update list whatever it held before.
    db.exec(QStringLiteral("UPDATE Invoice SET NeedsUpdated = 'YES' WHERE ID = :id AND NeedsUpdated = :m"),
            {{":m", m}, {":id", invoiceId}});
}

bool SetUpdatedInvoiceQBID(Db& db, qint64 invoiceId, const QString& reference, const QString& oldReference,
                           const QString& m)
{
    // The row is found by the old reference, because the claim lives in NeedsUpdated and a save
    // may have rewritten that column during the send.
    return db.exec(QStringLiteral("UPDATE Invoice SET QBID = :ref, NeedsUpdated = CASE WHEN NeedsUpdated = :m THEN NULL "
                                  "ELSE NeedsUpdated END WHERE ID = :id AND QBID = :old"),
                   {{":ref", reference}, {":m", m}, {":id", invoiceId}, {":old", oldReference}}) > 0;
}

bool SetPurchaseOrderQBID(Db& db, qint64 poId, const QString& reference)
{
    // Unlike the other stamps, there is no state condition, so any row with this ID is written.
    return db.exec(QStringLiteral("UPDATE PurchaseOrder SET QBID = :ref, NeedsUpdated = NULL WHERE ID = :id"),
                   {{":ref", reference}, {":id", poId}}) > 0;
}

qint64 ClaimReceipt(Db& db, const ReceiptKey& k, const QString& m)
{
    Params p = receiptParams(k);
    p.emplace_back(":m", m);
    // Answers how many receipt rows were claimed. A receipt that is partly referenced claims only
    // its empty rows, and 0 means no row was free.
    return db.exec(QStringLiteral("UPDATE PurchaseOrderReceiptHistory SET QBID = :m") + receiptWhere(db) +
                       QStringLiteral(" AND COALESCE(QBID, '') = ''"),
                   p);
}

void ReleaseReceipt(Db& db, const ReceiptKey& k, const QString& m)
{
    Params p = receiptParams(k);
    p.emplace_back(":m", m);
    db.exec(QStringLiteral("UPDATE PurchaseOrderReceiptHistory SET QBID = NULL") + receiptWhere(db) +
                QStringLiteral(" AND QBID = :m"),
            p);
}

qint64 SetPOReceiptQBID(Db& db, const ReceiptKey& k, const QString& reference, const QString& m)
{
    Params p = receiptParams(k);
    p.emplace_back(":m", m);
    p.emplace_back(":ref", reference);
    return db.exec(QStringLiteral("UPDATE PurchaseOrderReceiptHistory SET QBID = :ref") + receiptWhere(db) +
                       QStringLiteral(" AND QBID = :m"),
                   p);
}

} // namespace oe::sync
