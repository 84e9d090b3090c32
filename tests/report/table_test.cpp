// The rows a report holds: values by row and column over many blocks of
// rows, copies that stay apart, short rows and repeated texts.
#include "report/Table.h"

#include <gtest/gtest.h>

using namespace oe::report;

TEST(Table, HoldsLongTablesAndCopiesApart)
{
    Table t(QStringList{"ID", "Name", "Note"});
    const int n = 3000;  // more than one block of rows
    for (int i = 0; i < n; ++i)
        t.addRow({i, i % 2 ? QStringLiteral("Odd") : QStringLiteral("Even"), QStringLiteral("note %1").arg(i)});
    t.addRow({n});  // a short row: the rest is null
    ASSERT_EQ(t.rowCount(), n + 1);
    for (const int i : {0, 1, 1023, 1024, 2047, 2048, n - 1}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(t.value(i, 0).toInt(), i);
        EXPECT_EQ(t.value(i, QStringLiteral("name")).toString(), i % 2 ? QStringLiteral("Odd") : QStringLiteral("Even"));
        EXPECT_EQ(t.value(i, 2).toString(), QStringLiteral("note %1").arg(i));
        EXPECT_EQ(t.row(i), (QVariantList{i, t.value(i, 1), t.value(i, 2)}));
    }
    EXPECT_EQ(t.value(n, 0).toInt(), n);
    EXPECT_TRUE(t.value(n, 1).isNull());
    // Out of range answers null.
    EXPECT_TRUE(t.value(-1, 0).isNull());
    EXPECT_TRUE(t.value(n + 1, 0).isNull());
    EXPECT_TRUE(t.value(0, 3).isNull());
    EXPECT_TRUE(t.value(0, -1).isNull());
    EXPECT_TRUE(t.row(n + 1).isEmpty());

    // A copy and its original grow apart, also in a block they shared.
    Table copy = t;
    copy.addRow({-1, "Copy", "c"});
    t.addRow({-2, "Original", "o"});
    ASSERT_EQ(copy.rowCount(), n + 2);
    ASSERT_EQ(t.rowCount(), n + 2);
    EXPECT_EQ(copy.value(n + 1, 1).toString(), QStringLiteral("Copy"));
    EXPECT_EQ(t.value(n + 1, 1).toString(), QStringLiteral("Original"));
    EXPECT_EQ(copy.value(n - 1, 2).toString(), t.value(n - 1, 2).toString());
}

// A NULL text and an empty text are two values, whichever comes first.
TEST(Table, ANullTextStaysNullBesideEmptyTexts)
{
    Table t(QStringList{"Name"});
    const QVariant null(QMetaType(QMetaType::QString));
    t.addRow({QString("")});
    t.addRow({null});
    t.addRow({QString("")});
    EXPECT_FALSE(t.value(0, 0).isNull());
    EXPECT_TRUE(t.value(1, 0).isNull());
    EXPECT_FALSE(t.value(2, 0).isNull());
    EXPECT_EQ(t.value(2, 0).toString(), QString(""));
}
