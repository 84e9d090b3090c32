#include "production/forms/RegisterActions.h"

#include "production/forms/frmEndOfLine.h"
#include "production/forms/frmLineEntry.h"
#include "production/forms/frmScheduleNavigator.h"
#include "production/forms/MasterScreens.h"
#include "runtime/Actions.h"

namespace oe {

namespace {
// Registers a screen under its class name: its action loads it.
template <class F> void screen()
{
    Actions::define(FormName(F::staticMetaObject), [](const QVariantList&) { FormRegistry::instance().load<F>(); });
}
} // namespace

void RegisterProductionActions()
{
    screen<frmEndOfLine>();
    screen<frmEndOfLineNew>();
    screen<frmLineEntry>();
    screen<frmScheduleNavigator>();
    screen<frmLineCutEntry>();
    screen<frmLineFrameEntry>();
    screen<frmPlantEntry>();
    screen<frmEOLIssueCategoryEntry>();
    screen<frmLineEmployeeEntry>();
}

} // namespace oe
