/*
 * Reads and writes the three option lists a SKU is built from, and the style categories they are
 * offered in. The three lists share one code path: each function looks up the list's OptionTraits
 * and passes its statement through sql(), which puts in that list's table and column names. Saves
 * update by ID and fall back to an insert when no row changed, then rewrite the option's category
 * map. Deletes check for SKUs using the option first, and the check and the deletes run in one
 * transaction.
 */
#include "items/StyleOptions.h"

#include "runtime/Format.h"
#include "runtime/SharedProcs.h"

namespace oe {

namespace {

// Fields follow OptionTraits: table, map table, map column, SKU column, whether a CleanCode column
// exists, permission, delete question and in-use message. Only the two fabric lists have a
// CleanCode column.
const OptionTraits kSize1{"ItemSize1", "ItemSize1CategoryMap", "ItemSize1ID", "Size1ID", true, "Item Size 1 Entry",
                          "Are you sure you want to permanently remove this Body Fabric? This cannot be undone.",
                          "Cannot Delete the selected Body Fabric because it is used on the following styles: "};
const OptionTraits kSize2{"ItemSize2", "ItemSize2CategoryMap", "ItemSize2ID", "Size2ID", true, "Item Size 2 Entry",
                          "Are you sure you want to permanently remove this Pillow Fabric? This cannot be undone.",
                          "Cannot Delete the selected Pillow Fabric because it is used on the following styles: "};
const OptionTraits kColor{"ItemColor", "ItemColorCategoryMap", "ItemColorID", "ColorID", false, "Item Color Entry",
                          "Are you sure you want to permanently remove this Misc Item? This cannot be undone.",
                          "Cannot Delete the selected Misc Item because it is used on the following styles: "};

// Statement text with the list's own table and column names put in for
// %T (table), %M (map table), %C (map column) and %S (SKU column). Only
// these fixed names are ever put into SQL text; values are bound.
QString sql(OptionKind kind, const char* text)
{
    // An out-of-range kind falls back to the Size1 names in Traits, so the text always gets real
    // table names.
    const OptionTraits& t = Traits(kind);
    // Each placeholder is replaced everywhere it occurs. For example, "%C" appears twice in the
    // category-map insert and both are replaced.
    QString s = QString::fromLatin1(text);
    s.replace(QLatin1String("%T"), QLatin1String(t.table));
    s.replace(QLatin1String("%M"), QLatin1String(t.mapTable));
    s.replace(QLatin1String("%C"), QLatin1String(t.mapColumn));
    s.replace(QLatin1String("%S"), QLatin1String(t.skuColumn));
    return s;
}

// Column 0 is read as the ID and column 1 as the name, so every query passed here must select ID
// first and Name second.
std::vector<IdName> idNames(const std::vector<Row>& rows)
{
    std::vector<IdName> out;
    out.reserve(rows.size());
    for (const Row& r : rows)
        out.push_back({r.value(0).toLongLong(), r.value(1).toString()});
    return out;
}

} // namespace

// Same shape as idNames, but it runs a caller's own statement with bound parameters instead of a
// fixed one.
std::vector<IdName> IdNames(Db& db, const QString& sql, const Params& params)
{
    std::vector<IdName> out;
    Query q = db.prepare(sql);
    q.bind(params).exec();
    while (q.next())
        out.push_back({q.value(0).toLongLong(), q.value(1).toString()});
    return out;
}

namespace {

// A NULL column becomes an empty optional rather than 0, so LoadCategory can keep "never entered"
// apart from a stored zero.
std::optional<double> optionalNumber(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toDouble();
}

bool nameFree(Db& db, OptionKind kind, qint64 id, const QString& name)
{
    // A new option (ID 0) is passed as an empty string instead of "0", so the check has no row of
    // its own to exclude.
    const QString rowId = id ? QString::number(id) : QString();
    switch (kind) {
    case OptionKind::Size1: return IsSize1NameFree(db, rowId, name);
    case OptionKind::Size2: return IsSize2NameFree(db, rowId, name);
    case OptionKind::Color: return IsColorNameFree(db, rowId, name);
    }
    // Only reached for a value outside the three kinds; such a name is treated as taken.
    return false;
}

} // namespace

const OptionTraits& Traits(OptionKind kind)
{
    switch (kind) {
    case OptionKind::Size1: return kSize1;
    case OptionKind::Size2: return kSize2;
    case OptionKind::Color: return kColor;
    }
    // Only reached for a value outside the enum; Size1's traits are answered so callers never get
    // a dangling reference.
    return kSize1;
}

std::vector<IdName> OptionList(Db& db, OptionKind kind, bool showInactives)
{
    // Without inactive rows, only rows with InActive equal to 0 are listed. A NULL InActive is
    // left out as well.
    return idNames(db.all(sql(kind, showInactives ? "SELECT ID,Name FROM %T ORDER BY Name"
                                                  : "SELECT ID,Name FROM %T WHERE InActive=0 ORDER BY Name")));
}

std::vector<IdName> CategoryOptions(Db& db, OptionKind kind, qint64 categoryId)
{
    // An option shows for a category only when it is active and has a map row for that category.
    // For example, an option mapped to categories 3 and 5 appears for 3 and 5 and nowhere else.
    return idNames(db.all(sql(kind, "SELECT ID,Name FROM %T WHERE InActive=0 AND ID IN "
                                    "(SELECT %C FROM %M WHERE CategoryID = :c) ORDER BY Name"),
                          {{":c", categoryId}}));
}

std::optional<OptionRecord> LoadOption(Db& db, OptionKind kind, qint64 id)
{
    // SELECT * is used because the columns differ by list; CleanCode is only read where traits say
    // it exists.
    const auto r = db.one(sql(kind, "SELECT * FROM %T WHERE ID = :id"), {{":id", id}});
    if (!r)
        return std::nullopt;
    OptionRecord o;
    o.ID = r->value("ID").toLongLong();
    o.Name = r->value("Name").toString();
    o.Description = r->value("Description").toString();
    if (Traits(kind).hasCleanCode)
        o.CleanCode = r->value("CleanCode").toString();
    // A NULL vendor leaves VendorID empty instead of setting it to 0.
    if (!r->isNull("VendorID"))
        o.VendorID = r->value("VendorID").toLongLong();
    o.InActive = toFlag(r->value("InActive"));
    // Categories come back in map-row ID order, which is the order they were written by
    // SaveOption.
    for (const Row& m : db.all(sql(kind, "SELECT CategoryID FROM %M WHERE %C = :id ORDER BY ID"), {{":id", id}}))
        o.Categories.append(m.value(0).toLongLong());
    return o;
}

OptionSaveResult SaveOption(Db& db, OptionKind kind, const OptionRecord& in, qint64* id)
{
    // The empty check runs on the untrimmed text, before the name check, so NameRequired wins over
    // NameInUse.
    if (in.Name.isEmpty())
        return OptionSaveResult::NameRequired;
    // The name is stored trimmed, so the trimmed name is the one checked.
    if (!nameFree(db, kind, in.ID, in.Name.trimmed()))
        return OptionSaveResult::NameInUse;
    const bool clean = Traits(kind).hasCleanCode;
    qint64 saved = 0;
    // The row and its category map are written together, so a failure leaves neither changed.
    db.transact([&] {
        // An empty VendorID is bound as a typed NULL integer rather than 0, matching how
        // LoadOption reads it back.
        Params p{{":name", in.Name.trimmed()},
                 {":desc", in.Description},
                 {":vendor", in.VendorID ? QVariant(*in.VendorID) : QVariant(QMetaType(QMetaType::LongLong))},
                 {":inactive", in.InActive}};
        // :clean is only bound for lists whose statements use it.
        if (clean)
            p.push_back({":clean", in.CleanCode});
        saved = in.ID;
        qint64 changed = 0;
        // The ID is added to a copy of p, so the insert below is still given exactly the columns
        // it names.
        if (saved)
            changed = db.exec(sql(kind, clean ? "UPDATE %T SET Name=:name,Description=:desc,CleanCode=:clean,"
                                                "VendorID=:vendor,InActive=:inactive WHERE ID=:id"
                                              : "UPDATE %T SET Name=:name,Description=:desc,"
                                                "VendorID=:vendor,InActive=:inactive WHERE ID=:id"),
                              [&] { Params q = p; q.push_back({":id", saved}); return q; }());
        // A row deleted elsewhere since it was shown is added again.
        if (!changed)
            saved = db.insert(sql(kind, clean ? "INSERT INTO %T (Name,Description,CleanCode,VendorID,InActive) "
                                                "VALUES (:name,:desc,:clean,:vendor,:inactive)"
                                              : "INSERT INTO %T (Name,Description,VendorID,InActive) "
                                                "VALUES (:name,:desc,:vendor,:inactive)"),
                              p);
        // The map is rebuilt from scratch: every old row for this option is removed, then one row
        // is added per category.
        db.exec(sql(kind, "DELETE FROM %M WHERE %C = :id"), {{":id", saved}});
        QList<qint64> done;
        for (qint64 c : in.Categories) {
            // Duplicate categories are written once. For example, Categories {3,5,3} gives map
            // rows for 3 and 5 only.
            if (done.contains(c))
                continue;
            done.append(c);
            db.exec(sql(kind, "INSERT INTO %M (%C,CategoryID) VALUES (:id,:c)"), {{":id", saved}, {":c", c}});
        }
    });
    // id is only written after the transaction has run.
    if (id)
        *id = saved;
    return OptionSaveResult::Saved;
}

QStringList OptionUsage(Db& db, OptionKind kind, qint64 id)
{
    QStringList lines;
    // The LEFT JOINs keep a SKU whose style or option row is missing; the missing name prints as
    // an empty part of its line.
    const auto rows = db.all(
        sql(kind, "SELECT Item.Name AS StyleName,ItemSize1.Name AS BodyFabric,ItemSize2.Name AS PillowFabric,"
                  "ItemColor.Name AS Misc FROM ItemDetail LEFT JOIN Item ON ItemDetail.ItemID=Item.ID "
                  "LEFT JOIN ItemSize1 ON ItemDetail.Size1ID=ItemSize1.ID "
                  "LEFT JOIN ItemSize2 ON ItemDetail.Size2ID=ItemSize2.ID "
                  "LEFT JOIN ItemColor ON ItemDetail.ColorID=ItemColor.ID WHERE ItemDetail.%S = :id "
                  "ORDER BY Item.Name,ItemSize1.Name,ItemSize2.Name,ItemColor.Name"),
        {{":id", id}});
    for (const Row& r : rows)
        lines << r.value(0).toString() + QStringLiteral(" - ") + r.value(1).toString() + QStringLiteral(" / ") +
                     r.value(2).toString() + QStringLiteral(" / ") + r.value(3).toString();
    return lines;
}

QStringList DeleteOption(Db& db, OptionKind kind, qint64 id)
{
    QStringList usage;
    // The usage check runs inside the same transaction as the deletes, so nothing is deleted once
    // any SKU uses the option.
    db.transact([&] {
        usage = OptionUsage(db, kind, id);
        if (!usage.isEmpty())
            return;
        // Map rows are removed before the option row they point to.
        db.exec(sql(kind, "DELETE FROM %M WHERE %C = :id"), {{":id", id}});
        db.exec(sql(kind, "DELETE FROM %T WHERE ID = :id"), {{":id", id}});
    });
    return usage;
}

// ---- style categories

std::vector<IdName> CategoryList(Db& db)
{
    // Every category is listed, ordered by name; there is no inactive filter here.
    return idNames(db.all(QStringLiteral("SELECT ID,Name FROM ItemCategory ORDER BY Name")));
}

std::optional<CategoryRecord> LoadCategory(Db& db, qint64 id)
{
    const auto r = db.one(QStringLiteral("SELECT * FROM ItemCategory WHERE ID = :id"), {{":id", id}});
    if (!r)
        return std::nullopt;
    CategoryRecord c;
    c.ID = r->value("ID").toLongLong();
    c.Name = r->value("Name").toString();
    // The four numbers stay empty when NULL, so a blank field reloads blank.
    c.Weight = optionalNumber(r->value("Weight"));
    c.ShipperRate = optionalNumber(r->value("ShipperRate"));
    c.CheckerRate = optionalNumber(r->value("CheckerRate"));
    c.LoadUnits = optionalNumber(r->value("LoadUnits"));
    return c;
}

CategorySaveResult SaveCategory(Db& db, const CategoryInput& in, qint64* id)
{
    // As in SaveOption, the empty check is made on the untrimmed name.
    if (in.Name.isEmpty())
        return CategorySaveResult::NameRequired;
    // A weight that is typed but not a number is stored as 0. For example, "12.5" stores 12.5 and
    // "abc" stores 0.
    double weight = 0;
    if (!in.Weight.isEmpty() && !ParseNumber(in.Weight, &weight))
        weight = 0;
    const Params p{{":name", in.Name.trimmed()},
                   {":weight", weight},
                   {":shipper", ToDouble(in.ShipperRate)},
                   {":checker", ToDouble(in.CheckerRate)},
                   {":load", ToDouble(in.LoadUnits)}};
    // saved is set again inside the body, so its result depends only on in.ID.
    qint64 saved = in.ID;
    db.transact([&] {
        saved = in.ID;
        qint64 changed = 0;
        if (saved) {
            Params q = p;
            q.push_back({":id", saved});
            changed = db.exec(QStringLiteral("UPDATE ItemCategory SET Name=:name,Weight=:weight,ShipperRate=:shipper,"
                                             "CheckerRate=:checker,LoadUnits=:load WHERE ID=:id"),
                              q);
        }
        // Both a new category (ID 0) and an update that matched no row end in an insert, whose new
        // ID is answered.
        if (!changed)
            saved = db.insert(QStringLiteral("INSERT INTO ItemCategory (Name,Weight,ShipperRate,CheckerRate,LoadUnits) "
                                             "VALUES (:name,:weight,:shipper,:checker,:load)"),
                              p);
    });
    if (id)
        *id = saved;
    return CategorySaveResult::Saved;
}

} // namespace oe
