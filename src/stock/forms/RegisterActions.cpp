#include "stock/forms/RegisterActions.h"

#include "app/MainMod.h"
#include "runtime/Actions.h"
#include "runtime/WaitCursor.h"
#include "stock/Stock.h"
#include "stock/forms/frmInventoryCheckin.h"
#include "stock/forms/frmLocationEntry.h"

namespace oe {

void RegisterStockActions()
{
    Actions::define(QStringLiteral("frmLocationEntry"),
                    [](const QVariantList&) { FormRegistry::instance().load<frmLocationEntry>(); });
    Actions::define(QStringLiteral("frmInventoryCheckin"),
                    [](const QVariantList&) { FormRegistry::instance().load<frmInventoryCheckin>(); });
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
