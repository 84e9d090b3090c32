#include "materials/forms/RegisterActions.h"

#include "materials/forms/frmBOMBulkUpdate.h"
#include "materials/forms/frmBOMCategoryEntry.h"
#include "materials/forms/frmBOMEntry.h"
#include "materials/forms/frmCopyDetailBOM.h"
#include "materials/forms/frmEngineeringBOMCopy.h"
#include "materials/forms/frmFabricInventoryScanWithWiredScanner.h"
#include "runtime/Actions.h"

namespace oe {

namespace {
// Registers a screen under its class name: its action loads it.
template <class F> void screen()
{
    Actions::define(FormName(F::staticMetaObject), [](const QVariantList&) { FormRegistry::instance().load<F>(); });
}
} // namespace

void RegisterMaterialsActions()
{
    screen<frmBOMCategoryEntry>();
    screen<frmBOMEntry>();
    screen<frmBOMBulkUpdate>();
    screen<frmBOMEngineeringBulkUpdate>();
    screen<frmEngineeringBOMCopy>();
    screen<frmCopyDetailBOM>();
    // The fabric roll count.
    screen<frmFabricInventoryScanWithWiredScanner>();
}

} // namespace oe
