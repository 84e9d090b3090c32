/*
 * Checks the purchase-order actions other than saving: voiding, approval, the expired-price check,
 * barcode text, applying fabric-roll receipts to the order grid, Receive All, and how the grid
 * shows stored lines and totals. It also covers per-line deliveries, vendor records and a
 * vendor-wide surcharge. Each test writes rows through the PurchasingTest helpers, calls one
 * action against db() or a Grid, and checks the stored tables or the grid cells. RollReceiptTest
 * adds a helper that stores a roll serial together with its receipt row.
 */
#include "PurchasingFixture.h"
#include "purchasing/Deliveries.h"
#include "purchasing/Vendors.h"
#include "runtime/Grid.h"

using namespace oe;
using namespace oe::purchasing;
using namespace oe::test;

namespace {

class PoActionsTest : public PurchasingTest {};

TEST_F(PoActionsTest, VoidTakesTheStoredQuantitiesOffOrderAndLogsIt)
{
    // The order sits at the second plant, so the void's plant-level posting shows up away from the
    // default plant.
    const qint64 po = storedOrder("Open", plant2);
    storedLine(po, 1, matA, 10, 0);
    storedLine(po, 2, matB, 4, 0);
    // Both materials start with 14 on order, and the void takes each line's quantity off: A goes
    // 14 - 10 = 4 and B goes 14 - 4 = 10. The second plant has no row yet, so A there goes to -10.
    db().exec("UPDATE BOMItem SET OnOrder = 14");
    EXPECT_EQ(VoidPurchaseOrder(db(), po), VoidOutcome::Voided);
    EXPECT_EQ(db().scalar("SELECT Status FROM PurchaseOrder WHERE ID = :id", {{":id", po}}).toString(), "Void");
    EXPECT_EQ(company(matA), std::pair(0.0, 4.0));
    EXPECT_EQ(company(matB), std::pair(0.0, 10.0));
    EXPECT_EQ(atPlant(matA, plant2), std::pair(0.0, -10.0));
    const auto log = db().all("SELECT OrderID, ActionBy, ActionName FROM OrdersLog");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].value(0).toLongLong(), po);
    EXPECT_EQ(log[0].value(1).toString(), "buyer");
    EXPECT_EQ(log[0].value(2).toString(), "Void Purchase Order");
    // The stock movement is logged with notes naming the order and the current user.
    EXPECT_EQ(db().scalar("SELECT Notes FROM BOMAdjustments ORDER BY ID").toString(),
              QStringLiteral("PO Void: %1 buyer").arg(po));
    // A second void changes nothing more.
    EXPECT_EQ(VoidPurchaseOrder(db(), po), VoidOutcome::AlreadyVoid);
    // The refused second void leaves A at 4, so nothing was posted twice.
    EXPECT_EQ(company(matA), std::pair(0.0, 4.0));
    EXPECT_EQ(VoidPurchaseOrder(db(), po + 100), VoidOutcome::Missing);
}

// The screen was opened before another workstation saved a receipt.
TEST_F(PoActionsTest, AVoidAfterAReceiptSavedElsewhereIsRefused)
{
    const qint64 po = storedOrder();
    const qint64 l = storedLine(po, 1, matA, 10, 0);
    PoLine line = loaded(l, 1, matA, 10, 0);
    line.Received = "3";
    // A second connection to the same test database saves a receipt of 3, as another workstation
    // would. The void, run on the first connection, sees that receipt in the tables.
    auto other = tdb_->connect();
    ASSERT_EQ(SavePurchaseOrder(*other, input(po, {line})).receiptRows, 1);
    EXPECT_EQ(VoidPurchaseOrder(db(), po), VoidOutcome::HasReceipts);
    EXPECT_EQ(db().scalar("SELECT Status FROM PurchaseOrder WHERE ID = :id", {{":id", po}}).toString(), "Open");
    // The receipt moved 3 into stock and off order from a zero start. The refused void changed
    // neither and logged nothing.
    EXPECT_EQ(company(matA), std::pair(3.0, -3.0));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM OrdersLog").toLongLong(), 0);
}

TEST_F(PoActionsTest, ApprovalWritesTheUserAndTheMoment)
{
    const qint64 po = storedOrder();
    EXPECT_EQ(ApprovePurchaseOrder(db(), po), QDateTime(QDate(2024, 5, 14), QTime(10, 30)));
    const auto r = db().one("SELECT POApproved, POApprovedBy, POApprovedDate FROM PurchaseOrder WHERE ID = :id",
                            {{":id", po}});
    EXPECT_TRUE(toFlag(r->value(0)));
    EXPECT_EQ(r->value(1).toString(), "buyer");
    EXPECT_EQ(toDateTime(r->value(2)), QDateTime(QDate(2024, 5, 14), QTime(10, 30)));
    // An unknown order gives an invalid QDateTime rather than a moment.
    EXPECT_FALSE(ApprovePurchaseOrder(db(), po + 100).isValid());
}

