/*
 * Checks the bundle-ticket rules from the pure helpers up to the database-backed save. The first
 * tests run without a database. They cover schedule numbering, the case-sensitive ticket-type
 * predicates, the ticket grid's round trip and over-quantity check, and ticket grouping for units,
 * yards and kits. TicketBatchTest builds batches from fixed style, pattern, line and schedule
 * values and saves them with SaveTicketBatch. It then reads back the master, item and ticket rows,
 * the kit stock and its adjustment log. Later tests cover regenerating a saved batch, re-reading
 * quantities at save time, two stations racing on PostgreSQL, and the labels a saved batch prints.
 */
#include "app/MainMod.h"
#include "runtime/Grid.h"
#include "support/SocketPrinter.h"
#include "tickets/BundleTickets.h"
#include "Stations.h"
#include "TicketFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace oe {
namespace {

using test::DbTest;

// The number is the week, a dash, then the weekday with Monday as 1 and Sunday as 7. A Sunday
// takes the number of the following Monday's week, so 2024-03-03 gives 10-7 and 2024-03-04 gives
// 10-1.
TEST(ScheduleNumberTest, WeekOfTheFridayAndMondayFirstDay)
{
    struct Case {
        QDate day;
        const char* number;
    };
    const Case cases[] = {
        {{2024, 3, 3}, "10-7"},  {{2024, 3, 4}, "10-1"},  {{2024, 3, 6}, "10-3"},  {{2024, 3, 9}, "10-6"},
        {{2024, 3, 10}, "11-7"}, {{2022, 1, 1}, "53-6"},
        // Around a year's end: the Sunday before takes the week of the new year's first Friday.
        {{2023, 12, 30}, "52-6"}, {{2023, 12, 31}, "1-7"}, {{2024, 1, 1}, "1-1"},  {{2021, 12, 31}, "53-5"},
        {{2022, 1, 2}, "2-7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScheduleNumber(c.day), c.number) << c.day.toString(Qt::ISODate).toStdString();
    // An invalid QDate gives an empty string rather than a number.
    EXPECT_EQ(ScheduleNumber(QDate()), "");
}

// The predicates compare the whole string exactly, so a lowercase spelling of a known type matches
// none of them.
TEST(TicketTypesTest, ComparedExactlyWithCase)
{
    EXPECT_TRUE(IsPairTicketType("Cushion Ticket"));
    EXPECT_FALSE(IsPairTicketType("cushion ticket"));
    EXPECT_FALSE(IsPairTicketType("Sew Arm"));
    EXPECT_TRUE(IsUnitTicketType("Pillow Turn"));
    EXPECT_TRUE(IsUnitTicketType("Blow/Fill Ticket"));
    EXPECT_FALSE(IsUnitTicketType("Sew arm"));
    // Blow/Fill Ticket is a unit type but not a sew type, so the two sets differ.
    EXPECT_FALSE(IsSewTicketType("Blow/Fill Ticket"));
    // Spread Ticket is not a unit type; GroupTickets below pays it by yards instead.
    EXPECT_FALSE(IsUnitTicketType("Spread Ticket"));
}

TEST(TicketGridTest, RowsRoundTripAndTheEditCheck)
{
    Grid g;
    // ResetTicketGrid lays out the 21 columns and a header in row 0, so data rows start at row 1.
    ResetTicketGrid(g);
    ASSERT_EQ(g.Cols(), 21);
    EXPECT_EQ(g.TextMatrix(0, TicketCol::KitQty), "Kit Qty");
    TicketBatchRow r;
    r.siid = 12;
    r.style = "Sofa";
    r.schedQty = 10;
    r.prevQty = 7;
    r.thisQty = 2.5;
    r.totalYards = 2.5;
    r.schedule = "10-3";
    // AppendTicketRow writes r as row 1; fields left unset come out as their defaults, so KitID
    // shows 0.
    AppendTicketRow(g, r);
    EXPECT_EQ(g.TextMatrix(1, TicketCol::ThisQty), "2.5");
    EXPECT_EQ(g.TextMatrix(1, TicketCol::KitID), "0");
    // TicketGridHasSIID finds a row by its SIID value; an SIID not in the grid gives false.
    EXPECT_TRUE(TicketGridHasSIID(g, 12));
    EXPECT_FALSE(TicketGridHasSIID(g, 1));
    EXPECT_EQ(TicketRowAt(g, 1).schedule, "10-3");
    EXPECT_EQ(TicketRowAt(g, 1).thisQty, 2.5);

    // Sched 10, Prev 7: 3 fits, 4 does not; kits and units count together.
    struct Case {
        double thisQty, kitQty, prevKits;
        bool over;
    };
    // Traced, 10 - 7 leaves 3. Two units plus one kit make 3 and fit. Two units plus one kit plus
    // one previous kit make 4 and are over, so previous kits use up the same remaining quantity as
    // units.
    for (const Case& c : {Case{3, 0, 0, false}, Case{4, 0, 0, true}, Case{2, 1, 0, false}, Case{2, 0, 1, false},
                          Case{2, 1, 1, true}}) {
        TicketBatchRow x = r;
        x.thisQty = c.thisQty;
        x.kitQty = c.kitQty;
        x.prevKitQty = c.prevKits;
        EXPECT_EQ(TicketRowOverQuantity(x), c.over) << c.thisQty << " " << c.kitQty << " " << c.prevKits;
    }
    // Totals are whole numbers after every addition, halves to even.
    TicketBatchRow h = r;
    h.thisQty = 0.5;
    h.kitQty = 1.5;
    EXPECT_EQ(TicketGridTotals({h, h, h}).qty, 0);  // 0.5 -> 0, each time
    EXPECT_EQ(TicketGridTotals({h, h, h}).kits, 6);  // 1.5 -> 2 -> 4 (3.5) -> 6 (5.5)
}

// Ten units over two rows (4 at 2.5 yards, 6 at 3), 28 yards in all.
TEST(GroupTicketsTest, PairsAndUnitTicketsByTheirRules)
{
    // Each group carries its own rate and the batch's 10 units and 28 yards. The last one spells
    // its type in lowercase, so it yields no ticket.
    const std::vector<TicketGroup> groups = {
        {1, "Spread Ticket", "Spread", 0.40, 10, 28}, {2, "Cutter Ticket", "Cut", 0.30, 10, 28},
        {3, "Bundler Ticket", "Bundle", 0.10, 10, 28}, {4, "Cushion Ticket", "Seat", 0.20, 10, 28},
        {5, "Sew Arm", "Arm", 1.10, 10, 28},          {6, "Pillow Turn", "Turn", 0.05, 10, 28},
        {7, "Blow/Fill Ticket", "Fill", 0.50, 10, 28}, {8, "sew arm", "Other case", 1, 10, 28},
    };
    // Traced: each spread ticket of the pair carries all 28 yards at half the 0.40 rate, 28 x 0.2
    // = 5.6. Cutter and bundler pairs carry 2.8 at half their rate. The cushion pair keeps the
    // full 0.20 on 10 units. Sew, turn and fill each give one ticket of 10 units, as 10 x 1.1 =
    // 11.
    const std::vector<NewTicket> want = {
        {1, "Spread Ticket", "Spread", 28, 0.2, 5.6},    {1, "Spread Ticket", "Spread", 28, 0.2, 5.6},
        {2, "Cutter Ticket", "Cut", 2.8, 0.15, 0.42},    {2, "Cutter Ticket", "Cut", 2.8, 0.15, 0.42},
        {3, "Bundler Ticket", "Bundle", 2.8, 0.05, 0.14}, {3, "Bundler Ticket", "Bundle", 2.8, 0.05, 0.14},
        {4, "Cushion Ticket", "Seat", 10, 0.2, 2},       {4, "Cushion Ticket", "Seat", 10, 0.2, 2},
        {5, "Sew Arm", "Arm", 10, 1.1, 11},              {6, "Pillow Turn", "Turn", 10, 0.05, 0.5},
        {7, "Blow/Fill Ticket", "Fill", 10, 0.5, 5},
    };
    // The output keeps the order of the groups, with each pair as two adjacent entries.
    const auto got = GroupTickets(groups, 10, 28);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].definitionId, want[i].definitionId) << i;
        EXPECT_EQ(got[i].type, want[i].type) << i;
        EXPECT_NEAR(got[i].qty, want[i].qty, 1e-9) << i;
        EXPECT_NEAR(got[i].rate, want[i].rate, 1e-9) << i;
        EXPECT_NEAR(got[i].rateExt, want[i].rateExt, 1e-9) << i;
        // No ticket from GroupTickets is a kit ticket.
        EXPECT_FALSE(got[i].kit);
    }
}

