/*
 * Registers one action per commission screen, each loading its form through FormRegistry and
 * ignoring the action's arguments.
 */
#include "receivables/forms/RegisterCommissionActions.h"

#include "receivables/forms/frmCommissionNav.h"
#include "receivables/forms/frmSalesCommissionReport.h"
#include "receivables/forms/frmSalesCommissionSetup.h"
#include "runtime/Actions.h"

namespace oe {

namespace {
// The action's name comes from FormName of the form's meta-object, so F needs staticMetaObject.
template <class F> void screen()
{
    Actions::define(FormName(F::staticMetaObject), [](const QVariantList&) { FormRegistry::instance().load<F>(); });
}
} // namespace

void RegisterCommissionActions()
{
    screen<frmSalesCommissionSetup>();
    screen<frmSalesCommissionReport>();
    screen<frmCommissionNav>();
}

} // namespace oe
