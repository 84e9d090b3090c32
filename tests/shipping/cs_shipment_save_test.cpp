// Saving a customer-service shipment: the listed ticket units linked and
// the ones taken off unlinked inside the save, order lines by their line
// number, stock as the change against what was stored, and the policy's
// own invoice and log rules.
#include "ShippingFixture.h"

#include "shipping/ShipmentSave.h"

#include <gtest/gtest.h>
#include <thread>

using namespace oe;
using namespace oe::test;

namespace {

// Adds four customer-service units of the first SKU on the fixture's order, none shipped, for the
// unit-link tests; the edit cases do not list them.
class CsShipmentSaveTest : public ShippingTest {
protected:
    void SetUp() override
    {
        ShippingTest::SetUp();
        for (int i = 0; i < 4; ++i)
            units.push_back(db().insert(
                "INSERT INTO ItemSNCS (StyleID, BodyFabricID, PillowFabricID, MiscID, OrderID, Shipped) "
                "VALUES (:s, :b, :p, :m, :o, 0)",
                {{":s", style}, {":b", body[0]}, {":p", pillow}, {":m", misc}, {":o", order}}));
    }
    // Marks the input as carrying customer-service units so that the listed IDs are linked when
    // the policy handles them; listed is empty by default.
    shipping::ShipmentInput csInput(std::vector<double> qty, qint64 shipFrom, std::vector<qint64> listed = {})
    {
        shipping::ShipmentInput in = input(std::move(qty), shipFrom);
        in.Units = std::move(listed);
        in.CustomerServiceUnits = true;
        return in;
    }
    qint64 count(const char* sql, const Params& p = {}) { return db().scalar(QString::fromLatin1(sql), p).toLongLong(); }
    QVariant unitShipment(qint64 unit)
    {
        return db().scalar("SELECT ShipmentID FROM ItemSNCS WHERE ID = :u", {{":u", unit}});
    }
    std::vector<qint64> units;
};

TEST_F(CsShipmentSaveTest, ThePolicyWritesNoPartQtyNoEdiCodeAndDatesWithTheTime)
{
    // Switched on so the test shows that this policy writes no ProcessPartQty rows even when the
    // switch is set; it is switched off again before the checks.
    MainMod::ProcessPartQtyAutoServer = true;
    auto in = csInput({1, 0, 0}, 10);
    // An EDI source and documents are given, yet the invoice's EDI code must come back empty.
    in.OrderSource = "EDI";
    in.EDIDocs = "810 856";
    const shipping::SaveOutcome out = shipping::SaveShipment(db(), in, shipping::ShipmentPolicy::CustomerService());
    MainMod::ProcessPartQtyAutoServer = false;
    EXPECT_EQ(count("SELECT COUNT(*) FROM ProcessPartQty"), 0);
    // Shipping 1 of the first SKU from the order's location 10 takes its 100 on hand down to 99.
    EXPECT_EQ(stockAt(0, 10, "Quantity"), 99);
    EXPECT_EQ(db().scalar("SELECT EDI_Invoice_Code FROM Invoice WHERE ID = :i", {{":i", out.InvoiceID}}).toString(), "");
    // InvoiceDate is the fixed clock's day, one day after the input's ShipDate.
    EXPECT_EQ(db().scalar("SELECT InvoiceDate FROM Shipment WHERE ID = :s", {{":s", out.ShipmentID}}).toDate(),
              QDate(2026, 7, 8));
    // Each log row carries the fixed clock's full date and time; the one shipped line yields two
    // rows.
    for (const Row& r : db().all("SELECT EnteredDate FROM Adjustments"))
        EXPECT_EQ(r.value(0).toDateTime(), QDateTime(QDate(2026, 7, 8), QTime(10, 30)));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Adjustments"), 2);
}

// (opened shipment's quantities, or none; new quantities; ship from) ->
// (order lines' Shipped, ItemLocation Quantity and SpokenFor at 10 and 20,
// Adjustments rows in all).
struct CsEditCase {
    const char* name;
    std::vector<double> opened;  // empty: a new shipment
    // Read only when opened is not empty.
    qint64 openedFrom;
    std::vector<double> now;
    qint64 shipFrom;
    std::vector<double> shipped;  // rows 1, 2, 4
    std::vector<double> qtyAt10, spokenAt10;
    double qtyAt20;  // the first SKU
    // Adjustments rows left by both saves together.
    qint64 logRows;
};

class CsShipmentEditTest : public CsShipmentSaveTest, public ::testing::WithParamInterface<CsEditCase> {};

TEST_P(CsShipmentEditTest, OrderLinesStockAndLogsFollowTheChange)
{
    const CsEditCase& c = GetParam();
    const shipping::ShipmentPolicy policy = shipping::ShipmentPolicy::CustomerService();
    // A non-empty opened list is first saved as a new shipment, and its ID makes the second save
    // an edit with revision "0".
    qint64 id = 0;
    if (!c.opened.empty())
        id = shipping::SaveShipment(db(), csInput(c.opened, c.openedFrom), policy).ShipmentID;
    auto in = csInput(c.now, c.shipFrom);
    in.ShipmentID = id;
    in.EditMode = id != 0;
    if (id != 0)
        in.Revision = "0";
    shipping::SaveShipment(db(), in, policy);
    const int rows[3] = {1, 2, 4};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(shipped(rows[i]), c.shipped[size_t(i)]) << "line " << rows[i];
        EXPECT_EQ(stockAt(i, 10, "Quantity"), c.qtyAt10[size_t(i)]) << "line " << rows[i];
        EXPECT_EQ(stockAt(i, 10, "SpokenFor"), c.spokenAt10[size_t(i)]) << "line " << rows[i];
    }
    EXPECT_EQ(stockAt(0, 20, "Quantity"), c.qtyAt20);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Adjustments"), c.logRows);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ProcessPartQty"), 0);
}

