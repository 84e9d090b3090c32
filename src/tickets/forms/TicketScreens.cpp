/*
 * Implements the confirmations and messages the ticket generators share, and the
 * button-row-plus-grid layout they use.
 */
#include "tickets/forms/TicketScreens.h"

#include "runtime/Grid.h"
#include "runtime/Messages.h"
#include "runtime/forms/GridView.h"
#include "runtime/forms/Named.h"

#include <QBoxLayout>

namespace oe {

namespace {
const QString kVoidConfirmation = QStringLiteral("Void Confirmation");
}

bool RegenerationConfirmed(const QString& masterId, const QString& question)
{
    // An empty batch ID short-circuits the test, so a new batch never shows the question.
    return masterId.isEmpty() || MsgBox(question, MsgButtons::YesNo, MsgIcon::None, kVoidConfirmation) == MsgResult::Yes;
}

void ShowRegeneratedElsewhere(const QString& what)
{
    MsgBox(QStringLiteral("These tickets were already regenerated at another workstation. Open the %1 again from the "
                          "navigator.")
               .arg(what),
           MsgButtons::OK, MsgIcon::None, kVoidConfirmation);
}

bool RemoveSelectedRow(Grid& g)
{
    const int row = g.Row();
    // Row 0 is the header, and a row at or past Rows() is not a data row. For example, with a
    // header and three items, Rows() is 4 and only rows 1 to 3 can be removed.
    if (row < 1 || row >= g.Rows()) {
        MsgBox(QStringLiteral("No Item selected."), MsgButtons::OK, MsgIcon::None, QStringLiteral("No Row Selected"));
        return false;
    }
    if (MsgBox(QStringLiteral("Are you sure you want to delete the selected Item?"), MsgButtons::YesNo, MsgIcon::None,
               QStringLiteral("Delete Confirmation")) != MsgResult::Yes)
        return false;
    g.RemoveItem(row);
    return true;
}

GridView* AddButtonsAndGrid(QBoxLayout* layout, QWidget* parent, std::initializer_list<QWidget*> buttons)
{
    auto* row = new QHBoxLayout;
    for (QWidget* w : buttons)
        row->addWidget(w);
    // The stretch after the buttons keeps them packed to the left.
    row->addStretch();
    layout->addLayout(row);
    auto* grid = named(new GridView(parent), "vsfgItems");
    // Stretch factor 1 gives the grid the height that is left over.
    layout->addWidget(grid, 1);
    return grid;
}

} // namespace oe
