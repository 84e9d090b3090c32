/*
 * Reads one saved shipment, with its order, customer, invoice and EDI partner data, into a
 * SavedShipment, and picks the ship date a reopened shipment shows. Two helpers turn each column
 * of the read row into the field's form: text with a fallback, or an optional whole-number ID.
 */
#include "shipping/ShipmentOpen.h"

#include "runtime/Format.h"
#include "runtime/SharedProcs.h"

namespace oe::shipping {

namespace {

// The column's text, or `empty` when the column is NULL or its text is empty, so both cases get
// the same fallback.
QString textOr(const Row& r, const char* column, const QString& empty)
{
    const QVariant v = r.value(QString::fromLatin1(column));
    const QString t = v.isNull() ? QString() : CStr(v);
    return t.isEmpty() ? empty : t;
}

// No value for a NULL column; otherwise the column's text is read as a number and made whole, so
// an ID held as text still yields a number.
std::optional<qint64> idOf(const Row& r, const char* column)
{
    const QVariant v = r.value(QString::fromLatin1(column));
    if (v.isNull())
        return std::nullopt;
    return ToWhole(ToDouble(CStr(v)));
}

} // namespace

std::optional<SavedShipment> ReadSavedShipment(Db& db, qint64 shipmentId)
{
    // Every join is LEFT, so a shipment with no order, customer, invoice or partner still gives a
    // row, with NULLs in those columns; the COALESCEs give those columns their defaults.
    const auto r = db.one(
        QStringLiteral(
            "SELECT s.ID, s.OrderID, s.CustomerID, s.LocationID, s.LoadID, s.ShipDate, s.Held, s.Tax, s.Revision, "
            "s.TrackNumber, s.Freight, s.Miscellaneous, s.CCFee, s.MinOrderFee, s.ShipMethod, s.FOB, s.Memo, s.ShipTo, "
            "s.ShipToAddress1, s.ShipToAddress2, s.ShipToCity, s.ShipToState, s.ShipToZip, s.BillTo, s.BillToAddress1, "
            "s.BillToAddress2, s.BillToCity, s.BillToState, s.BillToZip, s.TrailerNumber, s.SealNumber, "
            "s.TrailerWeight, s.SMSeats, s.Notes, COALESCE(o.OrderSource, '') AS OrderSource, "
            "COALESCE(p.DocsRequired, '') AS EDIDocsRequired, o.OrderDate, o.OrderNumber, o.Freight AS OrderFreight, "
            "o.Miscellaneous AS OrderMisc, o.TermsID, o.SubTotal AS OrderSubtotal, o.FreightBilling, "
            "COALESCE(c.SurchargePercent, 0) AS SurchargePercent, "
            "COALESCE(c.MaterialSurchargePercent, 0) AS MaterialSurchargePercent, "
            "COALESCE(i.TavrinExport, 0) AS TavrinExport, COALESCE(i.TavrinReady, 0) AS TavrinReady "
            "FROM Shipment s LEFT JOIN Orders o ON s.OrderID = o.ID LEFT JOIN Customer c ON s.CustomerID = c.ID "
            "LEFT JOIN Invoice i ON s.ID = i.ShipmentID LEFT JOIN EDIPartners p ON c.EDIPartnerGroup = p.PartnerCode "
            "WHERE s.ID = :id LIMIT 1"),
        {{":id", shipmentId}});
    // No shipment has that ID.
    if (!r)
        return std::nullopt;
    SavedShipment s;
    s.ID = shipmentId;
    // A missing order or customer becomes 0, while LocationID, LoadID and TermsID stay without a
    // value, so callers can tell "none" apart.
    s.OrderID = idOf(*r, "OrderID").value_or(0);
    s.CustomerID = idOf(*r, "CustomerID").value_or(0);
    s.LocationID = idOf(*r, "LocationID");
    s.LoadID = idOf(*r, "LoadID");
    s.OrderSource = textOr(*r, "OrderSource", {});
    s.EDIDocs = textOr(*r, "EDIDocsRequired", {});
    s.FreightBilling = textOr(*r, "FreightBilling", {});
    s.OrderNumber = textOr(*r, "OrderNumber", {});
    s.OrderDate = r->value(QStringLiteral("OrderDate")).toDate();
    s.TavrinExport = r->value(QStringLiteral("TavrinExport")).toBool();
    s.TavrinReady = r->value(QStringLiteral("TavrinReady")).toBool();
    s.ShipDate = r->value(QStringLiteral("ShipDate")).toDate();
    s.Held = r->value(QStringLiteral("Held")).toBool();
    s.Tax = ToDouble(textOr(*r, "Tax", {}));
    s.Revision = textOr(*r, "Revision", {});
    s.TrackNumber = textOr(*r, "TrackNumber", {});
    // Money fields show "0" rather than an empty box; the two fees are also read as numbers and
    // written back as text.
    s.OrderFreight = textOr(*r, "OrderFreight", QStringLiteral("0"));
    s.OrderMisc = textOr(*r, "OrderMisc", QStringLiteral("0"));
    s.Freight = textOr(*r, "Freight", QStringLiteral("0"));
    s.Miscellaneous = textOr(*r, "Miscellaneous", QStringLiteral("0"));
    s.CCFee = CStr(ToDouble(textOr(*r, "CCFee", QStringLiteral("0"))));
    s.MinOrderFee = CStr(ToDouble(textOr(*r, "MinOrderFee", QStringLiteral("0"))));
    s.ShipMethod = textOr(*r, "ShipMethod", {});
    s.FOB = textOr(*r, "FOB", {});
    s.Memo = textOr(*r, "Memo", {});
    s.ShipTo = textOr(*r, "ShipTo", {});
    s.ShipToAddress1 = textOr(*r, "ShipToAddress1", {});
    s.ShipToAddress2 = textOr(*r, "ShipToAddress2", {});
    s.ShipToCity = textOr(*r, "ShipToCity", {});
    s.ShipToState = textOr(*r, "ShipToState", {});
    s.ShipToZip = textOr(*r, "ShipToZip", {});
    s.BillTo = textOr(*r, "BillTo", {});
    s.BillToAddress1 = textOr(*r, "BillToAddress1", {});
    s.BillToAddress2 = textOr(*r, "BillToAddress2", {});
    s.BillToCity = textOr(*r, "BillToCity", {});
    s.BillToState = textOr(*r, "BillToState", {});
    s.BillToZip = textOr(*r, "BillToZip", {});
    s.TermsID = idOf(*r, "TermsID");
    s.TrailerNumber = textOr(*r, "TrailerNumber", {});
    s.SealNumber = textOr(*r, "SealNumber", {});
    s.TrailerWeight = textOr(*r, "TrailerWeight", {});
    s.SMSeats = textOr(*r, "SMSeats", {});
    s.Notes = textOr(*r, "Notes", {});
    const double subtotal = ToDouble(textOr(*r, "OrderSubtotal", {}));
    // The order's miscellaneous amount as a share of its subtotal: misc -50 on a subtotal of 1000
    // gives -0.05. A zero subtotal gives 0 rather than a division by zero.
    s.DiscountRate = subtotal != 0 ? ToDouble(s.OrderMisc) / subtotal : 0;
    // The customer's percents are kept as read, not divided by 100.
    s.SurchargeRate = ToDouble(textOr(*r, "SurchargePercent", {}));
    s.MaterialSurchargeRate = ToDouble(textOr(*r, "MaterialSurchargePercent", {}));
    return s;
}

// A held shipment, or one with no saved date, reopens dated `today`; any other keeps its saved
// ship date.
QDate ReopenedShipDate(const SavedShipment& s, const QDate& today)
{
    return (s.Held || s.ShipDate.isNull()) ? today : s.ShipDate;
}

} // namespace oe::shipping
