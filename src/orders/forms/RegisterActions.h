#pragma once

namespace oe {

// Registers the order screens with the actions the menus run.
void RegisterOrdersActions();

} // namespace oe
