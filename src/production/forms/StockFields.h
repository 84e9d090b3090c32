#pragma once
// The fields of the schedule screens that enter one schedule row: line,
// style, body fabric, pillow fabric, misc, quantity and note.
#include "production/ScheduleGrid.h"
#include "runtime/forms/Controls.h"

namespace oe {

struct StockFields {
    IdCombo *line, *style, *size1, *size2, *color;
    TextBox *qty, *note;
};

// The names and IDs chosen, the quantity and note as typed.
StockEntry ReadStockFields(const StockFields& f);

} // namespace oe
