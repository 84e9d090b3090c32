#pragma once

namespace oe {
// Registers the procedures of the business documents that the menus run.
void RegisterDocumentsActions();
} // namespace oe
