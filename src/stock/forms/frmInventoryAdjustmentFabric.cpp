/*
 * Fabric roll count adjustment built on CountForm. LoadList fills the grid with rolls filtered by
 * the SKU and warehouse location text boxes. MatchScans ticks the scanned rolls, reports serial
 * numbers that are not in the list and appends the matched count with total yards. Post saves the
 * grid as a roll adjustment on the chosen date. PrintList prints the grid with some columns
 * hidden.
 */
#include "stock/forms/frmInventoryAdjustmentFabric.h"

#include "app/MainMod.h"
#include "app/forms/Gui.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "stock/FabricAdjustment.h"

namespace oe {

frmInventoryAdjustmentFabric::frmInventoryAdjustmentFabric(QWidget* parent)
    : CountForm(QStringLiteral("Fabric Inventory Adjustment"), QString(), stock::RollCol::SKU, parent)
{
    txtSKU = new TextBox(this);
    txtSKU->setObjectName(QStringLiteral("txtSKU"));
    txtWhseLocation = new TextBox(this);
    txtWhseLocation->setObjectName(QStringLiteral("txtWhseLocation"));
    PlaceDateAndLoads(2);
    place("Filter By SKU", txtSKU, 1, 0);
    place("Filter By Whse Location:", txtWhseLocation, 1, 2);
}

qint64 frmInventoryAdjustmentFabric::LoadList()
{
    // Both filters pass the raw box text; the return value is the count the base class gets from
    // LoadList.
    return stock::LoadRollGrid(db(), *vsfgItems->grid(), txtSKU->text(), txtWhseLocation->text());
}

void frmInventoryAdjustmentFabric::MatchScans()
{
    const stock::ScanMatch m = stock::MatchRollScans(db(), *vsfgItems->grid());
    if (!m.missing.isEmpty())
        MsgBox(QStringLiteral("The following Serial Numbers are not in the list: ") + MissingText(m.missing), MsgButtons::OK,
               MsgIcon::None, QStringLiteral("Serial Numbers Not Found"));
    // The scanned summary reads as the matched roll count followed by the total yards.
    AppendScanned(QString::number(m.matched) + QStringLiteral("   Yards: ") + CStr(m.yards));
}

void frmInventoryAdjustmentFabric::Post(const QString& description)
{
    stock::SaveRollAdjustment(db(), *vsfgItems->grid(), description, dtDate->Value());
}

void frmInventoryAdjustmentFabric::PrintList(const QString& description)
{
    Grid* grid = vsfgItems->grid();
    // These columns are hidden only while printing and are shown again right after.
    const int paperless[] = {stock::RollCol::ALU, stock::RollCol::ScannedDate, stock::RollCol::SKUID,
                             stock::RollCol::WarehouseLocation};
    for (int c : paperless)
        grid->setColHidden(c, true);
    PrintGrid(vsfgItems, Today() + QStringLiteral("  - ") + description, false);
    for (int c : paperless)
        grid->setColHidden(c, false);
}

} // namespace oe
