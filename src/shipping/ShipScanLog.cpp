/*
 * Writes rows of the shipment scanners' raw log and builds the notes text they carry.
 */
#include "shipping/ShipScanLog.h"

#include "app/MainMod.h"

namespace oe::shipping {

QString ShipScanNotes(const QString& shipmentId, const QString& orderId)
{
    // Before the first save an empty shipment gives "Shipment ID:  Order ID: 12", with two blanks.
    return QStringLiteral("Shipment ID: ") + shipmentId + QStringLiteral(" Order ID: ") + orderId;
}

void LogShipScan(Db& db, const QString& from, const QString& data, const QString& notes)
{
    // NULL texts are stored as empty strings, never as NULL.
    const auto orEmpty = [](const QString& v) { return v.isNull() ? QStringLiteral("") : v; };
    db.exec(QStringLiteral("INSERT INTO ShipScanLog (ScanDate, ScanFrom, ScanData, ScanNotes, CurrentUser) "
                           "VALUES (%1, :from, :data, :notes, :user)")
                .arg(db.dialect().now()),
            {{":from", orEmpty(from)},
             {":data", orEmpty(data)},
             {":notes", orEmpty(notes)},
             {":user", orEmpty(MainMod::CurrentUserName)}});
}

} // namespace oe::shipping
