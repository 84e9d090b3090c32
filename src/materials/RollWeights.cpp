#include "materials/RollWeights.h"

#include "runtime/Format.h"
#include "runtime/Money.h"
#include "runtime/SharedProcs.h"

namespace oe {

namespace {

// One run of the calculation over the boxes as they stand.
RollWeightTexts calcOnce(RollWeightTexts b, RollWeightScreen screen, RollWeightMode mode)
{
    const double total = ToDouble(b.TotalWeight);
    const double core = ToDouble(b.CoreWeight);
    const double perYard = ToDouble(b.WeightPerYard);
    const double yards = ToDouble(b.Yards);
    const double net = total - core;
    b.NetWeight = CStr(net);
    switch (screen) {
    case RollWeightScreen::CheckInTab:
        b.Yards = perYard == 0 ? QString() : CStr(net / perYard);
        return b;
    case RollWeightScreen::WeightCalculator:
        b.WeightPerYard = yards == 0 ? QStringLiteral("0") : CStr(RoundHalfEven(net / yards, 2));
        return b;
    case RollWeightScreen::PurchaseOrderTab:
        mode = RollWeightMode::CalcWeight;
        break;
    case RollWeightScreen::RollEntry:
        break;
    }
    switch (mode) {
    case RollWeightMode::CalcTare:
        b.WeightPerYard = yards == 0 ? QStringLiteral("0") : CStr(RoundHalfEven(net / yards, 4));
        break;
    case RollWeightMode::CalcYards:
        b.Yards = perYard == 0 ? QStringLiteral("0") : CStr(RoundHalfEven(net / perYard, 2));
        break;
    case RollWeightMode::CalcWeight: {
        // The core is not added: the total is the fabric alone, and the net
        // is that total less the core.
        const double weight = yards * perYard;
        b.TotalWeight = CStr(weight);
        b.NetWeight = CStr(weight - core);
        break;
    }
    }
    return b;
}

} // namespace

RollWeightTexts CalcRollWeights(const RollWeightTexts& boxes, RollWeightScreen screen, RollWeightMode mode)
{
    // A box rewritten with a different text runs the calculation again; the
    // runs end when one writes back what the boxes hold. Each run reaches
    // that in two steps at most; the bound only guards against text that
    // reads back as another number.
    RollWeightTexts b = boxes;
    for (int run = 0; run < 8; ++run) {
        const RollWeightTexts next = calcOnce(b, screen, mode);
        if (next == b)
            break;
        b = next;
    }
    return b;
}

} // namespace oe
