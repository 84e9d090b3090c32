/*
 * Stores and copies the per-style commission rules of SalesCommissionSetup. RuleCells and
 * RuleOfCells convert between a stored row, in SetupColumns order, and the grid's text cells.
 * LoadStyleRules and SaveStyleRules read and replace one style's set of rules. The copy and delete
 * functions apply one rule's criteria across styles with set-based statements. The criteria
 * builders and the parameter builders share placeholder names (:bf, :pf, :mi and the rest), so one
 * parameter list serves both as the test and as the values written.
 */
#include "receivables/CommissionSetup.h"

#include "runtime/Format.h"
#include "runtime/SharedProcs.h"

namespace oe::receivables {

// The positions are relied on. RuleCells switches on indexes 11 to 18, and SaveStyleRules binds
// ruleValues to positions 1 to 18.
const QStringList SetupColumns = {
    QStringLiteral("ID"),           QStringLiteral("BodyFabric"),   QStringLiteral("BodyFabricID"),
    QStringLiteral("PillowFabric"), QStringLiteral("PillowFabricID"), QStringLiteral("Misc"),
    QStringLiteral("MiscID"),       QStringLiteral("Customer"),     QStringLiteral("CustomerID"),
    QStringLiteral("SalesRep"),     QStringLiteral("SalesRepID"),   QStringLiteral("DateRange"),
    QStringLiteral("DateStart"),    QStringLiteral("DateEnd"),      QStringLiteral("Rate"),
    QStringLiteral("InActive"),     QStringLiteral("Royalty"),      QStringLiteral("CustomerGroup"),
    QStringLiteral("DoNotOverwrite")};

namespace {

// An invalid (empty) date is stored and compared as a typed null rather than as an invalid date
// value.
QVariant dateOrNull(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

// The values of a rule for the 18 rule columns.
QVariantList ruleValues(const SetupRule& r)
{
    // The order matches SetupColumns after ID. The rule's own ID is left out because a save always
    // assigns new IDs. Flags go out as 0/1 integers.
    return {r.BodyFabric, r.BodyFabricID, r.PillowFabric, r.PillowFabricID, r.Misc, r.MiscID, r.Customer,
            r.CustomerID, r.SalesRep, r.SalesRepID, int(r.DateRange), dateOrNull(r.DateStart), dateOrNull(r.DateEnd),
            r.Rate, int(r.InActive), int(r.Royalty), r.CustomerGroup, int(r.DoNotOverwrite)};
}

// The criteria both copy ways compare: IDs, date range (dates by day),
// royalty and group. A rule with no group never matches.
QString likeCriteria(const Dialect& d, const QString& table)
{
    // Only the stored side is wrapped in the dialect's date-only form, so a time of day kept in a
    // stored date does not stop a match with a bound day.
    return QStringLiteral("%1.BodyFabricID = :bf AND %1.PillowFabricID = :pf AND %1.MiscID = :mi AND "
                          "%1.CustomerID = :cu AND %1.SalesRepID = :sr AND %1.DateRange = :dr AND "
                          "%2 = :ds AND %3 = :de AND %1.Royalty = :ro AND %1.CustomerGroup = :gr")
        .arg(table, d.dateOnly(table + QStringLiteral(".DateStart")), d.dateOnly(table + QStringLiteral(".DateEnd")));
}

Params likeParams(const SetupRule& r)
{
    return {{":bf", r.BodyFabricID}, {":pf", r.PillowFabricID}, {":mi", r.MiscID},
            {":cu", r.CustomerID},   {":sr", r.SalesRepID},     {":dr", int(r.DateRange)},
            {":ds", dateOrNull(r.DateStart)}, {":de", dateOrNull(r.DateEnd)}, {":ro", int(r.Royalty)},
            {":gr", r.CustomerGroup}};
}

// The first way compares the names too (not the customer's).
QString namedCriteria(const Dialect& d, const QString& table)
{
    // The name tests need nameParams bound besides likeParams.
    return likeCriteria(d, table) +
           QStringLiteral(" AND %1.BodyFabric = :bfn AND %1.PillowFabric = :pfn AND %1.Misc = :min AND "
                          "%1.SalesRep = :srn")
               .arg(table);
}

Params nameParams(const SetupRule& r)
{
    return {{":bfn", r.BodyFabric}, {":pfn", r.PillowFabric}, {":min", r.Misc}, {":srn", r.SalesRep}};
}

// The copy's values; DoNotOverwrite is never written by a copy.
const QString CopyColumns = QStringLiteral(
    "BodyFabric, BodyFabricID, PillowFabric, PillowFabricID, Misc, MiscID, Customer, CustomerID, SalesRep, "
    "SalesRepID, DateRange, DateStart, DateEnd, Rate, InActive, Royalty, CustomerGroup");
// These are matched by position to CopyColumns. The ID, date, royalty and group values reuse the
// criteria's placeholders, so one binding feeds both the NOT EXISTS test and the inserted values.
const QString CopyValues = QStringLiteral(
    ":vbf, :bf, :vpf, :pf, :vmi, :mi, :vcu, :cu, :vsr, :sr, :dr, :ds, :de, :vra, :vin, :ro, :gr");

Params copyParams(const SetupRule& r)
{
    // Starts from the like bindings and adds only the values that the criteria do not compare.
    Params p = likeParams(r);
    p.insert(p.end(), {{":vbf", r.BodyFabric}, {":vpf", r.PillowFabric}, {":vmi", r.Misc}, {":vcu", r.Customer},
                       {":vsr", r.SalesRep}, {":vra", r.Rate}, {":vin", int(r.InActive)}});
    return p;
}

Params joined(Params a, const Params& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

QStringList RuleCells(const Row& r)
{
    QStringList cells;
    // The row must hold its columns in SetupColumns order, as LoadStyleRules selects them.
    for (int i = 0; i < SetupColumns.size(); ++i) {
        const QVariant v = r.value(i);
        if (v.isNull()) {
            cells << (i == 18 ? QStringLiteral("0") : QString());
            continue;
        }
        switch (i) {
        // DateRange, InActive, Royalty and DoNotOverwrite.
        case 11: case 15: case 16: case 18:
            cells << (toFlag(v) ? QStringLiteral("1") : QStringLiteral("0"));
            break;
        // DateStart and DateEnd.
        case 12: case 13:
            cells << Format(toDate(v), QStringLiteral("m/d/yyyy"));
            break;
        case 14:
            cells << CStr(v.toDouble());
            break;
        default:
            cells << v.toString();
        }
    }
    return cells;
}

namespace {
bool yes(const QString& cell)
{
    // For example, " TRUE " and "-1" count as yes, while "0" counts as no.
    const QString t = cell.trimmed();
    return t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || ToDouble(t) != 0;
}
// The cell's number is truncated toward zero.
qint64 idOf(const QString& cell) { return qint64(ToDouble(cell)); }
// A blank cell gives an invalid date, which dateOrNull later stores as null.
QDate dateOf(const QString& cell) { return cell.trimmed().isEmpty() ? QDate() : ParseDateText(cell).date(); }
} // namespace

SetupRule RuleOfCells(const QStringList& c)
{
    SetupRule r;
    // QStringList::value gives empty text past the end of the list, so a short row leaves its
    // remaining cells read as empty.
    r.ID = idOf(c.value(0));
    r.BodyFabric = c.value(1);
    r.BodyFabricID = idOf(c.value(2));
    r.PillowFabric = c.value(3);
    r.PillowFabricID = idOf(c.value(4));
    r.Misc = c.value(5);
    r.MiscID = idOf(c.value(6));
    r.Customer = c.value(7);
    r.CustomerID = idOf(c.value(8));
    r.SalesRep = c.value(9);
    r.SalesRepID = idOf(c.value(10));
    r.DateRange = yes(c.value(11));
    r.DateStart = dateOf(c.value(12));
    r.DateEnd = dateOf(c.value(13));
    r.Rate = ToDouble(c.value(14));
    r.InActive = yes(c.value(15));
    r.Royalty = yes(c.value(16));
    r.CustomerGroup = c.value(17);
    r.DoNotOverwrite = yes(c.value(18));
    return r;
}

namespace {
// The rules a grid loaded with activeOnly shows at `now`: not inactive, and
// either without a date range or with a last day not yet passed (the last
// day ends at its first moment).
QString activeRules(const QDateTime& now, Params& p)
{
    // At exactly midnight the test is DateEnd >= today, and otherwise DateEnd > today. For
    // example, a rule ending on the 5th shows at 00:00 on the 5th but not at 09:00 that day.
    const bool midnight = now.time() == QTime(0, 0);
    // The day is appended to the caller's list, which must be bound together with the returned
    // condition.
    p.push_back({":today", now.date()});
    return QStringLiteral("COALESCE(InActive, 0) = 0 AND (COALESCE(DateRange, 0) = 0 OR "
                          "(DateRange = 1 AND DateEnd %1 :today))")
        .arg(midnight ? QStringLiteral(">=") : QStringLiteral(">"));
}
} // namespace

std::vector<Row> LoadStyleRules(Db& db, qint64 styleId, bool activeOnly, const QDateTime& now)
{
    // Selecting SetupColumns gives each row the layout RuleCells expects.
    QString sql = QStringLiteral("SELECT ") + SetupColumns.join(QStringLiteral(", ")) +
                  QStringLiteral(" FROM SalesCommissionSetup WHERE StyleID = :s");
    Params p{{":s", styleId}};
    if (activeOnly)
        sql += QStringLiteral(" AND ") + activeRules(now, p);
    sql += QStringLiteral(" ORDER BY BodyFabric, PillowFabric, Misc, Customer, SalesRep, ID");
    return db.all(sql, p);
}

QList<qint64> SaveStyleRules(Db& db, qint64 styleId, const LoadedRules& loaded, const std::vector<SetupRule>& rules)
{
    QList<qint64> ids;
    db.transact([&] {
        // Emptied at the start of the body, so the list holds only the inserts of the run that
        // commits.
        ids.clear();
        // Saves of one style wait for each other, so the second deletes what
        // the first wrote instead of adding its rules beside them.
        db.one(QStringLiteral("SELECT ID FROM Item WHERE ID = :s") + db.dialect().forUpdate(), {{":s", styleId}});
        // The rules the grid stands for: what it was loaded with, and
        // whatever the same view shows now (rules another station saved
        // since); rules the view hides stay.
        QString sql = QStringLiteral("DELETE FROM SalesCommissionSetup WHERE StyleID = :s");
        // Without activeOnly, every rule of the style is replaced.
        Params replaced{{":s", styleId}};
        if (loaded.activeOnly) {
            // Judged at loaded.now, the moment of the load, so the condition picks what the loaded
            // view's test selects among the rules stored now.
            QString shown = activeRules(loaded.now, replaced);
            if (!loaded.ids.isEmpty()) {
                // AND binds tighter than OR, so this reads as (active) OR (ID in the loaded list).
                // The outer parentheses keep the StyleID test over both.
                shown += QStringLiteral(" OR ") + db.dialect().inList(QStringLiteral("ID"), QStringLiteral(":ids"));
                replaced.push_back({":ids", QVariant::fromValue(SqlList::ids(loaded.ids))});
            }
            sql += QStringLiteral(" AND (") + shown + QLatin1Char(')');
        }
        db.exec(sql, replaced);
        sql = QStringLiteral("INSERT INTO SalesCommissionSetup (StyleID, ") +
              SetupColumns.mid(1).join(QStringLiteral(", ")) + QStringLiteral(") VALUES (:style");
        for (int i = 1; i < SetupColumns.size(); ++i)
            sql += QStringLiteral(", :c%1").arg(i);
        sql += QLatin1Char(')');
        // The inserts follow the order of `rules`, so ids[i] belongs to rules[i].
        for (const SetupRule& r : rules) {
            Params p{{":style", styleId}};
            const QVariantList v = ruleValues(r);
            for (int i = 0; i < v.size(); ++i)
                p.push_back({QStringLiteral(":c%1").arg(i + 1), v[i]});
            ids << db.insert(sql, p);
        }
    });
    return ids;
}

void CopyRuleToAllStyles(Db& db, const SetupRule& rule)
{
    db.transact([&] {
        // The first like rule of each active style is rewritten...
        db.exec(QStringLiteral("UPDATE SalesCommissionSetup SET BodyFabric = :vbf, BodyFabricID = :bf, "
                               "PillowFabric = :vpf, PillowFabricID = :pf, Misc = :vmi, MiscID = :mi, Customer = :vcu, "
                               "CustomerID = :cu, SalesRep = :vsr, SalesRepID = :sr, DateRange = :dr, DateStart = :ds, "
                               "DateEnd = :de, Royalty = :ro, CustomerGroup = :gr, InActive = :vin, Rate = :vra "
                               "WHERE ID IN (SELECT MIN(s.ID) FROM SalesCommissionSetup s JOIN Item ON s.StyleID = "
                               "Item.ID WHERE Item.InActive = 0 AND ") +
                    namedCriteria(db.dialect(), QStringLiteral("s")) + QStringLiteral(" GROUP BY s.StyleID)"),
                joined(copyParams(rule), nameParams(rule)));
        // ...and a style without one gets the rule.
        db.exec(QStringLiteral("INSERT INTO SalesCommissionSetup (StyleID, ") + CopyColumns +
                    QStringLiteral(") SELECT Item.ID, ") + CopyValues +
                    QStringLiteral(" FROM Item WHERE Item.InActive = 0 AND NOT EXISTS (SELECT 1 FROM "
                                   "SalesCommissionSetup s WHERE s.StyleID = Item.ID AND ") +
                    namedCriteria(db.dialect(), QStringLiteral("s")) + QLatin1Char(')'),
                joined(copyParams(rule), nameParams(rule)));
    });
}

void CopyRuleToAllStylesNewWay(Db& db, qint64 currentStyleId, const SetupRule& rule)
{
    db.transact([&] {
        Params p = likeParams(rule);
        p.push_back({":cur", currentStyleId});
        // This deletes every unprotected like rule in the other active styles, not just the first,
        // and names are not compared. A protected like rule survives and then blocks the insert
        // below for its style, so that style keeps its own rule.
        db.exec(QStringLiteral("DELETE FROM SalesCommissionSetup WHERE COALESCE(DoNotOverwrite, 0) = 0 AND StyleID IN "
                               "(SELECT ID FROM Item WHERE InActive = 0 AND ID <> :cur) AND ") +
                    likeCriteria(db.dialect(), QStringLiteral("SalesCommissionSetup")),
                p);
        // The same like bindings plus the values to write, with :cur added again after the
        // reassignment.
        p = copyParams(rule);
        p.push_back({":cur", currentStyleId});
        db.exec(QStringLiteral("INSERT INTO SalesCommissionSetup (StyleID, ") + CopyColumns +
                    QStringLiteral(") SELECT Item.ID, ") + CopyValues +
                    QStringLiteral(" FROM Item WHERE Item.InActive = 0 AND Item.ID <> :cur AND NOT EXISTS (SELECT 1 "
                                   "FROM SalesCommissionSetup s WHERE s.StyleID = Item.ID AND ") +
                    likeCriteria(db.dialect(), QStringLiteral("s")) + QLatin1Char(')'),
                p);
    });
}

qint64 DeleteRuleFromAllStyles(Db& db, const SetupRule& c)
{
    qint64 n = 0;
    db.transact([&] {
        // Dates, names and InActive are not compared, and the item's active state is not checked,
        // so inactive styles lose matching rules too. For the rate, a stored 0.05 against 0.05004
        // differs by 0.00004 and is deleted, while against 0.0501 it differs by 0.0001 and is
        // kept.
        n = db.exec(QStringLiteral("DELETE FROM SalesCommissionSetup WHERE BodyFabricID = :bf AND PillowFabricID = :pf "
                                   "AND MiscID = :mi AND CustomerID = :cu AND SalesRepID = :sr AND DateRange = :dr "
                                   "AND ABS(Rate - :rate) < 0.00005 AND Royalty = :ro AND "
                                   "(CustomerGroup = :gr OR CustomerGroup IS NULL)"),
                    {{":bf", c.BodyFabricID}, {":pf", c.PillowFabricID}, {":mi", c.MiscID}, {":cu", c.CustomerID},
                     {":sr", c.SalesRepID}, {":dr", int(c.DateRange)}, {":rate", c.Rate}, {":ro", int(c.Royalty)},
                     {":gr", c.CustomerGroup}});
    });
    return n;
}

} // namespace oe::receivables
