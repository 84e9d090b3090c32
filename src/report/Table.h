#pragma once
// The rows a report reads: column names and values, copied out of a result
// when they are bound, so the result can be closed at once. The values lie
// in blocks of rows (a long table grows without copying itself), and a
// text repeated down a column is held once.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <set>
#include <vector>

namespace oe {
class Query;
class Row;
} // namespace oe

namespace oe::report {

class Table {
public:
    Table() = default;
    explicit Table(QStringList columns);

    // Reads every row of an executed statement. With keep, only the
    // columns whose lower-case names it holds are read, in their order.
    static Table fromQuery(Query& q, const std::set<QString>* keep = nullptr);
    static Table fromRows(const std::vector<Row>& rows, const QStringList& columnsWhenEmpty = {});

    const QStringList& columns() const { return columns_; }
    // Position of a column by name, without regard to letter case; -1 when
    // missing. With duplicate names the first one answers.
    int column(const QString& name) const;
    bool hasColumn(const QString& name) const { return column(name) >= 0; }

    int rowCount() const { return rows_; }
    QVariantList row(int i) const;
    QVariant value(int row, int col) const
    {
        if (row < 0 || row >= rows_ || col < 0 || col >= width_)
            return {};
        return at(row, col);
    }
    // The value of a row and column both in range, without a copy.
    const QVariant& at(int row, int col) const
    {
        return (*blocks_[size_t(row) >> kBlockShift])[(size_t(row) & (kBlock - 1)) * size_t(width_) + size_t(col)];
    }
    QVariant value(int row, const QString& name) const { return value(row, column(name)); }
    void addRow(QVariantList values);
    void reserve(int) {}

private:
    static constexpr int kBlockShift = 10;
    static constexpr size_t kBlock = size_t(1) << kBlockShift;
    void index();
    // Where the next row's values go.
    QVariant* newRow();
    void put(QVariant* slot, int col, QVariant v);
    QStringList columns_;
    QHash<QString, int> byName_;
    int width_ = 0;
    int rows_ = 0;
    std::vector<std::shared_ptr<std::vector<QVariant>>> blocks_;
    // Per column: the texts seen, while repeats are common enough to pay.
    struct Texts {
        QSet<QString> seen;
        int lookups = 0;
        bool off = false;
    };
    std::vector<Texts> texts_;
};

} // namespace oe::report
