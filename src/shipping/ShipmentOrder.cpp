/*
 * Reads what a shipment screen needs from an order: the customer's open orders as list text with
 * their IDs, the order's header joined with its customer's surcharge rates and its EDI partner's
 * required documents, the sums earlier shipments billed, and the order's incomplete loads.
 * ThisBill combines the Charges that ReadOrderForShipment puts in OrderForShipment::Order with
 * PreviousBilling's sums to give what the current shipment bills. Every function reads through the
 * Db it is given, and none of them writes.
 */
#include "shipping/ShipmentOrder.h"

#include "runtime/Format.h"
#include "runtime/SharedProcs.h"

namespace oe::shipping {

QString OrderListText(const QString& orderNumber, const QDate& orderDate)
{
    // The date goes through the runtime's "Short Date" format, so an order numbered 1042 shows as
    // "1042 - " followed by that formatted date.
    return orderNumber + QStringLiteral(" - ") + Format(orderDate, QStringLiteral("Short Date"));
}

std::vector<OrderListEntry> OpenOrdersOfCustomer(Db& db, qint64 customerId)
{
    std::vector<OrderListEntry> out;
    // Columns come back as number, ID, date, so value(0) is the text, value(1) the ID and value(2)
    // the date passed to OrderListText.
    for (const Row& r : db.all(QStringLiteral("SELECT OrderNumber, ID, OrderDate FROM Orders WHERE CustomerID = :c "
                                              "AND (Status = 'Open' OR Status = 'Partially Shipped') ORDER BY OrderNumber"),
                               {{":c", customerId}}))
        out.push_back({OrderListText(r.value(0).toString(), toDate(r.value(2))), r.value(1).toLongLong()});
    return out;
}

Charges PreviousBilling(Db& db, qint64 orderId, qint64 exceptShipmentId)
{
    // A shipment without a freight or discount amount billed none.
    const auto r = db.one(QStringLiteral("SELECT COALESCE(SUM(Freight), 0), COALESCE(SUM(Miscellaneous), 0), "
                                         "COALESCE(SUM(COALESCE(CCFee, 0)), 0), COALESCE(SUM(COALESCE(MinOrderFee, 0)), 0) "
                                         "FROM Shipment WHERE OrderID = :o AND ID <> :x"),
                          {{":o", orderId}, {":x", exceptShipmentId}});
    // The aggregate always returns one row, so r is never empty here; the outer COALESCE turns the
    // NULL that SUM gives over no other shipments into 0, and the sums are turned into text with
    // CStr.
    return {CStr(r->value(0).toDouble()), CStr(r->value(1).toDouble()), CStr(r->value(2).toDouble()),
            CStr(r->value(3).toDouble())};
}

Charges ThisBill(const Charges& order, const Charges& previous)
{
    // The remaining amount is the order's less what was billed before, floored at zero: order
    // freight 50 and 20 billed before gives CStr(30), while 60 billed before gives "0.00".
    const auto above = [](const QString& a, const QString& b) {
        const double d = ToDouble(a) - ToDouble(b);
        return d > 0 ? CStr(d) : QStringLiteral("0.00");
    };
    // The discount is kept only while it stays below zero: order -10 and -4 billed before leaves
    // -6, shown as CStr(-6); with -10 already billed the difference is 0 and "0.00" is shown.
    const double misc = ToDouble(order.Misc) - ToDouble(previous.Misc);
    return {above(order.Freight, previous.Freight), misc < 0 ? CStr(misc) : QStringLiteral("0.00"),
            above(order.CCFee, previous.CCFee), above(order.MinOrder, previous.MinOrder)};
}

bool IsOrderOnHold(const QString& appStatus)
{
    // The comparison is exact and case-sensitive, so only these three spellings count as on hold.
    return appStatus == QLatin1String("Production Hold") || appStatus == QLatin1String("Ship Hold")
        || appStatus == QLatin1String("Held");
}

std::optional<OrderForShipment> ReadOrderForShipment(Db& db, qint64 orderId)
{
    // Both joins are LEFT JOINs, so an order without a customer row or without an EDI partner
    // still reads, and the COALESCEs give it rates of 0 and no documents.
    const auto r = db.one(
        QStringLiteral(
            "SELECT o.ID, o.CustomerID, o.AppStatus, o.FreightBilling, o.LocationID, o.FOB, o.ShipTo, o.ShipToAddress1, "
            "o.ShipToAddress2, o.ShipToCity, o.ShipToState, o.ShipToZip, o.BillTo, o.BillToAddress1, o.BillToAddress2, "
            "o.BillToCity, o.BillToState, o.BillToZip, o.Tax, o.OrderDate, o.ShipMethod, o.TermsID, o.Freight, "
            "o.Miscellaneous, o.CCFee, o.MinOrderFee, o.Memo, o.SubTotal, o.OrderSource, "
            "COALESCE(c.SurchargePercent, 0) AS SurchargePercent, "
            "COALESCE(c.MaterialSurchargePercent, 0) AS MaterialSurchargePercent, "
            "COALESCE(e.DocsRequired, '') AS EDIDocsRequired "
            "FROM Orders o LEFT JOIN Customer c ON o.CustomerID = c.ID "
            "LEFT JOIN EDIPartners e ON c.EDIPartnerGroup = e.PartnerCode WHERE o.ID = :o"),
        {{":o", orderId}});
    if (!r)
        return std::nullopt;
    // Columns are read by name and turned into text with CStr; amount substitutes "0" for empty
    // text.
    const auto s = [&](const char* col) { return CStr(r->value(QString::fromLatin1(col))); };
    const auto amount = [&](const char* col) {
        const QString t = s(col);
        return t.isEmpty() ? QStringLiteral("0") : t;
    };
    OrderForShipment o;
    o.ID = orderId;
    o.CustomerID = r->value("CustomerID").toLongLong();
    o.AppStatus = s("AppStatus");
    o.FreightBilling = s("FreightBilling");
    if (!r->isNull("LocationID"))
        o.LocationID = r->value("LocationID").toLongLong();
    o.FOB = s("FOB");
    o.ShipTo = s("ShipTo");
    o.ShipToAddress1 = s("ShipToAddress1");
    o.ShipToAddress2 = s("ShipToAddress2");
    o.ShipToCity = s("ShipToCity");
    o.ShipToState = s("ShipToState");
    o.ShipToZip = s("ShipToZip");
    o.BillTo = s("BillTo");
    o.BillToAddress1 = s("BillToAddress1");
    o.BillToAddress2 = s("BillToAddress2");
    o.BillToCity = s("BillToCity");
    o.BillToState = s("BillToState");
    o.BillToZip = s("BillToZip");
    // Any non-zero stored Tax makes the order taxable.
    o.Taxable = r->value("Tax").toDouble() != 0;
    o.OrderDate = toDate(r->value("OrderDate"));
    // A NULL ship method leaves the optional empty, which callers can tell apart from an empty
    // string.
    if (!r->isNull("ShipMethod"))
        o.ShipMethod = s("ShipMethod");
    if (!r->isNull("TermsID"))
        o.TermsID = r->value("TermsID").toLongLong();
    o.Order = {amount("Freight"), amount("Miscellaneous"), CStr(ToDouble(s("CCFee"))), CStr(ToDouble(s("MinOrderFee")))};
    o.Memo = s("Memo");
    const double subtotal = ToDouble(s("SubTotal"));
    // For example, Miscellaneous -25 over a subtotal of 500 gives -0.05; a subtotal of 0 gives 0
    // instead of a division by zero.
    o.DiscountRate = subtotal == 0 ? 0 : ToDouble(s("Miscellaneous")) / subtotal;
    o.OrderSource = s("OrderSource");
    o.EDIDocs = s("EDIDocsRequired");
    o.SurchargeRate = r->value("SurchargePercent").toDouble();
    o.MaterialSurchargeRate = r->value("MaterialSurchargePercent").toDouble();
    return o;
}

std::vector<qint64> OpenLoadsOfOrder(Db& db, qint64 orderId)
{
    std::vector<qint64> out;
    // The LEFT JOIN with COALESCE counts a load item whose load row is missing, or whose Complete
    // is NULL, as open; items without a load are dropped, and DISTINCT lists each load once.
    for (const Row& r : db.all(QStringLiteral("SELECT DISTINCT li.LoadID FROM LoadItems li LEFT JOIN Loads ON li.LoadID = Loads.ID "
                                              "WHERE li.OrderID = :o AND COALESCE(Loads.Complete, 0) = 0 "
                                              "AND li.LoadID IS NOT NULL ORDER BY li.LoadID"),
                               {{":o", orderId}}))
        out.push_back(r.value(0).toLongLong());
    return out;
}

} // namespace oe::shipping
