#pragma once
// Sources that fill a new order in one step: batches of styles scanned for
// an order (OrderItemBC, written by the scanning device), requisitions
// (OrderReqs with their OrderReqItems, written outside the program), and
// the codes of the order entry scan window.
#include "db/Database.h"
#include "items/StyleOptions.h"

#include <QString>
#include <optional>
#include <vector>

namespace oe::orders {

// One scanned batch: the rows sharing an order number, date and sale type,
// each part as its text.
struct ScannedBatch {
    QString OrderNumber, OrderDate, SaleType;
    // "OrderNumber  -  OrderDate  -  SaleType"
    QString caption() const;
};
std::vector<ScannedBatch> ScannedBatches(Db& db);

struct ScannedLine {
    QString ItemName;
    QString Qty;
};
// The rows of a batch by style name.
std::vector<ScannedLine> ScannedBatchLines(Db& db, const ScannedBatch& batch);

// A requisition, one row per line (header columns repeated); a requisition
// without lines gives one row whose line columns are NULL. Empty for an
// unknown ID.
std::vector<Row> RequisitionRows(Db& db, qint64 reqId);

// ---- order entry scan codes: ten digits of an ID, then "KT" (a kit) or
// "SR" (a style).
enum class ScanCodeKind { None, Kit, Style };
struct ScanCode {
    ScanCodeKind kind = ScanCodeKind::None;
    qint64 id = 0;
};
// None for a code that is not 12 characters or ends otherwise (the suffix
// compared with its letter case).
ScanCode ParseOrderEntryScanCode(const QString& code);

// The active styles ("Inactive <> 1") and the active kits, by name.
std::vector<IdName> ScanStyles(Db& db);
std::vector<IdName> ScanKits(Db& db);

} // namespace oe::orders
