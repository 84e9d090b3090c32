// The accounting flags of the generated invoices: customers with a ZORL
// code (most of them); invoices dated before the QuickBooks cut-over sent
// to QuickBooks (a few of them since rewritten, so they need updating, and
// a few taken off the list); every older invoice done for Tavrin, most
// exported, some taken off the list; and a recent tail, the newest one in
// a hundred, still waiting: some flagged ready, a few answered by the
// exporter, the rest new.
#include "generator/Generator.h"

#include "sync/SyncLists.h"

namespace oe::bench {

void GenerateAccountingFlags(Db& db)
{
    db.transact([&] {
        db.exec(QStringLiteral("UPDATE Customer SET ZORLID = 'Z' || CAST(ID AS TEXT) WHERE ID % 10 <> 0"));
        db.exec(QStringLiteral("DROP TABLE IF EXISTS gen_acct"));
        db.exec(QStringLiteral("CREATE TEMPORARY TABLE gen_acct AS SELECT ID, ROW_NUMBER() OVER (ORDER BY InvoiceDate DESC, "
                               "ID DESC) AS k FROM Invoice"));
        db.exec(QStringLiteral("CREATE INDEX gen_acct_id ON gen_acct (ID)"));
        const qint64 invoices = db.scalar(QStringLiteral("SELECT COUNT(*) FROM gen_acct")).toLongLong();
        const qint64 tail = std::max<qint64>(invoices / 100, 1);
        const Params cut = {{":cut", sync::kQBNewInvoiceCutOver}, {":tail", tail}};
        const QString older = QStringLiteral("ID IN (SELECT ID FROM gen_acct WHERE k > :tail)");
        const QString recent = QStringLiteral("ID IN (SELECT ID FROM gen_acct WHERE k <= :tail)");
        // QuickBooks: sent before the cut-over; one in fifty taken off the
        // list; one in five hundred rewritten since.
        db.exec(QStringLiteral("UPDATE Invoice SET QBID = CASE WHEN ID % 50 = 0 THEN 'Removed - generator - 1/1/2021' "
                               "ELSE 'QB-' || CAST(ID AS TEXT) END, NeedsUpdated = CASE WHEN ID % 500 = 7 THEN 'YES' END "
                               "WHERE InvoiceDate < :cut AND ") +
                    older,
                cut);
        // Tavrin: every older invoice done, one in forty taken off the list.
        db.exec(QStringLiteral("UPDATE Invoice SET TavrinReady = CASE WHEN ID % 40 = 0 THEN NULL ELSE 1 END, "
                               "TavrinReadyDate = CASE WHEN ID % 40 = 0 THEN NULL ELSE InvoiceDate END, "
                               "TavrinReadyBy = CASE WHEN ID % 40 = 0 THEN NULL ELSE 'generator' END, TavrinExport = 1, "
                               "TavrinExportDate = InvoiceDate, TavrinExportBy = 'generator', TavrinExportResult = CASE "
                               "WHEN ID % 40 = 0 THEN 'Remove from list' ELSE 'Exported' END WHERE ") +
                    older,
                {{":tail", tail}});
        // The tail: four in ten flagged ready, one in twenty answered.
        db.exec(QStringLiteral("UPDATE Invoice SET TavrinReady = CASE WHEN ID % 10 < 4 THEN 1 ELSE 0 END, TavrinExport = "
                               "CASE WHEN ID % 3 = 0 THEN 0 END, TavrinReadyBy = CASE WHEN ID % 10 < 4 THEN 'generator' END, "
                               "TavrinExportResult = CASE WHEN ID % 10 < 4 THEN 'Pending' WHEN ID % 20 = 5 THEN "
                               "'Customer not found' END WHERE ") +
                    recent,
                {{":tail", tail}});
        db.exec(QStringLiteral("DROP TABLE gen_acct"));
    });
}

} // namespace oe::bench
