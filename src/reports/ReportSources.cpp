#include "reports/ReportSources.h"

#include "reports/InventoryReports.h"
#include "reports/Listings.h"
#include "reports/SalesReports.h"

namespace oe::reports {

void RegisterReportsReportSources()
{
    RegisterListingSources();
    RegisterSalesSources();
    RegisterInventoryReportSources();
}

} // namespace oe::reports
