/*
 * Writes the rows as multi-row INSERT statements of up to 64 rows each, with placeholders named
 * from one shared list. statementText lays out the placeholders row by row, and InsertRows binds
 * values in that same order. The text of a full 64-row statement is built once per call and
 * reused; only a shorter last piece gets its own text. A row's column count comes from the first
 * row, and placeholders() enforces the size limit before any statement is prepared.
 */
#include "db/RowBatch.h"

#include <algorithm>

namespace oe {

namespace {

// These two limits size the shared placeholder list: 64 × 100 = 6400 names.
constexpr size_t kRowsPerStatement = 64;
constexpr size_t kMostColumns = 100;

// ":p0" to ":p<n-1>", made once.
const QStringList& placeholders(int n)
{
    // Built on the first call and kept for the program's life. The names run from :p0 to :p6399.
    static const QStringList names = [] {
        QStringList out;
        for (size_t i = 0; i < kRowsPerStatement * kMostColumns; ++i)
            out << QStringLiteral(":p") + QString::number(i);
        return out;
    }();
    // Throws when a statement would need more than the 6400 names the list holds.
    if (size_t(n) > size_t(names.size()))
        throw DbError(QStringLiteral("A batch of rows has more than %1 columns.").arg(kMostColumns));
    return names;
}

// "head VALUES (:p0, :p1), (:p2, :p3) tail": the placeholders numbered in
// the order they are bound.
QString statementText(const QString& head, size_t rows, int columns, const QString& tail)
{
    const QStringList& names = placeholders(int(rows) * columns);
    QString sql;
    sql.reserve(head.size() + tail.size() + qsizetype(rows) * columns * 8 + 16);
    sql += head;
    sql += QLatin1String(" VALUES ");
    int n = 0;
    for (size_t r = 0; r < rows; ++r) {
        sql += r == 0 ? QLatin1String("(") : QLatin1String(", (");
        for (int c = 0; c < columns; ++c, ++n) {
            if (c > 0)
                sql += QLatin1String(", ");
            // Row r, column c gets :p(r*columns+c). For example, 2 rows of 3 columns give (:p0,
            // :p1, :p2), (:p3, :p4, :p5).
            sql += names[n];
        }
        sql += QLatin1Char(')');
    }
    if (!tail.isEmpty()) {
        sql += QLatin1Char(' ');
        sql += tail;
    }
    return sql;
}

} // namespace

int InsertRows(Db& db, const QString& head, const std::vector<QVariantList>& rows, const QString& tail)
{
    if (rows.empty())
        return 0;
    // A later row with fewer values binds NULL for the rest, since QVariantList::value answers a
    // null QVariant past its end. Extra values are never bound.
    const int columns = int(rows.front().size());
    int statements = 0;
    QString fullText;  // the text of a full statement, made once
    for (size_t at = 0; at < rows.size();) {
        // 150 rows make pieces of 64, 64 and 22, so three statements run and 3 is answered.
        const size_t piece = std::min(kRowsPerStatement, rows.size() - at);
        if (piece == kRowsPerStatement && fullText.isEmpty())
            fullText = statementText(head, piece, columns, tail);
        Query q = db.prepare(piece == kRowsPerStatement ? fullText : statementText(head, piece, columns, tail));
        const QStringList& names = placeholders(int(piece) * columns);
        int n = 0;
        for (size_t r = 0; r < piece; ++r) {
            const QVariantList& row = rows[at + r];
            for (int c = 0; c < columns; ++c)
                q.bind(names[n++], row.value(c));
        }
        q.exec();
        ++statements;
        at += piece;
    }
    return statements;
}

} // namespace oe
