#pragma once

namespace oe::shipping {
// Registers the rows of every report procedure of this folder for the
// definitions check.
void RegisterShippingReportSources();
} // namespace oe::shipping
