#pragma once
// A customer's new name, written in the customer row and in the copies of
// the name its invoices, orders, payments and shipments keep.
#include "db/Database.h"

#include <QString>

namespace oe {

enum class RenameResult {
    Renamed,
    NewNameRequired,  // the new name is empty (or blanks alone)
    OldNameRequired,  // no old name to rename from
    NameExists,       // a customer has the new name already
    NotRenamed        // the customer is gone or no longer has the old name
};

// The exact check the screen asks before its question: a customer has the
// new name (trimmed) already.
bool CustomerNameTaken(Db& db, const QString& newName);

// Renames one customer, by its ID, in one transaction: its row, while it
// still has the old name, and the Customer text of every invoice, order,
// payment and shipment of that customer. Nothing is written unless the
// customer row changed.
RenameResult RenameCustomer(Db& db, qint64 customerId, const QString& oldName, const QString& newName);

} // namespace oe
