#pragma once
// What the order screen's EDI tabs show: the header tab (the order's EDI
// columns, the purchase-order header, the ship-to location code and the
// "Misc Info" lines) and the line tab (the purchase-order line, its
// attributes and descriptions, and the order line's acknowledgement note
// and customer tag). Reading only; a missing row leaves its texts empty.
#include "db/Database.h"

#include <QString>

namespace oe::orders {

// An EDI date as the tabs show it: eight characters (CCYYMMDD) as
// MM/DD/CCYY, any other value as it stands, NULL as empty text.
QString EdiDateText(const QVariant& value);

// The order or line number a tab is given as text: the number it spells
// (" 42" and "42.0" read 42, text that is no number reads 0).
qint64 EdiKey(const QString& text);

struct EdiHeaderView {
    QString OrderSource, EDIImportDate, PartnerCode, LocationCode, POType, PODate, VendorNo, ReqShipDate, ReqDelDate,
        CancelDate, RouteByDate, AckDate, AckCode, AckNotes;
    // One line per carrier, carrier account, SCAC code (of every header of
    // the order), flexible field and header text, each ended by CR LF.
    QString MiscInfo;
};
// Empty for an empty order ID.
EdiHeaderView ReadEdiHeader(Db& db, const QString& orderId);

struct EdiLineView {
    QString LineNo, Qty, Price, ConsumerPartNo, VendorPartNo, MfgPartNo, UPCNumber;
    // The line's attributes, then its descriptions, each in ID order and
    // ended by CR LF.
    QString Details;
    QString AckNotes, CustomerTag;
};
// Empty for an empty order ID or line number.
EdiLineView ReadEdiLine(Db& db, const QString& orderId, const QString& row);

} // namespace oe::orders
