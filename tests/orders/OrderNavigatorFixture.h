/*
 * Builders for the sales order navigator's test data, plus two readers of its order grid.
 * NavigatorData writes straight to the given database: customers, items, orders with default
 * columns, order lines, production lines, schedule rows grouped by date, and units on load lines.
 * Each builder returns the new row's ID where the test needs it. OrderNumbersOf and RowOfOrder
 * read back what the grid lists, taking from the order number column only the text before " | ".
 */
#pragma once
// Small orders with their schedule rows, load lines and units, for the
// sales order navigator's tests.
#include "app/MainMod.h"
#include "orders/OrderNavigator.h"
#include "runtime/Clock.h"
#include "support/TestDb.h"

#include <QDate>

namespace oe::test {

class NavigatorData {
public:
    // Keeps a reference, so the Db must outlive this object.
    explicit NavigatorData(Db& db) : db_(db) {}

    qint64 customer(const QString& name, const std::vector<std::pair<QString, QVariant>>& cols = {})
    {
        QString names = QStringLiteral("Name"), values = QStringLiteral(":name");
        Params p{{":name", name}};
        for (const auto& [c, v] : cols) {
            // Each extra column also names its own placeholder, ":" plus the column name.
            names += u',' + c;
            values += QStringLiteral(",:") + c;
            p.push_back({u':' + c, v});
        }
        return db_.insert(QStringLiteral("INSERT INTO Customer (%1) VALUES (%2)").arg(names, values), p);
    }
    qint64 item(const QString& name, bool nonInventory = false)
    {
        return db_.insert("INSERT INTO Item (Name, NonInventory) VALUES (:n, :x)", {{":n", name}, {":x", nonInventory}});
    }
    // An order of 3/1/2026, "Open", with columns given or replaced.
    qint64 order(qint64 cust, const QString& number, const std::vector<std::pair<QString, QVariant>>& cols = {})
    {
        // The defaults; a column the caller passes replaces the default of the same name in place,
        // and any other column is appended.
        std::vector<std::pair<QString, QVariant>> all{{"CustomerID", cust}, {"OrderNumber", number}, {"Status", "Open"},
                                                      {"OrderDate", QDate(2026, 3, 1)}};
        for (const auto& [c, v] : cols) {
            auto it = std::find_if(all.begin(), all.end(), [&](const auto& x) { return x.first == c; });
            if (it != all.end())
                it->second = v;
            else
                all.push_back({c, v});
        }
        QStringList names, values;
        Params p;
        for (const auto& [c, v] : all) {
            names << c;
            values << u':' + c;
            p.push_back({u':' + c, v});
        }
        return db_.insert(QStringLiteral("INSERT INTO Orders (%1) VALUES (%2)").arg(names.join(u','), values.join(u',')), p);
    }
    void line(qint64 ord, int row, const QVariant& qty, qint64 itemId = 0)
    {
        db_.exec("INSERT INTO OrderItems (OrderID, Row, ItemID, Quantity, Shipped, ItemName) VALUES (:o, :r, :i, :q, 0, 'Aspen Sofa')",
                 {{":o", ord}, {":r", row}, {":i", itemId ? QVariant(itemId) : QVariant()}, {":q", qty}});
    }
    qint64 productionLine(const QString& name) { return db_.insert("INSERT INTO Lines (Name) VALUES (:n)", {{":n", name}}); }
    qint64 schedule(const QDate& d)
    {
        // One Schedule row per date: a second schedule row on the same day reuses it instead of
        // adding a date twice.
        if (auto r = db_.one("SELECT ID FROM Schedule WHERE ScheduleDate = :d", {{":d", d}}))
            return r->value("ID").toLongLong();
        return db_.insert("INSERT INTO Schedule (ScheduleDate) VALUES (:d)", {{":d", d}});
    }
    qint64 scheduleRow(qint64 ord, int row, qint64 lineId, const QDate& d, const QVariant& qty, const QVariant& scanned,
                       bool pillowNoCut = false, int qtyCut = 0)
    {
        // Every schedule row is written with LineOrder 1.
        return db_.insert("INSERT INTO ScheduleItems (SchedID, OrderID, OrderRow, LineID, Qty, QtyScanned, PillowNoCut, QtyCut, LineOrder)"
                          " VALUES (:s, :o, :r, :l, :q, :x, :p, :c, 1)",
                          {{":s", schedule(d)}, {":o", ord}, {":r", row}, {":l", lineId}, {":q", qty}, {":x", scanned},
                           {":p", pillowNoCut}, {":c", qtyCut}});
    }
    // Units of an order line on a load line.
    void unitsOnLoad(qint64 ord, int row, int units, qint64 loadId = 7)
    {
        // One LoadItems row for the order line, then one ItemSN row per unit; loadId is written as
        // given, and no Load row is added here.
        const qint64 li = db_.insert("INSERT INTO LoadItems (LoadID, OrderID, OrderRow) VALUES (:l, :o, :r)",
                                     {{":l", loadId}, {":o", ord}, {":r", row}});
        for (int i = 0; i < units; ++i)
            db_.insert("INSERT INTO ItemSN (LoadItemID) VALUES (:li)", {{":li", li}});
    }

private:
    Db& db_;
};

// The rows of an order grid as their order numbers (column 0 up to " | ").
inline QStringList OrderNumbersOf(const Grid& g)
{
    QStringList out;
    // Starts at row 1, leaving out the caption row; "A100 | x" gives "A100", and text with no " |
    // " is kept whole.
    for (int r = 1; r < g.Rows(); ++r)
        out << g.TextMatrix(r, orders::NavCol::OrderNo).section(QStringLiteral(" | "), 0, 0);
    return out;
}

// The grid row of an order number; -1 when it is not listed.
inline int RowOfOrder(const Grid& g, const QString& number)
{
    // Compares with the same cut as OrderNumbersOf and gives the first matching row.
    for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, orders::NavCol::OrderNo).section(QStringLiteral(" | "), 0, 0) == number)
            return r;
    return -1;
}

} // namespace oe::test
