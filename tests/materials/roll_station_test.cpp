/*
 * Calls the station's roll actions and lookups straight against the database, without the form:
 * check-in, empty roll, check-out, change location, receipt, PO line lookup and fabric defaults.
 * The fixture makes one fabric at 500 in stock with 200 spoken for and a North plant, and roll()
 * inserts a received, checked-out roll whose columns a test may override. Cases measure before and
 * after the action: the roll's fields, company stock, spoken-for, plant stock, adjustment rows,
 * the RollSNActions log and printed labels. The last test runs two threads on separate connections
 * against one roll and checks that stock stays in step with the roll's yards.
 */
#include "materials/FabricRolls.h"
#include "materials/RollStation.h"
#include "app/MainMod.h"
#include "runtime/Clock.h"
#include "MaterialsFixture.h"
#include "support/SocketPrinter.h"
#include "support/TestDb.h"

#include <atomic>
#include <thread>

using namespace oe;
using namespace oe::test;

namespace {

class RollStationTest : public DbTest {
protected:
    qint64 fabric = 0, plant = 0;
    SocketPrinter printer;
    void SetUp() override
    {
        DbTest::SetUp();
        // Log rows and receipts are compared with the signed-in user's name.
        signInAs("User");
        MainMod::LabelPrinterName = printer.name();
        // Live, so actions move stock; WithFabricStockNotLiveActionsWriteRollsAndLogsOnly turns it
        // off.
        MainMod::FabricRollInventoryLive = true;
        fabric = addBOMItem(db(), "Velvet Blue", addCategory(db(), "Upholstery Fabric", "YD"));
        db().exec("UPDATE BOMItem SET Quantity = 500, SpokenFor = 200 WHERE ID = :id", {{":id", fabric}});
        // North starts with no BOMItemLocation row, so atPlant reads 0 until an action writes one.
        plant = db().insert("INSERT INTO Plants (Name) VALUES ('North')");
    }
    void TearDown() override
    {
        MainMod::LabelPrinterName.clear();
        DbTest::TearDown();
    }
    // Defaults to a received, checked-out, undeleted roll at A1; keys in more replace defaults,
    // e.g. {"Deleted", QVariant()} stores NULL.
    qint64 roll(double yards, const QVariantMap& more = {})
    {
        QVariantMap c{{"ItemID", fabric}, {"ItemName", "Velvet Blue"}, {"Yards", yards},     {"CoreWeight", 3.0},
                      {"TotalWeight", 43.0}, {"NetWeight", 40.0},        {"WeightPerYard", 1.0}, {"Received", true},
                      {"Deleted", false},  {"CheckOut", true},           {"WarehouseLocation", "A1"}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            c.insert(it.key(), it.value());
        return InsertRoll(db(), c);
    }
    double num(const QString& sql, const Params& p = {}) { return db().scalar(sql, p).toDouble(); }
    double quantity() { return num("SELECT Quantity FROM BOMItem WHERE ID = :id", {{":id", fabric}}); }
    double spokenFor() { return num("SELECT SpokenFor FROM BOMItem WHERE ID = :id", {{":id", fabric}}); }
    // Plant stock, 0 when no row exists, so using 10 yards reads as −10.
    double atPlant()
    {
        return num("SELECT COALESCE(SUM(Quantity), 0) FROM BOMItemLocation WHERE LocationID = :p AND BOMItemID = :id",
                   {{":p", plant}, {":id", fabric}});
    }
    // Nine-digit number form, e.g. 42 gives "000000042", which the result texts and labels carry.
    static QString padded(qint64 id) { return QString::number(id).rightJustified(9, '0'); }
};

// What an action is expected to leave.
struct Expect {
    // Text after "SN: <number> " in the result.
    QString result;
    double yards;               // the roll's yards after
    QString warehouse;          // its warehouse location after
    double used;                // off company and plant stock
    QString action;             // the log row ("": none)
    // A null QVariant means the log column must be NULL; anything else is compared as a number.
    QVariant notes, logYards, prevYards, scheduleId;
    // Label jobs the action must print.
    int labels;
};

TEST_F(RollStationTest, ActionsWriteTheRollTheStockTheLogAndTheLabel)
{
    struct Case {
        const char* name;
        double stored;
        // Takes the database, the padded roll number and the plant id.
        std::function<RollActionResult(Db&, const QString& number, qint64 plant)> act;
        Expect e;
    };
    // Check-in input with fixed core 3, total 33 and net 30 weights; yards, schedule, location and
    // the edited flag vary by case.
    const auto checkIn = [](QString yards, QString schedule, QString location, bool edited) {
        return [=](Db& d, const QString& n, qint64 p) {
            CheckInInput in;
            in.rollNumber = n;
            in.coreWeight = "3";
            in.totalWeight = "33";
            in.netWeight = "30";
            in.yards = yards;
            in.schedule = schedule;
            in.location = location;
            in.plantId = p;
            in.locationEdited = edited;
            return CheckInRoll(d, in);
        };
    };
    // For example, 40 to 52.5 gives used −12.5, which puts stock back, while 40 to
    // 33.3333333333333 keeps 33.3333 and uses 6.6667. A check-in with blank yards logs "No Change"
    // and prints a label only when the location was edited.
    const Case cases[] = {
        {"check-in at fewer yards", 40, checkIn("30", "SC77", "B2", false),
         {"CHECKED IN", 30, "B2", 10, "Check In", "SC77", 30.0, 40.0, 0, 1}},
        {"check-in of a schedule number", 40, checkIn("30", "77", "B2", false),
         {"CHECKED IN", 30, "B2", 10, "Check In", "77", 30.0, 40.0, 77, 1}},
        {"check-in at more yards puts them back", 40, checkIn("52.5", "RECUT", "A1", false),
         {"CHECKED IN", 52.5, "A1", -12.5, "Check In", "RECUT", 52.5, 40.0, 0, 1}},
        {"check-in at unrounded yards keeps 4 decimals", 40, checkIn("33.3333333333333", "", "A1", false),
         {"CHECKED IN", 33.3333, "A1", 6.6667, "Check In", "", 33.3333, 40.0, 0, 1}},
        {"check-in without yards", 40, checkIn("", "SC77", "C3", false),
         {"CHECKED IN", 40, "C3", 0, "Check In", "No Change", 40.0, 40.0, 0, 0}},
        {"check-in without yards to an edited place", 40, checkIn("", "", "O'Brien's bay", true),
         {"CHECKED IN", 40, "O'Brien's bay", 0, "Check In", "No Change", 40.0, 40.0, 0, 1}},
        {"empty roll", 25, [](Db& d, const QString& n, qint64 p) { return EmptyRoll(d, n, "SC9", p); },
         {"REMOVED", 0, "A1", 25, "Check In", "SC9", 0.0, 25.0, 0, 0}},
        {"empty roll already at 0", 0, [](Db& d, const QString& n, qint64 p) { return EmptyRoll(d, n, "", p); },
         {"REMOVED", 0, "A1", 0, "Check In", "", 0.0, 0.0, 0, 0}},
        {"check-out against a schedule", 40,
         [](Db& d, const QString& n, qint64) { return CheckOutRoll(d, n, "SC1234", "Cutting 2"); },
         {"CHECKED OUT", 40, "A1", 0, "Check Out", "", 40.0, QVariant(), 0, 0}},
        {"check-out against a word", 40,
         [](Db& d, const QString& n, qint64) { return CheckOutRoll(d, n, "RECUT", "Cutting 2"); },
         {"CHECKED OUT", 40, "A1", 0, "Check Out", "RECUT", 40.0, QVariant(), QVariant(), 0}},
        {"change location", 40,
         [](Db& d, const QString& n, qint64) { return ChangeRollLocation(d, n, "Z9"); },
         {"LOCATION UPDATED", 40, "Z9", 0, "Change Location", "", QVariant(), QVariant(), QVariant(), 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new roll on the shared fabric, so stock is checked as a drop from q0,
        // s0 and p0, not as absolute values.
        const qint64 id = roll(c.stored);
        const QString number = padded(id);
        const double q0 = quantity(), s0 = spokenFor(), p0 = atPlant();
        const qint64 adjustments0 = db().scalar("SELECT COUNT(*) FROM BOMAdjustments").toLongLong();
        const qsizetype labels0 = printer.jobs().size();
        const RollActionResult out = c.act(db(), number, plant);
        EXPECT_TRUE(out.done);
        EXPECT_EQ(out.result, "SN: " + number + " " + c.e.result);
        const Row r = *ReadRoll(db(), id);
        EXPECT_NEAR(r.value("Yards").toDouble(), c.e.yards, 1e-9);
        EXPECT_EQ(r.value("WarehouseLocation").toString(), c.e.warehouse);
        // The same amount must leave company stock, spoken-for and plant stock.
        EXPECT_NEAR(q0 - quantity(), c.e.used, 1e-9);
        EXPECT_NEAR(s0 - spokenFor(), c.e.used, 1e-9);
        EXPECT_NEAR(p0 - atPlant(), c.e.used, 1e-9);
        const auto adj = db().all("SELECT AdjQty, AdjAcFor, Notes FROM BOMAdjustments ORDER BY ID");
        // Exactly one adjustment row when stock moved and none otherwise; its AdjQty and AdjAcFor
        // are −used, and its note is "Roll Checkin: " even for an empty roll.
        ASSERT_EQ(qint64(adj.size()) - adjustments0, c.e.used != 0 ? 1 : 0);
        if (c.e.used != 0) {
            EXPECT_NEAR(adj.back().value("AdjQty").toDouble(), -c.e.used, 1e-9);
            EXPECT_NEAR(adj.back().value("AdjAcFor").toDouble(), -c.e.used, 1e-9);
            EXPECT_EQ(adj.back().value("Notes").toString(), "Roll Checkin: " + number);
        }
        // One log row, since the roll is new to this case.
        const auto log = db().all("SELECT * FROM RollSNActions WHERE SN = :sn", {{":sn", id}});
        ASSERT_EQ(log.size(), 1u);
        const Row& l = log[0];
        EXPECT_EQ(l.value("Action").toString(), c.e.action);
        EXPECT_EQ(l.value("ActionBy").toString(), MainMod::CurrentUserName);
        EXPECT_FALSE(l.isNull("ActionDate"));
        EXPECT_EQ(l.value("Notes").toString(), c.e.notes.toString());
        for (const auto& [column, want] : {std::pair{"Yards", c.e.logYards}, std::pair{"PrevYards", c.e.prevYards},
                                           std::pair{"ScheduleID", c.e.scheduleId}}) {
            // Null expectation means the column is NULL.
            if (want.isNull()) {
                EXPECT_TRUE(l.isNull(column)) << column;
            } else {
                EXPECT_NEAR(l.value(column).toDouble(), want.toDouble(), 1e-9) << column;
            }
        }
        // Asks for the job count reached after this action's labels and checks the difference; a
        // label carries the roll number as ^FDFR<number>^FS.
        const auto jobs = printer.jobs(int(labels0) + c.e.labels);
        ASSERT_EQ(jobs.size() - labels0, c.e.labels);
        if (c.e.labels > 0) {
            EXPECT_TRUE(jobs.back().contains("^FDFR" + number.toLatin1() + "^FS"));
        }
        // Rolls start checked out; check-in and empty roll must clear the flag.
        if (QString(c.name).startsWith("check-in") || QString(c.name).startsWith("empty")) {
            EXPECT_FALSE(toFlag(r.value("CheckOut")));
        }
        if (QString(c.name) == "empty roll") {
            // Emptying zeroes the net weight and leaves the total at the core weight of 3.
            EXPECT_DOUBLE_EQ(r.value("NetWeight").toDouble(), 0);
            EXPECT_DOUBLE_EQ(r.value("TotalWeight").toDouble(), 3);
        }
    }
}

TEST_F(RollStationTest, CheckOutSetsTheScheduleAndTheNextOneAgainstAWordClearsIt)
{
    // Starts not checked out.
    const qint64 id = roll(40, {{"CheckOut", false}});
    CheckOutRoll(db(), QString::number(id), "SC1234", "Cutting 2");
    Row r = *ReadRoll(db(), id);
    // "SC1234" is stored as SID 1234 and offered back as the proposed schedule.
    EXPECT_EQ(r.value("SID").toString(), "1234");
    EXPECT_TRUE(toFlag(r.value("CheckOut")));
    EXPECT_EQ(r.value("CheckOutLocation").toString(), "Cutting 2");
    EXPECT_EQ(LoadStationRoll(db(), QString::number(id)).proposedSchedule, "1234");
    // A word instead of a schedule number clears SID to NULL.
    CheckOutRoll(db(), QString::number(id), "RECUT", "Cutting 3");
    r = *ReadRoll(db(), id);
    EXPECT_TRUE(r.isNull("SID"));
    // Without a schedule number, the word of the latest check-out is proposed.
    EXPECT_EQ(LoadStationRoll(db(), QString::number(id)).proposedSchedule, "RECUT");
}

TEST_F(RollStationTest, NotFoundAndDeletedRollsWriteNothing)
{
    const qint64 gone = roll(40, {{"Deleted", true}});
    const qint64 nulled = roll(40, {{"Deleted", QVariant()}});
    // One input reused: 999999 matches no roll here, and the deleted case copies it with the
    // deleted roll's number.
    CheckInInput in{"999999", "3", "33", "30", "30", "", "B2", plant, true};
    const struct {
        const char* name;
        std::function<RollActionResult()> act;
        QString result;
    } cases[] = {
        {"check-out", [&] { return CheckOutRoll(db(), "999999", "", "X"); }, "CHECKOUT SN NOT FOUND"},
        {"check-in", [&] { return CheckInRoll(db(), in); }, "CHECKIN SN NOT FOUND"},
        {"empty roll", [&] { return EmptyRoll(db(), "999999", "", plant); }, "EMPTY ROLL SN NOT FOUND"},
        {"change location", [&] { return ChangeRollLocation(db(), "999999", "X"); }, "CHANGE LOCATION SN NOT FOUND"},
        {"check-in of a deleted roll",
         [&] {
             CheckInInput d = in;
             d.rollNumber = QString::number(gone);
             return CheckInRoll(db(), d);
         },
         "FABRIC ROLL HAS BEEN DELETED"},
        {"empty a roll of no deleted state", [&] { return EmptyRoll(db(), QString::number(nulled), "", plant); },
         "FABRIC ROLL HAS BEEN DELETED"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto out = c.act();
        EXPECT_FALSE(out.done);
        EXPECT_EQ(out.result, c.result);
    }
    // No action wrote a log, an adjustment, yards, stock or a label.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM RollSNActions").toInt(), 0);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM BOMAdjustments").toInt(), 0);
    EXPECT_DOUBLE_EQ(ReadRoll(db(), gone)->value("Yards").toDouble(), 40);
    EXPECT_DOUBLE_EQ(quantity(), 500);
    EXPECT_TRUE(printer.jobs().isEmpty());
}

TEST_F(RollStationTest, WithFabricStockNotLiveActionsWriteRollsAndLogsOnly)
{
    // Not live: rolls and log rows change, but stock, spoken-for, adjustments and plant rows stay
    // untouched.
    MainMod::FabricRollInventoryLive = false;
    const qint64 a = roll(40), b = roll(25);
    CheckInRoll(db(), {QString::number(a), "3", "33", "30", "30", "", "B2", plant, false});
    EmptyRoll(db(), QString::number(b), "", plant);
    EXPECT_DOUBLE_EQ(ReadRoll(db(), a)->value("Yards").toDouble(), 30);
    EXPECT_DOUBLE_EQ(ReadRoll(db(), b)->value("Yards").toDouble(), 0);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM RollSNActions").toInt(), 2);
    EXPECT_DOUBLE_EQ(quantity(), 500);
    EXPECT_DOUBLE_EQ(spokenFor(), 200);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM BOMAdjustments").toInt(), 0);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM BOMItemLocation").toInt(), 0);
}

TEST_F(RollStationTest, ReceiptCreatesTheRollItsReceiptRowTheStockAndTheLabel)
{
    const qint64 vendor = addVendor(db(), "Mill");
    // A fixed clock lets ReceivedDate be compared exactly.
    Clock::set(QDateTime(QDate(2026, 5, 6), QTime(7, 0)));
    const struct {
        const char* name;
        bool live;
        double yards;
        bool setWeight;
        double stockAfter, weightAfter;
    } cases[] = {
        {"live", true, 40, false, 540, 0},
        {"no yards", true, 0, false, 540, 0},
        {"weight per yard learnt", true, 10, true, 550, 1.25},
        {"not live", false, 10, false, 550, 1.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MainMod::FabricRollInventoryLive = c.live;
        RollReceipt r;
        r.FabricID = fabric;
        r.FabricName = "Velvet Blue";
        r.VendorID = vendor;
        r.POID = 800;
        r.PORow = 2;
        r.CoreWeight = 3;
        r.WeightPerYard = 1.25;
        r.Yards = c.yards;
        // Total is yards × 1.25, and net is total − core 3.
        r.TotalWeight = c.yards * 1.25;
        r.NetWeight = r.TotalWeight - 3;
        r.Location = "Main";
        r.WarehouseLocation = "R-12";
        r.setFabricWeightPerYard = c.setWeight;
        const qsizetype labels0 = printer.jobs().size();
        const qint64 id = ReceiveRoll(db(), r);
        const Row roll = *ReadRoll(db(), id);
        // ALU holds the new id as text.
        EXPECT_EQ(roll.value("ALU").toString(), QString::number(id));
        EXPECT_TRUE(toFlag(roll.value("Received")));
        EXPECT_FALSE(toFlag(roll.value("Deleted")));
        EXPECT_FALSE(toFlag(roll.value("CheckOut")));
        EXPECT_EQ(roll.value("PrintedBy").toString(), MainMod::CurrentUserName);
        EXPECT_EQ(toDateTime(roll.value("ReceivedDate")), QDateTime(QDate(2026, 5, 6), QTime(7, 0)));
        EXPECT_EQ(roll.value("WarehouseLocation").toString(), "R-12");
        EXPECT_EQ(roll.value("Location").toString(), "Main");
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM PurchaseOrderFabricReceipt WHERE SN = :sn AND PO = 800 AND "
                              "PORow = 2",
                              {{":sn", id}})
                      .toInt(),
                  1);
        EXPECT_DOUBLE_EQ(quantity(), c.stockAfter);
        EXPECT_DOUBLE_EQ(num("SELECT COALESCE(Weight, 0) FROM BOMItem WHERE ID = :id", {{":id", fabric}}), c.weightAfter);
        // Each receipt prints one label, even with zero yards or with inventory not live.
        const auto jobs = printer.jobs(int(labels0) + 1);
        ASSERT_EQ(jobs.size(), labels0 + 1);
        EXPECT_TRUE(jobs.back().contains("^FDFR" + padded(id).toLatin1() + "^FS"));
    }
    // Only the two live receipts with yards (40 and 10) write an adjustment.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM BOMAdjustments WHERE Notes LIKE 'Roll Receipt: %'").toInt(), 2);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM BOMItemLocation").toInt(), 0);
}

TEST_F(RollStationTest, PurchaseOrderLinesAndFabricDefaults)
{
    const qint64 mill = addVendor(db(), "Mill"), other = addVendor(db(), "Other");
    const qint64 po = db().insert("INSERT INTO PurchaseOrder (VendorID) VALUES (:v)", {{":v", mill}});
    const qint64 line = db().insert("INSERT INTO PurchaseOrderItems (POID, ItemID, Row) VALUES (:po, :i, 3)",
                                    {{":po", po}, {":i", fabric}});
    // Two price rows for the fabric; Other's comes first.
    db().exec("INSERT INTO BOMItemVendor (BOMItemID, VendorID, Cost, LandedCost, SurchargePercent, TotalCost) VALUES "
              "(:f, :o, 9, 9.5, 2, 9.69), (:f, :m, 7, 7.5, 0, 7.5)",
              {{":f", fabric}, {":o", other}, {":m", mill}});
    const qint64 core = db().insert("INSERT INTO FabricRollCore (Name, Weight, InActive) VALUES ('Tube', 2.5, 0)");
    db().exec("UPDATE BOMItem SET FabricRollCoreID = :c, Weight = 1.25, BinLocation = 'R-1' WHERE ID = :id",
              {{":c", core}, {":id", fabric}});

    // A line is found by its id alone or by PO id and row; both return the PO vendor's row, Mill
    // at 7 and 7.5.
    for (const auto& found : {FindPurchaseOrderLine(db(), QString::number(line)),
                              FindPurchaseOrderLine(db(), QString::number(po), "3")}) {
        ASSERT_TRUE(found);
        EXPECT_EQ(found->VendorID, mill);
        EXPECT_EQ(found->ItemID, fabric);
        EXPECT_EQ(found->POID, po);
        EXPECT_EQ(found->Row, 3);
        EXPECT_DOUBLE_EQ(found->Cost, 7);  // the PO vendor's price
        EXPECT_DOUBLE_EQ(found->TotalCost, 7.5);
    }
    // Text that is no number, or a row that does not exist, finds nothing.
    EXPECT_FALSE(FindPurchaseOrderLine(db(), "abc"));
    EXPECT_FALSE(FindPurchaseOrderLine(db(), QString::number(po), "4"));

    // Defaults take the first price row (Other, 9) whichever vendor is on a PO, plus the fabric's
    // core, weight per yard and bin; an unknown fabric gives found false.
    const FabricRollDefaults d = LoadFabricRollDefaults(db(), fabric);
    EXPECT_TRUE(d.found);
    EXPECT_EQ(d.VendorID, other);  // the first price row, whichever vendor
    EXPECT_DOUBLE_EQ(d.Cost, 9);
    EXPECT_EQ(d.CoreID, core);
    EXPECT_DOUBLE_EQ(d.WeightPerYard, 1.25);
    EXPECT_EQ(d.BinLocation, "R-1");
    EXPECT_FALSE(LoadFabricRollDefaults(db(), fabric + 1000).found);
}

// Two stations checking the same roll in over and over: each check-in
// takes the yards the other left, so the stock moves by exactly the roll's
// change and every log row starts where the one before ended.
TEST_F(RollStationTest, TwoStationsOnOneRollLeaveStockEqualToItsYardChanges)
{
    const qint64 id = roll(100);
    const QString number = QString::number(id);
    std::atomic<bool> failed{false};
    // Each thread opens its own connection; an exception cannot reach the test from a thread, so
    // it is recorded in failed.
    const auto station = [&](double start) {
        try {
            auto conn = tdb_->connect();
            for (int i = 0; i < 8; ++i)
                CheckInRoll(*conn, {number, "", "", "", QString::number(start - 10 * i), "", "A1", plant, false});
        } catch (...) {
            failed = true;
        }
    };
    std::thread a(station, 95.0), b(station, 90.5);
    a.join();
    b.join();
    ASSERT_FALSE(failed);
    const double yards = ReadRoll(db(), id)->value("Yards").toDouble();
    // Each stock measure moved by exactly 100 minus the final yards.
    EXPECT_NEAR(500 - quantity(), 100 - yards, 1e-9);
    EXPECT_NEAR(200 - spokenFor(), 100 - yards, 1e-9);
    EXPECT_NEAR(-atPlant(), 100 - yards, 1e-9);
    const auto log = db().all("SELECT Yards, PrevYards FROM RollSNActions WHERE SN = :sn ORDER BY ID", {{":sn", id}});
    // Eight check-ins from each of two stations.
    ASSERT_EQ(log.size(), 16u);
    // Chain check: each PrevYards equals the row before's Yards, starting from 100 and ending at
    // the roll's final yards.
    double prev = 100;
    for (const Row& r : log) {
        EXPECT_DOUBLE_EQ(r.value("PrevYards").toDouble(), prev);
        prev = r.value("Yards").toDouble();
    }
    EXPECT_DOUBLE_EQ(prev, yards);
}

} // namespace
