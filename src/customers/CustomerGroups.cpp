/*
 * Reads and writes the CustomerGroupField table: a list of groups ordered by name, one group
 * loaded as text for the screen, and a save that inserts or updates a group in one transaction.
 * LoadGroup keeps the stored SNNext counter as a raw variant. SaveGroup then asks snNextChanged
 * whether the user altered that counter. On an update it writes the counter only while the row
 * still holds the loaded value. SerialNumberOf turns every serial-number box into the whole number
 * that both the save and that comparison use. Renaming a group also rewrites the group name its
 * customers hold.
 */
#include "customers/CustomerGroups.h"

#include "app/MainMod.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/SharedProcs.h"

#include <cmath>

namespace oe {

// Ordering by Name and then ID keeps groups that share a name in a fixed order.
std::vector<GroupListEntry> GroupList(Db& db)
{
    std::vector<GroupListEntry> out;
    Query q = db.prepare(QStringLiteral("SELECT ID, Name FROM CustomerGroupField ORDER BY Name, ID"));
    q.exec();
    while (q.next())
        out.push_back({q.value(0).toLongLong(), q.value(1).toString()});
    return out;
}

namespace {

// A NULL column becomes an empty QString; any other value goes through CStr.
QString numberText(const QVariant& v) { return v.isNull() ? QString() : CStr(v); }

} // namespace

std::optional<GroupFields> LoadGroup(Db& db, qint64 id)
{
    const auto r = db.one(QStringLiteral("SELECT ID, Name, ShipHold, ProductionHold, LabelData, SNStart, SNEnd, SNNext "
                                         "FROM CustomerGroupField WHERE ID = :id"),
                          {{":id", id}});
    // An unknown ID answers an empty optional rather than a default group.
    if (!r)
        return std::nullopt;
    GroupFields g;
    g.ID = r->value(0).toLongLong();
    g.Name = r->value(1).toString();
    g.ShipHold = toFlag(r->value(2));
    g.ProductionHold = toFlag(r->value(3));
    g.LabelData = r->value(4).toString();
    g.SNStart = numberText(r->value(5));
    g.SNEnd = numberText(r->value(6));
    g.SNNext = numberText(r->value(7));
    // The variant is kept as read, not as text, so a NULL counter stays distinct from a stored
    // number. snNextChanged can then compare numbers instead of strings.
    g.SNNextLoaded = r->value(7);
    return g;
}

qint64 SerialNumberOf(const QString& text)
{
    const double d = ToDouble(text);
    // Values that are not finite, or whose size reaches 9e18, answer 0, which keeps llround inside
    // qint64 (its maximum is about 9.22e18). llround rounds halves away from zero: a box read as
    // 12.5 gives 13, and -2.5 gives -3.
    return std::isfinite(d) && std::abs(d) < 9e18 ? qint64(std::llround(d)) : 0;
}

namespace {

// The user changed the Next SN box from the counter as loaded.
bool snNextChanged(const GroupInput& in)
{
    // With Edit unticked the counter is never written, whatever the box holds.
    if (!in.EditSNNext)
        return false;
    // When no counter is stored, any non-blank text counts as a change and blanks do not.
    if (in.SNNextLoaded.isNull())
        return !in.SNNext.trimmed().isEmpty();
    // The comparison is by whole number: with 100 loaded, a box read as 100.2 rounds to 100 and is
    // no change, while 101 is a change.
    return SerialNumberOf(in.SNNext) != in.SNNextLoaded.toLongLong();
}

} // namespace

GroupSaveOutcome SaveGroup(Db& db, const GroupInput& in)
{
    // Only an empty name is refused here. The trimmed name is what the uniqueness check and the
    // write use.
    if (in.Name.isEmpty())
        return {GroupSaveResult::NameRequired};
    const QString name = in.Name.trimmed();
    GroupSaveOutcome out;
    db.transact([&] {
        // The outcome is reset on entry, so each run of the body starts from Saved with id 0.
        out = {};
        // ID <> :id leaves out the group being saved, so keeping its own name is no clash.
        const qint64 taken = db.scalar(QStringLiteral("SELECT COUNT(*) FROM CustomerGroupField "
                                                      "WHERE Name = :n AND ID <> :id"),
                                       {{":n", name}, {":id", in.ID}})
                                 .toLongLong();
        if (taken > 0) {
            out.result = GroupSaveResult::NameInUse;
            return;
        }
        const QDateTime now = Clock::now();
        // This is decided once, before either branch, so the insert and the update agree on
        // whether SNNext is part of the statement.
        const bool writeNext = snNextChanged(in);
        Params p{{":n", name},
                 {":sh", in.ShipHold ? 1 : 0},
                 {":ph", in.ProductionHold ? 1 : 0},
                 {":ld", in.LabelData},
                 {":ss", SerialNumberOf(in.SNStart)},
                 {":se", SerialNumberOf(in.SNEnd)},
                 {":ed", now},
                 {":eb", MainMod::CurrentUserName}};
        if (in.ID == 0) {
            QString cols = QStringLiteral("Name, ShipHold, ProductionHold, LabelData, SNStart, SNEnd, EditedDate, "
                                          "EditedBy, EnteredDate, EnteredBy");
            // :ed and :eb appear twice, so a new group's entered and edited stamps carry the same
            // time and user.
            QString vals = QStringLiteral(":n, :sh, :ph, :ld, :ss, :se, :ed, :eb, :ed, :eb");
            // A new group gets SNNext only when a counter was typed; otherwise the column is left
            // out of the insert.
            if (writeNext) {
                cols += QStringLiteral(", SNNext");
                vals += QStringLiteral(", :next");
                p.emplace_back(QStringLiteral(":next"), SerialNumberOf(in.SNNext));
            }
            out.id = db.insert(QStringLiteral("INSERT INTO CustomerGroupField (%1) VALUES (%2)").arg(cols, vals), p);
        } else {
            p.emplace_back(QStringLiteral(":id"), in.ID);
            QString sql = QStringLiteral("UPDATE CustomerGroupField SET Name = :n, ShipHold = :sh, "
                                         "ProductionHold = :ph, LabelData = :ld, SNStart = :ss, SNEnd = :se, "
                                         "EditedDate = :ed, EditedBy = :eb");
            QString where = QStringLiteral(" WHERE ID = :id");
            if (writeNext) {
                // Another workstation prints labels and moves the counter on:
                // it is written only while it still holds what was loaded.
                sql += QStringLiteral(", SNNext = :next");
                p.emplace_back(QStringLiteral(":next"), SerialNumberOf(in.SNNext));
                // SQL's = never matches NULL, so a counter loaded as NULL needs IS NULL to keep
                // the guard.
                if (in.SNNextLoaded.isNull()) {
                    where += QStringLiteral(" AND SNNext IS NULL");
                } else {
                    where += QStringLiteral(" AND SNNext = :loaded");
                    p.emplace_back(QStringLiteral(":loaded"), in.SNNextLoaded.toLongLong());
                }
            }
            // Zero rows changed means either the row is gone or the SNNext guard failed. The extra
            // lookup tells the two apart, and the early return leaves out.id at 0.
            if (db.exec(sql + where, p) == 0) {
                const bool exists = db.one(QStringLiteral("SELECT ID FROM CustomerGroupField WHERE ID = :id"),
                                           {{":id", in.ID}})
                                        .has_value();
                out.result = exists ? GroupSaveResult::SNNextMoved : GroupSaveResult::NotFound;
                return;
            }
            out.id = in.ID;
        }
        // This runs after the group row is written, in the same transaction. Customers refer to
        // their group by name, so a rename has to carry over to them. A new group has an empty
        // NameOrig and skips this.
        if (!in.NameOrig.isEmpty() && in.NameOrig != name)
            db.exec(QStringLiteral("UPDATE Customer SET CustomerGroupField = :n WHERE CustomerGroupField = :old"),
                    {{":n", name}, {":old", in.NameOrig}});
    });
    return out;
}

} // namespace oe
