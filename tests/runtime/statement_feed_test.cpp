// A search read from one statement a page at a time: the pages, records
// passed over, the end on a page's last row, other statements run between
// pages, and a feed dropped half-way.
#include "runtime/StatementFeed.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace oe;
using namespace oe::test;

namespace {

// The zones by name, those whose name ends with "-" passed over.
class ZoneFeed : public StatementFeed {
public:
    explicit ZoneFeed(Db& db)
        : StatementFeed(db, {QStringLiteral("SELECT ID, Name FROM Zone WHERE Name LIKE :like ORDER BY Name, ID"),
                             {{":like", QStringLiteral("%")}}})
    {
    }

protected:
    QStringList headers() const override { return {QStringLiteral("ID"), QStringLiteral("Name")}; }
    void add(const Query& q, GridPage& page) override
    {
        const QString name = q.value(1).toString();
        if (name.endsWith(u'-'))
            return;
        GridCells cells = freshCells(2);
        cells << q.value(0) << name;
        put(page, std::move(cells), name == QLatin1String("B") ? VbColor(RGB(255, 0, 0)) : NoColor);
    }
    void format(Grid& g) override { g.setColFormat(0, QStringLiteral("0")); }
};

class StatementFeedTest : public DbTest {
protected:
    void zones(const QStringList& names)
    {
        for (const QString& n : names)
            db().exec("INSERT INTO Zone (Name) VALUES (:n)", {{":n", n}});
    }
    QStringList names() const
    {
        QStringList out;
        for (int r = 1; r < grid_.Rows(); ++r)
            out << grid_.TextMatrix(r, 1);
        return out;
    }
    // Runs the feed in pages of `rows`; answers the rows each page added.
    QList<int> pages(GridFeed& feed, int rows)
    {
        QList<int> out;
        feed.start(grid_);
        for (bool more = true; more;) {
            const qint64 before = feed.added();
            more = feed.more(grid_, rows);
            out << int(feed.added() - before);
        }
        return out;
    }
    Grid grid_;
};

TEST_F(StatementFeedTest, PagesTakeTheirRowsInTheStatementsOrderPassingOverSkippedRecords)
{
    zones({"D", "A-", "B", "C-", "A", "C", "E-", "E"});
    const struct {
        int rows;
        QList<int> pages;
    } cases[] = {
        {2, {2, 2, 1}},  // the records passed over do not count
        {4, {4, 1}},
        {5, {5, 0}},     // the end shows on the page after the last row
        {1, {1, 1, 1, 1, 1, 0}},
        {50, {5}},
    };
    for (const auto& c : cases) {
        ZoneFeed feed(db());
        EXPECT_EQ(pages(feed, c.rows), c.pages) << c.rows;
        EXPECT_TRUE(feed.done());
        EXPECT_EQ(names(), (QStringList{"A", "B", "C", "D", "E"})) << c.rows;
        EXPECT_EQ(grid_.FixedRows(), 1);
        EXPECT_EQ(grid_.ColFormat(0), "0");
        EXPECT_EQ(grid_.CellBackColor(2, 1), RGB(255, 0, 0));
        EXPECT_EQ(grid_.CellBackColor(3, 1), NoColor);
    }
}

// Between two pages the window runs other statements on the same
// connection, a save among them; the rest of the search still comes.
TEST_F(StatementFeedTest, OtherStatementsRunBetweenPages)
{
    QStringList all;
    for (int i = 0; i < 40; ++i)
        all << QStringLiteral("Z%1").arg(i, 2, 10, QLatin1Char('0'));
    zones(all);
    ZoneFeed feed(db());
    feed.start(grid_);
    ASSERT_TRUE(feed.more(grid_, 10));
    db().transact([&] { db().exec("INSERT INTO Customer (Name) VALUES ('Other')"); });
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Zone").toInt(), 40);
    while (feed.more(grid_, 10))
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Customer").toInt(), 1);
    EXPECT_EQ(names(), all);
}

// A feed dropped half-way leaves nothing open: the next statement and the
// next search run as on a quiet connection.
TEST_F(StatementFeedTest, AFeedDroppedHalfWayLeavesTheConnectionFree)
{
    zones({"A", "B", "C", "D"});
    {
        ZoneFeed feed(db());
        feed.start(grid_);
        ASSERT_TRUE(feed.more(grid_, 1));
    }
    db().transact([&] { db().exec("DELETE FROM Zone WHERE Name = 'D'"); });
    ZoneFeed again(db());
    EXPECT_EQ(pages(again, 2), (QList<int>{2, 1}));
    EXPECT_EQ(names(), (QStringList{"A", "B", "C"}));
}

} // namespace
