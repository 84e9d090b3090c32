#pragma once

namespace oe {

// Registers the receivables screens and procedures with the action registry.
void RegisterReceivablesActions();

} // namespace oe
