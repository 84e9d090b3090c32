/*
 * Tests the fabric-roll helpers in four layers. The first is pure parsing of scanned roll labels,
 * command words and schedule references. The second is the weight arithmetic that fills the five
 * roll-weight boxes. The third is the database helpers that insert, read and update rolls and post
 * stock movements. The fourth is the scale exchange, which sends a request over a pseudo-terminal
 * and parses the reply. The database tests start from a fabric item with Quantity 100 and
 * SpokenFor 50, and check the counters, the adjustment logs and the plant-location stock after
 * each event. The scale tests drive a ScaleRequest through the event loop and read its result
 * through a callback.
 */
#include "materials/FabricRolls.h"
#include "materials/RollWeights.h"
#include "materials/ScaleWeight.h"
#include "app/MainMod.h"
#include "db/OnDemand.h"
#include "runtime/Clock.h"
#include "MaterialsFixture.h"
#include "support/PtyScale.h"
#include "support/TestDb.h"
#include "support/Widgets.h"

#include <QCoreApplication>
#include <QDir>

using namespace oe;
using namespace oe::test;

namespace {

TEST(RollScans, RollLabelsCommandWordsAndScheduleReferences)
{
    // RollNumberFromScan strips a leading "FR" in any case and returns the rest, even when that is
    // empty; text without the prefix at the very start gives no number. RollIdOf turns the digits
    // into an ID, so "000000012" and "12" both give 12, and an empty number gives 0.
    const struct {
        const char* scan;
        std::optional<QString> number;
        qint64 id;
    } rolls[] = {
        {"FR000000012", QString("000000012"), 12},
        {"fr12", QString("12"), 12},
        {"Fr12", QString("12"), 12},
        {"FR", QString(""), 0},
        {"12", std::nullopt, 0},
        {"XFR12", std::nullopt, 0},
    };
    for (const auto& c : rolls) {
        SCOPED_TRACE(c.scan);
        const auto number = RollNumberFromScan(c.scan);
        EXPECT_EQ(number, c.number);
        if (number) {
            EXPECT_EQ(RollIdOf(*number), c.id);
        }
    }
    // Command words match only as whole words, in any case; spaces or extra characters give
    // RollCommand::None.
    const struct {
        const char* text;
        RollCommand command;
    } words[] = {
        {"checkout", RollCommand::CheckOut},  {"CHECKIN", RollCommand::CheckIn},
        {"EmptyRoll", RollCommand::EmptyRoll}, {"CHANGELOCATION", RollCommand::ChangeLocation},
        {"po", RollCommand::PurchaseOrder},   {"save", RollCommand::Save},
        {"", RollCommand::None},              {"CHECK OUT", RollCommand::None},
        {"PO12", RollCommand::None},
    };
    for (const auto& c : words)
        EXPECT_EQ(RollCommandFromScan(c.text), c.command) << c.text;
    // Only an upper-case "SC" followed by at least one character yields a schedule, and the rest
    // is returned as it is, so "SCRAP" gives "RAP".
    const struct {
        const char* reference;
        std::optional<QString> schedule;
    } schedules[] = {
        {"SC1234", QString("1234")}, {"SC", std::nullopt}, {"sc1234", std::nullopt},
        {"RECUT", std::nullopt},     {"SCRAP", QString("RAP")},
    };
    for (const auto& c : schedules)
        EXPECT_EQ(ScheduleNumberOf(c.reference), c.schedule) << c.reference;
}

TEST(RollWeightArithmetic, EachScreenComesToRestOnItsOwnRule)
{
    using S = RollWeightScreen;
    using M = RollWeightMode;
    // Net is always recomputed as total minus core, e.g. 13 - 3 = 10. What else is filled depends
    // on the screen. RollEntry follows the mode: per yard = net / yards to 4 places, yards = net /
    // per yard to 2 places, or total = per yard * yards with net = total - core (1.25 * 10 = 12.5,
    // net 9.5). The purchase-order tab always computes the total. Check-in always computes yards,
    // unrounded. The calculator computes per yard to 2 places.
    const struct {
        const char* name;
        S screen;
        M mode;
        RollWeightTexts in, out;  // total, core, net, per yard, yards
    } cases[] = {
        {"tare from net and yards, 4 decimals", S::RollEntry, M::CalcTare, {"13", "3", "", "", "3"},
         {"13", "3", "10", "3.3333", "3"}},
        {"tare with no yards", S::RollEntry, M::CalcTare, {"13", "3", "", "2", ""}, {"13", "3", "10", "0", ""}},
        {"yards from net and tare, 2 decimals", S::RollEntry, M::CalcYards, {"13", "3", "", "3", ""},
         {"13", "3", "10", "3", "3.33"}},
        {"yards with no tare", S::RollEntry, M::CalcYards, {"13", "3", "", "", "7"}, {"13", "3", "10", "", "0"}},
        {"weight from yards and tare", S::RollEntry, M::CalcWeight, {"99", "3", "", "1.25", "10"},
         {"12.5", "3", "9.5", "1.25", "10"}},
        {"core heavier than the total", S::RollEntry, M::CalcTare, {"2", "3", "", "", "4"},
         {"2", "3", "-1", "-0.25", "4"}},
        {"the receipt always computes the weight", S::PurchaseOrderTab, M::CalcTare, {"125.4", "3", "", "1.25", "10"},
         {"12.5", "3", "9.5", "1.25", "10"}},
        {"the receipt after a save empties the yards", S::PurchaseOrderTab, M::CalcWeight,
         {"12.5", "3", "9.5", "1.25", ""}, {"0", "3", "-3", "1.25", ""}},
        {"check-in yards unrounded", S::CheckInTab, M::CalcWeight, {"13", "3", "", "3", "40"},
         {"13", "3", "10", "3", "3.33333333333333"}},
        {"check-in with no weight per yard", S::CheckInTab, M::CalcWeight, {"13", "3", "", "0", "40"},
         {"13", "3", "10", "0", ""}},
        {"a capital unit reads as 0", S::CheckInTab, M::CalcWeight, {"125.40 LB", "3", "", "2", ""},
         {"125.40 LB", "3", "-3", "2", "-1.5"}},
        {"calculator, 2 decimals", S::WeightCalculator, M::CalcWeight, {"13", "3", "", "", "3"},
         {"13", "3", "10", "3.33", "3"}},
        {"calculator with no yards", S::WeightCalculator, M::CalcWeight, {"13", "3", "", "7", ""},
         {"13", "3", "10", "0", ""}},
        {"empty boxes", S::RollEntry, M::CalcTare, {"", "", "", "", ""}, {"", "", "0", "0", ""}},
    };
    // A missing divisor writes 0 or blanks the computed box, as the cases list. Text that does not
    // parse counts as 0 while the box keeps its text: "125.40 LB" on check-in gives net 0 - 3 = -3
    // and yards -3 / 2 = -1.5. A core heavier than the total gives net 2 - 3 = -1 and per yard -1
    // / 4 = -0.25.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RollWeightTexts got = CalcRollWeights(c.in, c.screen, c.mode);
        EXPECT_EQ(got.TotalWeight, c.out.TotalWeight);
        EXPECT_EQ(got.CoreWeight, c.out.CoreWeight);
        EXPECT_EQ(got.NetWeight, c.out.NetWeight);
        EXPECT_EQ(got.WeightPerYard, c.out.WeightPerYard);
        EXPECT_EQ(got.Yards, c.out.Yards);
        // At rest: a further run changes no box.
        EXPECT_EQ(CalcRollWeights(got, c.screen, c.mode), got);
    }
}

