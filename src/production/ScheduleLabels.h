#pragma once
// Style tickets of the schedule: the schedules whose tickets a date range
// prints, and the quick labels, a run of tickets for one SKU without any
// schedule row, written into the connection's ticket work table
// (tmpScheduleLabelReport) for the ticket report to print in ID order.
#include "db/Database.h"
#include "production/ScheduleGrid.h"

#include <QDate>
#include <QString>
#include <vector>

namespace oe {

// The IDs of the schedules dated from..to (both included), by date.
std::vector<qint64> SchedulesInRange(Db& db, const QDate& from, const QDate& to);

// What the "Stock" and "Reports" panels give a quick label run.
struct QuickLabelEntry {
    StockEntry sku;  // its date, line, SKU, quantity and notes
    qint64 locationId = 0;
    QString skip;  // as typed
};

// A count typed in a box: the whole number nearest to it (a half to the
// even one) when the text is a number, otherwise 0.
qint64 TypedCount(const QString& text);

enum class TicketLayout { Small, Big };

// Empties the work table and writes, in one transaction, `skip` blank
// tickets and then one ticket per unit of the SKU (none when the SKU has no
// ItemDetail row); the big layout carries the style category's name where
// the small one carries the bin location. Answers the unit tickets written.
int FillQuickLabels(Db& db, const QuickLabelEntry& e, TicketLayout layout);

} // namespace oe