TEST_F(PoActionsTest, OnlyAPriceExpiredBeforeTodayBlocksApproval)
{
    const QDate today(2024, 5, 14);
    auto lineExpiring = [](const char* date) {
        PoLine l;
        l.PriceExpire = QString::fromLatin1(date);
        return l;
    };
    // An empty expiry is ignored. 5/13 is before today and blocks approval, while 5/14 itself and
    // later dates do not.
    EXPECT_TRUE(HasExpiredPricing({lineExpiring(""), lineExpiring("5/13/2024")}, today));
    EXPECT_FALSE(HasExpiredPricing({lineExpiring("5/14/2024"), lineExpiring(""), lineExpiring("1/2/2025")}, today));
}

TEST_F(PoActionsTest, BarcodesNameTheOrderOrLineAfterPO)
{
    EXPECT_EQ(PurchaseOrderBarcode(1234), "PO1234");
    // The prefix is read without regard to case. A digit zero after P, a missing number, trailing
    // letters or another prefix all give no ID.
    const std::pair<const char*, std::optional<qint64>> cases[] = {
        {"PO1234", 1234}, {"po77", 77}, {"Po5", 5}, {"P01234", std::nullopt}, {"PO", std::nullopt},
        {"PO12x", std::nullopt}, {"SO1234", std::nullopt}};
    for (const auto& [text, id] : cases)
        EXPECT_EQ(ReadPurchaseOrderBarcode(QString::fromLatin1(text)), id) << text;
}

class RollReceiptTest : public PurchasingTest {
protected:
    qint64 roll(qint64 po, int row, qint64 item, double yards, const QDateTime& at, bool applied = false,
                bool deleted = false)
    {
        // The roll serial row is written first because the receipt row refers to it by SN, along
        // with the PO row and entry moment. The serial is returned so tests can match it against
        // MatchedSNs.
        const qint64 sn = db().insert("INSERT INTO RollSN (ItemID, Deleted, Yards) VALUES (:i, :d, :y)",
                                      {{":i", item}, {":d", deleted}, {":y", yards}});
        db().insert("INSERT INTO PurchaseOrderFabricReceipt (SN, PO, PORow, Yards, EnteredDate, AppliedToPO) "
                    "VALUES (:sn, :po, :r, :y, :at, :ap)",
                    {{":sn", sn}, {":po", po}, {":r", row}, {":y", yards}, {":at", at}, {":ap", applied}});
        return sn;
    }
    // The two days fall on different dates, so RollReceiptDates lists each once and collecting day
    // one leaves day two out.
    const QDateTime day1{QDate(2024, 5, 10), QTime(9, 15)};
    const QDateTime day2{QDate(2024, 5, 11), QTime(16, 40)};
};

TEST_F(RollReceiptTest, ReceiveRollsAddsTheDaysYardsToTheMatchingLines)
{
    const qint64 po = storedOrder();
    const qint64 l1 = storedLine(po, 1, matA, 25, 0);
    const qint64 l2 = storedLine(po, 2, matB, 10, 0);
    const qint64 sn1 = roll(po, 1, matA, 12, day1);
    const qint64 sn2 = roll(po, 1, matA, 18.5, day1.addSecs(3600));
    const qint64 stray = roll(po, 2, matA, 7, day1);  // line 2 is another material
    roll(po, 2, matB, 4, day1, true);                 // applied before
    roll(po, 2, matB, 5, day1, false, true);          // a deleted roll
    roll(po, 2, matB, 3, day2);
    EXPECT_EQ(RollReceiptDates(db(), po), QList<QDate>({day1.date(), day2.date()}));

    Grid g;
    FillPurchaseOrderGrid(db(), g, po);
    // Of the day-one rolls, the applied and the deleted ones are left out, leaving both line-1
    // rolls and the stray.
    const auto rolls = RollReceiptsOf(db(), po, day1.date());
    ASSERT_EQ(rolls.size(), 3u);
    const RollsApplied applied = ApplyRollReceipts(g, rolls);
    EXPECT_EQ(g.TextMatrix(1, PoCol::Received), "30.5");
    EXPECT_EQ(g.TextMatrix(1, PoCol::Rec), "30.5");
    EXPECT_EQ(g.TextMatrix(1, PoCol::Qty), "30.5");
    EXPECT_EQ(g.TextMatrix(2, PoCol::Received), "0");
    EXPECT_EQ(applied.Message, "Line 1 Quantity Ordered has been increased to match amount received by 18.5\r\n");
    EXPECT_EQ(applied.MatchedSNs, QList<qint64>({sn1, sn2}));

    // The save marks the collected rolls applied; the stray one stays.
    PoSaveInput in = input(po, LinesOf(g));
    in.rollReceiptApplied = true;
    // The flag and the matched serials tell the save which receipt rows to mark applied.
    in.rollSNs = applied.MatchedSNs;
    ASSERT_EQ(SavePurchaseOrder(db(), in).result, PoSaveOutcome::Saved);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM PurchaseOrderFabricReceipt WHERE AppliedToPO = 1 AND SN IN (:a, :b)",
                          {{":a", sn1}, {":b", sn2}})
                  .toLongLong(),
              2);
    EXPECT_FALSE(toFlag(db().scalar("SELECT AppliedToPO FROM PurchaseOrderFabricReceipt WHERE SN = :s", {{":s", stray}})));
    // The rolls are in stock already: the save only takes them off order.
    EXPECT_EQ(company(matA), std::pair(0.0, -25.0));
    EXPECT_EQ(num("SELECT Quantity FROM PurchaseOrderItems WHERE ID = :id", {{":id", l1}}), 30.5);
    EXPECT_EQ(num("SELECT Received FROM PurchaseOrderItems WHERE ID = :id", {{":id", l2}}), 0);
}

