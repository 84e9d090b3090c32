#include "reports/ReportSources.h"

#include "reports/Listings.h"

namespace oe::reports {

void RegisterReportsReportSources()
{
    RegisterListingSources();
}

} // namespace oe::reports