TEST(GroupTicketsTest, NoUnitsOrNoYardsAndHalfCentsToEven)
{
    const std::vector<TicketGroup> groups = {{1, "Spread Ticket", "Spread", 0.25, 0, 0},
                                             {2, "Cutter Ticket", "Cut", 0.25, 5, 0},
                                             {3, "Sew Ticket", "Sew", 0.125, 1, 0}};
    // No yards: no spread ticket; cutters carry 0 yards and earn 0.
    auto got = GroupTickets(groups, 5, 0);
    // With 0 yards the spread pair is dropped, leaving the cutter pair and one sew ticket.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].type, "Cutter Ticket");
    EXPECT_EQ(got[0].qty, 0);
    EXPECT_EQ(got[0].rateExt, 0);
    // 0.125 rounds to the even cent, 0.12.
    EXPECT_DOUBLE_EQ(got[2].rateExt, 0.12);
    // No units: only the spread pair, for the yards.
    got = GroupTickets({{1, "Spread Ticket", "Spread", 0.25, 0, 3}}, 0, 3);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_DOUBLE_EQ(got[0].rateExt, 0.38);  // 0.375 to even
    // A cutter group needs units. With 0 units and 3 yards it gives no ticket, unlike the spread
    // pair just above.
    EXPECT_TRUE(GroupTickets({{2, "Cutter Ticket", "Cut", 0.25, 0, 3}}, 0, 3).empty());
}

