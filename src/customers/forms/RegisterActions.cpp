/*
 * Binds each customer screen to a named action. RegisterCustomersActions calls the screen helper
 * once per form type. The helper defines an action under the given name, and that action loads the
 * form through the form registry. Registering opens nothing; a screen appears only when its action
 * runs.
 */
#include "customers/forms/RegisterActions.h"

#include "customers/forms/NameLists.h"
#include "customers/forms/frmCustomerEntry.h"
#include "customers/forms/frmCustomerGroupFieldEntry.h"
#include "customers/forms/frmCustomerLookup.h"
#include "customers/forms/frmCustomerNameChange.h"
#include "customers/forms/frmCustomerNavigator.h"
#include "customers/forms/frmPriceLevelEntry.h"
#include "customers/forms/frmTermsEntry.h"
#include "runtime/Actions.h"

namespace oe {

namespace {
// Registers a screen under its class name: its action loads it.
template <class F> void screen(const char* name)
{
    // The action ignores its argument list, so the screen loads the same way however the action is
    // invoked.
    Actions::define(QString::fromLatin1(name), [](const QVariantList&) { FormRegistry::instance().load<F>(); });
}
} // namespace

void RegisterCustomersActions()
{
    screen<frmCustomerEntry>("frmCustomerEntry");
    screen<frmTermsEntry>("frmTermsEntry");
    screen<frmCustomerLookup>("frmCustomerLookup");
    screen<frmCustomerNavigator>("frmCustomerNavigator");
    screen<frmCustomerGroupFieldEntry>("frmCustomerGroupFieldEntry");
    screen<frmPriceLevelEntry>("frmPriceLevelEntry");
    screen<frmPaymentMethodEntry>("frmPaymentMethodEntry");
    screen<frmStateEntry>("frmStateEntry");
    screen<frmZoneEntry>("frmZoneEntry");
    screen<frmTerritoryEntry>("frmTerritoryEntry");
    screen<frmCustomerNameChange>("frmCustomerNameChange");
}

} // namespace oe
