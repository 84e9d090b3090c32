/*
 * Serial-numbered finished units are counted and removed here. CountFeed pages the in-stock ItemSN
 * rows into a grid for either list, and TickScannedRows or MatchUnitScans tick the rows that were
 * scanned. SaveUnitAdjustment then takes the chosen rows out of stock. Columns are named by the
 * count list's layout, UnitCol. Every column index that can land past Location must go through
 * UnitColumn, because the removal list drops that column. ReactivateUnits is separate: it brings
 * counted units that are missing from the count list back into it.
 */
#include "stock/CountAdjustment.h"

#include "app/MainMod.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/GridFeed.h"
#include "runtime/SharedProcs.h"
#include "runtime/WaitCursor.h"
#include "stock/GridHeader.h"
#include "stock/Stock.h"
#include "stock/TableScan.h"

#include <QHash>
#include <QSet>

namespace oe::stock {

int UnitColumn(UnitList list, int countColumn)
{
    // In the removal list, Item (3) maps to 2 and LocationID (15) maps to 14, while Scanned and SN
    // keep their places.
    return list == UnitList::Removal && countColumn > UnitCol::Location ? countColumn - 1 : countColumn;
}

namespace {

// Feeds the grid page by page from one ItemSN query, whose filter depends on the list.
class CountFeed : public GridFeed {
public:
    CountFeed(Db& db, UnitList list, QDate runDate, QDate shipDate) : db_(db), list_(list)
    {
        sql_ = QStringLiteral("SELECT ID, WarehouseLocation, StyleName, BodyFabricID, BodyFabricName, PillowFabricID, "
                              "PillowFabricName, MiscID, MiscName, CategoryName, ScannedDate, ScannedLine, CustomerName, "
                              "OrderNumber, StyleID, LocationID FROM ")
            // Most units are out of the list: scanned in order and sorted, not
            // walked along the names' index.
            + WholeTable(db, QStringLiteral("ItemSN")) + QStringLiteral(" WHERE (Deleted IS NULL OR Deleted = 0) ");
        // A unit counts as in stock on the ship date when it is not shipped, or when its shipment
        // left after that date. It must also have been scanned by the start of the run date.
        if (list == UnitList::Count) {
            // Shipped after the ship date: still in stock on that day.
            sql_ += QStringLiteral("AND (Shipped = 0 OR Shipped IS NULL OR ShipmentID IN "
                                   "(SELECT ID FROM Shipment WHERE ShipDate > :shipDay)) AND ScannedDate <= :runStart ");
            params_ = {{":shipDay", shipDate}, {":runStart", QDateTime(runDate, QTime(0, 0))}};
        } else {
            sql_ += QStringLiteral("AND (Shipped = 0 OR Shipped IS NULL) AND ScannedDate IS NOT NULL ");
        }
        sql_ += QStringLiteral("ORDER BY StyleName, BodyFabricName, PillowFabricName, MiscName, ID");
    }

protected:
    QStringList headers() const override
    {
        QStringList h = {"Scanned", "SN", "Location", "Item", "Size1ID", "Body Fabric", "Size2ID", "Pillow Fabric",
                         "ColorID", "Misc.", "Category", "Scan Date", "Scan Line", "Customer | Order", "StyleID", "LocationID"};
        if (list_ == UnitList::Removal)
            h.removeAt(UnitCol::Location);
        return h;
    }

    bool next(GridPage& page, int rows) override
    {
        // The query is prepared and run on the first page asked for. It is dropped when the rows
        // run out, and that page answers false.
        if (!q_) {
            q_.emplace(db_.prepare(sql_));
            q_->bind(params_).exec();
        }
        QString cell;
        while (page.count() < rows) {
            if (!q_->next()) {
                q_.reset();
                return false;
            }
            GridCells cells;
            cells.reserve(160, UnitCol::Count);
            // Cells are added in header order. The ID columns of the fabrics and misc fill the
            // Size1ID, Size2ID and ColorID columns, which are the SKU parts used by the save.
            cells << QStringView();  // Scanned, clear
            for (int i = 0; i <= 11; ++i) {
                // Value 1 is WarehouseLocation, the one column that the removal list has no room
                // for.
                if (i == 1 && list_ == UnitList::Removal)
                    continue;
                cell.clear();
                AppendCStr(cell, q_->value(i));
                cells << cell;
            }
            // Customer and order number share one cell, for example "Acme | 1042".
            cell.clear();
            AppendCStr(cell, q_->value(12));
            cell += QLatin1StringView(" | ");
            AppendCStr(cell, q_->value(13));
            cells << cell;
            for (int i = 14; i <= 15; ++i) {
                cell.clear();
                AppendCStr(cell, q_->value(i));
                cells << cell;
            }
            page.add(std::move(cells));
        }
        return true;
    }

