/*
 * Reads and writes one state's zone freight rates in the ShipZoneRates table and turns each stored
 * row into the text the rate grid shows. LoadZoneRates and SaveZoneRate share one column list and
 * one row converter, so a loaded row and the row a save answers have the same form. A save is a
 * single upsert on state, MinQty and MaxQty, run in a transaction, that returns the row as stored.
 * ZoneRateStates gives the choices for the state box.
 */
#include "shipping/ShipZoneRates.h"

#include "app/MainMod.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Money.h"

namespace oe::shipping {

// The first bracket has both bounds 0, so the minimum fee keeps a key of its own, apart from the
// ">0 - 5" bracket (0, 5).
const std::array<ZoneBracket, 9> ZoneBrackets{{
    {"Minimum Fee", 0, 0},
    {">0 - 5", 0, 5},
    {">5 - 17", 5, 17},
    {">17 - 36", 17, 36},
    {">36 - 54", 36, 54},
    {">54 - 72", 54, 72},
    {">72 - 90", 72, 90},
    {">90 - 108", 90, 108},
    {">108 - 130", 108, 130},
}};

namespace {

// Joins the user column and the date column as "user - date"; the date goes through Format with an
// empty format text.
QString stamp(const Row& r, const char* by, const char* date)
{
    return CStr(r[by]) + QStringLiteral(" - ") + Format(r[date], QString());
}

ZoneRateRow fromRow(const Row& r)
{
    ZoneRateRow z;
    z.ID = r["ID"].toLongLong();
    z.MinQty = int(r["MinQty"].toLongLong());
    z.MaxQty = int(r["MaxQty"].toLongLong());
    for (int i = 0; i < 4; ++i) {
        const QVariant v = r[QStringLiteral("Zone%1").arg(i + 1)];
        // A null amount becomes empty text rather than "0", so the grid can tell an amount never
        // typed from a zero rate.
        z.Zones[size_t(i)] = v.isNull() ? QString() : Money::fromVariant(v).toString();
    }
    z.Entered = stamp(r, "EnteredBy", "EnteredDate");
    z.Edited = stamp(r, "EditedBy", "EditedDate");
    return z;
}

// Used both by the SELECT and by the upsert's RETURNING, so fromRow finds the same column names in
// either result.
const char* const kColumns = "ID, MinQty, MaxQty, Zone1, Zone2, Zone3, Zone4, EnteredBy, EnteredDate, EditedBy, EditedDate";

} // namespace

QStringList ZoneRateStates(Db& db)
{
    QStringList out;
    for (const Row& r : db.all(QStringLiteral("SELECT State FROM State ORDER BY State")))
        out << CStr(r.value(0));
    return out;
}

std::vector<ZoneRateRow> LoadZoneRates(Db& db, const QString& state)
{
    std::vector<ZoneRateRow> out;
    // ID breaks ties between rows with the same bounds, so the order stays the same from one load
    // to the next.
    for (const Row& r : db.all(QStringLiteral("SELECT %1 FROM ShipZoneRates WHERE State = :state ORDER BY MinQty, MaxQty, ID")
                                   .arg(QLatin1String(kColumns)),
                               {{":state", state}}))
        out.push_back(fromRow(r));
    return out;
}

ZoneRateRow SaveZoneRate(Db& db, const ZoneRateInput& in)
{
    Params p{{":state", in.state}, {":min", in.minQty}, {":max", in.maxQty}};
    for (int i = 0; i < 4; ++i) {
        const QString& t = in.zones[size_t(i)];
        // The grid turns any other text into "0"; an amount never typed stays null.
        p.emplace_back(QStringLiteral(":z%1").arg(i + 1),
                       t.trimmed().isEmpty() ? QVariant() : QVariant(Money::fromText(t).toDouble()));
    }
    p.emplace_back(":user", MainMod::CurrentUserName);
    p.emplace_back(":now", Clock::now());
    // Filled inside the transaction; the upsert returns the row whether it inserted or updated it,
    // which is what the dereference at the end relies on.
    std::optional<Row> r;
    db.transact([&] {
        // On a conflict only the four zones and the Edited pair are replaced, so the first
        // EnteredBy and EnteredDate are kept.
        r = db.one(QStringLiteral("INSERT INTO ShipZoneRates (State, MinQty, MaxQty, Zone1, Zone2, Zone3, Zone4,"
                                  " EnteredBy, EnteredDate, EditedBy, EditedDate)"
                                  " VALUES (:state, :min, :max, :z1, :z2, :z3, :z4, :user, :now, :user, :now)"
                                  " ON CONFLICT (State, MinQty, MaxQty) DO UPDATE SET Zone1 = excluded.Zone1,"
                                  " Zone2 = excluded.Zone2, Zone3 = excluded.Zone3, Zone4 = excluded.Zone4,"
                                  " EditedBy = excluded.EditedBy, EditedDate = excluded.EditedDate"
                                  " RETURNING %1")
                       .arg(QLatin1String(kColumns)),
                   p);
    });
    return fromRow(*r);
}

} // namespace oe::shipping
