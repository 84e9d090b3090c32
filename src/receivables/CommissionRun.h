#pragma once
// The commission run: the sales commission earned on every shipped invoice
// line of an invoice-date range, by the commission rules of each line's
// style, written as this connection's rows of SalesCommissionData for the
// commission report.
#include "db/Database.h"

#include <QDate>
#include <QString>

namespace oe::receivables {

// Empties this connection's SalesCommissionData of the user's rows and
// refills it from the invoices dated from `begin` to `end` (both days
// whole), in one transaction. The rules of the styles shipped are read once.
// Answers the number of rows written.
int BuildSalesCommissionData(Db& db, const QDate& begin, const QDate& end, const QString& userName);

// Creates this connection's SalesCommissionData when it is missing.
void EnsureSalesCommissionData(Db& db);

} // namespace oe::receivables
