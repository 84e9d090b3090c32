// Saving a shipment of the second shipment entry screen: a new shipment
// posts as an entry, an opened one unlocked for editing as an edit against
// what was stored; stock and ProcessPartQty follow under the
// automatic-server switch; freight is stored as shown and the dates are
// dates alone.
#include "ShipmentPostingFixture.h"

#include "runtime/Format.h"
#include "shipping/ShipmentGrid.h"

#include <gtest/gtest.h>

using namespace oe;
using namespace oe::test;
namespace ShipCol = shipping::ShipCol;

namespace {

class SecondShipmentSaveTest : public ShipmentPostingTest {
protected:
    // A new shipment is saved as an entry, an opened one as an edit.
    SecondShipmentSaveTest() : ShipmentPostingTest(shipping::ShipmentPolicy::SecondShipmentEntry(), false) {}
};

// (shipment as stored: none or its quantities and ship-from; quantities and
// ship-from saved now; automatic server) -> (order lines' Shipped, stock at
// 10 and 20, ProcessPartQty and Adjustments rows and their kind).
struct SnapshotCase {
    const char* name;
    std::vector<double> stored;  // empty: a new shipment
    qint64 storedFrom;
    std::vector<double> now;
    qint64 shipFrom;
    bool autoServer;
    std::vector<double> shipped;  // rows 1, 2, 4
    std::vector<double> qtyAt10, spokenAt10;
    double qtyAt20;  // the first SKU
    qint64 partQtyRows;
    double tranAt10, tranAt20;
    qint64 adjustmentRows;
    const char* kind;  // of the last save's rows: "Entry" or "Edit"
};

class SecondShipmentPostingTest : public SecondShipmentSaveTest, public ::testing::WithParamInterface<SnapshotCase> {};

TEST_P(SecondShipmentPostingTest, StockAndLogsFollowTheChangeAgainstWhatWasStored)
{
    const SnapshotCase& c = GetParam();
    qint64 id = 0;
    MainMod::ProcessPartQtyAutoServer = c.autoServer;
    if (!c.stored.empty()) {
        id = save(screenInput(c.stored, c.storedFrom)).ShipmentID;
        // Only what the last save wrote is counted.
        db().exec("DELETE FROM ProcessPartQty");
        db().exec("DELETE FROM Adjustments");
    }
    const qint64 saved = save(screenInput(c.now, c.shipFrom, id)).ShipmentID;
    const int rows[3] = {1, 2, 4};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(shipped(rows[i]), c.shipped[size_t(i)]) << "line " << rows[i];
        EXPECT_EQ(stockAt(i, 10, "Quantity"), c.qtyAt10[size_t(i)]) << "line " << rows[i];
        EXPECT_EQ(stockAt(i, 10, "SpokenFor"), c.spokenAt10[size_t(i)]) << "line " << rows[i];
    }
    EXPECT_EQ(stockAt(0, 20, "Quantity"), c.qtyAt20);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ProcessPartQty"), c.partQtyRows);
    EXPECT_EQ(tranQtyAt(10), c.tranAt10);
    EXPECT_EQ(tranQtyAt(20), c.tranAt20);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Adjustments"), c.adjustmentRows);
    const QString kind = QString::fromLatin1(c.kind);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ProcessPartQty WHERE TranType <> :t OR RefNo <> :s",
                    {{":t", QStringLiteral("Shipment ") + kind}, {":s", QString::number(saved)}}),
              0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Adjustments WHERE Notes <> :n",
                    {{":n", QStringLiteral("Shipment %1 %2").arg(saved).arg(kind)}}),
              0);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, SecondShipmentPostingTest,
    ::testing::Values(
        SnapshotCase{"NewFromTheOrdersLocation", {}, 10, {2, 0, 1}, 10, false, {2, 0, 1}, {98, 100, 99}, {8, 10, 9}, 0, 2, -3, 0, 4, "Entry"},
        // Stock leaves the ship-from location, the reservation the order's.
        SnapshotCase{"NewFromAnotherLocation", {}, 10, {2, 0, 0}, 20, false, {2, 0, 0}, {100, 100, 100}, {8, 10, 10}, -2, 1, 0, -2, 2, "Entry"},
        SnapshotCase{"AutoServerWritesOnlyTheTransactions", {}, 10, {2, 0, 1}, 10, true, {2, 0, 1}, {100, 100, 100}, {10, 10, 10}, 0, 2, -3, 0, 0, "Entry"},
        SnapshotCase{"EditRaisesOneLineAndLowersAnother", {2, 0, 3}, 10, {4, 0, 1}, 10, false, {4, 0, 1}, {96, 100, 99}, {6, 10, 9}, 0, 2, 0, 0, 4, "Edit"},
        // A line taken down to 0 gives its stock and reservation back.
        SnapshotCase{"EditTakesALineToZero", {2, 0, 1}, 10, {2, 0, 0}, 10, false, {2, 0, 0}, {98, 100, 100}, {8, 10, 10}, 0, 2, 1, 0, 4, "Edit"},
        SnapshotCase{"EditMovesTheShipFrom", {2, 0, 0}, 10, {3, 0, 0}, 20, false, {3, 0, 0}, {100, 100, 100}, {7, 10, 10}, -3, 2, 2, -3, 4, "Edit"},
        SnapshotCase{"EditMovesTheShipFromUnderTheAutoServer", {2, 0, 0}, 10, {3, 0, 0}, 20, true, {3, 0, 0}, {100, 100, 100}, {10, 10, 10}, 0, 2, 2, -3, 0, "Edit"}),
    [](const ::testing::TestParamInfo<SnapshotCase>& i) { return std::string(i.param.name); });

