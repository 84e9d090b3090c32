#pragma once
// What the two transfer screens share: a From and a To list over one
// hidden ID list, the date, the description, the quick search, the grid of
// lines in the frame "Items" with its one editable quantity column, the
// print box and Save and Exit.
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"
#include "runtime/forms/GridView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <functional>
#include <optional>

namespace oe {

class TransferForm : public Form {
    Q_OBJECT
public:
    struct Names {
        const char *from, *to, *ids, *fromCaption, *toCaption, *printCaption;
        int qtyCol, searchCol;
    };
    TransferForm(const Names& names, QWidget* parent);

    // Prints the grid; replaced by tests. Gets the title and landscape.
    std::function<void(GridView*, const QString&, bool)> PrintGrid;

protected:
    // The ID at a visible list's selection; none without a selection.
    std::optional<qint64> idAt(const ComboBox* visible) const;
    // Fills both lists and the hidden IDs.
    void addEntry(const QString& name, qint64 id);
    // Hides the lines whose quantity is 0 and prints the grid.
    void printMoved(const QString& title, bool landscape);

    ComboBox *from_, *to_, *ids_;
    DatePicker* dtDate;
    TextBox *txtAdjDesc, *txtSearch;
    GridView* vsfgItems;
    CheckBox* chkPrint;
    QPushButton *btnSave, *btnExit;
    QGridLayout* layout_;
    QHBoxLayout* buttons_;
    int qtyCol_;
};

} // namespace oe
