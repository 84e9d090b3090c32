#pragma once
// The production schedule of an order line as one line of text: for each
// schedule entry of the line, earliest date first, the date
// ("yyyy/mm/dd"), the line name and the quantity, each entry written
// "date - line - qty / ". Empty text for a line that is not scheduled.
#include "db/Database.h"

#include <QHash>
#include <QList>
#include <QString>
#include <utility>

namespace oe {

// One order line: its order's ID and its Row.
using OrderLineKey = std::pair<qint64, qint64>;

// The schedule text of one order line (one statement).
QString GetOrderRowScheduleText(Db& db, qint64 orderId, qint64 orderRow);

// The schedule texts of many order lines read with one statement; a line
// without schedule entries has none in the answer (read it as empty text).
QHash<OrderLineKey, QString> OrderRowScheduleTexts(Db& db, const QList<OrderLineKey>& lines);

} // namespace oe
