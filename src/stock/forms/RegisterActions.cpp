#include "stock/forms/RegisterActions.h"

#include "app/MainMod.h"
#include "runtime/Actions.h"
#include "runtime/WaitCursor.h"
#include "stock/Stock.h"
#include "stock/forms/frmFinishedGoodsNavigator.h"
#include "stock/forms/frmInventoryCheckin.h"
#include "stock/forms/frmInventoryCountScan.h"
#include "stock/forms/frmInventorySNAllocate.h"
#include "stock/forms/frmInventoryTransfer.h"
#include "stock/forms/frmInventoryTransferRawMaterial.h"
#include "stock/forms/frmLocationEntry.h"

namespace oe {

void RegisterStockActions()
{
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
    // The rebuilds show the hourglass while they run.
    const std::pair<const char*, void (*)(Db&)> procedures[] = {
        {"RebuildInventoryNumbers", &stock::RebuildInventoryNumbers},
        {"RebuildBOMInventoryNumbers", &stock::RebuildBOMInventoryNumbers},
        {"RebuildFabricInventoryNumbers", &stock::RebuildFabricInventoryNumbers},
    };
    for (const auto& [name, run] : procedures)
        Actions::define(QString::fromLatin1(name), [run](const QVariantList&) {
            WaitCursor wait;
            run(db());
        });
}

} // namespace oe