TEST_F(SecondShipmentSaveTest, FreightAsShownDatesWithoutTimeAndTheEdiCode)
{
    auto in = screenInput({1, 0, 0}, 10);
    in.OrderSource = "EDI";
    in.EDIDocs = "810,856";
    const shipping::SaveOutcome out = save(in);
    // 10.125 rounds half to even without an offset.
    EXPECT_DOUBLE_EQ(num("SELECT Freight FROM Shipment WHERE ID = :s", {{":s", out.ShipmentID}}), 10.12);
    EXPECT_DOUBLE_EQ(num("SELECT Freight FROM Invoice WHERE ID = :i", {{":i", out.InvoiceID}}), 10.12);
    EXPECT_EQ(db().scalar("SELECT EDI_Invoice_Code FROM Invoice WHERE ID = :i", {{":i", out.InvoiceID}}).toString(), "E");
    // The shipment's invoice date is the day of the save without its time
    // (10:30 on the clock), the invoice's the ship date.
    EXPECT_EQ(db().scalar("SELECT InvoiceDate FROM Shipment WHERE ID = :s", {{":s", out.ShipmentID}}).toDateTime(),
              QDateTime(QDate(2026, 7, 8), QTime(0, 0)));
    EXPECT_EQ(db().scalar("SELECT InvoiceDate FROM Invoice WHERE ID = :i", {{":i", out.InvoiceID}}).toDate(),
              QDate(2026, 7, 7));
    ASSERT_GT(count("SELECT COUNT(*) FROM Adjustments"), 0);
    for (const Row& r : db().all("SELECT EnteredDate FROM Adjustments"))
        EXPECT_EQ(r.value(0).toDateTime(), QDateTime(QDate(2026, 7, 8), QTime(0, 0)));
    EXPECT_GT(count("SELECT COUNT(*) FROM ProcessPartQty"), 0);
}

TEST_F(SecondShipmentSaveTest, AReversalSavedAsANewShipmentPutsStockAndReservationBack)
{
    save(screenInput({2, 0, 1}, 10));
    db().exec("DELETE FROM ProcessPartQty");
    const qint64 reversal = save(screenInput({-2, 0, -1}, 10)).ShipmentID;
    EXPECT_EQ(count("SELECT COUNT(*) FROM Shipment"), 2);
    for (int row : {1, 2, 4})
        EXPECT_EQ(shipped(row), 0) << "line " << row;
    for (int i : {0, 2}) {
        EXPECT_EQ(stockAt(i, 10, "Quantity"), 100);
        EXPECT_EQ(stockAt(i, 10, "SpokenFor"), 10);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM ProcessPartQty WHERE TranType = 'Shipment Entry' AND RefNo = :s",
                    {{":s", QString::number(reversal)}}),
              2);
    EXPECT_EQ(tranQtyAt(10), 3);
}

// Ship All on a line: (Ordered/Load, Total Shipped, This Shipment, the
// baseline's This Shipment) -> This Shipment.
struct ShipAllCase {
    const char* name;
    double ordered, total, now, baseline, after;
};

class ShipAllTest : public ::testing::TestWithParam<ShipAllCase> {};

TEST_P(ShipAllTest, TheLineGetsWhatIsLeftCountingItsOwnStoredQuantity)
{
    const ShipAllCase& k = GetParam();
    Grid g, copy;
    g.setCols(ShipCol::Count);
    g.setRows(2);
    g.setTextMatrix(1, ShipCol::Ordered, CStr(k.ordered));
    g.setTextMatrix(1, ShipCol::TotalShipped, CStr(k.total));
    g.setTextMatrix(1, ShipCol::ThisShipment, CStr(k.now));
    shipping::CreateCopyGrid(g, copy);
    copy.setTextMatrix(1, ShipCol::ThisShipment, CStr(k.baseline));
    shipping::ShipAllOpen(g, copy);
    EXPECT_EQ(shipping::CellNumber(g, 1, ShipCol::ThisShipment), k.after);
    // A second press changes nothing.
    shipping::ShipAllOpen(g, copy);
    EXPECT_EQ(shipping::CellNumber(g, 1, ShipCol::ThisShipment), k.after);
}

INSTANTIATE_TEST_SUITE_P(Lines, ShipAllTest,
                         ::testing::Values(ShipAllCase{"NewShipment", 10, 4, 0, 0, 6},
                                           ShipAllCase{"PressedAgain", 10, 4, 6, 0, 6},
                                           ShipAllCase{"OpenedWithItsOwnThree", 10, 4, 3, 3, 9},
                                           ShipAllCase{"AlreadyComplete", 3, 1, 3, 1, 3},
                                           ShipAllCase{"OverShippedElsewhereGetsNothing", 5, 7, 0, 0, 0}),
                         [](const ::testing::TestParamInfo<ShipAllCase>& i) { return std::string(i.param.name); });

} // namespace
