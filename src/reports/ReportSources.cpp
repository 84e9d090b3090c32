#include "reports/ReportSources.h"

#include "reports/Listings.h"
#include "reports/OrderReports.h"

namespace oe::reports {

void RegisterReportsReportSources()
{
    RegisterListingSources();
    RegisterOrderReportSources();
}

} // namespace oe::reports
