/*
 * Tests the order-line shipping grid and the totals built on it against a database seeded by the
 * shipping fixture. RefreshGrid fills a Grid from an order's lines and must run before the other
 * grid calls, because they read and write its cells by row. UpdateShipQuantities, FillLoad and
 * SaveShipment then add this shipment's quantities and scan counts. UpdateTotals turns the
 * ThisShipment cells plus the boxes and rates into the totals. ZoneFreight, ThisBill and
 * PreviousBilling work out freight and the charges still left to bill.
 */
#include "ShippingFixture.h"

#include "runtime/Grid.h"
#include "shipping/ShipmentGrid.h"
#include "shipping/ShipmentOrder.h"
#include "shipping/ShipmentTotals.h"
#include "runtime/Money.h"

using namespace oe;
using namespace oe::test;
using namespace oe::shipping;

namespace {

// Each test gets a fresh fixture, so grid starts empty and only holds what that test's RefreshGrid
// puts in it.
class ShipmentLinesTest : public ShippingTest {
protected:
    Grid grid;
    // RefreshGrid takes the order as text, so this turns the fixture's numeric order id into that
    // text.
    QString orderText() const { return QString::number(order); }
};

TEST_F(ShipmentLinesTest, RefreshGridListsTheOrderLinesByNumber)
{
    db().exec("UPDATE OrderItems SET Shipped = NULL WHERE OrderID = :o AND Row = 2", {{":o", order}});
    db().exec("UPDATE OrderItems SET Shipped = 1 WHERE OrderID = :o AND Row = 4", {{":o", order}});
    const auto cs = RefreshGrid(db(), grid, orderText());
    ASSERT_TRUE(cs);
    EXPECT_FALSE(*cs);
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.TextMatrix(0, ShipCol::Ordered), "Ordered/Load");
    EXPECT_EQ(grid.TextMatrix(0, ShipCol::AltSeatsEach), "Alt Seats Each");
    EXPECT_EQ(grid.TextMatrix(3, ShipCol::Row), "4");
    EXPECT_EQ(grid.TextMatrix(3, ShipCol::TotalShipped), "1");
    EXPECT_EQ(grid.TextMatrix(3, ShipCol::PriceExt), "100");
    EXPECT_EQ(grid.TextMatrix(3, ShipCol::ThisShipment), "0");
    EXPECT_EQ(grid.TextMatrix(3, ShipCol::CostExt), "0");
    EXPECT_EQ(grid.TextMatrix(3, ShipCol::SeatsEach), "3");
    EXPECT_EQ(grid.TextMatrix(3, ShipCol::Size1ID), QString::number(body[2]));
    // An empty Shipped shows empty and extends as 0.
    EXPECT_EQ(grid.TextMatrix(2, ShipCol::TotalShipped), "");
    EXPECT_EQ(grid.TextMatrix(2, ShipCol::PriceExt), "0");
    EXPECT_TRUE(grid.ColHidden(ShipCol::CostEach));
    EXPECT_TRUE(grid.ColHidden(ShipCol::ColorID));
    EXPECT_EQ(grid.ColFormat(ShipCol::PriceExt), "$#,###.##");
    EXPECT_EQ(grid.CellBackColor(1, ShipCol::ThisShipment), RGB(238, 238, 238));

    // A non-inventory style ticks CS; no order leaves the header alone and CS as it was.
    db().exec("UPDATE Item SET NonInventory = 1 WHERE ID = :i", {{":i", style}});
    EXPECT_TRUE(*RefreshGrid(db(), grid, orderText()));
    // With empty order text the grid keeps only its header row and no CS value comes back.
    EXPECT_FALSE(RefreshGrid(db(), grid, QString()).has_value());
    EXPECT_EQ(grid.Rows(), 1);
}

