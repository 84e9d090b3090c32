#include "orders/forms/RegisterActions.h"

#include "orders/forms/OrderEntryForm.h"
#include "runtime/Actions.h"

namespace oe {

void RegisterOrdersActions()
{
    // "Sales Order Entry": the screen with its lists filled and a new order.
    Actions::define(QStringLiteral("frmOrderEntry"),
                    [](const QVariantList&) { FormRegistry::instance().load<frmOrderEntry>(); });
}

} // namespace oe
