#include "purchasing/forms/RegisterActions.h"

#include "purchasing/forms/frmPurchaseOrderEntry.h"
#include "purchasing/forms/frmVendorEntry.h"
#include "runtime/Actions.h"

namespace oe {

void RegisterPurchasingActions()
{
    // The menu item asks for "Purchase Order Entry" before it runs this.
    Actions::define(QStringLiteral("frmPurchaseOrderEntry"),
                    [](const QVariantList&) { FormRegistry::instance().load<frmPurchaseOrderEntry>(); });
    Actions::define(QStringLiteral("frmVendorEntry"),
                    [](const QVariantList&) { FormRegistry::instance().load<frmVendorEntry>(); });
}

} // namespace oe
