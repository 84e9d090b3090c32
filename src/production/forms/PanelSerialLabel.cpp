/*
 * Gathers the Stock panel's controls into an eol::PanelUnit, has eol::PrintPanelSerialLabel create
 * the unit and print its label, and shows any refusal in a message box.
 */
#include "production/forms/PanelSerialLabel.h"

#include "app/MainMod.h"
#include "production/UnitLabels.h"
#include "runtime/Messages.h"

namespace oe {

void PrintStockPanelSerialLabel(const StockPanelControls& c, bool fixedLayout)
{
    // A combo with no selected entry gives no ID, while its text is still copied.
    const auto id = [](IdCombo* box) {
        return box->ListIndex() >= 0 ? std::optional<qint64>(box->SelectedID()) : std::nullopt;
    };
    eol::PanelUnit in;
    in.date = c.dtDate->date();
    in.line = c.cmbLine->Text();
    in.style = c.cmbItem->Text();
    in.styleId = id(c.cmbItem);
    in.bodyFabric = c.cmbSize1->Text();
    in.bodyFabricId = id(c.cmbSize1);
    in.pillowFabric = c.cmbSize2->Text();
    in.pillowFabricId = id(c.cmbSize2);
    in.misc = c.cmbColor->Text();
    in.miscId = id(c.cmbColor);
    in.notes = c.txtItemNote->text();
    in.sku = c.txtSKU->text();
    in.upc = c.txtUPC->text();
    in.prop65 = c.chkPrintProp65->Value() == 1;
    in.shortLabel = c.chkShortLabel->Value() == 1;
    const eol::PanelLabelOutcome out = eol::PrintPanelSerialLabel(db(), in, fixedLayout);
    // A non-empty refusal stops here, so nothing is written back.
    if (!out.refusal.isEmpty()) {
        MsgBox(out.refusal, MsgButtons::OK, MsgIcon::None, QStringLiteral("Not Enough Information"));
        return;
    }
    // Only the template path writes the returned UPC into the panel.
    if (!fixedLayout)
        c.txtUPC->setText(out.upc);
}

} // namespace oe
