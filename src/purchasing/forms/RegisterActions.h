#pragma once

namespace oe {

// The purchase order and vendor screens the menus and panels name.
void RegisterPurchasingActions();

} // namespace oe
