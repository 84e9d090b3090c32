// The rest of a search read in one pass and put in order here: records
// read a page's worth at a time, rows passed over, the order with its ties,
// pages that keep rows belonging together, rows kept with the first page
// joining the rest, and a search dropped half-way.
#include "runtime/SortedRest.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace oe;
using namespace oe::test;

namespace {

struct Kept {
    QString group;  // rows of one group come in one page
    qint64 id = 0;
    QString name;
};

bool byGroup(const Kept& x, const Kept& y) { return x.group < y.group; }

class SortedRestTest : public DbTest {
protected:
    // Zones named "<group><id>"; the group is the name's first letter.
    void zones(const QStringList& names)
    {
        for (const QString& n : names)
            db().exec("INSERT INTO Zone (Name) VALUES (:n)", {{":n", n}});
    }
    Query all() { return db().prepare(QStringLiteral("SELECT ID, Name FROM Zone ORDER BY ID")); }
    // Keeps the record's row unless its name ends with "-".
    static void take(SortedRest<Kept>& rest, const Query& q)
    {
        const QString name = q.value(1).toString();
        if (name.endsWith(u'-'))
            return;
        Kept& k = rest.keep();
        k.group = name.left(1);
        k.id = q.value(0).toLongLong();
        k.name = name;
    }
    // Hands out pages of `rows` (groups kept whole) until none is left.
    static QList<QStringList> pages(SortedRest<Kept>& rest, size_t rows)
    {
        QList<QStringList> out;
        for (bool more = true; more;) {
            QStringList page;
            more = rest.handOut(
                rows, [&](Kept& k) { page << std::move(k.name); },
                [](const Kept& last, const Kept& next) { return last.group == next.group; });
            out << page;
        }
        return out;
    }
};

// Records are read a page's worth at a time, passed-over ones counting as
// read; the rows come out by group, rows of a group in the order read, and
// a page runs on to the end of its last group.
TEST_F(SortedRestTest, RowsComeInOrderByPagesThatKeepGroupsWhole)
{
    zones({"C1", "A2", "B3-", "C4", "A5", "B6", "A7", "C8-"});
    const struct {
        int records;  // read at each call
        size_t rows;  // a page's rows
        QList<int> reads;
        QList<QStringList> pages;
    } cases[] = {
        {3, 2, {3, 3, 2}, {{"A2", "A5", "A7"}, {"B6", "C1", "C4"}}},
        {8, 4, {8, 0}, {{"A2", "A5", "A7", "B6"}, {"C1", "C4"}}},
        {50, 1, {8}, {{"A2", "A5", "A7"}, {"B6"}, {"C1", "C4"}}},
        {1, 50, {1, 1, 1, 1, 1, 1, 1, 1, 0}, {{"A2", "A5", "A7", "B6", "C1", "C4"}}},
    };
    for (const auto& c : cases) {
        SortedRest<Kept> rest;
        rest.open(all()).exec();
        EXPECT_TRUE(rest.reading());
        QList<int> reads;
        for (bool more = true; more;) {
            int n = 0;
            more = rest.read(c.records, [&](const Query& q) {
                ++n;
                take(rest, q);
            });
            reads << n;
        }
        EXPECT_EQ(reads, c.reads) << c.records;
        EXPECT_FALSE(rest.reading());
        rest.putInOrder(byGroup);
        EXPECT_EQ(pages(rest, c.rows), c.pages) << c.records << " " << c.rows;
        EXPECT_TRUE(rest.kept().empty()) << "the rows' room is given back once all are out";
    }
}

// Rows kept with the first page and not handed out join the rest read
// later and are put in order with them.
TEST_F(SortedRestTest, RowsLeftFromTheFirstPageJoinTheRest)
{
    zones({"B1", "A2", "C3", "A4", "B5"});
    SortedRest<Kept> rest;
    rest.open(db().prepare(QStringLiteral("SELECT ID, Name FROM Zone WHERE ID <= 3 ORDER BY ID"))).exec();
    while (rest.read(10, [&](const Query& q) { take(rest, q); })) {
    }
    rest.putInOrder(byGroup);
    QStringList firstPage;
    ASSERT_TRUE(rest.handOut(1, [&](Kept& k) { firstPage << k.name; }));
    EXPECT_EQ(firstPage, (QStringList{"A2"}));
    rest.open(db().prepare(QStringLiteral("SELECT ID, Name FROM Zone WHERE ID > 3 ORDER BY ID"))).exec();
    while (rest.read(10, [&](const Query& q) { take(rest, q); })) {
    }
    rest.putInOrder(byGroup);
    EXPECT_EQ(pages(rest, 10), (QList<QStringList>{{"A4", "B1", "B5", "C3"}}));
}

// An order worked out by the caller: the positions of the rows kept.
TEST_F(SortedRestTest, AnOrderGivenByPositions)
{
    SortedRest<Kept> rest;
    for (const char* n : {"x", "y", "z"}) {
        Kept& k = rest.keep();
        k.name = k.group = QString::fromLatin1(n);
    }
    rest.arrangeBy([](const std::vector<Kept>& rows) {
        EXPECT_EQ(rows.size(), 3u);
        return std::vector<size_t>{2, 0, 1};
    });
    EXPECT_EQ(pages(rest, 2), (QList<QStringList>{{"z", "x"}, {"y"}}));
}

// A search dropped while its statement is read leaves nothing open: the
// next statement and the next search run as on a quiet connection.
TEST_F(SortedRestTest, ASearchDroppedHalfWayLeavesTheConnectionFree)
{
    zones({"A1", "A2", "A3", "A4"});
    {
        SortedRest<Kept> rest;
        rest.open(all()).exec();
        ASSERT_TRUE(rest.read(1, [&](const Query& q) { take(rest, q); }));
    }
    db().transact([&] { db().exec("DELETE FROM Zone WHERE Name = 'A4'"); });
    SortedRest<Kept> again;
    again.open(all()).exec();
    while (again.read(2, [&](const Query& q) { take(again, q); })) {
    }
    again.putInOrder(byGroup);
    EXPECT_EQ(pages(again, 10), (QList<QStringList>{{"A1", "A2", "A3"}}));
}

} // namespace
