/*
 * Exercises the roll-count scan against a test database. Each test inserts RollSN rows, calls
 * materials::CountRollScan with a scanned label and a location, and checks three things: the
 * returned result, the InventoryCountFabric rows and the roll's WarehouseLocation. The fixture
 * pins the current user and the Clock so that stamped names and dates can be compared exactly, and
 * it restores the Clock before the database is torn down. The receive and undelete helpers are
 * checked in the order a counter meets them, one status per scan.
 */
#include "app/MainMod.h"
#include "materials/FabricCount.h"
#include "runtime/Clock.h"
#include "support/TestDb.h"
#include "support/Transactions.h"

using namespace oe;
using namespace oe::test;
using materials::RollCountResult;

namespace {

class FabricCountTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // "counter" is the name the tests expect to find in WarehouseLocationBy, ScannedBy and
        // ReceivedBy.
        MainMod::CurrentUserName = "counter";
        Clock::set(QDateTime(QDate(2026, 7, 8), QTime(14, 5, 9)));
    }
    void TearDown() override
    {
        Clock::reset();
        DbTest::TearDown();
    }
    // Inserts a 30-yard roll at location 'OLD' and returns its ID; passing QVariant() leaves that
    // flag NULL.
    qint64 roll(QVariant received, QVariant deleted)
    {
        return db().insert("INSERT INTO RollSN (ItemName, Yards, Received, Deleted, WarehouseLocation) VALUES ('Linen', 30, :r, :d, 'OLD')",
                           {{":r", received}, {":d", deleted}});
    }
    // Counts only rows with Deleted = 0, so cleared count rows do not add to the total.
    int live(qint64 sn)
    {
        return db().scalar("SELECT COUNT(*) FROM InventoryCountFabric WHERE SN = :sn AND Deleted = 0", {{":sn", sn}}).toInt();
    }
};

TEST_F(FabricCountTest, ScansAreReadAndOnlyReceivedUndeletedRollsCounted)
{
    const qint64 ok = roll(1, 0);
    // Both flags are NULL here; the case table expects NotReceived, so a NULL Received reads as
    // not received.
    const qint64 nullFlags = roll(QVariant(), QVariant());
    const qint64 removed = roll(1, 1);
    // Scans with no digits, a wrong prefix or trailing text are Invalid. The prefix matches in any
    // case and leading zeros are accepted, as the "fr000" case shows.
    const struct {
        QString scanned;
        RollCountResult result;
    } cases[] = {
        {"FR", RollCountResult::Invalid},
        {"", RollCountResult::Invalid},
        {"XR" + QString::number(ok), RollCountResult::Invalid},
        {"FR12 OR 1=1", RollCountResult::Invalid},
        {"FR999999", RollCountResult::NotFound},
        {"FR" + QString::number(nullFlags), RollCountResult::NotReceived},
        {"FR" + QString::number(removed), RollCountResult::Deleted},
        {"fr000" + QString::number(ok), RollCountResult::Counted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scanned.toStdString());
        EXPECT_EQ(materials::CountRollScan(db(), c.scanned, "B-7").result, c.result);
    }
    // Only the Counted case writes a count row; every other result leaves the table untouched.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM InventoryCountFabric").toInt(), 1);
    const auto r = db().one("SELECT WarehouseLocation, WarehouseLocationBy FROM RollSN WHERE ID = :id", {{":id", ok}});
    EXPECT_EQ(r->value(0).toString(), "B-7");
    EXPECT_EQ(r->value(1).toString(), "counter");
    // A roll refused as Deleted keeps its old location.
    EXPECT_EQ(db().scalar("SELECT WarehouseLocation FROM RollSN WHERE ID = :id", {{":id", removed}}).toString(), "OLD");
}

