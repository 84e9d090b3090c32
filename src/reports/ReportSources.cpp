#include "reports/ReportSources.h"

#include "reports/Listings.h"

namespace oe::reports {

void RegisterReportsSources() { RegisterListingSources(); }

} // namespace oe::reports
