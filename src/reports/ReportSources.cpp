#include "reports/ReportSources.h"

#include "reports/Listings.h"
#include "shipping/CarrierFeed.h"

namespace oe::reports {

void RegisterReportsSources()
{
    RegisterListingSources();
    shipping::RegisterCarrierFeedSources();
}

} // namespace oe::reports
