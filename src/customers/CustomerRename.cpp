/*
 * Renames one customer in a single transaction, first checking that the new name is free. The new
 * name is then copied into the rows that keep a copy of it.
 */
#include "customers/CustomerRename.h"

namespace oe {

bool CustomerNameTaken(Db& db, const QString& newName)
{
    // The trimmed name is compared with every stored Name, the customer being renamed included.
    return db.one(QStringLiteral("SELECT ID FROM Customer WHERE Name = :n"), {{":n", newName.trimmed()}}).has_value();
}

RenameResult RenameCustomer(Db& db, qint64 customerId, const QString& oldName, const QString& newName)
{
    const QString name = newName.trimmed();
    if (name.isEmpty())
        return RenameResult::NewNameRequired;
    if (oldName.trimmed().isEmpty())
        return RenameResult::OldNameRequired;
    RenameResult result = RenameResult::Renamed;
    db.transact([&] {
        result = RenameResult::Renamed;
        if (CustomerNameTaken(db, name)) {
            result = RenameResult::NameExists;
            return;
        }
        // Matching the old name as well means the update changes nothing once the name has changed
        // elsewhere; NotRenamed then leaves the copies alone.
        if (db.exec(QStringLiteral("UPDATE Customer SET Name = :n WHERE ID = :id AND Name = :old"),
                    {{":n", name}, {":id", customerId}, {":old", oldName}}) == 0) {
            result = RenameResult::NotRenamed;
            return;
        }
        // Rows are matched by CustomerID, not by text, so every row of the customer gets the new
        // name whatever copy it held.
        for (const char* table : {"Invoice", "Orders", "Payments", "Shipment"})
            db.exec(QStringLiteral("UPDATE %1 SET Customer = :n WHERE CustomerID = :id").arg(QLatin1String(table)),
                    {{":n", name}, {":id", customerId}});
    });
    return result;
}

} // namespace oe
