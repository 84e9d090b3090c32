/*
 * Creates customer-service tickets for an order: one ItemSNCS row for each whole unit of each
 * order line. Each row is followed at once by its ZPL label, passed to a LabelSender. A label that
 * cannot be sent deletes its ticket and stops the run. Tickets sent before it stay, and the order
 * is not marked. The order gets CSTicketPrinted only after every label has gone out. The overload
 * without a sender uses the label printer.
 */
#include "orders/CSTickets.h"

#include "app/MainMod.h"
#include "documents/Labels.h"
#include "runtime/Clock.h"
#include "runtime/SharedProcs.h"

#include <cmath>

namespace oe::orders {

QString CSTicketBarcode(qint64 ticketId)
{
    // The ticket ID is left-padded with zeros to 10 characters: 4521 gives "CS0000004521".
    return QStringLiteral("CS") + PadLeft(QString::number(ticketId), 10, QStringLiteral("0"));
}

QString CSTicketLabel(const CSTicketLabelData& d)
{
    const QString id = QString::number(d.ticketId);
    // ^XA and ^XZ open and close one ZPL label, and ^B3 prints the barcode as Code 39. Order and
    // address texts pass through ZplValue, while the ticket ID is also printed in digits below the
    // barcode.
    return QStringLiteral("^XA") + QStringLiteral("^FO010,010^XGE:logo1.GRF,1,1{^FS") +
           QStringLiteral("^FO350,040^A0N,50,50^FD") + QStringLiteral("CUSTOMER SERVICE") + QStringLiteral("^FS") +
           QStringLiteral("^FB700,2,,") + QStringLiteral("^FO010,150^A0N,45,45^FD") + ZplValue(d.description) +
           QStringLiteral("^FS") + QStringLiteral("^FS") + QStringLiteral("^FO350,270^A0N,30,30^FD") +
           ZplValue(d.shipTo1) + QStringLiteral("^FS") + QStringLiteral("^FO350,300^A0N,30,30^FD") +
           ZplValue(d.shipTo2) + QStringLiteral("^FS") + QStringLiteral("^FO350,330^A0N,30,30^FD") +
           ZplValue(d.shipTo3) + QStringLiteral("^FS") + QStringLiteral("^FO350,360^A0N,30,30^FD") +
           ZplValue(d.shipTo4) + QStringLiteral("^FS") + QStringLiteral("^FO010,270^A0N,20,20^FD") +
           QStringLiteral("Order Number") + QStringLiteral("^FS") + QStringLiteral("^FO010,295^A0N,35,30^FD") +
           ZplValue(d.orderNumber) + QStringLiteral("^FS") + QStringLiteral("^FO010,330^A0N,20,20^FD") +
           QStringLiteral("Order ID") + QStringLiteral("^FS") + QStringLiteral("^FO010,355^A0N,35,30^FD") +
           ZplValue(d.orderId) + QStringLiteral("^FS") +
           QStringLiteral("^FO050,400^BY3,3.0,100^B3N,N,140,N,N^FD") + CSTicketBarcode(d.ticketId) +
           QStringLiteral("^FS") + QStringLiteral("^FO350,550^A0N,25,25^FD") + id + QStringLiteral("^FS") +
           QStringLiteral("^XZ");
}

CSTicketRun GenerateCSTickets(Db& db, qint64 orderId, const LabelSender& send)
{
    CSTicketRun run;
    // An empty result means no order has this ID. The LEFT JOINs still return the order row when
    // it has no lines or no customer.
    const auto lines = db.all(
        QStringLiteral(
            "SELECT oi.Quantity, o.ID AS OrderID, oi.Row, c.ID AS CustomerID, c.Name AS CustomerName, "
            "COALESCE(o.OrderNumber, '') AS OrderNumber, oi.ItemID AS StyleID, oi.ItemName AS StyleName, "
            "oi.ItemDescription AS Description, oi.Size1ID AS BodyFabricID, oi.Size1 AS BodyFabricName, "
            "oi.Size2ID AS PillowFabricID, oi.Size2 AS PillowFabricName, oi.ColorID AS MiscID, oi.Color AS MiscName, "
            "i.CategoryID, COALESCE(ic.Name, '') AS CategoryName, "
            "COALESCE(o.ShipTo, '') AS ShipTo1, COALESCE(o.ShipToAddress1, '') AS ShipTo2, "
            "COALESCE(o.ShipToAddress2, '') AS ShipTo3, COALESCE(o.ShipToCity, '') AS ShipToCity, "
            "COALESCE(o.ShipToState, '') AS ShipToState, COALESCE(o.ShipToZip, '') AS ShipToZip "
            "FROM Orders o LEFT JOIN OrderItems oi ON o.ID = oi.OrderID LEFT JOIN Customer c ON o.CustomerID = c.ID "
            "LEFT JOIN Item i ON i.ID = oi.ItemID LEFT JOIN ItemCategory ic ON ic.ID = i.CategoryID "
            "WHERE o.ID = :id ORDER BY oi.Row"),
        {{":id", orderId}});
    // The run returns before any ticket is created or the order is marked.
    if (lines.empty())
        return run;
    for (const Row& line : lines) {
        // Whole units only: 2.5 makes two tickets; 0, a negative quantity
        // and an order without lines make none.
        const double units = std::floor(ToDouble(line["Quantity"].toString()));
        for (double n = 1; n <= units; ++n) {
            qint64 id = 0;
            // Each ticket commits in its own transaction, so its ID exists before its label is
            // sent. A later send failure removes it with a separate delete.
            db.transact([&] {
                id = db.insert(
                    QStringLiteral(
                        "INSERT INTO ItemSNCS (StyleID, StyleName, Description, CategoryID, CategoryName, BodyFabricID, "
                        "BodyFabricName, PillowFabricID, PillowFabricName, MiscID, MiscName, OrderID, OrderRow, CustomerID, "
                        "CustomerName, OrderNumber, PrintedDate, PrintedBy, LocationID, Shipped, Deleted) VALUES "
                        "(:style, :styleName, :desc, :cat, :catName, :body, :bodyName, :pillow, :pillowName, :misc, "
                        ":miscName, :order, :row, :cust, :custName, :orderNumber, :at, :by, 10, 0, 0)"),
                    {{":style", line["StyleID"]},
                     {":styleName", line["StyleName"]},
                     {":desc", line["Description"]},
                     {":cat", line["CategoryID"]},
                     {":catName", line["CategoryName"]},
                     {":body", line["BodyFabricID"]},
                     {":bodyName", line["BodyFabricName"]},
                     {":pillow", line["PillowFabricID"]},
                     {":pillowName", line["PillowFabricName"]},
                     {":misc", line["MiscID"]},
                     {":miscName", line["MiscName"]},
                     {":order", line["OrderID"]},
                     {":row", line["Row"]},
                     {":cust", line["CustomerID"]},
                     {":custName", line["CustomerName"]},
                     {":orderNumber", line["OrderNumber"]},
                     {":at", Clock::now()},
                     {":by", MainMod::CurrentUserName}});
            });
            CSTicketLabelData label;
            label.ticketId = id;
            label.description = line["Description"].toString();
            label.orderNumber = line["OrderNumber"].toString();
            label.orderId = QString::number(orderId);
            label.shipTo1 = line["ShipTo1"].toString();
            label.shipTo2 = line["ShipTo2"].toString();
            label.shipTo3 = line["ShipTo3"].toString();
            // The last address line reads "City, ST Zip", e.g. "Dayton, OH 45402". The separators
            // appear even when the parts are empty.
            label.shipTo4 = line["ShipToCity"].toString() + QStringLiteral(", ") + line["ShipToState"].toString() +
                            QStringLiteral(" ") + line["ShipToZip"].toString();
            // A sender that holds no function counts as a failed send, so the first ticket is
            // deleted and the run ends with none created.
            if (!send || !send(CSTicketLabel(label))) {
                // No label, no ticket: the shipment screens could never
                // scan it.
                db.exec(QStringLiteral("DELETE FROM ItemSNCS WHERE ID = :id"), {{":id", id}});
                return run;
            }
            ++run.created;
        }
    }
    // This is reached only after every unit of every line got its label.
    db.exec(QStringLiteral("UPDATE Orders SET CSTicketPrinted = 1 WHERE ID = :id"), {{":id", orderId}});
    run.complete = true;
    return run;
}

LabelSender LabelPrinter()
{
    // The printer call's result is the sender's answer, so a false from it stops
    // GenerateCSTickets.
    return [](const QString& label) { return RawPrintToLabelPrinter(label); };
}

CSTicketRun GenerateCSTickets(Db& db, qint64 orderId)
{
    return GenerateCSTickets(db, orderId, LabelPrinter());
}

} // namespace oe::orders
