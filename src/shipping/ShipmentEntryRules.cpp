/*
 * Holds the shipment entry checks that need only grids or the database. CheckTypedShipQty tests a
 * typed quantity against the lines grid and its copy grid, which is the baseline taken at load.
 * When the value is refused or too large, it puts back the copy's text. OrderIdFromBox reads the
 * order box, and CustomerSerialLabelCount counts serial labels.
 */
#include "shipping/ShipmentEntryRules.h"

#include "runtime/Format.h"
#include "runtime/SharedProcs.h"
#include "shipping/ShipmentGrid.h"

#include <cmath>
#include <limits>

namespace oe::shipping {

TypedQty CheckTypedShipQty(Grid& items, const Grid& copy, int row, int col)
{
    // A copy with a different row count is stale, and row 0 is the header, so neither gives a
    // check.
    if (copy.Rows() != items.Rows() || col != ShipCol::ThisShipment || row < 1 || row >= items.Rows())
        return TypedQty::Ignored;
    if (!IsNumeric(items.TextMatrix(row, col)))
        items.setTextMatrix(row, col, QStringLiteral("0"));
    // One reading of the typed text for every test below.
    const double typed = CDbl(items.TextMatrix(row, col));
    const double old = CellNumber(copy, row, col);
    const double shipped = CellNumber(items, row, ShipCol::TotalShipped);
    const double ordered = CellNumber(items, row, ShipCol::Ordered);
    const double scanned = CellNumber(items, row, ShipCol::Scanned);
    TypedQty answer = TypedQty::Accepted;
    // Units scanned onto the line are already posted: the line cannot carry
    // fewer, nor part of a unit.
    if (typed != std::floor(typed) || typed < 0 || typed < scanned)
        answer = TypedQty::Refused;
    else if (typed - old + shipped > ordered)
        answer = TypedQty::Excess;
    // An accepted value is written back as CStr gives it, so text such as "05" becomes "5".
    if (answer == TypedQty::Accepted)
        items.setTextMatrix(row, col, CStr(typed));
    else
        items.setTextMatrix(row, col, copy.TextMatrix(row, col));
    return answer;
}

std::optional<qint64> OrderIdFromBox(const QString& text)
{
    if (!IsNumeric(text))
        return std::nullopt;
    // With the default rounding mode, 2.5 gives 2 and 3.5 gives 4.
    const double v = std::nearbyint(CDbl(text));  // halves to even
    // Anything outside the qint32 range answers nothing, even though the result is a qint64.
    if (v < double(std::numeric_limits<qint32>::min()) || v > double(std::numeric_limits<qint32>::max()))
        return std::nullopt;
    return qint64(v);
}

qint64 CustomerSerialLabelCount(Db& db, qint64 orderId, std::optional<qint64> loadId)
{
    // COALESCE makes a null serial count as empty, so only labels with serial text are counted.
    QString sql = QStringLiteral("SELECT COUNT(ID) FROM CustomerSNLabel WHERE COALESCE(CustomerSN, '') <> '' "
                                 "AND OrderID = :o");
    Params p{{":o", orderId}};
    // Without a load, labels of every load of the order are counted.
    if (loadId) {
        sql += QStringLiteral(" AND LoadID = :l");
        p.push_back({":l", *loadId});
    }
    return db.scalar(sql, p).toLongLong();
}

} // namespace oe::shipping
