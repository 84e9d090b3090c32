/*
 * Two finished-goods count forms built on CountForm, which differ in the unit list they use.
 * frmInventoryAdjustmentNew loads the Count list of units before the run and ship dates, ticks the
 * scanned units and offers to reactivate scanned serial numbers that are not in the list; its hint
 * says unchecked units are removed on Save. frmInventoryAdjustmentNew2 loads the Removal list with
 * no date filter, and its hint says checked units are removed. Both post the grid through
 * SaveUnitAdjustment with their list kind and print it with the description in the title.
 */
#include "stock/forms/frmInventoryAdjustmentNew.h"

#include "app/MainMod.h"
#include "app/forms/Gui.h"
#include "runtime/Clock.h"
#include "runtime/Messages.h"

namespace oe {


frmInventoryAdjustmentNew::frmInventoryAdjustmentNew(QWidget* parent)
    : CountForm(QStringLiteral("Inventory Adjustment"),
                QStringLiteral("The items that are NOT CHECKED will be removed from inventory when you click the Save button."),
                stock::UnitCol::Item, parent)
{
    dtRun = new DatePicker(this);
    dtRun->setObjectName(QStringLiteral("dtRun"));
    dtShip = new DatePicker(this);
    dtShip->setObjectName(QStringLiteral("dtShip"));
    PlaceDateAndLoads(2);
    place("Before Run Date", dtRun, 1, 0);
    place("Before Ship Date", dtShip, 1, 2);
}

void frmInventoryAdjustmentNew::Form_Load()
{
    // The base Form_Load runs first, then both cutoff dates are set to today.
    CountForm::Form_Load();
    dtRun->setValue(Clock::today());
    dtShip->setValue(Clock::today());
}

qint64 frmInventoryAdjustmentNew::LoadList()
{
    // The run and ship dates limit which units in stock are listed for counting.
    return stock::LoadUnitGrid(db(), *vsfgItems->grid(), stock::UnitList::Count, dtRun->Value(), dtShip->Value());
}

void frmInventoryAdjustmentNew::MatchScans()
{
    const stock::ScanMatch m = stock::MatchUnitScans(db(), *vsfgItems->grid(), stock::UnitList::Count);
    // Reactivation is offered only when some scanned serial numbers are missing and the user
    // answers Yes.
    if (!m.missing.isEmpty()
        && MsgBox(QStringLiteral("The following Serial Numbers are not in the list, do you want to make them active? ")
                      + MissingText(m.missing),
                  MsgButtons::YesNo, MsgIcon::None, QStringLiteral("Serial Numbers Not Found"))
            == MsgResult::Yes) {
        // Missing units are reactivated as of the run date, but the grid is not reloaded, so the
        // next message asks for a reload.
        stock::ReactivateUnits(db(), m.missing, dtRun->Value());
        MsgBox(QStringLiteral("You must relead the data for this to take effect."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Reload Data"));
    }
    // The matched count is appended whether or not reactivation was chosen.
    AppendScanned(QString::number(m.matched));
}

void frmInventoryAdjustmentNew::Post(const QString& description)
{
    stock::SaveUnitAdjustment(db(), *vsfgItems->grid(), stock::UnitList::Count, description, dtDate->Value());
}

void frmInventoryAdjustmentNew::PrintList(const QString& description)
{
    PrintGrid(vsfgItems, Today() + QStringLiteral("  - ") + description, true);
}

frmInventoryAdjustmentNew2::frmInventoryAdjustmentNew2(QWidget* parent)
    : CountForm(QStringLiteral("Inventory Adjustment - Manual Removal"),
                QStringLiteral("The items that ARE CHECKED will be removed from inventory when you click the Save button."),
                stock::UnitColumn(stock::UnitList::Removal, stock::UnitCol::Item), parent)
{
    PlaceDateAndLoads(1);
}

qint64 frmInventoryAdjustmentNew2::LoadList()
{
    // The Removal list takes no dates, so every unit the loader returns is listed.
    return stock::LoadUnitGrid(db(), *vsfgItems->grid(), stock::UnitList::Removal);
}

void frmInventoryAdjustmentNew2::MatchScans()
{
    const stock::ScanMatch m = stock::MatchUnitScans(db(), *vsfgItems->grid(), stock::UnitList::Removal);
    if (!m.missing.isEmpty())
        MsgBox(QStringLiteral("The following Serial Numbers are not in the list: ") + MissingText(m.missing), MsgButtons::OK,
               MsgIcon::None, QStringLiteral("Serial Numbers Not Found"));
    AppendScanned(QString::number(m.matched));
}

void frmInventoryAdjustmentNew2::Post(const QString& description)
{
    stock::SaveUnitAdjustment(db(), *vsfgItems->grid(), stock::UnitList::Removal, description, dtDate->Value());
}

void frmInventoryAdjustmentNew2::PrintList(const QString& description)
{
    PrintGrid(vsfgItems, Today() + QStringLiteral("  - ") + description, true);
}

} // namespace oe
