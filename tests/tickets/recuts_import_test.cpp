/*
 * Tests recut batches and bundle ticket definition imports. RecutTickets turns the ticked
 * definitions of a pattern and a quantity into ticket rows. RecutDefinitionsOf reads a SKU's
 * definitions, SaveRecutBatch writes a master and its tickets or voids and replaces an earlier
 * one, and SavedRecutOf reads a batch back. LoadBatchGrid fills the navigator grid under a
 * BatchFilter. ImportBundleTicketDefinitions works down a workbook row by row, updating,
 * inserting, deleting or retiring definitions, and returns a log line for each row it refuses or
 * stops at.
 */
#include "TicketFixture.h"
#include "platform/Workbook.h"
#include "runtime/Grid.h"
#include "support/Xlsx.h"
#include "tickets/BatchNavigator.h"
#include "tickets/DefinitionImport.h"
#include "tickets/Recuts.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace oe {
namespace {

using test::DbTest;

TEST(RecutTicketsTest, EveryTickedTypeByItsRuleWhateverTheQuantity)
{
    // Spread, cutter and cushion types each give two tickets and Sew Arm one, so got holds 7. The
    // lower-case "sew arm" and the empty row give none.
    const std::vector<TicketGroup> ticked = {{1, "Spread Ticket", "Spread", 0.40, 0, 0},
                                             {2, "Cutter Ticket", "Cut", 0.32, 0, 0},
                                             {3, "Cushion Ticket", "Seat", 0.25, 0, 0},
                                             {4, "Sew Arm", "Arm", 1.10, 0, 0},
                                             {5, "sew arm", "Wrong case", 1, 0, 0},
                                             {0, "", "", 0, 0, 0}};
    struct Case {
        double qty, yards;
        const char* lineText;
        // Spread qty, ext; cutter qty, ext; cushion qty, ext; sew qty, ext.
        double spreadQty, spreadExt, cutQty, cutExt, cushQty, cushExt, sewQty, sewExt;
        const char* line;
    };
    // Spread: qty x yards, rounded to cents, at half the rate (4 x 2.5 = 10 at 0.2 = 2). Cutter:
    // yards at half the rate (2.5 x 0.16 = 0.4). Cushion: qty rounded to cents, at the full rate.
    // Sew: qty unrounded (2.3333 x 1.1 = 2.57). A quantity of 0 still gives all seven tickets,
    // each at 0.
    const Case cases[] = {
        {4, 2.5, "7", 10, 2, 2.5, 0.4, 4, 1, 4, 4.4, "LINE 7"},
        {0, 2.5, "", 0, 0, 0, 0, 0, 0, 0, 0, "Torn"},
        {2.3333, 1, "", 2.33, 0.47, 1, 0.16, 2.33, 0.58, 2.3333, 2.57, "Torn"},
    };
    for (const Case& c : cases) {
        // "Torn" is the line written when the line text is empty; any other text becomes "LINE "
        // and the text, while cutter tickets always get "LOST".
        const auto got = RecutTickets(ticked, c.qty, c.yards, c.lineText, "Torn");
        ASSERT_EQ(got.size(), 7u) << c.qty;
        EXPECT_NEAR(got[0].qty, c.spreadQty, 1e-9) << c.qty;
        EXPECT_NEAR(got[0].rate, 0.2, 1e-9);
        EXPECT_NEAR(got[1].rateExt, c.spreadExt, 1e-9) << c.qty;
        EXPECT_NEAR(got[2].qty, c.cutQty, 1e-9) << c.qty;
        EXPECT_NEAR(got[3].rate, 0.16, 1e-9);
        EXPECT_NEAR(got[3].rateExt, c.cutExt, 1e-9) << c.qty;
        EXPECT_NEAR(got[4].qty, c.cushQty, 1e-9) << c.qty;
        EXPECT_NEAR(got[5].rateExt, c.cushExt, 1e-9) << c.qty;
        EXPECT_NEAR(got[6].qty, c.sewQty, 1e-9) << c.qty;
        EXPECT_NEAR(got[6].rateExt, c.sewExt, 1e-9) << c.qty;
        EXPECT_EQ(got[0].line, c.line);
        EXPECT_EQ(got[2].line, "LOST");
        EXPECT_EQ(got[6].line, c.line);
        for (const NewTicket& t : got)
            EXPECT_FALSE(t.kit);
    }
}

class RecutTest : public test::TicketData<DbTest> {
protected:
    void SetUp() override
    {
        TicketData::SetUp();
        // The reasons come from outside the system.
        torn = db().insert("INSERT INTO BundleTicketRecutReason (Name) VALUES ('Torn')");
        spread = define(sofa, "P-12", "Spread Ticket", "Spread", 0.40, 1);
        cutter = define(sofa, "P-12", "Cutter Ticket", "Cut", 0.32, 2);
        // Arm carries the extra true flag, yet RecutDefinitionsOf still returns it as the third
        // row.
        arm = define(sofa, "P-12", "Sew Arm", "Arm", 1.10, 3, true);
    }
    // A batch of the fixture's sofa SKU with every definition found for it ticked.
    RecutBatch recut(double qty, const QString& line = "7")
    {
        RecutBatch b;
        b.reasonId = torn;
        b.reason = "Torn";
        b.styleId = sofa;
        b.bodyFabricId = red;
        b.pillowFabricId = plain;
        b.miscId = none;
        b.style = "Sofa";
        b.pattern = "P-12";
        b.schedule = "10-3";
        b.line = line;
        b.qty = qty;
        b.yards = 2.5;
        for (const TicketGroup& d : RecutDefinitionsOf(db(), sofa, red, plain, none).rows)
            b.ticked.push_back(d);
        return b;
    }
    double num(const char* sql, const Params& p = {}) { return db().scalar(sql, p).toDouble(); }
    qint64 torn = 0, spread = 0, cutter = 0, arm = 0;
};

TEST_F(RecutTest, DefinitionsOfTheSkuPatternInactiveIncluded)
{
    const RecutDefinitions d = RecutDefinitionsOf(db(), sofa, red, plain, none);
    ASSERT_TRUE(d.found);
    EXPECT_EQ(d.pattern, "P-12");
    EXPECT_EQ(d.yards, 2.5);
    ASSERT_EQ(d.rows.size(), 3u);
    EXPECT_EQ(d.rows[2].definitionId, arm);
    // A pattern without definitions: one empty row; no such SKU: nothing.
    const RecutDefinitions bare = RecutDefinitionsOf(db(), chair, red, plain, none);
    ASSERT_TRUE(bare.found);
    ASSERT_EQ(bare.rows.size(), 1u);
    EXPECT_EQ(bare.rows[0].definitionId, 0);
    EXPECT_EQ(bare.yards, 0);
    // Misc 999 forms no SKU, so nothing is found.
    EXPECT_FALSE(RecutDefinitionsOf(db(), sofa, red, plain, 999).found);
}

TEST_F(RecutTest, SavesMasterAndTicketsWithoutScheduleItemsOrKits)
{
    const SaveTicketsOutcome out = SaveRecutBatch(db(), recut(4), "cutter");
    ASSERT_EQ(out.result, SaveTicketsResult::Saved);
    const auto m = db().one("SELECT * FROM BundleTicketMaster WHERE ID = :m", {{":m", out.masterId}});
    EXPECT_EQ((*m)["ReasonID"].toLongLong(), torn);
    EXPECT_EQ((*m)["StyleID"].toLongLong(), sofa);
    EXPECT_EQ((*m)["MiscID"].toLongLong(), none);
    EXPECT_EQ((*m)["TotalQty"].toDouble(), 4);
    EXPECT_EQ((*m)["Yards"].toDouble(), 2.5);
    EXPECT_EQ((*m)["Line"].toString(), "7");
    // Recuts record no kits, so TotalKits is left null.
    EXPECT_TRUE((*m)["TotalKits"].isNull());
    // Five tickets: two spread, two cutter and one sew arm.
    EXPECT_EQ(num("SELECT COUNT(*) FROM BundleTickets WHERE MasterID = :m", {{":m", out.masterId}}), 5);
    // A recut links to no schedule item and writes no BOM adjustment.
    EXPECT_EQ(num("SELECT COUNT(*) FROM BundleTicketSIID"), 0);
    EXPECT_EQ(num("SELECT COUNT(*) FROM BOMAdjustments"), 0);
    EXPECT_EQ(db().scalar("SELECT Line FROM BundleTickets WHERE TicketType = 'Cutter Ticket' LIMIT 1").toString(), "LOST");
    EXPECT_EQ(db().scalar("SELECT Schedule FROM BundleTickets WHERE TicketType = 'Sew Arm'").toString(), "10-3");

    // Reopened: the SKU, reason and the definitions it ticketed.
    const SavedRecut s = SavedRecutOf(db(), out.masterId);
    ASSERT_TRUE(s.found);
    EXPECT_EQ(s.reasonId, torn);
    EXPECT_EQ(s.bodyFabricId, red);
    EXPECT_EQ(s.schedule, "10-3");
    // One definition id for each ticket, in ticket order, repeated for the types that give two
    // tickets.
    EXPECT_EQ(s.definitions, (std::vector<qint64>{spread, spread, cutter, cutter, arm}));
    // A recut never counts on a schedule item.
    const qint64 a = item(10);
    EXPECT_EQ(ScheduleItemScanRows(db(), QString::number(a)).rows[0].thisQty, 10);
}

TEST_F(RecutTest, RegenerationVoidsOnceAndUntickedRowsGetNoTickets)
{
    const qint64 old = SaveRecutBatch(db(), recut(4), "cutter").masterId;
    RecutBatch again = recut(4, "");
    // Saving with the old master's id replaces that batch rather than adding a second one.
    again.masterId = old;
    again.ticked.erase(again.ticked.begin());  // no spread tickets now
    const SaveTicketsOutcome out = SaveRecutBatch(db(), again, "cutter");
    ASSERT_EQ(out.result, SaveTicketsResult::Saved);
    // The old master is voided, but its five tickets remain.
    EXPECT_EQ(num("SELECT Void FROM BundleTicketMaster WHERE ID = :m", {{":m", old}}), 1);
    EXPECT_EQ(num("SELECT COUNT(*) FROM BundleTickets WHERE MasterID = :m", {{":m", old}}), 5);
    // Three tickets: with spread unticked, only cutter and sew arm are written.
    EXPECT_EQ(num("SELECT COUNT(*) FROM BundleTickets WHERE MasterID = :m", {{":m", out.masterId}}), 3);
    EXPECT_EQ(db().scalar("SELECT Line FROM BundleTickets WHERE MasterID = :m AND TicketType = 'Sew Arm'",
                          {{":m", out.masterId}}).toString(),
              "Torn");
    // A second station still showing the old recut writes nothing.
    const double masters = num("SELECT COUNT(*) FROM BundleTicketMaster");
    // again still names the now-void master, so the save is refused and no master is added.
    EXPECT_EQ(SaveRecutBatch(db(), again, "cutter").result, SaveTicketsResult::AlreadyVoid);
    EXPECT_EQ(num("SELECT COUNT(*) FROM BundleTicketMaster"), masters);
}

TEST_F(RecutTest, NavigatorListsByEntryDayAndFilters)
{
    auto master = [&](const char* style, const QDateTime& at, QVariant reason, bool isVoid = false) {
        return db().insert("INSERT INTO BundleTicketMaster (Style, Pattern, TotalQty, Void, EnteredBy, EnteredDate, ReasonID) "
                           "VALUES (:s, 'P-12', 4, :v, 'cutter', :at, :r)",
                           {{":s", QString(style)}, {":at", at}, {":r", reason}, {":v", isVoid ? 1 : 0}});
    };
    const QDate day(2024, 3, 6);
    // Entries from 0:00 to 23:59:59 of the day are listed; the next midnight and the previous
    // 23:59:59 are not.
    const qint64 late = master("Sofa", QDateTime(day, QTime(23, 59, 30)), {});
    const qint64 early = master("Sofa", QDateTime(day, QTime(7, 0)), {}, true);
    const qint64 table = master("Sofa Table", QDateTime(day, QTime(8, 0)), torn);
    master("Sofa", QDateTime(day.addDays(1), QTime(0, 0)), {});
    master("Sofa", QDateTime(day.addDays(-1), QTime(23, 59, 59)), {});
    // late is linked to two schedules, so the schedule filter can find it through either.
    db().exec("INSERT INTO BundleTicketSIID (MasterID, SIID, Schedule, Qty) VALUES (:m, 1, '10-3', 1), (:m, 2, '9-1', 1)",
              {{":m", late}});

    Grid g;
    auto ids = [&](BatchFilter f) {
        // An invalid from or to falls back to the test day.
        f.from = f.from.isValid() ? f.from : day;
        f.to = f.to.isValid() ? f.to : day;
        LoadBatchGrid(db(), g, f);
        std::vector<qint64> out;
        // Row 0 is the header, so ids start at row 1.
        for (int r = 1; r < g.Rows(); ++r)
            out.push_back(g.TextMatrix(r, BatchCol::ID).toLongLong());
        return out;
    };
    // The two Sofa batches, earlier entry first, come before Sofa Table.
    EXPECT_EQ(ids({}), (std::vector<qint64>{early, late, table}));
    EXPECT_EQ(g.TextMatrix(0, BatchCol::Edited), "Edited");
    EXPECT_EQ(g.TextMatrix(1, BatchCol::Void), "True");
    // " - " stands for a batch never edited.
    EXPECT_EQ(g.TextMatrix(1, BatchCol::Edited), " - ");
    EXPECT_FALSE(IsRecutBatchRow(g, 1));
    // Only a batch with a reason counts as a recut row.
    EXPECT_TRUE(IsRecutBatchRow(g, 3));
    EXPECT_EQ(g.TextMatrix(3, BatchCol::Reason), "Torn");
    BatchFilter f;
    f.style = "Sofa";
    // The style must match whole: "Sofa" leaves out "Sofa Table".
    EXPECT_EQ(ids(f), (std::vector<qint64>{early, late}));
    f = {};
    f.schedule = "10-3";
    EXPECT_EQ(ids(f), (std::vector<qint64>{late}));
    f = {};
    f.reasonId = torn;
    EXPECT_EQ(ids(f), (std::vector<qint64>{table}));
    f = {};
    // A style with quotes and an always-true clause still matches no batch.
    f.style = "Sofa' OR '1'='1";
    EXPECT_TRUE(ids(f).empty());
}

class ImportTest : public test::TicketData<DbTest> {
protected:
    // Style and rate are QVariants, so a cell can be written as text, as a number, or not at all.
    struct Cells {
        const char* btid;
        QVariant style;
        const char* pattern;
        const char* type;
        const char* description;
        QVariant rate, orderBy;
        const char* mark = "";
    };
    // Writes the BTID header in row 1 and the data from row 2 on, with style in column 3, pattern
    // through order in 5 to 9 and the mark in 14. Each call uses a new file name.
    QStringList import(const std::vector<Cells>& rows)
    {
        const QString path = dir_.filePath(QStringLiteral("tickets%1.xlsx").arg(++files_));
        {
            test::XlsxFile x(path);
            x.text(1, 2, "BTID");
            int r = 2;
            for (const Cells& c : rows) {
                x.text(r, 1, "Sofas");
                x.text(r, 2, c.btid);
                if (c.style.typeId() == QMetaType::QString)
                    x.text(r, 3, c.style.toString());
                else if (c.style.isValid())
                    x.number(r, 3, c.style.toDouble());
                x.text(r, 5, c.pattern);
                x.text(r, 6, c.type);
                x.text(r, 7, c.description);
                if (c.rate.typeId() == QMetaType::QString)
                    x.text(r, 8, c.rate.toString());
                else if (c.rate.isValid())
                    x.number(r, 8, c.rate.toDouble());
                if (c.orderBy.isValid())
                    x.number(r, 9, c.orderBy.toDouble());
                x.text(r, 14, c.mark);
                ++r;
            }
        }
        // The inner block ends x's lifetime before Workbook::open reads the same path.
        return ImportBundleTicketDefinitions(db(), Workbook::open(path), "clerk");
    }
    std::optional<Row> def(qint64 id) { return db().one("SELECT * FROM BundleTicketDefinition WHERE ID = :i", {{":i", id}}); }
    QTemporaryDir dir_;
    int files_ = 0;
};

TEST_F(ImportTest, UpdatesInsertsDeletesAndReportsRows)
{
    const qint64 keep = define(sofa, "P-12", "Sew Arm", "Arm", 1, 1);
    const qint64 drop = define(sofa, "P-12", "Sew Back", "Back", 1, 2);
    const qint64 used = define(sofa, "P-12", "Sew Seat", "Seat", 1, 3);
    // A ticket names used, so the import retires it rather than deleting it.
    db().exec("INSERT INTO BundleTickets (MasterID, BundleTicketID, TicketType) VALUES (1, :d, 'Sew Seat')", {{":d", used}});
    const QString k = QString::number(keep);
    // An update matches a padded, decimal BTID and ignores the row's style, pattern and type.
    // Apostrophes are dropped from text, an unparseable rate becomes 0, and a lower-case "delete"
    // is no delete. The first row with no BTID, style, pattern or type ends the import, so the row
    // after it is never read.
    const QStringList log = import({
        {qPrintable(" " + k + ".00 "), 99, "ignored", "Sew Zip", "Arm's new", 1.25, 2.5},  // 2: update
        {qPrintable(QString::number(drop)), {}, "", "", "", {}, {}, "DELETE"},             // 3: delete
        {qPrintable(QString::number(used)), {}, "", "", "", {}, {}, "DELETE"},             // 4: retire
        {"", {}, "P-12", "", "", {}, {}, "DELETE"},                                        // 5
        {"", double(sofa), "P'-12", "Sew Toss", "To'ss", "abc", 3.5},                      // 6: insert
        {"", double(sofa), "P-12", "sew toss", "Toss", 1, 1},                              // 7
        {"", {}, "P-12", "Sew Toss", "", 1, 1},                                            // 8
        {"", {}, "P-12", "Sew Toss", "Toss", 1, 1},                                        // 9
        {"", double(sofa), "", "Sew Toss", "Toss", 1, 1},                                  // 10
        {"987654", {}, "", "", "Nothing", 1, 1},                                           // 11
        {"987654", {}, "", "", "", 1, 1, "DELETE"},                                        // 12
        {qPrintable(k), {}, "", "", "", 1, 1, "delete"},                                   // 13
        {"", {}, "", "", "Only a description", 1, 1},                                      // 14: end
        {"", double(sofa), "P-12", "Sew Toss", "After the end", 1, 1},
    });
    EXPECT_EQ(log, (QStringList{"Cannot delete Row 5 because row does not have BTID.",
                                "Cannot Insert Row 7 because invalid Ticket Type entered.",
                                "Cannot Insert Row 8 because no Description entered.",
                                "Cannot Insert Row 9 because no Style ID entered.",
                                "Cannot Insert Row 10 because no Pattern entered.",
                                "Cannot Update Row 11 because BTID not found.",
                                "Cannot delete Row 12 because BTID not found.",
                                "Cannot Update Row 13 because no Description entered.",
                                "Exited on Row 14 because apparent end of data."}));
    const auto kept = def(keep);
    EXPECT_EQ((*kept)["Description"].toString(), "Arms new");
    EXPECT_EQ((*kept)["Rate"].toDouble(), 1.25);
    // An order of 2.5 rounds to 2, and 3.5 below to 4.
    EXPECT_EQ((*kept)["OrderBy"].toInt(), 2);  // 2.5 to even
    EXPECT_EQ((*kept)["TicketType"].toString(), "Sew Arm");
    EXPECT_EQ((*kept)["StyleID"].toLongLong(), sofa);
    EXPECT_EQ((*kept)["EditedBy"].toString(), "clerk");
    EXPECT_FALSE((*kept)["EditedDate"].isNull());
    EXPECT_FALSE(def(drop));
    ASSERT_TRUE(def(used));
    EXPECT_EQ((*def(used))["InActive"].toInt(), 1);
    const auto added = db().one("SELECT * FROM BundleTicketDefinition WHERE TicketType = 'Sew Toss'");
    ASSERT_TRUE(added);
    EXPECT_EQ((*added)["Pattern"].toString(), "P-12");
    EXPECT_EQ((*added)["Description"].toString(), "Toss");
    EXPECT_EQ((*added)["Rate"].toDouble(), 0);
    EXPECT_EQ((*added)["OrderBy"].toInt(), 4);  // 3.5 to even
    EXPECT_EQ((*added)["InActive"].toInt(), 0);
    EXPECT_EQ((*added)["EnteredBy"].toString(), "clerk");
    // keep, the retired used and the one added row; drop is gone.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM BundleTicketDefinition").toInt(), 3);
}

TEST_F(ImportTest, EmptyFirstRowEndsAtOnceAndAFailureWritesNothing)
{
    // With no data rows, row 2 already ends the import.
    EXPECT_EQ(import({}), QStringList{"Exited on Row 2 because apparent end of data."});
    // A row the database refuses takes the rows before it back with it.
    const qint64 keep = define(sofa, "P-12", "Sew Arm", "Arm", 1, 1);
    // The 1e300 rate is refused by the database, and the whole import is undone with it, so keep's
    // earlier update to "Changed" is lost.
    EXPECT_THROW(import({{qPrintable(QString::number(keep)), {}, "", "", "Changed", 1, 1},
                         {"", double(sofa), "P-12", "Sew Arm", "Huge", 1e300, 1}}),
                 DbError);
    EXPECT_EQ((*def(keep))["Description"].toString(), "Arm");
}

} // namespace
} // namespace oe
