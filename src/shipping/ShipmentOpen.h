#pragma once
// A saved shipment as the shipment screen shows it again: its header with
// its order's source, date, number, freight, discount, terms and subtotal,
// its customer's surcharge rates, whether its invoice went to the outside
// accounting program, and its EDI partner's documents.
#include "db/Database.h"

#include <QDate>
#include <QString>
#include <optional>

namespace oe::shipping {

struct SavedShipment {
    qint64 ID = 0;
    qint64 OrderID = 0;     // the shipment's own
    qint64 CustomerID = 0;  // the shipment's own
    std::optional<qint64> LocationID;
    std::optional<qint64> LoadID;
    QString OrderSource, EDIDocs, FreightBilling;
    QString OrderNumber;
    QDate OrderDate;
    bool TavrinExport = false, TavrinReady = false;
    QDate ShipDate;  // null when none
    bool Held = false;
    double Tax = 0;
    QString Revision;     // empty when none
    QString TrackNumber;  // as stored, empty when none
    QString OrderFreight, OrderMisc;
    QString Freight, Miscellaneous, CCFee, MinOrderFee;
    QString ShipMethod;   // empty when none
    QString FOB, Memo;
    QString ShipTo, ShipToAddress1, ShipToAddress2, ShipToCity, ShipToState, ShipToZip;
    QString BillTo, BillToAddress1, BillToAddress2, BillToCity, BillToState, BillToZip;
    std::optional<qint64> TermsID;  // the order's
    QString TrailerNumber, SealNumber, TrailerWeight, SMSeats, Notes;
    // The order's discount over its subtotal; 0 for a subtotal of 0.
    double DiscountRate = 0;
    double SurchargeRate = 0, MaterialSurchargeRate = 0;

    // Whether the invoice went to, or is ready for, the accounting program.
    bool SentToAccounting() const { return TavrinExport || TavrinReady; }
};

// The shipment; nothing when there is no such shipment.
std::optional<SavedShipment> ReadSavedShipment(Db& db, qint64 shipmentId);

// The ship date a reopened shipment shows: today's for a held one or one
// without a date, its own otherwise.
QDate ReopenedShipDate(const SavedShipment& s, const QDate& today);

} // namespace oe::shipping
