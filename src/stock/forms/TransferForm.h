#pragma once
// What the two transfer screens share: a From and a To list over one
// hidden ID list above the adjustment screens' frame (date, description,
// quick search, the grid of lines with its one editable quantity column,
// the print box, Save and Exit).
#include "stock/forms/AdjustmentForm.h"

#include <optional>

namespace oe {

class TransferForm : public AdjustmentForm {
    Q_OBJECT
public:
    struct Names {
        const char *from, *to, *ids, *fromCaption, *toCaption, *printCaption;
        int qtyCol, searchCol;
    };
    TransferForm(const Names& names, QWidget* parent);

protected:
    // The ID at a visible list's selection; none without a selection.
    std::optional<qint64> idAt(const ComboBox* visible) const;
    // Fills both lists and the hidden IDs.
    void addEntry(const QString& name, qint64 id);
    // Hides the lines whose quantity is 0 and prints the grid.
    void printMoved(const QString& title, bool landscape);

    ComboBox *from_, *to_, *ids_;
    int qtyCol_;
};

} // namespace oe
