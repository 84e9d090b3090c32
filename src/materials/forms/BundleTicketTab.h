#pragma once
// The "Bundle Tickets" tab of the style form: the definitions of the style
// and a pattern of its SKUs in a grid, an editor for one definition, and
// the copy of all of them onto another style and pattern. The tab writes
// under the style and pattern its grid shows; every rebuild of the grid
// clears the editor, so a definition selected before is never saved under
// another style or pattern.
#include "db/Database.h"
#include "runtime/forms/Controls.h"

#include <QObject>
#include <QPushButton>

namespace oe {

class Grid;
class GridView;

class BundleTicketTab : public QObject {
public:
    // Builds the controls into the (empty) tab page.
    explicit BundleTicketTab(QWidget* tab);

    // Fills the ticket types, the description list and the copy targets.
    void FillLists(Db& db);
    // Prepares the tab for a style (0: none): its name, its patterns, the
    // grid with its caption row only, the editor cleared.
    void LoadStyle(Db& db, qint64 styleId, const QString& name);
    // The style the tab shows (0: none).
    qint64 StyleKey() const { return styleId_; }

    Grid* grid() const;

private:
    void ResetBundleTickets();
    void ClearBundleTicket();
    void UpdateBundleTicketGrid();
    void rowChanged(int oldRow, int newRow);
    void newClicked();
    void save();
    void remove();
    void copy();

    TextBox *txtBTStyle, *txtBTOrderBy, *txtBTID;
    ComboBox *cmbBTPattern, *cmbBTTicketType, *cmbBTDesc;
    ComboBox *cmbBTStylePatternCopyTo, *cmbBTStyleIDCopyTo, *cmbBTPatternCopyTo;
    MoneyBox* txtBTRate;
    CheckBox* chkBTInActive;
    GridView* vsfgBT;
    QPushButton *btnNewBT, *btnUpdateBT, *btnRemoveBT, *btnCopyBT;
    qint64 styleId_ = 0;  // the style and pattern the grid shows
    QString pattern_;
    bool filling_ = false;
};

} // namespace oe
