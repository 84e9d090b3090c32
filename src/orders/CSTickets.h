#pragma once
// Customer-service tickets: one ItemSNCS row per unit ordered, standing in
// for a serial-numbered unit, each with a label whose Code 39 barcode the
// shipment screens accept in place of a unit's serial label.
#include "db/Database.h"

#include <QString>
#include <functional>

namespace oe::orders {

// "CS" and the ticket ID padded with "0" to 10 digits (longer IDs whole).
QString CSTicketBarcode(qint64 ticketId);

struct CSTicketLabelData {
    qint64 ticketId = 0;
    QString description;
    QString orderNumber;
    QString orderId;
    QString shipTo1, shipTo2, shipTo3, shipTo4;
};
// The ZPL text of one ticket, values escaped by ZplValue.
QString CSTicketLabel(const CSTicketLabelData& d);

// Sends one label to the label printer; false when it did not go out.
using LabelSender = std::function<bool(const QString& label)>;

struct CSTicketRun {
    int created = 0;   // tickets made and printed
    bool complete = false;  // every ticket printed, the order marked
};

// Creates and prints the tickets of every line of the order, line by line
// in row order, one ticket per whole unit ordered, and then marks the order
// (Orders.CSTicketPrinted). Each ticket is stored and then printed; a label
// that does not go out takes its ticket back and stops the run, and the
// order is then left unmarked.
CSTicketRun GenerateCSTickets(Db& db, qint64 orderId, const LabelSender& send);
// The same, printing on this workstation's label printer (LabelPrinterName).
CSTicketRun GenerateCSTickets(Db& db, qint64 orderId);

// This workstation's label printer as a sender.
LabelSender LabelPrinter();

} // namespace oe::orders
