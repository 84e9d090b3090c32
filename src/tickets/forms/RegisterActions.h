#pragma once

namespace oe {

// Registers the bundle ticket screens the menus name.
void RegisterTicketsActions();

} // namespace oe
