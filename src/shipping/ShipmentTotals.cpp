/*
 * Computes a shipment screen's totals from its lines grid, and the zone freight from the
 * customer's zone and a state's rate brackets. UpdateTotals writes each line's extensions back
 * into the grid and sums them. It then derives the discount, surcharges, tax and total from the
 * subtotal, passing the freight through StoredFreight so the total counts it as stored.
 * ZoneFreight returns nothing whenever the shipment does not qualify.
 */
#include "shipping/ShipmentTotals.h"

#include "runtime/Format.h"
#include "runtime/Money.h"
#include "runtime/SharedProcs.h"
#include "shipping/ShipmentGrid.h"

namespace oe::shipping {

QDate TariffSurchargeStart()
{
    return QDate(2018, 10, 15);
}

// A text that does not parse counts as 0, which is then offset and rounded. Example: "12.5" with
// the default offset gives 12.501, stored as 12.50; "0.125" with offset 0 rounds half to even to
// 0.12.
double StoredFreight(const QString& freight, double offset)
{
    double v = 0;
    if (!ParseNumber(freight, &v))
        v = 0;
    return RoundHalfEven(v + offset, 2);
}

void UpdateTotals(Grid& g, TotalsBoxes& b, const TotalsRates& rates)
{
    // Each running value is kept as the plain text the box shows.
    double subtotal = 0, cubes = 0, weight = 0, cost = 0, seats = 0, seats2 = 0;
    // Each addition goes through text and back, so the running sum keeps only what its text shows.
    const auto add = [](double& sum, double v) { sum = Val(CStr(sum + v)); };
    qint64 pieces = 0;
    g.setRedraw(false);
    for (int r = 1; r < g.Rows(); ++r) {
        const double q = CellNumber(g, r, ShipCol::ThisShipment);
        const double price = CellNumber(g, r, ShipCol::PriceEach);
        const double cubesEach = CellNumber(g, r, ShipCol::CubesEach);
        const double weightEach = CellNumber(g, r, ShipCol::WeightEach);
        g.setTextMatrix(r, ShipCol::PriceExt, CStr(q * price));
        g.setTextMatrix(r, ShipCol::CubesExt, CStr(q * cubesEach));
        g.setTextMatrix(r, ShipCol::WeightExt, CStr(q * weightEach));
        g.setTextMatrix(r, ShipCol::CostExt, CStr(q * CellNumber(g, r, ShipCol::CostEach)));
        add(subtotal, price * q);
        add(cubes, cubesEach * q);
        add(weight, weightEach * q);
        // Cost sums the CostExt text just written for this row, not the raw product.
        add(cost, CellNumber(g, r, ShipCol::CostExt));
        add(seats, CellNumber(g, r, ShipCol::SeatsEach) * q);
        add(seats2, CellNumber(g, r, ShipCol::AltSeatsEach) * q);
        pieces = CInt(double(pieces) + q);
    }
    g.setRedraw(true);
    b.Cubes = CStr(cubes);
    b.Weight = CStr(weight);
    b.TotalCost = CStr(cost);
    b.Seats = CStr(seats);
    b.Seats2 = CStr(seats2);
    // An overridden discount keeps what the box holds and still enters the total.
    if (!rates.OverrideDiscount)
        b.Misc = CStr(RoundHalfEven(subtotal * rates.DiscountRate, 2));
    // An invalid ship date, or one before the start day, gives a surcharge of 0.00.
    if (rates.ShipDate.isValid() && rates.ShipDate >= TariffSurchargeStart())
        b.Surcharge = CStr(RoundHalfEven(subtotal * rates.SurchargeRate, 2));
    else
        b.Surcharge = QStringLiteral("0.00");
    if (!rates.MaterialSurchargeOverride)
        b.MaterialSurcharge = CStr(RoundHalfEven(subtotal * rates.MaterialSurchargeRate, 2));
    b.Tax = rates.Taxable ? CStr(RoundHalfEven(subtotal * rates.TaxRate, 2)) : QStringLiteral("0");
    const double freight = StoredFreight(b.Freight, rates.FreightOffset);
    // The total adds the boxes as their texts read, so typed overrides count, together with the
    // unrounded running subtotal.
    const double total = ToDouble(b.Tax) + freight + ToDouble(b.Misc) + subtotal + ToDouble(b.CCFee)
        + ToDouble(b.MinOrder) + ToDouble(b.Surcharge) + ToDouble(b.MaterialSurcharge);
    b.Total = CStr(total);
    b.Pieces = pieces;
    b.Subtotal = Format(subtotal, QStringLiteral("#,##0.00"));
}

std::optional<double> ZoneFreight(Db& db, const ZoneFreightInput& in)
{
    QString zone;
    if (in.CustomerID != 0) {
        if (auto r = db.one(QStringLiteral("SELECT COALESCE(ShipZone, '') AS ShipZone FROM Customer WHERE ID = :id"),
                            {{":id", in.CustomerID}}))
            zone = r->value(0).toString();
    }
    const double bracketSeats = ToDouble(in.SMSeats) + ToDouble(in.Seats2);
    static const QString zones[4] = {QStringLiteral("Netco Zone 1"), QStringLiteral("Netco Zone 2"),
                                     QStringLiteral("Netco Zone 3"), QStringLiteral("Netco Zone 4")};
    int zoneIndex = -1;
    for (int i = 0; i < 4; ++i)
        if (zone == zones[i])  // letter case counts
            zoneIndex = i;
    // A shipment qualifies only when the customer is in one of the four named zones (exact case)
    // and has at most 130 bracket seats. Its billing must be the zone freight billing and its ship
    // method must contain the carrier name in that case. A customer ID of 0 leaves the zone empty
    // and so never qualifies.
    if (bracketSeats > 130 || zoneIndex < 0 || in.FreightBilling != QLatin1String(ZoneFreightBilling)
        || !in.ShipMethod.contains(QLatin1String("Netco"), Qt::CaseSensitive))
        return std::nullopt;
    double minimum = 0, rate = 0;
    const QString column = QStringLiteral("Zone%1").arg(zoneIndex + 1);
    for (const Row& r : db.all(QStringLiteral("SELECT MinQty, MaxQty, %1 AS Rate FROM ShipZoneRates WHERE State = :st "
                                              "ORDER BY MinQty, MaxQty")
                                   .arg(column),
                               {{":st", in.ShipState}})) {
        // A row missing a bound or its rate is no bracket.
        if (r.isNull(QStringLiteral("MinQty")) || r.isNull(QStringLiteral("MaxQty")) || r.isNull(QStringLiteral("Rate")))
            continue;
        const double lo = r.value(0).toDouble(), hi = r.value(1).toDouble(), amount = r.value(2).toDouble();
        // A 0-to-0 row holds the minimum charge. A later row in the order replaces an earlier one,
        // both for the minimum and for a matching bracket.
        if (lo == 0 && hi == 0)
            minimum = amount;
        if (lo <= bracketSeats && bracketSeats <= hi)
            rate = amount;
    }
    const double seats2 = ToDouble(in.Seats2);
    // The bracket is chosen by both seat counts, but the charge is on Seats2 alone. Example:
    // Seats2 10, rate 5, minimum 40 and fuel 0.1 give 50, which beats 40, so 55.00. With no
    // matching bracket the rate stays 0 and the minimum applies.
    const double freight = seats2 * rate > minimum ? seats2 * rate * (1 + in.FuelSurchargeRate)
                                                   : minimum * (1 + in.FuelSurchargeRate);
    return RoundHalfEven(freight, 2);
}

} // namespace oe::shipping
