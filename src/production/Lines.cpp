/*
 * Reads and writes the Lines table for the line screen. LineList and ActiveLines feed the lists,
 * and LoadLine turns a row into the screen's fields. SaveLine writes those fields back in one
 * transaction, updating the row while its ID still exists and inserting otherwise.
 */
#include "production/Lines.h"

#include "runtime/Format.h"
#include "runtime/SharedProcs.h"

namespace oe {

std::vector<LineListEntry> LineList(Db& db)
{
    std::vector<LineListEntry> out;
    for (const Row& r : db.all(QStringLiteral("SELECT ID, Name FROM Lines ORDER BY Name")))
        out.push_back({r.value(0).toLongLong(), CStr(r.value(1))});
    return out;
}

std::vector<ActiveLine> ActiveLines(Db& db)
{
    std::vector<ActiveLine> out;
    // Filters on InActive = 0, so a line whose InActive is null is left out as well.
    for (const Row& r : db.all(QStringLiteral("SELECT ID, Name, COALESCE(ProductionEfficiency, 1) AS Eff FROM Lines "
                                              "WHERE InActive = 0 ORDER BY Name")))
        out.push_back({r.value(0).toLongLong(), CStr(r.value(1)), r.value(2).toDouble()});
    return out;
}

std::optional<LineInput> LoadLine(Db& db, qint64 id)
{
    const auto r = db.one(QStringLiteral("SELECT * FROM Lines WHERE ID = :id"), {{":id", id}});
    if (!r)
        return std::nullopt;
    LineInput l;
    l.ID = r->value("ID").toLongLong();
    l.Name = CStr(r->value("Name"));
    l.Description = CStr(r->value("Description"));
    l.PrintSchedule = toFlag(r->value("PrintSchedule"));
    l.PrintCutSchedule = toFlag(r->value("PrintCutSchedule"));
    l.PrintOrderSchedule = toFlag(r->value("PrintOrderSchedule"));
    l.InActive = toFlag(r->value("InActive"));
    // A null efficiency shows as "1", the same default ActiveLines applies.
    l.ProductionEfficiency =
        r->isNull("ProductionEfficiency") ? QStringLiteral("1") : CStr(r->value("ProductionEfficiency"));
    return l;
}

qint64 SaveLine(Db& db, const LineInput& in)
{
    qint64 id = 0;
    db.transact([&] {
        // A null name or description is bound as empty text rather than null.
        const Params p = {{":name", in.Name.trimmed().isNull() ? QStringLiteral("") : in.Name.trimmed()},
                          {":desc", in.Description.isNull() ? QStringLiteral("") : in.Description},
                          {":ps", in.PrintSchedule},
                          {":pos", in.PrintOrderSchedule},
                          {":pcs", in.PrintCutSchedule},
                          {":ina", in.InActive},
                          {":eff", ToDouble(in.ProductionEfficiency)},
                          {":id", in.ID}};
        // An update that touches no rows, because the line was removed meanwhile, falls through to
        // the insert.
        if (in.ID != 0
            && db.exec(QStringLiteral("UPDATE Lines SET Name = :name, Description = :desc, PrintSchedule = :ps, "
                                      "PrintOrderSchedule = :pos, PrintCutSchedule = :pcs, InActive = :ina, "
                                      "ProductionEfficiency = :eff WHERE ID = :id"),
                       p) > 0) {
            id = in.ID;
            return;
        }
        // A new line, or one removed meanwhile: written as a new row.
        Params np = p;
        // Drops :id, the last parameter, as the insert names no ID column.
        np.pop_back();
        id = db.insert(QStringLiteral("INSERT INTO Lines (Name, Description, PrintSchedule, PrintOrderSchedule, "
                                      "PrintCutSchedule, InActive, ProductionEfficiency) "
                                      "VALUES (:name, :desc, :ps, :pos, :pcs, :ina, :eff)"),
                       np);
    });
    return id;
}

} // namespace oe
