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
    width_ = int(columns_.size());
    texts_.assign(size_t(width_), Texts());
}

QVariant* Table::newRow()
{
    const size_t inBlock = size_t(rows_) & (kBlock - 1);
    if (inBlock == 0) {
        blocks_.push_back(std::make_shared<std::vector<QVariant>>());
        // A block after the first is filled whole; the first grows.
        blocks_.back()->reserve((rows_ == 0 ? 8 : kBlock) * size_t(width_));
    } else if (blocks_.back().use_count() > 1) {  // shared with a copy of the table
        blocks_.back() = std::make_shared<std::vector<QVariant>>(*blocks_.back());
    }
    std::vector<QVariant>& block = *blocks_.back();
    block.resize(block.size() + size_t(width_));
    ++rows_;
    return block.data() + inBlock * size_t(width_);
}

void Table::put(QVariant* slot, int col, QVariant v)
{
    Texts& t = texts_[size_t(col)];
    // A NULL text stays NULL: it is never taken for an empty text seen
    // before (the two compare equal as strings).
    if (!t.off && v.typeId() == QMetaType::QString && !v.isNull()) {
        // A column of names repeats them; a column of notes seldom does.
        ++t.lookups;
        auto it = t.seen.constFind(*static_cast<const QString*>(v.constData()));
        if (it != t.seen.cend()) {
            *slot = QVariant(*it);
            return;
        }
        t.seen.insert(v.toString());
        if (t.lookups >= 256 && t.seen.size() * 2 > t.lookups) {
            t.off = true;
            t.seen.clear();
        }
    }
    *slot = std::move(v);
}

Table Table::fromQuery(Query& q, const std::set<QString>* keep)
{
    const QStringList all = q.columns();
    if (!keep) {
        Table t(all);
        while (q.next()) {
            QVariant* slot = t.newRow();
            for (int i = 0; i < t.width_; ++i)
                t.put(slot + i, i, q.value(i));
        }
        return t;
    }
    QStringList names;
    std::vector<int> from;
    for (int i = 0; i < all.size(); ++i)
        if (keep->count(all[i].toLower())) {
            names << all[i];
            from.push_back(i);
        }
    Table t(names);
    while (q.next()) {
        QVariant* slot = t.newRow();
        for (int i = 0; i < t.width_; ++i)
            t.put(slot + i, i, q.value(from[size_t(i)]));
    }
    return t;
}

Table Table::fromRows(const std::vector<Row>& rows, const QStringList& columnsWhenEmpty)
{
    Table t(rows.empty() ? columnsWhenEmpty : rows.front().columns());
    for (const Row& r : rows) {
        QVariant* slot = t.newRow();
        for (int i = 0; i < t.width_ && i < r.size(); ++i)
            t.put(slot + i, i, r.value(i));
    }
    return t;
}

int Table::column(const QString& name) const { return byName_.value(name.toLower(), -1); }

QVariantList Table::row(int i) const
{
    QVariantList out;
    if (i < 0 || i >= rows_)
        return out;
    out.reserve(width_);
    for (int c = 0; c < width_; ++c)
        out.push_back(at(i, c));
    return out;
}

void Table::addRow(QVariantList values)
{
    QVariant* slot = newRow();
    for (int c = 0; c < width_ && c < values.size(); ++c)
        put(slot + c, c, std::move(values[c]));
}

} // namespace oe::report
