#include "orders/forms/RegisterActions.h"

#include "orders/forms/OrderEntryForm.h"
#include "orders/forms/frmDBMaint.h"
#include "orders/forms/frmImportOrdersAmpTab.h"
#include "orders/forms/frmOrderReqNavigator.h"
#include "app/MainMod.h"
#include "app/SignIn.h"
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
    // "Import AmpTab Orders"; the menu item checks "Order Entry" first.
    Actions::define(QStringLiteral("frmImportOrdersAmpTab"),
                    [](const QVariantList&) { FormRegistry::instance().load<frmImportOrdersAmpTab>(); });
    // The requisition navigator: no menu item offers it; opened by its
    // name after the "Order Navigator" check of the main window's command.
    Actions::define(QStringLiteral("frmOrderReqNavigator"), [](const QVariantList&) {
        if (CheckPermission(db(), QStringLiteral("Order Navigator"), Refusal::ViewReport))
            FormRegistry::instance().load<frmOrderReqNavigator>();
    });
}

} // namespace oe
