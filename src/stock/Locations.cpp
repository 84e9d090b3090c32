/*
 * Lists, reads and saves stock locations, and lists the states. Reads turn NULL into empty text
 * through CStr. SaveLocation writes the name first (inserting when the ID is 0) and then each
 * non-empty address column in its own UPDATE, all inside one transaction.
 */
#include "stock/Locations.h"

#include "runtime/Format.h"

namespace oe::stock {

std::vector<LocationListEntry> LocationList(Db& db)
{
    std::vector<LocationListEntry> out;
    for (const Row& r : db.all(QStringLiteral("SELECT ID, Name FROM Location ORDER BY Name")))
        out.push_back({r.value(0).toLongLong(), CStr(r.value(1))});
    return out;
}

std::optional<LocationInput> LoadLocation(Db& db, qint64 id)
{
    // SELECT * is read by column name below, so the column order does not matter.
    const auto r = db.one(QStringLiteral("SELECT * FROM Location WHERE ID = :id"), {{":id", id}});
    if (!r)
        return std::nullopt;
    LocationInput l;
    l.ID = (*r)["ID"].toLongLong();
    l.Name = CStr((*r)["Name"]);
    l.Address1 = CStr((*r)["Address1"]);
    l.Address2 = CStr((*r)["Address2"]);
    l.City = CStr((*r)["City"]);
    l.State = CStr((*r)["State"]);
    l.Zip = CStr((*r)["Zip"]);
    return l;
}

LocationSaveResult SaveLocation(Db& db, const LocationInput& in, qint64* idOut)
{
    // An empty name is refused before any write is made.
    if (in.Name.isEmpty())
        return LocationSaveResult::NameRequired;
    qint64 id = in.ID;
    db.transact([&] {
        // An ID of 0 inserts a new row and takes its new ID; any other ID updates that row's name.
        id = in.ID;
        if (id == 0)
            id = db.insert(QStringLiteral("INSERT INTO Location (Name) VALUES (:n)"), {{":n", in.Name}});
        else
            db.exec(QStringLiteral("UPDATE Location SET Name = :n WHERE ID = :id"), {{":n", in.Name}, {":id", id}});
        // Each non-empty box gets its own UPDATE, so an empty box leaves the stored value (or NULL
        // on a new row) as it is.
        const std::pair<const char*, const QString*> others[] = {{"Address1", &in.Address1}, {"Address2", &in.Address2},
                                                                  {"City", &in.City},         {"State", &in.State},
                                                                  {"Zip", &in.Zip}};
        for (const auto& [column, value] : others)
            if (!value->isEmpty())
                db.exec(QStringLiteral("UPDATE Location SET %1 = :v WHERE ID = :id").arg(QLatin1String(column)),
                        {{":v", *value}, {":id", id}});
    });
    // On an insert, idOut receives the new ID; it may be null.
    if (idOut)
        *idOut = id;
    return LocationSaveResult::Saved;
}

QStringList StateList(Db& db)
{
    QStringList out;
    for (const Row& r : db.all(QStringLiteral("SELECT State FROM State ORDER BY State")))
        out << CStr(r.value(0));
    return out;
}

} // namespace oe::stock
