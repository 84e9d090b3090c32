/*
 * Registers one action per ticket and costing screen. Each action is named after its form class,
 * loads that form through the form registry and ignores the action's arguments. The cut pay rate
 * screen is registered by hand so that it loads only when CheckPermission passes for its
 * permission.
 */
#include "tickets/forms/RegisterActions.h"

#include "runtime/Actions.h"
#include "runtime/forms/Form.h"
#include "app/MainMod.h"
#include "app/SignIn.h"
#include "tickets/forms/CostingScreens.h"
#include "tickets/forms/frmBundleTicketGenerator.h"
#include "tickets/forms/frmBundleTicketNavigator.h"
#include "tickets/forms/frmBundleTicketRecutGenerator.h"
#include "tickets/forms/frmEmployeeProductionTimeScan.h"
#include "tickets/forms/frmFrameTicketGenerator.h"
#include "tickets/forms/frmFrameTicketNavigator.h"
#include "tickets/forms/frmImportBundleTicketData.h"

namespace oe {

namespace {
template <class F> void screen()
{
    // The action name is taken from the form's meta-object, so it follows the class name.
    Actions::define(FormName(F::staticMetaObject), [](const QVariantList&) { FormRegistry::instance().load<F>(); });
}
} // namespace

void RegisterTicketsActions()
{
    screen<frmBundleTicketGenerator>();
    screen<frmBundleTicketNavigator>();
    screen<frmBundleTicketRecutGenerator>();
    screen<frmImportBundleTicketData>();
    screen<frmFrameTicketGenerator2>();
    screen<frmFrameTicketNavigator2>();
    screen<frmFrameTicketGenerator>();
    screen<frmFrameTicketNavigator>();
    screen<frmEmployeeProductionTimeScan>();
    screen<frmStyleCosting>();
    screen<frmStyleCostingSetup>();
    screen<frmScheduleLaborCosting>();
    screen<frmUpdateSubUpRate>();
    // Opened by no menu item: its opener asks for its permission.
    Actions::define(QStringLiteral("frmCutPayRates"), [](const QVariantList&) {
        // When CheckPermission returns false, the form is not loaded.
        if (CheckPermission(db(), QStringLiteral("Production - Spread/Cut/Bundle Rate Entry/Edit"), Refusal::ViewScreen))
            FormRegistry::instance().load<frmCutPayRates>();
    });
}

} // namespace oe
