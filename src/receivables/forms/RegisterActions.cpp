/*
 * Binds the action names frmInvoiceNavigator and frmReceivePayment to handlers that load the
 * matching screen through FormRegistry; the arguments an action is run with are ignored.
 */
#include "receivables/forms/RegisterActions.h"

#include "receivables/forms/frmInvoiceNavigator.h"
#include "receivables/forms/frmReceivePayment.h"
#include "runtime/Actions.h"
#include "runtime/forms/Form.h"

namespace oe {

void RegisterReceivablesActions()
{
    Actions::define(QStringLiteral("frmInvoiceNavigator"),
                    [](const QVariantList&) { FormRegistry::instance().load<frmInvoiceNavigator>(); });
    Actions::define(QStringLiteral("frmReceivePayment"),
                    [](const QVariantList&) { FormRegistry::instance().load<frmReceivePayment>(); });
}

} // namespace oe
