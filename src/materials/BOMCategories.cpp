/*
 * Reads and writes rows of BOMItemCategory through Db. It offers a list of id and name for the
 * chooser, one row loaded into a BOMCategory, and a save that inserts when the ID is 0 and updates
 * that row otherwise.
 */
#include "materials/BOMCategories.h"

#include "runtime/Format.h"

namespace oe {

std::vector<IdName> BOMCategoryList(Db& db)
{
    return IdNames(db, QStringLiteral("SELECT ID, Name FROM BOMItemCategory ORDER BY Name"));
}

std::optional<BOMCategory> LoadBOMCategory(Db& db, qint64 id)
{
    const auto r = db.one(QStringLiteral("SELECT ID, Name, UoM, GLCode, ShowOnSchedReports, DepleteAtEOL "
                                         "FROM BOMItemCategory WHERE ID = :id"),
                          {{":id", id}});
    if (!r)
        return std::nullopt;
    BOMCategory c;
    c.ID = r->value(0).toLongLong();
    c.Name = CStr(r->value(1));
    c.UOM = CStr(r->value(2));
    c.GLCode = CStr(r->value(3));
    // Flags are tested as nonzero, so a NULL column, read as 0 by toLongLong, comes out unticked.
    c.ShowOnSchedReports = r->value(4).toLongLong() != 0;
    c.DepleteAtEOL = r->value(5).toLongLong() != 0;
    return c;
}

BOMCategorySaveResult SaveBOMCategory(Db& db, const BOMCategory& in, qint64* idOut)
{
    if (in.Name.isEmpty())
        return BOMCategorySaveResult::NameRequired;
    qint64 id = 0;
    db.transact([&] {
        // Null QStrings become empty ones, so these columns are written as '' rather than NULL.
        const auto text = [](const QString& t) { return t.isNull() ? QStringLiteral("") : t; };
        Params p = {{":n", text(in.Name.trimmed())},
                    {":u", text(in.UOM)},
                    {":s", in.ShowOnSchedReports ? 1 : 0},
                    {":d", in.DepleteAtEOL ? 1 : 0},
                    {":g", text(in.GLCode)}};
        id = in.ID;
        // On insert, the answer is the new ID from db.insert. On update, in.ID is passed back
        // unchanged, even when no row matched it.
        if (id == 0) {
            id = db.insert(QStringLiteral("INSERT INTO BOMItemCategory (Name, UoM, ShowOnSchedReports, DepleteAtEOL, "
                                          "GLCode) VALUES (:n, :u, :s, :d, :g)"),
                           p);
        } else {
            p.push_back({":id", id});
            db.exec(QStringLiteral("UPDATE BOMItemCategory SET Name = :n, UoM = :u, ShowOnSchedReports = :s, "
                                   "DepleteAtEOL = :d, GLCode = :g WHERE ID = :id"),
                    p);
        }
    });
    if (idOut)
        *idOut = id;
    return BOMCategorySaveResult::Saved;
}

} // namespace oe
