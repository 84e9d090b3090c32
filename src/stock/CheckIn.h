#pragma once
// Finished-goods check-in: one scanned item barcode puts one unit of its
// SKU into stock at the code's location (its fifth part when it has
// exactly five, else 10), logs the movement as "Inventory Check In" and
// relieves the raw materials of one unit.
#include "db/Database.h"
#include "stock/Stock.h"

#include <QDateTime>
#include <QString>

namespace oe::stock {

// The scan answers (ScanResult).
constexpr int ScanFound = 1;
constexpr int ScanInvalid = 5;

// The quick-scan guard: a scan counts only when more than 3 whole-second
// boundaries lie between the last processed scan and now.
bool IsQuickScan(const QDateTime& lastScan, const QDateTime& now);

// 1 when the code names an existing SKU, 5 when it does not (a malformed
// code is never looked up).
int InventoryBCScan(Db& db, const QString& code);

// The stock, log and raw-material writes of one accepted scan, in one
// transaction (joining the caller's). The code must be valid.
void AddItemToInventory(Db& db, const QString& code);

// The log line of a scan, without its time stamp: the location, a tab and
// the SKU's names, or "ERROR - Item Not Found: " and the code.
QString LogItemText(Db& db, const QString& code);

struct CheckInOutcome {
    int result = ScanInvalid;
    QString logText;  // as LogItemText
};
// The whole scan: the look-up, the writes when the SKU exists, and the log
// text, in one transaction.
CheckInOutcome CheckInItem(Db& db, const QString& code);

} // namespace oe::stock