TEST(KitTicketsTest, CushionPairBlowFillAndUnpaidSewing)
{
    const std::vector<TicketGroup> defs = {{1, "Spread Ticket", "Spread", 0.4, 0, 0}, {4, "Cushion Ticket", "Seat", 0.2, 0, 0},
                                           {5, "Sew Arm", "Arm", 1.1, 0, 0},         {6, "Pillow Turn", "Turn", 0.05, 0, 0},
                                           {7, "Blow/Fill Ticket", "Fill", 0.5, 0, 0}};
    // There are three kits and five definitions. The spread and turn definitions give nothing,
    // which leaves the cushion pair, one sew ticket and one fill ticket.
    const auto got = KitTickets(defs, 3);
    ASSERT_EQ(got.size(), 4u);
    // Only the type of this expected ticket is compared.
    const NewTicket cushion{4, "Cushion Ticket", "Seat", 3, 0.2, 0.6, true};
    EXPECT_EQ(got[0].type, cushion.type);
    EXPECT_NEAR(got[0].rateExt, 0.6, 1e-9);
    EXPECT_TRUE(got[0].kit && got[1].kit);
    EXPECT_EQ(got[1].definitionId, 4);
    EXPECT_EQ(got[2].type, "Sew Arm");
    // Sewing on a kit is listed but unpaid: its rate and extension are 0 and it has no kit flag.
    EXPECT_EQ(got[2].rate, 0);
    EXPECT_EQ(got[2].rateExt, 0);
    EXPECT_FALSE(got[2].kit);
    EXPECT_EQ(got[3].type, "Blow/Fill Ticket");
    // The fill ticket is paid, 3 x 0.5 = 1.5, and it is flagged as a kit.
    EXPECT_NEAR(got[3].rateExt, 1.5, 1e-9);
    EXPECT_TRUE(got[3].kit);
    // Zero kits give no ticket at all.
    EXPECT_TRUE(KitTickets(defs, 0).empty());
}

