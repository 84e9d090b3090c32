/*
 * Registers the ship schedule, ship method, zone rate and shipping report screens under their form
 * names. It also registers two carrier feed actions that run against the main database. Each
 * screen action ignores its arguments and loads its form.
 */
#include "shipping/forms/RegisterShipScheduleActions.h"

#include "app/MainMod.h"
#include "runtime/Actions.h"
#include "runtime/forms/Form.h"
#include "shipping/CarrierFeed.h"
#include "shipping/forms/ShippingReportDialogs.h"
#include "shipping/forms/frmShipMethodEntry.h"
#include "shipping/forms/frmShipScheduleNavigator.h"
#include "shipping/forms/frmShipZoneRateEntryEdit.h"

namespace oe {

namespace {
// The action name comes from the class's meta-object through FormName, so it stays in step with
// the class.
template <class F> void screen()
{
    Actions::define(FormName(F::staticMetaObject), [](const QVariantList&) { FormRegistry::instance().load<F>(); });
}
} // namespace

void RegisterShipScheduleActions()
{
    screen<frmShipScheduleNavigator>();
    screen<frmShipMethodEntry>();
    screen<frmShipZoneRateEntryEdit>();
    screen<frmXPOShipRpt>();
    screen<frmShipLoadUnscheduledReport>();
    screen<frmShipLoadUnshippedReport>();
    screen<frmShipperProductionReport>();
    screen<frmShipmentDaysReport>();
    screen<frmShipmentPlanningReport>();
    Actions::define(QStringLiteral("ShowJBHuntOrderFeed"), [](const QVariantList&) { shipping::ShowJBHuntOrderFeed(oe::db()); });
    // QVariantList::value returns an empty QVariant for a missing index, so a missing argument
    // reaches the feed as an empty string.
    Actions::define(QStringLiteral("ShowJBHuntASNFeed"), [](const QVariantList& a) {
        shipping::ShowJBHuntASNFeed(oe::db(), a.value(0).toString(), a.value(1).toString());
    });
}

} // namespace oe
