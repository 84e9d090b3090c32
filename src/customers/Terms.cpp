/*
 * Lists, loads and saves payment terms, turning the Term row into the screen's text boxes and
 * back. The save validates the boxes as typed before any write. It then inserts or updates the
 * numeric columns and the name inside one transaction and afterwards reports the row's ID.
 */
#include "customers/Terms.h"

#include "runtime/Format.h"

namespace oe {

namespace {
// Any text ParseNumber rejects counts as 0, e.g. "abc" gives 0 and "15" gives 15.
double number(const QString& text)
{
    double d = 0;
    return ParseNumber(text, &d) ? d : 0;
}
} // namespace

std::vector<TermListEntry> TermList(Db& db)
{
    std::vector<TermListEntry> out;
    for (const Row& r : db.all(QStringLiteral("SELECT ID, Name FROM Term ORDER BY Name")))
        out.push_back({r.value(0).toLongLong(), CStr(r.value(1))});
    return out;
}

std::optional<TermInput> LoadTerm(Db& db, qint64 id)
{
    const auto r = db.one(QStringLiteral("SELECT * FROM Term WHERE ID = :id"), {{":id", id}});
    if (!r)
        return std::nullopt;
    TermInput t;
    t.ID = (*r)["ID"].toLongLong();
    t.Name = CStr((*r)["Name"]);
    t.Description = CStr((*r)["Description"]);
    t.DueDays = CStr((*r)["DueDays"]);
    // NULL discount columns show as "0", the same text SaveTerm's discount pair check treats as
    // none.
    t.DiscountDays = r->isNull("DiscountDays") ? QStringLiteral("0") : CStr((*r)["DiscountDays"]);
    t.DiscountPercent = r->isNull("Discount") ? QStringLiteral("0") : CStr((*r)["Discount"]);
    t.QBARAcct = CStr((*r)["QBARAcct"]);
    return t;
}

TermSaveResult SaveTerm(Db& db, const TermInput& in, qint64* idOut)
{
    if (in.Name.isEmpty() || in.DueDays.isEmpty())
        return TermSaveResult::RequiredFields;
    const QString zero = QStringLiteral("0");
    // The comparison is on exact text, so a percent of "0.0" with days "0" is refused as
    // DiscountDaysRequired.
    if (in.DiscountPercent != zero && in.DiscountDays == zero)
        return TermSaveResult::DiscountDaysRequired;
    if (in.DiscountPercent == zero && in.DiscountDays != zero)
        return TermSaveResult::DiscountPercentRequired;

    qint64 id = in.ID;
    db.transact([&] {
        id = in.ID;
        // Texts are stored as empty text, never as NULL.
        const auto text = [](const QString& t) { return t.isNull() ? QStringLiteral("") : t; };
        Params p = {{":n", text(in.Name.trimmed())},
                    {":due", CInt(number(in.DueDays))},
                    {":dd", CInt(number(in.DiscountDays))},
                    {":d", number(in.DiscountPercent)},
                    {":qb", text(in.QBARAcct)}};
        if (id == 0) {
            id = db.insert(QStringLiteral("INSERT INTO Term (Name, DueDays, DiscountDays, Discount, QBARAcct) "
                                          "VALUES (:n, :due, :dd, :d, :qb)"),
                           p);
        } else {
            p.push_back({":id", id});
            db.exec(QStringLiteral("UPDATE Term SET Name = :n, DueDays = :due, DiscountDays = :dd, Discount = :d, "
                                   "QBARAcct = :qb WHERE ID = :id"),
                    p);
        }
        // The description is written on its own, only when typed. Clearing the box keeps the
        // stored description, and a new term keeps the column's default.
        if (!in.Description.isEmpty())
            db.exec(QStringLiteral("UPDATE Term SET Description = :v WHERE ID = :id"),
                    {{":v", in.Description}, {":id", id}});
    });
    // idOut is set only after the transaction, so a new term reports the ID the insert produced.
    if (idOut)
        *idOut = id;
    return TermSaveResult::Saved;
}

} // namespace oe
