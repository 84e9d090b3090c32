/*
 * Builds the list of single fabric names from the two item size tables, and keeps one vendor per
 * fabric in FabricVendor. FabricList splits each stored name with FabricParts, drops duplicates
 * that differ only in case, and sorts the result. FabricVendorOf and SaveFabricVendor read and
 * upsert the vendor of one fabric.
 */
#include "purchasing/FabricVendors.h"

#include <QSet>
#include <algorithm>

namespace oe::purchasing {

QStringList FabricParts(const QString& name)
{
    QStringList out;
    // "Linen / Cotton" gives "Linen" and "Cotton". A name without "/" gives itself, trimmed, and a
    // trailing "/" adds an empty part.
    for (const QString& part : name.split(QLatin1Char('/')))
        out << part.trimmed();
    return out;
}

QStringList FabricList(Db& db)
{
    QStringList out;
    // Keys are case-folded, so "Linen" and "linen" count once, and the spelling seen first is the
    // one kept.
    QSet<QString> seen;
    for (const char* sql : {"SELECT Name FROM ItemSize1", "SELECT Name FROM ItemSize2"})
        for (const Row& r : db.all(QString::fromLatin1(sql)))
            for (const QString& part : FabricParts(r.value(0).toString()))
                if (!seen.contains(part.toCaseFolded())) {
                    seen.insert(part.toCaseFolded());
                    out << part;
                }
    // The comparison ignores case, so "birch" sorts before "Cotton".
    std::stable_sort(out.begin(), out.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return out;
}

std::optional<qint64> FabricVendorOf(Db& db, const QString& fabric)
{
    const QVariant v = db.scalar(QStringLiteral("SELECT VendorID FROM FabricVendor WHERE FabricName = :f"), {{":f", fabric}});
    // A missing row and a NULL VendorID both come back as no vendor.
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return v.toLongLong();
}

void SaveFabricVendor(Db& db, const QString& fabric, qint64 vendorId)
{
    db.transact([&] {
        // The upsert relies on FabricName being unique: a second save for a fabric replaces its
        // vendor instead of adding a row.
        db.exec(QStringLiteral("INSERT INTO FabricVendor (FabricName, VendorID) VALUES (:f, :v) "
                               "ON CONFLICT (FabricName) DO UPDATE SET VendorID = excluded.VendorID"),
                {{":f", fabric}, {":v", vendorId}});
    });
}

} // namespace oe::purchasing
