#include "customers/forms/RegisterActions.h"

#include "customers/forms/frmCustomerEntry.h"
#include "customers/forms/frmTermsEntry.h"
#include "runtime/Actions.h"

namespace oe {

void RegisterCustomersActions()
{
    Actions::define(QStringLiteral("frmCustomerEntry"),
                    [](const QVariantList&) { FormRegistry::instance().load<frmCustomerEntry>(); });
    Actions::define(QStringLiteral("frmTermsEntry"),
                    [](const QVariantList&) { FormRegistry::instance().load<frmTermsEntry>(); });
}

} // namespace oe