// One fabric item in a "YD" category, with the user signed in as "User" and the item starting at
// Quantity 100 and SpokenFor 50.
class FabricRollsTest : public DbTest {
protected:
    qint64 fabric = 0;
    void SetUp() override
    {
        DbTest::SetUp();
        signInAs("User");
        fabric = addBOMItem(db(), "Velvet Blue", addCategory(db(), "Fabric", "YD"));
        db().exec("UPDATE BOMItem SET Quantity = 100, SpokenFor = 50 WHERE ID = :id", {{":id", fabric}});
    }
    double num(const QString& sql, const Params& p = {}) { return db().scalar(sql, p).toDouble(); }
    // Returns the adjustment log in insertion order, so rows can be matched to the expected notes
    // by position.
    std::vector<Row> adjustments()
    {
        return db().all("SELECT AdjQty, AdjAcFor, AdjOrder, Notes, EnteredBy FROM BOMAdjustments ORDER BY ID");
    }
};

TEST_F(FabricRollsTest, InsertedRollTakesItsIdAsAlternateNumberUnlessOneIsGiven)
{
    // Roll a gets no ALU, b a vendor's and c an empty one; a missing or empty ALU is replaced by
    // the roll's own ID.
    const qint64 a = InsertRoll(db(), {{"ItemID", fabric}, {"Yards", 40.0}, {"Received", true}});
    const qint64 b = InsertRoll(db(), {{"ItemID", fabric}, {"ALU", "VEND-7"}});
    const qint64 c = InsertRoll(db(), {{"ItemID", fabric}, {"ALU", ""}});
    EXPECT_EQ(ReadRoll(db(), a)->value("ALU").toString(), QString::number(a));
    EXPECT_EQ(ReadRoll(db(), b)->value("ALU").toString(), "VEND-7");
    EXPECT_EQ(ReadRoll(db(), c)->value("ALU").toString(), QString::number(c));
    EXPECT_DOUBLE_EQ(ReadRoll(db(), a)->value("Yards").toDouble(), 40);
    // ReadRoll yields an empty result for an ID that does not exist.
    EXPECT_FALSE(ReadRoll(db(), c + 1000));
}

