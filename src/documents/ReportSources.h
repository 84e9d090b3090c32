#pragma once

namespace oe::documents {
// Registers the rows of every report procedure of this folder (the business
// documents and the label reports) for the definitions check.
void RegisterDocumentsReportSources();
} // namespace oe::documents
