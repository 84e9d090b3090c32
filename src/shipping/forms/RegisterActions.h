#pragma once

namespace oe {

// Registers the shipping screens with the action registry.
void RegisterShippingActions();

} // namespace oe
