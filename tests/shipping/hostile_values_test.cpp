// Hostile values through the shipment save: refused with one plain message
// naming the field, the same on either engine, with nothing of the
// shipment written and no stock moved.
#include "shipping/ShippingFixture.h"
#include "support/HostileValues.h"

using namespace oe;
using namespace oe::test;
using namespace oe::test::hostile;

namespace {

// ShipmentInput values are pushed straight into SaveShipment under the ShipmentEntry policy, with
// no screen involved.
class HostileShipmentTest : public ShippingTestOf<DbTest> {};

TEST_F(HostileShipmentTest, RefusedAlikeOnBothEnginesWithNothingWritten)
{
    using In = shipping::ShipmentInput;
    using C = Case<In>;
    // Each case changes one field of an otherwise valid two-line input and names the exact refusal
    // expected. An empty refusal, as for the 1 MB memo, means the save must go through.
    const C cases[] = {
        {"line quantity 1e308", [](In& in) { in.Lines[0].Qty = 1e308; }, "Qty is too large."},
        {"line quantity 2^63", [](In& in) { in.Lines[0].Qty = TwoTo63; }, "Qty is too large."},
        {"line quantity NaN", [](In& in) { in.Lines[0].Qty = NaN; }, "Qty is not a number."},
        {"line cost inf", [](In& in) { in.Lines[0].CostExt = Inf; }, "Cost Ext is too large."},
        {"trailer weight 1e308", [](In& in) { in.TrailerWeight = "1e308"; }, "Trailer Weight is too large."},
        {"misc 1e20", [](In& in) { in.Misc = "1e20"; }, "Miscellaneous is too large."},
        {"NUL in the memo", [](In& in) { in.Memo = WithNul; }, NulRefusal},
        {"1 MB memo", [](In& in) { in.Memo = Megabyte; }, ""},
    };
    for (const C& c : cases) {
        SCOPED_TRACE(c.what);
        In in = input({1, 1});
        c.make(in);
        // Shipments, shipment items, invoices and total stock on hand are taken together. A partly
        // written save would change at least one of them.
        auto counts = [this] {
            return QStringLiteral("%1 %2 %3 %4")
                .arg(num("SELECT COUNT(*) FROM Shipment"))
                .arg(num("SELECT COUNT(*) FROM ShipmentItems"))
                .arg(num("SELECT COUNT(*) FROM Invoice"))
                .arg(num("SELECT SUM(Quantity) FROM ItemLocation"));
        };
        const QString before = counts();
        // Outcome yields the message of a refused save, or the empty string when the save
        // completes.
        EXPECT_EQ(Outcome([&] {
                      shipping::SaveShipment(db(), in, shipping::ShipmentPolicy::ShipmentEntry());
                      return QString();
                  }).toStdString(),
                  c.refusal.toStdString());
        // A save that is accepted must have written something, so the counts must differ.
        if (c.refusal.isEmpty())
            EXPECT_NE(counts(), before);
        else
            EXPECT_EQ(counts(), before);
    }
}

} // namespace