    void format(Grid& g) override
    {
        // These are count-list indices, so they are mapped for the removal list. The Scanned
        // column is 0 in both lists and needs no mapping.
        for (int c : {UnitCol::Size1ID, UnitCol::Size2ID, UnitCol::ColorID})
            g.setColHidden(UnitColumn(list_, c), true);
        g.setColDataType(UnitCol::Scanned, GridDataType::Boolean);
        CentreColumns(g, g.Cols() - 1);
    }

private:
    Db& db_;
    UnitList list_;
    QString sql_;
    Params params_;
    std::optional<Query> q_;
};

// The first column of every row, read as text.
QStringList serialsOf(Db& db, const QString& sql)
{
    QStringList out;
    Query q = db.prepare(sql);
    q.exec();
    while (q.next())
        out << q.value(0).toString();
    return out;
}

qint64 cellId(const Grid& grid, int row, int col)
{
    // Answers 0 for a cell that is empty or not a whole number.
    return grid.TextMatrix(row, col).toLongLong();
}

} // namespace

qint64 LoadUnitGrid(Db& db, Grid& grid, UnitList list, QDate runDate, QDate shipDate)
{
    WaitCursor wait;
    CountFeed feed(db, list, runDate, shipDate);
    const qint64 n = FillGrid(grid, feed);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    return n;
}

ScanMatch TickScannedRows(Grid& grid, const QStringList& serials, int snCol, int yardsCol)
{
    ScanMatch m;
    // Serial number to its first row, built once.
    QHash<QStringView, int> rowOf;
    rowOf.reserve(grid.Rows());
    // The rows are walked bottom-up because insert replaces an existing key. The topmost row of a
    // repeated serial number is inserted last and wins. Keys are views into the grid's own cells,
    // so no text is copied.
    for (int r = grid.Rows() - 1; r >= grid.FixedRows(); --r)
        rowOf.insert(grid.TextView(r, snCol), r);
    std::vector<int> tick;
    for (const QString& sn : serials) {
        const auto it = rowOf.constFind(QStringView(sn));
        if (it == rowOf.constEnd()) {
            m.missing << sn;
            continue;
        }
        // A serial number scanned twice pushes its row twice and adds its yards twice. Ticking the
        // row again changes nothing.
        tick.push_back(*it);
        m.lastRow = *it;
        ++m.matched;
        if (yardsCol >= 0)
            m.yards += ToDouble(grid.TextMatrix(*it, yardsCol));
    }
    rowOf.clear();  // its keys view cells the ticks are about to change
    // The view is told once, after all the ticks.
    const bool redraw = grid.Redraw();
    grid.setRedraw(false);
    // Column 0 is the Scanned column in both unit lists and in the roll list.
    for (int r : tick)
        grid.setChecked(r, 0, true);
    grid.setRedraw(redraw);
    if (m.lastRow >= 0)
        grid.setTopRow(m.lastRow);
    return m;
}

ScanMatch MatchUnitScans(Db& db, Grid& grid, UnitList list)
{
    WaitCursor wait;
    // Each table is sorted on its own, so the count's combined list is the scan data followed by
    // the finished-goods count.
    QStringList serials = serialsOf(db, QStringLiteral("SELECT SN FROM InventoryScanData WHERE Deleted = 0 ORDER BY SN"));
    if (list == UnitList::Count)
        serials += serialsOf(db, QStringLiteral("SELECT SN FROM InventoryCountFinishedGoods WHERE Deleted = 0 ORDER BY SN"));
    return TickScannedRows(grid, serials, UnitCol::SN);
}

void ReactivateUnits(Db& db, const QStringList& serials, QDate runDate)
{
    QList<qint64> ids;
    for (const QString& s : serials) {
        bool ok = false;
        const qint64 id = s.toLongLong(&ok);
        // Text that is not a number, and zero or negative numbers, are dropped rather than sent to
        // the database.
        if (ok && id > 0)
            ids << id;
    }
    if (ids.isEmpty())
        return;
    const Dialect& d = db.dialect();
    // Both updates use the same ID list. The first update only touches deleted rows and the second
    // only touches rows with no scan date, so a unit may get either change, both or neither.
    db.transact([&] {
        db.exec(QStringLiteral("UPDATE ItemSN SET Deleted = 0 WHERE Deleted = 1 AND ") + d.inList("ID", ":ids"),
                {{":ids", QVariant::fromValue(SqlList::ids(ids))}});
        db.exec(QStringLiteral("UPDATE ItemSN SET ScannedDate = :run, ScannedBy = :by, ScannedLine = 'Import' "
                               "WHERE ScannedDate IS NULL AND ")
                    + d.inList("ID", ":ids"),
                {{":run", QDateTime(runDate, QTime(0, 0))},
                 {":by", MainMod::CurrentUserName},
                 {":ids", QVariant::fromValue(SqlList::ids(ids))}});
    });
}

qint64 SaveUnitAdjustment(Db& db, const Grid& grid, UnitList list, const QString& description, QDate date)
{
    const bool removeTicked = list == UnitList::Removal;
    QList<qint64> ids;
    // For the count, the rows not ticked are chosen. For the removal, the ticked rows are chosen.
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
        if (grid.IsChecked(r, UnitCol::Scanned) == removeTicked)
            ids << cellId(grid, r, UnitCol::SN);
    const auto col = [list](int c) { return UnitColumn(list, c); };
    qint64 removed = 0;
    db.transact([&] {
        removed = 0;
        QSet<qint64> gone;
        if (!ids.isEmpty()) {
            // The WHERE repeats the in-stock test, and RETURNING gives back only the rows this
            // update really changed. A unit that was removed or shipped elsewhere meanwhile is
            // left out of `gone`.
            Query q = db.prepare(QStringLiteral("UPDATE ItemSN SET Deleted = 1, DeletedDate = :at, DeletedBy = :by "
                                                "WHERE (Deleted IS NULL OR Deleted = 0) AND (Shipped IS NULL OR Shipped = 0) AND ")
                                 + db.dialect().inList("ID", ":ids") + QStringLiteral(" RETURNING ID"));
            q.bind({{":at", Clock::now()},
                    {":by", MainMod::CurrentUserName},
                    {":ids", QVariant::fromValue(SqlList::ids(ids))}})
                .exec();
            while (q.next())
                gone.insert(q.value(0).toLongLong());
        }
        std::vector<PartQtyTransaction> logs;
        std::vector<FinishedGoodsMove> moves;
        for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
            const QString sn = grid.TextMatrix(r, UnitCol::SN);
            // Removing an ID from `gone` succeeds only once. A serial number listed on two rows
            // therefore gets a single movement, from its first chosen row.
            if (grid.IsChecked(r, UnitCol::Scanned) != removeTicked || !gone.remove(sn.toLongLong()))
                continue;
            FinishedGoodsMove m;
            m.sku = {cellId(grid, r, col(UnitCol::StyleID)), cellId(grid, r, col(UnitCol::Size1ID)),
                     cellId(grid, r, col(UnitCol::Size2ID)), cellId(grid, r, col(UnitCol::ColorID))};
            const QString location = grid.TextMatrix(r, col(UnitCol::LocationID));
            // A row with no LocationID is posted against DefaultLocationID.
            m.LocationID = location.isEmpty() ? DefaultLocationID : location.toLongLong();
            m.Quantity = -1;
            // For the removal this gives, for example, "SN Manual Removal: Damaged SN: 1234". For
            // the count it gives "Year end SN: 1234".
            m.Notes = (removeTicked ? QStringLiteral("SN Manual Removal: ") : QString()) + description
                + QStringLiteral(" SN: ") + sn;
            m.EnteredDate = QDateTime(date, QTime(0, 0));
            if (!removeTicked) {
                PartQtyTransaction t;
                t.TranType = QStringLiteral("Inv Adj");
                t.LocationID = m.LocationID;
                t.PlantID = 0;
                t.sku = m.sku;
                t.TranQty = -1;
                t.SN = sn;
                t.Notes = m.Notes;
                logs.push_back(t);
            }
            moves.push_back(std::move(m));
        }
        // The count of units removed is taken from this body's own work, one movement per unit.
        removed = qint64(moves.size());
        if (removeTicked) {
            PostFinishedGoods(db, moves);
            RebuildInventoryNumbers(db);
        } else {
            PostPartQty(db, logs, moves);
            if (!MainMod::ProcessPartQtyAutoServer)
                RebuildInventoryNumbers(db);
        }
    });
    return removed;
}

} // namespace oe::stock
