#include "db/RowBatch.h"

namespace oe {

int InsertRows(Db& db, const QString& head, const std::vector<QVariantList>& rows, const QString& tail)
{
    if (rows.empty())
        return 0;
    const int columns = int(rows.front().size());
    int statements = 0;
    size_t at = 0;
    for (const size_t piece : {size_t(64), size_t(16), size_t(4), size_t(1)}) {
        while (rows.size() - at >= piece) {
            QString sql = head + QStringLiteral(" VALUES ");
            for (size_t r = 0; r < piece; ++r) {
                sql += r == 0 ? QStringLiteral("(") : QStringLiteral(", (");
                for (int c = 0; c < columns; ++c)
                    sql += (c == 0 ? QStringLiteral(":v%1_%2") : QStringLiteral(", :v%1_%2")).arg(r).arg(c);
                sql += QLatin1Char(')');
            }
            if (!tail.isEmpty())
                sql += QLatin1Char(' ') + tail;
            Query q = db.prepare(sql);
            for (size_t r = 0; r < piece; ++r) {
                const QVariantList& row = rows[at + r];
                for (int c = 0; c < columns; ++c)
                    q.bind(QStringLiteral(":v%1_%2").arg(r).arg(c), row.value(c));
            }
            q.exec();
            ++statements;
            at += piece;
        }
    }
    return statements;
}

} // namespace oe