TEST_F(FabricCountTest, ARescanReplacesTheLiveRowOfAnyScannerAndKeepsClearedOnes)
{
    const qint64 sn = roll(1, 0);
    // Two earlier rows for the same roll from another scanner: one live, one cleared with Deleted
    // = 1.
    db().exec("INSERT INTO InventoryCountFabric (SN, Location, ScannerID, Deleted) VALUES (:sn, 'A', 'Gun 2', 0)", {{":sn", sn}});
    db().exec("INSERT INTO InventoryCountFabric (SN, Location, ScannerID, Deleted) VALUES (:sn, 'A', 'Gun 2', 1)", {{":sn", sn}});
    materials::CountRollScan(db(), "FR" + QString::number(sn), "B-7");
    materials::CountRollScan(db(), "FR" + QString::number(sn), "C-1");
    const auto rows = db().all("SELECT Location, ScannerID, ScannedBy, Deleted FROM InventoryCountFabric ORDER BY Deleted, ID");
    // Two rows in all: both earlier live rows (the 'Gun 2' one and the B-7 one) were removed
    // rather than flagged, and the cleared row survived. Sorting by Deleted puts the live row
    // first.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].value(0).toString(), "C-1");
    // Scans through this call are stamped with ScannerID "Desktop", whatever scanner wrote the row
    // they replace.
    EXPECT_EQ(rows[0].value(1).toString(), "Desktop");
    EXPECT_EQ(rows[0].value(2).toString(), "counter");
    EXPECT_TRUE(toFlag(rows[1].value(3)));
    EXPECT_EQ(db().scalar("SELECT WarehouseLocation FROM RollSN WHERE ID = :id", {{":id", sn}}).toString(), "C-1");
}

TEST_F(FabricCountTest, AnUnreceivedDeletedRollTakesThreeScans)
{
    // Received = 0 and Deleted = 1, and the first scan reports NotReceived, so the received check
    // comes before the deleted check.
    const qint64 sn = roll(0, 1);
    const QString code = "FR" + QString::number(sn);
    EXPECT_EQ(materials::CountRollScan(db(), code, "B-7").result, RollCountResult::NotReceived);
    materials::ReceiveCountedRoll(db(), sn);
    const auto r = db().one("SELECT Received, ReceivedBy, ReceivedDate, Yards FROM RollSN WHERE ID = :id", {{":id", sn}});
    EXPECT_TRUE(toFlag(r->value(0)));
    EXPECT_EQ(r->value(1).toString(), "counter");
    // ReceivedDate comes from the Clock pinned in SetUp.
    EXPECT_EQ(toDateTime(r->value(2)), QDateTime(QDate(2026, 7, 8), QTime(14, 5, 9)));
    EXPECT_EQ(materials::CountRollScan(db(), code, "B-7").result, RollCountResult::Deleted);
    materials::UndeleteCountedRoll(db(), sn);
    EXPECT_TRUE(db().scalar("SELECT DeletedBy FROM RollSN WHERE ID = :id", {{":id", sn}}).isNull());
    // Undeleting does not count the roll by itself; the next scan does.
    EXPECT_EQ(live(sn), 0);
    EXPECT_EQ(materials::CountRollScan(db(), code, "B-7").result, RollCountResult::Counted);
    EXPECT_EQ(live(sn), 1);
    // Neither receiving nor undeleting from the count posts a stock adjustment.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM BOMAdjustments").toInt(), 0);
}

// Stations scanning one roll at the same moment leave one live row.
TEST_F(FabricCountTest, StationsScanningOneRollAtOnceLeaveOneLiveRow)
{
    const qint64 sn = roll(1, 0);
    // Each worker gets its own Db connection and scans three times under its own bay name; the
    // failures list gathers what the workers report.
    const QStringList failures = RunTogether(*tdb_, 4, 50, [&](Db& conn, int n) {
        for (int k = 0; k < 3; ++k)
            materials::CountRollScan(conn, "FR" + QString::number(sn), QString("Bay %1").arg(n));
    });
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    EXPECT_EQ(live(sn), 1);
}

} // namespace
