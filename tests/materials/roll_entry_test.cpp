// Saving a fabric roll from the office entry screen, through its service.
#include "app/MainMod.h"
#include "materials/FabricRollEntry.h"
#include "runtime/Clock.h"
#include "MaterialsFixture.h"
#include "support/TestDb.h"

using namespace oe;
using namespace oe::test;

namespace {

class RollEntryTest : public DbTest {
protected:
    // IDs of the fabric and vendor seeded in SetUp.
    qint64 linen = 0, acme = 0;
    // The instant the clock is pinned to; empty stamp boxes and the receipt's EnteredDate are
    // expected to hold it.
    const QDateTime saveTime{QDate(2026, 12, 14), QTime(10, 0)};
    void SetUp() override
    {
        DbTest::SetUp();
        signInAs("Admin");
        Clock::set(saveTime);
        linen = addBOMItem(db(), "Linen", addCategory(db(), "Fabric"));
        // Stock of 100 with 10 spoken for, which stockUnchanged checks afterwards: saving a roll
        // never changes them and adds no location row.
        db().exec("UPDATE BOMItem SET Quantity = 100, SpokenFor = 10 WHERE ID = :id", {{":id", linen}});
        acme = addVendor(db(), "Acme");
    }
    void TearDown() override
    {
        Clock::reset();
        DbTest::TearDown();
    }
    // A fully filled screen whose numbers agree: net 50 = total 53 − core 3, and total cost 2.75 ×
    // 1.05 = 2.8875 with the surcharge given as 5.00 per cent. The printed and received users are
    // copied from MainMod::CurrentUserName after the Admin sign-in.
    RollEntry newRoll()
    {
        RollEntry e;
        e.fabricText = "Linen";
        e.fabricId = linen;
        e.vendorText = "Acme";
        e.vendorId = acme;
        e.locationText = "Main";
        e.coreWeight = "3";
        e.totalWeight = "53";
        e.netWeight = "50";
        e.weightPerYard = "1.25";
        e.yards = "40";
        e.costPerYard = "2.5000";
        e.landedCost = "2.7500";
        e.surcharge = "5.00";
        e.totalCost = "2.8875";
        e.po = "1234";
        e.poRow = "2";
        e.calcTare = true;
        e.printedDate = "12/14/2026 9:00:00 AM";
        e.printedBy = MainMod::CurrentUserName;
        e.received = true;
        e.receivedDate = "12/14/2026 9:00:00 AM";
        e.receivedBy = MainMod::CurrentUserName;
        e.warehouseLocation = "A-12";
        return e;
    }
    qint64 count(const char* sql) { return db().scalar(sql).toLongLong(); }
    // Dereferences the optional at once, so the roll row must exist.
    Row rollRow(qint64 id) { return *db().one("SELECT * FROM RollSN WHERE ID = :id", {{":id", id}}); }
    void stockUnchanged()
    {
        const auto r = db().one("SELECT Quantity, SpokenFor FROM BOMItem WHERE ID = :id", {{":id", linen}});
        EXPECT_DOUBLE_EQ(r->value(0).toDouble(), 100);
        EXPECT_DOUBLE_EQ(r->value(1).toDouble(), 10);
        EXPECT_EQ(count("SELECT COUNT(*) FROM BOMItemLocation"), 0);
    }
};

TEST_F(RollEntryTest, ANewRollTakesTheScreenTheSaveTimeAndItsReceiptRow)
{
    qint64 id = 0;
    ASSERT_EQ(SaveRollEntry(db(), newRoll(), &id), RollSaveResult::Saved);
    ASSERT_GT(id, 0);
    const Row r = rollRow(id);
    // With the ALU box empty, a new roll takes its own ID as its ALU.
    EXPECT_EQ(r["ALU"].toString(), QString::number(id));
    EXPECT_EQ(r["ItemName"].toString(), "Linen");
    EXPECT_EQ(r["VendorID"].toLongLong(), acme);
    EXPECT_DOUBLE_EQ(r["Yards"].toDouble(), 40);
    EXPECT_DOUBLE_EQ(r["TotalCost"].toDouble(), 2.8875);
    EXPECT_DOUBLE_EQ(r["SurchargePercent"].toDouble(), 5);
    EXPECT_EQ(r["POID"].toLongLong(), 1234);
    EXPECT_EQ(r["Location"].toString(), "Main");
    EXPECT_EQ(r["CalcTare"].toInt(), 1);
    EXPECT_EQ(r["Received"].toInt(), 1);
    // The printed date is parsed from the screen's text into a date-time.
    EXPECT_EQ(r["PrintedDate"].toDateTime(), QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    // Empty stamp boxes store the save time; their users stay empty.
    for (const char* c : {"DeletedDate", "CheckOutDate", "CheckInDate", "WarehouseLocationDate"})
        EXPECT_EQ(r[c].toDateTime(), saveTime) << c;
    EXPECT_EQ(r["CheckInBy"].toString(), "");
    EXPECT_EQ(r["Deleted"].toInt(), 0);

    // The purchase order 1234 and row 2 on the screen give one receipt row with the roll's ID as
    // SN.
    const auto receipt = db().one("SELECT SN, PO, PORow, Yards, NetWeight, Location, EnteredDate FROM "
                                  "PurchaseOrderFabricReceipt");
    ASSERT_TRUE(receipt);
    EXPECT_EQ(receipt->value(0).toLongLong(), id);
    EXPECT_EQ(receipt->value(1).toLongLong(), 1234);
    EXPECT_EQ(receipt->value(2).toLongLong(), 2);
    EXPECT_DOUBLE_EQ(receipt->value(3).toDouble(), 40);
    EXPECT_DOUBLE_EQ(receipt->value(4).toDouble(), 50);
    EXPECT_EQ(receipt->value(5).toString(), "Main");
    EXPECT_EQ(receipt->value(6).toDateTime(), saveTime);
    // A plain new roll logs no adjustment and, as stockUnchanged shows, moves no stock.
    EXPECT_EQ(count("SELECT COUNT(*) FROM BOMAdjustments"), 0);
    stockUnchanged();

    // A typed ALU stays; a purchase order that reads 0 gets no receipt row.
    RollEntry e = newRoll();
    e.alu = "OLD-77";
    // "none" reads as purchase order 0, so this second new roll gets no receipt row and the count
    // stays 1.
    e.po = "none";
    SaveRollEntry(db(), e, &id);
    EXPECT_EQ(rollRow(id)["ALU"].toString(), "OLD-77");
    EXPECT_EQ(count("SELECT COUNT(*) FROM PurchaseOrderFabricReceipt"), 1);
}

TEST_F(RollEntryTest, FabricVendorYardsAndLocationAreRequired)
{
    struct Case {
        const char* name;
        void (*change)(RollEntry&);
        bool saved;
    };
    // Each case changes one box of a valid roll and says whether the save should still succeed.
    const Case cases[] = {
        {"no fabric", [](RollEntry& e) { e.fabricText.clear(); }, false},
        {"no vendor", [](RollEntry& e) { e.vendorText.clear(); }, false},
        {"no yards", [](RollEntry& e) { e.yards.clear(); }, false},
        {"no location", [](RollEntry& e) { e.locationText.clear(); }, false},
        {"yards 0", [](RollEntry& e) { e.yards = "0"; }, true},
        {"yards that are no number are stored as 0", [](RollEntry& e) { e.yards = "lots"; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RollEntry e = newRoll();
        c.change(e);
        // The count is taken before each case so each compares only its own insert.
        const qint64 before = count("SELECT COUNT(*) FROM RollSN");
        qint64 id = 0;
        EXPECT_EQ(SaveRollEntry(db(), e, &id) == RollSaveResult::Saved, c.saved);
        EXPECT_EQ(count("SELECT COUNT(*) FROM RollSN"), before + (c.saved ? 1 : 0));
        if (c.saved)
            EXPECT_DOUBLE_EQ(rollRow(id)["Yards"].toDouble(), 0);
    }
}

TEST_F(RollEntryTest, AnEditKeepsWhatTheScreenNeverLoadedAndMovesNoStock)
{
    qint64 id = 0;
    SaveRollEntry(db(), newRoll(), &id);
    RollEntry e = newRoll();
    e.id = id;
    e.alu = QString::number(id);
    // Yards are written on an edit, while the boxes set next are ones the screen does not load
    // from the roll.
    e.yards = "25";
    // What the screen holds for the boxes it does not load from the roll.
    e.locationText = "Other";
    e.landedCost = "9";
    e.surcharge = "9";
    e.totalCost = "9";
    e.received = false;
    e.receivedBy = "someone";
    e.receivedDate = "1/1/2020";
    Clock::set(saveTime.addDays(1));
    ASSERT_EQ(SaveRollEntry(db(), e), RollSaveResult::Saved);
    const Row r = rollRow(id);
    EXPECT_DOUBLE_EQ(r["Yards"].toDouble(), 25);
    // Location, costs and the received fields keep the stored values, whatever the screen held.
    EXPECT_EQ(r["Location"].toString(), "Main");
    EXPECT_DOUBLE_EQ(r["LandedCost"].toDouble(), 2.75);
    EXPECT_DOUBLE_EQ(r["SurchargePercent"].toDouble(), 5);
    EXPECT_DOUBLE_EQ(r["TotalCost"].toDouble(), 2.8875);
    EXPECT_EQ(r["Received"].toInt(), 1);
    EXPECT_EQ(r["ReceivedBy"].toString(), MainMod::CurrentUserName);
    // Still one roll and one receipt row, so an edit inserts nothing.
    EXPECT_EQ(count("SELECT COUNT(*) FROM RollSN"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PurchaseOrderFabricReceipt"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BOMAdjustments"), 0);
    stockUnchanged();
}

TEST_F(RollEntryTest, AChangeOfTheDeletedStateWritesOneLogRow)
{
    // stored is the deleted state at the first save, saved the state at the edit; qty is the
    // logged change, −yards on delete and +yards on undelete.
    struct Case {
        const char* name;
        bool stored, saved;
        int rows;
        double qty;
        const char* notes;
    };
    const Case cases[] = {
        {"delete", false, true, 1, -50, "DELETED SN: "},
        {"undelete", true, false, 1, 50, "UNDELETED SN: "},
        {"a deleted roll saved as it was", true, true, 0, 0, ""},
        {"a roll saved as it was", false, false, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Logs are cleared before and after the first save, because a roll first saved as deleted
        // logs its own row, as shown at the end.
        db().exec("DELETE FROM BOMAdjustments");
        RollEntry e = newRoll();
        e.yards = "50";
        qint64 id = 0;
        e.deleted = c.stored;
        SaveRollEntry(db(), e, &id);
        db().exec("DELETE FROM BOMAdjustments");
        e.id = id;
        e.deleted = c.saved;
        SaveRollEntry(db(), e);
        EXPECT_EQ(rollRow(id)["Deleted"].toInt(), c.saved ? 1 : 0);
        const auto rows = db().all("SELECT BOMItemID, AdjQty, AdjAcFor, AdjOrder, Notes, EnteredBy FROM BOMAdjustments");
        ASSERT_EQ(int(rows.size()), c.rows);
        if (c.rows == 0)
            continue;
        EXPECT_EQ(rows[0].value(0).toLongLong(), linen);
        EXPECT_DOUBLE_EQ(rows[0].value(1).toDouble(), c.qty);
        EXPECT_DOUBLE_EQ(rows[0].value(2).toDouble(), 0);
        EXPECT_DOUBLE_EQ(rows[0].value(3).toDouble(), 0);
        // Notes read, for example, "DELETED SN: <id> Date: 12/14/2026 10:00:00 AM", taking the
        // pinned clock's time.
        EXPECT_EQ(rows[0].value(4).toString(),
                  QString("%1%2 Date: 12/14/2026 10:00:00 AM").arg(QLatin1String(c.notes)).arg(id));
        EXPECT_EQ(rows[0].value(5).toString(), MainMod::CurrentUserName);
    }
    // Even with log rows written, the raw material's stock is not changed.
    stockUnchanged();

    // Deleting a new roll before its first save logs its yards at once.
    db().exec("DELETE FROM BOMAdjustments");
    RollEntry e = newRoll();
    e.deleted = true;
    SaveRollEntry(db(), e);
    // A new roll saved as deleted logs −40, its own yards.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT AdjQty FROM BOMAdjustments").toDouble(), -40);
}

TEST_F(RollEntryTest, TwoWorkstationsDeletingOneRollLogItOnce)
{
    qint64 id = 0;
    SaveRollEntry(db(), newRoll(), &id);
    // Both loaded the roll before either saved.
    RollEntry e = newRoll();
    e.id = id;
    e.deleted = true;
    // A second connection to the same test database acts as another workstation.
    auto other = tdb_->connect();
    SaveRollEntry(*other, e);
    // Both saves carry deleted = true from the same loaded state; the second finds the roll
    // already deleted and logs nothing.
    SaveRollEntry(db(), e);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BOMAdjustments"), 1);
}

TEST_F(RollEntryTest, AFabricWithoutWeightPerYardTakesTheRolls)
{
    RollEntry e = newRoll();
    e.weightPerYard = "1.3333";
    // With this flag set the fabric's Weight takes the roll's weight per yard, which
    // LoadFabricDefaults then returns; unset, the fabric keeps 1.3333.
    e.fabricWeightOpen = true;
    SaveRollEntry(db(), e);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Weight FROM BOMItem WHERE ID = :id", {{":id", linen}}).toDouble(), 1.3333);
    EXPECT_DOUBLE_EQ(LoadFabricDefaults(db(), linen).weightPerYard, 1.3333);

    e.weightPerYard = "2";
    e.fabricWeightOpen = false;
    SaveRollEntry(db(), e);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Weight FROM BOMItem WHERE ID = :id", {{":id", linen}}).toDouble(), 1.3333);
}

TEST_F(RollEntryTest, APurchaseOrderLineBringsItsFabricVendorAndThatVendorsCosts)
{
    const qint64 best = addVendor(db(), "Best");
    addBOMItemVendor(db(), linen, acme, 1, 1.1, 2, 1.2);
    addBOMItemVendor(db(), linen, best, 3, 3.3, 4, 3.4);
    addPurchaseOrderLine(db(), 1234, best, 2, linen);

    const auto line = LoadRollPOLine(db(), "1234", "2");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->itemId, linen);
    EXPECT_EQ(line->vendorId, best);
    EXPECT_DOUBLE_EQ(line->cost, 3);
    EXPECT_DOUBLE_EQ(line->totalCost, 3.4);
    // A row number not on the order, or an empty one, gives an empty optional.
    EXPECT_FALSE(LoadRollPOLine(db(), "1234", "3"));
    EXPECT_FALSE(LoadRollPOLine(db(), "1234", ""));
    // The fabric's own defaults: its first vendor row.
    const FabricDefaults d = LoadFabricDefaults(db(), linen);
    EXPECT_TRUE(d.hasVendor);
    EXPECT_EQ(d.vendorId, acme);
    EXPECT_DOUBLE_EQ(d.landedCost, 1.1);
}

} // namespace
