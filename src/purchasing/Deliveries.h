#pragma once
// The expected deliveries of a purchase order line (PurchaseOrderDelivery):
// each a date and a quantity, kept under the order's ID and the line's
// number.
#include "db/Database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <vector>

namespace oe::purchasing {

struct DeliveryRow {
    qint64 ID = 0;  // 0: not stored yet
    QDate DeliveryDate;
    QString Qty;
};

// The stored deliveries of a line, by date and then quantity.
std::vector<DeliveryRow> LineDeliveries(Db& db, qint64 poId, int row);

// Writes every row of the editor under the order and line (changes by ID,
// the rest added) and deletes the stored rows removed in the editor, in
// one transaction.
void SaveLineDeliveries(Db& db, qint64 poId, int row, const std::vector<DeliveryRow>& rows,
                        const QList<qint64>& removedIDs);

} // namespace oe::purchasing
