/*
 * Reads and writes kits and style groups through the Db wrapper. Kit lists come from plain queries
 * whose rows become IdName pairs with "Name -- Description" text. SaveKit and DeleteKit each run
 * their statements in one transaction, keyed by kit name. Style groups are listed, loaded by ID,
 * and saved by an insert or an update depending on whether the record's ID is 0.
 */
#include "items/Kits.h"

namespace oe {

namespace {

QString choiceText(const QVariant& name, const QVariant& description)
{
    // A null name or description gives empty text, so a row with neither shows just " -- ".
    return name.toString() + QStringLiteral(" -- ") + description.toString();
}

} // namespace

QStringList KitNames(Db& db)
{
    QStringList out;
    Query q = db.prepare(QStringLiteral("SELECT KitName FROM Kit ORDER BY KitName"));
    q.exec();
    while (q.next())
        out << q.value(0).toString();
    return out;
}

std::vector<IdName> KitStyleChoices(Db& db)
{
    std::vector<IdName> out;
    // Sorting on ID after Name keeps styles of one name in a stable order.
    Query q = db.prepare(QStringLiteral("SELECT ID,Name,Description FROM Item WHERE InActive = 0 ORDER BY Name,ID"));
    q.exec();
    while (q.next())
        out.push_back({q.value(0).toLongLong(), choiceText(q.value(1), q.value(2))});
    return out;
}

std::vector<IdName> KitStyles(Db& db, const QString& kitName)
{
    std::vector<IdName> out;
    // The LEFT JOIN keeps kit rows whose style is gone, and the CASE sorts those first. The rest
    // sort by name, then by KitItems.ID, which keeps list order among styles of one name.
    Query q = db.prepare(QStringLiteral(
        "SELECT KitItems.ItemID,Item.Name,Item.Description FROM Kit JOIN KitItems ON Kit.KitName = KitItems.KitName "
        "LEFT JOIN Item ON KitItems.ItemID = Item.ID WHERE Kit.KitName = :name AND KitItems.ItemID IS NOT NULL "
        "ORDER BY CASE WHEN Item.Name IS NULL THEN 0 ELSE 1 END,Item.Name,KitItems.ID"));
    q.bind(QStringLiteral(":name"), kitName).exec();
    while (q.next())
        out.push_back({q.value(0).toLongLong(), choiceText(q.value(1), q.value(2))});
    return out;
}

KitSaveResult SaveKit(Db& db, const QString& kitName, const QList<qint64>& styleIds, const QString& user,
                      const QDateTime& now)
{
    if (kitName.isEmpty() || styleIds.isEmpty())
        return KitSaveResult::Required;
    // ON CONFLICT DO NOTHING leaves an existing kit's entered stamp and status as they were, so
    // only its style rows are replaced. The delete must run before the inserts, or the old styles
    // would stay beside the new ones.
    db.transact([&] {
        db.exec(QStringLiteral("INSERT INTO Kit (KitName,EnteredDate,EnteredBy,Status,DateAdded) "
                               "VALUES (:name,:now,:user,'Active',:today) ON CONFLICT (KitName) DO NOTHING"),
                {{QStringLiteral(":name"), kitName},
                 {QStringLiteral(":now"), now},
                 {QStringLiteral(":user"), user},
                 {QStringLiteral(":today"), now.date()}});
        db.exec(QStringLiteral("DELETE FROM KitItems WHERE KitName = :name"), {{QStringLiteral(":name"), kitName}});
        for (qint64 id : styleIds)
            db.exec(QStringLiteral("INSERT INTO KitItems (KitName,ItemID) VALUES (:name,:id)"),
                    {{QStringLiteral(":name"), kitName}, {QStringLiteral(":id"), id}});
    });
    return KitSaveResult::Saved;
}

void DeleteKit(Db& db, const QString& kitName)
{
    db.transact([&] {
        db.exec(QStringLiteral("DELETE FROM Kit WHERE KitName = :name"), {{QStringLiteral(":name"), kitName}});
        db.exec(QStringLiteral("DELETE FROM KitItems WHERE KitName = :name"), {{QStringLiteral(":name"), kitName}});
    });
}

// ---- style groups

std::vector<IdName> StyleGroupList(Db& db)
{
    return IdNames(db, QStringLiteral("SELECT ID,Name FROM StyleGroup ORDER BY Name,ID"));
}

std::optional<StyleGroupRecord> LoadStyleGroup(Db& db, qint64 id)
{
    const auto r = db.one(QStringLiteral("SELECT ID,Name,SKUPrefix FROM StyleGroup WHERE ID = :id"),
                          {{QStringLiteral(":id"), id}});
    if (!r)
        return std::nullopt;
    return StyleGroupRecord{r->value(0).toLongLong(), r->value(1).toString(), r->value(2).toString()};
}

StyleGroupSaveResult SaveStyleGroup(Db& db, const StyleGroupRecord& in, qint64* id)
{
    if (in.Name.isEmpty())
        return StyleGroupSaveResult::NameRequired;
    // A null prefix is written as empty text. The insert takes only the first two params, since
    // its statement has no :id.
    const Params p{{QStringLiteral(":name"), in.Name},
                   {QStringLiteral(":prefix"), in.SKUPrefix.isNull() ? QStringLiteral("") : in.SKUPrefix},
                   {QStringLiteral(":id"), in.ID}};
    // An update reports back the ID passed in, and an insert reports the ID that the insert
    // returns.
    qint64 saved = in.ID;
    db.transact([&] {
        if (in.ID)
            db.exec(QStringLiteral("UPDATE StyleGroup SET Name=:name,SKUPrefix=:prefix WHERE ID=:id"), p);
        else
            saved = db.insert(QStringLiteral("INSERT INTO StyleGroup (Name,SKUPrefix) VALUES (:name,:prefix)"),
                              {p[0], p[1]});
    });
    if (id)
        *id = saved;
    return StyleGroupSaveResult::Saved;
}

} // namespace oe