class TicketBatchTest : public test::TicketData<DbTest> {
protected:
    // Saved keeps Kit as a QVariant so that a NULL kit flag can be told apart from a written one.
    struct Saved {
        QString type, description;
        double qty, rate, rateExt;
        QVariant kit;
    };
    std::vector<Saved> tickets(qint64 master)
    {
        std::vector<Saved> out;
        for (const Row& r : db().all("SELECT TicketType, Description, Qty, Rate, RateExt, Kit, Schedule, Line "
                                     "FROM BundleTickets WHERE MasterID = :m ORDER BY ID",
                                     {{":m", master}})) {
            EXPECT_EQ(r["Schedule"].toString(), "10-3");
            EXPECT_EQ(r["Line"].toString(), "Line 2");
            out.push_back({r["TicketType"].toString(), r["Description"].toString(), r["Qty"].toDouble(),
                           r["Rate"].toDouble(), r["RateExt"].toDouble(), r["Kit"]});
        }
        return out;
    }
    // row builds one scan row with thisQty units, yards as its total and kitQty kits. A nonzero
    // kitId switches the row to the chair's SKU.
    TicketBatchRow row(qint64 siid, double thisQty, double yards, double kitQty = 0, qint64 kitId = 0)
    {
        TicketBatchRow r;
        r.siid = siid;
        r.styleId = sofa;
        r.itemDetailAutoId = kitId ? chairSku : sofaSku;  // the kit belongs to the chair's SKU
        r.pattern = "P-12";
        r.line = "Line 2";
        r.schedule = "10-3";
        r.thisQty = thisQty;
        r.totalYards = yards;
        r.kitQty = kitQty;
        r.kitId = kitId;
        return r;
    }
    // batchOf wraps the rows in a batch whose masterId stays at its default; regeneration tests
    // set masterId afterwards to an existing master.
    TicketBatch batchOf(std::vector<TicketBatchRow> rows)
    {
        TicketBatch b;
        b.style = "Sofa";
        b.pattern = "P-12";
        b.schedule = "10-3";
        b.line = "Line 2";
        b.rows = std::move(rows);
        return b;
    }
    // Gives the sofa on P-12 the seven live definitions of the worked example, plus a retired Sew
    // Back and a chair Sew Back. Neither of the last two appears among the tickets expected in the
    // print test.
    void defineSofa()
    {
        define(sofa, "P-12", "Spread Ticket", "Spread", 0.40, 1);
        define(sofa, "P-12", "Cutter Ticket", "Cut", 0.30, 2);
        define(sofa, "P-12", "Bundler Ticket", "Bundle", 0.10, 3);
        define(sofa, "P-12", "Cushion Ticket", "Seat", 0.20, 4);
        define(sofa, "P-12", "Sew Arm", "Arm", 1.10, 5);
        define(sofa, "P-12", "Pillow Turn", "Turn", 0.05, 6);
        define(sofa, "P-12", "Blow/Fill Ticket", "Fill", 0.50, 7);
        define(sofa, "P-12", "Sew Back", "Retired", 9, 8, true);
        define(chair, "P-12", "Sew Back", "Other style", 9, 8);
    }
    // num reads a single value as a double, for counts, sums and flags.
    double num(const char* sql, const Params& p = {}) { return db().scalar(sql, p).toDouble(); }
};

TEST_F(TicketBatchTest, ScanListsTheScheduleItemsOfOneScheduleSkuAndLine)
{
    const qint64 a = item(10), b = item(6), c = item(4);
    item(5, chair);                           // another SKU
    const qint64 other = db().insert("INSERT INTO Lines (Name) VALUES ('Line 9')");
    item(5, sofa, other);                     // another line
    // 7 of b on a live batch, 3 more on a voided one, 2 of c on a recut batch.
    const qint64 live = db().insert("INSERT INTO BundleTicketMaster (Void) VALUES (0)");
    const qint64 dead = db().insert("INSERT INTO BundleTicketMaster (Void) VALUES (1)");
    // Only the live master's 7 counts toward b's previous quantity; the voided 3 is ignored.
    db().exec("INSERT INTO BundleTicketSIID (MasterID, SIID, Qty, Kits) VALUES (:l, :b, 7, 0), (:d, :b, 3, 0)",
              {{":l", live}, {":d", dead}, {":b", b}});
    // A recut master with no item rows, which leaves the expected counts unchanged.
    db().exec("INSERT INTO BundleTicketMaster (Void, ReasonID) VALUES (0, 1)");

    // The scan is read as a number, so a trailing .0 finds the same item.
    for (const QString& scan : {QString::number(c), QString::number(c) + ".0"}) {
        const ScanRows got = ScheduleItemScanRows(db(), scan);
        ASSERT_EQ(got.status, ScanLookup::Found);
        ASSERT_EQ(got.rows.size(), 3u);
        EXPECT_EQ(got.rows[0].siid, a);
        EXPECT_EQ(got.rows[1].siid, b);
        EXPECT_EQ(got.rows[2].siid, c);
        const TicketBatchRow& r = got.rows[1];
        EXPECT_EQ(r.style, "Sofa");
        EXPECT_EQ(r.bodyFabric, "Red");
        EXPECT_EQ(r.pattern, "P-12");
        EXPECT_EQ(r.line, "Line 2");
        EXPECT_EQ(r.schedule, "10-3");
        EXPECT_EQ(r.schedQty, 6);
        EXPECT_EQ(r.prevQty, 7);
        EXPECT_EQ(r.thisQty, -1);  // more ticketed than scheduled shows negative
        EXPECT_EQ(r.totalYards, 2.5);
        EXPECT_EQ(r.kitId, 0);
        EXPECT_EQ(r.kit, "");
        // Nothing of a is ticketed yet, so all 10 scheduled remain for this batch.
        EXPECT_EQ(got.rows[0].thisQty, 10);
    }
    // An unknown number and non-numeric text both give NotFound.
    EXPECT_EQ(ScheduleItemScanRows(db(), "999").status, ScanLookup::NotFound);
    EXPECT_EQ(ScheduleItemScanRows(db(), "abc").status, ScanLookup::NotFound);
}

