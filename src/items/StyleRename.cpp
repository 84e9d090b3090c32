/*
 * Renames a style and rewrites the copies of its name held on order, scanned-order, requisition,
 * purchase-order and shipment lines. The name check and every update share one transaction.
 */
#include "items/StyleRename.h"

namespace oe {

bool StyleNameExists(Db& db, const QString& name)
{
    // Only the presence of a matching row counts; its ID is not used.
    return db.one(QStringLiteral("SELECT ID FROM Item WHERE Name = :name"), {{QStringLiteral(":name"), name}})
        .has_value();
}

StyleRenameResult RenameStyle(Db& db, qint64 styleId, const QString& typedName)
{
    // The trimmed name is both the one checked and the one stored. For example, "  Sofa " is saved
    // as "Sofa".
    const QString name = typedName.trimmed();
    if (name.isEmpty())
        return StyleRenameResult::NameRequired;
    StyleRenameResult result = StyleRenameResult::Renamed;
    db.transact([&] {
        // Reset at the start of the body so its result depends only on this run of the checks.
        result = StyleRenameResult::Renamed;
        // Checked again here: another workstation may have taken the name
        // since the screen asked.
        if (StyleNameExists(db, name)) {
            result = StyleRenameResult::NameExists;
            return;
        }
        // :ref carries the style ID as text for the requisition lines, whose Item reference is
        // compared as a string.
        const Params p{{QStringLiteral(":name"), name},
                       {QStringLiteral(":id"), styleId},
                       {QStringLiteral(":ref"), QString::number(styleId)}};
        auto run = [&](const char* sql) { db.exec(QString::fromLatin1(sql), p); };
        run("UPDATE Item SET Name = :name WHERE ID = :id");
        run("UPDATE OrderItemBC SET ItemName = :name WHERE ItemID = :id");
        // A line is rewritten when either its ItemID or its Item reference names the style.
        run("UPDATE OrderItems SET ItemName = :name WHERE ItemID = :id OR Item = :id");
        run("UPDATE OrderReqItems SET ItemName = :name WHERE Item = :ref");
        run("UPDATE PurchaseOrderItems SET ItemName = :name WHERE Item = :id");
        run("UPDATE ShipmentItems SET ItemName = :name WHERE ItemID = :id OR Item = :id");
    });
    return result;
}

} // namespace oe
