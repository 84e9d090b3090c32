#pragma once

namespace oe {

// Registers the commission screens with the actions the menus run.
void RegisterCommissionActions();

} // namespace oe
