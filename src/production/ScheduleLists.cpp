/*
 * Reads the named lists the schedule navigator offers: styles with their run time, customers,
 * locations, and a style's three option lists. Every list comes back sorted by name. The option
 * lists share one SQL template, filled with the table, SKU column and category map of body fabric,
 * pillow fabric or misc.
 */
#include "production/ScheduleLists.h"

#include "runtime/Format.h"

namespace oe {

namespace {
// Column 0 is read as the ID and column 1 as the name, so every query passed here must select them
// in that order.
std::vector<NamedId> named(Db& db, const QString& sql, const Params& p = {})
{
    std::vector<NamedId> out;
    for (const Row& r : db.all(sql, p))
        out.push_back({r.value(0).toLongLong(), CStr(r.value(1))});
    return out;
}

// One of the three lists: the option table, its SKU column and its
// category map.
std::vector<NamedId> choices(Db& db, const char* table, const char* skuColumn, const char* mapTable,
                             const char* mapColumn, qint64 styleId, StyleChoiceRule rule)
{
    // In the template, %5 adds the choice's own InActive = 0 test only under the active rule. %6
    // picks the SKU test: not inactive, where a null Inactive counts as active, or a RetailPrice
    // other than 0. Both subqueries share the one :style binding.
    const bool priced = rule == StyleChoiceRule::PricedSkus;
    return named(db,
                 QStringLiteral("SELECT ID, Name FROM %1 WHERE %5 ID IN (SELECT %2 FROM ItemDetail "
                                "WHERE ItemID = :style AND %6) AND ID IN (SELECT %4 "
                                "FROM %3 WHERE CategoryID IN (SELECT CategoryID FROM Item WHERE ID = :style)) ORDER BY Name")
                     .arg(QLatin1String(table), QLatin1String(skuColumn), QLatin1String(mapTable),
                          QLatin1String(mapColumn),
                          priced ? QString() : QStringLiteral("InActive = 0 AND"),
                          priced ? QStringLiteral("RetailPrice <> 0")
                                 : QStringLiteral("COALESCE(ItemDetail.Inactive, 0) = 0")),
                 {{":style", styleId}});
}
} // namespace

std::vector<ScheduleStyle> ScheduleStyles(Db& db)
{
    std::vector<ScheduleStyle> out;
    // A style with no stored AverageRunTime gets 0 through COALESCE.
    for (const Row& r : db.all(QStringLiteral("SELECT ID, Name, COALESCE(AverageRunTime, 0) FROM Item ORDER BY Name")))
        out.push_back({r.value(0).toLongLong(), CStr(r.value(1)), r.value(2).toDouble()});
    return out;
}

StyleChoices ChoicesOfStyle(Db& db, qint64 styleId, StyleChoiceRule rule)
{
    StyleChoices c;
    c.bodyFabrics = choices(db, "ItemSize1", "Size1ID", "ItemSize1CategoryMap", "ItemSize1ID", styleId, rule);
    c.pillowFabrics = choices(db, "ItemSize2", "Size2ID", "ItemSize2CategoryMap", "ItemSize2ID", styleId, rule);
    c.misc = choices(db, "ItemColor", "ColorID", "ItemColorCategoryMap", "ItemColorID", styleId, rule);
    return c;
}

std::vector<NamedId> CustomersByName(Db& db) { return named(db, QStringLiteral("SELECT ID, Name FROM Customer ORDER BY Name")); }

std::vector<NamedId> LocationsByName(Db& db) { return named(db, QStringLiteral("SELECT ID, Name FROM Location ORDER BY Name")); }

} // namespace oe
