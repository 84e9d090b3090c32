#pragma once
// Renaming a style: Item.Name and the copies of it on the lines that name
// the style (scanned order lines, order lines, requisition lines,
// purchase-order lines and shipment lines).
#include "db/Database.h"

#include <QString>

namespace oe {

// Another style, or the style itself, already has the name (the
// database's own comparison).
bool StyleNameExists(Db& db, const QString& name);

enum class StyleRenameResult { Renamed, NameRequired, NameExists };
// Gives the style the typed name, without blanks around it, and rewrites
// the copies, all in one transaction. Order and shipment lines are the
// style's by ItemID (or the older Item reference); purchase-order and
// requisition lines only by their Item reference, since their ItemID
// holds raw materials.
StyleRenameResult RenameStyle(Db& db, qint64 styleId, const QString& typedName);

} // namespace oe
