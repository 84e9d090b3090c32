/*
 * Checks what SavePurchaseOrder writes: the difference each line's change posts to the
 * company-wide and per-plant counters and to the two adjustment logs, and the receipt history rows
 * with their per-day numbers. It also covers the defaults of a new order, the required fields, the
 * close rule, orders voided or received elsewhere, closing at the received quantities, removed
 * lines and a changed plant. The last test runs saves at once on several connections. PoSaveTest
 * flattens the adjustment logs and the receipt history into strings, so one comparison checks
 * every row and its order.
 */
#include "PurchasingFixture.h"

#include <QThread>
#include <barrier>
#include <thread>

using namespace oe;
using namespace oe::purchasing;
using namespace oe::test;

namespace {

class PoSaveTest : public PurchasingTest {
protected:
    // Movement rows of both logs, in order: "<material> <stock> <on order> <notes>".
    QStringList movements()
    {
        QStringList out;
        // Company-wide rows are read before plant rows, so the expected lists give each company
        // movement first. Any material other than A is printed as B.
        for (const char* table : {"BOMAdjustments", "BOMAdjustmentsLocation"})
            for (const Row& r : db().all(QStringLiteral("SELECT BOMItemID, AdjQty, AdjOrder, Notes FROM %1 ORDER BY ID")
                                             .arg(QString::fromLatin1(table))))
                out << QStringLiteral("%1 %2 %3 %4")
                           .arg(r.value(0).toLongLong() == matA ? "A" : "B")
                           .arg(r.value(1).toDouble())
                           .arg(r.value(2).toDouble())
                           .arg(r.value(3).toString());
        return out;
    }
    QStringList history(qint64 po)
    {
        QStringList out;
        for (const Row& r : db().all("SELECT Row, Received, PriceExt, ReceiptDate, PODateCount FROM "
                                     "PurchaseOrderReceiptHistory WHERE POID = :po ORDER BY AutoIDField",
                                     {{":po", po}}))
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(r.value(0).toLongLong())
                       .arg(r.value(1).toDouble())
                       .arg(r.value(2).toDouble())
                       .arg(toDate(r.value(3)).toString(Qt::ISODate))
                       .arg(r.value(4).toLongLong());
        return out;
    }
};

// What one line's change posts, company-wide and at the plant, and what
// it records as received.
TEST_F(PoSaveTest, EachLineChangePostsItsDifferenceToTheStoredLine)
{
    struct Stored {
        qint64 item;  // 0: a line added on the screen
        double qty, received;
    };
    struct Case {
        const char* name;
        Stored stored;
        bool toB;  // the screen's raw material is B instead of A
        const char* qty;
        const char* received;
        const char* rollYards;  // collected by Receive Rolls ("": none)
        QStringList moves;      // %1 stands for the order's number
        QStringList receipt;
        std::pair<double, double> aCompany, aPlant, bCompany, bPlant;
    };
    // Worked cases: lowering received from 4 to 3 posts -1 stock and +1 on order, with a history
    // row of -1 and -2.5. Changing the material after 4 of 10 were received moves only the open 6
    // from A to B. Rolls of 30 on a line of 25 add 5 on order and take 30 off, giving 5 - 30 =
    // -25, with the 30 in stock posted only at the plant. Receive All after 10 roll yards records
    // the other 15 as a hand receipt, so A reaches 15 stock company-wide and 25 at the plant.
    const Case cases[] = {
        {"new line of 10", {0, 0, 0}, false, "10", "0", "", {"A 0 10 PO Edit: %1 buyer", "A 0 10 PO Edit: %1 buyer"}, {},
         {0, 10}, {0, 10}, {0, 0}, {0, 0}},
        {"quantity raised 10 to 15", {1, 10, 0}, false, "15", "0", "", {"A 0 5 PO Edit: %1 buyer", "A 0 5 PO Edit: %1 buyer"},
         {}, {0, 5}, {0, 5}, {0, 0}, {0, 0}},
        {"quantity lowered 10 to 8", {1, 10, 0}, false, "8", "0", "",
         {"A 0 -2 PO Edit: %1 buyer", "A 0 -2 PO Edit: %1 buyer"}, {}, {0, -2}, {0, -2}, {0, 0}, {0, 0}},
        {"4 of 10 received", {1, 10, 0}, false, "10", "4", "",
         {"A 4 -4 PO Receipt: %1 buyer", "A 4 -4 PO Receipt: %1 buyer"}, {"1 4 10 2024-05-20 1"}, {4, -4}, {4, -4},
         {0, 0}, {0, 0}},
        {"received lowered 4 to 3", {1, 10, 4}, false, "10", "3", "",
         {"A -1 1 PO Receipt: %1 buyer", "A -1 1 PO Receipt: %1 buyer"}, {"1 -1 -2.5 2024-05-20 1"}, {-1, 1}, {-1, 1},
         {0, 0}, {0, 0}},
        {"raw material changed and 12 ordered", {1, 10, 0}, true, "12", "0", "",
         {"A 0 -10 PO Edit: %1 buyer", "B 0 12 PO Edit: %1 buyer", "A 0 -10 PO Edit: %1 buyer",
          "B 0 12 PO Edit: %1 buyer"},
         {}, {0, -10}, {0, -10}, {0, 12}, {0, 12}},
        // The received goods stay with A; only what is still open moves.
        {"raw material changed after 4 received", {1, 10, 4}, true, "10", "4", "",
         {"A 0 -6 PO Edit: %1 buyer", "B 0 6 PO Edit: %1 buyer", "A 0 -6 PO Edit: %1 buyer", "B 0 6 PO Edit: %1 buyer"},
         {}, {0, -6}, {0, -6}, {0, 6}, {0, 6}},
        {"quantity retyped as 10.0", {1, 10, 0}, false, "10.0", "0", "", {}, {}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
        // 30 yards of rolls on a line of 25: the line grows to 30; the roll
        // station put the company-wide stock in, the plant gets it here.
        {"rolls beyond the quantity", {1, 25, 0}, false, "30", "30", "30",
         {"A 0 5 PO Edit: %1 buyer", "A 0 -30 PO Edit: %1 buyer", "A 0 5 PO Edit: %1 buyer",
          "A 30 -30 PO Edit: %1 buyer"},
         {"1 30 75 2024-05-20 1"}, {0, -25}, {30, -25}, {0, 0}, {0, 0}},
        // Receive All after 10 yards of rolls: 15 are goods received by hand.
        {"Receive All after rolls", {1, 25, 0}, false, "25", "25", "10",
         {"A 0 -10 PO Edit: %1 buyer", "A 15 -15 PO Receipt: %1 buyer", "A 10 -10 PO Edit: %1 buyer",
          "A 15 -15 PO Receipt: %1 buyer"},
         {"1 25 62.5 2024-05-20 1"}, {15, -25}, {25, -25}, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one test, so the logs, plant rows and counters are cleared before each
        // one, and every case gets its own order.
        db().exec("DELETE FROM BOMAdjustments");
        db().exec("DELETE FROM BOMAdjustmentsLocation");
        db().exec("DELETE FROM BOMItemLocation");
        db().exec("UPDATE BOMItem SET Quantity = 0, OnOrder = 0");
        const qint64 po = storedOrder();
        PoLine l;
        if (c.stored.item) {
            l = loaded(storedLine(po, 1, matA, c.stored.qty, c.stored.received), 1, matA, c.stored.qty,
                       c.stored.received);
            // The stored line is loaded first and only the screen fields are overwritten, so the
            // Loaded* values still hold what was stored.
            l.Qty = QString::fromLatin1(c.qty);
            l.Received = QString::fromLatin1(c.received);
        } else {
            l = added(matA, QString::fromLatin1(c.qty));
            l.Row = QStringLiteral("1");
        }
        // Only ItemID changes and LoadedItemID stays A, which is how the save sees a changed
        // material.
        if (c.toB)
            l.ItemID = QString::number(matB);
        l.RollYards = QString::fromLatin1(c.rollYards);
        PoSaveInput in = input(po, {l});
        // The roll flag is set only for cases that name roll yards.
        in.rollReceiptApplied = !l.RollYards.isEmpty();
        const PoSaveOutcome out = SavePurchaseOrder(db(), in);
        ASSERT_EQ(out.result, PoSaveOutcome::Saved);
        QStringList expected;
        for (const QString& m : c.moves)
            expected << m.arg(po);
        EXPECT_EQ(movements(), expected);
        EXPECT_EQ(history(po), c.receipt);
        EXPECT_EQ(company(matA), c.aCompany);
        EXPECT_EQ(atPlant(matA, plant), c.aPlant);
        EXPECT_EQ(company(matB), c.bCompany);
        EXPECT_EQ(atPlant(matB, plant), c.bPlant);
        // receiptRows counts the history rows this save wrote.
        EXPECT_EQ(out.receiptRows, c.receipt.size());
    }
}

TEST_F(PoSaveTest, ANewOrderIsStoredOpenWithItsLinesNumberedAndEnteredByTheUser)
{
    // ID 0 makes a new order. The added lines carry no Row, and the save numbers them 1 and 2 in
    // input order.
    PoSaveInput in = input(0, {added(matA, "10", 1.25), added(matB, "4", 3)});
    in.lines[0].PriceExt = "12.5";
    in.lines[1].PriceExt = "12";
    in.header.Memo = "Rush";
    // Freight is given as currency text, and the subtotal and total have a third decimal. The
    // checks below read back 15, 24.5 and 39.5.
    in.header.Freight = "$15.00";
    in.header.SubTotal = "24.504";
    in.header.Total = "39.504";
    const PoSaveOutcome out = SavePurchaseOrder(db(), in);
    ASSERT_EQ(out.result, PoSaveOutcome::Saved);
    ASSERT_GT(out.POID, 0);
    const auto h = db().one("SELECT Status, EnteredBy, EnteredDate, Memo, Freight, Subtotal, Total, PlantID, VendorID "
                            "FROM PurchaseOrder WHERE ID = :id",
                            {{":id", out.POID}});
    // The empty status of a new order is stored as Open, entered by the current user on the fixed
    // clock's date.
    EXPECT_EQ(h->value(0).toString(), "Open");
    EXPECT_EQ(h->value(1).toString(), "buyer");
    EXPECT_EQ(toDate(h->value(2)), QDate(2024, 5, 14));
    EXPECT_EQ(h->value(3).toString(), "Rush");
    EXPECT_DOUBLE_EQ(h->value(4).toDouble(), 15);
    EXPECT_DOUBLE_EQ(h->value(5).toDouble(), 24.5);
    EXPECT_DOUBLE_EQ(h->value(6).toDouble(), 39.5);
    EXPECT_EQ(h->value(7).toLongLong(), plant);
    EXPECT_EQ(h->value(8).toLongLong(), vendor);
    QStringList lines;
    for (const Row& r : db().all("SELECT Row, ItemID, Quantity, Received FROM PurchaseOrderItems WHERE POID = :po "
                                 "ORDER BY Row",
                                 {{":po", out.POID}}))
        lines << QStringLiteral("%1 %2 %3 %4")
                     .arg(r.value(0).toInt())
                     .arg(r.value(1).toLongLong() == matA ? "A" : "B")
                     .arg(r.value(2).toDouble())
                     .arg(r.value(3).toDouble());
    EXPECT_EQ(lines, QStringList({"1 A 10 0", "2 B 4 0"}));
    EXPECT_EQ(out.receiptRows, 0);
}

TEST_F(PoSaveTest, RequiredFieldsRefuseBeforeAnythingIsWritten)
{
    // Each of the three inputs misses one required part: lines, vendor or plant. None of them
    // writes an order.
    PoSaveInput noLines = input(0, {});
    PoSaveInput noVendor = input(0, {added(matA, "1")});
    noVendor.header.VendorID = 0;
    PoSaveInput noPlant = input(0, {added(matA, "1")});
    noPlant.header.PlantID = 0;
    for (const PoSaveInput& in : {noLines, noVendor, noPlant})
        EXPECT_EQ(SavePurchaseOrder(db(), in).result, PoSaveOutcome::RequiredFields);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM PurchaseOrder").toLongLong(), 0);
}

TEST_F(PoSaveTest, AnEmptyNotesBoxKeepsTheStoredNotes)
{
    const qint64 po = storedOrder();
    const qint64 l = storedLine(po, 1, matA, 10, 0);
    // input() leaves the memo empty, and the save keeps the stored notes instead of clearing them.
    SavePurchaseOrder(db(), input(po, {loaded(l, 1, matA, 10, 0)}));
    EXPECT_EQ(db().scalar("SELECT Memo FROM PurchaseOrder WHERE ID = :id", {{":id", po}}).toString(), "stored notes");
}

TEST_F(PoSaveTest, ReceiptsOfOneDayAreNumberedInTurnAndANewDayStartsAgain)
{
    const qint64 po = storedOrder();
    const qint64 l = storedLine(po, 1, matA, 10, 0);
    PoLine line = loaded(l, 1, matA, 10, 0);
    line.Received = "2";
    // Received going from 0 to 2 is the first receipt dated 5/20, the header's ship date.
    EXPECT_EQ(SavePurchaseOrder(db(), input(po, {line})).receiptNumber, 1);
    line = loaded(l, 1, matA, 10, 2);
    line.Received = "5";
    // Received going from 2 to 5 records 3 as the second receipt of the same date.
    EXPECT_EQ(SavePurchaseOrder(db(), input(po, {line})).receiptNumber, 2);
    line = loaded(l, 1, matA, 10, 5);
    line.Received = "6";
    PoSaveInput otherDay = input(po, {line});
    // A new ship date starts the numbering again: going from 5 to 6 records 1 as receipt 1 of
    // 5/21.
    otherDay.header.ShipDate = QDate(2024, 5, 21);
    const PoSaveOutcome out = SavePurchaseOrder(db(), otherDay);
    EXPECT_EQ(out.receiptNumber, 1);
    EXPECT_EQ(out.receiptDate, QDate(2024, 5, 21));
    EXPECT_EQ(history(po), QStringList({"1 2 5 2024-05-20 1", "1 3 7.5 2024-05-20 2", "1 1 2.5 2024-05-21 1"}));
}

// A save that changes nothing posts nothing; every line fully received
// closes the order (the quantities compared as numbers), but never a void.
TEST_F(PoSaveTest, TheCloseRuleClosesAFullyReceivedOrder)
{
    struct Case {
        const char* name;
        double qty, received;
        const char* receivedText;
        const char* status;
        const char* expected;
    };
    // 10.00 typed against 10 ordered counts as full. An open order already fully received closes
    // on any save, and one closed by hand stays closed.
    const Case cases[] = {
        {"nothing changed, open", 10, 4, "4", "Open", "Open"},
        {"received in full typed as 10.00", 10, 4, "10.00", "Open", "Closed"},
        {"reopened, still fully received", 10, 10, "10", "Open", "Closed"},
        {"closed by hand", 10, 10, "10", "Closed", "Closed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 po = storedOrder(c.status);
        const qint64 l = storedLine(po, 1, matA, c.qty, c.received);
        PoLine line = loaded(l, 1, matA, c.qty, c.received);
        line.Received = c.receivedText;
        PoSaveInput in = input(po, {line});
        in.header.Status = c.status;
        ASSERT_EQ(SavePurchaseOrder(db(), in).result, PoSaveOutcome::Saved);
        EXPECT_EQ(db().scalar("SELECT Status FROM PurchaseOrder WHERE ID = :id", {{":id", po}}).toString(), c.expected);
    }
    // With the receipt rows removed nothing is left, so closing an order posts no movement of its
    // own.
    db().exec("DELETE FROM BOMAdjustments WHERE Notes LIKE 'PO Receipt%'");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM BOMAdjustments").toLongLong(), 0);
}

TEST_F(PoSaveTest, AnOrderVoidedElsewhereIsNotSaved)
{
    // The stored status is Void while the input says Open; the save goes by the stored status and
    // writes nothing.
    const qint64 po = storedOrder("Void");
    const qint64 l = storedLine(po, 1, matA, 10, 0);
    PoLine line = loaded(l, 1, matA, 10, 0);
    line.Received = "10";
    EXPECT_EQ(SavePurchaseOrder(db(), input(po, {line})).result, PoSaveOutcome::Voided);
    EXPECT_EQ(num("SELECT Received FROM PurchaseOrderItems WHERE ID = :id", {{":id", l}}), 0);
    EXPECT_EQ(company(matA), std::pair(0.0, 0.0));
}

TEST_F(PoSaveTest, CloseSetsEachQuantityToWhatWasReceivedAndTakesTheRestOffOrder)
{
    const qint64 po = storedOrder();
    const qint64 l1 = storedLine(po, 1, matA, 10, 6);
    const qint64 l2 = storedLine(po, 2, matB, 5, 5);
    PoSaveInput in = input(po, {loaded(l1, 1, matA, 10, 6), loaded(l2, 2, matB, 5, 5)});
    in.header.Status = "Closed";
    in.closeAtReceived = true;
    ASSERT_EQ(SavePurchaseOrder(db(), in).result, PoSaveOutcome::Saved);
    EXPECT_EQ(num("SELECT Quantity FROM PurchaseOrderItems WHERE ID = :id", {{":id", l1}}), 6);
    EXPECT_EQ(num("SELECT PriceExt FROM PurchaseOrderItems WHERE ID = :id", {{":id", l1}}), 25);
    EXPECT_EQ(company(matA), std::pair(0.0, -4.0));
    EXPECT_EQ(atPlant(matA, plant), std::pair(0.0, -4.0));
    EXPECT_EQ(company(matB), std::pair(0.0, 0.0));
    EXPECT_EQ(db().scalar("SELECT Status FROM PurchaseOrder WHERE ID = :id", {{":id", po}}).toString(), "Closed");
}

TEST_F(PoSaveTest, ARemovedLineIsDeletedAndTheLinesAfterItAreRenumbered)
{
    const qint64 po = storedOrder();
    const qint64 l1 = storedLine(po, 1, matA, 3, 0);
    const qint64 l2 = storedLine(po, 2, matB, 8, 0);
    const qint64 l3 = storedLine(po, 3, matA, 4, 0);
    // The third line is sent as row 2, and the removed line's ID goes in removedLineIDs.
    PoSaveInput in = input(po, {loaded(l1, 1, matA, 3, 0), loaded(l3, 2, matA, 4, 0)});
    in.removedLineIDs = {l2};
    ASSERT_EQ(SavePurchaseOrder(db(), in).result, PoSaveOutcome::Saved);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM PurchaseOrderItems WHERE ID = :id", {{":id", l2}}).toLongLong(), 0);
    EXPECT_EQ(db().scalar("SELECT Row FROM PurchaseOrderItems WHERE ID = :id", {{":id", l3}}).toLongLong(), 2);
    // The deleted line's 8 comes off B's on order company-wide and at the plant, and A is
    // untouched.
    EXPECT_EQ(company(matB), std::pair(0.0, -8.0));
    EXPECT_EQ(atPlant(matB, plant), std::pair(0.0, -8.0));
    EXPECT_EQ(company(matA), std::pair(0.0, 0.0));
}

TEST_F(PoSaveTest, AChangedPlantTakesTheOpenQuantitiesAlong)
{
    const qint64 po = storedOrder("Open", plant);
    const qint64 l = storedLine(po, 1, matA, 10, 4);
    PoSaveInput in = input(po, {loaded(l, 1, matA, 10, 4)});
    // The plant changes and 1 more is received in the same save.
    in.header.PlantID = plant2;
    in.lines[0].Received = "5";
    ASSERT_EQ(SavePurchaseOrder(db(), in).result, PoSaveOutcome::Saved);
    // The old plant loses the open 6 (10 - 4). The new plant gains it, then receives 1, leaving
    // stock 1 and on order 6 - 1 = 5. Company-wide only the receipt shows: 1 and -1.
    EXPECT_EQ(atPlant(matA, plant), std::pair(0.0, -6.0));
    EXPECT_EQ(atPlant(matA, plant2), std::pair(1.0, 5.0));
    EXPECT_EQ(company(matA), std::pair(1.0, -1.0));
}

// Two screens loaded the same order; the second save finds the receipt of
// the first already stored and records nothing again.
TEST_F(PoSaveTest, AReceiptSavedFromTwoScreensIsRecordedOnce)
{
    const qint64 po = storedOrder();
    const qint64 l = storedLine(po, 1, matA, 100, 40);
    PoLine line = loaded(l, 1, matA, 100, 40);
    line.Received = "100";
    auto other = tdb_->connect();
    // The other connection records 40 to 100 as 60 received. This connection's save of the same
    // screen then finds 100 stored and writes no receipt.
    EXPECT_EQ(SavePurchaseOrder(*other, input(po, {line})).receiptRows, 1);
    EXPECT_EQ(SavePurchaseOrder(db(), input(po, {line})).receiptRows, 0);
    EXPECT_EQ(history(po), QStringList({"1 60 150 2024-05-20 1"}));
    EXPECT_EQ(company(matA), std::pair(60.0, -60.0));
    EXPECT_EQ(atPlant(matA, plant), std::pair(60.0, -60.0));
    // A screen that did not touch the received quantity keeps the stored one.
    PoLine stale = loaded(l, 1, matA, 100, 40);
    stale.Qty = "120";
    // The stale line's received matches its loaded 40, so the stored 100 is kept. The quantity
    // raised from 100 to 120 puts 20 back on order: -60 + 20 = -40.
    SavePurchaseOrder(db(), input(po, {stale}));
    EXPECT_EQ(num("SELECT Received FROM PurchaseOrderItems WHERE ID = :id", {{":id", l}}), 100);
    EXPECT_EQ(company(matA), std::pair(60.0, -40.0));
}

// Two workstations save receipts of one order at the same moment: the
// line both received is recorded once, and the two receipts get their
// own numbers.
TEST_F(PoSaveTest, ConcurrentReceiptsOfOneOrderGetDistinctNumbers)
{
    const qint64 po = storedOrder();
    const qint64 l1 = storedLine(po, 1, matA, 100, 40);
    const qint64 l2 = storedLine(po, 2, matB, 10, 0);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const double base = 40 + round * 10;
        PoLine a1 = loaded(l1, 1, matA, 100, base), a2 = loaded(l2, 2, matB, 10, round);
        a1.Received = QString::number(base + 10);
        PoLine b1 = a1, b2 = a2;
        b2.Received = QString::number(round + 1);
        // Fresh connections are opened each round, and the barrier lets both threads start their
        // saves together so they overlap.
        std::unique_ptr<Db> stations[2] = {tdb_->connect(), tdb_->connect()};
        PoSaveOutcome results[2];
        std::barrier start(2);
        std::thread ta([&] {
            start.arrive_and_wait();
            results[0] = SavePurchaseOrder(*stations[0], input(po, {a1, a2}));
        });
        std::thread tb([&] {
            start.arrive_and_wait();
            results[1] = SavePurchaseOrder(*stations[1], input(po, {b1, b2}));
        });
        ta.join();
        tb.join();
        EXPECT_EQ(results[0].receiptRows + results[1].receiptRows, 2);
        // Receipt numbers are compared only when each station recorded a row; if one station
        // recorded both lines there is no pair to compare.
        if (results[0].receiptRows && results[1].receiptRows)
            EXPECT_NE(results[0].receiptNumber, results[1].receiptNumber);
    }
    EXPECT_EQ(num("SELECT SUM(Received) FROM PurchaseOrderReceiptHistory WHERE ItemID = :i", {{":i", matA}}), 30);
    EXPECT_EQ(num("SELECT SUM(Received) FROM PurchaseOrderReceiptHistory WHERE ItemID = :i", {{":i", matB}}), 3);
    EXPECT_EQ(company(matA), std::pair(30.0, -30.0));
    EXPECT_EQ(atPlant(matB, plant), std::pair(3.0, -3.0));
    // No receipt date, receipt number and row occur together more than once.
    EXPECT_EQ(num("SELECT COUNT(*) FROM (SELECT ReceiptDate, PODateCount, Row FROM PurchaseOrderReceiptHistory "
                  "GROUP BY ReceiptDate, PODateCount, Row HAVING COUNT(*) > 1) d"),
              0);
}

} // namespace