TEST_F(RollReceiptTest, WithoutLiveRollStockTheSaveReceivesTheYards)
{
    // With the flag off, the save puts the roll yards into stock itself. Both company-wide and the
    // plant show 10 in stock and 10 off order.
    MainMod::FabricRollInventoryLive = false;
    const qint64 po = storedOrder();
    const qint64 l = storedLine(po, 1, matA, 25, 0);
    PoLine line = loaded(l, 1, matA, 25, 0);
    line.Received = line.RollYards = "10";
    PoSaveInput in = input(po, {line});
    in.rollReceiptApplied = true;
    SavePurchaseOrder(db(), in);
    EXPECT_EQ(company(matA), std::pair(10.0, -10.0));
    EXPECT_EQ(atPlant(matA, plant), std::pair(10.0, -10.0));
}

TEST_F(PoActionsTest, ReceiveAllSetsEveryReceivedQuantityToTheOrderedOne)
{
    const qint64 po = storedOrder();
    storedLine(po, 1, matA, 25, 30);
    storedLine(po, 2, matB, 10, 2);
    Grid g;
    FillPurchaseOrderGrid(db(), g, po);
    ReceiveAll(g);
    EXPECT_EQ(g.TextMatrix(1, PoCol::Received), "25");
    EXPECT_EQ(g.TextMatrix(2, PoCol::Received), "10");
    // The loaded value stays at the stored 2, so a later save would see 8 received.
    EXPECT_EQ(g.TextMatrix(2, PoCol::LoadedReceived), "2");
}

TEST_F(PoActionsTest, TheGridShowsStoredLinesWithTheirDeliveryAndPriceColours)
{
    const qint64 po = storedOrder();
    storedLine(po, 1, matA, 4, 1, 2.5);  // delivery on another day, price expiring
    storedLine(po, 2, matB, 3, 0, 1);    // no price row for the vendor
    storedLine(po, 3, matA, 2, 0, 1);    // only a zero delivery: no colour
    // Every stored extension becomes 999, yet the grid shows 10 = 4 x 2.5, so the extension is
    // worked out from quantity and price.
    db().exec("UPDATE PurchaseOrderItems SET PriceExt = 999 WHERE POID = :po", {{":po", po}});
    db().insert("INSERT INTO BOMItemVendor (BOMItemID, VendorID, PriceExpire) VALUES (:i, :v, :d)",
                {{":i", matA}, {":v", vendor}, {":d", QDate(2024, 6, 30)}});
    db().insert("INSERT INTO PurchaseOrderDelivery (POID, Row, DeliveryDate, Qty) VALUES (:po, 1, :d, 2)",
                {{":po", po}, {":d", QDate(2024, 6, 2)}});
    db().insert("INSERT INTO PurchaseOrderDelivery (POID, Row, DeliveryDate, Qty) VALUES (:po, 3, :d, 0)",
                {{":po", po}, {":d", QDate(2024, 6, 9)}});
    Grid g;
    FillPurchaseOrderGrid(db(), g, po);
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(1, PoCol::PriceExt), "10");
    // Balance is ordered less received: 4 - 1 = 3.
    EXPECT_EQ(g.TextMatrix(1, PoCol::Balance), "3");
    EXPECT_EQ(g.TextMatrix(1, PoCol::PriceExpire), "6/30/2024");
    EXPECT_EQ(g.TextMatrix(2, PoCol::PriceExpire), "");
    EXPECT_EQ(g.CellBackColor(1, PoCol::Item), RGB(255, 255, 0));
    EXPECT_EQ(g.CellBackColor(2, PoCol::Item), RGB(255, 0, 255));
    EXPECT_NE(g.CellBackColor(3, PoCol::Item), RGB(255, 255, 0));
    EXPECT_NE(g.CellBackColor(3, PoCol::Item), RGB(255, 0, 255));
    EXPECT_EQ(g.CellBackColor(3, PoCol::Received), RGB(238, 238, 238));
    // The subtotal is 10 + 3 + 2 = 15 from the recomputed extensions; adding the 1.5 freight gives
    // 16.5.
    const PoTotals t = RecalcTotals(g, "1.5", "");
    EXPECT_EQ(t.SubTotal, "15");
    EXPECT_EQ(t.Total, "16.5");
}

