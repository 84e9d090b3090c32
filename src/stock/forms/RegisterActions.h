#pragma once

namespace oe {

// Registers the stock screens and procedures with the action registry.
void RegisterStockActions();

} // namespace oe
