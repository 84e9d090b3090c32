#pragma once
// What the ticket batch navigators share: the Refresh, Clear and Exit
// buttons in a column beside the filters, the result grid below them whose
// double-click opens the row's batch, and the look of the grid after a
// search (every column centred and sized to its contents).
#include "runtime/forms/Controls.h"
#include "runtime/forms/NavigatorForm.h"

class QGridLayout;
class QVBoxLayout;

namespace oe {

class TicketNavigatorForm : public NavigatorForm {
    Q_OBJECT
public:
    virtual void btnRefresh_Click() { UpdateGrids(); }
    virtual void btnClear_Click() = 0;
    // Opens the batch of a grid row in its screen; not for the header row.
    virtual void openRow(int row) = 0;

protected:
    using NavigatorForm::NavigatorForm;
    // The buttons in column `col` of the filters, rows 0 to 2; the filters
    // on top of the window and the grid below.
    void addButtonsAndGrid(QVBoxLayout* top, QGridLayout* filters, int col);
    void centreAndSize(int cols);

    QPushButton *btnRefresh = nullptr, *btnClear = nullptr, *btnExit = nullptr;
    GridView* vsfgItems = nullptr;
};

} // namespace oe
