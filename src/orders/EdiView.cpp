/*
 * Each reader turns the text keys into numbers with EdiKey once and binds the same parameters to
 * every one of its queries. Single-row lookups take the row with the lowest ID, and repeating rows
 * are appended to one accumulated text in a fixed order of tables. A field is filled only when its
 * query returns a row, so the view starts empty and any missing table leaves just its own fields
 * blank. The two readers are independent, and neither writes anything.
 */
#include "orders/EdiView.h"

#include "runtime/Format.h"
#include "runtime/SharedProcs.h"

namespace oe::orders {

namespace {

// Appended after every accumulated line, the last one included, so a non-empty MiscInfo or Details
// always ends with CR LF.
const QString kCrLf = QStringLiteral("\r\n");

// Reads the named column of the row and passes it through CStr, the conversion every shown value
// here goes through.
QString text(const Row& r, const char* column) { return CStr(r.value(QLatin1String(column))); }

// The changed value of a purchase-order change when there is one, else the
// value first sent.
QString changedOr(const Row& r, const char* changed, const char* first)
{
    // An empty changed value, whether stored as NULL or as '', falls back to the first one: change
    // "12" over sent "10" gives "12", and an empty change over "10" gives "10".
    const QString c = text(r, changed);
    return c.isEmpty() ? text(r, first) : c;
}

} // namespace

QString EdiDateText(const QVariant& value)
{
    const QString t = CStr(value);
    // Only the length is checked, not whether the characters are digits, so a seven- or
    // ten-character value is shown exactly as stored.
    if (t.size() != 8)
        return t;
    // Rearranges by position: "ABCDEFGH" becomes "EF/GH/ABCD".
    return t.mid(4, 2) + QLatin1Char('/') + t.mid(6, 2) + QLatin1Char('/') + t.left(4);
}

// Parsing through a double first lets decimal text through as well as whole numbers; what happens
// to a fraction is up to ToWhole.
qint64 EdiKey(const QString& text) { return ToWhole(ToDouble(text)); }

EdiHeaderView ReadEdiHeader(Db& db, const QString& orderId)
{
    EdiHeaderView v;
    // Returns before any query runs, so no lookup is made under key 0.
    if (orderId.isEmpty())
        return v;
    const Params o{{":o", EdiKey(orderId)}};
    // A missing Orders row leaves only these five fields empty; the EDI queries below still run
    // under the same key.
    if (const auto r = db.one(QStringLiteral("SELECT OrderSource, EDIImportDate, EDIAckDate, EDIAckCode, EDIAckNotes "
                                             "FROM Orders WHERE ID = :o"),
                              o)) {
        v.OrderSource = text(*r, "OrderSource");
        v.EDIImportDate = text(*r, "EDIImportDate");
        v.AckDate = text(*r, "EDIAckDate");
        v.AckCode = text(*r, "EDIAckCode");
        v.AckNotes = text(*r, "EDIAckNotes");
    }
    // Only the first header row fills these fields, while the SCAC loop further down reads every
    // header row of the order.
    if (const auto h = db.one(QStringLiteral("SELECT PartnerGroup, POType, VendorNumber, PODate, ShipmentDate, "
                                             "ArrivalDate, CancelDate, RouteByDate, ShipmentSpeed, CarrierAccountNumber "
                                             "FROM EDI_HDR WHERE OrderID = :o ORDER BY ID LIMIT 1"),
                              o)) {
        v.PartnerCode = text(*h, "PartnerGroup");
        v.POType = text(*h, "POType");
        v.VendorNo = text(*h, "VendorNumber");
        // The raw value goes to EdiDateText rather than through text(), so the CCYYMMDD
        // rearrangement applies.
        v.PODate = EdiDateText(h->value(QStringLiteral("PODate")));
        v.ReqShipDate = EdiDateText(h->value(QStringLiteral("ShipmentDate")));
        v.ReqDelDate = EdiDateText(h->value(QStringLiteral("ArrivalDate")));
        v.CancelDate = EdiDateText(h->value(QStringLiteral("CancelDate")));
        v.RouteByDate = EdiDateText(h->value(QStringLiteral("RouteByDate")));
        // The carrier lines are the first ones in MiscInfo, because nothing has been appended to
        // it before this block.
        if (const QString c = text(*h, "ShipmentSpeed"); !c.isEmpty())
            v.MiscInfo += QStringLiteral("Carrier: ") + c + kCrLf;
        if (const QString a = text(*h, "CarrierAccountNumber"); !a.isEmpty())
            v.MiscInfo += QStringLiteral("Carrier Acct#: ") + a + kCrLf;
    }
    // Entity is compared with the literal 'SHIPTO', and only the lowest-ID address of that entity
    // gives the location code.
    if (const auto a = db.one(QStringLiteral("SELECT AddressCode FROM EDI_ADD WHERE OrderID = :o AND Entity = 'SHIPTO' "
                                             "ORDER BY ID LIMIT 1"),
                              o))
        v.LocationCode = text(*a, "AddressCode");
    // NULL and empty codes are filtered in SQL, so no bare "Carrier SCAC: " line appears.
    for (const Row& r : db.all(QStringLiteral("SELECT SCACCode FROM EDI_HDR WHERE OrderID = :o AND "
                                              "COALESCE(SCACCode, '') <> '' ORDER BY ID"),
                               o))
        v.MiscInfo += QStringLiteral("Carrier SCAC: ") + text(r, "SCACCode") + kCrLf;
    // The label and the value are joined by one space, e.g. "Dept 42".
    for (const Row& r : db.all(QStringLiteral("SELECT Label, FlexValue FROM EDI_HFX WHERE OrderID = :o AND "
                                              "COALESCE(FlexValue, '') <> '' ORDER BY ID"),
                               o))
        v.MiscInfo += text(r, "Label") + QLatin1Char(' ') + text(r, "FlexValue") + kCrLf;
    for (const Row& r : db.all(QStringLiteral("SELECT TextValue FROM EDI_HTX WHERE OrderID = :o AND "
                                              "COALESCE(TextValue, '') <> '' ORDER BY ID"),
                               o))
        v.MiscInfo += text(r, "TextValue") + kCrLf;
    return v;
}

// Follows the same pattern as the header reader, keyed by order and line number: the first EDI
// detail row, then the repeating attribute and description rows, then the order's own line.
EdiLineView ReadEdiLine(Db& db, const QString& orderId, const QString& row)
{
    EdiLineView v;
    if (orderId.isEmpty() || row.isEmpty())
        return v;
    const Params p{{":o", EdiKey(orderId)}, {":r", EdiKey(row)}};
    if (const auto d = db.one(QStringLiteral("SELECT POLineNumber, Qty, Price, POCQty860, POCPrice860, "
                                             "ConsumerPartNumber, VendorPartNumber, MfgPartNumber, UPCNumber "
                                             "FROM EDI_DET WHERE OrderID = :o AND Row = :r ORDER BY ID LIMIT 1"),
                              p)) {
        // The 860 change columns win over the sent price and quantity whenever they hold text.
        v.Price = changedOr(*d, "POCPrice860", "Price");
        v.ConsumerPartNo = text(*d, "ConsumerPartNumber");
        v.VendorPartNo = text(*d, "VendorPartNumber");
        v.MfgPartNo = text(*d, "MfgPartNumber");
        v.UPCNumber = text(*d, "UPCNumber");
        v.LineNo = text(*d, "POLineNumber");
        v.Qty = changedOr(*d, "POCQty860", "Qty");
    }
    for (const Row& r : db.all(QStringLiteral("SELECT ProductAttributes FROM EDI_SLN WHERE OrderID = :o AND Row = :r "
                                              "ORDER BY ID"),
                               p))
        v.Details += text(r, "ProductAttributes") + kCrLf;
    // The descriptions are appended after all the attributes, not interleaved with them by ID.
    for (const Row& r :
         db.all(QStringLiteral("SELECT ProductDesc FROM EDI_DES WHERE OrderID = :o AND Row = :r ORDER BY ID"), p))
        v.Details += text(r, "ProductDesc") + kCrLf;
    // The acknowledgement note and customer tag come from the order's own line in OrderItems, not
    // from the EDI tables.
    if (const auto l = db.one(QStringLiteral("SELECT EDIAckNotes, EDICustomerTag FROM OrderItems WHERE OrderID = :o "
                                             "AND Row = :r ORDER BY ID LIMIT 1"),
                              p)) {
        v.AckNotes = text(*l, "EDIAckNotes");
        v.CustomerTag = text(*l, "EDICustomerTag");
    }
    return v;
}

} // namespace oe::orders
