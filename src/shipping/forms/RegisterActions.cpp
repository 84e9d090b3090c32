#include "shipping/forms/RegisterActions.h"

#include "runtime/Actions.h"
#include "shipping/forms/frmShipmentEntry3.h"

namespace oe {

void RegisterShippingActions()
{
    Actions::define(QStringLiteral("frmShipmentEntry3"),
                    [](const QVariantList&) { FormRegistry::instance().load<frmShipmentEntry3>(); });
}

} // namespace oe
