/*
 * Lists the active fabrics and fills the roll search grid. LoadRollGrid adds one AND clause per
 * filter that is set to a RollSN query and binds the values in Params. It then rebuilds the grid
 * as a caption row plus one row per roll and returns the sum of the listed yards. wholeFilter
 * handles the filters that must name a whole roll or purchase-order number.
 */
#include "materials/FabricRollSearch.h"

#include "runtime/Format.h"
#include "runtime/Money.h"
#include "runtime/SharedProcs.h"

#include <cmath>

namespace oe {

std::vector<IdName> ActiveFabrics(Db& db)
{
    // A material counts as fabric when its category's name contains "Fabric", matched with LIKE.
    return IdNames(db, QStringLiteral("SELECT ID, Name FROM BOMItem WHERE COALESCE(InActive, 0) = 0 AND CategoryID IN "
                                      "(SELECT ID FROM BOMItemCategory WHERE Name LIKE '%Fabric%') ORDER BY Name, ID"));
}

namespace {

// A number typed into a filter, as the roll or purchase-order number it
// names: text that is no number reads 0; a number with a fraction names no
// row at all.
void wholeFilter(QString& sql, Params& p, const char* column, const char* name, const QString& text)
{
    const double v = ToDouble(text);
    // "12.5" adds 1 = 0, so the search finds no rows. Values beyond about 9e18 are excluded before
    // the qint64 cast below. Non-numeric text reads 0 and matches ID or POID 0.
    if (v != std::floor(v) || std::abs(v) > 9e18) {
        sql += QStringLiteral(" AND 1 = 0");
        return;
    }
    // column and name come from the literals at the call sites; only the value is bound.
    sql += QStringLiteral(" AND %1 = %2").arg(QLatin1String(column), QLatin1String(name));
    p.push_back({QString::fromLatin1(name), qint64(v)});
}

} // namespace

double LoadRollGrid(Db& db, Grid& grid, const RollSearch& f)
{
    QString sql = QStringLiteral(
        "SELECT ID, ItemName, Yards, WarehouseLocation, POID, PORow, ReceivedDate, ReceivedBy, CheckOut, "
        "CheckOutDate, CheckOutBy, CheckOutLocation, CheckInDate, CheckInBy, Deleted, DeletedDate, DeletedBy "
        "FROM RollSN WHERE 1 = 1");
    Params p;
    if (f.onlyWithQty)
        sql += QStringLiteral(" AND Yards > 0 AND COALESCE(Deleted, 0) = 0");
    if (f.fabricId != 0) {
        sql += QStringLiteral(" AND ItemID = :item");
        p.push_back({":item", f.fabricId});
    }
    if (!f.po.isEmpty())
        wholeFilter(sql, p, "POID", ":po", f.po);
    if (!f.warehouse.isEmpty()) {
        sql += QStringLiteral(" AND WarehouseLocation LIKE :whse");
        // The dialect builds the LIKE pattern for a match anywhere in the location.
        p.push_back({":whse", db.dialect().containsPattern(f.warehouse)});
    }
    if (!f.sn.isEmpty())
        wholeFilter(sql, p, "ID", ":sn", f.sn);
    if (!f.checkOutLocation.isEmpty()) {
        // The location only matches rolls that are checked out; a NULL location compares as ''.
        sql += QStringLiteral(" AND COALESCE(CheckOut, 0) = 1 AND COALESCE(CheckOutLocation, '') = :col");
        p.push_back({":col", f.checkOutLocation});
    }
    // Rolls with no item name or location come first; ID keeps the order stable among equal names.
    sql += QStringLiteral(" ORDER BY ItemName NULLS FIRST, WarehouseLocation NULLS FIRST, ID");

    // There are no fixed rows while filling, so the captions go in as an ordinary first row and
    // become fixed at the end.
    grid.setFixedRows(0);
    grid.setFixedCols(0);
    grid.setRows(0);
    grid.setCols(RollCol::Count);
    grid.AddCells({QStringLiteral("SN"), QStringLiteral("Item"), QStringLiteral("Yards"),
                   QStringLiteral("Whse Location"), QStringLiteral("PO/Line"), QStringLiteral("Received"),
                   QStringLiteral("Check Out"), QStringLiteral("Check Out Location"), QStringLiteral("Check In"),
                   QStringLiteral("Deleted")});
    double total = 0;
    // Joins a date and a name as "date - by"; both empty give " - ".
    const auto stamp = [](const Row& r, const char* at, const char* by) {
        return CStr(r[QString::fromLatin1(at)]) + QStringLiteral(" - ") + CStr(r[QString::fromLatin1(by)]);
    };
    for (const Row& r : db.all(sql, p)) {
        // NULL yards read 0, so they add nothing to the total, and their cell stays blank.
        const double yards = r[QStringLiteral("Yards")].toDouble();
        total += yards;
        const bool out = r[QStringLiteral("CheckOut")].toLongLong() != 0;
        const bool deleted = r[QStringLiteral("Deleted")].toLongLong() != 0;
        // The received stamp is shown for every roll, while check-out, check-in and deletion
        // stamps appear only when that state holds. PO and line join as "POID-PORow".
        grid.AddCells({CStr(r[QStringLiteral("ID")]), CStr(r[QStringLiteral("ItemName")]),
                       r.isNull(QStringLiteral("Yards")) ? QString() : CStr(RoundHalfEven(yards, 2)),
                       CStr(r[QStringLiteral("WarehouseLocation")]),
                       CStr(r[QStringLiteral("POID")]) + QStringLiteral("-") + CStr(r[QStringLiteral("PORow")]),
                       stamp(r, "ReceivedDate", "ReceivedBy"),
                       out ? stamp(r, "CheckOutDate", "CheckOutBy") : QString(),
                       out ? CStr(r[QStringLiteral("CheckOutLocation")]) : QString(),
                       CStr(r[QStringLiteral("CheckInBy")]).isEmpty() ? QString()
                                                                       : stamp(r, "CheckInDate", "CheckInBy"),
                       deleted ? stamp(r, "DeletedDate", "DeletedBy") : QString()});
    }
    for (int c = 0; c < RollCol::Count; ++c) {
        grid.setFixedAlignment(c, GridAlign::Center);
        // Columns before CheckIn align left and the rest centre; every caption cell is centred.
        grid.setColAlignment(c, c < RollCol::CheckIn ? GridAlign::Left : GridAlign::Center);
    }
    grid.AutoSize(0, RollCol::Count - 1);
    // Fixing the first row turns the captions into the header once the rows are in and sized.
    grid.setFixedRows(1);
    return total;
}

} // namespace oe
