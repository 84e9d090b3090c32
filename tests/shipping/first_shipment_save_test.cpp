// Saving a shipment of the first shipment entry screen: every save goes
// through the edit path, stock and ProcessPartQty follow the change against
// what was stored (under the automatic-server switch), freight is stored as
// shown, and the barcode batch the lines came from goes with the save.
#include "ShipmentPostingFixture.h"

#include <gtest/gtest.h>
#include <thread>

using namespace oe;
using namespace oe::test;

namespace {

class FirstShipmentSaveTest : public ShipmentPostingTest {
protected:
    // The screen saves in edit mode, a new shipment as well as a reopened one.
    FirstShipmentSaveTest() : ShipmentPostingTest(shipping::ShipmentPolicy::FirstShipmentEntry(), true) {}
};

// (shipment as opened: none or its quantities and ship-from; quantities and
// ship-from saved now; automatic server) -> (order lines' Shipped, stock at
// 10 and 20, ProcessPartQty and Adjustments rows).
struct PostingCase {
    const char* name;
    std::vector<double> opened;  // empty: a new shipment
    qint64 openedFrom;
    std::vector<double> now;
    qint64 shipFrom;
    bool autoServer;
    std::vector<double> shipped;  // rows 1, 2, 4
    std::vector<double> qtyAt10, spokenAt10;
    double qtyAt20;  // the first SKU
    qint64 partQtyRows;
    double tranAt10, tranAt20;  // what the ProcessPartQty rows add up to
    qint64 adjustmentRows;
};

class FirstShipmentPostingTest : public FirstShipmentSaveTest, public ::testing::WithParamInterface<PostingCase> {};

TEST_P(FirstShipmentPostingTest, OrderLinesStockAndLogsFollowTheChangeAgainstWhatWasStored)
{
    const PostingCase& c = GetParam();
    qint64 id = 0;
    MainMod::ProcessPartQtyAutoServer = c.autoServer;
    if (!c.opened.empty())
        id = save(screenInput(c.opened, c.openedFrom)).ShipmentID;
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
    // The screen is always in edit mode when it saves.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ProcessPartQty WHERE TranType <> 'Shipment Edit' OR RefNo <> :s",
                    {{":s", QString::number(saved)}}),
              0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Adjustments WHERE Notes <> :n",
                    {{":n", QStringLiteral("Shipment %1 Edit").arg(saved)}}),
              0);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, FirstShipmentPostingTest,
    ::testing::Values(
        PostingCase{"NewFromTheOrdersLocation", {}, 10, {2, 0, 1}, 10, false, {2, 0, 1}, {98, 100, 99}, {8, 10, 9}, 0, 2, -3, 0, 4},
        // Stock leaves the ship-from location, the reservation the order's;
        // a location without a stock row gets one.
        PostingCase{"NewFromAnotherLocation", {}, 10, {2, 0, 0}, 20, false, {2, 0, 0}, {100, 100, 100}, {8, 10, 10}, -2, 1, 0, -2, 2},
        PostingCase{"AutoServerWritesOnlyTheTransactions", {}, 10, {2, 0, 1}, 10, true, {2, 0, 1}, {100, 100, 100}, {10, 10, 10}, 0, 2, -3, 0, 0},
        PostingCase{"NothingShippedPostsNothing", {}, 10, {0, 0, 0}, 10, false, {0, 0, 0}, {100, 100, 100}, {10, 10, 10}, 0, 0, 0, 0, 0},
        PostingCase{"EditRaisesOneLineAndLowersAnother", {2, 0, 3}, 10, {4, 0, 1}, 10, false, {4, 0, 1}, {96, 100, 99}, {6, 10, 9}, 0, 4, -5, 0, 8},
        // A line taken down to 0 gives its stock and reservation back; an
        // unchanged line logs a movement of 0.
        PostingCase{"EditTakesALineToZero", {2, 0, 1}, 10, {2, 0, 0}, 10, false, {2, 0, 0}, {98, 100, 100}, {8, 10, 10}, 0, 4, -2, 0, 8},
        PostingCase{"EditMovesTheShipFrom", {2, 0, 0}, 10, {3, 0, 0}, 20, false, {3, 0, 0}, {100, 100, 100}, {7, 10, 10}, -3, 3, 0, -3, 6},
        PostingCase{"EditMovesTheShipFromUnderTheAutoServer", {2, 0, 0}, 10, {3, 0, 0}, 20, true, {3, 0, 0}, {100, 100, 100}, {10, 10, 10}, 0, 3, 0, -3, 0}),
    [](const ::testing::TestParamInfo<PostingCase>& i) { return std::string(i.param.name); });

