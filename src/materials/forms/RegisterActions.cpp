#include "materials/forms/RegisterActions.h"

#include "materials/forms/frmBOMBulkUpdate.h"
#include "materials/forms/frmBOMCategoryEntry.h"
#include "materials/forms/frmBOMEntry.h"
#include "materials/forms/frmBomNavigator.h"
#include "materials/forms/frmBomNavigatorNew.h"
#include "materials/forms/frmBomUsageNavigator.h"
#include "materials/forms/frmCopyDetailBOM.h"
#include "materials/forms/frmEngineeringBOMCopy.h"
#include "materials/forms/frmFabricRollFunctions.h"
#include "materials/forms/frmFabricRollCoreEntryEdit.h"
#include "materials/forms/frmFabricRollEntryEdit.h"
#include "materials/forms/frmFabricRollNavigator.h"
#include "materials/forms/frmFabricRollWeightCalc.h"
#include "materials/forms/frmScaleTest.h"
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
    // The roll station.
    screen<frmFabricRollFunctions>();
    // Fabric roll screens: entry, navigator, cores, weight calculator, scale test.
    screen<frmFabricRollEntryEdit>();
    screen<frmFabricRollNavigator>();
    screen<frmFabricRollCoreEntryEdit>();
    screen<frmFabricRollWeightCalc>();
    screen<frmScaleTest>();
    // The fabric roll count.
    screen<frmFabricInventoryScanWithWiredScanner>();
    // The raw-material navigator and the usage navigator.
    screen<frmBomNavigator>();
    screen<frmBomNavigatorNew>();
    screen<frmBomUsageNavigator>();
}

} // namespace oe