TEST_F(FabricRollsTest, UpdateWritesOnlyTheColumnsGivenAndRefusesOthers)
{
    const qint64 id = InsertRoll(db(), {{"ItemID", fabric},
                                        {"Yards", 40.0},
                                        {"CostPerYard", 7.5},
                                        {"WarehouseLocation", "A1-03"},
                                        {"PrintedBy", "ann"}});
    // Column names match case-insensitively, and the columns not named (CostPerYard, PrintedBy)
    // keep their values.
    EXPECT_TRUE(UpdateRoll(db(), id, {{"Yards", 30.0}, {"warehouselocation", "B2"}}));
    const Row r = *ReadRoll(db(), id);
    EXPECT_DOUBLE_EQ(r.value("Yards").toDouble(), 30);
    EXPECT_EQ(r.value("WarehouseLocation").toString(), "B2");
    EXPECT_DOUBLE_EQ(r.value("CostPerYard").toDouble(), 7.5);
    EXPECT_EQ(r.value("PrintedBy").toString(), "ann");
    // Updating a missing roll returns false instead of throwing.
    EXPECT_FALSE(UpdateRoll(db(), id + 1000, {{"Yards", 1.0}}));
    // A key that is not a known column, such as text that would add to the SET list, throws
    // Failure; ID cannot be given on insert either.
    EXPECT_THROW(UpdateRoll(db(), id, {{"Yards = 0, ID", 1}}), Failure);
    EXPECT_THROW(InsertRoll(db(), {{"ID", 5}}), Failure);
}

