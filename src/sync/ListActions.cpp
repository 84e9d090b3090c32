/*
 * Applies the sync-list buttons to ticked grid rows. Most actions go through eachTicked, which
 * runs a per-row filter and a conditional write inside one transaction and collects written and
 * skipped counts plus the written row indexes. The Tavrin mark functions then write Pending back
 * into the grid for exactly those rows. The removal functions either set TavrinExport, put a
 * Removed marker into QBID, or clear NeedsUpdated. E-mail queueing reuses the same loop, while
 * printing walks the grid itself outside any transaction.
 */
#include "sync/ListActions.h"

#include "app/MainMod.h"
#include "documents/BusinessDocuments.h"
#include "runtime/Format.h"
#include "sync/AccountingStamps.h"

namespace oe::sync {

namespace {

// DocumentId turns the cell text into the row's key, and every write below matches on that key.
qint64 idCell(const Grid& g, int row, int col) { return documents::DocumentId(g.TextMatrix(row, col)); }

// Runs `write` for each ticked row (and, with skipSuccessful, not
// "Successful" in resultCol) that `qualifies`, in one transaction.
BatchOutcome eachTicked(Db& db, const Grid& g, int resultCol, const std::function<bool(int)>& qualifies,
                        const std::function<bool(int)>& write)
{
    BatchOutcome out;
    db.transact([&] {
        // Resetting at the start of the body means the outcome, captured by reference, reflects
        // only the last run of the body and counts never add up across runs.
        out = {};
        for (int r = g.FixedRows(); r < g.Rows(); ++r) {
            // A resultCol of -1 turns off the Successful check. Rows that fail qualifies are
            // counted as neither written nor skipped.
            if (!IsTicked(g, r) || (resultCol >= 0 && g.TextMatrix(r, resultCol) == kSuccessful) || !qualifies(r))
                continue;
            // A false answer means the conditional UPDATE matched no row, because the row changed
            // after the list was loaded.
            if (write(r)) {
                ++out.written;
                out.rows.push_back(r);
            }
            else
                ++out.skipped;
        }
    });
    return out;
}

// Qualifier for the removals: every ticked row is attempted.
bool any(int) { return true; }

ReceiptKey receiptKey(const Grid& g, int r)
{
    ReceiptKey k;
    k.poId = idCell(g, r, ReceiptCol::PONumber);
    // ParseDateText gives a date-time, and only its date part enters the key, matching the
    // day-only comparison in the SQL.
    k.day = ParseDateText(g.TextMatrix(r, ReceiptCol::ReceiptDate)).date();
    k.dateCount = CInt(g.TextMatrix(r, ReceiptCol::DateCount));
    return k;
}

} // namespace

BatchOutcome MarkInvoicesForTavrin(Db& db, Grid& g, TavrinScreen screen)
{
    using namespace TavrinInvoiceCol;
    // Only the TavrinSync screen honours a held shipment, both in the grid check and in the SQL.
    const bool held = screen == TavrinScreen::TavrinSync;
    BatchOutcome out = eachTicked(
        db, g, -1,
        [&](int r) {
            // The grid check skips rows already Pending or without a ZORL code before the database
            // is touched.
            return g.TextMatrix(r, TavrinStatus) != kPending && !g.TextMatrix(r, ZORLCode).isEmpty() &&
                   !(held && CellReadsTrue(g.TextMatrix(r, ShipmentHeld)));
        },
        [&](int r) {
            // Guards on TavrinExport still being 0 and the result not already Pending. On the held
            // screen, NOT EXISTS rechecks Shipment itself, so a shipment held after the list
            // loaded is skipped even when the grid cell is stale.
            return db.exec(QStringLiteral("UPDATE Invoice SET TavrinReady = 1, TavrinReadyDate = ") + db.dialect().now() +
                            QStringLiteral(", TavrinReadyBy = :user, TavrinExportResult = :pending WHERE ID = :id AND "
                                           "COALESCE(TavrinExport, 0) = 0 AND COALESCE(TavrinExportResult, '') <> :pending") +
                            (held ? QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM Shipment WHERE Shipment.ID = "
                                                   "Invoice.ShipmentID AND Shipment.Held = 1)")
                                  : QString()),
                        {{":user", MainMod::CurrentUserName}, {":pending", kPending}, {":id", idCell(g, r, Invoice)}}) > 0;
        });
    // The grid is updated after the transaction returns, and only for rows whose UPDATE matched.
    for (int r : out.rows)
        g.setTextMatrix(r, TavrinStatus, kPending);
    return out;
}

BatchOutcome MarkReceiptsForTavrin(Db& db, Grid& g)
{
    using namespace TavrinReceiptCol;
    BatchOutcome out = eachTicked(
        db, g, -1, [&](int r) { return g.TextMatrix(r, Result) != kPending && !g.TextMatrix(r, ZORLID).isEmpty(); },
        [&](int r) {
            // Besides Pending rows, this also excludes rows that already have TavrinReady 1 with
            // an empty result, and such rows are counted as skipped.
            return db.exec(QStringLiteral("UPDATE PurchaseOrderReceiptHistory SET TavrinReady = 1, TavrinReadyDate = ") +
                            db.dialect().now() +
                            QStringLiteral(", TavrinReadyBy = :user, TavrinExportResult = :pending WHERE AutoIDField = :id "
                                           "AND COALESCE(TavrinExport, 0) = 0 AND NOT (COALESCE(TavrinExportResult, '') = "
                                           ":pending OR (COALESCE(TavrinExportResult, '') = '' AND COALESCE(TavrinReady, 0) = 1))"),
                        {{":user", MainMod::CurrentUserName}, {":pending", kPending}, {":id", idCell(g, r, AutoID)}}) > 0;
        });
    for (int r : out.rows)
        g.setTextMatrix(r, Result, kPending);
    return out;
}

