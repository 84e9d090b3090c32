/*
 * Reads and writes the order screen's EDI and RFI values with single statements against EDI_RFI,
 * Customer, OrderItems and Orders. RfiCodes links each code to the unit carrying its label through
 * CustomerSNLabel. The note builder does plain arithmetic on counts the screen supplies.
 */
#include "orders/EdiPanels.h"

#include "runtime/Clock.h"

namespace oe::orders {

std::vector<RfiCode> RfiCodes(Db& db, qint64 orderId, qint64 lineNumber)
{
    // A code belongs to a label of the same order line with exactly its
    // text (letter case counts).
    const auto rows = db.all(QStringLiteral(
        "SELECT r.ID, h.DocumentType, r.EnteredDate, r.RFCode, COALESCE(r.DoNotUse, 0) AS DoNotUse, "
        "CASE WHEN COALESCE(i.NonInventory, 0) = 0 THEN COALESCE(sn.ID, 0) ELSE COALESCE(cs.ID, 0) END AS VeltraSNID "
        "FROM EDI_RFI r LEFT JOIN EDI_HDR h ON r.HDRID = h.ID "
        "LEFT JOIN CustomerSNLabel l ON r.RFCode = CAST(l.CustomerSN AS TEXT) AND l.OrderID = :o AND l.OrderRow = :row "
        "LEFT JOIN OrderItems oi ON l.OrderID = oi.OrderID AND l.OrderRow = oi.Row "
        "LEFT JOIN Item i ON oi.ItemID = i.ID "
        "LEFT JOIN ItemSN sn ON l.ID = sn.CustomerSNLabelID AND COALESCE(i.NonInventory, 0) = 0 "
        "LEFT JOIN ItemSNCS cs ON l.ID = cs.CustomerSNLabelID AND COALESCE(i.NonInventory, 0) = 1 "
        "WHERE r.OrderID = :o AND r.Row = :row ORDER BY r.RFCode, h.DocumentType, r.EnteredDate, r.ID"),
        {{":o", orderId}, {":row", lineNumber}});
    // A style whose NonInventory is NULL counts as 0 in the query, so its unit is looked up in
    // ItemSN.
    std::vector<RfiCode> out;
    out.reserve(rows.size());
    for (const Row& r : rows) {
        RfiCode c;
        // Columns are read by position, so the SELECT list must keep this order.
        c.ID = r.value(0).toLongLong();
        c.DocumentType = r.value(1).toString();
        c.EnteredDate = toDateTime(r.value(2));
        c.RFCode = r.value(3).toString();
        c.DoNotUse = toFlag(r.value(4));
        c.VeltraSNID = r.value(5).toLongLong();
        out.push_back(c);
    }
    return out;
}

bool UsesCustomerSerials(Db& db, qint64 customerId)
{
    const auto r = db.one(QStringLiteral("SELECT COALESCE(p.UseCustSerial, 0) FROM Customer c "
                                         "LEFT JOIN EDIPartners p ON c.EDIPartnerGroup = p.PartnerCode WHERE c.ID = :id"),
                          {{":id", customerId}});
    // A missing customer row, or a partner without the flag, answers false.
    return r && toFlag(r->value(0));
}

RfiNote MakeRfiNote(bool applies, qint64 ordered, qint64 shipped, int shown, int unusable)
{
    RfiNote note;
    if (!applies)
        return note;
    // For example, ordered 10, shipped 4, with 7 codes shown of which 2 are unusable, gives open 6
    // against usable 5, so mismatch is true.
    const qint64 open = ordered - shipped;
    const qint64 usable = shown - unusable;
    note.caption = QStringLiteral("Total Item quantity is %1 and usable RFI Code quantity is %2.").arg(open).arg(usable);
    note.mismatch = open != usable;
    return note;
}

void SaveRfiDoNotUse(Db& db, qint64 rfiId, bool doNotUse, const QString& user)
{
    // The moment and the user are stamped when the mark is cleared as well as when it is set.
    db.exec(QStringLiteral("UPDATE EDI_RFI SET DoNotUse = :flag, DoNotUseDate = :at, DoNotUseBy = :by WHERE ID = :id"),
            {{":flag", doNotUse}, {":at", Clock::now()}, {":by", user}, {":id", rfiId}});
}

bool SaveEdiLineAckNote(Db& db, qint64 orderId, qint64 row, const QString& note)
{
    // Answers from the number of rows changed: 0 when no line of that order has this Row.
    return db.exec(QStringLiteral("UPDATE OrderItems SET EDIAckNotes = :note WHERE OrderID = :o AND Row = :row"),
                   {{":note", note}, {":o", orderId}, {":row", row}}) > 0;
}

void SaveEdiHeaderAck(Db& db, qint64 orderId, const QString& code, const QString& notes)
{
    // An order ID with no matching row changes nothing, and no error is raised.
    db.exec(QStringLiteral("UPDATE Orders SET EDIAckCode = :code, EDIAckNotes = :notes WHERE ID = :id"),
            {{":code", code}, {":notes", notes}, {":id", orderId}});
}

} // namespace oe::orders
