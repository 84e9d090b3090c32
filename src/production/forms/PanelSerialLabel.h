#pragma once
// "Print SN Label" of the schedule navigator's "Stock" panel: one new unit
// for the panel's SKU, line and date, and its label.
#include "runtime/forms/Controls.h"

namespace oe {

struct StockPanelControls {
    DatePicker* dtDate;
    IdCombo *cmbLine, *cmbItem, *cmbSize1, *cmbSize2, *cmbColor;
    TextBox *txtItemNote, *txtSKU, *txtUPC;
    CheckBox *chkPrintProp65, *chkShortLabel;
};

// From the "EOL Ticket - New" templates, or (the hidden button) in the
// fixed layout. A panel without line, style, fabrics or misc is refused
// with a message.
void PrintStockPanelSerialLabel(const StockPanelControls& c, bool fixedLayout);

} // namespace oe