TEST_F(ShipmentLinesTest, SavedQuantitiesAndScanCountsMatchTheirLines)
{
    RefreshGrid(db(), grid, orderText());
    const auto out = SaveShipment(db(), input({2, 0, 1}), ShipmentPolicy::ShipmentEntry());
    db().exec("INSERT INTO ShipmentItems (ShipmentID, OrderID, Row, Qty) VALUES (:s, :o, 9, 5)",
              {{":s", out.ShipmentID}, {":o", order}});
    const auto unit = [&](int i, QVariant row) {
        return db().insert("INSERT INTO ItemSN (StyleID, BodyFabricID, PillowFabricID, MiscID, Shipped, ShipmentID, "
                           "ShipmentRow) VALUES (:i, :b, :p, :m, 1, :s, :r)",
                           {{":i", style}, {":b", body[size_t(i)]}, {":p", pillow}, {":m", misc},
                            {":s", out.ShipmentID}, {":r", row}});
    };
    unit(0, 1);
    unit(0, 1);
    unit(2, 4);
    unit(2, QVariant());  // no line: counted nowhere
    const double scans = UpdateShipQuantities(db(), grid, out.ShipmentID, false);
    EXPECT_EQ(scans, 3);
    EXPECT_EQ(grid.TextMatrix(1, ShipCol::ThisShipment), "2");
    EXPECT_EQ(grid.TextMatrix(1, ShipCol::PriceExt), "200");
    EXPECT_EQ(grid.TextMatrix(1, ShipCol::CostExt), "80");
    EXPECT_EQ(grid.TextMatrix(1, ShipCol::Scanned), "2");
    EXPECT_EQ(grid.TextMatrix(3, ShipCol::Scanned), "1");
    EXPECT_EQ(grid.TextMatrix(2, ShipCol::Scanned), "");
    // From ItemSNCS when the CS box is ticked: none there.
    Grid other;
    RefreshGrid(db(), other, orderText());
    EXPECT_EQ(UpdateShipQuantities(db(), other, out.ShipmentID, true), 0);

    Grid sn;
    LoadSNData(db(), sn, out.ShipmentID, false);
    EXPECT_EQ(sn.Rows(), 4);

    Grid copy;
    // The copy keeps the ThisShipment values but relabels the Row header as "#". CopyIsValid
    // compares it against the source grid.
    CreateCopyGrid(grid, copy);
    EXPECT_TRUE(CopyIsValid(grid, copy));
    EXPECT_EQ(copy.TextMatrix(0, ShipCol::Row), "#");
    EXPECT_EQ(copy.TextMatrix(1, ShipCol::ThisShipment), "2");
}

TEST_F(ShipmentLinesTest, FillLoadShowsTheLoadsQuantitiesForItsLines)
{
    const qint64 load = db().insert("INSERT INTO Loads (Complete, ShipMethod) VALUES (0, 'Netco Freight')");
    db().exec("INSERT INTO LoadItems (LoadID, OrderID, OrderRow, LoadQty) VALUES (:l, :o, 1, 3), (:l, :o, 4, NULL)",
              {{":l", load}, {":o", order}});
    // Another shipment of the load shipped one of line 1; ours is not saved yet.
    auto other = input({1, 0, 0});
    other.LoadID = load;
    SaveShipment(db(), other, ShipmentPolicy::ShipmentEntry());
    RefreshGrid(db(), grid, orderText());
    // Passing 0 as the shipment id means none of the load's saved shipments is ours. The 1 shipped
    // by the other shipment therefore lands only in TotalShipped, and the load's ship method comes
    // back.
    EXPECT_EQ(FillLoad(db(), grid, load, order, 0), "Netco Freight");
    EXPECT_EQ(grid.TextMatrix(1, ShipCol::Ordered), "3");
    EXPECT_EQ(grid.TextMatrix(1, ShipCol::TotalShipped), "1");
    EXPECT_EQ(grid.TextMatrix(1, ShipCol::ThisShipment), "0");
    EXPECT_EQ(grid.TextMatrix(2, ShipCol::Ordered), "0");  // not on the load
    EXPECT_EQ(grid.TextMatrix(3, ShipCol::Ordered), "0");  // on it without a quantity
    // A saved shipment on the load counts its own quantity in both columns.
    const qint64 ours = db().scalar("SELECT ID FROM Shipment").toLongLong();
    FillLoad(db(), grid, load, order, ours);
    EXPECT_EQ(grid.TextMatrix(1, ShipCol::ThisShipment), "1");
    EXPECT_EQ(grid.TextMatrix(1, ShipCol::TotalShipped), "1");
    // Only loads whose Complete is 0 are listed, so marking every load complete empties the list.
    EXPECT_EQ(OpenLoadsOfOrder(db(), order), std::vector<qint64>{load});
    db().exec("UPDATE Loads SET Complete = 1");
    EXPECT_TRUE(OpenLoadsOfOrder(db(), order).empty());
}

