#pragma once
// Typing into a cell of an entry grid on screen, as the clerk does.
#include "runtime/forms/GridView.h"
#include "support/Widgets.h"

#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace oe::test {

// Double-clicks a cell and, when an editor opens, types the text and
// presses Return; false when the cell is not open to typing.
inline bool typeInGridCell(GridView* view, int row, int col, const QString& text)
{
    view->scrollTo(view->grid()->index(row, col));
    settle();
    QTableView* pane = view->paneOf(row, col);
    const QPoint at = view->cellRect(row, col).center();
    QTest::mouseClick(pane->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(pane->viewport(), Qt::LeftButton, {}, at);
    settle();
    auto* editor = view->findChild<QLineEdit*>();
    if (!editor)
        return false;
    editor->setText(text);
    QTest::keyClick(editor, Qt::Key_Return);
    settle();
    return true;
}

} // namespace oe::test
