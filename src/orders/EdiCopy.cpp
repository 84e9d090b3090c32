/*
 * Duplicates an order's EDI records for a copy of that order, using INSERT ... SELECT statements.
 * The new EDI_HDR row is written first, and its ID then keys every header-level row. The EDI_DET
 * lines come next, because the line-level tables find their new line by reading the target order's
 * EDI_DET rows. Table and column names come from the fixed lists here, and only the IDs are bound
 * as parameters.
 */
#include "orders/EdiCopy.h"

#include <QStringList>

namespace oe::orders {

namespace {

// The EDI_HDR columns copied alongside the new OrderID. The row's own ID is left for the database
// to assign.
const char* const kHeaderColumns =
    "PartnerGroup, PONumber, PODate, POType, VendorNumber, DeptNumber, Division, ShipmentDate, ArrivalDate, "
    "CancelDate, ShipmentStyle, FOB, TermsTypeCode, TermsDiscPerc, TermsDiscDueDate, TermsDiscDays, TermsNetDays, "
    "TermsDiscAmount, SCACCode, ShipmentSpeed, CarrierAccountNumber, RouteByDate, DocumentType, Completed, "
    "CompletedDate, CompletedBy, ManualControl, ImportNote, EnteredDate, EnteredBy, EditedDate, EditedBy";

// The EDI_DET columns copied alongside the new HDRID and OrderID.
const char* const kLineColumns =
    "Row, PartnerGroup, PONumber, POLineNumber, Qty, Price, ConsumerPartNumber, VendorPartNumber, MfgPartNumber, "
    "UPCNumber, ShipmentDate, ArrivalDate, CancelDate, EnteredDate, EnteredBy";

// A table name and the columns it copies unchanged.
struct Copied {
    const char* table;
    const char* columns;  // besides the keys
};

// Header-level tables, in the order they are copied.
const Copied kHeaderTables[] = {
    {"EDI_ADD", "PartnerGroup, PONumber, Entity, Name, AddressCode, AttentionTo, Address1, Address2, City, State, Zip, "
                "Country, ContactName, ContactPhone, ContactFax, ContactEmail, EnteredDate, EnteredBy, EditedDate, "
                "EditedBy"},
    {"EDI_CON", "PartnerGroup, PONumber, Entity, ContactName, ContactPhone, ContactFax, ContactEmail, EnteredDate, "
                "EnteredBy"},
    {"EDI_HFX", "PartnerGroup, PONumber, Label, FlexValue, EnteredDate, EnteredBy"},
    {"EDI_HTX", "PartnerGroup, PONumber, TextValue, EnteredDate, EnteredBy"},
    {"EDI_SUM", "PartnerGroup, PONumber, TotalLines, TotalQty, TotalPrice, EnteredDate, EnteredBy"},
};

// Line-level tables (Row is among the keys), in the order they are copied.
const Copied kLineTables[] = {
    {"EDI_DES", "PartnerGroup, PONumber, ProductDesc, EnteredDate, EnteredBy"},
    {"EDI_DAD", "PartnerGroup, PONumber, Entity, Name, AddressCode, Address1, Address2, City, State, Zip, ContactName, "
                "ContactPhone, ContactFax, ContactEmail, EnteredDate, EnteredBy"},
    {"EDI_SDQ", "PartnerGroup, PONumber, StoreID01, Qty01, StoreID02, Qty02, StoreID03, Qty03, StoreID04, Qty04, "
                "StoreID05, Qty05, StoreID06, Qty06, StoreID07, Qty07, StoreID08, Qty08, StoreID09, Qty09, StoreID10, "
                "Qty10, EnteredDate, EnteredBy"},
    {"EDI_RFI", "PartnerGroup, PONumber, RFCode, EnteredDate, EnteredBy"},
    {"EDI_SLN", "PartnerGroup, PONumber, ProductAttributes, EnteredDate, EnteredBy"},
    {"EDI_DFX", "PartnerGroup, PONumber, POLineNumber, Label, FlexValue, EnteredDate, EnteredBy"},
    {"EDI_DTX", "PartnerGroup, PONumber, TextValue, EnteredDate, EnteredBy"},
};

// "a, b" as "s.a, s.b".
QString qualified(const char* columns)
{
    // Each name is trimmed, so the space after a comma does not end up inside the qualified name.
    QStringList out;
    for (const QString& c : QString::fromLatin1(columns).split(QLatin1Char(',')))
        out << QStringLiteral("s.") + c.trimmed();
    return out.join(QStringLiteral(", "));
}

} // namespace

bool CopyEDIRows(Db& db, qint64 sourceOrderId, qint64 newOrderId)
{
    bool copied = false;
    db.transact([&] {
        // Set afresh each time the body runs, so only a pass that reaches the end answers true.
        copied = false;
        // A zero ID, or copying an order onto itself, copies nothing.
        if (sourceOrderId == 0 || newOrderId == 0 || sourceOrderId == newOrderId)
            return;
        if (db.one(QStringLiteral("SELECT 1 FROM EDI_HDR WHERE OrderID = :n"), {{":n", newOrderId}}))
            return;
        const QString header = QString::fromLatin1(kHeaderColumns);
        // RETURNING hands back the new header's ID. With no source header the SELECT yields no
        // row, nothing is inserted and created stays empty.
        const std::optional<Row> created =
            db.one(QStringLiteral("INSERT INTO EDI_HDR (OrderID, %1) SELECT :n, %1 FROM EDI_HDR WHERE OrderID = :s "
                                  "ORDER BY ID LIMIT 1 RETURNING ID")
                       .arg(header),
                   {{":n", newOrderId}, {":s", sourceOrderId}});
        if (!created)
            return;
        // Every later statement binds the same three keys: the new header, the new order and the
        // source order.
        const Params keys{{":h", created->value(0).toLongLong()}, {":n", newOrderId}, {":s", sourceOrderId}};
        // ORDER BY ID inserts the copies in the source rows' order, so their new IDs keep the same
        // relative order.
        for (const Copied& t : kHeaderTables)
            db.exec(QStringLiteral("INSERT INTO %1 (HDRID, OrderID, %2) SELECT :h, :n, %2 FROM %1 WHERE OrderID = :s "
                                   "ORDER BY ID")
                        .arg(QString::fromLatin1(t.table), QString::fromLatin1(t.columns)),
                    keys);
        // The lines go in before the line-level tables, because those tables join on these new
        // EDI_DET rows. In that join, a source row whose Row has no new line is dropped, and
        // MIN(ID) picks the first new line when a Row repeats.
        db.exec(QStringLiteral("INSERT INTO EDI_DET (HDRID, OrderID, %1) SELECT :h, :n, %1 FROM EDI_DET WHERE OrderID = :s "
                               "ORDER BY ID")
                    .arg(QString::fromLatin1(kLineColumns)),
                keys);
        // Each row of a source line goes to the new line of the same "#".
        for (const Copied& t : kLineTables)
            db.exec(QStringLiteral("INSERT INTO %1 (HDRID, DETID, OrderID, Row, %2) SELECT :h, d.ID, :n, s.Row, %3 "
                                   "FROM %1 s JOIN (SELECT Row, MIN(ID) AS ID FROM EDI_DET WHERE OrderID = :n GROUP BY Row) d "
                                   "ON d.Row = s.Row WHERE s.OrderID = :s ORDER BY s.ID")
                        .arg(QString::fromLatin1(t.table), QString::fromLatin1(t.columns), qualified(t.columns)),
                    keys);
        // Reached only after every statement has run without throwing.
        copied = true;
    });
    return copied;
}

} // namespace oe::orders
