/*
 * Copies the seven schedule-row controls into a StockEntry: each combo gives its text and selected
 * ID, and quantity and note are kept as unparsed text.
 */
#include "production/forms/StockFields.h"

namespace oe {

StockEntry ReadStockFields(const StockFields& f)
{
    StockEntry e;
    e.line = f.line->Text();
    e.lineId = f.line->SelectedID();
    e.style = f.style->Text();
    e.styleId = f.style->SelectedID();
    e.size1 = f.size1->Text();
    e.size1Id = f.size1->SelectedID();
    e.size2 = f.size2->Text();
    e.size2Id = f.size2->SelectedID();
    e.color = f.color->Text();
    e.colorId = f.color->SelectedID();
    e.qty = f.qty->text();
    e.note = f.note->text();
    return e;
}

} // namespace oe
