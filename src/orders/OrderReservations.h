#pragma once
// What a stored order holds reserved, by the one rule that the order save
// and the actions ending an order share: an order that is neither ended
// ('Closed' or 'Void') nor still an AmpTab import reserves the open
// quantity (ordered less shipped) of each of its lines, as raw materials
// (company-wide and at its plant) and, when it has a stock location, as
// finished goods at that location. An order without a location holds no
// finished goods. Statuses compare without letter case, as the database
// compares them.
#include "db/Database.h"
#include "stock/Stock.h"

#include <QString>
#include <optional>
#include <vector>

namespace oe::orders {

// The application status of an order the AmpTab import made and nobody
// has approved yet: it reserves nothing.
inline const QString kAmpTabAppStatus = QStringLiteral("AmpTab");

bool OrderReserves(const QString& status, const QString& appStatus);

// The stored order as the rule reads it.
struct StoredOrder {
    QString status;
    QString appStatus;
    bool reserves = false;
    qint64 location = 0;  // 0: none
    qint64 plant = stock::DefaultPlantID;
    bool directSale = false;
    bool holdsFinishedGoods() const { return reserves && location != 0; }
};

// Reads the order's row and locks it until the transaction ends, so that
// saves and closing actions of the same order at other workstations wait
// for this one and then read what it stored. Empty when the order is not
// there.
std::optional<StoredOrder> LockStoredOrder(Db& db, qint64 orderId);

// A line of an order as stored, in line-number order.
struct StoredLine {
    qint64 row = 0;
    stock::Sku sku;
    double quantity = 0;
    double shipped = 0;
    double open() const { return quantity - shipped; }
};
std::vector<StoredLine> ReadStoredLines(Db& db, qint64 orderId);

} // namespace oe::orders
