#pragma once
// The roll weight arithmetic of the screens that weigh rolls: total weight,
// core weight, net weight, weight per yard and yards, held as the texts of
// five boxes. Each box is read as ToDouble reads it (empty or non-numeric
// text counts as 0) and each result is written as plain decimal text
// (CStr: at most 15 significant digits, no trailing zeros).
#include <QString>

namespace oe {

struct RollWeightTexts {
    QString TotalWeight, CoreWeight, NetWeight, WeightPerYard, Yards;
    bool operator==(const RollWeightTexts&) const = default;
};

// The three ways the roll entry screen computes; the purchase-order receipt
// always computes the weight.
enum class RollWeightMode {
    CalcTare,    // "Enter Yards && Calculate Tare": weight per yard from net and yards
    CalcYards,   // "Enter Tare && Calculate Yards": yards from net and weight per yard
    CalcWeight,  // "Enter Yards,Tare && Calculate Weight": weights from yards and weight per yard
};

// Which screen's variant of the arithmetic.
enum class RollWeightScreen {
    RollEntry,         // the mode chosen; per yard to 4 decimals, yards to 2; a 0 divisor gives "0"
    PurchaseOrderTab,  // the weights from yards and weight per yard
    CheckInTab,        // yards = net / the roll's weight per yard, unrounded; a 0 divisor empties yards
    WeightCalculator,  // weight per yard = net / yards, 2 decimals; a 0 divisor gives "0"
};

// The boxes as they come to rest once the screen's calculation has run and
// every box it rewrote with a different text has run it again. The net
// weight is the total less the core (negative when the core is heavier).
// Computing the weight sets the total to yards times weight per yard, the
// core not added, and the net to that total less the core.
RollWeightTexts CalcRollWeights(const RollWeightTexts& boxes, RollWeightScreen screen,
                                RollWeightMode mode = RollWeightMode::CalcWeight);

} // namespace oe
