#include "production/Lines.h"
#include "production/ScheduleGrid.h"
#include "runtime/Clock.h"
#include "ScheduleFixture.h"
#include "support/Transactions.h"

#include <gtest/gtest.h>
#include <functional>

using namespace oe;
using namespace oe::test;

namespace {

// Monday's schedule: A holds a1, a2, a3 (order rows 1 to 3, 10, 20 and 30
// units, each with cut, printed and scanned counts); Tuesday has no
// schedule row yet. The grid shows both days.
class ScheduleSaveTest : public ScheduleFixture {
public:
    void SetUp() override
    {
        ScheduleFixture::SetUp();
        sched = schedule(mon);
        a = threeOnA(sched);
        reload();
    }
    void reload()
    {
        load(mon, tue);
        InitScheduleSummary(summary, ActiveLines(db()));
        RefreshScheduleSummary(grid, summary, true);
    }
    ScheduleSaveResult save(std::optional<bool> released = std::nullopt)
    {
        return SaveSchedule(db(), grid, pending, "planner", released);
    }
    struct Stored {
        QDate date;
        qint64 line = 0;
        QString lineOrder, qty, orderId, orderRow, counts;
    };
    std::optional<Stored> stored(qint64 id)
    {
        const auto r = db().one("SELECT s.ScheduleDate, i.LineID, i.LineOrder, i.Qty, i.OrderID, i.OrderRow, "
                                "i.QtyCut, i.QtyPrinted, i.QtyScanned FROM ScheduleItems i "
                                "LEFT JOIN Schedule s ON s.ID = i.SchedID WHERE i.ID = :id",
                                {{":id", id}});
        if (!r)
            return std::nullopt;
        auto t = [&](int i) { return r->value(i).isNull() ? QString("-") : r->value(i).toString(); };
        return Stored{toDate(r->value(0)), r->value(1).toLongLong(), t(2), t(3), t(4), t(5),
                      t(6) + "/" + t(7) + "/" + t(8)};
    }
    qint64 count(const char* table) { return db().scalar(QString("SELECT COUNT(*) FROM %1").arg(table)).toLongLong(); }
    qint64 idAt(int row) const { return grid.TextMatrix(row, SchedCol::SIID).toLongLong(); }

