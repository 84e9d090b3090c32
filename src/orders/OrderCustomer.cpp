/*
 * Reads the order header's customer data and checks whether an order number is taken, each
 * function running its own query or rule without shared state.
 */
#include "orders/OrderCustomer.h"

namespace oe {

std::optional<Row> ReadOrderCustomer(Db& db, qint64 customerId)
{
    // Both joins are LEFT JOINs, so the customer row survives a missing group or price level. The
    // CASE tests the group name's text, not whether the join matched, so a customer with group 'X'
    // and no such group row reads NULL group flags, coalesced to 0.
    return db.one(QStringLiteral(
                      "SELECT Customer.*,"
                      "CASE WHEN COALESCE(Customer.CustomerGroupField,'') <> '' "
                      "THEN COALESCE(CustomerGroupField.ShipHold,0) ELSE COALESCE(Customer.ShipHold,0) END AS ShipHold2,"
                      "CASE WHEN COALESCE(Customer.CustomerGroupField,'') <> '' "
                      "THEN COALESCE(CustomerGroupField.ProductionHold,0) "
                      "ELSE COALESCE(Customer.ProductionHold,0) END AS ProductionHold2,"
                      "COALESCE(PriceLevel.Amount,0) AS PriceLevelAmount "
                      "FROM Customer LEFT JOIN CustomerGroupField ON Customer.CustomerGroupField=CustomerGroupField.Name "
                      "LEFT JOIN PriceLevel ON Customer.PriceLevelID=PriceLevel.ID WHERE Customer.ID = :id"),
                  {{QStringLiteral(":id"), customerId}});
}

QString AppStatusFromHolds(bool productionHold, bool shipHold)
{
    // Production hold is tested first, so a customer on both holds reports "Production Hold".
    if (productionHold)
        return QStringLiteral("Production Hold");
    if (shipHold)
        return QStringLiteral("Ship Hold");
    return QStringLiteral("Approved");
}

bool OrderNumberExists(Db& db, const QString& orderNumber)
{
    // Only whether a row comes back matters; LIMIT 1 stops at the first match when the number
    // repeats.
    return db.one(QStringLiteral("SELECT ID FROM Orders WHERE OrderNumber = :n LIMIT 1"),
                  {{QStringLiteral(":n"), orderNumber}})
        .has_value();
}

} // namespace oe
