/*
 * Tests the run-time helpers behind a style's run-time tab: which production lines become columns,
 * which SKUs become rows, how SaveRunTimes upserts one time per SKU and line, and how CopyRunTimes
 * copies one line's times onto another. The fixture builds two styles and three SKUs of the first
 * style, one of them inactive. It also adds four lines and pins the clock, so entered and edited
 * stamps can be checked by date. The stored and count helpers read ItemDetailRunTime directly, so
 * each test checks rows and not return values alone.
 */
#include "materials/RunTimes.h"
#include "runtime/Clock.h"
#include "support/TestDb.h"

using namespace oe;
using namespace oe::test;

namespace {

class RunTimesTest : public DbTest {
protected:
    // IDs filled by SetUp; style is the style under test and other a second style whose rows must
    // never be touched.
    qint64 style = 0, other = 0, a = 0, b = 0, inactiveSku = 0, sewing = 0, cutting = 0, plant2 = 0, off = 0;
    void SetUp() override
    {
        DbTest::SetUp();
        style = db().insert("INSERT INTO Item (Name) VALUES ('Beta')");
        other = db().insert("INSERT INTO Item (Name) VALUES ('Alpha')");
        const auto named = [&](const char* table, const char* name) {
            return db().insert(QString("INSERT INTO %1 (Name) VALUES (:n)").arg(table), {{":n", name}});
        };
        const qint64 blue = named("ItemSize1", "Blue"), red = named("ItemSize1", "Red");
        const qint64 p = named("ItemSize2", "P"), m = named("ItemColor", "M"), m2 = named("ItemColor", "N");
        const auto sku = [&](qint64 item, qint64 body, int inactive, qint64 misc) {
            return db().insert("INSERT INTO ItemDetail (ItemID, Size1ID, Size2ID, ColorID, InActive) "
                               "VALUES (:i, :b, :p, :m, :x)",
                               {{":i", item}, {":b", body}, {":p", p}, {":m", misc}, {":x", inactive}}, "AutoID");
        };
        // b is inserted before a, so the expected order a, b in the SKU list cannot come from
        // insert order alone.
        b = sku(style, red, 0, m);
        a = sku(style, blue, 0, m);
        // Same style and colour as a but inactive, so it should not show as a row, yet copies must
        // still carry it.
        inactiveSku = sku(style, blue, 1, m2);
        const auto line = [&](const char* name, int print, int inactive) {
            return db().insert("INSERT INTO Lines (Name, PrintSchedule, InActive) VALUES (:n, :p, :i)",
                               {{":n", name}, {":p", print}, {":i", inactive}});
        };
        sewing = line("Sewing", 1, 0);
        cutting = line("Cutting", 0, 0);
        plant2 = line("Plant 2", 0, 0);
        off = line("Old Line", 1, 1);
        // Fixed time, so the first save stamps 2026-12-14 and a later Clock::set can prove which
        // stamps move.
        Clock::set(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    }
    void TearDown() override
    {
        // Resets the clock so a pinned time does not leak into later tests.
        Clock::reset();
        DbTest::TearDown();
    }
    double stored(qint64 sku, qint64 line)
    {
        return db().scalar("SELECT AverageRunTimeDetail FROM ItemDetailRunTime WHERE StyleID = :s AND AutoID = :a "
                           "AND LineID = :l",
                           {{":s", style}, {":a", sku}, {":l", line}})
            .toDouble();
    }
    // The where text is pasted into the SQL unchanged; the default counts every row.
    qint64 count(const QString& where = "1 = 1")
    {
        return db().scalar("SELECT COUNT(*) FROM ItemDetailRunTime WHERE " + where).toLongLong();
    }
};

TEST_F(RunTimesTest, ColumnsAndRowsOfTheTab)
{
    QStringList lines;
    for (const IdName& l : RunTimeLines(db()))
        lines << l.Name;
    // The expected list leaves out the inactive Old Line and Cutting, and is sorted by name.
    EXPECT_EQ(lines, QStringList({"Plant 2", "Sewing"}));
    const auto skus = RunTimeSkus(db(), style);
    // Only two rows: the inactive SKU is left out, and a (Blue) comes before b (Red).
    ASSERT_EQ(skus.size(), 2u);
    EXPECT_EQ(skus[0].AutoID, a);
    EXPECT_EQ(skus[1].AutoID, b);
}

TEST_F(RunTimesTest, SaveUpsertsOneRowPerSkuAndLineAndMovesOnlyEditStamps)
{
    ASSERT_TRUE(SaveRunTimes(db(), style, {{a, sewing, 120}, {b, sewing, 90.5}}, "pat"));
    Clock::set(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
    // Saves a zero time as well, so the expected 3 rows are (a, sewing), (b, sewing) and (a,
    // plant2); b's sewing time is kept though the second save omits it.
    ASSERT_TRUE(SaveRunTimes(db(), style, {{a, sewing, 130}, {a, plant2, 0}}, "sam"));
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(stored(a, sewing), 130);
    EXPECT_EQ(stored(b, sewing), 90.5);
    const auto row = db().one("SELECT EnteredBy, EnteredDate, EditedBy, EditedDate FROM ItemDetailRunTime "
                              "WHERE AutoID = :a AND LineID = :l",
                              {{":a", a}, {":l", sewing}});
    // The entered stamps keep the first save's user and day, while the edited stamps take the
    // second's.
    EXPECT_EQ(row->value(0).toString(), "pat");
    EXPECT_EQ(row->value(1).toDateTime().date(), QDate(2026, 12, 14));
    EXPECT_EQ(row->value(2).toString(), "sam");
    EXPECT_EQ(row->value(3).toDateTime().date(), QDate(2026, 12, 15));

    // No style loaded, or one deleted meanwhile: nothing written.
    EXPECT_FALSE(SaveRunTimes(db(), 0, {{a, cutting, 5}}, "pat"));
    EXPECT_FALSE(SaveRunTimes(db(), style + 1000, {{a, cutting, 5}}, "pat"));
    EXPECT_EQ(count(), 3);
}

// b's cutting time 7 has no sewing time to replace it, so after the copy b must have no cutting
// row at all.
TEST_F(RunTimesTest, CopyReplacesTheTargetLineAndNeverEmptiesItsSource)
{
    ASSERT_TRUE(SaveRunTimes(db(), style, {{a, sewing, 120}, {inactiveSku, sewing, 60}, {b, cutting, 7}}, "pat"));
    // A row of the other style on the same source line, with a hard-coded AutoID of 1, proves the
    // copy stays within its style.
    db().exec("INSERT INTO ItemDetailRunTime (StyleID, AutoID, LineID, AverageRunTimeDetail) VALUES (:o, 1, :l, 5)",
              {{":o", other}, {":l", sewing}});

    EXPECT_EQ(CopyRunTimes(db(), style, sewing, sewing, "sam"), RunTimeCopyResult::SameLine);
    EXPECT_EQ(CopyRunTimes(db(), 0, sewing, cutting, "sam"), RunTimeCopyResult::NoStyle);
    // Neither refused copy changed anything: sewing still holds its 3 rows, counting the other
    // style's.
    EXPECT_EQ(count(QString("LineID = %1").arg(sewing)), 3);

    ASSERT_EQ(CopyRunTimes(db(), style, sewing, cutting, "sam"), RunTimeCopyResult::Copied);
    EXPECT_EQ(stored(a, cutting), 120);
    EXPECT_EQ(stored(inactiveSku, cutting), 60);  // inactive SKUs travel too
    EXPECT_EQ(count(QString("StyleID = %1 AND LineID = %2 AND AutoID = %3").arg(style).arg(cutting).arg(b)), 0);
    // The source line keeps both of this style's sewing times after the copy.
    EXPECT_EQ(count(QString("StyleID = %1 AND LineID = %2").arg(style).arg(sewing)), 2);
    EXPECT_EQ(count(QString("StyleID = %1").arg(other)), 1);
    // MIN over the cutting rows gives "sam", so the copy stamps its rows with the copying user.
    EXPECT_EQ(db().scalar("SELECT MIN(EditedBy) FROM ItemDetailRunTime WHERE LineID = :l", {{":l", cutting}})
                  .toString(),
              "sam");
}

} // namespace