TEST_F(FirstShipmentSaveTest, FreightAsShownInvoiceDatesAdjustmentsByDateAndTheEdiCode)
{
    auto in = screenInput({1, 0, 0}, 10);
    in.OrderSource = "EDI";
    in.EDIDocs = "810,856";
    const shipping::SaveOutcome out = save(in);
    // 10.125 rounds half to even without an offset; subsystem 8's policy
    // adds one and stores 10.13.
    EXPECT_DOUBLE_EQ(num("SELECT Freight FROM Shipment WHERE ID = :s", {{":s", out.ShipmentID}}), 10.12);
    EXPECT_DOUBLE_EQ(num("SELECT Freight FROM Invoice WHERE ID = :i", {{":i", out.InvoiceID}}), 10.12);
    EXPECT_EQ(db().scalar("SELECT EDI_Invoice_Code FROM Invoice WHERE ID = :i", {{":i", out.InvoiceID}}).toString(), "E");
    // The shipment's invoice date is the day of the save (the catalogue
    // keeps it as a date), the invoice's the ship date.
    EXPECT_EQ(db().scalar("SELECT InvoiceDate FROM Shipment WHERE ID = :s", {{":s", out.ShipmentID}}).toDate(),
              QDate(2026, 7, 8));
    EXPECT_EQ(db().scalar("SELECT InvoiceDate FROM Invoice WHERE ID = :i", {{":i", out.InvoiceID}}).toDate(),
              QDate(2026, 7, 7));
    for (const Row& r : db().all("SELECT EnteredDate FROM Adjustments"))
        EXPECT_EQ(r.value(0).toDateTime(), QDateTime(QDate(2026, 7, 8), QTime(0, 0)));

    auto other = screenInput({0, 1, 0}, 10);
    other.OrderSource = "EDI";
    other.EDIDocs = "856";
    const shipping::SaveOutcome without = save(other);
    EXPECT_EQ(db().scalar("SELECT EDI_Invoice_Code FROM Invoice WHERE ID = :i", {{":i", without.InvoiceID}}).toString(), "");
}

TEST_F(FirstShipmentSaveTest, TheSaveDeletesTheBarcodeBatchItWasBuiltFrom)
{
    const auto addBatchRow = [&](const QDate& day, int line) {
        return db().insert("INSERT INTO ShipmentItemsBC (OrderID, ShipDate, OrderItemNumber, Shipped) VALUES (:o, :d, :l, 1)",
                           {{":o", order}, {":d", day}, {":l", line}});
    };
    const QDate day(2026, 7, 6);
    const qint64 a = addBatchRow(day, 1), b = addBatchRow(day, 2);
    // A device added a row to the same batch after it was loaded, and
    // another day's batch waits.
    const qint64 later = addBatchRow(day, 4);
    const qint64 otherDay = addBatchRow(day.addDays(1), 1);
    auto in = screenInput({1, 1, 0}, 10);
    in.BCShipRowIDs = {a, b};
    save(in);
    QList<qint64> left;
    for (const Row& r : db().all("SELECT ID FROM ShipmentItemsBC ORDER BY ID"))
        left << r.value(0).toLongLong();
    EXPECT_EQ(left, (QList<qint64>{later, otherDay}));

    // A save with no rows loaded deletes nothing, not the order's batch
    // of the day.
    save(screenInput({0, 0, 1}, 10));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ShipmentItemsBC"), 2);

    // A refused save keeps the rows it was given.
    auto refused = screenInput({1, 0, 0}, 10, 987654);
    refused.BCShipRowIDs = {later, otherDay};
    EXPECT_THROW(save(refused), Failure);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ShipmentItemsBC"), 2);
}

TEST_F(FirstShipmentSaveTest, TwoStationsSavingOneHeldShipmentPostItOnce)
{
    auto held = screenInput({2, 0, 0}, 10);
    held.Held = true;
    const qint64 id = save(held).ShipmentID;
    // Both stations opened the held shipment with 2 on the first line and
    // ship 3 of it.
    std::vector<std::unique_ptr<Db>> stations;
    for (int i = 0; i < 2; ++i)
        stations.push_back(tdb_->connect());
    std::vector<std::thread> threads;
    std::vector<int> saved(stations.size(), 0);
    for (size_t i = 0; i < stations.size(); ++i)
        threads.emplace_back([&, i] {
            auto in = screenInput({3, 0, 0}, 10, id);
            shipping::SaveShipment(*stations[i], in, shipping::ShipmentPolicy::FirstShipmentEntry());
            saved[i] = 1;
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(saved, (std::vector<int>{1, 1}));
    EXPECT_EQ(shipped(1), 3);
    EXPECT_EQ(stockAt(0, 10, "Quantity"), 97);
    EXPECT_EQ(stockAt(0, 10, "SpokenFor"), 7);
    EXPECT_EQ(tranQtyAt(10), -3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ShipmentItems WHERE ShipmentID = :s", {{":s", id}}), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Invoice WHERE ShipmentID = :s", {{":s", id}}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Shipment WHERE Held = 1"), 0);
}

} // namespace
