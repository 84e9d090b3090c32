#pragma once
// The order documents the sales order navigator sends out for the orders
// of its grid: acknowledgements queued for e-mail or export or written as
// PDF files, and the print selection's sales orders, acknowledgements and
// pick tickets, printed at once or queued for the automation server.
#include "db/Database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace oe::orders {

// One order of the grid: its ID (column 13) and acknowledgement address
// (column 16).
struct AckOrder {
    QString orderId;
    QString email;
};

// Queues an "Ack" e-mail, or an export, for each order with an address,
// all in one transaction; orders without an address are skipped. Answers
// the number queued.
int QueueAckEmails(Db& db, const QList<AckOrder>& orders);
int QueueAckExports(Db& db, const QList<AckOrder>& orders);

// Why the local export cannot run: empty when it can.
QString ExportAcksLocalRefusal(const QString& exportFolder);
// Writes each order's acknowledgement as "SalesOrder_<ID>.pdf" in the
// folder, whatever its address. Answers the number written.
int ExportAcksLocal(Db& db, const QStringList& orderIds, const QString& exportFolder);

// The closing messages.
QString AckEmailsMessage(int count, qint64 seconds);
QString AckExportsMessage(int count, qint64 seconds);
QString AckLocalMessage(int count, qint64 seconds, const QString& exportFolder);

// The print selection's documents and copies.
struct OrderPrintChoice {
    bool salesOrder = false;
    QString salesOrderQty;
    bool acknowledgement = false;
    QString acknowledgementQty;
    bool pickTicket = false;
    QString pickTicketQty;
    bool queue = false;
};

// One request of the print selection, in the order they are made.
struct OrderDocRequest {
    QString docType;  // "Order", "Ack" or "Pick Ticket"
    QString orderId;
    int copies = 0;   // 0 when queued
};

// The copies a quantity box asks for: a whole number from 1 to 32767
// (a fraction rounds half to even); 0 for anything else, which prints
// nothing.
int CopiesOf(const QString& qtyText);

// The passes of the print selection over the orders: every ticked
// document in turn (sales orders, then acknowledgements, then pick
// tickets), each over all orders. An empty quantity box is first given its
// default (SalesOrderPrintQty for the sales order and acknowledgement,
// "1" for the pick ticket), written back into the choice. Queued requests
// are written in one transaction; printed ones go out through `print`.
using DocPrinter = std::function<void(const OrderDocRequest&)>;
QList<OrderDocRequest> RunOrderPrint(Db& db, OrderPrintChoice& choice, const QStringList& orderIds,
                                     const DocPrinter& print);
// Prints one request on the default printer: the sales order or the
// acknowledgement through PrintSalesOrder, the pick ticket through
// PrintPickTicket.
void PrintOrderDocument(Db& db, const OrderDocRequest& r);

} // namespace oe::orders
