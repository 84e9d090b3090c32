#pragma once

namespace oe {

// Registers the production screens with the action registry.
void RegisterProductionActions();

} // namespace oe
