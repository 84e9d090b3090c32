#pragma once
// The stock maintenance commands the menus run directly, and the rule every
// menu item follows before it acts.
#include "db/Database.h"
#include "app/MenuTable.h"

namespace oe {

// True when the signed-in user may use the item (no permission named, or
// either named permission held).
bool MenuItemAllowed(Db& db, const MenuItemSpec& item);

// Marks every finished-goods count scan (the holding table and the scanner
// counts) as removed, in one transaction.
void ClearInventoryScans(Db& db);
// Marks every fabric-roll count scan as removed.
void ClearFabricInventoryScans(Db& db);

// Registers the actions the application core itself provides.
void RegisterAppActions();

} // namespace oe