TEST_F(PoActionsTest, DeliveriesAreSavedUnderTheLineAndReadBackInDateOrder)
{
    const qint64 po = storedOrder();
    // ID 0 marks each delivery as new. They come back by date, with the two 6/2 rows read as 5,
    // then 60.
    SaveLineDeliveries(db(), po, 2, {{0, QDate(2024, 6, 9), "40"}, {0, QDate(2024, 6, 2), "60"}, {0, QDate(2024, 6, 2), "5"}},
                       {});
    auto rows = LineDeliveries(db(), po, 2);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Qty.toDouble(), 5);
    EXPECT_EQ(rows[1].Qty.toDouble(), 60);
    EXPECT_EQ(rows[2].DeliveryDate, QDate(2024, 6, 9));
    // Change one, remove two in one save.
    rows[1].Qty = "70";
    // The second argument lists IDs to delete. One save updates the 6/2 row of 60 to 70, keeping
    // its ID, and removes the other two.
    SaveLineDeliveries(db(), po, 2, {rows[1]}, {rows[0].ID, rows[2].ID});
    const auto after = LineDeliveries(db(), po, 2);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].ID, rows[1].ID);
    EXPECT_EQ(after[0].Qty.toDouble(), 70);
    // Deliveries belong to one order row, so row 1 of the same order has none.
    EXPECT_TRUE(LineDeliveries(db(), po, 1).empty());
}

TEST_F(PoActionsTest, AVendorSaveTrimsTheNameAndKeepsWhatAnEmptyBoxWouldErase)
{
    VendorRecord v;
    v.Name = "  Foam Works ";
    v.Address2 = "Suite 4";
    v.SurchargePercent = "0.06";
    const qint64 id = SaveVendor(db(), v);
    auto stored = LoadVendor(db(), id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Name, "Foam Works");
    EXPECT_EQ(stored->Address2, "Suite 4");
    EXPECT_EQ(stored->SurchargePercent, "0.06");
    EXPECT_EQ(db().scalar("SELECT EnteredBy FROM Vendor WHERE ID = :id", {{":id", id}}).toString(), "buyer");
    // Cleared boxes keep the stored Address2 rather than erasing it, while the Inactive flag does
    // save. The same ID comes back, so the row is updated.
    stored->Address2.clear();
    stored->ZORLID.clear();
    stored->Inactive = true;
    EXPECT_EQ(SaveVendor(db(), *stored), id);
    stored = LoadVendor(db(), id);
    EXPECT_EQ(stored->Address2, "Suite 4");
    EXPECT_TRUE(stored->Inactive);
    // The count covers the fixture's vendor and this one, so the second save added no row.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Vendor").toLongLong(), 2);
}

TEST_F(PoActionsTest, UpdateAllItemsPutsTheSurchargeOnEveryPriceRowOfTheVendor)
{
    const qint64 other = db().insert("INSERT INTO Vendor (Name) VALUES ('Other')");
    for (qint64 v : {vendor, other})
        db().insert("INSERT INTO BOMItemVendor (BOMItemID, VendorID, LandedCost, TotalCost, SurchargePercent) "
                    "VALUES (:i, :v, 1.99, 1.99, 0)",
                    {{":i", matA}, {":v", v}});
    // Only the given vendor's rows change: 1.99 plus 7% is 2.1293, stored as 2.13, while the other
    // vendor keeps 1.99.
    UpdateVendorSurcharge(db(), vendor, 0.07);
    const auto r = db().one("SELECT SurchargePercent, TotalCost FROM BOMItemVendor WHERE VendorID = :v", {{":v", vendor}});
    EXPECT_DOUBLE_EQ(r->value(0).toDouble(), 0.07);
    EXPECT_DOUBLE_EQ(r->value(1).toDouble(), 2.13);
    EXPECT_DOUBLE_EQ(num("SELECT TotalCost FROM BOMItemVendor WHERE VendorID = :v", {{":v", other}}), 1.99);
}

} // namespace
