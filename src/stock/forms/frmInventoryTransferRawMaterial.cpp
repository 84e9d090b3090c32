/*
 * Transfers raw material between plants using the shared TransferForm layout. A change to either
 * plant combo reloads the grid, whose contents depend on both plants, and edits to the transfer
 * quantity column go to RawTransferQtyEdited. Saving checks permission and the required fields,
 * stores the transfer and optionally prints. It then clears the date and description but keeps the
 * plants, so the grid reloads for the same pair.
 */
#include "stock/forms/frmInventoryTransferRawMaterial.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "runtime/SharedProcs.h"
#include "stock/RawMaterialTransfer.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace oe {

frmInventoryTransferRawMaterial::frmInventoryTransferRawMaterial(QWidget* parent)
    : TransferForm({"cmbPlant", "cmbPlant2", "cmbPlantID", "From Plant:", "To Plant:", "Print Adjustments",
                    stock::RawTransferCol::TransferQty, stock::RawTransferCol::Item},
                   parent)
{
    setWindowTitle(QStringLiteral("Raw Material Inventory Transfer"));
    Grid* grid = vsfgItems->grid();
    connect(grid, &Grid::AfterEdit, this, [grid](int row, int col) {
        if (col == stock::RawTransferCol::TransferQty)
            stock::RawTransferQtyEdited(*grid, row);
    });
    for (ComboBox* c : {from_, to_})
        connect(c, &ComboBox::Click, this, [this] { RunAction([this] { LoadRawMaterialGrid(); }); });
}

void frmInventoryTransferRawMaterial::Form_Load()
{
    moveFrame(0, 0);
    dtDate->setValue(Clock::today());
    RunAction([this] { BindPlants(); });
    LoadRawMaterialGrid();
}

void frmInventoryTransferRawMaterial::BindPlants()
{
    from_->Clear();
    ids_->Clear();
    // Plants are read sorted by name, and each is added with its ID through addEntry.
    for (const Row& r : db().all(QStringLiteral("SELECT Name, ID FROM Plants ORDER BY Name")))
        addEntry(r.value(0).toString(), r.value(1).toLongLong());
}

void frmInventoryTransferRawMaterial::LoadRawMaterialGrid()
{
    stock::LoadRawMaterialGrid(db(), *vsfgItems->grid(), idAt(from_), idAt(to_));
}

void frmInventoryTransferRawMaterial::btnSave_Click()
{
    if (!HasPermission(db(), QStringLiteral("Inventory Adjustment"))) {
        MsgBox(QString::fromLatin1(Refusal::SaveRecord), MsgButtons::OK, MsgIcon::Exclamation,
               QString::fromLatin1(Refusal::Title));
        return;
    }
    const auto from = idAt(from_);
    const auto to = idAt(to_);
    // Requires a description and both plants; the grid lines are not checked here.
    if (txtAdjDesc->text().isEmpty() || !from || !to) {
        MsgBox(QStringLiteral("Plants and Description are required"), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Required Fields"));
        return;
    }
    stock::SaveRawMaterialTransfer(db(), *vsfgItems->grid(), *from, *to, txtAdjDesc->text());
    // The printed title is the date, the From plant name and the description.
    if (chkPrint->Value())
        printMoved(Format(QVariant(Clock::today()), QStringLiteral("Short Date")) + QStringLiteral(" - ") + from_->Text()
                       + QStringLiteral(" - ") + txtAdjDesc->text(),
                   false);
    ResetRawMaterialTransfer();
}

void frmInventoryTransferRawMaterial::ResetRawMaterialTransfer()
{
    // The plants stay selected, so the reloaded grid is for the same From and To plants.
    dtDate->setValue(Clock::today());
    txtAdjDesc->setText(QString());
    LoadRawMaterialGrid();
}

} // namespace oe
