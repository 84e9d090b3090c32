#include "purchasing/forms/RegisterActions.h"

#include "purchasing/forms/PurchaseOrderPrintDialogs.h"
#include "purchasing/forms/frmFabricVendorEntry.h"
#include "purchasing/forms/frmPurchaseOrderEntry.h"
#include "purchasing/forms/frmPurchaseOrderNavigator.h"
#include "purchasing/forms/frmSchedulePOGenerator.h"
#include "purchasing/forms/frmVendorEntry.h"
#include "runtime/Actions.h"

namespace oe {

namespace {

template <class F> void screen(const char* name)
{
    Actions::define(QString::fromLatin1(name), [](const QVariantList&) { FormRegistry::instance().load<F>(); });
}

} // namespace

void RegisterPurchasingActions()
{
    // The menu items ask for their permissions before they run these
    // ("Purchase Order Entry", "Purchase Order Navigator", "Schedule
    // Entry"); the print dialogs, the vendor screen and the fabric vendor
    // map are opened without one.
    screen<frmPurchaseOrderEntry>("frmPurchaseOrderEntry");
    screen<frmVendorEntry>("frmVendorEntry");
    screen<frmPurchaseOrderNavigator>("frmPurchaseOrderNavigator");
    screen<frmSchedulePOGenerator>("frmSchedulePOGenerator");
    screen<frmFabricVendorEntry>("frmFabricVendorEntry");
    screen<frmPurchaseOrderReport>("frmPurchaseOrderReport");
    screen<frmPurchaseOrderReceiptPrint>("frmPurchaseOrderReceiptPrint");
}

} // namespace oe
