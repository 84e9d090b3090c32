/*
 * Registers each production screen as an action named after its class, so running the action loads
 * that screen through the form registry. One screen alone has its action check a permission first.
 */
#include "production/forms/RegisterActions.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "production/forms/frmEndOfLine.h"
#include "production/forms/frmLineEntry.h"
#include "production/forms/frmProductionCutEntry.h"
#include "production/forms/frmProductionFrameEntry.h"
#include "production/forms/frmProductionNavigator.h"
#include "production/forms/frmScheduleEntry.h"
#include "production/forms/frmScheduleNavigator.h"
#include "production/forms/MasterScreens.h"
#include "runtime/Actions.h"

namespace oe {

namespace {
// Registers a screen under its class name: its action loads it.
template <class F> void screen()
{
    // FormName turns the class meta-object into the action name, and the action ignores its
    // argument list.
    Actions::define(FormName(F::staticMetaObject), [](const QVariantList&) { FormRegistry::instance().load<F>(); });
}
} // namespace

void RegisterProductionActions()
{
    // Every screen in this list opens with no check here.
    screen<frmEndOfLine>();
    screen<frmEndOfLineNew>();
    screen<frmLineEntry>();
    screen<frmScheduleNavigator>();
    screen<frmLineCutEntry>();
    screen<frmLineFrameEntry>();
    screen<frmPlantEntry>();
    screen<frmEOLIssueCategoryEntry>();
    screen<frmLineEmployeeEntry>();
    screen<frmProductionCutEntry>();
    screen<frmProductionFrameEntry>();
    screen<frmProductionNavigator>();
    // No menu item opens the single-date editor; whoever does asks the
    // schedule-entry permission first.
    Actions::define(FormName(frmScheduleEntry::staticMetaObject), [](const QVariantList&) {
        // The permission is checked each time the action runs, and a refusal leaves the screen
        // unopened.
        if (CheckPermission(db(), QStringLiteral("Schedule Entry"), Refusal::ViewRecord))
            FormRegistry::instance().load<frmScheduleEntry>();
    });
}

} // namespace oe