TEST_F(ShipmentLinesTest, ThisBillIsWhatEarlierShipmentsLeftToBill)
{
    // The third case traces the rule. Freight 50 − 20 = 30 and Misc −100 − (−30) = −70. The CC fee
    // would be 5 − 6 = −1, but it comes back as "0.00", never a negative amount. The first case
    // shows that a zero result is written as "0.00".
    const Charges order{"50", "-100", "5", "0"};
    struct Case {
        Charges previous;
        Charges bill;
    } cases[] = {
        {{"0", "0", "0", "0"}, {"50", "-100", "5", "0.00"}},
        {{"50", "-100", "5", "0"}, {"0.00", "0.00", "0.00", "0.00"}},
        {{"20", "-30", "6", "0"}, {"30", "-70", "0.00", "0.00"}},
    };
    for (const Case& c : cases) {
        const Charges b = ThisBill(order, c.previous);
        EXPECT_EQ(b.Freight, c.bill.Freight);
        EXPECT_EQ(b.Misc, c.bill.Misc);
        EXPECT_EQ(b.CCFee, c.bill.CCFee);
        EXPECT_EQ(b.MinOrder, c.bill.MinOrder);
    }
    auto first = input({1, 0, 0});
    first.Freight = "20";
    first.Misc = "-30";
    first.CCFee = "2";
    const auto out = SaveShipment(db(), first, ShipmentPolicy::ShipmentEntry());
    const Charges prev = PreviousBilling(db(), this->order);
    EXPECT_EQ(prev.Freight, "20");  // stored as 20 + 0.001, rounded to cents
    EXPECT_EQ(prev.Misc, "-30");
    EXPECT_EQ(prev.CCFee, "2");
    // Leaving the given shipment out removes its 20 of freight, so nothing was billed before it.
    EXPECT_EQ(PreviousBilling(db(), this->order, out.ShipmentID).Freight, "0");
}

TEST_F(ShipmentLinesTest, OrderReadForShipment)
{
    const auto o = ReadOrderForShipment(db(), order);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->CustomerID, customer);
    EXPECT_EQ(o->LocationID, 10);
    EXPECT_DOUBLE_EQ(o->DiscountRate, -0.1);
    EXPECT_DOUBLE_EQ(o->SurchargeRate, 0.05);
    EXPECT_TRUE(o->Taxable);
    EXPECT_EQ(o->Order.Freight, "50");
    EXPECT_FALSE(ReadOrderForShipment(db(), order + 1000));
    db().exec("UPDATE Orders SET SubTotal = 0 WHERE ID = :o", {{":o", order}});
    // Once SubTotal is 0, the discount rate reads as 0 and no longer −0.1.
    EXPECT_EQ(ReadOrderForShipment(db(), order)->DiscountRate, 0);
    for (const char* s : {"Production Hold", "Ship Hold", "Held"})
        EXPECT_TRUE(IsOrderOnHold(QString::fromLatin1(s)));
    EXPECT_FALSE(IsOrderOnHold("Open"));
    // Hold names are matched exactly, so a lower-case spelling is not a hold.
    EXPECT_FALSE(IsOrderOnHold("ship hold"));
    const auto list = OpenOrdersOfCustomer(db(), customer);
    ASSERT_EQ(list.size(), 1u);
    // Each list entry's text joins the order number and the order date with " - ".
    EXPECT_EQ(list[0].Text, "SO-100 - 6/1/2026");
}

