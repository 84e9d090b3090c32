#include "app/forms/RegisterActions.h"

#include "runtime/Actions.h"
#include "app/MenuCommands.h"
#include "runtime/forms/Form.h"
#include "app/forms/frmAbout.h"
#include "app/forms/frmAdminMenu.h"
#include "app/forms/frmUserEntry.h"
#include "customers/forms/RegisterActions.h"
#include "documents/forms/RegisterActions.h"
#include "documents/forms/LabelActions.h"
#include "hr/forms/RegisterActions.h"
#include "items/forms/RegisterActions.h"
#include "materials/forms/RegisterActions.h"
#include "orders/forms/RegisterActions.h"
#include "production/forms/RegisterActions.h"
#include "purchasing/forms/RegisterActions.h"
#include "receivables/forms/RegisterActions.h"
#include "receivables/forms/RegisterCommissionActions.h"
#include "reports/forms/RegisterActions.h"
#include "shipping/forms/RegisterShipScheduleActions.h"
#include "shipping/forms/RegisterActions.h"
#include "stock/forms/RegisterActions.h"
#include "sync/forms/RegisterActions.h"
#include "tickets/forms/RegisterActions.h"

namespace oe {

namespace {
// Registers a screen: its action loads the single instance.
template <class F> void screen()
{
    Actions::define(FormName(F::staticMetaObject),
                    [](const QVariantList&) { FormRegistry::instance().load<F>(); });
}
} // namespace

void RegisterAllActions()
{
    RegisterAppActions();
    RegisterCustomersActions();
    screen<frmAbout>();
    screen<frmUserEntry>();
    RegisterItemsActions();
    RegisterOrdersActions();
    Actions::define(QStringLiteral("frmAdministrative"),
                    [](const QVariantList&) { FormRegistry::instance().load<frmAdminMenu>(); });
    RegisterReportsActions();
    RegisterStockActions();
    RegisterDocumentsActions();
    RegisterShipScheduleActions();
    RegisterDocumentsLabelActions();
    RegisterShippingActions();
    RegisterReceivablesActions();
    RegisterCommissionActions();
    RegisterProductionActions();
    RegisterMaterialsActions();
    RegisterTicketsActions();
    RegisterHrActions();
    RegisterPurchasingActions();
    RegisterSyncActions();
}

} // namespace oe
