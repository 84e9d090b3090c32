#include "orders/forms/RegisterActions.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "documents/BusinessDocuments.h"
#include "orders/forms/OrderEntryForm.h"
#include "orders/forms/frmDBMaint.h"
#include "orders/forms/frmImportOrdersAmpTab.h"
#include "orders/forms/frmOrderNavigator.h"
#include "orders/forms/frmOrderReqNavigator.h"
#include "orders/forms/frmSalesOrderRpt.h"
#include "runtime/Actions.h"

namespace oe {

namespace {

// An order ID as the dialogs pass it: typed text that is no whole number
// names no order, like an ID that no order has.
QString orderIdArg(const QVariant& v)
{
    bool ok = false;
    const qint64 id = v.toString().trimmed().toLongLong(&ok);
    return QString::number(ok ? id : 0);
}

} // namespace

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
    // "Sales Order Navigator"; the menu checks "Order Navigator".
    Actions::define(QStringLiteral("frmOrderNavigator"),
                    [](const QVariantList&) { FormRegistry::instance().load<frmOrderNavigator>(); });
    // Reports > Sales Orders: the dialogs check "Sales Order Report" on Ok.
    Actions::define(QStringLiteral("frmSalesOrderRpt"),
                    [](const QVariantList&) { FormRegistry::instance().load<frmSalesOrderRpt>(); });
    Actions::define(QStringLiteral("frmSalesOrderBORpt"),
                    [](const QVariantList&) { FormRegistry::instance().load<frmSalesOrderBORpt>(); });
    Actions::define(QStringLiteral("frmSalesAckRpt"),
                    [](const QVariantList&) { FormRegistry::instance().load<frmSalesAckRpt>(); });
    // The document procedures the dialogs call: PrintSalesOrder(order ID,
    // copies, preview, title, PDF export, printer dialog, PDF folder) and
    // PrintSalesOrderBO(order ID, preview).
    Actions::define(QStringLiteral("PrintSalesOrder"), [](const QVariantList& a) {
        documents::PrintSalesOrder(oe::db(), orderIdArg(a.value(0)), a.value(1).toInt(), a.value(2).toBool(),
                                   a.value(3).toString(), a.value(4).toBool(), a.value(5).toBool(), a.value(6).toString());
    });
    Actions::define(QStringLiteral("PrintSalesOrderBO"), [](const QVariantList& a) {
        documents::PrintSalesOrderBO(oe::db(), orderIdArg(a.value(0)), a.value(1).toBool());
    });
}

} // namespace oe
