#include "report/Table.h"

#include "db/Database.h"

namespace oe::report {

Table::Table(QStringList columns) : columns_(std::move(columns)) { index(); }

void Table::index()
{
    byName_.clear();
    for (int i = 0; i < columns_.size(); ++i) {
        const QString key = columns_[i].toLower();
        if (!byName_.contains(key))
            byName_.insert(key, i);
    }
}

Table Table::fromQuery(Query& q)
{
    Table t(q.columns());
    const int n = int(t.columns_.size());
    while (q.next()) {
        QVariantList v;
        v.reserve(n);
        for (int i = 0; i < n; ++i)
            v.push_back(q.value(i));
        t.rows_.push_back(std::move(v));
    }
    return t;
}

Table Table::fromRows(const std::vector<Row>& rows, const QStringList& columnsWhenEmpty)
{
    Table t(rows.empty() ? columnsWhenEmpty : rows.front().columns());
    t.rows_.reserve(rows.size());
    for (const Row& r : rows) {
        QVariantList v;
        v.reserve(r.size());
        for (int i = 0; i < r.size(); ++i)
            v.push_back(r.value(i));
        t.rows_.push_back(std::move(v));
    }
    return t;
}

int Table::column(const QString& name) const { return byName_.value(name.toLower(), -1); }

QVariant Table::value(int row, int col) const
{
    if (row < 0 || row >= rowCount() || col < 0)
        return {};
    return rows_[size_t(row)].value(col);
}

void Table::addRow(QVariantList values)
{
    while (values.size() < columns_.size())
        values.push_back(QVariant());
    rows_.push_back(std::move(values));
}

} // namespace oe::report
