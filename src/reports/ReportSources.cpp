/*
 * Gathers the row-source registrations of each report family into one call, so the definitions
 * check can reach every report's rows through a single entry point.
 */
#include "reports/ReportSources.h"

#include "reports/InventoryReports.h"
#include "reports/Listings.h"
#include "reports/SalesReports.h"
#include "reports/OrderReports.h"
#include "reports/PayReports.h"
#include "reports/PlantFloorReports.h"
#include "reports/ScheduleReports.h"

namespace oe::reports {

void RegisterReportsReportSources()
{
    RegisterListingSources();
    RegisterSalesSources();
    RegisterInventoryReportSources();
    RegisterOrderReportSources();
    RegisterScheduleReportSources();
    RegisterPayTicketReportSources();
    RegisterPlantFloorReportSources();
}

} // namespace oe::reports
