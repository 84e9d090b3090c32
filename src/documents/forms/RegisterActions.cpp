#include "documents/forms/RegisterActions.h"

#include "app/MainMod.h"
#include "documents/BusinessDocuments.h"
#include "runtime/Actions.h"

namespace oe {

void RegisterDocumentsActions()
{
    // Reports > Shipments > "Loaded On Yard Report"; the menu checks its
    // permission first.
    Actions::define(QStringLiteral("ShowLoadedOnYardReport"), [](const QVariantList&) { documents::ShowLoadedOnYardReport(oe::db()); });

    // The shipping report dialogs call these by name with the texts of their
    // controls; a dialog's report is always shown.
    using Args = QVariantList;
    Actions::define(QStringLiteral("ShowXPOShipmentReport"),
                    [](const Args& a) { documents::ShowXPOShipmentReport(oe::db(), a.value(0).toString()); });
    Actions::define(QStringLiteral("ShowShipLoadUnscheduledOrdersReport"), [](const Args& a) {
        documents::ShowShipLoadUnscheduledOrdersReport(oe::db(), a.value(0).toString(), a.value(1).toString(),
                                                       a.value(2).toString(), a.value(3).toBool(), true);
    });
    Actions::define(QStringLiteral("ShowShipLoadUnshippedLoadsReport"), [](const Args& a) {
        documents::ShowShipLoadUnshippedLoadsReport(oe::db(), a.value(0).toString(), a.value(1).toString(),
                                                    a.value(2).toBool(), true);
    });
    Actions::define(QStringLiteral("ShowShipmentDaysReport"), [](const Args& a) {
        documents::ShowShipmentDaysReport(oe::db(), a.value(0).toString(), a.value(1).toString(), a.value(2).toString());
    });
    Actions::define(QStringLiteral("ShowShipmentPlanningReport"), [](const Args& a) {
        documents::ShowShipmentPlanningReport(oe::db(), a.value(0).toString(), a.value(1).toString());
    });

    // The purchase order print dialogs call these by name; each checks
    // "Purchase Order Report" itself.
    Actions::define(QStringLiteral("PrintPurchaseOrder"), [](const Args& a) {
        documents::PrintPurchaseOrder(oe::db(), a.value(0).toString(), a.value(1).toInt(), a.value(2).toBool(), a.value(3).toBool(),
                                      a.value(4).toBool());
    });
    Actions::define(QStringLiteral("PrintPOReceipt"), [](const Args& a) {
        documents::PrintPOReceipt(oe::db(), a.value(0).toString(), a.value(1).toString(), a.value(2).toInt(), a.value(3).toBool());
    });
    // The document report dialogs call these by name; each is shown.
    Actions::define(QStringLiteral("PrintInvoice"),
                    [](const Args& a) { documents::PrintInvoice(oe::db(), a.value(0).toString(), a.value(1).toBool(), a.value(2).toInt(), a.value(3).toBool()); });
    Actions::define(QStringLiteral("ShowCustomerStatementsReport"), [](const Args& a) {
        documents::ShowCustomerStatementsReport(oe::db(), a.value(0).toString(), a.value(1).toString(), a.value(2).toString(), a.value(3).toBool());
    });
    Actions::define(QStringLiteral("ShowOpenInvoicesReport"),
                    [](const Args& a) { documents::ShowOpenInvoicesReport(oe::db(), a.value(0).toString()); });
    Actions::define(QStringLiteral("PrintPOReceiptHistory"), [](const Args& a) {
        documents::PrintPOReceiptHistory(oe::db(), a.value(0).toString(), a.value(1).toString(), a.value(2).toString(), a.value(3).toBool());
    });
}

} // namespace oe
