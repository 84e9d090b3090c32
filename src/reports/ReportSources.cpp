#include "reports/ReportSources.h"

#include "reports/Listings.h"
#include "reports/ScheduleReports.h"

namespace oe::reports {

void RegisterReportsReportSources()
{
    RegisterListingSources();
    RegisterScheduleReportSources();
}

} // namespace oe::reports
