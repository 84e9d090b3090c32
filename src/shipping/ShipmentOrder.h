#pragma once
// Bringing an order onto a shipment screen: the customer's open orders,
// the order's header, what is left to bill of its charges after earlier
// shipments, and its open loads.
#include "db/Database.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace oe::shipping {

struct OrderListEntry {
    QString Text;  // number, " - ", the order date
    qint64 ID = 0;
};
// The customer's orders that are 'Open' or 'Partially Shipped', by number.
std::vector<OrderListEntry> OpenOrdersOfCustomer(Db& db, qint64 customerId);
// The text an order shows in the order list.
QString OrderListText(const QString& orderNumber, const QDate& orderDate);

// The four charges of an order, as the "Order Amt.", "Prev. Billed" and
// "This Bill" columns show them.
struct Charges {
    QString Freight, Misc, CCFee, MinOrder;
};
// What earlier shipments of the order billed (held ones included); a
// shipment to leave out may be given.
Charges PreviousBilling(Db& db, qint64 orderId, qint64 exceptShipmentId = 0);
// What is left to bill: the order's amount less what was billed before,
// when above 0 ("0.00" otherwise); the discount, a negative amount, when
// below 0.
Charges ThisBill(const Charges& order, const Charges& previous);

// The AppStatus values that keep an order from shipping.
bool IsOrderOnHold(const QString& appStatus);

struct OrderForShipment {
    qint64 ID = 0;
    qint64 CustomerID = 0;
    QString AppStatus;
    QString FreightBilling;
    std::optional<qint64> LocationID;
    QString FOB;
    QString ShipTo, ShipToAddress1, ShipToAddress2, ShipToCity, ShipToState, ShipToZip;
    QString BillTo, BillToAddress1, BillToAddress2, BillToCity, BillToState, BillToZip;
    bool Taxable = false;
    QDate OrderDate;
    std::optional<QString> ShipMethod;  // nothing: NULL
    std::optional<qint64> TermsID;
    Charges Order;
    QString Memo;
    double DiscountRate = 0;
    QString OrderSource;
    QString EDIDocs;
    double SurchargeRate = 0;
    double MaterialSurchargeRate = 0;
};
// The order with its customer's rates and its EDI partner's documents;
// nothing when there is no such order.
std::optional<OrderForShipment> ReadOrderForShipment(Db& db, qint64 orderId);

// The order's loads that are not complete, by ID.
std::vector<qint64> OpenLoadsOfOrder(Db& db, qint64 orderId);

} // namespace oe::shipping
