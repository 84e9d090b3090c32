// The fabric roll search and the roll cores, through their services.
#include "app/MainMod.h"
#include "materials/FabricRollCores.h"
#include "materials/FabricRollSearch.h"
#include "materials/FabricRolls.h"
#include "materials/RawMaterials.h"
#include "runtime/Clock.h"
#include "MaterialsFixture.h"
#include "support/TestDb.h"

using namespace oe;
using namespace oe::test;

namespace {

// Fixture with five rolls, each in a state that some filter tells apart, plus two fabric ids the
// cases can name; each test starts from SetUp on a fresh database.
class RollSearchTest : public DbTest {
protected:
    qint64 linen = 0, velvet = 0;
    // Fixed stamps whose text the cells test expects, e.g. t1 shows as "3/7/2026 2:05:00 PM".
    const QDateTime t1{QDate(2026, 3, 7), QTime(14, 5)};
    const QDateTime t2{QDate(2026, 4, 1), QTime(9, 30)};
    void SetUp() override
    {
        DbTest::SetUp();
        // Both fabrics share one category, so only the fabric id filter separates Linen from
        // Velvet.
        const qint64 cat = addCategory(db(), "Upholstery Fabric");
        linen = addBOMItem(db(), "Linen", cat);
        velvet = addBOMItem(db(), "Velvet", cat);
        // 1: received, in stock. 2: out on the floor and checked in before.
        // 3: deleted. 4: empty, never received. 5: another fabric.
        roll(1, linen, "Linen", 1.004, "A-12", 77, 1);
        // Only roll 1 gets a receipt stamp; the other rows show " - " in the Received column, an
        // empty date and an empty name around the separator.
        db().exec("UPDATE RollSN SET ReceivedDate = :d, ReceivedBy = 'ann' WHERE ID = 1", {{":d", t1}});
        roll(2, linen, "Linen", 1.004, "B-3", 77, 2);
        // Roll 2's check-in (t1) is earlier than its check-out (t2), and its CheckOut flag is 1,
        // which the check-out location filter needs.
        db().exec("UPDATE RollSN SET CheckOut = 1, CheckOutDate = :d, CheckOutBy = 'bob', CheckOutLocation = 'Table 4', "
                  "CheckInDate = :e, CheckInBy = 'cy' WHERE ID = 2",
                  {{":d", t2}, {":e", t1}});
        // Roll 3 has 20 yards but is deleted, so onlyWithQty drops it while the unfiltered list
        // keeps it; its location "A-120" also contains "A-1" and "A-12".
        roll(3, linen, "Linen", 20, "A-120", 78, 1);
        db().exec("UPDATE RollSN SET Deleted = 1, DeletedDate = :d, DeletedBy = 'dee' WHERE ID = 3", {{":d", t2}});
        // Roll 4 has zero yards and PO 0, row 0, so it is the hit for a PO text that is no number;
        // its location holds an apostrophe.
        roll(4, linen, "Linen", 0, "O'Neil 2", 0, 0);
        roll(5, velvet, "Velvet", 7.5, "A-1", 90, 1);
        // A roll left on the floor's table without its check-out flag.
        db().exec("UPDATE RollSN SET CheckOutLocation = 'Table 4' WHERE ID = 5");
    }
    // Inserts a plain roll, not deleted and not checked out; stamps and flags are added afterwards
    // with UPDATE.
    void roll(qint64 id, qint64 item, const char* name, double yards, const QString& whse, qint64 po, qint64 row)
    {
        db().exec("INSERT INTO RollSN (ID, ItemID, ItemName, Yards, WarehouseLocation, POID, PORow, Deleted, CheckOut) "
                  "VALUES (:id, :i, :n, :y, :w, :po, :r, 0, 0)",
                  {{":id", id}, {":i", item}, {":n", name}, {":y", yards}, {":w", whse}, {":po", po}, {":r", row}});
    }
    // Reads one column from row 1 down, skipping the header row; FiltersChooseTheRolls asserts
    // there is exactly one fixed row.
    static QStringList column(const Grid& g, int col)
    {
        QStringList out;
        for (int r = 1; r < g.Rows(); ++r)
            out << g.TextMatrix(r, col);
        return out;
    }
};

// Expected lists follow the grid order, by fabric then warehouse location: Linen A-12 (1), A-120
// (3), B-3 (2), O'Neil 2 (4), then Velvet A-1 (5).
TEST_F(RollSearchTest, FiltersChooseTheRolls)
{
    struct Case {
        const char* name;
        RollSearch f;
        QStringList sns;
    };
    // Builds a RollSearch from its defaults and applies one setter lambda, so each case states
    // only the fields it changes; the generic parameter takes capturing lambdas too.
    auto with = [](auto set) {
        RollSearch f;
        set(f);
        return f;
    };
    const Case cases[] = {
        {"nothing set lists every roll, deleted and empty ones too", {}, {"1", "3", "2", "4", "5"}},
        {"only rolls with yards that are not deleted", with([](RollSearch& f) { f.onlyWithQty = true; }),
         {"1", "2", "5"}},
        {"one fabric", with([&](RollSearch& f) { f.fabricId = velvet; }), {"5"}},
        {"purchase order", with([](RollSearch& f) { f.po = "77"; }), {"1", "2"}},
        {"a purchase order that is no number asks for 0", with([](RollSearch& f) { f.po = "x"; }), {"4"}},
        {"a fraction names no purchase order", with([](RollSearch& f) { f.po = "77.5"; }), {}},
        {"the warehouse text anywhere in the location, by fabric, then location",
         with([](RollSearch& f) { f.warehouse = "a-1"; }), {"1", "3", "5"}},
        {"an apostrophe is a plain character", with([](RollSearch& f) { f.warehouse = "O'Neil"; }), {"4"}},
        {"the bare roll number", with([](RollSearch& f) { f.sn = "3"; }), {"3"}},
        {"the scanned form is no number and finds nothing", with([](RollSearch& f) { f.sn = "FR000000003"; }), {}},
        {"the check-out location whole, and only rolls checked out",
         with([](RollSearch& f) { f.checkOutLocation = "Table 4"; }), {"2"}},
        {"part of the check-out location finds nothing", with([](RollSearch& f) { f.checkOutLocation = "Table"; }),
         {}},
        {"filters combine", with([&](RollSearch& f) {
             // Linen narrows to rolls 1 to 4, "A-" to 1 and 3, and onlyWithQty drops deleted roll
             // 3, which leaves roll 1.
             f.fabricId = linen;
             f.warehouse = "A-";
             f.onlyWithQty = true;
         }),
         {"1"}},
    };
    for (const Case& c : cases) {
        // Labels any failure with the case name, since all cases share one loop.
        SCOPED_TRACE(c.name);
        Grid g;
        // A fresh Grid for each case, so rows from an earlier case cannot carry over.
        LoadRollGrid(db(), g, c.f);
        ASSERT_EQ(g.FixedRows(), 1);
        EXPECT_EQ(column(g, RollCol::SN), c.sns);
    }
}

TEST_F(RollSearchTest, CellsShowTheRollsStampsAndTheTotalRoundsOnce)
{
    Grid g;
    // Empty filter, so all five rolls load; the return value is the yards total.
    const double total = LoadRollGrid(db(), g, {});
    // Header row plus five rolls.
    ASSERT_EQ(g.Rows(), 6);
    EXPECT_EQ(g.Cols(), RollCol::Count);
    EXPECT_EQ(g.TextMatrix(0, RollCol::Whse), "Whse Location");
    EXPECT_EQ(g.TextMatrix(0, RollCol::Deleted), "Deleted");
    // Row by row: SN, Item, Yards, Whse, PO/Line, Received, Check Out, Check Out Location, Check In, Deleted.
    const QStringList expected[] = {
        {"1", "Linen", "1", "A-12", "77-1", "3/7/2026 2:05:00 PM - ann", "", "", "", ""},
        {"3", "Linen", "20", "A-120", "78-1", " - ", "", "", "", "4/1/2026 9:30:00 AM - dee"},
        {"2", "Linen", "1", "B-3", "77-2", " - ", "4/1/2026 9:30:00 AM - bob", "Table 4", "3/7/2026 2:05:00 PM - cy", ""},
        {"4", "Linen", "0", "O'Neil 2", "0-0", " - ", "", "", "", ""},
        {"5", "Velvet", "7.5", "A-1", "90-1", " - ", "", "", "", ""},
    };
    // Compares whole rows, so a value that lands in the wrong column shows up with its neighbours.
    for (int r = 0; r < 5; ++r) {
        QStringList row;
        for (int c = 0; c < RollCol::Count; ++c)
            row << g.TextMatrix(r + 1, c);
        EXPECT_EQ(row, expected[r]) << "row " << r + 1;
    }
    // 1.004 + 1.004 + 20 + 0 + 7.5, unrounded until the end.
    EXPECT_NEAR(total, 29.508, 1e-9);

    // With PO 77 the cells show "1" and "1", yet the total is 1.004 + 1.004 = 2.008, not the 2 the
    // cells would add up to.
    Grid two;
    RollSearch f;
    f.po = "77";
    EXPECT_NEAR(LoadRollGrid(db(), two, f), 2.008, 1e-9);
    EXPECT_EQ(column(two, RollCol::Yards), (QStringList{"1", "1"}));
}

// Fabric categories are matched by "fabric" in any case ("Upholstery Fabric", "fabric remnants",
// "FABRIC"); Frames is left out, and the result comes back in name order.
TEST_F(RollSearchTest, FabricListHoldsActiveRawMaterialsOfFabricCategories)
{
    const qint64 frames = addCategory(db(), "Frames");
    addBOMItem(db(), "Birch Frame", frames);
    const qint64 old = addBOMItem(db(), "Aged Linen", addCategory(db(), "fabric remnants"));
    // Aged Linen sits in a fabric category but is inactive, so it is left out.
    db().exec("UPDATE BOMItem SET InActive = 1 WHERE ID = :id", {{":id", old}});
    const qint64 chenille = addBOMItem(db(), "Chenille", addCategory(db(), "FABRIC"));
    db().exec("UPDATE BOMItem SET InActive = 0 WHERE ID = :id", {{":id", chenille}});
    QStringList names;
    for (const IdName& f : ActiveFabrics(db()))
        names << f.Name;
    EXPECT_EQ(names, (QStringList{"Chenille", "Linen", "Velvet"}));
}

// Fixture for the roll core services; TearDown resets the clock, so a time set by one test does
// not reach the next.
class RollCoreTest : public DbTest {
protected:
    void TearDown() override
    {
        Clock::reset();
        DbTest::TearDown();
    }
};

TEST_F(RollCoreTest, SaveStoresTheTrimmedNameAndTheWeightAsANumber)
{
    struct Case {
        const char* name;
        const char* weight;
        bool saved;
        const char* storedName;
        double storedWeight;
    };
    // Names are trimmed, a weight that is no number is stored as 0, and a padded number is read;
    // an empty name or weight is refused.
    const Case cases[] = {
        {"  Tube 3in  ", "4.5", true, "Tube 3in", 4.5},
        {"Cardboard", "heavy", true, "Cardboard", 0},
        {"Steel", " 12 ", true, "Steel", 12},
        {"   ", "1", true, "", 1},  // blanks count as a name
        {"", "1", false, "", 0},
        {"Plastic", "", false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qint64 id = 0;
        // Id 0 asks for a new core; the new id comes back through the last argument and stays 0
        // when the save is refused.
        const auto result = SaveFabricRollCore(db(), 0, c.name, c.weight, false, &id);
        EXPECT_EQ(result == FabricRollCoreSaveResult::Saved, c.saved);
        if (!c.saved) {
            EXPECT_EQ(id, 0);
            continue;
        }
        const auto core = LoadFabricRollCore(db(), id);
        ASSERT_TRUE(core);
        EXPECT_EQ(core->Name, c.storedName);
        EXPECT_DOUBLE_EQ(core->Weight, c.storedWeight);
    }
    // Four of the six cases save, so refused saves insert no row.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM FabricRollCore").toInt(), 4);
}

TEST_F(RollCoreTest, EntryStampOnceEditStampOnEverySaveAndInactiveCoresAreNotOffered)
{
    signInAs("Admin");
    // A fixed clock lets the entered and edited stamps be compared exactly.
    Clock::set(QDateTime(QDate(2026, 5, 1), QTime(8, 0)));
    qint64 tube = 0, paper = 0;
    ASSERT_EQ(SaveFabricRollCore(db(), 0, "Tube", "4.5", false, &tube), FabricRollCoreSaveResult::Saved);
    SaveFabricRollCore(db(), 0, "Paper", "1.25", false, &paper);
    Clock::set(QDateTime(QDate(2026, 5, 2), QTime(9, 0)));
    // Saving again with tube's id edits that row: the weight becomes 4.75 and it turns inactive,
    // the entered stamp keeps 5/1 8:00, and the edited stamp moves to 5/2 9:00.
    SaveFabricRollCore(db(), tube, "Tube", "4.75", true);

    // Selected columns, in the order value(0) to value(5) read them.
    const auto r = db().one("SELECT Weight, InActive, EnteredDate, EnteredBy, EditedDate, EditedBy FROM FabricRollCore "
                            "WHERE ID = :id",
                            {{":id", tube}});
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(r->value(0).toDouble(), 4.75);
    EXPECT_EQ(r->value(1).toInt(), 1);
    EXPECT_EQ(r->value(2).toDateTime(), QDateTime(QDate(2026, 5, 1), QTime(8, 0)));
    EXPECT_EQ(r->value(3).toString(), MainMod::CurrentUserName);
    EXPECT_EQ(r->value(4).toDateTime(), QDateTime(QDate(2026, 5, 2), QTime(9, 0)));
    EXPECT_EQ(r->value(5).toString(), MainMod::CurrentUserName);

    // The core screen keeps the inactive core; the weighing screens do not.
    EXPECT_EQ(FabricRollCoreList(db()).size(), 2u);
    // ActiveRollCores drops the now inactive tube, leaving only paper and its 1.25 weight.
    const auto active = ActiveRollCores(db());
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active[0].ID, paper);
    EXPECT_DOUBLE_EQ(active[0].Weight, 1.25);
}

} // namespace