TEST_F(TicketBatchTest, ScanOfAKitSkuPutsWhatIsLeftIntoKitQty)
{
    // A chair item belongs to the kit SKU, so its whole remaining 8 goes to kitQty and none to
    // units or yards.
    const qint64 c = item(8, chair);
    const ScanRows got = ScheduleItemScanRows(db(), QString::number(c));
    ASSERT_EQ(got.rows.size(), 1u);
    EXPECT_EQ(got.rows[0].kit, "Chair Kit");
    EXPECT_EQ(got.rows[0].kitId, kit);
    EXPECT_EQ(got.rows[0].thisQty, 0);
    EXPECT_EQ(got.rows[0].kitQty, 8);
    EXPECT_EQ(got.rows[0].totalYards, 0);
}

// The worked example: 4 units at 2.5 yards and 6 at 3 with 3 kits.
TEST_F(TicketBatchTest, PrintSavesMasterRowsTicketsAndPullsTheKit)
{
    defineSofa();
    const qint64 a = item(10), b = item(10);
    // Yards total 4 x 2.5 + 6 x 3 = 28 over 10 units, the same inputs as the first GroupTickets
    // test, with 3 kits on the second row.
    const SaveTicketsOutcome out = SaveTicketBatch(db(), batchOf({row(a, 4, 2.5), row(b, 6, 3, 3, kit)}), "cutter");
    ASSERT_EQ(out.result, SaveTicketsResult::Saved);
    const auto m = db().one("SELECT * FROM BundleTicketMaster WHERE ID = :m", {{":m", out.masterId}});
    EXPECT_EQ((*m)["Style"].toString(), "Sofa");
    EXPECT_EQ((*m)["TotalQty"].toDouble(), 10);
    EXPECT_EQ((*m)["TotalKits"].toDouble(), 3);
    EXPECT_EQ((*m)["Void"].toInt(), 0);
    EXPECT_EQ((*m)["EnteredBy"].toString(), "cutter");
    EXPECT_EQ((*m)["EnteredDate"].toDateTime(), QDateTime(QDate(2024, 3, 6), QTime(9, 30)));
    // A normal print has no recut reason.
    EXPECT_TRUE((*m)["ReasonID"].isNull());
    EXPECT_EQ(num("SELECT COUNT(*) FROM BundleTicketSIID WHERE MasterID = :m", {{":m", out.masterId}}), 2);
    // The kits are stored on the item's own BundleTicketSIID row.
    EXPECT_EQ(num("SELECT Kits FROM BundleTicketSIID WHERE SIID = :b", {{":b", b}}), 3);

    struct Want {
        const char* type;
        double qty, rate, rateExt;
        bool kit;
    };
    // The first eleven tickets match the GroupTickets example. The four that KitTickets gives for
    // 3 kits follow them.
    const Want want[] = {{"Spread Ticket", 28, 0.2, 5.6, false},    {"Spread Ticket", 28, 0.2, 5.6, false},
                         {"Cutter Ticket", 2.8, 0.15, 0.42, false}, {"Cutter Ticket", 2.8, 0.15, 0.42, false},
                         {"Bundler Ticket", 2.8, 0.05, 0.14, false}, {"Bundler Ticket", 2.8, 0.05, 0.14, false},
                         {"Cushion Ticket", 10, 0.2, 2, false},     {"Cushion Ticket", 10, 0.2, 2, false},
                         {"Sew Arm", 10, 1.1, 11, false},           {"Pillow Turn", 10, 0.05, 0.5, false},
                         {"Blow/Fill Ticket", 10, 0.5, 5, false},   {"Cushion Ticket", 3, 0.2, 0.6, true},
                         {"Cushion Ticket", 3, 0.2, 0.6, true},     {"Sew Arm", 3, 0, 0, false},
                         {"Blow/Fill Ticket", 3, 0.5, 1.5, true}};
    const auto got = tickets(out.masterId);
    ASSERT_EQ(got.size(), std::size(want));
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].type, want[i].type) << i;
        EXPECT_NEAR(got[i].qty, want[i].qty, 1e-9) << i;
        EXPECT_NEAR(got[i].rate, want[i].rate, 1e-9) << i;
        EXPECT_NEAR(got[i].rateExt, want[i].rateExt, 1e-9) << i;
        // The kit flag is written on the paid kit tickets only.
        EXPECT_EQ(got[i].kit.isNull(), !want[i].kit) << i;
    }
    // Stock drops by the 3 kits pulled. The single adjustment of -3 touches only the quantity and
    // names the master in its notes.
    EXPECT_EQ(kitOnHand(), 97);
    EXPECT_EQ(num("SELECT OnOrder + SpokenFor FROM BOMItem WHERE ID = :k", {{":k", kit}}), 12);
    const auto adj = db().all("SELECT * FROM BOMAdjustments");
    ASSERT_EQ(adj.size(), 1u);
    EXPECT_EQ(adj[0]["AdjQty"].toDouble(), -3);
    EXPECT_EQ(adj[0]["AdjAcFor"].toDouble(), 0);
    EXPECT_EQ(adj[0]["AdjOrder"].toDouble(), 0);
    EXPECT_EQ(adj[0]["Notes"].toString(), QString("Kit Pull: %1").arg(out.masterId));
    EXPECT_EQ(adj[0]["EnteredBy"].toString(), "cutter");
}

