/*
 * Checks the costing module against the CostingData fixture: cost sheets of one style and variant
 * choice, the style and variant pick lists, saving the single CostingSetup row, labour costing of
 * scheduled work, the sub-up rate update and the cut pay rate grid. Costs are compared as text
 * through lines() or text(), rounded to six places, so sums of doubles compare as exact decimals.
 */
#include "CostingFixture.h"
#include "app/MainMod.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Grid.h"
#include "support/TestDb.h"
#include "tickets/Costing.h"
#include "tickets/PayRates.h"

#include <gtest/gtest.h>

namespace oe {
namespace {

using CostingTest = test::CostingData<test::DbTest>;

TEST_F(CostingTest, CostSheetOfASku)
{
    // Each constant is set apart from the others so that each summary line can be traced to a
    // single factor.
    CostingConstants k;
    k.spreading = 0.1;
    k.sewing = 0.5;
    k.overtime = 0.1;
    k.freight = 0.05;
    k.overhead = 0.2;
    k.sga = 0.2;
    const CostSheet s = BuildCostSheet(db(), sofa, red, plain, none, k);
    // Foam 3 × landed $2 = 6, since no total cost is given; frame parts 2 × $20 = 40; fabric 5
    // yards × $4 from the first preferred vendor × 1.1 waste = 22; thread has no preferred vendor,
    // so 0. Frame Sub is 2 frames × (1 + 0.5 + 0.25) = 3.5.
    EXPECT_EQ(lines(s.lines), "Foam=6, frame parts=40, Fabric=22, Thread=0, Spreading=1.1, Cutting=0.1, Bundling=0.2, "
                              "Sewing=3, Blowfill=3.75, Cushion=0.6, Frame Sub=3.5, Frame Assembly=20, Upholstery=60, "
                              "Packaging=7.5");
    EXPECT_EQ(s.pattern, "P-12");
    EXPECT_DOUBLE_EQ(s.yards, 5);
    // 6 + 40 + 22 + 0 = 68.
    EXPECT_NEAR(s.material, 68, 1e-9);
    EXPECT_NEAR(s.labor, 99.75, 1e-9);
    EXPECT_NEAR(s.total, 167.75, 1e-9);
    // Overtime 0.1, freight 0.05, overhead 0.2 and SG&A 0.2 each multiply the labour of 99.75.
    // Manufacturing is 68 + 99.75 + 9.975 + 4.9875 + 19.95 = 202.6625, and adding SG&A gives the
    // 222.6125 below.
    EXPECT_EQ(lines(s.summary), "Material Cost=68, Labor Cost=99.75, Overtime=9.975, Freight=4.9875, Overhead=19.95, "
                                "Manufacturing Cost=202.6625, SG&A=19.95");
    EXPECT_EQ(Format(s.totalSummary, kCostMask), "$222.6125");
    EXPECT_EQ(Format(s.total, kCostMask), "$167.75");
}

// Another misc: no SKU, so no detail lines, no yards, no pattern:
// the yard-based lines are 0 and the pattern lines count only definitions
// without a pattern; the style's frame cost stays.
TEST_F(CostingTest, CostSheetOfACombinationThatIsNoSku)
{
    const CostSheet s = BuildCostSheet(db(), sofa, red, plain, other, CostingConstants{});
    // Sewing 0.7 comes only from the definition without a pattern; X-1 at 100 does not count.
    // Labour is 0.7 + 3.5 = 4.2, and material 6 + 40 = 46.
    EXPECT_EQ(lines(s.lines), "Foam=6, frame parts=40, Spreading=0, Cutting=0, Bundling=0, Sewing=0.7, Blowfill=0, "
                              "Cushion=0, Frame Sub=3.5");
    EXPECT_EQ(s.pattern, "");
    EXPECT_EQ(lines(s.summary), "Material Cost=46, Labor Cost=4.2, Overtime=0, Freight=0, Overhead=0, "
                                "Manufacturing Cost=50.2, SG&A=0");
}

TEST_F(CostingTest, IncompleteChoiceGivesTheEmptySheet)
{
    // A zero misc id makes the choice incomplete, yet the seven summary lines still come back, all
    // zero.
    const CostSheet s = BuildCostSheet(db(), sofa, red, plain, 0, CostingConstants{});
    EXPECT_TRUE(s.lines.empty());
    EXPECT_EQ(s.summary.size(), 7u);
    // The cost mask formats a zero total as "$.".
    EXPECT_EQ(Format(s.total, kCostMask), "$.");
    EXPECT_EQ(lines(s.summary), "Material Cost=0, Labor Cost=0, Overtime=0, Freight=0, Overhead=0, "
                                "Manufacturing Cost=0, SG&A=0");
}

TEST_F(CostingTest, StyleAndVariantLists)
{
    auto names = [](const std::vector<Choice>& v) {
        QStringList out;
        for (const Choice& c : v)
            out << c.name;
        return out;
    };
    // The inactive Old is left out, and the names come back in alphabetical order.
    EXPECT_EQ(names(CostingStyles(db())), QStringList({"Chair", "Sofa"}));
    // Blue is mapped to the category but only an inactive SKU uses it, so only Red appears.
    EXPECT_EQ(names(StyleVariants(db(), sofa, VariantKind::BodyFabric)), QStringList({"Red"}));
    EXPECT_EQ(names(StyleVariants(db(), sofa, VariantKind::PillowFabric)), QStringList({"Plain"}));
    EXPECT_EQ(names(StyleVariants(db(), sofa, VariantKind::Misc)), QStringList({"None"}));
    // The chair has no category, so it gets no variants.
    EXPECT_EQ(names(StyleVariants(db(), chair, VariantKind::BodyFabric)), QStringList());
}

// A save writes the one row and the sheet computes with the new constants
// at once; empty or non-numeric boxes save 0.
TEST_F(CostingTest, SaveWritesTheOneRowAndTheSheetUsesItAtOnce)
{
    QStringList texts = LoadCostingSetup(db());
    // The setup is 42 texts, indexed by position.
    ASSERT_EQ(texts.size(), 42);
    EXPECT_EQ(texts[0], "0");
    texts[3] = "0.5";      // sewing add-on
    texts[13] = "15";      // overtime: a whole percentage stays fifteen times the labour
    texts[16] = "abc";     // SG&A
    texts[23] = "12.5";    // ARPHSew
    texts[1] = "";
    SaveCostingSetup(db(), texts);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM CostingSetup").toInt(), 1);
    const Row r = *db().one("SELECT * FROM CostingSetup");
    EXPECT_DOUBLE_EQ(r["COSTING_ADDON_SEWING"].toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(r["COSTING_OVERTIME_PERCENT"].toDouble(), 15);
    EXPECT_DOUBLE_EQ(r["ARPHSew"].toDouble(), 12.5);
    EXPECT_EQ(CStr(r["EditedBy"]), "costing");
    // The "abc" typed in for SG&A was saved as 0 and loads back as "0".
    EXPECT_EQ(LoadCostingSetup(db())[16], "0");
    const CostSheet s = BuildCostSheet(db(), sofa, red, plain, other, CostingConstants::Loaded());
    // The 0.5 sewing add-on raises sew from 0.7 to 1.05, so labour is 1.05 + 3.5 = 4.55. Overtime
    // is 15 × 4.55 = 68.25, and manufacturing is 46 + 4.55 + 68.25 = 118.8.
    EXPECT_EQ(lines(s.summary), "Material Cost=46, Labor Cost=4.55, Overtime=68.25, Freight=0, Overhead=0, "
                                "Manufacturing Cost=118.8, SG&A=0");

    // Without a row the save adds the one row.
    db().exec("DELETE FROM CostingSetup");
    EXPECT_TRUE(LoadCostingSetup(db()).isEmpty());
    SaveCostingSetup(db(), texts);
    // A second save updates the row it just added and does not insert another.
    SaveCostingSetup(db(), texts);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM CostingSetup").toInt(), 1);
}

// Schedule of 6 March on line L1: 3 sofas and 2 chairs; outside the
// counted rows: 5 sofas on L2 and 7 sofas on L1 on 10 March.
class LaborCostingTest : public CostingTest {
protected:
    void SetUp() override
    {
        CostingTest::SetUp();
        Db& d = db();
        l1 = d.insert("INSERT INTO Lines (Name, InActive) VALUES ('L1', 0)");
        l2 = d.insert("INSERT INTO Lines (Name, InActive) VALUES ('L2', 0)");
        const qint64 wed = d.insert("INSERT INTO Schedule (ScheduleDate) VALUES (:d)", {{":d", QDate(2024, 3, 6)}});
        const qint64 sun = d.insert("INSERT INTO Schedule (ScheduleDate) VALUES (:d)", {{":d", QDate(2024, 3, 10)}});
        const struct {
            qint64 sched, line, style;
            int qty;
        } items[] = {{wed, l1, sofa, 3}, {wed, l1, chair, 2}, {wed, l2, sofa, 5}, {sun, l1, sofa, 7}};
        for (const auto& i : items)
            d.exec("INSERT INTO ScheduleItems (SchedID, LineID, ItemID, Size1ID, Size2ID, ColorID, Qty) "
                   "VALUES (:s, :l, :i, :a, :b, :c, :q)",
                   {{":s", i.sched}, {":l", i.line}, {":i", i.style}, {":a", red}, {":b", plain}, {":c", none},
                    {":q", i.qty}});
        // Only Sew, Frame and Spread have a positive rate per hour, so only those lines show
        // hours.
        d.exec("UPDATE CostingSetup SET ARPHSew = 10, ARPHFrame = 4, ARPHSpread = 0.3, ARPHSubup = 0");
    }
    // Hours are appended only when the line has them.
    static QString text(const LaborCosting& c)
    {
        QStringList out;
        for (const LaborLine& l : c.lines)
            out << l.category + "=" + CStr(sixPlaces(l.cost)) +
                       (l.hours.isNull() ? QString() : "/" + CStr(sixPlaces(l.hours.toDouble())));
        return out.join(", ");
    }
    qint64 l1 = 0, l2 = 0;
};

TEST_F(LaborCostingTest, CategoriesOfTheScheduledWork)
{
    const LaborCosting c = ScheduleLaborCosting(db(), QDate(2024, 3, 4), QDate(2024, 3, 8), {l1});
    // Per sofa, the Sew Ticket definitions of every pattern sum to 100 + 1.5 + 0.7 = 102.2, and 3
    // sofas give 306.6; at 10 per hour that is 30.66 hours. Spread 0.2 × 3 = 0.6 is 2 hours at
    // 0.3. Frames 4 × 3 = 12 is 3 hours at 4. Sew Arm counts although it is inactive. The chairs
    // add nothing.
    EXPECT_EQ(text(c), "Blow/Fill Ticket=4.5, Bundler Ticket=2.4, Cushion Ticket=1.8, Cutter Ticket=1.2, "
                       "Pillow Turn=0.75, Sew Arm=1.5, Sew Ticket=306.6/30.66, Spread Ticket=0.6/2, Frames=12/3, "
                       "Sub Up=6, T-Nut=1.5, Clip=0, Upholstery=30, Shipper=6, Checker=3, Stager=12");
    EXPECT_NEAR(c.totalCost, 389.85, 1e-9);
    // 30.66 + 2 + 3 = 35.66.
    EXPECT_NEAR(c.totalHours, 35.66, 1e-9);
    EXPECT_EQ(Format(c.totalCost, "$#,###.##"), "$389.85");
}

TEST_F(LaborCostingTest, EmptySelectionsAndMissingSetup)
{
    EXPECT_TRUE(ScheduleLaborCosting(db(), QDate(2024, 3, 4), QDate(2024, 3, 8), {}).lines.empty());
    // With the dates reversed no work is found, yet the fixed style-level categories are still
    // listed with zeros.
    EXPECT_EQ(text(ScheduleLaborCosting(db(), QDate(2024, 3, 8), QDate(2024, 3, 4), {l1, l2})),
              "Frames=0/0, Sub Up=0, T-Nut=0, Clip=0, Upholstery=0, Shipper=0, Checker=0, Stager=0");
    const LaborCosting both = ScheduleLaborCosting(db(), QDate(2024, 3, 6), QDate(2024, 3, 10), {l1, l2});
    // L1 and L2 from 6 to 10 March hold 3 + 5 + 7 = 15 sofas, five times the 3 counted above.
    EXPECT_NEAR(both.totalCost, 389.85 * 5, 1e-6);  // 15 sofas instead of 3, the chairs adding nothing
    db().exec("DELETE FROM CostingSetup");
    // Without a setup row, no lines are produced.
    EXPECT_TRUE(ScheduleLaborCosting(db(), QDate(2024, 3, 4), QDate(2024, 3, 8), {l1}).lines.empty());
}

TEST_F(CostingTest, SubUpRatesFollowTheFrameRateInFrameCategories)
{
    Db& d = db();
    const qint64 wood = category("Wood Frame"), parts = category("Frame Parts"), fabric = category("Fabric2");
    const qint64 a = material("A", wood, 0), b = material("B", parts, 0), c = material("C", parts, 0),
                 f = material("F", fabric, 0);
    d.exec("UPDATE BOMItem SET FrameRate = 1.25 WHERE ID = :i", {{":i", a}});
    d.exec("UPDATE BOMItem SET FrameRate = 1.37 WHERE ID = :i", {{":i", b}});
    d.exec("UPDATE BOMItem SET FrameRate = NULL, SubUpRate = 5 WHERE ID = :i", {{":i", c}});
    d.exec("UPDATE BOMItem SET FrameRate = 2, SubUpRate = 0.33 WHERE ID = :i", {{":i", f}});
    auto rate = [&](qint64 id) { return d.scalar("SELECT SubUpRate FROM BOMItem WHERE ID = :i", {{":i", id}}); };
    // Running the update twice gives the same rates, since each one is computed from FrameRate and
    // not from the previous SubUpRate.
    for (int run = 0; run < 2; ++run) {
        UpdateSubUpRates(d, "0.6");
        // 1.25 × 0.6 = 0.75, and 1.37 × 0.6 = 0.822 is kept to two places as 0.82.
        EXPECT_DOUBLE_EQ(rate(a).toDouble(), 0.75);
        EXPECT_DOUBLE_EQ(rate(b).toDouble(), 0.82);
        // A NULL FrameRate replaces the old 5 with NULL.
        EXPECT_TRUE(rate(c).isNull());
        // F is outside the frame categories, so its 0.33 is left alone.
        EXPECT_DOUBLE_EQ(rate(f).toDouble(), 0.33);
    }
    d.exec("UPDATE BOMItem SET FrameRate = 0.25 WHERE ID = :i", {{":i", a}});
    UpdateSubUpRates(d, "0.5");
    EXPECT_DOUBLE_EQ(rate(a).toDouble(), 0.13);  // 0.125, a half rounded away from zero
    UpdateSubUpRates(d, "abc");
    // A non-numeric factor counts as 0.
    EXPECT_DOUBLE_EQ(rate(b).toDouble(), 0);
}

// Three categories (Sofas and two more) crossed with the patterns A1 and
// P-12 (blank and empty bin locations give none).
TEST_F(CostingTest, CutPayRatesShowEveryCombinationAndSaveChangedRows)
{
    Db& d = db();
    d.exec("INSERT INTO ItemCategory (Name) VALUES ('Chairs'), ('Beds')");
    // The leading space is trimmed, so this SKU joins " A1" and "A1 " under pattern A1.
    d.exec("UPDATE ItemDetail SET BinLocation = ' A1' WHERE ItemID = :s AND Size1ID = :b", {{":s", sofa}, {":b", blue}});
    for (const char* bin : {"A1 ", "", "  "})
        d.insert("INSERT INTO ItemDetail (ItemID, Size1ID, Size2ID, ColorID, BinLocation) VALUES (:i, :a, :b, :c, :p)",
                 {{":i", chair}, {":a", red}, {":b", plain}, {":c", d.insert("INSERT INTO ItemColor (Name) VALUES (:n)",
                                                                                {{":n", QString("C") + bin}})},
                  {":p", QString(bin)}},
                 "AutoID");
    Grid g;
    FillCutPayRates(d, g);
    auto shown = [&] {
        QStringList out;
        for (int r = 1; r < g.Rows(); ++r)
            out << g.TextMatrix(r, CutRateCol::Pattern) + "/" + g.TextMatrix(r, CutRateCol::Category) + "/" +
                       g.TextMatrix(r, CutRateCol::Spread);
        return out.join(", ");
    };
    // Blank and whitespace-only bins give no pattern. Rows are sorted by pattern, then category,
    // and start at 1 below the header row.
    EXPECT_EQ(shown(), "A1/Beds/0, A1/Chairs/0, A1/Sofas/0, P-12/Beds/0, P-12/Chairs/0, P-12/Sofas/0");
    EXPECT_EQ(g.TextMatrix(0, CutRateCol::Entered), "Entered");
    EXPECT_EQ(g.TextMatrix(1, CutRateCol::Entered), " - ");
    EXPECT_TRUE(g.ColHidden(CutRateCol::RateID));
    EXPECT_EQ(g.ColFormat(CutRateCol::Cut), "#,##0.00");

    g.setTextMatrix(1, CutRateCol::Spread, "1.5");  // A1/Beds: new row
    g.setTextMatrix(2, CutRateCol::Cut, "7");       // changed and changed back
    g.setTextMatrix(2, CutRateCol::Cut, "0");
    g.setTextMatrix(3, CutRateCol::Bundle, "abc");  // letters over 0
    // Only row 1 counts as changed: row 2 was set back to its loaded 0, and the "abc" in row 3 is
    // read as 0, equal to what was loaded.
    EXPECT_EQ(SaveCutPayRates(d, g), 1);
    FillCutPayRates(d, g);
    EXPECT_EQ(shown(), "A1/Beds/1.5, A1/Chairs/0, A1/Sofas/0, P-12/Beds/0, P-12/Chairs/0, P-12/Sofas/0");
    EXPECT_NE(g.TextMatrix(1, CutRateCol::RateID), "0");
    // The entered text reads as the user and the clock time at the save.
    EXPECT_EQ(g.TextMatrix(1, CutRateCol::Entered), "costing - 3/6/2024 9:30:00 AM");
    Clock::set(QDateTime(QDate(2024, 3, 7), QTime(10, 0)));
    g.setTextMatrix(1, CutRateCol::Spread, "abc");  // letters over 1.50 save 0
    EXPECT_EQ(SaveCutPayRates(d, g), 1);
    EXPECT_EQ(d.scalar("SELECT COUNT(*) FROM CutPayRates").toInt(), 1);
    const Row r = *d.one("SELECT * FROM CutPayRates");
    EXPECT_DOUBLE_EQ(r["SpreadRate"].toDouble(), 0);
    EXPECT_EQ(CStr(r["Pattern"]), "A1");
    EXPECT_EQ(r["EnteredDate"].toDateTime(), QDateTime(QDate(2024, 3, 6), QTime(9, 30)));
    // The second save updates the same row: EnteredDate keeps the first time, and EditedDate takes
    // the new clock.
    EXPECT_EQ(r["EditedDate"].toDateTime(), QDateTime(QDate(2024, 3, 7), QTime(10, 0)));
}

} // namespace
} // namespace oe
