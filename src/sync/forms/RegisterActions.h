#pragma once

namespace oe {

// The sync screens: "Tavrin Sync" of the menus (which asks for "QB Sync"
// before it runs the screen) and the QuickBooks sync screen, under its
// form name, that nothing opens.
void RegisterSyncActions();

} // namespace oe