TEST_F(TicketBatchTest, OnlyKitsGiveOnlyKitTicketsAndNoDefinitionGivesNone)
{
    defineSofa();
    const qint64 a = item(10), b = item(10);
    // Two kit rows with no units hold 2 + 1 = 3 kits, which give the four kit tickets with cushion
    // qty 3.
    SaveTicketsOutcome out = SaveTicketBatch(db(), batchOf({row(a, 0, 2.5, 2, kit), row(b, 0, 3, 1, kit)}), "cutter");
    ASSERT_EQ(out.result, SaveTicketsResult::Saved);
    const auto got = tickets(out.masterId);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].type, "Cushion Ticket");
    EXPECT_EQ(got[0].qty, 3);
    // Each kit row pulls with its own log row.
    EXPECT_EQ(kitOnHand(), 97);
    // Each kit row pulls on its own, so the 3 kits leave two adjustment rows.
    EXPECT_EQ(num("SELECT COUNT(*) FROM BOMAdjustments"), 2);

    // A style without definitions saves its rows and no ticket.
    TicketBatchRow bare = row(item(4, chair), 4, 0);
    bare.styleId = chair;
    bare.pattern = "C-1";
    out = SaveTicketBatch(db(), batchOf({bare}), "cutter");
    ASSERT_EQ(out.result, SaveTicketsResult::Saved);
    EXPECT_TRUE(tickets(out.masterId).empty());
    EXPECT_TRUE(BatchLabelTickets(db(), out.masterId).empty());
    // A batch with no rows is refused as Empty.
    EXPECT_EQ(SaveTicketBatch(db(), batchOf({}), "cutter").result, SaveTicketsResult::Empty);
}

TEST_F(TicketBatchTest, DefinitionsOfEqualTypeDescriptionAndRateMakeOneGroup)
{
    // The two definitions share type, description and rate but differ in their last argument. The
    // merged group links its ticket to the first one defined.
    const qint64 first = define(sofa, "P-12", "Sew Arm", "Arm", 1, 2);
    define(sofa, "P-12", "Sew Arm", "Arm", 1, 1);
    const SaveTicketsOutcome out = SaveTicketBatch(db(), batchOf({row(item(10), 5, 1)}), "cutter");
    const auto got = tickets(out.masterId);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].qty, 10);  // the row counts once for each definition
    EXPECT_EQ(num("SELECT BundleTicketID FROM BundleTickets"), first);
}

