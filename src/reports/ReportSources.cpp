#include "reports/ReportSources.h"

#include "reports/InventoryReports.h"
#include "reports/Listings.h"
#include "reports/SalesReports.h"
#include "reports/OrderReports.h"

namespace oe::reports {

void RegisterReportsReportSources()
{
    RegisterListingSources();
    RegisterSalesSources();
    RegisterInventoryReportSources();
    RegisterOrderReportSources();
}

} // namespace oe::reports
