/*
 * Turns the grid's orders into acknowledgement and print work, then words the closing messages.
 * queueAcks serves both the e-mail and the export queue. RunOrderPrint first builds the full
 * request list. It then either queues every request in one transaction or hands each request with
 * copies to the caller's printer, whose signature PrintOrderDocument matches. ExportAcksLocal does
 * not check the folder itself; ExportAcksLocalRefusal holds that check.
 */
#include "orders/OrderDocumentRuns.h"

#include "app/MainMod.h"
#include "documents/BusinessDocuments.h"
#include "runtime/Format.h"

#include <QDir>
#include <QFileInfo>

namespace oe::orders {

namespace {

int queueAcks(Db& db, const QList<AckOrder>& orders, bool email)
{
    int count = 0;
    db.transact([&] {
        // Reset inside the body, so if transact runs it more than once the count is not carried
        // over between runs.
        count = 0;
        for (const AckOrder& o : orders) {
            if (o.email.isEmpty())
                continue;
            if (email)
                documents::QueueDocEmail(db, QStringLiteral("Ack"), o.orderId, o.email);
            else
                documents::QueueDocExport(db, QStringLiteral("Ack"), o.orderId, QString());
            // Counted only after a queue call, so orders skipped for a blank address never add to
            // the total.
            ++count;
        }
    });
    return count;
}

} // namespace

int QueueAckEmails(Db& db, const QList<AckOrder>& orders) { return queueAcks(db, orders, true); }

int QueueAckExports(Db& db, const QList<AckOrder>& orders) { return queueAcks(db, orders, false); }

QString ExportAcksLocalRefusal(const QString& exportFolder)
{
    if (exportFolder.isEmpty())
        return QStringLiteral("You have no Save As Location defined, please contact IT to add this to your config file.");
    // A path that does not exist and a path that names a file are both refused here.
    if (!QFileInfo(exportFolder).isDir())
        return QStringLiteral("The export folder defined in your config file does not exist, please contact IT to "
                              "update your config file: ") +
               exportFolder;
    return {};
}

int ExportAcksLocal(Db& db, const QStringList& orderIds, const QString& exportFolder)
{
    int count = 0;
    for (const QString& id : orderIds) {
        documents::PrintSalesOrder(db, id, 1, false, QStringLiteral("Acknowledgement"), true, false, exportFolder);
        // The count is the number of IDs passed, not checked against what PrintSalesOrder did.
        ++count;
    }
    return count;
}

QString AckEmailsMessage(int count, qint64 seconds)
{
    return QString::number(count) + QStringLiteral(" emails sent in ") + QString::number(seconds) + QStringLiteral(" seconds.");
}

QString AckExportsMessage(int count, qint64 seconds)
{
    return QString::number(count) + QStringLiteral(" Acks exported in ") + QString::number(seconds) +
           QStringLiteral(" seconds.");
}

QString AckLocalMessage(int count, qint64 seconds, const QString& exportFolder)
{
    return QString::number(count) + QStringLiteral(" Acks exported in ") + QString::number(seconds) +
           QStringLiteral(" seconds to ") + exportFolder;
}

int CopiesOf(const QString& qtyText)
{
    double v = 0;
    // Text that does not parse, or lies far outside 16-bit range, gives 0 before CInt sees it. For
    // example " 3 " is trimmed and gives 3, "abc" gives 0, and "-5" passes this test but fails the
    // 1..32767 test below.
    if (!ParseNumber(qtyText.trimmed(), &v) || v > 32767.5 || v < -32768.5)
        return 0;
    const qint64 n = CInt(v);
    return n >= 1 && n <= 32767 ? int(n) : 0;
}

QList<OrderDocRequest> RunOrderPrint(Db& db, OrderPrintChoice& choice, const QStringList& orderIds, const DocPrinter& print)
{
    struct Pass {
        bool ticked;
        QString* qty;
        QString fallback;
        QString docType;
    };
    const QString printQty = QString::number(MainMod::SalesOrderPrintQty);
    const Pass passes[] = {
        {choice.salesOrder, &choice.salesOrderQty, printQty, QStringLiteral("Order")},
        {choice.acknowledgement, &choice.acknowledgementQty, printQty, QStringLiteral("Ack")},
        {choice.pickTicket, &choice.pickTicketQty, QStringLiteral("1"), QStringLiteral("Pick Ticket")},
    };
    QList<OrderDocRequest> requests;
    for (const Pass& p : passes) {
        if (!p.ticked)
            continue;
        // Written through the pointer, so the caller's choice keeps the default that was used.
        if (p.qty->isEmpty())
            *p.qty = p.fallback;
        for (const QString& id : orderIds)
            requests << OrderDocRequest{p.docType, id, choice.queue ? 0 : CopiesOf(*p.qty)};
    }
    // Queueing wins: with queue set, `print` is never called.
    if (choice.queue) {
        db.transact([&] {
            for (const OrderDocRequest& r : requests)
                documents::QueueDocPrint(db, r.docType, r.orderId);
        });
    } else if (print) {
        for (const OrderDocRequest& r : requests)
            if (r.copies > 0)
                print(r);
    }
    return requests;
}

void PrintOrderDocument(Db& db, const OrderDocRequest& r)
{
    if (r.docType == QLatin1String("Pick Ticket"))
        documents::PrintPickTicket(db, r.orderId, false, r.copies, false);
    else
        documents::PrintSalesOrder(db, r.orderId, r.copies, false,
                                   r.docType == QLatin1String("Ack") ? QStringLiteral("ACKNOWLEDGEMENT") : QString(), false,
                                   false, QString());
}

} // namespace oe::orders