// ---- totals

class ShipmentTotalsTest : public ShippingTest {
protected:
    Grid grid;
    TotalsBoxes boxes;
    TotalsRates rates;
    // Every totals test starts from the real order lines with ThisShipment at 0. It applies a −10%
    // discount, 5% surcharge, 2% material surcharge and 8.25% tax, with freight given to three
    // decimals.
    void SetUp() override
    {
        ShippingTest::SetUp();
        RefreshGrid(db(), grid, QString::number(order));
        rates.ShipDate = QDate(2026, 7, 7);
        rates.DiscountRate = -0.1;
        rates.SurchargeRate = 0.05;
        rates.MaterialSurchargeRate = 0.02;
        rates.Taxable = true;
        rates.TaxRate = 0.0825;
        boxes.Freight = "10.125";
        boxes.CCFee = "5";
        boxes.MinOrder = "0";
    }
};

TEST_F(ShipmentTotalsTest, TotalsFromTheShipQuantities)
{
    grid.setTextMatrix(1, ShipCol::ThisShipment, "2");
    // The quantity "1 pcs" still counts as 1, which shows only its leading number is read.
    grid.setTextMatrix(3, ShipCol::ThisShipment, "1 pcs");
    UpdateTotals(grid, boxes, rates);
    EXPECT_EQ(grid.TextMatrix(1, ShipCol::PriceExt), "200");
    EXPECT_EQ(grid.TextMatrix(2, ShipCol::PriceExt), "0");
    EXPECT_EQ(boxes.Subtotal, "300.00");
    EXPECT_EQ(boxes.Cubes, "7.5");
    EXPECT_EQ(boxes.Weight, "240");
    EXPECT_EQ(boxes.TotalCost, "120");
    EXPECT_EQ(boxes.Seats, "9");
    EXPECT_EQ(boxes.Seats2, "6");
    EXPECT_EQ(boxes.Pieces, 3);
    // Each charge is a rate times the 300 subtotal: −0.1 gives −30, 0.05 gives 15, 0.02 gives 6
    // and 0.0825 gives 24.75.
    EXPECT_EQ(boxes.Misc, "-30");
    EXPECT_EQ(boxes.Surcharge, "15");
    EXPECT_EQ(boxes.MaterialSurcharge, "6");
    EXPECT_EQ(boxes.Tax, "24.75");
    // 24.75 + 10.13 - 30 + 300 + 5 + 0 + 15 + 6; the freight box keeps 10.125.
    EXPECT_DOUBLE_EQ(boxes.Total.toDouble(), 330.88);
    EXPECT_EQ(boxes.Freight, "10.125");
}

TEST_F(ShipmentTotalsTest, EmptyGridOverridesAndTheTariffDate)
{
    Grid empty;
    RefreshGrid(db(), empty, QString());
    // With the override flags set, UpdateTotals keeps the Misc and material surcharge boxes as
    // typed instead of working them out from the rates.
    rates.OverrideDiscount = true;
    rates.MaterialSurchargeOverride = true;
    rates.Taxable = false;
    boxes.Misc = "-25";
    boxes.MaterialSurcharge = "7";
    rates.ShipDate = QDate(2018, 10, 14);
    UpdateTotals(empty, boxes, rates);
    EXPECT_EQ(boxes.Subtotal, "0.00");
    EXPECT_EQ(boxes.Pieces, 0);
    EXPECT_EQ(boxes.Misc, "-25");
    EXPECT_EQ(boxes.MaterialSurcharge, "7");
    EXPECT_EQ(boxes.Surcharge, "0.00");
    EXPECT_EQ(boxes.Tax, "0");
    // The freight 10.125 enters the total as 10.13, the same rounding StoredFreight shows below.
    EXPECT_DOUBLE_EQ(boxes.Total.toDouble(), 10.13 + 5 - 25 + 7);

    grid.setTextMatrix(1, ShipCol::ThisShipment, "1");
    rates.ShipDate = QDate(2018, 10, 15);
    UpdateTotals(grid, boxes, rates);
    // One unit at 100 with the later ship date gives a surcharge of 100 × 0.05 = 5.
    EXPECT_EQ(boxes.Surcharge, "5");
    EXPECT_EQ(StoredFreight("10.125"), 10.13);
    EXPECT_EQ(StoredFreight(""), 0);
}

