/*
 * Rules are read once into CommissionRules, which sorts them by walkOrder and indexes them by
 * style. Candidates keeps the rules of the line's style that pass applies. walkCandidates then
 * puts each candidate through outcomeOf in walk order, hands every paying rule to a callback and
 * decides whether the default rate is due. MatchCommission folds the payments into one share per
 * rep, and MatchCommissionRun keeps one row per paying rule. WriteCommission upserts the shares as
 * SalesCommissionData2 rows in one transaction.
 */
#include "orders/OrderCommission.h"

#include "app/MainMod.h"
#include "db/RowBatch.h"
#include "runtime/Clock.h"
#include "runtime/Money.h"

#include <algorithm>
#include <map>

namespace oe {

namespace {

std::optional<qint64> optId(const QVariant& v)
{
    // A NULL stays empty instead of becoming 0, so anyOr and zero can tell "no limit given" apart
    // from "any".
    return v.isNull() ? std::nullopt : std::optional<qint64>(v.toLongLong());
}

std::optional<QString> optText(const QVariant& v)
{
    return v.isNull() ? std::nullopt : std::optional<QString>(v.toString());
}

bool isAll(const std::optional<QString>& name)
{
    // A missing name is never the all-marker; the marker is matched without regard to letter case.
    return name && name->compare(QLatin1String(CommissionAll), Qt::CaseInsensitive) == 0;
}

// Names ordered without regard to letter case, a missing name first.
int compareNames(const std::optional<QString>& a, const std::optional<QString>& b)
{
    // When only a is missing the result is int(false) - int(true) = -1, so a sorts first; when
    // both are missing the result is 0 and the next key decides.
    if (!a || !b)
        return int(bool(a)) - int(bool(b));
    return a->compare(*b, Qt::CaseInsensitive);
}

// Rules are compared by rep name first; within a rep, a rule naming a customer sorts before one
// for "*** ALL ***" whatever its name, and body fabric follows the same pattern, with the rule ID
// as the final tie-break.
bool walkOrder(const CommissionRule& a, const CommissionRule& b)
{
    if (const int c = compareNames(a.SalesRep, b.SalesRep))
        return c < 0;
    if (isAll(a.Customer) != isAll(b.Customer))
        return !isAll(a.Customer);
    if (const int c = compareNames(a.Customer, b.Customer))
        return c < 0;
    if (isAll(a.BodyFabric) != isAll(b.BodyFabric))
        return !isAll(a.BodyFabric);
    if (const int c = compareNames(a.BodyFabric, b.BodyFabric))
        return c < 0;
    return a.ID < b.ID;
}

// "limit = 0 OR limit = value": a NULL limit matches nothing.
bool anyOr(const std::optional<qint64>& limit, qint64 value)
{
    // A limit of 0 matches every value, a limit of 5 matches only 5, and NULL matches none.
    return limit && (*limit == 0 || *limit == value);
}

bool zero(const std::optional<qint64>& v) { return v && *v == 0; }
bool nonZero(const std::optional<qint64>& v) { return v && *v != 0; }

// The style's default rule: no fabric, misc, customer or rep named.
bool isDefaultRule(const CommissionRule& r)
{
    // Every ID has to be present and 0; a NULL in any of them means the rule is not the default.
    return zero(r.BodyFabricID) && zero(r.PillowFabricID) && zero(r.MiscID) && zero(r.CustomerID) && zero(r.SalesRepID);
}

bool applies(const CommissionRule& r, const CommissionLine& l)
{
    // The style has no wildcard: a rule applies only to its own style.
    if (!r.StyleID || *r.StyleID != l.StyleID)
        return false;
    if (!anyOr(r.BodyFabricID, l.BodyFabricID) || !anyOr(r.PillowFabricID, l.PillowFabricID) ||
        !anyOr(r.MiscID, l.MiscID) || !anyOr(r.CustomerID, l.CustomerID))
        return false;
    // A missing group counts as empty text; names compare without case.
    const QString group = r.CustomerGroup.value_or(QString());
    // A rule's "*** ALL ***" matches any line group; a NULL rule group becomes empty text and so
    // matches only a line whose group is empty.
    if (group.compare(QLatin1String(CommissionAll), Qt::CaseInsensitive) != 0 &&
        group.compare(l.CustomerGroup, Qt::CaseInsensitive) != 0)
        return false;
    // DateRange 0 means undated, and 1 means StartDate to EndDate inclusive with all three dates
    // valid; NULL or any other value rejects the rule.
    if (!r.DateRange)
        return false;
    if (*r.DateRange != 0) {
        if (*r.DateRange != 1 || !r.DateStart.isValid() || !r.DateEnd.isValid() || !l.OrderDate.isValid() ||
            r.DateStart > l.OrderDate || r.DateEnd < l.OrderDate)
            return false;
    }
    // InActive must be present and 0; NULL counts as inactive here.
    if (!zero(r.InActive))
        return false;
    if (!r.SalesRepID)
        return false;
    const qint64 rep = *r.SalesRepID;
    // The rule passes when its rep is the line's rep, when it is for any rep (0), or when it is a
    // royalty rule for some other rep.
    return rep == l.SalesRepID || rep == 0 || r.Royalty;
}

// How a candidate rule pays: its note, whether it is an own-rate outcome
// (a rate for the line's rep), and whether the rule's rep earns it.
struct Outcome {
    const char* note = nullptr;
    bool own = false;
    bool ruleRep = false;
};

// The first outcome test the rule meets; none gives no note. `open` is
// false once an own rate was taken, when the order-line walk lets the
// own-rate tests (and a misc-only rule) pass no more.
Outcome outcomeOf(const CommissionRule& r, const CommissionLine& line, bool open)
{
    // The order's rep is compared as the original compared the texts: an
    // order without a rep matches no rule's rep.
    const bool ownRep = line.SalesRepID != 0 && r.SalesRepID && *r.SalesRepID == line.SalesRepID;
    // The first test met wins, so a rule for the line's rep that also names a customer never
    // reaches "Sales Rep Rate".
    if (ownRep && nonZero(r.CustomerID) && open)
        return {"Sales Rep/Customer Rate", true, true};
    if (ownRep && open)
        return {"Sales Rep Rate", true, true};
    // Royalty rules for a named rep stay open after an own rate was taken, because this test does
    // not check open.
    if (nonZero(r.SalesRepID) && r.Royalty)
        return {"Other Sales Rep Rate", false, true};
    // Fabric rules also pay once the own-rate tests are closed; a misc-only rule does not.
    if (nonZero(r.BodyFabricID) || nonZero(r.PillowFabricID) || (nonZero(r.MiscID) && open))
        return {"Special Fabric Combination Rate", false, false};
    if (nonZero(r.CustomerID) && open)
        return {"Special Customer Rate", true, false};
    // Unlike applies, this comparison is exact and case-sensitive, and the all-marker gets no
    // special treatment here.
    if (r.CustomerGroup && *r.CustomerGroup == line.CustomerGroup && open)
        return {"Special Customer Group Rate", true, false};
    // A null note means the rule pays nothing.
    return {};
}

// Walks the line's candidates in order and hands each rule that meets an
// outcome test to `pay`. With `gated` (the order-line walk) the own-rate
// tests close once an own rate was taken; the run keeps them open. Answers
// the style's default rate when the "Default Rate" row is due: no own rate
// was taken and the last candidate paid nothing (or there was none).
template <class Pay>
std::optional<double> walkCandidates(const CommissionRules& rules, const CommissionLine& line, bool gated, Pay pay)
{
    // Takes the rate of the last default rule among the candidates, or 0 when there is none.
    double defaultRate = 0;
    bool ownTaken = false;
    bool paid = false;
    for (const CommissionRule* r : rules.Candidates(line)) {
        if (isDefaultRule(*r))
            defaultRate = r->Rate;
        const Outcome o = outcomeOf(*r, line, !(gated && ownTaken));
        // Overwritten on every candidate, so after the loop it tells only whether the last
        // candidate paid.
        paid = o.note != nullptr;
        if (!paid)
            continue;
        ownTaken = ownTaken || o.own;
        pay(*r, o);
    }
    // Trace: a style whose only candidate is its default rule at 0.05, with a NULL group, gets no
    // outcome, so paid and ownTaken are both false and 0.05 is returned; a style with no
    // candidates at all returns 0.
    if (paid || ownTaken)
        return std::nullopt;
    return defaultRate;
}

} // namespace

CommissionRules::CommissionRules(std::vector<CommissionRule> rules) : rules_(std::move(rules))
{
    // Rules without a StyleID are sorted like the rest but never indexed, so they are never
    // candidates.
    std::stable_sort(rules_.begin(), rules_.end(), walkOrder);
    for (size_t i = 0; i < rules_.size(); ++i)
        if (rules_[i].StyleID)
            byStyle_[*rules_[i].StyleID].push_back(i);
}

CommissionRules CommissionRules::Read(Db& db, const QList<qint64>& styleIds)
{
    QString sql = QStringLiteral(
        "SELECT ID, StyleID, BodyFabricID, PillowFabricID, MiscID, CustomerID, CustomerGroup, DateRange, DateStart, "
        "DateEnd, InActive, SalesRepID, Royalty, Rate, SalesRep, Customer, BodyFabric FROM SalesCommissionSetup");
    Params p;
    if (!styleIds.isEmpty()) {
        // An empty list adds no WHERE clause, so every rule of every style is read.
        sql += QStringLiteral(" WHERE ") + db.dialect().inList(QStringLiteral("StyleID"), QStringLiteral(":styles"));
        p.push_back({":styles", QVariant::fromValue(SqlList::ids(styleIds))});
    }
    std::vector<CommissionRule> rules;
    for (const Row& r : db.all(sql, p)) {
        CommissionRule c;
        c.ID = r.value(0).toLongLong();
        c.StyleID = optId(r.value(1));
        c.BodyFabricID = optId(r.value(2));
        c.PillowFabricID = optId(r.value(3));
        c.MiscID = optId(r.value(4));
        c.CustomerID = optId(r.value(5));
        c.CustomerGroup = optText(r.value(6));
        c.DateRange = optId(r.value(7));
        c.DateStart = toDate(r.value(8));
        c.DateEnd = toDate(r.value(9));
        c.InActive = optId(r.value(10));
        c.SalesRepID = optId(r.value(11));
        // Only a stored 1 counts as royalty; NULL, 0 or 2 do not.
        c.Royalty = !r.value(12).isNull() && r.value(12).toLongLong() == 1;
        // A NULL rate reads as 0.
        c.Rate = r.value(13).toDouble();
        c.SalesRep = optText(r.value(14));
        c.Customer = optText(r.value(15));
        c.BodyFabric = optText(r.value(16));
        rules.push_back(std::move(c));
    }
    return CommissionRules(std::move(rules));
}

std::vector<const CommissionRule*> CommissionRules::Candidates(const CommissionLine& line) const
{
    std::vector<const CommissionRule*> out;
    // With no rules for the style there are no candidates, and the walk then gives the line's rep
    // a "Default Rate" share at 0.
    const auto style = byStyle_.find(line.StyleID);
    if (style == byStyle_.end())
        return out;
    for (const size_t i : style->second)
        if (applies(rules_[i], line))
            out.push_back(&rules_[i]);
    return out;
}

std::vector<CommissionShare> MatchCommission(const CommissionRules& rules, const CommissionLine& line)
{
    std::vector<CommissionShare> shares;
    // A later payment to the same rep replaces that rep's rate and note but keeps the share where
    // it was first placed.
    auto give = [&](qint64 rep, double rate, const char* note) {
        const QString text = QString::fromLatin1(note);
        for (CommissionShare& s : shares)
            if (s.SalesRepID == rep) {
                s.Rate = rate;
                s.Note = text;
                return;
            }
        shares.push_back({rep, rate, text});
    };

    if (const auto rate = walkCandidates(rules, line, true, [&](const CommissionRule& r, const Outcome& o) {
            // A rule for a named rep pays that rep; a rule for any rep pays the line's rep.
            give(nonZero(r.SalesRepID) ? *r.SalesRepID : line.SalesRepID, r.Rate, o.note);
        }))
        give(line.SalesRepID, *rate, "Default Rate");
    return shares;
}

std::vector<CommissionRunShare> MatchCommissionRun(const CommissionRules& rules, const CommissionLine& line)
{
    std::vector<CommissionRunShare> rows;
    if (const auto rate = walkCandidates(rules, line, false, [&](const CommissionRule& r, const Outcome& o) {
            // These rows point into the rules object, so they are valid only while that
            // CommissionRules object lives.
            rows.push_back({&r, o.ruleRep, r.Rate, QString::fromLatin1(o.note)});
        }))
        rows.push_back({nullptr, false, *rate, QStringLiteral("Default Rate")});
    return rows;
}

void WriteCommission(Db& db, const std::vector<std::pair<CommissionLine, std::vector<CommissionShare>>>& lines)
{
    const QString user = MainMod::CurrentUserName;
    const QDateTime now = Clock::now();
    std::vector<QVariantList> rows;
    // Gives one row per share; a line with no shares writes nothing, and rows of reps no longer
    // paid are not deleted.
    for (const auto& [l, shares] : lines)
        for (const CommissionShare& s : shares)
            rows.push_back({l.OrderID, l.OrderRow, s.SalesRepID, user, now, l.OrderDate, l.CustomerID, l.StyleID,
                            l.BodyFabricID, l.PillowFabricID, l.MiscID, l.Quantity, l.PriceEach, l.PriceExt, s.Rate,
                            RoundHalfEven(s.Rate * l.PriceExt, 2), s.Note, user, now, QStringLiteral("OE")});
    db.transact([&] {
        // The ON CONFLICT clause leaves EnteredBy and EnteredDate out of the update list, which is
        // what keeps the values of the first write.
        InsertRows(db,
                   QStringLiteral("INSERT INTO SalesCommissionData2 (OrderID, OrderRow, SalesRepID, EnteredBy, EnteredDate, "
                                  "OrderDate, CustomerID, ItemID, BodyFabricID, PillowFabricID, MiscID, QuantityOrdered, "
                                  "PriceEach, PriceExt, CommRate, CommRateExt, Note, EditedBy, EditedDate, EditedLoc)"),
                   rows,
                   QStringLiteral("ON CONFLICT (OrderID, OrderRow, SalesRepID) DO UPDATE SET "
                                  "OrderDate = excluded.OrderDate, CustomerID = excluded.CustomerID, "
                                  "ItemID = excluded.ItemID, BodyFabricID = excluded.BodyFabricID, "
                                  "PillowFabricID = excluded.PillowFabricID, MiscID = excluded.MiscID, "
                                  "QuantityOrdered = excluded.QuantityOrdered, PriceEach = excluded.PriceEach, "
                                  "PriceExt = excluded.PriceExt, CommRate = excluded.CommRate, "
                                  "CommRateExt = excluded.CommRateExt, Note = excluded.Note, "
                                  "EditedBy = excluded.EditedBy, EditedDate = excluded.EditedDate, "
                                  "EditedLoc = excluded.EditedLoc"));
    });
}

void CalcOrderRowCommission(Db& db, const CommissionRules& rules, const CommissionLine& line)
{
    WriteCommission(db, {{line, MatchCommission(rules, line)}});
}

void CalcOrderRowCommission(Db& db, const CommissionLine& line)
{
    // Reads only the rules of the line's style, and does the read and the write inside one
    // transaction.
    db.transact([&] { CalcOrderRowCommission(db, CommissionRules::Read(db, {line.StyleID}), line); });
}

} // namespace oe
