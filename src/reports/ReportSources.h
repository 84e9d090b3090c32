#pragma once

namespace oe::reports {
// Registers the rows of every report procedure of this folder for the
// definitions check.
void RegisterReportsReportSources();
} // namespace oe::reports
