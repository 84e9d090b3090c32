#pragma once
// The shipment scanners' raw log: every unit barcode the scanners take and
// every order number typed into a shipment screen, written before the input
// is looked at. The scan-history report parses ScanNotes, so its text is
// fixed: "Shipment ID: <shipment> Order ID: <order>".
#include "db/Database.h"

#include <QString>

namespace oe::shipping {

// The ScanFrom texts of the callers.
inline const QString kShipmentScanner = QStringLiteral("Shipment Scanner");
inline const QString kShipmentScannerRemove = QStringLiteral("Shipment Scanner Remove");
inline const QString kShipmentEntryOrderId = QStringLiteral("Shipment Entry - Order ID");

// "Shipment ID: " + shipment + " Order ID: " + order, single blanks.
QString ShipScanNotes(const QString& shipmentId, const QString& orderId);

// Writes one ShipScanLog row: the server's time, the texts as they are, and
// the signed-in user. A failing insert throws to the caller.
void LogShipScan(Db& db, const QString& from, const QString& data, const QString& notes);

} // namespace oe::shipping
