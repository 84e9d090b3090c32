#include "reports/ReportSources.h"

#include "reports/InventoryReports.h"
#include "reports/Listings.h"

namespace oe::reports {

void RegisterReportsReportSources()
{
    RegisterListingSources();
    RegisterInventoryReportSources();
}

} // namespace oe::reports
