#pragma once
// The order price update runs of the database maintenance screen: new unit
// prices staged in tmpUpdateOrderPrice are written into order lines (or
// earlier prices put back from the dated backup columns), the touched
// orders are re-totalled, a sales acknowledgement is queued for each, and
// the staging rows the run read are removed. Each run is one transaction.
#include "db/Database.h"

#include <QDateTime>
#include <QString>

namespace oe::orders {

// 1: the staged prices, keeping the first backup (…20210612);
// 2: keeps a second backup (…20210622) and puts back the first backup's prices;
// 3: puts back the second backup's prices on the orders that have a line
//    with a second backup but no first one;
// 4: the staged prices again, without a backup.
enum class PriceRun { First = 1, Second = 2, Repair = 3, Again = 4 };

struct PriceRunResult {
    QDateTime start;
    QDateTime end;
    int ordersTotalled = 0;
    int acknowledgements = 0;
    // "Update completed in N seconds. Start Time: …  End Time: …"
    QString message() const;
};

// Runs one price update. The caller checks the permission "DB Maint".
// taxRate is the company's sales-tax rate (a fraction); user goes into the
// queued acknowledgements.
PriceRunResult RunOrderPriceUpdate(Db& db, PriceRun run, double taxRate, const QString& user);

} // namespace oe::orders