namespace {

bool removeFromTavrin(Db& db, const QString& table, const QString& key, qint64 id)
{
    // arg splices in the table and key column, since placeholders cannot name them; the callers
    // pass only fixed literals. Setting TavrinExport to 1 takes the row out of both marking and
    // further removal, because each of those requires TavrinExport to be 0.
    return db.exec(QStringLiteral("UPDATE %1 SET TavrinExport = 1, TavrinExportDate = %2, TavrinExportBy = :user, "
                                  "TavrinExportResult = :removed WHERE %3 = :id AND COALESCE(TavrinExport, 0) = 0")
                       .arg(table, db.dialect().now(), key),
                   {{":user", MainMod::CurrentUserName}, {":removed", kRemoveFromList}, {":id", id}}) > 0;
}

} // namespace

BatchOutcome RemoveTavrinInvoices(Db& db, const Grid& g)
{
    // Invoice removal skips rows already Successful, while receipt removal passes -1, so every
    // ticked receipt is tried.
    return eachTicked(db, g, TavrinInvoiceCol::Result, any, [&](int r) {
        return removeFromTavrin(db, QStringLiteral("Invoice"), QStringLiteral("ID"), idCell(g, r, TavrinInvoiceCol::Invoice));
    });
}

BatchOutcome RemoveTavrinReceipts(Db& db, const Grid& g)
{
    return eachTicked(db, g, -1, any, [&](int r) {
        return removeFromTavrin(db, QStringLiteral("PurchaseOrderReceiptHistory"), QStringLiteral("AutoIDField"),
                                idCell(g, r, TavrinReceiptCol::AutoID));
    });
}

BatchOutcome RemoveQBNewInvoices(Db& db, const Grid& g)
{
    // One marker serves the whole batch, so every row removed by this click carries the same user
    // and time.
    const QString removed = RemovedMarker();
    return eachTicked(db, g, NewCol::Result, any, [&](int r) {
        // Only unsent invoices can be removed. A row with any QBID, including a Sending claim, is
        // skipped.
        return db.exec(QStringLiteral("UPDATE Invoice SET QBID = :m, NeedsUpdated = NULL WHERE ID = :id AND "
                                      "COALESCE(QBID, '') = ''"),
                       {{":m", removed}, {":id", idCell(g, r, NewCol::Invoice)}}) > 0;
    });
}

BatchOutcome RemoveQBUpdateInvoices(Db& db, const Grid& g)
{
    return eachTicked(db, g, UpdateCol::Result, any, [&](int r) {
        // QBID is kept, and the invoice only leaves the update list. A row in mid-send, or whose
        // reference differs from the grid's, is skipped.
        return db.exec(QStringLiteral("UPDATE Invoice SET NeedsUpdated = NULL WHERE ID = :id AND QBID = :ref AND "
                                      "NeedsUpdated IS NOT NULL AND NeedsUpdated NOT LIKE 'Sending - %'"),
                       {{":id", idCell(g, r, UpdateCol::Invoice)}, {":ref", g.TextMatrix(r, UpdateCol::QBRef)}}) > 0;
    });
}

BatchOutcome RemoveQBReceipts(Db& db, const Grid& g)
{
    const QString removed = RemovedMarker();
    return eachTicked(db, g, ReceiptCol::Result, any, [&](int r) {
        const ReceiptKey k = receiptKey(g, r);
        // Writes every still-free row of the receipt. The receipt counts as written if at least
        // one row was.
        return db.exec(QStringLiteral("UPDATE PurchaseOrderReceiptHistory SET QBID = :m WHERE POID = :po AND ") +
                           db.dialect().dateOnly(QStringLiteral("ReceiptDate")) +
                           QStringLiteral(" = :day AND PODateCount = :count AND COALESCE(QBID, '') = ''"),
                       {{":m", removed}, {":po", k.poId}, {":day", k.day}, {":count", k.dateCount}}) > 0;
    });
}

int QueueInvoiceEmails(Db& db, const Grid& g, int invoiceCol, int emailCol)
{
    return eachTicked(db, g, -1, [&](int r) { return !g.TextMatrix(r, emailCol).isEmpty(); },
                      [&](int r) {
                          // The write always answers true, so skipped stays 0 and written counts
                          // every ticked row that has an address.
                          documents::QueueDocEmail(db, QStringLiteral("Invoice"), g.TextMatrix(r, invoiceCol),
                                                   g.TextMatrix(r, emailCol));
                          return true;
                      })
        .written;
}

int PrintMailedInvoices(Db& db, const Grid& g, int invoiceCol, int sendByMailCol, const InvoicePrinter& print)
{
    int count = 0;
    // Does not use eachTicked, so there is no transaction and no Successful filter; each click
    // prints every matching row again.
    for (int r = g.FixedRows(); r < g.Rows(); ++r) {
        if (!IsTicked(g, r) || !CellReadsTrue(g.TextMatrix(r, sendByMailCol)))
            continue;
        // The default empty std::function falls back to documents::PrintInvoice.
        if (print)
            print(db, g.TextMatrix(r, invoiceCol));
        else
            documents::PrintInvoice(db, g.TextMatrix(r, invoiceCol), false, 1, false);
        ++count;
    }
    return count;
}

QString EmailedText(int count) { return QString::number(count) + QStringLiteral(" invoices sent to que to be emailed."); }
QString PrintedText(int count) { return QString::number(count) + QStringLiteral(" invoices sent to que to be printed."); }

} // namespace oe::sync
