/*
 * Older raw-material navigator: the base form does the searching and lists, configured through the
 * constructor, while this class fills the two usage grids (weekly ahead and past) from the base
 * filter and today's date, each under a wait cursor.
 */
#include "materials/forms/frmBomNavigator.h"

#include "app/MainMod.h"
#include "app/forms/Gui.h"
#include "materials/MaterialGrids.h"
#include "runtime/Clock.h"
#include "runtime/WaitCursor.h"

namespace oe {

using namespace materials;

frmBomNavigator::frmBomNavigator(QWidget* parent)
    : BomNavigatorBase({SalesNeed::OpenLessCut, MovementLog::Company, 9000}, parent)
{
}

void frmBomNavigator::UpdateUsageGrid()
{
    WaitCursor wait;
    FillWeeklyUsageGrid(db(), *vsfgItemsUsage->grid(), filter(), Clock::today());
}

void frmBomNavigator::UpdatePastUsageGrid()
{
    WaitCursor wait;
    FillPastUsageGrid(db(), *vsfgItemsUsagePast->grid(), filter(), Clock::today());
}

} // namespace oe
