/*
 * Lays out the From and To lists, date and description above the shared adjustment frame, with
 * only the quantity column editable. Names are shown in two visible lists, and their IDs are kept
 * in a hidden list in the same order. addEntry keeps the three lists aligned, and idAt maps a
 * visible selection to its ID by that shared index. printMoved hides lines with a zero quantity
 * and then prints.
 */
#include "stock/forms/TransferForm.h"

#include "runtime/SharedProcs.h"

namespace oe {

TransferForm::TransferForm(const Names& n, QWidget* parent)
    : AdjustmentForm(QString(), {n.qtyCol}, n.searchCol, parent), qtyCol_(n.qtyCol)
{
    chkPrint->setText(QString::fromLatin1(n.printCaption));
    auto combo = [&](const char* name) {
        auto* c = new ComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setTypeAhead(true);
        c->setMinimumWidth(200);
        return c;
    };
    from_ = combo(n.from);
    to_ = combo(n.to);
    // The hidden list's entry i is the ID of visible entry i.
    ids_ = combo(n.ids);
    ids_->setVisible(false);
    txtAdjDesc->setSelectAllOnFocus(true);
    place(n.fromCaption, from_, 0, 0);
    place(n.toCaption, to_, 0, 2);
    place("Date", dtDate, 1, 0);
    place("Description", txtAdjDesc, 1, 2);
}

std::optional<qint64> TransferForm::idAt(const ComboBox* visible) const
{
    const int i = visible->ListIndex();
    // An index with no matching hidden entry also gives no ID.
    if (visible->Text().isEmpty() || i < 0 || i >= ids_->ListCount())
        return std::nullopt;
    return ids_->List(i).toLongLong();
}

void TransferForm::addEntry(const QString& name, qint64 id)
{
    from_->AddItem(name);
    to_->AddItem(name);
    // All three lists are appended together, which keeps their indices aligned.
    ids_->AddItem(QString::number(id));
}

void TransferForm::printMoved(const QString& title, bool landscape)
{
    Grid* grid = vsfgItems->grid();
    // Lines whose quantity reads as 0 are hidden before printing.
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
        if (ToDouble(grid->TextMatrix(r, qtyCol_)) == 0)
            grid->setRowHidden(r, true);
    PrintGrid(vsfgItems, title, landscape);
}

} // namespace oe