    const QDate tue = mon.addDays(1);
    qint64 sched = 0;
    std::vector<qint64> a;
    QList<qint64> pending;
};

// Each edit of the grid, saved: rows keep their IDs, order links and
// counters; new rows get IDs; deleted rows go.
TEST_F(ScheduleSaveTest, EditsAreStoredOnTheirRows)
{
    // Rows after loading: 1 A Mon, 2-4 a1 a2 a3, 5 B Mon, 6 C Mon, 7 A Tue, 8 B Tue, 9 C Tue.
    struct Case {
        const char* name;
        std::function<void(ScheduleSaveTest&)> edit;
        std::function<void(ScheduleSaveTest&)> check;
    };
    const Case cases[] = {
        {"drag to another date and line",
         [](ScheduleSaveTest& t) {
             MoveDraggedRows(t.grid, 2, 2, 8);  // a1 under Tuesday's B header
             RefreshScheduleSummary(t.grid, t.summary, true);
         },
         [](ScheduleSaveTest& t) {
             const auto s = t.stored(t.a[0]);
             ASSERT_TRUE(s);
             EXPECT_EQ(s->date, t.tue);
             EXPECT_EQ(s->line, t.lineB);
             EXPECT_EQ(s->lineOrder, "1");
             EXPECT_EQ(s->orderId, QString::number(t.order));
             EXPECT_EQ(s->counts, "5/4/3");
             EXPECT_EQ(t.stored(t.a[1])->lineOrder, "1");  // renumbered behind it
             EXPECT_EQ(t.count("Schedule"), 2);            // Monday's stays
         }},
        {"split",
         [](ScheduleSaveTest& t) { ASSERT_EQ(SplitScheduleRow(t.grid, 3, "5"), SplitResult::Split); },
         [](ScheduleSaveTest& t) {
             EXPECT_EQ(t.stored(t.a[1])->qty, "15");
             EXPECT_EQ(t.stored(t.a[1])->counts, "5/4/3");
             const qint64 part = t.idAt(4);
             ASSERT_GT(part, t.a[2]);  // its new ID is in the grid
             const auto s = t.stored(part);
             EXPECT_EQ(s->qty, "5");
             EXPECT_EQ(s->orderRow, "2");
             EXPECT_EQ(s->counts, "-/-/-");
         }},
        {"renumber",
         [](ScheduleSaveTest& t) {
             t.grid.setRowPosition(4, 2);
             RefreshScheduleSummary(t.grid, t.summary, true);
         },
         [](ScheduleSaveTest& t) {
             EXPECT_EQ(t.stored(t.a[2])->lineOrder, "1");
             EXPECT_EQ(t.stored(t.a[0])->lineOrder, "2");
             EXPECT_EQ(t.stored(t.a[1])->lineOrder, "3");
         }},
        {"delete",
         [](ScheduleSaveTest& t) { DeleteScheduleRows(t.grid, 3, 3, t.pending); },
         [](ScheduleSaveTest& t) {
             EXPECT_FALSE(t.stored(t.a[1]));
             EXPECT_TRUE(t.pending.isEmpty());
             EXPECT_EQ(t.count("ScheduleItems"), 2);
         }},
        {"added stock row",
         [](ScheduleSaveTest& t) {
             ASSERT_TRUE(InsertStockRow(t.grid, t.chairEntry(t.tue, "C Zero", t.lineZero)));
             RefreshScheduleSummary(t.grid, t.summary, true);
         },
         [](ScheduleSaveTest& t) {
             const qint64 id = t.idAt(t.headerOf(t.tue, "C Zero") + 1);
             const auto s = t.stored(id);
             ASSERT_TRUE(s);
             EXPECT_EQ(s->date, t.tue);
             EXPECT_EQ(s->line, t.lineZero);
             EXPECT_EQ(s->lineOrder, "1");
             EXPECT_EQ(s->orderId, "-");
             EXPECT_EQ(t.count("ScheduleItems"), 4);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.edit(*this);
        save();
        c.check(*this);
        // Saving again changes nothing and inserts nothing.
        const qint64 before = count("ScheduleItems");
        const ScheduleSaveResult again = save();
        EXPECT_EQ(again.inserted + again.updated + again.deleted, 0);
        EXPECT_EQ(count("ScheduleItems"), before);
        // Back to the start for the next case.
        db().exec("DELETE FROM ScheduleItems");
        db().exec("DELETE FROM Schedule WHERE ID <> :s", {{":s", sched}});
        a = threeOnA(sched);
        pending.clear();
        reload();
    }
}

// A save writes only the rows this grid changed: another station's change
// to a row the grid did not touch stays, a row deleted elsewhere does not
// stop the save, and each date's schedule is written once.
TEST_F(ScheduleSaveTest, OnlyChangedRowsAreWritten)
{
    auto other = tdb_->connect();
    other->exec("UPDATE ScheduleItems SET Qty = 99, Notes = 'other' WHERE ID = :id", {{":id", a[0]}});
    other->exec("DELETE FROM ScheduleItems WHERE ID = :id", {{":id", a[2]}});
    // Nothing changed in the grid: only the two dates' schedules are written.
    qint64 before = db().statementCount();
    ScheduleSaveResult r = save();
    const qint64 idle = db().statementCount() - before;
    EXPECT_EQ(r.updated + r.inserted + r.gone, 0);
    EXPECT_EQ(r.schedules, 2);

    grid.setTextMatrix(3, SchedCol::Qty, "21");  // a2
    grid.setTextMatrix(4, SchedCol::Qty, "31");  // a3, gone meanwhile
    before = db().statementCount();
    r = save();
    EXPECT_EQ(r.updated, 1);
    EXPECT_EQ(r.gone, 1);
    // At most one statement per changed row (per attempt of the transaction).
    EXPECT_LE(db().statementCount() - before, idle + 2 * (Db::failFirstCommit() ? 2 : 1));
    EXPECT_EQ(stored(a[0])->qty, "99");
    EXPECT_EQ(stored(a[1])->qty, "21");
    EXPECT_FALSE(stored(a[2]));
    EXPECT_EQ(count("ScheduleItems"), 2);
}

TEST_F(ScheduleSaveTest, SchedulesOfEveryDateAndTheReleasedFlag)
{
    Clock::set(QDateTime(QDate(2024, 3, 1), QTime(9, 30)));
    save();  // a range of two days: Released is not written
    const auto rows = db().all("SELECT ScheduleDate, Released, EnteredBy, EditedBy, EditedDate FROM Schedule "
                               "ORDER BY ScheduleDate");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0].isNull("Released"));
    EXPECT_TRUE(rows[1].isNull("Released"));
    EXPECT_EQ(rows[1].value("EnteredBy").toString(), "planner");
    EXPECT_EQ(toDateTime(rows[1].value("EditedDate")), QDateTime(QDate(2024, 3, 1), QTime(9, 30)));

    load(mon, mon);
    save(true);
    EXPECT_EQ(db().scalar("SELECT Released FROM Schedule WHERE ID = :s", {{":s", sched}}).toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Schedule WHERE Released = 1").toInt(), 1);
    EXPECT_EQ(count("Schedule"), 2);
}

// Two planners save the same dates at once, each with a row of its own:
// one schedule per date, both rows kept, the rows they share untouched.
TEST_F(ScheduleSaveTest, TwoPlannersSavingTheSameDates)
{
    const QDate wed = mon.addDays(2);
    const QStringList failures = RunTogether(*tdb_, 2, 200, [&](Db& conn, int n) {
        Grid g;
        RefreshScheduleGrid(conn, g, tue, wed, ScheduleSort::RunOrder, NoColor);
        const QDate day = n == 0 ? tue : wed;
        ASSERT_TRUE(InsertStockRow(g, chairEntry(day, n == 0 ? "A Line" : "B Line", n == 0 ? lineA : lineB)));
        QList<qint64> none;
        SaveSchedule(conn, g, none, QString("planner %1").arg(n), std::nullopt);
    });
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    EXPECT_EQ(count("Schedule"), 3);
    EXPECT_EQ(db().scalar("SELECT COUNT(DISTINCT ScheduleDate) FROM Schedule").toInt(), 3);
    EXPECT_EQ(count("ScheduleItems"), 5);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM ScheduleItems WHERE ItemID = :c", {{":c", chair}}).toInt(), 2);
    for (qint64 id : a)
        EXPECT_EQ(stored(id)->counts, "5/4/3");
}

} // namespace
