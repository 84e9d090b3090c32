#pragma once

namespace oe {

// Registers the raw-material and bill-of-material screens with the action
// registry.
void RegisterMaterialsActions();

} // namespace oe
