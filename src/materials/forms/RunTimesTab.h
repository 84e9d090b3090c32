#pragma once
// The "Run Times" tab of the style form: one row per active SKU of the
// style, one column per line, the seconds per unit typed into the cells.
#include "db/Database.h"
#include "runtime/forms/Controls.h"

#include <QObject>
#include <QPushButton>

namespace oe {

class Grid;
class GridView;

class RunTimesTab : public QObject {
    Q_OBJECT
public:
    explicit RunTimesTab(QWidget* tab);

    // Fills "Copy to Line:" with every active line.
    void FillLists(Db& db);
    // Rebuilds the grid for a style; with none (0) the grid is emptied.
    void LoadRunTimeGrid(Db& db, qint64 styleId);
    // Writes every cell of the style the grid holds whose time differs from
    // `seconds` (an empty cell counting 0), then rebuilds the grid. Writes
    // nothing unless the grid holds the style `styleId`.
    void UpdateAllLines(Db& db, qint64 styleId, double seconds);

    Grid* grid() const;

private:
    void lineSelected();
    void save();
    void copy();

    GridView* vsfgRunTimes;
    TextBox *txtRTSelectedLine, *txtRTSelectedLineID;
    IdCombo* cmbRTLine;
    QPushButton *btnSaveRunTimes, *btnRTCopy;
    qint64 styleId_ = 0;  // the style the grid shows
};

} // namespace oe
