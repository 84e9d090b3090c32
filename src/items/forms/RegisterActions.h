#pragma once

namespace oe {
// Registers the style screens the menus and the Administrative panel open.
void RegisterItemsActions();
} // namespace oe
