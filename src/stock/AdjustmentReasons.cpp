/*
 * Reads and writes AdjustmentReason rows: a list by name, one row by ID, and a save that inserts
 * or renames inside a transaction, stamped with the current user and clock time.
 */
#include "stock/AdjustmentReasons.h"

#include "app/MainMod.h"
#include "runtime/Clock.h"

namespace oe::stock {

std::vector<IdName> AdjustmentReasonList(Db& db)
{
    return IdNames(db, QStringLiteral("SELECT ID, Name FROM AdjustmentReason ORDER BY Name, ID"));
}

std::optional<IdName> LoadAdjustmentReason(Db& db, qint64 id)
{
    // No matching row gives an empty optional.
    const auto r = db.one(QStringLiteral("SELECT ID, Name FROM AdjustmentReason WHERE ID = :id"), {{":id", id}});
    if (!r)
        return std::nullopt;
    return IdName{r->value(0).toLongLong(), r->value(1).toString()};
}

qint64 SaveAdjustmentReason(Db& db, qint64 id, const QString& name)
{
    qint64 saved = 0;
    // The name is trimmed once for both insert and update, so a name of only spaces is saved
    // empty.
    const QString trimmed = name.trimmed();
    db.transact([&] {
        const QDateTime now = Clock::now();
        const QString& user = MainMod::CurrentUserName;
        if (id == 0) {
            // Entered and Edited stamps get the same user and time; saved becomes the new row's
            // ID.
            saved = db.insert(QStringLiteral("INSERT INTO AdjustmentReason (Name, EnteredBy, EnteredDate, EditedBy, EditedDate) "
                                             "VALUES (:n, :by, :at, :by, :at)"),
                              {{":n", trimmed}, {":by", user}, {":at", now}});
            return;
        }
        // saved is the given ID when exec reports success, otherwise 0.
        saved = db.exec(QStringLiteral("UPDATE AdjustmentReason SET Name = :n, EditedBy = :by, EditedDate = :at WHERE ID = :id"),
                        {{":n", trimmed}, {":by", user}, {":at", now}, {":id", id}})
            ? id
            : 0;
    });
    return saved;
}

} // namespace oe::stock
