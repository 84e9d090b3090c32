#pragma once

namespace oe {
// Registers the report procedures and report dialogs of src/reports that
// the menus and panels run.
void RegisterReportsActions();
} // namespace oe
