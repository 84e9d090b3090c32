#pragma once
// The truckload carrier's two lists, in its own column layout: the order
// feed (open order lines due to ship soon, 99 columns) and the advance ship
// notice (units waiting at one warehouse location for one trailer, 82
// columns). Each is one statement; the date texts are written here, the
// same on both engines. Both are shown through crptJBHuntExportReport.
#include "db/Database.h"
#include "report/Table.h"

#include <QDate>
#include <QString>

namespace oe::shipping {

// The last day of the order feed: today plus (16 - weekday, Sunday 1), the
// Monday of the week after next.
QDate OrderFeedHorizon(const QDate& today);

// JBHuntOrderFeed, for the workstation's today.
report::Table JBHuntOrderFeed(Db& db);
// JBHuntASNFeed: the units not shipped at the warehouse location that
// belong to an order line, with the trailer number in Ref4.
report::Table JBHuntASNFeed(Db& db, const QString& warehouseLocation, const QString& trailerNumber);

// Show the lists in the report viewer.
void ShowJBHuntOrderFeed(Db& db);
void ShowJBHuntASNFeed(Db& db, const QString& warehouseLocation, const QString& trailerNumber);

// Registers the definition's rows (the order feed) for the definitions check.
void RegisterCarrierFeedSources();

} // namespace oe::shipping