TEST_F(TicketBatchTest, RegenerationVoidsTheOldBatchAndPullsKitsOnce)
{
    defineSofa();
    const qint64 a = item(10), b = item(10);
    // The first print pulls 3 kits, taking stock from 100 to 97.
    const qint64 old = SaveTicketBatch(db(), batchOf({row(a, 4, 2.5), row(b, 0, 3, 3, kit)}), "cutter").masterId;
    EXPECT_EQ(kitOnHand(), 97);

    // Reopened, the kits are back on screen and the batch's own rows do not count as previous.
    auto rows = SavedBatchRows(db(), old);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].kitId, kit);
    EXPECT_EQ(rows[1].kitQty, 3);
    EXPECT_EQ(rows[0].prevQty, 0);
    EXPECT_EQ(rows[0].thisQty, 4);

    TicketBatch again = batchOf(rows);
    again.masterId = old;
    // Raising b's kits from 3 to 5 regenerates the batch. The old master is voided with its 15
    // tickets kept, and only the 2 extra kits are pulled, 97 to 95.
    again.rows[1].kitQty = 5;  // two more kits
    const SaveTicketsOutcome out = SaveTicketBatch(db(), again, "cutter");
    ASSERT_EQ(out.result, SaveTicketsResult::Saved);
    EXPECT_EQ(num("SELECT Void FROM BundleTicketMaster WHERE ID = :m", {{":m", old}}), 1);
    EXPECT_EQ(num("SELECT COUNT(*) FROM BundleTickets WHERE MasterID = :m", {{":m", old}}), 15);
    EXPECT_EQ(ticketed(a), 4);
    // b's 5 comes from its kits, since its row has no units.
    EXPECT_EQ(ticketed(b), 5);
    EXPECT_EQ(kitOnHand(), 95);

    // Dropping the kit row on the next regeneration puts its kits back.
    again = batchOf({SavedBatchRows(db(), out.masterId)[0]});
    again.masterId = out.masterId;
    ASSERT_EQ(SaveTicketBatch(db(), again, "cutter").result, SaveTicketsResult::Saved);
    // All 5 kits return to stock, so the logged adjustment quantities sum to 0.
    EXPECT_EQ(kitOnHand(), 100);
    EXPECT_EQ(ticketed(b), 0);
    EXPECT_EQ(num("SELECT SUM(AdjQty) FROM BOMAdjustments"), 0);

    // The stale screen of the first regeneration is refused and writes nothing.
    const double masters = num("SELECT COUNT(*) FROM BundleTicketMaster");
    again.masterId = out.masterId;
    // again still names out.masterId, which the last save voided, so the save is refused and no
    // master is added.
    EXPECT_EQ(SaveTicketBatch(db(), again, "cutter").result, SaveTicketsResult::AlreadyVoid);
    EXPECT_EQ(num("SELECT COUNT(*) FROM BundleTicketMaster"), masters);
}

TEST_F(TicketBatchTest, QuantityLeftIsReadAgainWhenSaving)
{
    defineSofa();
    const qint64 a = item(10);
    // Both screens are scanned before either one saves, so each shows all 10 left.
    const TicketBatch first = scanned(a), second = scanned(a);
    ASSERT_EQ(SaveTicketBatch(db(), first, "cutter").result, SaveTicketsResult::Saved);
    const SaveTicketsOutcome out = SaveTicketBatch(db(), second, "cutter");
    // The second save re-reads what is already ticketed, finds 10 more over the 10 scheduled, and
    // names the item.
    EXPECT_EQ(out.result, SaveTicketsResult::OverQuantity);
    EXPECT_EQ(out.siid, a);
    EXPECT_EQ(num("SELECT COUNT(*) FROM BundleTicketMaster"), 1);
    EXPECT_EQ(ticketed(a), 10);

    // Refused on a regeneration, the old batch stays live.
    const qint64 old = db().scalar("SELECT ID FROM BundleTicketMaster").toLongLong();
    TicketBatch more = batchOf(SavedBatchRows(db(), old));
    more.masterId = old;
    // The batch's own 10 does not count as previous, so 11 is over the 10 scheduled.
    more.rows[0].thisQty = 11;
    EXPECT_EQ(SaveTicketBatch(db(), more, "cutter").result, SaveTicketsResult::OverQuantity);
    EXPECT_EQ(num("SELECT Void FROM BundleTicketMaster WHERE ID = :m", {{":m", old}}), 0);
}