// EditMovesTheShipFrom traced: opening 2 from 10 leaves 98 on hand and 8 spoken for; moving to 3
// from 20 puts the 2 back at 10, leaves -3 at 20, where no stock row was seeded, and cuts
// SpokenFor at the order's location to 7.
INSTANTIATE_TEST_SUITE_P(
    Saves, CsShipmentEditTest,
    ::testing::Values(
        CsEditCase{"NewFromTheOrdersLocation", {}, 10, {2, 0, 1}, 10, {2, 0, 1}, {98, 100, 99}, {8, 10, 9}, 0, 4},
        CsEditCase{"NewFromAnotherLocation", {}, 10, {2, 0, 0}, 20, {2, 0, 0}, {100, 100, 100}, {8, 10, 10}, -2, 2},
        CsEditCase{"NothingShippedPostsNothing", {}, 10, {0, 0, 0}, 10, {0, 0, 0}, {100, 100, 100}, {10, 10, 10}, 0, 0},
        CsEditCase{"EditRaisesOneLine", {2, 0, 0}, 10, {5, 0, 0}, 10, {5, 0, 0}, {95, 100, 100}, {5, 10, 10}, 0, 4},
        // A line taken down to 0 gives its stock and reservation back.
        CsEditCase{"EditTakesALineToZero", {2, 0, 1}, 10, {2, 0, 0}, 10, {2, 0, 0}, {98, 100, 100}, {8, 10, 10}, 0, 8},
        CsEditCase{"EditMovesTheShipFrom", {2, 0, 0}, 10, {3, 0, 0}, 20, {3, 0, 0}, {100, 100, 100}, {7, 10, 10}, -3, 6}),
    [](const ::testing::TestParamInfo<CsEditCase>& i) { return std::string(i.param.name); });

