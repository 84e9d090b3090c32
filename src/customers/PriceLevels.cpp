/*
 * Reads, lists and writes rows of PriceLevel for the price level screen. The list and the load
 * shape rows for display. The save checks the name, then inserts or updates inside one transaction
 * and stamps the audit columns with the clock and the signed-in user.
 */
#include "customers/PriceLevels.h"

#include "app/MainMod.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/SharedProcs.h"

namespace oe {

std::vector<PriceLevelEntry> PriceLevelList(Db& db)
{
    std::vector<PriceLevelEntry> out;
    // Names may repeat, so ID breaks ties and keeps the order stable between loads.
    Query q = db.prepare(QStringLiteral("SELECT ID, Name FROM PriceLevel ORDER BY Name, ID"));
    q.exec();
    while (q.next())
        out.push_back({q.value(0).toLongLong(), q.value(1).toString()});
    return out;
}

std::optional<PriceLevelFields> LoadPriceLevel(Db& db, qint64 id)
{
    const auto r = db.one(QStringLiteral("SELECT ID, Name, Amount FROM PriceLevel WHERE ID = :id"), {{":id", id}});
    if (!r)
        return std::nullopt;
    // The amount comes back as text for the screen's box, e.g. 2.5 shows as "2.50".
    return PriceLevelFields{r->value(0).toLongLong(), r->value(1).toString(),
                            Format(r->value(2).toDouble(), QStringLiteral("0.00"))};
}

PriceLevelSaveResult SavePriceLevel(Db& db, qint64 id, const QString& name, const QString& amount, qint64* savedId)
{
    if (name.isEmpty())
        return PriceLevelSaveResult::NameRequired;
    PriceLevelSaveResult result = PriceLevelSaveResult::Saved;
    db.transact([&] {
        result = PriceLevelSaveResult::Saved;
        const QDateTime now = Clock::now();
        Params p{{":n", name.trimmed()}, {":a", ToDouble(amount)}, {":d", now}, {":by", MainMod::CurrentUserName}};
        if (id == 0) {
            const qint64 made = db.insert(QStringLiteral("INSERT INTO PriceLevel (Name, Amount, EnteredDate, EnteredBy, "
                                                         "EditedDate, EditedBy) VALUES (:n, :a, :d, :by, :d, :by)"),
                                          p);
            if (savedId)
                *savedId = made;
            // Insert always succeeds here, so result stays Saved.
            return;
        }
        p.emplace_back(QStringLiteral(":id"), id);
        // exec answers the rows changed; 0 means the level was deleted meanwhile, and savedId is
        // then left untouched.
        if (db.exec(QStringLiteral("UPDATE PriceLevel SET Name = :n, Amount = :a, EditedDate = :d, EditedBy = :by "
                                   "WHERE ID = :id"),
                    p) == 0)
            result = PriceLevelSaveResult::NotFound;
        else if (savedId)
            *savedId = id;
    });
    return result;
}

} // namespace oe
