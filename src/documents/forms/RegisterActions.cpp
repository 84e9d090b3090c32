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
}

} // namespace oe
