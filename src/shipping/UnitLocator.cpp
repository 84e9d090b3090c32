/*
 * Finds where a lines-grid row's SKU has free units in the warehouse, fills a locations grid from
 * that, and finds the SKU's picture file. FillLocations reads the SKU from the row with SkuOfLine
 * and lists FreeUnitPlaces inside a grid rebuild; the picture lookup needs only the SKU.
 */
#include "shipping/UnitLocator.h"

#include "items/Styles.h"
#include "runtime/Format.h"
#include "runtime/GridRebuild.h"
#include "runtime/SharedProcs.h"
#include "shipping/ShipmentGrid.h"

namespace oe::shipping {

std::vector<UnitPlace> FreeUnitPlaces(Db& db, const stock::Sku& sku)
{
    // Only units with a scan date that are neither shipped nor deleted count; each place becomes
    // one row with its unit count.
    std::vector<UnitPlace> out;
    // Grouped by the location as stored, so no location and an empty one
    // stay apart.
    for (const Row& r : db.all(QStringLiteral("SELECT COALESCE(WarehouseLocation, '') AS WarehouseLocation, "
                                              "COUNT(ID) AS total FROM ItemSN WHERE COALESCE(Shipped, 0) = 0 "
                                              "AND COALESCE(Deleted, 0) = 0 AND ScannedDate IS NOT NULL "
                                              "AND StyleID = :s AND BodyFabricID = :b AND PillowFabricID = :p "
                                              "AND MiscID = :m GROUP BY StyleID, StyleName, BodyFabricID, "
                                              "BodyFabricName, PillowFabricID, PillowFabricName, MiscID, MiscName, "
                                              "WarehouseLocation"),
                               {{":s", sku.ItemID}, {":b", sku.Size1ID}, {":p", sku.Size2ID}, {":m", sku.ColorID}}))
        out.push_back({r.value(0).toString(), r.value(1).toLongLong()});
    return out;
}

stock::Sku SkuOfLine(const Grid& items, int row)
{
    // A row outside the data rows, the header included, gives the default SKU.
    if (row < 1 || row >= items.Rows())
        return {};
    // Each ID cell is read as a number and truncated to a whole ID.
    const auto id = [&](int col) { return qint64(ToDouble(items.TextMatrix(row, col))); };
    return {id(ShipCol::ItemID), id(ShipCol::Size1ID), id(ShipCol::Size2ID), id(ShipCol::ColorID)};
}

void FillLocations(Db& db, const Grid& items, int row, Grid& locations)
{
    StartGridRebuild(locations, {QStringLiteral("Location"), QStringLiteral("Qty")});
    // Row 0 or below leaves only the header in the grid.
    if (row > 0)
        for (const UnitPlace& p : FreeUnitPlaces(db, SkuOfLine(items, row)))
            locations.AddItem(p.Location + QLatin1Char('\t') + QString::number(p.Units));
    CentreGridColumns(locations);
    FinishGridRebuild(locations);
}

std::optional<QString> SkuPictureFile(Db& db, const stock::Sku& sku)
{
    const auto r = db.one(QStringLiteral("SELECT COALESCE(PhotoName, '') FROM ItemDetail WHERE ItemID = :s AND "
                                         "Size1ID = :b AND Size2ID = :p AND ColorID = :m"),
                          {{":s", sku.ItemID}, {":b", sku.Size1ID}, {":p", sku.Size2ID}, {":m", sku.ColorID}});
    // No detail row gives nothing, while a blank photo name gives an empty path, so the two cases
    // stay apart.
    if (!r)
        return std::nullopt;
    const QString name = r->value(0).toString();
    if (name.trimmed().isEmpty())
        return QString();
    const QString path = StylePicturePath(name);
    // An empty resolved path or a missing file also gives the empty path.
    return !path.isEmpty() && FileExistsAt(path) ? path : QString();
}

} // namespace oe::shipping
