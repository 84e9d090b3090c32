/*
 * Implements the lookup base. setHandBack disables the opener and stores the callback, and
 * setPickGrid routes the grid's double-click to the Select handler. A pick reads the key cells
 * through CurrentKeys, enables the opener, calls the callback and then unloads. A close enables
 * the opener only once the close is accepted.
 */
#include "runtime/forms/LookupForm.h"

namespace oe {

LookupForm::LookupForm(QWidget* parent) : Form(parent) {}

void LookupForm::setHandBack(QWidget* opener, HandBack handBack)
{
    opener_ = opener;
    handBack_ = std::move(handBack);
    if (opener_)
        opener_->setEnabled(false);
}

void LookupForm::setPickGrid(GridView* view, QList<int> keyColumns)
{
    grid_ = view;
    keyColumns_ = std::move(keyColumns);
    connect(view, &GridView::DblClick, this, [this] { btnSelectItem_Click(); });
}

QStringList LookupForm::CurrentKeys() const
{
    QStringList keys;
    const Grid* g = grid_ ? grid_->grid() : nullptr;
    // Header rows and a row past the end count as no data row; the list still holds one entry per
    // key column.
    const bool dataRow = g && g->Row() >= g->FixedRows() && g->Row() < g->Rows();
    for (int col : keyColumns_)
        keys << (dataRow ? g->TextMatrix(g->Row(), col) : QString());
    return keys;
}

void LookupForm::enableOpener()
{
    if (opener_)
        opener_->setEnabled(true);
}

void LookupForm::btnSelectItem_Click()
{
    const QStringList keys = CurrentKeys();
    if (handsBack()) {
        // The opener takes input again before it gets the pick, which may
        // move the focus into it.
        enableOpener();
        if (handBack_) {
            // The call runs on a copy, so it is unaffected if handBack_ is reassigned during the
            // call.
            const HandBack handBack = handBack_;
            handBack(keys);
        }
    }
    unload();
}

void LookupForm::closeEvent(QCloseEvent* e)
{
    Form::closeEvent(e);
    // A refused close leaves the opener disabled.
    if (e->isAccepted() && handsBack())
        enableOpener();
}

} // namespace oe
