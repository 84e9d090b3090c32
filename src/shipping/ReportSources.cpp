/*
 * Registers this folder's report sources, which are the carrier feed's.
 */
#include "shipping/ReportSources.h"

#include "shipping/CarrierFeed.h"

namespace oe::shipping {

void RegisterShippingReportSources()
{
    RegisterCarrierFeedSources();
}

} // namespace oe::shipping
