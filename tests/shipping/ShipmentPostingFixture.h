#pragma once
// Saves of one shipment screen's policy over the order to ship: the input
// as the screen hands it over (an opened shipment with its revision, in
// edit mode when the screen saves it so), the rows counted and the
// ProcessPartQty movements added up by location.
#include "ShippingFixture.h"

#include "shipping/ShipmentSave.h"

namespace oe::test {

class ShipmentPostingTest : public ShippingTest {
protected:
    // alwaysEdit: the screen saves a new shipment through the edit path
    // too.
    ShipmentPostingTest(shipping::ShipmentPolicy policy, bool alwaysEdit) : policy_(policy), alwaysEdit_(alwaysEdit) {}
    void TearDown() override
    {
        MainMod::ProcessPartQtyAutoServer = false;
        ShippingTest::TearDown();
    }
    shipping::ShipmentInput screenInput(std::vector<double> qty, qint64 shipFrom, qint64 shipmentId = 0)
    {
        shipping::ShipmentInput in = input(std::move(qty), shipFrom);
        in.ShipmentID = shipmentId;
        in.EditMode = alwaysEdit_ || shipmentId != 0;
        if (shipmentId != 0)
            in.Revision = "0";
        return in;
    }
    shipping::SaveOutcome save(const shipping::ShipmentInput& in) { return shipping::SaveShipment(db(), in, policy_); }
    qint64 count(const char* sql, const Params& p = {}) { return db().scalar(QString::fromLatin1(sql), p).toLongLong(); }
    double tranQtyAt(qint64 location)
    {
        return num("SELECT COALESCE(SUM(TranQty), 0) FROM ProcessPartQty WHERE LocationID = :l", {{":l", location}});
    }

    shipping::ShipmentPolicy policy_;

private:
    bool alwaysEdit_;
};

} // namespace oe::test
