// A row's cells as the grid keeps them: cells of any length side by side,
// edited, narrowed and widened without disturbing their neighbours, and
// rows written from other rows' cells and from a statement's UTF-8 text.
#include "runtime/Grid.h"

#include <gtest/gtest.h>
#include <limits>

using namespace oe;

namespace {

// A cell too long for a one-character length, with a character at each
// end to show it was kept whole.
QString longCell(QChar fill, qsizetype n = 0x1'0005)
{
    QString t(n, fill);
    t.front() = u'<';
    t.back() = u'>';
    return t;
}

QStringList rowOf(const Grid& g, int row)
{
    QStringList out;
    for (int c = 0; c < g.Cols(); ++c)
        out << g.TextMatrix(row, c);
    return out;
}

} // namespace

TEST(GridCells, CellsOfAnyLengthKeepTheirNeighbours)
{
    const QString big = longCell(u'x');
    const QString exact = longCell(u'y', 0xFFFF);  // the first length written long
    // Text that holds the characters a length is written with, as data.
    const QString marks = QString(QChar(0)) + QChar(0xFFFF) + QChar(3);
    struct Case {
        const char* name;
        QStringList cells;
    };
    const Case cases[] = {
        {"long first", {big, "b", "", "d"}},
        {"long last", {"a", "", "c", big}},
        {"two long", {exact, big, "c", ""}},
        {"length marks as text", {marks, "b", marks, ""}},
        {"all empty", {"", "", "", ""}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Grid g;
        g.setCols(4);
        g.setFixedRows(0);
        GridCells written;
        for (const QString& c : k.cells)
            written << c;
        EXPECT_EQ(written.count(), 4);
        g.AddCells(std::move(written));
        g.AddCells(k.cells);
        g.AddItem(k.cells.join(u'\t'));
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(rowOf(g, r), k.cells);
        // Each cell in turn made long, then short again.
        for (int c = 0; c < 4; ++c) {
            QStringList expected = k.cells;
            expected[c] = big;
            g.setTextMatrix(0, c, big);
            EXPECT_EQ(rowOf(g, 0), expected);
            expected[c] = "s";
            g.setTextMatrix(0, c, "s");
            EXPECT_EQ(rowOf(g, 0), expected);
            g.setTextMatrix(0, c, k.cells[c]);
        }
        EXPECT_EQ(rowOf(g, 0), k.cells);
        // Narrower and wider again: the cells left stand, the new ones are empty.
        g.setCols(2);
        EXPECT_EQ(rowOf(g, 1), k.cells.mid(0, 2));
        g.setCols(5);
        EXPECT_EQ(rowOf(g, 1), k.cells.mid(0, 2) + QStringList({"", "", ""}));
        g.Clear();
        EXPECT_EQ(rowOf(g, 2), QStringList(5, QString()));
        g.setTextMatrix(2, 4, "last");
        EXPECT_EQ(rowOf(g, 2), (QStringList{"", "", "", "", "last"}));
    }
}

TEST(GridCells, ValuesAndRowsWrittenIntoARow)
{
    Grid g;
    g.setCols(6);
    g.setFixedRows(0);
    // A long value's length is written once its text is.
    const QString big = longCell(u'v');
    GridCells shared;
    shared << QVariant(big) << QVariant(2.5);
    GridCells row;
    row << QLatin1StringView("Open") << shared << QVariant(qlonglong(7));
    row << shared;  // beyond the columns: dropped
    EXPECT_EQ(row.count(), 6);
    EXPECT_EQ(row.length(), 4 + 2 * (big.size() + 3) + 1);
    g.AddCells(std::move(row));
    EXPECT_EQ(rowOf(g, 0), (QStringList{"Open", big, "2.5", "7", big, "2.5"}));

    // Cleared, a row is written again from nothing.
    shared.clear();
    EXPECT_EQ(shared.count(), 0);
    EXPECT_EQ(shared.length(), 0);
    shared << QStringLiteral("again");
    GridCells next;
    next << shared << shared;
    next << next;  // a row after itself
    g.AddCells(std::move(next));
    EXPECT_EQ(rowOf(g, 1), (QStringList{"again", "again", "again", "again", "", ""}));
}

TEST(GridCells, Utf8TextAsAStatementReadsIt)
{
    struct Case {
        QByteArray utf8;
        QString shown;
    };
    const Case cases[] = {
        {"Sofa 3-seat", "Sofa 3-seat"},
        {"", ""},
        {"Caf\xc3\xa9 cr\xc3\xa8me", QString::fromUtf8("Caf\xc3\xa9 cr\xc3\xa8me")},
        {"\xe2\x82\xac 12", QString::fromUtf8("\xe2\x82\xac 12")},
        // Longer texts, read eight bytes at a time: beyond ASCII in the
        // first eight, in a later eight and in the bytes after them.
        {"Caf\xc3\xa9 sectional sofa", QString::fromUtf8("Caf\xc3\xa9 sectional sofa")},
        {"Sectional sofa, caf\xc3\xa9 leather", QString::fromUtf8("Sectional sofa, caf\xc3\xa9 leather")},
        {"Sectional sofa \xc3\xa9", QString::fromUtf8("Sectional sofa \xc3\xa9")},
        {"Sectional sofa 3-seat, left arm", "Sectional sofa 3-seat, left arm"},
    };
    Grid g;
    g.setCols(3);
    g.setFixedRows(0);
    for (const Case& k : cases) {
        GridCells cells;
        cells << QStringLiteral("before");
        cells.addUtf8(QUtf8StringView(k.utf8));
        cells << QStringLiteral("after");
        g.AddCells(std::move(cells));
        EXPECT_EQ(rowOf(g, g.Rows() - 1), (QStringList{"before", k.shown, "after"}));
    }
}

// Numbers and whole numbers written without a QVariant show as the QVariant
// of the same value does; a row copied before more is written keeps only
// what it had.
TEST(GridCells, NumbersAsValuesShowThem)
{
    const double numbers[] = {0, -0.0, 1, -2.5, 0.1 + 0.2, 1234567.125, 1e15, 1.5e-5, -3e20, 1e-4};
    const qint64 wholes[] = {0, -1, 42, std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()};
    Grid g;
    g.setCols(2);
    g.setFixedRows(0);
    // Each value written both ways into one row; `also` checks the text.
    const auto bothWays = [&](auto n, auto add, const QString& also) {
        GridCells cells;
        add(cells, n) << QVariant(n);
        g.AddCells(std::move(cells));
        const QStringList row = rowOf(g, g.Rows() - 1);
        EXPECT_EQ(row[0], row[1]) << n;
        if (!also.isNull())
            EXPECT_EQ(row[0], also);
    };
    for (double n : numbers)
        bothWays(n, [](GridCells& c, double v) -> GridCells& { return c.addNumber(v); }, QString());
    for (qint64 n : wholes)
        bothWays(n, [](GridCells& c, qint64 v) -> GridCells& { return c.addWhole(v); }, QString::number(n));

    GridCells first;
    first << QStringLiteral("a");
    GridCells copy = first;
    first.addWhole(7) << QLatin1StringView("b");
    copy << QStringLiteral("c");
    Grid h;
    h.setCols(3);
    h.setFixedRows(0);
    h.AddCells(std::move(first));
    h.AddCells(std::move(copy));
    EXPECT_EQ(rowOf(h, 0), (QStringList{"a", "7", "b"}));
    EXPECT_EQ(rowOf(h, 1), (QStringList{"a", "c", ""}));
}
