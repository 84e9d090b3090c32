#pragma once

namespace oe::reports {
// Registers the rows of every report procedure of this folder for the
// definitions check.
void RegisterReportsSources();
} // namespace oe::reports
