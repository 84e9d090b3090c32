/*
 * Registers the two sync screens as actions, each under its form name, and each one loads its
 * form.
 */
#include "sync/forms/RegisterActions.h"

#include "runtime/Actions.h"
#include "sync/forms/SyncScreens.h"

namespace oe {

void RegisterSyncActions()
{
    Actions::define(QStringLiteral("frmTavrinSync"),
                    [](const QVariantList&) { FormRegistry::instance().load<frmTavrinSync>(); });
    Actions::define(QStringLiteral("frmQBSync"), [](const QVariantList&) { FormRegistry::instance().load<frmQBSync>(); });
}

} // namespace oe
