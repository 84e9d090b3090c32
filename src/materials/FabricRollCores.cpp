/*
 * Loads and saves one FabricRollCore row for the core screen. The save writes inside one
 * transaction and reports the row's ID through idOut.
 */
#include "materials/FabricRollCores.h"

#include "app/MainMod.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/SharedProcs.h"

namespace oe {

std::optional<FabricRollCore> LoadFabricRollCore(Db& db, qint64 id)
{
    const auto r = db.one(QStringLiteral("SELECT ID, Name, Weight, InActive FROM FabricRollCore WHERE ID = :id"),
                          {{":id", id}});
    if (!r)
        return std::nullopt;
    FabricRollCore c;
    c.ID = r->value(0).toLongLong();
    c.Name = CStr(r->value(1));
    c.Weight = r->value(2).toDouble();
    // Any nonzero stored value reads as inactive.
    c.InActive = r->value(3).toLongLong() != 0;
    return c;
}

FabricRollCoreSaveResult SaveFabricRollCore(Db& db, qint64 id, const QString& name, const QString& weightText,
                                            bool inActive, qint64* idOut)
{
    // The check runs on the untrimmed text, so a name of blanks passes and is stored empty after
    // trimming.
    if (name.isEmpty() || weightText.isEmpty())
        return FabricRollCoreSaveResult::NameAndWeightRequired;
    qint64 saved = 0;
    db.transact([&] {
        const QDateTime now = Clock::now();
        // One parameter list serves both statements; on insert :at and :by fill both the entry and
        // edit stamps.
        Params p = {{":n", name.trimmed()},
                    {":w", ToDouble(weightText)},
                    {":i", inActive ? 1 : 0},
                    {":at", now},
                    {":by", MainMod::CurrentUserName.isNull() ? QStringLiteral("") : MainMod::CurrentUserName}};
        saved = id;
        if (saved == 0) {
            saved = db.insert(QStringLiteral("INSERT INTO FabricRollCore (Name, Weight, InActive, EnteredDate, "
                                             "EnteredBy, EditedDate, EditedBy) VALUES (:n, :w, :i, :at, :by, :at, :by)"),
                              p);
        } else {
            // :id is added only for the update; the insert has no such placeholder.
            p.push_back({":id", saved});
            db.exec(QStringLiteral("UPDATE FabricRollCore SET EditedDate = :at, EditedBy = :by, Name = :n, "
                                   "Weight = :w, InActive = :i WHERE ID = :id"),
                    p);
        }
    });
    // idOut gets the new row's ID on insert and the given id on update.
    if (idOut)
        *idOut = saved;
    return FabricRollCoreSaveResult::Saved;
}

} // namespace oe