TEST_F(ShipmentTotalsTest, ZoneFreightQualifiesByZoneSeatsBillingAndCarrier)
{
    // The rows are seat brackets per state, with a per-seat rate for each zone. The 0–0 row holds
    // a flat minimum, and the 40–50 range is deliberately covered by two brackets.
    db().exec("INSERT INTO ShipZoneRates (State, MinQty, MaxQty, Zone1, Zone2, Zone3, Zone4) VALUES "
              "('TX', 0, 0, 1, 150, 3, 4), ('TX', 1, 50, 1, 9, 3, 4), ('TX', 40, 100, 1, 8, 3, 4), "
              "('TX', 101, 130, 1, 7, 3, 4)");
    // This sets a shared static, so it stays at 0.1 for any code that runs after this test.
    MainMod::FuelSurchargeRate = 0.1;
    ZoneFreightInput in;
    in.CustomerID = customer;
    in.FreightBilling = "Prepaid";
    in.ShipMethod = "Netco Freight";
    in.ShipState = "TX";
    in.FuelSurchargeRate = 0.1;
    struct Case {
        const char* sm;
        const char* seats2;
        std::optional<double> freight;
    } cases[] = {
        {"100", "30", 30 * 7 * 1.1},    // 130 seats qualify
        {"100.5", "30", std::nullopt},  // above 130
        {"25", "20", 20 * 8 * 1.1},     // 45 seats: the later bracket wins
        {"0", "10", 150 * 1.1},         // 10 x 9 is below the minimum
        {"0", "0", 150 * 1.1},
    };
    for (const Case& c : cases) {
        in.SMSeats = c.sm;
        in.Seats2 = c.seats2;
        const auto f = ZoneFreight(db(), in);
        ASSERT_EQ(f.has_value(), c.freight.has_value()) << c.sm << " " << c.seats2;
        if (f) {
            // The expected value is rounded half-even to cents, the same way ZoneFreight rounds.
            EXPECT_DOUBLE_EQ(*f, RoundHalfEven(*c.freight, 2)) << c.sm << " " << c.seats2;
        }
    }
    in.SMSeats = "10";
    in.Seats2 = "10";
    auto other = in;
    // The ship method, the billing type and a non-zero customer all have to match exactly before
    // zone freight applies.
    other.ShipMethod = "netco freight";
    EXPECT_FALSE(ZoneFreight(db(), other));
    other = in;
    other.FreightBilling = "Collect";
    EXPECT_FALSE(ZoneFreight(db(), other));
    other = in;
    other.CustomerID = 0;
    EXPECT_FALSE(ZoneFreight(db(), other));
    // An upper-case spelling of the customer's zone no longer qualifies, so the zone name is
    // matched by case as well.
    db().exec("UPDATE Customer SET ShipZone = 'NETCO ZONE 2'");
    EXPECT_FALSE(ZoneFreight(db(), in));
    db().exec("UPDATE Customer SET ShipZone = 'Netco Zone 2'");
    other = in;
    other.ShipState = "OK";  // no rates: freight 0
    // When the state has no rate rows, the result is 0 freight and not an empty value.
    EXPECT_EQ(ZoneFreight(db(), other), 0.0);
}

} // namespace