TEST_F(FabricRollsTest, RollEventsMoveFabricStockOnlyWhileItIsLive)
{
    // Each case resets the counters and logs, sets the live switch, runs one event, then checks
    // Quantity, SpokenFor, the plant stock at location 3 and the log notes. Usage of 10 at
    // location 3 gives 90, 40 and -10; a usage of -12.5 puts yards back, giving 112.5, 62.5 and
    // 12.5. Receipts move only Quantity. Zero yards or a switch that is off write nothing.
    // Deletions are logged either way and move no counter.
    const struct {
        const char* name;
        bool live;
        std::function<void(Db&, qint64)> event;
        double quantity, spokenFor, plant;  // after, from 100 / 50 / none
        QStringList notes;
    } cases[] = {
        {"receipt", true, [](Db& d, qint64 f) { PostRollReceiptStock(d, f, 25.5, 7); }, 125.5, 50, 0,
         {"Roll Receipt: 7"}},
        {"receipt of no yards", true, [](Db& d, qint64 f) { PostRollReceiptStock(d, f, 0, 7); }, 100, 50, 0, {}},
        {"usage", true, [](Db& d, qint64 f) { PostRollUsage(d, f, 10, "000000012", 3); }, 90, 40, -10,
         {"Roll Checkin: 000000012"}},
        {"yards put back", true, [](Db& d, qint64 f) { PostRollUsage(d, f, -12.5, "12", 3); }, 112.5, 62.5, 12.5,
         {"Roll Checkin: 12"}},
        {"no usage", true, [](Db& d, qint64 f) { PostRollUsage(d, f, 0, "12", 3); }, 100, 50, 0, {}},
        {"receipt, not live", false, [](Db& d, qint64 f) { PostRollReceiptStock(d, f, 25.5, 7); }, 100, 50, 0, {}},
        {"usage, not live", false, [](Db& d, qint64 f) { PostRollUsage(d, f, 10, "12", 3); }, 100, 50, 0, {}},
        {"deletion, not live", false, [](Db& d, qint64 f) { LogRollDeletion(d, f, 40, 12, true); }, 100, 50, 0,
         {"DELETED SN: 12 Date: "}},
        {"undeletion", true, [](Db& d, qint64 f) { LogRollDeletion(d, f, 40, 12, false); }, 100, 50, 0,
         {"UNDELETED SN: 12 Date: "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db().exec("DELETE FROM BOMAdjustments");
        db().exec("DELETE FROM BOMAdjustmentsLocation");
        db().exec("DELETE FROM BOMItemLocation");
        db().exec("UPDATE BOMItem SET Quantity = 100, SpokenFor = 50 WHERE ID = :id", {{":id", fabric}});
        // FabricRollInventoryLive is a global switch and keeps the last case's value after the
        // loop.
        MainMod::FabricRollInventoryLive = c.live;
        c.event(db(), fabric);
        EXPECT_DOUBLE_EQ(num("SELECT Quantity FROM BOMItem WHERE ID = :id", {{":id", fabric}}), c.quantity);
        EXPECT_DOUBLE_EQ(num("SELECT SpokenFor FROM BOMItem WHERE ID = :id", {{":id", fabric}}), c.spokenFor);
        EXPECT_DOUBLE_EQ(num("SELECT COALESCE(SUM(Quantity), 0) FROM BOMItemLocation WHERE LocationID = 3"), c.plant);
        const auto rows = adjustments();
        // The number of log rows must equal the number of expected notes; an empty list means no
        // row at all.
        ASSERT_EQ(rows.size(), size_t(c.notes.size()));
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_TRUE(rows[i].value("Notes").toString().startsWith(c.notes[int(i)])) << rows[i].value("Notes").toString().toStdString();
            EXPECT_EQ(rows[i].value("EnteredBy").toString(), MainMod::CurrentUserName);
            EXPECT_DOUBLE_EQ(rows[i].value("AdjOrder").toDouble(), 0);
        }
        // Each log row stands for the counters' movement.
        const double logged = num("SELECT COALESCE(SUM(AdjQty), 0) FROM BOMAdjustments WHERE Notes NOT LIKE '%DELETED%'");
        EXPECT_DOUBLE_EQ(logged, c.quantity - 100);
        EXPECT_DOUBLE_EQ(num("SELECT COALESCE(SUM(AdjAcFor), 0) FROM BOMAdjustments"), c.spokenFor - 50);
        EXPECT_DOUBLE_EQ(num("SELECT COALESCE(SUM(AdjQty), 0) FROM BOMAdjustmentsLocation"), c.plant);
    }
    // After the loop only the undeletion row remains, and its AdjQty holds the 40 yards passed to
    // LogRollDeletion.
    EXPECT_DOUBLE_EQ(num("SELECT AdjQty FROM BOMAdjustments"), 40);
}

TEST_F(FabricRollsTest, ActiveCoresByNameAndReceiptRows)
{
    // 'Old' is inactive and must be left out; the two active cores come back sorted by name, not
    // by insertion order.
    db().exec("INSERT INTO FabricRollCore (Name, Weight, InActive) VALUES ('Tube B', 2.5, 0), ('Old', 9, 1), "
              "('Tube A', 1.75, 0)");
    const auto cores = ActiveRollCores(db());
    ASSERT_EQ(cores.size(), 2u);
    EXPECT_EQ(cores[0].Name, "Tube A");
    EXPECT_DOUBLE_EQ(cores[0].Weight, 1.75);
    EXPECT_EQ(cores[1].Name, "Tube B");

    Clock::set(QDateTime(QDate(2026, 3, 4), QTime(9, 30)));
    // The receipt row is stamped with the pinned Clock and the signed-in user, and AppliedToPO
    // starts NULL.
    RecordPurchaseOrderRollReceipt(db(), {12, 800, 2, 40, 3, 53, 50, 1.25, "Main"});
    const Row r = *db().one("SELECT * FROM PurchaseOrderFabricReceipt");
    EXPECT_EQ(r.value("SN").toLongLong(), 12);
    EXPECT_EQ(r.value("PO").toLongLong(), 800);
    EXPECT_EQ(r.value("PORow").toLongLong(), 2);
    EXPECT_DOUBLE_EQ(r.value("Yards").toDouble(), 40);
    EXPECT_DOUBLE_EQ(r.value("NetWeight").toDouble(), 50);
    EXPECT_EQ(r.value("Location").toString(), "Main");
    EXPECT_EQ(toDateTime(r.value("EnteredDate")), QDateTime(QDate(2026, 3, 4), QTime(9, 30)));
    EXPECT_EQ(r.value("EnteredBy").toString(), MainMod::CurrentUserName);
    EXPECT_TRUE(r.isNull("AppliedToPO"));
}

// ---- The scale ----

struct Reading {
    // Set by the callback, so a test can wait until the request has finished.
    bool done = false;
    ScaleReading r;
};

// Builds a callback that copies the reading into out; out is captured by reference and must
// outlive the request.
ScaleRequest::Done into(Reading& out)
{
    return [&out](const ScaleReading& r) {
        out.done = true;
        out.r = r;
    };
}

TEST(ScaleExchange, RepliesOnAPseudoTerminalGiveTheWeightText)
{
    // Each case opens a fresh pseudo-terminal scale. The request sends "IP\r\n", and the reply is
    // read up to the first carriage return. Leading spaces and a trailing lower-case " lb" are
    // dropped, chunks are joined, later lines are ignored and nothing else is checked. A carriage
    // return first gives ok with an empty weight. A reply with no carriage return ends with ok
    // false once the 400 ms timeout passes.
    const struct {
        const char* name;
        QList<QByteArray> chunks;  // sent one by one, the event loop run between
        bool ok;
        const char* weight;
    } cases[] = {
        {"padded with the unit", {"   125.40 lb\r\n"}, true, "125.40"},
        {"the unit in capitals stays", {"   125.40 LB\r\n"}, true, "125.40 LB"},
        {"in pieces", {"  12", "5.4", " lb", "\r"}, true, "125.4"},
        {"further lines ignored", {"12.5 lb\r\n99.0 lb\r\n"}, true, "12.5"},
        {"a carriage return first", {"\r12.5\r\n"}, true, ""},
        {"noise passes unchecked", {"\x02ST,GS lb\r"}, true, "\x02ST,GS"},
        {"digits without a carriage return", {"125.40 lb\n"}, false, ""},
        {"silence", {}, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PtyScale scale;
        ScaleRequest request;
        Reading got;
        // start returns true when the callback is going to be called; waiting() stays true until
        // it is.
        ASSERT_TRUE(request.start(scale.device(), 400, into(got)));
        EXPECT_TRUE(request.waiting());
        // The first four bytes the scale receives must be the request command.
        EXPECT_EQ(scale.received(4), QByteArray("IP\r\n", 4));
        for (const QByteArray& chunk : c.chunks) {
            scale.send(chunk);
            scale.received(0, 30);
        }
        // Waits up to 3000 ms, well past the 400 ms request timeout, so the silent cases also
        // finish.
        ASSERT_TRUE(waitFor([&] { return got.done; }, 3000));
        EXPECT_FALSE(request.waiting());
        EXPECT_EQ(got.r.ok, c.ok);
        EXPECT_EQ(got.r.weight, QString::fromLatin1(c.weight));
    }
}

TEST(ScaleExchange, OneRequestAtATimePerPortAndPortsThatCannotOpenFailAtOnce)
{
    PtyScale scale;
    ScaleRequest first, second;
    Reading a, b;
    ASSERT_TRUE(first.start(scale.device(), 2000, into(a)));
    EXPECT_FALSE(first.start(scale.device(), 2000, into(b)));  // still waiting: refused, no call
    EXPECT_FALSE(b.done);
    EXPECT_TRUE(second.start(scale.device(), 2000, into(b)));  // another screen: fails at once
    EXPECT_TRUE(b.done);
    EXPECT_FALSE(b.r.ok);
    // The reply goes to the first request, which is still pending; the second one was already
    // answered.
    scale.answerNext("7 lb\r");
    ASSERT_TRUE(waitFor([&] { return a.done; }));
    EXPECT_EQ(a.r.weight, "7");
    // Free again for the next request.
    Reading c;
    // Once the reply arrives the port is free, so the object that was turned away before can start
    // again.
    ASSERT_TRUE(second.start(scale.device(), 2000, into(c)));
    scale.answerNext("8\r");
    ASSERT_TRUE(waitFor([&] { return c.done; }));
    EXPECT_TRUE(c.r.ok);

    // Ports that cannot be opened, an empty name included, are accepted by start but answered at
    // once with ok false, leaving nothing waiting.
    for (const char* port : {"", "abc", "0", "/dev/no-such-scale"}) {
        Reading d;
        EXPECT_TRUE(first.start(port, 2000, into(d))) << port;
        EXPECT_TRUE(d.done) << port;
        EXPECT_FALSE(d.r.ok) << port;
        EXPECT_FALSE(first.waiting());
    }
    // A number n names /dev/ttyS(n-1) after trimming spaces, e.g. "3" gives /dev/ttyS2. A /dev
    // path passes through unchanged, and any other text gives an empty name.
    EXPECT_EQ(ScaleDevice("3"), "/dev/ttyS2");
    EXPECT_EQ(ScaleDevice(" 1 "), "/dev/ttyS0");
    EXPECT_EQ(ScaleDevice("/dev/ttyUSB0"), "/dev/ttyUSB0");
    EXPECT_EQ(ScaleDevice("COM3"), "");
}

// The serial port comes from the scale module, opened with the first
// request: without it a request and the scale test's line fail at once
// with the reason, and leave the port free for when the module is back.
TEST(ScaleExchange, WithoutTheScaleModuleARequestFailsWithTheReason)
{
    // SetLibraryFile points the scale module at a path that does not exist; the later call with an
    // empty path restores the default.
    const QString module = QDir(ProgramFolder()).filePath(QStringLiteral("liboe_scale.so"));
    PtyScale scale;
    const QString reason =
        QStringLiteral("Reading the scale needs the library /nonexistent/liboe_scale.so, which could not be loaded");
    {
        SetLibraryFile(module, QStringLiteral("/nonexistent/liboe_scale.so"));
        ScaleRequest request;
        Reading got;
        EXPECT_TRUE(request.start(scale.device(), 2000, into(got)));
        EXPECT_TRUE(got.done);
        EXPECT_FALSE(got.r.ok);
        EXPECT_TRUE(got.r.error.contains(reason)) << got.r.error.toStdString();
        EXPECT_FALSE(request.waiting());

        // ScaleLine reports the same reason through its out-parameter and stays closed.
        ScaleLine line;
        line.setPort(scale.device());
        QString why;
        EXPECT_FALSE(line.open(&why));
        EXPECT_TRUE(why.contains(reason)) << why.toStdString();
        EXPECT_FALSE(line.isOpen());
        SetLibraryFile(module, {});
    }
    ScaleRequest request;
    Reading got;
    // With the module loadable again, a new request waits for the reply instead of failing.
    ASSERT_TRUE(request.start(scale.device(), 2000, into(got)));
    EXPECT_FALSE(got.done);
    scale.answerNext("9 lb\r");
    ASSERT_TRUE(waitFor([&] { return got.done; }));
    EXPECT_TRUE(got.r.ok);
    EXPECT_EQ(got.r.weight, "9");
}

} // namespace
