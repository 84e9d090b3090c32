// The document queues: one request row per document, read by the outside
// automation server that sends, exports or prints it.
#include "app/MainMod.h"
#include "documents/BusinessDocuments.h"
#include "runtime/Clock.h"

namespace oe::documents {

namespace {

// Writes one row; the queue's name is one of the three fixed ones.
void queue(Db& db, const char* table, const QString& docType, const QString& docId, const QString* email)
{
    const QString columns = email ? QStringLiteral("DocDate, DocType, DocID, EmailAddress, DocFrom, DocSent")
                                  : QStringLiteral("DocDate, DocType, DocID, DocFrom, DocSent");
    const QString values = email ? QStringLiteral(":at, :type, :id, :email, :from, 0") : QStringLiteral(":at, :type, :id, :from, 0");
    Params p = {{":at", Clock::serverNow(db)}, {":type", docType}, {":id", DocumentId(docId)}, {":from", MainMod::CurrentUserName}};
    if (email)
        p.push_back({":email", *email});
    db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(QString::fromLatin1(table), columns, values), p);
}

} // namespace

void QueueDocEmail(Db& db, const QString& DocType, const QString& DocID, const QString& EmailAddress)
{
    queue(db, "DocEmailQue", DocType, DocID, &EmailAddress);
}

void QueueDocExport(Db& db, const QString& DocType, const QString& DocID, const QString&)
{
    queue(db, "DocExportQue", DocType, DocID, nullptr);
}

void QueueDocPrint(Db& db, const QString& DocType, const QString& DocID) { queue(db, "DocPrintQue", DocType, DocID, nullptr); }

} // namespace oe::documents
