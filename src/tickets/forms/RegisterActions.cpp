#include "tickets/forms/RegisterActions.h"

#include "runtime/Actions.h"
#include "runtime/forms/Form.h"
#include "tickets/forms/frmBundleTicketGenerator.h"
#include "tickets/forms/frmBundleTicketNavigator.h"
#include "tickets/forms/frmBundleTicketRecutGenerator.h"
#include "tickets/forms/frmFrameTicketGenerator.h"
#include "tickets/forms/frmFrameTicketNavigator.h"
#include "tickets/forms/frmImportBundleTicketData.h"

namespace oe {

namespace {
template <class F> void screen()
{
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
}

} // namespace oe
