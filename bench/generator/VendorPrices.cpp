// The vendor prices of the raw materials (BOMItemVendor): most materials
// have one preferred vendor and one or two others, some two preferred and
// some none; some links are hidden, most prices expire within the year
// ahead of the generated data, some have expired and some have no expiry.
// The order schedule shows the sewing lines, so the schedule's needs of raw
// materials can be listed by line.
#include "generator/Generator.h"

#include <QDate>

namespace oe::bench {

void GenerateVendorPrices(Db& db)
{
    QList<qint64> vendors, materials;
    QList<double> costs;
    for (const Row& r : db.all(QStringLiteral("SELECT ID FROM Vendor ORDER BY ID")))
        vendors << r.value(0).toLongLong();
    for (const Row& r : db.all(QStringLiteral("SELECT ID, Cost FROM BOMItem ORDER BY ID"))) {
        materials << r.value(0).toLongLong();
        costs << r.value(1).toDouble();
    }
    if (vendors.isEmpty())
        return;
    const QDate base(2026, 1, 1);
    db.transact([&] {
        BatchInsert b(db, QStringLiteral("BOMItemVendor"),
                      {"BOMItemID", "VendorPartNumber", "Preferred", "VendorID", "Cost", "LandedCost", "SurchargePercent",
                       "TotalCost", "Hidden", "PriceExpire"});
        for (int i = 0; i < materials.size(); ++i) {
            const int links = 1 + i % 3;
            for (int k = 0; k < links; ++k) {
                const qint64 vendor = vendors[(i * 7 + k * 131) % vendors.size()];
                // Every tenth material has a second preferred link, every
                // twentieth none.
                const bool preferred = i % 20 != 0 && (k == 0 || (k == 1 && i % 10 == 1));
                const double cost = costs[i] * (1 + k * 0.05);
                const double surcharge = (i % 4) * 2.5;
                const int days = (i * 37 + k * 11) % 400 - 30;
                b.add({materials[i], QStringLiteral("VP-%1-%2").arg(materials[i]).arg(k + 1), preferred ? 1 : 0, vendor, cost, cost,
                       surcharge, cost * (1 + surcharge / 100), (i + k) % 17 == 0 ? 1 : 0,
                       i % 9 == 0 ? QVariant() : QVariant(base.addDays(days))});
            }
        }
        b.flush();
        db.exec(QStringLiteral("UPDATE Lines SET PrintOrderSchedule = 1 WHERE Name LIKE 'Sewing%'"));
    });
}

} // namespace oe::bench
