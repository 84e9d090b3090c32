/*
 * Builds the layout the ticket navigators share: the button column, the result grid and its
 * double-click, and the centred, auto-sized look that subclasses apply after a search.
 */
#include "tickets/forms/TicketNavigatorForm.h"
#include "runtime/forms/Named.h"

#include "app/forms/Gui.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace oe {

void TicketNavigatorForm::addButtonsAndGrid(QVBoxLayout* top, QGridLayout* filters, int col)
{
    // Only Refresh goes through RunAction; Clear and Exit are called directly.
    btnRefresh = addButton("btnRefresh", QStringLiteral("Refresh"), [this] { RunAction([this] { btnRefresh_Click(); }); });
    btnClear = addButton("btnClear", QStringLiteral("Clear"), [this] { btnClear_Click(); });
    btnExit = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    filters->addWidget(btnRefresh, 0, col);
    filters->addWidget(btnClear, 1, col);
    filters->addWidget(btnExit, 2, col);
    top->addLayout(filters);
    vsfgItems = named(new GridView(this), "vsfgItems");
    top->addWidget(vsfgItems, 1);
    setMainGrid(vsfgItems);
    // The current row is read as soon as the double-click arrives, before RunAction, and that row
    // is what openRow receives.
    connect(vsfgItems, &GridView::DblClick, this, [this] {
        const int row = vsfgItems->grid()->Row();
        RunAction([this, row] { openRow(row); });
    });
}

void TicketNavigatorForm::centreAndSize(int cols)
{
    Grid* g = vsfgItems->grid();
    for (int c = 0; c < cols; ++c) {
        // For each of the first cols columns, both the data alignment and the header alignment are
        // centred.
        g->setColAlignment(c, GridAlign::Center);
        g->setFixedAlignment(c, GridAlign::Center);
    }
    g->AutoSize(0, cols - 1);
}

} // namespace oe
