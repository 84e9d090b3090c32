#pragma once
// Shipping labels for a set of orders (raw ZPL from the customer's layout,
// or through the report engine), and the box labels and kit tags printed
// through report definitions.
#include "report/Report.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace oe {

class Db;

// The most labels one run of the shipping labels or the purchase order's
// box labels makes; a run asking for more is refused with a Failure before
// anything is made or printed.
inline constexpr qint64 kMaxLabelsPerRun = 10000;

// The raw shipping-label jobs of the listed orders: one text per order line
// (per load row of the line), holding one filled copy of the customer's
// layout for each unit still to ship; ordered by ship-to, order number,
// order, line.
QStringList ShipLabelJobs(Db& db, const QList<qint64>& orderIds);
// Sends each of those texts as one raw job to the printer, also an empty
// one. The ID list is "101,102,105".
void PrintShipLabelsRaw(Db& db, const QString& orderIdList, const QString& printerName);
// One label row per unit still to ship, shown by crptShippingLabelReport:
// previewed, or printed after the printer set-up dialog.
std::shared_ptr<report::Report> PrintShipLabelsReport(Db& db, const QString& orderIdList, bool preview);

// Item box labels: labelsPerItem labels (the number the text begins with)
// for each listed style, previewed with crptItemBoxLabelRptPO.
std::shared_ptr<report::Report> ShowItemBoxLabels(Db& db, const QString& itemIdList, const QString& labelsPerItem);
// A box label for each unit of a purchase order not received yet.
std::shared_ptr<report::Report> ShowPOBoxLabels(Db& db, const QString& poNumber);
// Kit tags of the listed kits, previewed with crptKitTags.
std::shared_ptr<report::Report> ShowKitTags(Db& db, const QString& kitIdList);

// The rows of the three definitions, for the definitions check.
void RegisterLabelReportSources();

} // namespace oe
