#pragma once
// What the order screen's EDI and RFI panels read and write: the retailer
// serial codes of one order line with their state, the partner switch, the
// note comparing a line's open quantity with its usable codes, the
// "Do Not Use" mark and the acknowledgement code and notes for the partner.
#include "db/Database.h"

#include <QDateTime>
#include <QString>
#include <vector>

namespace oe::orders {

struct RfiCode {
    qint64 ID = 0;
    QString DocumentType;  // empty when the code's EDI document is gone
    QDateTime EnteredDate;
    QString RFCode;
    bool DoNotUse = false;
    // The unit carrying the code's label: an ItemSN row for an inventory
    // style, an ItemSNCS row for a non-inventory style; 0 when none.
    qint64 VeltraSNID = 0;
    // Marked "Do Not Use" or already on a unit.
    bool unusable() const { return DoNotUse || VeltraSNID > 0; }
};

// Every code of one order line, by code, document type, date received and ID.
std::vector<RfiCode> RfiCodes(Db& db, qint64 orderId, qint64 lineNumber);

// True when the customer's trading partner puts its own serial label on
// every unit (EDIPartners.UseCustSerial); no partner counts as off.
bool UsesCustomerSerials(Db& db, qint64 customerId);

struct RfiNote {
    QString caption;  // empty when the note does not apply
    bool mismatch = false;  // shown in red: the counts differ
};
// The note of a line: open quantity (ordered less shipped) against the
// usable codes shown.
RfiNote MakeRfiNote(bool applies, qint64 ordered, qint64 shipped, int shown, int unusable);

// Stores the "Do Not Use" choice of a code, with the moment and the user,
// whichever way the box is set.
void SaveRfiDoNotUse(Db& db, qint64 rfiId, bool doNotUse, const QString& user);
// The acknowledgement note of one stored order line; false when the line
// is not stored yet (it reaches the database with the order's save).
bool SaveEdiLineAckNote(Db& db, qint64 orderId, qint64 row, const QString& note);
// The acknowledgement code and note of the order.
void SaveEdiHeaderAck(Db& db, qint64 orderId, const QString& code, const QString& notes);

} // namespace oe::orders
