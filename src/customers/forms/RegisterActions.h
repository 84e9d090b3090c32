#pragma once

namespace oe {
// Registers the customer screens the menus and the administrative panel
// open.
void RegisterCustomersActions();
} // namespace oe