TEST_F(CsShipmentSaveTest, ListedUnitsAreLinkedAndUnitsTakenOffAreUnlinked)
{
    const shipping::ShipmentPolicy policy = shipping::ShipmentPolicy::CustomerService();
    // Both listed units get the shipment's ID and Shipped = 1.
    const qint64 id = shipping::SaveShipment(db(), csInput({2, 0, 0}, 10, {units[0], units[1]}), policy).ShipmentID;
    EXPECT_EQ(unitShipment(units[0]).toLongLong(), id);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemSNCS WHERE Shipped = 1"), 2);
    // Reopened: the first unit scanned off, a third one on.
    auto in = csInput({2, 0, 0}, 10, {units[1], units[2]});
    in.ShipmentID = id;
    in.EditMode = true;
    shipping::SaveShipment(db(), in, policy);
    // Unlinking clears ShipmentID and sets Shipped to NULL, not 0.
    EXPECT_TRUE(unitShipment(units[0]).isNull());
    EXPECT_TRUE(db().scalar("SELECT Shipped FROM ItemSNCS WHERE ID = :u", {{":u", units[0]}}).isNull());
    EXPECT_EQ(unitShipment(units[1]).toLongLong(), id);
    EXPECT_EQ(unitShipment(units[2]).toLongLong(), id);
    // An empty list unlinks them all; finished units are never touched.
    in.Units.clear();
    shipping::SaveShipment(db(), in, policy);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemSNCS WHERE ShipmentID IS NOT NULL OR Shipped = 1"), 0);
}

TEST_F(CsShipmentSaveTest, AUnitAnotherShipmentHoldsRefusesTheWholeSave)
{
    const shipping::ShipmentPolicy policy = shipping::ShipmentPolicy::CustomerService();
    const qint64 other = shipping::SaveShipment(db(), csInput({1, 0, 0}, 10, {units[0]}), policy).ShipmentID;
    // Read after the first save, so these values include its shipped quantity on row 1.
    const double shippedBefore = shipped(1), stockBefore = stockAt(0, 10, "Quantity");
    const qint64 shipments = count("SELECT COUNT(*) FROM Shipment");
    // One unit is held by the other shipment and one ID has no row at all; each must raise a
    // Failure whose text names that unit.
    for (const qint64 unit : {units[0], qint64(987654)}) {
        try {
            shipping::SaveShipment(db(), csInput({2, 0, 0}, 10, {units[1], unit}), policy);
            ADD_FAILURE() << "saved with unit " << unit;
        } catch (const Failure& f) {
            EXPECT_TRUE(f.text().contains(QString::number(unit))) << f.text().toStdString();
        }
    }
    // Nothing from the refused saves remains: units[1], listed beside the bad unit, stays
    // unlinked, and the shipment count, Shipped and stock are unchanged.
    EXPECT_EQ(unitShipment(units[0]).toLongLong(), other);
    EXPECT_TRUE(unitShipment(units[1]).isNull());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Shipment"), shipments);
    EXPECT_EQ(shipped(1), shippedBefore);
    EXPECT_EQ(stockAt(0, 10, "Quantity"), stockBefore);
}

TEST_F(CsShipmentSaveTest, TheScreenEntryPolicyLeavesUnitsAlone)
{
    auto in = csInput({1, 0, 0}, 10, {units[0]});
    // CustomerServiceUnits is set, yet this policy links nothing.
    shipping::SaveShipment(db(), in, shipping::ShipmentPolicy::ShipmentEntry());
    EXPECT_TRUE(unitShipment(units[0]).isNull());
}

TEST_F(CsShipmentSaveTest, TwoStationsListingTheSameUnitLinkItToOneShipment)
{
    // Four separate connections to the test database, one per thread, and each one lists units[0].
    std::vector<std::unique_ptr<Db>> stations;
    for (int i = 0; i < 4; ++i)
        stations.push_back(tdb_->connect());
    std::vector<int> saved(stations.size(), 0);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < stations.size(); ++i)
        threads.emplace_back([&, i] {
            try {
                shipping::SaveShipment(*stations[i], csInput({1, 0, 0}, 10, {units[0]}), shipping::ShipmentPolicy::CustomerService());
                saved[i] = 1;
            } catch (const Failure&) {
            }
        });
    for (std::thread& t : threads)
        t.join();
    int made = 0;
    for (int s : saved)
        made += s;
    // Exactly one save wins; the others fail without leaving a shipment, a stock change or a
    // Shipped count behind.
    EXPECT_EQ(made, 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Shipment"), 1);
    // With one shipment stored, selecting its ID as a scalar gives that shipment's ID.
    EXPECT_EQ(unitShipment(units[0]).toLongLong(), count("SELECT ID FROM Shipment"));
    EXPECT_EQ(shipped(1), 1);
    EXPECT_EQ(stockAt(0, 10, "Quantity"), 99);
}

} // namespace
