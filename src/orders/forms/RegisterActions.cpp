#include "orders/forms/RegisterActions.h"

#include "orders/forms/OrderEntryForm.h"
#include "orders/forms/frmDBMaint.h"
#include "runtime/Actions.h"

namespace oe {

void RegisterOrdersActions()
{
    // "Sales Order Entry": the screen with its lists filled and a new order.
    Actions::define(QStringLiteral("frmOrderEntry"),
                    [](const QVariantList&) { FormRegistry::instance().load<frmOrderEntry>(); });
    // Database maintenance: no menu item offers it; opened by its name, as
    // its single instance, without a permission check.
    Actions::define(QStringLiteral("frmDBMaint"),
                    [](const QVariantList&) { FormRegistry::instance().load<frmDBMaint>(); });
}

} // namespace oe
