// The commission rules of the generated styles: every style has its default
// rule, a rule of one rep and one for a customer group; some add a rule for
// a body fabric, a royalty of another rep, or an expired rule.
#include "generator/Generator.h"

#include <QDate>
#include <QHash>

namespace oe::bench {

// Rep and fabric names come from lookups. An unknown ID gets an empty name from QHash::value.
void GenerateCommissionRules(Db& db, const Generated& g)
{
    if (g.styles.isEmpty() || g.reps.isEmpty())
        return;
    QHash<qint64, QString> repName;
    for (const Row& r : db.all(QStringLiteral("SELECT ID, Name FROM \"User\" WHERE SalesRep = 1")))
        repName.insert(r.value(0).toLongLong(), r.value(1).toString());
    QHash<qint64, QString> fabricName;
    for (const Row& r : db.all(QStringLiteral("SELECT ID, Name FROM ItemSize1")))
        fabricName.insert(r.value(0).toLongLong(), r.value(1).toString());
    const QString all = QStringLiteral("*** ALL ***");
    const char* groups[] = {"Heartland Buying Group", "Coastal Retail Alliance", "Prairie Furniture Group", "Summit Dealers"};
    const QDate start(2015, 1, 1), end(2035, 12, 31);
    db.transact([&] {
        BatchInsert b(db, QStringLiteral("SalesCommissionSetup"),
                      {"StyleID", "BodyFabric", "BodyFabricID", "PillowFabric", "PillowFabricID", "Misc", "MiscID",
                       "Customer", "CustomerID", "SalesRep", "SalesRepID", "DateRange", "DateStart", "DateEnd", "Rate",
                       "InActive", "Royalty", "CustomerGroup", "DoNotOverwrite"});
        // A zero fabric or rep means "*** ALL ***" with ID 0. An expired rule sets DateRange and
        // ends one year after the start; any other rule runs to the end of 2035.
        auto add = [&](qint64 style, qint64 fabric, qint64 rep, double rate, bool royalty, const QString& group,
                       bool expired) {
            b.add({style, fabric ? fabricName.value(fabric) : all, fabric, all, 0, all, 0, all, 0,
                   rep ? repName.value(rep) : all, rep, expired ? 1 : 0, start, expired ? start.addYears(1) : end, rate,
                   0, royalty ? 1 : 0, group, 0});
        };
        // Every style gets three rules. Styles with i % 3 == 0 add a body-fabric rule, i % 10 == 0
        // add a royalty for the rep seven places on, and i % 7 == 0 add an expired 0.08 rule.
        // Style 0 gets all six.
        for (int i = 0; i < g.styles.size(); ++i) {
            const qint64 style = g.styles[i];
            const qint64 rep = g.reps[i % g.reps.size()];
            add(style, 0, 0, 0.05, false, all, false);
            add(style, 0, rep, 0.06, false, all, false);
            add(style, 0, 0, 0.04, false, QString::fromLatin1(groups[i % 4]), false);
            if (i % 3 == 0 && !g.bodyFabrics.isEmpty())
                add(style, g.bodyFabrics[i % g.bodyFabrics.size()], 0, 0.03, false, all, false);
            if (i % 10 == 0)
                add(style, 0, g.reps[(i + 7) % g.reps.size()], 0.01, true, all, false);
            if (i % 7 == 0)
                add(style, 0, 0, 0.08, false, all, true);
        }
        b.flush();
    });
}

} // namespace oe::bench