// Two cutting stations print the same schedule items at once, then both
// regenerate the same batch.
TEST_F(TicketBatchTest, TwoStationsNeverOverTicketNorRegenerateOneBatchTwice)
{
    if (test::TestDb::engine() != Engine::PostgreSQL)
        GTEST_SKIP() << "concurrent connections are tested on PostgreSQL";
    defineSofa();
    const qint64 a = item(10), b = item(10), c = item(5, chair);
    // The batch holds the sofa rows and the chair kit row; below, a and b together must total one
    // batch's 20.
    TicketBatch batch = scanned(a);
    batch.rows.push_back(scanned(c).rows[0]);
    auto race = [&](const TicketBatch& each) {
        return test::RaceTwoStations<SaveTicketsOutcome>(*tdb_, [&](Db& station) {
            return SaveTicketBatch(station, each, "cutter");
        });
    };
    // Each round voids every master and puts kit stock back to 100, so both stations start from
    // the same free quantity.
    for (int round = 0; round < 3; ++round) {
        db().exec("UPDATE BundleTicketMaster SET Void = 1");
        db().exec("UPDATE BOMItem SET Quantity = 100 WHERE ID = :k", {{":k", kit}});
        const auto outs = race(batch);
        const int saved = int(outs[0].result == SaveTicketsResult::Saved) + int(outs[1].result == SaveTicketsResult::Saved);
        // Exactly one station saves; the other is refused.
        EXPECT_EQ(saved, 1);
        // The sofa items stay at one batch's 20 and the kit is pulled once, 100 to 95.
        EXPECT_EQ(ticketed(a) + ticketed(b), 20);
        EXPECT_EQ(ticketed(c), 5);
        EXPECT_EQ(kitOnHand(), 95);
    }
    const qint64 live = db().scalar("SELECT ID FROM BundleTicketMaster WHERE Void = 0").toLongLong();
    TicketBatch again = batchOf(SavedBatchRows(db(), live));
    again.masterId = live;
    // Both stations regenerate the same live master. One voids and replaces it, and the other
    // finds it already void.
    const auto outs = race(again);
    EXPECT_EQ(int(outs[0].result == SaveTicketsResult::Saved) + int(outs[1].result == SaveTicketsResult::Saved), 1);
    EXPECT_EQ(int(outs[0].result == SaveTicketsResult::AlreadyVoid) + int(outs[1].result == SaveTicketsResult::AlreadyVoid),
              1);
    EXPECT_EQ(num("SELECT COUNT(*) FROM BundleTicketMaster WHERE Void = 0"), 1);
    EXPECT_EQ(ticketed(a) + ticketed(b), 20);
    EXPECT_EQ(kitOnHand(), 95);
}

// Every saved ticket goes out on a label: a kit cushion pair equal in values
// to the batch's cushion pair included.
TEST_F(TicketBatchTest, EveryTicketPrintsOnALabelPairsTogether)
{
    test::SocketPrinter printer;
    // Labels go to the test socket printer, named as the label printer.
    MainMod::LabelPrinterName = printer.name();
    define(sofa, "P-12", "Cushion Ticket", "Seat", 0.2, 1);
    define(sofa, "P-12", "Sew Arm", "Arm's", 1.1, 2);
    define(chair, "C-1", "Cushion Ticket", "Seat", 0.2, 1);
    // The chair kit row gives a cushion pair equal in type, description, rate and quantity to the
    // sofa's pair.
    TicketBatchRow kitRow = row(item(5, chair), 0, 0, 3, kit);
    kitRow.styleId = chair;
    kitRow.pattern = "C-1";
    const qint64 m = SaveTicketBatch(db(), batchOf({row(item(5), 3, 1), kitRow}), "cutter").masterId;
    const qint64 t = db().scalar("SELECT MIN(ID) FROM BundleTickets WHERE MasterID = :m", {{":m", m}}).toLongLong();
    // Ticket IDs run from t to t+4: the sofa pair, the sew arm, then the kit pair. Labels are
    // listed by the first ID of each pair and by each single ticket.
    EXPECT_EQ(BatchLabelTickets(db(), m), (std::vector<qint64>{t, t + 2, t + 3}));
    PrintBatchLabels(db(), m);
    const auto jobs = printer.jobs(3);
    ASSERT_EQ(jobs.size(), 3);
    auto pad = [](qint64 id) { return QString::number(id).rightJustified(9, '0').toLatin1(); };
    // A pair prints in brackets with both IDs zero-padded to nine digits. A single ticket prints
    // in angle brackets with its extension, 3 x 1.1 = $3.30, and keeps the description's
    // apostrophe as it is.
    EXPECT_EQ(jobs[0], "[Seat|3.00|" + pad(t) + "|" + pad(t + 1) + "]");
    EXPECT_EQ(jobs[1], "<Arm's|3.00|$3.30|" + pad(t + 2) + ">");
    EXPECT_EQ(jobs[2], "[Seat|3.00|" + pad(t + 3) + "|" + pad(t + 4) + "]");
}

} // namespace
} // namespace oe
