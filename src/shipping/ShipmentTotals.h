#pragma once
// The totals of a shipment screen: line extensions, subtotal, cubes,
// weight, seats, cost and pieces from the ship quantities, the discount,
// tariff and material surcharges and tax from the subtotal, and the total;
// and the zone freight of the carrier zones.
#include "db/Database.h"
#include "runtime/Grid.h"

#include <QDate>
#include <QString>
#include <optional>

namespace oe::shipping {

// The totals panel's boxes, as texts.
struct TotalsBoxes {
    QString Freight, Misc, CCFee, MinOrder;  // "This Bill"
    QString Surcharge, MaterialSurcharge, Tax, Total, Subtotal;
    QString Cubes, Weight, Seats, Seats2, SMSeats, TotalCost;
    qint64 Pieces = 0;
};

// What the totals are computed with.
struct TotalsRates {
    double DiscountRate = 0;
    double SurchargeRate = 0;
    double MaterialSurchargeRate = 0;
    bool OverrideDiscount = false;
    bool MaterialSurchargeOverride = false;
    bool Taxable = false;
    QDate ShipDate;
    double TaxRate = 0;
    // Added to the freight before it is rounded for the total.
    double FreightOffset = 0.001;
};

// The day from which the tariff surcharge applies.
QDate TariffSurchargeStart();

// The freight as stored and totalled: the amount plus the offset, rounded
// half to even to cents; 0 for an empty or non-numeric text.
double StoredFreight(const QString& freight, double offset = 0.001);

// Recomputes the extensions of every line and the boxes.
void UpdateTotals(Grid& g, TotalsBoxes& boxes, const TotalsRates& rates);

// The freight billing whose orders zone freight serves.
inline constexpr const char* ZoneFreightBilling = "Prepaid";

struct ZoneFreightInput {
    qint64 CustomerID = 0;  // 0: no customer chosen
    QString SMSeats, Seats2;
    QString FreightBilling;
    QString ShipMethod;
    QString ShipState;
    double FuelSurchargeRate = 0;
};
// The freight of the customer's carrier zone, or nothing when the shipment
// does not qualify (zone, seats, billing or ship method).
std::optional<double> ZoneFreight(Db& db, const ZoneFreightInput& in);

} // namespace oe::shipping
