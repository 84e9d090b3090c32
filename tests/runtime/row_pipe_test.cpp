// Rows read on one thread and taken on another: every row once, in order,
// across batches; a failure on either side stops both, reaches the caller,
// and leaves the connection fit for the next statement.
#include "runtime/RowPipe.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace oe;
using namespace oe::test;

namespace {

class RowPipeTest : public DbTest {
protected:
    // Numbers 1 to rows with their doubles and text; on row `failAt` the
    // engine itself fails, part way through the result.
    Query numbers(int rows, int failAt = 0)
    {
        const bool pg = db().engine() == Engine::PostgreSQL;
        const QString series = pg ? "SELECT n FROM generate_series(1, :rows) AS g(n)"
                                  : "WITH RECURSIVE g(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM g WHERE n < :rows) SELECT n FROM g";
        const QString failing = pg ? "CAST(CASE WHEN n = :fail THEN 'x' ELSE '1' END AS INTEGER)"
                                   : "json(CASE WHEN n = :fail THEN 'x' ELSE '1' END)";
        Query q = db().prepare("SELECT n, n * 2, 'row ' || CAST(n AS TEXT), " + failing + " FROM (" + series + ") AS s WHERE n <= :rows");
        q.bind(":rows", rows).bind(":fail", failAt).exec();
        return q;
    }
};

TEST_F(RowPipeTest, EveryRowOnceInOrderOnAnotherThread)
{
    for (int rows : {0, 1, 1024, 5000}) {
        SCOPED_TRACE(rows);
        Query q = numbers(rows);
        std::vector<qint64> seen;
        bool otherThread = true;
        const auto self = std::this_thread::get_id();
        PipeRows(q, 3, [&](const QVariant* v) {
            otherThread = otherThread && std::this_thread::get_id() != self;
            const qint64 n = v[0].toLongLong();
            EXPECT_EQ(v[1].toLongLong(), 2 * n);
            EXPECT_EQ(v[2].toString(), QString("row %1").arg(n));
            seen.push_back(n);
        });
        ASSERT_EQ(seen.size(), size_t(rows));
        for (int i = 0; i < rows; ++i)
            ASSERT_EQ(seen[size_t(i)], i + 1);
        EXPECT_TRUE(otherThread);
    }
}

TEST_F(RowPipeTest, AFailureOnEitherSideStopsBothAndReachesTheCaller)
{
    {
        // The taking side fails: no row is taken after it, and its error
        // is the one thrown.
        Query q = numbers(20000);
        qint64 last = 0;
        EXPECT_THROW(PipeRows(q, 2,
                              [&](const QVariant* v) {
                                  last = v[0].toLongLong();
                                  if (last == 3000)
                                      throw std::runtime_error("taken badly");
                              }),
                     std::runtime_error);
        EXPECT_EQ(last, 3000);
    }
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM UserType").toInt(), 2);

    {
        // The engine fails part way: what came before was taken, the
        // engine's error is thrown, the other thread has ended.
        Query q = numbers(20000, 6000);
        qint64 taken = 0;
        EXPECT_THROW(PipeRows(q, 4, [&](const QVariant*) { ++taken; }), DbError);
        EXPECT_LT(taken, 6000);
    }
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM UserType").toInt(), 2);
}

} // namespace
