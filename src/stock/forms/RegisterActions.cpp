/*
 * Registers the stock actions with the action registry under fixed names, each ignoring its
 * argument list. Every screen action loads its form through FormRegistry, except
 * frmInventoryAdjustment, which first asks for the "Inventory Adjustment" permission with the
 * ViewScreen refusal and opens nothing when it is refused. The three rebuild procedures are
 * registered from a local table. Each runs against the database returned by db() at the time the
 * action is invoked, with a WaitCursor held for the whole run.
 */
#include "stock/forms/RegisterActions.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "runtime/Actions.h"
#include "runtime/WaitCursor.h"
#include "stock/Stock.h"
#include "stock/forms/frmAdjustmentReasonEntry.h"
#include "stock/forms/frmFinishedGoodsNavigator.h"
#include "stock/forms/frmInventoryAdjustment.h"
#include "stock/forms/frmInventoryAdjustmentFabric.h"
#include "stock/forms/frmInventoryAdjustmentNew.h"
#include "stock/forms/frmInventoryCheckin.h"
#include "stock/forms/frmInventoryCountScan.h"
#include "stock/forms/frmInventorySNAllocate.h"
#include "stock/forms/frmInventoryTransfer.h"
#include "stock/forms/frmInventoryTransferRawMaterial.h"
#include "stock/forms/frmLocationEntry.h"

namespace oe {

void RegisterStockActions()
{
    // Each action name equals the form's class name, so a caller opens a screen by its form name.
    Actions::define(QStringLiteral("frmLocationEntry"),
                    [](const QVariantList&) { FormRegistry::instance().load<frmLocationEntry>(); });
    Actions::define(QStringLiteral("frmInventoryCheckin"),
                    [](const QVariantList&) { FormRegistry::instance().load<frmInventoryCheckin>(); });
    Actions::define(QStringLiteral("frmInventoryTransfer"),
                    [](const QVariantList&) { FormRegistry::instance().load<frmInventoryTransfer>(); });
    Actions::define(QStringLiteral("frmInventoryCountScan"),
                    [](const QVariantList&) { FormRegistry::instance().load<frmInventoryCountScan>(); });
    Actions::define(QStringLiteral("frmFinishedGoodsNavigator"),
                    [](const QVariantList&) { FormRegistry::instance().load<frmFinishedGoodsNavigator>(); });
    Actions::define(QStringLiteral("frmInventorySNAllocate"),
                    [](const QVariantList&) { FormRegistry::instance().load<frmInventorySNAllocate>(); });
    Actions::define(QStringLiteral("frmInventoryTransferRawMaterial"),
                    [](const QVariantList&) { FormRegistry::instance().load<frmInventoryTransferRawMaterial>(); });
    Actions::define(QStringLiteral("frmInventoryAdjustmentNew"),
                    [](const QVariantList&) { FormRegistry::instance().load<frmInventoryAdjustmentNew>(); });
    Actions::define(QStringLiteral("frmInventoryAdjustmentNew2"),
                    [](const QVariantList&) { FormRegistry::instance().load<frmInventoryAdjustmentNew2>(); });
    Actions::define(QStringLiteral("frmInventoryAdjustmentBOM"),
                    [](const QVariantList&) { FormRegistry::instance().load<frmInventoryAdjustmentBOM>(); });
    Actions::define(QStringLiteral("frmInventoryAdjustmentFabric"),
                    [](const QVariantList&) { FormRegistry::instance().load<frmInventoryAdjustmentFabric>(); });
    Actions::define(QStringLiteral("frmAdjustmentReasonEntry"),
                    [](const QVariantList&) { FormRegistry::instance().load<frmAdjustmentReasonEntry>(); });
    // Opened by no menu item: registered under their form names. The
    // quantity adjustment's opening asks for its permission as a menu would.
    Actions::define(QStringLiteral("frmInventoryAdjustment"), [](const QVariantList&) {
        // The refusal kind is ViewScreen, against SaveRecord for the screen's Save.
        if (CheckPermission(db(), QStringLiteral("Inventory Adjustment"), Refusal::ViewScreen))
            FormRegistry::instance().load<frmInventoryAdjustment>();
    });
    Actions::define(QStringLiteral("frmBCInventoryCount"),
                    [](const QVariantList&) { FormRegistry::instance().load<frmBCInventoryCount>(); });
    // The rebuilds show the hourglass while they run.
    const std::pair<const char*, void (*)(Db&)> procedures[] = {
        {"RebuildInventoryNumbers", &stock::RebuildInventoryNumbers},
        {"RebuildBOMInventoryNumbers", &stock::RebuildBOMInventoryNumbers},
        {"RebuildFabricInventoryNumbers", &stock::RebuildFabricInventoryNumbers},
    };
    // Each action captures the function pointer by value, because the table is local and gone once
    // registration returns.
    for (const auto& [name, run] : procedures)
        Actions::define(QString::fromLatin1(name), [run](const QVariantList&) {
            // The wait object lives until run returns, covering the whole rebuild.
            WaitCursor wait;
            // db() is called when the action runs, not when it is registered.
            run(db());
        });
}

} // namespace oe
