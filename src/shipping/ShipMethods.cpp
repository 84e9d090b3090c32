/*
 * Reads and saves ship methods. Save checks the SCAC length first, then whether a chosen method
 * was renamed, then either adds a new method or updates the chosen one, and answers which case
 * happened.
 */
#include "shipping/ShipMethods.h"

#include "runtime/Format.h"

namespace oe::shipping {

QStringList ShipMethodNames(Db& db)
{
    QStringList out;
    for (const Row& r : db.all(QStringLiteral("SELECT Name FROM ShipMethod ORDER BY Name")))
        out << CStr(r.value(0));
    return out;
}

std::optional<ShipMethodRow> LoadShipMethod(Db& db, const QString& name)
{
    const auto r = db.one(QStringLiteral("SELECT Name, SCAC, ShipMethodCode, InActive FROM ShipMethod WHERE Name = :name"),
                          {{":name", name}});
    if (!r)
        return std::nullopt;
    return ShipMethodRow{CStr(r->value(0)), CStr(r->value(1)), CStr(r->value(2)), toFlag(r->value(3))};
}

ShipMethodSave SaveShipMethod(Db& db, const ShipMethodInput& in)
{
    // The SCAC must be four characters as typed, before upper-casing: "abcd" passes and is stored
    // as "ABCD".
    if (in.scac.size() != 4)
        return ShipMethodSave::ScacLength;
    // A chosen method cannot be renamed: the name on screen must still equal the chosen one.
    if (!in.selected.isEmpty() && in.name != in.selected)
        return ShipMethodSave::NameChanged;
    const Params values{{":scac", in.scac.toUpper()}, {":code", in.code}, {":inactive", in.inactive}};
    if (in.selected.isEmpty()) {
        // A name of blanks alone would be stored as an empty name.
        const QString name = in.name.trimmed();
        if (name.isEmpty())
            return ShipMethodSave::NameRequired;
        Params p = values;
        p.emplace_back(":name", name);
        // ON CONFLICT on the unique Name makes a second add of one name insert nothing. exec's
        // count of 1 tells an add apart from an existing name.
        const qint64 added = db.exec(QStringLiteral("INSERT INTO ShipMethod (Name, SCAC, ShipMethodCode, InActive)"
                                                    " VALUES (:name, :scac, :code, :inactive) ON CONFLICT (Name) DO NOTHING"),
                                     p);
        return added == 1 ? ShipMethodSave::Saved : ShipMethodSave::AlreadyExists;
    }
    Params p = values;
    p.emplace_back(":name", in.selected);
    const qint64 changed = db.exec(QStringLiteral("UPDATE ShipMethod SET SCAC = :scac, ShipMethodCode = :code,"
                                                  " InActive = :inactive WHERE Name = :name"),
                                   p);
    // A count of 0 means the chosen name no longer has a row.
    return changed > 0 ? ShipMethodSave::Saved : ShipMethodSave::NotFound;
}

} // namespace oe::shipping
